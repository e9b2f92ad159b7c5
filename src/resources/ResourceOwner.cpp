/*
 * Posts an owner's message to its thread without waiting; true means queued, not handled.
 */
#include "resources/ResourceOwner.h"

#include "platform/base/Messages.h"

bool TResourceOwner::SendEWThreadMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    const plat::DWORD thread = OwnerThreadID();
    return thread != 0 && plat::PostThreadMessage(thread, aMsg, aWParam, aLParam);
}
