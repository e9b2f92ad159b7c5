#include <memory>
#include <vector>

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include "platform/base/MessageReceiver.h"
#include "resources/ImageResourceElement.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "support/SpinUntil.h"
#include "FakeURLRequestClient.h"
#include "webtabs/CEFIconQueue.h"
#include "webtabs/CEFIconQueueClient.h"
#include "webtabs/CEFIconStore.h"
#include "webtabs/HTTPCEFThread.h"
#include "webtabs/PendingCEFRscItem.h"
#include "webtabs/PendingURLRequestItem.h"
#include "webtabs/URLRequestClientSource.h"
#include "webtabs/URLRequestEvents.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int32_t FavIcon = TPendingURLRequestItem::rtFavIcon;

class TCountingIconStore final : public TCEFIconStore {
public:
    explicit TCountingIconStore(int* aFavIcons) : FFavIcons(aFavIcons) {}
    [[nodiscard]] bool UseGDIPlus() const override { return false; }
    void StoreFavIcon(const TResourceElement&) override { ++*FFavIcons; }
    void UpdateFavIconHash(const QString&, uint64_t) override {}
    void UpdateSpeedDialIcon(const QString&, const QString&, const QByteArray&) override {}

private:
    int* FFavIcons;
};

QByteArray RedPNG() {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    return bytes;
}

// The program's source as a test sees it: the events its client reports to, the mode it was asked
// for, and a fake that makes the fetches.
class TRecordingClientSource final : public TURLRequestClientSource {
public:
    class TClient final : public TURLRequestClient {
    public:
        explicit TClient(std::shared_ptr<TFakeURLRequestClient> aFake) : FFake(std::move(aFake)) {}
        [[nodiscard]] std::shared_ptr<TURLRequest> StartRequest(const QString& aURI,
                                                                const QByteArray& aMethod, uint32_t aFlags,
                                                                const THeaders& aHeaders,
                                                                const QByteArray& aBody) override {
            return FFake->StartRequest(aURI, aMethod, aFlags, aHeaders, aBody);
        }

    private:
        std::shared_ptr<TFakeURLRequestClient> FFake;
    };

    [[nodiscard]] std::unique_ptr<TURLRequestClient> CreateClient(TURLRequestEvents& aEvents,
                                                                  bool aPrivate) override {
        Events = &aEvents;
        Private = aPrivate;
        return std::make_unique<TClient>(Fake);
    }

    TURLRequestEvents* Events = nullptr;
    bool Private = false;
    std::shared_ptr<TFakeURLRequestClient> Fake = std::make_shared<TFakeURLRequestClient>();
};

// The tab's side: its window takes the reports, a fake client makes the fetches.
class CEFIconQueueTest : public ::testing::Test {
protected:
    CEFIconQueueTest() { FQueue->SetClient(FClient); }

    void SetUp() override {
        ASSERT_TRUE(FQueue->StartThread());
        ASSERT_TRUE(SpinUntil([&] { return Reported(THTTPCEFThread::ThreadReadyMsg) > 0; }));
    }
    [[nodiscard]] int Reported(plat::UINT aMsg) const {
        int count = 0;
        for (const plat::UINT msg : FReports)
            count += msg == aMsg ? 1 : 0;
        return count;
    }
    // The fetch of an icon queued for document aDocID.
    std::shared_ptr<TFakeURLRequest> Queue(uint32_t aDocID) {
        EXPECT_TRUE(FQueue->Add(u"http://a.test/favicon.ico"_s, u"http://a.test/"_s, u"http://a.test/"_s,
                                aDocID, FavIcon));
        return FClient->Started.empty() ? nullptr : FClient->Started.back();
    }

    TScopedLookupLists FLookupLists;
    int FFavIcons = 0;
    std::vector<plat::UINT> FReports;
    std::vector<std::pair<plat::WPARAM, plat::LPARAM>> FStored;
    plat::TMessageReceiver FWindow {[this](plat::UINT aMsg, plat::WPARAM aW, plat::LPARAM aL) {
        FReports.push_back(aMsg);
        if (aMsg == THTTPCEFThread::IconStoredMsg)
            FStored.emplace_back(aW, aL);
        return plat::LRESULT(0);
    }};
    std::shared_ptr<TFakeURLRequestClient> FClient = std::make_shared<TFakeURLRequestClient>();
    std::unique_ptr<TCEFIconQueue> FQueue =
        std::make_unique<TCEFIconQueue>(std::make_unique<TCountingIconStore>(&FFavIcons), FWindow.Handle());
};

