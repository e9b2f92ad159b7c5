#include "media/player/FastFourier.h"

#include <bit>
#include <cmath>
#include <limits>

namespace {

constexpr double TwoPi = 6.283185307179586;

template <typename T> bool InRange(const std::vector<T>& aArray, int64_t aIdx) {
    return aIdx >= 0 && aIdx < static_cast<int64_t>(aArray.size());
}

uint32_t ReverseBits(uint32_t aValue, int aBits) {
    uint32_t result = 0;
    for (int i = 0; i < aBits; ++i) {
        result = (result << 1) | (aValue & 1u);
        aValue >>= 1;
    }
    return result;
}

} // namespace

void TFastFourier::SetNumSamples(uint32_t aValue) {
    FNumSamples = aValue;
    FInBuffer.assign(aValue, TComplex {});
    FOutBuffer.assign(aValue, TComplex {});
    FDbSamples.assign(aValue >> 1, 0.0);
    MakeTables();
}

void TFastFourier::MakeTables() {
    FReversed.clear();
    FHalfReversed.clear();
    FTwiddles.clear();
    const uint32_t n = FNumSamples;
    if (n < 2 || !std::has_single_bit(n))
        return;
    const int bits = std::countr_zero(n);
    FReversed.resize(n);
    for (uint32_t i = 0; i < n; ++i)
        FReversed[i] = ReverseBits(i, bits);
    FHalfReversed.resize(n / 2);
    for (uint32_t i = 0; i < n / 2; ++i)
        FHalfReversed[i] = ReverseBits(i, bits - 1);
    FTwiddles.resize(n / 2);
    for (uint32_t k = 0; k < n / 2; ++k) {
        const double angle = TwoPi * static_cast<double>(k) / static_cast<double>(n);
        FTwiddles[k] = {std::cos(angle), std::sin(angle)};
    }
}

TComplex TFastFourier::GetInBuffer(int64_t aIdx) const {
    return InRange(FInBuffer, aIdx) ? FInBuffer[static_cast<size_t>(aIdx)] : TComplex {};
}

void TFastFourier::SetInBuffer(int64_t aIdx, TComplex aValue) {
    if (InRange(FInBuffer, aIdx))
        FInBuffer[static_cast<size_t>(aIdx)] = aValue;
}

TComplex TFastFourier::GetOutBuffer(int64_t aIdx) const {
    return InRange(FOutBuffer, aIdx) ? FOutBuffer[static_cast<size_t>(aIdx)] : TComplex {};
}

void TFastFourier::SetOutBuffer(int64_t aIdx, TComplex aValue) {
    if (InRange(FOutBuffer, aIdx))
        FOutBuffer[static_cast<size_t>(aIdx)] = aValue;
}

double TFastFourier::GetDbSample(int64_t aIdx) const {
    return InRange(FDbSamples, aIdx) ? FDbSamples[static_cast<size_t>(aIdx)] : 0.0;
}

void TFastFourier::SetDbSample(int64_t aIdx, double aValue) {
    if (InRange(FDbSamples, aIdx))
        FDbSamples[static_cast<size_t>(aIdx)] = aValue;
}

bool TFastFourier::ValidDbIdx(int32_t aIdx) const {
    return aIdx != NoMinIdx && aIdx != NoMaxIdx && InRange(FDbSamples, aIdx);
}

double TFastFourier::AvgDbSample() const {
    return FDbSamples.empty() ? 0.0 : FDbSamples[0];
}

double TFastFourier::MinDbSample() const {
    return ValidDbIdx(FMinIdx) ? FDbSamples[static_cast<size_t>(FMinIdx)] : 0.0;
}

double TFastFourier::MaxDbSample() const {
    return ValidDbIdx(FMaxIdx) ? FDbSamples[static_cast<size_t>(FMaxIdx)] : 0.0;
}

double TFastFourier::DbRange() const {
    return ValidDbIdx(FMinIdx) && ValidDbIdx(FMaxIdx) ? MaxDbSample() - MinDbSample() : 0.0;
}

void TFastFourier::fft() {
    Transform(1.0);
}

void TFastFourier::ifft() {
    Transform(-1.0);
    const double n = static_cast<double>(FNumSamples);
    if (FNumSamples == 0)
        return;
    for (TComplex& value : FOutBuffer) {
        value.Real /= n;
        value.imag /= n;
    }
}

void TFastFourier::Transform(double aSign) {
    const uint32_t n = FNumSamples;
    if (n < 2 || !std::has_single_bit(n) || FInBuffer.size() != n || FOutBuffer.size() != n ||
        FReversed.size() != n)
        return;
    for (uint32_t i = 0; i < n; ++i)
        FOutBuffer[FReversed[i]] = FInBuffer[i];
    Butterflies(FOutBuffer.data(), n, 1, aSign);
}

