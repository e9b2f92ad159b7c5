// A page of 20 inline frames through the whole hub into an engine document, against the same page
// without frames in the same run: the time until the page and every frame are idle (median of
// several loads), the threads the documents run, and the resident memory they add.
//
// Options: --rounds=N (5 by default), --frames=N (20 by default).
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>

#include "BenchOptions.h"
#include "engine/document/DocStatus.h"
#include "engine/document/Document.h"
#include "engine/document/DocumentHubLink.h"
#include "engine/document/DocumentMessages.h"
#include "engine/document/SubDocument.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/TimedMutex.h"
#include "support/PeerHubRun.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

// In milliseconds, so five minutes; it goes both to the start of the peer and to the wait of each
// single load, not to the run as a whole.
constexpr int LimitMs = 300000;

// Stands in for the window a document draws to: it receives the document's messages and lends it
// the image and the mutex. One object serves all loads in turn, with Document pointing at the one
// under way.
class TBenchHost {
public:
    TBenchHost()
        : Buffer(1024, 768, QImage::Format_ARGB32),
          FReceiver([this](plat::UINT aMsg, plat::WPARAM, plat::LPARAM) {
              // Counted ahead of the null check below, so an idle message is not lost when it
              // comes while Document is unset.
              if (aMsg == DocMsg::HostIdle)
                  ++Idles;
              // Between loads, and while a document is still being constructed, there is nothing
              // to draw, so the message is dropped.
              if (Document == nullptr)
                  return 0;
              if (aMsg == DocMsg::HostDraw)
                  Document->StartDrawing(Document->DocID(), true);
              else if (aMsg == DocMsg::HostDrawn)
                  Document->Refreshed(Document->DocID());
              return 0;
          }) {}

    [[nodiscard]] TDocParameters Parameters() const {
        TDocParameters parameters;
        parameters.ImageWidth = Buffer.width();
        parameters.ImageHeight = Buffer.height();
        parameters.UsedPPI = 96;
        parameters.LoadExternalLinks = true;
        parameters.MaxCSSImportLevel = 50;
        parameters.TimerInitialDelay = 2000;
        parameters.TimerInterval = 500;
        parameters.IsReloading = true;
        return parameters;
    }
    // Hands out pointers to this object's own members, so the host has to outlive every document
    // built from the result and must not move.
    [[nodiscard]] TDocHost Side() {
        TDocHost host;
        host.Window = FReceiver.Handle();
        host.BackBuffer = &Buffer;
        host.BkgMutex = &Mutex;
        return host;
    }

    int Idles = 0;
    TDocument* Document = nullptr;
    QImage Buffer;
    plat::TTimedMutex Mutex;

private:
    // Declared last so that it is destroyed first: its handler uses Idles and Document, which are
    // then still there.
    plat::TMessageReceiver FReceiver;
};

