// Messages composed here and messages read from elsewhere travel through every stored form (the
// compressed stream, an ".eml" file) and through the composer's record without losing a field,
// a recipient, a character or an attachment byte.
#include <functional>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "storage/messages/Article.h"
#include "storage/messages/ArticleInfo.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

// The multiplier 37 is odd, so the first 256 steps produce all 256 byte values once, NUL, CR, LF
// and the high half among them. 700 bytes cover that cycle twice and 188 bytes of a third, enough
// to need many lines when a transfer encoding wraps them.
QByteArray Binary() {
    QByteArray bytes;
    for (int i = 0; i < 700; ++i)
        bytes.append(static_cast<char>((i * 37) & 0xFF));
    return bytes;
}

// Without aContentID the item is an ordinary attachment. The inline image passes one, because HTML
// refers to its pictures by that ID. aData taken from a plain string literal ends at its first
// NUL, so content holding a zero byte has to come in as a _ba literal or a ready QByteArray.
TAttachmentItem Attachment(const QString& aName, const QString& aType, const QByteArray& aData,
                           const QString& aContentID = {}) {
    TAttachmentItem item;
    item.SetFileName(aName);
    item.FContentType = aType;
    item.FData = aData;
    item.FContentID = aContentID;
    return item;
}

// One sender and one recipient of each kind, so that a test which mixes up To, Cc and Bcc fails.
// Callers change single fields of the returned record for their own case.
TArticleInfo Composed(const QString& aText, const QString& aHTML = {}) {
    TArticleInfo info;
    info.FFromName = u"Ann Example"_s;
    info.FFromAddress = u"ann@example.org"_s;
    info.FSubject = u"Round trip"_s;
    // Days since 1899-12-30 with the time of day as the fraction: 45293 is 2024-01-02 and .5 is
    // noon.
    info.FDate = 45293.5;
    // Carol has no display name, so the path that writes a bare address without angle brackets is
    // taken as well.
    info.FRecipients = {{TRecipientItem::KindTo, u"Bob"_s, u"bob@example.net"_s},
                        {TRecipientItem::KindCc, u""_s, u"carol@example.com"_s},
                        {TRecipientItem::KindBcc, u"Hidden One"_s, u"hidden@example.net"_s}};
    info.FText = aText;
    info.FHTML = aHTML;
    return info;
}

// The record a reader sees of a message: what a round trip must keep.
TArticleInfo Shown(const TArticle& aArticle) {
    // gtest's ASSERT macros need a function returning void. Here a failed copy is therefore
    // recorded with EXPECT, and the record goes back to the caller as it is.
    TArticleInfo info;
    EXPECT_TRUE(aArticle.CopyToInfo(info, true));
    return info;
}

// One row of the round trip: Make fills an empty article and tells whether that worked, Check
// compares the record read from it with what the case expects. Name is not copied, so it has to be
// a literal.
struct TCase {
    const char* Name;
    std::function<bool(TArticle&)> Make;
    std::function<void(const TArticleInfo&)> Check;
};

// The cid: reference must equal the content ID given to the attachment in HtmlWithInlineImage,
// without angle brackets. The title is there so that a text made from the page can be seen to
// leave it out.
const QString Page = u"<html><head><title>t</title></head><body><p>Hi <b>there</b></p>"
                     "<img src=\"cid:logo@example.org\"></body></html>"_s;

// The HTML and the related attachments are compared only when the input had HTML. For a plain text
// case nothing is said about these two fields.
void ExpectComposed(const TArticleInfo& aShown, const TArticleInfo& aInput) {
    EXPECT_EQ(aShown.FSubject, aInput.FSubject);
    EXPECT_EQ(aShown.FFromName, aInput.FFromName);
    EXPECT_EQ(aShown.FFromAddress, aInput.FFromAddress);
    EXPECT_EQ(aShown.FRecipients, aInput.FRecipients);
    // A Date header counts whole seconds while the record holds a fraction of a day, so a
    // difference of one second, 1/86400 of a day, is allowed.
    EXPECT_NEAR(aShown.FDate, aInput.FDate, 1.0 / 86400);
    // Worked on a copy, because replace changes the string in place. CRLF is first reduced to LF
    // and then every LF is widened, so "a\r\nb\n" becomes "a\r\nb\r\n". Widening at once would
    // turn an existing CRLF into CR CR LF.
    QString text = aInput.FText;
    EXPECT_EQ(aShown.FText, text.replace(u"\r\n"_s, u"\n"_s).replace(u"\n"_s, u"\r\n"_s));
    EXPECT_EQ(aShown.FAttachments, aInput.FAttachments);
    if (!aInput.FHTML.isEmpty()) {
        EXPECT_EQ(aShown.FHTML, aInput.FHTML);
        EXPECT_EQ(aShown.FRelAttachments, aInput.FRelAttachments);
    }
}

