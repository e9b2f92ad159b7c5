#pragma once

#include <cstdint>

#include <QPointer>

#include "broker/downloads/DownloadFormDisplay.h"
#include "shell/DownloadForm.h"

class TImgLibrary;

// Creates, shows, brings forward, flashes and destroys the downloads window for the hub, which
// reaches it as its download form display. One window at a time; closing it frees it.
// User-interface thread.
class TDownloadFormViewer final : public TDownloadFormDisplay {
public:
    // aImgLibrary (observed, may be null) gives the window's button glyphs.
    explicit TDownloadFormViewer(const TImgLibrary* aImgLibrary = nullptr);
    ~TDownloadFormViewer() override;

    // Refused (false) while the window shows; otherwise a new window on aDownloadManager, shown.
    bool Execute(TDownloadAccess& aDownloadManager);
    void BringToFront();
    void HideForm();
    void UpdateTranslation();
    // Flashes the window's taskbar entry when it exists and is not the active window.
    void FlashTaskbarButton();
    [[nodiscard]] bool FormIsShowing() const;
    // The window while it exists.
    [[nodiscard]] TDownloadForm* Form() const { return FDownloadsForm; }
    // Handed to every window the viewer makes (tests open through a fake).
    void SetOpener(TDownloadForm::TOpener aOpener) { FOpener = std::move(aOpener); }

    // The hub's display: the window, or the existing one brought to the front.
    void ShowDownloadForm(TDownloadAccess& aDownloadManager) override;
    void UpdateItemCount(int32_t aCount) override;
    void DestroyForm() override;

private:
    const TImgLibrary* FImgLibrary = nullptr;
    TDownloadForm::TOpener FOpener;
    QPointer<TDownloadForm> FDownloadsForm;
};
