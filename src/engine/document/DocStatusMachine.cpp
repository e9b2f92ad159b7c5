#include "engine/document/DocStatusMachine.h"

#include <utility>

#include "core/CriticalSectionLock.h"
#include "engine/document/DocStatus.h"
#include "engine/document/DocumentMessages.h"

using namespace DocStatus;

const std::array<TDocStatusMachine::TStep, 17> TDocStatusMachine::Steps {{
    {IDLE, 0, 0, &TDocStatusMachine::NextWhileIdle},
    {READ_HTML, DocMsg::ReadText, 0, nullptr},
    // The arrival of the text continues the chain.
    {READ_HTML_WAIT, 0, 0, nullptr},
    {PARSE_HTML, DocMsg::Parse, DocMsg::HostParsing, nullptr},
    {PARSE_HTML, 0, 0, &TDocStatusMachine::ParseNextDocStatus},
    {PARSE_HTML_WAIT, 0, 0, &TDocStatusMachine::ParseWaitNextDocStatus},
    {SELECT_RULES, 0, 0, &TDocStatusMachine::StartSelectRules},
    {ESTIMATED_MINWIDTH, DocMsg::EstimateMinWidths, 0, nullptr},
    {PROCESSING, DocMsg::Layout, 0, nullptr},
    {ESTIMATED_MINWIDTH_RERUN, 0, 0, &TDocStatusMachine::LayoutFinished},
    {RESIZING, 0, 0, &TDocStatusMachine::LayoutFinished},
    {PROCESSING, 0, 0, &TDocStatusMachine::LayoutFinished},
    {CALCULATING_BKG_POS, 0, 0, &TDocStatusMachine::LayoutFinished},
    {DRAWING, 0, 0, &TDocStatusMachine::DrawingDone},
    {WAIT_FOR_REFRESH, 0, 0, &TDocStatusMachine::Decide},
    {ERROR, 0, 0, nullptr},
    {DESTROYING, 0, 0, nullptr},
}};

TDocStatusMachine::TDocStatusMachine(TDocStatusSink& aSink) : FSink(aSink) {}

int32_t TDocStatusMachine::Status() const {
    return FDocStatus.load();
}

void TDocStatusMachine::SetStatus(int32_t aStatus) {
    TCriticalSectionLock status(FDocStatusCS);
    if (status.Owned() && !FDestroying.load())
        FDocStatus.store(aStatus);
}

bool TDocStatusMachine::Stop() const {
    return FDestroying.load() || FDocStatus.load() >= ERROR || FSink.StopRequested();
}

bool TDocStatusMachine::StopProcessing() const {
    return Stop();
}

void TDocStatusMachine::BeginDestroying() {
    TCriticalSectionLock status(FDocStatusCS);
    FDestroying.store(true);
    FDocStatus.store(DESTROYING);
}

void TDocStatusMachine::Go(int32_t aStatus, plat::UINT aEngineMsg) {
    FDocStatus.store(aStatus);
    if (aEngineMsg != 0)
        FSink.PostEngine(aEngineMsg);
}

void TDocStatusMachine::NextDocStatus() {
    if (Stop())
        return;
    FLastIdleRan = false;
    {
        TCriticalSectionLock status(FDocStatusCS);
        TCriticalSectionLock resources(FPendingResourcesCS, status.Owned());
        if (!resources.Owned())
            return;
        const int32_t current = FDocStatus.load();
        if (current < 0 || current >= Count)
            return;
        const TStep& step = Steps[static_cast<std::size_t>(current)];
        if (step.Handler != nullptr) {
            (this->*step.Handler)();
        } else if (current < ERROR) {
            FDocStatus.store(step.Next);
            if (step.HostMsg != 0)
                FSink.PostHost(step.HostMsg);
            if (step.EngineMsg != 0)
                FSink.PostEngine(step.EngineMsg);
        }
    }
    if (FLastIdleRan)
        FSink.AfterIdle(FLastIdleFirst);
}

void TDocStatusMachine::NextWhileIdle() {
    SetDocStatus_ERROR(DocError::NextWhileIdle);
}

