// The main window's tab strip as it draws itself: the plain look, the themed look a visual style
// gives it (tabs set back, the style's tab states, a short bar for a tab's own colour), the glyphs
// from the icon library, and the busy animations it steps on.

#include "shell/TabStripLook.h"

#include <array>
#include <functional>
#include <map>
#include <vector>

#include <QCursor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FakePanel.h"
#include "platform/gui/Canvas.h"
#include "shell/BrowserTabBody.h"
#include "shell/BrowserTabHeader.h"
#include "shell/BrowserTabPage.h"
#include "support/Printers.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"
#include "ui/CustomUxTheme.h"
#include "ui/ImgLibrary.h"
#include "ui/TabInfo.h"
#include "ui/TabRow.h"

using plat::RECT;
using E = TThemedElement;

namespace {

// The edges left, top, right, bottom, which a failure prints.
std::array<int32_t, 4> Edges(const RECT& aRect) {
    return {aRect.left, aRect.top, aRect.right, aRect.bottom};
}

struct TBarCase {
    const char* Name;
    RECT Tab;
    int32_t Offset;
    int32_t FontHeight;
    RECT Bar;
};

TEST(TabStripLookTest, TheColourBarSitsUnderTheCaptionAQuarterShorterAtEachEnd) {
    const TBarCase cases[] = {
        // A character height (negative) or none puts the bar 3 × offset above the bottom.
        {.Name = "CharacterHeight",
         .Tab = {28, 2, 207, 27},
         .Offset = 2,
         .FontHeight = -11,
         .Bar = {73, 23, 162, 24}},
        {.Name = "NoFontHeight",
         .Tab = {28, 2, 207, 27},
         .Offset = 2,
         .FontHeight = 0,
         .Bar = {73, 23, 162, 24}},
        // A cell height: under the text, halfway to the bottom; halves round away from zero.
        {.Name = "CellHeightTen",
         .Tab = {0, 0, 179, 27},
         .Offset = 2,
         .FontHeight = 10,
         .Bar = {45, 22, 134, 23}},
        {.Name = "CellHeightHalfGapRoundsUp",
         .Tab = {0, 0, 179, 27},
         .Offset = 2,
         .FontHeight = 12,
         .Bar = {45, 23, 134, 24}},
        {.Name = "CellHeightTwoHalvesRoundUp",
         .Tab = {0, 0, 179, 27},
         .Offset = 2,
         .FontHeight = 15,
         .Bar = {45, 24, 134, 25}},
        {.Name = "CellHeightNearTheBottom",
         .Tab = {0, 0, 179, 27},
         .Offset = 2,
         .FontHeight = 20,
         .Bar = {45, 25, 134, 26}},
        {.Name = "QuarterRoundsDown",
         .Tab = {0, 0, 180, 27},
         .Offset = 2,
         .FontHeight = 0,
         .Bar = {45, 23, 135, 24}},
        {.Name = "QuarterHalfRoundsUp",
         .Tab = {0, 0, 181, 27},
         .Offset = 2,
         .FontHeight = 0,
         .Bar = {46, 23, 135, 24}},
        {.Name = "ThickerOffset",
         .Tab = {0, 0, 179, 27},
         .Offset = 3,
         .FontHeight = 0,
         .Bar = {45, 21, 134, 23}},
    };
    for (const TBarCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const RECT bar = TTabStripLook::ColorBarRect(c.Tab, c.Offset, c.FontHeight);
        EXPECT_EQ(Edges(bar), Edges(c.Bar));
        EXPECT_EQ(bar.bottom - bar.top + 1, c.Offset) << "as high as the offset";
    }
}

TEST(TabStripLookTest, ATabNotSelectedIsSetBackFromTheContent) {
    const struct {
        const char* Name;
        TTabPosition Position;
        RECT Rect;
    } cases[] = {
        {.Name = "TopStripLosesItsTop", .Position = TTabPosition::tpTop, .Rect = {10, 2, 189, 27}},
        {.Name = "BottomStripLosesItsBottom", .Position = TTabPosition::tpBottom, .Rect = {10, 0, 189, 25}},
        {.Name = "LeftStripLosesItsLeft", .Position = TTabPosition::tpLeft, .Rect = {12, 0, 189, 27}},
        {.Name = "RightStripLosesItsRight", .Position = TTabPosition::tpRight, .Rect = {10, 0, 187, 27}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Edges(TTabStripLook::BackgroundTabRect(RECT {10, 0, 189, 27}, c.Position, 2)),
                  Edges(c.Rect));
    }
}

TEST(TabStripLookTest, OnlyAColourOtherThanTheStripsOwnCountsAsTheTabsColour) {
    const TTabStripLook::TStripColors strip {
        .SelectedBkg = 0xFFFFFF, .NormalBkg = 0xF0F0F0, .HoverBkg = 0xE0E0E0};
    const struct {
        const char* Name;
        TColor Color;
        bool Selected;
        bool Own;
    } cases[] = {
        {.Name = "SelectedPlain", .Color = 0xFFFFFF, .Selected = true, .Own = false},
        {.Name = "SelectedColoured", .Color = 0x0080FF, .Selected = true, .Own = true},
        // The normal background on the selected tab is a colour the user chose.
        {.Name = "SelectedInTheNormalColour", .Color = 0xF0F0F0, .Selected = true, .Own = true},
        {.Name = "NormalPlain", .Color = 0xF0F0F0, .Selected = false, .Own = false},
        {.Name = "HoveredPlain", .Color = 0xE0E0E0, .Selected = false, .Own = false},
        {.Name = "NormalColoured", .Color = 0x0080FF, .Selected = false, .Own = true},
        {.Name = "NormalInTheSelectedColour", .Color = 0xFFFFFF, .Selected = false, .Own = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TTabStripLook::HasOwnColor(c.Color, c.Selected, strip), c.Own);
    }
}

QRgb RgbOfColor(TColor aColor) {
    const auto rgb = plat::COLORREF(ColorToRGB(aColor));
    return qRgb(plat::GetRValue(rgb), plat::GetGValue(rgb), plat::GetBValue(rgb));
}

// A style that paints every element it is asked for in a flat colour of its own, so that each
// state shows as one known colour.
class TFlatStyle final : public TStyleServices {
public:
    bool DrawElement(plat::TCanvas& aCanvas, TThemedElement aElement, const RECT& aRect,
                     const RECT* /*aClip*/) override {
        const auto found = Fills.find(aElement);
        if (found == Fills.end())
            return false;
        aCanvas.FillRect(aRect, plat::COLORREF(found->second));
        return true;
    }
    bool DrawText(plat::TCanvas&, TThemedElement, const RECT&, const QString&, uint32_t, TColor) override {
        return false;
    }
    bool GetElementColor(TThemedElement aElement, TElementColor aKind, TColor& aColor) override {
        if (aKind == TElementColor::ecFillColor && aElement == E::tpPanelBackground) {
            aColor = PanelColor;
            return true;
        }
        const auto found = TextColors.find(aElement);
        if (aKind != TElementColor::ecTextColor || found == TextColors.end())
            return false;
        aColor = found->second;
        return true;
    }
    TColor GetStyleColor(TStyleColor /*aColor*/) override { return ButtonColor; }
    TColor GetStyleFontColor(TStyleFont /*aFont*/) override { return 0; }
    TColor GetSystemColor(TColor aColor) override { return ColorToRGB(aColor); }
    bool GetElementSize(TThemedElement, plat::SIZE&) override { return false; }
    bool HasTransparentParts(TThemedElement) override { return false; }
    void DrawParentBackground(uint32_t, plat::TCanvas&, const RECT&) override {}

