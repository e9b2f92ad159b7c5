// The document's status machine driven without threads: a script stands in for the engine thread
// (every step succeeds), the host (draw requests are drawn and shown at once) and the resources.
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QRect>
#include <QString>
#include <QStringList>

#include "engine/document/DocStatus.h"
#include "engine/document/DocStatusMachine.h"
#include "engine/document/DocumentMessages.h"

namespace {

using TKind = TPendingResources::TKind;
constexpr int64_t MainText = 7;

class TScriptSink final : public TDocStatusSink {
public:
    void PostEngine(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) override {
        Queue.push_back({aMsg, aWParam, aLParam});
    }
    void PostHost(plat::UINT aMsg, plat::LPARAM aLParam) override {
        HostLog.push_back({aMsg, aLParam});
        // The host draws and shows at once.
        if (aMsg == DocMsg::HostDraw)
            Queue.push_back({DocMsg::Draw, 0, 0});
        else if (aMsg == DocMsg::HostDrawn)
            Queue.push_back({DocMsg::Refreshed, 0, 0});
    }
    [[nodiscard]] bool HasMainTimer() const override { return true; }
    void StartPulse(uint32_t) override { ++Pulses; }
    void StartTicking(uint32_t) override { Ticking = true; }
    void StopTimer() override { Ticking = false; }
    [[nodiscard]] uint32_t DecisionTick() override { return ++Tick; }
    void UpdateViewPortSize() override { ++ViewPortReads; }
    void DocumentFailed(int32_t) override {}
    void DocumentFinished() override { ++Finished; }
    void AfterIdle(bool) override {}
    [[nodiscard]] bool StopRequested() const override { return false; }

    struct TMsg {
        plat::UINT Msg;
        plat::WPARAM WParam;
        plat::LPARAM LParam;
    };
    std::deque<TMsg> Queue;
    std::vector<std::pair<plat::UINT, plat::LPARAM>> HostLog;
    int Pulses = 0;
    bool Ticking = false;
    uint32_t Tick = 0;
    int ViewPortReads = 0;
    int Finished = 0;

    [[nodiscard]] int HostCount(plat::UINT aMsg) const {
        int count = 0;
        for (const auto& [msg, lParam] : HostLog)
            count += msg == aMsg ? 1 : 0;
        return count;
    }
};

// One case: what the page registers while it is parsed, then the script of outside events.
struct TScriptCase {
    const char* Name;
    std::vector<int64_t> Styles;     // registered during the parse
    std::vector<int64_t> Images;     // registered during the parse
    std::vector<std::string> Script; // events, in order
    const char* Statuses;            // every status entered, in order
};

class TScriptRun {
public:
    TScriptRun() : Machine(Sink) {}

    // Handles posted messages as the engine thread would until none is left or aStop is reached.
    void Run(int32_t aStop = -1) {
        while (!Sink.Queue.empty() && Machine.Status() != aStop)
            Step();
    }

    // Handles the next posted message.
    void Step() {
        const auto msg = Sink.Queue.front();
        Sink.Queue.pop_front();
        Handle(msg);
    }

