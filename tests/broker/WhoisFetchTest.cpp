/*
 * Runs a download worker against a whois peer process on the loopback address and checks what
 * reaches the fake element: body bytes, content type, status or failure text. The peer and the
 * lookup lists are shared by the suite, while each test has its own hub, elements and worker.
 * Fetch gives an element to the worker and waits on the hub until it has ended, so the tests look
 * at finished results.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "FakeFetchWorkerServices.h"
#include "broker/fetch/DownloadManagerChildThread.h"
#include "core/tables/GlobalLookupLists.h"
#include "support/PeerProcess.h"
#include "support/Printers.h"
#include "support/RefusedPort.h"
#include "support/ScopedLookupLists.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int EndLimitMs = 60000;
constexpr int32_t KindText = 2;

class WhoisFetch : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Tables = std::make_unique<TScopedLookupLists>(TScopedLookupLists::TTables::NamesAndMimeTypes);
        Peer = std::make_unique<TPeerProcess>();
        // The error is only stored here. SetUp asserts it, so a peer that did not start fails each
        // test with its own message.
        PeerError = Peer->Start(TestPath(LOOKUP_PEER_SCRIPT));
    }
    static void TearDownTestSuite() {
        Peer.reset();
        Tables.reset();
    }
    static inline std::unique_ptr<TScopedLookupLists> Tables;
    void SetUp() override { ASSERT_TRUE(PeerError.isEmpty()) << PeerError.toStdString(); }

    TFakeFetchElement& Fetch(const QString& aURL) {
        // Ids start at 1, since the size is read before the element is added.
        Elements.push_back(std::make_unique<TFakeFetchElement>(static_cast<uint32_t>(Elements.size() + 1),
                                                               KindText, aURL, Hub));
        TFakeFetchElement& element = *Elements.back();
        element.SetDownloaderThread(Worker.get());
        Worker->AddResource(&element);
        if (!Worker->Started())
            Worker->Start();
        // A fatal assertion needs a void function, so a timeout is only recorded and the caller
        // still gets the element.
        EXPECT_TRUE(Hub.WaitUntil([&] { return element.Ends() > 0; }, EndLimitMs));
        return element;
    }

    static inline std::unique_ptr<TPeerProcess> Peer;
    static inline QString PeerError;

    TFakeFetchWorkerServices Hub;
    std::vector<std::unique_ptr<TFakeFetchElement>> Elements;
    // Declared last and so destroyed first, before the hub and the elements it was given pointers
    // to.
    std::unique_ptr<TDownloadManagerChildThread> Worker =
        std::make_unique<TDownloadManagerChildThread>(&Hub, 1);
};

TEST_F(WhoisFetch, AnswerIsTheBodyAsPlainText) {
    TFakeFetchElement& element = Fetch(u"whois://127.0.0.1:%1/nothing.test"_s.arg(Peer->Port(u"whois"_s)));
    ASSERT_EQ(element.Status(), TResourceElement::PROCESSING) << element.ResponseText().toStdString();
    EXPECT_EQ(element.Bytes(), QByteArray("No match for \"nothing.test\".\r\n"));
    EXPECT_TRUE(element.ContentType().startsWith(u"text/plain"_s)) << element.ContentType().toStdString();
}

TEST_F(WhoisFetch, EndlessAnswerStopsAtTheCap) {
    TFakeFetchElement& element = Fetch(u"whois://127.0.0.1:%1/endless.test"_s.arg(Peer->Port(u"whois"_s)));
    ASSERT_EQ(element.Status(), TResourceElement::PROCESSING) << element.ResponseText().toStdString();
    // Exactly 1,048,576 bytes, and the status is still PROCESSING: reaching the cap ends the
    // answer without making it an error.
    EXPECT_EQ(element.Bytes().size(), 1024 * 1024);
}

TEST_F(WhoisFetch, RefusedConnectionFailsWithTheReason) {
    const TRefusedPort refused;
    TFakeFetchElement& element = Fetch(u"whois://127.0.0.1:%1/example.test"_s.arg(refused.Port()));
    EXPECT_EQ(element.Status(), TResourceElement::DOWNLOAD_ERROR);
    EXPECT_FALSE(element.ResponseText().trimmed().isEmpty());
}

} // namespace
