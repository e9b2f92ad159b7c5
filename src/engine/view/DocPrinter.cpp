#include "engine/view/DocPrinter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

bool TDocPrinter::Print(const TPrintedPages& aPages, QPrinter& aPrinter) {
    if (aPages.Pages.empty())
        return true;
    const TPrintSettings& settings = aPages.Settings;
    aPrinter.setDocName(aPages.Title);
    aPrinter.setFullPage(true);
    aPrinter.setPageOrientation(QPageLayout::Portrait);
    aPrinter.setPageSize(
        QPageSize(QSizeF(settings.PageSize.width() * 72.0 / 96, settings.PageSize.height() * 72.0 / 96),
                  QPageSize::Point, QString(), QPageSize::ExactMatch));
    QPainter painter;
    if (!painter.begin(&aPrinter))
        return false;
    // Everything is placed in CSS pixels of the page; the printer's resolution scales it.
    const QRect device = aPrinter.pageLayout().fullRectPixels(aPrinter.resolution());
    painter.scale(static_cast<double>(device.width()) / settings.PageSize.width(),
                  static_cast<double>(device.height()) / settings.PageSize.height());
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(12);
    painter.setFont(font);
    const QRect content(settings.Margins.left(), settings.Margins.top(),
                        settings.PageSize.width() - settings.Margins.left() - settings.Margins.right(),
                        settings.PageSize.height() - settings.Margins.top() - settings.Margins.bottom());
    bool first = true;
    for (const TPrintedPages::TPage& page : aPages.Pages) {
        if (!first && !aPrinter.newPage())
            return false;
        first = false;
        painter.drawImage(content, page.Content);
        const auto text = [&](uint8_t aCode, const QString& aText) {
            const QSize size(QFontMetrics(font).horizontalAdvance(aText), QFontMetrics(font).height());
            const QRect rect = TPrintLayout::TextRect(aCode, size, settings.PageSize, settings.Margins);
            if (!rect.isNull())
                painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, aText);
        };
        painter.setPen(Qt::black);
        text(settings.TitlePosition, aPages.Title);
        text(settings.TimePosition, aPages.Time);
        text(settings.PageNumberPosition, aPages.PageNumberText(page.Number));
    }
    return painter.end();
}
