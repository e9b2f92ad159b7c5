// The style of 10,000 elements against 2,000 rules: the engine's parse and style pass (rule
// selection through the rule-search tree, shared specified records, computed values) against
// litehtml's parse and style pass on the same page and sheet. Prints the number of shared
// specified records and the time ratio.
#include <cstdio>
#include <cstring>
#include <string>

#include <QString>

#include "BenchSupport.h"
#include "core/tables/GlobalLookupLists.h"
#include "engine/css/DocumentStyle.h"
#include "engine/dom/EngineLookupLists.h"
#include "engine/elements/ElementClasses.h"
#include "engine/parser/DocumentProcessor.h"

#ifdef CORVALUNE_HAVE_LITEHTML
#include <litehtml/litehtml.h>

#include "LitehtmlFixedContainer.h"
#endif

namespace {

// 2,000 rules of the kinds real sheets hold: classes, descendant chains, ids, types, attributes.
const std::string& Sheet() {
    static const std::string sheet = [] {
        std::string text;
        const char* const colors[] = {"red", "blue", "green", "black", "gray"};
        for (int i = 0; i < 2000; ++i) {
            const std::string n = std::to_string(i);
            // The remainder deals the rules out evenly, 400 of each kind. Rule 7 leaves 2 and
            // becomes "#i7", rule 9 leaves 4 and becomes "p[title=t9]".
            switch (i % 5) {
            case 0:
                text += ".c" + n + " { color: " + colors[i % 5] + "; margin-left: " + std::to_string(i % 7) +
                        "px }\n";
                break;
            case 1:
                // Ancestor classes come from a small range while the paragraph's class is unique
                // to the rule: rule 41 reads "div.s1 p.c41".
                text += "div.s" + std::to_string(i % 40) + " p.c" + n + " { padding-top: 2px }\n";
                break;
            case 2:
                text += "#i" + n + " { font-weight: bold }\n";
                break;
            case 3:
                // The child combinator admits just a direct parent; rule 23 reads "ul.l3 >
                // li.c23".
                text += "ul.l" + std::to_string(i % 20) + " > li.c" + n + " { text-indent: 1em }\n";
                break;
            default:
                text += "p[title=t" + n + "] { font-style: italic }\n";
                break;
            }
        }
        return text;
    }();
    return sheet;
}

// 10,000 elements: sections of a heading, paragraphs with spans and a list, classes drawn from the
// sheet's so that many elements share their rules.
const std::string& Page() {
    static const std::string page = [] {
        std::string text = "<html><head><style>" + Sheet() + "</style></head><body>";
        int elements = 3;
        // The count is tested before a whole section is added, so the page ends slightly above the
        // target: 589 sections bring the counter to 10,016.
        for (int s = 0; elements < 10000; ++s) {
            const std::string section = std::to_string(s % 40);
            text += "<div class='s" + section + "'><h2>Part</h2>";
            for (int p = 0; p < 4; ++p) {
                // The multipliers spread the classes over the sheet's numbers, and the remainder
                // keeps them below 2000, so later sections reuse earlier ones. Section 2's first
                // paragraph gets 2 * 7 + 0 + 1 = 15 and is matched by the ".c15" rule.
                const std::string c = std::to_string((s * 7 + p * 5 + 1) % 2000);
                text += "<p class='c" + c + "' title='t" + std::to_string((s + p) % 2000) +
                        "'>text <span>a</span> "
                        "<b>b</b></p>";
            }
            text += "<ul class='l" + std::to_string(s % 20) + "'><li class='c" +
                    std::to_string((s * 5 + 3) % 2000) + "'>x</li><li>y</li></ul></div>";
            // One div, one heading, four paragraphs with a span and a b each, and a list with two
            // items: 17 elements. Keep this in step with the markup above.
            elements += 1 + 1 + 4 * 3 + 3;
        }
        return text + "</body></html>";
    }();
    return page;
}

void BM_EngineStyle(benchmark::State& aState) {
    // Converted once ahead of the loop, so that decoding the text is not timed.
    const QString page = QString::fromStdString(Page());
    int32_t records = 0;
    for (auto _ : aState) {
        // Document and style objects are created and destroyed in each iteration, so no iteration
        // starts from the styles of the one before.
        TDocumentProcessor document(ElementClasses());
        (void)document.ParseString(page);
        // The colour callback answers 0 for any index, which keeps the desktop's colours out of
        // the result.
        TStyleDocument styleDocument(
            TCSSOwnerDocument(false, TSystemColorSnapshot([](int32_t) { return 0u; }), {}),
            QStringLiteral("http://example.org/page.html"));
        TDocumentStyle style(document, styleDocument);
        // The page's rules sit in its own style element, so the sheets are read before selection
        // starts.
        style.ReadSheets();
        style.SelectAndCompute();
        // Every iteration styles the same page, so keeping the last count is enough.
        records = style.Paths().RecordCount();
    }
    aState.counters["shared_records"] = records;
    // The library may call this function several times while it settles on an iteration count, so
    // the line can appear more than once.
    std::printf("engine: 10000 elements, 2000 rules, %d shared specified records\n", records);
}
BENCHMARK(BM_EngineStyle)->Unit(benchmark::kMillisecond);

#ifdef CORVALUNE_HAVE_LITEHTML
// The same display defaults the engine's user-agent rules give.
constexpr const char* kMasterSheet =
    "html, body, div, p, ul, ol, h1, h2, h3, h4, h5, h6, form, pre, blockquote, center, dl, dt, dd "
    "{display:block}"
    "li {display:list-item} head, script, style, title, meta, link, base {display:none}"
    "table {display:table} tr {display:table-row} td, th {display:table-cell} b, strong, th "
    "{font-weight:bold}"
    "i, em {font-style:italic}";

void BM_LitehtmlStyle(benchmark::State& aState) {
    // The context with its master sheet and the container are set up once, outside the measured
    // time.
    litehtml::context context;
    context.load_master_stylesheet(kMasterSheet);
    TLitehtmlFixedContainer container(1024);
    for (auto _ : aState) {
        // Creating the document both parses the page and computes its styles. Rendering is not
        // requested, so layout stays out of the comparison.
        auto document = litehtml::document::createFromString(Page().c_str(), &container, &context);
        benchmark::DoNotOptimize(document);
    }
}
BENCHMARK(BM_LitehtmlStyle)->Unit(benchmark::kMillisecond);
#endif

} // namespace

int main(int argc, char** argv) {
    // The lookup lists are registered, then created, before a benchmark runs, and are freed only
    // after the last one has finished; the result is held back for that reason.
    RegisterEngineLookupLists();
    CreateGlobalLookupLists(QString());
    const int result =
        RunWithRatios(argc, argv, TRatioReporter::TClock::CPU, [](const TRatioReporter& aReporter) {
            // The page's size includes the sheet, which Page embeds in its head.
            std::printf("page: %.2f MB with a sheet of %.2f KB\n", double(Page().size()) / (1024.0 * 1024.0),
                        double(Sheet().size()) / 1024.0);
            // Without litehtml its benchmark is not compiled, so there is no pair and the other
            // branch reports it. A ratio of 0.50 means the engine needed half of litehtml's time.
            if (const auto times = aReporter.Times("BM_EngineStyle", "BM_LitehtmlStyle"))
                std::printf("engine / litehtml time ratio: %.2f\n", times->first / times->second);
            else
                std::printf("litehtml is not installed (liblitehtml-dev): no ratio\n");
        });
    FreeGlobalLookupLists();
    return result;
}
