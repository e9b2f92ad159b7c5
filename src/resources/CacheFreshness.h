#pragma once

#include <cstdint>

#include <QByteArrayView>

#include "core/text/DateTime.h"
#include "resources/CacheControl.h"

// The age and lifetime of an HTTP answer in a private cache, from the times the answer carries.
// Times are days (0 for a header that was absent), the request and response times and the present
// time UTC; every result is whole seconds.
struct TCacheFreshness {
    TDateTime Date = 0;
    TDateTime Expires = 0;
    TDateTime RequestTime = 0;
    TDateTime ResponseTime = 0;
    // The Age header, seconds.
    int64_t Age = 0;
    // The Cache-Control max-age, seconds, or TCacheControl::Absent.
    int32_t MaxAge = TCacheControl::Absent;

    // The seconds of an Age header; 0 for a value that is no plain number of seconds. A number too
    // large for 64 bits is the largest value: a very old answer must not pass for a new one.
    [[nodiscard]] static int64_t AgeFromHeader(QByteArrayView aValue);

    // An answer without a Date counts as dated when it arrived, as a cache must date it; reading
    // the absent date as day 0 would make every such answer a century old and never fresh.
    [[nodiscard]] TDateTime EffectiveDate() const;
    // How long the answer had been on its way by its own Date; 0 when the Date is later.
    [[nodiscard]] int64_t ApparentAge() const;
    // The larger of the apparent age and the Age header.
    [[nodiscard]] int64_t CorrectedReceivedAge() const;
    // How long the request took; 0 when the clock went back meanwhile.
    [[nodiscard]] int64_t ResponseDelay() const;
    // The apparent age, or the Age header plus the response delay when that is larger.
    [[nodiscard]] int64_t CorrectedInitialAge() const;
    // How long the answer has been kept; 0 when the clock went back since.
    [[nodiscard]] int64_t ResidentTime(TDateTime aNowUTC) const;
    [[nodiscard]] int64_t CurrentAge(TDateTime aNowUTC) const;
    // max-age, else Expires - Date when an Expires is present; never below 0.
    [[nodiscard]] int64_t FreshnessLifetime() const;
    // Strictly younger than its lifetime: an answer without one is stale the moment it arrives.
    [[nodiscard]] bool IsFresh(TDateTime aNowUTC) const;
};
