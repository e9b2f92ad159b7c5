// Repainting one viewport of a 10,000-line page against the same for a 100-line page: painting
// culls every box outside the viewport, so the long page should cost about what the short one
// does. Both pages are laid out with text at 8 px a glyph and painted with a real font into a
// 1024 x 768 image. Prints the ratio and how many boxes the long page has. Then the hit test on
// the same two pages: the topmost node under each point of a grid over the viewport, as the engine
// thread asks for every mouse move, with the index the document keeps between searches; prints the
// time of one search on each page and their ratio. Last a wheel step on each page: the viewport's
// scroll bar moves three lines, the final coordinates follow the new position, the pixels already
// painted move with the page and only the strip they uncover is painted, as the document does for
// a wheel notch; prints the ratio and the long page's time against the 8 ms a step may take.
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <QImage>
#include <QPainter>
#include <QString>

#include "BenchSupport.h"
#include "EngineBenchMain.h"
#include "FakeFont.h"
#include "engine/css/DocumentStyle.h"
#include "engine/elements/ElementClasses.h"
#include "engine/layout/HitTest.h"
#include "engine/layout/LayoutGeneration.h"
#include "engine/layout/LayoutPipeline.h"
#include "engine/layout/NodeBoxes.h"
#include "engine/layout/NodePainter.h"
#include "engine/layout/ScrollBarInfo.h"
#include "engine/layout/TextDrawing.h"
#include "engine/layout/TextFlow.h"
#include "engine/paint/BoxPainter.h"
#include "engine/paint/PixelScroll.h"
#include "engine/parser/DocumentProcessor.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kShortLines = 100;
constexpr int kLongLines = 10000;

std::string Page(int aLines) {
    std::string text = "<!DOCTYPE html><html><body style='margin:8px'>";
    for (int i = 0; i < aLines; ++i)
        text += "<div style='border-bottom:1px solid #c0c0c0'>Line " + std::to_string(i) +
                " of the page, with <b>some bold</b> and <span style='background:#ffffc0'>marked</span> "
                "words.</div>";
    return text + "</body></html>";
}

// A page laid out once in the viewport, painted on demand.
class TPaintedPage {
public:
    explicit TPaintedPage(int aLines)
        : FDocument(ElementClasses()), FImage(kWidth, kHeight, QImage::Format_RGB32) {
        (void)FDocument.ParseString(QString::fromStdString(Page(aLines)));
        FStyleDocument = std::make_unique<TStyleDocument>(
            TCSSOwnerDocument(false, TSystemColorSnapshot([](int32_t) { return 0u; }), {}),
            QStringLiteral("http://example.org/page.html"));
        FStyle = std::make_unique<TDocumentStyle>(FDocument, *FStyleDocument);
        FStyle->ReadSheets();
        FPipeline = std::make_unique<TLayoutPipeline>(FDocument, *FStyle);
        FFlow = std::make_unique<TTextFlow>(FFont, FDocument.IsDocModeStrict());
        FPipeline->SetInlineFlow(FFlow.get());
        FPipeline->UsedDocument().ViewPortWidth_refr = kWidth;
        FPipeline->UsedDocument().ViewPortHeight_refr = kHeight;
        FPipeline->SelectRules();
        FPipeline->EstimateMinWidths();
        FPipeline->Layout();
    }

    // The viewport's vertical scroll bar over the laid-out page, as the document's view makes it.
    void AddViewportScrollBar() {
        const float height = float(TNodeBoxes::GetFinalBorderRect(*FDocument.HTMLNode()).Bottom);
        auto bars = std::make_unique<TScrollBarInfo>(FDocument);
        bars->CreateScrollBarVert(true, kHeight, height, kHeight, {16, 16});
        bars->SetShown(true, false);
        FBars = bars.get();
        FDocument.ScrollBarInfo = std::move(bars);
    }
    // One wheel notch, down until the end of the page and then up again; the coordinates follow
    // the bar and the viewport is painted.
    void WheelStep() {
        const float position = FBars->VertPos();
        FBars->ScrollVert(FWheelDown ? 1 : -1);
        if (FBars->VertPos() == position) {
            FWheelDown = !FWheelDown;
            FBars->ScrollVert(FWheelDown ? 1 : -1);
        }
        // As the document does: its paint index moves with the page.
        const uint64_t generation = TLayoutGeneration::Current();
        const std::optional<int32_t> down = FPipeline->ScrollChildren(FDocument);
        if (down)
            FIndex.Moved(generation, *down);
        if (down && FPipeline->ScrollShiftsPixels())
            Paint(TPixelScroll::Shift(FImage, FImage.rect(), *down));
        else
            Paint();
    }
    [[nodiscard]] float ScrollPosition() const { return FBars->VertPos(); }

