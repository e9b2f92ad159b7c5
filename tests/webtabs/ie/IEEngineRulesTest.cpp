// The third engine's decision tables: the download-control switches and what they come to, the
// keys the page host keeps, the new-window decisions and the context menu's rules.

#include <vector>

#include <Qt>

#include <gtest/gtest.h>

#include "webtabs/ie/IEAccelerators.h"
#include "webtabs/ie/IEContextMenuRules.h"
#include "webtabs/ie/IEDownloadControl.h"
#include "webtabs/ie/IENewWindowRules.h"
#include "webtabs/ie/IERequestFilter.h"

#include <QWebEngineNewWindowRequest>

namespace {

using TInfo = QWebEngineUrlRequestInfo;

// Runs each set of switches through two independent conversions, the numeric word and the engine
// settings, so that a change to one that forgets the other shows up in the same row.
TEST(IEDownloadControl, SwitchesGiveTheirWordAndTheirEngineSettings) {
    struct TCase {
        const char* Name;
        TIEDownloadControl Control;
        uint32_t Value;
        TIEEngineSettings Settings;
    };
    // Each of these starts from the defaults and turns only what its name says, so a difference
    // from the default row comes from those switches alone.
    TIEDownloadControl noScripts;
    noScripts.ExecuteScripts = false;
    TIEDownloadControl offline;
    offline.ForceOffline = true;
    TIEDownloadControl noFrames;
    noFrames.DownloadFrames = false;
    TIEDownloadControl noImagesNoVideos;
    noImagesNoVideos.DownloadImages = false;
    noImagesNoVideos.DownloadVideos = false;
    // Some switches add bits to the default 0x70 and others take them away. No scripts adds 0x80
    // and gives 0xF0; offline adds 0x10000000; no frames adds 0x1000 and 0x80000. Images and
    // videos are bits of the default itself, so refusing both removes 0x30 and leaves 0x40. The
    // shutdown word has lost all of 0x70 and carries the script, frame and offline bits together.
    // Settings not named in a row keep their default values.
    const TCase cases[] = {
        {"default", {}, 0x70, {}},
        {"without scripts", noScripts, 0xF0, {.JavascriptEnabled = false}},
        {"offline", offline, 0x10000070, {.BlockNetwork = true}},
        {"without frames", noFrames, 0x70 | 0x1000 | 0x80000, {.BlockFrames = true}},
        {"without images and videos", noImagesNoVideos, 0x40, {.AutoLoadImages = false, .BlockMedia = true}},
        {"shut down",
         TIEDownloadControl::Shutdown(),
         0x10081F80,
         {.AutoLoadImages = false,
          .JavascriptEnabled = false,
          .BlockMedia = true,
          .BlockFrames = true,
          .BlockNetwork = true}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Control.Value(), c.Value);
        // Compares the whole structure, so a switch that also changes an unrelated setting fails
        // here even when the expected one is right.
        EXPECT_EQ(TIEEngineSettings::From(c.Control), c.Settings);
    }
}

// Asks the filter's decision directly with a resource type and a scheme, so neither a profile nor
// a real request is needed.
TEST(IEDownloadControl, FilterRefusesWhatTheSettingsKeepOut) {
    struct TCase {
        const char* Name;
        TIEEngineSettings Settings;
        TInfo::ResourceType Type;
        const char* Scheme;
        bool Blocked;
    };
    // The remaining settings keep their defaults, so in the offline rows the refusal can come from
    // BlockNetwork alone.
    const TIEEngineSettings offline {.BlockNetwork = true};
    // Offline is decided by the scheme: http, HTTPS in capitals and wss are refused, while file
    // and data pass because they need no network. Frames and media are decided by the resource
    // type instead. With BlockFrames a subframe over https is refused but the main frame over
    // https is not, otherwise no page could open at all. BlockMedia stops videos and leaves images
    // alone, since those have their own switch, AutoLoadImages.
    const TCase cases[] = {
        {"default lets a page through", {}, TInfo::ResourceTypeMainFrame, "https", false},
        {"offline keeps the page from the network", offline, TInfo::ResourceTypeMainFrame, "http", true},
        {"offline: the scheme in capitals", offline, TInfo::ResourceTypeImage, "HTTPS", true},
        {"offline: web sockets too", offline, TInfo::ResourceTypeWebSocket, "wss", true},
        {"offline: a local file still opens", offline, TInfo::ResourceTypeMainFrame, "file", false},
        {"offline: data addresses still open", offline, TInfo::ResourceTypeImage, "data", false},
        {"no frames: a frame is refused", {.BlockFrames = true}, TInfo::ResourceTypeSubFrame, "https", true},
        {"no frames: the page itself is not",
         {.BlockFrames = true},
         TInfo::ResourceTypeMainFrame,
         "https",
         false},
        {"no media: a video is refused", {.BlockMedia = true}, TInfo::ResourceTypeMedia, "https", true},
        {"no media: images still load", {.BlockMedia = true}, TInfo::ResourceTypeImage, "https", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TIERequestFilter::Blocks(c.Settings, c.Type, QString::fromLatin1(c.Scheme)), c.Blocked);
    }
}

// Taken and Action are separate answers. A key can be kept without a command, raise a command and
// still reach the page, do both, or do neither.
TEST(IEAccelerators, KeysTakenAndCommandsRaised) {
    using TAction = TIEAccelerators::TAction;
    // Modifiers left out of a key count as not pressed, and an answer that names no Action expects
    // none to be raised.
    struct TCase {
        const char* Name;
        TIEAccelerators::TKey Key;
        TIEAccelerators::TAnswer Answer;
    };
    // Commands come when the key goes up. Ctrl+L down is merely kept from the page, and its
    // release moves the focus, so one press gives one command. Ctrl+D, Ctrl+T and Ctrl+W raise
    // theirs without being taken, while Ctrl+N up is taken and raises nothing. Ctrl is looked at
    // before Alt: Ctrl+Alt+D up gives AddBookmark, although Alt+D up alone gives
    // SetAddressBarFocus. Alt+X and F5 match no rule and get the default answer.
    const TCase cases[] = {
        {"Ctrl+L down is kept", {.Down = true, .Key = Qt::Key_L, .Ctrl = true}, {.Taken = true}},
        {"Ctrl+D down reaches the page", {.Down = true, .Key = Qt::Key_D, .Ctrl = true}, {.Taken = false}},
        {"F6 down is kept", {.Down = true, .Key = Qt::Key_F6}, {.Taken = true}},
        {"Alt+D down is kept", {.Down = true, .Key = Qt::Key_D, .Alt = true}, {.Taken = true}},
        {"a letter down reaches the page", {.Down = true, .Key = Qt::Key_A}, {.Taken = false}},
        {"Ctrl+D up bookmarks, the page sees it",
         {.Down = false, .Key = Qt::Key_D, .Ctrl = true},
         {.Taken = false, .Action = TAction::AddBookmark}},
        {"Ctrl+E up focuses the search",
         {.Down = false, .Key = Qt::Key_E, .Ctrl = true},
         {.Taken = true, .Action = TAction::SetSearchBarFocus}},
        {"Ctrl+L up focuses the address",
         {.Down = false, .Key = Qt::Key_L, .Ctrl = true},
         {.Taken = true, .Action = TAction::SetAddressBarFocus}},
        {"Ctrl+N up is swallowed", {.Down = false, .Key = Qt::Key_N, .Ctrl = true}, {.Taken = true}},
        {"Ctrl+T up opens a tab, the page sees it",
         {.Down = false, .Key = Qt::Key_T, .Ctrl = true},
         {.Taken = false, .Action = TAction::OpenNewTab}},
        {"Ctrl+W up closes the tab",
         {.Down = false, .Key = Qt::Key_W, .Ctrl = true},
         {.Taken = false, .Action = TAction::CloseCurrentTab}},
        {"Ctrl+Alt+D up counts as Ctrl+D",
         {.Down = false, .Key = Qt::Key_D, .Ctrl = true, .Alt = true},
         {.Taken = false, .Action = TAction::AddBookmark}},
        {"Alt+Home up goes home",
         {.Down = false, .Key = Qt::Key_Home, .Alt = true},
         {.Taken = true, .Action = TAction::HomepageKey}},
        {"Alt+D up focuses the address",
         {.Down = false, .Key = Qt::Key_D, .Alt = true},
         {.Taken = true, .Action = TAction::SetAddressBarFocus}},
        {"Alt with another key", {.Down = false, .Key = Qt::Key_X, .Alt = true}, {}},
        {"F6 up focuses the address",
         {.Down = false, .Key = Qt::Key_F6},
         {.Taken = true, .Action = TAction::SetAddressBarFocus}},
        {"F11 up switches to full screen",
         {.Down = false, .Key = Qt::Key_F11},
         {.Taken = true, .Action = TAction::SwitchToFullScreen}},
        {"the browser-home key up goes home",
         {.Down = false, .Key = Qt::Key_HomePage},
         {.Taken = true, .Action = TAction::HomepageKey}},
        {"another key up", {.Down = false, .Key = Qt::Key_F5}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TIEAccelerators::Translate(c.Key), c.Answer);
    }
}

// Feeds the decision with combined flags, where several rules could apply to the same request and
// their order settles the result.
TEST(IENewWindowRules, FlagsBlockerAndTabsDecide) {
    using TRules = TIENewWindowRules;
    using TDecision = TRules::TDecision;
    struct TCase {
        const char* Name;
        TRules::TRequest Request;
        TDecision Decision;
    };
    // An unloading page or a busy tab refuses first, even for a forced tab. Tab flags come next
    // and pass over the blocker: FORCETAB under BlockAll is still a background tab, also with
    // FORCEWINDOW beside it. The blocker weighs window requests only. Under BlockAll even a click
    // gives RefusedAndShown, and the unknown mode 7 acts the same; under AllowUserGenerated a
    // window without a click is plainly Refused. PopUpsAsTabs changes where an allowed window
    // opens, not whether it may. Flags with neither tab nor window are refused.
    const TCase cases[] = {
        {"a forced tab",
         {.Flags = TRules::NWMF_FORCETAB, .PopUpBlocker = TRules::BlockAll},
         TDecision::BackgroundTab},
        {"a suggested tab", {.Flags = TRules::NWMF_SUGGESTTAB}, TDecision::BackgroundTab},
        {"a tab wins over a window",
         {.Flags = TRules::NWMF_FORCETAB | TRules::NWMF_FORCEWINDOW},
         TDecision::BackgroundTab},
        {"a script window, all allowed",
         {.Flags = TRules::NWMF_FORCEWINDOW, .PopUpBlocker = TRules::AllowAll},
         TDecision::PopupWindow},
        {"a script window without a click, user windows allowed",
         {.Flags = TRules::NWMF_FORCEWINDOW, .PopUpBlocker = TRules::AllowUserGenerated},
         TDecision::Refused},
        {"a window from a click, user windows allowed",
         {.Flags = TRules::NWMF_SUGGESTWINDOW | TRules::NWMF_USERINITED,
          .PopUpBlocker = TRules::AllowUserGenerated},
         TDecision::PopupWindow},
        {"a window the user allowed",
         {.Flags = TRules::NWMF_FORCEWINDOW | TRules::NWMF_USERALLOWED},
         TDecision::PopupWindow},
        {"a window from a click, all blocked",
         {.Flags = TRules::NWMF_FORCEWINDOW | TRules::NWMF_USERINITED, .PopUpBlocker = TRules::BlockAll},
         TDecision::RefusedAndShown},
        {"an unknown blocker mode blocks",
         {.Flags = TRules::NWMF_FORCEWINDOW, .PopUpBlocker = 7},
         TDecision::RefusedAndShown},
        {"an allowed window as a tab",
         {.Flags = TRules::NWMF_FORCEWINDOW, .PopUpBlocker = TRules::AllowAll, .PopUpsAsTabs = true},
         TDecision::BackgroundTab},
        {"an unloading page opens nothing",
         {.Flags = TRules::NWMF_FORCETAB | TRules::NWMF_UNLOADING},
         TDecision::Refused},
        {"a closing tab opens nothing", {.Flags = TRules::NWMF_FORCETAB, .Busy = true}, TDecision::Refused},
        {"no destination",
         {.Flags = TRules::NWMF_USERINITED, .PopUpBlocker = TRules::AllowAll},
         TDecision::Refused},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TRules::Decide(c.Request), c.Decision);
    }
}

