#include <csignal>
#include <memory>
#include <optional>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>

#include <signal.h>

#include <gtest/gtest.h>

#include "core/DataFolder.h"
#include "storage/FakeDownloadManager.h"
#include "storage/StoreThreadTestSupport.h"
#include "storage/messages/Article.h"
#include "storage/messages/EmailDBThread.h"
#include "storage/messages/MailStoreMessages.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

using TStore = TStoreUnderTest<TEmailDBThread>;

// What the parent tells the child: the store's folder, the ".eml" folder, the mail folder id and the
// file the child writes its progress into.
constexpr const char* StoreFolderVariable = "CORVALUNE_IMPORT_STORE";
constexpr const char* EmlFolderVariable = "CORVALUNE_IMPORT_EML";
constexpr const char* MailFolderVariable = "CORVALUNE_IMPORT_FOLDER";
constexpr const char* ProgressFileVariable = "CORVALUNE_IMPORT_PROGRESS";
constexpr int MessageCount = 200;
// The child stops the import here and waits to be killed.
constexpr int KillPercent = 40;

TStoredPasswordKeys Keys(const QString& aFolder) {
    TStoredPasswordKeys keys;
    keys.Mode = TInstallationMode::Installed;
    keys.ProtectionKeyFile = QDir(aFolder).filePath(u"key.bin"_s);
    return keys;
}

std::unique_ptr<TStore> OpenStore(TFakeDownloadManager& aHub, const QString& aFolder) {
    auto store =
        std::make_unique<TStore>(&aHub, QDir(aFolder).filePath(TEmailDBThread::FileName()), Keys(aFolder));
    store->Start();
    const auto report = aHub.WaitForStatus();
    if (!report.has_value() || !report->OK)
        return nullptr;
    return store;
}

int64_t Number(TStore& aStore, const QString& aSQL) {
    const QStringList values = aStore.Column(aSQL);
    return values.isEmpty() ? -1 : values.first().toLongLong();
}

} // namespace

// An import killed half-way (the process ends at once, as on a crash or a kill by the user) leaves a
// file that opens, passes the integrity check and holds only whole messages; importing the same
// folder again completes it without storing any message twice.
TEST(EmailImportKill, KilledImportLeavesAConsistentStoreAndResumes) {
    QTemporaryDir storeDir;
    QTemporaryDir emlDir;
    ASSERT_TRUE(storeDir.isValid() && emlDir.isValid());
    for (int i = 0; i < MessageCount; ++i) {
        QFile file(emlDir.filePath(u"m%1.eml"_s.arg(i)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((u"From: Sender <s@example.org>\r\nTo: r@example.net\r\nSubject: Message %1\r\n"
                    "Date: Tue, 2 Jan 2024 10:00:00 +0000\r\nContent-Type: text/plain\r\n\r\n"_s.arg(i) +
                    QString(2000, u'x') + u"\r\n"_s)
                       .toUtf8());
    }
    int32_t inbox = 0;
    {
        TFakeDownloadManager hub;
        const auto store = OpenStore(hub, storeDir.path());
        ASSERT_NE(store, nullptr);
        std::vector<TMailAccount> accounts(1);
        accounts[0].Config.Name = u"Work"_s;
        ASSERT_TRUE(store->SetAccounts(accounts));
        inbox = store->GetFolderID(accounts[0].Config.ID, TEmailDBThread::FolderInbox);
        ASSERT_GT(inbox, 0);
    }

    const QString progressFile = storeDir.filePath(u"progress"_s);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(StoreFolderVariable), storeDir.path());
    environment.insert(QString::fromLatin1(EmlFolderVariable), emlDir.path());
    environment.insert(QString::fromLatin1(MailFolderVariable), QString::number(inbox));
    environment.insert(QString::fromLatin1(ProgressFileVariable), progressFile);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {u"--gtest_filter=EmailImportKill.ChildProcessImportUntilKilled"_s});
    ASSERT_TRUE(child.waitForStarted());
    const auto progress = [&] {
        QFile file(progressFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toInt() : 0;
    };
    ASSERT_TRUE(
        SpinUntil([&] { return progress() >= KillPercent || child.state() == QProcess::NotRunning; }, 120000))
        << child.readAll().constData();
    ASSERT_EQ(child.state(), QProcess::Running) << child.readAll().constData();
    ASSERT_EQ(::kill(static_cast<pid_t>(child.processId()), SIGKILL), 0);
    ASSERT_TRUE(child.waitForFinished());

    TFakeDownloadManager hub;
    const auto store = OpenStore(hub, storeDir.path());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Column(u"PRAGMA integrity_check;"_s), QStringList {u"ok"_s});
    const int64_t kept = Number(*store, u"SELECT COUNT(*) FROM messages;"_s);
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, MessageCount);
    // Every row that survived holds its whole message.
    for (const QString& id : store->Column(u"SELECT id FROM messages;"_s)) {
        TArticle article;
        int32_t signature = 0;
        EXPECT_TRUE(store->GetMessage(id.toInt(), article, false, signature)) << id.toStdString();
    }

    store->SetPath(emlDir.path());
    TReplyWindow window;
    ASSERT_TRUE(plat::PostThreadMessage(store->ThreadID(), EMAILDB_IMPORT, window.Handle(), inbox));
    ASSERT_EQ(window.Take(EMAILDB_IMPORT_DONE, inbox), std::optional<plat::WPARAM>(1));
    EXPECT_EQ(Number(*store, u"SELECT COUNT(*) FROM messages;"_s), MessageCount);
    EXPECT_EQ(Number(*store, u"SELECT COUNT(DISTINCT msg_subject) FROM messages;"_s), MessageCount);
}

// Run by the test above in a child process: imports the folder and, once the import is well on its
// way, keeps the store's file between two messages and waits for the kill.
TEST(EmailImportKill, ChildProcessImportUntilKilled) {
    const QString storeFolder = qEnvironmentVariable(StoreFolderVariable);
    const QString progressFile = qEnvironmentVariable(ProgressFileVariable);
    const int32_t folder = qEnvironmentVariableIntValue(MailFolderVariable);
    ASSERT_FALSE(storeFolder.isEmpty() || progressFile.isEmpty());
    TFakeDownloadManager hub;
    const auto store = OpenStore(hub, storeFolder);
    ASSERT_NE(store, nullptr);
    store->SetPath(qEnvironmentVariable(EmlFolderVariable));
    TReplyWindow window;
    ASSERT_TRUE(plat::PostThreadMessage(store->ThreadID(), EMAILDB_IMPORT, window.Handle(), folder));
    decltype(store->HoldFile()) held;
    ASSERT_TRUE(SpinUntil(
        [&] {
            for (const auto& reply : window.Replies) {
                if (reply.Msg == EMAILDB_PROGRESS && static_cast<int>(reply.WParam) >= KillPercent) {
                    held = store->HoldFile();
                    QSaveFile file(progressFile);
                    return file.open(QIODevice::WriteOnly) &&
                           file.write(QByteArray::number(static_cast<int>(reply.WParam))) > 0 &&
                           file.commit();
                }
            }
            return false;
        },
        120000));
    // Waits for the kill; the limit only keeps a lost parent from leaving this process behind.
    SpinUntil([] { return false; }, 120000);
    FAIL() << "not killed";
}
