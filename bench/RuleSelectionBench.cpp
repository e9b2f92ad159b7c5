// Rule selection as the style pass runs it, at 1,000, 5,000 and 10,000 elements: against a sheet of
// 2,000 rules, and with every element carrying an attribute value of its own, so that the
// user-agent sheet grows by one rule per element. Prints the time per size and per element; both
// should grow linearly with the element count. Then 60 nested DIVs against 200 ten-step descendant
// chains that fail only at their leftmost step: without a bound on the search this takes minutes,
// the goal is well under a second.
#include <cstdio>
#include <string>

#include <QString>

#include "BenchSupport.h"
#include "core/tables/GlobalLookupLists.h"
#include "engine/css/DocumentStyle.h"
#include "engine/dom/EngineLookupLists.h"
#include "engine/elements/ElementClasses.h"
#include "engine/parser/DocumentProcessor.h"

namespace {

constexpr int Sizes[] = {1000, 5000, 10000};

// 2,000 rules of the kinds real sheets hold: classes, descendant chains, ids, child chains and
// attribute tests.
std::string Sheet() {
    std::string text;
    for (int i = 0; i < 2000; ++i) {
        const std::string n = std::to_string(i);
        switch (i % 5) {
        case 0:
            text += ".c" + n + " { color: red }\n";
            break;
        case 1:
            text += "div.s" + std::to_string(i % 40) + " p.c" + n + " { padding-top: 2px }\n";
            break;
        case 2:
            text += "#i" + n + " { font-weight: bold }\n";
            break;
        case 3:
            text += "ul > li.c" + n + " { text-indent: 1em }\n";
            break;
        default:
            text += "p[title=t" + n + "] { font-style: italic }\n";
            break;
        }
    }
    return text;
}

// aElements elements in sections of a DIV with paragraphs and spans; with aSheet the sheet above,
// with aOwnValues an "align" value of its own on every paragraph, each of which makes a rule.
QString Page(int aElements, bool aSheet, bool aOwnValues) {
    std::string text =
        "<html><head>" + (aSheet ? "<style>" + Sheet() + "</style>" : std::string()) + "</head><body>";
    int elements = 4;
    for (int s = 0; elements < aElements; ++s) {
        text += "<div class='s" + std::to_string(s % 40) + "'>";
        for (int p = 0; p < 4 && elements < aElements; ++p) {
            const int n = s * 4 + p;
            text += aOwnValues ? "<p align='a" + std::to_string(n) + "'>"
                               : "<p class='c" + std::to_string((n * 7) % 2000) + "' title='t" +
                                     std::to_string(n % 2000) + "'>";
            text += "x <span>y</span></p>";
            elements += 2;
        }
        text += "</div>";
        ++elements;
    }
    return QString::fromStdString(text + "</body></html>");
}

// 60 nested DIVs around a paragraph, and 200 ten-step descendant chains whose every step but the
// first matches each DIV deep enough; a quarter of them hold.
QString NestedPage() {
    std::string sheet;
    for (int i = 0; i < 200; ++i) {
        const std::string first = i % 4 == 0 ? "body" : ".m" + std::to_string(i);
        sheet += first + " div div div div div div div div " + (i % 2 == 0 ? "div" : "p") +
                 " { margin-left: " + std::to_string(i % 7) + "px }\n";
    }
    std::string text = "<html><head><style>" + sheet + "</style></head><body>";
    for (int i = 0; i < 60; ++i)
        text += "<div>";
    text += "<p>x</p>";
    for (int i = 0; i < 60; ++i)
        text += "</div>";
    return QString::fromStdString(text + "</body></html>");
}

// Parses outside the timing; times the selection and computed values of every node.
void StylePass(benchmark::State& aState, const QString& aPage) {
    for (auto _ : aState) {
        aState.PauseTiming();
        TDocumentProcessor document(ElementClasses());
        (void)document.ParseString(aPage);
        TStyleDocument styleDocument(
            TCSSOwnerDocument(false, TSystemColorSnapshot([](int32_t) { return 0u; }), {}),
            QStringLiteral("http://example.org/page.html"));
        TDocumentStyle style(document, styleDocument);
        style.ReadSheets();
        aState.ResumeTiming();
        style.SelectAndCompute();
    }
}

std::string Name(const char* aKind, int aSize) {
    return std::string(aKind) + "/" + std::to_string(aSize);
}

void Register() {
    for (const int size : Sizes) {
        benchmark::RegisterBenchmark(Name("AuthorRules", size).c_str(), [page = Page(size, true, false)](
                                                                            benchmark::State& aState) {
            StylePass(aState, page);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(Name("OwnAttributeValues", size).c_str(), [page =
                                                                                    Page(size, false, true)](
                                                                                   benchmark::State& aState) {
            StylePass(aState, page);
        })->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("NestedDescendants", [page = NestedPage()](benchmark::State& aState) {
        StylePass(aState, page);
    })->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    RegisterEngineLookupLists();
    CreateGlobalLookupLists(QString());
    Register();
    const int result =
        RunWithRatios(argc, argv, TRatioReporter::TClock::CPU, [](const TRatioReporter& aReporter) {
            for (const char* kind : {"AuthorRules", "OwnAttributeValues"}) {
                const auto base = aReporter.Times(Name(kind, Sizes[0]), Name(kind, Sizes[0]));
                for (const int size : Sizes) {
                    const auto times = aReporter.Times(Name(kind, size), Name(kind, Sizes[0]));
                    if (!times || !base)
                        continue;
                    std::printf("%s: %5d elements %9.2f ms, %6.2f us per element, %5.2f x the 1k time "
                                "(linear: %.0f)\n",
                                kind, size, times->first, times->first * 1000.0 / size,
                                times->first / base->first, double(size) / Sizes[0]);
                }
            }
            if (const auto nested = aReporter.Times("NestedDescendants", "NestedDescendants"))
                std::printf(
                    "60 nested DIVs, 200 ten-step descendant chains: %.2f ms (goal: well under 1000)\n",
                    nested->first);
        });
    FreeGlobalLookupLists();
    return result;
}
