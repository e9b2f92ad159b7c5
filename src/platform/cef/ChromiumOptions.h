#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <QPageLayout>
#include <QString>
#include <QWebEngineSettings>

#include "platform/cef/CefTypes.h"

class QWebEnginePage;

namespace plat {

enum class TCefPdfPrintMarginType {
    PDF_PRINT_MARGIN_DEFAULT,
    PDF_PRINT_MARGIN_NONE,
    PDF_PRINT_MARGIN_MINIMUM,
    PDF_PRINT_MARGIN_CUSTOM
};

// What one browser may run and load, over its profile's settings: STATE_DEFAULT leaves the
// profile's choice. JavascriptCloseWindows, WebSecurity, ImageShrinkStandaloneToFit,
// TextAreaResize, Databases, ApplicationCache and WindowlessFrameRate have no counterpart in
// Qt WebEngine 6.4 and are kept unused; the page's web security is never turned off.
struct TChromiumOptions {
    TCefState Javascript {TCefState::STATE_DEFAULT};
    TCefState JavascriptCloseWindows {TCefState::STATE_DEFAULT};
    TCefState JavascriptAccessClipboard {TCefState::STATE_DEFAULT};
    TCefState JavascriptDomPaste {TCefState::STATE_DEFAULT};
    TCefState Plugins {TCefState::STATE_DEFAULT};
    TCefState UniversalAccessFromFileUrls {TCefState::STATE_DEFAULT};
    TCefState FileAccessFromFileUrls {TCefState::STATE_DEFAULT};
    TCefState WebSecurity {TCefState::STATE_DEFAULT};
    TCefState ImageLoading {TCefState::STATE_DEFAULT};
    TCefState ImageShrinkStandaloneToFit {TCefState::STATE_DEFAULT};
    TCefState TextAreaResize {TCefState::STATE_DEFAULT};
    TCefState TabToLinks {TCefState::STATE_DEFAULT};
    TCefState LocalStorage {TCefState::STATE_DEFAULT};
    TCefState Databases {TCefState::STATE_DEFAULT};
    TCefState ApplicationCache {TCefState::STATE_DEFAULT};
    TCefState Webgl {TCefState::STATE_DEFAULT};
    // ARGB; 0 leaves the page's own background.
    uint32_t BackgroundColor {0};
    // Languages are the profile's (the component's accept-language preference); kept unused.
    QString AcceptLanguageList;
    int32_t WindowlessFrameRate {30};

    // The page attributes the states set, each with its value; a default state sets none.
    [[nodiscard]] std::vector<std::pair<QWebEngineSettings::WebAttribute, bool>> PageAttributes() const;
};

// One browser's fonts over its profile's: an empty family or a size of 0 leaves the profile's.
// A browser cannot turn remote fonts off on its own: the runtime takes that as it starts
// (TCefAppSettings::DisableRemoteFonts), so RemoteFonts is kept unused here.
struct TChromiumFontOptions {
    QString StandardFontFamily;
    QString FixedFontFamily;
    QString SerifFontFamily;
    QString SansSerifFontFamily;
    QString CursiveFontFamily;
    QString FantasyFontFamily;
    int32_t DefaultFontSize {0};
    int32_t DefaultFixedFontSize {0};
    int32_t MinimumFontSize {0};
    int32_t MinimumLogicalFontSize {0};
    TCefState RemoteFonts {TCefState::STATE_DEFAULT};
};

// How a page is printed to PDF. Sizes are in micrometres, custom margins in points (1/72 inch).
// scale_factor, header_footer_enabled and selection_only have no counterpart in Qt WebEngine
// 6.4's PDF printing and are kept unused.
struct TPDFPrintOptions {
    int32_t page_width {0};
    int32_t page_height {0};
    int32_t scale_factor {100};
    double margin_top {0};
    double margin_right {0};
    double margin_bottom {0};
    double margin_left {0};
    TCefPdfPrintMarginType margin_type {TCefPdfPrintMarginType::PDF_PRINT_MARGIN_DEFAULT};
    bool header_footer_enabled {false};
    bool selection_only {false};
    bool landscape {false};
    bool backgrounds_enabled {false};

    // The page layout: the given page size when both sides are above 0, else A4; portrait or
    // landscape; margins of 1 cm by default, none for "none" and "minimum" (a PDF has no
    // unprintable edge), the custom ones (below 0 taken as 0) for "custom". In millimetres.
    [[nodiscard]] QPageLayout PageLayout() const;
};

// The background a browser shows: its own colour unless that is transparent, else the runtime's
// when that is opaque, else 0 (the page's own). ARGB.
[[nodiscard]] uint32_t BrowserBackgroundColor(uint32_t aBrowserColor, uint32_t aRuntimeColor);

// Writes the options into aPage's own settings and background.
void ApplyChromiumOptions(const TChromiumOptions& aOptions, const TChromiumFontOptions& aFontOptions,
                          QWebEnginePage& aPage);

} // namespace plat