TEST(IENewWindowRules, QtDestinationsBecomeTheEngineFlags) {
    using TRules = TIENewWindowRules;
    using TDestination = TRules::TDestination;
    // The second argument says whether the user started the request and adds NWMF_USERINITED on
    // top of the destination's own flag. A background tab is forced, while an ordinary new tab is
    // only suggested.
    EXPECT_EQ(TRules::FlagsFor(TDestination::NewBackgroundTab, true),
              TRules::NWMF_FORCETAB | TRules::NWMF_USERINITED);
    EXPECT_EQ(TRules::FlagsFor(TDestination::NewTab, false), TRules::NWMF_SUGGESTTAB);
    // A dialog is a forced window and an ordinary window a suggested one. Decide treats both as
    // window requests, so the blocker applies to either.
    EXPECT_EQ(TRules::FlagsFor(TDestination::NewDialog, false), TRules::NWMF_FORCEWINDOW);
    EXPECT_EQ(TRules::FlagsFor(TDestination::NewWindow, true),
              TRules::NWMF_SUGGESTWINDOW | TRules::NWMF_USERINITED);
    // The numbers are Qt's own.
    EXPECT_EQ(int(TDestination::NewBackgroundTab), int(QWebEngineNewWindowRequest::InNewBackgroundTab));
    // Equal numbers let a destination be cast from one enumeration to the other. If Qt's values
    // and these ever differ, such a cast would silently pick the wrong destination, and these
    // checks catch it.
    EXPECT_EQ(int(TDestination::NewDialog), int(QWebEngineNewWindowRequest::InNewDialog));
    EXPECT_EQ(int(TDestination::NewTab), int(QWebEngineNewWindowRequest::InNewTab));
    EXPECT_EQ(int(TDestination::NewWindow), int(QWebEngineNewWindowRequest::InNewWindow));
}

