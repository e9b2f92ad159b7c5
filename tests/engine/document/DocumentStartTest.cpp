// A document's start against a hub that is not ready, or that refuses its text: the engine thread
// and its timers come and go without the host, and nothing waits on the test thread.
#include <atomic>
#include <memory>

#include <gtest/gtest.h>

#include <QString>

#include "core/tables/GlobalLookupLists.h"
#include "engine/document/DocStatus.h"
#include "engine/document/Document.h"
#include "engine/document/DocumentHub.h"
#include "engine/document/DocumentMessages.h"
#include "engine/dom/EngineLookupLists.h"
#include "platform/base/MessageReceiver.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

// Refuses every load; remembers which document it forgot.
class TRefusingHub final : public TDocumentHub {
public:
    explicit TRefusingHub(bool aReady) : FReady(aReady) {}
    [[nodiscard]] bool IsReady() const override { return FReady; }
    [[nodiscard]] uint32_t GetNextDocID() override { return 41; }
    [[nodiscard]] bool LoadText(const QString&, const QString&, THubDocument*,
                                TResourceElement*& aElement) override {
        aElement = nullptr;
        ++TextRequests;
        return false;
    }
    [[nodiscard]] bool LoadStyle(const TURI&, const TURI&, THubDocument*,
                                 TResourceElement*& aElement) override {
        aElement = nullptr;
        return false;
    }
    [[nodiscard]] bool LoadImage(const QString&, const TURI&, const TURI&, THubDocument*, bool, bool,
                                 TResourceElement*& aElement) override {
        aElement = nullptr;
        return false;
    }
    void RemoveDocFromResources(int32_t aDocID) override { Forgotten = aDocID; }

    std::atomic<int> TextRequests = 0;
    int32_t Forgotten = 0;

private:
    bool FReady;
};

TDocParameters Parameters() {
    TDocParameters parameters;
    parameters.TimerInterval = 50;
    parameters.TimerInitialDelay = 200;
    return parameters;
}

class DocumentStart : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterEngineLookupLists();
        CreateGlobalLookupLists(QString());
    }
    static void TearDownTestSuite() { FreeGlobalLookupLists(); }
};

TEST_F(DocumentStart, HubThatIsNotReadyLeavesTheDocumentInitializing) {
    TRefusingHub hub(false);
    {
        TDocument document(Parameters(), TDocHost {}, &hub, u"http://example.org/"_s);
        EXPECT_EQ(document.DocID(), 41);
        document.CreateThreads();
        EXPECT_NE(document.EngineThreadID(), 0u);
        // The thread's loop status turns idle before it looks at the hub and ends.
        ASSERT_TRUE(SpinUntil([&] { return document.ThreadsInfo().contains(u"Status: 'IDLE'\r\n"_s); }));
        EXPECT_EQ(document.DocStatus(), DocStatus::INITIALIZING);
        EXPECT_FALSE(document.SetTimerInterval(500));
        EXPECT_EQ(hub.TextRequests.load(), 0);
    }
    EXPECT_EQ(hub.Forgotten, 41);
}

TEST_F(DocumentStart, RefusedMainTextIsTheReadError) {
    TRefusingHub hub(true);
    plat::LPARAM error = 0;
    plat::TMessageReceiver window([&](plat::UINT aMsg, plat::WPARAM, plat::LPARAM aLParam) {
        if (aMsg == DocMsg::HostError)
            error = aLParam;
        return plat::LRESULT {0};
    });
    TDocHost side;
    side.Window = window.Handle();
    TDocument document(Parameters(), side, &hub, u"http://example.org/"_s);
    document.CreateThreads();
    ASSERT_TRUE(SpinUntil([&] { return error != 0; }));
    EXPECT_EQ(error, DocError::ReadText);
    EXPECT_EQ(document.DocStatus(), DocStatus::ERROR);
    EXPECT_EQ(hub.TextRequests.load(), 1);
    // The timers exist once the thread runs; the interval they take is checked.
    EXPECT_TRUE(document.SetTimerInterval(2000));
    EXPECT_FALSE(document.SetTimerInterval(2001));
}

} // namespace
