#include <memory>

#include <QScopeGuard>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "app/ProgramMailStore.h"
#include "platform/base/NamedMutex.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

// The rows of a query on the store's file through a connection of the test's own, taken under the
// store's file mutex: the store's statements do not wait for another connection's lock, so a read
// beside one of its writes would make that write fail.
QStringList Rows(const QString& aFile, const char* aSQL) {
    plat::TNamedMutex mutex(QStringLiteral("Corvalune_emaildb_mutex"));
    if (!mutex.Acquire())
        return {u"no file mutex"_s};
    const auto release = qScopeGuard([&mutex] { mutex.Release(); });
    QStringList rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(aFile.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, aSQL, -1, &statement, nullptr) == SQLITE_OK)
            while (sqlite3_step(statement) == SQLITE_ROW)
                rows.push_back(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

// A signature or a contact deleted in its own store is let go of by the mail accounts that pointed
// at it, and by no other account.
TEST(ProgramMailStoreTest, AccountsLetGoOfDeletedSignaturesAndContacts) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TStoredPasswordKeys keys;
    keys.ProtectionKeyFile = dir.filePath(u"protection.key"_s);
    const QString file = dir.filePath(u"email.db"_s);
    const auto store = std::make_unique<TProgramMailStore>(file, keys);
    ASSERT_TRUE(SpinUntil(
        [&] { return !Rows(file, "SELECT name FROM sqlite_master WHERE name='accounts';").isEmpty(); }));
    ASSERT_EQ(
        Rows(file, "INSERT INTO accounts (id, acc_signatureid, acc_vcardid) VALUES (1, 5, 7), (2, 6, 8);"),
        QStringList());
    const TMailAccountLinks links = store->AccountLinks();
    links.SignatureDeleted(5);
    links.ContactDeleted(8);
    const QStringList expected = {u"1:0:7"_s, u"2:6:0"_s};
    const char* query =
        "SELECT id || ':' || acc_signatureid || ':' || acc_vcardid FROM accounts ORDER BY id;";
    EXPECT_TRUE(SpinUntil([&] { return Rows(file, query) == expected; }));
    EXPECT_EQ(Rows(file, query), expected);
}

// A fresh store of its own in aDir, ready, with the account's folders 1 and 2.
std::unique_ptr<TProgramMailStore> OpenStore(const QTemporaryDir& aDir, const QString& aFile) {
    TStoredPasswordKeys keys;
    keys.ProtectionKeyFile = aDir.filePath(u"protection.key"_s);
    auto store = std::make_unique<TProgramMailStore>(aFile, keys);
    if (!SpinUntil(
            [&] { return !Rows(aFile, "SELECT name FROM sqlite_master WHERE name='folders';").isEmpty(); }) ||
        !Rows(aFile, "INSERT INTO folders (id, fld_accountid, fld_name) VALUES (1, 1, 'Inbox'), "
                     "(2, 1, 'Filed');")
             .isEmpty() ||
        !SpinUntil([&] { return store->EMAIL_GetFolderAccountID(2) == 1; }))
        return nullptr;
    return store;
}

// The hub's IMAP check stores a download's messages together; the rows are those storing them one
// by one (stopping at the first that fails) writes, byte for byte.
TEST(ProgramMailStoreTest, MessagesStoredTogetherAreTheRowsStoredOneByOne) {
    using TFetched = TFetchMailStore::TFetchedMessage;
    const QByteArray attachment =
        "From: Ann <ann@example.test>\r\nTo: bob@example.test\r\nSubject: with a file\r\n"
        "Date: Mon, 7 Dec 2026 10:00:00 +0000\r\nMIME-Version: 1.0\r\n"
        "Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n--b\r\nContent-Type: text/plain\r\n\r\n"
        "See the file.\r\n--b\r\nContent-Type: application/octet-stream\r\n"
        "Content-Disposition: attachment; filename=\"a.bin\"\r\nContent-Transfer-Encoding: base64\r\n\r\n"
        "AAEC\r\n--b--\r\n";
    const std::vector<TFetched> messages = {
        {"From: a@example.test\r\nSubject: first\r\n\r\nbody one\r\n", u"11"_s, 40, 1, 0x20},
        {attachment, u"12"_s, attachment.size(), 2, 0},
        // No header at all, as a real test corpus holds: kept as text.
        {"just a line of text with no header\r\n", u"13"_s, 37, 1, 0x2},
        // No folder: this one cannot be stored, and nothing after it is.
        {"Subject: lost\r\n\r\nx\r\n", u"14"_s, 20, 0, 0},
        {"Subject: after\r\n\r\ny\r\n", u"15"_s, 21, 1, 0},
    };
    QTemporaryDir oneDir;
    QTemporaryDir batchDir;
    ASSERT_TRUE(oneDir.isValid() && batchDir.isValid());
    const QString oneFile = oneDir.filePath(u"email.db"_s);
    const QString batchFile = batchDir.filePath(u"email.db"_s);
    const auto one = OpenStore(oneDir, oneFile);
    const auto batch = OpenStore(batchDir, batchFile);
    ASSERT_TRUE(one && batch);

    size_t oneByOne = 0;
    while (oneByOne < messages.size()) {
        const TFetched& m = messages.at(oneByOne);
        if (!one->EMAIL_InsertMessage(1, m.Content, m.UID, m.ServerSize, m.FolderID, m.Flags))
            break;
        ++oneByOne;
    }
    EXPECT_EQ(oneByOne, 3U);
    EXPECT_EQ(batch->EMAIL_InsertMessages(1, messages), 3U);

    const char* query =
        "SELECT id || '|' || msg_folderid || '|' || msg_uid || '|' || msg_subject || '|' || "
        "msg_from_name || '|' || msg_from_address || '|' || msg_date || '|' || msg_flags || '|' || "
        "msg_read || '|' || hex(msg_datastream) || '|' || msg_signatureid || '|' || msg_text || '|' || "
        "msg_to || '|' || ifnull(msg_internaldate, '') FROM messages ORDER BY id;";
    const QStringList rows = Rows(oneFile, query);
    EXPECT_EQ(rows.size(), 3);
    EXPECT_EQ(Rows(batchFile, query), rows);
    // Each in its folder, the attachment marked, every row holding its body.
    EXPECT_EQ(Rows(batchFile, "SELECT msg_folderid || ':' || msg_uid || ':' || (msg_flags & 0xC0) FROM "
                              "messages ORDER BY id;"),
              (QStringList {u"1:11:128"_s, u"2:12:192"_s, u"1:13:128"_s}));
}

} // namespace