// The two helpers append to the local vector by reference, but the functions they store hold their
// data by value. That is what lets the rows be used after this function has returned.
std::vector<TCase> Cases() {
    std::vector<TCase> cases;
    // For a composed case the input record is also the expectation, so it is captured twice: once
    // to build the article, once to compare the result with.
    const auto composed = [&](const char* aName, TArticleInfo aInfo) {
        cases.push_back({aName, [aInfo](TArticle& a) { return a.CopyFromInfo(aInfo, false); },
                         [aInfo](const TArticleInfo& s) { ExpectComposed(s, aInfo); }});
    };
    // A received case starts from raw bytes. It has no input record to compare with, so each one
    // brings its own check.
    const auto received = [&](const char* aName, QByteArray aBytes,
                              std::function<void(const TArticleInfo&)> aCheck) {
        cases.push_back(
            {aName, [aBytes](TArticle& a) { return a.LoadFromBytes(aBytes); }, std::move(aCheck)});
    };

    composed("Plain", Composed(u"Hello Bob,\r\nsee you.\r\n"_s));
    composed("Html", Composed(u"Hi there\r\n"_s, u"<html><body><p>Hi <b>there</b></p></body></html>"_s));
    {
        TArticleInfo info = Composed(u"Hi there\r\n"_s, Page);
        // The content ID matches the cid: link in Page. The image belongs to FRelAttachments and
        // must come back there, not among the ordinary attachments.
        info.FRelAttachments = {Attachment(u"logo.png"_s, u"image/png"_s, Binary(), u"logo@example.org"_s)};
        composed("HtmlWithInlineImage", info);
    }
    {
        TArticleInfo info = Composed(u"See the files.\r\n"_s, u"<html><body>See the files.</body></html>"_s);
        // Three difficulties at once: data with every byte value, a text attachment with a lone
        // dot line and its own CRLFs, and a file name outside ASCII. The PDF bytes contain a NUL,
        // hence the _ba literal, which keeps its full length.
        info.FAttachments = {Attachment(u"data.bin"_s, u"application/octet-stream"_s, Binary()),
                             Attachment(u"notes.txt"_s, u"text/plain"_s, "line 1\r\n.\r\nline 3\r\n"),
                             Attachment(u"Grüße.pdf"_s, u"application/pdf"_s, "%PDF-1.4\n\xff\x00\x01"_ba)};
        composed("AlternativeWithAttachments", info);
    }
    {
        // The body and the subject mix Latin letters with Japanese ones, so no single-byte charset
        // can hold them. The sender's name has a comma and quotes, which would split or end an
        // address if they were written unquoted.
        TArticleInfo info = Composed(u"Grüße aus Köln, 東京\r\n"_s);
        info.FSubject = u"Ünïcödé — 東京"_s;
        info.FFromName = u"Jörg Ähm, \"quoted\""_s;
        info.FRecipients[0].FName = u"Zoë Ørsted"_s;
        composed("Utf8Headers", info);
    }
    // In SMTP a line with a single dot ends the message, and a leading dot is doubled on the way.
    // Neither rule may reach the stored text: "." must not cut it, and ".." must not shrink to one
    // dot.
    composed("LoneDotLine", Composed(u"first\r\n.\r\n..\r\nlast after the dot\r\n"_s));

    // Charset name and encoding letter appear in upper and in lower case, as both are legal in an
    // encoded word. The e of the greeting is written as \x65 because a plain e after \xdf would be
    // read as a further hex digit of that escape.
    received("Latin1EightBit",
             "From: =?ISO-8859-1?Q?J=F6rg?= <j@example.org>\r\nTo: b@example.net\r\n"
             "Subject: =?iso-8859-1?q?K=F6ln?=\r\nMIME-Version: 1.0\r\n"
             "Content-Type: text/plain; charset=iso-8859-1\r\nContent-Transfer-Encoding: 8bit\r\n\r\n"
             "Gr\xfc\xdf\x65 aus K\xf6ln\r\n"_ba,
             [](const TArticleInfo& s) {
                 EXPECT_EQ(s.FSubject, u"Köln"_s);
                 EXPECT_EQ(s.FFromName, u"Jörg"_s);
                 EXPECT_EQ(s.FText, u"Grüße aus Köln\r\n"_s);
             });
    // Byte F6 is not valid UTF-8 and no charset is declared, yet it has to show as ö. The dot line
    // must not end a message that was loaded from bytes either.
    received("Latin1WithoutCharset",
             "From: x@example.org\r\nSubject: none\r\n\r\nK\xf6ln\r\n.\r\nafter the dot\r\n"_ba,
             [](const TArticleInfo& s) { EXPECT_EQ(s.FText, u"Köln\r\n.\r\nafter the dot\r\n"_s); });
    // Used twice: embedded in the outer message, and as the bytes expected back from its
    // attachment.
    const QByteArray inner = "From: inner@example.org\r\nTo: x@example.net\r\nSubject: Inner one\r\n"
                             "Content-Type: text/plain; charset=utf-8\r\n\r\nInner body\r\n"_ba;
    received("NestedMessage",
             "From: outer@example.org\r\nTo: y@example.net\r\nSubject: Fwd\r\nMIME-Version: 1.0\r\n"
             "Content-Type: multipart/mixed; boundary=\"xx\"\r\n\r\n--xx\r\n"
             "Content-Type: text/plain\r\n\r\nForwarded below.\r\n--xx\r\n"
             "Content-Type: message/rfc822\r\n\r\n"_ba +
                 inner + "--xx--\r\n"_ba,
             [inner](const TArticleInfo& s) {
                 // The CRLF after this sentence belongs to the boundary that follows it, so the
                 // text is expected without a line end.
                 EXPECT_EQ(s.FText, u"Forwarded below."_s);
                 // ASSERT leaves the check here if the list is empty, before the lines below index
                 // into it.
                 ASSERT_EQ(s.FAttachments.size(), 1);
                 EXPECT_EQ(s.FAttachments[0].FContentType, u"message/rfc822"_s);
                 // The part names no file itself. The name is built from the subject of the
                 // message inside, with .eml added.
                 EXPECT_EQ(s.FAttachments[0].FileName(), u"Inner one.eml"_s);
                 // The line end before the boundary is the boundary's.
                 EXPECT_EQ(s.FAttachments[0].FData, inner.chopped(2));
             });
    return cases;
}

} // namespace

