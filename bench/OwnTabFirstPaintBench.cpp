// A 1 MB page of the documents' loopback peer in the own engine's host window against a Qt WebEngine
// view (the engine of the Chromium tab) in the same program: the own engine from the text's arrival
// (parsing begins) to the first paint of the window after the document drew; Chromium from the first
// byte of the answer to its first paint, as the page's own performance timeline reports them. The
// medians of several loads, each of an address no load before asked for. Needs a display (run it
// under xvfb-run, as the tests do with Xvfb).
//
// Options: --rounds=N (5 by default), --kb=N (1024 by default).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "BenchOptions.h"
#include "core/tables/GlobalLookupLists.h"
#include "engine/document/Document.h"
#include "engine/dom/EngineLookupLists.h"
#include "engine/view/DocPanel.h"
#include "support/DocumentHubRun.h"
#include "support/PeerProcess.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int LimitMs = 120000;

double Median(std::vector<double> aValues) {
    std::sort(aValues.begin(), aValues.end());
    return aValues.empty() ? 0 : aValues[aValues.size() / 2];
}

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

// The own engine: milliseconds from parsing to the first paint; negative when the page did not show.
double OwnEngineRound(THTMLDocPanel& aPanel, TFirstPaint& aPaint, const QString& aURL) {
    qint64 parsingAt = -1;
    aPanel.Events().OnRefreshDocURI = [&] { parsingAt = aPaint.Clock.nsecsElapsed(); };
    aPaint.PaintedAt = -1;
    aPaint.Clock.start();
    if (aPanel.LoadFromURI(aURL, false).isEmpty() ||
        !SpinUntil([&] { return parsingAt >= 0 && aPaint.PaintedAt >= 0; }, LimitMs))
        return -1;
    return static_cast<double>(aPaint.PaintedAt - parsingAt) / 1e6;
}

// Chromium: milliseconds from the answer's first byte to the first paint; negative when unknown.
double ChromiumRound(QWebEngineView& aView, const QString& aURL) {
    bool finished = false;
    const QMetaObject::Connection done =
        QObject::connect(aView.page(), &QWebEnginePage::loadFinished, [&](bool) { finished = true; });
    aView.load(QUrl(aURL));
    const bool loaded = SpinUntil([&] { return finished; }, LimitMs);
    QObject::disconnect(done);
    if (!loaded)
        return -1;
    double result = -1;
    bool answered = false;
    // The paint entry comes with the first frame, which may follow the load's end.
    const QString script =
        u"(function() { const n = performance.getEntriesByType('navigation')[0];"
        " const p = performance.getEntriesByName('first-paint')[0];"
        " return JSON.stringify({first: n ? n.responseStart : -1, paint: p ? p.startTime : -1}); })()"_s;
    for (int attempt = 0; attempt < 100 && result < 0; ++attempt) {
        answered = false;
        aView.page()->runJavaScript(script, [&](const QVariant& aValue) {
            const QJsonObject times = QJsonDocument::fromJson(aValue.toString().toUtf8()).object();
            const double first = times.value(u"first"_s).toDouble(-1);
            const double paint = times.value(u"paint"_s).toDouble(-1);
            if (first >= 0 && paint >= 0)
                result = paint - first;
            answered = true;
        });
        if (!SpinUntil([&] { return answered; }, LimitMs))
            return -1;
        if (result < 0)
            SpinUntil([] { return false; }, 50);
    }
    return result;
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
    RegisterEngineLookupLists();
    CreateMimeTypeLists();
    CreateGlobalLookupLists(QString());
    TPeerProcess peer;
    if (const QString error = peer.Start(QStringLiteral(DOCUMENT_PEER_SCRIPT)); !error.isEmpty()) {
        std::fprintf(stderr, "peer: %s\n", qPrintable(error));
        return 1;
    }
    TDocumentHubRun run;
    if (const QString error = run.Start(LimitMs); !error.isEmpty()) {
        std::fprintf(stderr, "hub: %s\n", qPrintable(error));
        return 1;
    }
    const auto url = [&](const char* aEngine, int aRound) {
        return u"http://127.0.0.1:%1/big?kb=%2&%3=%4"_s.arg(peer.Port(u"http"_s))
            .arg(kb)
            .arg(QLatin1String(aEngine))
            .arg(aRound);
    };

    std::vector<double> own;
    std::vector<double> chromium;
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
            const double ownMs = OwnEngineRound(panel, paint, url("own", round));
            const double chromiumMs = ChromiumRound(view, url("chromium", round));
            if (ownMs < 0 || chromiumMs < 0) {
                std::fprintf(stderr, "round %d: a page did not show (own %.1f, chromium %.1f)\n", round,
                             ownMs, chromiumMs);
                return 1;
            }
            own.push_back(ownMs);
            chromium.push_back(chromiumMs);
        }
    }
    const double ownMedian = Median(own);
    const double chromiumMedian = Median(chromium);
    std::printf(
        "%d KB page, text arrival to first paint, median of %d: own engine %.1f ms, Chromium %.1f ms: "
        "%.2fx Chromium's time\n",
        kb, rounds, ownMedian, chromiumMedian, chromiumMedian > 0 ? ownMedian / chromiumMedian : 0.0);
    FreeGlobalLookupLists();
    return 0;
}
