#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <QColor>
#include <QImage>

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
    [[nodiscard]] static bool FindSampleWindow(const std::vector<TAudioSample>& aSamples, double aPosition,
                                               double aUnits, uint32_t aSamplesPerSec, int64_t& aFirst,
                                               int64_t& aLast);
    [[nodiscard]] static double WindowUnits(TAudioViewerType aType);

    // A aWidth x aHeight frame of view aType; black when there is nothing to draw.
    [[nodiscard]] QImage Draw(TAudioViewerType aType, const std::vector<TAudioSample>& aSamples,
                              double aPosition, const TWavInfo& aWavInfo, const TWavInfoExt& aWavInfoExt,
                              int aWidth, int aHeight);
    // The spectrum bars and LEDs start again without smoothing.
    void ResetSpectrumHistory();

    // Colours of the views.
    [[nodiscard]] static QColor SpectrumColor(float aF);
    [[nodiscard]] static QColor DarkenColorStrongly(const QColor& aColor);
    [[nodiscard]] static QColor DarkenColorSlightly(const QColor& aColor);
    [[nodiscard]] static QColor ScaleColorChannels(const QColor& aColor, double aFraction);

private:
    using TSamples = std::vector<TAudioSample>;
    void PaintAmplitudeLine(QImage& aImage, const TSamples& aS, int64_t aFirst, int64_t aLast);
    void PaintAmplitudeSolid(QImage& aImage, const TSamples& aS, int64_t aFirst, int64_t aLast);
    void PaintAmplitudeBars(QImage& aImage, const TSamples& aS, int64_t aFirst, int64_t aLast);
    // False when the window is too short for a transform.
    bool Spectrum(const TSamples& aS, int64_t aFirst, int64_t aLast, int64_t& aN);
    void PaintSpectrumLine(QImage& aImage, int64_t aN);
    // The smoothed value of column aColumn, stored in its history.
    double SpectrumColumn(int aColumn, int64_t aN);
    void PaintSpectrumBars(QImage& aImage, int64_t aN);
    void PaintSpectrumLeds(QImage& aImage, int64_t aN);
    void PaintChannels(QImage& aImage, const TSamples& aS, int64_t aFirst, int64_t aLast,
                       const TWavInfo& aWavInfo, const TWavInfoExt& aWavInfoExt);

    TFastFourier FFastFourier;
    std::array<std::array<double, 10>, SpectrumColumns> FPrevColumns {};
    bool FFirstFFTValues = true;
};
