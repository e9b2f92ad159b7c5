/*
 * Joins the playlist, the video panel and the control bar and drives playback on a separate
 * thread. Play, pause, stop and seek post a request to that thread and set the status to busy; its
 * answer arrives in HandleMessage, which updates the controls and sets the status back to idle. An
 * open that comes before both threads have reported is kept and released by ReleasePending.
 * FStatusCS guards the status, and FTap holds the audio data that BufferCB brings for the sampler
 * thread and the drawn view.
 */
#include "media/tab/MultiMediaPlayer.h"

#include <QDateTime>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include "broker/hub/HubAccess.h"
#include "broker/settings/HubSettings.h"
#include "media/tab/PlaylistFetch.h"
#include "core/MailValueHelpers.h"
#include "media/player/MediaPlayerLog.h"
#include "media/player/MediaPlayerMessages.h"
#include "media/player/MediaVolume.h"
#include "media/player/MultiMediaPlayerThread.h"
#include "media/player/MultiMediaSamplerThread.h"
#include "media/player/PlaylistReader.h"
#include "media/tab/AudioViewer.h"
#include "media/tab/MediaPlayerControls.h"
#include "media/tab/PlaylistModel.h"
#include "media/tab/SimpleProgressBar.h"
#include "media/tab/VideoPanel.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "shell/DefaultPrograms.h"
#include "shell/PanelIconSource.h"
#include "shell/TabContentsPanel.h"
#include "ui/Colors.h"
#include "ui/DialogTexts.h"

namespace {

// Sent by the player to its own receiver; wParam is one of the Pending values below.
constexpr plat::UINT RunPendingMsg = 0x82DA;
// The hub finished a playlist address; wParam the fetch's number.
constexpr plat::UINT PlaylistFetchedMsg = 0x82C6;
// The values of FPendingAction, where 0 means that nothing is kept. PendingPause is no kept open:
// it marks a pause the user asked for, and RunPendingAction does nothing for it.
constexpr int32_t PendingPause = 1, PendingURI = 2, PendingPlaylist = 3, PendingParam = 4;
// Separate bits, joined into the wParam of a stop request and read again by StopAnswered when the
// answer comes.
constexpr plat::WPARAM StopResetIdx = 1, StopPlayNext = 2, StopRePlay = 4;
// Looked at four times a second and hidden after more than a second without movement, so the bar
// goes roughly 1 to 1.25 seconds after the last move.
constexpr int AutoHideIntervalMs = 250;
constexpr qint64 AutoHideAfterMs = 1000;
constexpr int PlaylistWidth = 300;
constexpr int MarkColumnWidth = 20;
constexpr int LengthColumnWidth = 100;
// The playlist's marks: a speaker for the entry playing, a cross for one that failed.
constexpr int32_t PlayingIcon = 206;
constexpr int32_t ErrorIcon = 174;
constexpr int BarHeight = 28;
// The frames before a view's window that may still belong to it.
constexpr size_t WindowMargin = 50;

struct TViewerRow {
    TAudioViewerType Type;
    int32_t Text;
    const char* English;
    int Group; // 0 amplitude, 1 spectrum, 2 the audio menu itself
};

// The order here is the order in the menus. avtNone and avtPassThrough have no row, so they can't
// be picked there, though a stored setting can still select them.
constexpr TViewerRow ViewerRows[] = {
    {TAudioViewerType::avtAmplitudeLine, 1678, "Line", 0},
    {TAudioViewerType::avtAmplitudeSolid, 1679, "Solid", 0},
    {TAudioViewerType::avtAmplitudeBars, 1765, "Bars", 0},
    {TAudioViewerType::avtSpectrumLine, 1675, "Line", 1},
    {TAudioViewerType::avtSpectrumBars, 1676, "Bars", 1},
    {TAudioViewerType::avtSpectrumLeds, 1677, "Leds", 1},
    {TAudioViewerType::avtChannels, 1674, "Channels", 2},
};

} // namespace

