#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include <QRect>

#include "core/CriticalSectionWrapper.h"
#include "engine/document/PendingResources.h"
#include "platform/base/WinTypes.h"

// What the status machine does to the world: posts to the document's engine thread and host, the
// main timer, the viewport and the document's hooks. The document implements it; tests record it.
class TDocStatusSink {
public:
    virtual ~TDocStatusSink() = default;
    virtual void PostEngine(plat::UINT aMsg, plat::WPARAM aWParam = 0, plat::LPARAM aLParam = 0) = 0;
    virtual void PostHost(plat::UINT aMsg, plat::LPARAM aLParam = 0) = 0;
    [[nodiscard]] virtual bool HasMainTimer() const = 0;
    // One report after aDelayMs (the pulse); reports every aIntervalMs (ticking); stop either.
    virtual void StartPulse(uint32_t aDelayMs) = 0;
    virtual void StartTicking(uint32_t aIntervalMs) = 0;
    virtual void StopTimer() = 0;
    // Counts one tick on an idle main timer and answers the timer's tick count.
    [[nodiscard]] virtual uint32_t DecisionTick() = 0;
    // Rereads the host's viewport size before a resize.
    virtual void UpdateViewPortSize() = 0;
    // Runs when the error status is set.
    virtual void DocumentFailed(int32_t aCode) = 0;
    // Runs when the document becomes idle with nothing pending, or is aborted.
    virtual void DocumentFinished() = 0;
    // Runs after the locks are left, when the document became idle with nothing pending.
    virtual void AfterIdle(bool aFirstIdle) = 0;
    // The parser was told to stop or the engine thread is ending.
    [[nodiscard]] virtual bool StopRequested() const = 0;

protected:
    TDocStatusSink() = default;
};

// The document's status machine: one status value and the routine that advances it after each
// step, the outside entries (resize, redraw, error, abort), the completion events of resources and
// the timer events. The steps of a first load and their re-runs are one table; the statuses that
// decide something have a handler in it. Lock order: status, resources, last tick.
class TDocStatusMachine {
public:
    using TKind = TPendingResources::TKind;

    explicit TDocStatusMachine(TDocStatusSink& aSink);

    [[nodiscard]] int32_t Status() const;
    void SetStatus(int32_t aStatus);
    [[nodiscard]] bool StopProcessing() const;
    // From now on every entry does nothing (the document is being destroyed).
    void BeginDestroying();
    void SetInitialDelay(uint32_t aMs) { FInitialDelay = aMs; }
    void SetTimerInterval(uint32_t aMs) { FTimerInterval = aMs; }
    // A sub-document: after its parse it waits in PARSE_HTML_WAIT until its host has a size
    // (HostSizeArrived), whatever is pending.
    void SetWaitsForHost() { FWaitsForHost = true; }

    // Advances after a step that succeeded; engine thread only.
    void NextDocStatus();

    // Outside entries; any thread.
    void SetDocStatus_RESIZING();
    // An empty rectangle joins nothing: what is gathered is painted, or everything when nothing is.
    void SetDocStatus_DRAWING(const QRect& aRect = {});
    // The step running now changed the page inside aArea only (an empty area: nowhere), as when an
    // image of a known size arrives: its end paints that area, with the redraws asked for meanwhile,
    // instead of everything. Engine thread, during the step.
    void PaintOnly(const QRect& aArea);
    void SetDocStatus_ERROR(int32_t aErrorCode);
    void SetDocStatus_ABORTED();

    // Registration, with the last decision's tick.
    void AddResource(TKind aKind, int64_t aID);

