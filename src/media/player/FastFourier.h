#pragma once

#include <cstdint>
#include <vector>

struct TComplex {
    double Real = 0.0;
    double imag = 0.0;
};

using TComplexArray = std::vector<TComplex>;
using TDoubleDynArray = std::vector<double>;

// The spectrum of the player's spectrum views: fill InBuffer with a power-of-two window of mixed
// sample values, run fft and CalcDbSamples, then read the decibel values and their extremes. The
// forward transform uses the positive exponent, X[m] = sum x[n] e^(+2 pi i m n / N). One thread at
// a time; no lock.
class TFastFourier {
public:
    static constexpr int32_t NoMinIdx = 2147483647;
    static constexpr int32_t NoMaxIdx = -2147483647 - 1;

    uint32_t NumSamples() const { return FNumSamples; }
    // Reallocates all three arrays, zeroed; the decibel array gets N / 2 values.
    void SetNumSamples(uint32_t aValue);

    // Reads outside the arrays give zero; writes outside are ignored.
    TComplex GetInBuffer(int64_t aIdx) const;
    void SetInBuffer(int64_t aIdx, TComplex aValue);
    TComplex GetOutBuffer(int64_t aIdx) const;
    void SetOutBuffer(int64_t aIdx, TComplex aValue);
    double GetDbSample(int64_t aIdx) const;
    void SetDbSample(int64_t aIdx, double aValue);

    double AvgDbSample() const;
    double MinDbSample() const;
    double MaxDbSample() const;
    double DbRange() const;
    int32_t MinIdx() const { return FMinIdx; }
    int32_t MaxIdx() const { return FMaxIdx; }

    // These leave the output as it was unless N is a power of two of at least 2; ifft divides the
    // output by N in any case.
    void fft();
    // The forward transform of the input's real parts, the imaginary ones taken as zero: the same
    // output as fft for such input, at about half its cost.
    void RealFFT();
    void ifft();
    void CalcDbSamples();
    // The forward transform's value at one index, into OutBuffer[0].
    void CalcFrequency(uint16_t aFrequencyIndex);

private:
    // aSign 1 forward, -1 inverse.
    void Transform(double aSign);
    // The butterflies over aCount values in bit-reversed order, with every aTwiddleStep-th factor of
    // the whole size's table.
    void Butterflies(TComplex* aOut, uint32_t aCount, uint32_t aTwiddleStep, double aSign) const;
    // The bit-reversed order and the factors e^(2 pi i k / N), made once per size.
    void MakeTables();
    bool ValidDbIdx(int32_t aIdx) const;

    uint32_t FNumSamples = 0;
    TComplexArray FInBuffer;
    TComplexArray FOutBuffer;
    TDoubleDynArray FDbSamples;
    std::vector<uint32_t> FReversed;
    std::vector<uint32_t> FHalfReversed;
    TComplexArray FTwiddles;
    int32_t FMinIdx = NoMinIdx;
    int32_t FMaxIdx = NoMaxIdx;
};
