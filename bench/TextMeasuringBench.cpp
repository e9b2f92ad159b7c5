// Text measuring while a large real page (python3-doc's os module reference) is laid into lines
// 600 CSS pixels wide: the measuring calls and font selections per paragraph, through the font kept
// between runs and the break position estimated from the average character width, against the
// reference of measuring every prefix of a paragraph's text with its font made for each call.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>

#include "BenchSupport.h"
#include "core/tables/GlobalLookupLists.h"
#include "engine/css/DocumentStyle.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/css/StyleDocument.h"
#include "engine/css/UsedStyleCalculator.h"
#include "engine/dom/EngineLookupLists.h"
#include "engine/dom/Style.h"
#include "engine/dom/TextInfo.h"
#include "engine/elements/ElementClasses.h"
#include "engine/layout/LayoutPipeline.h"
#include "engine/layout/PrevNodeSet.h"
#include "engine/layout/QtFontMeasurer.h"
#include "engine/layout/TextInfoList.h"
#include "engine/layout/TextLayout.h"
#include "engine/layout/TextMeasuring.h"
#include "engine/parser/DocumentProcessor.h"
#include "engine/parser/TextNode.h"

namespace {

const char* const PagePath = "/usr/share/doc/python3-doc/html/library/os.html";
constexpr float LineWidth = 600;

class TLines final : public TLineHost {
public:
    int32_t GetNextLineID(TNodeExt& /*aNode*/) override { return ++FLast; }
    void AddLineIDNode(TNodeExt& /*aNode*/) override {}
    void AddBaseLineNode(TNodeExt& /*aNode*/) override {}
    void GetBaseLine(TNodeExt& aNode) override { aNode.Layout().baseline = TNodeExt::NotSet; }
    const TInlinePlacement::TMarginNodeSearch* Floats(TNodeExt& /*aNode*/) override { return nullptr; }
    bool StrictMode() const override { return false; }
    TNodeExt* LowestFloat(TNodeExt& /*aNode*/, uint8_t /*aClear*/) override { return nullptr; }
    TNodeExt* LastLineNode(TNodeExt& /*aOrigin*/) override { return nullptr; }

private:
    int32_t FLast = 0;
};

// A block and the text runs that flow in its lines (through in-line elements, not nested blocks).
struct TParagraph {
    TElement* Block = nullptr;
    std::vector<TTextNode*> Runs;
};

void CollectRuns(TNode& aNode, TParagraph& aParagraph, std::vector<TParagraph>& aParagraphs);

void CollectBlock(TElement& aBlock, std::vector<TParagraph>& aParagraphs) {
    TParagraph paragraph;
    paragraph.Block = &aBlock;
    for (TNode* child = aBlock.firstChild(); child != nullptr; child = child->nextSibling())
        CollectRuns(*child, paragraph, aParagraphs);
    if (!paragraph.Runs.empty())
        aParagraphs.push_back(std::move(paragraph));
}

void CollectRuns(TNode& aNode, TParagraph& aParagraph, std::vector<TParagraph>& aParagraphs) {
    auto* box = dynamic_cast<TNodeExt*>(&aNode);
    if (box == nullptr || box->IsIgnored())
        return;
    if (auto* text = dynamic_cast<TTextNode*>(box)) {
        aParagraph.Runs.push_back(text);
        return;
    }
    auto* element = dynamic_cast<TElement*>(box);
    if (element == nullptr || !element->HandledChildren())
        return;
    if (element->Style()->FCo_IsInLineModifier) {
        for (TNode* child = aNode.firstChild(); child != nullptr; child = child->nextSibling())
            CollectRuns(*child, aParagraph, aParagraphs);
        return;
    }
    CollectBlock(*element, aParagraphs);
}

const QStringList& FontNames() {
    static const QStringList names {QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Sans"),
                                    QStringLiteral("DejaVu Sans Mono")};
    return names;
}

TDocumentFontNames Fonts() {
    TDocumentFontNames::TGenericFonts generic;
    generic.Serif = FontNames().at(0);
    generic.SansSerif = FontNames().at(1);
    generic.Monospace = FontNames().at(2);
    generic.Cursive = generic.Fantasy = generic.ShellDlg = generic.ShellDlg2 = FontNames().at(1);
    return TDocumentFontNames(FontNames(), FontNames().at(0), generic);
}

// The page parsed, styled and split into paragraphs, each run with its font and widths.
class TPage {
public:
    explicit TPage(const QString& aHtml)
        : FParsed(FDocument.ParseString(aHtml)),
          FStyleDocument(TCSSOwnerDocument(false, TSystemColorSnapshot([](int32_t) { return 0u; }), Fonts()),
                         QStringLiteral("http://example.org/library/os.html")),
          FStyle(FDocument, FStyleDocument), FUsed(FUsedDocument) {
        FStyle.ReadSheets();
        // Rule selection and the style steps after it: white space, the in-line order, used values.
        TLayoutPipeline(FDocument, FStyle).SelectRules();
        TElement* html = FDocument.HTMLNode();
        CollectBlock(*html, Paragraphs);
    }
    // Gives every run of the paragraphs its font and widths, as the style step does.
    void Prepare(TTextMeasuring& aMeasuring) {
        for (TParagraph& paragraph : Paragraphs) {
            FUsed.Us_CopyStyle(*paragraph.Block);
            paragraph.Block->ChildrenEncl = {0, 1.0e6f, 0, LineWidth};
            for (TTextNode* run : paragraph.Runs) {
                FUsed.Us_CopyStyle(*run);
                run->Layout().FParentBlockNode = paragraph.Block;
                run->Layout().FRootNode = paragraph.Block;
                aMeasuring.PrepareText(*run, FFonts, false);
                aMeasuring.SetPreCalcWidth(*run);
            }
        }
    }

