#include <gtest/gtest.h>

#include <QList>
#include <QString>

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

QString DataOf(const QByteArray& aBytes, const QString& aType = QStringLiteral("image/png")) {
    return QStringLiteral("data:") + aType + QStringLiteral(";base64,") +
           QString::fromLatin1(aBytes.toBase64());
}

struct TInlineCase {
    const char* Name;
    QString HTML;
    QString Expected;
};

class InlineEmbeddedImagesTest : public ::testing::TestWithParam<TInlineCase> {};

TEST_P(InlineEmbeddedImagesTest, ReferencesToTheMessagesPartsBecomeDataAddresses) {
    const QList<TAttachmentItem> parts {Part(QStringLiteral("<logo@x>"), "LOGO"),
                                        Part(QStringLiteral("dup"), "FIRST"),
                                        Part(QStringLiteral("dup"), "SECOND"),
                                        Part(QStringLiteral("a b"), "SPACED", QStringLiteral("image/gif"))};
    EXPECT_EQ(InlineEmbeddedImages(GetParam().HTML, parts), GetParam().Expected);
}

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
                     QStringLiteral(R"(<img src="https://example.org/t.png">)")}),
    [](const ::testing::TestParamInfo<TInlineCase>& aInfo) { return std::string(aInfo.param.Name); });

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

} // namespace
