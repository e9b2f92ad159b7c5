// The browser component's decisions that need no runtime: which handlers a browser gets, the
// answers it gives without events, the close actions, the proxy log-in rule, the request
// settings applied to every request, and what it refuses without an application object.

#include <functional>

#include <gtest/gtest.h>

#include "platform/cef/ChromiumCore.h"
#include "support/Printers.h"

namespace {

using namespace plat;

// One set-up of a component and the answers expected from it. Assign runs on a fresh component,
// and each flag is compared with the MustCreate question of the same kind. The flags start as
// false, so a row names the handlers it expects and the rest are checked to be absent.
struct THandlerRow {
    const char* Name;
    std::function<void(TChromiumCore&)> Assign;
    bool Load {false};
    bool Display {false};
    bool Download {false};
    bool JsDialog {false};
    bool Find {false};
    bool ResourceRequest {false};
};

// Handlers are asked for by assigned events and, for resource requests, by settings as well. A row
// that sets one thing expects one kind of handler, which also shows that an event does not pull in
// a neighbouring kind: OnTitleChange, for instance, gives a display handler but no load handler.
TEST(ChromiumCoreHandlers, EachKindOfHandlerIsMadeOnlyForItsEvents) {
    const THandlerRow rows[] = {
        {.Name = "NoEvents", .Assign = [](TChromiumCore&) {}},
        {.Name = "LoadingStateOnly",
         .Assign = [](TChromiumCore& c) { c.OnLoadingStateChange = [](auto...) {}; },
         .Load = true},
        {.Name = "LoadErrorOnly",
         .Assign = [](TChromiumCore& c) { c.OnLoadError = [](auto...) {}; },
         .Load = true},
        {.Name = "TitleOnly",
         .Assign = [](TChromiumCore& c) { c.OnTitleChange = [](auto...) {}; },
         .Display = true},
        {.Name = "ConsoleOnly",
         .Assign = [](TChromiumCore& c) { c.OnConsoleMessage = [](auto...) {}; },
         .Display = true},
        {.Name = "DownloadUpdatedOnly",
         .Assign = [](TChromiumCore& c) { c.OnDownloadUpdated = [](auto...) {}; },
         .Download = true},
        {.Name = "DialogClosedOnly",
         .Assign = [](TChromiumCore& c) { c.OnDialogClosed = [](auto...) {}; },
         .JsDialog = true},
        {.Name = "FindResult",
         .Assign = [](TChromiumCore& c) { c.OnFindResult = [](auto...) {}; },
         .Find = true},
        {.Name = "BeforeResourceLoad",
         .Assign = [](TChromiumCore& c) { c.OnBeforeResourceLoad = [](auto...) {}; },
         .ResourceRequest = true},
        {.Name = "CustomHeaderNameAndValue",
         .Assign =
             [](TChromiumCore& c) {
                 // The header counts once both texts are there. The next row sets the name alone
                 // and expects no resource request handler, so a half-filled header costs the
                 // browser nothing.
                 c.SetCustomHeaderName(QStringLiteral("X-A"));
                 c.SetCustomHeaderValue(QStringLiteral("1"));
             },
         .ResourceRequest = true},
        {.Name = "CustomHeaderNameOnly",
         .Assign = [](TChromiumCore& c) { c.SetCustomHeaderName(QStringLiteral("X-A")); }},
        {.Name = "NoReferrer",
         .Assign = [](TChromiumCore& c) { c.SetSendReferrer(false); },
         .ResourceRequest = true},
        {.Name = "SafeSearch",
         .Assign = [](TChromiumCore& c) { c.SetSafeSearch(true); },
         .ResourceRequest = true},
        {.Name = "YouTubeRestrict",
         .Assign =
             [](TChromiumCore& c) { c.SetYouTubeRestrict(plat::TSafeSearchRules::YouTubeRestrictModerate); },
         .ResourceRequest = true},
    };
    // The component is made anew for each row, so an event or setting of one row cannot make a
    // handler appear in the next. The trace puts the row's name beside a failed expectation, since
    // the lines below are the same for all rows.
    for (const THandlerRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TChromiumCore core;
        row.Assign(core);
        EXPECT_EQ(core.MustCreateLoadHandler(), row.Load);
        EXPECT_EQ(core.MustCreateDisplayHandler(), row.Display);
        EXPECT_EQ(core.MustCreateDownloadHandler(), row.Download);
        EXPECT_EQ(core.MustCreateJsDialogHandler(), row.JsDialog);
        EXPECT_EQ(core.MustCreateFindHandler(), row.Find);
        // This is the one question here that depends on settings too: a complete custom header, a
        // withheld referrer, safe search or a YouTube restriction ask for the handler without
        // OnBeforeResourceLoad being assigned. A new setting that changes requests would need a
        // row above, or it could be left without a handler to apply it.
        EXPECT_EQ(core.MustCreateResourceRequestHandler(), row.ResourceRequest);
        // Every browser can be closed and its navigations decided on.
        EXPECT_TRUE(core.MustCreateLifeSpanHandler());
        EXPECT_TRUE(core.MustCreateRequestHandler());
    }
}

// The same scheme as THandlerRow for the handlers of user input: Assign prepares a fresh
// component, and a flag left out means that the handler must not be asked for.
struct TInputHandlerRow {
    const char* Name;
    std::function<void(TChromiumCore&)> Assign;
    bool Focus {false};
    bool ContextMenu {false};
    bool Dialog {false};
    bool Keyboard {false};
};

// Two events that share a handler get a row each, as OnGotFocus and OnTakeFocus do, so that either
// one alone is shown to be enough. The last row covers events that belong to none of the four
// kinds.
TEST(ChromiumCoreHandlers, FocusMenuDialogAndKeyHandlersAreMadeOnlyForTheirEvents) {
    const TInputHandlerRow rows[] = {
        {.Name = "NoEvents", .Assign = [](TChromiumCore&) {}},
        {.Name = "GotFocus",
         .Assign = [](TChromiumCore& c) { c.OnGotFocus = [](auto...) {}; },
         .Focus = true},
        {.Name = "TakeFocus",
         .Assign = [](TChromiumCore& c) { c.OnTakeFocus = [](auto...) {}; },
         .Focus = true},
        {.Name = "MenuDismissed",
         .Assign = [](TChromiumCore& c) { c.OnContextMenuDismissed = [](auto...) {}; },
         .ContextMenu = true},
        {.Name = "RunMenu",
         .Assign = [](TChromiumCore& c) { c.OnRunContextMenu = [](auto...) {}; },
         .ContextMenu = true},
        {.Name = "FileDialog",
         .Assign = [](TChromiumCore& c) { c.OnFileDialog = [](auto...) {}; },
         .Dialog = true},
        {.Name = "KeyEvent",
         .Assign = [](TChromiumCore& c) { c.OnKeyEvent = [](auto...) {}; },
         .Keyboard = true},
        {.Name = "PreKeyEvent",
         .Assign = [](TChromiumCore& c) { c.OnPreKeyEvent = [](auto...) {}; },
         .Keyboard = true},
        // Events that need no handler of these kinds.
        {.Name = "ZoomAndRenderView",
         .Assign =
             [](TChromiumCore& c) {
                 // Both events are assigned in one row because the expectation is the same for
                 // them: all four flags stay false.
                 c.OnZoomPctAvailable = [](auto...) {};
                 c.OnRenderViewReady = [](auto...) {};
             }},
    };
    for (const TInputHandlerRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TChromiumCore core;
        row.Assign(core);
        EXPECT_EQ(core.MustCreateFocusHandler(), row.Focus);
        EXPECT_EQ(core.MustCreateContextMenuHandler(), row.ContextMenu);
        EXPECT_EQ(core.MustCreateDialogHandler(), row.Dialog);
        EXPECT_EQ(core.MustCreateKeyboardHandler(), row.Keyboard);
    }
}

// Zoom calls made before a browser exists leave the values untouched and raise no event. After 150
// percent, one step up and step 3 have been asked for, the component still answers step 6 and 100
// percent, and the counter is still 0.
TEST(ChromiumCoreZoom, AComponentWithoutABrowserNeitherZoomsNorReports) {
    TChromiumCore core;
    int reported = 0;
    core.OnZoomPctAvailable = [&](TChromiumCore*, double) { ++reported; };
    core.SetZoomPct(150);
    core.IncZoomStep();
    core.Internal_SetZoomStep(3);
    core.ReadZoom();
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(core.ZoomStep(), 6);
    EXPECT_EQ(core.ZoomPct(), 100);
    // History and developer tools follow the same pattern: with no browser there is no visible
    // entry, the walk over the entries reports false, and no tools are open. Callers therefore
    // have to allow for a null entry.
    EXPECT_EQ(core.VisibleNavigationEntry(), nullptr);
    EXPECT_FALSE(core.GetNavigationEntries(false));
    EXPECT_FALSE(core.HasDevTools());
}

// CreateBrowser reports failure by its return value when there is no application object, and it
// leaves neither a client handler nor an initialised component behind. The calls after it show
// that a caller who ignores that answer still gets plain empty results.
TEST(ChromiumCoreLifeCycle, WithoutAnApplicationObjectNoBrowserAndNoClientIsMade) {
    TChromiumCore core;
    EXPECT_FALSE(core.CreateBrowser(TCefWindowInfo {}));
    EXPECT_FALSE(core.HasClientHandler());
    EXPECT_FALSE(core.Initialized());
    // Commands of a component without a browser do nothing.
    core.LoadURL(QStringLiteral("http://127.0.0.1/"));
    core.CloseBrowser(true);
    EXPECT_FALSE(core.IsLoading());
    EXPECT_EQ(core.DocumentURL(), QString());
}

// A component can be the client of one pop-up. The first call fills the reference with the
// component's own client; a second call returns false and leaves the reference null, so a caller
// can use the answer to decide whether the pop-up has to be cancelled.
TEST(ChromiumCoreLifeCycle, AClientForAPopUpIsHandedOutOnce) {
    TChromiumCore core;
    ICefClient first;
    ASSERT_TRUE(core.CreateClientHandler(first, true));
    EXPECT_EQ(first, core.CefClient());
    ICefClient second;
    EXPECT_FALSE(core.CreateClientHandler(second, true));
    EXPECT_EQ(second, nullptr);
}

// An action the owner may choose in OnClose and the value Internal_OnClose then returns. Delay and
// Cancel both give true, so the return value alone does not tell them apart.
struct TCloseRow {
    const char* Name;
    TCefCloseBrowserAction Action;
    bool Answer;
};

// The event can change the action through its reference parameter, and the answer is worked out
// from what is there afterwards: Close gives false, the two others give true.
TEST(ChromiumCoreLifeCycle, TheOwnersCloseActionDecidesTheAnswer) {
    const TCloseRow rows[] = {
        {.Name = "Close", .Action = TCefCloseBrowserAction::cbaClose, .Answer = false},
        {.Name = "Delay", .Action = TCefCloseBrowserAction::cbaDelay, .Answer = true},
        {.Name = "Cancel", .Action = TCefCloseBrowserAction::cbaCancel, .Answer = true},
    };
    for (const TCloseRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TChromiumCore core;
        int raised = 0;
        core.OnClose = [&](TChromiumCore*, const ICefBrowser&, TCefCloseBrowserAction& aAction) {
            ++raised;
            // The action arrives as cbaClose, so a handler that leaves it alone lets the close go
            // on.
            EXPECT_EQ(aAction, TCefCloseBrowserAction::cbaClose);
            aAction = row.Action;
        };
        // Another browser than the component's own: the event is raised, the component stays as it was.
        EXPECT_EQ(core.Internal_OnClose(std::make_shared<TCefBrowserRef>(nullptr)), row.Answer);
        EXPECT_EQ(raised, 1);
        // A client can still be made after the event, in the Close row too. Had the close of a
        // foreign browser been taken for the component's own, or had it used up the client, this
        // call could fail.
        ICefClient client;
        EXPECT_TRUE(core.CreateClientHandler(client, true));
    }
}

// The dialog is dropped through two values together: the return value false says that nobody
// handled it, and the suppress flag set to true keeps it from being shown. The event is assigned
// on purpose, so that its silence comes from the missing browser and not from a missing handler.
TEST(ChromiumCoreDialogs, ADialogOfABrowserThatIsNotInitialisedIsSuppressedWithoutAnEvent) {
    TChromiumCore core;
    bool raised = false;
    core.OnJsdialog = [&](auto...) { raised = true; };
    bool suppress = false;
    const bool handled = core.Internal_OnJsdialog(
        nullptr, QStringLiteral("http://127.0.0.1/"), TCefJsDialogType::JSDIALOGTYPE_ALERT,
        QStringLiteral("hi"), QString(), std::make_shared<TCefJsDialogCallback>(), suppress);
    EXPECT_FALSE(handled);
    EXPECT_TRUE(suppress);
    EXPECT_FALSE(raised);
}

// A proxy setting with its two results. Answer is what the call returns, and Given tells whether
// the callback received a user name and password; they are checked apart because a call could
// return true without having filled the callback.
struct TProxyRow {
    const char* Name;
    int32_t ProxyType;
    bool Answer;
    bool Given;
};

// The third argument marks the log-in as a proxy's. Such a log-in is settled from ProxyUsername
// and ProxyPassword when the proxy type is the one of the FixedServers row. With the other two
// types the names are set as well, yet the answer is false and nothing is given.
TEST(ChromiumCoreRequests, AProxyLogInIsAnsweredFromTheProxySettingsNeverByTheEvent) {
    const TProxyRow rows[] = {
        {.Name = "FixedServers", .ProxyType = 3, .Answer = true, .Given = true},
        {.Name = "System", .ProxyType = 4, .Answer = false, .Given = false},
        {.Name = "Direct", .ProxyType = 2, .Answer = false, .Given = false},
    };
    for (const TProxyRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TChromiumCore core;
        core.ProxyType = row.ProxyType;
        core.ProxyUsername = QStringLiteral("proxyuser");
        core.ProxyPassword = QStringLiteral("proxypass");
        bool raised = false;
        core.OnGetAuthCredentials = [&](auto...) { raised = true; };
        const auto callback = std::make_shared<TCefAuthCallback>();
        EXPECT_EQ(core.Internal_OnGetAuthCredentials(nullptr, QStringLiteral("http://proxy/"), true,
                                                     QStringLiteral("proxy"), 3128, QStringLiteral("r"),
                                                     QString(), callback),
                  row.Answer);
        // The event stays silent in all rows, also in those where the component has no answer of
        // its own. An owner cannot use OnGetAuthCredentials to supply a proxy password.
        EXPECT_FALSE(raised);
        EXPECT_EQ(callback->Given(), row.Given);
        // The texts are compared just for the row in which the callback was answered; in the
        // others there is nothing to read from it.
        if (row.Given) {
            EXPECT_EQ(callback->Username(), QStringLiteral("proxyuser"));
            EXPECT_EQ(callback->Password(), QStringLiteral("proxypass"));
        }
    }
}

// Two settings that act on different parts of a request: safe search rewrites the address, the
// YouTube restriction adds a header. Each check also looks at the part that must stay as it was,
// so one rule leaking into the other's requests would show.
TEST(ChromiumCoreRequests, SafeSearchAndTheYouTubeRestrictionReachTheirRequestsOnly) {
    TChromiumCore core;
    core.SetSafeSearch(true);
    core.SetYouTubeRestrict(plat::TSafeSearchRules::YouTubeRestrictStrict);
    // Sends an address through the same entry point a browser would use and hands back the
    // request, which the component has changed in place. The expectation inside makes each call
    // prove as well that these settings do not stop a request.
    const auto request = [&](const char* aUrl) {
        const auto made = std::make_shared<TCefRequest>(QString::fromLatin1(aUrl), QByteArrayLiteral("GET"),
                                                        TCefResourceType::RT_MAIN_FRAME, TT_LINK, false);
        EXPECT_EQ(core.Internal_OnBeforeResourceLoad(nullptr, nullptr, made, nullptr),
                  TCefReturnValue::RV_CONTINUE);
        return made;
    };
    // The page's own safe=off is taken out and the forced pair is put at the end: q=a&safe=off
    // becomes q=a&safe=active&ssui=on.
    const auto search = request("https://www.google.com/search?q=a&safe=off");
    EXPECT_TRUE(search->UrlChanged());
    EXPECT_EQ(search->GetUrl(), QStringLiteral("https://www.google.com/search?q=a&safe=active&ssui=on"));
    EXPECT_TRUE(search->AddedHeaders().empty());
    const auto video = request("https://www.youtube.com/watch?v=x");
    EXPECT_FALSE(video->UrlChanged());
    ASSERT_EQ(video->AddedHeaders().size(), 1U);
    EXPECT_EQ(video->AddedHeaders().front().first, QByteArrayLiteral("YouTube-Restrict"));
    EXPECT_EQ(video->AddedHeaders().front().second, QByteArrayLiteral("Strict"));
    // The path and query look like a search, but the host is neither Google's nor YouTube's, so
    // neither rule applies.
    const auto other = request("https://example.com/search?q=a");
    EXPECT_FALSE(other->UrlChanged());
    EXPECT_TRUE(other->AddedHeaders().empty());

    // The settings are looked at when a request comes, not when the browser is made. Turned off on
    // the same component, they leave the next requests alone.
    core.SetSafeSearch(false);
    core.SetYouTubeRestrict(plat::TSafeSearchRules::YouTubeRestrictOff);
    EXPECT_FALSE(request("https://www.google.com/search?q=a")->UrlChanged());
    EXPECT_TRUE(request("https://www.youtube.com/")->AddedHeaders().empty());
}

// The settings are applied first and the event is asked afterwards. The first half has no event
// assigned and shows the settings working alone; the second half clears them and shows that the
// event's result is what the caller gets.
TEST(ChromiumCoreRequests, EveryRequestGetsTheCustomHeaderAndNoReferrerBeforeTheEventDecides) {
    TChromiumCore core;
    core.SetCustomHeaderName(QStringLiteral("X-Corvalune"));
    core.SetCustomHeaderValue(QStringLiteral("on"));
    core.SetSendReferrer(false);
    // An image is used here, not a page, because the header and the referrer rule have to reach
    // what a page loads and not just its navigation.
    const auto request =
        std::make_shared<TCefRequest>(QStringLiteral("http://127.0.0.1/a"), QByteArrayLiteral("GET"),
                                      TCefResourceType::RT_IMAGE, TT_LINK, false);
    EXPECT_EQ(core.Internal_OnBeforeResourceLoad(nullptr, nullptr, request, nullptr),
              TCefReturnValue::RV_CONTINUE);
    ASSERT_EQ(request->AddedHeaders().size(), 1U);
    EXPECT_EQ(request->AddedHeaders().front().first, QByteArrayLiteral("X-Corvalune"));
    EXPECT_EQ(request->AddedHeaders().front().second, QByteArrayLiteral("on"));
    // Withholding the referrer takes both an empty address and the no-referrer policy, and
    // ReferrerSet tells this apart from a request whose referrer was never touched, which is what
    // the second half expects.
    EXPECT_TRUE(request->ReferrerSet());
    EXPECT_EQ(request->ReferrerUrl(), QString());
    EXPECT_EQ(request->ReferrerPolicy(), TCefRequest::REFERRER_POLICY_NO_REFERRER);

    // Clearing either text stops the header; the event's answer is the component's.
    core.SetCustomHeaderValue(QString());
    core.SetSendReferrer(true);
    core.OnBeforeResourceLoad = [](TChromiumCore*, const ICefBrowser&, const ICefFrame&, const ICefRequest&,
                                   const ICefRequestCallback&, TCefReturnValue& aResult) {
        // The handler finds RV_CONTINUE as its starting value, so one that writes nothing lets the
        // request go on.
        EXPECT_EQ(aResult, TCefReturnValue::RV_CONTINUE);
        aResult = TCefReturnValue::RV_CANCEL;
    };
    const auto next =
        std::make_shared<TCefRequest>(QStringLiteral("http://127.0.0.1/b"), QByteArrayLiteral("GET"),
                                      TCefResourceType::RT_IMAGE, TT_LINK, false);
    EXPECT_EQ(core.Internal_OnBeforeResourceLoad(nullptr, nullptr, next, nullptr),
              TCefReturnValue::RV_CANCEL);
    // The header's name is still set at this point. The empty value alone is enough to leave the
    // header out.
    EXPECT_TRUE(next->AddedHeaders().empty());
    EXPECT_FALSE(next->ReferrerSet());
}

// With nothing assigned, the calls answer false throughout. For a navigation and a pop-up this
// means that they are not cancelled; for a log-in it means that no credentials are given.
TEST(ChromiumCoreEvents, WithoutEventsTheStartingValuesAreAnswered) {
    TChromiumCore core;
    const auto request =
        std::make_shared<TCefRequest>(QStringLiteral("http://127.0.0.1/"), QByteArrayLiteral("GET"),
                                      TCefResourceType::RT_MAIN_FRAME, TT_LINK, true);
    EXPECT_FALSE(core.Internal_OnBeforeBrowse(nullptr, nullptr, request, true, false));
    EXPECT_FALSE(core.Internal_OnGetAuthCredentials(nullptr, QString(), false, QString(), 80, QString(),
                                                    QString(), std::make_shared<TCefAuthCallback>()));
    EXPECT_FALSE(core.Internal_OnCertificateError(nullptr, -202, QString(), nullptr, nullptr));
    // Unanswered, the connection goes on without a client certificate.
    bool asked = false;
    core.OnSelectClientCertificate = [&](auto...) { asked = true; };
    // The certificate list is empty, so the event is passed over even though it is assigned. A
    // handler may therefore count on having at least one certificate to choose from.
    EXPECT_FALSE(core.Internal_OnSelectClientCertificate(nullptr, false, QString(), 443, {}, nullptr));
    EXPECT_FALSE(asked) << "nothing to choose from";
    core.OnSelectClientCertificate = nullptr;
    EXPECT_FALSE(core.Internal_OnConsoleMessage(nullptr, LOGSEVERITY_INFO, QString(), QString(), 1));
    TCefWindowInfo info;
    ICefClient client;
    bool noJavascriptAccess = false;
    EXPECT_FALSE(core.Internal_OnBeforePopup(nullptr, nullptr, QString(), QString(),
                                             TCefWindowOpenDisposition::WOD_NEW_POPUP, true,
                                             TCefPopupFeatures {}, info, client, noJavascriptAccess));
    // The client reference is still null: a component does not make itself the pop-up's client
    // unless an owner's handler arranges it.
    EXPECT_EQ(client, nullptr);
}

} // namespace
