// Pages of the documents' loopback peer in the own engine's host window (with the own-engine tab's
// settings) against a Qt WebEngine view (the engine of the Chromium tab) in the same program: the
// five largest pages of the Python manual (Debian's python3-doc, served with their sheets and images)
// and a 1 MB page of paragraphs. For each: Enter (the load's start) to the first paint and to
// the whole page (the own engine idle with everything drawn; Chromium's load end). The own engine's
// paint is the window's first paint after the document drew; Chromium's is its first contentful
// paint as the page's own performance timeline reports it from the navigation's start. Medians of
// alternated loads, each of an address no load before asked for (the sheets and images may come
// from either engine's cache after the first round). Every own-engine round is printed too, so a
// load that slows the next shows. Needs a display (run it under xvfb-run, as the tests do with Xvfb).
//
// Options: --rounds=N (5 by default), --kb=N (1024 by default), --page=N (only the page of that
// number, counted from 0 in the order printed; every page by default).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "BenchOptions.h"
#include "PythonDocPages.h"
#include "core/tables/GlobalLookupLists.h"
#include "engine/document/Document.h"
#include "engine/dom/EngineLookupLists.h"
#include "engine/view/DocPanel.h"
#include "support/DocumentHubRun.h"
#include "support/PeerProcess.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int LimitMs = 120000;

double Median(std::vector<double> aValues) {
    std::sort(aValues.begin(), aValues.end());
    return aValues.empty() ? 0 : aValues[aValues.size() / 2];
}

// One load's two times in milliseconds from Enter; negative when the page did not show.
struct TTimes {
    double FirstPaint = -1;
    double Whole = -1;
};

// Notes the first paint of the window once the shown document has drawn.
class TFirstPaint : public QObject {
public:
    explicit TFirstPaint(THTMLDocPanel& aPanel) : FPanel(aPanel) { aPanel.installEventFilter(this); }
    QElapsedTimer Clock;
    qint64 PaintedAt = -1;

protected:
    bool eventFilter(QObject* aObject, QEvent* aEvent) override {
        if (aEvent->type() == QEvent::Paint && PaintedAt < 0 && FPanel.Document() != nullptr &&
            FPanel.Document()->PaintCount() > 0)
            PaintedAt = Clock.nsecsElapsed();
        return QObject::eventFilter(aObject, aEvent);
    }

private:
    THTMLDocPanel& FPanel;
};

TTimes OwnEngineRound(THTMLDocPanel& aPanel, TFirstPaint& aPaint, const QString& aURL) {
    qint64 idleAt = -1;
    aPanel.Events().OnIdle = [&] { idleAt = aPaint.Clock.nsecsElapsed(); };
    aPaint.PaintedAt = -1;
    aPaint.Clock.start();
    if (aPanel.LoadFromURI(aURL, false).isEmpty() ||
        !SpinUntil([&] { return idleAt >= 0 && aPaint.PaintedAt >= 0; }, LimitMs))
        return {};
    return {static_cast<double>(aPaint.PaintedAt) / 1e6, static_cast<double>(idleAt) / 1e6};
}

TTimes ChromiumRound(QWebEngineView& aView, const QString& aURL) {
    bool finished = false;
    QElapsedTimer clock;
    qint64 finishedAt = -1;
    const QMetaObject::Connection done =
        QObject::connect(aView.page(), &QWebEnginePage::loadFinished, [&](bool) {
            finished = true;
            finishedAt = clock.nsecsElapsed();
        });
    clock.start();
    aView.load(QUrl(aURL));
    const bool loaded = SpinUntil([&] { return finished; }, LimitMs);
    QObject::disconnect(done);
    if (!loaded)
        return {};
    double paint = -1;
    bool answered = false;
    // The paint entry comes with the first frame, which may follow the load's end.
    const QString script =
        u"(function() { const p = performance.getEntriesByName('first-contentful-paint')[0]"
        " || performance.getEntriesByName('first-paint')[0];"
        " return JSON.stringify({paint: p ? p.startTime : -1}); })()"_s;
    for (int attempt = 0; attempt < 100 && paint < 0; ++attempt) {
        answered = false;
        aView.page()->runJavaScript(script, [&](const QVariant& aValue) {
            paint =
                QJsonDocument::fromJson(aValue.toString().toUtf8()).object().value(u"paint"_s).toDouble(-1);
            answered = true;
        });
        if (!SpinUntil([&] { return answered; }, LimitMs))
            return {};
        if (paint < 0)
            SpinUntil([] { return false; }, 50);
    }
    return {paint, static_cast<double>(finishedAt) / 1e6};
}

struct TPage {
    std::string Name;
    QString Path;
    std::vector<TTimes> Own;
    std::vector<TTimes> Chromium;
};

