/*
 * Collects what is drawn into the newest entry of a list of paints, under one mutex, and hands
 * readers copies.
 */
#include "engine/layout/DrawnText.h"

void TDrawnText::BeginPaint(bool aWhole) {
    const std::lock_guard guard(FLock);
    FPaints.push_back({aWhole, {}, {}, {}});
}

// Takes no lock itself: callers already hold FLock, which is not recursive, and use the reference
// only under it.
TDrawnText::TPaint& TDrawnText::Current() {
    if (FPaints.empty())
        FPaints.emplace_back();
    return FPaints.back();
}

void TDrawnText::Add(const TRun& aRun) {
    const std::lock_guard guard(FLock);
    Current().Runs.push_back(aRun);
}

void TDrawnText::AddDecoration(const TDecoration& aLine) {
    const std::lock_guard guard(FLock);
    Current().Decorations.push_back(aLine);
}

void TDrawnText::AddMarker(const TMarker& aMarker) {
    const std::lock_guard guard(FLock);
    Current().Markers.push_back(aMarker);
}

std::vector<TDrawnText::TPaint> TDrawnText::Paints() const {
    const std::lock_guard guard(FLock);
    // The copy is complete before the guard lets go of the lock.
    return FPaints;
}

TDrawnText::TPaint TDrawnText::LastPaint() const {
    const std::lock_guard guard(FLock);
    return FPaints.empty() ? TPaint {} : FPaints.back();
}
