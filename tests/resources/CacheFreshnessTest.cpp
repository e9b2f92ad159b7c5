/*
 * Checks the arithmetic that decides whether a cached answer may still be used: its age, its
 * lifetime and the comparison of the two. Each table row fills a TCacheFreshness with times made
 * by At and asks about it at a given moment. The edge cases are clocks that disagree, missing
 * headers and ages too large to add to.
 */
#include "resources/CacheFreshness.h"

#include <cstdint>
#include <limits>
#include <ostream>

#include <gtest/gtest.h>

namespace {

// Times are seconds around one instant.
constexpr TDateTime T0 = 45366.5; // 2024-03-15 12:00:00
// An age that would go beyond this has to stay here, not wrap round to a negative one.
constexpr int64_t Largest = std::numeric_limits<int64_t>::max();

// A TDateTime counts days, so 43200 seconds add 0.5. Most seconds are no exact binary fraction of
// a day, so a difference of two times can be a tiny bit off; the tables expect exact whole seconds
// all the same.
[[nodiscard]] TDateTime At(int64_t aSeconds) {
    return T0 + static_cast<double>(aSeconds) / 86400.0;
}

// Everything starts at zero, so an expected value lists only the parts that are not zero.
struct TAges {
    int64_t Apparent = 0;
    int64_t CorrectedReceived = 0;
    int64_t Delay = 0;
    int64_t CorrectedInitial = 0;
    int64_t Resident = 0;
    int64_t Current = 0;