// Each case is checked once against its own expectation. After that its bytes and its shown record
// serve as the reference for the stream, the file and the recomposed message.
TEST(ArticleRoundTrip, EveryStoredFormKeepsTheMessage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const TCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        TArticle article;
        ASSERT_TRUE(c.Make(article));
        const QByteArray bytes = article.SaveToBytes();
        const TArticleInfo shown = Shown(article);
        // This comes before the comparisons below, which only prove that two forms agree, not that
        // they are right.
        c.Check(shown);

        TArticle fromStream;
        ASSERT_TRUE(fromStream.LoadFromCompressedStream(article.SaveToCompressedStream()));
        EXPECT_EQ(fromStream.SaveToBytes(), bytes);
        EXPECT_EQ(Shown(fromStream), shown);

        // All cases export into one folder, and many share the subject "Round trip", so the export
        // has to find a free name each time. An empty path means that nothing was written.
        const QString file = article.ExportToPath(dir.path());
        ASSERT_FALSE(file.isEmpty());
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        // The file holds the message and nothing after it: no SMTP end line.
        EXPECT_EQ(written.readAll(), bytes);
        TArticle imported;
        ASSERT_TRUE(imported.LoadFromFile(file));
        EXPECT_EQ(Shown(imported), shown);

        // Recomposed from what a reader sees, the message shows the same again.
        TArticle again;
        ASSERT_TRUE(again.CopyFromInfo(shown, false));
        // Fields are compared rather than bytes, because a newly composed mail gets a Message-ID
        // of its own and so differs from the first one.
        TArticleInfo reshown = Shown(again);
        EXPECT_EQ(reshown.FText, shown.FText);
        EXPECT_EQ(reshown.FHTML, shown.FHTML);
        EXPECT_EQ(reshown.FRecipients, shown.FRecipients);
        EXPECT_EQ(reshown.FAttachments, shown.FAttachments);
        EXPECT_EQ(reshown.FRelAttachments, shown.FRelAttachments);
        EXPECT_EQ(reshown.FSubject, shown.FSubject);
    }
}