    void Event(const std::string& aEvent) {
        if (aEvent == "start")
            Next();
        else if (aEvent == "run")
            Run();
        else if (aEvent.rfind("run-until-", 0) == 0)
            Run(std::stoi(aEvent.substr(10)));
        else if (aEvent == "text")
            Machine.SetCompletedText(MainText, false);
        else if (aEvent.rfind("style-", 0) == 0)
            Machine.SetCompletedStyle(std::stoll(aEvent.substr(6)), false);
        else if (aEvent.rfind("bkg-image-", 0) == 0)
            Machine.SetCompletedImage(std::stoll(aEvent.substr(10)), true, false, false);
        else if (aEvent.rfind("image-", 0) == 0)
            Machine.SetCompletedImage(std::stoll(aEvent.substr(6)), false, false, false);
        else if (aEvent.rfind("add-subdoc-", 0) == 0)
            Machine.AddResource(TKind::SubDoc, std::stoll(aEvent.substr(11)));
        else if (aEvent.rfind("object-subdoc-", 0) == 0)
            Machine.SetCompletedSubDoc(std::stoll(aEvent.substr(14)), false, true);
        else if (aEvent.rfind("failed-subdoc-", 0) == 0)
            Machine.SetCompletedSubDoc(std::stoll(aEvent.substr(14)), true, false);
        else if (aEvent.rfind("subdoc-", 0) == 0)
            Machine.SetCompletedSubDoc(std::stoll(aEvent.substr(7)), false, false);
        else if (aEvent.rfind("remove-subdoc-", 0) == 0)
            Machine.RemoveSubDoc(std::stoll(aEvent.substr(14)));
        else if (aEvent == "host-size")
            Machine.HostSizeArrived(true);
        else if (aEvent == "pulse")
            Machine.OnPulse(++Sink.Tick);
        else if (aEvent == "tick")
            Machine.OnTimer(++Sink.Tick);
        else if (aEvent == "resize")
            Machine.SetDocStatus_RESIZING();
        else if (aEvent == "redraw")
            Machine.SetDocStatus_DRAWING(QRect(0, 0, 10, 10));
        else if (aEvent == "abort")
            Machine.SetDocStatus_ABORTED();
        else if (aEvent == "next")
            Next();
        else
            ADD_FAILURE() << "unknown event " << aEvent;
        Record();
    }

    [[nodiscard]] QString Statuses() const { return Entered.join(u' '); }

    TScriptSink Sink;
    TDocStatusMachine Machine;
    std::vector<int64_t> ParseStyles;
    std::vector<int64_t> ParseImages;

private:
    void Next() {
        Machine.NextDocStatus();
        Record();
    }

    void Record() {
        const QString status = QString::number(Machine.Status());
        if (Entered.isEmpty() || Entered.last() != status)
            Entered << status;
    }

    void Handle(const TScriptSink::TMsg& aMsg) {
        switch (aMsg.Msg) {
        case DocMsg::ReadText:
            // The hub takes the request and the step's own entry is done.
            Machine.AddResource(TKind::Text, -1);
            Machine.AddResource(TKind::Text, MainText);
            Machine.SetCompletedText(-1, false);
            Next();
            break;
        case DocMsg::Parse:
            Machine.AddResource(TKind::Style, -1);
            for (const int64_t id : ParseStyles)
                Machine.AddResource(TKind::Style, id);
            for (const int64_t id : ParseImages)
                Machine.AddResource(TKind::Image, id);
            Machine.SetCompletedStyle(-1, false);
            Next();
            break;
        case DocMsg::TextArrived:
            Next();
            break;
        default:
            // Every other step succeeds.
            Next();
            break;
        }
        Record();
    }

