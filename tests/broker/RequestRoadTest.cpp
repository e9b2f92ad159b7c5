/*
 * Follows a resource request through the hub: a loading call refuses it, finds an element in
 * memory or in the disk cache, or makes a new one and queues it. Most tests set an element's
 * status by hand, ask again, and then look at the returned element, the pending list and the
 * documents or owners attached. Nothing is fetched from a network; where an answer is needed, the
 * test feeds in the bytes and calls ProcessElement itself. The disk cache test alone starts store
 * threads. The search of the hash-sorted list is tested directly.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FakeMainWindowCore.h"
#include "broker/hub/BrokerMessages.h"
#include "broker/hub/DownloadManager.h"
#include "broker/road/HashedResourceList.h"
#include "broker/hub/HubDocument.h"
#include "core/DataFolder.h"
#include "core/URI.h"
#include "core/tables/GlobalLookupLists.h"
#include "core/text/DateUtils.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "resources/CacheControl.h"
#include "storage/CacheDBThread.h"
#include "storage/DatabaseMessages.h"
#include "resources/ImageResourceElement.h"
#include "resources/OwnerInfo.h"
#include "resources/ResourceElement.h"
#include "resources/TextResourceElement.h"
#include "support/FakeHubDocument.h"
#include "support/ScopedLookupLists.h"
#include "support/SelectedHubThreadFactory.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

// Gives each test a hub of its own, built without a thread factory and not started, so a queued
// element stays on the pending list until the test itself takes it.
class RequestRoadTest : public ::testing::Test {
protected:
    // Runs once for each suite built on this fixture, and TearDownTestSuite drops the tables
    // again. The suites run one after another, so they can share the one static pointer.
    static void SetUpTestSuite() {
        Tables = std::make_unique<TScopedLookupLists>(TScopedLookupLists::TTables::NamesAndMimeTypes);
    }
    static void TearDownTestSuite() { Tables.reset(); }
    static inline std::unique_ptr<TScopedLookupLists> Tables;

    // Counts entries instead of testing for presence, so an element queued twice shows up as 2.
    [[nodiscard]] int PendingCount(const TResourceElement* aElement) {
        const auto pending = Hub.PendingResources();
        return static_cast<int>(std::count(pending.begin(), pending.end(), aElement));
    }

    TDownloadManager Hub {nullptr, nullptr, {}};
};

enum class TKind { Text, Image, Style };

[[nodiscard]] const char* KindName(TKind aKind) {
    return aKind == TKind::Text ? "Text" : aKind == TKind::Image ? "Image" : "Style";
}

// Sends a request through the loading call of its kind, so the tables below can hold the kind as
// data. True means the document has to wait for the element. False with an element set means there
// is nothing to wait for, and false with a null element is a refusal.
bool Load(TDownloadManager& aHub, TKind aKind, const QString& aURI, TFakeHubDocument& aDocument,
          uint8_t aPriority, TResourceElement*& aElement) {
    if (aKind == TKind::Text)
        return aHub.LoadText(aURI, u"http://referer.example/"_s, &aDocument, aPriority, aElement, false);
    if (aKind == TKind::Style) {
        TURI sheet;
        sheet.SetURI(aURI);
        return aHub.LoadStyle(sheet, nullptr, &aDocument, aPriority, aElement);
    }
    return aHub.LoadImage(aURI, nullptr, nullptr, &aDocument, aPriority, false, false, aElement, false);
}

// Reused hands back the listed element itself. The other two make another element and differ in
// OldResElement: it points at the listed element for a revalidation and is null for a new one.
enum class TOutcome { Reused, Revalidation, NewElement };

// Holds the state given to the element after the first request and what the second request must
// yield. With the flags left at their defaults, the answer is stale, may be kept, and is asked for
// by another document.
struct TReuseCase {
    const char* Name;
    const char* URI;
    uint8_t Status;
    // The finished answer may be used without asking the server again.
    bool Fresh = false;
    // The answer forbids keeping it (not cacheable in memory).
    bool NoStore = false;
    // The second request comes from the document that made the first one.
    bool SameDocument = false;
    // The second document is printing; it then takes a finished answer as it stands, even a stale
    // or no-store one.
    bool Printing = false;
    // The first request submitted a form.
    bool Posting = false;
    // What the second loading call returns. It is also true for a reused element that is still
    // idle, loading or processing, as the document must wait for that one too.
    bool Result = false;
    TOutcome Outcome;
};

// The first three statuses are waited for; the others are ends. In the tests below an ABORTED
// element is put back to IDLE and queued again, while a CANCELLED one is left alone and another
// element is made.
constexpr uint8_t IDLE = TResourceElement::IDLE;
constexpr uint8_t LOADING = TResourceElement::LOADING;
constexpr uint8_t PROCESSING = TResourceElement::PROCESSING;
constexpr uint8_t DONE = TResourceElement::OK;
constexpr uint8_t DOWNLOAD_ERROR = TResourceElement::DOWNLOAD_ERROR;
constexpr uint8_t CANCELLED = TResourceElement::DOWNLOAD_CANCELLED;
constexpr uint8_t PROCESSING_ERROR = TResourceElement::PROCESSING_ERROR;
constexpr uint8_t ABORTED = TResourceElement::ABORTED;

constexpr const char* Http = "http://site.example/a";
// A data address carries its content in itself, so there is no server to ask again.
constexpr const char* Data = "data:text/plain,abc";

// Being fresh is not enough for reuse: a fresh, finished answer is reused by the document that
// asked first but revalidated for another one. A stale one is revalidated even for the same
// document. Printing and data addresses skip that check, and no-store or a posted form rules out
// reuse, except that printing still accepts no-store.
const TReuseCase kReuseCases[] = {
    {.Name = "DoneFreshSameDocumentIsReused",
     .URI = Http,
     .Status = DONE,
     .Fresh = true,
     .SameDocument = true,
     .Outcome = TOutcome::Reused},
    {.Name = "DoneFreshOtherDocumentIsRevalidated",
     .URI = Http,
     .Status = DONE,
     .Fresh = true,
     .Result = true,
     .Outcome = TOutcome::Revalidation},
    {.Name = "DoneStaleSameDocumentIsRevalidated",
     .URI = Http,
     .Status = DONE,
     .SameDocument = true,
     .Result = true,
     .Outcome = TOutcome::Revalidation},
    {.Name = "DoneStaleOtherDocumentWhilePrintingIsReused",
     .URI = Http,
     .Status = DONE,
     .Printing = true,
     .Outcome = TOutcome::Reused},
    {.Name = "DoneStaleDataOtherDocumentIsReused", .URI = Data, .Status = DONE, .Outcome = TOutcome::Reused},
    {.Name = "DownloadErrorOtherDocumentIsRevalidated",
     .URI = Http,
     .Status = DOWNLOAD_ERROR,
     .Fresh = true,
     .Result = true,
     .Outcome = TOutcome::Revalidation},
    {.Name = "ProcessingErrorFreshSameDocumentIsReused",
     .URI = Http,
     .Status = PROCESSING_ERROR,
     .Fresh = true,
     .SameDocument = true,
     .Outcome = TOutcome::Reused},
    {.Name = "CancelledIsFetchedByANewElement",
     .URI = Http,
     .Status = CANCELLED,
     .Fresh = true,
     .SameDocument = true,
     .Result = true,
     .Outcome = TOutcome::NewElement},
    {.Name = "AbortedIsQueuedAgainAsItIs",
     .URI = Http,
     .Status = ABORTED,
     .Fresh = true,
     .Result = true,
     .Outcome = TOutcome::Reused},
    {.Name = "IdleIsWaitedFor",
     .URI = Http,
     .Status = IDLE,
     .Fresh = true,
     .Result = true,
     .Outcome = TOutcome::Reused},
    {.Name = "LoadingIsWaitedFor",
     .URI = Http,
     .Status = LOADING,
     .Result = true,
     .Outcome = TOutcome::Reused},
    {.Name = "ProcessingIsWaitedFor",
     .URI = Http,
     .Status = PROCESSING,
     .Result = true,
     .Outcome = TOutcome::Reused},
    {.Name = "NoStoreIsNeverReused",
     .URI = Http,
     .Status = DONE,
     .Fresh = true,
     .NoStore = true,
     .SameDocument = true,
     .Result = true,
     .Outcome = TOutcome::NewElement},
    {.Name = "NoStoreWhilePrintingIsReused",
     .URI = Http,
     .Status = DONE,
     .Fresh = true,
     .NoStore = true,
     .Printing = true,
     .Outcome = TOutcome::Reused},
    {.Name = "PostedFormIsNeverReused",
     .URI = Http,
     .Status = DONE,
     .Fresh = true,
     .SameDocument = true,
     .Posting = true,
     .Result = true,
     .Outcome = TOutcome::NewElement},
};

class ReuseTest : public RequestRoadTest, public ::testing::WithParamInterface<TReuseCase> {};

TEST_P(ReuseTest, SecondRequestByStatus) {
    const TReuseCase& c = GetParam();
    for (const TKind kind : {TKind::Text, TKind::Image}) {
        // Texts only post forms.
        if (c.Posting && kind == TKind::Image)
            continue;
        SCOPED_TRACE(KindName(kind));
        // Each kind gets a new hub, so no entry of the other kind gets into the pending counts
        // below.
        TDownloadManager hub(nullptr, nullptr, {});
        TFakeHubDocument first(1, u"http://site.example/"_s);
        TFakeHubDocument other(2, u"http://site.example/"_s);
        // Has to be set before the first request, because the method checked right after it is
        // already fixed by then.
        first.Posting = c.Posting;
        TResourceElement* loaded = nullptr;
        ASSERT_TRUE(Load(hub, kind, QString::fromLatin1(c.URI), first, 0, loaded));
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->HTTPMethod(),
                  c.Posting ? TResourceElement::MethodPOST : TResourceElement::MethodGET);

        // Puts the element straight into the state under test without a worker. It stays on the
        // pending list, which is why the reused rows count it once there even when its status is
        // DONE.
        loaded->SetStatus(c.Status);
        if (c.Fresh) {
            // Freshness follows from these values: the answer may be used for 3600 seconds and its
            // age is close to 0. With one time for the date, the request and the response, no
            // transfer delay adds to the age.
            loaded->SetCacheControl(u"max-age=3600"_s);
            const TDateTime now = UTCNow();
            loaded->SetDate(now);
            loaded->SetRequestTime(now);
            loaded->SetResponseTime(now);
        }
        // Comes after the fresh block, so no-store is the last Cache-Control set in the rows that
        // have both flags.
        if (c.NoStore)
            loaded->SetCacheControl(u"no-store"_s);

        // A reference, not a copy: in the same-document rows the printing flag and the
        // registration must land on the very document that asked first.
        TFakeHubDocument& second = c.SameDocument ? first : other;
        second.Printing = c.Printing;
        TResourceElement* again = nullptr;
        // Asks at priority 2 where the first request had 0, so the priority checks below show that
        // a revived or new element takes the priority of the later request.
        const bool result = Load(hub, kind, QString::fromLatin1(c.URI), second, 2, again);
        EXPECT_EQ(result, c.Result);
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->ExistsDocID(second.DocID()));
        const auto pending = hub.PendingResources();
        switch (c.Outcome) {
        case TOutcome::Reused:
            EXPECT_EQ(again, loaded);
            // Queued once, however often it was asked for.
            EXPECT_EQ(std::count(pending.begin(), pending.end(), loaded), 1);
            if (c.Status == ABORTED) {
                EXPECT_EQ(loaded->Status(), IDLE);
                EXPECT_EQ(loaded->DownloadPriority(), 2);
            }
            break;
        case TOutcome::Revalidation:
        case TOutcome::NewElement:
            EXPECT_NE(again, loaded);
            EXPECT_EQ(again->OldResElement(), c.Outcome == TOutcome::Revalidation ? loaded : nullptr);
            EXPECT_EQ(again->Status(), IDLE);
            EXPECT_EQ(again->DownloadPriority(), 2);
            EXPECT_EQ(std::count(pending.begin(), pending.end(), again), 1);
            // In a same-document row the first element's ID was registered earlier, so the last
            // entry is the one to look at.
            EXPECT_EQ(second.Registered.back(), again->ID());
            break;
        }
        // The newest version is the one found next.
        TResourceElement* third = nullptr;
        // Printing is used as a probe: such a request takes a finished element without making
        // another version, so what comes back is what the search found.
        TFakeHubDocument printing(3, u"http://site.example/"_s);
        printing.Printing = true;
        // Whatever state the row left behind, the element is now finished and free of cache rules,
        // so the request below has nothing to wait for and returns false.
        again->SetStatus(DONE);
        again->SetCacheControl(QString());
        EXPECT_FALSE(Load(hub, kind, QString::fromLatin1(c.URI), printing, 0, third));
        EXPECT_EQ(third, again);
    }
}

// The row's Name becomes part of the test's name, for which gtest accepts letters, digits and
// underscores and no duplicates.
INSTANTIATE_TEST_SUITE_P(Hub, ReuseTest, ::testing::ValuesIn(kReuseCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// Page is the address of the asking document and Parent that of the page framing it, empty for a
// page at the top. A frame's document has the frame's own address as its Page, so only Parent
// tells that a remote page asked for it.
struct TRefusalCase {
    const char* Name;
    TKind Kind;
    const char* URI;
    const char* Page;
    const char* Parent = "";
    bool Stopping = false;
    bool ExternalLinks = true;
    bool Result = false;
};

// A file address is refused when the asking page is remote or, for a frame, when its parent is. A
// local page opened at the top has no parent and is let through. With external links off, the text
// of a top page still loads, but its images, sheets and frames do not.
const TRefusalCase kRefusalCases[] = {
    {.Name = "TextOfUnservedScheme",
     .Kind = TKind::Text,
     .URI = "mailto:a@b.example",
     .Page = "http://p.example/"},
    {.Name = "ImageOfUnservedScheme",
     .Kind = TKind::Image,
     .URI = "dns://p.example/",
     .Page = "http://p.example/"},
    {.Name = "TextForStoppingDocument",
     .Kind = TKind::Text,
     .URI = "http://p.example/",
     .Page = "http://p.example/",
     .Stopping = true},
    {.Name = "ImageForStoppingDocument",
     .Kind = TKind::Image,
     .URI = "http://p.example/i.png",
     .Page = "http://p.example/",
     .Stopping = true},
    {.Name = "ImageWithExternalLinksOff",
     .Kind = TKind::Image,
     .URI = "http://p.example/i.png",
     .Page = "http://p.example/",
     .ExternalLinks = false},
    {.Name = "StyleWithExternalLinksOff",
     .Kind = TKind::Style,
     .URI = "http://p.example/s.css",
     .Page = "http://p.example/",
     .ExternalLinks = false},
    // A mail or news view with external resources off asks for no frame either.
    {.Name = "FrameTextWithExternalLinksOff",
     .Kind = TKind::Text,
     .URI = "http://p.example/f.htm",
     .Page = "http://p.example/f.htm",
     .Parent = "http://p.example/",
     .ExternalLinks = false},
    {.Name = "PageTextWithExternalLinksOff",
     .Kind = TKind::Text,
     .URI = "http://p.example/",
     .Page = "http://p.example/",
     .ExternalLinks = false,
     .Result = true},
    {.Name = "LocalImageOfRemotePage",
     .Kind = TKind::Image,
     .URI = "file:///etc/passwd",
     .Page = "http://p.example/"},
    {.Name = "LocalFrameOfRemotePage",
     .Kind = TKind::Text,
     .URI = "file:///etc/passwd",
     .Page = "file:///etc/passwd",
     .Parent = "http://p.example/"},
    {.Name = "LocalImageOfLocalPage",
     .Kind = TKind::Image,
     .URI = "file:///home/u/i.png",
     .Page = "file:///home/u/p.htm",
     .Result = true},
    {.Name = "LocalPageOpenedByTheUser",
     .Kind = TKind::Text,
     .URI = "file:///home/u/p.htm",
     .Page = "file:///home/u/p.htm",
     .Result = true},
    {.Name = "LocalFrameOfLocalPage",
     .Kind = TKind::Text,
     .URI = "file:///home/u/f.htm",
     .Page = "file:///home/u/f.htm",
     .Parent = "file:///home/u/p.htm",
     .Result = true},
    {.Name = "RemoteImageOfLocalPage",
     .Kind = TKind::Image,
     .URI = "http://p.example/i.png",
     .Page = "file:///home/u/p.htm",
     .Result = true},
};

TEST_F(RequestRoadTest, RequestsAreRefusedOrQueued) {
    for (const TRefusalCase& c : kRefusalCases) {
        SCOPED_TRACE(c.Name);
        TFakeHubDocument document(1, QString::fromLatin1(c.Page));
        document.Parent = QString::fromLatin1(c.Parent);
        document.Stopping = c.Stopping;
        document.ExternalLinks = c.ExternalLinks;
        // The rows share one hub, so the pending list is compared with its size before the row.
        // Accepted rows therefore need addresses of their own: a repeated one would be found in
        // memory, and the list would not grow by one.
        const auto before = Hub.PendingResources().size();
        TResourceElement* element = nullptr;
        EXPECT_EQ(Load(Hub, c.Kind, QString::fromLatin1(c.URI), document, 0, element), c.Result);
        EXPECT_EQ(element != nullptr, c.Result);
        EXPECT_EQ(Hub.PendingResources().size(), before + (c.Result ? 1 : 0));
        EXPECT_EQ(document.Registered.size(), c.Result ? 1u : 0u);
    }
}

// A document of the engine that keeps the messages its resources send to its engine thread.
class TMessagedHubDocument : public TFakeHubDocument {
public:
    using TFakeHubDocument::TFakeHubDocument;
    // Keeps the message where the test can read it and tells the sender that it was delivered.
    [[nodiscard]] bool SendEWThreadMessage(plat::UINT aMsg, plat::WPARAM aWParam,
                                           plat::LPARAM aLParam) override {
        Messages.push_back({aMsg, aWParam, aLParam});
        return true;
    }
    std::vector<std::tuple<plat::UINT, plat::WPARAM, plat::LPARAM>> Messages;
};

// A page dropped while its text still loads aborts the text; the next page at the same address
// asks for it again. The hub fetches it once more for the new page, and the fetched text is
// decoded and reported to that page like any other, or the page waits for it for ever.
TEST_F(RequestRoadTest, ATextAbortedByADroppedPageLoadsForTheNextPage) {
    const QString address = u"http://site.example/library/functions.html"_s;
    TMessagedHubDocument dropped(1, address);
    TMessagedHubDocument next(2, address);
    TResourceElement* first = nullptr;
    ASSERT_TRUE(Load(Hub, TKind::Text, address, dropped, 3, first));
    // Plays the worker's part. The element has to be taken before its page is dropped, since the
    // test is about a text lost while loading and not about one still waiting in the queue.
    ASSERT_TRUE(first->CheckIdleStatus()) << "a worker has taken it";
    Hub.RemoveDocFromResources(dropped.DocID());
    ASSERT_EQ(first->Status(), ABORTED);

    TResourceElement* again = nullptr;
    EXPECT_TRUE(Load(Hub, TKind::Text, address, next, 3, again));
    // The aborted element itself is revived, not replaced: the pointer is the same, the status is
    // IDLE again and the pending list holds it once.
    ASSERT_EQ(again, first);
    EXPECT_EQ(again->Status(), IDLE);
    EXPECT_EQ(PendingCount(again), 1);
    EXPECT_EQ(next.Registered, std::vector<uint32_t> {again->ID()});

    // A worker takes it and its answer arrives.
    ASSERT_TRUE(again->CheckIdleStatus());
    auto* text = dynamic_cast<TTextResourceElement*>(again);
    ASSERT_NE(text, nullptr);
    text->SetContentType(u"text/html"_s);
    ASSERT_TRUE(text->LoadFromStream(QByteArray("<p>Built-in Functions</p>")));
    text->ProcessElement();
    EXPECT_EQ(text->Status(), DONE);
    EXPECT_EQ(text->TextString(), u"<p>Built-in Functions</p>"_s);
    // The message carries the element's ID first and its final status second. The whole list is
    // compared with this one entry, so reporting twice to the new page would fail as well.
    const std::tuple<plat::UINT, plat::WPARAM, plat::LPARAM> completed {
        TTextResourceElement::TextCompletedMsg, again->ID(), DONE};
    EXPECT_EQ(next.Messages, (std::vector {completed}));
    EXPECT_TRUE(dropped.Messages.empty());
}

// Two pages share a resource still under way. The page that finds it in the hub's list waits for it
// as the kind it asked for, as the page that asked first does, or it either never settles or counts
// a sheet as a text it waits for for ever. Each page hears of the completion once, however often
// it asked.
TEST_F(RequestRoadTest, AResourceUnderWayIsAwaitedByEveryPageThatAsks) {
    // Picks the list in which the fake document notes what it waits for as the given kind. The
    // check below uses it to find the ID under its own kind and under neither of the other two.
    const auto waitedAs = [](const TFakeHubDocument& aDocument, TKind aKind) {
        return aKind == TKind::Text    ? aDocument.Texts
               : aKind == TKind::Image ? aDocument.Images
                                       : aDocument.Styles;
    };
    QByteArray png;
    {
        // The inner block ends the buffer's life before the picture's bytes are used as an answer.
        QBuffer buffer(&png);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        QImage image(2, 2, QImage::Format_ARGB32);
        image.fill(Qt::green);
        ASSERT_TRUE(image.save(&buffer, "PNG"));
    }
    int serial = 0;
    for (const TKind kind : {TKind::Text, TKind::Image, TKind::Style}) {
        for (const uint8_t status : {IDLE, LOADING, PROCESSING}) {
            SCOPED_TRACE(std::string(KindName(kind)) + " at status " + std::to_string(status));
            // The hub is shared by all nine passes, three kinds at three statuses, so each pass
            // needs a new address. A repeated one would find the finished element of an earlier
            // pass.
            const QString address = u"http://site.example/shared/"_s + QString::number(++serial);
            TMessagedHubDocument first(1, u"http://site.example/"_s);
            TMessagedHubDocument other(2, u"http://site.example/"_s);
            TResourceElement* asked = nullptr;
            ASSERT_TRUE(Load(Hub, kind, address, first, 1, asked));
            asked->SetStatus(status);
            TResourceElement* found = nullptr;
            EXPECT_TRUE(Load(Hub, kind, address, other, 1, found)) << "the page is told to wait";
            ASSERT_EQ(found, asked);
            TResourceElement* again = nullptr;
            // The first page asks a second time, so it would be told twice below if asking again
            // added another entry for it.
            EXPECT_TRUE(Load(Hub, kind, address, first, 1, again));
            ASSERT_EQ(again, asked);
            const uint32_t id = asked->ID();
            for (const TMessagedHubDocument* document : {&first, &other}) {
                for (const TKind as : {TKind::Text, TKind::Image, TKind::Style}) {
                    const std::vector<uint32_t> ids = waitedAs(*document, as);
                    // Compares presence, not the number of entries, because the first page has
                    // asked twice and its list may hold the ID more than once.
                    EXPECT_EQ(std::count(ids.begin(), ids.end(), id) > 0, as == kind)
                        << "page " << document->DocID() << " waits for it as " << KindName(as);
                }
            }

            asked->SetContentType(kind == TKind::Image   ? u"image/png"_s
                                  : kind == TKind::Style ? u"text/css"_s
                                                         : u"text/html"_s);
            // The same steps finish the element from whichever status the pass gave it: content
            // type, then body, then processing. The body must be a real picture for images, while
            // the short sheet serves as text for the other two kinds.
            ASSERT_TRUE(asked->LoadFromStream(kind == TKind::Image ? png : QByteArray("p { color: red }")));
            asked->ProcessElement();
            EXPECT_EQ(asked->Status(), DONE);
            // Sheets report with the text message, so images alone need another one.
            const plat::UINT completed = kind == TKind::Image ? TImageResourceElement::ImageCompletedMsg
                                                              : TTextResourceElement::TextCompletedMsg;
            for (const TMessagedHubDocument* document : {&first, &other}) {
                // Counts completions of this element alone, so other messages the page may have
                // received do not disturb the result.
                const auto told = std::count_if(
                    document->Messages.begin(), document->Messages.end(), [&](const auto& aMessage) {
                        return std::get<0>(aMessage) == completed && std::get<1>(aMessage) == id;
                    });
                EXPECT_EQ(told, 1) << "page " << document->DocID();
            }
        }
    }
}

TEST_F(RequestRoadTest, ImagesAndStylesFreezeTheDocumentsCodePage) {
    TFakeHubDocument document(1, u"http://p.example/"_s);
    TResourceElement* element = nullptr;
    ASSERT_TRUE(Hub.LoadText(u"http://p.example/"_s, QString(), &document, 0, element, false));
    // Checked between the two requests, so the change to false below can only come from the
    // request for the sheet.
    EXPECT_TRUE(document.CanChangeCodePage);
    TURI style;
    style.SetURI(u"http://p.example/s.css"_s);
    ASSERT_TRUE(Hub.LoadStyle(style, nullptr, &document, 0, element));
    EXPECT_TRUE(element->IsStyle());
    EXPECT_FALSE(document.CanChangeCodePage);
}

TEST_F(RequestRoadTest, ImageAddressIsResolvedAgainstTheBase) {
    TFakeHubDocument document(1, u"http://p.example/dir/page.htm"_s);
    TURI base;
    base.SetURI(u"http://p.example/dir/page.htm"_s);
    TURI referer;
    referer.SetURI(u"http://p.example/dir/page.htm"_s);
    TResourceElement* element = nullptr;
    // From /dir/page.htm the step ../ leaves /dir/, so the address becomes /img/a.png on the same
    // host. The two true arguments are read back below as IsFavIcon and LoadedFromObject.
    ASSERT_TRUE(Hub.LoadImage(u"../img/a.png"_s, &referer, &base, &document, 0, false, true, element, true));
    EXPECT_EQ(element->URI().URI(), u"http://p.example/img/a.png"_s);
    EXPECT_EQ(element->Referer(), referer.URI());
    EXPECT_TRUE(element->IsFavIcon());
    EXPECT_TRUE(element->LoadedFromObject());
}

TEST_F(RequestRoadTest, ImageRequestsSendTheReferrerOfTheirOriginPolicy) {
    TFakeHubDocument document(1, u"https://p.example/dir/page.htm"_s);
    TURI referer;
    // The query and the fragment tell the cases apart: the image on the same origin gets the
    // address with ?q but without #f, the https image on another host gets just the origin, and
    // the http image gets an empty referrer.
    referer.SetURI(u"https://p.example/dir/page.htm?q#f"_s);
    struct TCase {
        const char16_t* Image;
        bool Background;
        const char16_t* Sent;
    };
    for (const TCase c : {TCase {u"https://p.example/a.png", false, u"https://p.example/dir/page.htm?q"},
                          TCase {u"https://cdn.example/b.png", true, u"https://p.example/"},
                          TCase {u"http://cdn.example/c.png", false, u""}}) {
        TResourceElement* element = nullptr;
        ASSERT_TRUE(Hub.LoadImage(QString::fromUtf16(c.Image), &referer, nullptr, &document, 0, c.Background,
                                  false, element, false));
        EXPECT_EQ(element->Referer(), QString::fromUtf16(c.Sent))
            << QString::fromUtf16(c.Image).toStdString();
        const auto* image = dynamic_cast<const TImageResourceElement*>(element);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->IsBackground(), c.Background);
    }
    // The background image asked for again by an IMG element is no longer a background only.
    TResourceElement* again = nullptr;
    // The returned flag is dropped on purpose: this step is about the mark on the element that is
    // found, not about whether the page must wait.
    static_cast<void>(Hub.LoadImage(u"https://cdn.example/b.png"_s, &referer, nullptr, &document, 0, false,
                                    false, again, false));
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(dynamic_cast<const TImageResourceElement*>(again)->IsBackground());
}

TEST_F(RequestRoadTest, PendingElementsAreTakenByPriority) {
    struct TQueued {
        const char* Name;
        uint8_t Priority;
        // Taken by the dispatcher already: not handed out again.
        bool AlreadyLoading;
    };
    // Priorities are mixed and repeated, so the result shows both the order between priorities and
    // the order within one.
    const TQueued queued[] = {
        {"a0", 0, false}, {"b4", 4, false}, {"c2", 2, false}, {"d4", 4, false}, {"e1", 1, false},
        {"f3", 3, true},  {"g3", 3, false}, {"h0", 0, false}, {"i2", 2, true},
    };
    TFakeHubDocument document(1, u"http://p.example/"_s);
    std::vector<TResourceElement*> elements;
    for (const TQueued& q : queued) {
        TResourceElement* element = nullptr;
        ASSERT_TRUE(Hub.LoadText(u"http://p.example/"_s + QString::fromLatin1(q.Name), QString(), &document,
                                 q.Priority, element, false));
        if (q.AlreadyLoading)
            element->SetStatus(LOADING);
        elements.push_back(element);
    }
    // Works because elements and queued are filled in the same order, so a position in one is
    // valid in the other. It may be given only elements made by the loop above.
    const auto nameOf = [&](const TResourceElement* aElement) {
        const auto at = std::find(elements.begin(), elements.end(), aElement) - elements.begin();
        return std::string(queued[at].Name);
    };

    std::vector<TResourceElement*> taken;
    ASSERT_TRUE(Hub.PendingCS().Enter());
    // Taking does more than read: the elements handed out change to LOADING, and the pending list
    // is empty afterwards. The two that were already loading are not handed out but leave the list
    // as well.
    Hub.GetPendingResourcesList(taken);
    Hub.PendingCS().Leave();
    std::vector<std::string> order;
    for (const TResourceElement* element : taken) {
        order.push_back(nameOf(element));
        EXPECT_EQ(element->Status(), LOADING);
    }
    // The highest priority comes first, and equal ones keep the order of their requests: b4 before
    // d4, a0 before h0. f3 and i2 were loading already and are missing.
    EXPECT_EQ(order, (std::vector<std::string> {"b4", "d4", "g3", "c2", "e1", "a0", "h0"}));
    // The pending list holds only what waits for a worker; the elements being fetched stay in their
    // memory list, where the same address finds them again without queueing them twice.
    EXPECT_TRUE(Hub.PendingResources().empty());
    for (size_t i = 0; i < elements.size(); ++i) {
        SCOPED_TRACE(queued[i].Name);
        TResourceElement* found = nullptr;
        ASSERT_TRUE(Hub.LoadText(u"http://p.example/"_s + QString::fromLatin1(queued[i].Name), QString(),
                                 &document, queued[i].Priority, found, false));
        EXPECT_EQ(found, elements[i]);
    }
    EXPECT_TRUE(Hub.PendingResources().empty());

    // A second take finds nothing idle.
    std::vector<TResourceElement*> again;
    Hub.GetPendingResourcesList(again);
    EXPECT_TRUE(again.empty());
}

TEST_F(RequestRoadTest, CountersAreIndependentAndStartAtOne) {
    EXPECT_EQ(Hub.GetNextDocID(), 1u);
    EXPECT_EQ(Hub.GetNextDocID(), 2u);
    EXPECT_EQ(Hub.GetNextLinkActionID(), 1u);
    EXPECT_EQ(Hub.GetNextResourceID(), 1u);
    // Two other counters were drawn from since the last document ID. A number shared between them
    // would give 5 here instead of 3.
    EXPECT_EQ(Hub.GetNextDocID(), 3u);
}

// The search of a memory list over runs of equal hashes.
class HashRunSearchTest : public RequestRoadTest {
protected:
    // Appends an element for aURI at the place the search gives, as the hub does.
    TResourceElement* Add(const QString& aURI) {
        // The list takes ownership on Insert and gives back a plain pointer, which the tests use
        // for as long as the list keeps the element.
        auto element = std::make_unique<TTextResourceElement>(++FNextID);
        element->SetURI(aURI);
        int32_t index = 0;
        // The returned element is not needed, just the index. It lies behind any elements with the
        // same hash, so inserting there keeps the hashes ascending and puts the newest version
        // last in its run.
        static_cast<void>(List.Find(element->URI().Hash(), index));
        return List.Insert(index, std::move(element));
    }

    THashedResourceList List;

private:
    uint32_t FNextID = 0;
};

TEST_F(HashRunSearchTest, EmptyListMissesAtZero) {
    // Starts at -1, so a 0 afterwards must have been written by the search.
    int32_t index = -1;
    EXPECT_EQ(List.Find(12345, index), nullptr);
    EXPECT_EQ(index, 0);
}

TEST_F(HashRunSearchTest, FindsTheNewestOfARunAndTheIndexAfterIt) {
    const QStringList addresses = {u"http://a.example/"_s, u"http://b.example/"_s, u"http://c.example/"_s,
                                   u"http://d.example/"_s};
    std::vector<TResourceElement*> versions;
    for (const QString& address : addresses)
        versions.push_back(Add(address));
    // Two newer versions of the second address.
    TResourceElement* middle = versions[1];
    Add(middle->URI().URI());
    TResourceElement* newest = Add(middle->URI().URI());
    // Four addresses and two more versions of the second one make six elements.
    ASSERT_EQ(List.Count(), 6);
    for (int32_t i = 1; i < List.Count(); ++i)
        ASSERT_LE(List.Item(i - 1)->URI().Hash(), List.Item(i)->URI().Hash());

    int32_t index = -1;
    EXPECT_EQ(List.Find(middle->URI().Hash(), index), newest);
    // On a hit the index is one past the newest element of the run, which is where the next
    // version belongs. If the hashes were 10, 20, 20, 20, 30, 40, a search for 20 would give the
    // element at 3 and the index 4.
    EXPECT_EQ(List.Item(index - 1), newest);
    // Where the run lies depends on how the addresses hash, so both ends are allowed for: the run
    // closes the list, or an element with another hash follows it.
    EXPECT_TRUE(index == List.Count() || List.Item(index)->URI().Hash() != middle->URI().Hash());

    // The element with the highest hash: the index is the list's length.
    const TResourceElement* last = List.Item(List.Count() - 1);
    EXPECT_EQ(List.Find(last->URI().Hash(), index), last);
    EXPECT_EQ(index, List.Count());

    // Misses below all, above all and between two hashes.
    const uint64_t lowest = List.Item(0)->URI().Hash();
    // No hash lies below 0, and subtracting 1 from it would wrap round to the highest value and
    // search at the wrong end.
    if (lowest > 0) {
        EXPECT_EQ(List.Find(lowest - 1, index), nullptr);
        EXPECT_EQ(index, 0);
    }
    // The same at the top: adding 1 to the highest value would wrap to 0.
    if (last->URI().Hash() < UINT64_MAX) {
        EXPECT_EQ(List.Find(last->URI().Hash() + 1, index), nullptr);
        EXPECT_EQ(index, List.Count());
    }
    const uint64_t firstHash = List.Item(0)->URI().Hash();
    const uint64_t secondHash = List.Item(1)->URI().Hash();
    // The step needs a free value between the two lowest hashes. With 10 and 11, searching for 11
    // would be a hit, and with equal hashes the index would not be 1. The difference cannot wrap,
    // as the list is in ascending order.
    if (secondHash - firstHash > 1) {
        EXPECT_EQ(List.Find(firstHash + 1, index), nullptr);
        EXPECT_EQ(index, 1);
    }
}

} // namespace

namespace {

// A panel that shows a site icon, or a contact's picture panel.
class TFakePanel final : public TResourceOwner {
public:
    explicit TFakePanel(TOwnerClass aClass) : FClass(aClass) {}
    // Says yes to the one class it was built with, so the hub sees a contents panel in the icon
    // test and a window control in the picture test.
    [[nodiscard]] bool IsOwnerClass(TOwnerClass aClass) const override { return aClass == FClass; }
    [[nodiscard]] int32_t PageID() const override { return 7; }

private:
    TOwnerClass FClass;
};

// Compares owners by address and counts them, so a panel attached twice by a repeated request
// gives 2.
[[nodiscard]] int OwnedBy(const TResourceElement* aElement, const TResourceOwner* aOwner) {
    const auto owners = aElement->Owners();
    return static_cast<int>(std::count_if(owners.begin(), owners.end(), [aOwner](const TOwnerInfo& aInfo) {
        return aInfo.ResOwner() == aOwner;
    }));
}

// UsedAsIs is a finished element that the panel takes at once, without being attached.
// WaitsForFound attaches the panel to the listed element. The last two make another element, which
// has the listed one as its old version for a revalidation and none otherwise.
enum class TPanelOutcome { Refused, UsedAsIs, WaitsForFound, Revalidation, NewElement };

struct TPanelCase {
    const char* Name;
    const char* URI;
    // Status of an element already in the list; none when Status is 0xFF.
    uint8_t Status;
    bool NoStore = false;
    // What the panel's loading call returns: true when an element has still to deliver, false when
    // the request is refused or the picture is already there.
    bool Result;
    TPanelOutcome Outcome;
};

constexpr uint8_t NoElement = 0xFF;

// Judges a row by the pending list and the owners. aFound is the element listed before the panel
// asked, or null; it stays on the pending list whatever status it was given, so it counts as one
// entry in each case below. A null aResult is not compared.
void CheckPanelOutcome(const TPanelCase& aCase, TDownloadManager& aHub, TResourceElement* aFound,
                       TResourceElement* aResult, const TResourceOwner& aPanel) {
    const auto pending = aHub.PendingResources();
    switch (aCase.Outcome) {
    case TPanelOutcome::Refused:
        EXPECT_EQ(pending.size(), aFound != nullptr ? 1u : 0u);
        break;
    case TPanelOutcome::UsedAsIs:
        // The picture is at hand, so the panel needs no owner entry to be told later, and the one
        // pending entry is that of the first request.
        EXPECT_EQ(OwnedBy(aFound, &aPanel), 0);
        EXPECT_EQ(pending.size(), 1u);
        break;
    case TPanelOutcome::WaitsForFound:
        // Attached once, however often it asks; an aborted element is revived and queued once.
        EXPECT_EQ(OwnedBy(aFound, &aPanel), 1);
        EXPECT_EQ(std::count(pending.begin(), pending.end(), aFound), 1);
        if (aCase.Status == ABORTED) {
            EXPECT_EQ(aFound->Status(), IDLE);
        }
        if (aResult != nullptr) {
            EXPECT_EQ(aResult, aFound);
        }
        break;
    case TPanelOutcome::Revalidation:
    case TPanelOutcome::NewElement: {
        // Two entries mean the found element and one made for the panel, even though the panel may
        // have asked twice. The new one is at the back. A failed ASSERT leaves this helper alone,
        // and the caller goes on with its next row.
        ASSERT_EQ(pending.size(), aFound != nullptr ? 2u : 1u);
        TResourceElement* made = pending.back();
        EXPECT_NE(made, aFound);
        EXPECT_EQ(made->OldResElement(), aCase.Outcome == TPanelOutcome::Revalidation ? aFound : nullptr);
        EXPECT_EQ(OwnedBy(made, &aPanel), 1);
        EXPECT_TRUE(made->IsImage());
        if (aResult != nullptr) {
            EXPECT_EQ(aResult, made);
        }
        break;
    }
    }
}

// A finished or failed icon serves as the old version of a new request. No-store and cancelled
// elements do not, so the icon is fetched anew, while one that is loading or aborted is joined by
// the panel.
const TPanelCase kIconCases[] = {
    {.Name = "NothingThereMakesANewElement",
     .URI = "http://p.example/favicon.ico",
     .Status = NoElement,
     .Result = true,
     .Outcome = TPanelOutcome::NewElement},
    {.Name = "DoneIsRevalidated",
     .URI = "http://p.example/favicon.ico",
     .Status = DONE,
     .Result = true,
     .Outcome = TPanelOutcome::Revalidation},
    {.Name = "DownloadErrorIsRevalidated",
     .URI = "http://p.example/favicon.ico",
     .Status = DOWNLOAD_ERROR,
     .Result = true,
     .Outcome = TPanelOutcome::Revalidation},
    {.Name = "DoneWithoutStoreIsFetchedAnew",
     .URI = "http://p.example/favicon.ico",
     .Status = DONE,
     .NoStore = true,
     .Result = true,
     .Outcome = TPanelOutcome::NewElement},
    {.Name = "CancelledIsFetchedAnew",
     .URI = "http://p.example/favicon.ico",
     .Status = CANCELLED,
     .Result = true,
     .Outcome = TPanelOutcome::NewElement},
    {.Name = "LoadingIsWaitedFor",
     .URI = "http://p.example/favicon.ico",
     .Status = LOADING,
     .Result = true,
     .Outcome = TPanelOutcome::WaitsForFound},
    {.Name = "AbortedIsQueuedAgain",
     .URI = "http://p.example/favicon.ico",
     .Status = ABORTED,
     .Result = true,
     .Outcome = TPanelOutcome::WaitsForFound},
    {.Name = "UnservedSchemeIsRefused",
     .URI = "mailto:a@p.example",
     .Status = NoElement,
     .Result = false,
     .Outcome = TPanelOutcome::Refused},
};

TEST_F(RequestRoadTest, PanelIconByStatus) {
    for (const TPanelCase& c : kIconCases) {
        SCOPED_TRACE(c.Name);
        TDownloadManager hub(nullptr, nullptr, {});
        TFakeHubDocument document(1, u"http://p.example/"_s);
        const QString uri = QString::fromLatin1(c.URI);
        TResourceElement* found = nullptr;
        if (c.Status != NoElement) {
            // A document's request puts the element into the list, so the panel meets one to which
            // it is not attached yet.
            ASSERT_TRUE(Load(hub, TKind::Image, uri, document, 0, found));
            found->SetStatus(c.Status);
            if (c.NoStore)
                found->SetCacheControl(u"no-store"_s);
        }
        TFakePanel panel(TResourceOwner::TOwnerClass::TabContentsPanel);
        TResourceElement* result = nullptr;
        EXPECT_EQ(hub.LoadImage(uri, &panel, 3, result, false), c.Result);
        if (c.Result) {
            ASSERT_NE(result, nullptr);
            // The second call finds what the first one left under way and has to wait for it too.
            // CheckPanelOutcome then shows that neither a further owner entry nor a further
            // element came of it.
            EXPECT_TRUE(hub.LoadImage(uri, &panel, 3, result, false));
        } else {
            EXPECT_EQ(result, nullptr);
        }
        CheckPanelOutcome(c, hub, found, nullptr, panel);
        if (c.Outcome == TPanelOutcome::NewElement || c.Outcome == TPanelOutcome::Revalidation) {
            // An element made for a panel's icon is last on the pending list; it is marked as an
            // icon and not to be saved to the cache.
            EXPECT_FALSE(hub.PendingResources().back()->SaveToCache());
            EXPECT_TRUE(hub.PendingResources().back()->IsFavIcon());
        }
    }
}

// A finished http picture is revalidated, but a finished data picture has no server to ask, so the
// call returns false and the panel uses it as it is.
const TPanelCase kPictureCases[] = {
    {.Name = "NothingThereMakesANewElement",
     .URI = "http://p.example/me.jpg",
     .Status = NoElement,
     .Result = true,
     .Outcome = TPanelOutcome::NewElement},
    {.Name = "DoneIsRevalidated",
     .URI = "http://p.example/me.jpg",
     .Status = DONE,
     .Result = true,
     .Outcome = TPanelOutcome::Revalidation},
    {.Name = "ProcessingErrorIsRevalidated",
     .URI = "http://p.example/me.jpg",
     .Status = PROCESSING_ERROR,
     .Result = true,
     .Outcome = TPanelOutcome::Revalidation},
    {.Name = "DoneDataPictureIsUsedAsIs",
     .URI = "data:image/png;base64,AAAA",
     .Status = DONE,
     .Result = false,
     .Outcome = TPanelOutcome::UsedAsIs},
    {.Name = "CancelledIsFetchedAnew",
     .URI = "http://p.example/me.jpg",
     .Status = CANCELLED,
     .Result = true,
     .Outcome = TPanelOutcome::NewElement},
    {.Name = "IdleIsWaitedFor",
     .URI = "http://p.example/me.jpg",
     .Status = IDLE,
     .Result = true,
     .Outcome = TPanelOutcome::WaitsForFound},
    {.Name = "AbortedIsQueuedAgain",
     .URI = "http://p.example/me.jpg",
     .Status = ABORTED,
     .Result = true,
     .Outcome = TPanelOutcome::WaitsForFound},
    {.Name = "UnservedSchemeIsRefused",
     .URI = "whois://p.example/",
     .Status = NoElement,
     .Result = false,
     .Outcome = TPanelOutcome::Refused},
};

TEST_F(RequestRoadTest, ContactPictureByStatus) {
    for (const TPanelCase& c : kPictureCases) {
        SCOPED_TRACE(c.Name);
        TDownloadManager hub(nullptr, nullptr, {});
        TFakeHubDocument document(1, u"http://p.example/"_s);
        const QString uri = QString::fromLatin1(c.URI);
        TResourceElement* found = nullptr;
        if (c.Status != NoElement) {
            ASSERT_TRUE(Load(hub, TKind::Image, uri, document, 0, found));
            found->SetStatus(c.Status);
        }
        TFakePanel panel(TResourceOwner::TOwnerClass::WinControl);
        EXPECT_EQ(hub.Contacts_LoadImage(uri, &panel), c.Result);
        // Asks again in the waiting rows alone, where the panel must still be attached just once.
        if (c.Outcome == TPanelOutcome::WaitsForFound) {
            EXPECT_TRUE(hub.Contacts_LoadImage(uri, &panel));
        }
        CheckPanelOutcome(c, hub, found, nullptr, panel);
    }
}

} // namespace

namespace {

// A memory miss asks the disk cache, whose copy stands in for the answer like an element of the
// list: used as it is while printing, revalidated otherwise.
TEST_F(RequestRoadTest, DiskCacheAnswersAMemoryMiss) {
    // The folders are declared before the stores and the hub, so they are removed after those have
    // ended. The database and the key file both lie inside them.
    QTemporaryDir program;
    QTemporaryDir data;
    ASSERT_TRUE(program.isValid() && data.isValid());
    TInstallationEnvironment environment;
    environment.ProgramFolder = program.path();
    environment.LocalAppDataFolder = data.path();
    const TDataFolder folder(environment);
    ASSERT_TRUE(QDir().mkpath(folder.GetAppDataFolder()));
    TStoredPasswordKeys keys;
    keys.Mode = folder.Mode();
    keys.ProtectionKeyFile = data.filePath(u"protection.key"_s);

    // Each part below has an address of its own and so begins with a memory miss. A repeated
    // address could be answered by the element that an earlier part left in the list.
    const QStringList addresses = {u"http://cached.example/printed"_s, u"http://cached.example/revalidated"_s,
                                   u"http://cached.example/unasked"_s};
    {
        // The rows of an earlier run, written by a store of their own.
        TFakeMainWindowCore core;
        // This hub serves only as the store's partner. Both end with the block, before the second
        // hub starts a store on the same database.
        TDownloadManager writer(&core, nullptr, {});
        TCacheDBThread store(&writer, TCacheDBThread::DefaultDBPath(folder));
        store.Start();
        // The store starts on its own thread, so the test waits for its progress message and then
        // checks that the cache store's bit, and no other, has been reported.
        ASSERT_TRUE(core.WaitFor(TBM_READINESS_PROGRESS));
        ASSERT_EQ(writer.InitializedThreads(), RB_CACHE_STORE);
        for (const QString& address : addresses) {
            TTextResourceElement element(1);
            element.SetURI(address);
            ASSERT_TRUE(element.LoadFromStream(QByteArray("<p>cached</p>")));
            store.StoreResourceElement(&element);
        }
        // The store takes its messages in order: once this one is answered the rows are written.
        int replies = 0;
        // Counts whatever arrives without looking at it, since the store's answer to the check is
        // the one message asked for here.
        plat::TMessageReceiver window([&](plat::UINT, plat::WPARAM, plat::LPARAM) {
            ++replies;
            return plat::LRESULT(0);
        });
        ASSERT_TRUE(plat::PostThreadMessage(store.ThreadID(), DBM_QUICK_CHECK,
                                            static_cast<plat::WPARAM>(window.Handle()), 0));
        ASSERT_TRUE(SpinUntil([&] { return replies > 0; }, 60000));
        // The quit message ends a message loop that is waiting for input. The wait then makes sure
        // that the thread is gone before the database is opened again.
        store.Terminate();
        (void)plat::PostThreadMessage(store.ThreadID(), plat::WM_QUIT, 0, 0);
        ASSERT_TRUE(store.WaitFor(60000));
    }

    TDownloadManager hub(
        nullptr,
        std::make_unique<TSelectedHubThreadFactory>(folder, keys,
                                                    [](THubThread aThread) {
                                                        // Without the dispatchers nothing queued here is ever
                                                        // fetched, so the elements keep the state the loading
                                                        // calls gave them.
                                                        return aThread != THubThread::htTaskDispatcher &&
                                                               aThread != THubThread::htDownloadDispatcher;
                                                    }),
        {});
    hub.AfterCreation();
    // Start-up goes on in other threads after AfterCreation returns. The loop waits until the
    // starting state is left, and the next line tells ready from any other end.
    ASSERT_TRUE(SpinUntil([&] { return hub.Status() != TDownloadManager::DMSTATUS_STARTING; }, 60000));
    ASSERT_EQ(hub.Status(), TDownloadManager::DMSTATUS_READY);

    TFakeHubDocument printing(1, u"http://cached.example/"_s);
    printing.Printing = true;
    TResourceElement* element = nullptr;
    // The stored copy is found during the call itself, so the element is set on return and false
    // says there is nothing to wait for.
    EXPECT_FALSE(hub.LoadText(addresses[0], QString(), &printing, 0, element, false));
    ASSERT_NE(element, nullptr);
    EXPECT_TRUE(element->IsCacheCopy());
    EXPECT_EQ(element->Status(), DONE);
    EXPECT_EQ(element->URI().URI(), addresses[0]);
    EXPECT_TRUE(element->ExistsDocID(printing.DocID()));
    QByteArray body;
    // Reading the body back shows that the row's content was restored, not just its address.
    EXPECT_TRUE(element->SaveToStream(body));
    EXPECT_EQ(body, QByteArray("<p>cached</p>"));

    TFakeHubDocument reader(2, u"http://cached.example/"_s);
    // For a document that is not printing, the copy becomes the old version of a new element. That
    // new element is the one returned, and the reader has to wait for it.
    ASSERT_TRUE(hub.LoadText(addresses[1], QString(), &reader, 0, element, false));
    ASSERT_NE(element->OldResElement(), nullptr);
    EXPECT_TRUE(element->OldResElement()->IsCacheCopy());
    EXPECT_FALSE(element->IsCacheCopy());
    // The revalidation is the newest version: a second reader finds it, not the copy.
    TResourceElement* again = nullptr;
    TFakeHubDocument other(3, u"http://cached.example/"_s);
    EXPECT_TRUE(hub.LoadText(addresses[1], QString(), &other, 0, again, false));
    EXPECT_EQ(again, element);

    // A size of 0 keeps the disk cache out of the search. The third address was written with the
    // others, and still its request gives a plain new element without an old version.
    hub.SetMaxDatabaseSize(0);
    ASSERT_TRUE(hub.LoadText(addresses[2], QString(), &reader, 0, element, false));
    EXPECT_EQ(element->OldResElement(), nullptr);
    EXPECT_FALSE(element->IsCacheCopy());
}

struct TImagePageCase {
    const char* Name;
    // Another document asked for the image before the page's answer came.
    bool ImageAlreadyListed = false;
    // What the page's own request for the image answers: true when it must still wait.
    bool WaitsForImage = false;
};

// In the first row the page's own answer is turned into a finished image, so nothing is left to
// wait for. In the second an image still waiting for its own fetch is listed already; the page
// joins that one and must wait.
const TImagePageCase kImagePageCases[] = {
    {.Name = "AnswerBecomesTheSharedImage"},
    {.Name = "ListedImageGainsThePage", .ImageAlreadyListed = true, .WaitsForImage = true},
};

class ImagePageTest : public RequestRoadTest, public ::testing::WithParamInterface<TImagePageCase> {};

TEST_P(ImagePageTest, PageImageIsServedFromTheImageList) {
    const TImagePageCase& c = GetParam();
    const QString address = u"http://site.example/pic.png"_s;
    // A real picture: the shared image decodes what the page's answer held.
    QFile picture(TestPath(IMAGE_FIXTURES "/still.png"));
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    const QByteArray bytes = picture.readAll();
    TFakeHubDocument page(1, u"http://site.example/"_s);
    TFakeHubDocument other(2, u"http://site.example/"_s);

    TResourceElement* listed = nullptr;
    if (c.ImageAlreadyListed) {
        ASSERT_TRUE(Hub.LoadImage(address, nullptr, nullptr, &other, 0, false, false, listed, false));
    }

    TResourceElement* text = nullptr;
    // The address is first loaded as a text, since the caller cannot know that a picture will
    // answer. The content type set below makes it an image page when it is processed.
    ASSERT_TRUE(Hub.LoadText(address, QString(), &page, 4, text, false));
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(text->LoadFromStream(bytes));
    text->SetContentType(u"image/png"_s);
    // The tag, the type, the response time and the page's priority of 4 are read back from the
    // shared image at the end, to show that they go over with the bytes.
    text->SetETag(u"\"v1\""_s);
    text->SetCacheControl(u"max-age=3600"_s);
    const TDateTime now = UTCNow();
    text->SetDate(now);
    text->SetRequestTime(now);
    text->SetResponseTime(now);
    // Does two things here: the text becomes a small page whose one img element names the same
    // address, and the image list is made to hold that picture for the request that follows.
    text->ProcessElement();

    auto* answer = dynamic_cast<TTextResourceElement*>(text);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->Status(), TResourceElement::OK);
    const QString html = answer->TextString();
    EXPECT_EQ(html.count(u"<img"_s), 1) << html.toStdString();
    EXPECT_TRUE(html.contains(u"<img src=\""_s + address + u'"')) << html.toStdString();
    // One image in either row: the one made from the answer, or the one that was listed before.
    EXPECT_EQ(Hub.ImageCount(), 1);
    if (c.ImageAlreadyListed) {
        // The page's document joined the listed image as soon as the answer was processed.
        EXPECT_TRUE(listed->ExistsDocID(page.DocID()));
    }

    // The page's engine asks for the image its img element names.
    const auto pendingBefore = Hub.PendingResources();
    TResourceElement* image = nullptr;
    EXPECT_EQ(Hub.LoadImage(address, nullptr, nullptr, &page, 0, false, false, image, false),
              c.WaitsForImage);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Hub.ImageCount(), 1);
    // The request is served by the shared image, so nothing joins the queue. An image missing from
    // the list would have been queued and fetched a second time.
    EXPECT_EQ(Hub.PendingResources().size(), pendingBefore.size());
    EXPECT_TRUE(image->IsImage());
    EXPECT_TRUE(image->ExistsDocID(page.DocID()));
    if (c.ImageAlreadyListed) {
        EXPECT_EQ(image, listed);
        EXPECT_TRUE(image->ExistsDocID(other.DocID()));
        // The listed image has not been fetched yet, so the checks of its contents below do not
        // apply to it.
        return;
    }
    // The shared image is an element of its own beside the page's text, with its own ID.
    EXPECT_NE(image->ID(), text->ID());
    EXPECT_EQ(image->Status(), TResourceElement::OK);
    EXPECT_TRUE(image->HasContents());
    QByteArray served;
    ASSERT_TRUE(image->CopyToBuffer(served));
    EXPECT_EQ(served, bytes);
    EXPECT_EQ(image->ContentType(), u"image/png"_s);
    EXPECT_EQ(image->ETag(), u"\"v1\""_s);
    EXPECT_EQ(image->DownloadPriority(), 4);
    EXPECT_EQ(image->ResponseTime(), now);
}

INSTANTIATE_TEST_SUITE_P(Hub, ImagePageTest, ::testing::ValuesIn(kImagePageCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

} // namespace