    static constexpr TColor Selected = 0x0000C8;
    static constexpr TColor Normal = 0x00C800;
    static constexpr TColor Hot = 0xC80000;
    static constexpr TColor Pane = 0x404040;
    static constexpr TColor Panel = 0x5A5A5A;
    static constexpr TColor PushButton = 0x006464;
    static constexpr TColor PushButtonHot = 0x646400;
    static constexpr TColor PanelColor = 0xFAFAFA;
    static constexpr TColor ButtonColor = 0xDDDDDD;

    std::map<TThemedElement, TColor> Fills {
        {E::ttTabItemSelected, Selected},
        {E::ttTabItemNormal, Normal},
        {E::ttTabItemHot, Hot},
        {E::ttPane, Pane},
        {E::tpPanelBackground, Panel},
        {E::tbPushButtonNormal, PushButton},
        {E::tbPushButtonHot, PushButtonHot},
    };
    std::map<TThemedElement, TColor> TextColors {
        {E::ttTabItemSelected, 0x111111}, {E::ttTabItemHot, 0x222222}, {E::ttTabItemNormal, 0x333333}};
};

enum class TLook { Plain, Themed };

constexpr int32_t StripWidth = 1000;
constexpr int32_t StripHeight = 28;
// Tabs start after the menu button; each is 180 pixels wide.
constexpr int32_t FirstTabLeft = 28;
constexpr int32_t TabWidth = 180;
constexpr QColor AddIconColour {255, 0, 0};
constexpr QColor CloseIconColour {0, 0, 255};
constexpr TColor OwnTabColor = 0x0080FF;

int32_t TabLeft(int32_t aPosition) {
    return FirstTabLeft + aPosition * TabWidth;
}

// The main window's strip over its body in an offscreen window, with three tabs (the first
// selected) and an icon library whose icons are squares of one colour on a transparent ground.
class TabStripLookFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FData.isValid());
        WriteIcon(4, AddIconColour);
        WriteIcon(50, CloseIconColour);
        FLibrary.SetPixelsPerInch(96);
        FPreviousStyle = TCustomUxTheme::SetActiveStyle(&Style);
    }

    void TearDown() override {
        delete Header;
        delete Body;
        (void)TCustomUxTheme::SetActiveStyle(FPreviousStyle);
    }

    void WriteIcon(int32_t aNumber, QColor aColour) const {
        const QString folder = FData.path() + QStringLiteral("/ImgResources/") +
                               QString::fromUtf16(TImgLibrary::DefaultLibraryName) + u'/';
        ASSERT_TRUE(QDir().mkpath(folder));
        QImage icon(16, 16, QImage::Format_ARGB32);
        icon.fill(Qt::transparent);
        QPainter(&icon).fillRect(QRect(4, 4, 8, 8), aColour);
        ASSERT_TRUE(icon.save(folder + TImgLibrary::IconFileName(aNumber), "PNG"));
    }

    void Build(TLook aLook, int32_t aTabs = 3, int32_t aWidth = StripWidth,
               const TImgLibrary* aLibrary = nullptr) {
        delete Header;
        delete Body;
        Window.resize(aWidth, 300);
        Header = new TBrowserTabHeader(&Window);
        Header->setGeometry(0, 0, aWidth, StripHeight);
        Body = new TBrowserTabBody(&Window);
        Body->setGeometry(0, StripHeight, aWidth, 300 - StripHeight);
        Header->SetTabBody(Body);
        Body->SetTabHeader(Header);
        Body->SetDestructionDelayMs(0);
        Header->SetImgLibrary(aLibrary != nullptr ? aLibrary : &FLibrary);
        // What a hub with a visual style of its own gives the strip.
        Header->SetCanUseThemes(aLook == TLook::Themed);
        // Widgets made after their window is shown need showing themselves.
        Header->show();
        Body->show();
        Window.show();
        Header->AfterConstruction();
        Header->AfterCreation();
        Body->AfterConstruction();
        Body->AfterCreation();
        for (int32_t i = 0; i < aTabs; ++i) {
            int32_t id = -1;
            int32_t position = -1;
            ASSERT_TRUE(Header->AddPageType(2, false, id, position, QString(), 0, false));
        }
        Header->ShowPageIndex(0);
        Header->SetLastHoverIdx(-1);
    }

    [[nodiscard]] QRgb Pixel(int32_t aX, int32_t aY) {
        Header->PaintTabs();
        return Header->BkgBitmap().pixel(aX, aY) | 0xFF000000;
    }

    // The grey copy of an icon colour, as the library makes it.
    [[nodiscard]] static QRgb Grey(QColor aColour) {
        QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
        pixel.fill(aColour);
        TImgLibrary::GrayscaleBitmap(pixel);
        return pixel.pixel(0, 0) | 0xFF000000;
    }

    TFlatStyle Style;
    TFakeKinds FKinds {{2}};
    QTemporaryDir FData;
    TImgLibrary FLibrary {FData.path() + u'/'};
    TStyleServices* FPreviousStyle = nullptr;
    QWidget Window;
    TBrowserTabHeader* Header = nullptr;
    TBrowserTabBody* Body = nullptr;
};

