// A 1,000 x 10 automatic table: the engine's first layout of the page (parse, style, layout) and a
// resize to another width, against litehtml's on the same bytes. Cells hold boxes of fixed sizes,
// and both engines measure text at 8 px a glyph. Prints how often a resize skipped the table's
// measuring pass.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include <QString>

#include "BenchSupport.h"
#include "FakeFont.h"
#include "core/tables/GlobalLookupLists.h"
#include "engine/css/DocumentStyle.h"
#include "engine/dom/EngineLookupLists.h"
#include "engine/elements/ElementClasses.h"
#include "engine/layout/LayoutPipeline.h"
#include "engine/layout/LineMetrics.h"
#include "engine/layout/TableRecords.h"
#include "engine/layout/TextInfoList.h"
#include "engine/parser/DocumentProcessor.h"

#ifdef CORVALUNE_HAVE_LITEHTML
#include <litehtml/litehtml.h>

#include "LitehtmlFixedContainer.h"
#endif

namespace {

constexpr int kRows = 1000;
constexpr int kColumns = 10;
constexpr float kWidth = 1024;
constexpr float kNarrower = 900;

// Built once and shared, so both engines parse the same bytes.
const std::string& Page() {
    static const std::string page = [] {
        std::string text = "<!DOCTYPE html><html><body style='margin:0'><table id=t>";
        for (int r = 0; r < kRows; ++r) {
            text += "<tr>";
            // Widths run from 10 to 69 px: row 0, column 5 gives 65 % 60 + 10 = 15. As 7 and 60
            // share no factor, any 60 rows in succession take a column through every width, so
            // each column's widest box is 69 px; in column 0 it first comes at row 17 (119 % 60 +
            // 10). With 1 px of padding on each side and 2 px gaps, ten columns need 10 * 71 + 11
            // * 2 = 732 px, which fits both viewport widths.
            for (int c = 0; c < kColumns; ++c)
                text += "<td><div style='width:" + std::to_string((r * 7 + c * 13) % 60 + 10) +
                        "px;height:12px'></div></td>";
            text += "</tr>";
        }
        return text + "</table></body></html>";
    }();
    return page;
}

// One engine document of the page, laid out in a viewport of aWidth.
class TEngineTable {
public:
    // Takes the page through every stage in order: parse, read the sheets, select the rules,
    // measure the nodes, estimate the minimum widths, lay out. Each stage works on what the
    // earlier ones left in the document, so the order matters.
    explicit TEngineTable(float aWidth) : FDocument(ElementClasses()) {
        (void)FDocument.ParseString(QString::fromStdString(Page()));
        FStyleDocument = std::make_unique<TStyleDocument>(
            TCSSOwnerDocument(false, TSystemColorSnapshot([](int32_t) { return 0u; }), {}),
            QStringLiteral("http://example.org/page.html"));
        FStyle = std::make_unique<TDocumentStyle>(FDocument, *FStyleDocument);
        FStyle->ReadSheets();
        FPipeline = std::make_unique<TLayoutPipeline>(FDocument, *FStyle);
        FPipeline->UsedDocument().ViewPortWidth_refr = aWidth;
        FPipeline->UsedDocument().ViewPortHeight_refr = 768;
        FPipeline->SelectRules();
        const bool strict = FDocument.IsDocModeStrict();
        // A named std::function, because the lambda has to call itself. A child that is ignored or
        // is no TNodeExt is passed over together with everything below it.
        std::function<void(TNode&)> walk = [&](TNode& aNode) {
            for (TNode* child = aNode.firstChild(); child != nullptr; child = child->nextSibling()) {
                auto* node = dynamic_cast<TNodeExt*>(child);
                if (node == nullptr || node->IsIgnored())
                    continue;
                TLineMetrics::GetTextNodeMetrics(*node, FFonts, FFont, strict);
                walk(*child);
            }
        };
        walk(FDocument);
        FPipeline->EstimateMinWidths();
        FPipeline->Layout();
    }
    // Keeps the parsed document, its styles and the node metrics; only the viewport width changes,
    // and the height stays at 768.
    void Resize(float aWidth) {
        FPipeline->UsedDocument().ViewPortWidth_refr = aWidth;
        FPipeline->Resize();
    }
    // The cast is unchecked and relies on the table element's NodeInfo being a TTableInfo, which
    // holds only once the constructor has run the pipeline.
    [[nodiscard]] const TTableInfo& Table() const {
        return static_cast<const TTableInfo&>(*TableElement().NodeInfo);
    }
    [[nodiscard]] float TableWidth() const { return TableElement().LayoutValues().width; }

private:
    // The page's only table, below BODY.
    [[nodiscard]] const TElement& TableElement() const {
        // Goes down to the first child where there is one, otherwise on to the next sibling, and
        // never climbs back up. This finds the table only while nothing before it on the way has
        // children: content added to the page's head would lead the walk in there and end in the
        // abort below.
        const TNode* node = FDocument.firstChild();
        while (node != nullptr) {
            if (const auto* element = dynamic_cast<const TElement*>(node);
                element != nullptr && element->Is_TABLE_TAG())
                return *element;
            node = node->firstChild() != nullptr ? node->firstChild() : node->nextSibling();
        }
        std::abort();
    }

