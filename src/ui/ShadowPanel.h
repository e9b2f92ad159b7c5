#pragma once

#include <QColor>
#include <QWidget>

// A white box inside a one-pixel border with a drop shadow at its right and bottom, its colours
// taken from the style.
class TShadowPanel : public QWidget {
public:
    explicit TShadowPanel(QWidget* aParent = nullptr);

    QColor BorderColor() const { return FBorderColor; }
    QColor ParentColor() const { return FParentColor; }
    QColor DarkColor() const { return FDarkColor; }
    QColor DarkerColor() const { return FDarkerColor; }
    // The box's inside, white until set.
    QColor Color() const { return FColor; }
    void SetColor(const QColor& aValue);
    // Where children go: inside the border and clear of the shadow.
    QRect ClientRect() const;

    // Each of red, green and blue less round(channel x aFactor), halves away from zero, never
    // below 0.
    [[nodiscard]] static QColor Darken(const QColor& aColor, double aFactor);

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void changeEvent(QEvent* aEvent) override;

private:
    void ComputeColors();

    QColor FBorderColor;
    QColor FParentColor;
    QColor FDarkColor;
    QColor FDarkerColor;
    QColor FColor = Qt::white;
};
