/*
 * Takes whole text elements through loading, decoding and processing, and checks the resulting
 * page, the final status and what the owners are told. An element is given its address, content
 * type, body and owners first; ProcessElement then decodes the body or builds an HTML page around
 * the answer, sets the status and notifies the owners through thread and window messages.
 * Decoding, copying, joining and the server information are also tested on their own. Fake owners
 * and a fake image list record what reaches them, and the message queues are drained after
 * processing so that order and content can be compared.
 */
#include "resources/TextResourceElement.h"

#include <memory>
#include <vector>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include "core/tables/GlobalLookupLists.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "platform/base/ThreadIds.h"
#include "resources/ImageResourceElement.h"
#include "resources/ImageSharing.h"
#include "resources/OwnerInfo.h"
#include "resources/ResourceOwner.h"
#include "support/FakeResourceOwner.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

using D = TTextResourceDecoder;
using TOwnerClass = TResourceOwner::TOwnerClass;

// Expected at the front of the pages the element builds itself. A body that is already HTML is
// passed on without it.
const QString DocType = QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                                       "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">");

// The explicit size keeps zero bytes, as in the UTF-16 body FF FE 3C 00 70 00 3E 00, which is
// eight bytes long.
QByteArray Bytes(const char* aBytes, qsizetype aSize) {
    return QByteArray(aBytes, aSize);
}

class TextElement : public ::testing::Test {
protected:
    // Held for the length of each test, since elements look up charset names and take a missing
    // content type from the extension in the address.
    TScopedLookupLists FTables {TScopedLookupLists::TTables::NamesAndMimeTypes};
};

