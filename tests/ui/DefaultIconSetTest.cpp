#include "ui/DefaultIconSet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/Printers.h"
#include "ui/ImgLibrary.h"

namespace {

using TRow = TDefaultIconSet::TRow;

constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Green = 0xFF00FF00;
constexpr QRgb Blue = 0xFF0000FF;

// A small theme of generated PNG files in the freedesktop layout, with one icon as SVG only, one
// in two folders of the same size and one whose suffix is in capitals.
class DefaultIconSetTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FRoot.isValid());
        WriteIcon(QStringLiteral("16x16/legacy"), QStringLiteral("a"), 16, Red);
        WriteIcon(QStringLiteral("48x48/legacy"), QStringLiteral("a"), 48, Green);
        WriteIcon(QStringLiteral("24x24/apps"), QStringLiteral("b"), 24, Blue);
        WriteIcon(QStringLiteral("16x16/apps"), QStringLiteral("d"), 16, Green);
        WriteIcon(QStringLiteral("16x16/actions"), QStringLiteral("d"), 16, Red);
        WriteIcon(QStringLiteral("16x16/apps"), QStringLiteral("e"), 16, Blue);
        ASSERT_TRUE(QFile::rename(Theme() + QStringLiteral("16x16/apps/e.png"),
                                  Theme() + QStringLiteral("16x16/apps/e.PNG")));
        WriteFile(QStringLiteral("scalable/apps/c.svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
        WriteFile(QStringLiteral("COPYING"), "licence text");
    }

    void WriteIcon(const QString& aFolder, const QString& aName, int aSize, QRgb aColor) {
        ASSERT_TRUE(QDir().mkpath(Theme() + aFolder));
        QImage image(aSize, aSize, QImage::Format_ARGB32);
        image.fill(aColor);
        ASSERT_TRUE(image.save(Theme() + aFolder + u'/' + aName + QStringLiteral(".png"), "PNG"));
    }

    void WriteFile(const QString& aName, const char* aText) {
        QFile file(Theme() + aName);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(aText);
    }

    // Makes the set from the theme above and waits for it; true when the set exists.
    [[nodiscard]] bool MakeSet(std::vector<TRow> aRows) const {
        TDefaultIconSetMaker maker(SetFolder(), Theme(), Theme() + QStringLiteral("COPYING"),
                                   std::move(aRows));
        return maker.Wait();
    }

    [[nodiscard]] QString Theme() const { return FRoot.path() + QStringLiteral("/theme/"); }
    [[nodiscard]] QString SetFolder() const {
        return FRoot.path() + QStringLiteral("/data/ImgResources/Fugue");
    }

    static QImage ReadPng(const QString& aFile) {
        QImageReader reader(aFile, "png");
        return reader.read();
    }

    QTemporaryDir FRoot;
};

