#include "ui/VclStyleScaler.h"

#include <memory>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/Printers.h"
#include "ui/VisualStyle.h"

using namespace Qt::StringLiterals;

namespace {

// A style file with a window frame, a system menu button, a push button and one bitmap.
QByteArray StyleJson(const QString& aName, int aBitmaps) {
    QByteArray bitmaps = aBitmaps == 0   ? "[]"
                         : aBitmaps == 1 ? R"(["style.png"])"
                                         : R"(["style.png", "style.png"])";
    return R"({"name": ")" + aName.toUtf8() + R"(", "bitmaps": )" + bitmaps + R"(,
      "palette": {"Window": "#102030"},
      "styleSheet": "QPushButton { padding: @{Button.MarginTop}px @{Button.MarginLeft}px; width: @{Nothing.Width}px; }",
      "objects": [
        {"name": "Form", "class": "TSeStyleObject", "left": 0, "top": 0, "width": 20, "height": 20,
         "children": [
           {"name": "Mask", "class": "TSeBitmapObject", "left": 0, "top": 0, "width": 10, "height": 10,
            "links": {"FBitmap": [0, 0, 9, 9]}},
           {"name": "Image", "class": "TSeStyleObject", "left": 0, "top": 0, "width": 20, "height": 20,
            "children": [
              {"name": "Title", "class": "TSeActiveBitmap", "left": 0, "top": 0, "width": 20, "height": 4,
               "links": {"FBitmap": [10, 0, 29, 3], "FActiveBitmap": [10, 4, 29, 7]}}]}]},
        {"name": "btnSysMenu", "class": "TSeSystemButton", "left": 2, "top": 2, "width": 16, "height": 16},
        {"name": "Button", "class": "TSeButtonObject", "left": 3, "top": 1, "width": 10, "height": 9,
         "margins": [2, 3, 1, 5], "textMargins": [2, 2, 2, 2],
         "links": {"FBitmap": [1, 1, 8, 8], "FBitmapHot": [9, 1, 16, 8]}}
      ]})";
}

class VclStyleScalerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        QImage bitmap(32, 16, QImage::Format_ARGB32);
        bitmap.fill(qRgba(200, 100, 50, 255));
        // The frame mask is half transparent at its right edge, which a smooth resample would blur.
        for (int y = 0; y < 10; ++y)
            for (int x = 5; x < 10; ++x)
                bitmap.setPixel(x, y, qRgba(200, 100, 50, 0));
        ASSERT_TRUE(bitmap.save(Folder.filePath(u"style.png"_s), "PNG"));
        TVclStyleScaler::ForgetScaledStyles();
    }
    void TearDown() override { TVclStyleScaler::ForgetScaledStyles(); }

    std::unique_ptr<TVisualStyle> Load(const QString& aName, int aBitmaps = 1) {
        const QString path = Folder.filePath(aName + u".json"_s);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(StyleJson(aName, aBitmaps));
        file.close();
        return TVisualStyle::LoadFromFile(path);
    }

    QTemporaryDir Folder;
};

TEST_F(VclStyleScalerTest, GeometryFollowsTheRoundingOfEachKindOfValue) {
    struct TCase {
        const char* Name;
        int32_t PixelsPerInch;
        int32_t Left, Width, MarginLeft, MarginTop, MarginBottom, SysMenuWidth;
        TVisualStyle::TLink Hot;
    };
    const TCase cases[] = {
        // Left 3 becomes ceil(4.5) = 5, right 12 becomes floor(18) = 18: width 14.
        {.Name = "OneAndAHalf",
         .PixelsPerInch = 144,
         .Left = 5,
         .Width = 14,
         .MarginLeft = 3,
         .MarginTop = 5,
         .MarginBottom = 8,
         .SysMenuWidth = 42,
         .Hot = {14, 2, 24, 12}},
        // A margin of 2 is 2.5 at 120: halves go away from zero.
        {.Name = "OneAndAQuarter",
         .PixelsPerInch = 120,
         .Left = 4,
         .Width = 12,
         .MarginLeft = 3,
         .MarginTop = 4,
         .MarginBottom = 6,
         .SysMenuWidth = 35,
         .Hot = {12, 2, 20, 10}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TVclStyleScaler::ForgetScaledStyles();
        std::unique_ptr<TVisualStyle> style = Load(QString::fromLatin1(c.Name));
        ASSERT_TRUE(style);
        TVclStyleScaler scaler(c.PixelsPerInch);
        ASSERT_TRUE(scaler.ScaleStyle(style.get()));
        const TVisualStyle::TObject* button = style->FindObject(u"Button"_s);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Left, c.Left);
        EXPECT_EQ(button->Width, c.Width);
        EXPECT_EQ(button->MarginLeft, c.MarginLeft);
        EXPECT_EQ(button->MarginTop, c.MarginTop);
        EXPECT_EQ(button->MarginBottom, c.MarginBottom);
        // The bottom text margin is left alone.
        EXPECT_EQ(button->TextMarginBottom, 2);
        EXPECT_EQ(button->Links.at(u"FBitmapHot"_s), c.Hot);
        EXPECT_EQ(style->FindObject(u"btnSysMenu"_s)->Width, c.SysMenuWidth);
    }
}