    // Members are destroyed in reverse order, so the pipeline goes before the style it was built
    // from, and the document goes last.
    TDocumentProcessor FDocument;
    std::unique_ptr<TStyleDocument> FStyleDocument;
    std::unique_ptr<TDocumentStyle> FStyle;
    std::unique_ptr<TLayoutPipeline> FPipeline;
    TTextInfoList FFonts;
    TFakeFont FFont;
};

// Totals over every call of the resize benchmark. The library may call it several times while it
// looks for a suitable iteration count, so they can exceed the iterations it reports.
int gResizes = 0;
int gOmitted = 0;

void BM_EngineFirstLayout(benchmark::State& aState) {
    for (auto _ : aState) {
        // Built and destroyed within the iteration, so tearing the document down is timed too, as
        // it is for litehtml.
        TEngineTable table(kWidth);
        benchmark::DoNotOptimize(table.TableWidth());
    }
}
BENCHMARK(BM_EngineFirstLayout)->Unit(benchmark::kMillisecond);

void BM_EngineResize(benchmark::State& aState) {
    TEngineTable table(kWidth);
    bool narrow = false;
    for (auto _ : aState) {
        // Flipped before use, so the first resize goes from 1024 to 900 and each later one changes
        // the width again; no pass repeats the width it already has.
        narrow = !narrow;
        table.Resize(narrow ? kNarrower : kWidth);
        ++gResizes;
        // Read after each resize, since the next one lays the table out again.
        gOmitted += table.Table().KeptColumns ? 1 : 0;
    }
}
BENCHMARK(BM_EngineResize)->Unit(benchmark::kMillisecond);

#ifdef CORVALUNE_HAVE_LITEHTML
// The table defaults the engine's user-agent rules give.
constexpr const char* kMasterSheet = "html, body, div {display:block} head, style {display:none}"
                                     "table {display:table; border-spacing:2px} tr {display:table-row}"
                                     "td {display:table-cell; padding:1px}";

void BM_LitehtmlFirstLayout(benchmark::State& aState) {
    litehtml::context context;
    context.load_master_stylesheet(kMasterSheet);
    TLitehtmlFixedContainer container(int(kWidth), TLitehtmlFixedContainer::TLineMetrics {12, 4, 18});
    for (auto _ : aState) {
        // Parses, styles and builds the document anew on each pass; the master sheet was loaded
        // before the timing.
        auto document = litehtml::document::createFromString(Page().c_str(), &container, &context);
        document->render(int(kWidth));
        benchmark::DoNotOptimize(document->width());
    }
}
BENCHMARK(BM_LitehtmlFirstLayout)->Unit(benchmark::kMillisecond);

void BM_LitehtmlResize(benchmark::State& aState) {
    litehtml::context context;
    context.load_master_stylesheet(kMasterSheet);
    TLitehtmlFixedContainer container(int(kWidth), TLitehtmlFixedContainer::TLineMetrics {12, 4, 18});
    // The document uses the container and the context, so both are declared first and outlive it.
    auto document = litehtml::document::createFromString(Page().c_str(), &container, &context);
    document->render(int(kWidth));
    bool narrow = false;
    for (auto _ : aState) {
        narrow = !narrow;
        document->render(int(narrow ? kNarrower : kWidth));
        benchmark::DoNotOptimize(document->width());
    }
}
BENCHMARK(BM_LitehtmlResize)->Unit(benchmark::kMillisecond);
#endif

} // namespace

int main(int argc, char** argv) {
    // The engine's lists are registered before the global ones are created. They are freed only
    // after RunWithRatios returns, because its closing callback still builds a table; hence the
    // result is kept in a variable.
    RegisterEngineLookupLists();
    CreateGlobalLookupLists(QString());
    const int result =
        RunWithRatios(argc, argv, TRatioReporter::TClock::CPU, [](const TRatioReporter& aReporter) {
            std::printf("page: %d x %d automatic table, %.2f MB\n", kRows, kColumns,
                        double(Page().size()) / (1024.0 * 1024.0));
            {
                const TEngineTable table(kWidth);
                std::printf("engine table width at %g: %g\n", double(kWidth), double(table.TableWidth()));
            }
            // If a filter leaves the resize benchmark out, both counters are 0 and the test avoids
            // dividing by zero. Otherwise 3 of 4 prints as 75%.
            std::printf("resizes that skipped the measuring pass: %d of %d (%.0f%%)\n", gOmitted, gResizes,
                        gResizes > 0 ? 100.0 * gOmitted / gResizes : 0.0);
            // In a build without litehtml its benchmarks are not registered, so there is no pair
            // of times and the other branch runs.
            if (const auto first = aReporter.Times("BM_EngineFirstLayout", "BM_LitehtmlFirstLayout"))
                std::printf("first layout engine / litehtml time ratio: %.2f\n",
                            first->first / first->second);
            else
                std::printf("litehtml is not installed (liblitehtml-dev): no ratio\n");
            if (const auto resize = aReporter.Times("BM_EngineResize", "BM_LitehtmlResize"))
                std::printf("resize engine / litehtml time ratio: %.2f\n", resize->first / resize->second);
        });
    FreeGlobalLookupLists();
    return result;
}