// Starts no thread: the owner first sets its hooks and then calls AfterCreation. The widgets come
// before the menu and the timer, and UpdateControlsState comes last because it needs both the
// control bar and the playlist view.
TMultiMediaPlayer::TMultiMediaPlayer(QWidget* aParent)
    : QWidget(aParent), FReceiver(std::make_unique<plat::TMessageReceiver>(
                            [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
                                return HandleMessage(aMsg, aWParam, aLParam);
                            })),
      FViewer(std::make_unique<TAudioViewer>()) {
    setObjectName(QStringLiteral("MultiMediaPlayer"));
    setAcceptDrops(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    FPlaylistModel = new TPlaylistModel(FPlaylist, this);
    FPlaylistLbx = new QTreeView(this);
    FPlaylistLbx->setObjectName(QStringLiteral("PlaylistLbx"));
    FPlaylistLbx->setModel(FPlaylistModel);
    FPlaylistLbx->setRootIsDecorated(false);
    // Lets the view measure one row in place of them all, which counts in a long playlist; it
    // holds only while the rows are equally high.
    FPlaylistLbx->setUniformRowHeights(true);
    FPlaylistLbx->setItemsExpandable(false);
    FPlaylistLbx->setAllColumnsShowFocus(true);
    FPlaylistLbx->setSelectionMode(QAbstractItemView::SingleSelection);
    FPlaylistLbx->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FPlaylistLbx->setFixedWidth(PlaylistWidth);
    QHeaderView* header = FPlaylistLbx->header();
    header->setStretchLastSection(false);
    header->setSectionsClickable(false);
    header->setSectionResizeMode(TPlaylistModel::MarkColumn, QHeaderView::Fixed);
    header->setSectionResizeMode(TPlaylistModel::NameColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(TPlaylistModel::LengthColumn, QHeaderView::Fixed);
    header->resizeSection(TPlaylistModel::MarkColumn, MarkColumnWidth);
    header->resizeSection(TPlaylistModel::LengthColumn, LengthColumnWidth);
    header->setDefaultAlignment(Qt::AlignCenter);
    FPlaylistLbx->hide();
    connect(FPlaylistLbx, &QTreeView::doubleClicked, this, [this](const QModelIndex& aIndex) {
        FPlaylist.SetPlaylistIdx(aIndex.row());
        static_cast<void>(Play());
    });
    FVideoPnl = new TVideoPanel(this);
    row->addWidget(FPlaylistLbx);
    row->addWidget(FVideoPnl, 1);
    column->addLayout(row, 1);
    FMediaControls = new TMediaPlayerControls(this);
    column->addWidget(FMediaControls);

    // With entries but none chosen, as after a stop that set the index to -1, Play begins at the
    // first one.
    FMediaControls->OnPlayClick = [this] {
        if (FPlaylist.PlaylistIdx() < 0 && FPlaylist.PlaylistCount() > 0)
            FPlaylist.SetPlaylistIdx(0);
        static_cast<void>(Play());
    };
    FMediaControls->OnPauseClick = [this] { static_cast<void>(Pause(PendingPause)); };
    FMediaControls->OnStopClick = [this] { static_cast<void>(Stop(true, false, false)); };
    FMediaControls->OnNextClick = [this] { static_cast<void>(PlayNext()); };
    FMediaControls->OnPrevClick = [this] { static_cast<void>(PlayPrev()); };
    FMediaControls->OnPlaylistClick = [this] {
        FShowPlaylist = FMediaControls->ShowPlaylist();
        SetVisiblePlaylist(FShowPlaylist);
    };
    FMediaControls->OnOpenFileClick = [this] {
        if (FilterState() != 0)
            static_cast<void>(Stop(true, false, false));
        // The type came from an earlier fetch, and KindOfFile would otherwise take it into account
        // for this file.
        FContentType.clear();
        const QString name = FMediaControls->FileName;
        bool opened = false;
        // The filter only narrows what the dialog lists: a playlist chosen under the media filter
        // is still a playlist, so the file itself tells its kind.
        if (FMediaControls->FileType == TMediaPlayerControls::FileType_PlayList)
            opened = OpenPlaylist(name);
        else
            opened = OpenAnyFile(name);
        qCDebug(lcMediaPlayer) << "opens the file" << name << (opened ? "" : "(failed)");
    };
    FMediaControls->OnOpenURIClick = [this] {
        if (FilterState() != 0)
            static_cast<void>(Stop(true, false, false));
        const QString address = FMediaControls->URI.trimmed();
        // A stream address becomes the list's only entry as it stands; a playlist address goes to
        // OpenURI, which has to fetch the text first.
        if (FMediaControls->URIType == 0) {
            ClearPlaylist();
            static_cast<void>(FPlaylist.AddPlaylistItem(address, address, 0));
            RefreshPlaylistView();
            static_cast<void>(PlayNext());
        } else
            static_cast<void>(OpenURI(address));
    };
    FMediaControls->OnFullScreenClick = [this] { ToggleFullScreen(); };
    FMediaControls->OnConfigurationClick = [this] {
        const QToolButton* button = FMediaControls->Button(TMediaPlayerControls::Configuration);
        // Opens upwards: the point is the button's top left corner raised by the menu's height, so
        // the menu ends where the button begins.
        if (button != nullptr && FPopupMenu != nullptr)
            FPopupMenu->popup(button->mapToGlobal(QPoint(0, -FPopupMenu->sizeHint().height())));
    };
    FMediaControls->OnProgressChange = [this](int32_t aPosition) { ProgressChange(aPosition); };
    FMediaControls->OnVolumenChange = [this](int32_t aPercent) { VolumenChange(aPercent); };
    // The slider has steps from -10 to 10 and the thread takes a thousand times that: 3 becomes
    // 3000. PlayAnswered divides by 1000 on the way back, and the two factors must match.
    FMediaControls->OnBalanceChange = [this](int32_t aPosition) { BalanceChange(aPosition * 1000); };

    FVideoPnl->OnDoubleClick = [this] { ToggleFullScreen(); };
    FVideoPnl->OnKey = [this](int aKey) { VideoKey(aKey); };
    FVideoPnl->OnContextMenu = [this](const QPoint& aGlobal) { ShowPopupMenu(aGlobal); };
    FVideoPnl->OnResized = [this] {
        if (FPlaying && FLoaded)
            static_cast<void>(PostRequest(mediamsg::VideoResized));
    };
    FVideoPnl->OnMouseMove = [this](const QPoint& aPos) {
        FMouseOver = true;
        // An event at an unchanged position is no movement: it neither restarts the hide time nor
        // brings the control bar back.
        if (aPos == FLastMousePos)
            return;
        FLastMousePos = aPos;
        FMouseMoved = QDateTime::currentMSecsSinceEpoch();
        FVideoPnl->unsetCursor();
        if (FVideoPnl->Surface() != nullptr)
            FVideoPnl->Surface()->unsetCursor();
        if (IsFullScreenHook && IsFullScreenHook() && !VisibleMediaControls())
            SetVisibleMediaControls(true);
    };
    CreatePopupMenu();
    FTimer = new QTimer(this);
    FTimer->setInterval(AutoHideIntervalMs);
    connect(FTimer, &QTimer::timeout, this, [this] { AutoHideTick(); });
    UpdateControlsState();
}

// FDestroying goes up first, so that HandleMessage ignores what still arrives. The settings are
// saved before the threads end. Each thread is then told to end, woken by WM_QUIT in case it waits
// for a message, and waited for before its object is deleted, since it holds a pointer to this
// player.
TMultiMediaPlayer::~TMultiMediaPlayer() {
    FDestroying = true;
    try {
        SaveRenderer();
        SaveAudioViewer();
        if (FThread) {
            FThread->Terminate();
            static_cast<void>(plat::PostThreadMessage(FThread->ThreadID(), plat::WM_QUIT, 0, 0));
            static_cast<void>(FThread->WaitFor());
            FThread.reset();
        }
        if (FSamplerThread) {
            FSamplerThread->Terminate();
            static_cast<void>(plat::PostThreadMessage(FSamplerThread->ThreadID(), plat::WM_QUIT, 0, 0));
            static_cast<void>(FSamplerThread->WaitFor());
            FSamplerThread.reset();
        }
    } catch (...) {
        // A destructor that lets an exception out ends the program, so it is logged and dropped
        // here.
        plat::LogSwallowedError(lcMediaPlayer());
    }
}

// A second call finds the thread and does nothing. The surface handle and the sinks are set before
// Start, so that the running thread can't meet them unset.
void TMultiMediaPlayer::AfterCreation(const QString& aAudioSink, const QString& aVideoSink) {
    if (FThread)
        return;
    FMediaControls->LoadImages();
    LoadPlaylistMarks();
    FVideoWindow = FVideoPnl->SurfaceHandle();
    FMouseMoved = QDateTime::currentMSecsSinceEpoch();
    FThread = std::make_unique<TMultiMediaPlayerThread>(this);
    FThread->SetSinks(aAudioSink, aVideoSink);
    FThread->Start();
    FTimer->start();
}

// Once FDestroying is set, HandleMessage ignores every message, the answer to this stop included.
// The kept open is dropped as well, so nothing starts in a tab that is closing.
void TMultiMediaPlayer::CloseQuery() {
    const std::lock_guard lock(FStatusCS);
    FDestroying = true;
    FPendingAction = 0;
    if (PostRequest(mediamsg::Stop, 0)) {
        FStatus = StatusBusy;
        SetPlaying(false);
    }
}

plat::HWND TMultiMediaPlayer::PlayerHandle() const {
    return FReceiver->Handle();
}

QString TMultiMediaPlayer::SelectedItemPath() {
    return FPlaylist.SelectedItemPath();
}

bool TMultiMediaPlayer::CopyFirstPlaylistItem(TPlayListItem& aDstItem, int32_t& aIndex,
                                              uint8_t& aPlaylistID) {
    return FPlaylist.CopyFirstPlaylistItem(aDstItem, aIndex, aPlaylistID);
}

TUseRenderer TMultiMediaPlayer::Renderer() {
    return static_cast<TUseRenderer>(FRenderer.load());
}

void TMultiMediaPlayer::UpdateWavInfo(const TWavInfo& aWavInfo, const TWavInfoExt& aWavInfoExt) {
    FTap.UpdateWavInfo(aWavInfo, aWavInfoExt);
}

// Without a view, or before the sampler thread exists, the audio data are dropped here. Otherwise
// the tap takes them and the sampler is woken by a message, so its work isn't done in this call.
void TMultiMediaPlayer::BufferCB(double aSampleTime, const uint8_t* aBuffer, int64_t aBufferLen) {
    if (FAudioViewerType == TAudioViewerType::avtNone || !FSamplerThread)
        return;
    if (FTap.AddAudioBuffer(aBuffer, aBufferLen, aSampleTime))
        static_cast<void>(plat::PostThreadMessage(FSamplerThread->ThreadID(), mediamsg::BufferQueued, 0, 0));
}

bool TMultiMediaPlayer::CopySamplerBuffer(std::vector<uint8_t>& aBuffer, TWavInfo& aWavInfo,
                                          double& aSampleTime, TWavInfoExt& aWavInfoExt) {
    return FTap.CopySamplerBuffer(aBuffer, aWavInfo, aSampleTime, aWavInfoExt);
}

bool TMultiMediaPlayer::CopyFromSamples(std::vector<TAudioSample>& aSamples) {
    return FTap.CopyFromSamples(aSamples);
}

// False while there is no thread, while the thread has no ID yet, or when the post itself fails.
// Callers set the status to busy only after true, since without a request no answer would come to
// end it.
bool TMultiMediaPlayer::PostRequest(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    return FThread && FThread->ThreadID() != 0 &&
           plat::PostThreadMessage(FThread->ThreadID(), aMsg, aWParam, aLParam);
}

int32_t TMultiMediaPlayer::Status() const {
    const std::lock_guard lock(FStatusCS);
    return FStatus;
}

// The inner block gives up the lock before UpdateControlsState, which reads the status again and
// calls OnStatusChanged.
void TMultiMediaPlayer::SetStatus(int32_t aValue) {
    {
        const std::lock_guard lock(FStatusCS);
        FStatus = aValue;
    }
    UpdateControlsState();
}

// 0 is stopped, 1 paused and 2 playing. When the thread reports 1 after a stop, FPaused is false
// and the result is 0, so Play sends Play and not Resume.
int TMultiMediaPlayer::FilterState() const {
    const int state = FThread ? FThread->FilterState() : 0;
    // A stopped pipeline waits paused at its start: only a pause the user asked for resumes.
    return state == 1 && !FPaused ? 0 : state;
}

QString TMultiMediaPlayer::URI() const {
    const QString path = FPlaylist.SelectedItemPath();
    if (!path.isEmpty() && QFileInfo::exists(path))
        return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString();
    return IsValidURI(path) ? path : QString();
}

QWidget* TMultiMediaPlayer::VideoArea() const {
    return FVideoPnl;
}

// With any status but idle only Configuration is left, so that no second request can be clicked
// while one waits for its answer. Without loaded media just the open buttons are added. With media
// the filter state decides the rest: 0 gives Play, 1 Play and Stop, anything else Pause and Stop.
uint32_t TMultiMediaPlayer::EnableMask() const {
    uint32_t mask = TMediaPlayerControls::ConfigurationBit;
    if (Status() != StatusIdle)
        return mask;
    mask |= TMediaPlayerControls::OpenURIBit | TMediaPlayerControls::OpenFileBit;
    if (FLoaded) {
        mask |= TMediaPlayerControls::VolumeBit | TMediaPlayerControls::BalanceBit |
                TMediaPlayerControls::ProgressBit | TMediaPlayerControls::FullScreenBit |
                TMediaPlayerControls::NextBit | TMediaPlayerControls::PrevBit;
        switch (FilterState()) {
        case 0:
            mask |= TMediaPlayerControls::PlayBit;
            break;
        case 1:
            mask |= TMediaPlayerControls::PlayBit | TMediaPlayerControls::StopBit;
            break;
        default:
            mask |= TMediaPlayerControls::PauseBit | TMediaPlayerControls::StopBit;
            break;
        }
    }
    return mask;
}

void TMultiMediaPlayer::UpdateControlsState() {
    if (FMediaControls == nullptr)
        return;
    const uint32_t mask = EnableMask();
    FMediaControls->EnableControls(mask);
    // EnableMask gives this bare mask exactly when the status isn't idle, so the list is locked
    // together with the buttons.
    FPlaylistLbx->setEnabled(mask != TMediaPlayerControls::ConfigurationBit);
    if (OnStatusChanged)
        OnStatusChanged();
}

// Auto-hide, the audio view and the progress updates depend on this flag. It becomes true only in
// PlayAnswered, so it tells that playback was confirmed and not just requested.
void TMultiMediaPlayer::SetPlaying(bool aValue) {
    FPlaying = aValue;
}

// Resumes after a pause by the user and otherwise starts the current entry. True means only that
// the request was posted; the outcome comes later as a message. A kept open is dropped so that it
// can't replace this play, and the collected audio is cleared so that the view doesn't draw what
// came before.
bool TMultiMediaPlayer::Play() {
    bool posted = false;
    {
        const std::lock_guard lock(FStatusCS);
        FPendingAction = 0;
        posted = PostRequest(FilterState() == 1 ? mediamsg::Resume : mediamsg::Play);
        if (posted) {
            FStatus = StatusBusy;
            SetPlaying(false);
        }
    }
    FTap.ClearAudioData();
    UpdateControlsState();
    return posted;
}

// The action stays in FPendingAction until the answer: with PendingPause a successful answer also
// clears FPlaying. The flag isn't touched here, because after a failed pause the media still play.
bool TMultiMediaPlayer::Pause(int32_t aPendingAction) {
    bool posted = false;
    {
        const std::lock_guard lock(FStatusCS);
        FPendingAction = aPendingAction;
        posted = PostRequest(mediamsg::Pause);
        if (posted)
            FStatus = StatusBusy;
    }
    UpdateControlsState();
    return posted;
}

// The flags travel with the request, and what follows is decided only when StopAnswered gets them
// back. Stop(false, true, false) sends 2, which is "play the next entry".
bool TMultiMediaPlayer::Stop(bool aResetIdx, bool aPlayNext, bool aRePlay) {
    bool posted = false;
    {
        const std::lock_guard lock(FStatusCS);
        FPendingAction = 0;
        const plat::WPARAM flags =
            (aResetIdx ? StopResetIdx : 0) | (aPlayNext ? StopPlayNext : 0) | (aRePlay ? StopRePlay : 0);
        posted = PostRequest(mediamsg::Stop, flags);
        if (posted) {
            FStatus = StatusBusy;
            SetPlaying(false);
        }
    }
    FTap.ClearAudioData();
    UpdateControlsState();
    return posted;
}

// The selection moves before Play posts its request, so that the request concerns the new entry.
// False when SelectNext finds no further entry, which callers take as the end of the list.
bool TMultiMediaPlayer::PlayNext() {
    if (!FPlaylist.SelectNext())
        return false;
    RefreshPlaylistView();
    return Play();
}

bool TMultiMediaPlayer::PlayPrev() {
    if (!FPlaylist.SelectPrev())
        return false;
    RefreshPlaylistView();
    return Play();
}

// A negative position is raised to 0 first, because as an unsigned wParam it would become a huge
// one. The collected audio belongs to the place before the jump and is dropped.
void TMultiMediaPlayer::ProgressChange(int32_t aPosition) {
    if (PostRequest(mediamsg::Seek, static_cast<plat::WPARAM>(std::max(aPosition, 0))))
        SetStatus(StatusBusy);
    FTap.ClearAudioData();
}

void TMultiMediaPlayer::VolumenChange(int32_t aPercent) {
    static_cast<void>(PostRequest(mediamsg::SetVolume, 0, mediavolume::PercentToVolume(aPercent)));
}

// Travels in lParam, which is signed: the slider gives values from -10000 to 10000.
void TMultiMediaPlayer::BalanceChange(int32_t aPosition) {
    static_cast<void>(PostRequest(mediamsg::SetBalance, 0, aPosition));
}

bool TMultiMediaPlayer::OpenAnything(const QString& aParam) {
    const QString param = aParam.trimmed();
    qCDebug(lcMediaPlayer) << "opens" << param;
    if (param.isEmpty())
        return false;
    const QUrl url(param);
    if (url.isLocalFile())
        return OpenAnyFile(url.toLocalFile());
    if (QFileInfo::exists(param) || param.startsWith(u'/'))
        return OpenAnyFile(param);
    return OpenMedia(param);
}

bool TMultiMediaPlayer::OpenAnyFile(const QString& aFileName) {
    if (TPlaylistReader::KindOfFile(aFileName, FContentType) != TPlaylistKind::None)
        return OpenPlaylist(aFileName);
    return OpenMedia(aFileName);
}

// Replaces the list by at most one entry, labelled with the file's name or with the whole address.
// A directory, a missing file or an invalid address adds nothing, so the count stays 0 and the
// error is shown. Empty text clears the list and returns false without a message.
bool TMultiMediaPlayer::OpenMedia(const QString& aMedia) {
    ClearPlaylist();
    if (aMedia.isEmpty())
        return false;
    const QUrl url(aMedia);
    if (url.isLocalFile()) {
        const QString path = url.toLocalFile();
        if (QFileInfo(path).isFile())
            static_cast<void>(FPlaylist.AddPlaylistItem(path, QFileInfo(path).fileName(), 0));
    } else if (QFileInfo(aMedia).isFile())
        static_cast<void>(FPlaylist.AddPlaylistItem(aMedia, QFileInfo(aMedia).fileName(), 0));
    else if (IsValidURI(aMedia))
        static_cast<void>(FPlaylist.AddPlaylistItem(aMedia, aMedia, 0));
    RefreshPlaylistView();
    if (FPlaylist.PlaylistCount() == 0) {
        ShowError(DialogText(791, "There was an error playing the media."));
        return false;
    }
    // Measuring is asked for after the play request, so it waits behind it in the thread's queue.
    return PlayNext() && PostRequest(mediamsg::MeasureNext);
}

// A playlist that was read but holds nothing to play fails like an unreadable one, because
// PlayNext then returns false.
bool TMultiMediaPlayer::OpenPlaylist(const QString& aFileName) {
    ClearPlaylist();
    const bool read = TPlaylistReader::LoadPlaylistFromFile(FPlaylist, aFileName, FContentType);
    RefreshPlaylistView();
    if (!read || !PlayNext()) {
        ShowError(DialogText(791, "There was an error playing the media."));
        return false;
    }
    static_cast<void>(PostRequest(mediamsg::MeasureNext));
    return true;
}

// Opens at once only if the sampler has reported and the status has left initialising; otherwise
// the address is kept, a later call replaces it, and true means kept and not opened. The lock is
// held while OpenMedia runs, and Play takes it again on the same thread, so FStatusCS has to be a
// recursive mutex.
bool TMultiMediaPlayer::LoadFromURI(const QString& aURI) {
    const std::lock_guard lock(FStatusCS);
    if (FSamplerInit && FStatus != StatusInitialising) {
        FPendingAction = 0;
        return OpenMedia(aURI);
    }
    FPendingAction = PendingURI;
    FPendingText = aURI;
    return true;
}

// Returns true in both branches, even if the text turns out to be no playlist: RunPendingAction
// shows that error itself.
bool TMultiMediaPlayer::LoadFromPlaylist(const QString& aPlaylist, const QString& aAddress) {
    const std::lock_guard lock(FStatusCS);
    // The text is read from the kept one, so it must be this call's.
    FPendingText = aPlaylist;
    FPendingAddress = aAddress;
    if (FSamplerInit && FStatus != StatusInitialising) {
        FPendingAction = 0;
        RunPendingAction(PendingPlaylist);
        return true;
    }
    FPendingAction = PendingPlaylist;
    return true;
}

bool TMultiMediaPlayer::LoadFromParam(const QString& aParam) {
    const std::lock_guard lock(FStatusCS);
    if (FSamplerInit && FStatus != StatusInitialising) {
        FPendingAction = 0;
        return OpenAnything(aParam);
    }
    FPendingAction = PendingParam;
    FPendingText = aParam;
    return true;
}

// Both callers hold FStatusCS. The open is queued and not run here, so it starts after the lock
// has been given up. With nothing kept, a 0 is queued, which RunPendingAction ignores.
void TMultiMediaPlayer::ReleasePending() {
    // Whichever thread reports second releases the kept open.
    if (FSamplerInit && FStatus == StatusIdle)
        FReceiver->Enqueue(RunPendingMsg, static_cast<plat::WPARAM>(FPendingAction), 0);
}

// The texts are copied under the lock, and the open works on the copies, so a later call that
// changes the kept texts doesn't disturb it.
void TMultiMediaPlayer::RunPendingAction(int32_t aAction) {
    QString text;
    QString address;
    {
        const std::lock_guard lock(FStatusCS);
        text = FPendingText;
        address = FPendingAddress;
    }
    switch (aAction) {
    case PendingURI:
        static_cast<void>(OpenMedia(text));
        break;
    case PendingPlaylist:
        ClearPlaylist();
        if (TPlaylistReader::LoadPlaylistFromText(FPlaylist, text, FContentType, TPlaylistOrigin::Network,
                                                  address)) {
            RefreshPlaylistView();
            static_cast<void>(PlayNext());
        } else
            ShowError(DialogText(791, "There was an error playing the media."));
        break;
    case PendingParam:
        static_cast<void>(OpenAnything(text));
        break;
    default:
        break;
    }
}

// Each fetch has its own number, which its message carries. If fetch 4 is replaced by fetch 5, a
// late message with 4 no longer matches and is ignored. The callback captures only the receiver
// and the number, and so touches no player state from the hub's thread. True means that the fetch
// has started, not that anything plays.
bool TMultiMediaPlayer::OpenURI(const QString& aURI) {
    if (FHub == nullptr) {
        ShowError(DialogText(791, "There was an error playing the media."));
        return false;
    }
    const uint32_t id = ++FPlaylistFetchID;
    plat::TMessageReceiver* receiver = FReceiver.get();
    // The hub reports on a task thread; the receiver's queue takes messages from any thread.
    FPlaylistFetch = std::make_unique<TPlaylistFetch>(*FHub, aURI, [receiver, id] {
        receiver->Enqueue(PlaylistFetchedMsg, static_cast<plat::WPARAM>(id), 0);
    });
    qCDebug(lcMediaPlayer) << "fetches the playlist" << aURI;
    if (!FPlaylistFetch->Start()) {
        ShowError(FPlaylistFetch->Result().Error);
        return false;
    }
    return true;
}

// While the result is still Waiting the number stays, so that a later message of the same fetch is
// accepted. Any other outcome raises the number, and a repeated message then finds no match.
void TMultiMediaPlayer::PlaylistFetched(uint32_t aFetchID) {
    if (FPlaylistFetch == nullptr || aFetchID != FPlaylistFetchID)
        return;
    const TPlaylistFetch::TResult result = FPlaylistFetch->Result();
    switch (result.Outcome) {
    case TPlaylistFetch::TOutcome::Waiting:
        return;
    case TPlaylistFetch::TOutcome::Playlist:
        qCDebug(lcMediaPlayer) << "fetched the playlist" << FPlaylistFetch->Address() << result.ContentType;
        // Has to be set before LoadFromPlaylist, because reading the text uses this type.
        FContentType = result.ContentType;
        static_cast<void>(LoadFromPlaylist(result.Text, FPlaylistFetch->Address()));
        break;
    case TPlaylistFetch::TOutcome::Media:
        static_cast<void>(OpenMedia(FPlaylistFetch->Address()));
        break;
    case TPlaylistFetch::TOutcome::Failed:
        ShowError(result.Error);
        break;
    }
    // Only one answer per fetch.
    FPlaylistFetchID++;
    UpdateControlsState();
}

// Clears only the list and its state and posts nothing to the playback thread. With FLoaded off,
// the next UpdateControlsState leaves just the open and configuration buttons.
void TMultiMediaPlayer::ClearPlaylist() {
    FPlaylist.ClearPlaylist();
    FLoaded = false;
    FErrorText.clear();
    RefreshPlaylistView();
}

// The model is refreshed first, since the current index is checked against its new row count. An
// index of -1 selects no row.
void TMultiMediaPlayer::RefreshPlaylistView() {
    if (FPlaylistLbx == nullptr)
        return;
    FPlaylistModel->Refresh();
    const int current = FPlaylist.PlaylistIdx();
    if (current >= 0 && current < FPlaylistModel->rowCount())
        FPlaylistLbx->setCurrentIndex(FPlaylistModel->index(current, TPlaylistModel::NameColumn));
}

void TMultiMediaPlayer::LoadPlaylistMarks() {
    const TPanelIconSource* icons = TTabContentsPanel::CurrentIconSource();
    if (icons == nullptr)
        return;
    const auto background = static_cast<uint32_t>(ColorToRGB(clWindow));
    QImage playing;
    QImage error;
    static_cast<void>(icons->LoadIcon(PlayingIcon, 16, background, playing));
    static_cast<void>(icons->LoadIcon(ErrorIcon, 16, background, error));
    FPlaylistModel->SetMarks(QIcon(QPixmap::fromImage(playing)), QIcon(QPixmap::fromImage(error)));
}

// The video is switched off before the message is set, so that the panel is free to show the text.
// FErrorText keeps it until the next successful play or a cleared list.
void TMultiMediaPlayer::ShowError(const QString& aText) {
    FErrorText = aText;
    qCWarning(lcMediaPlayer) << "play error:" << aText;
    if (FVideoPnl != nullptr) {
        FVideoPnl->ShowVideo(false);
        FVideoPnl->SetMessage(aText);
    }
}

// The general sentence comes first and GStreamer's reason on a second line. A reason that mentions
// a plug-in, decoder or codec, in any letter case, also gets the package hint: "Your GStreamer
// installation is missing a plug-in." gives three lines.
QString TMultiMediaPlayer::PlayErrorText(const QString& aGStreamerText) {
    QString text = DialogText(791, "There was an error playing the media.");
    if (aGStreamerText.isEmpty())
        return text;
    text += QStringLiteral("\n") + aGStreamerText;
    // The decoders come from the distribution, never from a download.
    if (aGStreamerText.contains(QStringLiteral("plug-in"), Qt::CaseInsensitive) ||
        aGStreamerText.contains(QStringLiteral("decoder"), Qt::CaseInsensitive) ||
        aGStreamerText.contains(QStringLiteral("codec"), Qt::CaseInsensitive))
        text += QStringLiteral("\nInstall the Debian packages gstreamer1.0-libav, gstreamer1.0-plugins-good, "
                               "gstreamer1.0-plugins-bad and gstreamer1.0-plugins-ugly for more formats.");
    return text;
}

// Runs on the GUI thread, as it changes widgets directly. At start-up ThreadReady begins the
// sampler thread, and SamplerReady and TimerRunning each try to release a kept open. An exception
// is logged here and doesn't reach the code that delivers messages.
plat::LRESULT TMultiMediaPlayer::HandleMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    try {
        if (FDestroying)
            return 0;
        switch (aMsg) {
        case mediamsg::ThreadReady:
            // The sampler waits for the playback thread's first report; a repeated report finds it
            // already made.
            if (!FSamplerThread) {
                FSamplerThread = std::make_unique<TMultiMediaSamplerThread>(this);
                FSamplerThread->Start();
            }
            break;
        case mediamsg::SamplerReady: {
            const std::lock_guard lock(FStatusCS);
            FSamplerInit = true;
            ReleasePending();
            break;
        }
        case mediamsg::TimerRunning: {
            {
                const std::lock_guard lock(FStatusCS);
                FStatus = StatusIdle;
                // In the same lock as the status change, because ReleasePending tests that status
                // together with FSamplerInit.
                ReleasePending();
            }
            UpdateControlsState();
            break;
        }
        case RunPendingMsg:
            RunPendingAction(static_cast<int32_t>(aWParam));
            break;
        case PlaylistFetchedMsg:
            PlaylistFetched(static_cast<uint32_t>(aWParam));
            break;
        case mediamsg::ItemMeasured:
        case mediamsg::ItemNotMeasured:
            // An entry that couldn't be measured counts as length 0 and goes the same way as a
            // measured one. The next is asked for only when the answer was accepted, so one answer
            // leads to at most one further request.
            if (FPlaylist.ApplyLengthAnswer(
                    aWParam, aMsg == mediamsg::ItemMeasured ? static_cast<int32_t>(aLParam) : 0))
                static_cast<void>(PostRequest(mediamsg::MeasureNext));
            RefreshPlaylistView();
            break;
        case mediamsg::AudioTick:
            DrawAudioView();
            break;
        case mediamsg::PreviousStopped:
            ResetProgress();
            break;
        case mediamsg::PlayDone:
            PlayAnswered(aLParam == 1);
            break;
        case mediamsg::StopDone:
            StopAnswered(aWParam, aLParam == 1);
            break;
        case mediamsg::PauseDone:
            qCDebug(lcMediaPlayer) << "pause answered" << (aLParam == 1);
            if (aLParam == 1) {
                FPaused = true;
                // Only a pause started with PendingPause counts as the end of playing for the view
                // and the auto-hide.
                if (FPendingAction == PendingPause)
                    SetPlaying(false);
                if (OnPause)
                    OnPause();
            }
            SetStatus(StatusIdle);
            break;
        case mediamsg::SeekDone:
            if (aLParam == 1)
                static_cast<void>(UpdateProgress());
            qCDebug(lcMediaPlayer) << "seek answered" << (aLParam == 1);
            SetStatus(StatusIdle);
            break;
        case mediamsg::SlowPosition:
            // A late position message after a stop must not move the seek bar again, so both flags
            // are tested.
            if (FPlaying && FLoaded)
                static_cast<void>(UpdateProgress());
            UpdateControlsState();
            break;
        case mediamsg::GraphEvent:
            GraphEvent(aWParam);
            break;
        default:
            break;
        }
    } catch (...) {
        plat::LogSwallowedError(lcMediaPlayer());
    }
    return 0;
}

// On success the controls take the thread's values, and FPlaying and FLoaded are set before
// SetStatus, so that the mask worked out there already covers the loaded media. On failure the
// entry is marked and the next one is tried; its answer comes back here, so a row of broken
// entries is passed over one by one.
void TMultiMediaPlayer::PlayAnswered(bool aSuccess) {
    const int index = FPlaylist.PlaylistIdx();
    FPaused = false;
    if (aSuccess && FThread) {
        FMediaControls->SetCanChangeProgPos(FThread->CanSeekAbsolute());
        FMediaControls->SetVolumenPos(mediavolume::VolumeToPercent(FThread->AudioVolumen()));
        FMediaControls->SetBalancePos(FThread->AudioBalance() / 1000);
        // Must come before SetStatus: the sliders are enabled again in EnableControls, which reads
        // this flag.
        FMediaControls->SetHasAudio(FThread->HasAudio());
        SetPlaying(true);
        FLoaded = true;
        FErrorText.clear();
        // With 0 there is no video, and DrawAudioView uses the panel for the audio view.
        const bool video = FWControlUsed != 0;
        FVideoPnl->Clear();
        FVideoPnl->ShowVideo(video);
        TPlayListItem item;
        FMediaSource = FPlaylist.CopyPlaylistItem(index, item) ? item.FileName : QString();
        qCDebug(lcMediaPlayer) << "plays" << FMediaSource << (video ? "with video" : "without video");
        if (OnPlay)
            OnPlay();
        SetStatus(StatusIdle);
        static_cast<void>(UpdateProgress());
        if (video)
            static_cast<void>(PostRequest(mediamsg::VideoRepaint));
    } else {
        static_cast<void>(FPlaylist.SetItemError(index, true));
        const QString reason = FThread ? FThread->ErrorText() : QString();
        qCWarning(lcMediaPlayer) << "entry" << index << "failed:" << reason;
        ShowError(PlayErrorText(reason));
        // When a next entry was requested, the status must stay busy until its answer; only at the
        // end of the list does it become idle here.
        if (!PlayNext())
            SetStatus(StatusIdle);
    }
    RefreshPlaylistView();
    UpdateControlsState();
}

void TMultiMediaPlayer::StopAnswered(plat::WPARAM aFlags, bool aSuccess) {
    FPaused = false;
    if (aSuccess) {
        SetPlaying(false);
        FVideoPnl->ShowVideo(false);
        FVideoPnl->Clear();
        if (OnStop)
            OnStop();
    }
    FMediaSource.clear();
    FMediaControls->SetProgressDisplay(0, 0, 0);
    // Set before any follow-up: PlayNext and Play set the status to busy, and an idle set after
    // them would unlock the buttons while their request is still waiting.
    SetStatus(StatusIdle);
    // One follow-up is chosen: the next entry goes before the reset, and the reset before playing
    // again. After the last entry PlayNext fails and the index becomes -1, so the Play button
    // begins at the first entry again.
    if ((aFlags & StopPlayNext) != 0) {
        if (!PlayNext())
            FPlaylist.SetPlaylistIdx(-1);
    } else if ((aFlags & StopResetIdx) != 0)
        FPlaylist.SetPlaylistIdx(-1);
    else if ((aFlags & StopRePlay) != 0)
        static_cast<void>(Play());
    RefreshPlaylistView();
}

void TMultiMediaPlayer::GraphEvent(plat::WPARAM aCode) {
    switch (aCode) {
    case mediamsg::EC_COMPLETE:
        qCDebug(lcMediaPlayer) << "entry" << FPlaylist.PlaylistIdx() << "completed";
        // Shows a full seek bar at the end. The list moves on later, when StopAnswered gets the
        // play-next flag back from this stop.
        FMediaControls->SetProgressDisplay(0, 0, FMediaControls->ProgressMax());
        static_cast<void>(Stop(false, true, false));
        // Auto-hide works only while FPlaying is set, and that has just ended, so a hidden control
        // bar and cursor are brought back here.
        SetVisibleMediaControls(true);
        FVideoPnl->unsetCursor();
        break;
    case mediamsg::EC_ERRORABORT:
        SetPlaying(false);
        SetVisibleMediaControls(true);
        FVideoPnl->unsetCursor();
        ResetProgress();
        ShowError(PlayErrorText(FThread ? FThread->ErrorText() : QString()));
        break;
    default:
        break;
    }
}

// False when there is no thread or it can't give its positions; the display then keeps what it
// showed.
bool TMultiMediaPlayer::UpdateProgress() {
    int64_t current = 0;
    int64_t stop = 0;
    if (!FThread || !FThread->CopyPositions(current, stop))
        return false;
    // Positions count ten million to the second. With current 45,000,000, stop 180,000,000 and a
    // ProgressMax of 1000 the display gets 4 seconds of 18 and position 250. The product is taken
    // in 64 bits before the division, since dividing first would give 0. A stop of 0 means no
    // known length and must not be divided by.
    constexpr int64_t Second = 10'000'000;
    const auto total = static_cast<int32_t>(stop / Second);
    const int32_t seconds = stop != 0 ? static_cast<int32_t>(current / Second) : 0;
    const int32_t position =
        stop != 0 ? static_cast<int32_t>(current * FMediaControls->ProgressMax() / stop) : 0;
    FMediaControls->SetProgressDisplay(seconds, total, position);
    return true;
}

void TMultiMediaPlayer::ResetProgress() {
    FMediaControls->SetProgressDisplay(0, 0, 0);
    FVideoPnl->update();
}

void TMultiMediaPlayer::DrawAudioView() {
    if (FWControlUsed != 0 || FVideoPnl == nullptr)
        return;
    // A missing SelectedPageHook counts as selected. A tab that isn't shown draws nothing, which
    // saves the work.
    const bool shown = (!SelectedPageHook || SelectedPageHook()) && isVisible();
    if (!FPlaying || !FLoaded || !shown) {
        // Nothing draws the frames away: the tap's own bound keeps the list small.
        if (shown)
            FVideoPnl->Clear();
        return;
    }
    int64_t current = 0;
    if (!FThread || !FThread->CopyPosition(current))
        return;
    const double position = static_cast<double>(current) / 10'000'000.0;
    // Position and span are both in seconds. Each window unit counts 0.06, so a view of 10 units
    // would cover 0.6 seconds.
    const double span = TAudioViewer::WindowUnits(FAudioViewerType) * 0.06;
    FTap.TakeViewWindow(position, span, WindowMargin, FViewWindow);
    // Drawn into the panel's own frame, so that no frame is made or copied per drawing.
    FVideoPnl->ViewFrameChanged(FViewer->Paint(FVideoPnl->ViewFrame(), FAudioViewerType, FViewWindow.Frames(),
                                               position, FTap.WavInfo(), FTap.WavInfoExt(),
                                               FVideoPnl->width(), FVideoPnl->height()));
}

// Neither key does anything before media are loaded. Esc only leaves full screen. Space pauses in
// state 2 and goes to Play in any other, which resumes after a pause.
void TMultiMediaPlayer::VideoKey(int aKey) {
    if (!FLoaded)
        return;
    if (aKey == Qt::Key_Escape) {
        if (IsFullScreenHook && IsFullScreenHook() && SwitchFullScreenHook)
            SwitchFullScreenHook(2);
    } else if (aKey == Qt::Key_Space) {
        if (FilterState() == 2)
            static_cast<void>(Pause(PendingPause));
        else
            static_cast<void>(Play());
    }
}

// Space and Esc end here even when VideoKey has nothing to do for them, so the parent widgets
// don't see them.
void TMultiMediaPlayer::keyPressEvent(QKeyEvent* aEvent) {
    if (aEvent->key() == Qt::Key_Escape || aEvent->key() == Qt::Key_Space) {
        VideoKey(aEvent->key());
        return;
    }
    QWidget::keyPressEvent(aEvent);
}

namespace {

// The first dropped address the player can open: a local file, or a web address; empty for none.
QString DroppedMedia(const QMimeData* aData) {
    if (aData == nullptr || !aData->hasUrls())
        return {};
    for (const QUrl& url : aData->urls()) {
        // A directory or a missing file is passed over and the next address is tried. The first
        // match wins, so a drop of several files opens one.
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile())
            return url.toLocalFile();
        const QString scheme = url.scheme().toLower();
        if (scheme == u"http" || scheme == u"https")
            return url.toString();
    }
    return {};
}

} // namespace

