#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "media/player/AudioTap.h"
#include "media/player/MediaPlayerLink.h"
#include "media/player/Playlist.h"
#include "media/tab/AudioViewerType.h"

class QTreeView;
class QMenu;
class QTimer;
class TAudioViewer;
class THubAccess;
class TMediaPlayerControls;
class TMultiMediaPlayerThread;
class TMultiMediaSamplerThread;
class TPlaylistModel;
class TPlaylistFetch;
class TVideoPanel;
namespace plat {
class TMessageReceiver;
}

// The media player of the media tab: a control bar, a playlist, a video area and a menu, driving
// the playback thread and the audio sampler thread. It never touches the pipeline itself: it
// posts requests and reacts to the answers, which arrive as messages on the GUI thread. Video is
// drawn by GStreamer into a native child window of the video area; media without video shows the
// chosen audio view there instead. GUI thread, apart from the IMediaPlayerLink calls.
class TMultiMediaPlayer : public QWidget, public IMediaPlayerLink {
public:
    // 1 initialising until the playback thread runs, 0 idle, 2 a request waits for its answer.
    static constexpr int32_t StatusInitialising = 1, StatusIdle = 0, StatusBusy = 2;

    explicit TMultiMediaPlayer(QWidget* aParent = nullptr);
    ~TMultiMediaPlayer() override;

    // Starts the threads; aAudioSink and aVideoSink are gst-launch descriptions, empty for the
    // desktop's own.
    void AfterCreation(const QString& aAudioSink = {}, const QString& aVideoSink = {});
    // The tab closes: stop, and handle no further answer.
    void CloseQuery();

    [[nodiscard]] bool Play();
    [[nodiscard]] bool Pause(int32_t aPendingAction);
    [[nodiscard]] bool Stop(bool aResetIdx, bool aPlayNext, bool aRePlay);
    [[nodiscard]] bool PlayNext();
    [[nodiscard]] bool PlayPrev();
    void ProgressChange(int32_t aPosition);
    void VolumenChange(int32_t aPercent);
    void BalanceChange(int32_t aPosition);

    // A local path or file address is opened as a file, anything else as a media address; true
    // when a request was made.
    [[nodiscard]] bool OpenAnything(const QString& aParam);
    // A playlist file by its extension, else a media file.
    [[nodiscard]] bool OpenAnyFile(const QString& aFileName);
    // One media file or address as a one-entry playlist.
    [[nodiscard]] bool OpenMedia(const QString& aMedia);
    [[nodiscard]] bool OpenPlaylist(const QString& aFileName);
    // Fetches a playlist address through the hub and plays what it delivers: a playlist is read
    // as one from the network, media is played as the address itself. False when no fetch started.
    [[nodiscard]] bool OpenURI(const QString& aURI);
    // Open now, or keep the request until both threads run (only the last one waits).
    [[nodiscard]] bool LoadFromURI(const QString& aURI);
    // aAddress is where the text came from: its relative entries resolve against it.
    [[nodiscard]] bool LoadFromPlaylist(const QString& aPlaylist, const QString& aAddress = {});
    [[nodiscard]] bool LoadFromParam(const QString& aParam);
    void SetContentType(const QString& aValue) { FContentType = aValue; }

    [[nodiscard]] int32_t Status() const;
    [[nodiscard]] bool IsPlaying() const { return FPlaying; }
    [[nodiscard]] bool IsLoaded() const { return FLoaded; }
    // 0 stopped, 1 paused, 2 running.
    [[nodiscard]] int FilterState() const;
    [[nodiscard]] QString MediaSource() const { return FMediaSource; }
    [[nodiscard]] QString URI() const;
    [[nodiscard]] const TPlaylist& Playlist() const { return FPlaylist; }
    [[nodiscard]] TMediaPlayerControls* Controls() const;
    [[nodiscard]] QWidget* VideoArea() const;
    // The last failure shown in the video area; empty when none.
    [[nodiscard]] QString ErrorText() const { return FErrorText; }

    // Settings: the audio view and the renderer, read from and written to the hub's settings.
    void SetDownloadManager(THubAccess* aHub);
    void UpdateCfg();
    void SetAudioViewerType(TAudioViewerType aType);
    [[nodiscard]] TAudioViewerType AudioViewerType() const { return FAudioViewerType; }
    // True when the choice changed; while playing, the media starts again under it.
    bool ChangeRenderer(TUseRenderer aRenderer);
    [[nodiscard]] QMenu* PopupMenu() const;

    void SetVisibleMediaControls(bool aValue);
    [[nodiscard]] bool VisibleMediaControls() const;
    void SetVisiblePlaylist(bool aValue);
    [[nodiscard]] bool VisiblePlaylist() const;
    // The tab panel entered full screen.
    void StartFullScreen();
    void ToggleFullScreen();
    void UpdateTranslation();