TEST_F(VclStyleScalerTest, FrameRectanglesAreRecordedAndTheBitmapResized) {
    std::unique_ptr<TVisualStyle> style = Load(u"Frame"_s);
    ASSERT_TRUE(style);
    TVclStyleScaler scaler(192);
    ASSERT_TRUE(scaler.ScaleStyle(style.get()));
    EXPECT_EQ(scaler.FormInfo().Mask, QRect(QPoint(0, 0), QPoint(18, 18)));
    EXPECT_EQ(scaler.FormInfo().NormalTitle, QRect(QPoint(20, 0), QPoint(58, 6)));
    EXPECT_EQ(scaler.FormInfo().ActiveTitle, QRect(QPoint(20, 8), QPoint(58, 14)));
    EXPECT_TRUE(scaler.ToolWindowInfo().Mask.isEmpty());
    const QImage& bitmap = style->Bitmaps().front();
    EXPECT_EQ(bitmap.size(), QSize(64, 32));
    // Inside the mask the alpha stays hard: fully clear or fully opaque, never blended.
    for (int x = 0; x < 20; ++x)
        EXPECT_TRUE(qAlpha(bitmap.pixel(x, 4)) == 0 || qAlpha(bitmap.pixel(x, 4)) == 255) << x;
}

TEST_F(VclStyleScalerTest, NothingChangesAtNinetySixTwiceOrWithTwoBitmaps) {
    std::unique_ptr<TVisualStyle> plain = Load(u"Plain"_s);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(TVclStyleScaler(96).ScaleStyle(plain.get()));
    EXPECT_EQ(plain->FindObject(u"Button"_s)->Left, 3);

    std::unique_ptr<TVisualStyle> first = Load(u"Twice"_s);
    EXPECT_TRUE(TVclStyleScaler(144).ScaleStyle(first.get()));
    EXPECT_FALSE(TVclStyleScaler(144).ScaleStyle(first.get()));
    EXPECT_EQ(first->FindObject(u"Button"_s)->Left, 5);
    // Another object of a name already scaled stays as loaded.
    std::unique_ptr<TVisualStyle> second = Load(u"Twice"_s);
    EXPECT_FALSE(TVclStyleScaler(144).ScaleStyle(second.get()));
    EXPECT_EQ(second->FindObject(u"Button"_s)->Left, 3);

    std::unique_ptr<TVisualStyle> two = Load(u"TwoBitmaps"_s, 2);
    ASSERT_TRUE(two);
    EXPECT_FALSE(TVclStyleScaler(144).ScaleStyle(two.get()));
    EXPECT_EQ(two->FindObject(u"Button"_s)->Width, 10);
}

TEST_F(VclStyleScalerTest, StyleSheetShowsTheMetricsNowHeld) {
    std::unique_ptr<TVisualStyle> style = Load(u"Sheet"_s);
    ASSERT_TRUE(style);
    EXPECT_EQ(style->StyleSheet(), u"QPushButton { padding: 3px 2px; width: @{Nothing.Width}px; }");
    ASSERT_TRUE(TVclStyleScaler(144).ScaleStyle(style.get()));
    EXPECT_EQ(style->StyleSheet(), u"QPushButton { padding: 5px 3px; width: @{Nothing.Width}px; }");
    EXPECT_EQ(style->Palette().color(QPalette::Window), QColor(u"#102030"_s));
}

TEST(VisualStyleTest, StyleFilesThatAreNotOursAreRefused) {
    struct TCase {
        const char* Name;
        QByteArray Json;
    };
    const TCase cases[] = {
        {.Name = "NotJson", .Json = "{name"},
        {.Name = "NoName", .Json = R"({"palette": {}})"},
        {.Name = "QtsOwnName", .Json = R"({"name": "Windows"})"},
        {.Name = "BitmapOutsideItsFolder", .Json = R"({"name": "X", "bitmaps": ["../x.png"]})"},
        {.Name = "MissingBitmap", .Json = R"({"name": "X", "bitmaps": ["none.png"]})"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TVisualStyle::LoadFromData(c.Json, QDir::tempPath()), nullptr);
    }
}

TEST(VisualStyleTest, ProgramStylesAreListedAfterQtsOwn) {
    const QStringList names = TVisualStyle::StyleNames(QString());
    EXPECT_TRUE(names.contains(u"Windows"_s));
    EXPECT_TRUE(names.contains(u"Onyx Blue"_s));
    EXPECT_TRUE(names.contains(u"Glacier Light"_s));
}

} // namespace
