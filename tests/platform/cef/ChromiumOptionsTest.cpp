/*
 * Checks how a browser's options turn into what Qt WebEngine understands: page attributes, a
 * background colour and a page layout for PDF output. The options are plain values, so the cases
 * run from tables and need no browser, profile or event loop. The first test fixes the starting
 * values, and the later ones change a single aspect at a time and compare the result with it.
 * Options left at their default produce no attribute at all, which is what lets the profile's own
 * setting hold.
 */
#include <QSizeF>

#include <gtest/gtest.h>

#include "platform/cef/ChromiumOptions.h"

using plat::TCefPdfPrintMarginType;
using plat::TCefState;
using plat::TChromiumFontOptions;
using plat::TChromiumOptions;
using plat::TPDFPrintOptions;

namespace {

// An empty attribute list matters more here than the single values: an attribute written with its
// usual value would still override the profile, while one that is absent cannot.
TEST(ChromiumOptions, NewOptionsLeaveEverythingToTheProfile) {
    const TChromiumOptions options;
    EXPECT_TRUE(options.PageAttributes().empty());
    EXPECT_EQ(options.WindowlessFrameRate, 30);
    EXPECT_EQ(options.BackgroundColor, 0U);
    const TChromiumFontOptions fonts;
    EXPECT_EQ(fonts.DefaultFontSize, 0);
    EXPECT_EQ(fonts.RemoteFonts, TCefState::STATE_DEFAULT);
    const TPDFPrintOptions pdf;
    EXPECT_EQ(pdf.scale_factor, 100);
    EXPECT_EQ(pdf.margin_type, TCefPdfPrintMarginType::PDF_PRINT_MARGIN_DEFAULT);
    EXPECT_FALSE(pdf.landscape || pdf.backgrounds_enabled || pdf.header_footer_enabled || pdf.selection_only);
}

// The top byte of a colour is its opacity. The browser's colour is used when it is opaque,
// otherwise the runtime's when that is opaque, otherwise 0. So 0x00102030 over 0xFF405060 gives
// 0xFF405060: the browser's colour has parts but an opacity of 0, and it counts as not set.
TEST(ChromiumOptions, ABrowserShowsItsOwnBackgroundElseTheRuntimesOpaqueOne) {
    struct TCase {
        uint32_t Browser;
        uint32_t Runtime;
        uint32_t Shown;
    };
    const TCase cases[] = {
        // The program's start: no colour of the browser's, the runtime's opaque white.
        {0, 0xFFFFFFFF, 0xFFFFFFFF},
        {0xFF102030, 0xFFFFFFFF, 0xFF102030},
        {0x00102030, 0xFF405060, 0xFF405060},
        // A transparent runtime colour leaves the page's own.
        {0, 0x00405060, 0},
        {0, 0, 0},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(plat::BrowserBackgroundColor(c.Browser, c.Runtime), c.Shown)
            << std::hex << c.Browser << " over " << c.Runtime;
}

// One option is set at a time and exactly one attribute, or none, has to come out. This catches an
// option wired to the wrong attribute as well as one that sets two.
TEST(ChromiumOptions, EachStateSetsItsPageAttribute) {
    using TAttribute = QWebEngineSettings::WebAttribute;
    struct TCase {
        // A pointer to member lets the table name the option itself, so one loop can set any of
        // them on a fresh object.
        TCefState TChromiumOptions::*State;
        // -1 for a state Qt WebEngine has no attribute of.
        int Attribute;
    };
    const TCase cases[] = {
        {&TChromiumOptions::Javascript, QWebEngineSettings::JavascriptEnabled},
        {&TChromiumOptions::JavascriptCloseWindows, -1},
        {&TChromiumOptions::JavascriptAccessClipboard, QWebEngineSettings::JavascriptCanAccessClipboard},
        {&TChromiumOptions::JavascriptDomPaste, QWebEngineSettings::JavascriptCanPaste},
        {&TChromiumOptions::Plugins, QWebEngineSettings::PluginsEnabled},
        {&TChromiumOptions::UniversalAccessFromFileUrls, QWebEngineSettings::LocalContentCanAccessRemoteUrls},
        {&TChromiumOptions::FileAccessFromFileUrls, QWebEngineSettings::LocalContentCanAccessFileUrls},
        {&TChromiumOptions::WebSecurity, -1},
        {&TChromiumOptions::ImageLoading, QWebEngineSettings::AutoLoadImages},
        {&TChromiumOptions::ImageShrinkStandaloneToFit, -1},
        {&TChromiumOptions::TextAreaResize, -1},
        {&TChromiumOptions::TabToLinks, QWebEngineSettings::LinksIncludedInFocusChain},
        {&TChromiumOptions::LocalStorage, QWebEngineSettings::LocalStorageEnabled},
        {&TChromiumOptions::Databases, -1},
        {&TChromiumOptions::ApplicationCache, -1},
        {&TChromiumOptions::Webgl, QWebEngineSettings::WebGLEnabled},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The default state is not in this list because the first test covers it: untouched
        // options give an empty list.
        for (const TCefState state : {TCefState::STATE_ENABLED, TCefState::STATE_DISABLED}) {
            TChromiumOptions options;
            options.*cases[i].State = state;
            const auto attributes = options.PageAttributes();
            if (cases[i].Attribute < 0) {
                EXPECT_TRUE(attributes.empty()) << "state " << i;
                continue;
            }
            // This has to stop the test when it fails, since the next lines read element 0.
            ASSERT_EQ(attributes.size(), 1U) << "state " << i;
            EXPECT_EQ(attributes[0].first, static_cast<TAttribute>(cases[i].Attribute)) << "state " << i;
            EXPECT_EQ(attributes[0].second, state == TCefState::STATE_ENABLED) << "state " << i;
        }
    }
}

// A layout is built from sizes in micrometres and margins in points, and compared in millimetres.
// A page size needs both sides: with a width of 100000 and no height the layout falls back to A4.
// The custom margins are read for the custom margin type alone.
TEST(ChromiumOptions, PdfOptionsGiveThePageLayout) {
    // An inch has 25.4 mm and 72 points, so a margin of 18 points is 6.35 mm and one of 72 points
    // is 25.4 mm.
    constexpr double MmPerPoint = 25.4 / 72.0;
    struct TCase {
        const char* Name;
        TPDFPrintOptions Options;
        QSizeF PageMm;
        QPageLayout::Orientation Orientation;
        QMarginsF MarginsMm;
    };
    const TCase cases[] = {
        {"new options: A4 with 1 cm margins",
         {},
         QSizeF(210, 297),
         QPageLayout::Portrait,
         QMarginsF(10, 10, 10, 10)},
        {"letter in micrometres, landscape, no margins",
         {.page_width = 215900,
          .page_height = 279400,
          .margin_type = TCefPdfPrintMarginType::PDF_PRINT_MARGIN_NONE,
          .landscape = true},
         QSizeF(215.9, 279.4),
         QPageLayout::Landscape,
         QMarginsF()},
        {"one side missing falls back to A4, minimum margins are none",
         {.page_width = 100000, .margin_type = TCefPdfPrintMarginType::PDF_PRINT_MARGIN_MINIMUM},
         QSizeF(210, 297),
         QPageLayout::Portrait,
         QMarginsF()},
        {"custom margins in points, a negative one taken as 0",
         {.margin_top = 72,
          .margin_right = 36,
          .margin_bottom = -5,
          .margin_left = 18,
          .margin_type = TCefPdfPrintMarginType::PDF_PRINT_MARGIN_CUSTOM},
         QSizeF(210, 297),
         QPageLayout::Portrait,
         QMarginsF(18 * MmPerPoint, 25.4, 36 * MmPerPoint, 0)},
        {"custom margins are unused for the default type",
         {.margin_top = 72, .margin_right = 72, .margin_bottom = 72, .margin_left = 72},
         QSizeF(210, 297),
         QPageLayout::Portrait,
         QMarginsF(10, 10, 10, 10)},
    };
    for (const TCase& c : cases) {
        const QPageLayout layout = c.Options.PageLayout();
        EXPECT_TRUE(layout.isValid()) << c.Name;
        // The page size is that of the upright sheet whatever the orientation, so the landscape
        // case still expects 215.9 by 279.4 and the turn is checked by itself below.
        const QSizeF size = layout.pageSize().size(QPageSize::Millimeter);
        // Sizes are compared with a tolerance because they pass through other units on their way;
        // the margins below are held to a tighter one.
        EXPECT_NEAR(size.width(), c.PageMm.width(), 0.1) << c.Name;
        EXPECT_NEAR(size.height(), c.PageMm.height(), 0.1) << c.Name;
        EXPECT_EQ(layout.orientation(), c.Orientation) << c.Name;
        const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
        EXPECT_NEAR(margins.left(), c.MarginsMm.left(), 0.01) << c.Name;
        EXPECT_NEAR(margins.top(), c.MarginsMm.top(), 0.01) << c.Name;
        EXPECT_NEAR(margins.right(), c.MarginsMm.right(), 0.01) << c.Name;
        EXPECT_NEAR(margins.bottom(), c.MarginsMm.bottom(), 0.01) << c.Name;
    }
    // 5000 points are about 1764 mm, far more than the 297 mm of the sheet. The layout must stay
    // valid with the margin cut down, because an invalid one could not be printed.
    TPDFPrintOptions huge {.margin_top = 5000,
                           .margin_bottom = 5000,
                           .margin_type = TCefPdfPrintMarginType::PDF_PRINT_MARGIN_CUSTOM};
    const QPageLayout clamped = huge.PageLayout();
    EXPECT_TRUE(clamped.isValid());
    EXPECT_LE(clamped.margins(QPageLayout::Millimeter).top(), 297.0) << "margins beyond the page are cut";
}

} // namespace
