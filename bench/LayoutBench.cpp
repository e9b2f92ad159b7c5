// Layout of the five largest real pages of the Python manual (Debian's python3-doc, their sheets put
// in the page): the engine's parse, style and layout against litehtml's on the same bytes, and a
// resize relayout of the library reference's page of built-in types
// (the viewport narrowed and widened in turn) against litehtml's render at the same widths. Both
// measure text with the same fixed metrics (8 px a character), so both break the same lines. Prints
// the time ratios, and the heap each engine holds for a laid-out page per element of the page.
#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "BenchSupport.h"
#include "PythonDocPages.h"
#include "core/tables/GlobalLookupLists.h"
#include "engine/css/DocumentStyle.h"
#include "engine/dom/EngineLookupLists.h"
#include "engine/dom/TextInfo.h"
#include "engine/dom/TreeWalk.h"
#include "engine/elements/ElementClasses.h"
#include "engine/layout/FontMeasurer.h"
#include "engine/layout/LayoutPipeline.h"
#include "engine/layout/TextFlow.h"
#include "engine/parser/DocumentProcessor.h"

#ifdef CORVALUNE_HAVE_LITEHTML
#include <litehtml/litehtml.h>

#include "LitehtmlFixedContainer.h"
#endif

namespace {

constexpr const char* kFolder = PythonDocPages::Folder;
// The page the resize runs on.
constexpr const char* kResizePage = "library/stdtypes.html";
const std::vector<std::string>& kPages = PythonDocPages::Names();
// The resize benchmarks switch between these two widths; full layouts and memory figures use the
// wide one.
constexpr int kWide = 1024;
constexpr int kNarrow = 800;

// An empty result is how main recognises a page that is not installed.
const std::string& Page(const std::string& aName) {
    return PythonDocPages::Page(aName);
}

// The heap in use now, in bytes.
std::size_t HeapInUse() {
    // Counts the bytes in allocated blocks, not what the allocator holds from the system, so freed
    // memory drops out of the figure.
    return mallinfo2().uordblks;
}

// The metrics litehtml's container below gives: 8 px a character, ascent three quarters of the
// size, descent a quarter.
class TFixedFont final : public TFontMeasurer {
public:
    // For a font size of 16 this gives ascent 12, descent 4, height 16 and x width 8, the same as
    // the litehtml container computes. The two must be changed together, or the engines would lay
    // out different line heights.
    void FillTextInfo(const TTextInfoKey& aKey, TTextInfo& aInfo) override {
        aInfo.FontSize_modf = aKey.FontSize;
        aInfo.Ascent = aKey.FontSize * 3 / 4;
        aInfo.Descent = aKey.FontSize / 4;
        aInfo.Height = aKey.FontSize;
        aInfo.xWidth = aKey.FontSize / 2;
        aInfo.AvgCharWidth = 8;
        aInfo.SpaceWidth = 8;
    }
    // Letter spacing is added to each character: five characters with a spacing of 2 are 5 * (8 +
    // 2) = 50 px wide.
    float TextWidth(const TTextInfo&, int32_t aLetterSpacing, QStringView aText) override {
        return float(aText.size() * (8 + aLetterSpacing));
    }
};

// A document with its style, laid out once at the wide viewport.
class TEngineDocument {
public:
    explicit TEngineDocument(const QString& aPage)
        : FDocument(ElementClasses()),
          FStyleDocument(TCSSOwnerDocument(false, TSystemColorSnapshot([](int32_t) { return 0u; }), {}),
                         QStringLiteral("file:///usr/share/doc/python3/html/library/stdtypes.html")) {
        (void)FDocument.ParseString(aPage);
        // The style object is made after parsing and its sheets are read before any rule is
        // selected, since both the elements and the sheets come from the parsed page.
        FStyle = std::make_unique<TDocumentStyle>(FDocument, FStyleDocument);
        FStyle->ReadSheets();
        FFlow = std::make_unique<TTextFlow>(FFont, FDocument.IsDocModeStrict());
        FPipeline = std::make_unique<TLayoutPipeline>(FDocument, *FStyle);
        FPipeline->SetInlineFlow(FFlow.get());
        // The viewport is set before rules, minimum widths and layout, so all three steps work
        // with the wide size.
        SetViewport(kWide);
        FPipeline->SelectRules();
        FPipeline->EstimateMinWidths();
        FPipeline->Layout();
    }
    // Only stores the new size. The caller must run a layout or Resize() afterwards for it to show
    // in the page. The height of 768 equals the one the litehtml container reports.
    void SetViewport(int aWidth) {
        TUsedStyleDocument& used = FPipeline->UsedDocument();
        used.ViewPortWidth_refr = float(aWidth);
        used.ViewPortHeight_refr = 768;
    }
    TLayoutPipeline& Pipeline() { return *FPipeline; }
    // The page's elements, as its parser made them.
    [[nodiscard]] int ElementCount() {
        // Walks the tree from the document node and descends everywhere, counting element nodes
        // only; text and other nodes are passed over.
        int count = 0;
        WalkChain(static_cast<TNode*>(&FDocument), [&](TNode* aNode) {
            count += aNode->nodeType() == NodeType::Element ? 1 : 0;
            return TWalkStep::Descend;
        });
        return count;
    }

private:
    // The order of these members matters. The style is built from the two documents, and the
    // pipeline from the document, the style and the flow. Members are destroyed in reverse, so
    // each goes before the ones it was built from.
    TDocumentProcessor FDocument;
    TStyleDocument FStyleDocument;
    // Held by pointer, like the flow and the pipeline, because it can be made only after the
    // constructor has parsed the page.
    std::unique_ptr<TDocumentStyle> FStyle;
    TFixedFont FFont;
    std::unique_ptr<TTextFlow> FFlow;
    std::unique_ptr<TLayoutPipeline> FPipeline;
};

void EngineFullLayout(benchmark::State& aState, const std::string& aName) {
    // Converted outside the loop, so turning the text into a QString is not timed.
    const QString page = QString::fromStdString(Page(aName));
    for (auto _ : aState) {
        // The constructor does everything from parsing to layout. The document also dies inside
        // the loop, so freeing it is timed, as it is on litehtml's side.
        TEngineDocument document(page);
        benchmark::DoNotOptimize(document.Pipeline().LayoutRuns());
    }
}

void BM_EngineResize(benchmark::State& aState) {
    TEngineDocument document(QString::fromStdString(Page(kResizePage)));
    // The document starts out laid out at the wide width, so the first step must be the narrow
    // one. The widths then run 800, 1024, 800, and each iteration really changes the size.
    bool narrow = true;
    for (auto _ : aState) {
        document.SetViewport(narrow ? kNarrow : kWide);
        document.Pipeline().Resize();
        narrow = !narrow;
    }
}

#ifdef CORVALUNE_HAVE_LITEHTML
// The display defaults the engine's user-agent rules give.
constexpr const char* kMasterSheet =
    "html, body, div, p, ul, ol, dl, dt, dd, h1, h2, h3, h4, h5, h6, form, pre, blockquote, center, "
    "section, nav, footer, header {display:block}"
    "li {display:list-item} head, script, style, title, meta, link, base {display:none}"
    "table {display:table} tr {display:table-row} td, th {display:table-cell} thead "
    "{display:table-header-group}"
    "tbody {display:table-row-group} b, strong, th {font-weight:bold} i, em {font-style:italic}"
    "body {margin:8px} p, dl, pre {margin:1em 0} dd {margin-left:40px} ul, ol {padding-left:40px}";

// The context and its master sheet are loaded once before the loop, so the time covers the page
// alone: parsing, styling, laying out and freeing it.
void LitehtmlFullLayout(benchmark::State& aState, const std::string& aName) {
    litehtml::context context;
    context.load_master_stylesheet(kMasterSheet);
    TLitehtmlFixedContainer container(kWide);
    for (auto _ : aState) {
        auto document = litehtml::document::createFromString(Page(aName).c_str(), &container, &context);
        document->render(kWide);
        benchmark::DoNotOptimize(document);
    }
}

void BM_LitehtmlResize(benchmark::State& aState) {
    litehtml::context context;
    context.load_master_stylesheet(kMasterSheet);
    TLitehtmlFixedContainer container(kWide);
    auto document = litehtml::document::createFromString(Page(kResizePage).c_str(), &container, &context);
    // The first render is untimed and leaves the document at the wide width, the same starting
    // point as the engine's resize benchmark.
    document->render(kWide);
    bool narrow = true;
    for (auto _ : aState) {
        document->render(narrow ? kNarrow : kWide);
        narrow = !narrow;
    }
}
#endif

// A litehtml figure of 0 means there is none, either because the build lacks litehtml or because
// no elements were counted; main tests for that before dividing by it.
struct TMemory {
    int Elements = 0;
    double EngineBytesPerElement = 0;
    double LitehtmlBytesPerElement = 0;
};

// The heap each engine holds for the page laid out at the wide viewport, per element of the page.
TMemory LaidOutMemory(const std::string& aName) {
    TMemory memory;
    // Converted before the first heap reading, so that this string is not charged to the engine.
    const QString page = QString::fromStdString(Page(aName));
    {
        // Gives free memory back to the system, so that both engines start from a similar heap.
        malloc_trim(0);
        const std::size_t before = HeapInUse();
        TEngineDocument document(page);
        // Read while the document is still alive, and before its elements are counted, so the
        // difference is what the laid-out page holds and not what counting it might use.
        const std::size_t after = HeapInUse();
        memory.Elements = document.ElementCount();
        // A growth of 5,000,000 bytes over 10,000 elements gives 500. A page without elements
        // gives 0 instead of a division by zero.
        memory.EngineBytesPerElement = memory.Elements > 0 ? double(after - before) / memory.Elements : 0;
    }
#ifdef CORVALUNE_HAVE_LITEHTML
    {
        litehtml::context context;
        context.load_master_stylesheet(kMasterSheet);
        TLitehtmlFixedContainer container(kWide);
        malloc_trim(0);
        // The context, master sheet and container already exist at this reading, so only the
        // document and its layout are counted. The engine's document was freed at the end of its
        // own block and takes no part.
        const std::size_t before = HeapInUse();
        auto document = litehtml::document::createFromString(Page(aName).c_str(), &container, &context);
        document->render(kWide);
        const std::size_t after = HeapInUse();
        // Divides by the engine's element count, so both figures share one divisor and their ratio
        // is the ratio of the bytes.
        memory.LitehtmlBytesPerElement = memory.Elements > 0 ? double(after - before) / memory.Elements : 0;
    }
#endif
    return memory;
}

} // namespace

