/*
 * Keeps at most one downloads window behind a QPointer, which turns null by itself when the window
 * is deleted, whoever deletes it. Execute builds and fills a new window, ShowDownloadForm chooses
 * between that and raising the one on screen, and the other calls do nothing while no window
 * exists.
 */
#include "shell/DownloadFormViewer.h"

#include <QApplication>

#include "platform/base/SwallowedError.h"
#include "shell/ShellLog.h"

namespace {

constexpr int FlashMs = 2500;

} // namespace

TDownloadFormViewer::TDownloadFormViewer(const TImgLibrary* aImgLibrary) : FImgLibrary(aImgLibrary) {}

TDownloadFormViewer::~TDownloadFormViewer() {
    DestroyForm();
}

// Qt counts a minimised window as visible, so it is brought forward rather than replaced.
bool TDownloadFormViewer::FormIsShowing() const {
    return FDownloadsForm != nullptr && FDownloadsForm->isVisible();
}

bool TDownloadFormViewer::Execute(TDownloadAccess& aDownloadManager) {
    if (FormIsShowing())
        return false;
    // A window put away by HideForm still exists, disabled; it is deleted here so that the new one
    // does not leave it behind.
    DestroyForm();
    // No owner window: the downloads have a taskbar entry of their own and are not kept above
    // the main window.
    FDownloadsForm = new TDownloadForm();
    FDownloadsForm->AfterConstruction();
    if (FOpener)
        FDownloadsForm->SetOpener(FOpener);
    FDownloadsForm->SetDownloadManager(&aDownloadManager, FImgLibrary);
    FDownloadsForm->show();
    return true;
}

void TDownloadFormViewer::ShowDownloadForm(TDownloadAccess& aDownloadManager) {
    if (FormIsShowing())
        BringToFront();
    else
        static_cast<void>(Execute(aDownloadManager));
}

void TDownloadFormViewer::BringToFront() {
    if (FDownloadsForm != nullptr)
        FDownloadsForm->ForcedBringToFront();
}

void TDownloadFormViewer::HideForm() {
    if (FDownloadsForm != nullptr) {
        FDownloadsForm->setEnabled(false);
        FDownloadsForm->hide();
    }
}

void TDownloadFormViewer::DestroyForm() {
    // Deleting null does nothing, so repeated calls are harmless. The deletion is immediate: one
    // of the window's own handlers calling this would return into a destroyed object.
    delete FDownloadsForm.data();
    FDownloadsForm = nullptr;
}

void TDownloadFormViewer::UpdateTranslation() {
    if (FDownloadsForm != nullptr)
        FDownloadsForm->UpdateTranslation();
}

void TDownloadFormViewer::UpdateItemCount(int32_t aCount) {
    if (FDownloadsForm != nullptr)
        FDownloadsForm->UpdateItemCount(aCount);
}

void TDownloadFormViewer::FlashTaskbarButton() {
    if (FDownloadsForm != nullptr && !FDownloadsForm->isActiveWindow())
        QApplication::alert(FDownloadsForm, FlashMs);
}
