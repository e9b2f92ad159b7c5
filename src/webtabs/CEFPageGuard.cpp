/*
 * Holds back a pop-up window's navigations until the address lists agree. BeforeBrowse gives the
 * engine its answer at once and queues whatever follows: the warning, the online look-up or the
 * hand-over to an outside program. A look-up's answer returns as a message to FReceiver and
 * reaches Answered, which loads the address again or shows the warning. FPendingApprovalID and
 * FPendingApprovalURI tie an answer to its address, while FBlockedURI holds the one the warning's
 * Ignore acts on.
 */
#include "webtabs/CEFPageGuard.h"

#include <QWidget>

#include "broker/addresses/HostListAccess.h"
#include "broker/hub/HubAccess.h"
#include "broker/road/PanelRequestAccess.h"
#include "i18n/TranslationsEx.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/SwallowedError.h"
#include "platform/cef/CefRequest.h"
#include "shell/SafeBrowsingWarning.h"
#include "shell/SchemeCheck.h"
#include "shell/WebPanelResourceOwner.h"
#include "webtabs/CEFBrowseRules.h"
#include "webtabs/WebTabsLog.h"

// Members are initialised in the order the class declares them, so FReceiver has to stay declared
// before FResourceOwner, which takes its handle.
TCEFPageGuard::TCEFPageGuard(QWidget* aParent, QWidget* aPage, THooks aHooks)
    : QObject(aParent), FParent(aParent), FPage(aPage), FHooks(std::move(aHooks)),
      FReceiver(std::make_unique<plat::TMessageReceiver>(
          [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) -> plat::LRESULT {
              // The message carries the request's identifier in its first parameter and the status
              // in its second.
              if (aMsg == THostListAccess::SafeBrowsingAnsweredMsg)
                  Answered(static_cast<uint32_t>(aWParam), static_cast<int64_t>(aLParam));
              return 0;
          })),
      FResourceOwner(std::make_unique<TWebPanelResourceOwner>(FReceiver->Handle(), [](const QString&) {})) {}

TCEFPageGuard::~TCEFPageGuard() {
    // An exception leaving a destructor would end the program, so it is logged here instead.
    try {
        // No answer reaches a window on its way out.
        THubAccess* hub = FHooks.Hub ? FHooks.Hub() : nullptr;
        if (hub != nullptr) {
            if (FPendingApprovalID != 0)
                hub->HostLists().SafeBrowsing_RemoveRequest(FPendingApprovalID);
            hub->PanelRequests().RemoveHTMLPanelFromResources(FReceiver->Handle());
        }
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
    }
}

bool TCEFPageGuard::BeforeBrowse(const plat::TCefRequest& aRequest, bool aIsRedirect) {
    const QString url = aRequest.GetUrl().trimmed();
    TCEFBrowseRules::TNavigation navigation {
        .WaitingDestruction = FHooks.Going && FHooks.Going(),
        .MainFrame = aRequest.GetResourceType() == plat::TCefResourceType::RT_MAIN_FRAME,
        .Transition = aRequest.GetTransitionType(),
        .IsRedirect = aIsRedirect,
        .URL = url,
        .OpenLinksAsTabs = false,
        .Opener = TSchemeCheck::CanOpenScheme(url, &TSchemeCheck::IsBaseSchemeHandled)};
    // The lists are asked only about web addresses in the main frame; frames inside the page and
    // other schemes go to Decide without a look-up.
    if (navigation.MainFrame && navigation.Opener == TSchemeCheck::TOpener::Web && FHooks.Verdict) {
        QStringList hashes;
        switch (FHooks.Verdict(url, hashes)) {
        case TAddressVerdict::Load:
            break;
        case TAddressVerdict::PhishingListed:
            navigation.Verdict = TCEFBrowseRules::TVerdict::PhishingListed;
            break;
        case TAddressVerdict::SafeBrowsingListed:
            navigation.Verdict = TCEFBrowseRules::TVerdict::SafeBrowsingListed;
            break;
        case TAddressVerdict::SafeBrowsingOther:
            navigation.Verdict = TCEFBrowseRules::TVerdict::NeedsFullHash;
            break;
        }
        // Kept in a member because RequestFullHashes runs later from the queue, when the local
        // list is gone.
        FSuspiciousHashes = hashes;
    }
    // The warning and the look-up come once the engine has its answer.
    const auto later = [this](auto aAction) {
        // Queued on this object, so Qt drops the call if the guard is destroyed first. The lambdas
        // capture the address by value, as the local one is gone by then.
        QMetaObject::invokeMethod(this, aAction, Qt::QueuedConnection);
    };
    switch (TCEFBrowseRules::Decide(navigation)) {
    case TCEFBrowseRules::TAction::Allow:
        // A page that may load ends the wait for an earlier one: Answered then finds no pending
        // address, so a late answer neither loads nor warns over the new page. A frame's
        // navigation leaves the wait alone.
        if (navigation.MainFrame) {
            FBlockedURI.clear();
            FPendingApprovalURI.clear();
        }
        return false;
    case TCEFBrowseRules::TAction::ShowWarning: {
        // The verdict's number is handed on as the warning's kind, so the two sets of values have
        // to stay in step.
        const auto kind = static_cast<int32_t>(navigation.Verdict);
        later([this, url, kind] { ShowWarning(url, kind); });
        return true;
    }
    case TCEFBrowseRules::TAction::AwaitApproval:
        later([this, url] { RequestFullHashes(url); });
        return true;
    case TCEFBrowseRules::TAction::HandOutside:
        // The question about the outside program is modal: it comes once the engine has its answer.
        if (FHooks.HandOutside)
            later([this, url] { FHooks.HandOutside(url); });
        else
            qCDebug(lcWebTabs).noquote() << "pop-up: refused an address of an outside scheme";
        return true;
    // These answers only cancel; no tab or window is opened from here.
    case TCEFBrowseRules::TAction::OpenInNewTab:
    case TCEFBrowseRules::TAction::Cancel:
    case TCEFBrowseRules::TAction::ClearAndCancel:
        break;
    }
    return true;
}

