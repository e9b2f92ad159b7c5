/*
 * Measures how long TAudioViewer::Draw takes per frame for several view types and sets the LED
 * spectrum against a bare QImage fill with one line. Samples() builds the signal a single time and
 * keeps it in a static, so every view draws the same data. After the run, main looks up the LED
 * and black-frame times by their benchmark names and prints their CPU time ratio; when a filter
 * leaves either out, no ratio is printed.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <QImage>
#include <QPainter>

#include "BenchSupport.h"
#include "media/player/AudioSample.h"
#include "media/player/WaveFormat.h"
#include "media/tab/AudioViewer.h"

// One 1080p frame of each audio view from a second of 16-bit stereo noise and tone, the views'
// 120 ms window around the middle. The reference is the least any frame costs: a 1080p image
// filled black and one line drawn across it.
namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;

TWavInfo StereoFormat() {
    // The fields must agree with the bytes Samples() writes: 2 channels of 16 bits make a block of
    // 4 bytes.
    TWavInfo info;
    info.wFormatTag = WAVE_FORMAT_PCM;
    info.nChannels = 2;
    info.nSamplesPerSec = 44100;
    info.nBlockAlign = 4;
    info.wBitsPerSample = 16;
    return info;
}

const std::vector<TAudioSample>& Samples() {
    static const std::vector<TAudioSample> samples = [] {
        std::vector<uint8_t> bytes(44100 * 4);
        uint32_t noise = 1;
        for (uint32_t i = 0; i < 44100; ++i) {
            // Unsigned arithmetic wraps at 32 bits, and the seed is fixed, so each run gets the
            // same noise.
            noise = noise * 1664525u + 1013904223u;
            // The tone reaches 12000 and the noise, a signed 16-bit value over 8, stays within
            // -4096 to 4095, so the sum fits int16_t without clipping.
            const auto v = static_cast<int16_t>(12000.0 * std::sin(2.0 * M_PI * 440.0 * i / 44100.0) +
                                                static_cast<int16_t>(noise >> 16) / 8);
            for (int c = 0; c < 2; ++c) {
                // Low byte first, the same value in both channels: frame 1, channel 1 lands in
                // bytes 6 and 7.
                bytes[i * 4 + c * 2] = static_cast<uint8_t>(v & 0xFF);
                bytes[i * 4 + c * 2 + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
            }
        }
        return TAudioSample::FramesOfBuffer(bytes, StereoFormat(), TWavInfoExt {}, 0.0);
    }();
    return samples;
}

void BM_AudioViewFrame1080p(benchmark::State& aState) {
    const auto type = static_cast<TAudioViewerType>(aState.range(0));
    TAudioViewer viewer;
    for (auto _ : aState)
        benchmark::DoNotOptimize(
            viewer.Draw(type, Samples(), 0.5, StereoFormat(), TWavInfoExt {}, Width, Height));
}
// TRatioReporter keys times by function name without the argument, so these views overwrite each
// other's entry there. A view that needs a ratio needs a function of its own, as the LED spectrum
// has.
BENCHMARK(BM_AudioViewFrame1080p)
    ->ArgName("view")
    ->Arg(static_cast<int>(TAudioViewerType::avtAmplitudeLine))
    ->Arg(static_cast<int>(TAudioViewerType::avtAmplitudeSolid))
    ->Arg(static_cast<int>(TAudioViewerType::avtAmplitudeBars))
    ->Arg(static_cast<int>(TAudioViewerType::avtSpectrumLine))
    ->Arg(static_cast<int>(TAudioViewerType::avtSpectrumBars))
    ->Arg(static_cast<int>(TAudioViewerType::avtChannels));

// The view of a first start, on its own for the ratio.
void BM_LedSpectrumFrame1080p(benchmark::State& aState) {
    TAudioViewer viewer;
    for (auto _ : aState)
        benchmark::DoNotOptimize(viewer.Draw(TAudioViewerType::avtSpectrumLeds, Samples(), 0.5,
                                             StereoFormat(), TWavInfoExt {}, Width, Height));
}
BENCHMARK(BM_LedSpectrumFrame1080p);

void BM_BlackFrame1080p(benchmark::State& aState) {
    for (auto _ : aState) {
        // Allocating the image is part of the cost timed here: 1920 x 1080 pixels of 4 bytes,
        // about 8.3 MB for each frame.
        QImage image(Width, Height, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setPen(Qt::green);
        painter.drawLine(0, Height / 2, Width - 1, Height / 2);
        painter.end();
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_BlackFrame1080p);

} // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv, TRatioReporter::TClock::CPU, [](const TRatioReporter& aReporter) {
        if (const auto times = aReporter.Times("BM_LedSpectrumFrame1080p", "BM_BlackFrame1080p"))
            std::printf("LED spectrum frame / black frame time ratio: %.2f\n", times->first / times->second);
    });
}
