// The texts of a downloads window row: sizes, percentage, speed and remaining time or state.
#include <optional>

#include <QLocale>

#include <gtest/gtest.h>

#include "core/UITextSource.h"
#include "i18n/BuiltInTexts.h"
#include "shell/DownloadRowFormat.h"
#include "support/ScopedUITextSource.h"

using namespace Qt::StringLiterals;

namespace {

// Ties the state names in the expected texts to the built-in English ones, independent of the
// language of the machine.
class TEnglishTexts final : public TUITextSource {
public:
    [[nodiscard]] QString GetItem(int32_t aIndex) const override {
        return BuiltInText(BuiltInEnglishCode, aIndex);
    }
};

// Three hours after the start: a whole number of seconds in days, so the arithmetic is exact.
constexpr TDateTime Start = 46000.5;
constexpr TDateTime Now = Start + 0.125;
// Has to agree with Now: 0.125 of a day is 3 hours, or 10800 seconds. The byte counts below are
// multiples of it, so that speeds come out as chosen numbers.
constexpr int64_t ElapsedSeconds = 3 * 3600;

constexpr int32_t Own = TFileDownloaderThreadListItem::OWN_WORKER;
constexpr int32_t Engine = TFileDownloaderThreadListItem::BACKGROUND_BROWSER;
constexpr int32_t Running = TFileDownloaderThreadListItem::DOWNLOADING;

// One input and the five texts expected from it. The defaults describe a running download of the
// program's own worker, so a row names just what differs. Designated initialisers must follow the
// order of these members, and an expected text that is left out would be a null pointer.
struct TRow {
    const char* Name;
    int64_t WorkCount = 0;
    int64_t WorkCountMax = 0;
    int32_t Status = Running;
    int32_t ItemType = Own;
    bool Downloading = true;
    // The speed the engine reports itself. For the program's own worker the speed is worked out
    // from the bytes received and the time since the start.
    int64_t CEFSpeed = 0;
    TDateTime StartTime = Start;
    // Expected texts.
    const char* Percent;
    const char* Received;
    const char* Total;
    const char* Speed;
    const char* State;
};

class DownloadRowFormat : public ::testing::Test {
protected:
    // Fixes the locale as well as the texts, because the decimal sign in "1.50 KiB/s" depends on
    // the default locale. The old default is kept first, so that TearDown can restore it for other
    // tests in the process.
    void SetUp() override {
        FLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        FUseTexts.emplace(&FTexts);
    }
    void TearDown() override {
        FUseTexts.reset();
        QLocale::setDefault(FLocale);
    }

private:
    TEnglishTexts FTexts;
    // Holds a pointer to FTexts and is declared after it, so it is also destroyed first if
    // TearDown did not reset it.
    std::optional<TScopedUITextSource> FUseTexts;
    QLocale FLocale;
};

// In the first row 1536 * 10800 = 16588800 bytes have arrived, which are 15.82 MiB. Over 10800
// seconds that makes 1.50 KiB/s, and the equal amount still missing needs another 10800 seconds,
// shown as 03:00:00. A negative count means unknown and gives a question mark, whereas 0 is a real
// size and gives "0 B".
TEST_F(DownloadRowFormat, ShowsSizesSpeedAndTimeOrState) {
    // With 3 of 28 bytes after 3 hours, the missing 25 bytes need 25 * 3600 seconds, so the time
    // is 25:00:00 although the speed is shown as "0 B/s"; the time must not be worked out from the
    // rounded speed. When no time has passed there is no rate to divide by, and speed and time are
    // both shown as zero. An engine row that is in the running state but not downloading counts as
    // paused.
    const TRow rows[] = {
        {.Name = "half way at 1.50 KiB/s",
         .WorkCount = 1536 * ElapsedSeconds,
         .WorkCountMax = 2 * 1536 * ElapsedSeconds,
         .Percent = "50%",
         .Received = "15.82 MiB",
         .Total = "31.64 MiB",
         .Speed = "1.50 KiB/s",
         .State = "03:00:00"},
        {.Name = "unknown size",
         .WorkCount = 409 * ElapsedSeconds,
         .WorkCountMax = -1,
         .Percent = "?",
         .Received = "4.21 MiB",
         .Total = "?",
         .Speed = "409.00 B/s",
         .State = "?"},
        {.Name = "nothing received yet",
         .WorkCount = -1,
         .WorkCountMax = -1,
         .Percent = "?",
         .Received = "?",
         .Total = "?",
         .Speed = "0 B/s",
         .State = "?"},
        {.Name = "over 24 hours left is a duration, not a time of day",
         .WorkCount = 3,
         .WorkCountMax = 28,
         .Percent = "10%",
         .Received = "3.00 B",
         .Total = "28.00 B",
         .Speed = "0 B/s",
         .State = "25:00:00"},
        {.Name = "empty file",
         .WorkCount = 0,
         .WorkCountMax = 0,
         .Percent = "0%",
         .Received = "0 B",
         .Total = "0 B",
         .Speed = "0 B/s",
         .State = "00:00:00"},
        {.Name = "no time has passed",
         .WorkCount = 4096,
         .WorkCountMax = 8192,
         .StartTime = Now,
         .Percent = "50%",
         .Received = "4.00 KiB",
         .Total = "8.00 KiB",
         .Speed = "0 B/s",
         .State = "00:00:00"},
        {.Name = "finished: no speed",
         .WorkCount = 1024,
         .WorkCountMax = 1024,
         .Status = TFileDownloaderThreadListItem::FINISHED,
         .Downloading = false,
         .Percent = "100%",
         .Received = "1.00 KiB",
         .Total = "1.00 KiB",
         .Speed = "",
         .State = "Finished"},
        {.Name = "waiting for a login",
         .WorkCount = 0,
         .WorkCountMax = -1,
         .Status = TFileDownloaderThreadListItem::WAITING,
         .Percent = "?",
         .Received = "0 B",
         .Total = "?",
         .Speed = "",
         .State = "Waiting"},
        {.Name = "failed",
         .WorkCount = 10,
         .WorkCountMax = 20,
         .Status = TFileDownloaderThreadListItem::FAILED,
         .Downloading = false,
         .Percent = "50%",
         .Received = "10.00 B",
         .Total = "20.00 B",
         .Speed = "",
         .State = "Error"},
        {.Name = "cancelled",
         .WorkCount = 10,
         .WorkCountMax = 20,
         .Status = TFileDownloaderThreadListItem::CANCELLED,
         .Downloading = false,
         .Percent = "50%",
         .Received = "10.00 B",
         .Total = "20.00 B",
         .Speed = "",
         .State = "Canceled"},
        {.Name = "a state without a name",
         .WorkCount = 10,
         .WorkCountMax = 20,
         .Status = 9,
         .Percent = "50%",
         .Received = "10.00 B",
         .Total = "20.00 B",
         .Speed = "",
         .State = ""},
        {.Name = "engine download paused: the engine's own speed",
         .WorkCount = 10,
         .WorkCountMax = 20,
         .ItemType = Engine,
         .Downloading = false,
         .CEFSpeed = 2048,
         .Percent = "50%",
         .Received = "10.00 B",
         .Total = "20.00 B",
         .Speed = "2.00 KiB/s",
         .State = "Paused"},
        {.Name = "more received than announced",
         .WorkCount = 300,
         .WorkCountMax = 200,
         .Percent = "100%",
         .Received = "300.00 B",
         .Total = "200.00 B",
         .Speed = "0 B/s",
         .State = "00:00:00"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // A new object for each row, so no value carries over from the row before.
        TDownloaderThreadInfo info;
        info.WorkCount = row.WorkCount;
        info.WorkCountMax = row.WorkCountMax;
        info.Status = row.Status;
        info.ItemType = row.ItemType;
        info.Downloading = row.Downloading;
        info.CEFSpeed = row.CEFSpeed;
        info.StartTime = row.StartTime;
        // The current time is passed in and not read from a clock, which keeps speeds and
        // remaining times the same on each run.
        const TDownloadRowFormat format(info, Now);
        EXPECT_EQ(format.Percent(), QString::fromUtf8(row.Percent));
        EXPECT_EQ(format.Received(), QString::fromUtf8(row.Received));
        EXPECT_EQ(format.Total(), QString::fromUtf8(row.Total));
        EXPECT_EQ(format.Speed(), QString::fromUtf8(row.Speed));
        EXPECT_EQ(format.State(), QString::fromUtf8(row.State));
    }
}

// The number behind the progress bar, unlike the text, has no way to say unknown: a negative count
// or total gives 0. The result stays between 0 and 100 even when more has arrived than was
// announced.
TEST_F(DownloadRowFormat, PercentIsTruncatedAndBoundedForTheBar) {
    struct TCase {
        const char* Name;
        int64_t WorkCount;
        int64_t WorkCountMax;
        int32_t Value;
    };
    // 999 of 1000 is 99.9 percent and must give 99, so that the bar is not full before the end.
    // 150 of 100 is cut to 100. The huge file has counts far beyond 32 bits, and 2^50 of 2^52 is
    // exactly a quarter.
    const TCase cases[] = {
        {.Name = "just below a whole percent", .WorkCount = 999, .WorkCountMax = 1000, .Value = 99},
        {.Name = "unknown total", .WorkCount = 5, .WorkCountMax = -1, .Value = 0},
        {.Name = "nothing received", .WorkCount = -1, .WorkCountMax = 100, .Value = 0},
        {.Name = "over the total", .WorkCount = 150, .WorkCountMax = 100, .Value = 100},
        {.Name = "huge file", .WorkCount = int64_t {1} << 50, .WorkCountMax = int64_t {1} << 52, .Value = 25},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDownloaderThreadInfo info;
        info.WorkCount = c.WorkCount;
        info.WorkCountMax = c.WorkCountMax;
        info.Status = Running;
        info.Downloading = true;
        EXPECT_EQ(TDownloadRowFormat(info, Now).PercentValue(), c.Value);
    }
}

} // namespace
