/*
 * Posts messages for one owner record to its window, its thread or its document; a missing target
 * gives false before anything is posted.
 */
#include "resources/OwnerInfo.h"

#include "platform/base/Messages.h"
#include "resources/ResourceOwner.h"

bool TOwnerInfo::IsDocument() const {
    // The object's class decides, not FOwnerType: a record of kind otDocument without an object is
    // no document here.
    return FResOwner != nullptr && FResOwner->IsOwnerClass(TResourceOwner::TOwnerClass::Document);
}

void TOwnerInfo::SetTickCount() {
    if (IsDocument())
        FTickCount = FResOwner->LastDrawTick();
}

bool TOwnerInfo::SendCompMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) const {
    return FHandle != 0 && plat::PostMessage(FHandle, aMsg, aWParam, aLParam);
}

bool TOwnerInfo::SendThreadMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) const {
    return FThreadID != 0 && plat::PostThreadMessage(FThreadID, aMsg, aWParam, aLParam);
}

bool TOwnerInfo::SendEWThreadMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) const {
    return IsDocument() && FResOwner->SendEWThreadMessage(aMsg, aWParam, aLParam);
}
