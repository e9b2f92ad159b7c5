/*
 * Runs a real icon thread against a recording store and a receiver window, and checks what it
 * reports and stores for bodies handed to it. A body goes in with CopyFromStream, a posted
 * ProcessItemsMsg makes the thread take it up, and the outcome comes back as a window message that
 * carries the document and request numbers. The thread must have reported ThreadReadyMsg before
 * anything is posted, which the fixture's SetUp waits for. A processed item stays with the thread
 * until RemoveItemMsg names it, so the tab can copy the result out first.
 */
#include <vector>

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include "core/text/StringHash.h"
#include "platform/base/MessageReceiver.h"
#include "resources/ImageResourceElement.h"
#include "support/ScopedLookupLists.h"
#include "support/SpinUntil.h"
#include "support/Printers.h"
#include "webtabs/CEFIconStore.h"
#include "webtabs/CEFPageInfo.h"
#include "webtabs/HTTPCEFThread.h"
#include "webtabs/PendingCEFRscItem.h"
#include "webtabs/PendingURLRequestItem.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int32_t FavIcon = TPendingURLRequestItem::rtFavIcon;
constexpr int32_t SpeedDialIcon = TPendingURLRequestItem::rtSpeedDialIcon;

class TRecordingIconStore final : public TCEFIconStore {
public:
    [[nodiscard]] bool UseGDIPlus() const override { return false; }
    void StoreFavIcon(const TResourceElement& aElement) override { FavIcons.push_back(aElement.URI().URI()); }
    // Calls are kept in order and without merging, so a test sees the same address marked twice as
    // two entries.
    void UpdateFavIconHash(const QString& aURI, uint64_t aHash) override { Hashes.push_back({aURI, aHash}); }
    void UpdateSpeedDialIcon(const QString& aCurrentDocURI, const QString&,
                             const QByteArray& aBitmap) override {
        SpeedDial.push_back({aCurrentDocURI, aBitmap});
    }

    std::vector<QString> FavIcons;
    std::vector<std::pair<QString, uint64_t>> Hashes;
    std::vector<std::pair<QString, QByteArray>> SpeedDial;
};

// One message as the window got it: the document number travels in WPARAM and the request number
// in LPARAM.
struct TReport {
    plat::UINT Msg;
    plat::WPARAM DocID;
    plat::LPARAM RequestID;
};

// The tab's side: its window takes the thread's reports.
class HTTPCEFThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        FThread.Start();
        // A message posted before the thread runs is refused or lost, so no test may start before
        // this report. A fatal failure here also keeps the test body from running.
        ASSERT_TRUE(SpinUntil([&] { return HasReport(THTTPCEFThread::ThreadReadyMsg); }));
        EXPECT_EQ(FThread.Status(), 0);
        // The ready report is dropped, so what follows in the list concerns the bodies a test
        // hands in.
        FReports.clear();
    }
    [[nodiscard]] bool HasReport(plat::UINT aMsg) const {
        for (const TReport& report : FReports)
            if (report.Msg == aMsg)
                return true;
        return false;
    }
    // Hands a body in as the request queue does and waits for the thread's report on it.
    [[nodiscard]] TReport Process(const QByteArray& aBody, int32_t aType, int32_t aRequestID,
                                  const QString& aInitial = QStringLiteral("http://a.test/start"),
                                  const QString& aCurrent = QStringLiteral("http://a.test/page")) {
        // The count is taken before the post, so the report on this body is the one at that index:
        // with 2 reports seen, the answer is FReports[2]. This holds only while no earlier body
        // still waits for its report.
        const size_t before = FReports.size();
        EXPECT_TRUE(FThread.CopyFromStream(aBody, QStringLiteral("http://a.test/icon"), 9, aType, aRequestID,
                                           aInitial, aCurrent));
        EXPECT_TRUE(FThread.Post(THTTPCEFThread::ProcessItemsMsg));
        EXPECT_TRUE(SpinUntil([&] { return FReports.size() > before; }));
        // ASSERT macros cannot be used in a function that returns a value, so a timeout is noted
        // by the EXPECT above and an empty report is returned instead of reading past the end.
        return FReports.size() > before ? FReports[before] : TReport {};
    }

    // Addresses know their scheme through the name tables.
    TScopedLookupLists FLookupLists;
    // The order of these members matters: the thread holds a pointer to the store and the window's
    // handle, and the window writes to FReports. Declared last, the thread is destroyed first,
    // while all of them still exist.
    TRecordingIconStore FStore;
    std::vector<TReport> FReports;
    plat::TMessageReceiver FWindow {[this](plat::UINT aMsg, plat::WPARAM aW, plat::LPARAM aL) {
        FReports.push_back({aMsg, aW, aL});
        return plat::LRESULT(0);
    }};
    THTTPCEFThread FThread {&FStore, FWindow.Handle()};
};