TEST_F(TextElement, DecodesByHeaderCharsetThenMarkThenUtf8Test) {
    struct TCase {
        const char* Name;
        QByteArray Body;
        const char* ContentType;
        bool Decoded;
        const char16_t* Text;
        int32_t CodePage;
        int32_t BOMType;
        // Just the end of the info string is compared. CharSet shows the name as the header gave
        // it, even when a mark decided otherwise: the first row reports iso-8859-1 next to code
        // page 65001.
        const char* InfoTail;
    };
    // C3 A9 shows the effect of the header. Labelled iso-8859-1, each byte is one character,
    // U+00C3 and U+00A9, under code page 1252; without a label the pair passes the UTF-8 test and
    // becomes U+00E9 under 65001.
    const TCase cases[] = {
        {"MarkWinsOverHeaderCharset", Bytes("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9", 8),
         "text/html; charset=iso-8859-1", true, u"\u00E9t\u00E9", 65001, D::BOM_UTF_8,
         ", BOM:UTF_8, CharSet:'iso-8859-1'"},
        {"HeaderCharsetWinsOverUtf8Test", Bytes("\xC3\xA9", 2), "text/html; charset=iso-8859-1", true,
         u"\u00C3\u00A9", 1252, D::BOM_NONE, ", BOM:NONE, CharSet:'iso-8859-1'"},
        {"Utf8Mark", Bytes("\xEF\xBB\xBF<p>", 6), "text/html", true, u"<p>", 65001, D::BOM_UTF_8,
         ", BOM:UTF_8, CharSet:''"},
        {"Utf16LittleEndianMark", Bytes("\xFF\xFE<\0p\0>\0", 8), "text/html", true, u"<p>", 1200,
         D::BOM_UTF_16_LE, ", BOM:UTF_16_LE, CharSet:''"},
        {"Utf8SequenceWithoutMark", Bytes("caf\xC3\xA9", 5), "text/html", true, u"caf\u00E9", 65001,
         D::BOM_NONE, ", BOM:NONE, CharSet:''"},
        {"NoBodyIsAFailure", QByteArray(), "text/html", false, u"", D::NoCodePage, D::BOM_NONE,
         ", BOM:NONE, CharSet:''"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTextResourceElement element(1);
        element.SetContentType(QString::fromLatin1(c.ContentType));
        // The row without a body skips loading altogether, so it covers an element that never
        // received data, not the loading of an empty array.
        if (!c.Body.isEmpty()) {
            ASSERT_TRUE(element.LoadFromStream(c.Body));
        }
        EXPECT_EQ(element.DecodeText(), c.Decoded);
        EXPECT_EQ(element.TextString(), QStringView(c.Text).toString());
        EXPECT_EQ(element.CodePage(), c.CodePage);
        EXPECT_EQ(element.BOMType(), c.BOMType);
        EXPECT_TRUE(element.GetInfoString().endsWith(QString::fromLatin1(c.InfoTail)))
            << element.GetInfoString().toStdString();
    }
}

TEST_F(TextElement, StoppingElementDoesNotDecode) {
    TTextResourceElement element(1);
    ASSERT_TRUE(element.LoadFromStream(QByteArray("<p>hi</p>")));
    // The body was loaded successfully, so the two refusals below come from this call and not from
    // missing data.
    element.StopThreadUsage(false);
    EXPECT_FALSE(element.DecodeText());
    EXPECT_FALSE(element.ReDecodeText());
    EXPECT_TRUE(element.TextString().isEmpty());
}

// The mark leads the first decoding to UTF-8, where 93 and 94 are invalid. With 1252 they become
// the quotes U+201C and U+201D. The three mark bytes must still be skipped the second time, or
// they would appear as three characters before the text.
TEST_F(TextElement, RedecodesWithThePagesOwnCodePageOverTheSameMark) {
    TTextResourceElement element(1);
    ASSERT_TRUE(element.LoadFromStream(Bytes("\xEF\xBB\xBF\x93q\x94", 6)));
    ASSERT_TRUE(element.DecodeText());
    ASSERT_EQ(element.BOMLength(), 3);
    // Has to come after DecodeText, which settles on a code page itself, and before ReDecodeText,
    // which uses the one set here.
    element.SetCodePage(1252);
    ASSERT_TRUE(element.ReDecodeText());
    EXPECT_EQ(element.TextString(), QStringView(u"\u201Cq\u201D").toString());
    EXPECT_EQ(element.CodePage(), 1252);
}

// Processing ends either in a text/html page or in PROCESSING_ERROR. Plain text and style sheets
// are escaped into a span, an image gets a page with one img tag, a media player answer gets an
// empty body, and HTML is left alone.
TEST_F(TextElement, ProcessingTurnsAnswersThatAreNotHtmlIntoPages) {
    struct TCase {
        const char* Name;
        const char* Address;
        const char* ContentType; // nullptr: the response named none
        QByteArray Body;
        uint32_t ThreadStatus;
        bool IgnoreContentType;
        uint8_t Status;
        QString Text;
        // True where the body was escaped and wrapped. It stays false for untouched HTML, for the
        // pages made for images and media players, and for failures.
        bool Modified;
    };
    const uint32_t fetched = 1;
    // The line break in the first row is still a plain \r\n in the result, with no tag added; the
    // pre-wrap style is what makes it visible.
    const QString pre =
        DocType + QStringLiteral("<html><head></head><body><span style=\"white-space:pre-wrap\">");
    const QString mono =
        DocType + QStringLiteral("<html><head></head><body><span style=\"white-space:pre-wrap; "
                                 "font-family:monospace\">");
    const QString tail = QStringLiteral("</span></body></html>");
    // In the first row <, >, quotes and & all become entities, so a script in plain text is shown
    // and not run. Non-ASCII characters are replaced after decoding: C3 A9 is read as U+00E9 and
    // written as &eacute;. The image address keeps %22%3E in encoded form, so it cannot close the
    // src attribute. With the content type ignored, <b> is not wrapped and the element fails.
    const TCase cases[] = {
        {"PlainTextScriptIsEscaped", "http://example.com/a", "text/plain",
         QByteArray("a<b\r\n<script>alert(\"x\")</script>&"), fetched, false, TResourceElement::OK,
         pre + QStringLiteral("a&lt;b\r\n&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;&amp;") + tail,
         true},
        {"PlainTextNonAsciiBecomesReferences", "http://example.com/a", "text/plain; charset=utf-8",
         QByteArray("caf\xC3\xA9"), fetched, false, TResourceElement::OK,
         pre + QStringLiteral("caf&eacute;") + tail, true},
        {"StyleSheetIsMonospace", "http://example.com/s.css", "text/css", QByteArray("p>a{}"), fetched, false,
         TResourceElement::OK, mono + QStringLiteral("p&gt;a{}") + tail, true},
        {"NoTypeTakesItFromTheExtension", "http://example.com/notes.txt", nullptr, QByteArray("<i>"), fetched,
         false, TResourceElement::OK, pre + QStringLiteral("&lt;i&gt;") + tail, true},
        {"HtmlStaysAsItIs", "http://example.com/", "text/html", QByteArray("<p>x</p>"), fetched, false,
         TResourceElement::OK, QStringLiteral("<p>x</p>"), false},
        {"ImageAddressIsEscapedIntoItsAttribute", "http://example.com/a.png?q=%22%3E", "image/png",
         QByteArray("\x89PNG"), fetched, false, TResourceElement::OK,
         DocType +
             QStringLiteral(
                 "<html><head></head><body><img src=\"http://example.com/a.png?q=%22%3E\"/></body></html>"),
         false},
        {"MediaPlayerAnswerLeavesAnEmptyPage", "http://example.com/v", "video/mp4", QByteArray(),
         TResourceElement::ThreadStatusUseMediaPlayer, false, TResourceElement::OK,
         DocType + QStringLiteral("<html><head></head><body></body></html>"), false},
        {"EmptyPlainTextFails", "http://example.com/a", "text/plain", QByteArray(), fetched, false,
         TResourceElement::PROCESSING_ERROR, QString(), false},
        {"OtherTypeFails", "http://example.com/a.pdf", "application/pdf", QByteArray("%PDF"), fetched, false,
         TResourceElement::PROCESSING_ERROR, QStringLiteral("%PDF"), false},
        {"IgnoredPlainTypeIsNotWrappedAndDoesNotFit", "http://example.com/a", "text/plain", QByteArray("<b>"),
         fetched, true, TResourceElement::PROCESSING_ERROR, QString(), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTextResourceElement element(1);
        element.SetURI(QString::fromLatin1(c.Address));
        // Without this call the element has no type, and notes.txt has to supply one through its
        // extension.
        if (c.ContentType != nullptr)
            element.SetContentType(QString::fromLatin1(c.ContentType));
        if (!c.Body.isEmpty()) {
            ASSERT_TRUE(element.LoadFromStream(c.Body));
        }
        element.SetThreadStatus(c.ThreadStatus);
        element.SetIgnoreContentType(c.IgnoreContentType);
        // Set beforehand so that the check below proves that processing clears it, on success and
        // on failure.
        element.SetIsCacheCopy(true);
        element.ProcessElement();
        EXPECT_EQ(element.Status(), c.Status);
        EXPECT_EQ(element.HasContents(), c.Status == TResourceElement::OK);
        EXPECT_FALSE(element.IsCacheCopy());
        // Text and content type are compared for finished pages only; a failed element is not held
        // to a particular text here.
        if (c.Status == TResourceElement::OK) {
            EXPECT_EQ(element.TextString(), c.Text);
            EXPECT_EQ(element.ContentType(), QStringLiteral("text/html"));
        }
        // Stands outside the condition above, so it covers failed rows as well.
        EXPECT_FALSE(element.TextString().contains(QStringLiteral("<script"))) << "answer text became markup";
        EXPECT_EQ(element.Modified(), c.Modified);
    }
}

// The test thread's queue and a window on it, both drained after processing.
class TextElementOwners : public TextElement {
protected:
    TextElementOwners()
        : FWindow(std::make_unique<plat::TMessageReceiver>(
              [this](plat::UINT aMsg, plat::WPARAM aW, plat::LPARAM aL) {
                  FWindowMessages.push_back({aMsg, aW, aL});
                  return plat::LRESULT(0);
              })) {
        plat::MSG msg;
        // On Windows a thread has no message queue until it first asks for messages, and posting
        // to it fails until then. This peek removes nothing; the drain after it clears what
        // earlier tests may have left.
        static_cast<void>(plat::PeekMessage(&msg, 0, 0, 0, plat::PM_NOREMOVE));
        static_cast<void>(DrainThread());
    }

    struct TReceived {
        plat::UINT Msg = 0;
        plat::WPARAM WParam = 0;
        plat::LPARAM LParam = 0;
        // Compares all three fields, so the vectors below match only if number, order and content
        // of the messages agree.
        bool operator==(const TReceived&) const = default;
    };

    // Empties the queue while reading it, so messages from one row cannot be counted in the next.
    std::vector<TReceived> DrainThread() {
        std::vector<TReceived> received;
        plat::MSG msg;
        while (plat::PeekMessage(&msg, 0, 0, 0, plat::PM_REMOVE))
            received.push_back({msg.message, msg.wParam, msg.lParam});
        return received;
    }
    std::vector<TReceived> DrainWindow() {
        // Messages to the window wait as posted events. They reach the callback, and through it
        // FWindowMessages, once they are sent here.
        QCoreApplication::sendPostedEvents(FWindow.get());
        std::vector<TReceived> received;
        // Swapping hands the messages over and leaves the member empty for the next row.
        received.swap(FWindowMessages);
        return received;
    }

    // Declared before FWindow on purpose: members are destroyed in reverse order, so the receiver
    // whose callback writes into this vector goes first.
    std::vector<TReceived> FWindowMessages;
    std::unique_ptr<plat::TMessageReceiver> FWindow;
    // Given to the document and to the thread owner, so that their messages land in the queue that
    // DrainThread reads.
    const plat::DWORD FThread = plat::GetCurrentThreadId();
};

// One element gets six owners, and the test fixes who is told, by which message and in which
// order. The thread owner and the document are reached through the thread, the others through the
// window. An element that is stopping tells nobody, while a failed one still reports its status.
TEST_F(TextElementOwners, EachOwnerKindHearsInItsOwnWay) {
    struct TCase {
        const char* Name;
        QByteArray Body;
        bool SaveResults;
        bool Stopping;
        // The message for panels and controls. With 0 they are not told at all, though the player
        // and the document still are.
        plat::UINT RsltCompMsg;
        uint8_t Status;
        int32_t PanelTexts;
    };
    // Fields left out are false, zero or empty. FailedStillNotifies therefore has no body, and
    // that is what makes it fail.
    const TCase cases[] = {
        {.Name = "Finished",
         .Body = QByteArray("<p>x</p>"),
         .RsltCompMsg = 0x8430,
         .Status = TResourceElement::OK},
        {.Name = "FinishedWithResultsForPanels",
         .Body = QByteArray("<p>x</p>"),
         .SaveResults = true,
         .RsltCompMsg = 0x8430,
         .Status = TResourceElement::OK,
         .PanelTexts = 1},
        {.Name = "FailedStillNotifies", .RsltCompMsg = 0x8430, .Status = TResourceElement::PROCESSING_ERROR},
        {.Name = "PanelsHearNothingWithoutAMessage",
         .Body = QByteArray("<p>x</p>"),
         .RsltCompMsg = 0,
         .Status = TResourceElement::OK},
        {.Name = "StoppingNotifiesNobody",
         .Body = QByteArray("<p>x</p>"),
         .SaveResults = true,
         .Stopping = true,
         .RsltCompMsg = 0x8430,
         .Status = TResourceElement::OK},
    };
    // Has a bit above the low 24 so that the two uses of the ID differ. The finished-job message
    // keeps the low 24 bits, 7, and puts the 2 from AddThreadID into the top byte, giving
    // 0x02000007; the other messages carry the whole ID.
    constexpr uint32_t id = 0x01000007;
    constexpr plat::UINT done = TTextResourceElement::TextCompletedMsg;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTextResourceElement element(id);
        element.SetContentType(QStringLiteral("text/html"));
        if (!c.Body.isEmpty()) {
            ASSERT_TRUE(element.LoadFromStream(c.Body));
        }
        element.SetSaveResults(c.SaveResults);
        element.SetRsltCompMsg(c.RsltCompMsg);
        TFakeResourceOwner document(TOwnerClass::Document, 4, 0, FThread, 0);
        TFakeResourceOwner panel(TOwnerClass::TabContentsPanel, 4, 0, 0, FWindow->Handle());
        TFakeResourceOwner control(TOwnerClass::WinControl, 4, 0, 0, FWindow->Handle());
        TFakeResourceOwner player(TOwnerClass::MediaPlayer, 4, 0, 0, FWindow->Handle());
        TFakeResourceOwner composer(TOwnerClass::TabContentsPanel, 4, 0, 0, FWindow->Handle());
        // Added first, so if it were told anything, its message would come last in the
        // newest-first order.
        ASSERT_TRUE(element.AddTabContentsPanel(&composer, TOwnerInfo::otComposer));
        ASSERT_TRUE(element.AddDocument(&document));
        ASSERT_TRUE(element.AddHTMLPanel(&panel));
        // Page 5 comes back in the message's last parameter above the status byte, as 0x500 plus
        // the status. The panel is on page 0 and sends the bare status.
        ASSERT_TRUE(element.AddWinControl(&control, 5, TOwnerInfo::otHTMLPanel));
        ASSERT_TRUE(element.AddMultiMediaPlayer(&player));
        ASSERT_TRUE(element.AddThreadID(FThread, 21, 2));
        // Must happen before processing, because the notifications go out during ProcessElement.
        if (c.Stopping)
            element.StopThreadUsage(false);
        element.ProcessElement();
        const auto status = static_cast<plat::LPARAM>(c.Status);
        std::vector<TReceived> atThread;
        std::vector<TReceived> atWindow;
        if (!c.Stopping) {
            atThread = {{TResourceElement::JobRequestFinishedMsg, (plat::WPARAM(2) << 24) | 7, 21},
                        {done, id, status}};
            // Newest first: the player, the control on page 5, the panel on page 0; the composer
            // asks for its texts through other kinds and hears nothing.
            atWindow = {{done, id, status}};
            // The player's message does not depend on RsltCompMsg, so it is expected alone when
            // that is 0.
            if (c.RsltCompMsg != 0) {
                atWindow.push_back({c.RsltCompMsg, id, (plat::LPARAM(5) << 8) | status});
                atWindow.push_back({c.RsltCompMsg, id, status});
            }
        }
        // Both queues are drained in silent rows too, where the expected lists are empty.
        EXPECT_EQ(DrainThread(), atThread);
        EXPECT_EQ(DrainWindow(), atWindow);
        EXPECT_EQ(panel.FResponseTextCalls, c.PanelTexts);
        EXPECT_EQ(composer.FResponseTextCalls, 0) << "only HTML panels take the text";
        if (c.PanelTexts > 0) {
            EXPECT_EQ(panel.FResponseText, QStringLiteral("<p>x</p>"));
        }
    }
}

// Joining an idle, loading or processing text makes the document an owner and registers the text
// with it. An aborted text goes back to IDLE and gains the owner, but is not registered. Finished
// and failed texts are left as they are, without the new owner.
TEST_F(TextElement, DocumentJoiningAnUnfinishedTextWaitsForIt) {
    struct TCase {
        const char* Name;
        uint8_t Status;
        uint8_t StatusAfter;
        bool Owner;
        bool Registered;
    };
    using R = TResourceElement;
    const TCase cases[] = {
        {.Name = "Idle", .Status = R::IDLE, .StatusAfter = R::IDLE, .Owner = true, .Registered = true},
        {.Name = "Loading",
         .Status = R::LOADING,
         .StatusAfter = R::LOADING,
         .Owner = true,
         .Registered = true},
        {.Name = "Processing",
         .Status = R::PROCESSING,
         .StatusAfter = R::PROCESSING,
         .Owner = true,
         .Registered = true},
        {.Name = "AbortedIsRevived", .Status = R::ABORTED, .StatusAfter = R::IDLE, .Owner = true},
        {.Name = "FinishedIsLeftToTheHub", .Status = R::OK, .StatusAfter = R::OK},
        {.Name = "FailedIsLeftToTheHub", .Status = R::DOWNLOAD_ERROR, .StatusAfter = R::DOWNLOAD_ERROR},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTextResourceElement element(42);
        element.SetStatus(c.Status);
        TFakeResourceOwner document(TOwnerClass::Document, 4, 0, 0, 0);
        // Returns the status found on entry. For an aborted element that is ABORTED, although
        // Status() already reads IDLE on the next line.
        EXPECT_EQ(element.CheckDownloadStatus(&document), c.Status);
        EXPECT_EQ(element.Status(), c.StatusAfter);
        EXPECT_EQ(element.ExistsDocID(document.DocID()), c.Owner);
        EXPECT_EQ(document.FTexts, c.Registered ? std::vector<uint32_t> {42} : std::vector<uint32_t> {});
    }
}

TEST_F(TextElement, LabelsThatBrowsersReadAsWindows1252) {
    // Quotes, a dash and the euro sign sit in 0x80-0x9F, where ISO-8859-1 has control codes.
    const QByteArray body("\x93q\x94\x96\x80");
    const QString text = QStringView(u"\u201Cq\u201D\u2013\u20AC").toString();
    // Aliases and spellings that must all lead to 1252, including ASCII names and one in capitals.
    const char* const labels[] = {
        "iso-8859-1",     "ISO-8859-1", "latin1", "l1",           "us-ascii",   "ascii",
        "ansi_x3.4-1968", "cp819",      "ibm819", "iso88591",     "iso_8859-1", "iso-ir-100",
        "csisolatin1",    "x-cp1252",   "cp1252", "windows-1252",
    };
    for (const char* label : labels) {
        // Each label is tried bare and in double quotes, since a header may carry either form.
        for (const QString& contentType : {u"text/html; charset="_s + QString::fromLatin1(label),
                                           u"text/html; charset=\""_s + QString::fromLatin1(label) + u'"'}) {
            SCOPED_TRACE(contentType.toStdString());
            TTextResourceElement element(1);
            element.SetContentType(contentType);
            ASSERT_TRUE(element.LoadFromStream(body));
            ASSERT_TRUE(element.DecodeText());
            EXPECT_EQ(element.TextString(), text);
            // The code page is the one used for decoding, so the label iso-8859-1 also reports
            // 1252.
            EXPECT_EQ(element.CodePage(), 1252);
        }
    }
}

TEST_F(TextElement, QuotedCharsetIsRead) {
    TTextResourceElement element(1);
    element.SetContentType(QStringLiteral("text/html; charset=\"utf-8\"; q=1"));
    // The quotes are removed and the q parameter after the semicolon is not taken in. This check
    // carries the test, as E2 82 AC would pass for UTF-8 even without a charset.
    EXPECT_EQ(element.CharSet(), QStringLiteral("utf-8"));
    ASSERT_TRUE(element.LoadFromStream(QByteArray("\xE2\x82\xAC")));
    ASSERT_TRUE(element.DecodeText());
    EXPECT_EQ(element.TextString(), QStringView(u"\u20AC").toString());
}

// A copy takes over the decoded text together with the facts about its mark, so it need not be
// decoded again. The size is the source's 8 bytes, three of mark, three of <p> and two for U+00E9,
// while the text has four characters.
TEST_F(TextElement, CopyCarriesTheDecodedTextAndItsMark) {
    TTextResourceElement source(1);
    source.SetContentType(QStringLiteral("text/html"));
    ASSERT_TRUE(source.LoadFromStream(Bytes("\xEF\xBB\xBF<p>\xC3\xA9", 8)));
    source.ProcessElement();
    ASSERT_EQ(source.Status(), TResourceElement::OK);

    TTextResourceElement copy(2);
    ASSERT_TRUE(copy.CopyResource(&source));
    EXPECT_EQ(copy.TextString(), QStringView(u"<p>\u00E9").toString());
    EXPECT_EQ(copy.BOMType(), D::BOM_UTF_8);
    EXPECT_EQ(copy.BOMLength(), 3);
    EXPECT_EQ(copy.BufferSize(), 8);

    TTextResourceElement empty(3);
    // Set to true so that the false expected below can only come from the failed copy.
    copy.SetHasContents(true);
    EXPECT_FALSE(copy.CopyResource(&empty)) << "a source without contents stands in for nothing";
    EXPECT_FALSE(copy.HasContents());
}

// A new record has empty strings, HTTP v1.1 and no keep-alive. A protocol number without a name,
// here 7, prints as Unknown. The charset comes from the content type and not from ServerInfo, and
// the last line has no line break.
TEST_F(TextElement, ServerInfoLinesStartFromAFreshRecord) {
    TTextResourceElement element(1);
    element.SetContentType(QStringLiteral("text/html; charset=utf-8"));
    EXPECT_EQ(element.ServerInfoStr(), QStringLiteral("Server : \r\nResponse : \r\nProtocol : HTTP v1.1\r\n"
                                                      "KeepAlive : False\r\nCharset : utf-8"));
    element.ServerInfo.SoftwareName = QStringLiteral("nginx");
    element.ServerInfo.ResponseText = QStringLiteral("200 OK");
    element.ServerInfo.ProtocolVersion = 7;
    element.ServerInfo.KeepAlive = true;
    EXPECT_EQ(element.ServerInfoStr(),
              QStringLiteral("Server : nginx\r\nResponse : 200 OK\r\nProtocol : Unknown\r\n"
                             "KeepAlive : True\r\nCharset : utf-8"));
}

// The hub's side of image sharing: a list that takes the offered copy, already holds the address,
// or cannot be reached.
class TFakeImageSharing : public TImageSharing {
public:
    // A fixed number, so the test can tell that the new image got its ID from here.
    uint32_t NextResourceID() override { return 50; }
    bool UseGDIPlus() const override { return true; }
    // True means the address was already listed and the caller's function was run on that element.
    // False covers two outcomes that the pointer tells apart: after a take it is null, because
    // ownership moved to Taken, and with an unreachable list the caller still owns the copy.
    bool ShareImageResource(std::unique_ptr<TResourceElement>& aNewImageElement,
                            const std::function<void(TResourceElement&)>& aJoinListed) override {
        // Counted before the checks, so an offer to an unreachable list counts as well.
        ++Offers;
        if (!Reachable)
            return false;
        if (Listed != nullptr) {
            aJoinListed(*Listed);
            return true;
        }
        Taken = std::move(aNewImageElement);
        return false;
    }

    bool Reachable = true;
    // Not owned. It points to an element of the test, which has to outlive the call.
    TResourceElement* Listed = nullptr;
    std::unique_ptr<TResourceElement> Taken;
    int Offers = 0;
};

// Whatever the list does, the document gets the same page with an img tag. What differs is where
// the fetched picture goes: into a new image element, nowhere because a listed one gains the
// document, or nowhere because the list cannot be reached.
TEST_F(TextElement, ImageAnswerIsSharedWithTheImageList) {
    struct TCase {
        const char* Name;
        bool Reachable;
        bool AddressListed;
    };
    const TCase cases[] = {
        {"ListTakesTheCopy", true, false},
        {"ListedImageGainsTheDocuments", true, true},
        {"UnreachableListSharesNothing", false, false},
    };
    const QString address = u"http://example.com/a.png"_s;
    // A real picture: the image element decodes what it is handed.
    QFile picture(TestPath(IMAGE_FIXTURES "/still.png"));
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    const QByteArray bytes = picture.readAll();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFakeResourceOwner document(TOwnerClass::Document, 7, 0);
        TImageResourceElement listed(9, false);
        listed.SetURI(address);
        TFakeImageSharing sharing;
        sharing.Reachable = c.Reachable;
        if (c.AddressListed)
            sharing.Listed = &listed;

        TTextResourceElement element(1);
        // The element is handed a bare pointer. sharing is declared before it in the loop body, so
        // it is destroyed after the element.
        element.SetImageSharing(&sharing);
        element.SetURI(address);
        element.SetContentType(u"image/png"_s);
        ASSERT_TRUE(element.LoadFromStream(bytes));
        // Needed before processing, since the documents known at that point are the ones passed on
        // to the image.
        ASSERT_TRUE(element.AddDocument(&document));
        element.ProcessElement();

        EXPECT_EQ(sharing.Offers, 1);
        EXPECT_EQ(element.Status(), TResourceElement::OK);
        EXPECT_EQ(element.TextString(),
                  DocType + u"<html><head></head><body><img src=\""_s + address + u"\"/></body></html>"_s);
        // Document 7 joins the listed image just in the row that has one; in the others this
        // element is never offered to the list.
        EXPECT_EQ(listed.ExistsDocID(7), c.AddressListed);
        EXPECT_EQ(listed.Status(), TResourceElement::IDLE) << "a listed image keeps its own fetch";
        if (!c.Reachable || c.AddressListed) {
            EXPECT_EQ(sharing.Taken, nullptr);
            // Nothing was handed over in these rows, so there is no image to look at.
            continue;
        }
        ASSERT_NE(sharing.Taken, nullptr);
        // Taken holds the base type. The cast confirms that an image element was offered and gives
        // access to its own members.
        const auto* image = dynamic_cast<const TImageResourceElement*>(sharing.Taken.get());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->ID(), 50u);
        EXPECT_TRUE(image->UseGDIPlus());
        EXPECT_EQ(image->URI().URI(), address);
        EXPECT_EQ(image->Status(), TResourceElement::OK);
        EXPECT_TRUE(image->HasContents());
        EXPECT_TRUE(image->ExistsDocID(7));
        QByteArray copied;
        ASSERT_TRUE(image->CopyToBuffer(copied));
        // The image holds the bytes exactly as the text element received them, not an encoding
        // made from the decoded picture.
        EXPECT_EQ(copied, bytes);
    }
}

} // namespace
