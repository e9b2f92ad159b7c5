/*
 * Runs the copy and reset routines of the configuration and message records on populated samples
 * and compares whole records with operator==. The Filled functions supply the samples,
 * ExpectIndependentCopy pushes one through a copy routine, and ExpectReset pushes one through a
 * reset routine. A member is therefore covered only if the record's operator== compares it and its
 * sample value stands out from the expected one. The last tests put a fake text source in place,
 * because the chat defaults take their away message from the current translations.
 */
#include "core/MessageConfigRecords.h"

#include <cstdint>
#include <string>

#include <QHash>

#include <gtest/gtest.h>

#include "core/UITextSource.h"
#include "support/Printers.h"
#include "support/ScopedUITextSource.h"

using namespace Qt::StringLiterals;

namespace {

// Every field differs from its zero value and from every reset value, so that a field a copy or
// a reset forgets shows up as a difference.
TSimpleFontSettings FilledFont(const QString& aTag) {
    return {u"Font "_s + aTag, 13, 16, 0x123456};
}

TNNTPConfig FilledNNTP() {
    return {8, true};
}
TFeedConfig FilledFeed() {
    return {11};
}

TIRCConfig FilledIRC() {
    // The tags give the three fonts the names "Font n", "Font c" and "Font o". Their other values
    // are equal, so the names alone reveal a routine that puts one font in another's place.
    return {FilledFont(u"n"_s), FilledFont(u"c"_s), FilledFont(u"o"_s), 0x010203, true, u"gone"_s};
}

TEmailFolder FilledFolder() {
    // The values are positional and follow the declaration order of TEmailFolder. A member
    // inserted or moved there shifts them, and that still compiles when the neighbouring types
    // agree.
    return {11, 12, 13, 8, u"Inbox"_s, u"uv"_s, 3, 4, 5, 6, 1, 7, 8, u"un"_s, true, true, true, 9};
}

TEmailHeaderInfo FilledHeader() {
    return {u"s"_s, u"fn"_s, u"fa"_s, u"r"_s, 45000.5, 45001.25, u"uid"_s, 0x21, true, 77};
}

TEmailHeaderLbxItem FilledLbx() {
    return {3, u"a@b.c"_s, u"Ann"_s};
}

TEmailServerConfig FilledServer() {
    return {u"u"_s, u"p"_s, u"h"_s, 993, 1, 2, 3};
}

TFilterItem FilledFilter() {
    return {4, 5, 6, 3, u"ss"_s, u"fs"_s, u"d"_s, true, true};
}

TFilterParameters FilledFilterParameters() {
    return {u"f"_s, u"t"_s, u"s"_s, u"x"_s, 45000.0, 45100.0};
}

TArticlesFlagsCfg FilledFlagsCfg(int32_t aIndex = 0) {
    return {3, aIndex + 1, u"S"_s + QString::number(aIndex), u"D"_s + QString::number(aIndex)};
}

TArticlesFlagsCfgArray FilledFlagsCfgArray() {
    TArticlesFlagsCfgArray result;
    // Each element gets its own values, index 2 for example "S2" and "D2". With equal elements, a
    // copy that mixed up the indexes would still compare equal.
    for (int32_t i = 0; i < ArticlesFlagsCfgCount; ++i)
        result[i] = FilledFlagsCfg(i);
    return result;
}

TFeedSubscription FilledSubscription() {
    return {3, 4, u"n"_s, u"l"_s, 5, 6, 0x0000FF, 1};
}

TFeedImgInfo FilledImg() {
    return {u"t"_s, u"d"_s, u"u"_s, u"l"_s, u"88"_s, u"31"_s, true};
}

TFeedChannelInfo FilledChannel() {
    return {u"T"_s, u"D"_s, u"L"_s, FilledImg(), true};
}

TSelectedFileInfo FilledFile() {
    return {u"n"_s, u"s"_s, u"d"_s, 7, 1000, 500, 45000.75, 1};
}

// Copies aSource with aCopy, checks the copy equals it, then changes every text of the source in
// place and checks that the copy kept the values it had.
template <class TRecord, class TCopy, class TMutate>
void ExpectIndependentCopy(const char* aName, const TRecord& aFilled, TCopy aCopy, TMutate aMutate) {
    SCOPED_TRACE(aName);
    // A sample equal to the zero record would pass even with a copy routine that does nothing,
    // because dest starts out as that record. A failed ASSERT returns from this helper only; the
    // calling test goes on with its next record.
    ASSERT_FALSE(aFilled == TRecord {}) << "the filled record must differ from the zero record";
    TRecord source = aFilled;
    TRecord dest {};
    // aCopy is called with the source first; the lambdas passed in turn the arguments round for
    // routines that expect their destination first, such as CopyNameValueItem.
    aCopy(source, dest);
    EXPECT_TRUE(dest == aFilled);
    aMutate(source);
    EXPECT_FALSE(source == aFilled) << "the mutation must change the source";
    EXPECT_TRUE(dest == aFilled);
}

void Append(QString& aText) {
    // QString copies share one buffer until one of them is written to. The append detaches aText,
    // so a proper copy keeps "Inbox" while the source becomes "Inbox!".
    aText.append(u'!');
}

TEST(MessageConfigRecords, EveryCopyRoutineCopiesEveryFieldAndKeepsItsOwnTexts) {
    ExpectIndependentCopy(
        "CopySimpleFontSettings", FilledFont(u"x"_s),
        [](const auto& s, auto& d) { CopySimpleFontSettings(s, d); }, [](auto& s) { Append(s.FontName); });
    ExpectIndependentCopy(
        "AssignIRCConfig", FilledIRC(), [](const auto& s, auto& d) { AssignIRCConfig(s, d); },
        [](auto& s) {
            Append(s.Nickname.FontName);
            Append(s.Comment.FontName);
            Append(s.OtherText.FontName);
            Append(s.AwayMessage);
        });
    ExpectIndependentCopy(
        "AssignEmailFolder", FilledFolder(), [](const auto& s, auto& d) { AssignEmailFolder(s, d); },
        [](auto& s) {
            Append(s.name);
            Append(s.uidvalidity);
            Append(s.uidnext);
        });
    ExpectIndependentCopy(
        "CopyNameValueItem", FilledLbx(), [](const auto& s, auto& d) { CopyNameValueItem(d, s); },
        [](auto& s) {
            Append(s.eMail);
            Append(s.Name);
        });
    ExpectIndependentCopy(
        "AssignFilterItem", FilledFilter(), [](const auto& s, auto& d) { AssignFilterItem(s, d); },
        [](auto& s) {
            Append(s.SearchStr);
            Append(s.FolderStr);
            Append(s.Description);
        });
    ExpectIndependentCopy(
        "AssignFilterParameters", FilledFilterParameters(),
        [](const auto& s, auto& d) { AssignFilterParameters(d, s); },
        [](auto& s) {
            Append(s.MsgFrom);
            Append(s.MsgTo);
            Append(s.MsgSubject);
            Append(s.MsgText);
        });
    ExpectIndependentCopy(
        "CopyArticlesFlagsCfg", FilledFlagsCfg(), [](const auto& s, auto& d) { CopyArticlesFlagsCfg(s, d); },
        [](auto& s) {
            Append(s.SearchStr);
            Append(s.Description);
        });
    ExpectIndependentCopy(
        "CopyArticlesFlagsCfgArray", FilledFlagsCfgArray(),
        [](const auto& s, auto& d) { CopyArticlesFlagsCfgArray(s, d); },
        [](auto& s) {
            for (TArticlesFlagsCfg& cfg : s)
                Append(cfg.SearchStr);
        });
    ExpectIndependentCopy(
        "AssignFeedSubscription", FilledSubscription(),
        [](const auto& s, auto& d) { AssignFeedSubscription(d, s); },
        [](auto& s) {
            Append(s.name);
            Append(s.Link);
        });
    ExpectIndependentCopy(
        "AssignFeedImgInfo", FilledImg(), [](const auto& s, auto& d) { AssignFeedImgInfo(d, s); },
        [](auto& s) {
            for (QString* text : {&s.Title, &s.Desc, &s.URL, &s.Link, &s.Width, &s.Height})
                Append(*text);
        });
    ExpectIndependentCopy(
        "AssignSelectedFileInfo", FilledFile(), [](const auto& s, auto& d) { AssignSelectedFileInfo(s, d); },
        [](auto& s) {
            Append(s.Name);
            Append(s.SrcPath);
            Append(s.DstPath);
        });
    // The records without a copy routine are copied by assignment.
    ExpectIndependentCopy(
        "TEmailHeaderInfo", FilledHeader(), [](const auto& s, auto& d) { d = s; },
        [](auto& s) { Append(s.Subject); });
    ExpectIndependentCopy(
        "TEmailServerConfig", FilledServer(), [](const auto& s, auto& d) { d = s; },
        [](auto& s) { Append(s.password); });
    // Changing a text inside the nested ImgInfo shows that the assignment copies the inner record
    // too, not just the outer members.
    ExpectIndependentCopy(
        "TFeedChannelInfo", FilledChannel(), [](const auto& s, auto& d) { d = s; },
        [](auto& s) { Append(s.ImgInfo.Title); });
}

// Resets a fully filled record and compares it with the expected record as a whole.
template <class TRecord, class TReset>
void ExpectReset(const char* aName, TRecord aFilled, TReset aReset, const TRecord& aExpected) {
    SCOPED_TRACE(aName);
    // aFilled came in by value, so the reset works on this function's own object. What the routine
    // leaves untouched keeps its sample value and makes the comparison fail wherever that differs
    // from aExpected.
    aReset(aFilled);
    EXPECT_TRUE(aFilled == aExpected);
}

TEST(MessageConfigRecords, ResetRoutinesWriteTheirValuesOverAFilledRecord) {
    // A cleared font is not the same as TSimpleFontSettings {}, since its last value becomes
    // 0x1FFFFFFF. ClearIRCConfig must leave this same result in each of its three fonts.
    const TSimpleFontSettings clearedFont {QString(), 0, 0, 0x1FFFFFFF};
    ExpectReset("SetNNTPConfigDefaults", FilledNNTP(), SetNNTPConfigDefaults, TNNTPConfig {5, true});
    ExpectReset("SetFeedConfigDefaults", FilledFeed(), SetFeedConfigDefaults, TFeedConfig {7});
    ExpectReset("ClearSimpleFontSettings", FilledFont(u"x"_s), ClearSimpleFontSettings, clearedFont);
    ExpectReset("ClearIRCConfig (AddLine true)", FilledIRC(), ClearIRCConfig,
                TIRCConfig {clearedFont, clearedFont, clearedFont, 0x1FFFFFFF, true, QString()});
    // Members not named in a designated initializer take their defaults, so the expected record is
    // blank except for FldrType 6.
    ExpectReset("ClearEmailFolder (kind 6)", FilledFolder(), ClearEmailFolder, TEmailFolder {.FldrType = 6});
    ExpectReset("ClearEmailHeaderItem", FilledLbx(), ClearEmailHeaderItem,
                TEmailHeaderLbxItem {.ItemType = 1});
    ExpectReset("ClearFilterItem", FilledFilter(), ClearFilterItem,
                TFilterItem {.ID = -1, .AccountID = -1, .FolderID = -1});
    ExpectReset("ClearFilterParameters", FilledFilterParameters(), ClearFilterParameters,
                TFilterParameters {});
    ExpectReset("InitArticlesFlagsCfg", FilledFlagsCfg(), InitArticlesFlagsCfg,
                TArticlesFlagsCfg {.ImageIdx = -1});
    ExpectReset("ClearFeedSubscription", FilledSubscription(), ClearFeedSubscription,
                TFeedSubscription {.id = -1, .FolderID = -1, .update = 30});
    ExpectReset("ClearFeedImgInfo", FilledImg(), ClearFeedImgInfo, TFeedImgInfo {});
    ExpectReset("ClearFeedChannelInfo (image too)", FilledChannel(), ClearFeedChannelInfo,
                TFeedChannelInfo {});
    ExpectReset("ClearSelectedFileInfo", FilledFile(), ClearSelectedFileInfo,
                TSelectedFileInfo {.ID = 0xFFFFFFFF});

    // The sample elements all differ from the blank rule that fill writes here, so a reset loop
    // that ends one short leaves its last element unequal.
    TArticlesFlagsCfgArray expectedArray;
    expectedArray.fill(TArticlesFlagsCfg {.ImageIdx = -1});
    ExpectReset("InitArticlesFlagsCfgArray (all 16)", FilledFlagsCfgArray(), InitArticlesFlagsCfgArray,
                expectedArray);
}

// An IMAP client's search record, shaped as the reset expects it.
enum class TSearchKey { skAll, skAnswered, skBcc };
// The initial values all differ from what the reset writes, so a skipped member keeps, for
// example, 99 or skBcc and fails its check. The member names have to match the ones
// ClearIMAPSearchRec uses.
struct TSearchRec {
    double Date {45000};
    int64_t Size {99};
    QString Text {u"t"_s};
    TSearchKey SearchKey {TSearchKey::skBcc};
    QString FieldName {u"f"_s};
};

TEST(MessageConfigRecords, IMAPSearchRecordResetsToZeroEmptyAndTheFirstKey) {
    TSearchRec rec;
    ClearIMAPSearchRec(rec);
    EXPECT_EQ(rec.Date, 0);
    EXPECT_EQ(rec.Size, 0);
    EXPECT_TRUE(rec.Text.isEmpty());
    EXPECT_EQ(rec.SearchKey, TSearchKey::skAll);
    EXPECT_TRUE(rec.FieldName.isEmpty());
}

class TFakeTexts : public TUITextSource {
public:
    QHash<int32_t, QString> Texts;
    // An index that is not in Texts gives an empty string, so asking for the wrong text cannot
    // pass for the right one.
    [[nodiscard]] QString GetItem(int32_t aIndex) const override { return Texts.value(aIndex); }
};

class IRCConfigDefaults : public ::testing::Test {
protected:
    // Has to stay declared before UseTexts, which is given its address: members are destroyed in
    // reverse order, so the texts outlive the object that points at them.
    TFakeTexts Texts;
    TScopedUITextSource UseTexts {&Texts};
};

TEST_F(IRCConfigDefaults, AreTheChatFontsAndTheAwayMessageOfTheCurrentLanguage) {
    // The neighbours 261 and 263 are decoys: an index off by one brings back "wrong" instead of
    // the message.
    Texts.Texts = {{261, u"wrong"_s}, {262, u"¡Estoy ausente!"_s}, {263, u"wrong"_s}};
    TIRCConfig config = FilledIRC();
    SetIRCConfigDefaults(config);
    const TIRCConfig expected {{u"Tahoma"_s, 9, 0, 0x000000},
                               {u"Tahoma"_s, 9, 0, 0x808080},
                               {u"Tahoma"_s, 9, 2, 0xC0C0C0},
                               0xFFFFFF,
                               false,
                               u"¡Estoy ausente!"_s};
    EXPECT_TRUE(config == expected);
    EXPECT_EQ(config.AwayMessage, u"¡Estoy ausente!"_s);
}

TEST_F(IRCConfigDefaults, FollowTheLanguageAtTheTimeOfTheCall) {
    TIRCConfig config;
    Texts.Texts = {{262, u"I'm away!"_s}};
    SetIRCConfigDefaults(config);
    EXPECT_EQ(config.AwayMessage, u"I'm away!"_s);
    Texts.Texts = {{262, u"Je suis absent !"_s}};
    SetIRCConfigDefaults(config);
    EXPECT_EQ(config.AwayMessage, u"Je suis absent !"_s);
}

} // namespace
