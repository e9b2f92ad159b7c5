/*
 * Runs the mail store on a real SQLite file in a temporary folder and checks it from two sides, by
 * its own calls and by plain SQL on the tables. A test first calls Start, which creates the store
 * with a fake hub and waits for its report that the database is ready. After that come an account
 * with its standard folders, then messages in them. Export, import and job scheduling are
 * requested by posting messages to the store's thread, and the answers are collected by a reply
 * window. The larger tests build up state step by step, so the order of their calls matters.
 */
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "core/DataFolder.h"
#include "storage/DatabaseMessages.h"
#include "storage/FakeDownloadManager.h"
#include "storage/StoreThreadTestSupport.h"
#include "storage/messages/Article.h"
#include "storage/messages/EmailDBThread.h"
#include "storage/messages/MailStoreMessages.h"
#include "storage/messages/StoreJobScheduler.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

using TStore = TStoreUnderTest<TEmailDBThread>;

// An empty aDate leaves the whole Date line out, which gives an undated message. The recipient is
// fixed, and the body gets one CRLF at its end. The import test replaces the Content-Type line by
// its exact text, so a change here has to be made there too.
QByteArray RawMessage(const QString& aSubject, const QString& aFrom, const QString& aDate,
                      const QString& aBody = u"Body text"_s) {
    return (u"From: "_s + aFrom + u"\r\nTo: Bob <bob@example.net>\r\nSubject: "_s + aSubject +
            (aDate.isEmpty() ? QString() : u"\r\nDate: "_s + aDate) +
            u"\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n"_s + aBody + u"\r\n"_s)
        .toUtf8();
}

// Members are destroyed in reverse order of declaration: the store first, then the hub it points
// to, and last the folder with its database file. Reordering them would take the hub or the file
// away from a store that still exists.
class EmailStoreTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps gtest from running the test body, so no test works in a
    // folder that was not created.
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

    // The name comes from the store itself. A test may put an older database at this path before
    // Start, and the store will open that one.
    [[nodiscard]] QString File() const { return FDir.filePath(TEmailDBThread::FileName()); }

    // Creates the store and waits until it has opened its file. False means no report came, the
    // report was a failure, or it was about another database bit. Tests wrap it in ASSERT_TRUE,
    // since Store is null before it.
    bool Start() {
        TStoredPasswordKeys keys;
        keys.Mode = TInstallationMode::Installed;
        // The key file for stored passwords lies in the same temporary folder and disappears with
        // it.
        keys.ProtectionKeyFile = FDir.filePath(u"key.bin"_s);
        Store = std::make_unique<TStore>(&Hub, File(), keys);
        Store->Start();
        // Opening happens on the store's own thread, so returning without this wait would let a
        // test query tables that may not exist yet.
        const auto report = Hub.WaitForStatus();
        return report.has_value() && report->OK && report->Bit == TEmailDBThread::READY_BIT;
    }

    // A new account with its standard folders; its id.
    int32_t AddAccount(const QString& aName = u"Work"_s) {
        // SetAccounts writes the new ID into the element it was given, which is why the vector is
        // not a constant. If storing fails, the ID stays 0.
        std::vector<TMailAccount> accounts(1);
        accounts[0].Config.Name = aName;
        accounts[0].Config.Incoming.password = u"secret"_s;
        EXPECT_TRUE(Store->SetAccounts(accounts));
        return accounts[0].Config.ID;
    }

    // Loads and stores one raw message and returns its row ID. The UID is set on the article
    // beforehand because it is not part of the message bytes. Without a UID, a message equal to
    // one already in the folder is not stored again, so tests wanting two rows give different
    // subjects or UIDs.
    int32_t Insert(int32_t aFolder, const QByteArray& aRaw, const QString& aUID = {}, int32_t aFlags = 0) {
        TArticle article;
        EXPECT_TRUE(article.LoadFromBytes(aRaw));
        article.UID = aUID;
        bool exists = false;
        int32_t id = 0;
        EXPECT_TRUE(Store->InsertMessage(article, aFolder, aFlags, 0, true, exists, &id));
        return id;
    }

    // Takes the first value the query returns. No row at all gives -1, which keeps it apart from a
    // COUNT of 0. A text that is no number reads as 0, so this suits numeric columns.
    int64_t Count(const QString& aSQL) {
        const QStringList values = Store->Column(aSQL);
        return values.isEmpty() ? -1 : values.first().toLongLong();
    }

    QTemporaryDir FDir;
    TFakeDownloadManager Hub;
    std::unique_ptr<TStore> Store;
};

size_t CountOf(const std::vector<uint32_t>& aMessages, uint32_t aMsg) {
    return static_cast<size_t>(std::count(aMessages.begin(), aMessages.end(), aMsg));
}

} // namespace

// Compares the whole schema text, because SQLite keeps a CREATE statement as it was given. Even a
// changed blank shows up here.
TEST_F(EmailStoreTest, NewFileGetsTheExactSchemaWithoutUpgrades) {
    ASSERT_TRUE(Start());
    // Sorted by name, so the expected list has to stay in that order: each trigger and the index
    // come right after their table.
    const QStringList sql = Store->Column(u"SELECT sql FROM sqlite_master ORDER BY name;"_s);
    const QStringList expected = {
        u"CREATE TABLE accounts (id INTEGER PRIMARY KEY,acc_name TEXT,acc_address TEXT,acc_replyto TEXT,acc_in_user TEXT,acc_in_password TEXT,acc_in_host TEXT,acc_in_port INTEGER,acc_in_type INTEGER,acc_in_secauth INTEGER,acc_in_usetls INTEGER,acc_delmsgs INTEGER,acc_out_user TEXT,acc_out_password TEXT,acc_out_host TEXT,acc_out_port INTEGER,acc_out_secauth INTEGER,acc_out_usetls INTEGER,acc_keepalive INTEGER,acc_default INTEGER,acc_signatureid INTEGER,acc_vcardid INTEGER,acc_color INTEGER,acc_anntype INTEGER,acc_lastcheck TEXT,acc_syncperiod INTEGER,acc_downloadhdr INTEGER,acc_plainpass INTEGER)"_s,
        u"CREATE TRIGGER accounts_bef_del BEFORE DELETE ON accounts FOR EACH ROW BEGIN DELETE FROM folders WHERE (fld_accountid=OLD.id); DELETE FROM artflags WHERE (aflg_accountid=OLD.id); END"_s,
        u"CREATE TABLE artflags (id INTEGER PRIMARY KEY,aflg_accountid INTEGER,aflg_index INTEGER,aflg_field INTEGER,aflg_image INTEGER,aflg_search TEXT,aflg_descr TEXT)"_s,
        u"CREATE TABLE filters (id INTEGER PRIMARY KEY,efil_accountid INTEGER,efil_field INTEGER,efil_search TEXT,efil_descr TEXT,efil_folderid INTEGER)"_s,
        u"CREATE TABLE folders (id INTEGER PRIMARY KEY,fld_accountid INTEGER,fld_parentid INTEGER,fld_type INTEGER,fld_name TEXT,fld_uidvalidity TEXT,fld_attributes INTEGER,fld_chngflags INTEGER,fld_flags INTEGER,fld_recentmsgs INTEGER,fld_state INTEGER,fld_totalmsgs INTEGER,fld_unseenmsgs INTEGER,fld_uidnext TEXT,fld_extraflags INTEGER)"_s,
        u"CREATE TRIGGER folders_bef_del BEFORE DELETE ON folders FOR EACH ROW BEGIN DELETE FROM folders WHERE (fld_parentid=OLD.id); DELETE FROM filters WHERE (efil_folderid=OLD.id); DELETE FROM messages WHERE (msg_folderid=OLD.id); END"_s,
        u"CREATE TABLE messages (id INTEGER PRIMARY KEY,msg_folderid INTEGER,msg_uid TEXT,msg_subject TEXT,msg_from_name TEXT,msg_from_address TEXT,msg_date TEXT,msg_flags INTEGER,msg_datastream BLOB,msg_signatureid INTEGER,msg_read INTEGER,msg_text TEXT,msg_to TEXT,msg_internaldate TEXT)"_s,
        u"CREATE INDEX messages_idx ON messages (msg_folderid, msg_subject, msg_from_name, msg_from_address, msg_to, msg_date)"_s,
    };
    EXPECT_EQ(sql, expected);
    // One report for each of the five tables. The two triggers and the index are not reported.
    EXPECT_EQ(CountOf(Hub.Messages(), DMM_CREATING_DATABASE), 5u);
    EXPECT_EQ(CountOf(Hub.Messages(), DMM_UPGRADING_DATABASE), 0u);
}

