#include "media/player/FastFourier.h"

#include <bit>
#include <cmath>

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
    Transform(TwoPi);
}

void TFastFourier::ifft() {
    Transform(-TwoPi);
    const double n = static_cast<double>(FNumSamples);
    if (FNumSamples == 0)
        return;
    for (TComplex& value : FOutBuffer) {
        value.Real /= n;
        value.imag /= n;
    }
}

void TFastFourier::Transform(double aAngle) {
    const uint32_t n = FNumSamples;
    if (n < 2 || !std::has_single_bit(n) || FInBuffer.size() != n || FOutBuffer.size() != n)
        return;
    const int bits = std::countr_zero(n);
    for (uint32_t i = 0; i < n; ++i)
        FOutBuffer[ReverseBits(i, bits)] = FInBuffer[i];

    TComplex* out = FOutBuffer.data();
    uint64_t half = 1;
    for (uint64_t block = 2; block <= n; block <<= 1) {
        // The twiddle factors come from a recurrence: two sines per block size.
        const double delta = aAngle / static_cast<double>(block);
        const double sinHalf = std::sin(delta / 2.0);
        const double alpha = 2.0 * sinHalf * sinHalf;
        const double beta = std::sin(delta);
        for (uint64_t start = 0; start < n; start += block) {
            double wr = 1.0;
            double wi = 0.0;
            for (uint64_t j = 0; j < half; ++j) {
                TComplex& p = out[start + j];
                TComplex& q = out[start + j + half];
                const double tr = wr * q.Real - wi * q.imag;
                const double ti = wr * q.imag + wi * q.Real;
                q.Real = p.Real - tr;
                q.imag = p.imag - ti;
                p.Real += tr;
                p.imag += ti;
                const double t = alpha * wr + beta * wi;
                wi = wi - (alpha * wi - beta * wr);
                wr = wr - t;
            }
        }
        half = block;
    }
}

void TFastFourier::CalcDbSamples() {
    FMinIdx = NoMinIdx;
    FMaxIdx = NoMaxIdx;
    const size_t count = std::min(FDbSamples.size(), FOutBuffer.size());
    for (size_t i = 0; i < count; ++i) {
        const double magnitude = std::hypot(FOutBuffer[i].Real, FOutBuffer[i].imag);
        const double value = magnitude > 0.0 && std::isfinite(magnitude) ? 20.0 * std::log10(magnitude) : 0.0;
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