TEST_F(CEFIconQueueTest, AFetchedIconIsStoredTakenByTheTabAndThenLeavesTheQueue) {
    const std::shared_ptr<TFakeURLRequest> fetch = Queue(7);
    ASSERT_NE(fetch, nullptr);
    EXPECT_FALSE(fetch->RequestHeader(TPendingURLRequestItem::XRequestIDHeader).isEmpty());
    const QByteArray body = RedPNG();
    EXPECT_TRUE(FQueue->RequestData(fetch.get(), body.constData(), body.size()));
    FQueue->RequestComplete(fetch.get());
    ASSERT_TRUE(SpinUntil([&] { return !FStored.empty(); }));
    EXPECT_EQ(FFavIcons, 1);
    EXPECT_EQ(FStored.front().first, 7u);

    TPendingCEFRscItem item;
    EXPECT_TRUE(FQueue->TakeResult(7, static_cast<int32_t>(FStored.front().second), item));
    EXPECT_EQ(item.DocID(), 7u);
    EXPECT_FALSE(item.Decoded().isNull());
    EXPECT_EQ(FQueue->Count(), 0);
    EXPECT_GE(Reported(TCEFIconQueue::RequestsChangedMsg), 1);
}

TEST_F(CEFIconQueueTest, TheProgramsClientFetchesForTheQueueAndReportsBackToIt) {
    EXPECT_EQ(TCEFIconQueueClient::FromProgram(*FQueue, false), nullptr) << "a client without a program";
    TRecordingClientSource source;
    TURLRequestClientSource::SetProgramSource(&source);
    const std::shared_ptr<TCEFIconQueueClient> client = TCEFIconQueueClient::FromProgram(*FQueue, true);
    TURLRequestClientSource::SetProgramSource(nullptr);
    ASSERT_NE(client, nullptr);
    ASSERT_NE(source.Events, nullptr);
    EXPECT_TRUE(source.Private) << "a private tab's fetches must keep no cookies";
    FQueue->SetClient(client);

    EXPECT_TRUE(
        FQueue->Add(u"http://a.test/favicon.ico"_s, u"http://a.test/"_s, u"http://a.test/"_s, 7, FavIcon));
    ASSERT_EQ(source.Fake->Started.size(), 1u);
    const TFakeURLRequest& fetch = *source.Fake->Started.front();
    const QByteArray body = RedPNG();
    source.Events->OnDownloadData(fetch, body.constData(), body.size());
    source.Events->OnRequestComplete(fetch);
    ASSERT_TRUE(SpinUntil([&] { return !FStored.empty(); }));
    EXPECT_EQ(FFavIcons, 1);
    EXPECT_EQ(FStored.front().first, 7u);
}

TEST_F(CEFIconQueueTest, ACancelledFetchKeepsTheTabWaitingUntilItsCompletionArrives) {
    const std::shared_ptr<TFakeURLRequest> fetch = Queue(3);
    ASSERT_NE(fetch, nullptr);
    EXPECT_TRUE(FQueue->CancelAll());
    EXPECT_TRUE(fetch->Cancelled);
    EXPECT_TRUE(FQueue->HasWorkingItems());
    FQueue->RequestComplete(fetch.get());
    EXPECT_FALSE(FQueue->HasWorkingItems());
    EXPECT_EQ(FQueue->Count(), 0);
    // The completion is announced to the tab, which may now let its browser go.
    ASSERT_TRUE(SpinUntil([&] { return Reported(TCEFIconQueue::RequestsChangedMsg) > 0; }));
}

TEST_F(CEFIconQueueTest, WithoutAClientIconsWaitAndStartOnceOneIsSet) {
    FQueue->SetClient(nullptr);
    EXPECT_TRUE(FQueue->Add(u"http://a.test/favicon.ico"_s, u"http://a.test/"_s, QString(), 1, FavIcon));
    EXPECT_TRUE(FClient->Started.empty());
    FQueue->SetClient(FClient);
    EXPECT_TRUE(FQueue->StartPending());
    EXPECT_EQ(FClient->Started.size(), 1u);
}

TEST_F(CEFIconQueueTest, AQueueThatGoesStopsItsThreadAndCancelsWhatStillWorks) {
    const std::shared_ptr<TFakeURLRequest> fetch = Queue(5);
    ASSERT_NE(fetch, nullptr);
    FQueue.reset();
    EXPECT_TRUE(fetch->Cancelled);
}

} // namespace
