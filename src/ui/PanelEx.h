#pragma once

#include <functional>

#include <QColor>
#include <QWidget>

class QPainter;

// A flat panel: it paints only its fill colour (no caption, bevel or border), and its owner can
// draw it instead, skip painting, or leave it see-through.
class TPanelEx : public QWidget {
public:
    // Clearing aDefaultDraw leaves the panel as the handler drew it.
    using TPanelExCustomDrawEvent =
        std::function<void(TPanelEx* aSender, QPainter& aPainter, bool& aDefaultDraw)>;

    explicit TPanelEx(QWidget* aParent = nullptr);

    // False: nothing is erased before painting, so whatever was there shows through unpainted parts.
    bool EraseBkg() const { return FEraseBkg; }
    void SetEraseBkg(bool aValue);
    bool SkipPaint() const { return FSkipPaint; }
    void SetSkipPaint(bool aValue);
    // A transparent panel paints nothing at all: its parent shows through.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool aValue);
    // The fill colour; the style's window colour until set.
    QColor Color() const;
    void SetColor(const QColor& aValue);
    void SetOnCustomDraw(TPanelExCustomDrawEvent aHandler) { FOnCustomDraw = std::move(aHandler); }

protected:
    void paintEvent(QPaintEvent* aEvent) override;

private:
    void ApplyBackgroundAttributes();

    TPanelExCustomDrawEvent FOnCustomDraw;
    QColor FColor;
    bool FEraseBkg = true;
    bool FSkipPaint = false;
    bool FTransparent = false;
};
