#include "webtabs/CEFBrowseRules.h"

TCEFBrowseRules::TAction TCEFBrowseRules::Decide(const TNavigation& aNavigation) {
    if (aNavigation.WaitingDestruction)
        return TAction::ClearAndCancel;
    const uint32_t source = aNavigation.Transition & SourceMask;
    if (!aNavigation.MainFrame || source == SourceSubFrameAuto || source == SourceSubFrameManual)
        return TAction::Allow;
    if ((aNavigation.Transition & BlockedFlag) != 0 || aNavigation.URL.trimmed().isEmpty())
        return TAction::Cancel;
    // A page shown again or a form sent is no new click: it is neither a refused pop-up nor a link
    // for a new tab, but its address is checked all the same.
    const bool again = source == SourceFormSubmit || source == SourceReload ||
                       (aNavigation.Transition & ForwardBackFlag) != 0;
    if (!again) {
        if (aNavigation.BlockedPopUp)
            return TAction::Cancel;
        const bool redirect = aNavigation.IsRedirect ||
                              (aNavigation.Transition & (ClientRedirectFlag | ServerRedirectFlag)) != 0;
        if (!redirect && source == SourceLink && aNavigation.OpenLinksAsTabs)
            return TAction::OpenInNewTab;
    }
    switch (aNavigation.Opener) {
    case TSchemeCheck::TOpener::Engine:
        return TAction::Allow;
    case TSchemeCheck::TOpener::Outside:
        return TAction::HandOutside;
    case TSchemeCheck::TOpener::Web:
        break;
    }
    switch (aNavigation.Verdict) {
    case TVerdict::PhishingListed:
    case TVerdict::SafeBrowsingListed:
        return TAction::ShowWarning;
    case TVerdict::NeedsFullHash:
        return TAction::AwaitApproval;
    case TVerdict::Allowed:
        break;
    }
    return TAction::Allow;
}
