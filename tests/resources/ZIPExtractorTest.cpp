/*
 * Feeds archives built in memory to TZIPExtractor, then compares the boolean result and the names
 * left in a temporary folder. The table test settles which entries are written and which archives
 * are refused as a whole. The other two cover bytes that are no archive and the path through
 * TResourceElement, which unpacks the raw data it was loaded with. FilesUnder supplies the folder
 * listing for all three.
 */
#include "resources/ZIPExtractor.h"

#include <cstdlib>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "resources/ResourceElement.h"
#include "support/Printers.h"
#include "support/ZipArchiveMaker.h"

using namespace Qt::StringLiterals;

namespace {

// Lists one level, so a subfolder shows up under its own name. Hidden and system entries count
// too, so a stray dot file or link breaks the comparison. A folder that does not exist gives an
// empty list.
QStringList FilesUnder(const QString& aFolder) {
    QStringList files;
    QDir root(aFolder);
    const QFileInfoList entries =
        root.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
    for (const QFileInfo& info : entries)
        files.append(info.fileName());
    // Plain string order makes the result comparable with the Written lists, whatever order the
    // directory gives.
    files.sort();
    return files;
}

TEST(ZIPExtractor, WritesOnlyTheDictionariesOfASafeArchive) {
    struct TCase {
        const char* Name;
        std::vector<TZipEntry> Entries;
        bool Result;
        QStringList Written; // in the target folder
        int64_t MaxEntrySize = TZIPExtractor::DefaultMaxEntrySize;
    };
    const QByteArray words("3\nfox\ndog\ncat\n");
    const TCase cases[] = {
        {.Name = "DictionaryPair",
         .Entries = {{"en_GB.aff", "SET UTF-8\n"}, {"en_GB.dic", words}},
         .Result = true,
         .Written = {u"en_GB.aff"_s, u"en_GB.dic"_s}},
        {.Name = "OtherFilesAreSkipped",
         .Entries = {{"README.txt", "read me"}, {"fr.dic", words}, {"licence/COPYING", "GPL"}},
         .Result = true,
         .Written = {u"fr.dic"_s}},
        {.Name = "DictionaryInASubFolderIsSkipped",
         .Entries = {{"dicts/de.dic", words}},
         .Result = false,
         .Written = {}},
        {.Name = "ZipSlipRefusesTheArchive",
         .Entries = {{"en.dic", words}, {"../../evil.dic", "owned"}},
         .Result = false,
         .Written = {}},
        {.Name = "AbsolutePathRefusesTheArchive",
         .Entries = {{"en.dic", words}, {"/tmp/evil.dic", "owned"}},
         .Result = false,
         .Written = {}},
        {.Name = "BackslashPathRefusesTheArchive",
         .Entries = {{"en.dic", words}, {"..\\evil.dic", "owned"}},
         .Result = false,
         .Written = {}},
        {.Name = "SymbolicLinkRefusesTheArchive",
         .Entries = {{"en.aff", "SET UTF-8\n"}, {"en.dic", "/etc/passwd", true}},
         .Result = false,
         .Written = {}},
        {.Name = "EntryOverTheCapFails",
         .Entries = {{"big.dic", QByteArray(5000, 'w')}},
         .Result = false,
         .Written = {},
         .MaxEntrySize = 1000},
        {.Name = "NoDictionaryIsAFailure", .Entries = {{"notes.txt", "n"}}, .Result = false, .Written = {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        // Neither level exists yet, so a successful Extract has to create both.
        const QString target = root.filePath(u"a/b"_s);
        const QByteArray archive = MakeZip(c.Entries);
        ASSERT_FALSE(archive.isEmpty());
        EXPECT_EQ(TZIPExtractor(c.MaxEntrySize).Extract(archive, target), c.Result);
        // For a refused archive the empty list also shows that en.dic, which stands before the bad
        // entry, was not left behind.
        EXPECT_EQ(FilesUnder(target), c.Written);
        // From a/b, "../../evil.dic" leads to evil.dic in the root and "..\evil.dic", read with
        // backslashes as separators, to a/evil.dic.
        EXPECT_FALSE(QFile::exists(root.filePath(u"evil.dic"_s))) << "an entry left the target folder";
        EXPECT_FALSE(QFile::exists(root.filePath(u"a/evil.dic"_s))) << "an entry left the target folder";
        if (c.Written.contains(u"en_GB.dic"_s)) {
            QFile file(QDir(target).filePath(u"en_GB.dic"_s));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), words);
        }
    }
}

TEST(ZIPExtractor, BytesThatAreNoArchiveFail) {
    QTemporaryDir root;
    // The bytes open with the signature of a ZIP entry but hold no entry after it, so the
    // signature alone must not be enough.
    EXPECT_FALSE(TZIPExtractor().Extract(QByteArray("PK\x03\x04 not really"), root.path()));
    EXPECT_FALSE(TZIPExtractor().Extract(QByteArray(), root.path()));
    EXPECT_TRUE(FilesUnder(root.path()).isEmpty());
}

TEST(ZIPExtractor, ElementUnpacksItsRawData) {
    QTemporaryDir root;
    TResourceElement element(1);
    // This call has to come before LoadFromStream, while the element is still empty.
    EXPECT_FALSE(element.DecompressZIPStream(root.path())) << "no raw data";
    ASSERT_TRUE(element.LoadFromStream(MakeZip({{"es.aff", "SET UTF-8\n"}, {"es.dic", "1\nsol\n"}})));
    EXPECT_TRUE(element.DecompressZIPStream(root.path()));
    EXPECT_EQ(FilesUnder(root.path()), (QStringList {u"es.aff"_s, u"es.dic"_s}));
}

} // namespace
