#include <gtest/gtest.h>

#include "core/text/DateTime.h"
#include "storage/contacts/DetailedDateTime.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int32_t A = TDetailedDateTime::Absent;

struct TFields {
    int32_t Year, Month, Day, Hours, Minutes, Seconds, Offset;
};

TFields Fields(const TDetailedDateTime& aValue) {
    return {aValue.Year,    aValue.Month,   aValue.Day,     aValue.Hours,
            aValue.Minutes, aValue.Seconds, aValue.Offset()};
}

void ExpectFields(const TDetailedDateTime& aValue, const TFields& aExpected) {
    const TFields got = Fields(aValue);
    EXPECT_EQ(got.Year, aExpected.Year);
    EXPECT_EQ(got.Month, aExpected.Month);
    EXPECT_EQ(got.Day, aExpected.Day);
    EXPECT_EQ(got.Hours, aExpected.Hours);
    EXPECT_EQ(got.Minutes, aExpected.Minutes);
    EXPECT_EQ(got.Seconds, aExpected.Seconds);
    EXPECT_EQ(got.Offset, aExpected.Offset);
}

} // namespace

// Every date, time and date-time form of vCard 4.0, and the extended forms 3.0 writes, read into
// their components and written back in the basic form.
TEST(DetailedDateTime, ReadsEveryFormAndWritesItBack) {
    struct TCase {
        QString Text;
        bool Result;
        TFields Expected;
        // The text written back; empty when the value is not written back.
        QString Written;
    };
    const std::vector<TCase> cases = {
        {u"19850412"_s, true, {1985, 4, 12, 0, 0, 0, 0}, u"19850412"_s},
        {u"--0412"_s, true, {A, 4, 12, 0, 0, 0, 0}, u"--0412"_s},
        {u"---12"_s, true, {A, A, 12, 0, 0, 0, 0}, u"---12"_s},
        {u"--04"_s, true, {A, 4, A, 0, 0, 0, 0}, u"--04-"_s},
        {u"1985"_s, true, {1985, A, A, 0, 0, 0, 0}, u"1985"_s},
        {u"198504"_s, true, {1985, 4, A, 0, 0, 0, 0}, u"1985-04"_s},
        {u"1985-04"_s, true, {1985, 4, A, 0, 0, 0, 0}, u"1985-04"_s},
        // vCard 3.0's extended date, read whole.
        {u"1985-04-12"_s, true, {1985, 4, 12, 0, 0, 0, 0}, u"19850412"_s},
        {u"--04-12"_s, true, {A, 4, 12, 0, 0, 0, 0}, u"--0412"_s},
        {u"19961022T140000Z"_s, true, {1996, 10, 22, 14, 0, 0, 0}, {}},
        {u"19961022T140000-0500"_s, true, {1996, 10, 22, 14, 0, 0, -300}, {}},
        {u"1996-10-22T14:00:00-05:00"_s, true, {1996, 10, 22, 14, 0, 0, -300}, {}},
        {u"19961022T1400"_s, true, {1996, 10, 22, 14, 0, 0, 0}, {}},
        {u"T102200"_s, true, {0, 0, 0, 10, 22, 0, 0}, {}},
        {u"T-2200"_s, true, {0, 0, 0, A, 22, 0, 0}, {}},
        {u"T--00"_s, true, {0, 0, 0, A, A, 0, 0}, {}},
        {u"19850412T"_s, false, {1985, 4, 12, 0, 0, 0, 0}, {}},
        {u"1985X"_s, false, {1985, 0, 0, 0, 0, 0, 0}, {}},
        {u"85"_s, false, {0, 0, 0, 0, 0, 0, 0}, {}},
        {u""_s, false, {0, 0, 0, 0, 0, 0, 0}, {}},
        {u"19961022T14000a"_s, false, {1996, 10, 22, 14, 0, 0, 0}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        TDetailedDateTime value;
        EXPECT_EQ(value.ParseDateAndOrTime(c.Text), c.Result);
        ExpectFields(value, c.Expected);
        if (!c.Written.isEmpty()) {
            EXPECT_EQ(value.AsDateString(), c.Written);
            // What is written reads back to the same components.
            TDetailedDateTime again;
            EXPECT_TRUE(again.ParseDateAndOrTime(c.Written));
            ExpectFields(again, c.Expected);
        }
    }
}

TEST(DetailedDateTime, TimeStampsAreCompleteDateTimes) {
    struct TCase {
        QString Text;
        bool Result;
        QString Written;
        TDateTime Value;
    };
    TDateTime moment = 0;
    ASSERT_TRUE(TryEncodeDateTime({1996, 10, 22, 14, 0, 0, 0}, moment));
    const std::vector<TCase> cases = {
        {u"19961022T140000Z"_s, true, u"19961022T140000Z"_s, moment},
        // Without a zone the offset stays as it was: UTC after construction.
        {u"19961022T140000"_s, true, u"19961022T140000Z"_s, moment},
        {u"19961022T140000+0130"_s, true, u"19961022T140000+0130"_s, moment},
        {u"1996-10-22T14:00:00Z"_s, true, u"19961022T140000Z"_s, moment},
        {u"19961022T1400"_s, false, {}, 0},
        {u"--1022T140000Z"_s, false, {}, 0},
        {u"19961022T250000Z"_s, false, {}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        TDetailedDateTime value;
        EXPECT_EQ(value.ParseTimeStamp(c.Text), c.Result);
        if (!c.Result)
            continue;
        EXPECT_EQ(value.AsTimeStampString(), c.Written);
        EXPECT_EQ(value.AsDateTime(), c.Value);
    }
}

TEST(DetailedDateTime, InvalidOrPartialValuesHaveNoDateTime) {
    for (const QString& text : {u"19850231T120000Z"_s, u"19850412T246000Z"_s, u"--0412"_s, u"T102200"_s}) {
        SCOPED_TRACE(text.toStdString());
        TDetailedDateTime value;
        static_cast<void>(value.ParseDateAndOrTime(text));
        EXPECT_EQ(value.AsDateTime(), 0);
    }
}

TEST(DetailedDateTime, OffsetsReadAndWriteInEveryForm) {
    struct TCase {
        QString Text;
        bool Result;
        int32_t Offset;
        QString Written;
        QString Written2;
    };
    const std::vector<TCase> cases = {
        {u"-0500"_s, true, -300, u"-0500"_s, u"-0500"_s},
        {u"+0530"_s, true, 330, u"+0530"_s, u"+0530"_s},
        {u"+05"_s, true, 300, u"+0500"_s, u"+0500"_s},
        {u"-05:00"_s, true, -300, u"-0500"_s, u"-0500"_s},
        {u"Z"_s, true, 0, u"Z"_s, u"+0000"_s},
        {u""_s, true, 0, u"Z"_s, u"+0000"_s},
        {u"0500"_s, false, 0, u"Z"_s, u"+0000"_s},
        {u"-05x0"_s, false, -300, u"-0500"_s, u"-0500"_s},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        TDetailedDateTime value;
        qsizetype at = 0;
        EXPECT_EQ(value.ParseOffset(c.Text, at), c.Result);
        EXPECT_EQ(value.Offset(), c.Offset);
        EXPECT_EQ(value.AsOffsetString(), c.Written);
        EXPECT_EQ(value.AsOffsetString2(), c.Written2);
    }
}

TEST(DetailedDateTime, OffsetMinutesSplitIntoSignHoursAndMinutes) {
    struct TCase {
        int32_t Minutes;
        QString Written;
        int32_t Read;
    };
    const std::vector<TCase> cases = {{-330, u"-0530"_s, -330},
                                      {0, u"Z"_s, 0},
                                      {1500, u"+0100"_s, 60},
                                      {59, u"+0059"_s, 59},
                                      {-60, u"-0100"_s, -60}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Minutes);
        TDetailedDateTime value;
        value.SetOffset(c.Minutes);
        EXPECT_EQ(value.AsOffsetString(), c.Written);
        EXPECT_EQ(value.Offset(), c.Read);
    }
}

TEST(DetailedDateTime, ADateTimeValueSetsEveryComponent) {
    TDateTime moment = 0;
    ASSERT_TRUE(TryEncodeDateTime({1985, 4, 12, 23, 5, 9, 0}, moment));
    TDetailedDateTime value;
    value.SetOffset(-300);
    value.SetAsDateTime(moment);
    EXPECT_EQ(value.AsTimeStampString(), u"19850412T230509-0500"_s);
    EXPECT_EQ(value.AsDateAndOrTimeString(), u"19850412T230509-0500"_s);
    EXPECT_EQ(value.AsDateTime(), moment);
}
