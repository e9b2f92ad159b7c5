#include "resources/ZIPExtractor.h"

#include <cstdlib>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include "resources/ResourceElement.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

struct TZipEntry {
    const char* Name;
    QByteArray Contents;
    bool Link = false;
};

// Writes a real archive with libzip, as a dictionary server would send it; links are stored as
// Unix symbolic links whose contents are their targets.
QByteArray MakeZip(const std::vector<TZipEntry>& aEntries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    for (const TZipEntry& entry : aEntries) {
        zip_source_t* data = zip_source_buffer(archive, entry.Contents.constData(),
                                               static_cast<zip_uint64_t>(entry.Contents.size()), 0);
        const zip_int64_t index = zip_file_add(archive, entry.Name, data, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(index, 0) << entry.Name;
        if (entry.Link) {
            EXPECT_EQ(zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0,
                                                       ZIP_OPSYS_UNIX, (S_IFLNK | 0777U) << 16),
                      0);
        }
    }
    EXPECT_EQ(zip_close(archive), 0);
    QByteArray bytes;
    zip_stat_t stat;
    if (zip_source_stat(target, &stat) == 0 && zip_source_open(target) == 0) {
        bytes.resize(static_cast<qsizetype>(stat.size));
        EXPECT_EQ(zip_source_read(target, bytes.data(), stat.size), static_cast<zip_int64_t>(stat.size));
        zip_source_close(target);
    }
    zip_source_free(target);
    zip_error_fini(&error);
    return bytes;
}

QStringList FilesUnder(const QString& aFolder) {
    QStringList files;
    QDir root(aFolder);
    const QFileInfoList entries =
        root.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
    for (const QFileInfo& info : entries)
        files.append(info.fileName());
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
        const QString target = root.filePath(u"a/b"_s);
        const QByteArray archive = MakeZip(c.Entries);
        ASSERT_FALSE(archive.isEmpty());
        EXPECT_EQ(TZIPExtractor(c.MaxEntrySize).Extract(archive, target), c.Result);
        EXPECT_EQ(FilesUnder(target), c.Written);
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
    EXPECT_FALSE(TZIPExtractor().Extract(QByteArray("PK\x03\x04 not really"), root.path()));
    EXPECT_FALSE(TZIPExtractor().Extract(QByteArray(), root.path()));
    EXPECT_TRUE(FilesUnder(root.path()).isEmpty());
}

TEST(ZIPExtractor, ElementUnpacksItsRawData) {
    QTemporaryDir root;
    TResourceElement element(1);
    EXPECT_FALSE(element.DecompressZIPStream(root.path())) << "no raw data";
    ASSERT_TRUE(element.LoadFromStream(MakeZip({{"es.aff", "SET UTF-8\n"}, {"es.dic", "1\nsol\n"}})));
    EXPECT_TRUE(element.DecompressZIPStream(root.path()));
    EXPECT_EQ(FilesUnder(root.path()), (QStringList {u"es.aff"_s, u"es.dic"_s}));
}

} // namespace
