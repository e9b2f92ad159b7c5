#include <limits>

#include <gtest/gtest.h>

#include "FakeURLRequestClient.h"
#include "support/Printers.h"
#include "webtabs/HTTPCEFThread.h"
#include "webtabs/PendingCEFRscItem.h"
#include "webtabs/PendingURLRequestItem.h"
#include "webtabs/PendingURLRequestManager.h"

namespace {

constexpr int32_t FavIcon = TPendingURLRequestItem::rtFavIcon;
const QString IconURI = QStringLiteral("http://example.test/favicon.ico");
const QString PageURI = QStringLiteral("http://example.test/");

// A queue with a client and an icon thread that is never started: the thread only keeps the bodies
// the queue hands it, which is what these tests look at.
class PendingURLRequestManagerTest : public ::testing::Test {
protected:
    void Queue(int32_t aDocID, const QString& aURI = IconURI) {
        ASSERT_TRUE(FQueue.AddItem(aURI, PageURI, PageURI, aDocID, FavIcon));
    }
    [[nodiscard]] QByteArray BodyOf(int32_t aDocID, int32_t aRequestID) {
        TPendingCEFRscItem copy;
        return FThread.CopyToItem(aDocID, aRequestID, copy) ? copy.Stream() : QByteArray("<none>");
    }

    TPendingURLRequestManager FQueue;
    TFakeURLRequestClient FClient;
    THTTPCEFThread FThread {nullptr, 0};
};

} // namespace

TEST_F(PendingURLRequestManagerTest, FetchesOfOneAddressStayApartByTheirRequestHeader) {
    Queue(7);
    Queue(7);
    ASSERT_TRUE(FQueue.CreateAllPendingRequests(&FClient));
    ASSERT_EQ(FClient.Started.size(), 2u);
    const TFakeURLRequest& first = *FClient.Started[0];
    const TFakeURLRequest& second = *FClient.Started[1];
    EXPECT_EQ(first.URI, IconURI);
    EXPECT_EQ(first.Method, "GET");
    EXPECT_EQ(first.Flags, TURLRequestClient::UR_FLAG_ALLOW_STORED_CREDENTIALS);
    EXPECT_FALSE(first.RequestHeader(QStringLiteral("X-Request-ID")).isEmpty());
    EXPECT_NE(first.RequestHeader(QStringLiteral("X-Request-ID")),
              second.RequestHeader(QStringLiteral("X-Request-ID")));

    // Each body lands in its own entry, also when the older fetch answers last.
    ASSERT_TRUE(FQueue.AddData(&second, "BB", 2));
    ASSERT_TRUE(FQueue.AddData(&first, "A", 1));
    ASSERT_TRUE(FQueue.AddData(&second, "b", 1));
    ASSERT_TRUE(FQueue.RequestComplete(&second, &FThread));
    ASSERT_TRUE(FQueue.RequestComplete(&first, &FThread));
    EXPECT_EQ(BodyOf(7, 1), "A");
    EXPECT_EQ(BodyOf(7, 2), "BBb");
}

TEST_F(PendingURLRequestManagerTest, AFetchMadeWithAnotherIdentityIsRefused) {
    Queue(1);
    ASSERT_TRUE(FQueue.CreateAllPendingRequests(&FClient));
    TFakeURLRequest stranger(IconURI, "GET", 0, {{"X-Request-ID", "{00000000-0000-0000-0000-000000000000}"}});
    TFakeURLRequest lowerCase(
        IconURI, "GET", 0,
        {{"X-Request-ID",
          FClient.Started[0]->RequestHeader(QStringLiteral("X-Request-ID")).toLower().toLatin1()}});
    const TFakeURLRequest* const requests[] = {&stranger, &lowerCase, nullptr};
    for (const TFakeURLRequest* request : requests) {
        EXPECT_FALSE(FQueue.AddData(request, "x", 1));
        EXPECT_FALSE(FQueue.RequestComplete(request, &FThread));
    }
    EXPECT_TRUE(FQueue.HasWorkingItems());
}