    // Completion events; any thread.
    void SetCompletedText(int64_t aID, bool aError);
    void SetCompletedStyle(int64_t aID, bool aError);
    void SetCompletedImage(int64_t aID, bool aIsBackground, bool aError, bool aLoadedFromObject);
    // A sub-document completed (parsed or failed); one of an OBJECT asks for rule selection again.
    void SetCompletedSubDoc(int64_t aID, bool aError, bool aLoadedFromObject);
    // A sub-document drew itself with nothing of its own pending.
    void SetDrawnSubDoc(int64_t aID);
    // A sub-document went away (replaced or its host freed): it is no longer waited for.
    void RemoveSubDoc(int64_t aID);
    [[nodiscard]] bool KnownSubDoc(int64_t aID) const;
    // Nothing loads and no step, resize or redraw is waiting: what was drawn is the document.
    [[nodiscard]] bool Quiet() const;

    // A sub-document's host published a size: the first releases the wait after the parse, a
    // later one that differs (aNewSize) resizes, or marks processing pending while busy.
    void HostSizeArrived(bool aNewSize);

    // Timer events; engine thread.
    void OnTimer(uint32_t aTickCount);
    void OnPulse(uint32_t aTickCount);

    // The area of the current drawing step; an empty rectangle with UseClipRect off is everything.
    [[nodiscard]] QRect ClipRect() const;
    [[nodiscard]] bool UseClipRect() const;
    // Ends a drawing step: the clip rectangle is emptied.
    void InitializeClipRect();

    // The host's busy animation: while the document works, the next of eight frames and true; once
    // it stops, true one more time so the tab is drawn at rest, then false.
    [[nodiscard]] bool IncWaitStatus();
    [[nodiscard]] uint8_t WaitStatus() const;
    // Idle, drawing, resizing or ended, with nothing left to load.
    [[nodiscard]] bool FinishedDownloading() const;

    [[nodiscard]] bool PendingRedraw() const;
    [[nodiscard]] bool PendingProcessing() const;
    [[nodiscard]] bool Processed() const;
    [[nodiscard]] uint8_t Action() const;
    [[nodiscard]] int32_t Pending(TKind aKind) const;
    [[nodiscard]] uint32_t LastTickCount() const;

private:
    using THandler = void (TDocStatusMachine::*)();
    // One row per status: the status that follows, what is posted to the engine thread and to the
    // host on the way, or a handler that decides instead.
    struct TStep {
        int32_t Next;
        plat::UINT EngineMsg;
        plat::UINT HostMsg;
        THandler Handler;
    };
    static const std::array<TStep, 17> Steps;

    void NextWhileIdle();
    void ParseNextDocStatus();
    void ParseWaitNextDocStatus();
    void StartSelectRules();
    void LayoutFinished();
    void DrawingDone();
    void Decide();
    void BecomeIdle(bool& aRanIdle, bool& aFirstIdle);
    void StartDrawingStep();
    void CopyClipRect_buffer();
    void ActOnAction();
    void Go(int32_t aStatus, plat::UINT aEngineMsg);
    // The completion of a style, image or sub-document with nothing left pending.
    void ResourcesSettled(bool aImage);
    // After a sub-document completed or went away: acts once nothing is pending any more.
    void SubDocsSettled();
    void PostProgress();
    [[nodiscard]] bool Stop() const;

    TDocStatusSink& FSink;
    mutable TCriticalSectionWrapper FDocStatusCS;
    mutable TCriticalSectionWrapper FPendingResourcesCS;
    mutable TCriticalSectionWrapper FLastTickCountCS;
    std::atomic<int32_t> FDocStatus = 1;
    std::atomic<bool> FDestroying = false;
    TPendingResources FPending;
    uint32_t FLastTickCount = 0;
    uint32_t FInitialDelay = 2000;
    uint32_t FTimerInterval = 500;
    bool FPendingProcessing = false;
    bool FPendingRedraw = false;
    bool FProcessed = false;
    bool FFirstFinishedIdle = true;
    QRect FClipRect;
    bool FUseClipRect = false;
    QRect FClipRect_buffer;
    bool FUseClipRect_buffer = false;
    QRect FStepArea;
    bool FStepAreaOnly = false;
    uint8_t FWaitStatus = 0;
    bool FMustRefreshTab = false;
    bool FLastIdleRan = false;
    bool FLastIdleFirst = false;
    bool FWaitsForHost = false;
    bool FHostSizeKnown = false;
};