void TDocStatusMachine::ParseNextDocStatus() {
    if (FWaitsForHost) {
        if (!FHostSizeKnown) {
            FDocStatus.store(PARSE_HTML_WAIT);
            return;
        }
        FSink.UpdateViewPortSize();
        Go(SELECT_RULES, DocMsg::SelectRules);
        return;
    }
    if (FPending.AnyExternalPending()) {
        FDocStatus.store(PARSE_HTML_WAIT);
        FSink.StartPulse(FInitialDelay);
        return;
    }
    Go(SELECT_RULES, DocMsg::SelectRules);
}

void TDocStatusMachine::ParseWaitNextDocStatus() {
    // A sub-document leaves the wait only when its host has a size.
    if (FWaitsForHost)
        return;
    Go(SELECT_RULES, DocMsg::SelectRules);
}

void TDocStatusMachine::StartSelectRules() {
    FPending.CompletedImagesBkg = true;
    FPending.CompletedRsrcsObj = false;
    if (FPending.AnyExternalPending()) {
        FSink.StopTimer();
        FSink.StartTicking(FTimerInterval);
    }
    Go(ESTIMATED_MINWIDTH, DocMsg::EstimateMinWidths);
}

void TDocStatusMachine::LayoutFinished() {
    if (std::exchange(FStepAreaOnly, false)) {
        // Only the step's area changed: it joins the redraws asked for meanwhile, unless one of
        // them asked for everything.
        if (!FPendingRedraw || FUseClipRect_buffer) {
            FClipRect_buffer = FUseClipRect_buffer ? FClipRect_buffer.united(FStepArea) : FStepArea;
            FUseClipRect_buffer = true;
        }
    } else {
        // A new layout paints everything, which covers every redraw asked for meanwhile; painting
        // only the gathered area would leave the rest of the page as the old layout drew it.
        FClipRect_buffer = {};
        FUseClipRect_buffer = false;
    }
    FPendingRedraw = false;
    if (!FProcessed && !FPending.AnyExternalPending() && FPending.Pending(TKind::Text) == 0 &&
        FPending.Action == DocAction::None) {
        FProcessed = true;
        FSink.PostHost(DocMsg::HostProcessed);
    }
    if (FUseClipRect_buffer && FClipRect_buffer.isEmpty()) {
        // Nothing on the page changed: no drawing step.
        FClipRect_buffer = {};
        FUseClipRect_buffer = false;
        Decide();
        return;
    }
    FDocStatus.store(DRAWING);
    CopyClipRect_buffer();
    FSink.PostHost(DocMsg::HostDraw);
}

void TDocStatusMachine::PaintOnly(const QRect& aArea) {
    TCriticalSectionLock status(FDocStatusCS);
    if (!status.Owned())
        return;
    FStepArea = aArea.isValid() ? aArea : QRect();
    FStepAreaOnly = true;
}

void TDocStatusMachine::DrawingDone() {
    FDocStatus.store(WAIT_FOR_REFRESH);
    InitializeClipRect();
    FSink.PostHost(DocMsg::HostDrawn);
}

void TDocStatusMachine::StartDrawingStep() {
    FDocStatus.store(DRAWING);
    CopyClipRect_buffer();
    FSink.PostHost(DocMsg::HostDraw);
}

void TDocStatusMachine::Decide() {
    if (FPendingProcessing) {
        FPendingProcessing = false;
        FDocStatus.store(RESIZING);
        FSink.UpdateViewPortSize();
        FSink.PostEngine(DocMsg::Resize);
        return;
    }
    if (FPendingRedraw) {
        FPendingRedraw = false;
        StartDrawingStep();
        return;
    }
    if (FSink.HasMainTimer()) {
        TCriticalSectionLock tick(FLastTickCountCS);
        if (tick.Owned()) {
            const uint32_t previous = FLastTickCount;
            FLastTickCount = FSink.DecisionTick();
            if (FPending.CompletedSince(TKind::Style, previous) ||
                (FPending.CompletedSince(TKind::SubDoc, previous) && FPending.CompletedRsrcsObj))
                FPending.RaiseAction(DocAction::SelectRules);
            else if (FPending.CompletedSince(TKind::Image, previous)) {
                if (FPending.CompletedRsrcsObj)
                    FPending.RaiseAction(DocAction::SelectRules);
                else if (FPending.CompletedImagesBkg && FPending.Action == DocAction::None)
                    FPending.RaiseAction(DocAction::BackgroundPositions);
                else
                    FPending.RaiseAction(DocAction::EstimateMinWidths);
            }
            FPending.CompletedImagesBkg = true;
            FPending.CompletedRsrcsObj = false;
        }
    }
    if (FPending.Action != DocAction::None) {
        ActOnAction();
        return;
    }
    BecomeIdle(FLastIdleRan, FLastIdleFirst);
}

