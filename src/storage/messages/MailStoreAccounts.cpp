#include "storage/messages/MailStoreAccounts.h"

#include "core/EmailConfig.h"
#include "storage/DatabaseThread.h"
#include "storage/SQLiteStatement.h"
#include "storage/messages/AccountRuleRows.h"

using namespace Qt::StringLiterals;

TMailStoreAccounts::TMailStoreAccounts(const QString& aPath, TStoredPasswordKeys aKeys)
    : FFile(aPath, TStoreFile::TOpenMode::ExistingOnly), FKeys(std::move(aKeys)) {}

bool TMailStoreAccounts::GetAccount(int32_t aAccountID, TEmailConfig& aAccount) {
    if (aAccountID <= 0)
        return false;
    bool found = false;
    TEmailConfig account;
    const bool read = FFile.Run(
        u"SELECT id,acc_name,acc_address,acc_in_user,acc_in_password,acc_in_host,acc_in_port,acc_in_type,"
        "acc_in_secauth,acc_in_usetls,acc_delmsgs,acc_out_user,acc_out_password,acc_out_host,acc_out_port,"
        "acc_out_secauth,acc_out_usetls,acc_keepalive,acc_color,acc_anntype,acc_plainpass FROM accounts "
        "WHERE id=?;"_s,
        {int64_t {aAccountID}}, [&](const TSQLiteStatement& aRow) {
            found = true;
            account.ID = static_cast<int32_t>(aRow.ColumnInt64(0));
            account.Name = aRow.ColumnText(1);
            account.Address = aRow.ColumnText(2);
            account.Incoming.user = aRow.ColumnText(3);
            account.Incoming.password = DecryptStoredPassword(aRow.ColumnText(4), FKeys);
            account.Incoming.host = aRow.ColumnText(5);
            account.Incoming.port = static_cast<int32_t>(aRow.ColumnInt64(6));
            account.Incoming.acctype = static_cast<int32_t>(aRow.ColumnInt64(7));
            account.Incoming.secauth = static_cast<int32_t>(aRow.ColumnInt64(8));
            account.Incoming.usetls = static_cast<int32_t>(aRow.ColumnInt64(9));
            account.DelMsgs = aRow.ColumnInt64(10) != 0;
            account.Outgoing.user = aRow.ColumnText(11);
            account.Outgoing.password = DecryptStoredPassword(aRow.ColumnText(12), FKeys);
            account.Outgoing.host = aRow.ColumnText(13);
            account.Outgoing.port = static_cast<int32_t>(aRow.ColumnInt64(14));
            account.Outgoing.secauth = static_cast<int32_t>(aRow.ColumnInt64(15));
            account.Outgoing.usetls = static_cast<int32_t>(aRow.ColumnInt64(16));
            // The outgoing kind is not stored: it is always SMTP.
            account.Outgoing.acctype = TEmailConfig::AccountSMTP;
            account.KeepAlive = static_cast<int32_t>(aRow.ColumnInt64(17));
            account.Color = static_cast<uint32_t>(aRow.ColumnInt64(18)) & 0xFFFFFF;
            account.AnnType = static_cast<uint8_t>(aRow.ColumnInt64(19));
            account.AllowPlainTextPassword = aRow.ColumnInt64(20) != 0;
        });
    if (!read || !found)
        return false;
    // A scheduled check files and labels what it fetches by these, as the mail tab's check does.
    if (!FFile.Run(AccountLabelsQuery(), {int64_t {aAccountID}},
                   [&](const TSQLiteStatement& aRow) { ReadAccountLabelRow(aRow, account.FlagsCfg); }) ||
        !FFile.Run(AccountFiltersQuery(), {int64_t {aAccountID}},
                   [&](const TSQLiteStatement& aRow) { account.Filters.append(AccountFilterFromRow(aRow)); }))
        return false;
    aAccount = std::move(account);
    return true;
}

bool TMailStoreAccounts::GetLastCheck(int32_t aAccountID, TDateTime& aLastCheck) {
    if (aAccountID <= 0)
        return false;
    bool found = false;
    TDateTime value = 0;
    const bool read = FFile.Run(u"SELECT acc_lastcheck FROM accounts WHERE id=?;"_s, {int64_t {aAccountID}},
                                [&](const TSQLiteStatement& aRow) {
                                    found = true;
                                    value = TDatabaseThread::DBStrToDateTime(aRow.ColumnText(0));
                                });
    if (!read || !found)
        return false;
    aLastCheck = value;
    return true;
}

bool TMailStoreAccounts::UpdateLastCheck(int32_t aAccountID, TDateTime aValue) {
    const QString text = TDatabaseThread::DateTimeToDBStr(aValue);
    if (aAccountID <= 0 || text.isEmpty())
        return false;
    bool found = false;
    // Asked first so that a stamp for an account that is gone reports the failure.
    return FFile.Run(u"SELECT 1 FROM accounts WHERE id=?;"_s, {int64_t {aAccountID}},
                     [&](const TSQLiteStatement&) { found = true; }) &&
           found &&
           FFile.Run(u"UPDATE accounts SET acc_lastcheck=? WHERE id=?;"_s, {text, int64_t {aAccountID}});
}

bool TMailStoreAccounts::PeriodicChecks(std::vector<TPeriodicCheck>& aChecks) {
    std::vector<TPeriodicCheck> checks;
    if (!FFile.Run(u"SELECT id,acc_keepalive FROM accounts WHERE acc_keepalive>0 ORDER BY id;"_s, {},
                   [&](const TSQLiteStatement& aRow) {
                       const int64_t interval = aRow.ColumnInt64(1);
                       if (interval > 0 && interval <= INT32_MAX)
                           checks.push_back(
                               {static_cast<int32_t>(aRow.ColumnInt64(0)), static_cast<int32_t>(interval)});
                   }))
        return false;
    aChecks = std::move(checks);
    return true;
}