// Checks the menu's state as plain data, without building a menu, so each rule can be tried with
// an input that no real page has to produce.
TEST(IEContextMenuRules, ItemsFollowWhatIsUnderTheMouseAndTheWindow) {
    using TItem = TIEContextMenuRules::TItem;
    using TInput = TIEContextMenuRules::TInput;
    // One item's expected state. A row lists just the items its rule concerns, and an item it
    // leaves out is not checked.
    struct TExpect {
        TItem Item;
        bool Visible;
        bool Enabled;
        bool Checked;
    };
    struct TCase {
        const char* Name;
        TInput Input;
        std::vector<TExpect> Expect;
    };
    // Visible and Enabled are set apart: on a plain page OpenLinkTab is hidden but still enabled,
    // while CopyText is shown but greyed. OpenLinkTabPriv disappears both inside a private tab and
    // where private mode is not offered. A selection that is both a mail address and an address
    // offers SendEmail and hides GoTo. A pop-up window overrides the rest: SaveLink is hidden
    // despite the link, and ShowAddressBar loses its check mark although the bar is showing.
    // Printing follows Printable, in a pop-up window too.
    const TCase cases[] = {
        {"plain page",
         {},
         {{TItem::OpenLinkTab, false, true, false},
          {TItem::CopyLink, false, true, false},
          {TItem::OpenLinkTabPriv, false, true, false},
          {TItem::SaveImage, false, true, false},
          {TItem::CopyText, true, false, false},
          {TItem::CutText, true, false, false},
          {TItem::PasteText, true, false, false},
          {TItem::SearchInternet, false, true, false},
          {TItem::GoTo, false, true, false},
          {TItem::SendEmail, false, true, false},
          {TItem::SelectAllText, true, true, false},
          {TItem::SearchInPage, true, true, false},
          {TItem::ShowAddressBar, true, true, false},
          {TItem::AddToSpeedDial, true, true, false}}},
        {"over a link",
         {.HasLink = true},
         {{TItem::OpenLinkTab, true, true, false},
          {TItem::OpenLinkTabBkg, true, true, false},
          {TItem::OpenLinkTabPriv, true, true, false},
          {TItem::CopyLink, true, true, false},
          {TItem::SaveLink, true, true, false}}},
        {"over a link in a private tab",
         {.HasLink = true, .PrivateMode = true},
         {{TItem::OpenLinkTab, true, true, false}, {TItem::OpenLinkTabPriv, false, true, false}}},
        {"over a link, private mode not offered",
         {.HasLink = true, .AllowPrivateMode = false},
         {{TItem::OpenLinkTabPriv, false, true, false}}},
        {"over an image with a full clipboard",
         {.HasImage = true, .ClipboardHasData = true},
         {{TItem::SaveImage, true, true, false}, {TItem::PasteText, true, true, false}}},
        {"a selected word",
         {.HasTextSelection = true},
         {{TItem::CopyText, true, true, false},
          {TItem::CutText, true, true, false},
          {TItem::SearchInternet, true, true, false},
          {TItem::GoTo, false, true, false},
          {TItem::SendEmail, false, true, false}}},
        {"a selected address",
         {.HasTextSelection = true, .SelectionIsAddress = true},
         {{TItem::GoTo, true, true, false}, {TItem::SendEmail, false, true, false}}},
        {"a selected mail address",
         {.HasTextSelection = true, .SelectionIsMail = true, .SelectionIsAddress = true},
         {{TItem::SendEmail, true, true, false}, {TItem::GoTo, false, true, false}}},
        {"full screen with bars and tabs",
         {.IsFullScreen = true, .ShowingAddressBar = true, .ShowingTabs = true},
         {{TItem::FullScreen, true, true, true},
          {TItem::ShowAddressBar, true, true, true},
          {TItem::ShowTabs, true, true, true}}},
        {"a page not yet loaded offers printing disabled",
         {},
         {{TItem::Print, true, false, false}, {TItem::PrintPreview, true, false, false}}},
        {"a loaded page in a pop-up window prints",
         {.IsPopUp = true, .Printable = true},
         {{TItem::Print, true, true, false}, {TItem::PrintPreview, true, true, false}}},
        {"a pop-up window over a link and an image with a selected address",
         {.HasLink = true,
          .HasImage = true,
          .HasTextSelection = true,
          .SelectionIsAddress = true,
          .ShowingAddressBar = true,
          .ShowingTabs = true,
          .IsPopUp = true},
         {{TItem::ShowAddressBar, false, true, false},
          {TItem::ShowTabs, false, true, false},
          {TItem::FullScreen, false, true, false},
          {TItem::ViewSource, false, true, false},
          {TItem::AddToSpeedDial, false, true, false},
          {TItem::SaveLink, false, true, false},
          {TItem::SaveImage, false, true, false},
          {TItem::SaveAsImage, false, true, false},
          {TItem::GoTo, false, true, false},
          {TItem::SearchInternet, false, true, false},
          {TItem::SearchInPage, false, true, false},
          {TItem::OpenLinkTab, true, true, false},
          {TItem::CopyLink, true, true, false},
          {TItem::CopyText, true, true, false},
          {TItem::SelectAllText, true, true, false}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // One call prepares the states of the whole menu, so the items of a row are judged against
        // the same input.
        const TIEContextMenuRules::TStates states = TIEContextMenuRules::Prepare(c.Input);
        for (const TExpect& expect : c.Expect) {
            // Nested inside the case's trace, so a failure reports both the case name and the
            // number of the item.
            SCOPED_TRACE(static_cast<int>(expect.Item));
            // The item's number is its position in the states. An item added to the enumeration
            // needs its place there too, or this lookup reads the wrong state or runs past the
            // end.
            const TIEContextMenuRules::TItemState state = states[static_cast<size_t>(expect.Item)];
            EXPECT_EQ(state.Visible, expect.Visible);
            EXPECT_EQ(state.Enabled, expect.Enabled);
            EXPECT_EQ(state.Checked, expect.Checked);
        }
    }
}

} // namespace