// A player that isn't idle refuses the drag. Move and drop test the status again, because it can
// change while the drag is under way.
void TMultiMediaPlayer::dragEnterEvent(QDragEnterEvent* aEvent) {
    if (Status() == StatusIdle && !DroppedMedia(aEvent->mimeData()).isEmpty())
        aEvent->acceptProposedAction();
}

void TMultiMediaPlayer::dragMoveEvent(QDragMoveEvent* aEvent) {
    if (Status() == StatusIdle && !DroppedMedia(aEvent->mimeData()).isEmpty())
        aEvent->acceptProposedAction();
}

void TMultiMediaPlayer::dropEvent(QDropEvent* aEvent) {
    try {
        const QString media = DroppedMedia(aEvent->mimeData());
        if (media.isEmpty() || Status() != StatusIdle)
            return;
        aEvent->acceptProposedAction();
        qCDebug(lcMediaPlayer) << "dropped" << media;
        // The playback thread stops what plays before it starts the new entry.
        FContentType.clear();
        // Queued: the drag source waits for the drop's answer while the playlist is read.
        QMetaObject::invokeMethod(
            this, [this, media] { static_cast<void>(OpenAnything(media)); }, Qt::QueuedConnection);
    } catch (...) {
        plat::LogSwallowedError(lcMediaPlayer());
    }
}

