#include "core/MailValueHelpers.h"

#include <memory>
#include <cstdint>
#include <string>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/UITextSource.h"
#include "core/tables/GlobalLookupLists.h"
#include "core/tables/NameTableNumbers.h"
#include "core/tables/SchemeList.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "support/ScopedUITextSource.h"

using namespace Qt::StringLiterals;

namespace {

TEST(MailValueHelpers, EMailAddressNeedsTextBeforeTheAtAndADotAfterIt) {
    struct TCase {
        const char* Name;
        QString Address;
        bool Valid;
    };
    const TCase cases[] = {
        {"Plain", u"ann@example.org"_s, true},
        {"DotRightAfterAt", u"ann@.org"_s, true},
        {"DotBeforeAtOnly", u"a.nn@example"_s, false},
        {"Empty", QString(), false},
        {"LoneAt", u"@"_s, false},
        {"LetterThenAt", u"a@"_s, false},
        {"StartsWithAt", u"@example.org"_s, false},
        {"EndsWithDot", u"ann@example."_s, false},
        {"NoAt", u"ann.example.org"_s, false},
        {"SecondDotNotLast", u"ann@a.b."_s, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IsValidEMailAddress(c.Address), c.Valid);
    }
}

TEST(MailValueHelpers, IRCChannelNames) {
    struct TCase {
        const char* Name;
        QString Channel;
        bool Valid;
    };
    const TCase cases[] = {
        {"Hash", u"#linux"_s, true},
        {"Bang", u"!ABCDEchan"_s, true},
        {"Ampersand", u"&local"_s, true},
        {"Plus", u"+modeless"_s, true},
        {"PrefixAlone", u"#"_s, true},
        {"TwoHundredCharacters", u"#"_s + QString(199, u'x'), true},
        {"TwoHundredOneCharacters", u"#"_s + QString(200, u'x'), false},
        {"Empty", QString(), false},
        {"NoPrefix", u"linux"_s, false},
        {"Blank", u"#a b"_s, false},
        {"Comma", u"#a,b"_s, false},
        {"Bell", u"#a\ab"_s, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IsValidIRCChannelName(c.Channel), c.Valid);
    }
}

TEST(MailValueHelpers, IRCNicknames) {
    struct TCase {
        const char* Name;
        QString Nickname;
        bool Valid;
    };
    const TCase cases[] = {
        {"Letters", u"Ann"_s, true},
        {"LetterDigitDash", u"a1-"_s, true},
        {"SpecialsFirst", u"[]\\^_`{|}"_s, true},
        {"Long", QString(500, u'x'), true},
        {"Empty", QString(), false},
        {"StartsWithDigit", u"1ann"_s, false},
        {"StartsWithDash", u"-ann"_s, false},
        {"Dot", u"ann.b"_s, false},
        {"Tilde", u"ann~"_s, false},
        {"AtSign", u"@ann"_s, false},
        {"NonAscii", u"Änn"_s, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IsValidIRCNickname(c.Nickname), c.Valid);
    }
}

TEST(MailValueHelpers, LeetifiedNicknamesReplaceBlanksAndFiveLetters) {
    EXPECT_EQ(LeetifyNickname(u"Tie a Boot"_s), u"713_4_B007"_s);
    EXPECT_EQ(LeetifyNickname(u"xyz-[]"_s), u"xyz-[]"_s);
}

// Addresses are read against the global scheme table, which the program creates at start-up.
class AddressTests : public ::testing::Test {
protected:
    const TScopedLookupLists FTables;
    [[nodiscard]] static int32_t Scheme(const QString& aName) { return SchemeList()->GetSchemeByName(aName); }
};

TEST_F(AddressTests, AddressesNeedASchemeAndAHostOrPath) {
    struct TCase {
        const char* Name;
        QString Text;
        bool Valid;
    };
    const TCase cases[] = {
        {"Web", u"http://example.org/"_s, true},
        {"MailTo", u"mailto:ann@example.org"_s, true},
        {"SchemeOnly", u"http:"_s, false},
        {"NoScheme", u"example.org"_s, false},
        {"Empty", QString(), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IsValidURI(c.Text), c.Valid);
    }
}

TEST_F(AddressTests, AddressesOfAScheme) {
    struct TCase {
        const char* Name;
        QString Text;
        int32_t Scheme;
        bool Matches;
    };
    const TCase cases[] = {
        {"MailToAsMailTo", u"mailto:ann@example.org"_s, Scheme(u"mailto"_s), true},
        {"MailToAsWeb", u"mailto:ann@example.org"_s, Scheme(u"http"_s), false},
        {"AnySchemeNumber", u"mailto:ann@example.org"_s, SchemeNumber::Unknown, true},
        {"NoPath", u"http:"_s, SchemeNumber::Unknown, false},
        {"NoScheme", u"ann@example.org"_s, SchemeNumber::Unknown, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IsURIOfScheme(c.Text, c.Scheme), c.Matches);
    }
}

TEST(MailValueHelpers, IMAPValuesInTheStoredNumbers) {
    EXPECT_TRUE(IsMailboxReadOnly(TMailboxState::ReadOnly));
    EXPECT_FALSE(IsMailboxReadOnly(TMailboxState::ReadWrite));

    struct TAttributeCase {
        const char* Name;
        TMailboxAttribute Attribute;
        int32_t Stored;
    };
    const TAttributeCase attributes[] = {
        {"Noinferiors", TMailboxAttribute::Noinferiors, 1},
        {"Noselect", TMailboxAttribute::Noselect, 2},
        {"Marked", TMailboxAttribute::Marked, 3},
        {"Unmarked", TMailboxAttribute::Unmarked, 4},
        {"Other", TMailboxAttribute::Other, 0},
    };
    for (const TAttributeCase& c : attributes) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(MailboxAttributeToInt(c.Attribute), c.Stored);
    }

