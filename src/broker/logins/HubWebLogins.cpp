#include "broker/logins/HubWebLogins.h"

#include <QString>

#include "broker/hub/FacadeCall.h"
#include "broker/stores/HubStoreAccess.h"
#include "storage/WebDBThread.h"

template <typename TResult, typename TCall>
TResult THubWebLogins::OnStore(TResult aDefault, TCall aCall) const {
    return FacadeCall(aDefault, [&] {
        auto* store = FStores.Store<TWebDBThread>(THubThread::htWebStore);
        return store != nullptr ? static_cast<TResult>(aCall(*store)) : aDefault;
    });
}

int32_t THubWebLogins::SelectAllHosts(plat::HWND aHandle) const {
    return OnStore(-1, [&](TWebDBThread& aStore) { return aStore.SelectAllHosts(aHandle); });
}

int32_t THubWebLogins::SelectHost(const QString& aScheme, const QString& aHost, int32_t aPort,
                                  const QString& aRealm, plat::HWND aHandle) const {
    return OnStore(
        -1, [&](TWebDBThread& aStore) { return aStore.SelectHost(aScheme, aHost, aPort, aRealm, aHandle); });
}

int32_t THubWebLogins::SelectHost(int32_t aHostID, plat::HWND aHandle) const {
    return OnStore(-1, [&](TWebDBThread& aStore) { return aStore.SelectHost(aHostID, aHandle); });
}

int32_t THubWebLogins::InsertHost(const QString& aScheme, const QString& aHost, int32_t aPort,
                                  const QString& aRealm, int32_t aAutofill, plat::HWND aHandle) const {
    return OnStore(-1, [&](TWebDBThread& aStore) {
        return aStore.InsertHost(aScheme, aHost, aPort, aRealm, aAutofill, aHandle);
    });
}

int32_t THubWebLogins::UpdateHost(int32_t aID, int32_t aAutofill, plat::HWND aHandle) const {
    return OnStore(-1, [&](TWebDBThread& aStore) { return aStore.UpdateHost(aID, aAutofill, aHandle); });
}

int32_t THubWebLogins::CheckAutofill(const QString& aScheme, const QString& aHost, const QString& aUsername,
                                     const QString& aPassword, const QString& aRealm, int32_t aPort,
                                     plat::HWND aHandle) const {
    return OnStore(-1, [&](TWebDBThread& aStore) {
        return aStore.CheckAutofill(aScheme, aHost, aUsername, aPassword, aRealm, aPort, aHandle);
    });
}

int32_t THubWebLogins::SelectAutofill(const QString& aScheme, const QString& aHost, const QString& aRealm,
                                      int32_t aPort, plat::HWND aHandle) const {
    return OnStore(-1, [&](TWebDBThread& aStore) {
        return aStore.SelectAutofill(aScheme, aHost, aRealm, aPort, aHandle);
    });
}

int32_t THubWebLogins::SelectAutofill(int32_t aHostID, plat::HWND aHandle) const {
    return OnStore(-1, [&](TWebDBThread& aStore) { return aStore.SelectAutofill(aHostID, aHandle); });
}

int32_t THubWebLogins::InsertAutofill(int32_t aHostID, const QString& aScheme, const QString& aHost,
                                      int32_t aPort, const QString& aRealm, int32_t aAutofill,
                                      int32_t aFieldType, const QString& aName1, const QString& aValue1,
                                      const QString& aName2, const QString& aValue2,
                                      plat::HWND aHandle) const {
    return OnStore(-1, [&](TWebDBThread& aStore) {
        return aStore.InsertAutofill(aHostID, aScheme, aHost, aPort, aRealm, aAutofill, aFieldType, aName1,
                                     aValue1, aName2, aValue2, aHandle);
    });
}

int32_t THubWebLogins::UpdateAutofill(int32_t aID, int32_t aHostID, int32_t aFieldType, const QString& aName1,
                                      const QString& aValue1, const QString& aName2, const QString& aValue2,
                                      plat::HWND aHandle) const {
    return OnStore(-1, [&](TWebDBThread& aStore) {
        return aStore.UpdateAutofill(aID, aHostID, aFieldType, aName1, aValue1, aName2, aValue2, aHandle);
    });
}

bool THubWebLogins::DeleteHost(int32_t aID, plat::HWND aHandle) const {
    return OnStore(false, [&](TWebDBThread& aStore) { return aStore.DeleteHost(aID, aHandle); });
}

bool THubWebLogins::DeleteAutofill(int32_t aID, plat::HWND aHandle) const {
    return OnStore(false, [&](TWebDBThread& aStore) { return aStore.DeleteAutofill(aID, aHandle); });
}

bool THubWebLogins::DeleteAllHosts(plat::HWND aHandle) const {
    return OnStore(false, [&](TWebDBThread& aStore) { return aStore.DeleteAllHosts(aHandle); });
}

bool THubWebLogins::DeleteAllAutoFill(plat::HWND aHandle) const {
    return OnStore(false, [&](TWebDBThread& aStore) { return aStore.DeleteAllAutoFill(aHandle); });
}

bool THubWebLogins::DeleteLoginAutoFill(plat::HWND aHandle) const {
    return OnStore(false, [&](TWebDBThread& aStore) { return aStore.DeleteLoginAutoFill(aHandle); });
}

bool THubWebLogins::CopyCheckAutofillResults(int32_t aReqID, THostAutoFillResultItem& aResult) const {
    return OnStore(false,
                   [&](TWebDBThread& aStore) { return aStore.CopyCheckAutofillResults(aReqID, aResult); });
}

bool THubWebLogins::CopyAutofillResults(int32_t aReqID, QList<TAutoFillResults>& aArray) const {
    return OnStore(false, [&](TWebDBThread& aStore) { return aStore.CopyAutofillResults(aReqID, aArray); });
}

bool THubWebLogins::CopySelectHostResults(int32_t aReqID, THostData& aHost) const {
    return OnStore(false, [&](TWebDBThread& aStore) { return aStore.CopySelectHostResults(aReqID, aHost); });
}

bool THubWebLogins::CopySelectAllHostsResults(int32_t aReqID, QList<THostCfgItem>& aResult) const {
    return OnStore(false,
                   [&](TWebDBThread& aStore) { return aStore.CopySelectAllHostsResults(aReqID, aResult); });
}
