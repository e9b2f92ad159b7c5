/*
 * Times the steps from raw audio bytes to a decibel spectrum. A generated stereo sine is turned
 * into samples and mixed to one value per frame; that array feeds both the player's transform and
 * a reference chosen at compile time. The conversion has a benchmark of its own and is left out of
 * the transform timings. Only the two transforms enter the ratio that main prints.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <vector>

#include "BenchSupport.h"
#include "media/player/AudioSample.h"
#include "media/player/FastFourier.h"
#include "media/player/WaveFormat.h"

#ifdef HAVE_FFTW3
#include <fftw3.h>
#endif

// One spectrum frame of the player's views: 4,096 frames of 16-bit stereo converted to samples,
// their mixed values transformed and turned into decibels. The reference is the same transform in
// FFTW when it is installed, else the textbook DFT.
namespace {

constexpr uint32_t N = 4096;

// Both channels carry the same value, low byte first. Frame i starts at byte i * 4 and channel c
// at c * 2 within it. For i = 1 the value is 1252, or 0x04E4, stored as E4 04 twice.
std::vector<uint8_t> StereoSine() {
    std::vector<uint8_t> bytes(N * 4);
    for (uint32_t i = 0; i < N; ++i) {
        const auto v = static_cast<int16_t>(20000.0 * std::sin(2.0 * M_PI * 440.0 * i / 44100.0));
        for (int c = 0; c < 2; ++c) {
            bytes[i * 4 + c * 2] = static_cast<uint8_t>(v & 0xFF);
            bytes[i * 4 + c * 2 + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
        }
    }
    return bytes;
}

// Has to describe the layout StereoSine writes: two channels of two bytes give the block size of
// 4.
TWavInfo StereoFormat() {
    TWavInfo info;
    info.wFormatTag = WAVE_FORMAT_PCM;
    info.nChannels = 2;
    info.nSamplesPerSec = 44100;
    info.nBlockAlign = 4;
    info.wBitsPerSample = 16;
    return info;
}

// The transform benchmarks read N entries from the result by index, so the conversion must yield
// one sample for each of the 4,096 frames.
std::vector<double> MixedValues() {
    const auto samples = TAudioSample::FramesOfBuffer(StereoSine(), StereoFormat(), TWavInfoExt {}, 0.0);
    std::vector<double> mixed;
    for (const TAudioSample& s : samples)
        mixed.push_back(s.Mixed());
    return mixed;
}

void BM_FrameConversion(benchmark::State& aState) {
    const auto bytes = StereoSine();
    for (auto _ : aState)
        benchmark::DoNotOptimize(TAudioSample::FramesOfBuffer(bytes, StereoFormat(), TWavInfoExt {}, 0.0));
}
BENCHMARK(BM_FrameConversion);

void BM_FastFourier4096(benchmark::State& aState) {
    const auto mixed = MixedValues();
    TFastFourier fourier;
    for (auto _ : aState) {
        // Size and input are set again in every round, so the timing covers filling, transforming
        // and the decibel step, as it does in the reference.
        fourier.SetNumSamples(N);
        for (uint32_t i = 0; i < N; ++i)
            fourier.SetInBuffer(i, {mixed[i], 0.0});
        fourier.fft();
        fourier.CalcDbSamples();
        benchmark::DoNotOptimize(fourier.MaxDbSample());
    }
}
BENCHMARK(BM_FastFourier4096);

#ifdef HAVE_FFTW3
void BM_FFTW4096(benchmark::State& aState) {
    const auto mixed = MixedValues();
    auto* in = fftw_alloc_complex(N);
    auto* out = fftw_alloc_complex(N);
    // The sign that matches the player's positive exponent.
    fftw_plan plan = fftw_plan_dft_1d(N, in, out, FFTW_BACKWARD, FFTW_ESTIMATE);
    // Half the bins are enough: with real input, bin N - i mirrors bin i and has the same
    // magnitude.
    std::vector<double> db(N / 2);
    for (auto _ : aState) {
        for (uint32_t i = 0; i < N; ++i) {
            in[i][0] = mixed[i];
            in[i][1] = 0.0;
        }
        fftw_execute(plan);
        for (uint32_t i = 0; i < N / 2; ++i) {
            const double m = std::hypot(out[i][0], out[i][1]);
            // A magnitude of 100 gives 40 dB. Zero is caught first, since its logarithm would be
            // minus infinity.
            db[i] = m > 0 ? 20.0 * std::log10(m) : 0.0;
        }
        benchmark::DoNotOptimize(db.data());
    }
    fftw_destroy_plan(plan);
    fftw_free(in);
    fftw_free(out);
}
BENCHMARK(BM_FFTW4096);
#else
void BM_TextbookDFT4096(benchmark::State& aState) {
    const auto mixed = MixedValues();
    std::vector<double> db(N / 2);
    for (auto _ : aState) {
        for (uint32_t m = 0; m < N / 2; ++m) {
            double re = 0;
            double im = 0;
            for (uint32_t k = 0; k < N; ++k) {
                // Reducing m * k modulo N drops whole turns, which leaves sine and cosine
                // unchanged and keeps the angle below 2 pi: m = 3 and k = 2000 give 6000, reduced
                // to 1904.
                const double a = 2.0 * M_PI * static_cast<double>((uint64_t(m) * k) % N) / N;
                re += mixed[k] * std::cos(a);
                im += mixed[k] * std::sin(a);
            }
            const double mag = std::hypot(re, im);
            db[m] = mag > 0 ? 20.0 * std::log10(mag) : 0.0;
        }
        benchmark::DoNotOptimize(db.data());
    }
}
BENCHMARK(BM_TextbookDFT4096);
#endif

} // namespace

int main(int argc, char** argv) {
#ifdef HAVE_FFTW3
    // The name must match the reference registered under the same macro, or there is no time to
    // compare with.
    const char* reference = "BM_FFTW4096";
#else
    const char* reference = "BM_TextbookDFT4096";
#endif
    return RunWithRatios(
        argc, argv, TRatioReporter::TClock::CPU, [reference](const TRatioReporter& aReporter) {
            if (const auto times = aReporter.Times("BM_FastFourier4096", reference))
                std::printf("TFastFourier / %s time ratio: %.2f\n", reference, times->first / times->second);
        });
}
