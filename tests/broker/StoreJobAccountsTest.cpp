// The mail and news jobs' accounts and groups read from store files made as the stores make them.
#include "broker/jobs/StoreJobAccounts.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/DataFolder.h"
#include "core/EmailConfig.h"
#include "storage/DatabaseThread.h"
#include "StoreFileFixtures.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

class StoreJobAccounts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        Keys.Mode = TInstallationMode::Installed;
        Keys.ProtectionKeyFile = Folder.filePath(u"protection.key"_s);
        TStoreFile mail(MailPath(), TStoreFile::TOpenMode::Create);
        TStoreFile news(NewsPath(), TStoreFile::TOpenMode::Create);
        ASSERT_TRUE(CreateMailStoreTables(mail));
        ASSERT_TRUE(CreateNewsStoreTables(news));
    }

    [[nodiscard]] QString MailPath() const { return Folder.filePath(u"email.db"_s); }
    [[nodiscard]] QString NewsPath() const { return Folder.filePath(u"newsgroups.db"_s); }
    [[nodiscard]] QString Stored(const QString& aPassword) const {
        return EncryptStoredPassword(aPassword, Keys).value_or(QString());
    }

    // An account row; the passwords in their stored form.
    void AddAccount(int64_t aID, int64_t aKeepAlive, const QString& aLastCheck = u"2026-12-01 10:00:00"_s) {
        TStoreFile mail(MailPath(), TStoreFile::TOpenMode::ExistingOnly);
        ASSERT_TRUE(mail.Run(
            u"INSERT INTO accounts "
            u"(id,acc_name,acc_address,acc_in_user,acc_in_password,acc_in_host,acc_in_port,"
            "acc_in_type,acc_in_secauth,acc_in_usetls,acc_delmsgs,acc_out_user,acc_out_password,acc_out_host,"
            "acc_out_port,acc_out_secauth,acc_out_usetls,acc_keepalive,acc_color,acc_anntype,acc_lastcheck) "
            "VALUES (?,'Work','me@corvid.example','me',?,'imap.corvid.example',993,1,3,1,0,'out',?,"
            "'smtp.corvid.example',465,3,1,?,?,1,?);"_s,
            {aID, Stored(u"in-secret"_s), Stored(u"out-secret"_s), aKeepAlive, int64_t {0x7F123456},
             aLastCheck}));
    }

    void AddGroup(int64_t aID, int64_t aServerID, const QString& aName, int64_t aSubscribed,
                  int64_t aMinutes) {
        TStoreFile news(NewsPath(), TStoreFile::TOpenMode::ExistingOnly);
        ASSERT_TRUE(
            news.Run(u"INSERT INTO newsgroups (id,ng_serverid,ng_name,ng_allow,ng_subscribed,ng_color,"
                     "ng_update,ng_anntype) VALUES (?,?,?,1,?,?,?,1);"_s,
                     {aID, aServerID, aName, aSubscribed, int64_t {0x1FFFFFFF}, aMinutes}));
    }

    void AddServer(int64_t aID, const QString& aHost, int64_t aPort) {
        TStoreFile news(NewsPath(), TStoreFile::TOpenMode::ExistingOnly);
        ASSERT_TRUE(news.Run(u"INSERT INTO servers (id,ser_name,ser_port,ser_username,ser_password) "
                             "VALUES (?,?,?,'reader',?);"_s,
                             {aID, aHost, aPort, Stored(u"news-secret"_s)}));
    }

    QTemporaryDir Folder;
    TStoredPasswordKeys Keys;
};