void TDocStatusMachine::ActOnAction() {
    const uint8_t action = FPending.Action;
    FPending.Action = DocAction::None;
    switch (action) {
    case DocAction::BackgroundPositions:
        Go(CALCULATING_BKG_POS, DocMsg::BackgroundPositions);
        break;
    case DocAction::EstimateMinWidths:
        Go(ESTIMATED_MINWIDTH_RERUN, DocMsg::EstimateMinWidthsAgain);
        break;
    case DocAction::SelectRules:
        Go(SELECT_RULES_RERUN, DocMsg::SelectRulesAgain);
        break;
    default:
        break;
    }
}

void TDocStatusMachine::BecomeIdle(bool& aRanIdle, bool& aFirstIdle) {
    FDocStatus.store(IDLE);
    // The ticking timer brings later completions in.
    if (FPending.AnyExternalPending())
        return;
    FSink.StopTimer();
    aFirstIdle = FFirstFinishedIdle;
    FFirstFinishedIdle = false;
    // A page whose last frame completed after its layout draws it without a new layout: it is
    // processed now, or its host would show it loading for ever.
    if (!FProcessed && FPending.Pending(TKind::Text) == 0) {
        FProcessed = true;
        FSink.PostHost(DocMsg::HostProcessed);
    }
    FSink.PostHost(DocMsg::HostIdle);
    FSink.DocumentFinished();
    aRanIdle = true;
}

void TDocStatusMachine::CopyClipRect_buffer() {
    FClipRect = FClipRect_buffer;
    FUseClipRect = FUseClipRect_buffer;
    FClipRect_buffer = {};
    FUseClipRect_buffer = false;
}

void TDocStatusMachine::InitializeClipRect() {
    FClipRect = {};
    FUseClipRect = false;
}

QRect TDocStatusMachine::ClipRect() const {
    TCriticalSectionLock status(FDocStatusCS);
    return FClipRect;
}

bool TDocStatusMachine::UseClipRect() const {
    TCriticalSectionLock status(FDocStatusCS);
    return FUseClipRect;
}

void TDocStatusMachine::SetDocStatus_RESIZING() {
    TCriticalSectionLock status(FDocStatusCS);
    if (!status.Owned() || FDestroying.load())
        return;
    if (FDocStatus.load() != IDLE) {
        FPendingProcessing = true;
        return;
    }
    FDocStatus.store(RESIZING);
    FSink.UpdateViewPortSize();
    FSink.PostEngine(DocMsg::Resize);
}

void TDocStatusMachine::SetDocStatus_DRAWING(const QRect& aRect) {
    TCriticalSectionLock status(FDocStatusCS);
    if (!status.Owned() || FDestroying.load())
        return;
    if (aRect.isValid()) {
        FClipRect_buffer = FUseClipRect_buffer ? FClipRect_buffer.united(aRect) : aRect;
        FUseClipRect_buffer = true;
    }
    if (FDocStatus.load() != IDLE) {
        FPendingRedraw = true;
        return;
    }
    StartDrawingStep();
}

void TDocStatusMachine::SetDocStatus_ERROR(int32_t aErrorCode) {
    TCriticalSectionLock status(FDocStatusCS);
    if (!status.Owned() || FDestroying.load())
        return;
    FDocStatus.store(ERROR);
    FSink.DocumentFailed(aErrorCode);
    FSink.PostHost(DocMsg::HostError, aErrorCode);
}

void TDocStatusMachine::SetDocStatus_ABORTED() {
    TCriticalSectionLock status(FDocStatusCS);
    if (!status.Owned() || FDestroying.load())
        return;
    FDocStatus.store(ERROR);
    FSink.DocumentFinished();
    FSink.PostHost(DocMsg::HostIdle, 0);
}

void TDocStatusMachine::AddResource(TKind aKind, int64_t aID) {
    TCriticalSectionLock resources(FPendingResourcesCS);
    TCriticalSectionLock tick(FLastTickCountCS, resources.Owned());
    if (tick.Owned())
        FPending.Add(aKind, aID, FLastTickCount);
}

