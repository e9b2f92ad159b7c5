/*
 * Checks which themed elements, rectangles and colours the theme painters ask a style for. A fake
 * style is installed as the active one; it paints nothing, records each drawing request and
 * answers colours and sizes from values the tests set. The painters are static and reach the style
 * through shared state, so the fixture puts the earlier style back after each test. Since the fake
 * leaves the image alone, pixels that change come from the painters themselves, such as the focus
 * rectangle or the fallback fill.
 */
#include "ui/CustomUxTheme.h"

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <vector>

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include "platform/gui/Canvas.h"
#include "support/Printers.h"

using plat::RECT;
using plat::TCanvas;
using E = TThemedElement;

namespace {

struct TDrawn {
    TThemedElement Element;
    RECT Rect;
    // Empty when the painter passed a null clip pointer, which differs from passing an empty
    // rectangle.
    std::optional<RECT> Clip;
    friend bool operator==(const TDrawn&, const TDrawn&) = default;
    friend std::ostream& operator<<(std::ostream& aStream, const TDrawn& aDrawn) {
        aStream << "element " << int(aDrawn.Element) << " (" << aDrawn.Rect.left << "," << aDrawn.Rect.top
                << "," << aDrawn.Rect.right << "," << aDrawn.Rect.bottom << ")";
        if (aDrawn.Clip)
            aStream << " clip (" << aDrawn.Clip->left << "," << aDrawn.Clip->top << "," << aDrawn.Clip->right
                    << "," << aDrawn.Clip->bottom << ")";
        return aStream;
    }
};

// A style that records what it is asked to draw and answers the colours it is given.
class TFakeStyle final : public TStyleServices {
public:
    // A request is recorded even when the answer is false, so a refused element still appears in
    // the list.
    bool DrawElement(TCanvas& /*aCanvas*/, TThemedElement aElement, const RECT& aRect,
                     const RECT* aClip) override {
        Events.push_back("element");
        // The clip is copied because the pointer need not stay valid after the call.
        Drawn.push_back({aElement, aRect, aClip != nullptr ? std::optional<RECT>(*aClip) : std::nullopt});
        return !CannotDraw.contains(aElement);
    }
    bool DrawText(TCanvas& /*aCanvas*/, TThemedElement aElement, const RECT& aRect, const QString& /*aText*/,
                  uint32_t /*aFlags*/, TColor aColor) override {
        Drawn.push_back({aElement, aRect, std::nullopt});
        TextColors.push_back(aColor);
        return true;
    }
    // A missing entry returns false and leaves the colour untouched, which makes the getters take
    // their fallback.
    bool GetElementColor(TThemedElement aElement, TElementColor aKind, TColor& aColor) override {
        const auto found = ElementColors.find({aElement, aKind});
        if (found == ElementColors.end())
            return false;
        aColor = found->second;
        return true;
    }
    // This and the next two answers use separate bases, 0x100, 0x200 and 0x300 or 0x400, so a
    // returned colour tells which question was asked.
    TColor GetStyleColor(TStyleColor aColor) override { return 0x100 + TColor(aColor); }
    TColor GetStyleFontColor(TStyleFont aFont) override { return 0x200 + TColor(aFont); }
    TColor GetSystemColor(TColor aColor) override { return aColor == clMenu ? 0x300 : 0x400; }
    // Only the normal track bar thumb has a size, and a height of 0 stands for a style that knows
    // none.
    bool GetElementSize(TThemedElement aElement, plat::SIZE& aSize) override {
        if (aElement != E::ttbThumbNormal || ThumbHeight == 0)
            return false;
        aSize = {10, ThumbHeight};
        return true;
    }
    bool HasTransparentParts(TThemedElement /*aElement*/) override { return Transparent; }
    void DrawParentBackground(uint32_t /*aHandle*/, TCanvas& /*aCanvas*/, const RECT& /*aRect*/) override {
        Events.push_back("parent");
    }

