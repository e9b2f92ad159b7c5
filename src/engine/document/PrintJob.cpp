/*
 * Cuts a document into printed pages and places header and footer texts in the margins. Page tops
 * are found one after another, each search starting from the break before it; they are kept in CSS
 * pixels and scaled by the PPI ratio only for searching the tree. The text rectangles depend on
 * sizes and margins alone.
 */
#include "engine/document/PrintJob.h"

#include <cmath>

#include "engine/dom/NodeRecords.h"
#include "engine/layout/PageBreaks.h"
#include "engine/parser/Element.h"

QString TPrintedPages::PageNumberText(int32_t aNumber) const {
    return QString::number(aNumber) + QStringLiteral(" / ") + QString::number(TotalPages);
}

std::vector<float> TPrintLayout::PageBreaks(TElement* aHTML, float aDocHeight, float aPageHeight,
                                            float aPPIRatio) {
    std::vector<float> breaks;
    if (aPageHeight <= 0)
        return breaks;
    const float ratio = aPPIRatio > 0 ? aPPIRatio : 1;
    breaks.push_back(0);
    while (aDocHeight - breaks.back() > 0.015f) {
        const float previous = breaks.back();
        const float candidate = previous + aPageHeight;
        TSearchPageBreakParams params;
        params.PageTop = static_cast<int32_t>(std::lround(previous * ratio));
        params.PageBottom = static_cast<int32_t>(std::lround(candidate * ratio));
        params.PageBreak = params.PageBottom;
        float next = candidate;
        // The second search runs only when the first finds nothing; the PageBreak of the one that
        // succeeds is divided back into CSS pixels.
        if (aHTML != nullptr && (TPageBreaks::SearchFixedPageBreak(aHTML, params) ||
                                 TPageBreaks::SearchPageBreak(aHTML, params, ratio)))
            next = static_cast<float>(params.PageBreak) / ratio;
        // A page that would not move forward takes its full height instead.
        if (next <= previous + 0.015f)
            next = candidate;
        // A height of 2500 on pages of 1000 gives tops 0, 1000 and 2000; 3000 lies past the end
        // and would open an empty page.
        if (aDocHeight - next <= 0.015f)
            break;
        breaks.push_back(next);
    }
    return breaks;
}

QRect TPrintLayout::TextRect(uint8_t aCode, const QSize& aText, const QSize& aPage,
                             const QMargins& aMargins) {
    if (aCode < 1 || aCode > 6)
        return {};
    const int cx = aText.width();
    const int cy = aText.height();
    int top = 0;
    int left = 0;
    if (aCode <= 3) {
        top = (aMargins.top() - cy) / 2;
    } else {
        const int bottom = aPage.height() - 1 - (aMargins.bottom() - cy) / 2;
        // The last row is inclusive: a text 20 high in a margin of 50 on a page 1123 high covers
        // rows 1088 to 1107.
        top = bottom - cy + 1;
    }
    switch (aCode) {
    case 1:
    case 4:
        left = aMargins.left() / 2;
        break;
    case 2:
    case 5:
        left = (aPage.width() - cx) / 2;
        break;
    default: {
        const int right = aPage.width() - 1 - aMargins.right() / 2;
        left = right - cx + 1;
        break;
    }
    }
    return {left, top, cx, cy};
}