struct TProbeCase {
    const char* Name;
    std::function<void(TBrowserTabHeader&)> Prepare;
    int32_t X;
    int32_t Y;
    QRgb Plain;
    QRgb Themed;
};

TEST_F(TabStripLookFixture, EachStateOfTheStripShowsItsLook) {
    const QRgb white = qRgb(255, 255, 255);
    const QRgb buttonFace = RgbOfColor(clBtnFace);
    const QRgb own = RgbOfColor(OwnTabColor);
    const auto nothing = [](TBrowserTabHeader&) {};
    const auto colourSecond = [](TBrowserTabHeader& aHeader) { aHeader.SetTabColor(1, OwnTabColor); };
    const TProbeCase cases[] = {
        {.Name = "SelectedTab",
         .Prepare = nothing,
         .X = TabLeft(0) + 90,
         .Y = 5,
         .Plain = white,
         .Themed = RgbOfColor(TFlatStyle::Selected)},
        {.Name = "SelectedTabReachesTheFarEdge",
         .Prepare = nothing,
         .X = TabLeft(0) + 90,
         .Y = 1,
         .Plain = white,
         .Themed = RgbOfColor(TFlatStyle::Selected)},
        {.Name = "NormalTab",
         .Prepare = nothing,
         .X = TabLeft(1) + 90,
         .Y = 5,
         .Plain = buttonFace,
         .Themed = RgbOfColor(TFlatStyle::Normal)},
        // Themed, a tab not selected starts two pixels further from the edge: the pane shows.
        {.Name = "NormalTabIsSetBack",
         .Prepare = nothing,
         .X = TabLeft(1) + 90,
         .Y = 1,
         .Plain = buttonFace,
         .Themed = RgbOfColor(TFlatStyle::Pane)},
        {.Name = "HoveredTab",
         .Prepare = [](TBrowserTabHeader& aHeader) { aHeader.SetLastHoverIdx(2); },
         .X = TabLeft(2) + 90,
         .Y = 5,
         .Plain = RgbOfColor(0xE0E0E0),
         .Themed = RgbOfColor(TFlatStyle::Hot)},
        // Themed, a tab's own colour is a short bar under its caption; the tab keeps the style's look.
        {.Name = "ColouredTabBody",
         .Prepare = colourSecond,
         .X = TabLeft(1) + 90,
         .Y = 5,
         .Plain = own,
         .Themed = RgbOfColor(TFlatStyle::Normal)},
        {.Name = "ColouredTabBarMiddle",
         .Prepare = colourSecond,
         .X = TabLeft(1) + 90,
         .Y = 23,
         .Plain = own,
         .Themed = own},
        {.Name = "ColouredTabBeyondTheBar",
         .Prepare = colourSecond,
         .X = TabLeft(1) + 20,
         .Y = 23,
         .Plain = own,
         .Themed = RgbOfColor(TFlatStyle::Normal)},
        {.Name = "PlainTabHasNoBar",
         .Prepare = nothing,
         .X = TabLeft(1) + 90,
         .Y = 23,
         .Plain = buttonFace,
         .Themed = RgbOfColor(TFlatStyle::Normal)},
        {.Name = "StripBackground",
         .Prepare = nothing,
         .X = StripWidth - 40,
         .Y = 5,
         .Plain = white,
         .Themed = RgbOfColor(TFlatStyle::Pane)},
        {.Name = "MenuButtonUnderThePointer",
         .Prepare = [](TBrowserTabHeader& aHeader) { aHeader.SetLocation(10, 10); },
         .X = 2,
         .Y = 2,
         .Plain = RgbOfColor(0xE0E0E0),
         .Themed = RgbOfColor(TFlatStyle::PushButtonHot)},
    };
    for (const TLook look : {TLook::Plain, TLook::Themed}) {
        for (const TProbeCase& c : cases) {
            SCOPED_TRACE(std::string(look == TLook::Plain ? "Plain/" : "Themed/") + c.Name);
            Build(look);
            c.Prepare(*Header);
            EXPECT_EQ(Pixel(c.X, c.Y), look == TLook::Plain ? c.Plain : c.Themed);
        }
    }
}