    std::vector<TDrawn> Drawn;
    // Keeps the order of parent background and elements, which the list of drawn elements cannot
    // show. Text is not logged here.
    std::vector<const char*> Events;
    std::vector<TColor> TextColors;
    std::map<std::pair<TThemedElement, TElementColor>, TColor> ElementColors;
    std::set<TThemedElement> CannotDraw;
    int32_t ThumbHeight = 0;
    bool Transparent = false;
};

class CustomUxThemeTest : public testing::Test {
protected:
    void SetUp() override {
        FImage.fill(Qt::white);
        // SetActiveStyle returns the style it replaces, which is kept for restoring.
        FPrevious = TCustomUxTheme::SetActiveStyle(&FStyle);
    }
    // The fake is a member of the fixture and dies with it, so it must not remain the active
    // style.
    void TearDown() override { TCustomUxTheme::SetActiveStyle(FPrevious); }

    // Reduces the log to the elements in drawing order, for tests that do not care about
    // rectangles.
    [[nodiscard]] std::vector<TThemedElement> Elements() const {
        std::vector<TThemedElement> elements;
        for (const TDrawn& drawn : FStyle.Drawn)
            elements.push_back(drawn.Element);
        return elements;
    }

    TFakeStyle FStyle;
    TStyleServices* FPrevious = nullptr;
    QImage FImage {120, 40, QImage::Format_RGB32};
};

constexpr RECT R {0, 0, 15, 15};

// Lets the table use plain numbers: 0 for left, 1 for top, 2 for right and 3 for bottom.
TTabPosition Position(int32_t aValue) {
    return static_cast<TTabPosition>(aValue);
}

struct TStateCase {
    const char* Name;
    std::function<void(TCanvas&)> Paint;
    std::vector<TThemedElement> Expected;
};

// When several states are set at once, one wins, and the order depends on the painter. For edits
// it is disabled, focused, hot; for buttons it is disabled, clicked, hot, focused. An empty list
// means that the painter must not ask the style at all.
TEST_F(CustomUxThemeTest, PaintersPickTheElementOfTheFirstStateThatHolds) {
    using T = TCustomUxTheme;
    // The flags are positional and their order differs between painters. After the clip flag, an
    // edit takes focused, hot, disabled; a button takes disabled, clicked, focused, hot. The last
    // number of an edit selects the scroll bars: 1 vertical, 2 horizontal, 3 both, and 4 has
    // neither bit and so draws none. Focus alone makes a combo button look hot and a push button
    // look defaulted, while a header ignores it.
    const TStateCase cases[] = {
        {"EditBothBarsFocusedBeatsHot",
         [](TCanvas& c) { T::DrawEditBkg(R, R, c, false, true, true, false, 3); },
         {E::teEditBorderHVScrollFocused}},
        {"EditBothBarsDisabledBeatsAll",
         [](TCanvas& c) { T::DrawEditBkg(R, R, c, false, true, true, true, 3); },
         {E::teEditBorderHVScrollDisabled}},
        {"EditVerticalHot",
         [](TCanvas& c) { T::DrawEditBkg(R, R, c, false, false, true, false, 1); },
         {E::teEditBorderVScrollHot}},
        {"EditHorizontalNormal",
         [](TCanvas& c) { T::DrawEditBkg(R, R, c, false, false, false, false, 2); },
         {E::teEditBorderHScrollNormal}},
        {"EditOtherBitsNoBars",
         [](TCanvas& c) { T::DrawEditBkg(R, R, c, false, false, false, false, 4); },
         {E::teEditBorderNoScrollNormal}},
        {"ButtonHotBeatsFocused",
         [](TCanvas& c) { T::DrawButtonBkg(R, R, c, false, false, false, true, true, nullptr); },
         {E::tbPushButtonHot}},
        {"ButtonFocusedIsDefaulted",
         [](TCanvas& c) { T::DrawButtonBkg(R, R, c, false, false, false, true, false, nullptr); },
         {E::tbPushButtonDefaulted}},
        {"ButtonClickedBeatsHot",
         [](TCanvas& c) { T::DrawButtonBkg(R, R, c, false, false, true, false, true, nullptr); },
         {E::tbPushButtonPressed}},
        {"ButtonDisabledBeatsClicked",
         [](TCanvas& c) { T::DrawButtonBkg(R, R, c, false, true, true, true, true, nullptr); },
         {E::tbPushButtonDisabled}},
        {"CheckBoxCheckedDisabledBeatsHot",
         [](TCanvas& c) { T::DrawCheckBoxBkg(R, R, c, false, true, true, true); },
         {E::tbCheckBoxCheckedDisabled}},
        {"CheckBoxUncheckedHot",
         [](TCanvas& c) { T::DrawCheckBoxBkg(R, R, c, false, false, false, true); },
         {E::tbCheckBoxUncheckedHot}},
        {"RadioCheckedNormal",
         [](TCanvas& c) { T::DrawRadioButtonBkg(R, R, c, false, false, true, false); },
         {E::tbRadioButtonCheckedNormal}},
        {"RadioUncheckedDisabled",
         [](TCanvas& c) { T::DrawRadioButtonBkg(R, R, c, false, true, false, true); },
         {E::tbRadioButtonUncheckedDisabled}},
        {"ComboButtonFocusedLooksHot",
         [](TCanvas& c) { T::DrawComboBoxBtnBkg(R, R, c, false, false, true, false, false); },
         {E::tcDropDownButtonHot}},
        {"ComboButtonClicked",
         [](TCanvas& c) { T::DrawComboBoxBtnBkg(R, R, c, false, true, true, true, false); },
         {E::tcDropDownButtonPressed}},
        {"ListBoxWithBarFocused",
         [](TCanvas& c) { T::DrawListBoxBkg(R, R, c, false, true, false, false, true); },
         {E::teEditBorderVScrollFocused}},
        {"ListViewWithoutBar",
         [](TCanvas& c) { T::DrawListViewBkg(R, R, c, false, false, false, false, false); },
         {E::teEditBorderNoScrollNormal}},
        {"ListViewItemFocused",
         [](TCanvas& c) { T::DrawListViewItemBkg(R, R, c, false, true, false); },
         {E::tlListItemSelected}},
        {"ListViewItemNotFocused",
         [](TCanvas& c) { T::DrawListViewItemBkg(R, R, c, false, false, false); },
         {E::tlListItemSelectedNotFocus}},
        {"HeaderPressedBeatsHot",
         [](TCanvas& c) { T::DrawHeaderBkg(R, R, c, false, true, true, true); },
         {E::thHeaderItemPressed}},
        {"HeaderFocusIgnored",
         [](TCanvas& c) { T::DrawHeaderBkg(R, R, c, false, true, false, false); },
         {E::thHeaderItemNormal}},
        {"HeaderLeftHot",
         [](TCanvas& c) { T::DrawHeaderLeftBkg(R, R, c, false, false, true, false); },
         {E::thHeaderItemLeftHot}},
        {"HeaderRightPressed",
         [](TCanvas& c) { T::DrawHeaderRightBkg(R, R, c, false, false, false, true); },
         {E::thHeaderItemRightPressed}},
        {"HeaderArrowUpBeatsDown",
         [](TCanvas& c) { T::DrawHeaderArrowBkg(R, R, c, false, true, true); },
         {E::thHeaderSortArrowSortedUp}},
        {"HeaderArrowDown",
         [](TCanvas& c) { T::DrawHeaderArrowBkg(R, R, c, false, false, true); },
         {E::thHeaderSortArrowSortedDown}},
        {"HeaderArrowNeitherDrawsNothing",
         [](TCanvas& c) { T::DrawHeaderArrowBkg(R, R, c, false, false, false); },
         {}},
        {"TabLeftSelected",
         [](TCanvas& c) { T::DrawTabItemBkg(R, R, c, false, Position(0), true, true); },
         {E::ttTabItemLeftEdgeSelected}},
        {"TabTopHot",
         [](TCanvas& c) { T::DrawTabItemBkg(R, R, c, false, Position(1), false, true); },
         {E::ttTabItemHot}},
        {"TabRightNormal",
         [](TCanvas& c) { T::DrawTabItemBkg(R, R, c, false, Position(2), false, false); },
         {E::ttTabItemRightEdgeNormal}},
        {"TabBottomHot",
         [](TCanvas& c) { T::DrawTabItemBkg(R, R, c, false, Position(3), false, true); },
         {E::ttTabItemBothEdgeHot}},
        {"TabPane", [](TCanvas& c) { T::DrawTabPaneBkg(R, R, c, false); }, {E::ttPane}},
        {"Gripper", [](TCanvas& c) { T::DrawGripper(R, R, c, false); }, {E::tsGripper}},
        {"GripperPane", [](TCanvas& c) { T::DrawGripperPane(R, R, c, false); }, {E::tsGripperPane}},
        {"MenuItemSelected",
         [](TCanvas& c) { T::DrawMenuPopupItemBkg(R, nullptr, c, true); },
         {E::tmPopupItemHot}},
        {"MenuItemNormal",
         [](TCanvas& c) { T::DrawMenuPopupItemBkg(R, nullptr, c, false); },
         {E::tmPopupItemNormal}},
        {"MenuBorders", [](TCanvas& c) { T::DrawMenuPopupBordersBkg(R, nullptr, c); }, {E::tmPopupBorders}},
        {"SizeBoxOnlyWhenAsked", [](TCanvas& c) { T::DrawSizeBoxScrollBarBkg(R, R, c, false, false); }, {}},
        {"SizeBox",
         [](TCanvas& c) { T::DrawSizeBoxScrollBarBkg(R, R, c, false, true); },
         {E::tsSizeBoxHalfBottomRightAlign}},
    };
    for (const TStateCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The fake style lives as long as the test, so requests of the previous case would
        // otherwise be counted again.
        FStyle.Drawn.clear();
        TCanvas canvas(FImage);
        c.Paint(canvas);
        EXPECT_EQ(Elements(), c.Expected);
    }
}

TEST_F(CustomUxThemeTest, ElementAndClipRectanglesGrowByOneAndClipIsRestored) {
    TCanvas canvas(FImage);
    // Taken before painting, so that the last check can tell whether a painter left its clip on
    // the canvas.
    const RECT clipBefore = canvas.GetClipBox();
    TCustomUxTheme::DrawEditBkg({10, 10, 29, 19}, {0, 0, 14, 14}, canvas, true, false, false, false, 0);
    TCustomUxTheme::DrawEditBkg({10, 10, 29, 19}, {0, 0, 14, 14}, canvas, false, false, false, false, 0);
    ASSERT_EQ(FStyle.Drawn.size(), 2u);
    // Callers pass inclusive edges and the style gets exclusive ones: right 29 becomes 30, bottom
    // 19 becomes 20, and the clip's 14 becomes 15.
    EXPECT_EQ(FStyle.Drawn[0],
              (TDrawn {E::teEditBorderNoScrollNormal, {10, 10, 30, 20}, RECT {0, 0, 15, 15}}));
    // The same call with the clip flag off: the clip rectangle is ignored and the style gets a
    // null pointer.
    EXPECT_EQ(FStyle.Drawn[1], (TDrawn {E::teEditBorderNoScrollNormal, {10, 10, 30, 20}, std::nullopt}));
    EXPECT_EQ(canvas.GetClipBox(), clipBefore);
}

TEST_F(CustomUxThemeTest, ComboBoxPlacesItsButtonAndFocusRectangle) {
    // Starts at a value that no valid result has, so an output that was never written is noticed.
    int32_t buttonLeft = -1;
    {
        TCanvas canvas(FImage);
        TCustomUxTheme::DrawComboBoxBkg({0, 0, 99, 19}, {}, canvas, false, false, true, false, false, 17,
                                        buttonLeft);
    }
    // The button reaches from 84 to the exclusive edge 100, so it is 16 columns wide for the 17
    // passed in.
    EXPECT_EQ(buttonLeft, 84);
    EXPECT_EQ(FStyle.Drawn,
              (std::vector<TDrawn> {{E::tcReadOnlyHot, {0, 0, 100, 20}, std::nullopt},
                                    {E::tcDropDownButtonRightHot, {84, 0, 100, 20}, std::nullopt}}));
    // The focus rectangle (3, 3, 81, 17) inverts dots on its outline and nothing outside it.
    const auto inverted = [this](int aX, int aY) { return FImage.pixel(aX, aY) != 0xFFFFFFFF; };
    bool topDotted = false;
    for (int x = 0; x < 100; ++x) {
        EXPECT_FALSE(inverted(x, 2)) << x;
        topDotted = topDotted || inverted(x, 3);
        // The right edge 81 is exclusive and lies three pixels before the button at 84, so column
        // 80 is the last that may change.
        if (x < 3 || x > 80) {
            EXPECT_FALSE(inverted(x, 3)) << x;
        }
    }
    // Asks for at least one dot on the top line and leaves open which columns the pattern hits.
    EXPECT_TRUE(topDotted);
}

TEST_F(CustomUxThemeTest, ComboBoxDisabledDrawsNoFocus) {
    int32_t buttonLeft = -1;
    {
        TCanvas canvas(FImage);
        TCustomUxTheme::DrawComboBoxBkg({0, 0, 99, 19}, {}, canvas, false, true, true, true, true, 17,
                                        buttonLeft);
    }
    // Disabled wins over the other flags, which are set as well, for both the field and its
    // button.
    EXPECT_EQ(Elements(), (std::vector {E::tcReadOnlyDisabled, E::tcDropDownButtonRightDisabled}));
    EXPECT_EQ(FImage.pixel(10, 3), 0xFFFFFFFFu);
}

TEST_F(CustomUxThemeTest, ProgressChunkFollowsTheProgress) {
    struct TCase {
        const char* Name;
        float Progress;
        std::vector<TDrawn> Expected;
    };
    // Unlike the other painters, the progress bar hands its rectangle on as it is, without growing
    // it by one. The chunk's right edge scales with it: half of 99 is 49.5 and becomes 50, full
    // gives 99, and at zero no chunk is drawn.
    const RECT bar {0, 0, 99, 9};
    const TCase cases[] = {
        {"Empty", 0.0f, {{E::tpBar, bar, std::nullopt}}},
        {"Half", 0.5f, {{E::tpBar, bar, std::nullopt}, {E::tpChunk, {0, 0, 50, 9}, std::nullopt}}},
        {"Full", 1.0f, {{E::tpBar, bar, std::nullopt}, {E::tpChunk, {0, 0, 99, 9}, std::nullopt}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FStyle.Drawn.clear();
        TCanvas canvas(FImage);
        TCustomUxTheme::DrawProgressBar(bar, 0, canvas, c.Progress);
        EXPECT_EQ(FStyle.Drawn, c.Expected);
    }
    // For an element with transparent parts the parent's background has to be painted first;
    // painted later it would cover the bar.
    FStyle.Transparent = true;
    // The cases above logged their own elements, which must not mix with the order checked here.
    FStyle.Events.clear();
    TCanvas canvas(FImage);
    TCustomUxTheme::DrawProgressBar(bar, 7, canvas, 0.0f);
    EXPECT_EQ(FStyle.Events, (std::vector<const char*> {"parent", "element"}));
}

TEST_F(CustomUxThemeTest, ScrollBarsDrawTrackButtonsAndThumbInOrder) {
    struct TCase {
        const char* Name;
        bool Vertical;
        bool Disabled;
        std::vector<TThemedElement> Expected;
    };
    // The track comes first because it reaches under both buttons, and the thumb comes last so
    // that it lies on top of the track.
    const TCase cases[] = {
        {"VerticalNormal",
         true,
         false,
         {E::tsUpperTrackVertNormal, E::tsArrowBtnUpNormal, E::tsArrowBtnDownNormal,
          E::tsThumbBtnVertNormal}},
        {"VerticalDisabled",
         true,
         true,
         {E::tsUpperTrackVertDisabled, E::tsArrowBtnUpDisabled, E::tsArrowBtnDownDisabled,
          E::tsThumbBtnVertDisabled}},
        {"HorizontalNormal",
         false,
         false,
         {E::tsUpperTrackHorzNormal, E::tsArrowBtnLeftNormal, E::tsArrowBtnRightNormal,
          E::tsThumbBtnHorzNormal}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FStyle.Drawn.clear();
        TCanvas canvas(FImage);
        // Hot and focused change nothing.
        if (c.Vertical)
            TCustomUxTheme::DrawVertScrollBarBkg({}, {0, 0, 15, 15}, {0, 84, 15, 99}, {0, 30, 15, 49}, canvas,
                                                 false, true, true, c.Disabled);
        else
            TCustomUxTheme::DrawHorizScrollBarBkg({}, {0, 0, 15, 15}, {84, 0, 99, 15}, {30, 0, 49, 15},
                                                  canvas, false, true, true, c.Disabled);
        EXPECT_EQ(Elements(), c.Expected);
        // Stops the test before the fixed indices below are used on a list that is too short.
        ASSERT_EQ(FStyle.Drawn.size(), 4u);
        // The track has no rectangle of its own in the call. It spans from the start of the first
        // button to the end of the second, 0 to 99, and grows by one to 100.
        EXPECT_EQ(FStyle.Drawn[0].Rect, c.Vertical ? (RECT {0, 0, 16, 100}) : (RECT {0, 0, 100, 16}));
        EXPECT_EQ(FStyle.Drawn[3].Rect, c.Vertical ? (RECT {0, 30, 16, 50}) : (RECT {30, 0, 50, 16}));
    }
}

TEST_F(CustomUxThemeTest, ColourGettersFallBackWhenTheStyleGivesNone) {
    // The arguments are selected and hot. Without a colour from the style the answer is clNone.
    EXPECT_EQ(TCustomUxTheme::GetTabTextColor(true, true), clNone);
    FStyle.ElementColors[{E::ttTabItemHot, TElementColor::ecTextColor}] = 0x123456;
    EXPECT_EQ(TCustomUxTheme::GetTabTextColor(false, true), 0x123456);
    EXPECT_EQ(TCustomUxTheme::GetTabTextColor(true, true), clNone) << "selected asks the selected element";

    EXPECT_EQ(TCustomUxTheme::GetPanelBkgColor(), ColorToRGB(clBtnFace));
    EXPECT_EQ(TCustomUxTheme::GetEditBkgColor(), clNone);
    // 0x300 is what the fake returns for clMenu only, so the menu background is taken from that
    // system colour.
    EXPECT_EQ(TCustomUxTheme::GetMenuItemBkgColor(), 0x300);
    EXPECT_EQ(TCustomUxTheme::GetMenuItemTextColor(true), 0x200 + TColor(TStyleFont::sfPopupMenuItemTextHot));
    EXPECT_EQ(TCustomUxTheme::GetListViewBkgColor(), 0x100 + TColor(TStyleColor::scListView));

    TCanvas canvas(FImage);
    // The fake still reports no thumb size, and the getter turns that into 0 instead of an
    // undefined height.
    EXPECT_EQ(TCustomUxTheme::GetTrackBarThumbHeight(canvas), 0);
    FStyle.ThumbHeight = 21;
    EXPECT_EQ(TCustomUxTheme::GetTrackBarThumbHeight(canvas), 21);
}

TEST_F(CustomUxThemeTest, PanelFallsBackToAFillWhenTheStyleCannotDrawIt) {
    // The fake now answers false for this element, which is the painter's signal to fill the area
    // itself.
    FStyle.CannotDraw.insert(E::tpPanelBackground);
    FStyle.ElementColors[{E::tpPanelBackground, TElementColor::ecFillColor}] = 0x0000FF; // red
    {
        TCanvas canvas(FImage);
        TCustomUxTheme::DrawPanelBkg({0, 0, 9, 9}, {}, canvas, false);
    }
    // The red TColor 0x0000FF reads back as 0xFFFF0000 because the two formats order their bytes
    // differently. The pixel at (30, 30) lies outside the panel and must stay white.
    EXPECT_EQ(FImage.pixel(5, 5), 0xFFFF0000u);
    EXPECT_EQ(FImage.pixel(30, 30), 0xFFFFFFFFu);
}

TEST_F(CustomUxThemeTest, WithoutAStyleNothingIsDrawn) {
    // Replaces the fake for this test only; TearDown still restores the style saved in SetUp.
    TCustomUxTheme::SetActiveStyle(nullptr);
    {
        TCanvas canvas(FImage);
        TCustomUxTheme::DrawPanelBkg({0, 0, 9, 9}, {}, canvas, false);
        TCustomUxTheme::DrawProgressBar({0, 0, 9, 9}, 0, canvas, 1.0f);
    }
    // Checks both ways of drawing: no request reached the fake, and the painters did not fill the
    // image on their own either.
    EXPECT_TRUE(FStyle.Drawn.empty());
    EXPECT_EQ(FImage.pixel(5, 5), 0xFFFFFFFFu);
    EXPECT_EQ(TCustomUxTheme::GetTabTextColor(false, false), clNone);
}

} // namespace