    // The whole viewport, or only aClip of it.
    void Paint(const QRect& aClip = {}) {
        TPaintView view;
        view.ViewPortWidth = kWidth;
        view.ViewPortHeight = kHeight;
        if (aClip.isValid()) {
            QPainter(&FImage).fillRect(aClip, Qt::white);
            view.Pass = {true, {aClip.left(), aClip.top(), aClip.right(), aClip.bottom()}};
        } else {
            FImage.fill(Qt::white);
        }
        TDrawSurface canvas(FImage);
        QImage measuring(1, 1, QImage::Format_ARGB32);
        TDrawSurface measuringSurface(measuring);
        TNodePainter painter(canvas, measuringSurface, {QStringLiteral("DejaVu Sans")},
                             QStringLiteral("DejaVu Sans"), view.Pass);
        const TTextDrawing text(painter, 1.0f, kWidth, kHeight, view.Pass);
        TBoxPainter boxes(painter, text, view, &FIndex);
        boxes.PaintDocument(*FDocument.HTMLNode(), FPipeline->StackingLists());
    }
    [[nodiscard]] const QImage& Image() const { return FImage; }
    [[nodiscard]] TNodeExt* HitTest(TIntPoint aPt) {
        return THitTest(FPipeline->StackingLists(), {0, 0}, &FHitIndex)
            .SearchNodeInViewPort(*FDocument.HTMLNode(), aPt);
    }

private:
    TDocumentProcessor FDocument;
    std::unique_ptr<TStyleDocument> FStyleDocument;
    std::unique_ptr<TDocumentStyle> FStyle;
    std::unique_ptr<TLayoutPipeline> FPipeline;
    TFakeFont FFont;
    std::unique_ptr<TTextFlow> FFlow;
    QImage FImage;
    TPaintIndex FIndex;
    TNodeRunIndex FHitIndex;
    TScrollBarInfo* FBars = nullptr;
    bool FWheelDown = true;
};

void PaintViewport(benchmark::State& aState, int aLines) {
    TPaintedPage page(aLines);
    for (auto _ : aState) {
        page.Paint();
        benchmark::DoNotOptimize(page.Image().constBits());
    }
}

void BM_Paint100LinePage(benchmark::State& aState) {
    PaintViewport(aState, kShortLines);
}
BENCHMARK(BM_Paint100LinePage)->Unit(benchmark::kMillisecond);

void BM_Paint10000LinePage(benchmark::State& aState) {
    PaintViewport(aState, kLongLines);
}
BENCHMARK(BM_Paint10000LinePage)->Unit(benchmark::kMillisecond);

// A grid of 8 by 8 points over the viewport; each iteration is one search.
constexpr int kGrid = 8;

void HitTestViewport(benchmark::State& aState, int aLines) {
    TPaintedPage page(aLines);
    int i = 0;
    int64_t found = 0;
    for (auto _ : aState) {
        const TIntPoint pt {(i % kGrid) * kWidth / kGrid + 5, (i / kGrid % kGrid) * kHeight / kGrid + 5};
        found += page.HitTest(pt) != nullptr ? 1 : 0;
        ++i;
    }
    if (found == 0)
        aState.SkipWithError("no node under any point");
}

void BM_HitTest100LinePage(benchmark::State& aState) {
    HitTestViewport(aState, kShortLines);
}
BENCHMARK(BM_HitTest100LinePage)->Unit(benchmark::kMicrosecond);

void BM_HitTest10000LinePage(benchmark::State& aState) {
    HitTestViewport(aState, kLongLines);
}
BENCHMARK(BM_HitTest10000LinePage)->Unit(benchmark::kMicrosecond);

void WheelSteps(benchmark::State& aState, int aLines) {
    TPaintedPage page(aLines);
    page.AddViewportScrollBar();
    float travelled = 0;
    for (auto _ : aState) {
        const float before = page.ScrollPosition();
        page.WheelStep();
        travelled += std::abs(page.ScrollPosition() - before);
        benchmark::DoNotOptimize(page.Image().constBits());
    }
    if (travelled == 0)
        aState.SkipWithError("the page did not scroll");
}

void BM_WheelStep100LinePage(benchmark::State& aState) {
    WheelSteps(aState, kShortLines);
}
BENCHMARK(BM_WheelStep100LinePage)->Unit(benchmark::kMillisecond);

void BM_WheelStep10000LinePage(benchmark::State& aState) {
    WheelSteps(aState, kLongLines);
}
BENCHMARK(BM_WheelStep10000LinePage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunEngineBench(argc, argv, [](const TRatioReporter& aReporter) {
        if (const auto times = aReporter.Times("BM_Paint10000LinePage", "BM_Paint100LinePage"))
            std::printf("one viewport of 10,000 lines / of 100 lines: %.2f (%.3f ms / %.3f ms)\n",
                        times->first / times->second, times->first, times->second);
        if (const auto times = aReporter.Times("BM_HitTest10000LinePage", "BM_HitTest100LinePage"))
            std::printf("one hit test on 10,000 lines / on 100 lines: %.2f (%.3f us / %.3f us)\n",
                        times->first / times->second, times->first, times->second);
        if (const auto times = aReporter.Times("BM_WheelStep10000LinePage", "BM_WheelStep100LinePage"))
            std::printf("one wheel step on 10,000 lines / on 100 lines: %.2f (%.3f ms / %.3f ms; "
                        "goal 8 ms)\n",
                        times->first / times->second, times->first, times->second);
    });
}
