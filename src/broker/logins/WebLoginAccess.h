#pragma once

#include <cstdint>

#include "platform/base/WinTypes.h"

#include <QList>

class QString;
struct TAutoFillResults;
struct THostAutoFillResultItem;
struct THostCfgItem;

// The store of saved logins ("web.db") as the login dialog reaches it through the hub. Each
// request is recorded by its id and answered to aHandle; -1 when the store does not run.
class TWebLoginAccess {
public:
    [[nodiscard]] virtual int32_t Web_CheckAutofill(const QString& aScheme, const QString& aHost,
                                                    const QString& aUsername, const QString& aPassword,
                                                    const QString& aRealm, int32_t aPort,
                                                    plat::HWND aHandle) = 0;
    [[nodiscard]] virtual bool Web_CopyCheckAutofillResults(int32_t aReqID,
                                                            THostAutoFillResultItem& aResult) = 0;
    [[nodiscard]] virtual int32_t Web_InsertAutofill(int32_t aHostID, const QString& aScheme,
                                                     const QString& aHost, int32_t aPort,
                                                     const QString& aRealm, int32_t aAutofill,
                                                     int32_t aFieldType, const QString& aName1,
                                                     const QString& aValue1, const QString& aName2,
                                                     const QString& aValue2, plat::HWND aHandle) = 0;
    [[nodiscard]] virtual int32_t Web_UpdateAutofill(int32_t aID, int32_t aHostID, int32_t aFieldType,
                                                     const QString& aName1, const QString& aValue1,
                                                     const QString& aName2, const QString& aValue2,
                                                     plat::HWND aHandle) = 0;
    // Deletes the stored login fields of every host; the store answers aHandle.
    virtual bool Web_DeleteLoginAutoFill(plat::HWND aHandle) = 0;

    // The hosts configuration: every host the store knows, one host's saved fields, a host's
    // remember setting; the request's number, or -1. The deletions answer whether they were queued.
    [[nodiscard]] virtual int32_t Web_SelectAllHosts(plat::HWND aHandle) = 0;
    [[nodiscard]] virtual int32_t Web_SelectAutofill(int32_t aHostID, plat::HWND aHandle) = 0;
    [[nodiscard]] virtual int32_t Web_UpdateHost(int32_t aID, int32_t aAutofill, plat::HWND aHandle) = 0;
    virtual bool Web_DeleteHost(int32_t aID, plat::HWND aHandle) = 0;
    virtual bool Web_DeleteAutofill(int32_t aID, plat::HWND aHandle) = 0;
    [[nodiscard]] virtual bool Web_CopySelectAllHostsResults(int32_t aReqID,
                                                             QList<THostCfgItem>& aResult) = 0;
    [[nodiscard]] virtual bool Web_CopyAutofillResults(int32_t aReqID, QList<TAutoFillResults>& aArray) = 0;

protected:
    ~TWebLoginAccess() = default;
};
