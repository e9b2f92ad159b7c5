/*
 * Builds one received multipart message in memory, passes it to BuildComposerInfo under each
 * compose action and checks the composer record that comes back. The parameterised test goes one
 * step further: it turns the record into an article again and searches its bytes, so the threading
 * headers are checked in their written form. Two further tests cover the ways the received message
 * itself can be attached, and the opening of a draft together with the refusal of an unknown
 * action. Received supplies the same input to all of them, with only the subject changing.
 */
#include <gtest/gtest.h>

#include "compose/composer/ReplyBuilder.h"
#include "storage/messages/Article.h"

using namespace Qt::StringLiterals;

namespace {

constexpr auto Own = u"me@example.test";

// A received message: a sender whose name would be markup, the user among To, a copy, a chain.
QByteArray Received(const QByteArray& aSubject) {
    // The body has a text part and one attachment, x.bin, so a test can tell from the attachment
    // count whether received parts were carried over: a draft shows 1, an answer 0. The subject
    // goes into the header as it stands, so it must hold no line break.
    return "From: \"<b>Ann</b> & Co\" <ann@example.test>\r\n"
           "To: Me <me@example.test>, Bob <bob@example.test>\r\n"
           "Cc: cy@example.test\r\n"
           "Subject: " +
           aSubject +
           "\r\n"
           "Date: Tue, 03 Mar 2026 10:20:30 +0000\r\n"
           "Message-ID: <m2@example.test>\r\n"
           "References: <m0@example.test> <m1@example.test>\r\n"
           "MIME-Version: 1.0\r\n"
           "Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n"
           "--b\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nFirst line\r\n<second> line\r\n"
           "--b\r\nContent-Type: application/octet-stream\r\nContent-Disposition: attachment; "
           "filename=\"x.bin\"\r\n\r\n"
           "xyz\r\n--b--\r\n";
}

// Flattens the recipients to "kind:address" joined by "|", so that kind, address and order are
// compared in one string. An empty list gives an empty string, which is what the forward cases
// expect.
QString Recipients(const TArticleInfo& aInfo) {
    QStringList parts;
    for (const TRecipientItem& recipient : aInfo.FRecipients)
        parts.append(u"%1:%2"_s.arg(recipient.FKind).arg(recipient.FAddress));
    return parts.join(u'|');
}

// One row of the answer test. Name becomes part of the test's name, so it must be unique and made
// of letters, digits or underscores.
struct TAnswerCase {
    const char* Name;
    int32_t Action;
    const char* Subject;
    const char* ExpectedSubject;
    const char* ExpectedRecipients;
};

class ReplyBuilderTest : public testing::TestWithParam<TAnswerCase> {};

TEST_P(ReplyBuilderTest, AnswersFollowThePrefixQuotingAndRecipientRules) {
    const TAnswerCase& c = GetParam();
    TArticle message;
    ASSERT_TRUE(message.LoadFromBytes(Received(c.Subject)));
    TArticleInfo info;
    // The 7 is the number of the answered message. The FID check below proves that it does not
    // leak into the answer, which would otherwise pass for the stored message.
    ASSERT_TRUE(
        BuildComposerInfo(c.Action, message, 7, QString::fromUtf16(Own), ReceivedAttachment::None, info));
    EXPECT_EQ(info.FSubject, QString::fromUtf8(c.ExpectedSubject));
    EXPECT_EQ(Recipients(info), QString::fromUtf8(c.ExpectedRecipients));
    EXPECT_EQ(info.FID, -1) << "an answer is a new message";
    EXPECT_EQ(info.FFromAddress, QString::fromUtf16(Own));
    EXPECT_TRUE(info.FAttachments.isEmpty()) << "the received attachments stay behind";
    // The text quoted line by line, escaped, under the sender named without running its markup.
    EXPECT_TRUE(info.FHTML.contains(u"&gt; First line<br>"_s)) << qPrintable(info.FHTML);
    // The angle brackets of the received text must arrive as entities. Left raw, "<second>" would
    // be read as a tag and vanish from the quote.
    EXPECT_TRUE(info.FHTML.contains(u"&gt; &lt;second&gt; line<br>"_s)) << qPrintable(info.FHTML);
    EXPECT_TRUE(info.FHTML.contains(u"&lt;b&gt;Ann&lt;/b&gt; &amp; Co : <br>"_s)) << qPrintable(info.FHTML);
    // The escaped name being present does not rule out a raw copy elsewhere, so its absence is
    // checked separately.
    EXPECT_FALSE(info.FHTML.contains(u"<b>Ann"_s));

    // A reply chains the answered message into its own headers.
    TArticle built;
    ASSERT_TRUE(built.CopyFromInfo(info, false));
    const QByteArray bytes = built.SaveToBytes();
    // One flag serves both directions: a reply must carry the two headers and a forward must not,
    // so each check compares a search result with it.
    const bool reply = c.Action != ComposeAction::Forward;
    EXPECT_EQ(bytes.contains("In-Reply-To: <m2@example.test>"), reply) << bytes.constData();
    // The old chain m0, m1 comes first and the answered message's own ID, m2, is appended to it.
    EXPECT_EQ(bytes.contains("References: <m0@example.test> <m1@example.test> <m2@example.test>"), reply)
        << bytes.constData();
}

// Prefixes are matched without regard to case and only against the action's own kind: "RE: Plans"
// stays as it is when replied to, while "Fwd: Plans" gains "Re: " in front.
INSTANTIATE_TEST_SUITE_P(
    Answers, ReplyBuilderTest,
    testing::Values(
        TAnswerCase {"Reply", ComposeAction::Reply, "Plans", "Re: Plans", "1:ann@example.test"},
        TAnswerCase {"ReplyKeepsPrefix", ComposeAction::Reply, "RE: Plans", "RE: Plans",
                     "1:ann@example.test"},
        TAnswerCase {"ReplyToForward", ComposeAction::Reply, "Fwd: Plans", "Re: Fwd: Plans",
                     "1:ann@example.test"},
        // Everyone but the user: the other To and the CC become copies.
        TAnswerCase {"ReplyAll", ComposeAction::ReplyAll, "Plans", "Re: Plans",
                     "1:ann@example.test|2:bob@example.test|2:cy@example.test"},
        TAnswerCase {"Forward", ComposeAction::Forward, "Plans", "Fwd: Plans", ""},
        TAnswerCase {"ForwardKeepsPrefix", ComposeAction::Forward, "fWd: Plans", "fWd: Plans", ""},
        TAnswerCase {"ForwardOfReply", ComposeAction::Forward, "Re: Plans", "Fwd: Re: Plans", ""}),
    [](const testing::TestParamInfo<TAnswerCase>& aInfo) { return std::string(aInfo.param.Name); });

TEST(ReplyBuilderOptionsTest, TheReceivedMessageIsAttachedAsTheSettingSays) {
    TArticle message;
    ASSERT_TRUE(message.LoadFromBytes(Received("Plans")));
    struct TOption {
        int32_t How;
        const char* Name;
        const char* Type;
    };
    for (const TOption& option :
         {TOption {ReceivedAttachment::Message, "message.eml", "message/rfc822"},
          TOption {ReceivedAttachment::Compressed, "message.zleml", "application/octet-stream"}}) {
        SCOPED_TRACE(option.Name);
        TArticleInfo info;
        ASSERT_TRUE(
            BuildComposerInfo(ComposeAction::Forward, message, 7, QString::fromUtf16(Own), option.How, info));
        // Exactly one attachment means that the received message goes along as a whole and x.bin
        // is not listed beside it.
        ASSERT_EQ(info.FAttachments.size(), 1);
        EXPECT_EQ(info.FAttachments.first().FileName(), QString::fromUtf8(option.Name));
        EXPECT_EQ(info.FAttachments.first().FContentType, QString::fromUtf8(option.Type));
        TArticle back;
        const QByteArray data = info.FAttachments.first().FData;
        // Each form is read back by its own loader. The matching Message-ID shows that the
        // attached bytes are still a readable copy of the same message.
        ASSERT_TRUE(option.How == ReceivedAttachment::Message ? back.LoadFromBytes(data)
                                                              : back.LoadFromCompressedStream(data));
        EXPECT_EQ(back.MessageID(), message.MessageID());
    }
}

// Unlike an answer, a draft keeps its number, its bare subject and its attachment, so saving it
// can replace the stored one. The last call reuses the filled record, so only its return value
// says anything about action 99.
TEST(ReplyBuilderOptionsTest, AStoredDraftOpensWholeAndUnknownActionsAreRefused) {
    TArticle message;
    ASSERT_TRUE(message.LoadFromBytes(Received("Draft")));
    TArticleInfo info;
    ASSERT_TRUE(BuildComposerInfo(ComposeAction::Edit, message, 42, QString::fromUtf16(Own), 0, info));
    EXPECT_EQ(info.FID, 42);
    EXPECT_EQ(info.FSubject, u"Draft"_s);
    EXPECT_EQ(info.FAttachments.size(), 1);
    EXPECT_FALSE(BuildComposerInfo(99, message, 42, QString::fromUtf16(Own), 0, info));
}

} // namespace