// Gives the file bytes of a red square of aSize by aSize pixels, so a test can recognise its
// picture by size after decoding.
QByteArray Encoded(const char* aFormat, int aSize) {
    QImage image(aSize, aSize, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, aFormat)) << aFormat;
    return bytes;
}

} // namespace

TEST_F(HTTPCEFThreadTest, ABodyIsStoredOnlyWhenItDecodesToAnImage) {
    // Qt reads ICO through a plugin. Where it is absent the ico case would fail for want of a
    // decoder, so the test stops here with a plain cause.
    ASSERT_TRUE(QImageReader::supportedImageFormats().contains("ico"));
    struct TCase {
        const char* Name;
        QByteArray Body;
        int32_t Type;
        plat::UINT Expected;
        size_t FavIcons;
        size_t SpeedDial;
    };
    // The broken bodies fail at different depths. The first 40 bytes of a PNG hold its 8-byte
    // signature and 25-byte header chunk, so the format and size are readable but the picture is
    // not; "GIF89a" is a bare signature with nothing after it; the error page is no image at all.
    const TCase cases[] = {
        {.Name = "png favicon",
         .Body = Encoded("PNG", 16),
         .Type = FavIcon,
         .Expected = THTTPCEFThread::IconStoredMsg,
         .FavIcons = 1,
         .SpeedDial = 0},
        {.Name = "ico favicon",
         .Body = Encoded("ICO", 32),
         .Type = FavIcon,
         .Expected = THTTPCEFThread::IconStoredMsg,
         .FavIcons = 1,
         .SpeedDial = 0},
        {.Name = "png speed-dial icon",
         .Body = Encoded("PNG", 64),
         .Type = SpeedDialIcon,
         .Expected = THTTPCEFThread::IconStoredMsg,
         .FavIcons = 0,
         .SpeedDial = 1},
        {.Name = "error page",
         .Body = "<html><body>404 Not Found</body></html>",
         .Type = FavIcon,
         .Expected = THTTPCEFThread::IconUnusableMsg,
         .FavIcons = 0,
         .SpeedDial = 0},
        {.Name = "cut-off png",
         .Body = Encoded("PNG", 16).left(40),
         .Type = FavIcon,
         .Expected = THTTPCEFThread::IconUnusableMsg,
         .FavIcons = 0,
         .SpeedDial = 0},
        {.Name = "broken speed-dial icon",
         .Body = "GIF89a",
         .Type = SpeedDialIcon,
         .Expected = THTTPCEFThread::IconUnusableMsg,
         .FavIcons = 0,
         .SpeedDial = 0},
    };
    int32_t requestID = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Assigned in place, since the thread keeps the address of FStore. Without it the counts
        // of one case would add to the next.
        FStore = TRecordingIconStore();
        const TReport report = Process(c.Body, c.Type, ++requestID);
        EXPECT_EQ(report.Msg, c.Expected);
        EXPECT_EQ(report.DocID, 9u);
        EXPECT_EQ(report.RequestID, requestID);
        EXPECT_EQ(FStore.FavIcons.size(), c.FavIcons);
        EXPECT_EQ(FStore.SpeedDial.size(), c.SpeedDial);
        if (c.SpeedDial > 0) {
            // The speed-dial icon went in as PNG and is handed to the store as BMP, still 64 by
            // 64.
            EXPECT_EQ(QImage::fromData(FStore.SpeedDial[0].second, "BMP").size(), QSize(64, 64));
        }
    }
}

TEST_F(HTTPCEFThreadTest, AFavIconMarksTheBookmarksOfBothPageAddresses) {
    // The key is made from the icon's address, not from its picture, so it can be worked out
    // without the image.
    const uint64_t hash = StringHash64(u"http://a.test/icon");
    struct TCase {
        const char* Name;
        QString Initial;
        QString Current;
        std::vector<std::pair<QString, uint64_t>> Hashes;
    };
    // The current address is marked before the initial one. Equal addresses are not merged and
    // give two calls, while an empty initial address is left out and gives one.
    const TCase cases[] = {
        {.Name = "two addresses",
         .Initial = u"http://a.test/start"_s,
         .Current = u"http://a.test/page"_s,
         .Hashes = {{u"http://a.test/page"_s, hash}, {u"http://a.test/start"_s, hash}}},
        {.Name = "the same address twice",
         .Initial = u"http://a.test/"_s,
         .Current = u"http://a.test/"_s,
         .Hashes = {{u"http://a.test/"_s, hash}, {u"http://a.test/"_s, hash}}},
        {.Name = "no initial address",
         .Initial = QString(),
         .Current = u"http://a.test/page"_s,
         .Hashes = {{u"http://a.test/page"_s, hash}}},
    };
    int32_t requestID = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FStore = TRecordingIconStore();
        EXPECT_EQ(Process(Encoded("PNG", 16), FavIcon, ++requestID, c.Initial, c.Current).Msg,
                  THTTPCEFThread::IconStoredMsg);
        EXPECT_EQ(FStore.Hashes, c.Hashes);
        EXPECT_EQ(FStore.FavIcons, std::vector<QString> {QStringLiteral("http://a.test/icon")});
    }
}

