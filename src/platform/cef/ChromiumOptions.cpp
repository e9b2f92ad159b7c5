#include "platform/cef/ChromiumOptions.h"

#include <algorithm>

#include <QColor>
#include <QSizeF>
#include <QWebEnginePage>

namespace plat {

namespace {

constexpr double DefaultMarginMm = 10.0;
constexpr double MmPerPoint = 25.4 / 72.0;

} // namespace

std::vector<std::pair<QWebEngineSettings::WebAttribute, bool>> TChromiumOptions::PageAttributes() const {
    const std::pair<QWebEngineSettings::WebAttribute, TCefState> states[] = {
        {QWebEngineSettings::JavascriptEnabled, Javascript},
        {QWebEngineSettings::JavascriptCanAccessClipboard, JavascriptAccessClipboard},
        {QWebEngineSettings::JavascriptCanPaste, JavascriptDomPaste},
        {QWebEngineSettings::PluginsEnabled, Plugins},
        {QWebEngineSettings::LocalContentCanAccessRemoteUrls, UniversalAccessFromFileUrls},
        {QWebEngineSettings::LocalContentCanAccessFileUrls, FileAccessFromFileUrls},
        {QWebEngineSettings::AutoLoadImages, ImageLoading},
        {QWebEngineSettings::LinksIncludedInFocusChain, TabToLinks},
        {QWebEngineSettings::LocalStorageEnabled, LocalStorage},
        {QWebEngineSettings::WebGLEnabled, Webgl},
    };
    std::vector<std::pair<QWebEngineSettings::WebAttribute, bool>> attributes;
    for (const auto& [attribute, state] : states)
        if (state != TCefState::STATE_DEFAULT)
            attributes.emplace_back(attribute, state == TCefState::STATE_ENABLED);
    return attributes;
}

QPageLayout TPDFPrintOptions::PageLayout() const {
    const QPageSize size = page_width > 0 && page_height > 0
                               ? QPageSize(QSizeF(page_width / 1000.0, page_height / 1000.0),
                                           QPageSize::Millimeter, QString(), QPageSize::ExactMatch)
                               : QPageSize(QPageSize::A4);
    QMarginsF margins;
    switch (margin_type) {
    case TCefPdfPrintMarginType::PDF_PRINT_MARGIN_DEFAULT:
        margins = QMarginsF(DefaultMarginMm, DefaultMarginMm, DefaultMarginMm, DefaultMarginMm);
        break;
    case TCefPdfPrintMarginType::PDF_PRINT_MARGIN_NONE:
    case TCefPdfPrintMarginType::PDF_PRINT_MARGIN_MINIMUM:
        break;
    case TCefPdfPrintMarginType::PDF_PRINT_MARGIN_CUSTOM:
        margins =
            QMarginsF(std::max(margin_left, 0.0) * MmPerPoint, std::max(margin_top, 0.0) * MmPerPoint,
                      std::max(margin_right, 0.0) * MmPerPoint, std::max(margin_bottom, 0.0) * MmPerPoint);
        break;
    }
    QPageLayout layout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
    // Margins that do not leave room for the page are cut to what fits.
    const QMarginsF most = layout.maximumMargins();
    layout.setMargins(QMarginsF(std::min(margins.left(), most.left()), std::min(margins.top(), most.top()),
                                std::min(margins.right(), most.right()),
                                std::min(margins.bottom(), most.bottom())));
    return layout;
}

uint32_t BrowserBackgroundColor(uint32_t aBrowserColor, uint32_t aRuntimeColor) {
    if (qAlpha(aBrowserColor) != 0)
        return aBrowserColor;
    return qAlpha(aRuntimeColor) == 0xFF ? aRuntimeColor : 0;
}

void ApplyChromiumOptions(const TChromiumOptions& aOptions, const TChromiumFontOptions& aFontOptions,
                          QWebEnginePage& aPage) {
    QWebEngineSettings& settings = *aPage.settings();
    for (const auto& [attribute, on] : aOptions.PageAttributes())
        settings.setAttribute(attribute, on);
    const std::pair<QWebEngineSettings::FontFamily, const QString&> families[] = {
        {QWebEngineSettings::StandardFont, aFontOptions.StandardFontFamily},
        {QWebEngineSettings::FixedFont, aFontOptions.FixedFontFamily},
        {QWebEngineSettings::SerifFont, aFontOptions.SerifFontFamily},
        {QWebEngineSettings::SansSerifFont, aFontOptions.SansSerifFontFamily},
        {QWebEngineSettings::CursiveFont, aFontOptions.CursiveFontFamily},
        {QWebEngineSettings::FantasyFont, aFontOptions.FantasyFontFamily},
    };
    for (const auto& [which, family] : families)
        if (!family.trimmed().isEmpty())
            settings.setFontFamily(which, family.trimmed());
    const std::pair<QWebEngineSettings::FontSize, int32_t> sizes[] = {
        {QWebEngineSettings::DefaultFontSize, aFontOptions.DefaultFontSize},
        {QWebEngineSettings::DefaultFixedFontSize, aFontOptions.DefaultFixedFontSize},
        {QWebEngineSettings::MinimumFontSize, aFontOptions.MinimumFontSize},
        {QWebEngineSettings::MinimumLogicalFontSize, aFontOptions.MinimumLogicalFontSize},
    };
    for (const auto& [which, size] : sizes)
        if (size > 0)
            settings.setFontSize(which, size);
    if (aOptions.BackgroundColor != 0)
        aPage.setBackgroundColor(QColor::fromRgba(aOptions.BackgroundColor));
}

} // namespace plat
