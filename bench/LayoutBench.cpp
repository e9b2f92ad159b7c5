// Layout of a large real page, the Python library reference's page of built-in types (Debian's
// python3-doc, its sheets put in the page): the engine's parse, style and layout against litehtml's
// on the same bytes, and a resize relayout (the viewport narrowed and widened in turn) against
// litehtml's render at the same widths. Both measure text with the same fixed metrics (8 px a
// character), so both break the same lines. Prints the time ratios.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>

#include <QString>

#include "BenchSupport.h"
#include "core/tables/GlobalLookupLists.h"
#include "engine/css/DocumentStyle.h"
#include "engine/dom/EngineLookupLists.h"
#include "engine/dom/TextInfo.h"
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

constexpr const char* kPage = "/usr/share/doc/python3/html/library/stdtypes.html";
constexpr int kWide = 1024;
constexpr int kNarrow = 800;

std::string ReadFile(const std::string& aPath) {
    std::ifstream in(aPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A sheet with its @import rules replaced by the sheets they name, a few levels deep.
std::string ExpandImports(const std::string& aFolder, const std::string& aSheet, int aDepth) {
    static const std::regex import(R"re(@import\s+url\(\s*["']?([^"')]+)["']?\s*\)\s*;)re");
    std::string result;
    std::sregex_iterator it(aSheet.begin(), aSheet.end(), import);
    std::size_t done = 0;
    for (; it != std::sregex_iterator(); ++it) {
        result += aSheet.substr(done, std::size_t(it->position()) - done);
        if (aDepth > 0)
            result += ExpandImports(aFolder, ReadFile(aFolder + (*it)[1].str()), aDepth - 1);
        done = std::size_t(it->position() + it->length());
    }
    return result + aSheet.substr(done);
}

// The page with its linked sheets in STYLE elements: both engines read the same bytes and neither
// loads anything.
const std::string& Page() {
    static const std::string page = [] {
        const std::string text = ReadFile(kPage);
        const std::string folder = std::string(kPage).substr(0, std::string(kPage).rfind('/') + 1);
        static const std::regex link(R"re(<link rel="stylesheet" type="text/css" href="([^"?]+)[^"]*" />)re");
        std::string result;
        std::sregex_iterator it(text.begin(), text.end(), link);
        std::size_t done = 0;
        for (; it != std::sregex_iterator(); ++it) {
            const std::string path = folder + (*it)[1].str();
            const std::string sheetFolder = path.substr(0, path.rfind('/') + 1);
            result += text.substr(done, std::size_t(it->position()) - done);
            result += "<style>" + ExpandImports(sheetFolder, ReadFile(path), 4) + "</style>";
            done = std::size_t(it->position() + it->length());
        }
        return result + text.substr(done);
    }();
    return page;
}

// The metrics litehtml's container below gives: 8 px a character, ascent three quarters of the
// size, descent a quarter.
class TFixedFont final : public TFontMeasurer {
public:
    void FillTextInfo(const TTextInfoKey& aKey, TTextInfo& aInfo) override {
        aInfo.FontSize_modf = aKey.FontSize;
        aInfo.Ascent = aKey.FontSize * 3 / 4;
        aInfo.Descent = aKey.FontSize / 4;
        aInfo.Height = aKey.FontSize;
        aInfo.xWidth = aKey.FontSize / 2;
        aInfo.AvgCharWidth = 8;
        aInfo.SpaceWidth = 8;
    }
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
        FStyle = std::make_unique<TDocumentStyle>(FDocument, FStyleDocument);
        FStyle->ReadSheets();
        FFlow = std::make_unique<TTextFlow>(FFont, FDocument.IsDocModeStrict());
        FPipeline = std::make_unique<TLayoutPipeline>(FDocument, *FStyle);
        FPipeline->SetInlineFlow(FFlow.get());
        SetViewport(kWide);
        FPipeline->SelectRules();
        FPipeline->EstimateMinWidths();
        FPipeline->Layout();
    }
    void SetViewport(int aWidth) {
        TUsedStyleDocument& used = FPipeline->UsedDocument();
        used.ViewPortWidth_refr = float(aWidth);
        used.ViewPortHeight_refr = 768;
    }
    TLayoutPipeline& Pipeline() { return *FPipeline; }

private:
    TDocumentProcessor FDocument;
    TStyleDocument FStyleDocument;
    std::unique_ptr<TDocumentStyle> FStyle;
    TFixedFont FFont;
    std::unique_ptr<TTextFlow> FFlow;
    std::unique_ptr<TLayoutPipeline> FPipeline;
};

void BM_EngineFullLayout(benchmark::State& aState) {
    const QString page = QString::fromStdString(Page());
    for (auto _ : aState) {
        TEngineDocument document(page);
        benchmark::DoNotOptimize(document.Pipeline().LayoutRuns());
    }
}
BENCHMARK(BM_EngineFullLayout)->Unit(benchmark::kMillisecond);

void BM_EngineResize(benchmark::State& aState) {
    TEngineDocument document(QString::fromStdString(Page()));
    bool narrow = true;
    for (auto _ : aState) {
        document.SetViewport(narrow ? kNarrow : kWide);
        document.Pipeline().Resize();
        narrow = !narrow;
    }
}
BENCHMARK(BM_EngineResize)->Unit(benchmark::kMillisecond);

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

void BM_LitehtmlFullLayout(benchmark::State& aState) {
    litehtml::context context;
    context.load_master_stylesheet(kMasterSheet);
    TLitehtmlFixedContainer container(kWide);
    for (auto _ : aState) {
        auto document = litehtml::document::createFromString(Page().c_str(), &container, &context);
        document->render(kWide);
        benchmark::DoNotOptimize(document);
    }
}
BENCHMARK(BM_LitehtmlFullLayout)->Unit(benchmark::kMillisecond);

void BM_LitehtmlResize(benchmark::State& aState) {
    litehtml::context context;
    context.load_master_stylesheet(kMasterSheet);
    TLitehtmlFixedContainer container(kWide);
    auto document = litehtml::document::createFromString(Page().c_str(), &container, &context);
    document->render(kWide);
    bool narrow = true;
    for (auto _ : aState) {
        document->render(narrow ? kNarrow : kWide);
        narrow = !narrow;
    }
}
BENCHMARK(BM_LitehtmlResize)->Unit(benchmark::kMillisecond);
#endif

} // namespace

int main(int argc, char** argv) {
    RegisterEngineLookupLists();
    CreateGlobalLookupLists(QString());
    if (Page().empty()) {
        std::printf("%s is missing (python3-doc): nothing to lay out\n", kPage);
        return 0;
    }
    const int result =
        RunWithRatios(argc, argv, TRatioReporter::TClock::CPU, [](const TRatioReporter& aReporter) {
            std::printf("page with its sheets: %.2f KB\n", double(Page().size()) / 1024.0);
            const auto full = aReporter.Times("BM_EngineFullLayout", "BM_LitehtmlFullLayout");
            const auto resize = aReporter.Times("BM_EngineResize", "BM_LitehtmlResize");
            if (full && resize) {
                std::printf("engine / litehtml full layout time ratio: %.2f\n", full->first / full->second);
                std::printf("engine / litehtml resize relayout time ratio: %.2f\n",
                            resize->first / resize->second);
            } else {
                std::printf("litehtml is not installed (liblitehtml-dev): no ratio\n");
            }
        });
    FreeGlobalLookupLists();
    return result;
}
