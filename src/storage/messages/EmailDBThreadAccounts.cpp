// The mail store's accounts with their labels and filters.
#include <array>

#include "core/text/DateUtils.h"
#include "storage/SQLiteStatement.h"
#include "storage/messages/EmailDBThread.h"
#include "storage/messages/AccountRuleRows.h"
#include "storage/messages/StoreJobScheduler.h"

namespace {

constexpr uint32_t ColorMask = 0xFFFFFF;

const QString AccountColumns = QStringLiteral(
    "acc_name, acc_address, acc_replyto, acc_in_user, acc_in_password, acc_in_host, acc_in_port, "
    "acc_in_type, acc_in_secauth, acc_in_usetls, acc_delmsgs, acc_out_user, acc_out_password, acc_out_host, "
    "acc_out_port, acc_out_secauth, acc_out_usetls, acc_keepalive, acc_default, acc_signatureid, "
    "acc_vcardid, acc_color, acc_anntype, acc_plainpass");

int32_t Int(const TSQLiteStatement& aRow, int aColumn) {
    return static_cast<int32_t>(aRow.ColumnInt64(aColumn));
}

} // namespace

bool TEmailDBThread::ReadAccountRow(const TSQLiteStatement& aRow, TMailAccount& aAccount) const {
    TMailAccount a;
    TEmailConfig& c = a.Config;
    c.ID = Int(aRow, 0);
    c.Name = aRow.ColumnText(1);
    c.Address = aRow.ColumnText(2);
    a.ReplyTo = aRow.ColumnText(3);
    c.Incoming.user = aRow.ColumnText(4);
    c.Incoming.password = DecryptStoredPassword(aRow.ColumnText(5), FKeys);
    c.Incoming.host = aRow.ColumnText(6);
    c.Incoming.port = Int(aRow, 7);
    c.Incoming.acctype = Int(aRow, 8);
    c.Incoming.secauth = Int(aRow, 9);
    c.Incoming.usetls = Int(aRow, 10);
    c.DelMsgs = aRow.ColumnInt64(11) != 0;
    c.Outgoing.user = aRow.ColumnText(12);
    c.Outgoing.password = DecryptStoredPassword(aRow.ColumnText(13), FKeys);
    c.Outgoing.host = aRow.ColumnText(14);
    c.Outgoing.port = Int(aRow, 15);
    c.Outgoing.acctype = TEmailConfig::AccountSMTP;
    c.Outgoing.secauth = Int(aRow, 16);
    c.Outgoing.usetls = Int(aRow, 17);
    c.KeepAlive = Int(aRow, 18);
    a.DefaultCfg = aRow.ColumnInt64(19) != 0;
    a.SignatureID = Int(aRow, 20);
    a.VCardID = Int(aRow, 21);
    c.Color = static_cast<uint32_t>(aRow.ColumnInt64(22)) & ColorMask;
    c.AnnType = static_cast<uint8_t>(aRow.ColumnInt64(23));
    a.LastCheck = DBStrToDateTime(aRow.ColumnText(24));
    a.SyncPeriod = Int(aRow, 25);
    a.DownloadHeaders = aRow.ColumnInt64(26) != 0;
    c.AllowPlainTextPassword = aRow.ColumnInt64(27) != 0;
    aAccount = std::move(a);
    return true;
}

std::vector<TEmailDBThread::TValue> TEmailDBThread::AccountValues(const TMailAccount& aAccount,
                                                                  bool& aEncrypted) const {
    const TEmailConfig& c = aAccount.Config;
    const std::optional<QString> in = EncryptStoredPassword(c.Incoming.password, FKeys);
    const std::optional<QString> out = EncryptStoredPassword(c.Outgoing.password, FKeys);
    // A password that cannot be encrypted is never written in clear: the whole write fails.
    aEncrypted = in.has_value() && out.has_value();
    return {c.Name,
            c.Address,
            aAccount.ReplyTo,
            c.Incoming.user,
            in.value_or(QString()),
            c.Incoming.host,
            int64_t {c.Incoming.port},
            int64_t {c.Incoming.acctype},
            int64_t {c.Incoming.secauth},
            int64_t {c.Incoming.usetls},
            int64_t {c.DelMsgs ? 1 : 0},
            c.Outgoing.user,
            out.value_or(QString()),
            c.Outgoing.host,
            int64_t {c.Outgoing.port},
            int64_t {c.Outgoing.secauth},
            int64_t {c.Outgoing.usetls},
            int64_t {c.KeepAlive},
            int64_t {aAccount.DefaultCfg ? 1 : 0},
            int64_t {aAccount.SignatureID},
            int64_t {aAccount.VCardID},
            int64_t {c.Color & ColorMask},
            int64_t {c.AnnType},
            int64_t {c.AllowPlainTextPassword ? 1 : 0}};
}

