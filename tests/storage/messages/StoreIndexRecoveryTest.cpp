/*
 * Opens the mail, news and feed stores on fresh files, drops one index of each over a separate
 * SQLite connection and expects the next opening to bring it back. Opener hides the differing
 * constructor arguments behind the one TOpenStore signature, so a single table of cases drives all
 * three. The store has to be closed before the file is changed or inspected.
 */
#include <functional>
#include <memory>

#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "core/DataFolder.h"
#include "storage/FakeDownloadManager.h"
#include "storage/StoreThreadTestSupport.h"
#include "storage/messages/EmailDBThread.h"
#include "storage/messages/FeedsDBThread.h"
#include "storage/messages/NNTPDBThread.h"

using namespace Qt::StringLiterals;

namespace {

// The key file's path depends only on the folder, so both openings of a case use the same key
// file.
TStoredPasswordKeys Keys(const QString& aFolder) {
    TStoredPasswordKeys keys;
    keys.Mode = TInstallationMode::Installed;
    keys.ProtectionKeyFile = QDir(aFolder).filePath(u"key.bin"_s);
    return keys;
}

// Starts the store on its file in the folder; null when it does not report itself ready.
using TOpenStore = std::function<std::unique_ptr<TDatabaseThread>(TFakeDownloadManager&, const QString&)>;

template <typename TThread, typename... TArgs> TOpenStore Opener(TArgs... aArgs) {
    // The function keeps copies of the arguments, so it can outlive the Opener call and open a
    // store more than once.
    return [=](TFakeDownloadManager& aHub, const QString& aFolder) -> std::unique_ptr<TDatabaseThread> {
        auto store = std::make_unique<TStoreUnderTest<TThread>>(
            &aHub, QDir(aFolder).filePath(TThread::FileName()), aArgs...);
        store->Start();
        // A missing report and a report of failure are treated alike: the store is destroyed here
        // and the caller gets null.
        const auto report = aHub.WaitForStatus();
        if (!report.has_value() || !report->OK)
            return nullptr;
        return store;
    };
}

// An empty list also results when the file cannot be opened or the query cannot be prepared.
QStringList IndexesNamed(const QString& aFile, const QString& aIndex) {
    QStringList names;
    sqlite3* db = nullptr;
    if (sqlite3_open(aFile.toUtf8().constData(), &db) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        const QByteArray sql =
            "SELECT name FROM sqlite_master WHERE type='index' AND name='" + aIndex.toUtf8() + "';";
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW)
                names.append(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
        }
        sqlite3_finalize(statement);
    }
    // SQLite can hand out a connection even when opening fails, so the close stands outside the
    // success branch.
    sqlite3_close(db);
    return names;
}

} // namespace

// A store killed while it creates its file (or upgrades a table) can leave the table without its
// index: SQLite commits each statement of the creation on its own. The next opening makes the index.
TEST(StoreIndexRecovery, AStoreStoppedBetweenATableAndItsIndexHasTheIndexAtTheNextOpening) {
    const struct {
        const char* name;
        QString file;
        QString index;
        TOpenStore open;
    } cases[] = {
        {"Mail", TEmailDBThread::FileName(), u"messages_idx"_s,
         [](TFakeDownloadManager& aHub, const QString& aFolder) {
             // The key file lies in the case's own folder, which is known only when the case runs,
             // so this opener is built inside the call.
             return Opener<TEmailDBThread>(Keys(aFolder))(aHub, aFolder);
         }},
        {"News", TNNTPDBThread::FileName(), u"articles_idx"_s,
         [](TFakeDownloadManager& aHub, const QString& aFolder) {
             return Opener<TNNTPDBThread>(Keys(aFolder))(aHub, aFolder);
         }},
        {"Feeds", TFeedsDBThread::FileName(), u"items_idx"_s, Opener<TFeedsDBThread>(u"Feeds"_s)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString file = dir.filePath(c.file);
        {
            TFakeDownloadManager hub;
            // The returned store is a temporary that is destroyed within this statement, while the
            // hub it was given still exists.
            ASSERT_NE(c.open(hub, dir.path()), nullptr);
        }
        // The file as a kill between the table and its index leaves it.
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
            const QByteArray drop = "DROP INDEX " + c.index.toUtf8() + ";";
            // An EXPECT lets the test go on to close the connection even when the drop fails.
            EXPECT_EQ(sqlite3_exec(db, drop.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        // Without this proof of absence, the last check could pass on an index that was never
        // dropped.
        ASSERT_TRUE(IndexesNamed(file, c.index).isEmpty());
        {
            TFakeDownloadManager hub;
            ASSERT_NE(c.open(hub, dir.path()), nullptr);
        }
        EXPECT_EQ(IndexesNamed(file, c.index), QStringList {c.index});
    }
}
