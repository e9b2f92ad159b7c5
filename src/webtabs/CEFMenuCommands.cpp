#include "webtabs/CEFMenuCommands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineView>

#include "platform/cef/CefBrowserRef.h"
#include "platform/cef/CefContextMenuParams.h"
#include "platform/cef/CefWebPage.h"
#include "platform/cef/Chromium.h"
#include "webtabs/CEFContextMenu.h"
#include "webtabs/CEFNavigationRules.h"

namespace {

void Call(const std::function<void()>& aHook) {
    if (aHook)
        aHook();
}

// Whether aParams came from the engine's own menu, whose point and picture the engine keeps; not so
// for parameters made without it.
bool CameFromEngineMenu(const plat::TCefWebPage* aPage, const plat::TCefContextMenuParams& aParams) {
    const QWebEngineView* view = aPage != nullptr ? QWebEngineView::forPage(aPage) : nullptr;
    const QWebEngineContextMenuRequest* request = view != nullptr ? view->lastContextMenuRequest() : nullptr;
    return request != nullptr && request->position() == QPoint(aParams.GetXCoord(), aParams.GetYCoord()) &&
           request->mediaUrl().toString(QUrl::FullyEncoded) == aParams.GetSourceUrl();
}

} // namespace

bool TCEFMenuCommands::Run(const plat::TCefContextMenuParams& aParams, int32_t aCommand,
                           plat::TChromium* aBrowser, const THooks& aHooks) {
    const QString link = aParams.GetLinkUrl();
    const QString source = aParams.GetSourceUrl();
    const QString selection = aParams.GetSelectionText().trimmed();
    const auto open = [&aHooks](const QString& aURI, int32_t aDisposition, bool aPrivate) {
        if (!aURI.isEmpty() && aHooks.Open)
            aHooks.Open(aURI, aDisposition, aPrivate);
    };
    const auto save = [&](const QString& aAddress) {
        const QString address = aAddress.trimmed();
        if (address.isEmpty() || !aHooks.Save)
            return;
        const QString title = aHooks.TitleNamesSaves ? aParams.GetTitleText() : QString();
        const int32_t defaultText = TCEFContextMenu::DefaultNameText(aCommand);
        aHooks.Save(address, TCEFContextMenu::SaveName(address, title,
                                                       aHooks.Text ? aHooks.Text(defaultText) : QString()));
    };
    const auto copy = [](const QString& aText) { QGuiApplication::clipboard()->setText(aText); };
    plat::TCefWebPage* page =
        aBrowser != nullptr && aBrowser->Browser() != nullptr ? aBrowser->Browser()->Page() : nullptr;
    using M = TCEFContextMenu;
    using N = TCEFNavigationRules;
    switch (aCommand) {
    case M::OpenLinkNewTab:
        open(link, N::DispositionNewForegroundTab, false);
        return true;
    case M::OpenLinkBackgroundTab:
        open(link, N::DispositionNewBackgroundTab, false);
        return true;
    case M::OpenLinkPrivate:
        open(link, N::DispositionNewForegroundTab, true);
        return true;
    case M::CopyLink:
        copy(link);
        return true;
    case M::SaveLink:
        save(link);
        return true;
    case M::SaveImage:
    case M::SaveVideo:
    case M::SaveAudio:
    case M::SaveFile:
        save(source);
        return true;
    case M::Inspect:
        Call(aHooks.ShowDevTools);
        // With the tools open, the engine selects the element under the menu's point in them.
        if (CameFromEngineMenu(page, aParams))
            page->triggerAction(QWebEnginePage::InspectElement);
        return true;
    case M::SearchInternet:
        if (aHooks.SearchQueryURL)
            open(aHooks.SearchQueryURL(selection), N::DispositionNewForegroundTab, false);
        return true;
    case M::GoTo:
        open(selection, N::DispositionNewBackgroundTab, false);
        return true;
    case M::SendEmail:
        if (aHooks.SendEmail && !selection.isEmpty())
            aHooks.SendEmail(TCEFContextMenu::MakeMailtoURI(selection));
        return true;
    case M::OpenImageNewTab:
        open(source, N::DispositionNewForegroundTab, false);
        return true;
    case M::CopyImageLink:
    case M::CopyVideoLink:
    case M::CopyAudioLink:
    case M::CopyFileLink:
        copy(source);
        return true;
    case M::ZoomIn:
    case M::ZoomOut:
    case M::ZoomReset:
        if (aHooks.Zoom)
            aHooks.Zoom(aCommand);
        return true;
    case M::FullScreen:
        Call(aHooks.SwitchFullScreen);
        return true;
    case M::SaveAsImage:
        Call(aHooks.SaveAsImage);
        return true;
    case M::SearchInPage:
        Call(aHooks.SearchInPage);
        return true;
    case M::MuteAudio:
    case M::UnmuteAudio:
        if (page != nullptr)
            page->setAudioMuted(aCommand == M::MuteAudio);
        return true;
    case M::CopyImage:
        // The engine copies the picture it shows, fetched with the page's own cookies; a picture
        // the menu did not show is downloaded by the browser component.
        if (CameFromEngineMenu(page, aParams) && !source.isEmpty())
            page->triggerAction(QWebEnginePage::CopyImageToClipboard);
        else if (aBrowser != nullptr && !source.isEmpty())
            aBrowser->DownloadImage(source, false, 0, false);
        return true;
    default:
        break;
    }
    if (aHooks.AddToSpeedDial && aCommand >= M::SpeedDialFirst && aCommand <= M::SpeedDialLast) {
        aHooks.AddToSpeedDial(aCommand - M::SpeedDialFirst);
        return true;
    }
    return false;
}