    QStringList Entered;
};

class DocStatusMachineScripts : public ::testing::TestWithParam<TScriptCase> {};

TEST_P(DocStatusMachineScripts, EntersTheStatusesInOrder) {
    const TScriptCase& c = GetParam();
    TScriptRun run;
    run.ParseStyles = c.Styles;
    run.ParseImages = c.Images;
    for (const std::string& event : c.Script)
        run.Event(event);
    EXPECT_EQ(run.Statuses().toStdString(), c.Statuses);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DocStatusMachineScripts,
    ::testing::Values(
        TScriptCase {"NoResources", {}, {}, {"start", "run", "text", "run"}, "2 3 4 6 8 11 13 14 0"},
        // Rules are selected on the pulse without the sheet; its arrival re-runs from rule selection.
        TScriptCase {"StyleAfterPulse",
                     {20},
                     {},
                     {"start", "run", "text", "run", "pulse", "run", "style-20", "run"},
                     "2 3 4 5 6 8 11 13 14 0 7 8 11 13 14 0"},
        TScriptCase {"StyleBeforePulse",
                     {20},
                     {},
                     {"start", "run", "text", "run", "style-20", "run", "pulse", "run"},
                     "2 3 4 5 6 8 11 13 14 0"},
        // A sheet that completes while the layout runs is acted on at the decision after drawing.
        TScriptCase {"StyleWhileBusy",
                     {20},
                     {},
                     {"start", "run", "text", "run", "pulse", "run-until-11", "style-20", "run"},
                     "2 3 4 5 6 8 11 13 14 7 8 11 13 14 0"},
        // Background-only images only move backgrounds; a content image re-estimates widths.
        TScriptCase {"BackgroundImagesOnly",
                     {},
                     {30, 31},
                     {"start", "run", "text", "run", "pulse", "run", "bkg-image-30", "bkg-image-31", "run"},
                     "2 3 4 5 6 8 11 13 14 0 12 13 14 0"},
        TScriptCase {"ContentImage",
                     {},
                     {30, 31},
                     {"start", "run", "text", "run", "pulse", "run", "bkg-image-30", "image-31", "run"},
                     "2 3 4 5 6 8 11 13 14 0 9 13 14 0"},
        // A sheet completes while the layout runs and an image is still awaited, then that image
        // completes before any tick: the sheet is still applied by a new rule selection.
        TScriptCase {"StyleThenLastImageWhileBusy",
                     {20},
                     {30},
                     {"start", "run", "text", "run", "pulse", "run-until-11", "style-20", "image-30", "run"},
                     "2 3 4 5 6 8 11 13 14 7 8 11 13 14 0"},
        // An image completed between ticks while busy: the tick raises the action, the decision
        // after drawing runs it.
        TScriptCase {"ImageSeenByTick",
                     {},
                     {30, 31},
                     {"start", "run", "text", "run", "pulse", "run-until-11", "image-30", "tick", "run"},
                     "2 3 4 5 6 8 11 13 14 9 13 14 0"},
        // A resize while busy is done from the decision, before anything else.
        TScriptCase {"ResizeWhileBusy",
                     {},
                     {},
                     {"start", "run", "text", "run-until-11", "resize", "run"},
                     "2 3 4 6 8 11 13 14 10 13 14 0"},
        TScriptCase {"ResizeWhileIdle",
                     {},
                     {},
                     {"start", "run", "text", "run", "resize", "run"},
                     "2 3 4 6 8 11 13 14 0 10 13 14 0"},
        TScriptCase {"RedrawWhileIdle",
                     {},
                     {},
                     {"start", "run", "text", "run", "redraw", "run"},
                     "2 3 4 6 8 11 13 14 0 13 14 0"},
        // The abort ends everything: the text that arrives later moves nothing.
        TScriptCase {"AbortWhileReading", {}, {}, {"start", "run", "abort", "text", "run"}, "2 3 15"},
        TScriptCase {
            "NextWhileIdle", {}, {}, {"start", "run", "text", "run", "next"}, "2 3 4 6 8 11 13 14 0 15"}),
    [](const ::testing::TestParamInfo<TScriptCase>& aInfo) { return std::string(aInfo.param.Name); });

// What the host hears and what the timer does along the way.
TEST(DocStatusMachineHost, PageWithoutResourcesNeverTicksAndIsProcessedOnce) {
    TScriptRun run;
    for (const char* event : {"start", "run", "text", "run"})
        run.Event(event);
    EXPECT_FALSE(run.Sink.Ticking);
    EXPECT_EQ(run.Sink.Pulses, 0);
    EXPECT_EQ(run.Sink.HostCount(DocMsg::HostParsing), 1);
    EXPECT_EQ(run.Sink.HostCount(DocMsg::HostProcessed), 1);
    EXPECT_EQ(run.Sink.HostCount(DocMsg::HostDraw), 1);
    EXPECT_EQ(run.Sink.HostCount(DocMsg::HostIdle), 1);
    EXPECT_EQ(run.Sink.Finished, 1);
}

TEST(DocStatusMachineHost, PendingSheetStartsTheTickingAndIdleWaitsForIt) {
    TScriptRun run;
    run.ParseStyles = {20};
    for (const char* event : {"start", "run", "text", "run", "pulse", "run"})
        run.Event(event);
    EXPECT_EQ(run.Machine.Status(), DocStatus::IDLE);
    EXPECT_EQ(run.Sink.Pulses, 1);
    EXPECT_TRUE(run.Sink.Ticking);
    // Idle with a sheet still loading: the host is not told yet, and nothing is processed.
    EXPECT_EQ(run.Sink.HostCount(DocMsg::HostIdle), 0);
    EXPECT_EQ(run.Sink.HostCount(DocMsg::HostProcessed), 0);
    for (const char* event : {"style-20", "run"})
        run.Event(event);
    EXPECT_FALSE(run.Sink.Ticking);
    EXPECT_EQ(run.Sink.HostCount(DocMsg::HostIdle), 1);
}

TEST(DocStatusMachineHost, ErrorsAndAbortTellTheHost) {
    struct TCase {
        const char* Event;
        plat::UINT Msg;
        plat::LPARAM LParam;
    };
    for (const TCase& c : {TCase {"abort", DocMsg::HostIdle, 0}, TCase {"next", DocMsg::HostError, 1}}) {
        TScriptRun run;
        for (const char* event : {"start", "run", "text", "run"})
            run.Event(event);
        run.Sink.HostLog.clear();
        run.Event(c.Event);
        EXPECT_EQ(run.Machine.Status(), DocStatus::ERROR) << c.Event;
        ASSERT_EQ(run.Sink.HostLog.size(), 1u) << c.Event;
        EXPECT_EQ(run.Sink.HostLog[0].first, c.Msg) << c.Event;
        EXPECT_EQ(run.Sink.HostLog[0].second, c.LParam) << c.Event;
    }
}

// Redraw requests are gathered into one clip rectangle and one paint: after a drawing step they
// get one step of their own; during a layout, the layout's paint of everything covers them.
TEST(DocStatusMachineRedraw, HundredRequestsGiveOnePaint) {
    struct TCase {
        const char* Name;
        int32_t RequestsIn;
        int HostDraws;
        bool Clipped; // the last drawing step paints only the gathered area
    };
    for (const TCase& c : {TCase {"AfterDrawing", DocStatus::WAIT_FOR_REFRESH, 2, true},
                           TCase {"DuringLayout", DocStatus::PROCESSING, 1, false}}) {
        TScriptRun run;
        for (const char* event : {"start", "run", "text"})
            run.Event(event);
        run.Run(c.RequestsIn);
        for (int i = 0; i < 100; ++i)
            run.Machine.SetDocStatus_DRAWING(QRect(i, 2 * i, 5, 5));
        EXPECT_TRUE(run.Machine.PendingRedraw()) << c.Name;
        QRect clip;
        bool clipped = false;
        while (!run.Sink.Queue.empty()) {
            if (run.Sink.Queue.front().Msg == DocMsg::Draw) {
                clip = run.Machine.ClipRect();
                clipped = run.Machine.UseClipRect();
            }
            run.Step();
        }
        EXPECT_EQ(run.Sink.HostCount(DocMsg::HostDraw), c.HostDraws) << c.Name;
        EXPECT_EQ(clipped, c.Clipped) << c.Name;
        EXPECT_EQ(clip, c.Clipped ? QRect(0, 0, 104, 203) : QRect()) << c.Name;
        EXPECT_EQ(run.Machine.Status(), DocStatus::IDLE) << c.Name;
        EXPECT_FALSE(run.Machine.UseClipRect()) << c.Name;
    }
}

// A step that changed the page only inside an area (an image of a known size arrived) paints that
// area, joined with the redraws asked for meanwhile; a redraw of everything asked for meanwhile
// still paints everything, and an area of nothing paints nothing.
TEST(DocStatusMachineRedraw, AStepOfOneAreaPaintsOnlyThatArea) {
    struct TCase {
        const char* Name;
        QRect Area;
        const char* During; // "", "region" (QRect(0, 0, 10, 10)) or "everything"
        bool Draws;
        bool Clipped;
        QRect Clip;
    };
    const QRect area(40, 50, 20, 10);
    for (const TCase& c : {TCase {"AreaAlone", area, "", true, true, area},
                           TCase {"AreaAndARegion", area, "region", true, true, QRect(0, 0, 60, 60)},
                           TCase {"AreaAndEverything", area, "everything", true, false, QRect()},
                           TCase {"NoArea", QRect(), "", false, false, QRect()},
                           TCase {"NoAreaButARegion", QRect(), "region", true, true, QRect(0, 0, 10, 10)}}) {
        TScriptRun run;
        run.ParseImages = {30};
        for (const char* event : {"start", "run", "text", "run", "pulse", "run", "image-30"})
            run.Event(event);
        ASSERT_EQ(run.Machine.Status(), DocStatus::ESTIMATED_MINWIDTH_RERUN) << c.Name;
        const int drawsBefore = run.Sink.HostCount(DocMsg::HostDraw);
        // The step: it reports its area, and redraws are asked for while it runs.
        run.Machine.PaintOnly(c.Area);
        if (std::string(c.During) == "region")
            run.Machine.SetDocStatus_DRAWING(QRect(0, 0, 10, 10));
        else if (std::string(c.During) == "everything")
            run.Machine.SetDocStatus_DRAWING();
        QRect clip;
        bool clipped = false;
        while (!run.Sink.Queue.empty()) {
            if (run.Sink.Queue.front().Msg == DocMsg::Draw) {
                clip = run.Machine.ClipRect();
                clipped = run.Machine.UseClipRect();
            }
            run.Step();
        }
        EXPECT_EQ(run.Sink.HostCount(DocMsg::HostDraw) - drawsBefore, c.Draws ? 1 : 0) << c.Name;
        EXPECT_EQ(clipped, c.Clipped) << c.Name;
        EXPECT_EQ(clip, c.Clip) << c.Name;
        EXPECT_EQ(run.Machine.Status(), DocStatus::IDLE) << c.Name;
        EXPECT_GE(run.Sink.Finished, 1) << c.Name;
    }
    // The next layout paints everything again.
    TScriptRun run;
    run.ParseImages = {30};
    for (const char* event : {"start", "run", "text", "run", "pulse", "run", "image-30"})
        run.Event(event);
    run.Machine.PaintOnly(area);
    run.Run();
    run.Event("resize");
    bool clipped = true;
    while (!run.Sink.Queue.empty()) {
        if (run.Sink.Queue.front().Msg == DocMsg::Draw)
            clipped = run.Machine.UseClipRect();
        run.Step();
    }
    EXPECT_FALSE(clipped);
}

// The host's busy animation advances only while the document works, wrapping after eight frames,
// and asks for one last repaint once it stops.
TEST(DocStatusMachineHost, WaitStatusAnimatesWhileBusy) {
    TScriptRun run;
    run.Event("start");
    std::string answers;
    for (int i = 0; i < 9; ++i)
        answers += run.Machine.IncWaitStatus() ? 'T' : 'F';
    EXPECT_EQ(run.Machine.WaitStatus(), 1); // nine steps from frame 0
    EXPECT_FALSE(run.Machine.FinishedDownloading());
    for (const char* event : {"run", "text", "run"})
        run.Event(event);
    EXPECT_TRUE(run.Machine.FinishedDownloading());
    for (int i = 0; i < 3; ++i)
        answers += run.Machine.IncWaitStatus() ? 'T' : 'F';
    EXPECT_EQ(answers, "TTTTTTTTTTFF");
    EXPECT_EQ(run.Machine.WaitStatus(), 1);
}

TEST(DocStatusMachineNames, StatusNames) {
    EXPECT_EQ(DocStatus::Name(0), QStringLiteral("IDLE"));
    EXPECT_EQ(DocStatus::Name(5), QStringLiteral("PREPROCESSING_PARSE_HTML_WAIT"));
    EXPECT_EQ(DocStatus::Name(16), QStringLiteral("DESTROYING"));
    EXPECT_EQ(DocStatus::Name(17), QStringLiteral("UNKNOWN"));
    EXPECT_EQ(DocStatus::Name(-1), QStringLiteral("UNKNOWN"));
}

} // namespace

