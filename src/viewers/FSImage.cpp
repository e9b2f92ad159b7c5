/*
 * Keeps the unscaled picture in FBitmap and derives what FImage displays from it in one routine,
 * Place. A new bitmap, a changed stretching mode and a resize all go through Place, so they may
 * come in any order. A click or a released key ends in close(), which also deletes the window, so
 * whoever keeps a pointer to it needs a guarded one.
 */
#include "viewers/FSImage.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>

#include "viewers/ImageZoom.h"

TFSImage::TFSImage(QWidget* aOwner)
    : QWidget(aOwner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      FImage(new QLabel(this)) {
    setObjectName(QStringLiteral("FullScreenImage"));
    setAttribute(Qt::WA_DeleteOnClose);
    // White margins, whatever the theme.
    setAttribute(Qt::WA_StyledBackground);
    // The selector matches the object name set above, so the white does not spread to child
    // widgets.
    setStyleSheet(QStringLiteral("#FullScreenImage { background-color: white; }"));
    // Clicks on the picture reach the window, which closes on any click.
    FImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::StrongFocus);
}

bool TFSImage::DrawCustomBitmap(const QImage& aBitmap) {
    if (aBitmap.isNull())
        return false;
    FBitmap = aBitmap;
    Place();
    return true;
}

void TFSImage::SetHQViewer(bool aValue) {
    FHQViewer = aValue;
    Place();
}

QRect TFSImage::PictureRect() const {
    return FImage->geometry();
}

void TFSImage::Place() {
    // SetHQViewer and the first resize can come before a picture has been given.
    if (FBitmap.isNull())
        return;
    const QRect area = FullScreenPlacement(size(), FBitmap.size());
    FImage->setGeometry(area);
    FImage->setPixmap(
        QPixmap::fromImage(FBitmap.scaled(area.size(), Qt::IgnoreAspectRatio, StretchMode(FHQViewer))));
}

void TFSImage::keyPressEvent(QKeyEvent* aEvent) {
    aEvent->accept();
}

void TFSImage::keyReleaseEvent(QKeyEvent* aEvent) {
    aEvent->accept();
    close();
}

void TFSImage::mousePressEvent(QMouseEvent* aEvent) {
    aEvent->accept();
    close();
}

void TFSImage::resizeEvent(QResizeEvent* aEvent) {
    QWidget::resizeEvent(aEvent);
    Place();
}
