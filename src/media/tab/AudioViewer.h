#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include <QColor>
#include <QImage>
#include <QRegion>

#include "media/player/FastFourier.h"
#include "media/player/WaveFormat.h"
#include "media/tab/AudioViewerType.h"

class TAudioSample;

// Draws the audio views of the player into an image: three amplitude views, three spectrum views
// and a level meter per channel, from the sample frames around the playing position. Keeps the
// spectrum history that smooths the bars and LEDs between frames. GUI thread.
class TAudioViewer {
public:
    static constexpr int SpectrumColumns = 40;
    static constexpr int AmplitudeBars = 80;

    // The window [aFirst, aLast] of aSamples for position aPosition: the frames of the last a x 60 ms
    // before it (a: 1 for the channel meters, 2 for the rest); false when there is none.
    [[nodiscard]] static bool FindSampleWindow(std::span<const TAudioSample> aSamples, double aPosition,
                                               double aUnits, uint32_t aSamplesPerSec, int64_t& aFirst,
                                               int64_t& aLast);
    [[nodiscard]] static double WindowUnits(TAudioViewerType aType);

    // A aWidth x aHeight frame of view aType; black when there is nothing to draw.
    [[nodiscard]] QImage Draw(TAudioViewerType aType, std::span<const TAudioSample> aSamples,
                              double aPosition, const TWavInfo& aWavInfo, const TWavInfoExt& aWavInfoExt,
                              int aWidth, int aHeight);
    // The same frame drawn into aFrame, which is kept from call to call: it is made again only at
    // a new size, and the spectrum bars and LEDs draw again only the columns that changed since
    // the frame this viewer drew last into it. Gives the region that changed.
    [[nodiscard]] QRegion Paint(QImage& aFrame, TAudioViewerType aType,
                                std::span<const TAudioSample> aSamples, double aPosition,
                                const TWavInfo& aWavInfo, const TWavInfoExt& aWavInfoExt, int aWidth,
                                int aHeight);
    // The spectrum bars and LEDs start again without smoothing.
    void ResetSpectrumHistory();
    // What column aColumn of the last bars or LEDs shows: the bar's top and its peak line's y, or
    // the lit LEDs and the partly lit one's brightness (1 to 255; 0 for none).
    [[nodiscard]] std::pair<int, int> ShownColumn(int aColumn) const {
        const TColumnPicture& shown = FShownColumns.at(static_cast<size_t>(aColumn));
        return {shown.A, shown.B};
    }

    // LED aLed (0 the lowest) of aLit, a column of lit LEDs of aHeight rows each, with its fill and
    // outline colours changed to the dimmed ones. Drawn without smoothing and apart from its
    // neighbours, a LED holds no colour but those two and black: this gives the pixels of drawing
    // it in the dimmed colours.
    [[nodiscard]] static QImage DimmedLed(const QImage& aLit, int aLed, int aHeight, const QColor& aBrush,
                                          const QColor& aPen, const QColor& aDimmedBrush,
                                          const QColor& aDimmedPen);
    // What each pixel of LED aLed of aLit is, row by row: LedBlack, LedFill or LedOutline.
    enum TLedPixel : uint8_t { LedBlack = 0, LedFill = 1, LedOutline = 2 };
    [[nodiscard]] static std::vector<uint8_t> LedShape(const QImage& aLit, int aLed, int aHeight, QRgb aBrush,
                                                       QRgb aPen);
    // Colours of the views.
    [[nodiscard]] static QColor SpectrumColor(float aF);
    [[nodiscard]] static QColor DarkenColorStrongly(const QColor& aColor);
    [[nodiscard]] static QColor DarkenColorSlightly(const QColor& aColor);
    [[nodiscard]] static QColor ScaleColorChannels(const QColor& aColor, double aFraction);

private:
    using TSamples = std::span<const TAudioSample>;
    void PaintAmplitudeLine(QImage& aImage, TSamples aS, int64_t aFirst, int64_t aLast);
    void PaintAmplitudeSolid(QImage& aImage, TSamples aS, int64_t aFirst, int64_t aLast);
    void PaintAmplitudeBars(QImage& aImage, TSamples aS, int64_t aFirst, int64_t aLast);
    // False when the window is too short for a transform.
    bool Spectrum(TSamples aS, int64_t aFirst, int64_t aLast, int64_t& aN);
    void PaintSpectrumLine(QImage& aImage, int64_t aN);
    // The smoothed value of column aColumn, stored in its history.
    double SpectrumColumn(int aColumn, int64_t aN);
    // Both draw the columns whose picture differs from the last one drawn (all after Forget)
    // and add their rectangles to aChanged.
    void PaintSpectrumBars(QImage& aImage, int64_t aN, std::vector<QRect>& aChanged);
    void PaintSpectrumLeds(QImage& aImage, int64_t aN, std::vector<QRect>& aChanged);
    // The columns' pictures must all be drawn again.
    void Forget();
    // The column pictures of the current size: a bar from the top of the frame down past its bottom
    // edge, and a column of all 60 LEDs lit, each on black.
    void MakeColumnSprites(TAudioViewerType aType, int aWidth, int aHeight);
    void PaintChannels(QImage& aImage, TSamples aS, int64_t aFirst, int64_t aLast, const TWavInfo& aWavInfo,
                       const TWavInfoExt& aWavInfoExt);

    // What a column shows: the bar's top and its peak line's y, or the lit LEDs and the last one's
    // brightness.
    struct TColumnPicture {
        int A = -1, B = -1;
        bool operator==(const TColumnPicture&) const = default;
    };

    TFastFourier FFastFourier;
    std::array<std::array<double, 10>, SpectrumColumns> FPrevColumns {};
    bool FFirstFFTValues = true;
    std::array<TColumnPicture, SpectrumColumns> FShownColumns {};
    std::array<QImage, SpectrumColumns> FColumnSprites;
    // The shape of one LED of each column's picture, for the partly lit one.
    std::array<std::vector<uint8_t>, SpectrumColumns> FLedShapes;
    // The rectangles the columns drew into this time; kept for its room.
    std::vector<QRect> FChangedRows;
    // The frame, view and size the columns above were drawn for.
    qint64 FFrameKey = 0;
    TAudioViewerType FShownType = TAudioViewerType::avtNone;
    QSize FSpriteSize;
    TAudioViewerType FSpriteType = TAudioViewerType::avtNone;
};