bool TEmailDBThread::GetAccount(int32_t aID, TMailAccount& aAccount) {
    const TGuard guard(*this, true);
    bool found = false;
    return guard.Allowed() &&
           Select(QStringLiteral("SELECT * FROM accounts WHERE (id=?);"), {int64_t {aID}},
                  [&](const TSQLiteStatement& aRow) {
                      found = ReadAccountRow(aRow, aAccount);
                      return false;
                  }) &&
           found;
}

bool TEmailDBThread::AccountExists(int32_t aID) {
    const TGuard guard(*this, true);
    return guard.Allowed() &&
           Scalar(QStringLiteral("SELECT COUNT(*) FROM accounts WHERE (id=?);"), {int64_t {aID}}, 0) > 0;
}

int32_t TEmailDBThread::GetAccountKeepAlive(int32_t aID) {
    const TGuard guard(*this, true);
    return guard.Allowed()
               ? static_cast<int32_t>(Scalar(
                     QStringLiteral("SELECT acc_keepalive FROM accounts WHERE (id=?);"), {int64_t {aID}}, 0))
               : 0;
}

bool TEmailDBThread::GetDefaultAccount(TMailAccount& aAccount) {
    const TGuard guard(*this, true);
    bool found = false;
    return guard.Allowed() &&
           Select(QStringLiteral("SELECT * FROM accounts WHERE (acc_default=?);"), {int64_t {1}},
                  [&](const TSQLiteStatement& aRow) {
                      found = ReadAccountRow(aRow, aAccount);
                      return false;
                  }) &&
           found;
}

bool TEmailDBThread::GetAccounts(std::vector<TMailAccount>& aAccounts) {
    const TGuard guard(*this, true);
    aAccounts.clear();
    if (!guard.Allowed())
        return false;
    std::vector<TMailAccount> read;
    if (!Select(QStringLiteral("SELECT * FROM accounts;"), {}, [&](const TSQLiteStatement& aRow) {
            TMailAccount account;
            if (ReadAccountRow(aRow, account))
                read.push_back(std::move(account));
            return true;
        }))
        return false;
    for (TMailAccount& account : read) {
        if (ReadLabels(account.Config.ID, account.Config.FlagsCfg) &&
            ReadFilters(account.Config.ID, account.Config.Filters))
            aAccounts.push_back(std::move(account));
    }
    return true;
}

bool TEmailDBThread::ReadLabels(int32_t aAccountID, TArticlesFlagsCfgArray& aLabels) {
    aLabels = {};
    if (aAccountID <= 0)
        return false;
    return Select(AccountLabelsQuery(), {int64_t {aAccountID}}, [&](const TSQLiteStatement& aRow) {
        ReadAccountLabelRow(aRow, aLabels);
        return true;
    });
}

bool TEmailDBThread::WriteLabels(int32_t aAccountID, const TArticlesFlagsCfgArray& aLabels) {
    if (aAccountID <= 0 ||
        !Exec(QStringLiteral("DELETE FROM artflags WHERE (aflg_accountid=?);"), {int64_t {aAccountID}}))
        return false;
    for (int n = 0; n < ArticlesFlagsCfgCount; ++n) {
        const TArticlesFlagsCfg& label = aLabels[static_cast<size_t>(n)];
        if (!Exec(QStringLiteral("INSERT OR ROLLBACK INTO artflags (aflg_index,aflg_accountid,aflg_field,"
                                 "aflg_image,aflg_search,aflg_descr) VALUES (?, ?, ?, ?, ?, ?);"),
                  {int64_t {n}, int64_t {aAccountID}, int64_t {label.Field}, int64_t {label.ImageIdx},
                   label.SearchStr, label.Description}))
            return false;
    }
    return true;
}

