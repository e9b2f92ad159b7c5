/*
 * Decides what becomes of a request for a new window. FlagsFor turns Qt's destination into flags,
 * Decide picks the kind of target from them, and PopupRule applies the pop-up blocker to window
 * requests. Tab requests never reach the blocker.
 */
#include "webtabs/ie/IENewWindowRules.h"

TIENewWindowRules::TDecision TIENewWindowRules::Decide(const TRequest& aRequest) {
    // Being busy or unloading outranks every other flag, even a forced tab.
    if (aRequest.Busy || (aRequest.Flags & NWMF_UNLOADING) != 0)
        return TDecision::Refused;
    // The first flag that is set decides, in this order.
    if ((aRequest.Flags & NWMF_FORCETAB) != 0)
        return TDecision::BackgroundTab;
    if ((aRequest.Flags & NWMF_FORCEWINDOW) != 0)
        return PopupRule(aRequest);
    if ((aRequest.Flags & NWMF_SUGGESTTAB) != 0)
        return TDecision::BackgroundTab;
    if ((aRequest.Flags & NWMF_SUGGESTWINDOW) != 0)
        return PopupRule(aRequest);
    return TDecision::Refused;
}

TIENewWindowRules::TDecision TIENewWindowRules::PopupRule(const TRequest& aRequest) {
    // Any one of the three bits counts as the user's doing.
    const bool byUser = (aRequest.Flags & (NWMF_USERINITED | NWMF_USERREQUESTED | NWMF_USERALLOWED)) != 0;
    switch (aRequest.PopUpBlocker) {
    case AllowAll:
        break;
    case AllowUserGenerated:
        if (!byUser)
            return TDecision::Refused;
        break;
    // BlockAll and any unknown mode end here.
    default:
        return TDecision::RefusedAndShown;
    }
    return aRequest.PopUpsAsTabs ? TDecision::BackgroundTab : TDecision::PopupWindow;
}

uint32_t TIENewWindowRules::FlagsFor(TDestination aDestination, bool aUserInitiated) {
    // A script's dialog gives 0x10000, which AllowUserGenerated refuses; the user's gives 0x10002
    // and passes.
    uint32_t flags = aUserInitiated ? NWMF_USERINITED : 0;
    switch (aDestination) {
    case TDestination::NewBackgroundTab:
        return flags | NWMF_FORCETAB;
    case TDestination::NewTab:
        return flags | NWMF_SUGGESTTAB;
    case TDestination::NewDialog:
        return flags | NWMF_FORCEWINDOW;
    // An unknown destination is treated as a new window.
    case TDestination::NewWindow:
    default:
        return flags | NWMF_SUGGESTWINDOW;
    }
}
