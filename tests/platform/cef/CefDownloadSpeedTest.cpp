/*
 * Feeds series of time and byte-count pairs to the speed meter and compares the rate it returns
 * with one worked out by hand. The meter keeps state between samples, so each case gets a fresh
 * one and the order of its samples matters; Reset() drops that state after a pause.
 */
#include "platform/cef/CefDownloadSpeed.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

using plat::TCefDownloadSpeed;

struct TSample {
    int64_t NowMs = 0;
    // The running total of the download, not the bytes since the previous sample.
    int64_t Bytes = 0;
};

struct TCase {
    const char* Name;
    std::vector<TSample> Samples;
    // Bytes per second after the last sample; results of earlier samples are not compared.
    int64_t Speed;
};

TEST(CefDownloadSpeed, TheRateFollowsTheLastFullSecond) {
    // Worked examples: 512 bytes in 250 ms give 512 * 1000 / 250 = 2048. From 1000 ms to 3000 ms
    // the count grows by 1000 bytes over two seconds, which gives 500.
    const TCase cases[] = {
        {.Name = "first report", .Samples = {{.NowMs = 5000, .Bytes = 700}}, .Speed = 0},
        {.Name = "within the first second",
         .Samples = {{.NowMs = 0, .Bytes = 0}, {.NowMs = 250, .Bytes = 512}},
         .Speed = 2048},
        {.Name = "same instant twice",
         .Samples = {{.NowMs = 0, .Bytes = 0}, {.NowMs = 0, .Bytes = 512}},
         .Speed = 0},
        {.Name = "a full second",
         .Samples = {{.NowMs = 0, .Bytes = 0}, {.NowMs = 500, .Bytes = 100}, {.NowMs = 1000, .Bytes = 1536}},
         .Speed = 1536},
        // Between full seconds the last full second's rate stands.
        {.Name = "after a full second",
         .Samples = {{.NowMs = 0, .Bytes = 0},
                     {.NowMs = 1000, .Bytes = 1000},
                     {.NowMs = 1100, .Bytes = 9000}},
         .Speed = 1000},
        {.Name = "the next full second",
         .Samples = {{.NowMs = 0, .Bytes = 0},
                     {.NowMs = 1000, .Bytes = 1000},
                     {.NowMs = 3000, .Bytes = 2000}},
         .Speed = 500},
        {.Name = "stalled",
         .Samples = {{.NowMs = 0, .Bytes = 4096}, {.NowMs = 2000, .Bytes = 4096}},
         .Speed = 0},
        {.Name = "count went back",
         .Samples = {{.NowMs = 0, .Bytes = 0}, {.NowMs = 1000, .Bytes = 8000}, {.NowMs = 1500, .Bytes = 10}},
         .Speed = 0},
        {.Name = "clock went back",
         .Samples = {{.NowMs = 1000, .Bytes = 0}, {.NowMs = 10, .Bytes = 800}},
         .Speed = 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCefDownloadSpeed speed;
        // No case expects -1, so one without samples would fail.
        int64_t last = -1;
        for (const TSample& sample : c.Samples)
            last = speed.Sample(sample.NowMs, sample.Bytes);
        EXPECT_EQ(last, c.Speed);
    }
}

TEST(CefDownloadSpeed, APauseStartsANewMeasure) {
    TCefDownloadSpeed speed;
    (void)speed.Sample(0, 0);
    ASSERT_EQ(speed.Sample(1000, 4000), 4000);
    speed.Reset();
    // Resumed an hour later: the time paused is not spread over the bytes.
    EXPECT_EQ(speed.Sample(3601000, 4000), 0);
    // Measured from the first sample after the reset: 1000 bytes in 500 ms are 2000 a second.
    EXPECT_EQ(speed.Sample(3601500, 5000), 2000);
}

} // namespace
