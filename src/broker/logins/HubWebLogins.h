#pragma once

#include <cstdint>

#include <QList>

#include "platform/base/WinTypes.h"

class QString;
class THubStoreAccess;
struct TAutoFillResults;
struct THostAutoFillResultItem;
struct THostCfgItem;
struct THostData;

// The hub's facades to the store of saved logins ("web.db"). Each request is recorded in the store
// under its own request id and answered to the window given; the window then takes that request's
// result with the copy of the same id, so requests in flight never take each other's results.
// Without a running store the requests answer -1 (false for the deletions) and the copies false.
// Any thread.
class THubWebLogins {
public:
    explicit THubWebLogins(const THubStoreAccess& aStores) : FStores(aStores) {}

    // The store's request id, or -1.
    [[nodiscard]] int32_t SelectAllHosts(plat::HWND aHandle) const;
    [[nodiscard]] int32_t SelectHost(const QString& aScheme, const QString& aHost, int32_t aPort,
                                     const QString& aRealm, plat::HWND aHandle) const;
    [[nodiscard]] int32_t SelectHost(int32_t aHostID, plat::HWND aHandle) const;
    [[nodiscard]] int32_t InsertHost(const QString& aScheme, const QString& aHost, int32_t aPort,
                                     const QString& aRealm, int32_t aAutofill, plat::HWND aHandle) const;
    [[nodiscard]] int32_t UpdateHost(int32_t aID, int32_t aAutofill, plat::HWND aHandle) const;
    [[nodiscard]] int32_t CheckAutofill(const QString& aScheme, const QString& aHost,
                                        const QString& aUsername, const QString& aPassword,
                                        const QString& aRealm, int32_t aPort, plat::HWND aHandle) const;
    [[nodiscard]] int32_t SelectAutofill(const QString& aScheme, const QString& aHost, const QString& aRealm,
                                         int32_t aPort, plat::HWND aHandle) const;
    [[nodiscard]] int32_t SelectAutofill(int32_t aHostID, plat::HWND aHandle) const;
    [[nodiscard]] int32_t InsertAutofill(int32_t aHostID, const QString& aScheme, const QString& aHost,
                                         int32_t aPort, const QString& aRealm, int32_t aAutofill,
                                         int32_t aFieldType, const QString& aName1, const QString& aValue1,
                                         const QString& aName2, const QString& aValue2,
                                         plat::HWND aHandle) const;
    [[nodiscard]] int32_t UpdateAutofill(int32_t aID, int32_t aHostID, int32_t aFieldType,
                                         const QString& aName1, const QString& aValue1, const QString& aName2,
                                         const QString& aValue2, plat::HWND aHandle) const;

    // Whether the deletion was queued.
    [[nodiscard]] bool DeleteHost(int32_t aID, plat::HWND aHandle) const;
    [[nodiscard]] bool DeleteAutofill(int32_t aID, plat::HWND aHandle) const;
    [[nodiscard]] bool DeleteAllHosts(plat::HWND aHandle) const;
    [[nodiscard]] bool DeleteAllAutoFill(plat::HWND aHandle) const;
    [[nodiscard]] bool DeleteLoginAutoFill(plat::HWND aHandle) const;

    // The results of an answered request, each handed out once.
    [[nodiscard]] bool CopyCheckAutofillResults(int32_t aReqID, THostAutoFillResultItem& aResult) const;
    [[nodiscard]] bool CopyAutofillResults(int32_t aReqID, QList<TAutoFillResults>& aArray) const;
    [[nodiscard]] bool CopySelectHostResults(int32_t aReqID, THostData& aHost) const;
    [[nodiscard]] bool CopySelectAllHostsResults(int32_t aReqID, QList<THostCfgItem>& aResult) const;

private:
    // aCall's answer on the running store, else aDefault.
    template <typename TResult, typename TCall>
    [[nodiscard]] TResult OnStore(TResult aDefault, TCall aCall) const;

    const THubStoreAccess& FStores;
};
