#include "resources/CacheFreshness.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Date-time differences in whole seconds, halves away from zero.
[[nodiscard]] int64_t SecondsBetween(TDateTime aLater, TDateTime aEarlier) {
    return std::llround((aLater - aEarlier) * 86400.0);
}

// Ages only add up here, and every part is at least 0. An answer whose Age header claims more
// seconds than fit is as old as can be; wrapping round would make it look fresh for ever.
[[nodiscard]] int64_t SaturatedSum(int64_t aLeft, int64_t aRight) {
    constexpr int64_t largest = std::numeric_limits<int64_t>::max();
    return aLeft > largest - aRight ? largest : aLeft + aRight;
}

} // namespace

int64_t TCacheFreshness::AgeFromHeader(QByteArrayView aValue) {
    const QByteArrayView digits = aValue.trimmed();
    constexpr int64_t largest = std::numeric_limits<int64_t>::max();
    int64_t seconds = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return 0;
        const int digit = c - '0';
        seconds = seconds > (largest - digit) / 10 ? largest : seconds * 10 + digit;
    }
    return seconds;
}

TDateTime TCacheFreshness::EffectiveDate() const {
    return Date != 0 ? Date : ResponseTime;
}

int64_t TCacheFreshness::ApparentAge() const {
    return std::max<int64_t>(0, SecondsBetween(ResponseTime, EffectiveDate()));
}

int64_t TCacheFreshness::CorrectedReceivedAge() const {
    return std::max(ApparentAge(), Age);
}

int64_t TCacheFreshness::ResponseDelay() const {
    return std::max<int64_t>(0, SecondsBetween(ResponseTime, RequestTime));
}

int64_t TCacheFreshness::CorrectedInitialAge() const {
    // The age by the Date already covers the time on the way; only the Age header, counted when the
    // answer left, misses it.
    return std::max(ApparentAge(), SaturatedSum(Age, ResponseDelay()));
}

int64_t TCacheFreshness::ResidentTime(TDateTime aNowUTC) const {
    return std::max<int64_t>(0, SecondsBetween(aNowUTC, ResponseTime));
}

int64_t TCacheFreshness::CurrentAge(TDateTime aNowUTC) const {
    return SaturatedSum(CorrectedInitialAge(), ResidentTime(aNowUTC));
}

int64_t TCacheFreshness::FreshnessLifetime() const {
    // This is a private cache: s-maxage speaks to shared caches only and is not read here.
    int64_t lifetime = 0;
    if (MaxAge != TCacheControl::Absent)
        lifetime = MaxAge;
    else if (Expires != 0 && EffectiveDate() != 0)
        lifetime = SecondsBetween(Expires, EffectiveDate());
    return std::max<int64_t>(0, lifetime);
}

bool TCacheFreshness::IsFresh(TDateTime aNowUTC) const {
    return FreshnessLifetime() > CurrentAge(aNowUTC);
}
