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
#endif

namespace {

constexpr int kRows = 1000;
constexpr int kColumns = 10;
constexpr float kWidth = 1024;
constexpr float kNarrower = 900;

const std::string& Page() {
    static const std::string page = [] {
        std::string text = "<!DOCTYPE html><html><body style='margin:0'><table id=t>";
        for (int r = 0; r < kRows; ++r) {
            text += "<tr>";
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
    void Resize(float aWidth) {
        FPipeline->UsedDocument().ViewPortWidth_refr = aWidth;
        FPipeline->Resize();
    }
    [[nodiscard]] const TTableInfo& Table() const {
        return static_cast<const TTableInfo&>(*TableElement().NodeInfo);
    }
    [[nodiscard]] float TableWidth() const { return TableElement().LayoutValues().width; }

private:
    // The page's only table, below BODY.
    [[nodiscard]] const TElement& TableElement() const {
        const TNode* node = FDocument.firstChild();
        while (node != nullptr) {
            if (const auto* element = dynamic_cast<const TElement*>(node);
                element != nullptr && element->Is_TABLE_TAG())
                return *element;
            node = node->firstChild() != nullptr ? node->firstChild() : node->nextSibling();
        }
        std::abort();
    }

    TDocumentProcessor FDocument;
    std::unique_ptr<TStyleDocument> FStyleDocument;
    std::unique_ptr<TDocumentStyle> FStyle;
    std::unique_ptr<TLayoutPipeline> FPipeline;
    TTextInfoList FFonts;
    TFakeFont FFont;
};

int gResizes = 0;
int gOmitted = 0;

void BM_EngineFirstLayout(benchmark::State& aState) {
    for (auto _ : aState) {
        TEngineTable table(kWidth);
        benchmark::DoNotOptimize(table.TableWidth());
    }
}
BENCHMARK(BM_EngineFirstLayout)->Unit(benchmark::kMillisecond);

void BM_EngineResize(benchmark::State& aState) {
    TEngineTable table(kWidth);
    bool narrow = false;
    for (auto _ : aState) {
        narrow = !narrow;
        table.Resize(narrow ? kNarrower : kWidth);
        ++gResizes;
        gOmitted += table.Table().OmitFirstPass ? 1 : 0;
    }
}
BENCHMARK(BM_EngineResize)->Unit(benchmark::kMillisecond);

#ifdef CORVALUNE_HAVE_LITEHTML
// Measures text at 8 px a glyph and draws nothing.
class TFixedContainer final : public litehtml::document_container {
public:
    litehtml::uint_ptr create_font(const litehtml::tchar_t*, int size, int, litehtml::font_style,
                                   unsigned int, litehtml::font_metrics* fm) override {
        if (fm != nullptr) {
            fm->ascent = 12;
            fm->descent = 4;
            fm->height = 18;
            fm->x_height = size / 2;
        }
        return 1;
    }
    void delete_font(litehtml::uint_ptr) override {}
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr) override {
        return int(std::strlen(text)) * 8;
    }
    void draw_text(litehtml::uint_ptr, const litehtml::tchar_t*, litehtml::uint_ptr, litehtml::web_color,
                   const litehtml::position&) override {}
    int pt_to_px(int pt) const override { return pt * 4 / 3; }
    int get_default_font_size() const override { return 16; }
    const litehtml::tchar_t* get_default_font_name() const override { return "serif"; }
    void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker&) override {}
    void load_image(const litehtml::tchar_t*, const litehtml::tchar_t*, bool) override {}
    void get_image_size(const litehtml::tchar_t*, const litehtml::tchar_t*, litehtml::size& sz) override {
        sz.width = sz.height = 0;
    }
    void draw_background(litehtml::uint_ptr, const litehtml::background_paint&) override {}
    void draw_borders(litehtml::uint_ptr, const litehtml::borders&, const litehtml::position&,
                      bool) override {}
    void set_caption(const litehtml::tchar_t*) override {}
    void set_base_url(const litehtml::tchar_t*) override {}
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
    void set_cursor(const litehtml::tchar_t*) override {}
    void transform_text(litehtml::tstring&, litehtml::text_transform) override {}
    void import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) override {}
    void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) override {}
    void del_clip() override {}
    void get_client_rect(litehtml::position& client) const override {
        client = litehtml::position(0, 0, int(kWidth), 768);
    }
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                      const std::shared_ptr<litehtml::document>&) override {
        return nullptr;
    }
    void get_media_features(litehtml::media_features& media) const override {
        media.type = litehtml::media_type_screen;
        media.width = media.device_width = int(kWidth);
        media.height = media.device_height = 768;
        media.color = 8;
        media.resolution = 96;
    }
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
        language = "en";
        culture.clear();
    }
};

// The table defaults the engine's user-agent rules give.
constexpr const char* kMasterSheet = "html, body, div {display:block} head, style {display:none}"
                                     "table {display:table; border-spacing:2px} tr {display:table-row}"
                                     "td {display:table-cell; padding:1px}";

void BM_LitehtmlFirstLayout(benchmark::State& aState) {
    litehtml::context context;
    context.load_master_stylesheet(kMasterSheet);
    TFixedContainer container;
    for (auto _ : aState) {
        auto document = litehtml::document::createFromString(Page().c_str(), &container, &context);
        document->render(int(kWidth));
        benchmark::DoNotOptimize(document->width());
    }
}
BENCHMARK(BM_LitehtmlFirstLayout)->Unit(benchmark::kMillisecond);

void BM_LitehtmlResize(benchmark::State& aState) {
    litehtml::context context;
    context.load_master_stylesheet(kMasterSheet);
    TFixedContainer container;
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
            std::printf("resizes that skipped the measuring pass: %d of %d (%.0f%%)\n", gOmitted, gResizes,
                        gResizes > 0 ? 100.0 * gOmitted / gResizes : 0.0);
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
