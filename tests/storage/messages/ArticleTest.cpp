/*
 * Loads fixed raw messages into an article and reads them back through its accessors, the
 * compressed stream and a file. The first tests pin what is read out of the header and body, the
 * later ones that storing gives back the very bytes received, including input a parser would
 * rewrite. The last one shows the state after a failed load: the article is empty, whatever it
 * held before. The articles are independent of each other, and two raw messages are shared by the
 * tests as constants.
 */
#include <QByteArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "storage/messages/Article.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

// The fields differ in form on purpose: a quoted name, a plain name, a bare address and an encoded
// subject. The base64 line AAEC is the three bytes 0, 1 and 2.
const QByteArray Multipart = "From: \"Ann Example\" <ann@example.org>\r\n"
                             "To: Bob <bob@example.net>, carol@example.com\r\n"
                             "Cc: Dan <dan@example.net>\r\n"
                             "Subject: =?UTF-8?Q?Gr=C3=BC=C3=9Fe?=\r\n"
                             "Date: Tue, 02 Jan 2024 10:11:12 +0100\r\n"
                             "Message-ID: <1@example.org>\r\n"
                             "MIME-Version: 1.0\r\n"
                             "Content-Type: multipart/mixed; boundary=\"b\"\r\n"
                             "\r\n"
                             "--b\r\n"
                             "Content-Type: text/plain; charset=utf-8\r\n"
                             "\r\n"
                             "Hello there\r\n"
                             "--b\r\n"
                             "Content-Type: application/octet-stream\r\n"
                             "Content-Disposition: attachment; filename=\"a.bin\"\r\n"
                             "Content-Transfer-Encoding: base64\r\n"
                             "\r\n"
                             "AAEC\r\n"
                             "--b--\r\n";

// This message has no Date field and no plain text part, so its date reads as 0 and its viewer
// text has to be made from the HTML.
const QByteArray HtmlOnly = "From: x@example.org\r\nSubject: h\r\nContent-Type: text/html\r\n\r\n"
                            "<p>Only <b>bold</b></p>\r\n";

} // namespace

TEST(Article, ReadsTheHeaderFieldsTheStoresList) {
    TArticle article;
    ASSERT_TRUE(article.LoadFromBytes(Multipart));
    EXPECT_EQ(article.Subject(), QString::fromUtf8("Grüße"));
    EXPECT_EQ(article.FromName(), u"Ann Example"_s);
    EXPECT_EQ(article.FromAddress(), u"ann@example.org"_s);
    EXPECT_EQ(article.FromText(), u"Ann Example <ann@example.org>"_s);
    // To and Cc are joined into one list in that order, and a recipient without a name appears as
    // the address alone.
    EXPECT_EQ(article.Recipients(), u"Bob <bob@example.net>, carol@example.com, Dan <dan@example.net>"_s);
    // The angle brackets of the field are not part of the ID.
    EXPECT_EQ(article.MessageID(), u"1@example.org"_s);
    // 09:11:12 UTC on 2024-01-02: 45293 days after 1899-12-30.
    EXPECT_NEAR(article.Date(), 45293.0 + (9 * 3600 + 11 * 60 + 12) / 86400.0, 1e-6);
    EXPECT_TRUE(article.HasBody());
    EXPECT_TRUE(article.HasAttachments());
    EXPECT_EQ(article.ViewerText().trimmed(), u"Hello there"_s);
}

TEST(Article, HtmlOnlyMessageGivesItsTextWithoutTags) {
    TArticle article;
    ASSERT_TRUE(article.LoadFromBytes(HtmlOnly));
    EXPECT_EQ(article.ViewerText().trimmed(), u"Only bold"_s);
    EXPECT_FALSE(article.HasAttachments());
    EXPECT_EQ(article.Date(), 0.0);
}

TEST(Article, CompressedStreamAndFileGiveTheSameMessageBack) {
    TArticle article;
    ASSERT_TRUE(article.LoadFromBytes(Multipart));
    const QByteArray stream = article.SaveToCompressedStream();
    ASSERT_FALSE(stream.isEmpty());
    // The stream must not simply be the raw bytes, or the comparison below would say nothing about
    // unpacking it.
    EXPECT_NE(stream, article.SaveToBytes());

    TArticle back;
    ASSERT_TRUE(back.LoadFromCompressedStream(stream));
    EXPECT_EQ(back.SaveToBytes(), article.SaveToBytes());

    QTemporaryDir dir;
    const QString file = dir.filePath(u"m.eml"_s);
    ASSERT_TRUE(article.SaveToFile(file));
    TArticle fromFile;
    ASSERT_TRUE(fromFile.LoadFromFile(file));
    EXPECT_EQ(fromFile.SaveToBytes(), article.SaveToBytes());
}

// What a parser cannot write back as it read it is kept as received: the stored copy reads back
// as the message did when it came (a NUL byte ends GMime's reading of a header line, and it wrote
// the field without the rest of the line and its end, so the body's first line became a field).
TEST(Article, StoredCopyIsTheBytesReceivedAndReadsBackAsTheyDid) {
    // The rows with a NUL give their length, 6 and 52 bytes, because a conversion from the literal
    // would stop at the NUL. The third row has bare LF line ends and a folded subject, which must
    // not be turned into CRLF or unfolded.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"NulInAFieldName", QByteArray("A:\0\n\nb", 6)},
        {"NulInTheSubject",
         QByteArray("Subject: a\0b\r\nFrom: s@example.org\r\n\r\nfirst\r\nsecond\r\n", 52)},
        {"BareLineEndsAndFolding", "Subject: one\n two\nTo: r@example.net\n\nbody\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TArticle article;
        ASSERT_TRUE(article.LoadFromBytes(c.bytes));
        // Checked before the stream is made, so a difference found later is known to come from
        // storing and not from loading.
        EXPECT_EQ(article.SaveToBytes(), c.bytes);
        TArticle back;
        ASSERT_TRUE(back.LoadFromCompressedStream(article.SaveToCompressedStream()));
        EXPECT_EQ(back.SaveToBytes(), c.bytes);
        EXPECT_EQ(back.Subject(), article.Subject());
        EXPECT_EQ(back.HasBody(), article.HasBody());
        EXPECT_EQ(back.ViewerText(), article.ViewerText());
    }
}

TEST(Article, DamagedOrMissingInputLeavesAnEmptyMessage) {
    TArticle article;
    ASSERT_TRUE(article.LoadFromBytes(Multipart));
    QByteArray cut = article.SaveToCompressedStream();
    // Half of the stream is cut off, so unpacking starts well and then runs out of data.
    cut.chop(cut.size() / 2);
    EXPECT_FALSE(article.LoadFromCompressedStream(cut));
    // The message loaded at the start is gone after the failed load. A caller cannot go on using
    // the old content by mistake.
    EXPECT_TRUE(article.IsEmpty());
    EXPECT_FALSE(article.LoadFromCompressedStream(QByteArray("not zlib at all")));
    EXPECT_FALSE(article.LoadFromCompressedStream({}));
    EXPECT_FALSE(article.LoadFromFile(u"/nonexistent/x.eml"_s));
    EXPECT_TRUE(article.SaveToBytes().isEmpty());
    // An empty article is refused rather than written as an empty file.
    EXPECT_FALSE(article.SaveToFile(u"/tmp/never-written.eml"_s));
}