// Linux lists each thread of the process as a directory under /proc/self/task, so counting the
// entries counts the threads.
int ThreadCount() {
    return static_cast<int>(QDir(u"/proc/self/task"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Resident set size in KB.
long ResidentKB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The 6 skips the label; atol then passes over the blanks and stops at the unit, so "VmRSS:
    // 51234 kB" gives 51234.
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

// Every inline frame of the page has a sub-document that is idle with nothing left to load.
bool FramesIdle(TDocument& aDocument, int aFrames) {
    // Walks the node tree in document order without recursion. It gives up at the first frame that
    // is not ready, which keeps the repeated polling cheap.
    int idle = 0;
    for (TNode* node = aDocument.firstChild(); node != nullptr;) {
        if (auto* host = dynamic_cast<TSubDocumentHost*>(node)) {
            auto* sub = dynamic_cast<TSubDocument*>(host->SubDocument());
            if (sub == nullptr || sub->DocStatus() != DocStatus::IDLE || !sub->FinishedDownloading())
                return false;
            ++idle;
        }
        if (node->firstChild() != nullptr) {
            node = node->firstChild();
            continue;
        }
        // With no children left, climbs until some ancestor has a next sibling. Climbing past the
        // root leaves null, which ends the walk.
        while (node != nullptr && node->nextSibling() == nullptr)
            node = node->parentNode();
        node = node != nullptr ? node->nextSibling() : nullptr;
    }
    // The count matters as well as the state: if only 12 of 20 frames are in the tree yet, all 12
    // may be idle and the page is still not done.
    return idle == aFrames;
}

struct TResult {
    double Ms = 0;
    int Threads = 0;
    long KB = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // At least one measured round, even for --rounds=0, so the median below never indexes an empty
    // vector.
    const int rounds = std::max(1, BenchOption(argc, argv, "rounds", 5));
    const int frames = std::max(1, BenchOption(argc, argv, "frames", 20));
    TPeerHubRun pages;
    pages.Start(TestPath(FRAMES_PEER_SCRIPT), LimitMs);
    if (!pages.StartError.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(pages.StartError));
        return 1;
    }
    TDocumentHubLink& link = *pages.Run->Link;
    TBenchHost host;

    // One load: the time until the page and its frames are idle, the threads and memory then.
    const auto load = [&](int aFrames, TResult& aResult) {
        // Both baselines are read before the document exists, so the differences cover its
        // construction as well as its threads and frames.
        const int threadsBefore = ThreadCount();
        const long kbBefore = ResidentKB();
        QElapsedTimer clock;
        clock.start();
        // Cleared before the new document is made; a count left from the previous load would
        // satisfy the wait at once.
        host.Idles = 0;
        TDocument document(
            host.Parameters(), host.Side(), &link,
            u"http://127.0.0.1:%1/iframes?n=%2"_s.arg(pages.Peer->Port(u"http"_s)).arg(aFrames));
        // Set before the threads are created, so that draw requests they cause find the document.
        host.Document = &document;
        document.CreateThreads();
        const bool idle = SpinUntil(
            [&] {
                // An error also ends the wait, so a failed page does not use up the whole limit;
                // the return value below tells the two apart.
                return (host.Idles > 0 && document.DocStatus() == DocStatus::IDLE &&
                        FramesIdle(document, aFrames)) ||
                       document.DocStatus() == DocStatus::ERROR;
            },
            LimitMs);
        aResult.Ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        // Read while the document is still alive, since its threads and memory are what is being
        // measured.
        aResult.Threads = ThreadCount() - threadsBefore;
        aResult.KB = ResidentKB() - kbBefore;
        // The document is destroyed when this lambda returns, so the receiver must let go of it
        // first.
        host.Document = nullptr;
        return idle && document.DocStatus() != DocStatus::ERROR;
    };

    for (const int count : {0, frames}) {
        std::vector<TResult> results;
        // Runs one load more than asked for: with the default 5 there are six, of which five are
        // kept.
        for (int round = 0; round <= rounds; ++round) {
            TResult result;
            if (!load(count, result)) {
                std::fprintf(stderr, "%d frames, round %d: the page did not settle\n", count, round);
                return 1;
            }
            // The first round warms the hub and its memory list.
            if (round > 0)
                results.push_back(result);
        }
        std::sort(results.begin(), results.end(),
                  [](const TResult& a, const TResult& b) { return a.Ms < b.Ms; });
        // The median is by time only; the thread and memory figures are those of that same load,
        // not medians of their own. Five results give index 2, and four also give index 2, the
        // upper of the middle pair.
        const TResult& median = results[results.size() / 2];
        std::printf("%2d inline frames: until idle median %.1f ms (min %.1f, max %.1f), %d more threads, "
                    "%ld KB more resident memory (%d rounds)\n",
                    count, median.Ms, results.front().Ms, results.back().Ms, median.Threads, median.KB,
                    rounds);
    }
    return 0;
}
