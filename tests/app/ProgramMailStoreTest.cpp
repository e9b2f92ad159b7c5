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

} // namespace
