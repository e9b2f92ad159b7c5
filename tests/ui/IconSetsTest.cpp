/*
 * Exercises creating, renaming, deleting, importing and exporting icon sets on real files in a
 * temporary data folder. Names are checked through tables in which an empty expected string means
 * that TIconSets refused the request. Both sets of the fixture start with a red icon 1, so a pixel
 * of another colour reveals that a file was replaced. The last test needs no fixture, because
 * IconNumberOf is static and works on the name alone.
 */
#include "ui/IconSets.h"

#include <memory>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

// A data folder with the built-in set and one set of the user's, each with icon 1.
class IconSetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Data.isValid());
        Sets = std::make_unique<TIconSets>(Data.path() + u'/');
        for (const QString& set : {u"Fugue"_s, u"Mine"_s}) {
            ASSERT_TRUE(QDir().mkpath(Sets->SetFolder(set)));
            ASSERT_TRUE(WritePng(Sets->IconPath(set, 1), Qt::red));
        }
    }
    // Reports failure through its result, so the caller can wrap it in ASSERT_TRUE and stop at its
    // own line.
    static bool WritePng(const QString& aPath, Qt::GlobalColor aColour) {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(aColour);
        return image.save(aPath, "PNG");
    }

    QTemporaryDir Data;
    std::unique_ptr<TIconSets> Sets;
};

TEST_F(IconSetsTest, CreateCleansTheNameAndRefusesTakenAndBuiltInNames) {
    struct TCase {
        const char* Name;
        QString Typed;
        QString Created;
    };
    // The cases share one data folder, so a set created by one remains for the next. FatCow has no
    // folder here, which shows that a built-in name is refused even when it is not on disk. The
    // typed ../x/y loses its dots and separators and becomes xy.
    const TCase cases[] = {
        {.Name = "Plain", .Typed = u"  Holiday "_s, .Created = u"Holiday"_s},
        {.Name = "Separators", .Typed = u"../x/y"_s, .Created = u"xy"_s},
        {.Name = "TakenInOtherCase", .Typed = u"mine"_s, .Created = QString()},
        {.Name = "BuiltIn", .Typed = u"fatcow"_s, .Created = QString()},
        {.Name = "OnlyDots", .Typed = u".."_s, .Created = QString()},
        {.Name = "Empty", .Typed = u"   "_s, .Created = QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Sets->Create(c.Typed), c.Created);
    }
    // Two sets from SetUp and two created ones, in sorted order; the refused names left no folder
    // behind.
    EXPECT_EQ(Sets->List(), (QStringList {u"Fugue"_s, u"Holiday"_s, u"Mine"_s, u"xy"_s}));
    // Taken literally, ../x would have led from the sets folder up into the data folder.
    EXPECT_FALSE(QFileInfo::exists(Data.path() + u"/x"_s));
}

TEST_F(IconSetsTest, RenameKeepsBuiltInSetsAndNamesOutOfReach) {
    // Exists only to be the taken name in the ToTakenName case.
    ASSERT_FALSE(Sets->Create(u"Other"_s).isEmpty());
    struct TCase {
        const char* Name;
        QString From;
        QString To;
        QString Result;
    };
    // The order matters: the last case really renames Mine, and the cases before it need Mine in
    // place. SameName differs from the old name only in case and outer spaces, and yields an empty
    // result.
    const TCase cases[] = {
        {.Name = "BuiltInSet", .From = u"Fugue"_s, .To = u"Renamed"_s, .Result = QString()},
        {.Name = "ToBuiltInName", .From = u"Mine"_s, .To = u"FATCOW"_s, .Result = QString()},
        {.Name = "ToTakenName", .From = u"Mine"_s, .To = u"other"_s, .Result = QString()},
        {.Name = "SameName", .From = u"Mine"_s, .To = u" MINE "_s, .Result = QString()},
        {.Name = "Cleaned", .From = u"Mine"_s, .To = u" Our/s "_s, .Result = u"Ours"_s},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Sets->Rename(c.From, c.To), c.Result);
    }
    EXPECT_TRUE(QFile::exists(Sets->IconPath(u"Ours"_s, 1)));
    EXPECT_FALSE(Sets->Exists(u"Mine"_s));
}

