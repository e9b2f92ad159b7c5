#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>

#include <QString>
#include <QXmlStreamReader>

#include "BenchSupport.h"
#include "resources/FeedParser.h"

namespace {

// An RSS 2.0 feed of about 5 MB: items with escaped HTML descriptions, CDATA, enclosures and dates,
// as podcast and news feeds carry them.
struct TFixture {
    QString Text;
    int32_t Items = 0;

    TFixture() {
        constexpr qsizetype TargetLength = 5 * 1024 * 1024;
        Text = QStringLiteral("<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Bench</title>"
                              "<link>https://bench.example/</link><description>Feed</description>");
        while (Text.size() < TargetLength) {
            ++Items;
            Text +=
                QStringLiteral(
                    "<item><title>Item %1: caf&#233; &amp; news</title>"
                    "<link>https://bench.example/items/%1</link>"
                    "<description>&lt;p&gt;Paragraph %1 with &lt;b&gt;bold&lt;/b&gt; and "
                    "&lt;a href=\"https://bench.example/%1\"&gt;a link&lt;/a&gt;. Lorem ipsum dolor "
                    "sit amet, consectetur adipiscing elit, sed do eiusmod tempor.&lt;/p&gt;"
                    "</description><guid isPermaLink=\"false\">bench-%1</guid>"
                    "<pubDate>Tue, 10 Jun 2003 04:00:00 GMT</pubDate>"
                    "<enclosure url=\"https://bench.example/%1.mp3\" length=\"1000\" type=\"audio/mpeg\"/>"
                    "<comments><![CDATA[<p>comments %1</p>]]></comments></item>")
                    .arg(Items);
        }
        Text += QStringLiteral("</channel></rss>");
    }
};

TFixture& Fixture() {
    static TFixture fixture;
    return fixture;
}

bool ParseWhole(const TFixture& aFixture) {
    TFeedParser parser;
    const bool whole = parser.Parse(aFixture.Text, QStringLiteral("https://bench.example/feed"), 1, 1) &&
                       parser.Items().size() == static_cast<size_t>(aFixture.Items);
    benchmark::DoNotOptimize(parser.Items().data());
    return whole;
}

// The reference: one plain pass of the reader over the same text, touching every token's text.
bool PlainPass(const TFixture& aFixture) {
    QXmlStreamReader reader(aFixture.Text);
    qsizetype characters = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        characters += reader.text().size();
    }
    benchmark::DoNotOptimize(characters);
    return !reader.hasError();
}

// Both sides run one untimed pass first and then passes for at least MinSeconds. A pass that took
// more than the default minimum time would otherwise be measured once or twice, on the first touch
// of the allocator's fresh memory, while a faster side averages many warm passes: the ratio would
// compare cold passes with warm ones.
constexpr double MinSeconds = 2.0;

template <bool (*TPass)(const TFixture&)> void BM_Pass(benchmark::State& aState) {
    const TFixture& fixture = Fixture();
    if (!TPass(fixture)) {
        aState.SkipWithError("the feed was not read whole");
        return;
    }
    for (auto _ : aState) {
        if (!TPass(fixture)) {
            aState.SkipWithError("the feed was not read whole");
            return;
        }
    }
    aState.SetItemsProcessed(aState.iterations() * fixture.Items);
}
BENCHMARK(BM_Pass<ParseWhole>)->Name("BM_FeedParser")->MinTime(MinSeconds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pass<PlainPass>)
    ->Name("BM_PlainXmlStreamReader")
    ->MinTime(MinSeconds)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv, TRatioReporter::TClock::CPU, [](const TRatioReporter& aReporter) {
        std::printf("Feed: %lld characters, %d items\n", static_cast<long long>(Fixture().Text.size()),
                    Fixture().Items);
        if (const auto times = aReporter.Times("BM_FeedParser", "BM_PlainXmlStreamReader"))
            std::printf("Feed parser / plain QXmlStreamReader pass time ratio: %.2f\n",
                        times->first / times->second);
    });
}
