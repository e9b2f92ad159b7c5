/*
 * Checks that the document records behave as plain values: a copy equals its source, stays
 * independent of it, and takes part in field-by-field equality. The Filled functions build one
 * sample per record type, and the tests copy, change or reset those samples and compare whole
 * records with ==. Two members get tests of their own: the form data list of a link action, which
 * a copy clones, and the certificate callback, which copies share. The later tests start from
 * filled or opposite values, so a reset that skips a field shows up as a difference.
 */
#include "core/DocumentRecords.h"

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "core/FormDataSetList.h"
#include "core/tables/NameTableNumbers.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

// Lends its address as a non-null, stable pointer value. The pointers cast from it are compared
// here but not followed.
int CallbackTarget = 0;

// A counted reference that frees nothing: the callback type stays opaque here.
std::shared_ptr<ICefCallback> FakeCallback() {
    // The empty deleter is required because the target is a static int, which must not be deleted.
    // Each call makes a new control block around the same address, so get() is equal across calls
    // while the use counts are separate.
    return {reinterpret_cast<ICefCallback*>(&CallbackTarget), [](ICefCallback*) {}};
}

// Every field differs from its zero value and from every reset value.
TDocParameters FilledDocParameters() {
    // Static, because the record keeps the pointer after this function returns. It also gives two
    // calls the same address.
    static uint8_t bits[4] {};
    // The values are matched to members by position. Many neighbours share a type, so a value in
    // the wrong place would still compile.
    return {1,
            2,
            3,
            4,
            120,
            144,
            true,
            true,
            true,
            true,
            true,
            reinterpret_cast<plat::TCanvas*>(&CallbackTarget),
            16,
            bits,
            8,
            11,
            7,
            250,
            300,
            u"d"_s,
            u"se"_s,
            u"sa"_s,
            u"cu"_s,
            u"fa"_s,
            u"mo"_s,
            u"s1"_s,
            u"s2"_s,
            u"sy"_s,
            u"http://r/"_s};
}

TServerInfo FilledServerInfo() {
    // The fourth value is 0 because ClearServerInfo writes 1 there; a 1 here would hide a missing
    // write. The 404 is the response code that the reset has to leave alone.
    return {u"nginx"_s, u"Not Found"_s, 404, 0, 2, 5, 6, 7, true, true};
}

THTTPResourceInfo FilledResourceInfo() {
    // Contains a whole filled server record, so copying and comparing must reach into the nested
    // strings.
    return {FilledServerInfo(),
            45000.5,
            u"\"e\""_s,
            u"text/html"_s,
            u"utf-8"_s,
            45001.5,
            u"no-cache"_s,
            60,
            45002.5,
            9};
}

TCefFindResult FilledFindResult() {
    return {3, 4, 2, true};
}

TCEFFormInfo FilledFormInfo() {
    // The rectangle is given by its corners: left 1, top 2, right 30 and bottom 40, which Qt
    // reports as 30 wide and 39 high.
    return {1,
            2,
            3,
            2,
            {u"user"_s, u"ann"_s},
            {u"pass"_s, u"pw"_s},
            u"http://f/"_s,
            u"http://d/"_s,
            u"d"_s,
            8080,
            u"realm"_s,
            QRect(QPoint(1, 2), QPoint(30, 40)),
            17,
            true};
}

TCEFCertErrorInfo FilledCertErrorInfo() {
    // Two chain entries let the copy test change the second one, beyond the first element.
    return {u"https://x/"_s, -202,   4,       QByteArray("der"), {QByteArray("a"), QByteArray("b")},
            u"CA"_s,         u"x"_s, 46000.0, 45000.0,           FakeCallback()};
}

TLinkActionInfo FilledLinkAction() {
    TLinkActionInfo info;
    info.LinkAction = 8;
    info.URI = u"http://u/"_s;
    info.AppPath = u"/usr/bin/app"_s;
    info.ContentType = u"text/plain"_s;
    info.Target = u"_blank"_s;
    // The record owns its list through a unique_ptr, so copying the record needs a deep copy
    // written by hand, and a default record holds null here.
    info.FormDataSetList = std::make_unique<TFormDataSetList>();
    // The two items differ in their last argument, 0 and 1. The ItemValueType case below relies on
    // this first 0 when it changes it to 1.
    info.FormDataSetList->AddFormDataSet(u"q"_s, u"1"_s, 0);
    info.FormDataSetList->AddFormDataSet(u"f"_s, u"/tmp/a"_s, 1);
    info.FormDataSetList->SetHasSubmit(true);
    info.CodePage = 1252;
    info.DocID = 5;
    info.ParentDocID = 4;
    info.ID = 99;
    return info;
}

// Qt strings share their buffer until one of them is written. Appending forces that separation, so
// a copy that still saw the new character would be wrongly tied to its source.
void Append(QString& aText) {
    aText.append(u'!');
}

