#pragma once

#include <functional>

#include <QSlider>
#include <QStyle>

class QPainter;

// A track bar whose parts (tick marks, channel, thumb) its owner can draw itself.
class TTrackBarEx : public QSlider {
public:
    enum class TTrackBarExItem { tbiTics = 0, tbiChannel = 1, tbiThumb = 2 };
    // aDefaultDraw starts false: the part is drawn by the style only if the handler sets it.
    using TTBCustomDrawEvent =
        std::function<void(TTrackBarEx* aSender, TTrackBarExItem aItem, QPainter& aPainter,
                           const QRect& aRect, QStyle::State aState, bool& aDefaultDraw)>;

    explicit TTrackBarEx(Qt::Orientation aOrientation = Qt::Horizontal, QWidget* aParent = nullptr);

    void SetOnCustomDraw(TTBCustomDrawEvent aHandler);
    bool EraseBkg() const { return FEraseBkg; }
    void SetEraseBkg(bool aValue);

    // The part's rectangle as the style lays it out now.
    [[nodiscard]] QRect ItemRect(TTrackBarExItem aItem) const;

protected:
    // Draws one part; true when the style should draw it. The base asks the owner's handler.
    virtual bool ItemCustomDraw(TTrackBarExItem aItem, QPainter& aPainter, const QRect& aRect,
                                QStyle::State aState);

    void paintEvent(QPaintEvent* aEvent) override;

private:
    TTBCustomDrawEvent FOnCustomDraw;
    bool FEraseBkg = true;
};
