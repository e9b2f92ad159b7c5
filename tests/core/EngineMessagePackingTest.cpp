/*
 * Checks the helpers that squeeze points, modifier keys and node ids into message parameters, plus
 * the neighbouring helpers for rectangles, word breaks and frame lengths. The packing tests
 * compare the exact bits and then unpack them, so both directions must agree on one layout. Frame
 * lengths travel as a value and a numeric unit code: text is read into pairs, and pairs are
 * written back as text. Writing follows the default QLocale, so the tests that check written text
 * set that locale and restore it afterwards.
 */
#include "core/EngineMessagePacking.h"

#include <cstdint>
#include <ostream>
#include <string>

#include <QLocale>

#include <gtest/gtest.h>

#include "support/Printers.h"

using namespace Qt::StringLiterals;

// GoogleTest finds this by argument-dependent lookup, so it must stay outside the unnamed
// namespace below. The cast to int keeps a byte-sized unit code from being printed as a character.
void PrintTo(const TDoubleTypeStyle& aValue, std::ostream* aStream) {
    *aStream << "{" << aValue.Value << ", unit " << int(aValue.ValueType) << "}";
}

namespace {

struct TPointCase {
    const char* Name;
    QPoint Point;
    // The low 16 bits hold x and the high 16 bits hold y, each in two's complement.
    uint32_t Packed;
};

constexpr uint32_t Packed(uint32_t aValue) {
    return aValue;
}

// For {-1, 5}, x becomes 0xFFFF in the low half and y becomes 0x0005 in the high half, giving
// 0x0005FFFF. The last two rows are the limits of a signed 16-bit coordinate.
const TPointCase PointCases[] = {
    {"Origin", {0, 0}, Packed(0x00000000)},
    {"NegativeXPositiveY", {-1, 5}, Packed(0x0005FFFF)},
    {"PositiveXNegativeY", {7, -2}, Packed(0xFFFE0007)},
    {"BothAtTheLowestValue", {-32768, -32768}, Packed(0x80008000)},
    {"BothAtTheHighestValue", {32767, 32767}, Packed(0x7FFF7FFF)},
};

class PointPacking : public ::testing::TestWithParam<TPointCase> {};

TEST_P(PointPacking, PacksSixteenBitsEachAndSignExtendsOnUnpacking) {
    const TPointCase& c = GetParam();
    const plat::LPARAM packed = PointToLParam(c.Point);
    // Compared as 64 bits, so the upper half must be zero: {7, -2} has to give 0xFFFE0007 without
    // sign extension.
    EXPECT_EQ(static_cast<uint64_t>(packed), c.Packed);
    EXPECT_EQ(LParamToPoint(packed), c.Point);
}

// The case name becomes part of the test name, so names must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(EngineMessagePacking, PointPacking, ::testing::ValuesIn(PointCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// As a signed 32-bit number 0xFFFE0007 is -131065, and widening it fills the upper 32 bits with
// ones. Those bits must not affect the result.
TEST(EngineMessagePacking, PointUnpackingReadsOnlyTheLow32Bits) {
    // A sign-extended parameter from a 32-bit sender carries the same point.
    const plat::LPARAM signExtended = static_cast<plat::LPARAM>(static_cast<int32_t>(0xFFFE0007));
    EXPECT_EQ(LParamToPoint(signExtended), QPoint(7, -2));
}

TEST(EngineMessagePacking, MouseKeysCarryShiftAndCtrlButNotAlt) {
    struct TCase {
        const char* Name;
        Qt::KeyboardModifiers Shift;
        plat::WPARAM Keys;
        // Differs from Shift where a modifier is lost on the way: Alt with Shift packs to 1, which
        // unpacks to Shift alone.
        Qt::KeyboardModifiers Back;
    };
    const TCase cases[] = {
        {"None", {}, 0, {}},
        {"Shift", Qt::ShiftModifier, 1, Qt::ShiftModifier},
        {"Ctrl", Qt::ControlModifier, 2, Qt::ControlModifier},
        {"ShiftCtrl", Qt::ShiftModifier | Qt::ControlModifier, 3, Qt::ShiftModifier | Qt::ControlModifier},
        {"AltIsDropped", Qt::AltModifier | Qt::ShiftModifier, 1, Qt::ShiftModifier},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ShiftStateToMouseKeys(c.Shift), c.Keys);
        EXPECT_EQ(MouseKeysToShiftState(c.Keys), c.Back);
    }
    // Other bits of the mouse keys (the buttons) give no modifier.
    EXPECT_EQ(MouseKeysToShiftState(0x10 | 0x4), Qt::KeyboardModifiers());
}

