/*
 * Tests the server bookmark window's import and export of files, which run on a worker thread
 * while the window's own thread goes on. A fake source stands in for the store: it answers loads
 * and saves with posted messages, and notes the threads on which it reads and writes. Its read
 * blocks on a shared future, so a test can look at the window in the middle of an import and then
 * let the read end. TLoadedManager joins the source to a manager, waits until the tree is loaded
 * and collects the result of each file job. SpinUntil has to be used for whatever arrives from the
 * worker or through a message.
 */
#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "platform/base/Messages.h"
#include "shell/ServerBookmarkManager.h"
#include "storage/BookmarkList.h"
#include "storage/BookmarkMessages.h"
#include "storage/CommonBookmark.h"
#include "support/SpinUntil.h"

namespace {

// A store of no servers that answers at once, and an XBEL form that notes the thread it runs on;
// a read can be held until the test lets it go.
class TRecordingSource final : public TServerBookmarkManagerSource {
public:
    // Posts the answer instead of calling the manager, so it arrives through the message queue, as
    // an answer from another thread would.
    [[nodiscard]] bool SelectAll(plat::HWND aHandle) override {
        return plat::PostMessage(aHandle, BMM_TREE_LOADED, 1, 0);
    }
    // Adds nothing to the list, so the loaded tree has a root without children. The child counts
    // in the tests start from that.
    [[nodiscard]] bool CopyAllResults(TBookmarkList&) override { return true; }
    [[nodiscard]] int32_t RootBookmarkID() override { return 0; }
    [[nodiscard]] bool SaveAll(plat::HWND aHandle, const TBookmarkList&) override {
        return plat::PostMessage(aHandle, BMM_ALL_IMPORTED, 1, 0);
    }
    [[nodiscard]] std::unique_ptr<TCommonBookmark> NewBookmark() const override {
        return std::make_unique<TCommonBookmark>();
    }
    [[nodiscard]] bool EditServer(TCommonBookmark&, bool, QWidget*) override { return false; }
    // Writes one name per line in list order, so the bytes of the exported file show which
    // bookmarks the manager handed over.
    [[nodiscard]] QByteArray WriteXBEL(const TBookmarkList& aList, int32_t) const override {
        WriterThread = std::this_thread::get_id();
        QByteArray names;
        for (int32_t i = 0; i < aList.Count(); ++i)
            names += aList.Items[static_cast<size_t>(i)]->FName.toUtf8() + '\n';
        return names;
    }
    [[nodiscard]] bool ReadXBEL(const QByteArray& aXBEL, const QString& aRootName,
                                TBookmarkList& aList) const override {
        ReaderThread = std::this_thread::get_id();
        // Set after ReaderThread, so a test that has seen Reading become true also finds the
        // thread's id in place.
        Reading = true;
        // Holds the worker until LetReadsGo. The future stays ready from then on, so later reads
        // pass straight through.
        Release.wait();
        if (!aXBEL.startsWith("<xbel"))
            return false;
        auto folder = std::make_unique<TCommonBookmark>();
        folder->FBookmarkType = TCommonBookmark::BOOKMARK_FOLDER;
        folder->FName = aRootName;
        folder->FID = 1;
        // The folder has no parent within the file's own list; the server below points to it by
        // FParentID 1. Placing the folder under the window's root is left to the manager.
        folder->FParentID = -1;
        aList.AddOwned(std::move(folder));
        auto server = std::make_unique<TCommonBookmark>();
        server->FName = QStringLiteral("From the file");
        server->FID = 2;
        server->FParentID = 1;
        aList.AddOwned(std::move(server));
        return true;
    }

    // Lets a held read go on; more calls do nothing.
    void LetReadsGo() {
        // The test calls this and the destructor of TLoadedManager calls it again; a second
        // set_value on the same promise would throw.
        std::call_once(FLetGo, [this] { FReleaser.set_value(); });
    }

