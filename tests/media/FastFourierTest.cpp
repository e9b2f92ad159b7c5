/*
 * Checks the Fourier transform against a slow sum written straight from the definition and against
 * inputs whose spectrum is known beforehand. Fill sets the size and the input; a transform reads
 * the input array and writes the output array, and CalcDbSamples then turns the first half of the
 * output into decibels with their minimum, maximum and average. The steps have to run in that
 * order, because each one works on what the step before left in the same object.
 */
#include <cmath>
#include <complex>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "media/player/FastFourier.h"

namespace {

constexpr double Tol = 1e-9;

void Fill(TFastFourier& aFourier, const std::vector<TComplex>& aInput) {
    // The size comes first, because a write outside the current arrays is ignored.
    aFourier.SetNumSamples(static_cast<uint32_t>(aInput.size()));
    for (size_t i = 0; i < aInput.size(); ++i)
        aFourier.SetInBuffer(static_cast<int64_t>(i), aInput[i]);
}

// The transform written out from its definition, with the positive exponent the views use.
std::vector<std::complex<double>> Reference(const std::vector<TComplex>& aInput) {
    const size_t n = aInput.size();
    std::vector<std::complex<double>> out(n);
    // m * k is reduced modulo n before it becomes an angle, which keeps it under one full turn and
    // the rounding error small: with n = 8, m = 3 and k = 5, 15 % 8 leaves 7 / 8 of a turn.
    for (size_t m = 0; m < n; ++m)
        for (size_t k = 0; k < n; ++k)
            out[m] += std::complex<double>(aInput[k].Real, aInput[k].imag) *
                      std::polar(1.0, 2.0 * M_PI * static_cast<double>(m * k % n) / static_cast<double>(n));
    return out;
}

std::vector<TComplex> Pseudorandom(size_t aCount) {
    std::vector<TComplex> values(aCount);
    uint32_t seed = 12345;
    for (TComplex& v : values) {
        seed = seed * 1103515245u + 12345u;
        // Fifteen bits give 0 to 32767, so the value lies from -0.5 up to just under 0.5.
        v.Real = static_cast<double>(seed >> 16 & 0x7FFF) / 32768.0 - 0.5;
        seed = seed * 1103515245u + 12345u;
        v.imag = static_cast<double>(seed >> 16 & 0x7FFF) / 32768.0 - 0.5;
    }
    return values;
}

// aFourier's forward transform of aInput against the definition's.
void ExpectTheDefinitionsTransform(TFastFourier& aFourier, const std::vector<TComplex>& aInput) {
    const size_t n = aInput.size();
    Fill(aFourier, aInput);
    aFourier.fft();
    const auto expected = Reference(aInput);
    // The allowed error grows with n, as each bin sums n terms; for 4096 it is about 4.1e-5.
    for (size_t m = 0; m < n; ++m) {
        EXPECT_NEAR(aFourier.GetOutBuffer(static_cast<int64_t>(m)).Real, expected[m].real(), 1e-8 * n);
        EXPECT_NEAR(aFourier.GetOutBuffer(static_cast<int64_t>(m)).imag, expected[m].imag(), 1e-8 * n);
    }
}

TEST(FastFourierTest, ForwardTransformMatchesTheDefinitionForEverySize) {
    for (size_t n : {2u, 4u, 8u, 64u, 512u, 4096u}) {
        SCOPED_TRACE(n);
        TFastFourier fourier;
        ExpectTheDefinitionsTransform(fourier, Pseudorandom(n));
    }
}

// The view keeps one transform and changes its size with the stream's rate: the tables of each size
// are made anew.
TEST(FastFourierTest, OneTransformResizedMatchesTheDefinitionAtEachSize) {
    TFastFourier fourier;
    // The sizes go down and up again, so tables left over from another size would show.
    for (size_t n : {4096u, 8u, 512u, 2u}) {
        SCOPED_TRACE(n);
        ExpectTheDefinitionsTransform(fourier, Pseudorandom(n));
    }
}

// A real input transformed through half the size gives the whole transform of the definition, the
// imaginary parts of the input left out.
TEST(FastFourierTest, RealInputMatchesTheDefinitionForEverySize) {
    TFastFourier fourier;
    for (size_t n : {2u, 4u, 8u, 16u, 512u, 4096u, 64u}) {
        SCOPED_TRACE(n);
        std::vector<TComplex> input = Pseudorandom(n);
        // The object gets the random imaginary parts, while the input for the reference has them
        // zeroed below. The results agree only if RealFFT ignores them.
        Fill(fourier, input);
        for (TComplex& value : input)
            value.imag = 0.0;
        fourier.RealFFT();
        const auto expected = Reference(input);
        for (size_t m = 0; m < n; ++m) {
            EXPECT_NEAR(fourier.GetOutBuffer(static_cast<int64_t>(m)).Real, expected[m].real(), 1e-8 * n)
                << m;
            EXPECT_NEAR(fourier.GetOutBuffer(static_cast<int64_t>(m)).imag, expected[m].imag(), 1e-8 * n)
                << m;
        }
    }
}

// Decibels of the magnitude, also where its square leaves double's range: a value so small or so
// large that only the magnitude itself can be represented.
TEST(FastFourierTest, DecibelsFollowTheMagnitudeOverDoublesWholeRange) {
    // The square of 1e-170 underflows to zero and that of 1e200 overflows, yet both magnitudes
    // have plain decibel values, -3400 and 4000. Zero, NaN and infinity have no finite one and are
    // expected as 0.
    const struct {
        TComplex Value;
        double Expected;
    } cases[] = {
        {{3.0, 4.0}, 20.0 * std::log10(5.0)},
        {{-0.001, 0.0}, -60.0},
        {{1e-170, 0.0}, -3400.0},
        {{3e-200, 4e-200}, 20.0 * (std::log10(5.0) - 200.0)},
        {{1e200, 0.0}, 4000.0},
        {{0.0, -2e300}, 20.0 * (std::log10(2.0) + 300.0)},
        {{0.0, 0.0}, 0.0},
        {{std::nan(""), 1.0}, 0.0},
        {{HUGE_VAL, 0.0}, 0.0},
    };
    TFastFourier fourier;
    // There is one decibel value for every two samples, so twice the number of cases leaves room
    // for each. No transform runs here; the output is set directly.
    fourier.SetNumSamples(2 * std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        fourier.SetOutBuffer(static_cast<int64_t>(i), cases[i].Value);
    fourier.CalcDbSamples();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NEAR(fourier.GetDbSample(static_cast<int64_t>(i)), cases[i].Expected,
                    1e-9 * (1.0 + std::fabs(cases[i].Expected)))
            << i;
}

TEST(FastFourierTest, ImpulseGivesAFlatSpectrumAtZeroDecibels) {
    TFastFourier fourier;
    std::vector<TComplex> input(8);
    input[0] = {1.0, 0.0};
    Fill(fourier, input);
    fourier.fft();
    fourier.CalcDbSamples();
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(fourier.GetOutBuffer(i).Real, 1.0, Tol);
        EXPECT_NEAR(fourier.GetOutBuffer(i).imag, 0.0, Tol);
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(fourier.GetDbSample(i), 0.0, Tol);
    EXPECT_EQ(fourier.MinIdx(), 0);
    EXPECT_EQ(fourier.MaxIdx(), 0);
}

TEST(FastFourierTest, ConstantInputPutsEverythingInTheFirstBin) {
    TFastFourier fourier;
    Fill(fourier, {{1, 0}, {1, 0}, {1, 0}, {1, 0}});
    fourier.fft();
    fourier.CalcDbSamples();
    EXPECT_NEAR(fourier.GetOutBuffer(0).Real, 4.0, Tol);
    for (int i = 1; i < 4; ++i)
        EXPECT_NEAR(std::hypot(fourier.GetOutBuffer(i).Real, fourier.GetOutBuffer(i).imag), 0.0, Tol);
    EXPECT_NEAR(fourier.GetDbSample(0), 20.0 * std::log10(4.0), Tol);
    // Bin 1 has magnitude zero and reads 0 dB instead of minus infinity, which makes it the
    // minimum.
    EXPECT_EQ(fourier.GetDbSample(1), 0.0);
    EXPECT_EQ(fourier.MaxIdx(), 0);
    EXPECT_EQ(fourier.MinIdx(), 1);
    // Four samples give two decibel values, 12.04 and 0, but the average is 12.04 and not 6.02:
    // the empty bin does not pull it down.
    EXPECT_NEAR(fourier.AvgDbSample(), 20.0 * std::log10(4.0), Tol);
    EXPECT_NEAR(fourier.DbRange(), 20.0 * std::log10(4.0), Tol);
}

TEST(FastFourierTest, SizesThatAreNoPowerOfTwoLeaveTheOutputAlone) {
    TFastFourier fourier;
    Fill(fourier, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}});
    // A marker that both forward transforms must leave as it is; the inverse then divides it by 6,
    // giving 2 and -1.
    fourier.SetOutBuffer(2, {12.0, -6.0});
    fourier.fft();
    fourier.RealFFT();
    EXPECT_EQ(fourier.GetOutBuffer(2).Real, 12.0);
    EXPECT_EQ(fourier.GetOutBuffer(2).imag, -6.0);
    fourier.ifft(); // still divides by N
    EXPECT_EQ(fourier.GetOutBuffer(2).Real, 2.0);
    EXPECT_EQ(fourier.GetOutBuffer(2).imag, -1.0);
}