TEST(EngineMessagePacking, KeyDataCarriesTheCodeAndTheThreeModifiers) {
    struct TCase {
        const char* Name;
        Qt::KeyboardModifiers Shift;
        uint32_t Code;
        uint32_t Packed;
    };
    // The code takes the low 16 bits, and Shift, Ctrl and Alt are bits 27, 28 and 29, together
    // 0x38000000. Cutting the code to 16 bits matters: left whole, 0x12345678 has bit 28 set and
    // would read back as Ctrl.
    const TCase cases[] = {
        {"PlainKey", {}, 0x41, 0x00000041},
        {"Shift", Qt::ShiftModifier, 0x41, 0x08000041},
        {"Ctrl", Qt::ControlModifier, 0x0D, 0x1000000D},
        {"Alt", Qt::AltModifier, 0x25, 0x20000025},
        {"AllThree", Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, 0xFFFF, 0x3800FFFF},
        {"CodeKeepsItsLow16Bits", {}, 0x12345678, 0x00005678},
        {"MetaIsNotCarried", Qt::MetaModifier, 0x41, 0x00000041},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const plat::LPARAM packed = PackKeyData(c.Shift, c.Code);
        EXPECT_EQ(static_cast<uint64_t>(packed), c.Packed);
        // Meta has no bit in the packed form, so it is removed from the expected modifiers.
        EXPECT_EQ(KeyDataToShiftState(packed), c.Shift & ~Qt::KeyboardModifiers(Qt::MetaModifier));
    }
}

