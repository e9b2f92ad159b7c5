#pragma once

#include <cstdint>
#include <optional>

#include <QString>

#include "core/CriticalSectionWrapper.h"
#include "core/StoredPassword.h"
#include "storage/DatabaseThread.h"
#include "storage/WebDBRecords.h"

class TSQLiteStatement;

// The store of saved web logins, "web.db": one row per host (scheme, host, port, realm and whether
// its logins are offered) and any number of saved logins per host.
//
// Every operation is asynchronous. A request method, on the caller's thread, records the request
// and posts it to the store; the store's thread reads or writes the file, keeps any result, and
// posts the reply (see WebDBMessages.h) to the window given; that window then takes the result out
// once with the matching Copy method. A store whose file could not be opened still answers every
// request, with a failure. Nothing is cached between requests.
class TWebDBThread : public TDatabaseThread {
public:
    // The file in the process's data folder, passwords under the process's keys.
    explicit TWebDBThread(TDownloadManagerServices* aDownloadManagerObj);
    // aDBPath: the file (":memory:" for one in memory); aKeys: how passwords are stored.
    TWebDBThread(TDownloadManagerServices* aDownloadManagerObj, const QString& aDBPath,
                 const TStoredPasswordKeys& aKeys);
    // Stops the thread if its owner has not.
    ~TWebDBThread() override;

    // Request methods: each answers the request id (from 1 up, one counter for all of them), or -1
    // when the request could not be recorded; the reply comes to aHandle. Schemes are compared in
    // lower case.
    [[nodiscard]] int32_t SelectHost(const QString& aScheme, const QString& aHost, int32_t aPort,
                                     const QString& aRealm, plat::HWND aHandle);
    [[nodiscard]] int32_t SelectHost(int32_t aHostID, plat::HWND aHandle);
    // The new host's id is not reported.
    [[nodiscard]] int32_t InsertHost(const QString& aScheme, const QString& aHost, int32_t aPort,
                                     const QString& aRealm, int32_t aAutofill, plat::HWND aHandle);
    [[nodiscard]] int32_t UpdateHost(int32_t aID, int32_t aAutofill, plat::HWND aHandle);
    [[nodiscard]] int32_t SelectAllHosts(plat::HWND aHandle);
    // Every saved login of the host.
    [[nodiscard]] int32_t SelectAutofill(const QString& aScheme, const QString& aHost, const QString& aRealm,
                                         int32_t aPort, plat::HWND aHandle);
    [[nodiscard]] int32_t SelectAutofill(int32_t aHostID, plat::HWND aHandle);
    // An aHostID of 0 or less adds a host row for the scheme, host, port and realm first.
    [[nodiscard]] int32_t InsertAutofill(int32_t aHostID, const QString& aScheme, const QString& aHost,
                                         int32_t aPort, const QString& aRealm, int32_t aAutofill,
                                         int32_t aFieldType, const QString& aName1, const QString& aValue1,
                                         const QString& aName2, const QString& aValue2, plat::HWND aHandle);
    [[nodiscard]] int32_t UpdateAutofill(int32_t aID, int32_t aHostID, int32_t aFieldType,
                                         const QString& aName1, const QString& aValue1, const QString& aName2,
                                         const QString& aValue2, plat::HWND aHandle);
    // The logins of the host whose field names are aUsername and aPassword (the names of the form's
    // fields, not what was typed; empty for an HTTP authentication).
    [[nodiscard]] int32_t CheckAutofill(const QString& aScheme, const QString& aHost,
                                        const QString& aUsername, const QString& aPassword,
                                        const QString& aRealm, int32_t aPort, plat::HWND aHandle);

    // Deletions take no request id: each answers whether it was posted.
    // Deleting a host deletes its saved logins.
    [[nodiscard]] bool DeleteHost(int32_t aID, plat::HWND aHandle);
    [[nodiscard]] bool DeleteAutofill(int32_t aID, plat::HWND aHandle);
    [[nodiscard]] bool DeleteAllHosts(plat::HWND aHandle);
    [[nodiscard]] bool DeleteAllAutoFill(plat::HWND aHandle);
    // The logins of the three login field types; the hosts and rows of other types stay.
    [[nodiscard]] bool DeleteLoginAutoFill(plat::HWND aHandle);