// The stored copy keeps the Bcc field so that the hidden recipients are still known when the mail
// is sent. The bytes to send leave it out, and the envelope list carries those addresses instead.
TEST(ArticleRoundTrip, BccIsKeptForTheEnvelopeButNeverSent) {
    TArticle article;
    ASSERT_TRUE(article.CopyFromInfo(Composed(u"text"_s), false));
    const QByteArray stored = article.SaveToBytes();
    EXPECT_TRUE(stored.contains("\r\nBcc: Hidden One <hidden@example.net>\r\n")) << stored.constData();
    const QByteArray sent = article.SaveToSendBytes();
    EXPECT_FALSE(sent.contains("hidden@example.net"));
    // The difference is exactly the 38 bytes of the Bcc line with its CRLF. A larger one would
    // mean that something else was cut out, a smaller one that a piece was left behind.
    EXPECT_EQ(sent.size(), stored.size() - qsizetype(strlen("Bcc: Hidden One <hidden@example.net>\r\n")));
    EXPECT_TRUE(sent.contains("\r\nCc: carol@example.com\r\n"));
    // Bare addresses without names, in the order To, Cc, Bcc.
    EXPECT_EQ(article.EnvelopeRecipients(),
              (QStringList {u"bob@example.net"_s, u"carol@example.com"_s, u"hidden@example.net"_s}));

    // A folded Bcc field leaves whole, and only the header block is looked at.
    TArticle received;
    ASSERT_TRUE(received.LoadFromBytes("From: a@example.org\r\nBcc: one@example.net,\r\n two@example.net\r\n"
                                       "To: t@example.net\r\n\r\nBcc: stays in the body\r\n"_ba));
    EXPECT_EQ(received.SaveToSendBytes(),
              "From: a@example.org\r\nTo: t@example.net\r\n\r\nBcc: stays in the body\r\n"_ba);
    // To comes first here although the Bcc field stands above it in the header. Both addresses of
    // the folded field are found.
    EXPECT_EQ(received.EnvelopeRecipients(),
              (QStringList {u"t@example.net"_s, u"one@example.net"_s, u"two@example.net"_s}));
}

// The second argument of CopyFromInfo selects the news form: groups and references are written,
// and the three mail recipients of the record are dropped.
TEST(ArticleRoundTrip, NewsArticlesGetGroupsReferencesAndNoRecipients) {
    TArticleInfo info = Composed(u"Answer\r\n"_s);
    // The blanks around the group name are there to be trimmed.
    info.FNewsgroups = u" comp.lang.c++ "_s;
    // For a reply, FMessageID is the ID of the article being answered, and it ends up in
    // References.
    info.FMessageID = u"<q@example.org>"_s;
    info.FEditorAction = TArticleInfo::ActionReply;
    TArticle reply;
    ASSERT_TRUE(reply.CopyFromInfo(info, true));
    TArticleInfo shown = Shown(reply);
    EXPECT_EQ(shown.FNewsgroups, u"comp.lang.c++"_s);
    EXPECT_EQ(shown.FReferences, u"<q@example.org>"_s);
    EXPECT_TRUE(shown.FRecipients.isEmpty());
    EXPECT_TRUE(reply.SaveToBytes().contains("X-Newsreader: Corvalune\r\n"));

    info.FReferences = u"<p@example.org>"_s;
    // The same article object is filled again. The answered ID goes behind the references already
    // there, so the thread reads from oldest to newest: p, then q.
    ASSERT_TRUE(reply.CopyFromInfo(info, true));
    EXPECT_EQ(Shown(reply).FReferences, u"<p@example.org> <q@example.org>"_s);

    info.FEditorAction = TArticleInfo::ActionNew;
    // FReferences and FMessageID are still set in the record. A new article ignores both, and
    // nothing of the reply written before remains in the object.
    ASSERT_TRUE(reply.CopyFromInfo(info, true));
    EXPECT_FALSE(reply.SaveToBytes().contains("References:"));
}

