#include "core/tables/CharSetList.h"

#include <gtest/gtest.h>

#include "support/Printers.h"

namespace {

constexpr int32_t None = 0xFFFF;

struct TCharSetCase {
    const char* name;
    QStringView charSet;
    int32_t number;
    int32_t codePage;
};

constexpr TCharSetCase kCases[] = {
    {"FirstRow", u"437", 0, 437},
    {"Utf8", u"utf-8", 906, 65001},
    {"Utf16", u"utf-16", 899, 1200},
    {"Utf16Le", u"utf-16le", 901, 1200},
    {"Utf16Be", u"utf-16be", 900, 1201},
    {"UsAscii", u"us-ascii", 897, 20127},
    {"Latin1", u"latin1", 806, 28591},
    {"Iso88591", u"iso-8859-1", 551, 28591},
    {"Windows1252", u"windows-1252", 924, 1252},
    {"ShiftJis", u"shift_jis", 871, 932},
    {"DuplicateAnswersRowWithCodePage", u"cp154", 91, 154},
    {"RowWithoutCodePage", u"851", 2, None},
    {"LastRowHasNoCodePage", u"yu", 1029, None},
    {"UpperCase", u"UTF-8", None, None},
    {"Untrimmed", u" utf-8", None, None},
    {"Empty", u"", None, None},
    // Code pages that are easily mistaken for a neighbour's, pinned to what the names mean.
    {"Cp500IsEbcdicInternational", u"cp500", 107, 500},
    {"CsIbm500IsEbcdicInternational", u"csibm500", 203, 500},
    {"EbcdicCpBeIsEbcdicInternational", u"ebcdic-cp-be", 383, 500},
    {"EbcdicCpChIsEbcdicInternational", u"ebcdic-cp-ch", 385, 500},
    {"EbcdicFranceIsIbm297", u"x-ebcdic-france", 960, 20297},
    {"Iso4873HasNoCodePage", u"iso-4873:1986", 550, None},
    {"Iso88598IUnderscoreIsLogicalHebrew", u"iso_8859-8-i", 738, 38598},
    {"EbcdicArabicIsIbm420", u"x-ebcdic-arabic", 952, 20420},
};

TEST(CharSetListTest, LooksUpCharSetsAndCodePages) {
    const TCharSetList list;
    for (const TCharSetCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list.GetCharSetByName(c.charSet), c.number);
        EXPECT_EQ(list.GetCodePageByName(c.charSet), c.codePage);
        EXPECT_EQ(list.GetCodePageByCharSet(c.number), c.codePage);
    }
}

TEST(CharSetListTest, MendedCodePagesAgreeWithTheirSiblings) {
    const TCharSetList list;
    EXPECT_EQ(list.GetCodePageByName(u"cp500"), list.GetCodePageByName(u"ibm500"));
    EXPECT_EQ(list.GetCodePageByName(u"x-ebcdic-france"), list.GetCodePageByName(u"ebcdic-cp-fr"));
    EXPECT_EQ(list.GetCodePageByName(u"iso_8859-8-i"), list.GetCodePageByName(u"iso-8859-8-i"));
    EXPECT_EQ(list.GetCodePageByName(u"x-ebcdic-arabic"), list.GetCodePageByName(u"ibm420"));
}

TEST(CharSetListTest, EveryRowIsFoundByItsName) {
    const TCharSetList list;
    ASSERT_EQ(list.ItemList().size(), 1030u);
    int withCodePage = 0;
    for (size_t i = 0; i < list.ItemList().size(); ++i) {
        const auto& row = list.ItemList()[i];
        SCOPED_TRACE(row.name.toString().toStdString());
        EXPECT_EQ(list.GetNameByCharSet(int32_t(i)), row.name);
        withCodePage += row.codepage != None ? 1 : 0;
        if (i == 90) {
            continue; // the first of the two "cp154" rows; the name answers the second
        }
        EXPECT_EQ(list.GetCharSetByName(row.name), int32_t(i));
    }
    // The mended "iso-4873:1986" lost its wrong code page.
    EXPECT_EQ(withCodePage, 535);
}

TEST(CharSetListTest, NumbersOutsideTheTable) {
    const TCharSetList list;
    EXPECT_EQ(list.GetNameByCharSet(90), QStringLiteral("cp154"));
    EXPECT_EQ(list.GetNameByCharSet(91), QStringLiteral("cp154"));
    EXPECT_EQ(list.GetCodePageByCharSet(90), None);
    EXPECT_TRUE(list.GetNameByCharSet(-1).isEmpty());
    EXPECT_TRUE(list.GetNameByCharSet(1030).isEmpty());
    EXPECT_EQ(list.GetCodePageByCharSet(1030), None);
    EXPECT_EQ(list.GetCodePageByCharSet(None), None);
    EXPECT_EQ(list.GetCodePageByCharSet(-1), None);
}

} // namespace
