#pragma once

#include <cstdint>

#include <QString>

#include "core/text/DateTime.h"

// A vCard date, time or both, kept component by component so that partial values (a birthday
// without a year, a time without seconds) read and write back as they were, with a UTC offset.
// Reads the basic forms of vCard 4.0 and the extended forms (1985-04-12, 10:22:00, -05:00) that
// vCard 3.0 writes.
class TDetailedDateTime {
public:
    // A component that a reduced form leaves out; 0 is "not read yet".
    static constexpr int32_t Absent = 0x7FFFFFFF;

    int32_t Year = 0;
    int32_t Month = 0;
    int32_t Day = 0;
    int32_t Hours = 0;
    int32_t Minutes = 0;
    int32_t Seconds = 0;
    bool OffsetPosSign = true;
    int32_t OffsetHours = 0;
    int32_t OffsetMinutes = 0;

    [[nodiscard]] bool CompleteDate() const;
    [[nodiscard]] bool CompleteTime() const;
    [[nodiscard]] bool CompleteDateTime() const { return CompleteDate() && CompleteTime(); }
    // 0 unless complete and valid; the offset is not applied.
    [[nodiscard]] TDateTime AsDateTime() const;
    void SetAsDateTime(TDateTime aValue);
    // Signed minutes.
    [[nodiscard]] int32_t Offset() const;
    void SetOffset(int32_t aMinutes);

    // Each reads one part from the 0-based position aIdx and moves it past what it read; fields the
    // text does not name keep their values.
    [[nodiscard]] bool ParseDate(const QString& aText, qsizetype& aIdx);
    [[nodiscard]] bool ParseTime(const QString& aText, qsizetype& aIdx);
    [[nodiscard]] bool ParseOffset(const QString& aText, qsizetype& aIdx);
    // A whole date, date-time or (after a "T") time.
    [[nodiscard]] bool ParseDateAndOrTime(const QString& aText);
    // A whole complete date-time.
    [[nodiscard]] bool ParseTimeStamp(const QString& aText);

    [[nodiscard]] QString AsDateString() const;
    [[nodiscard]] QString AsTimeString() const;
    // "Z" for a zero offset, else AsOffsetString2.
    [[nodiscard]] QString AsOffsetString() const;
    // The sign and four digits, "+0000" for a zero offset.
    [[nodiscard]] QString AsOffsetString2() const;
    [[nodiscard]] QString AsTimeOffsetString() const { return AsTimeString() + AsOffsetString(); }
    [[nodiscard]] QString AsTimeStampString() const;
    [[nodiscard]] QString AsDateAndOrTimeString() const;

private:
    [[nodiscard]] bool HasDate() const { return Year != 0 && Month != 0 && Day != 0; }
};
