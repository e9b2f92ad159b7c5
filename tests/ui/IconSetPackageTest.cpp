/*
 * Writes zip packages into a temporary folder, opens them through TIconSetPackage and checks which
 * icons arrive in the set folders that TIconSets manages. The fixture keeps the sets and the
 * packages in two separate temporary folders, so a file unpacked in the wrong place can be
 * noticed. Most packages are written directly with libzip, which lets a test choose entry names,
 * links and sizes freely. Only the last test goes through Save and then opens the result again.
 */
#include "ui/IconSetPackage.h"

#include <vector>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include "support/Printers.h"
#include "ui/IconSets.h"

using namespace Qt::StringLiterals;

namespace {

struct TZipEntry {
    const char* Name;
    QByteArray Contents;
    bool Link = false;
};

// Writes a package as an outsider could craft it.
bool WriteZip(const QString& aPath, const std::vector<TZipEntry>& aEntries) {
    int error = 0;
    // ZIP_TRUNCATE starts from an empty archive even when the path already exists, so no entries
    // of an earlier package are carried over.
    zip_t* archive = zip_open(QFile::encodeName(aPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr)
        return false;
    // libzip reads these buffers only in zip_close, and the final argument 0 of zip_source_buffer
    // leaves their ownership with the caller. The entries must therefore stay alive and unchanged
    // until the function returns.
    for (const TZipEntry& entry : aEntries) {
        zip_source_t* data =
            zip_source_buffer(archive, entry.Contents.constData(), zip_uint64_t(entry.Contents.size()), 0);
        const zip_int64_t index = zip_file_add(archive, entry.Name, data, ZIP_FL_ENC_UTF_8);
        if (index < 0)
            return zip_discard(archive), false;
        // Unix keeps the file mode in the upper 16 bits of the external attributes: S_IFLNK | 0777
        // is 0xA1FF, stored as 0xA1FF0000. The contents of such an entry are the target of the
        // link.
        if (entry.Link && zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                                           zip_uint32_t(S_IFLNK | 0777) << 16) != 0)
            return zip_discard(archive), false;
    }
    // The archive is written to disk here, so a failure to write shows up only in this result.
    return zip_close(archive) == 0;
}

// Encodes a real 8 by 8 picture in memory, so a skipped or refused entry cannot be blamed on
// broken image data.
QByteArray Png(Qt::GlobalColor aColour) {
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(aColour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class IconSetPackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Data.isValid());
        ASSERT_TRUE(Files.isValid());
        Sets = std::make_unique<TIconSets>(Data.path() + u'/');
        // The sets folder exists and is empty before each test, so whatever is listed there later
        // was put there by the test.
        ASSERT_TRUE(QDir().mkpath(Sets->Folder()));
    }
    QString Zip(const QString& aName) const { return Files.filePath(aName); }
    // Hidden and system entries are listed too, so dot files and dangling links cannot slip past a
    // comparison. Sorting by name gives a fixed order to compare with.
    QStringList IconsOf(const QString& aSet) const {
        return QDir(Sets->SetFolder(aSet)).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    QTemporaryDir Data;
    QTemporaryDir Files;
    std::unique_ptr<TIconSets> Sets;
};

TEST_F(IconSetPackageTest, OnlyNumberedIconsAtTheTopAreUnpacked) {
    const QByteArray png = Png(Qt::red);
    // Only the first two entries qualify. The others fail by digit count, letters, a number above
    // 216, a subfolder or the extension, and they are skipped without refusing the package.
    // 216.PNG arrives as 216.png.
    ASSERT_TRUE(WriteZip(Zip(u"Travel.zip"_s), {
                                                   {.Name = "001.png", .Contents = png},
                                                   {.Name = "216.PNG", .Contents = png},
                                                   {.Name = "7.png", .Contents = png},
                                                   {.Name = "0012.png", .Contents = png},
                                                   {.Name = "abc.png", .Contents = png},
                                                   {.Name = "217.png", .Contents = png},
                                                   {.Name = "sub/002.png", .Contents = png},
                                                   {.Name = "003.txt", .Contents = "text"},
                                               }));
    const TIconSetPackage package(*Sets);
    EXPECT_EQ(package.Open(Zip(u"Travel.zip"_s)), u"Travel");
    EXPECT_EQ(IconsOf(u"Travel"_s), (QStringList {u"001.png"_s, u"216.png"_s}));
    EXPECT_EQ(Sets->List(), QStringList {u"Travel"_s});
}

TEST_F(IconSetPackageTest, SecondOpeningOfTheSamePackageNumbersItsSet) {
    ASSERT_TRUE(WriteZip(Zip(u"Travel.pack.zip"_s), {{.Name = "005.png", .Contents = Png(Qt::blue)}}));
    const TIconSetPackage package(*Sets);
    // Only the final .zip is cut from the file name, so the inner dot survives in Travel.pack.
    // Later openings find that name taken and count up from (1).
    EXPECT_EQ(package.Open(Zip(u"Travel.pack.zip"_s)), u"Travel.pack");
    EXPECT_EQ(package.Open(Zip(u"Travel.pack.zip"_s)), u"Travel.pack(1)");
    EXPECT_EQ(package.Open(Zip(u"Travel.pack.zip"_s)), u"Travel.pack(2)");
    EXPECT_EQ(IconsOf(u"Travel.pack(1)"_s), QStringList {u"005.png"_s});
}

TEST_F(IconSetPackageTest, CraftedPackagesAreRefusedWholeAndLeaveNothingBehind) {
    const QByteArray png = Png(Qt::green);
    struct TCase {
        const char* Name;
        std::vector<TZipEntry> Entries;
    };
    // Where a good 001.png comes first, the refusal must also cover an icon that was acceptable by
    // itself.
    const TCase cases[] = {
        {.Name = "AbsolutePath",
         .Entries = {{.Name = "001.png", .Contents = png}, {.Name = "/tmp/002.png", .Contents = png}}},
        {.Name = "ParentFolder",
         .Entries = {{.Name = "001.png", .Contents = png}, {.Name = "../002.png", .Contents = png}}},
        {.Name = "DeepParentFolder", .Entries = {{.Name = "a/../../003.png", .Contents = png}}},
        {.Name = "Link",
         .Entries = {{.Name = "001.png", .Contents = png},
                     {.Name = "002.png", .Contents = "/etc/passwd", .Link = true}}},
        // Far beyond the cap, yet small inside the archive: the bytes are counted as they come.
        {.Name = "HugeEntry",
         .Entries = {{.Name = "001.png", .Contents = png},
                     {.Name = "002.png", .Contents = QByteArray(4 * 1024 * 1024, 'x')}}},
        {.Name = "NothingUsable", .Entries = {{.Name = "readme.txt", .Contents = "hello"}}},
    };
    // The cap is lowered to 1,048,576 bytes, so the HugeEntry case with its 4,194,304 bytes
    // exceeds it fourfold without needing a large test file.
    const TIconSetPackage package(*Sets, 1024 * 1024);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString zip = Zip(QString::fromLatin1(c.Name) + u".zip"_s);
        ASSERT_TRUE(WriteZip(zip, c.Entries));
        EXPECT_EQ(package.Open(zip), QString());
        // Hidden entries and folders count as well, so even a half-finished working folder would
        // fail the test.
        EXPECT_EQ(QDir(Sets->Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList());
    }
    // Looks one level above the sets folder and beside the packages, two places that the listing
    // in the loop does not reach.
    EXPECT_FALSE(QFileInfo::exists(Data.path() + u"/002.png"_s));
    EXPECT_FALSE(QFileInfo::exists(Files.path() + u"/002.png"_s));
}

TEST_F(IconSetPackageTest, SavedPackageOpensAsTheSameIcons) {
    ASSERT_TRUE(QDir().mkpath(Sets->SetFolder(u"Mine"_s)));
    for (const int32_t number : {1, 42, 216}) {
        // The file is closed by its destructor at the end of each pass, so the icons are complete
        // on disk before Save reads them.
        QFile icon(Sets->IconPath(u"Mine"_s, number));
        ASSERT_TRUE(icon.open(QIODevice::WriteOnly));
        icon.write(Png(number == 42 ? Qt::yellow : Qt::cyan));
    }
    // A file that is no numbered icon stays out of the package.
    QFile other(Sets->SetFolder(u"Mine"_s) + u"notes.txt"_s);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    const TIconSetPackage package(*Sets);
    const QString zip = Zip(u"Mine.zip"_s);
    ASSERT_TRUE(package.Save(u"Mine"_s, zip));
    // Saving again replaces the package.
    ASSERT_TRUE(package.Save(u"Mine"_s, zip));
    EXPECT_FALSE(package.Save(u"Absent"_s, Zip(u"Absent.zip"_s)));
    // The set Mine still exists, so the package opens beside it under a numbered name and the
    // original is not overwritten.
    EXPECT_EQ(package.Open(zip), u"Mine(1)");
    EXPECT_EQ(IconsOf(u"Mine(1)"_s), (QStringList {u"001.png"_s, u"042.png"_s, u"216.png"_s}));
    // Icon 42 alone is yellow, which shows that pictures kept their numbers and not just that the
    // file names match.
    EXPECT_EQ(QColor(QImage(Sets->IconPath(u"Mine(1)"_s, 42)).pixel(1, 1)), QColor(Qt::yellow));
}

} // namespace
