// A 1 MB page through the whole hub into an engine document: the time from the text's arrival
// (the document tells its host that parsing begins) to its first paint request, the median of
// several loads; and the paints that 100 hover redraw requests between two drawing steps cost.
//
// Options: --rounds=N (7 by default), --kb=N (1024 by default).
#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>

#include "BenchOptions.h"
#include "engine/document/DocStatus.h"
#include "engine/document/Document.h"
#include "engine/document/DocumentHubLink.h"
#include "engine/document/DocumentMessages.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/TimedMutex.h"
#include "support/PeerHubRun.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int LimitMs = 300000;

// Answers the drawing requests and notes when the text arrived and the first paint was asked for.
class TBenchHost {
public:
    TBenchHost()
        : Buffer(1024, 768, QImage::Format_ARGB32),
          FReceiver([this](plat::UINT aMsg, plat::WPARAM, plat::LPARAM) {
              if (aMsg == DocMsg::HostParsing)
                  ParsingAt = Clock.nsecsElapsed();
              else if (aMsg == DocMsg::HostDraw && FirstDrawAt < 0)
                  FirstDrawAt = Clock.nsecsElapsed();
              else if (aMsg == DocMsg::HostIdle)
                  ++Idles;
              else if (aMsg == DocMsg::HostDrawn)
                  ++Drawn;
              if (Document == nullptr)
                  return 0;
              if (aMsg == DocMsg::HostDraw)
                  Document->StartDrawing(Document->DocID(), true);
              else if (aMsg == DocMsg::HostDrawn && !HoldRefresh)
                  Document->Refreshed(Document->DocID());
              return 0;
          }) {
        Clock.start();
    }

    [[nodiscard]] TDocParameters Parameters() const {
        TDocParameters parameters;
        parameters.ImageWidth = Buffer.width();
        parameters.ImageHeight = Buffer.height();
        parameters.UsedPPI = 96;
        parameters.LoadExternalLinks = true;
        parameters.MaxCSSImportLevel = 50;
        parameters.TimerInitialDelay = 2000;
        parameters.TimerInterval = 500;
        return parameters;
    }
    [[nodiscard]] TDocHost Side() {
        TDocHost host;
        host.Window = FReceiver.Handle();
        host.BackBuffer = &Buffer;
        host.BkgMutex = &Mutex;
        return host;
    }

    void Reset() {
        ParsingAt = FirstDrawAt = -1;
        Idles = Drawn = 0;
    }

    QElapsedTimer Clock;
    qint64 ParsingAt = -1;
    qint64 FirstDrawAt = -1;
    int Idles = 0;
    int Drawn = 0;
    bool HoldRefresh = false;
    TDocument* Document = nullptr;
    QImage Buffer;
    plat::TTimedMutex Mutex;

private:
    plat::TMessageReceiver FReceiver;
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int rounds = std::max(1, BenchOption(argc, argv, "rounds", 7));
    const int kb = std::max(1, BenchOption(argc, argv, "kb", 1024));
    TPeerHubRun pages;
    pages.Start(TestPath(DOCUMENT_PEER_SCRIPT), LimitMs);
    if (!pages.StartError.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(pages.StartError));
        return 1;
    }
    TDocumentHubLink& link = *pages.Run->Link;
    TBenchHost host;
    const QString address = u"http://127.0.0.1:%1/big?kb=%2"_s.arg(pages.Peer->Port(u"http"_s)).arg(kb);

    std::vector<double> times;
    for (int round = 0; round <= rounds; ++round) {
        host.Reset();
        TDocParameters parameters = host.Parameters();
        // Reloading keeps the hub's memory list from answering later rounds without a parse.
        parameters.IsReloading = true;
        TDocument document(parameters, host.Side(), &link, address);
        host.Document = &document;
        document.CreateThreads();
        if (!SpinUntil([&] { return host.Idles > 0 || document.DocStatus() == DocStatus::ERROR; }, LimitMs) ||
            document.DocStatus() == DocStatus::ERROR) {
            std::fprintf(stderr, "round %d: the page did not load\n", round);
            return 1;
        }
        host.Document = nullptr;
        // The first round warms the hub and the file cache.
        if (round > 0)
            times.push_back(static_cast<double>(host.FirstDrawAt - host.ParsingAt) / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "text arrival to first paint request, %d KB page: median %.1f ms (min %.1f, max %.1f, %d rounds)\n",
        kb, times[times.size() / 2], times.front(), times.back(), rounds);

    // 100 hover redraw requests while the document waits for its host to show a drawing.
    host.Reset();
    host.HoldRefresh = true;
    TDocument document(host.Parameters(), host.Side(), &link,
                       u"http://127.0.0.1:%1/big?kb=16"_s.arg(pages.Peer->Port(u"http"_s)));
    host.Document = &document;
    document.CreateThreads();
    if (!SpinUntil([&] { return host.Drawn > 0; }, LimitMs)) {
        std::fprintf(stderr, "the hover page did not draw\n");
        return 1;
    }
    const int before = document.PaintCount();
    for (int i = 0; i < 100; ++i)
        document.SetDocStatus_DRAWING(QRect(i * 3, i * 2, 8, 8));
    host.HoldRefresh = false;
    document.Refreshed(document.DocID());
    SpinUntil([&] { return host.Idles > 0; }, LimitMs);
    host.Document = nullptr;
    std::printf("100 hover redraw requests between two drawing steps: %d paint(s)\n",
                document.PaintCount() - before);
    return 0;
}
