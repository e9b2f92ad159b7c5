/*
 * Times one page of scrolling plus painting through 100,000 rows, in TMessageEnumerator and in a
 * QTreeView over a QStandardItemModel. Each benchmark fills its rows and shows its widget before
 * the timed loop, and both loops run the same ScrollAndPaint, so building the data stays out of
 * the figures. main divides the first time by the second once both are there.
 */
#include <benchmark/benchmark.h>

#include <cstdio>

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>

#include "BenchSupport.h"
#include "mail/lists/MessageEnumerator.h"

namespace {

constexpr int RowCount = 100000;
constexpr int ViewWidth = 600;
constexpr int ViewHeight = 800;

// One step of scrolling: a page further down, wrapping at the end, then the view painted.
void ScrollAndPaint(QAbstractScrollArea& aView, QImage& aImage) {
    QScrollBar* bar = aView.verticalScrollBar();
    // With a page step of 10 and a maximum of 95, a bar at 90 gives 100, which is past the end, so
    // it goes back to 0 rather than stick at 95 and paint the same page again.
    const int next = bar->value() + bar->pageStep();
    bar->setValue(next > bar->maximum() ? 0 : next);
    QPainter painter(&aImage);
    aView.viewport()->render(&painter);
    painter.end();
    benchmark::DoNotOptimize(aImage.constBits());
}

void BM_MessageEnumerator(benchmark::State& aState) {
    TMessageEnumerator list;
    // The owner answers from rows it holds in memory, as the mail tab does.
    std::vector<TMessageRow> rows(RowCount);
    for (int i = 0; i < RowCount; ++i) {
        rows[i].Subject = QStringLiteral("Re: quarterly figures, part %1").arg(i);
        rows[i].From = QStringLiteral("Sender %1 <sender%1@example.org>").arg(i);
        rows[i].Date = 46000.5 + i / 1000.0;
        rows[i].Flags = i % 3 == 0 ? 0 : TMessageRow::FlagSeen;
    }
    // The index is used unchecked, so the list may ask only for 0 to RowCount - 1, the range
    // SetListCount announces below.
    list.OnListDataGet = [&rows](int aIndex) { return rows[aIndex]; };
    list.AfterCreation();
    list.resize(ViewWidth, ViewHeight);
    list.SetListCount(RowCount);
    list.show();
    QImage image(list.List()->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : aState)
        ScrollAndPaint(*list.List(), image);
    aState.SetItemsProcessed(aState.iterations());
}
BENCHMARK(BM_MessageEnumerator);

void BM_QTreeView(benchmark::State& aState) {
    QStandardItemModel model(RowCount, 2);
    for (int i = 0; i < RowCount; ++i) {
        model.setItem(
            i, 0,
            new QStandardItem(
                QStringLiteral("Re: quarterly figures, part %1\nSender %1 <sender%1@example.org>").arg(i)));
        model.setItem(i, 1, new QStandardItem(QStringLiteral("10:20:30\n2026-03-03")));
    }
    QTreeView view;
    view.setModel(&model);
    view.setRootIsDecorated(false);
    // Lets the view use one row's height for all rows instead of measuring them one by one, which
    // would slow the reference down.
    view.setUniformRowHeights(true);
    view.resize(ViewWidth, ViewHeight);
    view.show();
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : aState)
        ScrollAndPaint(view, image);
    aState.SetItemsProcessed(aState.iterations());
}
BENCHMARK(BM_QTreeView);

} // namespace

int main(int argc, char** argv) {
    // Has to come before QApplication, which picks its platform plugin when constructed. A
    // platform already set in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RunWithRatios(argc, argv, TRatioReporter::TClock::Wall, [](const TRatioReporter& aReporter) {
        if (const auto times = aReporter.Times("BM_MessageEnumerator", "BM_QTreeView"))
            std::printf(
                "Message list / QTreeView (100,000 rows, one page scrolled and painted) time ratio: %.2f\n",
                times->first / times->second);
    });
}