    // Written on the worker and read by the test, hence atomic. They are mutable because the
    // source's read and write methods are const.
    mutable std::atomic<std::thread::id> ReaderThread;
    mutable std::atomic<std::thread::id> WriterThread;
    mutable std::atomic<bool> Reading = false;

private:
    std::once_flag FLetGo;
    std::promise<void> FReleaser;

public:
    // Must stay declared after FReleaser, because members are initialised in order of declaration
    // and this one takes its future from the promise.
    std::shared_future<void> Release = FReleaser.get_future().share();
};

// Ends counts the reports instead of flagging one, so a job reported twice, or a refused one
// reported at all, shows up.
struct TFileJob {
    int Ends = 0;
    bool Import = false;
    bool Succeeded = false;
};

// The manager owns the source and Source only points to it. The destructor's body runs before the
// members are destroyed, so the pointer is still good when the held read is let go.
struct TLoadedManager {
    TLoadedManager() {
        auto owned = std::make_unique<TRecordingSource>();
        Source = owned.get();
        Manager = std::make_unique<TServerBookmarkManager>(std::move(owned));
        Manager->OnFileJobDone = [this](bool aImport, bool aSucceeded) {
            ++Job.Ends;
            Job.Import = aImport;
            Job.Succeeded = aSucceeded;
        };
        // Kept as a flag because a constructor cannot use ASSERT macros; each test asserts Started
        // first.
        Started = Manager->RequestBookmarks() && SpinUntil([this] { return Manager->Loaded(); });
    }
    // A test that stops early must not leave the manager waiting for a held read.
    ~TLoadedManager() { Source->LetReadsGo(); }

    // Finds the button by its object name. A missing button counts as disabled, so a false answer
    // means something only beside a true one for the same name.
    [[nodiscard]] bool Button(const char* aName) const {
        const auto* button = Manager->findChild<QPushButton*>(QString::fromLatin1(aName));
        return button != nullptr && button->isEnabled();
    }