bool TEmailDBThread::ReadFilters(int32_t aAccountID, QList<TFilterItem>& aItems) {
    QList<TFilterItem> items;
    if (!Select(AccountFiltersQuery(), {int64_t {aAccountID}}, [&](const TSQLiteStatement& aRow) {
            items.append(AccountFilterFromRow(aRow));
            return true;
        }))
        return false;
    if (!items.isEmpty())
        aItems = items;
    return true;
}

bool TEmailDBThread::GetFilters(QList<TFilterItem>& aItems, int32_t aAccountID) {
    const TGuard guard(*this, true);
    return guard.Allowed() && ReadFilters(aAccountID, aItems);
}

bool TEmailDBThread::WriteFilters(QList<TFilterItem>& aItems) {
    for (TFilterItem& item : aItems) {
        if (Terminated())
            return false;
        bool ok = true;
        if (item.ID > 0 && item.deleted) {
            ok = Exec(QStringLiteral("DELETE FROM filters WHERE (id=?);"), {int64_t {item.ID}});
        } else if (item.ID > 0 && item.modified) {
            ok = Exec(QStringLiteral("UPDATE filters SET efil_accountid=?, efil_field=?, efil_search=?, "
                                     "efil_descr=?, efil_folderid=?   WHERE (id=?);"),
                      {int64_t {item.AccountID}, int64_t {item.Field}, item.SearchStr, item.Description,
                       int64_t {item.FolderID}, int64_t {item.ID}});
        } else if (item.ID <= 0 && !item.deleted) {
            ok = Exec(QStringLiteral("INSERT OR ROLLBACK INTO filters (efil_accountid,efil_field,efil_search,"
                                     "efil_descr,efil_folderid) VALUES (?, ?, ?, ?, ?);"),
                      {int64_t {item.AccountID}, int64_t {item.Field}, item.SearchStr, item.Description,
                       int64_t {item.FolderID}});
            const int64_t id = ok ? LastInsertRowID() : 0;
            ok = id > 0;
            if (ok)
                item.ID = static_cast<int32_t>(id);
        }
        if (!ok)
            return false;
    }
    return true;
}

bool TEmailDBThread::SetFilters(QList<TFilterItem>& aItems) {
    const TGuard guard(*this, true);
    if (!guard.Allowed())
        return false;
    // The ids handed out are kept only when the whole list was written.
    QList<TFilterItem> items = aItems;
    TTransaction transaction(*this);
    if (!transaction.Finish(transaction.Open() && WriteFilters(items)))
        return false;
    aItems = items;
    return true;
}

bool TEmailDBThread::WriteStandardFolders(int32_t aAccountID) {
    TEmailFolder root;
    root.accountid = aAccountID;
    root.parentid = -1;
    root.FldrType = FolderRoot;
    const int32_t rootID = InsertFolder(root);
    if (rootID <= 0)
        return false;
    for (const int32_t type :
         {FolderInbox, FolderSent, FolderDraft, FolderTemplate, FolderTrash, FolderArchived}) {
        TEmailFolder folder;
        folder.accountid = aAccountID;
        folder.parentid = rootID;
        folder.FldrType = type;
        if (InsertFolder(folder) <= 0)
            return false;
    }
    return true;
}

