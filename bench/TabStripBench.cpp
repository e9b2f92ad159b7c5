/*
 * Times how long the tab strip takes to paint 100 tabs into its own bitmap, against a QTabBar with
 * as many tabs of a set size rendered into an image. Each benchmark builds and fills its widget
 * before the timed loop, which then only repaints. main picks the platform, creates the
 * application the widgets need, and prints the ratio of the two wall times.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTabBar>

#include "BenchSupport.h"
#include "ui/TabBody.h"
#include "ui/TabHeader.h"

namespace {

// With these values the strip is 100 * 180 + 3 * 28 = 18,084 pixels wide.
constexpr int TabCount = 100;
constexpr int TabWidth = 180;
constexpr int StripHeight = 28;
// Wide enough that every tab of either strip is painted, none scrolled away.
constexpr int StripWidth = TabCount * TabWidth + 3 * StripHeight;

void BM_TabStrip(benchmark::State& aState) {
    TTabHeader header;
    TTabBody body;
    // Header and body are linked in both directions before either one's construction calls run and
    // before the first page is added.
    header.SetTabBody(&body);
    body.SetTabHeader(&header);
    body.SetDestructionDelayMs(0);
    header.resize(StripWidth, StripHeight);
    header.AfterConstruction();
    header.AfterCreation();
    body.AfterConstruction();
    body.AfterCreation();
    for (int i = 0; i < TabCount; ++i) {
        int32_t id = -1;
        int32_t position = -1;
        // Leaving before the timed loop is allowed here because SkipWithError has already marked
        // the run as failed.
        if (!header.AddPageType(1, false, id, position, QString(), 0, false)) {
            aState.SkipWithError("no tab was opened");
            return;
        }
    }
    // Selects tab 50, counted from 0, as setCurrentIndex does for the QTabBar.
    header.ShowPageIndex(TabCount / 2);
    for (auto _ : aState) {
        header.PaintTabs();
        benchmark::DoNotOptimize(header.BkgBitmap().constBits());
    }
    aState.SetItemsProcessed(aState.iterations() * TabCount);
}
BENCHMARK(BM_TabStrip);

void BM_QTabBar(benchmark::State& aState) {
    QTabBar bar;
    // Without scroll buttons no tab is hidden behind them, and without expanding the tabs keep the
    // size from the style sheet.
    bar.setUsesScrollButtons(false);
    bar.setExpanding(false);
    bar.setTabsClosable(true);
    for (int i = 0; i < TabCount; ++i)
        bar.addTab(QStringLiteral("Page %1").arg(i + 1));
    // Becomes a width of 172px and a height of 28px for each tab.
    bar.setStyleSheet(
        QStringLiteral("QTabBar::tab { width: %1px; height: %2px; }").arg(TabWidth - 8).arg(StripHeight));
    bar.resize(StripWidth, StripHeight);
    bar.setCurrentIndex(TabCount / 2);
    QImage image(StripWidth, StripHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : aState) {
        QPainter painter(&image);
        bar.render(&painter);
        // The painter must be finished before the image is read; a new one is opened on the next
        // pass.
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    aState.SetItemsProcessed(aState.iterations() * TabCount);
}
BENCHMARK(BM_QTabBar);

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which loads the platform plugin as it is constructed. A value
    // already set in the environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RunWithRatios(argc, argv, TRatioReporter::TClock::Wall, [](const TRatioReporter& aReporter) {
        if (const auto times = aReporter.Times("BM_TabStrip", "BM_QTabBar"))
            std::printf(
                "Tab strip (100 tabs into its back buffer) / QTabBar (100 tabs rendered) time ratio: %.2f\n",
                times->first / times->second);
    });
}
