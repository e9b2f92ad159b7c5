/*
 * Tests two rewrites of a message body's HTML. InlineEmbeddedImages replaces "cid:" references to
 * the message's parts by data addresses that carry the bytes themselves. WithoutRefresh takes out
 * meta tags that would make the body navigate on its own. Each has a table of input and expected
 * output run by one parameterized test, and many entries check that similar-looking text is left
 * exactly as it was.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QString>

#include "mail/viewer/BodyRefresh.h"
#include "mail/viewer/EmbeddedImages.h"
#include "storage/messages/AttachmentItem.h"

namespace {

TAttachmentItem Part(const QString& aID, const QByteArray& aBytes,
                     const QString& aType = QStringLiteral("image/png")) {
    TAttachmentItem item;
    item.FContentID = aID;
    item.FData = aBytes;
    item.FContentType = aType;
    return item;
}

// Builds the expected address. DataOf("LOGO") gives "data:image/png;base64,TE9HTw==".
QString DataOf(const QByteArray& aBytes, const QString& aType = QStringLiteral("image/png")) {
    return QStringLiteral("data:") + aType + QStringLiteral(";base64,") +
           QString::fromLatin1(aBytes.toBase64());
}

struct TInlineCase {
    // Becomes part of the test's name, so it must be unique in the table and hold nothing but
    // letters, digits and underscores.
    const char* Name;
    QString HTML;
    QString Expected;
};

class InlineEmbeddedImagesTest : public ::testing::TestWithParam<TInlineCase> {};

TEST_P(InlineEmbeddedImagesTest, ReferencesToTheMessagesPartsBecomeDataAddresses) {
    // The IDs differ on purpose: one is in angle brackets, which a reference leaves out, two are
    // equal, and one holds a space that a reference has to write as %20. The GIF shows that the
    // type is taken from the matching part.
    const QList<TAttachmentItem> parts {Part(QStringLiteral("<logo@x>"), "LOGO"),
                                        Part(QStringLiteral("dup"), "FIRST"),
                                        Part(QStringLiteral("dup"), "SECOND"),
                                        Part(QStringLiteral("a b"), "SPACED", QStringLiteral("image/gif"))};
    EXPECT_EQ(InlineEmbeddedImages(GetParam().HTML, parts), GetParam().Expected);
}

// A replaced value comes out in double quotes, whatever quoting it had, while a value that stays
// keeps its own. The scheme matches in any case, so "CID:logo@x" is found, but the ID does not, so
// "cid:LOGO@X" stays. The attribute has to belong to a real tag: the same text in another
// attribute's value, in a comment, in a script or between tags is untouched. The last entry has
// two references in one tag and a quoted ">" before them, which must not end the tag.
INSTANTIATE_TEST_SUITE_P(
    Cases, InlineEmbeddedImagesTest,
    ::testing::Values(
        TInlineCase {"DoubleQuoted", QStringLiteral(R"(<img src="cid:logo@x">)"),
                     QStringLiteral(R"(<img src=")") + DataOf("LOGO") + QStringLiteral(R"(">)")},
        TInlineCase {"SingleQuotedUpperCase", QStringLiteral("<IMG SRC='CID:logo@x'>"),
                     QStringLiteral(R"(<IMG SRC=")") + DataOf("LOGO") + QStringLiteral(R"(">)")},
        TInlineCase {"BareBackground", QStringLiteral("<td background=cid:logo@x>"),
                     QStringLiteral(R"(<td background=")") + DataOf("LOGO") + QStringLiteral(R"(">)")},
        TInlineCase {"IDsCompareWithCase", QStringLiteral(R"(<img src="cid:LOGO@X">)"),
                     QStringLiteral(R"(<img src="cid:LOGO@X">)")},
        TInlineCase {"TheLaterOfTwoEqualIDsWins", QStringLiteral(R"(<img src="cid:dup">)"),
                     QStringLiteral(R"(<img src=")") + DataOf("SECOND") + QStringLiteral(R"(">)")},
        TInlineCase {"PercentEncoded", QStringLiteral(R"(<img src="cid:a%20b">)"),
                     QStringLiteral(R"(<img src=")") + DataOf("SPACED", QStringLiteral("image/gif")) +
                         QStringLiteral(R"(">)")},
        TInlineCase {"UnknownPartStays", QStringLiteral(R"(<img src="cid:none">)"),
                     QStringLiteral(R"(<img src="cid:none">)")},
        TInlineCase {"TextThatOnlyMentionsAnAddressStays", QStringLiteral("<p>write cid:logo@x here</p>"),
                     QStringLiteral("<p>write cid:logo@x here</p>")},
        TInlineCase {"RemoteImagesStay", QStringLiteral(R"(<img src="https://example.org/t.png">)"),
                     QStringLiteral(R"(<img src="https://example.org/t.png">)")},
        TInlineCase {"InsideAnotherAttributesValueStays",
                     QStringLiteral(R"(<img alt="src='cid:logo@x'" title='src=cid:logo@x' src="t.png">)"),
                     QStringLiteral(R"(<img alt="src='cid:logo@x'" title='src=cid:logo@x' src="t.png">)")},
        TInlineCase {"TextLikeAnAttributeStays",
                     QStringLiteral(R"(<p>src="cid:logo@x" and src='cid:logo@x'</p>)"),
                     QStringLiteral(R"(<p>src="cid:logo@x" and src='cid:logo@x'</p>)")},
        TInlineCase {
            "CommentsAndScriptsStay",
            QStringLiteral(R"(<!-- <img src="cid:logo@x"> --><script>x='<img src="cid:logo@x">'</script>)"),
            QStringLiteral(R"(<!-- <img src="cid:logo@x"> --><script>x='<img src="cid:logo@x">'</script>)")},
        TInlineCase {"SrcOfAnotherElementStays", QStringLiteral(R"(<div src="cid:logo@x">)"),
                     QStringLiteral(R"(<div src="cid:logo@x">)")},
        TInlineCase {"OnlyTheFirstOfTwoSrcCounts", QStringLiteral(R"(<img src="t.png" src="cid:logo@x">)"),
                     QStringLiteral(R"(<img src="t.png" src="cid:logo@x">)")},
        TInlineCase {"AQuotedGreaterThanSignStaysInTheTag",
                     QStringLiteral(R"(<img alt="a>b" src="cid:logo@x" background='cid:dup'>)"),
                     QStringLiteral(R"(<img alt="a>b" src=")") + DataOf("LOGO") +
                         QStringLiteral(R"(" background=")") + DataOf("SECOND") + QStringLiteral(R"(">)")}),
    [](const ::testing::TestParamInfo<TInlineCase>& aInfo) { return std::string(aInfo.param.Name); });

// The generic type "application/octet-stream" says nothing of use, so the file name decides, and
// the suffix "JPG" counts despite its capitals. The bytes are just the word JPEG and no real
// picture, so the type cannot come from them.
TEST(InlineEmbeddedImagesTypeTest, APartWithoutTypeIsTypedByItsFileName) {
    TAttachmentItem part;
    part.FContentID = QStringLiteral("pic");
    part.FData = "JPEG";
    part.FContentType = QStringLiteral("application/octet-stream");
    part.SetFileName(QStringLiteral("photo.JPG"));
    EXPECT_EQ(InlineEmbeddedImages(QStringLiteral(R"(<img src="cid:pic">)"), {part}),
              QStringLiteral(R"(<img src=")") + DataOf("JPEG", QStringLiteral("image/jpeg")) +
                  QStringLiteral(R"(">)"));
}

struct TRefreshCase {
    const char* Name;
    // Input for WithoutRefresh.
    QString HTML;
    // The same text with one space in place of each removed tag, or the input unchanged if nothing
    // is to be removed.
    QString Expected;
};

class WithoutRefreshTest : public ::testing::TestWithParam<TRefreshCase> {};

// Removal is broader than inlining: tags inside comments and scripts go too, and a second
// http-equiv counts although HTML uses the first of two equal attributes.
TEST_P(WithoutRefreshTest, ABodyNeverNavigatesOnItsOwn) {
    EXPECT_EQ(WithoutRefresh(GetParam().HTML), GetParam().Expected);
}

// The space left behind matters. In "<<meta http-equiv=refresh>meta http-equiv=refresh ...>",
// deleting the inner tag without a trace would join the outer "<" to "meta" and make a working
// refresh; with the space it reads "< meta", which is no tag. Attribute values are decoded before
// they are compared, so "&#114;efresh" counts as "refresh". A ">" inside quotes does not end the
// tag, and a tag left open at the end is removed up to the end. A meta tag for the character set
// stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, WithoutRefreshTest,
    ::testing::Values(
        TRefreshCase {
            "Quoted",
            QStringLiteral(R"(<head><meta http-equiv="refresh" content="0;url=http://a/"></head>x)"),
            QStringLiteral("<head> </head>x")},
        TRefreshCase {"UpperCaseUnquotedSpaced",
                      QStringLiteral("<META HTTP-EQUIV = Refresh CONTENT=0;URL=http://a/>x"),
                      QStringLiteral(" x")},
        TRefreshCase {"AGreaterThanSignInTheAddress",
                      QStringLiteral(R"(<meta content="0;url=http://a/?b>c" http-equiv='refresh'>x)"),
                      QStringLiteral(" x")},
        TRefreshCase {"SpelledWithACharacterReference",
                      QStringLiteral(R"(<meta http-equiv="&#114;efresh" content="0;url=http://a/">x)"),
                      QStringLiteral(" x")},
        TRefreshCase {
            "AsTheSecondOfTwoHttpEquiv",
            QStringLiteral(R"(<meta http-equiv="x" http-equiv="refresh" content="0;url=http://a/">x)"),
            QStringLiteral(" x")},
        TRefreshCase {
            "InACommentOrAScript",
            QStringLiteral(
                R"(<!--<meta http-equiv=refresh content=0;url=http://a/>--><script><meta http-equiv=refresh></script>)"),
            QStringLiteral("<!-- --><script> </script>")},
        TRefreshCase {
            "TheTextAroundNeverJoinsIntoANewOne",
            QStringLiteral("<<meta http-equiv=refresh>meta http-equiv=refresh content=0;url=http://a/>"),
            QStringLiteral("< meta http-equiv=refresh content=0;url=http://a/>")},
        TRefreshCase {"AnUnclosedTagAtTheEnd",
                      QStringLiteral("x<meta http-equiv=refresh content=0;url=http://a/"),
                      QStringLiteral("x ")},
        TRefreshCase {
            "TheCharacterSetStays",
            QStringLiteral(R"(<meta http-equiv="Content-Type" content="text/html; charset=utf-8"><p>x)"),
            QStringLiteral(R"(<meta http-equiv="Content-Type" content="text/html; charset=utf-8"><p>x)")},
        TRefreshCase {"TextMentioningItStays", QStringLiteral("<p>http-equiv=refresh</p>"),
                      QStringLiteral("<p>http-equiv=refresh</p>")}),
    [](const ::testing::TestParamInfo<TRefreshCase>& aInfo) { return std::string(aInfo.param.Name); });

} // namespace
