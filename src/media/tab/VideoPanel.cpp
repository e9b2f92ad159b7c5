/*
 * Shows one of three things in the player's video area: the native surface the video sink draws
 * into, the frame of an audio view, or a message. The surface is a child that covers the whole
 * panel when shown, while frame and message are painted by the panel itself. An audio view draws
 * into the image from ViewFrame and then names the changed part to ViewFrameChanged. Mouse events
 * of panel and surface end in the same handlers, which pass them to the callbacks that are set.
 */
#include "media/tab/VideoPanel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

// A window Qt never paints, so that what the video sink draws stays.
class TVideoSurface : public QWidget {
public:
    // The surface gets a native window of its own without forcing its parents to become native.
    // Painting on screen, together with the null paint engine and the empty paintEvent, keeps Qt's
    // backing store out of it. Mouse tracking is needed for moves without a pressed button to
    // reach the panel's event filter.
    explicit TVideoSurface(QWidget* aParent) : QWidget(aParent) {
        setObjectName(QStringLiteral("VideoSurface"));
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_DontCreateNativeAncestors);
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
    }
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    void paintEvent(QPaintEvent* /*aEvent*/) override {}
};

} // namespace

TVideoPanel::TVideoPanel(QWidget* aParent) : QWidget(aParent) {
    setObjectName(QStringLiteral("VideoPnl"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // Qt clears nothing behind an opaque widget, so paintEvent must cover each pixel of the region
    // it is given.
    setAttribute(Qt::WA_OpaquePaintEvent);
    FSurface = new TVideoSurface(this);
    FSurface->installEventFilter(this);
    FSurface->hide();
}

uintptr_t TVideoPanel::SurfaceHandle() const {
    return FSurface != nullptr ? static_cast<uintptr_t>(FSurface->winId()) : 0;
}

void TVideoPanel::ShowVideo(bool aValue) {
    if (FSurface == nullptr)
        return;
    FSurface->setGeometry(rect());
    FSurface->setVisible(aValue);
    update();
}

// The image is null at first and again after SetMessage or Clear, so the caller must be ready to
// create it. Drawing into it repaints nothing by itself.
QImage& TVideoPanel::ViewFrame() {
    if (!FMessage.isEmpty()) {
        FMessage.clear();
        update();
    }
    return FFrame;
}

void TVideoPanel::ViewFrameChanged(const QRegion& aChanged) {
    if (!aChanged.isEmpty())
        update(aChanged);
}

void TVideoPanel::SetMessage(const QString& aText) {
    FMessage = aText;
    FFrame = QImage();
    update();
}

void TVideoPanel::Clear() {
    FFrame = QImage();
    FMessage.clear();
    update();
}

void TVideoPanel::paintEvent(QPaintEvent* aEvent) {
    QPainter painter(this);
    // Only what changed, a rectangle at a time: the audio views repaint a few columns of a large
    // frame, and their bounding rectangle would copy much that did not change.
    for (const QRect& area : aEvent->region()) {
        // The frame is drawn unscaled from the top left corner. With a frame 100 wide and an area
        // from 0 to 199, framed is the left half: the area is filled black and the half drawn over
        // it. An area wholly inside the frame skips the fill.
        const QRect framed = FFrame.isNull() ? QRect() : area & FFrame.rect();
        if (framed != area)
            painter.fillRect(area, Qt::black);
        if (!framed.isEmpty())
            painter.drawImage(framed.topLeft(), FFrame, framed);
    }
    if (!FMessage.isEmpty()) {
        painter.setPen(Qt::white);
        painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, FMessage);
    }
}

void TVideoPanel::resizeEvent(QResizeEvent* aEvent) {
    QWidget::resizeEvent(aEvent);
    if (FSurface != nullptr)
        FSurface->setGeometry(rect());
    if (OnResized)
        OnResized();
}

void TVideoPanel::mouseDoubleClickEvent(QMouseEvent* aEvent) {
    QWidget::mouseDoubleClickEvent(aEvent);
    if (aEvent->button() == Qt::LeftButton && OnDoubleClick)
        OnDoubleClick();
}

void TVideoPanel::mouseReleaseEvent(QMouseEvent* aEvent) {
    QWidget::mouseReleaseEvent(aEvent);
    if (aEvent->button() == Qt::RightButton && OnContextMenu)
        OnContextMenu(aEvent->globalPosition().toPoint());
}

void TVideoPanel::mouseMoveEvent(QMouseEvent* aEvent) {
    QWidget::mouseMoveEvent(aEvent);
    if (OnMouseMove)
        OnMouseMove(aEvent->position().toPoint());
}

void TVideoPanel::keyPressEvent(QKeyEvent* aEvent) {
    // Other keys go to QWidget, which ignores them, so that they travel on to the parent.
    if (OnKey && (aEvent->key() == Qt::Key_Escape || aEvent->key() == Qt::Key_Space)) {
        OnKey(aEvent->key());
        return;
    }
    QWidget::keyPressEvent(aEvent);
}

bool TVideoPanel::eventFilter(QObject* aWatched, QEvent* aEvent) {
    // The video window covers the panel while video plays: its mouse events are the panel's.
    if (aWatched == FSurface) {
        // The surface has the panel's geometry, so its positions hold for the panel without
        // conversion. Returning true ends the event there, otherwise it could reach the panel a
        // second time through its parent chain.
        switch (aEvent->type()) {
        case QEvent::MouseButtonDblClick:
            mouseDoubleClickEvent(static_cast<QMouseEvent*>(aEvent));
            return true;
        case QEvent::MouseButtonRelease:
            mouseReleaseEvent(static_cast<QMouseEvent*>(aEvent));
            return true;
        case QEvent::MouseMove:
            mouseMoveEvent(static_cast<QMouseEvent*>(aEvent));
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(aWatched, aEvent);
}
