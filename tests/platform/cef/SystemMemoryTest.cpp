/*
 * Checks the parsing of memory figures from text in the format of /proc/meminfo, and then the same
 * kind of figures as the application object reports them for the running system. The first test
 * uses fixed text and exact results; the second can only check relations that hold on any machine.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/cef/CefApplicationCore.h"
#include "platform/cef/SystemMemory.h"

namespace {

TEST(SystemMemoryTest, ReadsTotalAvailableAndLoadFromMemInfo) {
    // Load is the share not available, rounded down: (16000 - 4000) / 16000 gives 75, and 1 of 3
    // gives 33. The order of the lines does not matter.
    const struct {
        const char* Name;
        const char* Text;
        bool Ok;
        uint64_t Total;
        uint64_t Available;
        uint32_t Load;
    } cases[] = {
        {"Usual", "MemTotal:       16000 kB\nMemFree:         1000 kB\nMemAvailable:    4000 kB\n", true,
         16000 * 1024, 4000 * 1024, 75},
        {"LoadRoundsDown", "MemAvailable: 2 kB\nMemTotal: 3 kB\n", true, 3 * 1024, 2 * 1024, 33},
        {"NothingInUse", "MemTotal: 10 kB\nMemAvailable: 10 kB\n", true, 10 * 1024, 10 * 1024, 0},
        {"NoAvailable", "MemTotal: 10 kB\nMemFree: 5 kB\n", false, 0, 0, 0},
        {"ZeroTotal", "MemTotal: 0 kB\nMemAvailable: 0 kB\n", false, 0, 0, 0},
        {"MoreAvailableThanThereIs", "MemTotal: 1 kB\nMemAvailable: 2 kB\n", false, 0, 0, 0},
        {"Garbled", "MemTotal: lots\nMemAvailable: 1 kB\n", false, 0, 0, 0},
        {"Empty", "", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new status for each case, so the zeros expected after a failure are its initial
        // values.
        plat::TSystemMemoryStatus status;
        EXPECT_EQ(plat::ParseMemInfo(QByteArray(c.Text), status), c.Ok);
        EXPECT_EQ(status.TotalBytes, c.Total);
        EXPECT_EQ(status.AvailableBytes, c.Available);
        EXPECT_EQ(status.LoadPercent, c.Load);
    }
}

TEST(SystemMemoryTest, TheApplicationObjectReadsThisSystemAndProcess) {
    const plat::TCefApplicationCore app(plat::TCefProcessType::ptBrowser);
    const uint64_t total = app.TotalSystemMemory();
    EXPECT_GT(total, 0U);
    EXPECT_LE(app.AvailableSystemMemory(), total);
    EXPECT_LE(app.SystemMemoryLoad(), 100U);
    // No runtime started: only this process, which holds at least its own code.
    EXPECT_EQ(app.ChildProcessesCount(), 0);
    // The two readings are taken at different moments and the resident size can change between
    // them, so only half is required.
    EXPECT_GE(app.UsedMemory(), plat::ProcessResidentBytes(getpid()) / 2);
    EXPECT_GT(app.UsedMemory(), 0U);
    EXPECT_EQ(plat::ProcessResidentBytes(-1), 0U);
}

} // namespace