TEST(FastFourierTest, OneSampleHasNoDecibelValues) {
    TFastFourier fourier;
    Fill(fourier, {{3, 0}});
    fourier.fft();
    fourier.CalcDbSamples();
    // A single sample is not transformed: the output stays 0 and does not take the input's 3. Half
    // of one sample leaves no decibel value, so the statistics read 0.
    EXPECT_EQ(fourier.GetOutBuffer(0).Real, 0.0);
    EXPECT_EQ(fourier.AvgDbSample(), 0.0);
    EXPECT_EQ(fourier.MinDbSample(), 0.0);
    EXPECT_EQ(fourier.MaxDbSample(), 0.0);
    EXPECT_EQ(fourier.DbRange(), 0.0);
}

TEST(FastFourierTest, InverseOfTheForwardTransformGivesTheInputBack) {
    const std::vector<TComplex> input = Pseudorandom(256);
    TFastFourier fourier;
    Fill(fourier, input);
    fourier.fft();
    // The inverse reads the input array, so the spectrum has to be copied back there first.
    for (int i = 0; i < 256; ++i)
        fourier.SetInBuffer(i, fourier.GetOutBuffer(i));
    fourier.ifft();
    for (int i = 0; i < 256; ++i) {
        EXPECT_NEAR(fourier.GetOutBuffer(i).Real, input[static_cast<size_t>(i)].Real, 1e-12);
        EXPECT_NEAR(fourier.GetOutBuffer(i).imag, input[static_cast<size_t>(i)].imag, 1e-12);
    }
}