TEST_F(StoreJobAccounts, AnAccountIsReadWithItsPasswordsInClearAndItsColourMasked) {
    AddAccount(7, 1800000);
    TStoreJobAccounts accounts(MailPath(), NewsPath(), Keys);
    TEmailConfig account;
    ASSERT_TRUE(accounts.EMAIL_GetAccount(7, account));
    EXPECT_EQ(account.ID, 7);
    EXPECT_EQ(account.Name, u"Work"_s);
    EXPECT_EQ(account.Address, u"me@corvid.example"_s);
    EXPECT_EQ(account.Incoming, (TEmailServerConfig {.user = u"me"_s,
                                                     .password = u"in-secret"_s,
                                                     .host = u"imap.corvid.example"_s,
                                                     .port = 993,
                                                     .acctype = TEmailConfig::AccountIMAP,
                                                     .secauth = 3,
                                                     .usetls = 1}));
    EXPECT_EQ(account.Outgoing.password, u"out-secret"_s);
    EXPECT_EQ(account.Outgoing.acctype, TEmailConfig::AccountSMTP);
    EXPECT_EQ(account.KeepAlive, 1800000);
    EXPECT_EQ(account.Color, 0x123456U);
    EXPECT_EQ(account.AnnType, 1);
    EXPECT_FALSE(account.DelMsgs);
    EXPECT_FALSE(account.AllowPlainTextPassword) << "a password travels in clear only when allowed";
    EXPECT_TRUE(account.Filters.isEmpty());

    TEmailConfig untouched;
    untouched.Name = u"kept"_s;
    EXPECT_FALSE(accounts.EMAIL_GetAccount(8, untouched));
    EXPECT_FALSE(accounts.EMAIL_GetAccount(0, untouched));
    EXPECT_EQ(untouched.Name, u"kept"_s);
}

// A scheduled check fetches with these: without them it would file nothing, label nothing and
// refuse a login the account allows in clear.
TEST_F(StoreJobAccounts, AnAccountComesWithItsLabelsFiltersAndPlainTextChoice) {
    AddAccount(7, 1800000);
    AddAccount(9, 0);
    TStoreFile mail(MailPath(), TStoreFile::TOpenMode::ExistingOnly);
    ASSERT_TRUE(mail.Run(u"UPDATE accounts SET acc_plainpass=1 WHERE id=7;"_s, {}));
    ASSERT_TRUE(mail.Run(u"INSERT INTO folders (id,fld_accountid,fld_type,fld_name) VALUES "
                         "(40,7,5,'Papelera'),(41,7,0,'Receipts');"_s,
                         {}));
    ASSERT_TRUE(
        mail.Run(u"INSERT INTO filters (efil_accountid,efil_field,efil_search,efil_descr,efil_folderid) "
                 "VALUES (7,2,'invoice','Bills',41),(7,1,'spam','Junk',40),(9,1,'other','Not mine',41);"_s,
                 {}));
    ASSERT_TRUE(mail.Run(u"INSERT INTO artflags (aflg_accountid,aflg_index,aflg_field,aflg_image,aflg_search,"
                         "aflg_descr) VALUES (7,2,1,5,'urgent','Urgent'),(7,99,1,5,'x','out of range');"_s,
                         {}));
    TStoreJobAccounts accounts(MailPath(), NewsPath(), Keys);
    TEmailConfig account;
    ASSERT_TRUE(accounts.EMAIL_GetAccount(7, account));
    EXPECT_TRUE(account.AllowPlainTextPassword);
    ASSERT_EQ(account.Filters.size(), 2);
    EXPECT_EQ(account.Filters[0].SearchStr, u"invoice"_s);
    EXPECT_EQ(account.Filters[0].FolderID, 41);
    EXPECT_EQ(account.Filters[0].FolderStr, u"Receipts"_s);
    EXPECT_EQ(account.Filters[1].FolderStr, u"Trash"_s) << "a typed folder is named by its type";
    EXPECT_EQ(account.FlagsCfg[2].SearchStr, u"urgent"_s);
    EXPECT_EQ(account.FlagsCfg[2].ImageIdx, 5);
    EXPECT_TRUE(account.FlagsCfg[0].SearchStr.isEmpty());

    TEmailConfig other;
    ASSERT_TRUE(accounts.EMAIL_GetAccount(9, other));
    EXPECT_FALSE(other.AllowPlainTextPassword);
    ASSERT_EQ(other.Filters.size(), 1) << "only the account's own filters";
    EXPECT_EQ(other.Filters[0].SearchStr, u"other"_s);
}

TEST_F(StoreJobAccounts, TheLastCheckStampIsReadAndMovedOnlyForAStoredAccount) {
    AddAccount(3, 600000);
    TStoreJobAccounts accounts(MailPath(), NewsPath(), Keys);
    TDateTime stamp = -1;
    ASSERT_TRUE(accounts.EMAIL_GetLastCheck(3, stamp));
    EXPECT_EQ(TDatabaseThread::DateTimeToDBStr(stamp), u"2026-12-01 10:00:00"_s);

    const TDateTime later = TDatabaseThread::DBStrToDateTime(u"2026-12-15 02:30:00"_s);
    accounts.EMAIL_UpdateLastCheck(3, later);
    ASSERT_TRUE(accounts.EMAIL_GetLastCheck(3, stamp));
    EXPECT_EQ(TDatabaseThread::DateTimeToDBStr(stamp), u"2026-12-15 02:30:00"_s);

    accounts.EMAIL_UpdateLastCheck(4, later);
    EXPECT_FALSE(accounts.EMAIL_GetLastCheck(4, stamp)) << "a stamp never makes an account";
}