    // What the tab panel tells the player.
    std::function<bool()> IsFullScreenHook;
    std::function<void(int32_t aAction)> SwitchFullScreenHook;
    std::function<bool()> SelectedPageHook;
    std::function<void()> OnPlay, OnStop, OnPause, OnStatusChanged;

    // IMediaPlayerLink.
    plat::HWND PlayerHandle() const override;
    QString SelectedItemPath() override;
    [[nodiscard]] bool CopyFirstPlaylistItem(TPlayListItem& aDstItem, int32_t& aIndex,
                                             uint8_t& aPlaylistID) override;
    TUseRenderer Renderer() override;
    void SetWControlUsed(int32_t aValue) override { FWControlUsed = aValue; }
    void UpdateWavInfo(const TWavInfo& aWavInfo, const TWavInfoExt& aWavInfoExt) override;
    void BufferCB(double aSampleTime, const uint8_t* aBuffer, int64_t aBufferLen) override;
    [[nodiscard]] bool CopySamplerBuffer(std::vector<uint8_t>& aBuffer, TWavInfo& aWavInfo,
                                         double& aSampleTime, TWavInfoExt& aWavInfoExt) override;
    [[nodiscard]] bool CopyFromSamples(std::vector<TAudioSample>& aSamples) override;
    uintptr_t VideoWindowHandle() const override { return FVideoWindow; }

    // The text of a playback failure; names the Debian packages when a decoder is missing.
    [[nodiscard]] static QString PlayErrorText(const QString& aGStreamerText);

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;
    // A file or web address dropped on the player plays as if opened.
    void dragEnterEvent(QDragEnterEvent* aEvent) override;
    void dragMoveEvent(QDragMoveEvent* aEvent) override;
    void dropEvent(QDropEvent* aEvent) override;

private:
    plat::LRESULT HandleMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    [[nodiscard]] bool PostRequest(plat::UINT aMsg, plat::WPARAM aWParam = 0, plat::LPARAM aLParam = 0);
    [[nodiscard]] uint32_t EnableMask() const;
    void UpdateControlsState();
    void SetStatus(int32_t aValue);
    void SetPlaying(bool aValue);
    void PlayAnswered(bool aSuccess);
    void StopAnswered(plat::WPARAM aFlags, bool aSuccess);
    void GraphEvent(plat::WPARAM aCode);
    bool UpdateProgress();
    void ResetProgress();
    void ClearPlaylist();
    void RefreshPlaylistView();
    void LoadPlaylistMarks();
    void RunPendingAction(int32_t aAction);
    void ReleasePending();
    void DrawAudioView();
    void AutoHideTick();
    void ShowPopupMenu(const QPoint& aGlobal);
    void CreatePopupMenu();
    void UpdateMenuChecks();
    void SaveAudioViewer();
    void SaveRenderer();
    void ShowError(const QString& aText);
    void PlaylistFetched(uint32_t aFetchID);
    void VideoKey(int aKey);

    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    std::unique_ptr<TMultiMediaPlayerThread> FThread;
    std::unique_ptr<TMultiMediaSamplerThread> FSamplerThread;
    TPlaylist FPlaylist;
    TAudioTap FTap;
    std::unique_ptr<TAudioViewer> FViewer;
    // The frames the view drew last, kept so that each drawing reuses its room.
    TViewWindow FViewWindow;
    THubAccess* FHub = nullptr;
    // The playlist address fetched last, kept until the next one; answers of older fetches are
    // told apart by their number and dropped.
    std::unique_ptr<TPlaylistFetch> FPlaylistFetch;
    uint32_t FPlaylistFetchID = 0;

    QPointer<TMediaPlayerControls> FMediaControls;
    QPointer<QTreeView> FPlaylistLbx;
    // Observed by the view; owned by the player as a child object.
    TPlaylistModel* FPlaylistModel = nullptr;
    QPointer<TVideoPanel> FVideoPnl;
    QPointer<QMenu> FPopupMenu;
    QPointer<QTimer> FTimer;

    mutable std::recursive_mutex FStatusCS;
    int32_t FStatus = StatusInitialising;
    int32_t FPendingAction = 0;
    QString FPendingText;
    QString FPendingAddress;
    bool FSamplerInit = false;

    std::atomic<uintptr_t> FVideoWindow {0};
    std::atomic<int32_t> FWControlUsed {0};
    std::atomic<uint8_t> FRenderer {0};
    TAudioViewerType FAudioViewerType = TAudioViewerType::avtAmplitudeLine;
    QString FMediaSource;
    QString FContentType;
    QString FErrorText;
    qint64 FMouseMoved = 0;
    QPoint FLastMousePos {-1000, -1000};
    bool FPlaying = false;
    // The last answer was a pause.
    bool FPaused = false;
    bool FLoaded = false;
    bool FDestroying = false;
    bool FShowPlaylist = false;
    bool FMouseOver = true;

    friend class TVideoPanel;
};