TEST_F(TabStripLookFixture, GlyphsShowInColourOnlyUnderThePointer) {
    // The add button follows the three tabs; its 12-pixel icon is centred in it.
    const int32_t addCentreX = TabLeft(3) + 8 + 6;
    // The selected tab's close icon sits 4 pixels from its right edge, centred across the strip.
    const int32_t closeCentreX = TabLeft(0) + TabWidth - 1 - 4 - 6;
    const struct {
        const char* Name;
        std::function<void(TBrowserTabHeader&)> Prepare;
        int32_t X;
        int32_t Y;
        QRgb Colour;
    } cases[] = {
        {.Name = "AddButtonAlone",
         .Prepare = [](TBrowserTabHeader&) {},
         .X = addCentreX,
         .Y = 14,
         .Colour = Grey(AddIconColour)},
        {.Name = "AddButtonUnderThePointer",
         .Prepare = [](TBrowserTabHeader& aHeader) { aHeader.SetLastHoverIdx(3); },
         .X = addCentreX,
         .Y = 14,
         .Colour = AddIconColour.rgb()},
        {.Name = "CloseIconAlone",
         .Prepare = [](TBrowserTabHeader&) {},
         .X = closeCentreX,
         .Y = 14,
         .Colour = Grey(CloseIconColour)},
        {.Name = "CloseIconOfTheTabUnderThePointer",
         .Prepare = [](TBrowserTabHeader& aHeader) { aHeader.SetLocation(TabLeft(0) + 90, 14); },
         .X = closeCentreX,
         .Y = 14,
         .Colour = Grey(CloseIconColour)},
        {.Name = "CloseIconUnderThePointer",
         .Prepare = [=](TBrowserTabHeader& aHeader) { aHeader.SetLocation(closeCentreX, 14); },
         .X = closeCentreX,
         .Y = 14,
         .Colour = CloseIconColour.rgb()},
    };
    for (const TLook look : {TLook::Plain, TLook::Themed}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(look == TLook::Plain ? "Plain/" : "Themed/") + c.Name);
            Build(look);
            c.Prepare(*Header);
            EXPECT_EQ(Pixel(c.X, c.Y), c.Colour);
        }
    }
}

