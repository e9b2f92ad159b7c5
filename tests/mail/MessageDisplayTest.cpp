/*
 * Checks what TMessageDisplay makes of a raw message, without any window. Show parses the bytes
 * into a TArticle and derives the display from it; the tests then compare the header rows, the
 * chosen body, the raw headers and the attachments. The attachment kinds run as a table of cases
 * through one parameterised test, each as the last attachment of a multipart. The messages come
 * from the builders in MailMessages.h.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "MailMessages.h"
#include "mail/viewer/MessageDisplay.h"
#include "storage/messages/Article.h"
#include "support/ScopedLookupLists.h"

namespace {

// Takes a message through the same two steps for every test here. The lookup lists stay alive
// until the display is made, so parsing and classifying both find them. A failed load is reported
// with EXPECT, since ASSERT needs a function that returns void, and the display is then still made
// from the article.
TMessageDisplay Show(const QByteArray& aMessage) {
    // Content types know their kinds through the program's MIME tables.
    const TScopedLookupLists lists(TScopedLookupLists::TTables::NamesAndMimeTypes);
    TArticle article;
    EXPECT_TRUE(article.LoadFromBytes(aMessage));
    return TMessageDisplay::FromArticle(article);
}

// Held decoded, because FilePart encodes what it is given and a test compares the body with a
// fresh encoding.
const QByteArray PNG = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==");

TEST(MessageDisplayTest, TheHeaderRowsShowSenderRecipientsCopyAndSubject) {
    const TMessageDisplay shown = Show(MailHeaders + "Content-Type: text/plain\r\n\r\nHello\r\n");
    EXPECT_EQ(shown.From, QStringLiteral("Ann Smith <ann@example.org>"));
    EXPECT_EQ(shown.To, QStringLiteral("Bob <bob@example.org>, carl@example.org"));
    EXPECT_EQ(shown.Cc, QStringLiteral("Dora <dora@example.org>"));
    EXPECT_EQ(shown.Subject, QStringLiteral("Quarterly figures"));
    // Just the last two digits of the year are looked for, so the test holds for 26 as for 2026
    // and for any order of day and month.
    EXPECT_TRUE(shown.Date.contains(QStringLiteral("26"))) << shown.Date.toStdString();
    EXPECT_FALSE(shown.BodyIsHTML);
    EXPECT_TRUE(shown.HasText);
    EXPECT_TRUE(shown.Body.contains(QStringLiteral("Hello")));
}

TEST(MessageDisplayTest, APrintedCopyListsTheHeaderRowsAndEachNewsgroup) {
    TMessageDisplay shown = Show(MailHeaders + "Content-Type: text/plain\r\n\r\nHello\r\n");
    // A space after the first comma and two commas at the end: the list must come out trimmed and
    // without empty entries, as exactly two names.
    shown.Newsgroups = QStringLiteral("comp.lang.c, alt.test,,");
    const TMessageHeaders printed = shown.PrintedHeaders();
    EXPECT_EQ(printed.From, shown.From);
    EXPECT_EQ(printed.To, shown.To);
    EXPECT_EQ(printed.Subject, shown.Subject);
    EXPECT_EQ(printed.Date, shown.Date);
    EXPECT_EQ(printed.Newsgroups, QStringList({QStringLiteral("comp.lang.c"), QStringLiteral("alt.test")}));
    // An empty field must give an empty list, not a list with one empty name.
    shown.Newsgroups.clear();
    EXPECT_TRUE(shown.PrintedHeaders().Newsgroups.isEmpty());
}

TEST(MessageDisplayTest, AnAlternativeShowsItsHTMLWithTheEmbeddedImagesWrittenIn) {
    // The img element names chart@x and the picture part carries the same ID. It has no file name,
    // so FilePart writes no Content-Disposition for it.
    const TMailPart related = MultipartPart({TextPart("html", "<p>Look: <img src=\"cid:chart@x\"></p>"),
                                             FilePart("image/png", {}, PNG, "chart@x")},
                                            "related");
    const QByteArray message =
        MultipartMessage(MailHeaders, {TextPart("plain", "Look: [chart]"), related}, "alternative");
    const TMessageDisplay shown = Show(message);
    EXPECT_TRUE(shown.BodyIsHTML);
    EXPECT_TRUE(shown.HasText);
    // The cid reference must have become a data URI holding the picture's full bytes, so the page
    // needs nothing from beside it.
    EXPECT_TRUE(shown.Body.contains(QStringLiteral("src=\"data:image/png;base64,") +
                                    QString::fromLatin1(PNG.toBase64())))
        << shown.Body.toStdString();
    // The picture is part of the page, not an attachment of its own.
    EXPECT_TRUE(shown.Attachments.isEmpty());
    EXPECT_FALSE(shown.HasListedAttachments());
}

// Mail and news articles are shown through the same display: neither body may refresh to a page
// of the sender's.
TEST(MessageDisplayTest, AnHTMLBodyShowsWithoutItsRefreshElements) {
    // Two spellings of the element: quoted and lower case in the head, unquoted and upper case in
    // the body. Removing one form or looking in the head alone would leave the other.
    const QByteArray body =
        "<html><head><meta http-equiv=\"refresh\" content=\"0;url=http://tracker.example/\"></head>"
        "<body><META HTTP-EQUIV=Refresh CONTENT=5>Read me</body></html>";
    // The second round adds a Newsgroups line, which makes the same message a news article.
    for (const QByteArray& headers : {MailHeaders, MailHeaders + "Newsgroups: comp.lang.c\r\n"}) {
        SCOPED_TRACE(headers.toStdString());
        const TMessageDisplay shown = Show(headers + "Content-Type: text/html; charset=utf-8\r\n\r\n" + body);
        EXPECT_TRUE(shown.BodyIsHTML);
        EXPECT_TRUE(shown.Body.contains(QStringLiteral("Read me"))) << shown.Body.toStdString();
        // Searches the whole body in any case, so the readable text of the sample must not contain
        // the word itself.
        EXPECT_FALSE(shown.Body.contains(QStringLiteral("refresh"), Qt::CaseInsensitive))
            << shown.Body.toStdString();
    }
}

TEST(MessageDisplayTest, AnHTMLBodyOfOnlySpaceShowsTheEmptyPageAndStartsOnTheAttachment) {
    // The HTML part is not empty but holds spaces and a line break, so a plain test for length
    // zero would take it for text.
    const TMessageDisplay shown = Show(
        MultipartMessage(MailHeaders, {TextPart("html", "  \r\n "), FilePart("image/png", "p.png", PNG)}));
    EXPECT_TRUE(shown.BodyIsHTML);
    EXPECT_FALSE(shown.HasText);
    EXPECT_EQ(shown.Body, TMessageDisplay::EmptyPage);
    EXPECT_TRUE(shown.StartsOnAttachment());
}

// One row of the table below: the part to attach and what the display must say of it.
struct TAttachmentCase {
    // Becomes the end of the test's name, where GoogleTest takes letters, digits and underscores,
    // so no spaces.
    const char* Name;
    TMailPart Part;
    // The number of PDF attachments put before Part, which makes it Part's zero-based index among
    // the attachments.
    int Position;
    QString ShownName;
    QString ContentType;
    bool Listed;
    TAttachmentTab Tab;
};

class ShownAttachmentTest : public ::testing::TestWithParam<TAttachmentCase> {};

// Puts the part behind a text body and c.Position PDFs, then looks at the last attachment. The
// text part is the body and does not count, so there must be c.Position + 1 attachments.
TEST_P(ShownAttachmentTest, NamesListsAndOpensEachKindOfAttachment) {
    const TAttachmentCase& c = GetParam();
    QList<TMailPart> parts {TextPart("plain", "body")};
    // Other attachments before it, so that its position among them is c.Position.
    for (int i = 0; i < c.Position; ++i)
        parts.append(FilePart("application/pdf", "f" + QByteArray::number(i) + ".pdf", "%PDF"));
    parts.append(c.Part);
    const TMessageDisplay shown = Show(MultipartMessage(MailHeaders, parts));
    // Has to stop the test on failure: back() on an empty list is undefined.
    ASSERT_EQ(shown.Attachments.size(), c.Position + 1);
    const TShownAttachment& attachment = shown.Attachments.back();
    EXPECT_EQ(attachment.Name, c.ShownName);
    EXPECT_EQ(attachment.ContentType, c.ContentType);
    EXPECT_EQ(attachment.Listed, c.Listed);
    EXPECT_EQ(attachment.Tab, c.Tab);
}

// Pairs that show which rule wins. An unnamed PNG at index 2 is called File3.png, its place
// counted from one plus the ending for its type. photo.JPG sent as application/octet-stream
// becomes image/jpeg, so there the name's ending decides, in upper case too. memo.txt sent as
// text/rtf stays rich text, so a telling type beats the ending. The delivery status is the one
// case that is not listed.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ShownAttachmentTest,
    ::testing::Values(
        TAttachmentCase {"UnnamedPNGThird", FilePart("image/png", {}, PNG), 2, QStringLiteral("File3.png"),
                         QStringLiteral("image/png"), true, TAttachmentTab::Image},
        TAttachmentCase {"OctetStreamJPG", FilePart("application/octet-stream", "photo.JPG", "JPEG"), 0,
                         QStringLiteral("photo.JPG"), QStringLiteral("image/jpeg"), true,
                         TAttachmentTab::Image},
        TAttachmentCase {"DeliveryStatus", FilePart("message/delivery-status", "status.dat", "Status: 5.0.0"),
                         0, QStringLiteral("status.dat"), QStringLiteral("message/delivery-status"), false,
                         TAttachmentTab::None},
        TAttachmentCase {"AttachedMessage", MessagePart("Subject: Inner\r\n\r\ninner body\r\n"), 0,
                         QStringLiteral("Inner.eml"), QStringLiteral("message/rfc822"), true,
                         TAttachmentTab::Message},
        TAttachmentCase {"VCard", FilePart("text/vcard", "ann.vcf", "BEGIN:VCARD\r\nEND:VCARD\r\n"), 0,
                         QStringLiteral("ann.vcf"), QStringLiteral("text/vcard"), true,
                         TAttachmentTab::Contact},
        TAttachmentCase {"TextFile", FilePart("text/plain", "notes.txt", "notes"), 1,
                         QStringLiteral("notes.txt"), QStringLiteral("text/plain"), true,
                         TAttachmentTab::Text},
        TAttachmentCase {"RichTextFile", FilePart("application/rtf", "memo.rtf", "{\\rtf1 memo}"), 0,
                         QStringLiteral("memo.rtf"), QStringLiteral("application/rtf"), true,
                         TAttachmentTab::RichText},
        TAttachmentCase {"RichTextAsText", FilePart("text/rtf", "memo.txt", "{\\rtf1 memo}"), 0,
                         QStringLiteral("memo.txt"), QStringLiteral("text/rtf"), true,
                         TAttachmentTab::RichText},
        TAttachmentCase {"CompressedMessage", FilePart("application/octet-stream", "fwd.zleml", "x"), 0,
                         QStringLiteral("fwd.zleml"), QStringLiteral("application/x-compress"), true,
                         TAttachmentTab::CompressedMessage},
        TAttachmentCase {"PDFOpensNoTab", FilePart("application/pdf", "a.pdf", "%PDF"), 0,
                         QStringLiteral("a.pdf"), QStringLiteral("application/pdf"), true,
                         TAttachmentTab::None}),
    [](const ::testing::TestParamInfo<TAttachmentCase>& aInfo) { return std::string(aInfo.param.Name); });

} // namespace

namespace {

TEST(MessageDisplayTest, TheRawHeadersAreTheLinesBeforeTheFirstEmptyOne) {
    struct TCase {
        const char* Name;
        QByteArray Message;
        QString Headers;
    };
    // Where an empty line follows, the result stops before the line end of the last header; an
    // empty line later in the body changes nothing. Without an empty line the whole message counts
    // as headers, final CRLF included, and a message starting with one has no headers. A folded
    // line keeps its break, and the two bytes c3 a9 must be read as one UTF-8 letter.
    const TCase cases[] = {
        {"CRLF", "From: a@x.org\r\nSubject: One\r\n\r\nbody\r\n\r\nmore\r\n",
         QStringLiteral("From: a@x.org\r\nSubject: One")},
        {"LF only", "From: a@x.org\nX-Long: one\n two\n\nbody\n",
         QStringLiteral("From: a@x.org\nX-Long: one\n two")},
        {"no body", "From: a@x.org\r\nSubject: One\r\n", QStringLiteral("From: a@x.org\r\nSubject: One\r\n")},
        {"no headers", "\r\nbody only\r\n", QString()},
        {"UTF-8 field", "Subject: caf\xc3\xa9\r\n\r\nx", QStringLiteral("Subject: caf\u00e9")},
    };
    for (const TCase& entry : cases) {
        SCOPED_TRACE(entry.Name);
        // QString compares a null string equal to an empty one, so the case without headers
        // accepts either.
        EXPECT_EQ(TMessageDisplay::RawHeaderText(entry.Message), entry.Headers);
    }
    // A shown message carries its own.
    const TMessageDisplay shown = Show(MailHeaders + "Content-Type: text/plain\r\n\r\nHello\r\n");
    EXPECT_TRUE(shown.RawHeaders.startsWith(QString::fromLatin1(MailHeaders.left(20))));
    // Content-Type is the last line before the empty one, and its CRLF is not part of the text.
    EXPECT_TRUE(shown.RawHeaders.endsWith(QStringLiteral("Content-Type: text/plain")));
}

} // namespace