TEST(ArticleRoundTrip, AComposedMailCarriesAMessageIDOfItsSendersDomain) {
    TArticleInfo info = Composed(u"Hello\r\n"_s);
    TArticle first;
    TArticle second;
    ASSERT_TRUE(first.CopyFromInfo(info, false));
    ASSERT_TRUE(second.CopyFromInfo(info, false));
    EXPECT_TRUE(first.MessageID().endsWith(u"@example.org"_s)) << qPrintable(first.MessageID());
    // Two mails made from one unchanged record still need different IDs.
    EXPECT_NE(first.MessageID(), second.MessageID());
    // Header field names are case-insensitive, so either spelling is accepted.
    EXPECT_TRUE(first.SaveToSendBytes().contains("Message-Id: <") ||
                first.SaveToSendBytes().contains("Message-ID: <"));

    // A sender whose domain could carry more than a domain gets a plain one.
    info.FFromAddress = u"ann@exa>mple.org"_s;
    // A Message-ID stands between angle brackets, so the > inside this domain would end it early
    // if it were copied in.
    ASSERT_TRUE(first.CopyFromInfo(info, false));
    EXPECT_TRUE(first.MessageID().endsWith(u"@localhost"_s)) << qPrintable(first.MessageID());
}

// What real mailboxes hold besides messages: a body without any header (from a test corpus of
// a mail parser), a header line without its colon, binary junk.
TEST(ArticleRoundTrip, BytesWithoutAReadableMessageAreKeptAsText) {
    // The binary row gives its length explicitly, because a QByteArray made from the bare literal
    // would stop at the leading NUL and be empty.
    const struct {
        const char* Name;
        QByteArray Bytes;
    } rows[] = {
        {"no header", "just a line of text\r\nand another\r\n"_ba},
        {"a header line without a colon", "Subject x\r\nFrom y\r\n\r\nbody\r\n"_ba},
        {"binary", QByteArray("\0\1\2 hello\r\n", 10)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        TArticle plain;
        // The strict loader has to refuse the bytes first. Otherwise the fallback below would not
        // be what is tested.
        ASSERT_FALSE(plain.LoadFromBytes(row.Bytes));
        TArticle kept;
        ASSERT_TRUE(kept.LoadFromBytesOrAsText(row.Bytes));
        EXPECT_EQ(kept.Subject(), QString::fromLatin1(TArticle::UnreadableSubject));
        // The fallback puts a header with the fixed subject in front and leaves the received bytes
        // untouched at the end.
        EXPECT_TRUE(kept.SaveToBytes().endsWith(row.Bytes));
    }
    TArticle message;
    const QByteArray readable = "Subject: fine\r\n\r\nbody\r\n"_ba;
    // Bytes that do parse take the normal path and come back without an added header.
    ASSERT_TRUE(message.LoadFromBytesOrAsText(readable));
    EXPECT_EQ(message.SaveToBytes(), readable);
    // Empty input is refused even by the fallback, also on an article that already holds a
    // message.
    EXPECT_FALSE(message.LoadFromBytesOrAsText({}));
}

TEST(ArticleRoundTrip, TextsOfTheMessageKinds) {
    TArticle article;
    TArticleInfo info = Composed(u"plain words\r\n"_s, Page);
    info.FAttachments = {Attachment(u"a.bin"_s, {}, "x")};
    ASSERT_TRUE(article.CopyFromInfo(info, false));
    // The text beside HTML and attachments is the plain part's, not the container's empty body.
    EXPECT_EQ(article.RawText(), u"plain words\r\n"_s);
    EXPECT_EQ(article.RawHTML(), Page);
    EXPECT_EQ(article.EditorHTML(), Page);
    // The attachment makes multipart/mixed the outermost type. The text-only article further down
    // reports text/plain.
    EXPECT_EQ(article.SimpleContentType(), u"multipart/mixed"_s);
    EXPECT_TRUE(article.HasTextMessageParts());
    EXPECT_TRUE(article.HasAttachments());
    // The plain text, a blank, then the words of the HTML part without tags. The page's title "t"
    // is not part of it.
    EXPECT_EQ(article.FullText(), u"plain words\r\n Hi there"_s);
    // value(0) yields an empty item if the list has none, so the check fails instead of reading
    // past the end. The attachment was added without a type and gets the general one.
    EXPECT_EQ(Shown(article).FAttachments.value(0).FContentType, u"application/octet-stream"_s);

    ASSERT_TRUE(article.CopyFromInfo(Composed(u"a < b & \"c\"\r\nnext"_s), false));
    // The text was composed without a final line end, and the stored body has gained one, which is
    // why CRLF follows "next" below. The characters special to HTML come out escaped, and pre-wrap
    // keeps the line breaks visible.
    EXPECT_EQ(article.SimpleContentType(), u"text/plain"_s);
    EXPECT_TRUE(article.RawHTML().isEmpty());
    EXPECT_TRUE(article.EditorHTML().endsWith(
        u"<body><span style=\"white-space:pre-wrap\">a &lt; b &amp; &quot;c&quot;\r\nnext\r\n</span></body></html>"_s))
        << qPrintable(article.EditorHTML());

    // The record has its own EditorHTML, and without any text it still gives a complete page
    // around an empty span.
    TArticleInfo empty;
    EXPECT_TRUE(empty.EditorHTML().endsWith(u"<span style=\"white-space:pre-wrap\"></span></body></html>"_s));
}

TEST(ArticleRoundTrip, CopyAndExportNames) {
    TArticle article;
    ASSERT_TRUE(article.CopyFromInfo(Composed(u"x"_s), false));
    // These two are members beside the message, not header fields. A copy of the article takes
    // them along, the compressed stream does not.
    article.SignatureID = 7;
    article.IMAPInternalDate = 45000;
    TArticle copy;
    ASSERT_TRUE(copy.CopyFromArticle(article));
    EXPECT_EQ(copy.SaveToBytes(), article.SaveToBytes());
    EXPECT_EQ(copy.SignatureID, 7);
    EXPECT_EQ(copy.IMAPInternalDate, 45000);

    // The stored form leaves out what the stores keep in columns of their own.
    TArticle loaded;
    ASSERT_TRUE(loaded.LoadFromCompressedStream(article.SaveToCompressedStream()));
    EXPECT_EQ(loaded.SignatureID, 0);
    EXPECT_EQ(loaded.IMAPInternalDate, 0);

    QTemporaryDir dir;
    const QString first = article.ExportToPath(dir.path());
    const QString second = article.ExportToPath(dir.path());
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(first.endsWith(u".eml"_s));
    // The first name is taken by then, so the number goes between the name and the extension: the
    // four characters of ".eml" are cut off and " (1).eml" is added.
    EXPECT_EQ(second, first.chopped(4) + u" (1).eml"_s);
    EXPECT_TRUE(TArticle().ExportToPath(dir.path()).isEmpty());
}

TEST(ArticleInfoRecord, InitializeAndAttachments) {
    TArticleInfo info = Composed(u"t"_s);
    // Set before Initialize, which clears the lists and puts FID to -1 but must leave this flag
    // standing.
    info.FModifiedAttch = true;
    info.AddAttachment("abc", u"report.pdf"_s, u"application/pdf"_s);
    ASSERT_EQ(info.FAttachments.size(), 1);
    EXPECT_EQ(info.FAttachments[0].FileExtension(), u".pdf"_s);
    EXPECT_FALSE(info.FAttachments[0].Description().isEmpty());
    // Neither an extension nor a type is given, so there is nothing to describe.
    info.AddAttachment({}, u"README"_s, {});
    EXPECT_TRUE(info.FAttachments[1].Description().isEmpty());
    // Taken before the reset, to show that clearing one record does not empty the lists of its
    // copy.
    const TArticleInfo copy = info;
    info.Initialize();
    EXPECT_TRUE(info.FAttachments.isEmpty());
    EXPECT_TRUE(info.FRecipients.isEmpty());
    EXPECT_EQ(info.FID, -1);
    EXPECT_TRUE(info.FModifiedAttch);
    EXPECT_EQ(copy.FAttachments.size(), 2);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"photo.jpg"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Binary());
    // QFile buffers its writes. Without the close, the load below could find the file short.
    file.close();
    TAttachmentItem item;
    ASSERT_TRUE(item.LoadFromFile(path));
    EXPECT_EQ(item.FData, Binary());
    EXPECT_EQ(item.FileName(), u"photo.jpg"_s);
    // A failed load leaves the name of the item as it was.
    EXPECT_FALSE(item.LoadFromFile(dir.filePath(u"missing"_s)));
    EXPECT_EQ(item.FileName(), u"photo.jpg"_s);
}