void TDocStatusMachine::SetCompletedText(int64_t aID, bool aError) {
    TCriticalSectionLock status(FDocStatusCS);
    TCriticalSectionLock resources(FPendingResourcesCS, status.Owned());
    TCriticalSectionLock tick(FLastTickCountCS, resources.Owned());
    if (!tick.Owned())
        return;
    // A text never registered (a second report of one) moves nothing.
    if (!FPending.Complete(TKind::Text, aID, FLastTickCount, aError))
        return;
    if (FDocStatus.load() != DESTROYING && FPending.Pending(TKind::Text) == 0)
        FSink.PostEngine(DocMsg::TextArrived, static_cast<plat::WPARAM>(aID), aError ? 1 : 0);
}

void TDocStatusMachine::ResourcesSettled(bool aImage) {
    FSink.StopTimer();
    // A sheet that completed while images were still awaited is applied now too: with the timer
    // stopped, no later decision would see it.
    const bool sheet = !aImage || FPending.CompletedSince(TKind::Style, FLastTickCount);
    // These completions are acted on here: a new tick keeps the next decision from seeing them again.
    FLastTickCount = FSink.DecisionTick();
    const int32_t current = FDocStatus.load();
    if (current == PARSE_HTML || current == DESTROYING || current == ERROR)
        return;
    if (current == PARSE_HTML_WAIT) {
        ParseWaitNextDocStatus();
        return;
    }
    if (current == IDLE) {
        if (FPending.CompletedRsrcsObj) {
            FPending.CompletedRsrcsObj = false;
            FPending.Action = DocAction::SelectRules;
        } else if (sheet) {
            FPending.Action = DocAction::SelectRules;
        } else if (FPending.Action < DocAction::EstimateMinWidths) {
            FPending.Action =
                FPending.CompletedImagesBkg ? DocAction::BackgroundPositions : DocAction::EstimateMinWidths;
        }
        ActOnAction();
        return;
    }
    if (FPending.CompletedRsrcsObj) {
        FPending.CompletedRsrcsObj = false;
        FPending.RaiseAction(DocAction::SelectRules);
    } else if (sheet) {
        FPending.RaiseAction(DocAction::SelectRules);
    } else {
        FPending.RaiseAction(FPending.CompletedImagesBkg ? DocAction::BackgroundPositions
                                                         : DocAction::EstimateMinWidths);
    }
}

void TDocStatusMachine::SetCompletedStyle(int64_t aID, bool aError) {
    TCriticalSectionLock status(FDocStatusCS);
    TCriticalSectionLock resources(FPendingResourcesCS, status.Owned());
    TCriticalSectionLock tick(FLastTickCountCS, resources.Owned());
    if (!tick.Owned() || FDestroying.load())
        return;
    FPending.Complete(TKind::Style, aID, FLastTickCount, aError);
    if (!FPending.AnyExternalPending())
        ResourcesSettled(false);
}

void TDocStatusMachine::SetCompletedImage(int64_t aID, bool aIsBackground, bool aError,
                                          bool aLoadedFromObject) {
    TCriticalSectionLock status(FDocStatusCS);
    TCriticalSectionLock resources(FPendingResourcesCS, status.Owned());
    TCriticalSectionLock tick(FLastTickCountCS, resources.Owned());
    if (!tick.Owned() || FDestroying.load())
        return;
    if (!aIsBackground)
        FPending.CompletedImagesBkg = false;
    if (aLoadedFromObject)
        FPending.CompletedRsrcsObj = true;
    FPending.Complete(TKind::Image, aID, FLastTickCount, aError);
    if (!FPending.AnyExternalPending())
        ResourcesSettled(true);
}

void TDocStatusMachine::SetCompletedSubDoc(int64_t aID, bool aError, bool aLoadedFromObject) {
    TCriticalSectionLock status(FDocStatusCS);
    TCriticalSectionLock resources(FPendingResourcesCS, status.Owned());
    TCriticalSectionLock tick(FLastTickCountCS, resources.Owned());
    if (!tick.Owned() || FDestroying.load())
        return;
    if (!FPending.Complete(TKind::SubDoc, aID, FLastTickCount, aError))
        return;
    if (aLoadedFromObject && !aError)
        FPending.CompletedRsrcsObj = true;
    SubDocsSettled();
}

