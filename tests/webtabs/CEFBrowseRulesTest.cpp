/*
 * Feeds described navigations to the browse rules and checks the action chosen for each, with no
 * browser running. Decide gets everything it needs in one structure, so every case stands alone
 * and their order does not matter. The first test crosses the kind of navigation with the
 * address's opener and the list verdict, the second turns on opening links as tabs, and the last
 * covers the conditions that win over all of these.
 */
#include <gtest/gtest.h>

#include "support/Printers.h"
#include "webtabs/CEFBrowseRules.h"

namespace {

using namespace Qt::StringLiterals;
using TAction = TCEFBrowseRules::TAction;
using TOpener = TSchemeCheck::TOpener;
using TVerdict = TCEFBrowseRules::TVerdict;

// As in CEF's transition type, the low byte holds the kind and the flags are added above it.
// BackForward and Blocked share their kind with Typed, so only the flag tells them apart.
constexpr uint32_t Link = 0;
constexpr uint32_t Typed = 1;
constexpr uint32_t Form = 7;
constexpr uint32_t Reload = 8;
constexpr uint32_t BackForward = 1 | TCEFBrowseRules::ForwardBackFlag;
constexpr uint32_t ServerRedirect = 0 | TCEFBrowseRules::ServerRedirectFlag;
constexpr uint32_t SubFrame = 3;
constexpr uint32_t Blocked = 1 | TCEFBrowseRules::BlockedFlag;

// Used only in failure messages. It compares the whole value, so a kind with a flag that has no
// constant here gives a question mark.
const char* Name(uint32_t aTransition) {
    switch (aTransition) {
    case Link:
        return "link";
    case Typed:
        return "typed";
    case Form:
        return "form";
    case Reload:
        return "reload";
    case BackForward:
        return "back/forward";
    case ServerRedirect:
        return "redirect";
    case SubFrame:
        return "sub-frame";
    case Blocked:
        return "blocked";
    default:
        return "?";
    }
}

// Transition kind x scheme x verdict: the lists stand in the way of every main-frame navigation of a
// web address, a form sent, a reload and a step back included.
TEST(CEFBrowseRules, KindSchemeAndVerdictDecideTheNavigation) {
    struct TCase {
        uint32_t Transition;
        TOpener Opener;
        TVerdict Verdict;
        TAction Expected;
    };
    // The verdict matters only for web addresses in the main frame: an engine address is allowed
    // though listed, and an outside one is handed on. The sub-frame row is allowed by its
    // transition kind alone, and the blocked flag cancels even an allowed address.
    const TCase cases[] = {
        {Link, TOpener::Web, TVerdict::Allowed, TAction::Allow},
        {Link, TOpener::Web, TVerdict::PhishingListed, TAction::ShowWarning},
        {Link, TOpener::Web, TVerdict::SafeBrowsingListed, TAction::ShowWarning},
        {Link, TOpener::Web, TVerdict::NeedsFullHash, TAction::AwaitApproval},
        {Link, TOpener::Engine, TVerdict::PhishingListed, TAction::Allow},
        {Link, TOpener::Outside, TVerdict::Allowed, TAction::HandOutside},
        {Typed, TOpener::Web, TVerdict::SafeBrowsingListed, TAction::ShowWarning},
        {Typed, TOpener::Outside, TVerdict::Allowed, TAction::HandOutside},
        {Form, TOpener::Web, TVerdict::Allowed, TAction::Allow},
        {Form, TOpener::Web, TVerdict::PhishingListed, TAction::ShowWarning},
        {Reload, TOpener::Web, TVerdict::SafeBrowsingListed, TAction::ShowWarning},
        {BackForward, TOpener::Web, TVerdict::NeedsFullHash, TAction::AwaitApproval},
        {BackForward, TOpener::Engine, TVerdict::Allowed, TAction::Allow},
        {ServerRedirect, TOpener::Web, TVerdict::PhishingListed, TAction::ShowWarning},
        {ServerRedirect, TOpener::Outside, TVerdict::Allowed, TAction::HandOutside},
        {SubFrame, TOpener::Web, TVerdict::PhishingListed, TAction::Allow},
        {Blocked, TOpener::Web, TVerdict::Allowed, TAction::Cancel},
    };
    for (const TCase& c : cases) {
        // Fields left out keep their defaults. Links are not opened as tabs here, which is why a
        // plain allowed link expects Allow and not OpenInNewTab.
        const TCEFBrowseRules::TNavigation navigation {
            .Transition = c.Transition, .URL = u"http://h.test/"_s, .Opener = c.Opener, .Verdict = c.Verdict};
        EXPECT_EQ(TCEFBrowseRules::Decide(navigation), c.Expected)
            << Name(c.Transition) << " opener " << static_cast<int>(c.Opener) << " verdict "
            << static_cast<int>(c.Verdict);
    }
}

TEST(CEFBrowseRules, OnlyAPlainLinkClickOpensInANewTabAndOnlyANewClickMeetsTheRefusedPopUp) {
    struct TCase {
        const char* Name;
        uint32_t Transition;
        bool IsRedirect;
        bool BlockedPopUp;
        TAction Expected;
    };
    // Either sign of a redirect, the separate field or a flag in the transition, keeps a link in
    // its own tab. A refused pop-up cancels the link before a new tab is considered, while a
    // reload of the same address goes through.
    const TCase cases[] = {
        {"link", Link, false, false, TAction::OpenInNewTab},
        {"link reported as a redirect", Link, true, false, TAction::Allow},
        {"server redirect", ServerRedirect, false, false, TAction::Allow},
        {"client redirect", Link | TCEFBrowseRules::ClientRedirectFlag, false, false, TAction::Allow},
        {"typed", Typed, false, false, TAction::Allow},
        {"form", Form, false, false, TAction::Allow},
        {"link to the refused pop-up", Link, false, true, TAction::Cancel},
        {"reload of the refused pop-up's address", Reload, false, true, TAction::Allow},
    };
    for (const TCase& c : cases) {
        // OpenLinksAsTabs is on in every case, so each Allow above is an exception to it.
        const TCEFBrowseRules::TNavigation navigation {.Transition = c.Transition,
                                                       .IsRedirect = c.IsRedirect,
                                                       .URL = u"http://h.test/"_s,
                                                       .BlockedPopUp = c.BlockedPopUp,
                                                       .OpenLinksAsTabs = true};
        EXPECT_EQ(TCEFBrowseRules::Decide(navigation), c.Expected) << c.Name;
    }
}

TEST(CEFBrowseRules, AGoingTabAnEmptyAddressAndOtherFramesAreDecidedFirst) {
    // A tab about to be destroyed gets its own action, although the address alone would be
    // acceptable.
    EXPECT_EQ(TCEFBrowseRules::Decide({.WaitingDestruction = true, .URL = u"http://h.test/"_s}),
              TAction::ClearAndCancel);
    // An address of nothing but spaces counts as empty.
    EXPECT_EQ(TCEFBrowseRules::Decide({.URL = u"  "_s}), TAction::Cancel);
    // The same listed address brings up the warning in the main frame, as the first test shows. In
    // another frame it is allowed.
    EXPECT_EQ(TCEFBrowseRules::Decide(
                  {.MainFrame = false, .URL = u"http://h.test/"_s, .Verdict = TVerdict::PhishingListed}),
              TAction::Allow);
}

} // namespace
