/*
 * Makes and regrows the image that text is measured and drawn on. Rebuild decides on the new sides
 * and Build replaces the image and resets the surface's remembered state with it; clearing is a
 * separate step that SetSize adds. The mutex variant runs the same steps under a timed lock and
 * gives up when the wait runs out.
 */
#include "engine/layout/ScratchBitmap.h"

#include <algorithm>
#include <mutex>

namespace {

// The default font's character height in pixels.
constexpr int DefaultFontPixels = 104;
// What a grown side gets beyond the request, so that growing by small steps makes few images.
constexpr int32_t Slack = 100;

} // namespace

TScratchBitmap::TScratchBitmap(QString aDefaultFont, int32_t aWidth, int32_t aHeight)
    : FDefaultFont(std::move(aDefaultFont)), FWidth(std::max(aWidth, 1)), FHeight(std::max(aHeight, 1)) {
    Build();
}

void TScratchBitmap::Build() {
    FImage = QImage(FWidth, FHeight, QImage::Format_ARGB32_Premultiplied);
    // A new image has the default font selected and nothing else.
    FSurface.CanvasStatus = {};
    FSurface.Font = QFont(FDefaultFont);
    FSurface.Font.setPixelSize(DefaultFontPixels);
}

void TScratchBitmap::ClearPixels() {
    if (!FImage.isNull())
        FImage.fill(Qt::white);
}

void TScratchBitmap::ClearBitmap() {
    ClearPixels();
}

bool TScratchBitmap::Rebuild(int32_t aNewWidth, int32_t aNewHeight, bool aForced) {
    bool changed = false;
    // Each side grows by itself: at 200 by 100, a request for 250 by 80 gives 350 by 100.
    if (aForced || aNewWidth > FWidth) {
        FWidth = std::max(aNewWidth + Slack, 1);
        changed = true;
    }
    if (aForced || aNewHeight > FHeight) {
        FHeight = std::max(aNewHeight + Slack, 1);
        changed = true;
    }
    if (!changed)
        return false;
    Build();
    return true;
}

bool TScratchBitmap::SetSize(int32_t aNewWidth, int32_t aNewHeight, bool aForced) {
    if (!Rebuild(aNewWidth, aNewHeight, aForced))
        return false;
    ClearBitmap();
    return true;
}

void TScratchBitmapMutex::ClearBitmap() {
    if (!FMutex.try_lock_for(FWait))
        return;
    // The lock is already held here; the guard adopts it only to release it on every return.
    const std::unique_lock guard(FMutex, std::adopt_lock);
    ClearPixels();
}

bool TScratchBitmapMutex::SetSize(int32_t aNewWidth, int32_t aNewHeight, bool aForced) {
    if (!FMutex.try_lock_for(FWait))
        return false;
    const std::unique_lock guard(FMutex, std::adopt_lock);
    if (!Rebuild(aNewWidth, aNewHeight, aForced))
        return false;
    // ClearPixels, not ClearBitmap, which would ask for the mutex this call already holds.
    ClearPixels();
    return true;
}
