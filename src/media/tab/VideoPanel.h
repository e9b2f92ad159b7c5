#pragma once

#include <functional>

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

// The player's video area: black, holding a native child window that GStreamer draws video into
// (shown only while video plays), and otherwise the audio view's last frame or an error text.
// Reports its mouse and key events to the player. GUI thread.
class TVideoPanel : public QWidget {
public:
    explicit TVideoPanel(QWidget* aParent = nullptr);

    // The native window the video sink draws into.
    [[nodiscard]] uintptr_t SurfaceHandle() const;
    [[nodiscard]] QWidget* Surface() const { return FSurface; }
    void ShowVideo(bool aValue);
    // The frame the audio views draw into, kept from one drawing to the next; a message shown goes.
    [[nodiscard]] QImage& ViewFrame();
    // Repaints the part of the view frame that changed.
    void ViewFrameChanged(const QRegion& aChanged);
    void SetMessage(const QString& aText);
    void Clear();

    std::function<void()> OnDoubleClick, OnResized;
    std::function<void(int aKey)> OnKey;
    std::function<void(const QPoint& aGlobal)> OnContextMenu;
    std::function<void(const QPoint& aPos)> OnMouseMove;

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    QPointer<QWidget> FSurface;
    QImage FFrame;
    QString FMessage;
};
