#pragma once

#include <QFont>
#include <QString>

#include "core/MailValueHelpers.h"
#include "shell/GDIRoundShape.h"

class QPaintDevice;

// A rounded shape with a one-line caption along the bottom of its inner rectangle, in the contrast
// colour of its background, trimmed with an ellipsis when it is too long. The caption line is as
// high as the tallest letters of the font need, measured whenever the rectangles or the font change.
class TGDIRoundLabel : public TGDIRoundShape {
public:
    explicit TGDIRoundLabel(plat::TCanvas* aDC);

    [[nodiscard]] const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& aValue) { FCaption = aValue; }
    [[nodiscard]] bool ShowCaption() const { return FShowCaption; }
    void SetShowCaption(bool aValue) { FShowCaption = aValue; }
    [[nodiscard]] const QString& FontName() const { return FFontName; }
    void SetFontName(const QString& aValue);
    // In pixels.
    [[nodiscard]] float FontSize() const { return FFontSize; }
    void SetFontSize(float aValue);
    [[nodiscard]] TFontStyles FontStyle() const { return FFontStyle; }
    void SetFontStyle(TFontStyles aValue);
    [[nodiscard]] TColor FontColor() const { return FFontColor; }
    // Nothing when unchanged; the caption takes the contrast colour of the new background.
    void SetBkgColor(TColor aValue) override;

    [[nodiscard]] float TextHeight() const { return FTextHeight; }
    [[nodiscard]] const QRectF& TextRect() const { return FTextRect; }

    // The caption's font for drawing on aDevice, FontSize pixels high whatever the device's density.
    [[nodiscard]] QFont LabelFont(const QPaintDevice& aDevice) const;

protected:
    void UpdateRects() override;
    // Measures the caption line, then places it.
    virtual void UpdateTextHeight();
    virtual void UpdateTextRect();
    void PaintShape(QPainter& aPainter, bool aHighlight) override;
    // The caption, when shown and not empty.
    void PaintCaption(QPainter& aPainter) const;

private:
    QString FCaption;
    bool FShowCaption = true;
    QString FFontName = QStringLiteral("Arial");
    float FFontSize = 11.5f;
    TFontStyles FFontStyle;
    TColor FFontColor = ContrastColor(BkgColor());
    float FTextHeight = 0;
    QRectF FTextRect;
};
