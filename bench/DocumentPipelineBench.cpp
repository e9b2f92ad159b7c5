// The document's whole pipeline on the five largest pages of the Python manual (their
// sheets put in the page, so nothing loads): the text handed to a document on its engine thread,
// measured with the desktop's fonts and painted into a 1024 x 768 buffer, as the own-engine tab's
// document does after its text arrived. Times from the document's start to its parse, its first
// paint (of a long page's first part, else of the whole page), the whole page's paint request, the
// end of that paint and its first idle; the medians of several documents made one after the other,
// each round printed so that a document that slows the next shows.
//
// Options: --rounds=N (5 by default).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>

#include "BenchOptions.h"
#include "PythonDocPages.h"
#include "core/tables/GlobalLookupLists.h"
#include "engine/document/DocStatus.h"
#include "engine/document/Document.h"
#include "engine/document/DocumentHub.h"
#include "engine/document/DocumentMessages.h"
#include "engine/dom/EngineLookupLists.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/TimedMutex.h"
#include "support/SpinUntil.h"

namespace {

constexpr int LimitMs = 300000;

// Runs the documents' pipeline; the text comes with the document, so every load is refused.
class TNoLoadsHub final : public TDocumentHub {
public:
    [[nodiscard]] bool IsReady() const override { return true; }
    [[nodiscard]] uint32_t GetNextDocID() override { return ++FNextID; }
    [[nodiscard]] bool LoadText(const QString&, const QString&, THubDocument*,
                                TResourceElement*& aElement) override {
        aElement = nullptr;
        return false;
    }
    [[nodiscard]] bool LoadStyle(const TURI&, const TURI&, THubDocument*,
                                 TResourceElement*& aElement) override {
        aElement = nullptr;
        return false;
    }
    [[nodiscard]] bool LoadImage(const QString&, const TURI&, const TURI&, THubDocument*, bool, bool,
                                 TResourceElement*& aElement) override {
        aElement = nullptr;
        return false;
    }
    void RemoveDocFromResources(int32_t) override {}

private:
    uint32_t FNextID = 0;
};

// Answers the drawing requests as the host window does and notes when each step was reached.
class TPipelineHost {
public:
    TPipelineHost()
        : Buffer(1024, 768, QImage::Format_ARGB32),
          FReceiver([this](plat::UINT aMsg, plat::WPARAM, plat::LPARAM) {
              const qint64 now = Clock.nsecsElapsed();
              if (aMsg == DocMsg::HostParsing && ParsingAt < 0)
                  ParsingAt = now;
              else if (aMsg == DocMsg::HostFirstScreen && FirstScreenAt < 0)
                  FirstScreenAt = now;
              else if (aMsg == DocMsg::HostDraw && DrawAt < 0)
                  DrawAt = now;
              else if (aMsg == DocMsg::HostDrawn && DrawnAt < 0)
                  DrawnAt = now;
              else if (aMsg == DocMsg::HostIdle && IdleAt < 0)
                  IdleAt = now;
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
        // The own-engine tab's timers.
        parameters.TimerInitialDelay = 200;
        parameters.TimerInterval = 100;
        return parameters;
    }
    [[nodiscard]] TDocHost Side() {
        TDocHost host;
        host.Window = FReceiver.Handle();
        host.BackBuffer = &Buffer;
        host.BkgMutex = &Mutex;
        return host;
    }
    void Start() {
        ParsingAt = FirstScreenAt = DrawAt = DrawnAt = IdleAt = -1;
        Clock.start();
    }

    QElapsedTimer Clock;
    qint64 ParsingAt = -1;
    // A long page's first part, drawn before the whole page.
    qint64 FirstScreenAt = -1;
    qint64 DrawAt = -1;
    qint64 DrawnAt = -1;
    qint64 IdleAt = -1;
    TDocument* Document = nullptr;
    QImage Buffer;
    plat::TTimedMutex Mutex;

private:
    plat::TMessageReceiver FReceiver;
};

double Median(std::vector<double> aValues) {
    std::sort(aValues.begin(), aValues.end());
    return aValues.empty() ? 0 : aValues[aValues.size() / 2];
}

double Ms(qint64 aNs) {
    return static_cast<double>(aNs) / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const int rounds = std::max(1, BenchOption(argc, argv, "rounds", 5));
    RegisterEngineLookupLists();
    CreateGlobalLookupLists(QString());
    TNoLoadsHub hub;
    TPipelineHost host;
    for (const std::string& name : PythonDocPages::Names()) {
        const QString page = QString::fromStdString(PythonDocPages::Page(name));
        if (page.isEmpty()) {
            std::printf("%s%s is missing (python3-doc): not measured\n", PythonDocPages::Folder,
                        name.c_str());
            continue;
        }
        std::vector<double> parsed, first, draw, drawn, idle;
        std::printf("%s, rounds (parse begins / first paint / whole page: paint asked / painted / idle, ms):",
                    name.c_str());
        for (int round = 0; round < rounds; ++round) {
            host.Start();
            TDocument document(host.Parameters(), host.Side(), &hub, QString(), 0, page);
            host.Document = &document;
            document.CreateThreads();
            if (!SpinUntil([&] { return host.IdleAt >= 0 || document.DocStatus() == DocStatus::ERROR; },
                           LimitMs) ||
                document.DocStatus() == DocStatus::ERROR || host.DrawnAt < 0) {
                std::fprintf(stderr, "\n%s, round %d: the page did not show\n", name.c_str(), round);
                return 1;
            }
            host.Document = nullptr;
            parsed.push_back(Ms(host.ParsingAt));
            first.push_back(Ms(host.FirstScreenAt >= 0 ? host.FirstScreenAt : host.DrawnAt));
            draw.push_back(Ms(host.DrawAt));
            drawn.push_back(Ms(host.DrawnAt));
            idle.push_back(Ms(host.IdleAt));
            std::printf(" %.0f/%.0f/%.0f/%.0f/%.0f", parsed.back(), first.back(), draw.back(), drawn.back(),
                        idle.back());
            std::fflush(stdout);
        }
        std::printf("\n%s, document start to first paint, median of %d: %.1f ms (parse begins %.1f, whole "
                    "page's paint asked %.1f, painted %.1f, idle %.1f)\n",
                    name.c_str(), rounds, Median(first), Median(parsed), Median(draw), Median(drawn),
                    Median(idle));
    }
    FreeGlobalLookupLists();
    return 0;
}