// Messages nobody here wrote: the samples of Python's own e-mail tests (Debian's
// libpython3-testsuite). Each keeps its bytes through the stored forms, and what a reader sees of
// it survives being composed again.
TEST(ArticleRoundTrip, RealMessagesKeepEveryPart) {
    QStringList files;
    for (const QString& python : QDir(u"/usr/lib"_s).entryList({u"python3*"_s}, QDir::Dirs)) {
        const QDir data(u"/usr/lib/"_s + python + u"/test/test_email/data"_s);
        for (const QString& name : data.entryList({u"msg_*.txt"_s}, QDir::Files))
            files.append(data.filePath(name));
    }
    // Without this check a machine lacking the samples would run the loop zero times and pass.
    ASSERT_GE(files.size(), 40) << "libpython3.11-testsuite is not installed";
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray original = file.readAll();
        // One sample is a digest's text without a header: no message.
        if (!original.left(original.indexOf('\n')).contains(':'))
            continue;
        TArticle article;
        ASSERT_TRUE(article.LoadFromBytes(original));
        TArticle back;
        ASSERT_TRUE(back.LoadFromCompressedStream(article.SaveToCompressedStream()));
        EXPECT_EQ(back.SaveToBytes(), original);
        const TArticleInfo shown = Shown(back);
        TArticle again;
        ASSERT_TRUE(again.CopyFromInfo(shown, false));
        const TArticleInfo reshown = Shown(again);
        EXPECT_EQ(reshown.FSubject, shown.FSubject);
        EXPECT_EQ(reshown.FFromAddress, shown.FFromAddress);
        EXPECT_EQ(reshown.FRecipients, shown.FRecipients);
        // Written again, the text has CRLF line ends, and a last one when it ends a message.
        QString text = QString(shown.FText).replace(u"\r\n"_s, u"\n"_s).replace(u"\n"_s, u"\r\n"_s);
        // A CRLF is expected at the end only where the text is the whole body. Beside HTML or
        // attachments, the line end before a boundary belongs to the boundary and is not part of
        // the text.
        if (!text.isEmpty() && !text.endsWith(u"\r\n"_s) && reshown.FAttachments.isEmpty() &&
            reshown.FRelAttachments.isEmpty() && reshown.FHTML.isEmpty())
            text += u"\r\n"_s;
        EXPECT_EQ(reshown.FText, text);
        EXPECT_EQ(reshown.FHTML.isEmpty(), shown.FHTML.isEmpty());
        // Only the sum is compared, so an item may change between the two lists when the message
        // is composed again.
        EXPECT_EQ(reshown.FAttachments.size() + reshown.FRelAttachments.size(),
                  shown.FAttachments.size() + shown.FRelAttachments.size());
        // Equal sums do not make the two lists equally long, so the loop stops at the shorter one.
        for (qsizetype i = 0; i < shown.FAttachments.size() && i < reshown.FAttachments.size(); ++i)
            EXPECT_EQ(reshown.FAttachments[i].FData, shown.FAttachments[i].FData) << i;
    }
}