// A bookmark made after the icon was stored carries the key the icon was stored under, and none
// while the page names no icon.
TEST_F(HTTPCEFThreadTest, ABookmarkMadeLaterFindsTheStoredIcon) {
    TCEFPageInfo page {QString()};
    EXPECT_EQ(page.FavIconHash(), 0U);
    page.SetFavIconURI(QStringLiteral("http://a.test/icon"));
    EXPECT_EQ(Process(Encoded("PNG", 16), FavIcon, 41).Msg, THTTPCEFThread::IconStoredMsg);
    ASSERT_FALSE(FStore.Hashes.empty());
    // The page works out its key from the address alone, and it must equal the key the thread gave
    // the bookmarks, or a later bookmark would point to no stored icon.
    EXPECT_EQ(page.FavIconHash(), FStore.Hashes.front().second);
    page.SetFavIconURI(QString());
    EXPECT_EQ(page.FavIconHash(), 0U);
}

TEST_F(HTTPCEFThreadTest, TheTabCopiesAResultOutAndThenHasItDropped) {
    ASSERT_EQ(Process(Encoded("PNG", 16), FavIcon, 4).Msg, THTTPCEFThread::IconStoredMsg);

    TPendingCEFRscItem copy;
    // Both numbers must match: the item is document 9, request 4, so 9 with 5 and 8 with 4 find
    // nothing.
    EXPECT_FALSE(FThread.CopyToItem(9, 5, copy));
    EXPECT_FALSE(FThread.CopyToItem(8, 4, copy));
    ASSERT_TRUE(FThread.CopyToItem(9, 4, copy));
    EXPECT_EQ(copy.Decoded().size(), QSize(16, 16));
    ASSERT_NE(copy.Image(), nullptr);
    EXPECT_TRUE(copy.Image()->HasContents());
    EXPECT_EQ(copy.Image()->URI().URI(), QStringLiteral("http://a.test/icon"));
    EXPECT_EQ(copy.CurrentDocURI(), QStringLiteral("http://a.test/page"));
    EXPECT_TRUE(copy.Copied());

    // Removal goes by the same pair of numbers, document first, and happens on the thread, not
    // within this call.
    ASSERT_TRUE(FThread.Post(THTTPCEFThread::RemoveItemMsg, 9, 4));
    // The thread takes its requests in order, so the next report comes after the removal.
    EXPECT_EQ(Process(Encoded("PNG", 16), FavIcon, 5).RequestID, 5);
    EXPECT_FALSE(FThread.CopyToItem(9, 4, copy));
    // Request 4 is gone and request 5 remains: reporting a result does not drop it, only a removal
    // does.
    EXPECT_EQ(FThread.PendingCount(), 1);
}

TEST_F(HTTPCEFThreadTest, AnEmptyBodyIsNotKeptAndNothingIsReported) {
    // An empty body is refused at the door with false, so a caller must not wait for a report on
    // it.
    EXPECT_FALSE(FThread.CopyFromStream({}, QStringLiteral("http://a.test/icon"), 9, FavIcon, 1, {}, {}));
    EXPECT_EQ(FThread.PendingCount(), 0);
    // The next body's report is the first one the window sees.
    EXPECT_EQ(Process(Encoded("PNG", 16), FavIcon, 2).RequestID, 2);
}

TEST_F(HTTPCEFThreadTest, AfterTheTabLetsGoAnIconIsReportedUnusable) {
    // The same PNG is stored in the other tests, so the picture is not what makes it unusable
    // here. The report still reaches the window, but the store is no longer touched.
    FThread.ReleaseUIReferences();
    const TReport report = Process(Encoded("PNG", 16), FavIcon, 3);
    EXPECT_EQ(report.Msg, THTTPCEFThread::IconUnusableMsg);
    EXPECT_TRUE(FStore.FavIcons.empty());
}

TEST(HTTPCEFThread, StatusIsOneUntilItRunsAndPostsFailBeforeThat) {
    // Built but not started, so neither the null store nor the zero window handle comes into use.
    THTTPCEFThread thread(nullptr, 0);
    EXPECT_EQ(thread.Status(), 1);
    EXPECT_FALSE(thread.Post(THTTPCEFThread::ProcessItemsMsg));
}