TEST_F(StoreJobAccounts, AGroupCarriesItsServersLoginOutsideAnyAddress) {
    AddServer(1, u"news.corvid.example"_s, 563);
    AddGroup(11, 1, u"comp.lang.corvid"_s, 1, 30);
    AddGroup(12, 9, u"alt.no.server"_s, 1, 30);
    TStoreJobAccounts accounts(MailPath(), NewsPath(), Keys);
    TJobAccounts::TNewsgroup group;
    ASSERT_TRUE(accounts.NNTP_GetNewsgroupInfo(11, group));
    EXPECT_EQ(group.Host, u"news.corvid.example"_s);
    EXPECT_EQ(group.Port, 563);
    EXPECT_EQ(group.Group, u"comp.lang.corvid"_s);
    EXPECT_EQ(group.Username, u"reader"_s);
    EXPECT_EQ(group.Password, u"news-secret"_s);
    EXPECT_EQ(group.Color, 0xFFFFFFU);
    EXPECT_EQ(group.AnnType, 1);
    EXPECT_FALSE(accounts.NNTP_GetNewsgroupInfo(12, group)) << "a group without its server";
    EXPECT_FALSE(accounts.NNTP_GetNewsgroupInfo(13, group));
}

TEST_F(StoreJobAccounts, OnlyAccountsAndSubscribedGroupsWithAnIntervalAskForPeriodicChecks) {
    AddAccount(1, 1800000);
    AddAccount(2, 0);
    AddAccount(3, -5);
    AddAccount(4, 60000);
    AddServer(1, u"news.corvid.example"_s, 119);
    AddGroup(21, 1, u"a.subscribed"_s, 1, 30);
    AddGroup(22, 1, u"a.listed.only"_s, 0, 30);
    AddGroup(23, 1, u"a.manual"_s, 1, 0);
    AddGroup(24, 1, u"a.slow"_s, 1, 1000000);
    TStoreJobAccounts accounts(MailPath(), NewsPath(), Keys);
    const auto pairs = [](const std::vector<TJobAccounts::TPeriodicCheck>& aChecks) {
        std::vector<std::pair<int32_t, int32_t>> result;
        for (const auto& check : aChecks)
            result.emplace_back(check.ID, check.Interval);
        return result;
    };
    std::vector<TJobAccounts::TPeriodicCheck> checks;
    ASSERT_TRUE(accounts.EMAIL_PeriodicChecks(checks));
    EXPECT_EQ(pairs(checks), (std::vector<std::pair<int32_t, int32_t>> {{1, 1800000}, {4, 60000}}));
    ASSERT_TRUE(accounts.NNTP_PeriodicChecks(checks));
    // Minutes are capped where milliseconds would no longer fit the scheduler's interval.
    EXPECT_EQ(pairs(checks),
              (std::vector<std::pair<int32_t, int32_t>> {{21, 1800000}, {24, (INT32_MAX / 60000) * 60000}}));
}

TEST_F(StoreJobAccounts, MissingStoreFilesHoldNothingAndAreNotMade) {
    const QString mail = Folder.filePath(u"none/email.db"_s);
    const QString news = Folder.filePath(u"none/newsgroups.db"_s);
    TStoreJobAccounts accounts(mail, news, Keys);
    TEmailConfig account;
    TDateTime stamp = 0;
    TJobAccounts::TNewsgroup group;
    std::vector<TJobAccounts::TPeriodicCheck> checks;
    EXPECT_FALSE(accounts.EMAIL_GetAccount(1, account));
    EXPECT_FALSE(accounts.EMAIL_GetLastCheck(1, stamp));
    accounts.EMAIL_UpdateLastCheck(1, 46000);
    EXPECT_FALSE(accounts.NNTP_GetNewsgroupInfo(1, group));
    EXPECT_FALSE(accounts.EMAIL_PeriodicChecks(checks));
    EXPECT_FALSE(accounts.NNTP_PeriodicChecks(checks));
    EXPECT_FALSE(QFileInfo::exists(mail));
    EXPECT_FALSE(QFileInfo::exists(news));
}

} // namespace