    std::vector<TParagraph> Paragraphs;

private:
    // Parsed before the style exists, as a document does.
    TDocumentProcessor FDocument {ElementClasses()};
    bool FParsed;
    TStyleDocument FStyleDocument;
    TDocumentStyle FStyle;
    TUsedStyleDocument FUsedDocument;
    TUsedStyleCalculator FUsed;
    TTextInfoList FFonts;
};

QString PageText() {
    QFile file(QString::fromLatin1(PagePath));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

TQtFontMeasurer Measurer() {
    return TQtFontMeasurer(
        {QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans Mono")},
        QStringLiteral("DejaVu Sans"), 1.0f);
}

void BM_LayoutTextRuns(benchmark::State& aState) {
    const QString html = PageText();
    if (html.isEmpty()) {
        aState.SkipWithError("python3-doc is not installed");
        return;
    }
    std::vector<int64_t> measured;
    std::vector<int64_t> selected;
    int64_t pieces = 0;
    for (auto _ : aState) {
        aState.PauseTiming();
        TPage page(html);
        TQtFontMeasurer measurer = Measurer();
        TTextMeasuring measuring(measurer);
        page.Prepare(measuring);
        measured.clear();
        selected.clear();
        pieces = 0;
        aState.ResumeTiming();
        TLines lines;
        TTextLayout layout(measuring, lines);
        for (const TParagraph& paragraph : page.Paragraphs) {
            const int64_t measuredBefore = measurer.Measurements();
            const int64_t selectedBefore = measurer.FontSelections();
            TPrevNodeSet line;
            for (TTextNode* run : paragraph.Runs) {
                // A run cut at a line end continues in its next sibling.
                for (TNode* piece = run; piece != nullptr; piece = piece->nextSibling()) {
                    auto* text = dynamic_cast<TTextNode*>(piece);
                    if (text == nullptr || (piece != run && text->InternalID != run->InternalID))
                        break;
                    layout.HandleNode(*text, line);
                    ++pieces;
                }
            }
            measured.push_back(measurer.Measurements() - measuredBefore);
            selected.push_back(measurer.FontSelections() - selectedBefore);
        }
    }
    const auto mean = [](const std::vector<int64_t>& aValues) {
        int64_t sum = 0;
        for (const int64_t v : aValues)
            sum += v;
        return aValues.empty() ? 0.0 : static_cast<double>(sum) / static_cast<double>(aValues.size());
    };
    const auto largest = [](const std::vector<int64_t>& aValues) {
        return aValues.empty() ? 0 : *std::max_element(aValues.begin(), aValues.end());
    };
    aState.counters["paragraphs"] = static_cast<double>(measured.size());
    aState.counters["measures_per_paragraph"] = mean(measured);
    aState.counters["font_selections_per_paragraph"] = mean(selected);
    std::printf(
        "engine: %zu paragraphs, %lld line pieces; per paragraph %.2f measuring calls (at most %lld), "
        "%.2f font selections (at most %lld)\n",
        measured.size(), static_cast<long long>(pieces), mean(measured),
        static_cast<long long>(largest(measured)), mean(selected), static_cast<long long>(largest(selected)));
}
BENCHMARK(BM_LayoutTextRuns)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference: each prefix of each run measured, with the run's font made for every call.
void BM_MeasureEveryPrefix(benchmark::State& aState) {
    const QString html = PageText();
    if (html.isEmpty()) {
        aState.SkipWithError("python3-doc is not installed");
        return;
    }
    TPage page(html);
    TQtFontMeasurer measurer = Measurer();
    TTextMeasuring measuring(measurer);
    page.Prepare(measuring);
    int64_t calls = 0;
    for (auto _ : aState) {
        calls = 0;
        for (const TParagraph& paragraph : page.Paragraphs) {
            for (const TTextNode* run : paragraph.Runs) {
                const TTextInfo* info = run->LayoutValues().TextInfo;
                for (qsizetype n = 1; n <= run->FTextString.size(); ++n) {
                    QFont font(QStringLiteral("DejaVu Sans"));
                    font.setPixelSize(std::max(1, info != nullptr ? info->FontSize_modf : 16));
                    benchmark::DoNotOptimize(QFontMetricsF(font).horizontalAdvance(run->FTextString.left(n)));
                    ++calls;
                }
            }
        }
    }
    aState.counters["measures_per_paragraph"] =
        page.Paragraphs.empty() ? 0.0
                                : static_cast<double>(calls) / static_cast<double>(page.Paragraphs.size());
    std::printf("reference: %zu paragraphs; per paragraph %.2f measuring calls and as many font selections\n",
                page.Paragraphs.size(),
                page.Paragraphs.empty()
                    ? 0.0
                    : static_cast<double>(calls) / static_cast<double>(page.Paragraphs.size()));
}
BENCHMARK(BM_MeasureEveryPrefix)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // The tag, attribute and property names the parser and the styles look up.
    RegisterEngineLookupLists();
    CreateGlobalLookupLists(QString());
    const struct TFreeLists {
        ~TFreeLists() { FreeGlobalLookupLists(); }
    } freeLists;
    return RunWithRatios(argc, argv, TRatioReporter::TClock::CPU, [](const TRatioReporter& aReporter) {
        if (const auto times = aReporter.Times("BM_LayoutTextRuns", "BM_MeasureEveryPrefix"))
            std::printf("text layout / every-prefix measuring time ratio: %.3f\n",
                        times->first / times->second);
    });
}
