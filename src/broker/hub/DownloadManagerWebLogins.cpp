// The hub's facades to the store of saved logins; each forwards to THubWebLogins.
#include "broker/hub/DownloadManager.h"

#include <QString>

#include "storage/WebDBRecords.h"

int32_t TDownloadManager::Web_SelectAllHosts(plat::HWND aHandle) {
    return FWebLogins.SelectAllHosts(aHandle);
}

int32_t TDownloadManager::Web_SelectHost(const QString& aScheme, const QString& aHost, int32_t aPort,
                                         const QString& aRealm, plat::HWND aHandle) {
    return FWebLogins.SelectHost(aScheme, aHost, aPort, aRealm, aHandle);
}

int32_t TDownloadManager::Web_SelectHost(int32_t aHostID, plat::HWND aHandle) {
    return FWebLogins.SelectHost(aHostID, aHandle);
}

int32_t TDownloadManager::Web_InsertHost(const QString& aScheme, const QString& aHost, int32_t aPort,
                                         const QString& aRealm, int32_t aAutofill, plat::HWND aHandle) {
    return FWebLogins.InsertHost(aScheme, aHost, aPort, aRealm, aAutofill, aHandle);
}

int32_t TDownloadManager::Web_UpdateHost(int32_t aID, int32_t aAutofill, plat::HWND aHandle) {
    return FWebLogins.UpdateHost(aID, aAutofill, aHandle);
}

int32_t TDownloadManager::Web_CheckAutofill(const QString& aScheme, const QString& aHost,
                                            const QString& aUsername, const QString& aPassword,
                                            const QString& aRealm, int32_t aPort, plat::HWND aHandle) {
    return FWebLogins.CheckAutofill(aScheme, aHost, aUsername, aPassword, aRealm, aPort, aHandle);
}

int32_t TDownloadManager::Web_SelectAutofill(const QString& aScheme, const QString& aHost,
                                             const QString& aRealm, int32_t aPort, plat::HWND aHandle) {
    return FWebLogins.SelectAutofill(aScheme, aHost, aRealm, aPort, aHandle);
}

int32_t TDownloadManager::Web_SelectAutofill(int32_t aHostID, plat::HWND aHandle) {
    return FWebLogins.SelectAutofill(aHostID, aHandle);
}

int32_t TDownloadManager::Web_InsertAutofill(int32_t aHostID, const QString& aScheme, const QString& aHost,
                                             int32_t aPort, const QString& aRealm, int32_t aAutofill,
                                             int32_t aFieldType, const QString& aName1,
                                             const QString& aValue1, const QString& aName2,
                                             const QString& aValue2, plat::HWND aHandle) {
    return FWebLogins.InsertAutofill(aHostID, aScheme, aHost, aPort, aRealm, aAutofill, aFieldType, aName1,
                                     aValue1, aName2, aValue2, aHandle);
}

int32_t TDownloadManager::Web_UpdateAutofill(int32_t aID, int32_t aHostID, int32_t aFieldType,
                                             const QString& aName1, const QString& aValue1,
                                             const QString& aName2, const QString& aValue2,
                                             plat::HWND aHandle) {
    return FWebLogins.UpdateAutofill(aID, aHostID, aFieldType, aName1, aValue1, aName2, aValue2, aHandle);
}

bool TDownloadManager::Web_DeleteHost(int32_t aID, plat::HWND aHandle) {
    return FWebLogins.DeleteHost(aID, aHandle);
}

bool TDownloadManager::Web_DeleteAutofill(int32_t aID, plat::HWND aHandle) {
    return FWebLogins.DeleteAutofill(aID, aHandle);
}

bool TDownloadManager::Web_DeleteAllHosts(plat::HWND aHandle) {
    return FWebLogins.DeleteAllHosts(aHandle);
}

bool TDownloadManager::Web_DeleteAllAutoFill(plat::HWND aHandle) {
    return FWebLogins.DeleteAllAutoFill(aHandle);
}

bool TDownloadManager::Web_DeleteLoginAutoFill(plat::HWND aHandle) {
    return FWebLogins.DeleteLoginAutoFill(aHandle);
}

bool TDownloadManager::Web_CopyCheckAutofillResults(int32_t aReqID, THostAutoFillResultItem& aResult) {
    return FWebLogins.CopyCheckAutofillResults(aReqID, aResult);
}

bool TDownloadManager::Web_CopyAutofillResults(int32_t aReqID, QList<TAutoFillResults>& aArray) {
    return FWebLogins.CopyAutofillResults(aReqID, aArray);
}

bool TDownloadManager::Web_CopySelectHostResults(int32_t aReqID, THostData& aHost) {
    return FWebLogins.CopySelectHostResults(aReqID, aHost);
}

bool TDownloadManager::Web_CopySelectAllHostsResults(int32_t aReqID, QList<THostCfgItem>& aResult) {
    return FWebLogins.CopySelectAllHostsResults(aReqID, aResult);
}