TEST(FastFourierTest, SingleFrequencyEqualsThatBinOfTheTransform) {
    const std::vector<TComplex> input = Pseudorandom(64);
    for (uint16_t f : {0, 1, 5, 32, 63}) {
        SCOPED_TRACE(f);
        TFastFourier fourier;
        Fill(fourier, input);
        fourier.fft();
        // The bin is saved first because CalcFrequency puts its result in output 0, which for f =
        // 0 is the very bin compared.
        const TComplex bin = fourier.GetOutBuffer(f);
        fourier.CalcFrequency(f);
        EXPECT_NEAR(fourier.GetOutBuffer(0).Real, bin.Real, 1e-9);
        EXPECT_NEAR(fourier.GetOutBuffer(0).imag, bin.imag, 1e-9);
    }
}

TEST(FastFourierTest, AccessOutsideTheArraysReadsZeroAndWritesNothing) {
    TFastFourier fourier;
    EXPECT_EQ(fourier.GetInBuffer(0).Real, 0.0);
    fourier.SetNumSamples(4);
    fourier.SetInBuffer(4, {9, 9});
    fourier.SetInBuffer(-1, {9, 9});
    // Four samples have two decibel values, at 0 and 1, so index 2 is outside while index 1
    // further down is not.
    fourier.SetDbSample(2, 5.0);
    EXPECT_EQ(fourier.GetInBuffer(4).Real, 0.0);
    EXPECT_EQ(fourier.GetInBuffer(-1).imag, 0.0);
    EXPECT_EQ(fourier.GetDbSample(2), 0.0);
    fourier.SetDbSample(1, 5.0);
    EXPECT_EQ(fourier.GetDbSample(1), 5.0);
}

} // namespace