TEST_F(TabStripLookFixture, ScrollButtonsAreTheStylesPushButtonsHotUnderThePointer) {
    // Ten tabs in a 600-pixel strip: the forward button fills the strip's last 28 pixels.
    constexpr int32_t Width = 600;
    for (const TLook look : {TLook::Plain, TLook::Themed}) {
        SCOPED_TRACE(look == TLook::Plain ? "Plain" : "Themed");
        Build(look, 10, Width);
        ASSERT_GT(Header->ScrollOverflow(), 0);
        EXPECT_EQ(Pixel(Width - 2, 1), RgbOfColor(TFlatStyle::PushButton));
        Header->SetLocation(Width - 10, 14);
        EXPECT_EQ(Header->LastLocation(), TTabRow::ScrollForwardHorzLocation);
        EXPECT_EQ(Pixel(Width - 2, 1), RgbOfColor(TFlatStyle::PushButtonHot));
    }
}

TEST_F(TabStripLookFixture, ThemedTabTextTakesTheStylesColourForTheTabsState) {
    Build(TLook::Themed);
    Header->SetLastHoverIdx(1);
    const struct {
        const char* Name;
        int32_t Position;
        TColor Color;
    } cases[] = {
        {.Name = "Selected", .Position = 0, .Color = 0x111111},
        {.Name = "Hovered", .Position = 1, .Color = 0x222222},
        {.Name = "Normal", .Position = 2, .Color = 0x333333},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Header->GetTabTextColor(-1, c.Position), c.Color);
    }
    // A style without tab text colours leaves the strip's own, readable on the tab.
    Style.TextColors.clear();
    EXPECT_EQ(Header->GetTabTextColor(-1, 2), TTabHeader::ContrastColor(clBtnFace, clWindowText));
}