TEST_F(PendingURLRequestManagerTest, RequestNumbersCountUpAndWrapToOne) {
    struct TCase {
        const char* Name;
        int32_t Before;
        int32_t First;
        int32_t Second;
    };
    const TCase cases[] = {
        {.Name = "from the start", .Before = 0, .First = 1, .Second = 2},
        {.Name = "across the top",
         .Before = std::numeric_limits<int32_t>::max() - 1,
         .First = std::numeric_limits<int32_t>::max(),
         .Second = 1},
        {.Name = "at the top", .Before = std::numeric_limits<int32_t>::max(), .First = 1, .Second = 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPendingURLRequestManager queue;
        TFakeURLRequestClient client;
        queue.SetIDGen(c.Before);
        ASSERT_TRUE(queue.AddItem(IconURI, PageURI, PageURI, 3, FavIcon));
        ASSERT_TRUE(queue.AddItem(IconURI, PageURI, PageURI, 3, FavIcon));
        ASSERT_TRUE(queue.CreateAllPendingRequests(&client));
        ASSERT_EQ(client.Started.size(), 2u);
        // The numbers show through RemoveItem, which needs them exactly.
        for (const auto& request : client.Started) {
            ASSERT_TRUE(queue.AddData(request.get(), "x", 1));
            ASSERT_TRUE(queue.RequestComplete(request.get(), &FThread));
        }
        EXPECT_TRUE(queue.RemoveItem(3, c.Second));
        EXPECT_TRUE(queue.RemoveItem(3, c.First));
        EXPECT_EQ(queue.IDGen(), c.Second);
    }
}

TEST_F(PendingURLRequestManagerTest, WithoutAClientNothingStarts) {
    Queue(1);
    Queue(2);
    EXPECT_FALSE(FQueue.CreateAllPendingRequests(nullptr));
    EXPECT_TRUE(FQueue.HasPendingItems());
    EXPECT_FALSE(FQueue.HasWorkingItems());
    EXPECT_EQ(FQueue.IDGen(), 0);

    FClient.Refuse = true;
    EXPECT_FALSE(FQueue.CreateAllPendingRequests(&FClient));
    EXPECT_TRUE(FQueue.HasPendingItems());
    EXPECT_FALSE(FQueue.HasWorkingItems());

    // A later start with a working client takes the same entries.
    FClient.Refuse = false;
    EXPECT_TRUE(FQueue.CreateAllPendingRequests(&FClient));
    EXPECT_EQ(FClient.Started.size(), 2u);
    EXPECT_FALSE(FQueue.HasPendingItems());
}

// A tab closing with a fetch under way cancels it and waits until nothing counts as working; the
// cancelled fetch's completion must end that wait.
TEST_F(PendingURLRequestManagerTest, ACancelledFetchStopsCountingOnceItsCompletionArrives) {
    Queue(1);
    ASSERT_TRUE(FQueue.CreateAllPendingRequests(&FClient));
    const TFakeURLRequest& request = *FClient.Started[0];

    EXPECT_TRUE(FQueue.CancelAllRequests());
    EXPECT_TRUE(request.Cancelled);
    EXPECT_TRUE(FQueue.HasWorkingItems());
    EXPECT_FALSE(FQueue.CancelAllRequests());

    // Late data and the completion are refused: nothing goes to the thread.
    EXPECT_FALSE(FQueue.AddData(&request, "late", 4));
    EXPECT_FALSE(FQueue.RequestComplete(&request, &FThread));
    EXPECT_EQ(FThread.PendingCount(), 0);
    EXPECT_FALSE(FQueue.HasWorkingItems());
    EXPECT_EQ(FQueue.Count(), 0);
}

TEST_F(PendingURLRequestManagerTest, AFinishedFetchLeavesTheQueueWhenNothingMoreCanComeOfIt) {
    struct TCase {
        const char* Name;
        QByteArray Body;
        bool Success;
        int32_t QueuedAfterCompletion;
        int32_t KeptByThread;
    };
    const TCase cases[] = {
        // Removed later by the tab, once the thread has reported on the body.
        {.Name = "body", .Body = "icon", .Success = true, .QueuedAfterCompletion = 1, .KeptByThread = 1},
        {.Name = "failed with a body",
         .Body = "error page",
         .Success = false,
         .QueuedAfterCompletion = 1,
         .KeptByThread = 1},
        // No message will ever name these, so they go at once.
        {.Name = "empty body", .Body = "", .Success = true, .QueuedAfterCompletion = 0, .KeptByThread = 0},
        {.Name = "failed, empty",
         .Body = "",
         .Success = false,
         .QueuedAfterCompletion = 0,
         .KeptByThread = 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPendingURLRequestManager queue;
        TFakeURLRequestClient client;
        THTTPCEFThread thread(nullptr, 0);
        ASSERT_TRUE(queue.AddItem(IconURI, PageURI, PageURI, 5, FavIcon));
        ASSERT_TRUE(queue.CreateAllPendingRequests(&client));
        TFakeURLRequest& request = *client.Started[0];
        request.Success = c.Success;
        if (!c.Body.isEmpty()) {
            ASSERT_TRUE(queue.AddData(&request, c.Body.constData(), c.Body.size()));
        }
        EXPECT_TRUE(queue.RequestComplete(&request, &thread));
        EXPECT_EQ(queue.Count(), c.QueuedAfterCompletion);
        EXPECT_EQ(thread.PendingCount(), c.KeptByThread);
        EXPECT_FALSE(queue.HasWorkingItems());
        // A second completion of the same fetch finds no working entry.
        EXPECT_FALSE(queue.RequestComplete(&request, &thread));
    }
}

TEST_F(PendingURLRequestManagerTest, RemoveItemTakesOnlyAFinishedEntryWithBothNumbers) {
    Queue(5); // request 1: completed below
    Queue(5); // request 2: stays working
    ASSERT_TRUE(FQueue.CreateAllPendingRequests(&FClient));
    Queue(5); // waiting, number 0
    ASSERT_TRUE(FQueue.AddData(FClient.Started[0].get(), "x", 1));
    ASSERT_TRUE(FQueue.RequestComplete(FClient.Started[0].get(), &FThread));

    struct TCase {
        const char* Name;
        int32_t DocID;
        int32_t RequestID;
        bool Removed;
    };
    const TCase cases[] = {
        {.Name = "other document", .DocID = 6, .RequestID = 1, .Removed = false},
        {.Name = "other number", .DocID = 5, .RequestID = 3, .Removed = false},
        {.Name = "working entry", .DocID = 5, .RequestID = 2, .Removed = false},
        {.Name = "waiting entry", .DocID = 5, .RequestID = 0, .Removed = false},
        {.Name = "completed entry", .DocID = 5, .RequestID = 1, .Removed = true},
        {.Name = "completed entry again", .DocID = 5, .RequestID = 1, .Removed = false},
    };
    int32_t count = 3;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(FQueue.RemoveItem(c.DocID, c.RequestID), c.Removed);
        count -= c.Removed ? 1 : 0;
        EXPECT_EQ(FQueue.Count(), count);
    }
}
