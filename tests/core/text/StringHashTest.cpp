#include "core/text/StringHash.h"

#include <QString>

#include <gtest/gtest.h>

#include "core/text/MyHashedString.h"

namespace {

QString Repeat(char16_t aUnit, qsizetype aCount) {
    return QString(aCount, QChar(aUnit));
}

struct THashCase {
    const char* Name;
    QString Text;
    uint64_t Hash;
};

// Every value was worked out by hand from the definition (the first ones are the documented
// examples); the last row was checked with a separate reference, since the sum wraps there.
const THashCase HashCases[] = {
    {"Empty", QString(), 0},
    {"SingleLetter", QStringLiteral("a"), 0x19C40671},
    {"ThreeLetters", QStringLiteral("abc"), 0x1E9B9C98},
    // 0xFFFF shifted by 22 keeps only 0xFFC00000.
    {"HighUnitLosesShiftedBits", Repeat(0xFFFF, 1), 0x0033000F},
    // Position 8 shifts by 24 in the second table and weighs 8 in the sum.
    {"ShiftBy24AtPositionEight", Repeat(0, 7) + QChar(0xFFFF), 0x00070000'0010FFF8},
    // 31 units of 127 sum to 62992, still below 65536: the upper half stays 0.
    {"UpperHalfZeroAt31AsciiUnits", Repeat(0x7F, 31), 0xB7890810},
    {"UpperHalfAppearsAt32AsciiUnits", Repeat(0x7F, 32), 0x00010000'BD8205F0},
    // Position 256 weighs 0 in the sum; its shifts are those of index 15.
    {"Position256WeighsNothing", Repeat(0, 255) + QLatin1Char('a'), 0x048AD200},
    {"SumWrapsModulo2To32", Repeat(0xFFFF, 1024), 0xFDFE0000'D0400200},
};

class StringHash64Values : public testing::TestWithParam<THashCase> {};

TEST_P(StringHash64Values, MatchesTheStoredDefinition) {
    const THashCase& c = GetParam();
    EXPECT_EQ(StringHash64(c.Text), c.Hash) << std::hex << StringHash64(c.Text);
}

INSTANTIATE_TEST_SUITE_P(Texts, StringHash64Values, testing::ValuesIn(HashCases),
                         [](const testing::TestParamInfo<THashCase>& aInfo) { return aInfo.param.Name; });

TEST(StringHash64, UnitsAbove255CountWithAllSixteenBits) {
    // Only the high byte differs: a hash over bytes would not tell them apart.
    EXPECT_NE(StringHash64(u"\u0161"), StringHash64(u"\u0061"));
    EXPECT_NE(StringHash64(u"\u4161"), StringHash64(u"\u0161"));
}

TEST(StringHash64, ShiftTablesRepeatEvery16Positions) {
    // The same unit at positions 1 and 17 gets the same shifts, but weighs 1 and 17 in the sum,
    // whose low 16 bits are folded into the lower half: the two hashes differ exactly there.
    const uint64_t first = StringHash64(QStringLiteral("a"));
    const uint64_t seventeenth = StringHash64(Repeat(0, 16) + QLatin1Char('a'));
    EXPECT_EQ(first ^ seventeenth, uint64_t {0x61 ^ (0x61 * 17)});
}

TEST(MyHashedString, KeepsHashAndTextTogether) {
    TMyHashedString item(QStringLiteral("abc"));
    EXPECT_EQ(item.StringValue(), QStringLiteral("abc"));
    EXPECT_EQ(item.Hash(), uint64_t {0x1E9B9C98});

    item.SetStringValue(Repeat(0x7F, 32));
    EXPECT_EQ(item.Hash(), StringHash64(Repeat(0x7F, 32)));
    EXPECT_EQ(item.Hash_high(), 0x00010000u);
    EXPECT_EQ(item.Hash_low(), 0xBD8205F0u);

    item.SetStringValue(QString());
    EXPECT_EQ(item.Hash(), uint64_t {0});
}

} // namespace