TEST(EngineMessagePacking, SelectIdsRoundTripThroughTheTwoWords) {
    struct TCase {
        const char* Name;
        int32_t DocID;
        int32_t SelectID;
        int32_t NodeID;
        uint32_t WParam;
        uint32_t LParam;
    };
    // The ids take 21, 21 and 22 bits, 64 in all, and the select id is split over both words. For
    // 5, 0x400 and 9, the first word is 5 << 11 plus 0x400 >> 10, so 0x2800 + 1 = 0x2801. The low
    // ten bits of the select id go to the top of the second word; they are zero here, leaving 9.
    const TCase cases[] = {
        {"Small", 1, 2047, 3, 0x00000801, 0xFFC00003},
        {"Zeros", 0, 0, 0, 0, 0},
        {"SelectHighBitsOnly", 5, 0x400, 9, 0x00002801, 0x00000009},
        {"AllAtTheirWidth", 0x1FFFFF, 0x1FFFFF, 0x3FFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        plat::WPARAM w = 0;
        plat::LPARAM l = 0;
        PackDocSelectNodeIDs(c.DocID, c.SelectID, c.NodeID, w, l);
        EXPECT_EQ(w, c.WParam);
        EXPECT_EQ(static_cast<uint64_t>(l), c.LParam);
        // Starting at -1 exposes an output that is not written, even in the row where all ids are
        // 0.
        int32_t docID = -1;
        int32_t selectID = -1;
        int32_t nodeID = -1;
        UnpackDocSelectNodeIDs(w, l, docID, selectID, nodeID);
        EXPECT_EQ(docID, c.DocID);
        EXPECT_EQ(selectID, c.SelectID);
        EXPECT_EQ(nodeID, c.NodeID);
    }
}

TEST(EngineMessagePacking, SelectIdsWiderThanTheirFieldsLoseTheirHighBits) {
    plat::WPARAM w = 0;
    plat::LPARAM l = 0;
    // Each id has one bit just above its field: 0x200001 has bit 21 set and keeps 1, and 0x400003
    // has bit 22 set and keeps 3. The extra bit must not spill into the neighbouring id.
    PackDocSelectNodeIDs(0x200001, 0x200002, 0x400003, w, l);
    int32_t docID = 0;
    int32_t selectID = 0;
    int32_t nodeID = 0;
    UnpackDocSelectNodeIDs(w, l, docID, selectID, nodeID);
    EXPECT_EQ(docID, 1);
    EXPECT_EQ(selectID, 2);
    EXPECT_EQ(nodeID, 3);
}

TEST(EngineMessagePacking, RectanglesThatTouchIntersect) {
    struct TCase {
        const char* Name;
        QRect First;
        QRect Second;
        bool Intersect;
    };
    // QRect(QPoint, QPoint) keeps the given right and bottom edges.
    const auto rect = [](int aLeft, int aTop, int aRight, int aBottom) {
        return QRect(QPoint(aLeft, aTop), QPoint(aRight, aBottom));
    };
    // Edges are inclusive, so sharing the point (10, 10) counts, while 10 against 11 does not. The
    // four rows one apart each make a different side decide the answer. In the crossing row
    // neither rectangle has a corner inside the other, so testing corners would not be enough.
    const TCase cases[] = {
        {"TouchAtACorner", rect(0, 0, 10, 10), rect(10, 10, 20, 20), true},
        {"OneApartToTheRight", rect(0, 0, 10, 10), rect(11, 0, 20, 10), false},
        {"OneApartToTheLeft", rect(11, 0, 20, 10), rect(0, 0, 10, 10), false},
        {"OneApartBelow", rect(0, 0, 10, 10), rect(0, 11, 10, 20), false},
        {"OneApartAbove", rect(0, 11, 10, 20), rect(0, 0, 10, 10), false},
        {"Contained", rect(0, 0, 100, 100), rect(10, 10, 20, 20), true},
        {"Crossing", rect(0, 5, 30, 8), rect(10, 0, 12, 40), true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(RectsIntersect(c.First, c.Second), c.Intersect);
    }
}

TEST(EngineMessagePacking, WordBreaksAreBlanksAndScriptsWithoutSpaces) {
    struct TCase {
        const char* Name;
        char16_t Char;
        bool Break;
    };
    // A carriage return breaks a word but a line feed and a tab do not. The script ranges are
    // probed at their edges, such as 0x0E7F inside and 0x0E80 outside.
    const TCase cases[] = {
        {"Space", 0x0020, true},          {"CarriageReturn", 0x000D, true},
        {"LineFeed", 0x000A, false},      {"Tab", 0x0009, false},
        {"LatinA", 0x0041, false},        {"Hebrew", 0x05D0, false},
        {"EmDash", 0x2014, false},        {"PrivateUse", 0xE000, false},
        {"ThaiFirst", 0x0E00, true},      {"ThaiLast", 0x0E7F, true},
        {"AfterThai", 0x0E80, false},     {"Hiragana", 0x3042, true},
        {"HangulSyllable", 0xAC00, true}, {"CjkCompatibility", 0xFA2D, true},
        {"CjkUnifiedLast", 0x9FCF, true}, {"AfterCjkUnified", 0x9FD0, false},
        {"HighSurrogate", 0xD800, false}, {"HangulJamoExtendedBLast", 0xD7FF, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IsWordBreakChar(QChar(c.Char)), c.Break);
    }
}

TEST(EngineMessagePacking, FrameLengthEntriesAreReadByTheirUnit) {
    struct TCase {
        const char* Name;
        QString Text;
        uint8_t Type;
        float Value;
    };
    // Code 12 is a number without a unit, 15 a star share, and 0 text that could not be read. A
    // lone star counts as one share. Units are matched without regard to case, and a blank may
    // stand before them.
    const TCase cases[] = {
        {"Pixels", u"12px"_s, 9, 12},
        {"Percent", u"50%"_s, 8, 50},
        {"PlainNumber", u"1.5"_s, 12, 1.5f},
        {"LeadingPointWithSign", u"+.5em"_s, 1, 0.5f},
        {"UpperCaseUnit", u"3PT"_s, 6, 3},
        {"LoneStar", u"*"_s, 15, 1},
        {"Relative", u"3*"_s, 15, 3},
        {"BlankBeforeUnit", u"2 in"_s, 3, 2},
        {"Centimetres", u"1cm"_s, 4, 1},
        {"Millimetres", u"7mm"_s, 5, 7},
        {"Picas", u"2pc"_s, 7, 2},
        {"Ex", u"4ex"_s, 2, 4},
        {"ExponentRefused", u"1e3px"_s, 0, 0},
        {"CommaRefused", u"1,5em"_s, 0, 0},
        {"TwoPointsRefused", u"1.2.3"_s, 0, 0},
        {"UnitAloneRefused", u"px"_s, 0, 0},
        {"Empty", QString(), 0, 0},
        {"Word", u"auto"_s, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Neither 99 is a valid result, so refused text must actively set both outputs to 0.
        uint8_t type = 99;
        float value = 99;
        // True is expected even for refused text, so a caller recognises a failure by type 0 and
        // not by the return value.
        EXPECT_TRUE(StrToFrameLength(c.Text, type, value));
        EXPECT_EQ(type, c.Type);
        EXPECT_FLOAT_EQ(value, c.Value);
    }
}

// The written form follows the user's locale: fix it so that results do not depend on the machine.
class FrameLengthLists : public ::testing::Test {
protected:
    // Default-constructed with the fixture, before SetUp runs, so it captures the locale that was
    // in force until then.
    QLocale Saved;
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // The default locale belongs to the whole process, so later tests would otherwise inherit the
    // English one.
    void TearDown() override { QLocale::setDefault(Saved); }
};

TEST_F(FrameLengthLists, AreReadAndWrittenBack) {
    struct TCase {
        const char* Name;
        QString Text;
        TDoubleTypeStyleArray Lengths;
        QString Written;
    };
    // An unreadable or empty entry in the middle becomes {0, 0} and is written as nothing between
    // its commas, so the entries after it keep their index. A trailing comma adds no entry.
    const TCase cases[] = {
        {"StarsAndPercent", u"1*, 2*,50%"_s, {{1, 15}, {2, 15}, {50, 8}}, u"1*,2*,50%"_s},
        {"LoneStar", u"*"_s, {{1, 15}}, u"1*"_s},
        {"NoComma", u"120"_s, {{120, 12}}, u"120"_s},
        {"Empty", QString(), {}, QString()},
        {"UnreadableEntryKeepsItsPlace", u"10px,abc,20%"_s, {{10, 9}, {0, 0}, {20, 8}}, u"10px,,20%"_s},
        {"TrailingComma", u"1*,2*,"_s, {{1, 15}, {2, 15}}, u"1*,2*"_s},
        {"EmptyMiddleEntry", u"1*,,2*"_s, {{1, 15}, {0, 0}, {2, 15}}, u"1*,,2*"_s},
        {"FractionsKeepFourDecimals", u"33.33333%,0.5*"_s, {{33.33333f, 8}, {0.5f, 15}}, u"33.3333%,0.5*"_s},
        {"NoGroupSeparator", u"12345px"_s, {{12345, 9}}, u"12345px"_s},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The leftover entry shows that the list is replaced; appending would make it one entry
        // too long.
        TDoubleTypeStyleArray lengths {{7, 7}};
        StrToMultiLengths(c.Text, lengths);
        // Fatal, because the loop indexes both lists by the same number.
        ASSERT_EQ(lengths.size(), c.Lengths.size());
        for (size_t i = 0; i < lengths.size(); ++i) {
            EXPECT_EQ(lengths[i].ValueType, c.Lengths[i].ValueType) << "entry " << i;
            EXPECT_FLOAT_EQ(lengths[i].Value, c.Lengths[i].Value) << "entry " << i;
        }
        EXPECT_EQ(MultiLengthsToStr(lengths), c.Written);
    }
}

TEST_F(FrameLengthLists, WrittenListsReadBackToTheSameEntries) {
    // The values need at most four decimals, the limit of the written form; 33.33333 would come
    // back as 33.3333 and differ.
    const TDoubleTypeStyleArray lengths {{25, 8}, {1.25f, 15}, {100, 9}, {3, 12}, {-2, 1}};
    TDoubleTypeStyleArray back;
    StrToMultiLengths(MultiLengthsToStr(lengths), back);
    EXPECT_EQ(back, lengths);
}

TEST_F(FrameLengthLists, InspectorTextsOfEveryCode) {
    struct TCase {
        const char* Name;
        uint8_t Type;
        float Value;
        QString Text;
    };
    // Numbers are rounded to four decimals without trailing zeros, so 0.12345 gives 0.1235 and
    // 0.00004 gives 0. The keyword codes 10, 11 and 13 ignore the value, and codes 14 and 0 give
    // an empty text.
    const TCase cases[] = {
        {"Em", 1, 1.5f, u"1.5em"_s},
        {"Ex", 2, 2, u"2ex"_s},
        {"In", 3, 1, u"1in"_s},
        {"Cm", 4, 2.54f, u"2.54cm"_s},
        {"Mm", 5, 0.12345f, u"0.1235mm"_s},
        {"Pt", 6, 12, u"12pt"_s},
        {"Pc", 7, 1, u"1pc"_s},
        {"Percent", 8, 100, u"100%"_s},
        {"Px", 9, -3, u"-3px"_s},
        {"Auto", 10, 5, u"auto"_s},
        {"NoneKeyword", 11, 5, u"none"_s},
        {"Number", 12, 0.00004f, u"0"_s},
        {"ShrinkToFit", 13, 1, u"shrink-to-fit"_s},
        {"Relative", 15, 2, u"2*"_s},
        {"UnknownCode", 14, 1, QString()},
        {"NotReadable", 0, 0, QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(FloatToInspectorStr(c.Type, c.Value), c.Text);
    }
}

TEST(EngineMessagePacking, InspectorTextsFollowTheUsersDecimalSeparator) {
    // This test does not use the fixture above, so it saves and restores the locale itself.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString text = FloatToInspectorStr(LengthUnitEm, 1234.5f);
    QLocale::setDefault(saved);
    // The decimal comma appears but no group separator, so not "1.234,5em". Such text is for
    // display: StrToFrameLength refuses a comma, as the row with "1,5em" shows.
    EXPECT_EQ(text, u"1234,5em"_s);
}

} // namespace
