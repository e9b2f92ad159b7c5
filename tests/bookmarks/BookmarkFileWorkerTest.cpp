/*
 * Runs bookmark import and export jobs through TBookmarkFileWorker and compares the outcome with
 * expected nodes or bytes. The tests work in temporary folders, and RunJob starts a worker and
 * waits for it, so results and files are read only once the job has ended. Imports are compared as
 * NodeLines text. Exports are compared with what the writer functions return when called directly,
 * so it is the job that is tested here rather than the file format.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BookmarkFileTestText.h"
#include "bookmarks/BookmarkFileWorker.h"
#include "bookmarks/NetscapeBookmarkFile.h"
#include "bookmarks/XBELBookmarkFile.h"

namespace {

// A short write counts as failure too. The file closes when the function returns, so its bytes are
// flushed before a job opens the path.
bool WriteFile(const QString& aPath, const QByteArray& aBytes) {
    QFile file(aPath);
    return file.open(QIODevice::WriteOnly) && file.write(aBytes) == aBytes.size();
}

// A file that cannot be opened reads as "missing", which keeps it apart from an existing but empty
// file.
QByteArray ReadFile(const QString& aPath) {
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

// Runs the job on a worker and answers the finished worker.
std::unique_ptr<TBookmarkFileWorker> RunJob(TBookmarkFileJob aJob) {
    // The job is taken by value and moved on, so a caller can change its own copy and run it
    // again.
    auto worker = std::make_unique<TBookmarkFileWorker>(std::move(aJob));
    worker->Start();
    EXPECT_TRUE(worker->WaitFor());
    return worker;
}

struct TImportCase {
    const char* Name;
    TBookmarkFileFormat Format;
    QByteArray File;
    // Empty: the import fails.
    TLines Expected;
};

class BookmarkFileWorkerImportTest : public testing::TestWithParam<TImportCase> {};

TEST_P(BookmarkFileWorkerImportTest, ReadsTheFileOnItsThread) {
    const TImportCase& test = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("bookmarks"));
    ASSERT_TRUE(WriteFile(path, test.File));
    const auto worker =
        RunJob({TBookmarkFileJob::TKind::Import, test.Format, path, QStringLiteral("Imported"), {}, 0});
    // An empty Expected stands for failure, and then the worker must also hand out no nodes at
    // all, not even the root.
    EXPECT_EQ(worker->Succeeded(), !test.Expected.empty());
    EXPECT_EQ(NodeLines(worker->Imported()), test.Expected);
}

// The root every successful import starts with: id 1, no parent (-1), titled with the name given
// in the job. The file's own nodes follow from id 2.
const std::string Root = std::string("1 -1 0 F Imported||0");

INSTANTIATE_TEST_SUITE_P(
    Formats, BookmarkFileWorkerImportTest,
    testing::Values(
        TImportCase {"XBEL",
                     TBookmarkFileFormat::XBEL,
                     "<xbel><bookmark href=\"http://x.example/\"><title>X</title></bookmark></xbel>",
                     {Root, "2 1 0 B X|http://x.example/|0"}},
        TImportCase {"HTML",
                     TBookmarkFileFormat::NetscapeHTML,
                     "<DL><DT><A HREF=\"http://h.example/\">H</A></DL>",
                     {Root, "2 1 0 B H|http://h.example/|0"}},
        TImportCase {"JSON",
                     TBookmarkFileFormat::FirefoxJSON,
                     R"j({"children":[{"title":"J","typeCode":1,"uri":"http://j.example/"}]})j",
                     {Root, "2 1 0 B J|http://j.example/|0"}},
        TImportCase {"XBELGivenAsJSON", TBookmarkFileFormat::FirefoxJSON, "<xbel/>", {}},
        TImportCase {"EmptyHTML", TBookmarkFileFormat::NetscapeHTML, "", {}}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// Both failures are reported through Succeeded() on a worker that still finishes normally, as
// RunJob expects WaitFor() to return true.
TEST(BookmarkFileWorkerTest, MissingAndOversizedFilesFail) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_FALSE(RunJob({TBookmarkFileJob::TKind::Import,
                         TBookmarkFileFormat::XBEL,
                         dir.filePath(QStringLiteral("none.xbel")),
                         QStringLiteral("Imported"),
                         {},
                         0})
                     ->Succeeded());
    const QString big = dir.filePath(QStringLiteral("big.html"));
    {
        // The inner block closes the file before the worker reads it.
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file starts with a complete, valid link of 46 bytes, so a reader that ignored the
        // size would find something to import.
        ASSERT_EQ(file.write("<DL><DT><A HREF=\"http://b.example/\">b</A></DL>"), 46);
        // One byte past the limit is the smallest size that has to be refused.
        ASSERT_TRUE(file.resize(MaxBookmarkFileSize + 1));
    }
    EXPECT_FALSE(RunJob({TBookmarkFileJob::TKind::Import,
                         TBookmarkFileFormat::NetscapeHTML,
                         big,
                         QStringLiteral("I"),
                         {},
                         0})
                     ->Succeeded());
}

TEST(BookmarkFileWorkerTest, ExportsAndTheSpeedDialWriteTheWholeFileAndFailuresLeaveTheOldOne) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const TBookmarkFileNodes tree = MovedFolderTree();
    struct TCase {
        TBookmarkFileFormat Format;
        QByteArray Expected;
    };
    for (const TCase& test : {TCase {TBookmarkFileFormat::XBEL, WriteXBELBookmarks(tree, 0)},
                              TCase {TBookmarkFileFormat::NetscapeHTML, WriteNetscapeBookmarks(tree, 0)}}) {
        SCOPED_TRACE(static_cast<int>(test.Format));
        const QString path = dir.filePath(QStringLiteral("export"));
        // The old content shows whether the export replaced the file: appended or untouched bytes
        // would differ from Expected.
        ASSERT_TRUE(WriteFile(path, "old"));
        EXPECT_TRUE(RunJob({TBookmarkFileJob::TKind::Export, test.Format, path, {}, tree, 0})->Succeeded());
        EXPECT_EQ(ReadFile(path), test.Expected);

        ASSERT_TRUE(WriteFile(path, "old"));
        // The same job with an empty node list has to fail, and it must do so without truncating
        // the file that is already there.
        EXPECT_FALSE(RunJob({TBookmarkFileJob::TKind::Export, test.Format, path, {}, {}, 0})->Succeeded());
        EXPECT_EQ(ReadFile(path), QByteArray("old"));
    }
    const std::vector<TSpeedDialFileEntry> dial = {
        {QStringLiteral("A"), QStringLiteral("http://a.example/"), 0},
        {QStringLiteral("B"), QStringLiteral("https://b.example/"), 1}};
    const QString dialPath = dir.filePath(QStringLiteral("speeddial.xbel"));
    TBookmarkFileJob save {
        TBookmarkFileJob::TKind::Export, TBookmarkFileFormat::SpeedDialXBEL, dialPath, {}, {}, 0};
    // The speed dial travels in a field of its own, not among the nodes, so the node list above
    // stays empty.
    save.SpeedDial = dial;
    EXPECT_TRUE(RunJob(save)->Succeeded());
    EXPECT_EQ(ReadFile(dialPath), WriteSpeedDialXBEL(dial));
    // Reading the saved file back must give equal entries, including their last numbers 0 and 1.
    const auto load =
        RunJob({TBookmarkFileJob::TKind::Import, TBookmarkFileFormat::SpeedDialXBEL, dialPath, {}, {}, 0});
    EXPECT_TRUE(load->Succeeded());
    EXPECT_EQ(load->ImportedSpeedDial(), dial);
    // Without entries the save fails like an export without nodes, and the file keeps the dial
    // saved before.
    save.SpeedDial.clear();
    EXPECT_FALSE(RunJob(save)->Succeeded());
    EXPECT_EQ(ReadFile(dialPath), WriteSpeedDialXBEL(dial));

    // The export does not create missing parent folders: it fails and leaves no file behind.
    const QString inMissingFolder = dir.filePath(QStringLiteral("no/such/folder/export.xbel"));
    EXPECT_FALSE(
        RunJob({TBookmarkFileJob::TKind::Export, TBookmarkFileFormat::XBEL, inMissingFolder, {}, tree, 0})
            ->Succeeded());
    EXPECT_FALSE(QFile::exists(inMissingFolder));
}

} // namespace
