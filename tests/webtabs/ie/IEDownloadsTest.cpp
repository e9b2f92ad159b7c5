// Where a third-engine page's download is saved: always inside the downloads folder, under a clean
// name, never over a file that is there.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/Printers.h"
#include "webtabs/ie/IEDownloads.h"

namespace {

// Fills a temporary folder with three files and checks the full path that IEDownloadTarget builds
// for a range of suggested names, from plain ones to ones made of separators and dots.
TEST(IEDownloads, NamesStayInTheFolderAndNeverReplaceAFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The empty files take these names on disk. With report.pdf and report (1).pdf both there, a
    // suggested report.pdf must come out as report (2).pdf.
    for (const char* existing : {"report.pdf", "report (1).pdf", "notes"}) {
        QFile file(QDir(folder.path()).filePath(QString::fromLatin1(existing)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    struct TCase {
        const char* Name;
        const char* Suggested;
        const char* Expected;
    };
    const TCase cases[] = {
        {"a new name", "photo.png", "photo.png"},
        {"a taken name is numbered past the taken numbers", "report.pdf", "report (2).pdf"},
        {"a taken name without extension", "notes", "notes (1)"},
        {"a path climbing out keeps its last part", "../../etc/passwd", "passwd"},
        {"backslashes count as separators", "..\\..\\evil.exe", "evil.exe"},
        {"control characters go", "a\nb\tc.txt", "abc.txt"},
        {"nothing left", "../", "download"},
        {"only dots", "..", "download"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IEDownloadTarget(folder.path(), QString::fromUtf8(c.Suggested)),
                  QDir(folder.path()).filePath(QString::fromUtf8(c.Expected)));
    }
    // Without a folder there is nowhere to save, so the answer is an empty string and not a bare
    // a.txt.
    EXPECT_TRUE(IEDownloadTarget(QString(), QStringLiteral("a.txt")).isEmpty());
}

} // namespace