double MedianOf(const std::vector<TTimes>& aTimes, double TTimes::*aField) {
    std::vector<double> values;
    for (const TTimes& times : aTimes)
        values.push_back(times.*aField);
    return Median(values);
}

} // namespace

int main(int argc, char* argv[]) {
    // Root (as in containers) runs Chromium without its sandbox, as the program's own start-up does.
    if (geteuid() == 0) {
        const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + (flags.isEmpty() ? "" : " ") + "--no-sandbox");
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const int rounds = std::max(1, BenchOption(argc, argv, "rounds", 5));
    const int kb = std::max(1, BenchOption(argc, argv, "kb", 1024));
    const int only = BenchOption(argc, argv, "page", -1);
    RegisterEngineLookupLists();
    CreateMimeTypeLists();
    CreateGlobalLookupLists(QString());
    TPeerProcess peer;
    if (const QString error = peer.Start(TestPath(DOCUMENT_PEER_SCRIPT),
                                         {u"--docs"_s, QString::fromLatin1(PythonDocPages::Folder)});
        !error.isEmpty()) {
        std::fprintf(stderr, "peer: %s\n", qPrintable(error));
        return 1;
    }
    TDocumentHubRun run;
    if (const QString error = run.Start(LimitMs); !error.isEmpty()) {
        std::fprintf(stderr, "hub: %s\n", qPrintable(error));
        return 1;
    }

    std::vector<TPage> pages;
    for (const std::string& name : PythonDocPages::Names())
        pages.push_back({name, u"/doc/"_s + QString::fromStdString(name), {}, {}});
    if (pages.empty())
        std::printf("%s is missing (python3-doc): its pages are not measured\n", PythonDocPages::Folder);
    pages.push_back({std::to_string(kb) + " KB of paragraphs", u"/big?kb=%1"_s.arg(kb), {}, {}});
    if (only >= 0 && only < static_cast<int>(pages.size()))
        pages = {pages[static_cast<std::size_t>(only)]};
    const auto url = [&](const TPage& aPage, const char* aEngine, int aRound) {
        return u"http://127.0.0.1:%1%2%3%4=%5"_s.arg(peer.Port(u"http"_s))
            .arg(aPage.Path, aPage.Path.contains(u'?') ? u"&"_s : u"?"_s, QLatin1String(aEngine))
            .arg(aRound);
    };

    {
        THTMLDocPanel panel;
        panel.resize(1024, 768);
        panel.SetHub(run.Link.get());
        panel.show();
        TFirstPaint paint(panel);
        QWebEngineView view;
        view.resize(1024, 768);
        view.show();
        for (int round = 0; round < rounds; ++round) {
            for (TPage& page : pages) {
                // Alternated, so that neither engine always loads into a machine the other just warmed.
                TTimes own;
                TTimes chromium;
                if (round % 2 == 0) {
                    own = OwnEngineRound(panel, paint, url(page, "own", round));
                    chromium = ChromiumRound(view, url(page, "chromium", round));
                } else {
                    chromium = ChromiumRound(view, url(page, "chromium", round));
                    own = OwnEngineRound(panel, paint, url(page, "own", round));
                }
                if (own.FirstPaint < 0 || chromium.FirstPaint < 0) {
                    std::fprintf(stderr, "%s, round %d: a page did not show (own %.1f, chromium %.1f)\n",
                                 page.Name.c_str(), round, own.FirstPaint, chromium.FirstPaint);
                    return 1;
                }
                page.Own.push_back(own);
                page.Chromium.push_back(chromium);
            }
        }
    }
    for (const TPage& page : pages) {
        std::printf("%s, own engine rounds (first paint / whole page, ms):", page.Name.c_str());
        for (const TTimes& times : page.Own)
            std::printf(" %.0f/%.0f", times.FirstPaint, times.Whole);
        std::printf("\n");
        const double ownPaint = MedianOf(page.Own, &TTimes::FirstPaint);
        const double chromiumPaint = MedianOf(page.Chromium, &TTimes::FirstPaint);
        const double ownWhole = MedianOf(page.Own, &TTimes::Whole);
        const double chromiumWhole = MedianOf(page.Chromium, &TTimes::Whole);
        std::printf("%s, Enter to first paint, median of %d: own engine %.1f ms, Chromium %.1f ms: %.2fx "
                    "Chromium's time\n",
                    page.Name.c_str(), rounds, ownPaint, chromiumPaint,
                    chromiumPaint > 0 ? ownPaint / chromiumPaint : 0.0);
        std::printf("%s, Enter to whole page, median of %d: own engine %.1f ms, Chromium %.1f ms: %.2fx "
                    "Chromium's time\n",
                    page.Name.c_str(), rounds, ownWhole, chromiumWhole,
                    chromiumWhole > 0 ? ownWhole / chromiumWhole : 0.0);
    }
    FreeGlobalLookupLists();
    return 0;
}
