#pragma once

#include <array>

#include <QImage>
#include <QPointer>

#include "shell/PageContents.h"
#include "shell/PanelCommands.h"
#include "shell/TabContentsPanel.h"

class TMultiMediaPlayer;

// The media player tab (page type 15): one player filling the tab. Forwards the shell's opens,
// stop and close to it, shows its state in the tab (busy while a request waits, the media's name
// as caption, a speaker turning beside it while media play) and switches full screen, hiding the tabs and,
// after a second without mouse movement, the control bar. GUI thread.
class TMediaPlayerPanel final : public TTabContentsPanel, public TPageContents, public TPanelCommands {
    Q_OBJECT

public:
    explicit TMediaPlayerPanel(QWidget* aParent = nullptr);
    ~TMediaPlayerPanel() override;

    [[nodiscard]] TMultiMediaPlayer* Player() const { return FMediaPlayer; }

    // TTabContentsPanel.
    void AfterCreation() override;
    void CheckParameters() override;
    [[nodiscard]] bool CloseQuery(bool aMustClose) override;
    [[nodiscard]] bool OpenURI(const QString& aURI, bool aLoadInitByUser) override;
    bool SwitchToFullScreen(int32_t aAction) override;
    void UpdateTranslation() override;
    void UpdateCfg() override;
    void SetFocusedComponent() override;
    void SetDownloadManager(THubAccess* aValue) override;
    // Also turns the speaker one frame.
    bool IncWaitStatus() override;
    // The speaker's current frame while media play; nothing otherwise.
    [[nodiscard]] bool DrawSecondaryIcon(plat::TCanvas& aDC, int32_t aPageID, const plat::RECT& aRect,
                                         const plat::RECT& aClipRect) override;
    [[nodiscard]] bool Playing() const { return FPlaying; }
    [[nodiscard]] int32_t SpeakerFrame() const { return FPlayingStatus; }

    // TPanelCommands: the main window's full-screen switch and Esc reach the player's own.
    [[nodiscard]] bool RunPanelCommand(TBrowserCommand aCommand, int32_t aParam) override;

    // TPageContents.
    [[nodiscard]] QString URI() const override;
    [[nodiscard]] QString TabCaption(int32_t aPageID) const override;
    void SetContentType(const QString& aValue) override;
    [[nodiscard]] bool LoadFromPlaylist(const QString& aPlaylist, const QString& aAddress) override;
    void Stop() override;

protected:
    void CreateObjects() override;
    void LoadImages() override;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    static constexpr int32_t SpeakerFrameCount = 3;

    void SetPlaying(bool aValue);

    TMultiMediaPlayer* FMediaPlayer = nullptr;
    std::array<QImage, SpeakerFrameCount> SpeakerPics;
    bool FPlaying = false;
    int32_t FPlayingStatus = 0;
};