void TFastFourier::Butterflies(TComplex* aOut, uint32_t aCount, uint32_t aTwiddleStep, double aSign) const {
    // The factors of a block come from the table of the whole size, every n / block-th of them;
    // the inverse takes their conjugates.
    const TComplex* twiddles = FTwiddles.data();
    for (uint64_t half = 1, block = 2; block <= aCount; half = block, block <<= 1) {
        const uint64_t stride = aCount / block * aTwiddleStep;
        for (uint64_t start = 0; start < aCount; start += block) {
            for (uint64_t j = 0; j < half; ++j) {
                const TComplex& w = twiddles[j * stride];
                const double wr = w.Real;
                const double wi = aSign * w.imag;
                TComplex& p = aOut[start + j];
                TComplex& q = aOut[start + j + half];
                const double tr = wr * q.Real - wi * q.imag;
                const double ti = wr * q.imag + wi * q.Real;
                q.Real = p.Real - tr;
                q.imag = p.imag - ti;
                p.Real += tr;
                p.imag += ti;
            }
        }
    }
}

void TFastFourier::RealFFT() {
    const uint32_t n = FNumSamples;
    const uint32_t m = n / 2;
    if (FInBuffer.size() != n || FOutBuffer.size() != n)
        return;
    if (n == 2) {
        FOutBuffer[0] = {FInBuffer[0].Real + FInBuffer[1].Real, 0.0};
        FOutBuffer[1] = {FInBuffer[0].Real - FInBuffer[1].Real, 0.0};
        return;
    }
    // As fft, nothing for a size that is no power of two.
    if (n < 4 || FHalfReversed.size() != m)
        return;
    // The even inputs as real parts and the odd ones as imaginary parts: one transform of half the
    // size, Z = E + iO, gives the transforms E and O of both halves.
    TComplex* out = FOutBuffer.data();
    for (uint32_t j = 0; j < m; ++j)
        out[FHalfReversed[j]] = {FInBuffer[2 * j].Real, FInBuffer[2 * j + 1].Real};
    Butterflies(out, m, 2, 1.0);
    // X[k] = E[k] + w^k O[k]; as the inputs are real, E and O mirror as conjugates, so k and m - k
    // come from the same two values, and the upper half of X mirrors the lower.
    const TComplex z0 = out[0];
    out[0] = {z0.Real + z0.imag, 0.0};
    out[m] = {z0.Real - z0.imag, 0.0};
    for (uint32_t k = 1; k <= m / 2; ++k) {
        const TComplex a = out[k];
        const TComplex b = out[m - k];
        const double er = (a.Real + b.Real) / 2.0;
        const double ei = (a.imag - b.imag) / 2.0;
        const double orr = (a.imag + b.imag) / 2.0;
        const double oi = -(a.Real - b.Real) / 2.0;
        const TComplex& w = FTwiddles[k];
        const double tr = w.Real * orr - w.imag * oi;
        const double ti = w.Real * oi + w.imag * orr;
        out[k] = {er + tr, ei + ti};
        out[m - k] = {er - tr, -(ei - ti)};
    }
    for (uint32_t k = 1; k < m; ++k)
        out[n - k] = {out[k].Real, -out[k].imag};
}

void TFastFourier::CalcDbSamples() {
    FMinIdx = NoMinIdx;
    FMaxIdx = NoMaxIdx;
    const size_t count = std::min(FDbSamples.size(), FOutBuffer.size());
    for (size_t i = 0; i < count; ++i) {
        const double re = FOutBuffer[i].Real;
        const double im = FOutBuffer[i].imag;
        // From the power: one logarithm and no square root. Only a power out of double's range
        // takes the careful magnitude.
        const double power = re * re + im * im;
        double value = 0.0;
        if (std::isfinite(power) && power >= std::numeric_limits<double>::min())
            value = 10.0 * std::log10(power);
        else if (const double magnitude = std::hypot(re, im); magnitude > 0.0 && std::isfinite(magnitude))
            value = 20.0 * std::log10(magnitude);
        FDbSamples[i] = value;
        const auto idx = static_cast<int32_t>(i);
        if (FMinIdx == NoMinIdx || value < FDbSamples[static_cast<size_t>(FMinIdx)])
            FMinIdx = idx;
        if (FMaxIdx == NoMaxIdx || value > FDbSamples[static_cast<size_t>(FMaxIdx)])
            FMaxIdx = idx;
    }
}

void TFastFourier::CalcFrequency(uint16_t aFrequencyIndex) {
    if (FOutBuffer.empty() || FNumSamples == 0)
        return;
    // Goertzel-style recurrence over the input, giving the forward transform's value at the index.
    const double theta = TwoPi * static_cast<double>(aFrequencyIndex) / static_cast<double>(FNumSamples);
    double s1 = std::sin(-2.0 * theta);
    double s2 = std::sin(-theta);
    double c1 = std::cos(-2.0 * theta);
    double c2 = std::cos(-theta);
    const double w = 2.0 * c2;
    TComplex result;
    for (const TComplex& x : FInBuffer) {
        const double c3 = w * c2 - c1;
        const double s3 = w * s2 - s1;
        result.Real += x.Real * c3 - x.imag * s3;
        result.imag += x.imag * c3 + x.Real * s3;
        c1 = c2;
        c2 = c3;
        s1 = s2;
        s2 = s3;
    }
    FOutBuffer[0] = result;
}