// A page that registers frames while its rules are selected: it becomes idle without telling the
// host until the last frame completed, or went away before it did; a frame completed twice counts
// once. Each case: the events after the page became idle, and whether the host heard "idle".
TEST(DocStatusMachineSubDocs, PageFinishesWhenItsLastFrameCompletesOrGoes) {
    struct TCase {
        const char* Name;
        std::vector<std::string> Events;
        int HostIdle;
        const char* Statuses;
    };
    const std::vector<TCase> cases {
        {"completed", {"subdoc-30", "subdoc-31"}, 1, "2 3 4 6 8 11 13 14 0"},
        {"one still loading", {"subdoc-30"}, 0, "2 3 4 6 8 11 13 14 0"},
        {"failed and completed", {"failed-subdoc-30", "subdoc-31"}, 1, "2 3 4 6 8 11 13 14 0"},
        {"replaced before it loaded", {"subdoc-31", "remove-subdoc-30"}, 1, "2 3 4 6 8 11 13 14 0"},
        {"removed twice", {"remove-subdoc-30", "remove-subdoc-30"}, 0, "2 3 4 6 8 11 13 14 0"},
        // An object's page changes the object's box: rules are selected again.
        {"object", {"subdoc-30", "object-subdoc-31", "run"}, 1, "2 3 4 6 8 11 13 14 0 7 8 11 13 14 0"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TScriptRun run;
        for (const std::string event :
             {"start", "run", "text", "run-until-6", "add-subdoc-30", "add-subdoc-31", "run"})
            run.Event(event);
        EXPECT_EQ(run.Machine.Status(), DocStatus::IDLE);
        EXPECT_EQ(run.Sink.HostCount(DocMsg::HostIdle), 0);
        for (const std::string& event : c.Events)
            run.Event(event);
        EXPECT_EQ(run.Sink.HostCount(DocMsg::HostIdle), c.HostIdle);
        // The page is processed once, when its last frame is in.
        EXPECT_EQ(run.Sink.HostCount(DocMsg::HostProcessed), c.HostIdle);
        EXPECT_EQ(run.Machine.FinishedDownloading(), c.HostIdle == 1);
        EXPECT_EQ(run.Statuses().toStdString(), c.Statuses);
    }
}

// A sub-document waits after its parse until its host has a size, whatever the timers say; a size
// that came while it was still loading lets it go on at once.
TEST(DocStatusMachineSubDocs, SubDocumentWaitsForItsHostsSize) {
    TScriptRun waiting;
    waiting.Machine.SetWaitsForHost();
    for (const std::string event : {"start", "run", "text", "run", "pulse", "tick", "run"})
        waiting.Event(event);
    EXPECT_EQ(waiting.Statuses().toStdString(), "2 3 4 5");
    EXPECT_EQ(waiting.Sink.Pulses, 0);
    for (const std::string event : {"host-size", "run"})
        waiting.Event(event);
    EXPECT_EQ(waiting.Statuses().toStdString(), "2 3 4 5 6 8 11 13 14 0");
    EXPECT_EQ(waiting.Sink.ViewPortReads, 1);

    TScriptRun early;
    early.Machine.SetWaitsForHost();
    for (const std::string event : {"start", "host-size", "run", "text", "run"})
        early.Event(event);
    EXPECT_EQ(early.Statuses().toStdString(), "2 3 4 6 8 11 13 14 0");

    // Later sizes resize an idle sub-document; a busy one resizes when it is next idle.
    for (const std::string event : {"host-size", "run"})
        early.Event(event);
    EXPECT_EQ(early.Statuses().toStdString(), "2 3 4 6 8 11 13 14 0 10 13 14 0");
}