bool TEmailDBThread::SetAccounts(std::vector<TMailAccount>& aAccounts) {
    const TGuard guard(*this, true);
    if (!guard.Allowed())
        return false;
    // Worked on a copy: new ids reach the caller only when everything was committed.
    std::vector<TMailAccount> accounts = aAccounts;
    TTransaction transaction(*this);
    bool all = transaction.Open();
    for (TMailAccount& account : accounts) {
        if (!all || Terminated()) {
            all = false;
            break;
        }
        TEmailConfig& c = account.Config;
        if (c.ID > 0 && c.Deleted) {
            all = Exec(QStringLiteral("DELETE FROM accounts WHERE (id=?);"), {int64_t {c.ID}});
        } else if (c.ID > 0 && c.Modified) {
            bool encrypted = false;
            std::vector<TValue> values = AccountValues(account, encrypted);
            values.emplace_back(int64_t {account.SyncPeriod});
            values.emplace_back(int64_t {account.DownloadHeaders ? 1 : 0});
            values.emplace_back(int64_t {c.ID});
            all =
                encrypted &&
                Exec(
                    QStringLiteral(
                        "UPDATE accounts SET acc_name=?, acc_address=?, acc_replyto=?, acc_in_user=?, "
                        "acc_in_password=?, acc_in_host=?, acc_in_port=?, acc_in_type=?, acc_in_secauth=?, "
                        "acc_in_usetls=?, acc_delmsgs=?, acc_out_user=?, acc_out_password=?, acc_out_host=?, "
                        "acc_out_port=?, acc_out_secauth=?, acc_out_usetls=?, acc_keepalive=?, "
                        "acc_default=?, "
                        "acc_signatureid=?, acc_vcardid=?, acc_color=?, acc_anntype=?, acc_plainpass=?, "
                        "acc_syncperiod=?, "
                        "acc_downloadhdr=?   WHERE (id=?);"),
                    values) &&
                WriteLabels(c.ID, c.FlagsCfg) && WriteFilters(c.Filters);
        } else if (c.ID <= 0 && !c.Deleted) {
            bool encrypted = false;
            std::vector<TValue> values = AccountValues(account, encrypted);
            values.emplace_back(DateTimeToDBStr(account.LastCheck != 0 ? account.LastCheck : UTCNow()));
            values.emplace_back(int64_t {account.SyncPeriod});
            values.emplace_back(int64_t {account.DownloadHeaders ? 1 : 0});
            all = encrypted &&
                  Exec(QStringLiteral("INSERT OR ROLLBACK INTO accounts (") + AccountColumns +
                           QStringLiteral(", acc_lastcheck, acc_syncperiod, acc_downloadhdr) VALUES (?, "
                                          "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                          "?, ?, ?, ?, ?, ?, ?);"),
                       values);
            const int64_t id = all ? LastInsertRowID() : 0;
            all = id > 0;
            if (all) {
                c.ID = static_cast<int32_t>(id);
                for (TFilterItem& filter : c.Filters) {
                    if (filter.AccountID <= 0)
                        filter.AccountID = c.ID;
                }
                all = WriteLabels(c.ID, c.FlagsCfg) && WriteFilters(c.Filters) && WriteStandardFolders(c.ID);
            }
        }
    }
    if (!transaction.Finish(all))
        return false;
    aAccounts = std::move(accounts);
    return true;
}

bool TEmailDBThread::DeleteAccountSignature(int32_t aSignatureID) {
    const TGuard guard(*this, true, false);
    return guard.Allowed() &&
           ExecInTransaction(
               QStringLiteral("UPDATE accounts SET acc_signatureid=?   WHERE (acc_signatureid=?);"),
               {int64_t {0}, int64_t {aSignatureID}});
}

bool TEmailDBThread::UpdateLastCheck(int32_t aAccountID) {
    const TGuard guard(*this, true, false);
    return guard.Allowed() &&
           ExecInTransaction(QStringLiteral("UPDATE accounts SET acc_lastcheck=?  WHERE (id=?);"),
                             {DateTimeToDBStr(UTCNow()), int64_t {aAccountID}});
}

bool TEmailDBThread::UpdateVCardID(int32_t aOldID, int32_t aNewID) {
    const TGuard guard(*this, true, false);
    return guard.Allowed() &&
           ExecInTransaction(QStringLiteral("UPDATE accounts SET acc_vcardid=?  WHERE (acc_vcardid=?);"),
                             {int64_t {aNewID}, int64_t {aOldID}});
}

void TEmailDBThread::SetJobScheduler(TStoreJobScheduler* aScheduler) {
    FScheduler = aScheduler;
}

void TEmailDBThread::RegisterPeriodicJobs() {
    TStoreJobScheduler* scheduler = FScheduler;
    std::vector<TMailAccount> accounts;
    if (scheduler == nullptr || !GetAccounts(accounts))
        return;
    for (auto account = accounts.rbegin(); account != accounts.rend() && !Terminated(); ++account) {
        if (account->Config.KeepAlive > 0)
            static_cast<void>(scheduler->JobSched_AddJobSchedulerItem(
                account->Config.ID, account->Config.KeepAlive, TStoreJobScheduler::MailCheck));
    }
}
