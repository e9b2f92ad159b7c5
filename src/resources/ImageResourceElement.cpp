#include "resources/ImageResourceElement.h"

#include "resources/OwnerInfo.h"

TImageResourceElement::TImageResourceElement(uint32_t aID, bool aUseGDIPlus)
    : TResourceElement(aID), FUseGDIPlus(aUseGDIPlus) {}

void TImageResourceElement::ProcessElementNoInc() {
    const bool hasBytes = StreamSize() > 0;
    SetStatus(hasBytes ? OK : PROCESSING_ERROR);
    SetHasContents(hasBytes);
}

void TImageResourceElement::ProcessElement() {
    SetIsCacheCopy(false);
    ProcessElementNoInc();
    OwnerSetCompleted();
}

void TImageResourceElement::OwnerSetCompleted() {
    const bool failed = ErrorStatus();
    const auto id = static_cast<plat::WPARAM>(ID());
    const plat::LPARAM documentFlags =
        (failed ? plat::LPARAM {1} << 8 : plat::LPARAM {0}) | (LoadedFromObject() ? 1 : 0);
    VisitOwners([&](const TOwnerInfo& aOwner) {
        switch (aOwner.OwnerType()) {
        case TOwnerInfo::otDocument:
            static_cast<void>(aOwner.SendEWThreadMessage(ImageCompletedMsg, id, documentFlags));
            break;
        case TOwnerInfo::otVCardChildPanel:
        case TOwnerInfo::otHTMLPanel:
            static_cast<void>(aOwner.SendCompMessage(failed ? ImageFailedMsg : ImageReadyMsg, id, 0));
            break;
        default:
            // Other owners ask for the image when they need it.
            break;
        }
    });
}
