#pragma once

#include <QPointer>

#include "viewers/FSImage.h"

class QImage;
class QWidget;

// Opens the full-screen view of a picture and draws into it while it shows; the view closes itself
// on a key or a click and is forgotten then. A view still open goes with the launcher.
class TFSImageViewer {
public:
    TFSImageViewer() = default;
    ~TFSImageViewer();
    TFSImageViewer(const TFSImageViewer&) = delete;
    TFSImageViewer& operator=(const TFSImageViewer&) = delete;

    // Shows a new view over the whole screen of aOwner, stretching smoothly with aHQViewer; false
    // when it could not be made.
    bool Execute(QWidget* aOwner, bool aHQViewer = true);
    // The open view's stretching, when one shows.
    void SetHQViewer(bool aValue);
    // Draws aBitmap into the open view; false when none shows or the bitmap is empty.
    bool DrawCustomBitmap(const QImage& aBitmap);
    [[nodiscard]] bool ShowingForm() const;
    [[nodiscard]] TFSImage* Form() const { return FFSImage; }

private:
    QPointer<TFSImage> FFSImage;
};