void TDocStatusMachine::RemoveSubDoc(int64_t aID) {
    TCriticalSectionLock status(FDocStatusCS);
    TCriticalSectionLock resources(FPendingResourcesCS, status.Owned());
    TCriticalSectionLock tick(FLastTickCountCS, resources.Owned());
    if (!tick.Owned() || FDestroying.load())
        return;
    if (FPending.Remove(TKind::SubDoc, aID))
        SubDocsSettled();
}

void TDocStatusMachine::SubDocsSettled() {
    if (FPending.AnyExternalPending())
        return;
    FSink.StopTimer();
    const int32_t current = FDocStatus.load();
    switch (current) {
    case PARSE_HTML:
    case ERROR:
    case DESTROYING:
        return;
    case PARSE_HTML_WAIT:
        ParseWaitNextDocStatus();
        return;
    case IDLE:
        if (FPending.CompletedRsrcsObj) {
            FPending.CompletedRsrcsObj = false;
            FPending.Action = DocAction::SelectRules;
        }
        if (FPending.Action != DocAction::None) {
            ActOnAction();
            return;
        }
        // Idle already and waiting only for this one: the page has finished loading now.
        {
            bool ran = false;
            bool first = false;
            BecomeIdle(ran, first);
        }
        return;
    default:
        if (FPending.CompletedRsrcsObj) {
            FPending.CompletedRsrcsObj = false;
            FPending.RaiseAction(DocAction::SelectRules);
        }
        return;
    }
}

void TDocStatusMachine::SetDrawnSubDoc(int64_t aID) {
    TCriticalSectionLock status(FDocStatusCS);
    TCriticalSectionLock resources(FPendingResourcesCS, status.Owned());
    if (resources.Owned() && !FDestroying.load())
        FPending.SetDrawnSubDoc(aID);
}

bool TDocStatusMachine::Quiet() const {
    TCriticalSectionLock status(FDocStatusCS);
    TCriticalSectionLock resources(FPendingResourcesCS, status.Owned());
    return resources.Owned() && FPending.Action == DocAction::None && !FPendingProcessing &&
           !FPendingRedraw && !FPending.AnyExternalPending() && FPending.HasDrawPendingSubDocs() == false &&
           FPending.Pending(TKind::Text) == 0;
}

bool TDocStatusMachine::KnownSubDoc(int64_t aID) const {
    TCriticalSectionLock resources(FPendingResourcesCS);
    return resources.Owned() && FPending.Registered(TKind::SubDoc, aID);
}

void TDocStatusMachine::HostSizeArrived(bool aNewSize) {
    TCriticalSectionLock status(FDocStatusCS);
    if (!status.Owned() || FDestroying.load())
        return;
    const int32_t current = FDocStatus.load();
    if (current == PARSE_HTML_WAIT) {
        FSink.UpdateViewPortSize();
        Go(SELECT_RULES, DocMsg::SelectRules);
        return;
    }
    if (current >= INITIALIZING && current < PARSE_HTML_WAIT) {
        // Still loading: the parse goes on to rule selection at once.
        FHostSizeKnown = true;
        return;
    }
    if (!aNewSize || current == ERROR || current == DESTROYING)
        return;
    if (current != IDLE) {
        FPendingProcessing = true;
        return;
    }
    FDocStatus.store(RESIZING);
    FSink.UpdateViewPortSize();
    FSink.PostEngine(DocMsg::Resize);
}