    // Copy-outs after a successful reply; each result is handed out once.
    [[nodiscard]] bool CopySelectHostResults(int32_t aReqID, THostData& aHost);
    [[nodiscard]] bool CopySelectAllHostsResults(int32_t aReqID, THostCfgArray& aResult);
    [[nodiscard]] bool CopyCheckAutofillResults(int32_t aReqID, THostAutoFillResultItem& aResult);
    [[nodiscard]] bool CopyAutofillResults(int32_t aReqID, TAutoFillResultsArray& aArray);

protected:
    void Execute() override;
    [[nodiscard]] QString GetThreadsInfo() const override;
    [[nodiscard]] bool CreateTables() override;
    [[nodiscard]] QString GetMutexName() const override;
    bool HandleRequest(const plat::MSG& aMsg) override;

private:
    template <typename TRecord>
    [[nodiscard]] int32_t RecordRequest(QList<TRecord>& aArray, TRecord aRecord, plat::UINT aMsg);
    template <typename TRecord>
    [[nodiscard]] bool TakeRequest(QList<TRecord>& aArray, int32_t aReqID, TRecord& aRecord);
    template <typename TRecord> void DropRequest(QList<TRecord>& aArray, int32_t aReqID);
    template <typename TRecord, typename TServe>
    void ServeRequest(QList<TRecord>& aArray, int32_t aReqID, plat::UINT aReply, TServe aServe);
    [[nodiscard]] bool PostDirect(plat::UINT aMsg, plat::HWND aHandle, int32_t aID) const;
    void StoreAutoFillResult(THostAutoFillResultItem aItem);

    // Handlers, on the store's thread, each under the file's named mutex.
    void HandleSelectHost(int32_t aReqID);
    void HandleInsertHost(int32_t aReqID);
    void HandleUpdateHost(int32_t aReqID);
    void HandleSelectAutofill(int32_t aReqID);
    void HandleInsertAutofill(int32_t aReqID);
    void HandleUpdateAutofill(int32_t aReqID);
    void HandleCheckAutofill(int32_t aReqID);
    void HandleSelectAllHosts(int32_t aReqID);
    void HandleDeletion(const plat::MSG& aMsg);

    // Database routines; each fails at once once the thread has been told to terminate.
    [[nodiscard]] bool LookUpHost(int32_t aID, const QString& aScheme, const QString& aHost, int32_t aPort,
                                  const QString& aRealm, THostCfgItem& aItem) const;
    [[nodiscard]] bool ReadHostRow(const TSQLiteStatement& aStatement, THostCfgItem& aItem) const;
    // -1 when the count could not be taken, so that a failure never reads as "none".
    [[nodiscard]] int64_t Count(const TSQLiteStatement& aStatement) const;
    [[nodiscard]] bool ReadHosts(int64_t aMax, THostCfgArray& aResult) const;
    [[nodiscard]] bool ReadAutofillRows(const TSQLiteStatement& aStatement, int64_t aMax,
                                        TAutoFillResultsArray& aResult) const;
    [[nodiscard]] bool PrepareRowsOfHost(const QString& aWhat, int32_t aHostID, const QString* aName1,
                                         const QString* aName2, TSQLiteStatement& aStatement) const;
    // The new row's id, or -1.
    [[nodiscard]] int64_t InsertHostRow(const QString& aScheme, const QString& aHost, int32_t aPort,
                                        const QString& aRealm, int32_t aAutofill);
    [[nodiscard]] bool UpdateHostRow(int32_t aID, int32_t aAutofill);
    [[nodiscard]] int64_t InsertAutofillRow(const TAutoFillData& aData);
    [[nodiscard]] bool UpdateAutofillRow(const TAutoFillData& aData);
    [[nodiscard]] bool DeleteRows(const QString& aSQL, std::optional<int32_t> aID);
    // Runs aStatement's step inside its own exclusive transaction; true when the step was done and
    // the transaction committed.
    [[nodiscard]] bool StepInTransaction(const TSQLiteStatement& aStatement);
    [[nodiscard]] std::optional<QString> StoredPassword(const QString& aPassword) const;

    TCriticalSectionWrapper RequestCS;
    TCriticalSectionWrapper ResultsCS;
    THostDataArray FHostArray;
    TAutoFillDataArray FAFArray;
    THostAutoFillResultsArray FHostAutoFillResultsArray;
    THostResultArray FHostResultArray;
    int32_t FReqIDGen = 0;
    TStoredPasswordKeys FKeys;
};