// 1 asks for full screen and 2 for leaving it; without an IsFullScreenHook the request is 1.
void TMultiMediaPlayer::ToggleFullScreen() {
    if (SwitchFullScreenHook)
        SwitchFullScreenHook(IsFullScreenHook && IsFullScreenHook() ? 2 : 1);
}

// Counts the switch itself as a mouse movement, so the control bar stays for a second and is then
// hidden even if the mouse is never moved.
void TMultiMediaPlayer::StartFullScreen() {
    FMouseOver = true;
    FMouseMoved = QDateTime::currentMSecsSinceEpoch();
    if (FVideoPnl != nullptr)
        FVideoPnl->setFocus();
}

// Works only in full screen, while playing and once the mouse counts as over the video. The cursor
// is hidden on the panel and on its surface, and the mouse handler gives both back in the same
// way.
void TMultiMediaPlayer::AutoHideTick() {
    if (!FMouseOver || !isVisible() || !FPlaying || !IsFullScreenHook || !IsFullScreenHook())
        return;
    if (QDateTime::currentMSecsSinceEpoch() - FMouseMoved <= AutoHideAfterMs)
        return;
    FVideoPnl->setCursor(Qt::BlankCursor);
    if (FVideoPnl->Surface() != nullptr)
        FVideoPnl->Surface()->setCursor(Qt::BlankCursor);
    if (VisibleMediaControls()) {
        SetVisibleMediaControls(false);
        // With the focus on the video panel, Space and Esc keep reaching VideoKey while the bar is
        // hidden.
        FVideoPnl->setFocus();
    }
}

