/*
 * Hosts one TMultiMediaPlayer that fills the tab and passes the shell's calls on to it.
 * CreateObjects makes the player, sets its hooks and callbacks and only then calls its
 * AfterCreation, which starts the playback thread, so the first answers find the callbacks in
 * place. Until then FMediaPlayer is null, which is why the forwarding methods test it. The other
 * way round, the player's callbacks set the tab's status and FPlaying, which decides whether the
 * speaker is drawn.
 */
#include "media/tab/MediaPlayerPanel.h"

#include <QResizeEvent>

#include "media/player/MediaPlayerLog.h"
#include "media/tab/MultiMediaPlayer.h"
#include "platform/base/SwallowedError.h"
#include "shell/BrowserTabPage.h"
#include "shell/PageKinds.h"
#include "ui/DrawingRoutines.h"
#include "ui/TabPage.h"

TMediaPlayerPanel::TMediaPlayerPanel(QWidget* aParent) : TTabContentsPanel(aParent) {
    setObjectName(QStringLiteral("MediaPlayerPanel"));
}

// Left to Qt, the player would be deleted in the base destructor, when this class's members are
// already gone, while its hooks still point to this panel.
TMediaPlayerPanel::~TMediaPlayerPanel() {
    // Its threads end before the panel goes.
    delete FMediaPlayer;
}

void TMediaPlayerPanel::CreateObjects() {
    TTabContentsPanel::CreateObjects();
    FMediaPlayer = new TMultiMediaPlayer(this);
    FMediaPlayer->setGeometry(rect());
    FMediaPlayer->SetDownloadManager(DownloadManager());
    FMediaPlayer->IsFullScreenHook = [this] { return IsFullScreen(); };
    FMediaPlayer->SwitchFullScreenHook = [this](int32_t aAction) {
        static_cast<void>(SendSwitchToFullScreen(aAction));
    };
    FMediaPlayer->SelectedPageHook = [this] { return SelectedPage(); };
    // The tab knows only busy and idle here: a player that is still initialising counts as idle.
    FMediaPlayer->OnStatusChanged = [this] {
        SetStatus(FMediaPlayer->Status() == TMultiMediaPlayer::StatusBusy ? StatusBusy : StatusIdle);
        RefreshTabs();
    };
    FMediaPlayer->OnPlay = [this] { SetPlaying(true); };
    FMediaPlayer->OnPause = [this] { SetPlaying(false); };
    FMediaPlayer->OnStop = [this] { SetPlaying(false); };
    FMediaPlayer->AfterCreation();
    FMediaPlayer->show();
    qCDebug(lcMediaPlayer) << "media player tab created";
}

void TMediaPlayerPanel::LoadImages() {
    TTabContentsPanel::LoadImages();
    // The speaker's three frames: silent, then sounding softer and louder.
    constexpr std::array<int32_t, SpeakerFrameCount> speakerIcons = {204, 205, 206};
    QImage scratch;
    for (size_t i = 0; i < speakerIcons.size(); ++i) {
        // Loaded into a scratch image first, so a failed load leaves the frame as it was. A frame
        // that was never loaded stays null, and DrawSecondaryIcon then draws nothing for it.
        if (LoadTabIcon(speakerIcons[i], scratch))
            SpeakerPics[i] = scratch;
    }
}

// The flag and the page's icon are set before RefreshTabs, so that the tabs are refreshed with the
// new state.
void TMediaPlayerPanel::SetPlaying(bool aValue) {
    FPlaying = aValue;
    if (TTabPage* page = ParentPage())
        page->SetHasSecondaryIcon(aValue);
    RefreshTabs();
}

// The frame moves on at each call, playing or not: 0, 1, 2, then 0 again. The result is the base's
// alone and doesn't tell that the speaker turned.
bool TMediaPlayerPanel::IncWaitStatus() {
    const bool changed = TTabContentsPanel::IncWaitStatus();
    FPlayingStatus = (FPlayingStatus + 1) % SpeakerFrameCount;
    return changed;
}

bool TMediaPlayerPanel::DrawSecondaryIcon(plat::TCanvas& aDC, int32_t /*aPageID*/, const plat::RECT& aRect,
                                          const plat::RECT& aClipRect) {
    if (!FPlaying || WaitingDestruction())
        return false;
    const QImage& frame = SpeakerPics[size_t(FPlayingStatus)];
    return !frame.isNull() && DrawClippedTransparentBitmap(aDC, aRect, aClipRect, frame);
}

void TMediaPlayerPanel::AfterCreation() {
    TTabContentsPanel::AfterCreation();
    // The player keeps the parameter until its threads run.
    if (DefaultTask() == PageTask::ReadParameters)
        CheckParameters();
}

// May come before the player exists; CreateObjects then hands the manager over itself.
void TMediaPlayerPanel::SetDownloadManager(THubAccess* aValue) {
    TTabContentsPanel::SetDownloadManager(aValue);
    if (FMediaPlayer != nullptr)
        FMediaPlayer->SetDownloadManager(aValue);
}

