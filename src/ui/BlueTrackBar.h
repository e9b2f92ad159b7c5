#pragma once

#include <QImage>

#include "ui/TrackBarEx.h"

// A track bar drawn from three images over a blue groove: a thumb, and a plus and a minus sign at
// the channel's ends. Without the thumb image the style's thumb is drawn; without both signs the
// style's channel. The images replace the owner's drawing handler.
class TBlueTrackBar : public TTrackBarEx {
public:
    explicit TBlueTrackBar(Qt::Orientation aOrientation = Qt::Horizontal, QWidget* aParent = nullptr);

    const QImage& ThumbBitmap() const { return FThumbBtm; }
    void SetThumbBitmap(const QImage& aValue);
    const QImage& PlusBitmap() const { return FPlusBtm; }
    void SetPlusBitmap(const QImage& aValue);
    const QImage& MinusBitmap() const { return FMinusBtm; }
    void SetMinusBitmap(const QImage& aValue);

    // The groove's three lines: light, dark, light blue.
    static constexpr QRgb GrooveLight = 0xFFCFD9F6;
    static constexpr QRgb GrooveDark = 0xFF2446AB;

protected:
    bool ItemCustomDraw(TTrackBarExItem aItem, QPainter& aPainter, const QRect& aRect,
                        QStyle::State aState) override;

private:
    QImage FThumbBtm;
    QImage FPlusBtm;
    QImage FMinusBtm;
    int FGrooveY = 0;
};