TEST_F(DefaultIconSetTest, ParsesTheTableAndRefusesBadLines) {
    struct TCase {
        const char* Name;
        const char* Text;
        bool Parsed;
        std::vector<TRow> Rows;
    };
    const TCase cases[] = {
        {"RowsCommentsAndBlankLines",
         "# head\n\n4\tlist-add\t32\n55\timage-x-generic\t192\n",
         true,
         {{4, QStringLiteral("list-add"), 32}, {55, QStringLiteral("image-x-generic"), 192}}},
        {"NumberNotDigits", "x\ta\t16\n", false, {}},
        {"MissingSize", "1\ta\n", false, {}},
        {"ZeroSize", "1\ta\t0\n", false, {}},
        {"NameWithPath", "1\t../a\t16\n", false, {}},
        {"HiddenName", "1\t.a\t16\n", false, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<TRow> rows {{9, QStringLiteral("kept"), 9}};
        ASSERT_EQ(TDefaultIconSet::ParseTable(QString::fromUtf8(c.Text), rows), c.Parsed);
        if (c.Parsed)
            EXPECT_EQ(rows, c.Rows);
        else
            EXPECT_EQ(rows.size(), 1u) << "rows untouched on failure";
    }
}

TEST_F(DefaultIconSetTest, WritesEachIconAtItsSizeFromTheNearestPng) {
    const std::vector<TRow> rows {
        {1, QStringLiteral("a"), 16}, // exact size
        {2, QStringLiteral("a"), 32}, // the larger one scaled down
        {3, QStringLiteral("b"), 32}, // only a smaller one: scaled up
        {4, QStringLiteral("c"), 16}, // SVG only: never read
        {5, QStringLiteral("missing"), 16},
        {6, QStringLiteral("d"), 16}, // equal sizes: the folder first by name
        {7, QStringLiteral("e"), 16}, // "e.PNG" is no theme PNG
    };
    ASSERT_TRUE(MakeSet(rows));

    const struct {
        const char* File;
        int Size;
        QRgb Color;
    } expected[] = {
        {"001.png", 16, Red}, {"002.png", 32, Green}, {"003.png", 32, Blue}, {"006.png", 16, Red}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.File);
        const QImage icon = ReadPng(SetFolder() + u'/' + QString::fromLatin1(e.File));
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.size(), QSize(e.Size, e.Size));
        EXPECT_EQ(icon.pixel(e.Size / 2, e.Size / 2), e.Color);
    }
    EXPECT_FALSE(QFileInfo::exists(SetFolder() + QStringLiteral("/004.png")));
    EXPECT_FALSE(QFileInfo::exists(SetFolder() + QStringLiteral("/005.png")));
    EXPECT_FALSE(QFileInfo::exists(SetFolder() + QStringLiteral("/007.png")));
    QFile licence(SetFolder() + QStringLiteral("/LICENSE"));
    ASSERT_TRUE(licence.open(QIODevice::ReadOnly));
    EXPECT_EQ(licence.readAll(), QByteArray("licence text"));
    EXPECT_EQ(QDir(FRoot.path() + QStringLiteral("/data/ImgResources"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList {QStringLiteral("Fugue")})
        << "no work folder left behind";
}

TEST_F(DefaultIconSetTest, NothingFoundLeavesNoSet) {
    EXPECT_FALSE(MakeSet({{4, QStringLiteral("c"), 16}}));
    EXPECT_FALSE(QFileInfo::exists(SetFolder()));
}

// While the set is being written its icons come from the theme: each is the image the set then
// holds, and an icon the table or the theme lacks is none either way.
TEST_F(DefaultIconSetTest, TheMakerGivesEachIconAsTheSetHoldsIt) {
    const std::vector<TRow> rows {
        {1, QStringLiteral("a"), 16}, {2, QStringLiteral("a"), 32},       {3, QStringLiteral("b"), 32},
        {4, QStringLiteral("c"), 16}, {5, QStringLiteral("missing"), 16},
    };
    TDefaultIconSetMaker maker(SetFolder(), Theme(), Theme() + QStringLiteral("COPYING"), rows);
    std::vector<QImage> given;
    for (int32_t number = 1; number <= 6; ++number)
        given.push_back(maker.Icon(number));
    ASSERT_TRUE(maker.Wait());
    for (int32_t number = 1; number <= 6; ++number) {
        SCOPED_TRACE(number);
        const QImage written =
            TImgLibrary::DecodeIconFile(SetFolder() + u'/' + TImgLibrary::IconFileName(number));
        EXPECT_EQ(given[size_t(number - 1)].isNull(), number > 3);
        EXPECT_EQ(given[size_t(number - 1)], written);
    }
}

// An existing set gains what it never had; the files the user changed or added stay, and one the
// user removed stays removed. A set made before the record keeps every file it has.
TEST_F(DefaultIconSetTest, AnExistingSetKeepsItsFilesAndGainsWhatItLacks) {
    ASSERT_TRUE(MakeSet({{1, QStringLiteral("a"), 16}, {2, QStringLiteral("a"), 32}}));
    QImage changed(16, 16, QImage::Format_ARGB32);
    changed.fill(Blue);
    ASSERT_TRUE(changed.save(SetFolder() + QStringLiteral("/001.png"), "PNG"));
    ASSERT_TRUE(QFile::remove(SetFolder() + QStringLiteral("/002.png")));
    ASSERT_TRUE(changed.save(SetFolder() + QStringLiteral("/099.png"), "PNG"));

    const std::vector<TRow> later {
        {1, QStringLiteral("a"), 16}, {2, QStringLiteral("a"), 32}, {3, QStringLiteral("b"), 24}};
    {
        TDefaultIconSetMaker maker(SetFolder(), Theme(), Theme() + QStringLiteral("COPYING"), later);
        EXPECT_TRUE(maker.Icon(1).isNull()) << "the set's own file answers";
        EXPECT_TRUE(maker.Icon(2).isNull()) << "removed by the user";
        EXPECT_FALSE(maker.Icon(3).isNull()) << "from the theme while it is written";
        ASSERT_TRUE(maker.Wait());
    }
    EXPECT_EQ(ReadPng(SetFolder() + QStringLiteral("/001.png")).pixel(8, 8), Blue);
    EXPECT_FALSE(QFileInfo::exists(SetFolder() + QStringLiteral("/002.png")));
    EXPECT_EQ(ReadPng(SetFolder() + QStringLiteral("/003.png")).pixel(12, 12), Blue);
    EXPECT_TRUE(QFileInfo::exists(SetFolder() + QStringLiteral("/099.png")));
    // Given once: a second start gives nothing again, the removed icon included.
    ASSERT_TRUE(QFile::remove(SetFolder() + QStringLiteral("/003.png")));
    TDefaultIconSetMaker again(SetFolder(), Theme(), Theme() + QStringLiteral("COPYING"), later);
    ASSERT_TRUE(again.Wait());
    EXPECT_FALSE(QFileInfo::exists(SetFolder() + QStringLiteral("/003.png")));

    // A set without a record: what it holds stays, what it lacks comes.
    QTemporaryDir old;
    ASSERT_TRUE(changed.save(old.filePath(QStringLiteral("001.png")), "PNG"));
    TDefaultIconSetMaker earlier(old.path(), Theme(), Theme() + QStringLiteral("COPYING"), later);
    ASSERT_TRUE(earlier.Wait());
    EXPECT_EQ(ReadPng(old.filePath(QStringLiteral("001.png"))).pixel(8, 8), Blue);
    EXPECT_EQ(ReadPng(old.filePath(QStringLiteral("002.png"))).size(), QSize(32, 32));
    EXPECT_TRUE(QFileInfo::exists(old.filePath(QStringLiteral("003.png"))));
}

// A later table that draws an icon from another theme icon or at another size reaches the file
// the program wrote and the user left alone, not one the user changed.
TEST_F(DefaultIconSetTest, ALaterTableReachesTheIconsTheUserLeftAlone) {
    ASSERT_TRUE(MakeSet({{1, QStringLiteral("b"), 24}, {2, QStringLiteral("a"), 16}}));
    QImage changed(16, 16, QImage::Format_ARGB32);
    changed.fill(Blue);
    ASSERT_TRUE(changed.save(SetFolder() + QStringLiteral("/002.png"), "PNG"));

    const std::vector<TRow> later {{1, QStringLiteral("a"), 48}, {2, QStringLiteral("a"), 48}};
    {
        TDefaultIconSetMaker maker(SetFolder(), Theme(), Theme() + QStringLiteral("COPYING"), later);
        ASSERT_TRUE(maker.Wait());
    }
    const QImage redrawn = ReadPng(SetFolder() + QStringLiteral("/001.png"));
    EXPECT_EQ(redrawn.size(), QSize(48, 48));
    EXPECT_EQ(redrawn.pixel(24, 24), Green);
    const QImage kept = ReadPng(SetFolder() + QStringLiteral("/002.png"));
    EXPECT_EQ(kept.size(), QSize(16, 16));
    EXPECT_EQ(kept.pixel(8, 8), Blue);
    // Given as the later table says: the same table again gives nothing.
    TDefaultIconSetMaker again(SetFolder(), Theme(), Theme() + QStringLiteral("COPYING"), later);
    EXPECT_TRUE(again.Icon(1).isNull());
    EXPECT_TRUE(again.Icon(2).isNull());
}

// The program's table against the installed Adwaita theme: every icon of the table is made, and
// the library finds it when the set was missing.
TEST(DefaultIconSetInstalled, EveryTableIconComesFromTheInstalledTheme) {
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    TImgLibrary library(data.path() + u'/');
    QImage icon;
    ASSERT_TRUE(library.LoadImage(4, icon, 0xFFFFFF, false, 16, 16)) << "the set is made on the first lookup";
    ASSERT_TRUE(library.WaitForDefaultSet());

    QFile table(QStringLiteral(":/icons/default-icon-set.tsv"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    std::vector<TRow> rows;
    ASSERT_TRUE(TDefaultIconSet::ParseTable(QString::fromUtf8(table.readAll()), rows));
    ASSERT_FALSE(rows.empty());
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.ThemeName.toStdString());
        const QImage png = TImgLibrary::DecodeIconFile(library.DefaultImgResourcesPath() +
                                                       TImgLibrary::IconFileName(row.Number));
        ASSERT_FALSE(png.isNull());
        EXPECT_EQ(png.width(), row.Size);
    }
    EXPECT_TRUE(QFileInfo(library.DefaultImgResourcesPath() + QStringLiteral("LICENSE")).isFile());
}

// A set an earlier version made, holding fewer icons than the program's table names now: the first
// look-up gives it the rest, and the icon it had stays as it was.
TEST(DefaultIconSetInstalled, AnEarlierProfilesSetGainsTheIconsAddedSince) {
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    TImgLibrary library(data.path() + u'/');
    const QString set = library.DefaultImgResourcesPath();
    ASSERT_TRUE(QDir().mkpath(set));
    QImage own(16, 16, QImage::Format_ARGB32);
    own.fill(0xFF123456);
    ASSERT_TRUE(own.save(set + TImgLibrary::IconFileName(4), "PNG"));
    QImage icon;
    ASSERT_TRUE(library.LoadImage(4, icon, 0xFFFFFF, false, 16, 16));
    ASSERT_TRUE(library.WaitForDefaultSet());

    QFile table(QStringLiteral(":/icons/default-icon-set.tsv"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    std::vector<TRow> rows;
    ASSERT_TRUE(TDefaultIconSet::ParseTable(QString::fromUtf8(table.readAll()), rows));
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Number);
        EXPECT_FALSE(TImgLibrary::DecodeIconFile(set + TImgLibrary::IconFileName(row.Number)).isNull());
    }
    EXPECT_EQ(TImgLibrary::DecodeIconFile(set + TImgLibrary::IconFileName(4)).pixel(8, 8),
              QImage(own).convertToFormat(QImage::Format_ARGB32_Premultiplied).pixel(8, 8));
}

} // namespace
