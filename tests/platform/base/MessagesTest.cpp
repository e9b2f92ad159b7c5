/*
 * Tests message passing between threads through receiver handles: PostMessage queues a message and
 * answers whether it could, SendMessage runs the receiver's handler and brings back its result.
 * Most tests use a receiver that lives on the GUI thread and records what reaches it, so posted
 * messages show up once that thread's events are processed. The remaining cases cover destroyed
 * receivers, handle values, and calls that cross threads in both directions.
 */
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include "support/SpinUntil.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "platform/base/Thread.h"

using namespace plat;

namespace {

struct TReceived {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    // Compared along with the parameters, so a message handled on the wrong thread fails the same
    // equality check.
    bool OnReceiverThread = false;
    bool operator==(const TReceived&) const = default;
};

// Records what reaches a receiver and answers a value derived from the message.
struct TRecordingReceiver {
    // Declared before Receiver and therefore destroyed after it, so the handler has a live vector
    // for as long as the receiver exists. The handler also captures this, so an object must stay
    // where it was built.
    std::vector<TReceived> Received;
    std::unique_ptr<TMessageReceiver> Receiver =
        std::make_unique<TMessageReceiver>([this](UINT aMsg, WPARAM aWParam, LPARAM aLParam) -> LRESULT {
            Received.push_back({aMsg, aWParam, aLParam, QThread::currentThread() == Receiver->thread()});
            // Both parameters show in the answer: 4 and 2 give 42, so swapped parameters or a lost
            // result are noticed.
            return static_cast<LRESULT>(aWParam) * 10 + aLParam;
        });
};

class TLambdaThread : public TThread {
public:
    explicit TLambdaThread(std::function<void()> aBody) : FBody(std::move(aBody)) {}
    // The body captures locals of the test by reference. Waiting here keeps them alive until the
    // body has ended, provided they are declared before the thread object.
    ~TLambdaThread() override { (void)WaitFor(INFINITE); }

protected:
    void Execute() override { FBody(); }

private:
    std::function<void()> FBody;
};

enum class TTarget { Zero, Unknown, Destroyed, Live };

struct TPostCase {
    const char* Name;
    TTarget Target;
    UINT Msg;
    bool Expected;
};

const TPostCase kPostCases[] = {
    {"ZeroHandle", TTarget::Zero, WM_APP + 1, false},
    {"UnknownHandle", TTarget::Unknown, WM_APP + 1, false},
    {"DestroyedReceiver", TTarget::Destroyed, WM_APP + 1, false},
    {"CopyDataCannotBePosted", TTarget::Live, WM_COPYDATA, false},
    {"LiveReceiver", TTarget::Live, WM_APP + 1, true},
};

class PostMessageTest : public ::testing::TestWithParam<TPostCase> {};

TEST_P(PostMessageTest, AnswersWhetherTheMessageWasQueued) {
    const TPostCase& c = GetParam();
    TRecordingReceiver live;
    HWND target = 0;
    switch (c.Target) {
    case TTarget::Zero:
        break;
    case TTarget::Unknown:
        // A nonzero value that no receiver in this test has been given.
        target = 0xFFFFFFF0;
        break;
    case TTarget::Destroyed: {
        // Destroyed at the closing brace, so the handle copied below is already dead when the
        // message is posted.
        TRecordingReceiver gone;
        target = gone.Receiver->Handle();
        break;
    }
    case TTarget::Live:
        target = live.Receiver->Handle();
        break;
    }
    EXPECT_EQ(PostMessage(target, c.Msg, 1, 2), c.Expected);
    EXPECT_EQ(IsWindow(target), c.Target == TTarget::Live);
    if (c.Expected) {
        // A true answer from PostMessage means queued, not handled, hence the wait. It is an
        // ASSERT because front() needs a non-empty vector.
        ASSERT_TRUE(SpinUntil([&] { return !live.Received.empty(); }));
        EXPECT_EQ(live.Received.front(), (TReceived {c.Msg, 1, 2, true}));
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, PostMessageTest, ::testing::ValuesIn(kPostCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(MessagesTest, PostedMessagesArriveInOrderWithFullWidthParameters) {
    TRecordingReceiver receiver;
    // All bits set, and a negative value below: a parameter cut to fewer bits or stripped of its
    // sign on the way would no longer compare equal.
    const WPARAM bigWParam = ~WPARAM(0);
    const LPARAM negativeLParam = -2;
    std::vector<TReceived> expected;
    for (UINT i = 0; i < 5; ++i) {
        ASSERT_TRUE(PostMessage(receiver.Receiver->Handle(), WM_APP + i, bigWParam - i, negativeLParam - i));
        expected.push_back({WM_APP + i, bigWParam - i, negativeLParam - static_cast<LPARAM>(i), true});
    }
    // Waits for all five before comparing, so the vector comparison checks order as well as
    // content.
    ASSERT_TRUE(SpinUntil([&] { return receiver.Received.size() == expected.size(); }));
    EXPECT_EQ(receiver.Received, expected);
}

TEST(MessagesTest, MessagesQueuedForAReceiverThatIsDestroyedAreDropped) {
    int delivered = 0;
    auto receiver = std::make_unique<TMessageReceiver>([&](UINT, WPARAM, LPARAM) -> LRESULT {
        ++delivered;
        return 0;
    });
    const HWND handle = receiver->Handle();
    ASSERT_TRUE(PostMessage(handle, WM_APP, 0, 0));
    receiver.reset();
    // Flushes the queue by hand. Without this, delivered would be 0 simply because nothing had
    // been processed yet.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(delivered, 0);
    EXPECT_FALSE(PostMessage(handle, WM_APP, 0, 0));
    EXPECT_EQ(SendMessage(handle, WM_APP, 0, 0), 0);
}

TEST(MessagesTest, HandlesAreNotReusedForNewReceivers) {
    HWND first = 0;
    {
        TRecordingReceiver gone;
        first = gone.Receiver->Handle();
    }
    // Created after gone has died, when a freed handle value would be free to come back. A reused
    // value would let a stale handle reach the wrong receiver.
    TRecordingReceiver next;
    EXPECT_NE(first, 0u);
    EXPECT_NE(next.Receiver->Handle(), first);
}

TEST(MessagesTest, SendMessageOnTheReceiversThreadCallsTheHandlerAtOnce) {
    TRecordingReceiver receiver;
    // No events are processed between this call and the checks, so the handler must have run
    // inside SendMessage.
    EXPECT_EQ(SendMessage(receiver.Receiver->Handle(), WM_USER + 5, 4, 2), 42);
    ASSERT_EQ(receiver.Received.size(), 1u);
    EXPECT_EQ(receiver.Received.front(), (TReceived {WM_USER + 5, 4, 2, true}));
}

TEST(MessagesTest, SendMessageFromAWorkerReturnsTheResultOfTheGuiThreadsHandler) {
    TRecordingReceiver receiver;
    const HWND handle = receiver.Receiver->Handle();
    LRESULT result = 0;
    // The worker writes result, and the test reads it after the wait has succeeded, so the two
    // accesses cannot overlap.
    TLambdaThread worker([&] { result = SendMessage(handle, WM_APP + 7, 12, 3); });
    worker.Start();
    // The GUI thread's wait serves the worker's call, so this cannot deadlock.
    ASSERT_TRUE(worker.WaitFor(30000));
    EXPECT_EQ(result, 123);
    ASSERT_EQ(receiver.Received.size(), 1u);
    EXPECT_TRUE(receiver.Received.front().OnReceiverThread);
}

TEST(MessagesTest, SendMessageToAReceiverOnAnotherThreadCarriesCopyData) {
    QThread thread;
    thread.start();
    QByteArray seen;
    bool onReceiverThread = false;
    // A plain pointer, because the receiver is deleted on its own thread through deleteLater
    // instead of by this scope.
    auto* receiver = new TMessageReceiver([&](UINT aMsg, WPARAM, LPARAM aLParam) -> LRESULT {
        if (aMsg != WM_COPYDATA)
            return -1;
        onReceiverThread = QThread::currentThread() != QCoreApplication::instance()->thread();
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(aLParam);
        // Copies the bytes: the structure and its buffer belong to the sender, whose blocked
        // SendMessage call keeps them in place while the handler runs.
        seen = QByteArray(static_cast<const char*>(data->lpData), static_cast<qsizetype>(data->cbData));
        return static_cast<LRESULT>(data->dwData);
    });
    // Must be called from the thread the receiver currently belongs to, which is this one.
    receiver->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, receiver, &QObject::deleteLater);

    QByteArray text("first\rsecond");
    COPYDATASTRUCT data;
    data.dwData = 0xCACACACA;
    data.cbData = static_cast<DWORD>(text.size());
    data.lpData = text.data();
    EXPECT_EQ(SendMessage(receiver->Handle(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)),
              static_cast<LRESULT>(0xCACACACA));
    EXPECT_EQ(seen, text);
    EXPECT_TRUE(onReceiverThread);
    thread.quit();
    // The handler writes to locals of this test, so the thread has to be finished before they go
    // out of scope.
    ASSERT_TRUE(thread.wait());
}

} // namespace
