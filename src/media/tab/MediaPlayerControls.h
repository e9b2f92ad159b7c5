#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include <QPointer>
#include <QString>
#include <QWidget>

class QSlider;
class QToolButton;
class TSimpleProgressBar;

// The player's control bar: open file, open address, play, pause, stop, previous, next, full
// screen, playlist and configuration buttons, a volume and a balance slider and the seek bar. It
// owns no playback: it raises events and the player sets what is enabled and where the sliders
// and the seek bar stand. GUI thread.
class TMediaPlayerControls : public QWidget {
public:
    enum TButton : int32_t {
        Play,
        Pause,
        Stop,
        Next,
        Prev,
        OpenFile,
        OpenURI,
        FullScreen,
        Configuration,
        Playlist,
        ButtonCount
    };
    // The bits of EnableControls.
    static constexpr uint32_t PlayBit = 1u << 0, PauseBit = 1u << 1, StopBit = 1u << 2, NextBit = 1u << 3,
                              PrevBit = 1u << 4, OpenFileBit = 1u << 5, OpenURIBit = 1u << 6,
                              FullScreenBit = 1u << 7, ConfigurationBit = 1u << 8, ProgressBit = 1u << 9,
                              VolumeBit = 1u << 10, BalanceBit = 1u << 11;
    enum TFileType : int32_t { FileType_Media = 0, FileType_PlayList = 1, FileType_Any = 2 };

    explicit TMediaPlayerControls(QWidget* aParent = nullptr);

    void EnableControls(uint32_t aEnableMask);
    [[nodiscard]] bool IsEnabled(TButton aButton) const;
    [[nodiscard]] QToolButton* Button(TButton aButton) const;
    [[nodiscard]] TSimpleProgressBar* ProgressBar() const { return FProgressBar; }

    [[nodiscard]] int32_t ProgressMax() const;
    void SetProgressDisplay(int32_t aSeconds, int32_t aTotalSeconds, int32_t aPosition);
    void SetCanChangeProgPos(bool aValue);
    void SetVolumenPos(int32_t aPercent);
    [[nodiscard]] int32_t VolumenPos() const;
    void SetBalancePos(int32_t aValue);
    [[nodiscard]] bool ShowPlaylist() const;
    void SetShowPlaylist(bool aValue);
    // The sliders stay disabled without audio.
    void SetHasAudio(bool aValue);
    void LoadImages();
    void UpdateTranslation();

    // The open-file dialog's filter: media, playlists, all files.
    [[nodiscard]] static QString FileFilter();
    // The type of a filter chosen in that dialog.
    [[nodiscard]] static TFileType FileTypeOfFilter(const QString& aFilter);

    // The last file chosen and its filter's type; the last address and its type (0 stream).
    QString FileName;
    TFileType FileType = FileType_Any;
    QString URI;
    int32_t URIType = 0;

    std::function<void()> OnPlayClick, OnPauseClick, OnStopClick, OnNextClick, OnPrevClick, OnOpenFileClick,
        OnOpenURIClick, OnFullScreenClick, OnConfigurationClick, OnPlaylistClick;
    std::function<void(int32_t)> OnProgressChange, OnVolumenChange, OnBalanceChange;

private:
    void Clicked(TButton aButton);
    void AskFile();
    void AskURI();

    std::array<QPointer<QToolButton>, ButtonCount> FButtons;
    QPointer<QSlider> FVolumenBar;
    QPointer<QSlider> FBalanceBar;
    QPointer<TSimpleProgressBar> FProgressBar;
    bool FHasAudio = true;
    // No event while the player sets the bar's state.
    bool FUpdatingState = true;
};