void TMediaPlayerPanel::resizeEvent(QResizeEvent* aEvent) {
    TTabContentsPanel::resizeEvent(aEvent);
    if (FMediaPlayer != nullptr)
        FMediaPlayer->setGeometry(rect());
}

// Takes the last parameter only and strips one pair of quotes, so "/music/a b.mp3" in quotes
// becomes the bare path; a lone quote is too short and stays. The parameters are marked as used
// only when the player accepted this one, so a second call, such as the one after creation,
// doesn't open it twice.
void TMediaPlayerPanel::CheckParameters() {
    auto* page = qobject_cast<TBrowserTabPage*>(parentWidget());
    if (FMediaPlayer == nullptr || page == nullptr || page->UsedParameters() || page->ParameterCount() == 0)
        return;
    QString parameter = page->GetParameters(page->ParameterCount() - 1);
    if (parameter.size() >= 2 && parameter.front() == u'"' && parameter.back() == u'"')
        parameter = parameter.mid(1, parameter.size() - 2);
    if (FMediaPlayer->LoadFromParam(parameter))
        page->SetUsedParameters(true);
}

bool TMediaPlayerPanel::CloseQuery(bool aMustClose) {
    const bool result = TTabContentsPanel::CloseQuery(aMustClose);
    if (FMediaPlayer != nullptr)
        FMediaPlayer->CloseQuery();
    return result;
}

bool TMediaPlayerPanel::OpenURI(const QString& aURI, bool /*aLoadInitByUser*/) {
    return FMediaPlayer != nullptr && FMediaPlayer->LoadFromURI(aURI);
}

// 1 turns full screen on, 2 turns it off, and any other value toggles: 0 in full screen becomes 2.
// The base gets the resolved number, so both work on the same decision.
bool TMediaPlayerPanel::SwitchToFullScreen(int32_t aAction) {
    if (FMediaPlayer == nullptr)
        return false;
    const int32_t action = aAction == 1 || aAction == 2 ? aAction : IsFullScreen() ? 2 : 1;
    if (action == 1) {
        SetVisibleTabs(false);
        FMediaPlayer->StartFullScreen();
    } else {
        // The player may have hidden its control bar while in full screen, so leaving brings it
        // back.
        FMediaPlayer->SetVisibleMediaControls(true);
        SetVisibleTabs(true);
    }
    const bool switched = TTabContentsPanel::SwitchToFullScreen(action);
    qCDebug(lcMediaPlayer) << "full screen" << (IsFullScreen() ? "on" : "off");
    return switched;
}

// Off (2) outside full screen returns false and changes nothing. In the other full-screen cases
// the answer is true, whatever the switch itself returned.
bool TMediaPlayerPanel::RunPanelCommand(TBrowserCommand aCommand, int32_t aParam) {
    if (aCommand != TBrowserCommand::FullScreen)
        return false;
    if (aParam == 2 && !IsFullScreen())
        return false;
    static_cast<void>(SwitchToFullScreen(aParam));
    return true;
}

void TMediaPlayerPanel::UpdateTranslation() {
    TTabContentsPanel::UpdateTranslation();
    if (FMediaPlayer != nullptr)
        FMediaPlayer->UpdateTranslation();
}

void TMediaPlayerPanel::UpdateCfg() {
    TTabContentsPanel::UpdateCfg();
    if (FMediaPlayer != nullptr)
        FMediaPlayer->UpdateCfg();
}

// The focus goes to the video area, since that is where Space and Esc are handled.
void TMediaPlayerPanel::SetFocusedComponent() {
    if (FMediaPlayer != nullptr && isVisible() && FMediaPlayer->VideoArea() != nullptr)
        FMediaPlayer->VideoArea()->setFocus();
}

QString TMediaPlayerPanel::URI() const {
    return FMediaPlayer != nullptr ? FMediaPlayer->URI() : QString();
}

// Empty after a stop, because the player then clears its media source.
QString TMediaPlayerPanel::TabCaption(int32_t /*aPageID*/) const {
    return FMediaPlayer != nullptr ? FMediaPlayer->MediaSource() : QString();
}

void TMediaPlayerPanel::SetContentType(const QString& aValue) {
    if (FMediaPlayer != nullptr)
        FMediaPlayer->SetContentType(aValue);
}

bool TMediaPlayerPanel::LoadFromPlaylist(const QString& aPlaylist, const QString& aAddress) {
    return FMediaPlayer != nullptr && FMediaPlayer->LoadFromPlaylist(aPlaylist, aAddress);
}

// With all three flags off the playlist keeps its position and nothing starts afterwards.
void TMediaPlayerPanel::Stop() {
    if (FMediaPlayer != nullptr)
        static_cast<void>(FMediaPlayer->Stop(false, false, false));
}
