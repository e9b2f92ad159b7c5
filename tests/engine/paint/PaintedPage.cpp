/*
 * Lays out a page from an HTML string and paints it into an image in memory, so that tests can
 * read single pixels. The constructor builds the boxes and a white image; Relayout and
 * ScrollViewport then change the boxes without touching the image, and Paint draws their current
 * state over what the image holds. A caller who wants a clean picture after a move has to clear
 * the image first.
 */
#include "PaintedPage.h"

#include "engine/layout/HTMLScrollBar.h"
#include "engine/layout/LayoutPipeline.h"
#include "engine/layout/NodePainter.h"
#include "engine/layout/ScrollBarInfo.h"
#include "engine/layout/TextDrawing.h"
#include "engine/paint/BoxPainter.h"
#include "engine/parser/DocumentProcessor.h"

TFixedImage::TFixedImage(const QImage& aPicture) {
    auto frame = std::make_shared<TImageFrame>();
    // If the picture cannot be loaded, FFrame stays null and the image reports no frame and a size
    // of 0 by 0.
    if (frame->LoadFromImage(aPicture))
        FFrame = frame;
}

TPaintedPage::TPaintedPage(const QString& aHtml, int aWidth, int aHeight, TImageLoader* aImages)
    : FBoxes(aHtml, static_cast<float>(aWidth), static_cast<float>(aHeight), 0, true, aImages),
      FImage(aWidth, aHeight, QImage::Format_RGB32), FWidth(aWidth), FHeight(aHeight) {
    FImage.fill(Qt::white);
}

void TPaintedPage::Relayout() {
    FBoxes.Pipeline().EstimateMinWidths();
    FBoxes.Pipeline().Layout();
}

std::optional<int32_t> TPaintedPage::ScrollViewport(float aPosition, float aPageHeight) {
    TDocumentProcessor& document = FBoxes.Document();
    // The bars are made on the first call only, so aPageHeight has no effect on later calls.
    if (document.ScrollBarInfo == nullptr) {
        auto bars = std::make_unique<TScrollBarInfo>(document);
        bars->UpdateScrollBars(float(FHeight), float(FWidth), aPageHeight, float(FWidth), {16, 16}, {0, 0});
        document.ScrollBarInfo = std::move(bars);
    }
    if (TScrollBarInfo* bars = ScrollBarsOf(document); bars != nullptr && bars->Vert() != nullptr)
        bars->Vert()->SetPosition(aPosition);
    // The bar's position is set first, because the boxes are moved to follow it.
    return FBoxes.Pipeline().ScrollChildren(document);
}

const QImage& TPaintedPage::Paint(TDrawingClip aPass, TPaintIndex* aIndex) {
    TElement* html = FBoxes.Document().HTMLNode();
    // Without an html element there is nothing to paint, and the image is returned as it stands.
    if (html == nullptr)
        return FImage;
    TPaintView view;
    view.ViewPortWidth = FWidth;
    view.ViewPortHeight = FHeight;
    view.Pass = aPass;
    TDrawSurface canvas(FImage);
    QImage measuring(1, 1, QImage::Format_ARGB32);
    TDrawSurface measuringSurface(measuring);
    TNodePainter painter(canvas, measuringSurface, {QStringLiteral("DejaVu Sans Mono")},
                         QStringLiteral("DejaVu Sans Mono"), aPass);
    const TTextDrawing text(painter, 1.0f, FWidth, FHeight, aPass);
    TBoxPainter boxes(painter, text, view, aIndex);
    boxes.PaintDocument(*html, FBoxes.Pipeline().StackingLists());
    return FImage;
}

uint32_t TPaintedPage::Rgb(int aX, int aY) const {
    // The mask drops the alpha byte, so opaque red 0xFFFF0000 reads as 0xFF0000.
    return FImage.pixel(aX, aY) & 0xFFFFFFu;
}

int TPaintedPage::Count(const QRect& aRect, uint32_t aRgb) const {
    int count = 0;
    // QRect's bottom and right are the last row and column inside it, hence <=; an empty rectangle
    // ends before it starts and counts 0.
    for (int y = aRect.top(); y <= aRect.bottom(); ++y)
        for (int x = aRect.left(); x <= aRect.right(); ++x)
            count += Rgb(x, y) == aRgb ? 1 : 0;
    return count;
}
