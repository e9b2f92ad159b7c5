/*
 * Checks how an image element turns loaded bytes into decoded frames and how it reports the
 * outcome to its owners. The usual path is LoadFromStream, then one of the ProcessElement
 * variants, then the status, size, type and frames. The first tests attach fake owners and read
 * the messages that reach a thread queue and a window. Later ones cover format detection,
 * animation timing, sharing of frames between copies, the info string and saving under a file name
 * that is not yet taken.
 */
#include "resources/ImageResourceElement.h"

#include <memory>
#include <vector>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "platform/base/ThreadIds.h"
#include "resources/OwnerInfo.h"
#include "resources/ResourceOwner.h"
#include "support/FakeResourceOwner.h"
#include "support/ScopedLookupLists.h"
#include "support/TestPath.h"

namespace {

using TOwnerClass = TResourceOwner::TOwnerClass;

// One message as it arrived. The defaulted equality lets whole vectors be compared, so a missing,
// extra or reordered message fails a test.
struct TReceived {
    plat::UINT Msg = 0;
    plat::WPARAM WParam = 0;
    plat::LPARAM LParam = 0;
    bool operator==(const TReceived&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it when a comparison fails. Hex
// keeps the flag bits in LParam readable, such as 0x10000 against 0x100.
void PrintTo(const TReceived& aReceived, std::ostream* aStream) {
    *aStream << std::hex << "{0x" << aReceived.Msg << ", 0x" << aReceived.WParam << ", 0x" << aReceived.LParam
             << "}";
}

// The test thread's queue (a document's engine thread) and a window on it (the panels'), both
// drained after processing.
class ImageElementOwners : public ::testing::Test {
protected:
    // The first peek leaves the queue as it is. The drain then discards whatever earlier code on
    // this thread left behind, so a test sees only its own messages.
    ImageElementOwners() {
        plat::MSG msg;
        static_cast<void>(plat::PeekMessage(&msg, 0, 0, 0, plat::PM_NOREMOVE));
        static_cast<void>(DrainThread());
    }

    // Removes messages until the queue is empty and returns them in the order they were taken.
    // Calling it once per case keeps one case's messages out of the next.
    std::vector<TReceived> DrainThread() {
        std::vector<TReceived> received;
        plat::MSG msg;
        while (plat::PeekMessage(&msg, 0, 0, 0, plat::PM_REMOVE))
            received.push_back({msg.message, msg.wParam, msg.lParam});
        return received;
    }
    std::vector<TReceived> DrainWindow() {
        // Delivers the events posted to the window right here, without an event loop. The
        // receiver's callback fills FWindowMessages during this call, so the swap has to come
        // after it; the swap also leaves the list empty for the next case.
        QCoreApplication::sendPostedEvents(FWindow.get());
        std::vector<TReceived> received;
        received.swap(FWindowMessages);
        return received;
    }

    // Declared before FWindow because members are destroyed in reverse order: the callback writes
    // into this vector, so the vector has to outlive the receiver.
    std::vector<TReceived> FWindowMessages;
    std::unique_ptr<plat::TMessageReceiver> FWindow =
        std::make_unique<plat::TMessageReceiver>([this](plat::UINT aMsg, plat::WPARAM aW, plat::LPARAM aL) {
            // Runs while DrainWindow sends the posted events and only records the message.
            FWindowMessages.push_back({aMsg, aW, aL});
            return plat::LRESULT(0);
        });
    // The document owner is given this id, so its notices land in the queue that DrainThread
    // reads.
    const plat::DWORD FThread = plat::GetCurrentThreadId();
};

// A white 1 by 1 GIF.
const QByteArray
    Pixel("GIF89a\x01\0\x01\0\x80\0\0\xff\xff\xff\0\0\0,\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0;", 35);

// A panel that asked for a site icon waits for this notice; before, a processed image told no one.
TEST_F(ImageElementOwners, ProcessingTellsDocumentsAndPanelsTheOutcome) {
    // The id has a bit above the low 16, so an id cut to 16 bits would arrive as 9 and fail the
    // comparison.
    constexpr uint32_t id = 0x00010009;
    constexpr plat::UINT ready = TImageResourceElement::ImageReadyMsg;
    constexpr plat::UINT failed = TImageResourceElement::ImageFailedMsg;
    // The document's notice carries the outcome in LParam. In the cases below that is 0 for a
    // plain success, 1 for an image loaded from an object, 0x100 for failed processing and 0x10000
    // for a background. The window notices carry 0 there and tell success from failure by the
    // message itself.
    constexpr plat::UINT document = TImageResourceElement::ImageCompletedMsg;
    // A list left out of a case stays empty, which means that no message may arrive. Stopping
    // relies on this for both lists.
    struct TCase {
        const char* Name;
        QByteArray Body;
        bool FromObject = false;
        bool Stopping = false;
        bool Background = false;
        uint8_t Status;
        std::vector<TReceived> AtThread;
        std::vector<TReceived> AtWindow;
    };
    // Two equal entries in AtWindow are the notices to the panel and to the contact, which share
    // one window. Their order cannot be told apart.
    const TCase cases[] = {
        {.Name = "Bytes",
         .Body = Pixel,
         .Status = TResourceElement::OK,
         .AtThread = {{document, id, 0}},
         .AtWindow = {{ready, id, 0}, {ready, id, 0}}},
        {.Name = "BytesForABackground",
         .Body = Pixel,
         .Background = true,
         .Status = TResourceElement::OK,
         .AtThread = {{document, id, 0x10000}},
         .AtWindow = {{ready, id, 0}, {ready, id, 0}}},
        {.Name = "BytesThatAreNoImage",
         .Body = "GIF89a",
         .Status = TResourceElement::PROCESSING_ERROR,
         .AtThread = {{document, id, 0x100}},
         .AtWindow = {{failed, id, 0}, {failed, id, 0}}},
        {.Name = "BytesForAnObject",
         .Body = Pixel,
         .FromObject = true,
         .Status = TResourceElement::OK,
         .AtThread = {{document, id, 1}},
         .AtWindow = {{ready, id, 0}, {ready, id, 0}}},
        {.Name = "NoBytes",
         .Status = TResourceElement::PROCESSING_ERROR,
         .AtThread = {{document, id, 0x100}},
         .AtWindow = {{failed, id, 0}, {failed, id, 0}}},
        {.Name = "Stopping", .Body = Pixel, .Stopping = true, .Status = TResourceElement::PROCESSING_ERROR},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TImageResourceElement element(id, false);
        element.SetStatus(TResourceElement::PROCESSING);
        element.SetLoadedFromObject(c.FromObject);
        // A new element counts as a background until this is cleared, so the background case
        // simply leaves it alone.
        if (!c.Background)
            element.ClearIsBackground();
        // The NoBytes case skips the load, so processing meets an element that was never given any
        // data.
        if (!c.Body.isEmpty()) {
            ASSERT_TRUE(element.LoadFromStream(c.Body));
        }
        // The page is reached by its thread id and has no window; the other three have the window
        // handle and no thread. That split is what lets the two drains tell the kinds of owner
        // apart.
        TFakeResourceOwner page(TOwnerClass::Document, 4, 0, FThread, 0);
        TFakeResourceOwner panel(TOwnerClass::TabContentsPanel, 4, 0, 0, FWindow->Handle());
        TFakeResourceOwner contact(TOwnerClass::WinControl, 4, 3, 0, FWindow->Handle());
        TFakeResourceOwner player(TOwnerClass::MediaPlayer, 4, 0, 0, FWindow->Handle());
        ASSERT_TRUE(element.AddDocument(&page));
        ASSERT_TRUE(element.AddHTMLPanel(&panel));
        ASSERT_TRUE(element.AddVCardChildPanel(&contact));
        ASSERT_TRUE(element.AddMultiMediaPlayer(&player));
        // Has to come before processing. The element then ends with PROCESSING_ERROR although its
        // bytes are a valid image, and no owner hears of it.
        if (c.Stopping)
            element.StopThreadUsage(false);
        element.ProcessElement();
        EXPECT_EQ(element.Status(), c.Status);
        EXPECT_EQ(element.HasContents(), c.Status == TResourceElement::OK);
        EXPECT_EQ(DrainThread(), c.AtThread);
        // The player asks for its image itself and hears nothing.
        EXPECT_EQ(DrainWindow(), c.AtWindow);
    }
}

// The hub answers a request it cannot serve (no worker for the scheme, a failed fetch) through the
// same notice, without processing.
TEST_F(ImageElementOwners, AFailedFetchReachesThePanelAsAFailure) {
    TImageResourceElement element(7, false);
    TFakeResourceOwner panel(TOwnerClass::TabContentsPanel, 4, 0, 0, FWindow->Handle());
    ASSERT_TRUE(element.AddHTMLPanel(&panel));
    // The status is set first because OwnerSetCompleted picks the message from it: DOWNLOAD_ERROR
    // becomes ImageFailedMsg.
    element.SetStatus(TResourceElement::DOWNLOAD_ERROR);
    element.OwnerSetCompleted();
    EXPECT_EQ(DrainWindow(), (std::vector<TReceived> {{TImageResourceElement::ImageFailedMsg, 7, 0}}));
}

} // namespace

namespace {

// A fixture that cannot be opened gives an empty array and no message here, so a wrong path shows
// up only in the caller's checks.
QByteArray ImageFixture(const char* aName) {
    QFile file(TestPath(IMAGE_FIXTURES "/") + QLatin1StringView(aName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An empty ContentType means that none is set on the element, and an empty Extension means that
// the default extension is not checked. FavIcon selects the processing call.
struct TDecodeCase {
    const char* Name;
    const char* Fixture;
    const char* URI;
    const char* ContentType;
    bool FavIcon;
    uint8_t Status;
    TImageFileType Type;
    int32_t Width;
    std::size_t Frames;
    const char* Extension;
};

TEST(ImageResourceElement, DecodesByBytesTypeOrNameAndRefusesOtherContent) {
    // Held for the whole test, so the name and MIME type tables are there while the elements are
    // set up and processed.
    const TScopedLookupLists tables(TScopedLookupLists::TTables::NamesAndMimeTypes);
    using T = TImageFileType;
    constexpr uint8_t ok = TResourceElement::OK;
    constexpr uint8_t error = TResourceElement::PROCESSING_ERROR;
    // The first row shows that the bytes win over the name: three.gif under a .png address is
    // still read as a GIF with three frames. The HTML row shows that a declared type can refuse
    // bytes that would decode, since the same still.png succeeds as image/png.
    const std::vector<TDecodeCase> cases {
        {"GIF bytes under a .png name", "three.gif", "http://h.test/a.png", "", false, ok, T::GIF, 5, 3,
         ".gif"},
        {"PNG with its type", "still.png", "http://h.test/x", "image/png", false, ok, T::PNG, 6, 1, ".png"},
        {"WebP with its type", "still.webp", "http://h.test/x", "image/webp", false, ok, T::WebP, 6, 1,
         ".webp"},
        {"JPEG without type", "still.jpg", "http://h.test/x", "", false, ok, T::JPEG, 6, 1, ".jpg"},
        {"an HTML answer is not decoded", "still.png", "http://h.test/a.png", "text/html", false, error,
         T::Unknown, 0, 0, ""},
        {"a site icon skips the type test", "still.ico", "http://h.test/favicon.ico", "text/html", true, ok,
         T::ICO, 6, 1, ".ico"},
        {"bytes of no format", "make-fixtures.sh", "http://h.test/a.gif", "", false, error, T::Unknown, 0, 0,
         ""},
    };
    for (const TDecodeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TImageResourceElement element(5, false);
        element.SetURI(QString::fromLatin1(c.URI));
        if (*c.ContentType != 0)
            element.SetContentType(QString::fromLatin1(c.ContentType));
        ASSERT_TRUE(element.LoadFromStream(ImageFixture(c.Fixture)));
        // The two calls differ in the type test. With text/html the plain call refuses the
        // content, while the site icon call goes on to decode it.
        if (c.FavIcon)
            element.ProcessElementFavIcon();
        else
            element.ProcessElementNoInc();
        EXPECT_EQ(element.Status(), c.Status);
        EXPECT_EQ(element.HasImage(), c.Status == ok);
        EXPECT_EQ(element.FileType(), c.Type);
        EXPECT_EQ(element.ImageWidth(), c.Width);
        EXPECT_EQ(element.FrameCount(), c.Frames);
        if (*c.Extension != 0)
            EXPECT_EQ(element.DefaultExtension(), QString::fromLatin1(c.Extension));
        // Without a decoded image the first frame is null, so a caller has to check it before
        // painting.
        EXPECT_EQ(element.FrameAt(0) != nullptr, c.Status == ok);
    }
}

TEST(ImageResourceElement, AnimationFollowsTheClockAndHoldsItsFrameWhenStopped) {
    TImageResourceElement element(5, false);
    ASSERT_TRUE(element.LoadFromStream(ImageFixture("three.gif")));
    element.ProcessElementNoInc();
    ASSERT_TRUE(element.HasImage());
    EXPECT_FALSE(element.IsAnimated()) << "not before it starts";
    // Until the animation is started the index stays 0, however late the moment asked for.
    EXPECT_EQ(element.FrameIndexAt(TImageResourceElement::NowMs() + 5000), 0);
    element.StartAnimating();
    ASSERT_TRUE(element.IsAnimated());
    // Delays 100, 20 and 20000 ms; the last is held to 10 s. The index depends on the time alone.
    const int64_t now = TImageResourceElement::NowMs();
    // One round lasts 100 + 20 + 10000 = 10120 ms, so this moment lies one full round and 10 ms
    // after now. The test compares two readings instead of naming a frame, because the time that
    // passes between the start and now is not fixed.
    const int32_t later = element.FrameIndexAt(now + 10130);
    EXPECT_EQ(later, element.FrameIndexAt(now + 10130)) << "the same moment, the same frame";
    EXPECT_NE(element.FrameAt(now), nullptr);

    element.StopAnimating();
    EXPECT_FALSE(element.IsAnimated());
    // Once stopped, the moment no longer matters: time 0 and a time 100 seconds ahead must give
    // the same frame.
    const int32_t kept = element.FrameIndexAt(0);
    EXPECT_EQ(element.FrameIndexAt(TImageResourceElement::NowMs() + 100000), kept);

    // A frame held by a painter outlives a new decode.
    const std::shared_ptr<const TImageFrame> held = element.FrameAt(0);
    ASSERT_TRUE(element.LoadFromStream(ImageFixture("still.png")));
    element.ProcessElementNoInc();
    EXPECT_EQ(held->Width(), 5);
    EXPECT_EQ(element.ImageWidth(), 6);
    element.StartAnimating();
    EXPECT_FALSE(element.IsAnimated()) << "a single frame never animates";
}

TEST(ImageResourceElement, CopiesShareTheDecodedFrames) {
    TImageResourceElement source(5, false);
    ASSERT_TRUE(source.LoadFromStream(ImageFixture("three.gif")));
    source.ProcessElementNoInc();
    TImageResourceElement copy(6, false);
    ASSERT_TRUE(copy.CopyResource(&source));
    EXPECT_EQ(copy.ImageWidth(), 5);
    EXPECT_EQ(copy.FrameCount(), 3U);
    // Compares the pointers, not the pixels: the copy must refer to the very same frame.
    EXPECT_EQ(copy.FrameAt(0), source.FrameAt(0));

    // Bytes that were never decoded: the copy has no size.
    TImageResourceElement empty(7, false);
    ASSERT_TRUE(empty.LoadFromStream(QByteArray("GIF89a")));
    // Sets the flag by hand, since nothing was decoded. The source then claims contents but has no
    // size, and it is the missing size that leaves the copy without contents, even though
    // CopyResource returns true.
    empty.SetHasContents(true);
    TImageResourceElement fromEmpty(8, false);
    ASSERT_TRUE(fromEmpty.CopyResource(&empty));
    EXPECT_FALSE(fromEmpty.HasContents()) << "a copy without size has no contents";
}

TEST(ImageResourceElement, InfoStringNamesSizeTypeAndUse) {
    TImageResourceElement element(5, false);
    ASSERT_TRUE(element.LoadFromStream(ImageFixture("still.png")));
    element.ProcessElementNoInc();
    element.ClearIsBackground();
    // Only the end of the string is compared; what stands before the size is left open.
    EXPECT_TRUE(element.GetInfoString().endsWith(QStringLiteral(", Size:6x4, Type:PNG, IsBackground:False")))
        << element.GetInfoString().toStdString();
}

} // namespace

namespace {

TEST(ImageResourceElement, SavedImagesGetASanitisedNameAndNeverOverwrite) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString taken = folder.filePath(QStringLiteral("photo.png"));
    {
        // The inner scope closes the file, so its text is on disk before the first element looks
        // for a free name.
        QFile existing(taken);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("mine");
    }
    struct TCase {
        const char* Address;
        const char* Expected;
    };
    for (const TCase c : {TCase {"http://h.test/photo.png", "photo (1).png"},
                          TCase {"http://h.test/a%3Cb%3E%7C%22c%22.png", "abc.png"},
                          TCase {"http://h.test/..%5C..%5Cup.png", "up.png"}}) {
        SCOPED_TRACE(c.Address);
        TImageResourceElement element(5, false);
        element.SetURI(QString::fromLatin1(c.Address));
        ASSERT_TRUE(element.LoadFromStream(ImageFixture("still.png")));
        QString saved;
        // Saving needs only the loaded bytes; no processing call comes before it.
        ASSERT_TRUE(element.SaveToDirectory(folder.path(), &saved));
        EXPECT_EQ(saved, folder.filePath(QString::fromLatin1(c.Expected)));
    }
    // Reads the first file again after all saves to prove that photo (1).png was written beside
    // it, not over it.
    QFile existing(taken);
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("mine"));
}

} // namespace