    bool operator==(const TAges&) const = default;
};

std::ostream& operator<<(std::ostream& aStream, const TAges& a) {
    return aStream << "{apparent " << a.Apparent << ", corrected received " << a.CorrectedReceived
                   << ", delay " << a.Delay << ", corrected initial " << a.CorrectedInitial << ", resident "
                   << a.Resident << ", current " << a.Current << "}";
}

// Only the last two depend on aNow; the other four are settled once the answer has arrived.
[[nodiscard]] TAges AgesOf(const TCacheFreshness& aFreshness, TDateTime aNow) {
    return {.Apparent = aFreshness.ApparentAge(),
            .CorrectedReceived = aFreshness.CorrectedReceivedAge(),
            .Delay = aFreshness.ResponseDelay(),
            .CorrectedInitial = aFreshness.CorrectedInitialAge(),
            .Resident = aFreshness.ResidentTime(aNow),
            .Current = aFreshness.CurrentAge(aNow)};
}

struct TAgeCase {
    const char* Name;
    TCacheFreshness Freshness;
    // Seconds from T0, turned into a time by At; negative is before it.
    int64_t Now;
    TAges Expected;
};

// The received age is the larger of the apparent age and the Age header. The initial age is the
// larger of the apparent age and the header plus the delay: with 10, 8 and 4 that is 12, while
// with 20, 7 and 4 it stays 20. The current age adds the time since arrival, so 20 becomes 120
// after 100 seconds.
TEST(CacheFreshness, AgesFollowFromTheAnswersTimes) {
    // Differences that come out negative count as zero: a Date 30 seconds ahead gives no apparent
    // age, and a clock set back gives neither delay nor resident time. In the last row the delay
    // of 1 and the 10 seconds since arrival are added to the largest value, which must hold at
    // both steps.
    const TAgeCase cases[] = {
        {.Name = "EveryPartCounts",
         .Freshness = {.Date = At(-20), .RequestTime = At(-4), .ResponseTime = At(0), .Age = 7},
         .Now = 100,
         .Expected = {.Apparent = 20,
                      .CorrectedReceived = 20,
                      .Delay = 4,
                      .CorrectedInitial = 20,
                      .Resident = 100,
                      .Current = 120}},
        {.Name = "ResponseDelayAddsToTheAgeHeaderOnly",
         .Freshness = {.Date = At(-10), .RequestTime = At(-4), .ResponseTime = At(0), .Age = 8},
         .Now = 0,
         .Expected =
             {.Apparent = 10, .CorrectedReceived = 10, .Delay = 4, .CorrectedInitial = 12, .Current = 12}},
        {.Name = "AgeHeaderOlderThanTheDateWins",
         .Freshness = {.Date = At(-5), .RequestTime = At(0), .ResponseTime = At(0), .Age = 50},
         .Now = 5,
         .Expected =
             {.Apparent = 5, .CorrectedReceived = 50, .CorrectedInitial = 50, .Resident = 5, .Current = 55}},
        {.Name = "NegativeAgeHeaderLoses",
         .Freshness = {.Date = At(0), .RequestTime = At(0), .ResponseTime = At(0), .Age = -500},
         .Now = 3,
         .Expected = {.Resident = 3, .Current = 3}},
        {.Name = "ServerClockAheadGivesNoApparentAge",
         .Freshness = {.Date = At(30), .RequestTime = At(0), .ResponseTime = At(0)},
         .Now = 10,
         .Expected = {.Resident = 10, .Current = 10}},
        {.Name = "ClockSetBackGivesNoNegativeTimes",
         .Freshness = {.Date = At(0), .RequestTime = At(10), .ResponseTime = At(0)},
         .Now = -50,
         .Expected = {}},
        {.Name = "HugeAgeHeaderStaysTheLargestAge",
         .Freshness = {.Date = At(0), .RequestTime = At(-1), .ResponseTime = At(0), .Age = Largest},
         .Now = 10,
         .Expected = {.CorrectedReceived = Largest,
                      .Delay = 1,
                      .CorrectedInitial = Largest,
                      .Resident = 10,
                      .Current = Largest}},
    };
    for (const TAgeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(AgesOf(c.Freshness, At(c.Now)), c.Expected);
    }
}

TEST(CacheFreshness, AgeHeaderIsReadAsWholeSeconds) {
    // Only digits with blanks around them count. A sign makes the value unreadable, even a plus,
    // which the numbers of Cache-Control allow. Unreadable text gives 0, the same as an age of
    // zero, while too many digits give the largest value, so a very old answer does not pass for a
    // new one.
    const struct {
        const char* Name;
        const char* Value;
        int64_t Seconds;
    } cases[] = {
        {"Seconds", "60", 60},
        {"BlanksAround", " 60 ", 60},
        {"Empty", "", 0},
        {"Negative", "-5", 0},
        {"Signed", "+5", 0},
        {"Fraction", "1.5", 0},
        {"Words", "old", 0},
        {"LargestValue", "9223372036854775807", Largest},
        {"BeyondSixtyFourBitsIsTheLargestValue", "99999999999999999999999", Largest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TCacheFreshness::AgeFromHeader(c.Value), c.Seconds);
    }
}

struct TLifetimeCase {
    const char* Name;
    TCacheFreshness Freshness;
    int64_t Now;
    // In seconds, and the same whatever Now is; only Fresh depends on the moment asked about.
    int64_t Lifetime;
    bool Fresh;
};

TEST(CacheFreshness, LifetimeAndFreshnessOfAPrivateCache) {
    // Every answer below arrived at once, at At(0), and is dated then.
    const TDateTime t = At(0);
    // MaxAge decides whenever it is given, even when negative: -5 gives a lifetime of 0 and does
    // not fall back to the 3600 seconds of Expires. Without it the lifetime is Expires minus Date,
    // or minus the arrival when Date is missing, and not below 0. A missing Date adds no age
    // either, so 30 seconds after arrival a MaxAge of 60 is still fresh.
    const TLifetimeCase cases[] = {
        {.Name = "MaxAgeFreshOneSecondBeforeItsEnd",
         .Freshness = {.Date = t, .RequestTime = t, .ResponseTime = t, .MaxAge = 60},
         .Now = 59,
         .Lifetime = 60,
         .Fresh = true},
        {.Name = "MaxAgeStaleAtItsEnd",
         .Freshness = {.Date = t, .RequestTime = t, .ResponseTime = t, .MaxAge = 60},
         .Now = 60,
         .Lifetime = 60,
         .Fresh = false},
        {.Name = "NoLifetimeIsStaleOnArrival",
         .Freshness = {.Date = t, .RequestTime = t, .ResponseTime = t},
         .Now = 0,
         .Lifetime = 0,
         .Fresh = false},
        {.Name = "ExpiresMinusDate",
         .Freshness = {.Date = t, .Expires = At(3600), .RequestTime = t, .ResponseTime = t},
         .Now = 1800,
         .Lifetime = 3600,
         .Fresh = true},
        {.Name = "MaxAgeWinsOverExpires",
         .Freshness = {.Date = t, .Expires = At(3600), .RequestTime = t, .ResponseTime = t, .MaxAge = 10},
         .Now = 60,
         .Lifetime = 10,
         .Fresh = false},
        {.Name = "ExpiresBeforeDateGivesNoLifetime",
         .Freshness = {.Date = t, .Expires = At(-60), .RequestTime = t, .ResponseTime = t},
         .Now = 0,
         .Lifetime = 0,
         .Fresh = false},
        {.Name = "ExpiresWithoutDateCountsFromArrival",
         .Freshness = {.Expires = At(3600), .RequestTime = t, .ResponseTime = t},
         .Now = 1800,
         .Lifetime = 3600,
         .Fresh = true},
        {.Name = "MaxAgeWithoutDateIsFreshAfterArrival",
         .Freshness = {.RequestTime = t, .ResponseTime = t, .MaxAge = 60},
         .Now = 30,
         .Lifetime = 60,
         .Fresh = true},
        {.Name = "NegativeMaxAgeGivesNoLifetime",
         .Freshness = {.Date = t, .Expires = At(3600), .RequestTime = t, .ResponseTime = t, .MaxAge = -5},
         .Now = 0,
         .Lifetime = 0,
         .Fresh = false},
        {.Name = "AgeHeaderUsesUpTheLifetime",
         .Freshness = {.Date = t, .RequestTime = t, .ResponseTime = t, .Age = 50, .MaxAge = 60},
         .Now = 20,
         .Lifetime = 60,
         .Fresh = false},
        {.Name = "HugeAgeHeaderIsNeverFresh",
         .Freshness = {.Date = t,
                       .RequestTime = At(-1),
                       .ResponseTime = t,
                       .Age = Largest,
                       .MaxAge = std::numeric_limits<int32_t>::max()},
         .Now = 10,
         .Lifetime = std::numeric_limits<int32_t>::max(),
         .Fresh = false},
    };
    for (const TLifetimeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Freshness.FreshnessLifetime(), c.Lifetime);
        // Fresh means that the lifetime is greater than the current age, not equal to it: 60
        // against 59 is fresh, 60 against 60 is stale. An Age of 50 asked about 20 seconds later
        // makes 70, also stale. With the largest Age, a sum that wrapped to a negative number
        // would look fresh here.
        EXPECT_EQ(c.Freshness.IsFresh(At(c.Now)), c.Fresh);
    }
}

} // namespace