void TMultiMediaPlayer::SetVisibleMediaControls(bool aValue) {
    if (FMediaControls == nullptr)
        return;
    // When the bar comes back its playlist button is set again from FShowPlaylist, the choice the
    // user made last.
    if (aValue)
        FMediaControls->SetShowPlaylist(FShowPlaylist);
    FMediaControls->setVisible(aValue);
}

bool TMultiMediaPlayer::VisibleMediaControls() const {
    return FMediaControls != nullptr && FMediaControls->isVisible();
}

void TMultiMediaPlayer::SetVisiblePlaylist(bool aValue) {
    if (FPlaylistLbx != nullptr)
        FPlaylistLbx->setVisible(aValue);
}

bool TMultiMediaPlayer::VisiblePlaylist() const {
    return FPlaylistLbx != nullptr && FPlaylistLbx->isVisible();
}

// Null is allowed: UpdateCfg then returns at once, the view and renderer stay as they are, and the
// two save methods do nothing.
void TMultiMediaPlayer::SetDownloadManager(THubAccess* aHub) {
    FHub = aHub;
    UpdateCfg();
}

// A renderer number outside 0 to 4 is ignored and the current one stays. The view needs no such
// check, since AudioViewerOfSetting turns an unknown number such as 42 into the amplitude line.
// Unlike ChangeRenderer, this doesn't restart what plays.
void TMultiMediaPlayer::UpdateCfg() {
    if (FHub == nullptr)
        return;
    const THubSettingValues values = FHub->Settings().Values();
    if (values.MultimediaVideoRenderer >= 0 && values.MultimediaVideoRenderer <= 4)
        FRenderer = static_cast<uint8_t>(values.MultimediaVideoRenderer);
    SetAudioViewerType(AudioViewerOfSetting(values.MultimediaAudioViewer));
    qCDebug(lcMediaPlayer) << "audio view from the settings:" << SettingOfAudioViewer(FAudioViewerType);
}