TEST_F(TabStripLookFixture, EveryFifthHoverPollStepsTheBusyAnimations) {
    Build(TLook::Plain);
    std::vector<TFakePanel*> panels;
    for (int32_t position = 0; position < 3; ++position) {
        const int32_t id = Header->TabInfo(Header->SearchTabInfoIndex(position))->PageID();
        const auto* page = qobject_cast<TBrowserTabPage*>(Body->PageOfID(id));
        ASSERT_NE(page, nullptr);
        panels.push_back(dynamic_cast<TFakePanel*>(page->Panel()));
        ASSERT_NE(panels.back(), nullptr);
    }
    const int32_t steps[] = {0, 0, 0, 0, 1, 1, 1, 1, 1, 2};
    for (size_t poll = 0; poll < std::size(steps); ++poll) {
        Header->RefreshIfNeeded();
        for (const TFakePanel* panel : panels)
            EXPECT_EQ(panel->WaitStatus(), steps[poll]) << "after poll " << poll + 1;
    }
    // A strip that is being destroyed steps nothing on.
    Header->SetDestroyingBrowser(true);
    for (int32_t poll = 0; poll < 5; ++poll)
        Header->RefreshIfNeeded();
    EXPECT_EQ(panels.front()->WaitStatus(), 2);
}

TEST_F(TabStripLookFixture, ClosingTheOtherTabsLeavesTheStripRedrawn) {
    Build(TLook::Plain);
    // The pointer rests over the page, so closing moves no hover that would redraw the strip anyway.
    QCursor::setPos(Window.mapToGlobal(QPoint(StripWidth / 2, 200)));
    // The oldest tab is the one kept.
    Header->ShowPageIndex(0);
    Header->PaintTabs();
    ASSERT_EQ(Pixel(TabLeft(2) + 90, 5), RgbOfColor(clBtnFace)) << "the third tab is drawn";
    Header->ClosedOtherTabs();
    ASSERT_TRUE(SpinUntil([&] { return Header->VisibleTabCount() == 1; }));
    // Where the second and third tabs were, the strip's background shows.
    const QImage& strip = Header->BkgBitmap();
    EXPECT_EQ(strip.pixel(TabLeft(1) + 90, 5) | 0xFF000000, qRgb(255, 255, 255));
    EXPECT_EQ(strip.pixel(TabLeft(2) + 90, 5) | 0xFF000000, qRgb(255, 255, 255));
}

// The strip in both looks, with the program's own icons and the themed look drawn by the Qt style in
// use, saved beside the build.
TEST_F(TabStripLookFixture, BothLooksAreSavedAsAPicture) {
    (void)TCustomUxTheme::SetActiveStyle(FPreviousStyle);
    // A data folder of its own: the library makes the default icons there from the desktop's theme.
    const QTemporaryDir programData;
    ASSERT_TRUE(programData.isValid());
    TImgLibrary icons(programData.path() + u'/');
    icons.SetPixelsPerInch(96);
    QImage picture(StripWidth, 2 * StripHeight, QImage::Format_RGB32);
    QPainter painter(&picture);
    for (const TLook look : {TLook::Plain, TLook::Themed}) {
        Build(look, 3, StripWidth, &icons);
        Header->SetTabColor(1, OwnTabColor);
        Header->SetLastHoverIdx(2);
        Header->PaintTabs();
        painter.drawImage(QPoint(0, look == TLook::Plain ? 0 : StripHeight), Header->BkgBitmap(),
                          QRect(0, 0, StripWidth, StripHeight));
    }
    painter.end();
    const QString folder = TestPath(CORVALUNE_BUILD_DIR) + QStringLiteral("/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/tab-strip.png");
    ASSERT_TRUE(picture.save(file, "PNG"));
    // The coloured tab shows its colour in the plain look.
    EXPECT_EQ(QImage(file).pixel(TabLeft(1) + 90, 5), RgbOfColor(OwnTabColor));
}

} // namespace