// A copy equals its source field by field and keeps its values when the source changes afterwards.
template <class TRecord, class TMutate>
void ExpectIndependentCopy(const char* aName, const TRecord& aFilled, TMutate aMutate) {
    SCOPED_TRACE(aName);
    // Without this guard, a copy operation that copies nothing could pass, since the results would
    // equal the sample anyway.
    ASSERT_FALSE(aFilled == TRecord {}) << "the filled record must differ from the zero record";
    TRecord source = aFilled;
    ASSERT_TRUE(source == aFilled);
    const TRecord constructed(source);
    // Built empty first and assigned on the next line, so that operator= runs and not the copy
    // constructor.
    TRecord assigned {};
    assigned = source;
    EXPECT_TRUE(constructed == aFilled);
    EXPECT_TRUE(assigned == aFilled);
    // Runs after both copies exist. The source is itself a copy of aFilled, so a shallow copy
    // would change aFilled as well, and the next check would then find them still equal and fail.
    aMutate(source);
    EXPECT_FALSE(source == aFilled) << "the mutation must change the source";
    EXPECT_TRUE(constructed == aFilled);
    EXPECT_TRUE(assigned == aFilled);
}

TEST(DocumentRecords, CopiesAreEqualAndIndependentOfTheirSource) {
    ExpectIndependentCopy("TDocParameters", FilledDocParameters(), [](auto& s) { Append(s.Referer); });
    ExpectIndependentCopy("TServerInfo", FilledServerInfo(), [](auto& s) { Append(s.SoftwareName); });
    ExpectIndependentCopy("THTTPResourceInfo", FilledResourceInfo(),
                          [](auto& s) { Append(s.ServerInfo.ResponseText); });
    ExpectIndependentCopy("TCefFindResult", FilledFindResult(), [](auto& s) { s.count = 0; });
    ExpectIndependentCopy("TCEFFormInfo", FilledFormInfo(), [](auto& s) { Append(s.Password.value); });
    ExpectIndependentCopy("TCEFCertErrorInfo", FilledCertErrorInfo(), [](auto& s) {
        // Writes into the byte array in place, "der" becoming "Xer", and the next line extends an
        // element inside the list, "b" becoming "b!". Both reach data that copies may share until
        // written.
        s.Certificate[0] = 'X';
        s.CertChain[1].append('!');
    });
    ExpectIndependentCopy("TLinkActionInfo", FilledLinkAction(),
                          [](auto& s) { s.FormDataSetList->AddFormDataSet(u"more"_s, u"2"_s, 0); });
}

