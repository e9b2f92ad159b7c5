#pragma once

#include <QImage>
#include <QWidget>

class QLabel;

// A picture alone on a white, borderless, top-most window that covers the screen, scaled to fit
// with its proportions kept, smoothly or, when high quality is off, by plain pixel stretching. Any
// key released or a click closes it; it deletes itself then.
class TFSImage : public QWidget {
    Q_OBJECT

public:
    explicit TFSImage(QWidget* aOwner = nullptr);

    // Places and draws aBitmap; false for an empty one.
    bool DrawCustomBitmap(const QImage& aBitmap);
    // Smooth stretching (the default) or plain; the picture shown is drawn again.
    void SetHQViewer(bool aValue);
    [[nodiscard]] bool HQViewer() const { return FHQViewer; }
    // Where the picture is shown, in the window's coordinates.
    [[nodiscard]] QRect PictureRect() const;

protected:
    void keyReleaseEvent(QKeyEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    void Place();

    QLabel* FImage = nullptr;
    QImage FBitmap;
    bool FHQViewer = true;
};