TEST_F(IconSetsTest, DeleteSparesBuiltInSetsTheSetInUseAndWhatLinksPointTo) {
    // Stands for files of the user that are reachable from a set only through links.
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    ASSERT_TRUE(WritePng(outside.filePath(u"keep.png"_s), Qt::blue));
    ASSERT_TRUE(QDir().mkpath(outside.filePath(u"folder"_s)));
    ASSERT_TRUE(WritePng(outside.filePath(u"folder/deep.png"_s), Qt::blue));
    ASSERT_TRUE(QFile::link(outside.filePath(u"keep.png"_s), Sets->SetFolder(u"Mine"_s) + u"002.png"_s));
    // A link to a folder is the harder case: a recursive deletion that followed it would remove
    // deep.png outside the set.
    ASSERT_TRUE(QFile::link(outside.filePath(u"folder"_s), Sets->SetFolder(u"Mine"_s) + u"sub"_s));

    // The second argument names the set in use. Here it is neither the set to delete nor an
    // existing one, so the refusal comes from Fugue being built in.
    EXPECT_FALSE(Sets->Delete(u"Fugue"_s, u"Mine2"_s));
    // The set in use is recognised regardless of case.
    EXPECT_FALSE(Sets->Delete(u"Mine"_s, u"mine"_s));
    EXPECT_FALSE(Sets->Delete(u"../Mine"_s, QString()));
    EXPECT_TRUE(Sets->Exists(u"Mine"_s));

    // The same set can go once another one is in use, so the earlier refusal was not about Mine
    // itself.
    EXPECT_TRUE(Sets->Delete(u"Mine"_s, u"Fugue"_s));
    EXPECT_FALSE(QFileInfo::exists(Data.path() + u"/ImgResources/Mine"_s));
    EXPECT_TRUE(QFile::exists(outside.filePath(u"keep.png"_s)));
    EXPECT_TRUE(QFile::exists(outside.filePath(u"folder/deep.png"_s)));
    EXPECT_TRUE(Sets->Exists(u"Fugue"_s));
}

TEST_F(IconSetsTest, ImportTakesOnlyPngIntoSetsOfTheUserAndExportAsksBeforeReplacing) {
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    const QString png = files.filePath(u"new.png"_s);
    ASSERT_TRUE(WritePng(png, Qt::green));
    // Has the right extension but no picture inside, so only a look at the contents can reject it.
    const QString text = files.filePath(u"fake.png"_s);
    QFile fake(text);
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("not a picture");
    fake.close();

    // Each refused import differs from the accepted one below in a single point: a built-in set, a
    // file that is no PNG, or a number above 216.
    EXPECT_FALSE(Sets->ImportIcon(u"Fugue"_s, 1, png));
    EXPECT_FALSE(Sets->ImportIcon(u"Mine"_s, 1, text));
    EXPECT_FALSE(Sets->ImportIcon(u"Mine"_s, 217, png));
    EXPECT_TRUE(Sets->ImportIcon(u"Mine"_s, 1, png));
    EXPECT_EQ(QColor(QImage(Sets->IconPath(u"Mine"_s, 1)).pixel(0, 0)), QColor(Qt::green));
    EXPECT_EQ(QColor(QImage(Sets->IconPath(u"Fugue"_s, 1)).pixel(0, 0)), QColor(Qt::red));

    const QString target = files.filePath(u"out.png"_s);
    // Exporting from a built-in set is allowed, unlike importing into one. It creates the target
    // file, so the next call with false meets an existing file and must leave it red.
    EXPECT_TRUE(Sets->ExportIcon(u"Fugue"_s, 1, target, false));
    EXPECT_FALSE(Sets->ExportIcon(u"Mine"_s, 1, target, false));
    EXPECT_EQ(QColor(QImage(target).pixel(0, 0)), QColor(Qt::red));
    EXPECT_TRUE(Sets->ExportIcon(u"Mine"_s, 1, target, true));
    EXPECT_EQ(QColor(QImage(target).pixel(0, 0)), QColor(Qt::green));
    // Permission to replace does not help when the set has no icon 2 to export.
    EXPECT_FALSE(Sets->ExportIcon(u"Mine"_s, 2, files.filePath(u"missing.png"_s), true));
}

TEST(IconSetsNames, IconNumbersAreThreeCharactersInRange) {
    struct TCase {
        const char* Name;
        QString File;
        int32_t Number;
    };
    // A name that is no icon gives -1. The length is counted in characters, sign included: +12 has
    // three and gives 12, while 7 and 0012 fail by their length.
    const TCase cases[] = {
        {.Name = "First", .File = u"001.png"_s, .Number = 1},
        {.Name = "Last", .File = u"216.PNG"_s, .Number = 216},
        {.Name = "Sign", .File = u"+12.png"_s, .Number = 12},
        {.Name = "OneDigit", .File = u"7.png"_s, .Number = -1},
        {.Name = "FourDigits", .File = u"0012.png"_s, .Number = -1},
        {.Name = "Letters", .File = u"abc.png"_s, .Number = -1},
        {.Name = "BeyondTheSet", .File = u"217.png"_s, .Number = -1},
        {.Name = "Zero", .File = u"000.png"_s, .Number = -1},
        {.Name = "Negative", .File = u"-01.png"_s, .Number = -1},
        {.Name = "OtherKind", .File = u"012.gif"_s, .Number = -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TIconSets::IconNumberOf(c.File), c.Number);
    }
}

} // namespace
