/*
 * Draws a print run onto a QPrinter one sheet per call, working in CSS pixels that a painter scale
 * turns into device pixels. The first PrintPage opens the printer document through Begin, and
 * later calls ask for a new sheet. A printer failure is remembered, so later pages are refused and
 * End reports it.
 */
#include "engine/view/DocPrinter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

TDocPrinter::TDocPrinter(QPrinter& aPrinter) : FPrinter(aPrinter) {}

TDocPrinter::~TDocPrinter() {
    // After a successful End the painter is inactive, so this closes only a document that was left
    // open. The printer is held by reference and must outlive this object.
    if (FPainter != nullptr && FPainter->isActive())
        FPainter->end();
}

bool TDocPrinter::Begin(const TPrintSettings& aSettings, const QString& aTitle) {
    FPrinter.setDocName(aTitle);
    // Full page puts the origin at the paper's corner; PrintPage applies the margins itself.
    FPrinter.setFullPage(true);
    FPrinter.setPageOrientation(QPageLayout::Portrait);
    // CSS pixels are 1/96 inch and points 1/72: 816 x 1056 pixels become 612 x 792 points.
    FPrinter.setPageSize(
        QPageSize(QSizeF(aSettings.PageSize.width() * 72.0 / 96, aSettings.PageSize.height() * 72.0 / 96),
                  QPageSize::Point, QString(), QPageSize::ExactMatch));
    FPainter = std::make_unique<QPainter>();
    if (!FPainter->begin(&FPrinter))
        return false;
    // Everything is placed in CSS pixels of the page; the printer's resolution scales it.
    const QRect device = FPrinter.pageLayout().fullRectPixels(FPrinter.resolution());
    // At 600 dpi a sheet 816 pixels wide has 5100 device pixels, a scale of 6.25.
    FPainter->scale(static_cast<double>(device.width()) / aSettings.PageSize.width(),
                    static_cast<double>(device.height()) / aSettings.PageSize.height());
    FPainter->setRenderHint(QPainter::SmoothPixmapTransform);
    return true;
}

bool TDocPrinter::PrintPage(const TPrintedPages& aRun) {
    if (FFailed || aRun.Pages.empty())
        return false;
    const TPrintSettings& settings = aRun.Settings;
    // No painter yet means no sheet yet; Begin already supplies the first one, so newPage is for
    // later pages only.
    const bool first = FPainter == nullptr;
    if ((first && !Begin(settings, aRun.Title)) || (!first && !FPrinter.newPage())) {
        FFailed = true;
        return false;
    }
    QPainter& painter = *FPainter;
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(12);
    painter.setFont(font);
    // A page 816 wide with side margins of 48 leaves 720 for the content.
    const QRect content(settings.Margins.left(), settings.Margins.top(),
                        settings.PageSize.width() - settings.Margins.left() - settings.Margins.right(),
                        settings.PageSize.height() - settings.Margins.top() - settings.Margins.bottom());
    const TPrintedPages::TPage& page = aRun.Pages.front();
    painter.drawImage(content, page.Content);
    const auto text = [&](uint8_t aCode, const QString& aText) {
        const QSize size(QFontMetrics(font).horizontalAdvance(aText), QFontMetrics(font).height());
        const QRect rect = TPrintLayout::TextRect(aCode, size, settings.PageSize, settings.Margins);
        // A null rectangle means the text is not drawn.
        if (!rect.isNull())
            painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, aText);
    };
    painter.setPen(Qt::black);
    text(settings.TitlePosition, aRun.Title);
    text(settings.TimePosition, aRun.Time);
    text(settings.PageNumberPosition, aRun.PageNumberText(page.Number));
    return true;
}

bool TDocPrinter::End() {
    // With no page begun there is nothing to end, which counts as success.
    const bool ended = FPainter == nullptr || FPainter->end();
    return ended && !FFailed;
}