// The spectrum history is reset so that bars and leds don't start from values of an earlier use.
// The panel is cleared only without video, to remove the last frame of the old view.
void TMultiMediaPlayer::SetAudioViewerType(TAudioViewerType aType) {
    if (aType == FAudioViewerType)
        return;
    if (aType == TAudioViewerType::avtSpectrumBars || aType == TAudioViewerType::avtSpectrumLeds)
        FViewer->ResetSpectrumHistory();
    FAudioViewerType = aType;
    if (FVideoPnl != nullptr && FWControlUsed == 0)
        FVideoPnl->Clear();
}

// False when the renderer is the one already set. While something plays it is stopped with the
// replay flag, which keeps the index, and StopAnswered then starts the same entry again.
bool TMultiMediaPlayer::ChangeRenderer(TUseRenderer aRenderer) {
    if (static_cast<uint8_t>(aRenderer) == FRenderer)
        return false;
    FRenderer = static_cast<uint8_t>(aRenderer);
    SaveRenderer();
    if (FPlaying)
        static_cast<void>(Stop(false, false, true));
    return true;
}

// Stores the settings' own number and not the enum's: avtSpectrumLeds is 5 in the enum but is
// stored as 7.
void TMultiMediaPlayer::SaveAudioViewer() {
    if (FHub != nullptr)
        static_cast<void>(FHub->Settings().SetValue(u"MultimediaAudioViewer",
                                                    TSettingValue(SettingOfAudioViewer(FAudioViewerType))));
}

