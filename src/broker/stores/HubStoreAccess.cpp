#include "broker/stores/HubStoreAccess.h"

#include "platform/base/Messages.h"

bool THubStoreAccess::Post(THubThread aWhich, plat::UINT aMsg, plat::WPARAM aWParam,
                           plat::LPARAM aLParam) const {
    const plat::DWORD threadID = FThreads.ThreadID(aWhich);
    return threadID != 0 && !Failed(aWhich) && plat::PostThreadMessage(threadID, aMsg, aWParam, aLParam);
}

bool THubStoreAccess::Failed(THubThread aWhich) const {
    const auto* store = FThreads.Running<TDatabaseThread>(aWhich);
    return store != nullptr && store->Status() == TDatabaseThread::DBSTATUS_FAILED;
}