int main(int argc, char** argv) {
    // The lookup lists are set up before the first document is made, and both ways out of main
    // free them.
    RegisterEngineLookupLists();
    CreateGlobalLookupLists(QString());
    std::vector<std::string> pages;
    for (const std::string& name : kPages) {
        if (Page(name).empty())
            std::printf("%s%s is missing (python3-doc): not laid out\n", kFolder, name.c_str());
        else
            pages.push_back(name);
    }
    // Having no pages is not an error: the program has said what is missing and ends with 0.
    if (pages.empty()) {
        FreeGlobalLookupLists();
        return 0;
    }
    for (const std::string& name : pages) {
        // Registered at run time because the list depends on the pages found. The report below
        // builds the same names to look up the times, so a change to a prefix must be made in both
        // places.
        benchmark::RegisterBenchmark(("BM_EngineFullLayout/" + name).c_str(), EngineFullLayout, name)
            ->Unit(benchmark::kMillisecond);
#ifdef CORVALUNE_HAVE_LITEHTML
        benchmark::RegisterBenchmark(("BM_LitehtmlFullLayout/" + name).c_str(), LitehtmlFullLayout, name)
            ->Unit(benchmark::kMillisecond);
#endif
    }
    // Checked by itself, so the resize benchmarks depend only on their own page.
    const bool resizes = !Page(kResizePage).empty();
    if (resizes) {
        benchmark::RegisterBenchmark("BM_EngineResize", BM_EngineResize)->Unit(benchmark::kMillisecond);
#ifdef CORVALUNE_HAVE_LITEHTML
        benchmark::RegisterBenchmark("BM_LitehtmlResize", BM_LitehtmlResize)->Unit(benchmark::kMillisecond);
#endif
    }
    const int result =
        RunWithRatios(argc, argv, TRatioReporter::TClock::CPU, [&](const TRatioReporter& aReporter) {
            for (const std::string& name : pages) {
                std::printf("%s with its sheets: %.2f KB\n", name.c_str(),
                            double(Page(name).size()) / 1024.0);
                // Memory is measured here, outside the timed benchmarks, by laying the page out
                // once more in each engine.
                const auto memory = LaidOutMemory(name);
                std::printf("%s: %d elements; heap of the laid-out page per element: engine %.0f bytes",
                            name.c_str(), memory.Elements, memory.EngineBytesPerElement);
                if (memory.LitehtmlBytesPerElement > 0)
                    std::printf(", litehtml %.0f bytes (%.2fx)", memory.LitehtmlBytesPerElement,
                                memory.EngineBytesPerElement / memory.LitehtmlBytesPerElement);
                std::printf("\n");
                // There is no pair of times when litehtml is not built in or a filter left one
                // side out; the page then gets the line without a ratio.
                if (const auto full =
                        aReporter.Times("BM_EngineFullLayout/" + name, "BM_LitehtmlFullLayout/" + name))
                    std::printf("%s: engine / litehtml parse, style and layout time ratio: %.2f\n",
                                name.c_str(), full->first / full->second);
                else
                    std::printf("%s: no litehtml time (liblitehtml-dev): no ratio\n", name.c_str());
            }
            if (const auto resize = aReporter.Times("BM_EngineResize", "BM_LitehtmlResize"))
                std::printf("%s: engine / litehtml resize relayout time ratio: %.2f\n", kResizePage,
                            resize->first / resize->second);
        });
    // Freed only after the report, which still makes engine documents for the memory figures.
    FreeGlobalLookupLists();
    return result;
}