void TMultiMediaPlayer::SaveRenderer() {
    if (FHub != nullptr)
        static_cast<void>(FHub->Settings().SetValue(u"MultimediaVideoRenderer",
                                                    TSettingValue(static_cast<int32_t>(FRenderer.load()))));
}

// The ticks are set each time the menu is about to show, so a changed view or renderer needs no
// menu update of its own.
void TMultiMediaPlayer::CreatePopupMenu() {
    FPopupMenu = new QMenu(this);
    FPopupMenu->setObjectName(QStringLiteral("MediaPopupMenu"));
    connect(FPopupMenu, &QMenu::aboutToShow, this, [this] { UpdateMenuChecks(); });
    UpdateTranslation();
}

void TMultiMediaPlayer::UpdateTranslation() {
    if (FPlaylistModel != nullptr)
        FPlaylistModel->UpdateTranslation();
    if (FPopupMenu == nullptr)
        return;
    // Built again from the texts of the current language.
    FPopupMenu->clear();
    QAction* defaults = FPopupMenu->addAction(DialogText(1255, "Default Programs"));
    defaults->setObjectName(QStringLiteral("SetDefaultProgramsMI"));
    connect(defaults, &QAction::triggered, this, [] {
        const bool set = TDefaultPrograms::ShowDefaultProgramsUI(QStringLiteral("Corvalune (Media)"));
        qCDebug(lcMediaPlayer) << "the desktop's media player set:" << set;
    });
    QMenu* audio = FPopupMenu->addMenu(DialogText(676, "Audio"));
    audio->setObjectName(QStringLiteral("AudioMI"));
    QMenu* amplitude = audio->addMenu(DialogText(1673, "Amplitude"));
    QMenu* spectrum = audio->addMenu(DialogText(1672, "Spectrum"));
    for (const TViewerRow& row : ViewerRows) {
        QMenu* parent = row.Group == 0 ? amplitude : row.Group == 1 ? spectrum : audio;
        QAction* action = parent->addAction(DialogText(row.Text, row.English));
        action->setCheckable(true);
        // The type kept as data also marks the action as an audio view; UpdateMenuChecks takes
        // actions without data to be about the renderer.
        action->setData(static_cast<int>(row.Type));
        const TAudioViewerType type = row.Type;
        connect(action, &QAction::triggered, this, [this, type] {
            SetAudioViewerType(type);
            SaveAudioViewer();
            qCDebug(lcMediaPlayer) << "audio view chosen:" << SettingOfAudioViewer(type);
        });
    }
    QMenu* video = FPopupMenu->addMenu(DialogText(682, "Video"));
    video->setObjectName(QStringLiteral("VideoMI"));
    // Every choice lets GStreamer pick its video sink; the setting keeps the numbers it had.
    QAction* best = video->addAction(DialogText(685, "Use best renderer"));
    best->setCheckable(true);
    connect(best, &QAction::triggered, this, [this] { ChangeRenderer(TUseRenderer::UseAvailableRenderer); });
    if (FMediaControls != nullptr)
        FMediaControls->UpdateTranslation();
}

// Walks the submenus by calling itself, which is why the lambda is held in a std::function. An
// action with data is ticked if it names the current view, one without data if the renderer is 0.
// The default programs action takes the second way too but shows no tick, since it isn't
// checkable.
void TMultiMediaPlayer::UpdateMenuChecks() {
    const std::function<void(QMenu*)> check = [&](QMenu* aMenu) {
        for (QAction* action : aMenu->actions()) {
            if (action->menu() != nullptr)
                check(action->menu());
            else if (action->data().isValid())
                action->setChecked(action->data().toInt() == static_cast<int>(FAudioViewerType));
            else
                action->setChecked(FRenderer == 0);
        }
    };
    check(FPopupMenu);
}

void TMultiMediaPlayer::ShowPopupMenu(const QPoint& aGlobal) {
    if (FPopupMenu != nullptr)
        FPopupMenu->popup(aGlobal);
}

TMediaPlayerControls* TMultiMediaPlayer::Controls() const {
    return FMediaControls;
}

QMenu* TMultiMediaPlayer::PopupMenu() const {
    return FPopupMenu;
}