// Starts from a file in an older layout: accounts without its last three columns, folders without
// its last one, messages without its last two, and no tables for labels or filters.
TEST_F(EmailStoreTest, OldLayoutIsUpgradedStepByStep) {
    TArticle article;
    ASSERT_TRUE(
        article.LoadFromBytes(RawMessage(u"Old"_s, u"a@example.org"_s, u"Mon, 1 Jan 2018 00:00:00 +0000"_s)));
    // A genuine stored message, since one of the upgrade steps has to read it to fill the new
    // recipients column.
    const QByteArray stream = article.SaveToCompressedStream();
    {
        // The file is built with SQLite directly and closed again before Start, so the store finds
        // it as an earlier run would have left it.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().toUtf8().constData(), &db), SQLITE_OK);
        const char* old =
            "CREATE TABLE accounts (id INTEGER PRIMARY KEY,acc_name TEXT,acc_address TEXT,acc_replyto TEXT,"
            "acc_in_user TEXT,acc_in_password TEXT,acc_in_host TEXT,acc_in_port INTEGER,acc_in_type INTEGER,"
            "acc_in_secauth INTEGER,acc_in_usetls INTEGER,acc_delmsgs INTEGER,acc_out_user "
            "TEXT,acc_out_password "
            "TEXT,acc_out_host TEXT,acc_out_port INTEGER,acc_out_secauth INTEGER,acc_out_usetls INTEGER,"
            "acc_keepalive INTEGER,acc_default INTEGER,acc_signatureid INTEGER,acc_vcardid INTEGER,acc_color "
            "INTEGER,acc_anntype INTEGER,acc_lastcheck TEXT);"
            "CREATE TABLE folders (id INTEGER PRIMARY KEY,fld_accountid INTEGER,fld_parentid "
            "INTEGER,fld_type "
            "INTEGER,fld_name TEXT,fld_uidvalidity TEXT,fld_attributes INTEGER,fld_chngflags "
            "INTEGER,fld_flags "
            "INTEGER,fld_recentmsgs INTEGER,fld_state INTEGER,fld_totalmsgs INTEGER,fld_unseenmsgs INTEGER,"
            "fld_uidnext TEXT);"
            "CREATE TABLE messages (id INTEGER PRIMARY KEY,msg_folderid INTEGER,msg_uid TEXT,msg_subject "
            "TEXT,"
            "msg_from_name TEXT,msg_from_address TEXT,msg_date TEXT,msg_flags INTEGER,msg_datastream BLOB,"
            "msg_signatureid INTEGER,msg_read INTEGER,msg_text TEXT);"
            "INSERT INTO accounts (id, acc_name) VALUES (1, 'a'), (2, 'b');"
            "INSERT INTO folders (id, fld_accountid, fld_parentid, fld_type, fld_name) VALUES (1, 1, -1, 7, "
            "'');"
            "INSERT INTO messages (id, msg_folderid, msg_subject) VALUES (2, 1, 'header only');";
        ASSERT_EQ(sqlite3_exec(db, old, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_stmt* insert = nullptr;
        // The message goes in as a bound value because it is binary. SQLITE_TRANSIENT makes SQLite
        // take its own copy of the bytes.
        ASSERT_EQ(sqlite3_prepare_v2(
                      db, "INSERT INTO messages (id, msg_folderid, msg_datastream) VALUES (1, 1, ?);", -1,
                      &insert, nullptr),
                  SQLITE_OK);
        sqlite3_bind_blob(insert, 1, stream.constData(), static_cast<int>(stream.size()), SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }
    ASSERT_TRUE(Start());
    // Two steps for accounts, one for folders, and the two of messages; the two missing tables created.
    EXPECT_EQ(CountOf(Hub.Messages(), DMM_UPGRADING_DATABASE), 5u);
    // The label and filter tables are missing in the old file and are created, not upgraded.
    EXPECT_EQ(CountOf(Hub.Messages(), DMM_CREATING_DATABASE), 2u);
    // Both existing accounts receive the defaults of the new columns: a period of 6 and header
    // download on.
    EXPECT_EQ(Store->Column(u"SELECT acc_syncperiod || '/' || acc_downloadhdr FROM accounts;"_s),
              (QStringList {u"6/1"_s, u"6/1"_s}));
    // The recipients of row 1 are read from its stored message. Row 2 has a header only, so it has
    // nothing to read and stays empty.
    EXPECT_EQ(Store->Column(u"SELECT msg_to FROM messages ORDER BY id;"_s),
              (QStringList {u"Bob <bob@example.net>"_s, {}}));
    // The search text is filled for the row with a message too. Its line end is trimmed here so
    // that the check is about the words.
    EXPECT_EQ(Store->Column(u"SELECT trim(msg_text, char(13, 10)) FROM messages WHERE id=1;"_s),
              QStringList {u"Body text"_s});
    // As many columns as in a new file, and below as many columns in the index, so an upgraded
    // file does not lag behind a fresh one.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM pragma_table_info('messages');"_s), 14);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM pragma_index_info('messages_idx');"_s), 6);
    // Read by position, the upgraded account still maps its columns.
    TMailAccount account;
    ASSERT_TRUE(Store->GetAccount(2, account));
    EXPECT_EQ(account.Config.Name, u"b"_s);
    EXPECT_EQ(account.SyncPeriod, 6);
    EXPECT_TRUE(account.DownloadHeaders);
    EXPECT_FALSE(account.Config.AllowPlainTextPassword);
}

TEST_F(EmailStoreTest, ThePlainTextPasswordChoiceIsStoredChangedAndReadBack) {
    ASSERT_TRUE(Start());
    std::vector<TMailAccount> accounts(2);
    accounts[0].Config.Name = u"Clear"_s;
    accounts[0].Config.AllowPlainTextPassword = true;
    accounts[1].Config.Name = u"Guarded"_s;
    ASSERT_TRUE(Store->SetAccounts(accounts));
    // Returns the names of the accounts that allow it, read from the database each time. A failed
    // read gives an empty list, which no check below expects.
    const auto stored = [&] {
        std::vector<TMailAccount> read;
        QStringList allowed;
        if (Store->GetAccounts(read))
            for (const TMailAccount& account : read)
                if (account.Config.AllowPlainTextPassword)
                    allowed.push_back(account.Config.Name);
        return allowed;
    };
    EXPECT_EQ(stored(), QStringList {u"Clear"_s});
    // Changing the choice of both swaps them, and a single account reads the same.
    accounts[0].Config.AllowPlainTextPassword = false;
    // Both accounts now carry the IDs written back by the first call. Marked as modified, they
    // change their existing rows, and the swap shows that neither value is stuck or shared.
    accounts[1].Config.AllowPlainTextPassword = true;
    for (TMailAccount& account : accounts)
        account.Config.Modified = true;
    ASSERT_TRUE(Store->SetAccounts(accounts));
    EXPECT_EQ(stored(), QStringList {u"Guarded"_s});
    TMailAccount one;
    ASSERT_TRUE(Store->GetAccount(accounts[1].Config.ID, one));
    EXPECT_TRUE(one.Config.AllowPlainTextPassword);
}

TEST_F(EmailStoreTest, NewAccountGetsLabelsFoldersAndFiltersAndReadsBack) {
    ASSERT_TRUE(Start());
    std::vector<TMailAccount> accounts(1);
    TEmailConfig& c = accounts[0].Config;
    c.Name = u"Home"_s;
    c.Incoming.password = u"in-secret"_s;
    // More than 24 bits are given on purpose. What lies above them is not kept, and the color
    // reads back as 0xFFFFFF.
    c.Color = 0x1FFFFFFF;
    c.FlagsCfg[3].Description = u"Important"_s;
    // The filter does not say which account it belongs to. The store fills that in with the new
    // ID, as the last check shows.
    TFilterItem filter;
    filter.SearchStr = u"news"_s;
    c.Filters.append(filter);
    ASSERT_TRUE(Store->SetAccounts(accounts));
    const int32_t id = accounts[0].Config.ID;
    ASSERT_GT(id, 0);
    // Ordered by ID, so this fixes the sequence in which the standard folders are created as well
    // as their types.
    EXPECT_EQ(Store->Column(u"SELECT fld_type FROM folders ORDER BY id;"_s),
              (QStringList {u"7"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"8"_s}));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM artflags;"_s), 16);
    // The password is never kept in clear.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM accounts WHERE acc_in_password LIKE '%in-secret%';"_s), 0);

    std::vector<TMailAccount> read;
    ASSERT_TRUE(Store->GetAccounts(read));
    ASSERT_EQ(read.size(), 1u);
    // The SQL above finds no clear text in the column, yet reading the account gives the password
    // back, so it is stored in a reversible form.
    EXPECT_EQ(read[0].Config.Incoming.password, u"in-secret"_s);
    EXPECT_EQ(read[0].Config.Color, 0xFFFFFFu);
    EXPECT_EQ(read[0].Config.FlagsCfg[3].Description, u"Important"_s);
    ASSERT_EQ(read[0].Config.Filters.size(), 1);
    EXPECT_EQ(read[0].Config.Filters[0].AccountID, id);
}

TEST_F(EmailStoreTest, AccountListIsWrittenWholeOrNotAtAll) {
    ASSERT_TRUE(Start());
    // The trigger lets the first account through and refuses the second. The failure therefore
    // comes when rows for the first one have already been written.
    ASSERT_TRUE(Store->Exec(u"CREATE TRIGGER refuse BEFORE INSERT ON accounts WHEN NEW.acc_name='bad' "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s));
    std::vector<TMailAccount> accounts(2);
    accounts[0].Config.Name = u"good"_s;
    accounts[1].Config.Name = u"bad"_s;
    EXPECT_FALSE(Store->SetAccounts(accounts));
    // The ID must not stay behind in the caller's record, since the row it would name was rolled
    // back.
    EXPECT_EQ(accounts[0].Config.ID, 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM accounts;"_s), 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM folders;"_s), 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM artflags;"_s), 0);
}

// Builds a chain of folders L1, L2, L3 in one account and a filter and a message in another, then
// deletes a folder and later an account. The triggers on accounts and folders remove what hangs
// below.
TEST_F(EmailStoreTest, DeletesCascadeThroughTriggers) {
    ASSERT_TRUE(Start());
    const int32_t keep = AddAccount(u"Keep"_s);
    const int32_t gone = AddAccount(u"Gone"_s);
    const int32_t inbox = Store->GetFolderID(gone, TEmailDBThread::FolderInbox);
    ASSERT_TRUE(Store->AddFolder(inbox, gone, u"L1"_s));
    // AddFolder returns no ID, so the new folder is looked up by its path. Such paths start below
    // the inbox, which is why L1 needs no prefix.
    const int32_t l1 = Store->GetIMAPSubFolderID(gone, u"L1"_s, u"/"_s);
    ASSERT_TRUE(Store->AddFolder(l1, gone, u"L2"_s));
    const int32_t l2 = Store->GetIMAPSubFolderID(gone, u"L1/L2"_s, u"/"_s);
    ASSERT_TRUE(Store->AddFolder(l2, gone, u"L3"_s));
    const int32_t l3 = Store->GetIMAPSubFolderID(gone, u"L1/L2/L3"_s, u"/"_s);
    ASSERT_GT(l3, 0);
    Insert(l3, RawMessage(u"deep"_s, u"a@example.org"_s, {}));
    Insert(Store->GetFolderID(keep, TEmailDBThread::FolderInbox),
           RawMessage(u"kept"_s, u"a@example.org"_s, {}));
    // The filter belongs to the kept account but points into the other one. Only the folder
    // trigger can remove it, not the deletion of an account.
    ASSERT_TRUE(Store->Exec(
        u"INSERT INTO filters (efil_accountid, efil_folderid) VALUES (%1, %2);"_s.arg(keep).arg(l2)));

    // Three levels below a folder go with it, messages and the filters into them included.
    ASSERT_TRUE(Store->DeleteFolder(l1));
    // In LIKE the underscore stands for one character, so all three folders are covered. The
    // folder trigger has to fire again for the rows it deletes itself to reach L3, and SQLite does
    // that only with recursive triggers switched on.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM folders WHERE fld_name LIKE 'L_';"_s), 0);
    // What remains is the message in the other account's inbox.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM messages;"_s), 1);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM filters;"_s), 0);

    std::vector<TMailAccount> accounts(1);
    // The ID and the Deleted mark are enough to remove an account. The other fields of the record
    // are left at their defaults.
    accounts[0].Config.ID = keep;
    accounts[0].Config.Deleted = true;
    ASSERT_TRUE(Store->SetAccounts(accounts));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM folders WHERE fld_accountid=%1;"_s.arg(keep)), 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM artflags WHERE aflg_accountid=%1;"_s.arg(keep)), 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM messages;"_s), 0);
    // The other account keeps its seven standard folders. Only the L folders are gone from it.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM folders WHERE fld_accountid=%1;"_s.arg(gone)), 7);
}

TEST_F(EmailStoreTest, IMAPFolderListIsMirroredAndVanishedFoldersAreArchived) {
    ASSERT_TRUE(Start());
    const int32_t account = AddAccount();
    const int32_t inbox = Store->GetFolderID(account, TEmailDBThread::FolderInbox);
    const int32_t archived = Store->GetFolderID(account, TEmailDBThread::FolderArchived);
    // C and D are made locally below the inbox and are missing in the list given later, so the
    // store has to take them for folders that vanished from the server.
    ASSERT_TRUE(Store->AddFolder(inbox, account, u"C"_s));
    const int32_t c = Store->GetIMAPSubFolderID(account, u"C"_s, u"/"_s);
    ASSERT_TRUE(Store->AddFolder(c, account, u"D"_s));
    Insert(c, RawMessage(u"in C"_s, u"a@example.org"_s, {}));

    // The same list twice: the second round must find the folders of the first and add none. "A/B"
    // names one folder but needs its parent A too, so three rows are expected in all.
    for (int round = 0; round < 2; ++round)
        ASSERT_TRUE(Store->StoreIMAPFolders(account, u"/"_s, {u"INBOX"_s, u"A/B"_s}));
    const int32_t a = Store->GetIMAPSubFolderID(account, u"A"_s, u"/"_s);
    const int32_t b = Store->GetIMAPSubFolderID(account, u"A/B"_s, u"/"_s);
    EXPECT_GT(a, 0);
    EXPECT_GT(b, 0);
    EXPECT_GT(Store->GetIMAPSubFolderID(account, u"INBOX"_s, u"/"_s), 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM folders WHERE fld_name IN ('A','B','INBOX');"_s), 3);
    // C left the server: it moved with its subfolder and message below Archived.
    EXPECT_EQ(Count(u"SELECT fld_parentid FROM folders WHERE id=%1;"_s.arg(c)), archived);
    // D still hangs below C. Only the top folder of a vanished branch gets a new parent, and the
    // rest moves with it.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM folders WHERE fld_parentid=%1 AND fld_name='D';"_s.arg(c)), 1);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM messages WHERE msg_folderid=%1;"_s.arg(c)), 1);
    QString path;
    // The separator is the caller's choice: the folder stored from "A/B" reads as "A.B" here. The
    // inbox is where paths begin, so its own path is empty.
    ASSERT_TRUE(Store->GetFolderPath(b, u"."_s, path));
    EXPECT_EQ(path, u"A.B"_s);
    ASSERT_TRUE(Store->GetFolderPath(inbox, u"."_s, path));
    EXPECT_EQ(path, QString());
}

// Stores the server's UIDVALIDITY and UIDNEXT with the folder and compares them with the next
// status. The result tells how much of the mailbox has to be searched.
TEST_F(EmailStoreTest, MailBoxStatusDecidesTheSearchType) {
    ASSERT_TRUE(Start());
    const int32_t account = AddAccount();
    TEmailDBThread::TMailBoxStatus status;
    status.UIDValidity = u"100"_s;
    status.UIDNext = u"5"_s;
    // Starts with a value that is none of the expected results, so a call that forgets to set it
    // is noticed.
    uint8_t search = 99;
    // A folder that did not exist has nothing to compare with, so everything has to be searched.
    // The missing parent "Work" is created on the way.
    const int32_t folder = Store->CreateIMAPSubFolder(account, u"Work/2019"_s, u"/"_s, &status, search);
    ASSERT_GT(folder, 0);
    EXPECT_EQ(search, TEmailDBThread::SearchEverything);
    EXPECT_EQ(Store->GetIMAPSubFolderID(account, u"Work/2019"_s, u"/"_s), folder);
    Insert(folder, RawMessage(u"m"_s, u"a@example.org"_s, {}), u"4"_s);

    struct TCase {
        const char* Validity;
        const char* Next;
        uint8_t Search;
        int64_t MessagesLeft;
    };
    // The rows build on each other, since each call stores the status the next one is compared
    // with. The same numbers mean no change, a higher next UID means new messages. A new validity
    // makes the old UIDs worthless, so the stored messages are dropped and all is searched again.
    const TCase cases[] = {
        {"100", "5", TEmailDBThread::SearchUnchanged, 1},
        {"100", "7", TEmailDBThread::SearchNewMessages, 1},
        {"200", "7", TEmailDBThread::SearchEverything, 0},
    };
    for (const TCase& c : cases) {
        status.UIDValidity = QString::fromLatin1(c.Validity);
        status.UIDNext = QString::fromLatin1(c.Next);
        // The total is written in every case, even when the search type says that nothing changed.
        status.Total = 42;
        EXPECT_EQ(Store->CreateIMAPSubFolder(account, u"Work/2019"_s, u"/"_s, &status, search), folder)
            << c.Next;
        EXPECT_EQ(search, c.Search) << c.Validity << " " << c.Next;
        EXPECT_EQ(Count(u"SELECT COUNT(*) FROM messages WHERE msg_folderid=%1;"_s.arg(folder)),
                  c.MessagesLeft);
        EXPECT_EQ(Count(u"SELECT fld_totalmsgs FROM folders WHERE id=%1;"_s.arg(folder)), 42);
    }
}

TEST_F(EmailStoreTest, StoredMessagesReadBackAndOnlyOpeningMarksThemRead) {
    ASSERT_TRUE(Start());
    const int32_t account = AddAccount();
    const int32_t inbox = Store->GetFolderID(account, TEmailDBThread::FolderInbox);
    const QByteArray raw =
        RawMessage(u"Hi"_s, u"Ann <ann@example.org>"_s, u"Tue, 2 Jan 2024 10:00:00 +0000"_s);
    const int32_t id = Insert(inbox, raw);
    ASSERT_GT(id, 0);
    // The same message without a UID is stored once; with a UID it is stored again.
    TArticle again;
    ASSERT_TRUE(again.LoadFromBytes(raw));
    bool exists = false;
    // The call succeeds although nothing is stored. The duplicate is reported through exists, not
    // as a failure.
    EXPECT_TRUE(Store->InsertMessage(again, inbox, 0, 0, true, exists));
    EXPECT_TRUE(exists);
    EXPECT_GT(Insert(inbox, raw, u"17"_s), 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM messages;"_s), 2);
    // This form searches the whole account and returns the folder that has the UID, or -1.
    EXPECT_EQ(Store->MessagesExists(account, u"17"_s), inbox);
    EXPECT_EQ(Store->MessagesExists(account, u"18"_s), -1);

    QString uid;
    // The out values start with something the call is not expected to return, so each check proves
    // that it was written.
    int32_t folder = 0;
    int32_t flags = -1;
    bool hasMessage = false;
    ASSERT_TRUE(Store->GetMessageUID(id, uid, folder, flags, hasMessage));
    EXPECT_EQ(folder, inbox);
    EXPECT_TRUE(hasMessage);
    EXPECT_EQ(flags & TEmailDBThread::FlagRead, 0);
    int32_t unread = 0;
    ASSERT_TRUE(Store->UnReadCount(inbox, unread));
    EXPECT_EQ(unread, 2);

    TArticle back;
    int32_t signature = -1;
    // The third argument decides whether reading counts as opening. With false the unread count
    // stays at 2, with true it drops to 1.
    ASSERT_TRUE(Store->GetMessage(id, back, false, signature));
    EXPECT_EQ(back.Subject(), u"Hi"_s);
    ASSERT_TRUE(Store->UnReadCount(inbox, unread));
    EXPECT_EQ(unread, 2);
    ASSERT_TRUE(Store->GetMessage(id, back, true, signature));
    ASSERT_TRUE(Store->UnReadCount(inbox, unread));
    EXPECT_EQ(unread, 1);

    // A row whose stored message is damaged is not read.
    ASSERT_TRUE(Store->Exec(u"UPDATE messages SET msg_datastream=x'0102' WHERE id=%1;"_s.arg(id)));
    // Two bytes that cannot be unpacked make the call fail as a whole, instead of handing out an
    // empty message.
    EXPECT_FALSE(Store->GetMessage(id, back, true, signature));
}

// A folder's rows for a comparison with the server carry their UIDs as numbers; a UID that is no
// IMAP UID (a POP3 id, text after the digits, too large, none) reads as 0.
TEST_F(EmailStoreTest, FolderUIDsAreReadAsNumbersAndOnlyDigitsMakeOne) {
    ASSERT_TRUE(Start());
    const int32_t account = AddAccount();
    const int32_t inbox = Store->GetFolderID(account, TEmailDBThread::FolderInbox);
    // 4294967295 is the largest 32-bit number and still counts. The next one has to read as 0 and
    // must not wrap around.
    const struct {
        const char* UID;
        uint32_t Read;
    } cases[] = {{"42", 42}, {"4294967295", 4294967295U}, {"4294967296", 0}, {"12abc", 0}, {"UIDL-17", 0},
                 {"", 0},    {"99999999999", 0}};
    // Keyed by row ID, because the order in which the rows come back is not part of what is
    // tested.
    std::map<int32_t, uint32_t> expected;
    for (const auto& c : cases) {
        // The UID text doubles as the subject, which keeps the messages distinct. The flags are
        // the same for all and have to come back with each row, also where the UID reads as 0.
        const int32_t id =
            Insert(inbox, RawMessage(QString::fromLatin1(c.UID), u"a@example.org"_s, {}),
                   QString::fromLatin1(c.UID), (TEmailDBThread::FlagAnswered | TEmailDBThread::FlagRead));
        expected[id] = c.Read;
    }
    std::vector<TEmailDBThread::TStoredUID> rows;
    ASSERT_TRUE(Store->GetFolderUIDs(inbox, rows));
    std::map<int32_t, uint32_t> read;
    for (const TEmailDBThread::TStoredUID& row : rows) {
        read[row.ID] = row.UID;
        EXPECT_EQ(row.Flags, (TEmailDBThread::FlagAnswered | TEmailDBThread::FlagRead));
    }
    EXPECT_EQ(read, expected);
}

TEST_F(EmailStoreTest, HeaderListFiltersAndSorts) {
    ASSERT_TRUE(Start());
    const int32_t account = AddAccount();
    const int32_t inbox = Store->GetFolderID(account, TEmailDBThread::FolderInbox);
    // Upper case in the sender and a time late in the evening serve two of the rows below: the
    // search in any case, and the day that has to count to its end.
    Insert(inbox, RawMessage(u"beta"_s, u"ANN <ANN@EXAMPLE.ORG>"_s, u"Mon, 1 Jan 2024 23:30:00 +0000"_s));
    Insert(inbox,
           RawMessage(u"alpha"_s, u"zed@example.org"_s, u"Wed, 3 Jan 2024 08:00:00 +0000"_s, u"needle"_s));
    Insert(inbox, RawMessage(u"gamma"_s, u"ann@example.org"_s, u"Tue, 2 Jan 2024 12:00:00 +0000"_s));

    struct TCase {
        const char* Name;
        int32_t Order;
        TFilterParameters Filter;
        QStringList Subjects;
    };
    TFilterParameters byFrom;
    byFrom.MsgFrom = u"ann"_s;
    TFilterParameters byText;
    byText.MsgText = u"NEEDLE"_s;
    TFilterParameters untilFirstDay;
    // Midnight at the start of January 1st, yet the message of 23:30 on that day is expected. The
    // upper limit therefore covers the whole day it names.
    untilFirstDay.MsgDateTo = At(2024, 1, 1, 0, 0, 0);
    TFilterParameters fromSecondDay;
    fromSecondDay.MsgDateFrom = At(2024, 1, 2, 0, 0, 0);
    // Order 1 sorts by date upward and 2 downward. 0x41 has the bit for date upward as well, but
    // the subject order in its higher bit takes precedence.
    const TCase cases[] = {
        {"date descending", 2, {}, {u"alpha"_s, u"gamma"_s, u"beta"_s}},
        {"date ascending", 1, {}, {u"beta"_s, u"gamma"_s, u"alpha"_s}},
        {"subject wins over date", 0x41, {}, {u"alpha"_s, u"beta"_s, u"gamma"_s}},
        {"sender in any case", 2, byFrom, {u"gamma"_s, u"beta"_s}},
        {"text search", 0, byText, {u"alpha"_s}},
        {"whole last day", 1, untilFirstDay, {u"beta"_s}},
        {"from a day on", 1, fromSecondDay, {u"gamma"_s, u"alpha"_s}},
    };
    for (const TCase& c : cases) {
        std::vector<TEmailHeaderInfo> headers;
        ASSERT_TRUE(Store->GetHeaders(inbox, c.Order, c.Filter, headers)) << c.Name;
        // A filter does not shorten the list: all three headers come back, and those that do not
        // match have Used switched off.
        ASSERT_EQ(headers.size(), 3u) << c.Name;
        QStringList subjects;
        for (const TEmailHeaderInfo& h : headers) {
            if (h.Used)
                subjects.append(h.Subject);
        }
        EXPECT_EQ(subjects, c.Subjects) << c.Name;
    }
}

TEST_F(EmailStoreTest, FilterTextsFindTheirWildcardCharactersLiterally) {
    ASSERT_TRUE(Start());
    const int32_t account = AddAccount();
    const int32_t inbox = Store->GetFolderID(account, TEmailDBThread::FolderInbox);
    // The subjects come in pairs that differ only where a wildcard would match. Used unescaped in
    // LIKE, "0%" would also find "1000 sure", and "a_b" would find "axb".
    for (const QString& subject : {u"100% sure"_s, u"1000 sure"_s, u"a_b"_s, u"axb"_s, u"c\\d"_s, u"cd"_s})
        Insert(inbox, RawMessage(subject, u"ann_lee@example.org"_s, u"Mon, 1 Jan 2024 10:00:00 +0000"_s));
    // The sender has an x where the others have the underscore, so the filter "ann_" must not find
    // this message.
    Insert(inbox, RawMessage(u"other"_s, u"annxlee@example.org"_s, u"Mon, 1 Jan 2024 10:00:00 +0000"_s));

    struct TCase {
        const char* Name;
        TFilterParameters Filter;
        QStringList Subjects;
    };
    const TCase cases[] = {
        {"percent", {.MsgSubject = u"0%"_s}, {u"100% sure"_s}},
        {"underscore", {.MsgSubject = u"a_b"_s}, {u"a_b"_s}},
        {"backslash", {.MsgSubject = u"c\\d"_s}, {u"c\\d"_s}},
        {"sender underscore",
         {.MsgFrom = u"ann_"_s},
         {u"100% sure"_s, u"1000 sure"_s, u"a_b"_s, u"axb"_s, u"c\\d"_s, u"cd"_s}},
        {"plain text still anywhere", {.MsgSubject = u"sure"_s}, {u"100% sure"_s, u"1000 sure"_s}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<TEmailHeaderInfo> headers;
        ASSERT_TRUE(Store->GetHeaders(inbox, 0x41, c.Filter, headers));
        QStringList subjects;
        for (const TEmailHeaderInfo& h : headers)
            if (h.Used)
                subjects.append(h.Subject);
        // Sorted here because only the set of hits matters in this test. The expected lists are
        // written in the same order.
        subjects.sort();
        EXPECT_EQ(subjects, c.Subjects);
    }
}

TEST_F(EmailStoreTest, FlagsMovesArchiveAndDeletion) {
    ASSERT_TRUE(Start());
    const int32_t account = AddAccount();
    const int32_t inbox = Store->GetFolderID(account, TEmailDBThread::FolderInbox);
    const int32_t trash = Store->GetFolderID(account, TEmailDBThread::FolderTrash);
    // Two messages of one year and one without a date, for the archive step further down. The
    // steps of this test work on the same three rows.
    const int32_t m2019 =
        Insert(inbox, RawMessage(u"a"_s, u"a@example.org"_s, u"Mon, 1 Jul 2019 10:00:00 +0000"_s));
    const int32_t n2019 =
        Insert(inbox, RawMessage(u"b"_s, u"a@example.org"_s, u"Tue, 2 Jul 2019 10:00:00 +0000"_s));
    const int32_t undated = Insert(inbox, RawMessage(u"c"_s, u"a@example.org"_s, {}));

    // The value 0x21 is stored in two columns: its bit 0x20 goes to msg_read, and 1 remains in
    // msg_flags. Reading the flags puts both together again.
    ASSERT_TRUE(Store->SetMessageFlags(m2019, 0x21));
    EXPECT_EQ(Store->Column(u"SELECT msg_flags || '/' || msg_read FROM messages WHERE id=%1;"_s.arg(m2019)),
              QStringList {u"1/1"_s});
    int32_t flags = 0;
    ASSERT_TRUE(Store->GetMessageFlags(m2019, flags));
    EXPECT_EQ(flags, 0x21);
    // Toggled twice, the bit is back where it was. The other bits, the read mark included, must
    // not change on the way.
    ASSERT_TRUE(Store->ToggleMessageFlags({m2019, n2019}, 0x1000));
    ASSERT_TRUE(Store->ToggleMessageFlags({m2019, n2019}, 0x1000));
    ASSERT_TRUE(Store->GetMessageFlags(m2019, flags));
    EXPECT_EQ(flags, 0x21);

    // A move naming a message that is not there moves nothing at all.
    EXPECT_FALSE(Store->MoveMessage(m2019, {m2019, 9999}, trash));
    EXPECT_EQ(Store->GetMessageFolderID(m2019), inbox);
    // With an empty list the call works on the single ID alone.
    ASSERT_TRUE(Store->TrashMessage(m2019, {}));
    EXPECT_EQ(Store->GetMessageFolderID(m2019), trash);

    // One message comes from the trash and one from the inbox, and both end up in the same folder
    // named after their year. The undated one has no year and stays where it is.
    ASSERT_TRUE(Store->ArchiveMessages(account, m2019, {m2019, n2019, undated}));
    const int32_t year = Store->GetMessageFolderID(m2019);
    EXPECT_EQ(Store->GetMessageFolderID(n2019), year);
    EXPECT_EQ(Store->GetMessageFolderID(undated), inbox);
    EXPECT_EQ(Store->Column(u"SELECT fld_name FROM folders WHERE id=%1;"_s.arg(year)),
              QStringList {u"2019"_s});
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM folders WHERE fld_name='2019';"_s), 1);

    // One unknown ID in the list makes the whole deletion fail, and the known message is still
    // there.
    EXPECT_FALSE(Store->DeleteMessage(undated, {undated, 9999}));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM messages;"_s), 3);
    ASSERT_TRUE(Store->DeleteMessage(undated, {}));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM messages;"_s), 2);
}

TEST_F(EmailStoreTest, ArchivingByUIDsKeepsListedAndLocalMessages) {
    ASSERT_TRUE(Start());
    const int32_t account = AddAccount();
    const int32_t inbox = Store->GetFolderID(account, TEmailDBThread::FolderInbox);
    const int32_t archived = Store->GetFolderID(account, TEmailDBThread::FolderArchived);
    const int32_t one = Insert(inbox, RawMessage(u"1"_s, u"a@example.org"_s, {}), u"1"_s);
    const int32_t three = Insert(inbox, RawMessage(u"3"_s, u"a@example.org"_s, {}), u"3"_s);
    const int32_t local = Insert(inbox, RawMessage(u"local"_s, u"a@example.org"_s, {}));
    // The list holds the UIDs the server still has. 1 is among them and stays, 3 is not and is
    // archived. 2 has no row here and changes nothing, and a message without a UID never came from
    // the server, so it is left alone.
    ASSERT_TRUE(Store->ArchiveMissingUIDs(account, inbox, {u"1"_s, u"2"_s}));
    EXPECT_EQ(Store->GetMessageFolderID(one), inbox);
    EXPECT_EQ(Store->GetMessageFolderID(three), archived);
    EXPECT_EQ(Store->GetMessageFolderID(local), inbox);
}

TEST_F(EmailStoreTest, FailedStoreStaysFailedAndRefusesGuardedWork) {
    ASSERT_TRUE(Start());
    const int32_t account = AddAccount();
    const int32_t inbox = Store->GetFolderID(account, TEmailDBThread::FolderInbox);
    // Set by hand to bring the store into the failed state without damaging the file.
    Store->SetStatus(TDatabaseThread::DBSTATUS_FAILED);
    // The second attempt shows that refused work does not bring the store back to ready.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(Store->AddFolder(inbox, account, u"X"_s)) << attempt;
        std::vector<TEmailHeaderInfo> headers;
        EXPECT_FALSE(Store->GetHeaders(inbox, 0, {}, headers)) << attempt;
        EXPECT_EQ(Store->Status(), TDatabaseThread::DBSTATUS_FAILED) << attempt;
    }
    // Readers of single values still answer.
    EXPECT_EQ(Store->GetFolderType(inbox), TEmailDBThread::FolderInbox);
}

TEST_F(EmailStoreTest, FolderCannotMoveBelowItself) {
    ASSERT_TRUE(Start());
    const int32_t account = AddAccount();
    const int32_t inbox = Store->GetFolderID(account, TEmailDBThread::FolderInbox);
    ASSERT_TRUE(Store->StoreIMAPFolders(account, u"/"_s, {u"A/B"_s}));
    const int32_t a = Store->GetIMAPSubFolderID(account, u"A"_s, u"/"_s);
    const int32_t b = Store->GetIMAPSubFolderID(account, u"A/B"_s, u"/"_s);
    // B is a child of A, so this move would close a ring that no longer hangs on the inbox. Moving
    // a folder into itself is the shortest such ring.
    EXPECT_FALSE(Store->MoveFolder(a, b));
    EXPECT_FALSE(Store->MoveFolder(a, a));
    EXPECT_EQ(Count(u"SELECT fld_parentid FROM folders WHERE id=%1;"_s.arg(a)), inbox);
}

TEST_F(EmailStoreTest, ExportAndImportRoundTrip) {
    ASSERT_TRUE(Start());
    const int32_t account = AddAccount();
    const int32_t inbox = Store->GetFolderID(account, TEmailDBThread::FolderInbox);
    const int32_t trash = Store->GetFolderID(account, TEmailDBThread::FolderTrash);
    const QString date = u"Tue, 2 Jan 2024 10:00:00 +0000"_s;
    // The same subject, sender and date twice (with UIDs, so both are stored).
    Insert(inbox, RawMessage(u"Re: a/b"_s, u"a@example.org"_s, date), u"1"_s);
    Insert(inbox, RawMessage(u"Re: a/b"_s, u"a@example.org"_s, date), u"2"_s);
    Insert(inbox, RawMessage(u"other"_s, u"b@example.org"_s, date, u"x"_s), u"3"_s);
    QTemporaryDir out;
    // The message posted below carries only the window and the folder. The directory has to be set
    // on the store before that.
    Store->SetPath(out.path());
    TReplyWindow window;
    ASSERT_TRUE(plat::PostThreadMessage(Store->ThreadID(), EMAILDB_EXPORT, window.Handle(), inbox));
    // The answer names the folder it belongs to, and its first value is 1 for success and 0 for
    // failure.
    ASSERT_EQ(window.Take(EMAILDB_EXPORT_DONE, inbox), std::optional<plat::WPARAM>(1));
    std::vector<plat::WPARAM> progress;
    for (const auto& reply : window.Replies) {
        if (reply.Msg == EMAILDB_PROGRESS)
            progress.push_back(reply.WParam);
    }
    // Whole percent after each of three messages, rounded down: 1 of 3 is 33 and 2 of 3 is 66. The
    // 0 is sent before the first.
    EXPECT_EQ(progress, (std::vector<plat::WPARAM> {0, 33, 66, 100}));
    const QStringList files = QDir(out.path()).entryList({u"*.eml"_s}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 3);
    // Two messages would get the same name, so exactly one of the files carries a number.
    EXPECT_EQ(files.filter(u" (1).eml"_s).size(), 1);
    for (const QString& file : files) {
        EXPECT_FALSE(file.contains(u':') || file.contains(u'/')) << file.toStdString();
    }

    window.Replies.clear();
    // Imported into another folder, because the inbox still holds the originals.
    ASSERT_TRUE(plat::PostThreadMessage(Store->ThreadID(), EMAILDB_IMPORT, window.Handle(), trash));
    ASSERT_EQ(window.Take(EMAILDB_IMPORT_DONE, trash), std::optional<plat::WPARAM>(1));
    // Imported without UIDs: the two equal messages are one.
    EXPECT_EQ(
        Count(u"SELECT COUNT(*) FROM messages WHERE msg_folderid=%1 AND msg_read=0 AND msg_flags=128;"_s.arg(
            trash)),
        2);
    // The second import of the same files succeeds but adds no row, since messages without a UID
    // are recognised as already stored.
    ASSERT_TRUE(plat::PostThreadMessage(Store->ThreadID(), EMAILDB_IMPORT, window.Handle(), trash));
    ASSERT_EQ(window.Take(EMAILDB_IMPORT_DONE, trash), std::optional<plat::WPARAM>(1));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM messages WHERE msg_folderid=%1;"_s.arg(trash)), 2);

    // Nothing to do is reported as failure, without progress.
    window.Replies.clear();
    Store->SetPath(out.filePath(u"missing"_s));
    ASSERT_TRUE(plat::PostThreadMessage(Store->ThreadID(), EMAILDB_EXPORT, window.Handle(), inbox));
    EXPECT_EQ(window.Take(EMAILDB_EXPORT_DONE, inbox), std::optional<plat::WPARAM>(0));
    // Take removes the answer it returns, so an empty list means there was no progress message
    // besides it.
    EXPECT_EQ(window.Replies.size(), 0u);
}

// The import stores its files in batches; a file that holds no message still ends it there, with
// every message before it stored, none after it, and the progress of what was stored.
TEST_F(EmailStoreTest, ImportEndsAtAnUnreadableFileKeepingTheMessagesBefore) {
    ASSERT_TRUE(Start());
    const int32_t inbox = Store->GetFolderID(AddAccount(), TEmailDBThread::FolderInbox);
    QTemporaryDir in;
    // m0 to m9, of which m6 is created but left empty and so holds no message.
    for (int i = 0; i < 10; ++i) {
        QFile file(in.filePath(u"m%1.eml"_s.arg(i)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        if (i != 6)
            ASSERT_GT(file.write(RawMessage(u"Message %1"_s.arg(i), u"a@example.org"_s,
                                            u"Tue, 2 Jan 2024 10:00:00 +0000"_s)),
                      0);
    }
    Store->SetPath(in.path());
    TReplyWindow window;
    ASSERT_TRUE(plat::PostThreadMessage(Store->ThreadID(), EMAILDB_IMPORT, window.Handle(), inbox));
    ASSERT_EQ(window.Take(EMAILDB_IMPORT_DONE, inbox), std::optional<plat::WPARAM>(0));
    // m0 to m5 are stored, and the three readable files behind the empty one are not.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM messages WHERE msg_folderid=%1;"_s.arg(inbox)), 6);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM messages WHERE msg_subject='Message 5';"_s), 1);
    std::vector<plat::WPARAM> progress;
    for (const auto& reply : window.Replies) {
        if (reply.Msg == EMAILDB_PROGRESS)
            progress.push_back(reply.WParam);
    }
    // The last value is 60 for 6 of 10 files. An import that stops early never reports 100.
    EXPECT_EQ(progress, (std::vector<plat::WPARAM> {0, 20, 40, 60}));
}

// Batches of many files are parsed by several readers at once: the rows still arrive in the order
// of the files, each once, up to the first file that holds no message; what is stored reads back
// as the bytes of its file, attachments too.
TEST_F(EmailStoreTest, ImportOfManyFilesStoresThemInOrderUpToAnUnreadableOne) {
    // Unreadable is the index of the file left empty, or -1 for none. It also equals the number of
    // files that come before it.
    struct TCase {
        int Files;
        int Unreadable;
    };
    ASSERT_TRUE(Start());
    const int32_t account = AddAccount();
    // 3000 bytes become 4000 base64 characters. The loop below cuts them into lines of 76, which
    // makes 52 full lines and one of 48.
    const QByteArray attachment = QByteArray(3000, 'p').toBase64();
    QByteArray encoded;
    for (qsizetype at = 0; at < attachment.size(); at += 76)
        encoded += attachment.mid(at, 76) + "\r\n";
    int folderNumber = 0;
    // A full run, a stop in the middle, a stop at the very first file with nothing stored, and a
    // stop at the very last one.
    for (const TCase& c : {TCase {300, -1}, TCase {300, 157}, TCase {45, 0}, TCase {120, 119}}) {
        SCOPED_TRACE(testing::Message() << c.Files << " files, unreadable " << c.Unreadable);
        // Each round gets a folder of its own. In a shared one, the messages of the earlier rounds
        // would count as duplicates and be left out.
        ASSERT_TRUE(Store->AddFolder(Store->GetFolderID(account, TEmailDBThread::FolderRoot), account,
                                     u"Import %1"_s.arg(++folderNumber)));
        const int32_t folder = static_cast<int32_t>(
            Count(u"SELECT id FROM folders WHERE fld_name='Import %1';"_s.arg(folderNumber)));
        QTemporaryDir in;
        QStringList subjects;
        QList<QByteArray> contents;
        for (int i = 0; i < c.Files; ++i) {
            // The number is padded to three digits, so the order of the names is also the order of
            // the numbers. Unpadded, 10 would sort before 2.
            const QString subject = u"Message %1"_s.arg(i, 3, 10, QLatin1Char('0'));
            QByteArray raw = RawMessage(subject, u"a@example.org"_s, u"Tue, 2 Jan 2024 10:00:00 +0000"_s);
            // Every third file gets an attachment, which makes it larger and slower to parse than
            // its neighbours. Rows stored in the order in which parsing ends would then come out
            // mixed.
            if (i % 3 == 0)
                raw = raw.replace("Content-Type: text/plain; charset=utf-8\r\n\r\n",
                                  "Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n--b\r\nContent-Type: "
                                  "text/plain\r\n\r\ntext\r\n--b\r\nContent-Type: application/pdf\r\n"
                                  "Content-Transfer-Encoding: base64\r\n\r\n" +
                                      encoded + "--b--\r\n");
            QFile file(in.filePath(u"m%1.eml"_s.arg(i, 3, 10, QLatin1Char('0'))));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            if (i != c.Unreadable) {
                ASSERT_EQ(file.write(raw), raw.size());
            }
            subjects.append(subject);
            contents.append(raw);
        }
        Store->SetPath(in.path());
        TReplyWindow window;
        ASSERT_TRUE(plat::PostThreadMessage(Store->ThreadID(), EMAILDB_IMPORT, window.Handle(), folder));
        ASSERT_EQ(window.Take(EMAILDB_IMPORT_DONE, folder),
                  std::optional<plat::WPARAM>(c.Unreadable < 0 ? 1 : 0));
        const int stored = c.Unreadable < 0 ? c.Files : c.Unreadable;
        // Row IDs grow with each insert, so sorting by them shows the order in which the messages
        // were stored.
        EXPECT_EQ(Store->Column(
                      u"SELECT msg_subject FROM messages WHERE msg_folderid=%1 ORDER BY id;"_s.arg(folder)),
                  subjects.mid(0, stored));
        std::optional<plat::WPARAM> last;
        for (const auto& reply : window.Replies) {
            if (reply.Msg == EMAILDB_PROGRESS)
                last = reply.WParam;
        }
        // Rounded down as well: 157 of 300 gives 52, and 119 of 120 gives 99. When the first file
        // is unreadable, a progress of 0 is still expected rather than none.
        EXPECT_EQ(last, std::optional<plat::WPARAM>(static_cast<plat::WPARAM>(stored * 100 / c.Files)));
        std::vector<int32_t> ids;
        // GetMsgIDs returns false for a folder without messages, which is right for the round that
        // stores nothing, so it is not asked then.
        if (stored > 0) {
            ASSERT_TRUE(Store->GetMsgIDs(folder, ids));
        }
        ASSERT_EQ(ids.size(), static_cast<size_t>(stored));
        // Samples the first, middle and last row. With no rows, size() - 1 wraps to a huge number,
        // and the check below skips it together with the other two.
        for (const size_t index : {size_t {0}, ids.size() / 2, ids.size() - 1}) {
            if (index >= ids.size())
                continue;
            TArticle back;
            int32_t signature = 0;
            ASSERT_TRUE(Store->GetMessage(ids[index], back, false, signature));
            const QString subject = back.Subject();
            // The subject leads back to the file the message came from, and the bytes must be the
            // same, whether or not there was an attachment.
            EXPECT_EQ(back.SaveToBytes(), contents[subjects.indexOf(subject)]) << subject.toStdString();
        }
    }
}

TEST_F(EmailStoreTest, IMAPFolderListIsOneChangeWholeOrNothing) {
    ASSERT_TRUE(Start());
    const int32_t account = AddAccount();
    // A folder that cannot be written, as a full disk or a damaged page would refuse it.
    ASSERT_TRUE(Store->Exec(u"CREATE TRIGGER refuse_bad BEFORE INSERT ON folders WHEN NEW.fld_name='Bad' "
                            "BEGIN SELECT RAISE(ABORT,'refused'); END;"_s));
    // A stands before the refused folder in the list and would already be written when the error
    // comes. It has to disappear again.
    EXPECT_FALSE(Store->StoreIMAPFolders(account, u"/"_s, {u"A"_s, u"Bad/X"_s, u"C"_s}));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM folders WHERE fld_name IN ('A','Bad','X','C');"_s), 0);
    // The next list without the bad name goes through.
    EXPECT_TRUE(Store->StoreIMAPFolders(account, u"/"_s, {u"A"_s, u"C"_s}));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM folders WHERE fld_name IN ('A','C');"_s), 2);
}

TEST_F(EmailStoreTest, FolderQueriesFollowTheTree) {
    ASSERT_TRUE(Start());
    const int32_t account = AddAccount();
    const int32_t other = AddAccount(u"Home"_s);
    const int32_t inbox = Store->GetFolderID(account, TEmailDBThread::FolderInbox);
    const int32_t trash = Store->GetFolderID(account, TEmailDBThread::FolderTrash);
    const int32_t root = Store->GetFolderID(account, TEmailDBThread::FolderRoot);
    ASSERT_TRUE(Store->StoreIMAPFolders(account, u"/"_s, {u"A/B"_s}));
    const int32_t a = Store->GetIMAPSubFolderID(account, u"A"_s, u"/"_s);
    const int32_t b = Store->GetIMAPSubFolderID(account, u"A/B"_s, u"/"_s);
    // Placed beside the account's root rather than below it, so this folder has neither the root
    // nor the inbox above it.
    ASSERT_TRUE(Store->AddFolder(TEmailDBThread::RootParent, account, u"Local"_s));
    const int32_t local = static_cast<int32_t>(Count(u"SELECT id FROM folders WHERE fld_name='Local';"_s));
    const int32_t message = Insert(b, RawMessage(u"deep"_s, u"a@example.org"_s, {}));

    struct TRemote {
        int32_t Folder;
        bool Remote;
    };
    // Remote means somewhere below the inbox, at whatever depth. The inbox itself, a folder
    // outside it, the root and an unknown ID are not.
    for (const TRemote& c : {TRemote {a, true}, TRemote {b, true}, TRemote {inbox, false},
                             TRemote {local, false}, TRemote {root, false}, TRemote {99999, false}})
        EXPECT_EQ(Store->FolderIsRemote(c.Folder), c.Remote) << c.Folder;

    struct TParent {
        int32_t Account;
        int32_t Folder;
        int32_t Type;
        bool Below;
    };
    // The search begins at the parent: the inbox is not below itself, while B is found below the
    // inbox and below the root. The last row asks about a folder of another account and gets
    // false.
    for (const TParent& c : {TParent {account, b, TEmailDBThread::FolderInbox, true},
                             TParent {account, inbox, TEmailDBThread::FolderInbox, false},
                             TParent {account, b, TEmailDBThread::FolderRoot, true},
                             TParent {account, local, TEmailDBThread::FolderInbox, false},
                             TParent {other, b, TEmailDBThread::FolderInbox, false}})
        EXPECT_EQ(Store->FolderHasFlagParent(c.Account, c.Folder, c.Type), c.Below)
            << c.Folder << " " << c.Type;
    EXPECT_TRUE(Store->MessageHasFlagParent(account, message, TEmailDBThread::FolderInbox));
    EXPECT_FALSE(Store->MessageHasFlagParent(account, message, TEmailDBThread::FolderTrash));
    EXPECT_FALSE(Store->MessageHasFlagParent(account, 99999, TEmailDBThread::FolderInbox));

    EXPECT_EQ(Store->GetFolderAccountID(b), account);
    EXPECT_EQ(Store->GetFolderAccountID(99999), 0);
    QString name;
    EXPECT_TRUE(Store->GetFolderName(b, name));
    EXPECT_EQ(name, u"B"_s);
    EXPECT_FALSE(Store->GetFolderName(99999, name));

    // Filled beforehand, to show that the call replaces the list instead of adding to it. A folder
    // without children is a success with an empty list.
    std::vector<int32_t> ids {7};
    EXPECT_TRUE(Store->GetSubFolderIDs(a, ids));
    EXPECT_EQ(ids, std::vector<int32_t> {b});
    EXPECT_TRUE(Store->GetSubFolderIDs(b, ids));
    EXPECT_TRUE(ids.empty());

    EXPECT_TRUE(Store->UpdateFolderExtraFlags(a, 5));
    EXPECT_EQ(Count(u"SELECT fld_extraflags FROM folders WHERE id=%1;"_s.arg(a)), 5);
    EXPECT_FALSE(Store->UpdateFolderExtraFlags(99999, 5));

    // Trashing the account's root would put the Trash inside itself.
    EXPECT_FALSE(Store->TrashFolder(root, account));
    EXPECT_FALSE(Store->TrashFolder(trash, account));
    EXPECT_TRUE(Store->TrashFolder(a, account));
    // Only A gets a new parent. B stays below A, and its message counts as being in the trash
    // through the chain of parents.
    EXPECT_EQ(Count(u"SELECT fld_parentid FROM folders WHERE id=%1;"_s.arg(a)), trash);
    EXPECT_EQ(Count(u"SELECT fld_parentid FROM folders WHERE id=%1;"_s.arg(b)), a);
    EXPECT_TRUE(Store->MessageHasFlagParent(account, message, TEmailDBThread::FolderTrash));
}

TEST_F(EmailStoreTest, HeaderOnlyRowsAreCompletedLater) {
    ASSERT_TRUE(Start());
    const int32_t account = AddAccount();
    TEmailDBThread::TMailBoxStatus status;
    status.UIDValidity = u"7"_s;
    status.UIDNext = u"12"_s;
    uint8_t search = 0;
    const int32_t folder = Store->CreateIMAPSubFolder(account, u"INBOX"_s, u"/"_s, &status, search);
    const int32_t sent = Store->GetFolderID(account, TEmailDBThread::FolderSent);
    QString validity;
    QString next;
    EXPECT_TRUE(Store->GetUIDValidatyNext(folder, validity, next));
    EXPECT_EQ(validity + u","_s + next, u"7,12"_s);
    // When the folder is unknown, the two strings of the earlier call are cleared, so old values
    // cannot be taken for an answer.
    EXPECT_FALSE(Store->GetUIDValidatyNext(99999, validity, next));
    EXPECT_TRUE(validity.isEmpty() && next.isEmpty());

    TDateTime last = 1;
    // Without messages there is no last date: the call returns false and sets the value to 0.
    EXPECT_FALSE(Store->GetLastInternalDate(folder, last));
    EXPECT_EQ(last, 0);

    TArticle header;
    ASSERT_TRUE(header.LoadFromBytes(
        RawMessage(u"Later"_s, u"a@example.org"_s, u"Tue, 2 Jan 2024 10:00:00 +0000"_s)));
    header.UID = u"11"_s;
    header.IMAPInternalDate = At(2024, 1, 3, 8, 0, 0);
    // Account 0 is no account, and the header is refused.
    EXPECT_FALSE(Store->StoreHeader(0, header, folder, 0));
    ASSERT_TRUE(Store->StoreHeader(account, header, folder, TEmailDBThread::FlagRead | 0x2));
    // The older date is stored second. The last internal date must be the latest of all, not the
    // one written most recently.
    header.IMAPInternalDate = At(2024, 1, 1, 8, 0, 0);
    header.UID = u"10"_s;
    ASSERT_TRUE(Store->StoreHeader(account, header, folder, 0));
    EXPECT_TRUE(Store->GetLastInternalDate(folder, last));
    EXPECT_NEAR(last, At(2024, 1, 3, 8, 0, 0), Second);

    EXPECT_TRUE(Store->MessagesExists(account, folder, u"11"_s));
    EXPECT_FALSE(Store->MessagesExists(account, folder, u"12"_s));
    EXPECT_FALSE(Store->MessagesExists(0, folder, u"11"_s));
    int32_t id = 0;
    ASSERT_TRUE(Store->GetMessageID(folder, u"11"_s, id));
    TArticle read;
    int32_t signature = -1;
    // The row exists but has no body yet, so reading the message fails while the query for its UID
    // and flags works.
    EXPECT_FALSE(Store->GetMessage(id, read, false, signature));
    QString uid;
    int32_t where = 0;
    int32_t flags = 0;
    bool hasMessage = true;
    ASSERT_TRUE(Store->GetMessageUID(id, uid, where, flags, hasMessage));
    EXPECT_FALSE(hasMessage);
    EXPECT_EQ(flags, TEmailDBThread::FlagRead | 0x2);

    // The body arrives: the row is replaced whole and moves with it.
    TArticle full;
    ASSERT_TRUE(full.LoadFromBytes(
        RawMessage(u"Later"_s, u"a@example.org"_s, u"Tue, 2 Jan 2024 10:00:00 +0000"_s, u"the body"_s)));
    full.UID = u"11"_s;
    // Completing needs an existing row. An unknown ID does not create one.
    EXPECT_FALSE(Store->UpdateMessage(full, 99999, sent, TEmailDBThread::FlagBody, 4));
    // The same row keeps its ID and takes on the new folder, the signature number and the body.
    ASSERT_TRUE(Store->UpdateMessage(full, id, sent, TEmailDBThread::FlagBody, 4));
    ASSERT_TRUE(Store->GetMessage(id, read, false, signature));
    EXPECT_EQ(signature, 4);
    EXPECT_TRUE(read.ViewerText().contains(u"the body"_s));
    EXPECT_EQ(Store->GetMessageFolderID(id), sent);
    signature = 0;
    EXPECT_TRUE(Store->GetSignatureID(id, signature));
    EXPECT_EQ(signature, 4);
    EXPECT_FALSE(Store->GetSignatureID(99999, signature));

    std::vector<int32_t> ids {1, 2, 3};
    EXPECT_TRUE(Store->GetMsgIDs(sent, ids));
    EXPECT_EQ(ids, std::vector<int32_t> {id});
    // The Drafts folder is empty: the call returns false and leaves the list as the caller passed
    // it, unlike GetSubFolderIDs, which empties it.
    EXPECT_FALSE(Store->GetMsgIDs(Store->GetFolderID(account, TEmailDBThread::FolderDraft), ids));
    EXPECT_EQ(ids, std::vector<int32_t> {id});
}

namespace {

// Collects the jobs the store registers. The store calls it on its own thread while the test reads
// from another, so both sides take the lock, and Jobs hands out a copy rather than a reference
// into the guarded list.
class TRecordingScheduler final : public TStoreJobScheduler {
public:
    struct TJob {
        int32_t ID;
        int32_t Interval;
        int32_t Type;
        // Needed so that whole lists of jobs can be compared with EXPECT_EQ.
        bool operator==(const TJob&) const = default;
    };
    bool JobSched_AddJobSchedulerItem(int32_t aID, int32_t aInterval, int32_t aItemType) override {
        const std::lock_guard lock(FLock);
        FJobs.push_back({aID, aInterval, aItemType});
        return true;
    }
    std::vector<TJob> Jobs() {
        const std::lock_guard lock(FLock);
        return FJobs;
    }

private:
    std::mutex FLock;
    std::vector<TJob> FJobs;
};

} // namespace

TEST_F(EmailStoreTest, AccountsWithAKeepAliveAreRegisteredAsPeriodicChecks) {
    ASSERT_TRUE(Start());
    std::vector<TMailAccount> accounts(2);
    accounts[0].Config.Name = u"Checked"_s;
    // The interval has to arrive at the scheduler unchanged. The account with 0 must not be
    // registered at all.
    accounts[0].Config.KeepAlive = 1800000;
    accounts[1].Config.Name = u"Manual"_s;
    accounts[1].Config.KeepAlive = 0;
    ASSERT_TRUE(Store->SetAccounts(accounts));
    TRecordingScheduler scheduler;
    Store->SetJobScheduler(&scheduler);
    ASSERT_TRUE(plat::PostThreadMessage(Store->ThreadID(), DBM_SCHEDULE_UPDATE_JOBS, 0, 0));
    // A message after it: once that is answered the jobs are registered.
    TReplyWindow window;
    // The thread handles its messages in the order they were posted, so the answer to this one
    // proves that the earlier one is done.
    ASSERT_TRUE(plat::PostThreadMessage(Store->ThreadID(), DBM_QUICK_CHECK, window.Handle(), 0));
    ASSERT_TRUE(window.Take(DBM_CHECK_DONE, 0).has_value());
    EXPECT_EQ(scheduler.Jobs(), (std::vector<TRecordingScheduler::TJob> {
                                    {accounts[0].Config.ID, 1800000, TStoreJobScheduler::MailCheck}}));
    // The scheduler is a local variable and ends with this function, while the fixture destroys
    // the store later. Stopping the thread here keeps it from calling an object that is gone.
    Store->Stop();
}