    struct TFlagCase {
        const char* Name;
        TIMAPMessageFlags Flags;
        int32_t Stored;
    };
    const TFlagCase flags[] = {
        {"None", {}, 0},
        {"Answered", TIMAPMessageFlag::Answered, 0x01},
        {"Flagged", TIMAPMessageFlag::Flagged, 0x02},
        {"Deleted", TIMAPMessageFlag::Deleted, 0x04},
        {"Draft", TIMAPMessageFlag::Draft, 0x08},
        {"SeenIsTheHigherBit", TIMAPMessageFlag::Seen, 0x20},
        {"RecentIsTheLowerBit", TIMAPMessageFlag::Recent, 0x10},
        {"All",
         TIMAPMessageFlag::Answered | TIMAPMessageFlag::Flagged | TIMAPMessageFlag::Deleted |
             TIMAPMessageFlag::Draft | TIMAPMessageFlag::Seen | TIMAPMessageFlag::Recent,
         0x3F},
    };
    for (const TFlagCase& c : flags) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IMAPFlagsToMessageFlags(c.Flags), c.Stored);
    }
}

TEST(MailValueHelpers, FlagIndexesGiveLabelBitsAndTheReadMark) {
    struct TCase {
        const char* Name;
        int32_t Index;
        int32_t Mask;
    };
    const TCase cases[] = {
        {"First", 0, 0x1000},
        {"Second", 1, 0x2000},
        {"Last", 15, 0x8000000},
        {"PastTheLast", 16, 0},
        {"Negative", -1, 0},
        {"ReadMark", 2147483647, 0x20},
        {"BelowReadMark", 2147483646, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(FlagIndexToMask(c.Index), c.Mask);
    }
}

class LabelRules : public ::testing::Test {
protected:
    TArticlesFlagsCfgArray Rules;
    void SetUp() override { InitArticlesFlagsCfgArray(Rules); }
    void SetRule(int32_t aIndex, int32_t aField, const QString& aSearch) {
        Rules[static_cast<size_t>(aIndex)].Field = aField;
        Rules[static_cast<size_t>(aIndex)].SearchStr = aSearch;
    }
};

TEST_F(LabelRules, EachRuleTestsItsFieldCaseSensitively) {
    SetRule(0, 1, u"ann@"_s);
    SetRule(3, 3, u"News"_s);
    SetRule(7, 2, u"team@"_s);
    SetRule(15, 3, u"[list]"_s);
    struct TCase {
        const char* Name;
        QString From;
        QString To;
        QString Subject;
        int32_t Flags;
    };
    const TCase cases[] = {
        {"SubjectWithCapital", u"x"_s, u"y"_s, u"News of the day"_s, 0x8000},
        {"SubjectLowerCaseMisses", u"x"_s, u"y"_s, u"news of the day"_s, 0},
        {"Sender", u"\"Ann\" <ann@example.org>"_s, u"y"_s, u"hi"_s, 0x1000},
        {"Recipients", u"x"_s, u"team@example.org"_s, u"hi"_s, 0x80000},
        {"FieldsAreNotMixedUp", u"team@x"_s, u"ann@x"_s, u"hi"_s, 0},
        {"LastRule", u"x"_s, u"y"_s, u"[list] News"_s, 0x8000000 | 0x8000},
        {"Nothing", QString(), QString(), QString(), 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(MatchArticleFlagRules(c.From, c.To, c.Subject, Rules), c.Flags);
    }
}

TEST_F(LabelRules, EmptySearchTextsAndUnknownFieldsNeverMatch) {
    SetRule(0, 3, QString());
    SetRule(1, 0, u"a"_s);
    SetRule(2, 4, u"a"_s);
    EXPECT_EQ(MatchArticleFlagRules(u"a"_s, u"a"_s, u"a"_s, Rules), 0);
}

TEST_F(LabelRules, MessageFlagsAddTextPartsAndAttachments) {
    SetRule(2, 3, u"x"_s);
    struct TCase {
        const char* Name;
        bool TextParts;
        bool Attachments;
        int32_t Flags;
    };
    const TCase cases[] = {
        {"Neither", false, false, 0x4000},
        {"TextParts", true, false, 0x4000 | 0x80},
        {"AttachmentsImplyTextParts", false, true, 0x4000 | 0xC0},
        {"Both", true, true, 0x4000 | 0xC0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(GetArticleFlags(u"f"_s, u"t"_s, u"x"_s, c.TextParts, c.Attachments, Rules), c.Flags);
    }
}

TEST(MailValueHelpers, MailAddressesAreSafeInAHeader) {
    struct TCase {
        const char* Name;
        QString DisplayName;
        QString Address;
        QString Text;
    };
    const TCase cases[] = {
        {"Both", u"Ann Lee"_s, u"ann@example.org"_s, u"\"Ann Lee\" <ann@example.org>"_s},
        {"NameOnly", u"Ann"_s, QString(), u"\"Ann\""_s},
        {"AddressOnly", QString(), u"ann@example.org"_s, u"<ann@example.org>"_s},
        {"Neither", QString(), QString(), QString()},
        {"QuotesAndBackslashesEscaped", u"A \"B\" \\C"_s, u"a@b.c"_s, u"\"A \\\"B\\\" \\\\C\" <a@b.c>"_s},
        {"LineBreaksDroppedFromTheName", u"Ann\r\nBcc: x@evil"_s, u"a@b.c"_s,
         u"\"AnnBcc: x@evil\" <a@b.c>"_s},
        {"LineBreaksDroppedFromTheAddress", u"A"_s, u"a@b.c\r\nBcc: x@evil"_s, u"\"A\" <a@b.cBcc: x@evil>"_s},
        {"NonAsciiIsEncoded", u"José"_s, u"j@b.c"_s, u"=?UTF-8?B?Sm9zw6k=?= <j@b.c>"_s},
        {"OnlyLineBreaksInTheName", u"\r\n"_s, u"a@b.c"_s, u"<a@b.c>"_s},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(FormatMailAddress(c.DisplayName, c.Address), c.Text);
    }
}

TEST(MailValueHelpers, LongNonAsciiNamesBecomeSeveralShortEncodedWords) {
    // 40 characters of two UTF-8 bytes each and one of four: more than one word's worth.
    const QString name = QString(40, QChar(0x00E9)) + QString::fromUcs4(U"\U0001F600");
    const QString text = FormatMailAddress(name, QString());
    const QStringList words = text.split(u' ');
    ASSERT_EQ(words.size(), 2);
    QByteArray decoded;
    for (const QString& word : words) {
        EXPECT_LE(word.size(), 75);
        ASSERT_TRUE(word.startsWith(u"=?UTF-8?B?"_s) && word.endsWith(u"?="_s)) << word.toStdString();
        // Each word decodes to whole characters on its own.
        const QByteArray bytes = QByteArray::fromBase64(word.mid(10, word.size() - 12).toLatin1());
        EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes);
        decoded += bytes;
    }
    EXPECT_EQ(QString::fromUtf8(decoded), name);
}

TEST(MailValueHelpers, HeaderWordsAreDecodedAndAdjacentOnesJoined) {
    struct TCase {
        const char* Name;
        QByteArray Value;
        QString Text;
    };
    const TCase cases[] = {
        {"PlainUTF8", "Gr\xC3\xBC\xC3\x9F Gott", u"Grüß Gott"_s},
        {"Base64", "=?UTF-8?B?R3LDvMOf?=", u"Grüß"_s},
        {"QWithUnderscoreAndHex", "=?iso-8859-1?q?Caf=E9_au_lait?=", u"Café au lait"_s},
        {"LowerAndUpperCaseEncoding", "=?utf-8?b?w6k=?= =?UTF-8?Q?=C3=A9?=", u"éé"_s},
        {"BlanksBetweenAdjacentWordsDropped", "=?UTF-8?Q?a?= \t =?UTF-8?Q?b?=", u"ab"_s},
        {"BlanksToPlainTextKept", "Re: =?UTF-8?Q?caf=C3=A9?= ok", u"Re: café ok"_s},
        {"CharacterSplitBetweenWords", "=?UTF-8?Q?=C3?= =?UTF-8?Q?=A9?=", u"é"_s},
        {"WordsOfTwoCharsets", "=?ISO-8859-1?Q?=E9?= =?UTF-8?Q?=C3=A9?=", u"éé"_s},
        {"LanguageAfterTheCharset", "=?UTF-8*de?Q?Stra=C3=9Fe?=", u"Straße"_s},
        {"UnknownCharsetKeptAsItIs",
         "=?x-nonsense?Q?abc?= =?x-nonsense?Q?d?=", u"=?x-nonsense?Q?abc?= =?x-nonsense?Q?d?="_s},
        {"UnknownEncodingKeptAsItIs", "=?UTF-8?X?abc?=", u"=?UTF-8?X?abc?="_s},
        {"BlankInsideIsNoWord", "=?UTF-8?Q?a b?=", u"=?UTF-8?Q?a b?="_s},
        {"UnterminatedWord", "=?UTF-8?B?w6k", u"=?UTF-8?B?w6k"_s},
        {"BrokenHexKept", "=?UTF-8?Q?=ZZ=4?=", u"=ZZ=4"_s},
        {"QuestionMarkEndsTheText", "=?UTF-8?Q?a?b?=", u"=?UTF-8?Q?a?b?="_s},
        {"EmptyTextIsNoWord", "a =?UTF-8?B??= b", u"a =?UTF-8?B??= b"_s},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(DecodeHeaderWords(c.Value), c.Text);
    }
}

TEST(MailValueHelpers, EncodedNamesDecodeToTheNameGiven) {
    const QString names[] = {u"José"_s, QString(40, QChar(0x00E9)) + QString::fromUcs4(U"\U0001F600")};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(DecodeHeaderWords(FormatMailAddress(name, QString()).toUtf8()), name);
    }
}

class TFakeTexts : public TUITextSource {
public:
    [[nodiscard]] QString GetItem(int32_t aIndex) const override {
        static const QHash<int32_t, QString> texts {
            {92, u"De"_s},  {95, u"Para"_s},   {96, u"CC"_s},
            {97, u"CCO"_s}, {98, u"Asunto"_s}, {111, u"Ninguno"_s},
        };
        return texts.value(aIndex, u"?"_s);
    }
};

class Captions : public ::testing::Test {
protected:
    TFakeTexts Texts;
    TScopedUITextSource UseTexts {&Texts};
};

TEST_F(Captions, RecipientKindsAndFilterFieldsComeFromTheTranslations) {
    struct TCase {
        const char* Name;
        int32_t Value;
        QString Recipient;
        QString Filter;
    };
    const TCase cases[] = {
        {"One", 1, u"Para"_s, u"De"_s},       {"Two", 2, u"CC"_s, u"Para"_s},
        {"Three", 3, u"CCO"_s, u"Asunto"_s},  {"Zero", 0, QString(), u"Ninguno"_s},
        {"Four", 4, QString(), u"Ninguno"_s}, {"Negative", -1, QString(), u"Ninguno"_s},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(RecipientTypeCaption(c.Value), c.Recipient);
        EXPECT_EQ(FilterFieldCaption(c.Value), c.Filter);
    }
}

TEST(MailValueHelpers, ChoppedTextHasAtMostSixLinesOfFifty) {
    const auto letters = [](qsizetype aCount) {
        QString text;
        for (qsizetype i = 0; i < aCount; ++i)
            text += QChar(static_cast<char16_t>(u'a' + i % 26));
        return text;
    };
    struct TCase {
        const char* Name;
        QString Text;
        int LineCount;
        bool Dots;
    };
    const TCase cases[] = {
        {"Short", u"abc"_s, 1, false},
        {"Fifty", letters(50), 1, false},
        {"FiftyOne", letters(51), 2, false},
        {"ExactlyThreeHundred", letters(300), 6, true},
        {"ThreeHundredOne", letters(301), 6, true},
        {"Empty", QString(), 0, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QString text = ChopTextIntoLines(c.Text);
        EXPECT_EQ(text.endsWith(u"..."_s), c.Dots);
        if (c.Dots)
            text.chop(3);
        const QStringList lines = text.isEmpty() ? QStringList() : text.split(u"\r\n"_s);
        ASSERT_EQ(lines.size(), c.LineCount);
        EXPECT_EQ(lines.join(QString()), c.Text.left(300));
        for (const QString& line : lines)
            EXPECT_LE(line.size(), 50);
    }
}

TEST(MailValueHelpers, ChoppedTextIsTrimmedAndKeepsSurrogatePairsWhole) {
    EXPECT_EQ(ChopTextIntoLines(u"  \r\nabc \n"_s), u"abc"_s);
    // A pair at characters 50 and 51 moves whole to the first line.
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    const QString text = QString(49, u'x') + emoji + u"yz"_s;
    EXPECT_EQ(ChopTextIntoLines(text), QString(49, u'x') + emoji + u"\r\nyz"_s);
}

TEST(MailValueHelpers, StoredFontStylesRoundTrip) {
    struct TCase {
        const char* Name;
        int32_t Stored;
        TFontStyles Styles;
    };
    const TCase cases[] = {
        {"None", 0, {}},
        {"Bold", 1, TFontStyle::fsBold},
        {"Italic", 2, TFontStyle::fsItalic},
        {"Underline", 4, TFontStyle::fsUnderline},
        {"StrikeOutIsSixteen", 16, TFontStyle::fsStrikeOut},
        {"All", 23,
         TFontStyle::fsBold | TFontStyle::fsItalic | TFontStyle::fsUnderline | TFontStyle::fsStrikeOut},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(StoredStyleToFontStyles(c.Stored), c.Styles);
        EXPECT_EQ(FontStylesToStoredStyle(c.Styles), c.Stored);
    }
    EXPECT_EQ(StoredStyleToFontStyles(8), TFontStyles()) << "bit 3 is not used";
}

TEST(MailValueHelpers, VolumeConvertsBetweenHundredthsOfDecibelsAndPercent) {
    struct TCase {
        const char* Name;
        int32_t Volume;
        int32_t Percent;
    };
    const TCase toPercent[] = {
        {"Full", 0, 100},       {"MinusTenDecibels", -1000, 10},  {"MinusTwentyDecibels", -2000, 1},
        {"Silence", -10000, 0}, {"MinusThreeDecibels", -300, 50},
    };
    for (const TCase& c : toPercent) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(DirectShowVolumeToPercent(c.Volume), c.Percent);
    }
    const TCase toVolume[] = {
        {"Hundred", 0, 100}, {"AboveHundred", 0, 150}, {"Half", -300, 50},       {"Tenth", -1000, 10},
        {"One", -2000, 1},   {"Zero", -10000, 0},      {"Negative", -10000, -5},
    };
    for (const TCase& c : toVolume) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(PercentToDirectShowVolume(c.Percent), c.Volume);
    }
    EXPECT_FLOAT_EQ(PowerRatioToDecibels(0), -100);
    EXPECT_FLOAT_EQ(PowerRatioToDecibels(-1), -100);
    EXPECT_FLOAT_EQ(DecibelsToPowerRatio(20), 100);
}

class FileCount : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    void Touch(const QString& aName) {
        QFile file(Dir.filePath(aName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
};

TEST_F(FileCount, CountsVisibleFilesMatchingTheMask) {
    ASSERT_TRUE(Dir.isValid());
    Touch(u"a.eml"_s);
    Touch(u"b.eml"_s);
    Touch(u"c.txt"_s);
    Touch(u".hidden.eml"_s);
    ASSERT_TRUE(QDir(Dir.path()).mkdir(u"folder.eml"_s));
    struct TCase {
        const char* Name;
        QString Folder;
        QString Mask;
        int32_t Count;
    };
    const TCase cases[] = {
        {"Eml", Dir.path(), u".eml"_s, 2},
        {"TrailingSeparator", Dir.path() + u'/', u".eml"_s, 2},
        {"Everything", Dir.path(), u"*"_s, 3},
        {"NoMatch", Dir.path(), u".mbox"_s, 0},
        {"EmptyMask", Dir.path(), QString(), 0},
        {"EmptyFolder", QString(), u".eml"_s, 0},
        {"MissingFolder", Dir.filePath(u"missing"_s), u".eml"_s, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(CountFilesInFolder(c.Folder, c.Mask), c.Count);
    }
}

} // namespace
