/*
 * Feeds archives built in memory by MakeZip, and also bytes that are no archive and a path with no
 * file, to TSafeZipArchive, then checks what it opens, lists and copies. An archive has to be
 * opened first; its entries then come from Files and go to CopyTo together with a byte cap.
 */
#include "core/SafeZipArchive.h"

#include <QBuffer>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/Printers.h"
#include "support/ZipArchiveMaker.h"

using namespace Qt::StringLiterals;

namespace {

// Keeps the order of Files, so comparing the result with an expected list checks the order too.
QStringList Names(const TSafeZipArchive& aArchive) {
    QStringList names;
    for (const TSafeZipArchive::TEntry& entry : aArchive.Files())
        names.append(entry.Name);
    return names;
}

// One unsafe entry anywhere refuses the archive whole, so a caller never sees the safe ones of it.
TEST(SafeZipArchive, OffersTopLevelFilesAndRefusesAnArchiveWithAnUnsafeEntry) {
    const struct {
        const char* Name;
        std::vector<TZipEntry> Entries;
        bool Opens;
        QStringList Files;
    } cases[] = {
        {"TopLevelFiles", {{"a.txt", "a"}, {"b.dic", "b"}}, true, {u"a.txt"_s, u"b.dic"_s}},
        {"SubFoldersPassedOver",
         {{"docs/", ""}, {"docs/x.txt", "x"}, {"top.txt", "t"}},
         true,
         {u"top.txt"_s}},
        {"Climbing", {{"ok.txt", "1"}, {"../evil.txt", "x"}}, false, {}},
        {"ClimbingFromInside", {{"ok.txt", "1"}, {"a/../../evil.txt", "x"}}, false, {}},
        {"Absolute", {{"/tmp/evil.txt", "x"}, {"ok.txt", "1"}}, false, {}},
        {"Backslashes", {{"..\\evil.txt", "x"}}, false, {}},
        {"Link", {{"ok.txt", "1"}, {"link.txt", "/etc/passwd", true}}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new archive for each case, so no entry of an earlier case can remain in Files.
        TSafeZipArchive archive;
        EXPECT_EQ(archive.OpenData(MakeZip(c.Entries)), c.Opens);
        // Runs for refused archives as well: ok.txt must not be listed when ../evil.txt stands
        // beside it.
        EXPECT_EQ(Names(archive), c.Files);
    }
}

TEST(SafeZipArchive, CopyCountsTheBytesAgainstTheCap) {
    TSafeZipArchive archive;
    ASSERT_TRUE(archive.OpenData(MakeZip({{"ten.txt", "0123456789"}})));
    ASSERT_EQ(archive.Files().size(), 1U);
    const TSafeZipArchive::TEntry entry = archive.Files().front();

    QBuffer whole;
    ASSERT_TRUE(whole.open(QIODevice::WriteOnly));
    // The entry holds 10 bytes, so a cap of 10 just fits and a cap of 9 is one byte short.
    EXPECT_TRUE(archive.CopyTo(entry, whole, 10));
    EXPECT_EQ(whole.data(), "0123456789");

    QBuffer cut;
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    EXPECT_FALSE(archive.CopyTo(entry, cut, 9));
}

TEST(SafeZipArchive, BytesThatAreNoArchiveOfferNothing) {
    TSafeZipArchive archive;
    EXPECT_FALSE(archive.OpenData(QByteArray("PK not really")));
    EXPECT_TRUE(archive.Files().empty());
    EXPECT_FALSE(archive.OpenData({}));
    const QTemporaryDir folder;
    EXPECT_FALSE(archive.OpenFile(folder.filePath(u"absent.zip"_s)));
    QBuffer output;
    ASSERT_TRUE(output.open(QIODevice::WriteOnly));
    // An entry put together by hand gets nothing out of an archive that has not opened.
    EXPECT_FALSE(archive.CopyTo({0, u"x"_s}, output, 10));
}

} // namespace
