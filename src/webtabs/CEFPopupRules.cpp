/*
 * Settles what becomes of a page's wish for a new window. Place asks the blocker first and maps
 * the disposition to a destination only when it agrees; WindowGeometry turns the asked size and
 * position into a frame that fits the desktop. No state is kept between calls, so a result depends
 * on the arguments alone.
 */
#include "webtabs/CEFPopupRules.h"

#include <algorithm>

#include "webtabs/CEFNavigationRules.h"

bool TCEFPopupRules::Allowed(int32_t aBlockerMode, bool aUserGesture) {
    return aBlockerMode == AllowAll || (aBlockerMode == AllowUserStarted && aUserGesture);
}

TCEFPopupRules::TPlace TCEFPopupRules::Place(int32_t aBlockerMode, bool aUserGesture, int32_t aDisposition,
                                             bool aPopUpsAsTabs) {
    if (!Allowed(aBlockerMode, aUserGesture))
        return TPlace::Refused;
    switch (aDisposition) {
    case TCEFNavigationRules::DispositionCurrentTab:
    case TCEFNavigationRules::DispositionSingletonTab:
        return TPlace::ThisTab;
    case TCEFNavigationRules::DispositionNewForegroundTab:
    case TCEFNavigationRules::DispositionNewBackgroundTab:
        return TPlace::NewTab;
    case TCEFNavigationRules::DispositionNewPopup:
    case TCEFNavigationRules::DispositionNewWindow:
        return aPopUpsAsTabs ? TPlace::NewTab : TPlace::PopupWindow;
    // A disposition not listed above is refused even when the blocker lets the request through.
    default:
        return TPlace::Refused;
    }
}

namespace {

// aSize within [aLeast, aMost]; a desktop smaller than the least size still gets the least.
int32_t ClampSize(int32_t aSize, int32_t aLeast, int32_t aMost) {
    return std::max(aLeast, std::min(aSize, aMost));
}

// The edge aEdge moved so that aLength from it stays within [aStart, aStart + aSpan); the start
// wins when the length does not fit.
int32_t ClampEdge(int32_t aEdge, int32_t aLength, int32_t aStart, int32_t aSpan) {
    // With a start of 0, a span of 1000 and a length of 300, an edge of 900 becomes 700; with a
    // length of 1200 the inner minimum is -200 and the start of 0 wins.
    return std::max(aStart, std::min(aEdge, aStart + aSpan - aLength));
}

} // namespace

QRect TCEFPopupRules::WindowGeometry(const plat::TCefPopupFeatures& aFeatures, const QRect& aCurrent,
                                     const QRect& aDesktop, int32_t aPanelHeight) {
    QRect frame = aCurrent;
    if (aFeatures.widthSet)
        frame.setWidth(ClampSize(aFeatures.width, MinClientSize, aDesktop.width()));
    // The asked height is the page's alone, so the panel is added to it: 50 asked with a panel of
    // 30 on a desktop 800 high gives 30 + 100 = 130.
    if (aFeatures.heightSet)
        frame.setHeight(aPanelHeight +
                        ClampSize(aFeatures.height, MinClientSize, aDesktop.height() - aPanelHeight));
    // The size has to be final before this point, since the edges are clamped with the frame's new
    // width and height.
    const int32_t left = aFeatures.xSet ? aFeatures.x : frame.left();
    const int32_t top = aFeatures.ySet ? aFeatures.y : frame.top();
    frame.moveTo(ClampEdge(left, frame.width(), aDesktop.left(), aDesktop.width()),
                 ClampEdge(top, frame.height(), aDesktop.top(), aDesktop.height()));
    return frame;
}