    TRecordingSource* Source = nullptr;
    std::unique_ptr<TServerBookmarkManager> Manager;
    TFileJob Job;
    bool Started = false;
};

// Returns an empty string on failure. The file is closed when the function returns, so its bytes
// are written out before a caller uses the path.
QString WriteFile(const QTemporaryDir& aFolder, const QString& aName, const QByteArray& aBytes) {
    const QString path = aFolder.filePath(aName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(aBytes) != aBytes.size())
        return {};
    return path;
}

// While the file is read the window's thread goes on: the tree is as it was, no second file and no
// OK are taken; once read, the file's servers join the root in a folder of their own.
TEST(ServerBookmarkManagerTest, AnXBELFileIsReadOffTheWindowsThreadWhileTheWindowStaysLive) {
    TLoadedManager loaded;
    ASSERT_TRUE(loaded.Started);
    QTemporaryDir folder;
    const QString path = WriteFile(folder, QStringLiteral("servers.xbel"), "<xbel version=\"1.0\"/>");
    ASSERT_FALSE(path.isEmpty());
    TServerBookmarkManager& manager = *loaded.Manager;
    EXPECT_TRUE(loaded.Button("ImportBtn"));
    ASSERT_TRUE(manager.StartImport(path));
    // From here the worker is known to sit inside ReadXBEL, so the checks that follow are made
    // during the job and not before or after it.
    ASSERT_TRUE(SpinUntil([&] { return loaded.Source->Reading.load(); }));
    EXPECT_NE(loaded.Source->ReaderThread.load(), std::this_thread::get_id());
    EXPECT_TRUE(manager.FileJobRunning());
    for (const char* name : {"ImportBtn", "ExportBtn"})
        EXPECT_FALSE(loaded.Button(name)) << name;
    EXPECT_TRUE(loaded.Button("AddFolderBtn"));
    EXPECT_FALSE(manager.StartImport(path));
    EXPECT_FALSE(manager.StartExport(folder.filePath(QStringLiteral("out.xbel"))));
    manager.SaveBookmarks();
    EXPECT_TRUE(manager.isEnabled());
    EXPECT_EQ(manager.RootNode()->childCount(), 0);
    // The import and export refused above must not be reported as ended jobs either.
    EXPECT_EQ(loaded.Job.Ends, 0);

    loaded.Source->LetReadsGo();
    ASSERT_TRUE(SpinUntil([&] { return loaded.Job.Ends == 1; }));
    EXPECT_TRUE(loaded.Job.Import);
    EXPECT_TRUE(loaded.Job.Succeeded);
    EXPECT_FALSE(manager.FileJobRunning());
    ASSERT_EQ(manager.RootNode()->childCount(), 1);
    const QTreeWidgetItem* imported = manager.RootNode()->child(0);
    EXPECT_EQ(imported->text(0), QStringLiteral("Imported XBEL bookmarks"));
    ASSERT_EQ(imported->childCount(), 1);
    EXPECT_EQ(imported->child(0)->text(0), QStringLiteral("From the file"));
    for (const char* name : {"ImportBtn", "ExportBtn"})
        EXPECT_TRUE(loaded.Button(name)) << name;
}

// The tree is written on the worker too, replacing the file whole; a file that cannot be read or
// written is told as a failure and leaves the tree as it was.
TEST(ServerBookmarkManagerTest, ExportsAreWrittenOffTheWindowsThreadAndFailuresAreTold) {
    TLoadedManager loaded;
    ASSERT_TRUE(loaded.Started);
    // Let go at the start, because the import of not.xbel below reaches ReadXBEL and would
    // otherwise never end.
    loaded.Source->LetReadsGo();
    TServerBookmarkManager& manager = *loaded.Manager;
    auto site = std::make_unique<TCommonBookmark>();
    site->FName = QStringLiteral("Home site");
    manager.AddNode(manager.RootNode(), std::move(site));
    QTemporaryDir folder;
    // The old content has 15 bytes and the new one 10, so writing over it without truncating would
    // leave 5 old bytes for the comparison to catch.
    const QString out = WriteFile(folder, QStringLiteral("out.xbel"), "an older export");
    ASSERT_FALSE(out.isEmpty());

    ASSERT_TRUE(manager.StartExport(out));
    ASSERT_TRUE(SpinUntil([&] { return loaded.Job.Ends == 1; }));
    EXPECT_FALSE(loaded.Job.Import);
    EXPECT_TRUE(loaded.Job.Succeeded);
    EXPECT_NE(loaded.Source->WriterThread.load(), std::this_thread::get_id());
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("Home site\n"));

    const struct {
        bool Import;
        QString Path;
    } failures[] = {
        {true, folder.filePath(QStringLiteral("missing.xbel"))},
        {true, WriteFile(folder, QStringLiteral("not.xbel"), "<html></html>")},
        {false, folder.filePath(QStringLiteral("no such folder/out.xbel"))},
    };
    // Three causes: a file that is not there, content the source refuses, and a target folder that
    // does not exist. In each the start itself succeeds and the failure comes only through
    // OnFileJobDone.
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.Path.toStdString());
        // Ends keeps counting through the test: it is 1 after the good export, so the first
        // failure must bring it to 2.
        const int ends = loaded.Job.Ends;
        ASSERT_TRUE(failure.Import ? manager.StartImport(failure.Path) : manager.StartExport(failure.Path));
        ASSERT_TRUE(SpinUntil([&] { return loaded.Job.Ends == ends + 1; }));
        EXPECT_EQ(loaded.Job.Import, failure.Import);
        EXPECT_FALSE(loaded.Job.Succeeded);
        ASSERT_EQ(manager.RootNode()->childCount(), 1);
        EXPECT_EQ(manager.RootNode()->child(0)->text(0), QStringLiteral("Home site"));
    }
}

} // namespace
