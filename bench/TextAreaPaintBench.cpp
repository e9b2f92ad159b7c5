// From a typed key to the painted viewport in a wrapping text area: the character goes in, the text
// wraps again and the page's one viewport is painted. A 100 KB text against a 25 KB one of the same
// paragraphs: the key's wrapping grows with the text (linear: a ratio near 4), the painting only
// with the rows in sight. Laid out at 8 px a glyph, painted with a real font into a 1024 x 768 image.
#include <cstdio>
#include <functional>
#include <memory>

#include <QImage>
#include <QString>

#include "BenchSupport.h"
#include "EngineBenchMain.h"
#include "FakeFont.h"
#include "engine/css/DocumentStyle.h"
#include "engine/elements/ElementClasses.h"
#include "engine/elements/TextAreaElement.h"
#include "engine/layout/LayoutPipeline.h"
#include "engine/layout/LineMetrics.h"
#include "engine/layout/NodePainter.h"
#include "engine/layout/TextDrawing.h"
#include "engine/layout/TextInfoList.h"
#include "engine/paint/BoxPainter.h"
#include "engine/parser/DocumentProcessor.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// A document that measures its controls' text as the fake font lays it out.
class TMeasuringDocument final : public TDocumentProcessor, public TControlHost {
public:
    TMeasuringDocument() : TDocumentProcessor(ElementClasses()) {}
    [[nodiscard]] float TextWidth(const TNodeExt&, const QString& aText) const override {
        return static_cast<float>(aText.size() * 8);
    }
};

// Paragraphs of about 400 characters until aKilobytes are reached.
QString Text(int aKilobytes) {
    const QString paragraph =
        QStringLiteral("The quick brown fox jumps over the lazy dog while the form waits for its text. ")
            .repeated(5);
    QString text;
    while (text.size() < aKilobytes * 1024)
        text += paragraph + u'\n';
    return text;
}

class TTextAreaPage {
public:
    explicit TTextAreaPage(int aKilobytes) : FImage(kWidth, kHeight, QImage::Format_RGB32) {
        (void)FDocument.ParseString(QStringLiteral("<body style='margin:8px'><textarea style='width:600px;"
                                                   "height:600px'>") +
                                    Text(aKilobytes) + QStringLiteral("</textarea></body>"));
        FStyleDocument = std::make_unique<TStyleDocument>(
            TCSSOwnerDocument(false, TSystemColorSnapshot([](int32_t) { return 0u; }), {}),
            QStringLiteral("http://example.org/page.html"));
        FStyle = std::make_unique<TDocumentStyle>(FDocument, *FStyleDocument);
        FStyle->ReadSheets();
        FPipeline = std::make_unique<TLayoutPipeline>(FDocument, *FStyle);
        FPipeline->UsedDocument().ViewPortWidth_refr = kWidth;
        FPipeline->UsedDocument().ViewPortHeight_refr = kHeight;
        FPipeline->SelectRules();
        const bool strict = FDocument.IsDocModeStrict();
        std::function<void(TNode&)> measure = [&](TNode& aNode) {
            for (TNode* child = aNode.firstChild(); child != nullptr; child = child->nextSibling())
                if (auto* node = dynamic_cast<TNodeExt*>(child); node != nullptr && !node->IsIgnored()) {
                    TLineMetrics::GetTextNodeMetrics(*node, FFonts, FFont, strict);
                    if (FArea == nullptr)
                        FArea = dynamic_cast<TTEXTAREA_Element*>(node);
                    measure(*child);
                }
        };
        measure(FDocument);
        FPipeline->EstimateMinWidths();
        FPipeline->Layout();
        if (FArea != nullptr) {
            FArea->SetFocused(true);
            FArea->Editor().SetCaretPos(static_cast<int32_t>(FArea->Editor().Value().size() / 2));
        }
    }

    // A key in, then the viewport painted.
    void Key(bool aType) {
        if (FArea == nullptr)
            return;
        if (aType)
            FArea->OnKeyPress(u'x', 1);
        else
            FArea->OnKeyDown(8, 1, 0);
        FImage.fill(Qt::white);
        TPaintView view;
        view.ViewPortWidth = kWidth;
        view.ViewPortHeight = kHeight;
        TDrawSurface canvas(FImage);
        QImage measuring(1, 1, QImage::Format_ARGB32);
        TDrawSurface measuringSurface(measuring);
        TNodePainter painter(canvas, measuringSurface, {QStringLiteral("DejaVu Sans Mono")},
                             QStringLiteral("DejaVu Sans Mono"));
        const TTextDrawing text(painter, 1.0f, kWidth, kHeight);
        TBoxPainter boxes(painter, text, view);
        boxes.PaintDocument(*FDocument.HTMLNode(), FPipeline->StackingLists());
    }
    [[nodiscard]] const QImage& Image() const { return FImage; }

private:
    TMeasuringDocument FDocument;
    std::unique_ptr<TStyleDocument> FStyleDocument;
    std::unique_ptr<TDocumentStyle> FStyle;
    std::unique_ptr<TLayoutPipeline> FPipeline;
    TTextInfoList FFonts;
    TFakeFont FFont;
    TTEXTAREA_Element* FArea = nullptr;
    QImage FImage;
};

void KeyToPaint(benchmark::State& aState, int aKilobytes) {
    TTextAreaPage page(aKilobytes);
    bool type = true;
    for (auto _ : aState) {
        // Typing and deleting in turn keeps the text the same size.
        page.Key(type);
        type = !type;
        benchmark::DoNotOptimize(page.Image().constBits());
    }
}

void BM_KeyToPaintIn25KB(benchmark::State& aState) {
    KeyToPaint(aState, 25);
}
void BM_KeyToPaintIn100KB(benchmark::State& aState) {
    KeyToPaint(aState, 100);
}
BENCHMARK(BM_KeyToPaintIn25KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyToPaintIn100KB)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunEngineBench(argc, argv, [](const TRatioReporter& aReporter) {
        if (const auto times = aReporter.Times("BM_KeyToPaintIn100KB", "BM_KeyToPaintIn25KB"))
            std::printf("key to paint in a 100 KB / 25 KB text area (linear: 4): %.2f (%.3f ms / %.3f ms)\n",
                        times->first / times->second, times->first, times->second);
    });
}