void TDocStatusMachine::OnTimer(uint32_t aTickCount) {
    if (Stop())
        return;
    TCriticalSectionLock status(FDocStatusCS);
    TCriticalSectionLock resources(FPendingResourcesCS, status.Owned());
    TCriticalSectionLock tick(FLastTickCountCS, resources.Owned());
    if (!tick.Owned())
        return;
    const uint32_t previous = FLastTickCount;
    FLastTickCount = aTickCount;
    const bool idle = FDocStatus.load() == IDLE;
    if (FPending.CompletedSince(TKind::Style, previous) ||
        (FPending.CompletedSince(TKind::SubDoc, previous) && FPending.CompletedRsrcsObj)) {
        if (idle) {
            FPending.Action = DocAction::None;
            Go(SELECT_RULES_RERUN, DocMsg::SelectRulesAgain);
        } else {
            FPending.RaiseAction(DocAction::SelectRules);
        }
    } else if (FPending.CompletedSince(TKind::Image, previous)) {
        if (!idle) {
            if (FPending.CompletedRsrcsObj)
                FPending.RaiseAction(DocAction::SelectRules);
            else if (FPending.CompletedImagesBkg && FPending.Action == DocAction::None)
                FPending.RaiseAction(DocAction::BackgroundPositions);
            else
                FPending.RaiseAction(DocAction::EstimateMinWidths);
        } else if (FPending.CompletedRsrcsObj) {
            Go(SELECT_RULES_RERUN, DocMsg::SelectRulesAgain);
        } else if (FPending.CompletedImagesBkg) {
            Go(CALCULATING_BKG_POS, DocMsg::BackgroundPositions);
        } else {
            Go(ESTIMATED_MINWIDTH_RERUN, DocMsg::EstimateMinWidthsAgain);
        }
    } else if (!FPending.AnyExternalPending()) {
        FSink.StopTimer();
    }
    FPending.CompletedImagesBkg = true;
    FPending.CompletedRsrcsObj = false;
    PostProgress();
}

void TDocStatusMachine::PostProgress() {
    const int32_t completed = FPending.CompletedCount(TKind::Style) + FPending.CompletedCount(TKind::Image) +
                              FPending.CompletedCount(TKind::SubDoc);
    const int32_t registered =
        FPending.Count(TKind::Style) + FPending.Count(TKind::Image) + FPending.Count(TKind::SubDoc);
    // The one subtracted is the document's own style entry.
    FSink.PostHost(DocMsg::HostProgress,
                   static_cast<plat::LPARAM>((static_cast<uint32_t>(completed - 1) << 16) |
                                             (static_cast<uint32_t>(registered - 1) & 0xFFFFu)));
}

void TDocStatusMachine::OnPulse(uint32_t aTickCount) {
    TCriticalSectionLock status(FDocStatusCS);
    TCriticalSectionLock tick(FLastTickCountCS, status.Owned());
    if (!tick.Owned())
        return;
    FLastTickCount = aTickCount;
    if (!Stop() && !FWaitsForHost && FDocStatus.load() == PARSE_HTML_WAIT)
        Go(SELECT_RULES, DocMsg::SelectRules);
}

bool TDocStatusMachine::IncWaitStatus() {
    TCriticalSectionLock status(FDocStatusCS);
    if (!status.Owned())
        return false;
    const int32_t current = FDocStatus.load();
    if (current != IDLE && current != ERROR && current != DESTROYING) {
        FMustRefreshTab = true;
        FWaitStatus = static_cast<uint8_t>((FWaitStatus + 1) % 8);
        return true;
    }
    return std::exchange(FMustRefreshTab, false);
}

uint8_t TDocStatusMachine::WaitStatus() const {
    TCriticalSectionLock status(FDocStatusCS);
    return FWaitStatus;
}

bool TDocStatusMachine::FinishedDownloading() const {
    TCriticalSectionLock status(FDocStatusCS);
    TCriticalSectionLock resources(FPendingResourcesCS, status.Owned());
    if (!resources.Owned())
        return false;
    const int32_t current = FDocStatus.load();
    const bool settled = current == IDLE || current == RESIZING || current == DRAWING ||
                         current == WAIT_FOR_REFRESH || current == ERROR || current == DESTROYING;
    return settled && !FPending.AnyExternalPending() && FPending.Pending(TKind::Text) == 0;
}

bool TDocStatusMachine::PendingRedraw() const {
    TCriticalSectionLock status(FDocStatusCS);
    return FPendingRedraw;
}

bool TDocStatusMachine::PendingProcessing() const {
    TCriticalSectionLock status(FDocStatusCS);
    return FPendingProcessing;
}

bool TDocStatusMachine::Processed() const {
    TCriticalSectionLock status(FDocStatusCS);
    return FProcessed;
}

uint8_t TDocStatusMachine::Action() const {
    TCriticalSectionLock resources(FPendingResourcesCS);
    return FPending.Action;
}

int32_t TDocStatusMachine::Pending(TKind aKind) const {
    TCriticalSectionLock resources(FPendingResourcesCS);
    return FPending.Pending(aKind);
}

uint32_t TDocStatusMachine::LastTickCount() const {
    TCriticalSectionLock tick(FLastTickCountCS);
    return FLastTickCount;
}