void TCEFPageGuard::RequestFullHashes(const QString& aURL) {
    THubAccess* hub = FHooks.Hub ? FHooks.Hub() : nullptr;
    // An identifier of 0 means no look-up is running, be it for want of a hub, of hashes or of a
    // request the hub accepted.
    const uint32_t id =
        hub != nullptr && !FSuspiciousHashes.isEmpty()
            ? hub->HostLists().LoadSafeBrowsing_FULLHASHES_FIND(FResourceOwner.get(), FSuspiciousHashes)
            : 0;
    // Without the online answer the address stays held back.
    if (id == 0) {
        ShowWarning(aURL, TSafeBrowsingWarning::KindSafeBrowsing);
        return;
    }
    FPendingApprovalURI = aURL;
    FPendingApprovalID = id;
}

void TCEFPageGuard::Answered(uint32_t aID, int64_t aStatus) {
    // Pending 0 means nothing is awaited, so an answer numbered 0 must not match it. An answer to
    // any request but the latest is ignored.
    if (aID == 0 || aID != FPendingApprovalID)
        return;
    if (THubAccess* hub = FHooks.Hub ? FHooks.Hub() : nullptr)
        hub->HostLists().SafeBrowsing_RemoveRequest(aID);
    // Both pending fields are emptied before Load or ShowWarning runs, so a navigation started
    // from there meets no leftover wait.
    FPendingApprovalID = 0;
    const QString url = std::exchange(FPendingApprovalURI, QString());
    if (url.isEmpty())
        return;
    // With the verdicts cached the address is checked again as it loads.
    if (aStatus == THostListAccess::SafeBrowsingAnswerIn) {
        // The load starts a fresh navigation. Any status other than SafeBrowsingAnswerIn keeps the
        // address back under the warning.
        if (FHooks.Load)
            FHooks.Load(url);
    } else {
        ShowWarning(url, TSafeBrowsingWarning::KindSafeBrowsing);
    }
}

void TCEFPageGuard::ShowWarning(const QString& aURL, int32_t aKind) {
    // A queued call can arrive after the window has begun to close.
    if (FHooks.Going && FHooks.Going())
        return;
    FBlockedURI = aURL;
    // The warning is built on first need and then reused, so its handlers are set once.
    if (FWarning == nullptr) {
        FWarning = new TSafeBrowsingWarning(FParent,
                                            [](int aIndex) { return GlobalTranslations().GetItem(aIndex); });
        FWarning->OnClose = [this] { HideWarning(); };
        FWarning->OnIgnore = [this] {
            // Read from the member, not captured from aURL: the handler outlives this call and
            // must act on the address shown last.
            const QString url = FBlockedURI;
            HideWarning();
            // The address has to be allowed before it is loaded, or the lists would name it again.
            // Without a hub, or when the hub does not take it, nothing loads.
            THubAccess* hub = FHooks.Hub ? FHooks.Hub() : nullptr;
            if (url.isEmpty() || hub == nullptr || !hub->HostLists().HTTP_AddAllowedURI(url))
                return;
            FBlockedURI.clear();
            if (FHooks.Load)
                FHooks.Load(url);
        };
    }
    // Placed on each showing, since the page may have changed its size while the warning was
    // hidden.
    PlaceWarning();
    FWarning->ShowFor(aURL, aKind);
    qCDebug(lcWebTabs).noquote() << "pop-up: warns of a listed address, list" << aKind;
}

void TCEFPageGuard::HideWarning() {
    // Only hides: the widget and FBlockedURI stay as they are.
    if (FWarning != nullptr)
        FWarning->hide();
}

bool TCEFPageGuard::WarningVisible() const {
    // Qt also reports false while the window around the warning is hidden.
    return FWarning != nullptr && FWarning->isVisible();
}

void TCEFPageGuard::PlaceWarning() {
    // The geometry is relative to the parent, so it fits only while the page sits directly in
    // FParent. FPage turns null by itself when the page is destroyed.
    if (FWarning != nullptr && FPage != nullptr)
        FWarning->setGeometry(FPage->geometry());
}
