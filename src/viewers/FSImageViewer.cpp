/*
 * Holds at most one full-screen view through a QPointer, which turns null when the view is
 * deleted, so the view needs no way to report its closing.
 */
#include "viewers/FSImageViewer.h"

#include <QImage>
#include <QScreen>
#include <QWidget>

#include "viewers/FSImage.h"

TFSImageViewer::~TFSImageViewer() {
    delete FFSImage.data();
}

bool TFSImageViewer::Execute(QWidget* aOwner, bool aHQViewer) {
    delete FFSImage.data();
    FFSImage = new TFSImage(aOwner);
    FFSImage->SetHQViewer(aHQViewer);
    // The window is placed on the owner's screen first, so that it goes full screen there.
    if (aOwner != nullptr && aOwner->screen() != nullptr)
        FFSImage->setGeometry(aOwner->screen()->geometry());
    FFSImage->showFullScreen();
    FFSImage->activateWindow();
    FFSImage->setFocus();
    return true;
}

bool TFSImageViewer::DrawCustomBitmap(const QImage& aBitmap) {
    return ShowingForm() && FFSImage->DrawCustomBitmap(aBitmap);
}

void TFSImageViewer::SetHQViewer(bool aValue) {
    if (FFSImage != nullptr)
        FFSImage->SetHQViewer(aValue);
}

bool TFSImageViewer::ShowingForm() const {
    // A closed view is deleted later by the event loop; until then the pointer is still set but
    // the view is hidden.
    return FFSImage != nullptr && FFSImage->isVisible();
}
