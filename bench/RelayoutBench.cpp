// Laying a 2,000-element page out again after a change, against its first full layout in the same
// run: after the viewport was resized (narrowed and widened in turn, or made shorter and taller in
// turn), and after one image without a size in its attributes arrived near the top of the page; and
// the same page in a body of a fixed width centred in the viewport, as many sites set their content,
// narrowed and widened in turn. Only what changed should be laid out again, so each relayout prints
// beside its time how many elements the layout walks visited, next to the count of the full layout.
// Text is measured at 8 px a glyph.
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include <QString>

#include "BenchSupport.h"
#include "EngineBenchMain.h"
#include "FakeFont.h"
#include "engine/css/DocumentStyle.h"
#include "engine/css/StyleDocument.h"
#include "engine/elements/ElementClasses.h"
#include "core/images/ImageResource.h"
#include "engine/layout/LayoutPipeline.h"
#include "engine/layout/TextFlow.h"
#include "engine/parser/DocumentProcessor.h"

namespace {

constexpr int kWide = 1024;
constexpr int kNarrow = 800;
constexpr int kHeight = 768;
constexpr int kShort = 600;
// Four elements a paragraph.
constexpr int kParagraphs = 500;

// The column of the centred body fits both widths.
constexpr int kColumn = 760;

std::string Page(bool aColumn) {
    std::string text = "<!DOCTYPE html><html><body";
    if (aColumn)
        text += " style='width:" + std::to_string(kColumn) + "px;margin:0 auto'";
    text += "><p><img src='photo.png'> A photo above the text.</p>";
    for (int i = 0; i < kParagraphs; ++i)
        text += "<p>Paragraph " + std::to_string(i) +
                " of the page, with <b>some bold</b>, a <a href='#p'>link</a> and <span>a span</span> "
                "in a sentence long enough to wrap at the narrower of the two widths.</p>";
    return text + "</body></html>";
}

// An image that arrives when told, 320 x 240.
class TArrivingImage final : public TImageResource {
public:
    [[nodiscard]] uint32_t ImageID() const override { return 1; }
    [[nodiscard]] bool HasImage() const override { return Arrived; }
    [[nodiscard]] int32_t ImageWidth() const override { return Arrived ? 320 : 0; }
    [[nodiscard]] int32_t ImageHeight() const override { return Arrived ? 240 : 0; }
    [[nodiscard]] bool IsAnimated() const override { return false; }
    [[nodiscard]] int32_t FrameIndexAt(int64_t) const override { return Arrived ? 0 : -1; }
    [[nodiscard]] std::shared_ptr<const TImageFrame> FrameAt(int64_t) const override { return nullptr; }
    [[nodiscard]] QString GetInfoString() const override { return {}; }
    bool Arrived = false;
};

class TOneImageLoader final : public TImageLoader {
public:
    [[nodiscard]] TImageResource* LoadImage(const QString&, bool, bool) override { return &Image; }
    TArrivingImage Image;
};

// The page (in the centred column when told) parsed, styled and (unless told otherwise) laid out
// once at the wide viewport, its image not yet there.
class TLaidOutPage {
public:
    explicit TLaidOutPage(bool aLayOut = true, bool aColumn = false)
        : FDocument(ElementClasses()),
          FStyleDocument(TCSSOwnerDocument(false, TSystemColorSnapshot([](int32_t) { return 0u; }), {}),
                         QStringLiteral("http://example.org/page.html")) {
        (void)FDocument.ParseString(QString::fromStdString(Page(aColumn)));
        FStyleDocument.ImageLoader = &FLoader;
        FStyle = std::make_unique<TDocumentStyle>(FDocument, FStyleDocument);
        FStyle->ReadSheets();
        FFlow = std::make_unique<TTextFlow>(FFont, FDocument.IsDocModeStrict());
        FPipeline = std::make_unique<TLayoutPipeline>(FDocument, *FStyle);
        FPipeline->SetInlineFlow(FFlow.get());
        SetViewportWidth(kWide);
        FPipeline->SelectRules();
        if (aLayOut)
            LayOut();
    }
    void SetViewportWidth(int aWidth, int aHeight = kHeight) {
        FPipeline->UsedDocument().ViewPortWidth_refr = float(aWidth);
        FPipeline->UsedDocument().ViewPortHeight_refr = float(aHeight);
    }
    void LayOut() {
        FPipeline->EstimateMinWidths();
        FPipeline->Layout();
    }
    // The image arrives; the page is laid out again when its size changes a box.
    void ImageArrives() {
        FLoader.Image.Arrived = true;
        if (FPipeline->PrepareImageRelayout() == TImageRelayout::Layout)
            FPipeline->Layout();
        FPipeline->ImagesProcessed();
    }
    [[nodiscard]] TLayoutPipeline& Pipeline() { return *FPipeline; }

private:
    TDocumentProcessor FDocument;
    TStyleDocument FStyleDocument;
    TOneImageLoader FLoader;
    std::unique_ptr<TDocumentStyle> FStyle;
    TFakeFont FFont;
    std::unique_ptr<TTextFlow> FFlow;
    std::unique_ptr<TLayoutPipeline> FPipeline;
};

// The elements the last layout of each benchmark visited.
std::map<std::string, int64_t>& LaidOut() {
    static std::map<std::string, int64_t> counts;
    return counts;
}

// The reference: minimum widths and the layout walk of a freshly styled page.
void BM_FullLayout(benchmark::State& aState) {
    for (auto _ : aState) {
        aState.PauseTiming();
        auto page = std::make_unique<TLaidOutPage>(false);
        aState.ResumeTiming();
        page->LayOut();
        aState.PauseTiming();
        LaidOut()["full"] = page->Pipeline().LaidOutElements();
        page.reset();
        aState.ResumeTiming();
    }
}
BENCHMARK(BM_FullLayout)->Unit(benchmark::kMillisecond);

void BM_ResizeRelayout(benchmark::State& aState) {
    TLaidOutPage page;
    bool narrow = true;
    for (auto _ : aState) {
        page.SetViewportWidth(narrow ? kNarrow : kWide);
        page.Pipeline().Resize();
        narrow = !narrow;
    }
    LaidOut()["resize"] = page.Pipeline().LaidOutElements();
}
BENCHMARK(BM_ResizeRelayout)->Unit(benchmark::kMillisecond);

void BM_ColumnResizeRelayout(benchmark::State& aState) {
    TLaidOutPage page(true, true);
    bool narrow = true;
    for (auto _ : aState) {
        page.SetViewportWidth(narrow ? kNarrow : kWide);
        page.Pipeline().Resize();
        narrow = !narrow;
    }
    LaidOut()["resize of the centred column"] = page.Pipeline().LaidOutElements();
}
BENCHMARK(BM_ColumnResizeRelayout)->Unit(benchmark::kMillisecond);

void BM_HeightResizeRelayout(benchmark::State& aState) {
    TLaidOutPage page;
    bool shorter = true;
    for (auto _ : aState) {
        page.SetViewportWidth(kWide, shorter ? kShort : kHeight);
        page.Pipeline().Resize();
        shorter = !shorter;
    }
    LaidOut()["height resize"] = page.Pipeline().LaidOutElements();
}
BENCHMARK(BM_HeightResizeRelayout)->Unit(benchmark::kMillisecond);

void BM_ImageArrivalRelayout(benchmark::State& aState) {
    for (auto _ : aState) {
        aState.PauseTiming();
        auto page = std::make_unique<TLaidOutPage>();
        aState.ResumeTiming();
        page->ImageArrives();
        aState.PauseTiming();
        LaidOut()["image"] = page->Pipeline().LaidOutElements();
        page.reset();
        aState.ResumeTiming();
    }
}
BENCHMARK(BM_ImageArrivalRelayout)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunEngineBench(argc, argv, [](const TRatioReporter& aReporter) {
        const int64_t full = LaidOut()["full"];
        std::printf("full layout of the %d-element page: %lld elements laid out\n", kParagraphs * 4 + 1,
                    static_cast<long long>(full));
        for (const auto& [name, label] :
             {std::pair {"BM_ResizeRelayout", "resize"},
              std::pair {"BM_ColumnResizeRelayout", "resize of the centred column"},
              std::pair {"BM_HeightResizeRelayout", "height resize"},
              std::pair {"BM_ImageArrivalRelayout", "image"}})
            if (const auto times = aReporter.Times(name, "BM_FullLayout"))
                std::printf("relayout after the %s / full layout: %.2f (%.3f ms / %.3f ms), %lld of %lld "
                            "elements laid out\n",
                            label, times->first / times->second, times->first, times->second,
                            static_cast<long long>(LaidOut()[label]), static_cast<long long>(full));
    });
}