TEST(DocumentRecords, EqualityNoticesAChangeInEveryPartOfTheFormData) {
    struct TCase {
        const char* Name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*Change)(TLinkActionInfo&);
    };
    const TCase cases[] = {
        {"NoList", [](TLinkActionInfo& a) { a.FormDataSetList.reset(); }},
        {"SubmitMark", [](TLinkActionInfo& a) { a.FormDataSetList->SetHasSubmit(false); }},
        {"ItemValueType",
         [](TLinkActionInfo& a) {
             // Rebuilds the list with the same names, values and order. The first item's last
             // argument goes from 0 to 1, and that alone must break equality.
             a.FormDataSetList->ClearAndFree();
             a.FormDataSetList->AddFormDataSet(u"q"_s, u"1"_s, 1);
             a.FormDataSetList->AddFormDataSet(u"f"_s, u"/tmp/a"_s, 1);
         }},
        {"CodePage", [](TLinkActionInfo& a) { a.CodePage = 65001; }},
        {"ID", [](TLinkActionInfo& a) { a.ID = 100; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new record for each row, so that changes do not add up and hide a part that equality
        // ignores.
        TLinkActionInfo changed = FilledLinkAction();
        c.Change(changed);
        EXPECT_FALSE(changed == FilledLinkAction());
    }
}

TEST(DocumentRecords, CopiedFormDataIsANewListWithTheSameItems) {
    const TLinkActionInfo source = FilledLinkAction();
    const TLinkActionInfo copy = source;
    // Fatal, because the lines below dereference the list.
    ASSERT_NE(copy.FormDataSetList, nullptr);
    EXPECT_NE(copy.FormDataSetList.get(), source.FormDataSetList.get());
    // Compares identity and not content: the items are cloned along with the list, although the
    // records count as equal.
    EXPECT_NE(copy.FormDataSetList->Items[0], source.FormDataSetList->Items[0]);
    EXPECT_TRUE(copy.FormDataSetList->HasSubmit());

    // A link without form data must copy to a null list, not to an empty one.
    TLinkActionInfo plainLink;
    plainLink.URI = u"http://a/"_s;
    const TLinkActionInfo plainCopy = plainLink;
    EXPECT_EQ(plainCopy.FormDataSetList, nullptr);
}

TEST(DocumentRecords, CertificateCallbackIsSharedByCopies) {
    const TCEFCertErrorInfo source = FilledCertErrorInfo();
    // Read before copying, because the test depends on the increase and not on the starting count;
    // a count of 1 would become 2.
    const long before = source.CallBack.use_count();
    const TCEFCertErrorInfo copy = source;
    EXPECT_EQ(copy.CallBack.get(), source.CallBack.get());
    EXPECT_EQ(source.CallBack.use_count(), before + 1);
}

TEST(DocumentRecords, InitDocParametersWritesTheDefaultsButKeepsLoadExternalLinks) {
    // Both values are tried, since a function that always wrote one of them would pass with that
    // one alone.
    for (const bool loadExternalLinks : {false, true}) {
        SCOPED_TRACE(loadExternalLinks ? "LoadExternalLinks set" : "LoadExternalLinks clear");
        TDocParameters parameters = FilledDocParameters();
        parameters.LoadExternalLinks = loadExternalLinks;
        InitDocParameters(parameters);
        // The kept flag is the eleventh value, last of the five booleans; the other members must
        // hold the defaults whatever the record held before.
        const TDocParameters expected {1024,
                                       768,
                                       1024,
                                       768,
                                       96,
                                       96,
                                       false,
                                       false,
                                       false,
                                       false,
                                       loadExternalLinks,
                                       nullptr,
                                       0,
                                       nullptr,
                                       32,
                                       9,
                                       50,
                                       1000,
                                       1000,
                                       u"Times New Roman"_s,
                                       u"Times New Roman"_s,
                                       u"Arial"_s,
                                       u"Times New Roman"_s,
                                       u"Terminal"_s,
                                       u"Courier New"_s,
                                       u"Microsoft Sans Serif"_s,
                                       u"Tahoma"_s,
                                       u"Marlett"_s,
                                       QString()};
        EXPECT_TRUE(parameters == expected);
        EXPECT_TRUE(parameters.Referer.isEmpty());
    }
}

TEST(DocumentRecords, DefaultDocSettingsGiveEachValueItsOwnDefault) {
    QString fonts[10];
    QString homePage;
    // The starting values are the opposite of the expected ones, true against false and 0 against
    // non-zero, so an output left unwritten is noticed.
    bool useMinimumFontHeight = true;
    bool showDeveloperTools = true;
    int32_t minimumFontHeight = 0;
    uint32_t importLevel = 0;
    uint32_t timerInterval = 0;
    uint32_t timerInitialDelay = 0;
    // The first ten arguments are all strings, so their order decides which font lands where;
    // fonts[i] is checked against expected[i].
    SetDefaultDocSettings(fonts[0], fonts[1], fonts[2], fonts[3], fonts[4], fonts[5], fonts[6], fonts[7],
                          fonts[8], fonts[9], homePage, useMinimumFontHeight, showDeveloperTools,
                          minimumFontHeight, importLevel, timerInterval, timerInitialDelay);
    const QString expected[10] = {
        u"Times New Roman"_s, u"Arial"_s,       u"Times New Roman"_s,      u"Arial"_s,  u"Times New Roman"_s,
        u"Terminal"_s,        u"Courier New"_s, u"Microsoft Sans Serif"_s, u"Tahoma"_s, u"Marlett"_s};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fonts[i], expected[i]);
    }
    EXPECT_EQ(homePage, DefaultHomePage());
    EXPECT_FALSE(useMinimumFontHeight);
    EXPECT_FALSE(showDeveloperTools);
    // These four numbers, 9, 50, 1000 and 1000, also appear among the defaults expected of
    // InitDocParameters above.
    EXPECT_EQ(minimumFontHeight, 9);
    EXPECT_EQ(importLevel, 50U);
    EXPECT_EQ(timerInterval, 1000U);
    EXPECT_EQ(timerInitialDelay, 1000U);
}

TEST(DocumentRecords, ResetsOverFilledRecords) {
    {
        SCOPED_TRACE("ClearServerInfo keeps the response code");
        TServerInfo info = FilledServerInfo();
        ClearServerInfo(info);
        // A cleared server record is not a zero record: the response code stays 404 and the field
        // after it becomes 1.
        EXPECT_TRUE(info == (TServerInfo {QString(), QString(), 404, 1, SchemeNumber::Unknown, 0, 0, 0, false,
                                          false}));
    }
    {
        SCOPED_TRACE("ClearHTTPResourceInfo");
        THTTPResourceInfo info = FilledResourceInfo();
        ClearHTTPResourceInfo(info);
        // Starts from a default record and replaces the nested server part, because clearing that
        // part keeps its 404 and so differs from a default one.
        THTTPResourceInfo expected;
        expected.ServerInfo =
            TServerInfo {QString(), QString(), 404, 1, SchemeNumber::Unknown, 0, 0, 0, false, false};
        EXPECT_TRUE(info == expected);
    }
    {
        SCOPED_TRACE("ClearCefFindResult");
        TCefFindResult result = FilledFindResult();
        ClearCefFindResult(result);
        EXPECT_TRUE(result == TCefFindResult {});
    }
}

} // namespace
