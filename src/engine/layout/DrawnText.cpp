#include "engine/layout/DrawnText.h"

void TDrawnText::BeginPaint(bool aWhole) {
    const std::lock_guard guard(FLock);
    FPaints.push_back({aWhole, {}});
}

void TDrawnText::Add(int32_t aLeft, int32_t aTop, const QString& aText) {
    const std::lock_guard guard(FLock);
    if (FPaints.empty())
        FPaints.emplace_back();
    FPaints.back().Runs.push_back({aLeft, aTop, aText});
}

std::vector<TDrawnText::TPaint> TDrawnText::Paints() const {
    const std::lock_guard guard(FLock);
    return FPaints;
}
