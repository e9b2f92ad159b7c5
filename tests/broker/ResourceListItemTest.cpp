/*
 * Checks how a queue entry stands between a worker thread and the resource element it wraps. Each
 * test builds an element, wraps it in an entry, calls one of the entry's hand-back or query
 * methods, then reads the effect from the element, the entry and a fake hub. The hub replaces the
 * real queues: it records elements put back for fetching, elements queued for processing and
 * bodies sent to the disk cache. The entry keeps its own queue status apart from the element's
 * load status, so many tests check both. Elements are declared before their entries because an
 * entry is built on a pointer to its element.
 */
#include "broker/dispatch/ResourceListItem.h"

#include <string>

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include "FakeQueuedElement.h"
#include "core/DocumentRecords.h"
#include "core/tables/GlobalLookupLists.h"
#include "core/EmailConfig.h"
#include "resources/CacheControl.h"
#include "resources/EmailCheckerResourceElement.h"
#include "resources/ImageResourceElement.h"
#include "resources/NNTPArticleResourceElement.h"
#include "resources/NNTPHeadersResourceElement.h"
#include "resources/NNTPPostResourceElement.h"
#include "resources/NewsgroupCheckerResourceElement.h"
#include "resources/TextResourceElement.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"

using namespace Qt::StringLiterals;

namespace {

// One row for CheckStatus. The flags default to false, so a row names only what should come out
// true; the last two rows name none and therefore expect a refusal.
struct TCheckCase {
    const char* Name;
    uint8_t Before;
    bool Taken = false;
    bool RetryCompr = false;
    bool RetryTimeout = false;
};

const TCheckCase CheckCases[] = {
    {.Name = "Queued", .Before = TResourceListItem::Queued, .Taken = true},
    {.Name = "AfterDecompressionFailure",
     .Before = TResourceListItem::RetryAfterDecompressionFailure,
     .Taken = true,
     .RetryCompr = true},
    {.Name = "AfterTimeout",
     .Before = TResourceListItem::RetryAfterTimeout,
     .Taken = true,
     .RetryTimeout = true},
    {.Name = "LoginAnswered", .Before = TResourceListItem::WaitingForLogin, .Taken = true},
    {.Name = "AlreadyTaken", .Before = TResourceListItem::Taken},
    {.Name = "Finished", .Before = TResourceListItem::Finished},
};

// CheckStatus is how an entry is claimed: it returns true and moves the entry to Taken only from a
// waiting state. Taken overwrites the status that held the reason for a retry, so that reason has
// to survive in RetryCompr or RetryTimeout. RetryAfterTimeout, for example, ends as Taken with
// RetryTimeout true and RetryCompr false.
TEST(ResourceListItem, CheckStatusTakesOnlyWaitingEntries) {
    for (const TCheckCase& c : CheckCases) {
        SCOPED_TRACE(c.Name);
        TFakeQueuedElement element(7, 2);
        TResourceListItem item(&element, 1);
        item.SetStatus(c.Before);
        // This call changes the entry, so it must come before the three reads below, which look at
        // what it left behind.
        EXPECT_EQ(item.CheckStatus(), c.Taken);
        // A refused entry keeps its status: Finished stays Finished and cannot be claimed again by
        // asking.
        EXPECT_EQ(item.Status(), c.Taken ? TResourceListItem::Taken : c.Before);
        EXPECT_EQ(item.RetryCompr(), c.RetryCompr);
        EXPECT_EQ(item.RetryTimeout(), c.RetryTimeout);
    }
}

// The entry's number, the element's number and the priority are all different here (5, 42 and 3),
// so an accessor that returned the wrong one would show up.
TEST(ResourceListItem, TakesIdentityFromTheElement) {
    TFakeQueuedElement element(42, 3);
    element.SetURI(u"http://h.example/a"_s);
    const TResourceListItem item(&element, 5);
    EXPECT_EQ(item.ID(), 5);
    EXPECT_EQ(item.ResourceID(), 42);
    EXPECT_EQ(item.DownloadPriority(), 3);
    EXPECT_EQ(item.StringValue(), element.URI().URI());
    EXPECT_EQ(item.Status(), TResourceListItem::Queued);
}

// The two reasons, besides none, for which an entry's element must no longer be touched. Each is
// set through its own method of the entry.
enum class TUnwanted { None, Stopping, RemovalMark };

struct THandBackCase {
    const char* Name;
    TUnwanted Unwanted;
};

const THandBackCase HandBackCases[] = {
    {"Wanted", TUnwanted::None},
    {"Stopping", TUnwanted::Stopping},
    {"MarkedForRemoval", TUnwanted::RemovalMark},
};

// An entry that is stopping or marked for removal still becomes Finished when the worker hands it
// back, so the queue can move on, but its element gets no status, no text and no completion.
TEST(ResourceListItem, HandBackTouchesOnlyWantedElementsButAlwaysSetsTheQueueStatus) {
    for (const THandBackCase& c : HandBackCases) {
        SCOPED_TRACE(c.Name);
        TFakeQueuedElement element(1, 2);
        // A status other than the one handed back is needed here; otherwise an untouched element
        // could not be told from an updated one.
        element.SetStatus(TResourceElement::LOADING);
        TResourceListItem item(&element, 1);
        // Both setters run in every row, with false where the row is not about them, so each
        // refusal comes from one mark alone.
        item.SetStopping(c.Unwanted == TUnwanted::Stopping);
        item.SetRemovalMark(c.Unwanted == TUnwanted::RemovalMark);
        item.SetResourceInfo(u"refused"_s, TResourceElement::DOWNLOAD_ERROR, TResourceListItem::Finished);
        const bool wanted = c.Unwanted == TUnwanted::None;
        EXPECT_EQ(item.Status(), TResourceListItem::Finished);
        EXPECT_EQ(element.Status(), wanted ? TResourceElement::DOWNLOAD_ERROR : TResourceElement::LOADING);
        EXPECT_EQ(element.ResponseText(), wanted ? u"refused"_s : QString());
        EXPECT_EQ(element.Completions, wanted ? 1 : 0);
        // Filled beforehand to show that a refused query leaves the caller's variable as it was,
        // instead of clearing it.
        QString host = u"kept"_s;
        EXPECT_EQ(item.GetResourceHost(host), wanted);
        if (!wanted) {
            EXPECT_EQ(host, u"kept"_s);
        }
    }
}

// This hand-back carries only a status, and the status picks the destination: IDLE puts the
// element back for fetching, PROCESSING puts it on the task list. Both halves share one hub, so
// the last check also proves that the second hand-back added nothing to the first list.
TEST(ResourceListItem, StatusOnlyHandBackRequeuesIdleAndProcessesProcessing) {
    TFakeChildThreadHub hub;
    TFakeQueuedElement idle(1, 2);
    TResourceListItem idleItem(&idle, 1);
    idleItem.SetResourceInfo(&hub, TResourceElement::IDLE, TResourceListItem::Finished);
    EXPECT_EQ(hub.Requeued, std::vector<TResourceElement*> {&idle});
    EXPECT_TRUE(hub.Tasks.empty());

    TFakeQueuedElement processing(2, 2);
    TResourceListItem processingItem(&processing, 2);
    processingItem.SetResourceInfo(&hub, TResourceElement::PROCESSING, TResourceListItem::Finished);
    // Has to stop the test on failure, because front() on an empty container is undefined.
    ASSERT_EQ(hub.Tasks.size(), 1U);
    EXPECT_EQ(hub.Tasks.front(), &processing);
    EXPECT_EQ(processing.Status(), TResourceElement::PROCESSING);
    EXPECT_EQ(hub.Requeued.size(), 1U) << "an element handed on for processing is not fetched again";
}

// A body without server information takes the same route as one with it: it is stored in the
// element first, the element becomes PROCESSING, and one task is queued.
TEST(ResourceListItem, NewBodyIsStoredAndQueuedForProcessing) {
    TFakeChildThreadHub hub;
    TFakeQueuedElement element(1, 2);
    TResourceListItem item(&element, 1);
    item.SetResourceInfo(QByteArray("body"), &hub, TResourceListItem::Finished, false);
    EXPECT_EQ(element.Status(), TResourceElement::PROCESSING);
    QByteArray stored;
    // Reads the body back out of the element, which shows that it was stored there and not merely
    // passed to the hub.
    ASSERT_TRUE(element.SaveToStream(stored));
    EXPECT_EQ(stored, QByteArray("body"));
    EXPECT_EQ(hub.Tasks.size(), 1U);
}

// Storing on disk is an extra step beside processing. With a cache size of 0 nothing is stored,
// yet the element still gets its headers, its PROCESSING status and its one task.
TEST(ResourceListItem, HTTPBodyGoesToDiskCacheOnlyWhenTheCacheIsOn) {
    const struct {
        const char* Name;
        int64_t CacheSize;
        size_t Stored;
    } cases[] = {{"CacheOff", 0, 0}, {"CacheOn", 1000000, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFakeChildThreadHub hub;
        hub.CacheSize = c.CacheSize;
        // Site icons are kept whatever their headers say.
        TImageResourceElement element(1, false);
        element.SetIsFavIcon(true);
        TResourceListItem item(&element, 1);
        THTTPResourceInfo info;
        info.ContentType = u"image/png"_s;
        info.ETag = u"\"v1\""_s;
        // Travels to the element through the information record, like the ETag; both are read back
        // below.
        info.ThreadStatus = 3;
        item.SetResourceInfo(QByteArray("png"), &hub, TResourceListItem::Finished, false, false, info);
        EXPECT_EQ(element.Status(), TResourceElement::PROCESSING);
        EXPECT_EQ(element.ETag(), u"\"v1\""_s);
        EXPECT_EQ(element.ThreadStatus(), 3U);
        EXPECT_EQ(hub.Tasks.size(), 1U);
        EXPECT_EQ(hub.Stored.size(), c.Stored);
    }
}

// A page the worker made for a failure is shown but never kept: it would come back from the cache
// as the server's answer, without its decoded mark.
TEST(ResourceListItem, LocallyMadePageIsHandedOnButNotStored) {
    const struct {
        const char* Name;
        bool AlreadyDecoded;
        size_t Stored;
    } cases[] = {{"ServerPage", false, 1}, {"LocalErrorPage", true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFakeChildThreadHub hub;
        // The cache is on in both rows, so the different store counts can come only from the
        // already-decoded flag.
        hub.CacheSize = 1000000;
        TTextResourceElement element(1);
        element.SetStatus(TResourceElement::LOADING);
        TResourceListItem item(&element, 1);
        THTTPResourceInfo info;
        info.ContentType = u"text/html"_s;
        info.CharSet = u"iso-8859-1"_s;
        // Gives the page an hour of freshness, so its headers allow caching. Without that, the row
        // that expects no store would prove nothing.
        info.CacheControl = u"max-age=3600"_s;
        item.SetResourceInfo(QByteArray("<p>page</p>"), &hub, TResourceListItem::Finished, false,
                             c.AlreadyDecoded, info);
        EXPECT_TRUE(element.IsCacheableOnDisk()) << "the headers alone would let it be kept";
        EXPECT_EQ(element.Status(), TResourceElement::PROCESSING);
        // The mark must reach the element along with the body, because processing happens later
        // and has only the element to go by.
        EXPECT_EQ(element.AlreadyDecoded(), c.AlreadyDecoded);
        ASSERT_EQ(hub.Tasks.size(), 1U);
        EXPECT_EQ(hub.Tasks.front(), &element);
        EXPECT_EQ(hub.Stored.size(), c.Stored);
        EXPECT_EQ(item.Status(), TResourceListItem::Finished);
    }
}

// The server's details must arrive on the element whether the body is new or belongs to a
// revalidated disk-cache entry, since both of these paths lead to processing.
TEST(ResourceListItem, TextTakesTheServersInformation) {
    const struct {
        const char* Name;
        bool CacheCopy;
    } cases[] = {{"NewBody", false}, {"CopyFromTheDiskCache", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFakeChildThreadHub hub;
        // Declared before the element that may receive its address, so it is destroyed after that
        // element.
        TTextResourceElement old(1);
        ASSERT_TRUE(old.LoadFromStream(QByteArray("<p>old</p>")));
        old.SetHasContents(true);
        TTextResourceElement element(2);
        element.SetStatus(TResourceElement::LOADING);
        if (c.CacheCopy) {
            // The copy of a disk-cache entry is revalidated and processed again.
            old.SetIsCacheCopy(true);
            element.SetOldResElement(&old);
        }
        TResourceListItem item(&element, 1);
        THTTPResourceInfo info;
        info.ContentType = u"text/html"_s;
        info.CharSet = u"utf-8"_s;
        info.ServerInfo.SoftwareName = u"fetch-peer"_s;
        info.ServerInfo.ResponseText = u"HTTP/1.0 200 OK"_s;
        info.ServerInfo.ResponseCode = 200;
        // Holds the minor version: 0 comes out as "HTTP v1.0" in the text below.
        info.ServerInfo.ProtocolVersion = 0;
        info.ServerInfo.KeepAlive = true;
        item.SetResourceInfo(QByteArray("<p>page</p>"), &hub, TResourceListItem::Finished, c.CacheCopy, false,
                             info);
        EXPECT_EQ(element.ServerInfo.ResponseCode, 200);
        // The text has one "name : value" pair a line, with CRLF between lines and none after the
        // last. The charset line comes from the record's CharSet, while the others come from its
        // ServerInfo part.
        EXPECT_EQ(element.ServerInfoStr(), u"Server : fetch-peer\r\nResponse : HTTP/1.0 200 OK\r\n"
                                           u"Protocol : HTTP v1.0\r\nKeepAlive : True\r\nCharset : utf-8"_s);
    }
}

// A 304 describes the kept body: the headers it carries replace the kept ones, the others stay, and
// the copy is aged from this exchange, not from the one that first fetched it.
TEST(ResourceListItem, NotModifiedRefreshesTheHeadersOfTheKeptCopy) {
    constexpr TDateTime Day = 1.0;
    // Dates here count in days, so a second is 1/86400 of one. Whole and half days are exact in
    // binary floating point, which lets the header dates be compared for equality; this fraction
    // is used only for the request time and the freshness check.
    constexpr TDateTime Second = 1.0 / 86400;
    constexpr TDateTime Now = 45366.5; // 2024-03-15 12:00:00
    // Leaves out the content type and charset on purpose. The rows that use it expect the kept
    // "text/html" and "iso-8859-1" to stay while everything else is replaced.
    const THTTPResourceInfo everyHeader = {.LastModified = Now - 2 * Day,
                                           .ETag = u"\"v2\""_s,
                                           .Expires = Now + Day,
                                           .CacheControl = u"max-age=3600"_s,
                                           .Date = Now};
    THTTPResourceInfo withType = everyHeader;
    withType.ContentType = u"text/plain"_s;
    withType.CharSet = u"utf-8"_s;
    // Answer holds the headers the 304 brings; the members after it are what the element should
    // show once they are merged with those of the kept copy. MaxAge is in seconds.
    const struct {
        const char* Name;
        bool DiskCopy;
        THTTPResourceInfo Answer;
        const char* ETag;
        TDateTime LastModified;
        TDateTime Expires;
        int32_t MaxAge;
        const char* ContentType;
        const char* CharSet;
    } cases[] = {
        {"DiskCopyKeepsTheHeadersLeftOut",
         true,
         {.Date = Now},
         "\"v1\"",
         Now - 30 * Day,
         Now - Day,
         60,
         "text/html",
         "iso-8859-1"},
        {"DiskCopyTakesTheHeadersGiven", true, everyHeader, "\"v2\"", Now - 2 * Day, Now + Day, 3600,
         "text/html", "iso-8859-1"},
        {"DiskCopyTakesAGivenType", true, withType, "\"v2\"", Now - 2 * Day, Now + Day, 3600, "text/plain",
         "utf-8"},
        {"MemoryCopyKeepsTheHeadersLeftOut",
         false,
         {.Date = Now},
         "\"v1\"",
         Now - 30 * Day,
         Now - Day,
         60,
         "text/html",
         "iso-8859-1"},
        {"MemoryCopyTakesTheHeadersGiven", false, everyHeader, "\"v2\"", Now - 2 * Day, Now + Day, 3600,
         "text/html", "iso-8859-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFakeChildThreadHub hub;
        TTextResourceElement old(1);
        ASSERT_TRUE(old.LoadFromStream(QByteArray("<p>old</p>")));
        old.SetHasContents(true);
        // Decides between the two paths: a copy from disk is processed again, one from memory goes
        // straight to OK.
        old.SetIsCacheCopy(c.DiskCopy);
        old.SetContentType(u"text/html"_s);
        old.SetCharSet(u"iso-8859-1"_s);
        old.SetLastModified(Now - 30 * Day);
        old.SetETag(u"\"v1\""_s);
        // The kept copy is stale by its own headers: it expired a day ago, and its 60 seconds of
        // max-age ran out long before its two-day-old dates.
        old.SetExpires(Now - Day);
        old.SetCacheControl(u"max-age=60"_s);
        old.SetDate(Now - 2 * Day);
        old.SetRequestTime(Now - 2 * Day);
        old.SetResponseTime(Now - 2 * Day);
        TTextResourceElement element(2);
        element.SetStatus(TResourceElement::LOADING);
        element.SetOldResElement(&old);
        // The request left one second before the answer came. These times belong to the new
        // exchange and must not be replaced by those of the kept copy.
        element.SetRequestTime(Now - Second);
        element.SetResponseTime(Now);
        TResourceListItem item(&element, 1);
        // The body is empty because a 304 has none; the first flag says that the kept body is to
        // be used.
        item.SetResourceInfo(QByteArray(), &hub, TResourceListItem::Finished, true, false, c.Answer);
        EXPECT_EQ(element.ContentType(), QString::fromLatin1(c.ContentType));
        EXPECT_EQ(element.CharSet(), QString::fromLatin1(c.CharSet))
            << "the kept text would be decoded in another charset";
        EXPECT_EQ(element.ETag(), QString::fromLatin1(c.ETag));
        EXPECT_EQ(element.LastModified(), c.LastModified);
        EXPECT_EQ(element.Expires(), c.Expires);
        EXPECT_EQ(element.CacheControl().cc_Max_Age(), c.MaxAge);
        EXPECT_EQ(element.Date(), Now);
        EXPECT_EQ(element.ResponseTime(), Now);
        // Ten seconds is under the shortest max-age in the table, 60. Aged from the old dates, the
        // copy would be about 172810 seconds old and stale even with 3600. In the rows that keep
        // the old Expires, which is already past, the result also depends on max-age taking
        // precedence over it.
        EXPECT_TRUE(element.ResponseIsFresh(Now + 10 * Second));
        // Only a disk copy is processed again; a copy from memory is ready as it is.
        EXPECT_EQ(element.Status(), c.DiskCopy ? TResourceElement::PROCESSING : TResourceElement::OK);
        EXPECT_EQ(hub.Tasks.size(), c.DiskCopy ? 1U : 0U);
    }
}

// The limit counts accepted redirects. A refused one changes neither the count nor the base
// address.
TEST(ResourceListItem, TenthRedirectAcceptedEleventhRefused) {
    // Redirect targets resolve only once the scheme table exists.
    const TScopedLookupLists tables;
    TFakeQueuedElement element(1, 2);
    element.SetURI(u"http://h.example/start"_s);
    TResourceListItem item(&element, 1);
    // Counts from 1 so that the number in the address equals the redirect count: the last accepted
    // target is r10.
    for (int i = 1; i <= TResourceListItem::MaxRedirects; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(item.IncResourceRedirectCount(u"http://h.example/r%1"_s.arg(i), false));
    }
    EXPECT_FALSE(item.IncResourceRedirectCount(u"http://h.example/r11"_s, false));
    EXPECT_EQ(element.RedirectCount(), TResourceListItem::MaxRedirects);
    // Still the tenth target, which shows that the refused r11 was not taken over.
    EXPECT_EQ(element.BaseURIStr(), u"http://h.example/r10"_s);
}

// A safety net for a worker that ends without handing anything back. It fails the element only if
// that is still LOADING, and finishes the entry in every case, so an element already OK or
// PROCESSING keeps its result and gets no second completion.
TEST(ResourceListItem, UnfinishedFetchIsFailedAndFinishedOnesLeftAlone) {
    const struct {
        const char* Name;
        uint8_t Before;
        uint8_t After;
        int Completions;
    } cases[] = {
        {"Loading", TResourceElement::LOADING, TResourceElement::DOWNLOAD_ERROR, 1},
        {"AlreadyOK", TResourceElement::OK, TResourceElement::OK, 0},
        {"BeingProcessed", TResourceElement::PROCESSING, TResourceElement::PROCESSING, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFakeQueuedElement element(1, 2);
        element.SetStatus(c.Before);
        TResourceListItem item(&element, 1);
        item.FailUnfinishedFetch();
        EXPECT_EQ(element.Status(), c.After);
        EXPECT_EQ(element.Completions, c.Completions);
        EXPECT_EQ(item.Status(), TResourceListItem::Finished);
    }
}

// Each query answers only if the wrapped element is of the matching kind, and reports that through
// its return value. The output variables are shared between the calls, so a later call overwrites
// what an earlier one wrote.
TEST(ResourceListItem, MailAndNewsAccessorsAnswerOnlyForTheirKind) {
    const TScopedLookupLists tables;
    TEmailConfig account;
    account.ID = 4;
    account.Incoming.host = u"mail.example.test"_s;
    TEmailCheckerResourceElement mail(1);
    mail.SetConfig(account);
    mail.SetConfigCheck(true);
    TNNTPHeadersResourceElement headers(2);
    headers.SetURI(u"nntp://news.example.test/test.one"_s);
    headers.SetNewsgroupID(9);
    headers.SetMustRefresh(true);
    TNNTPArticleResourceElement article(3);
    // The message ID is percent-encoded in the address: %3C, %40 and %3E stand for "<", "@" and
    // ">", and the query must return it decoded.
    article.SetURI(u"nntp://news.example.test/test.two/%3Cm1%40example.test%3E"_s);
    TNNTPPostResourceElement post(4);
    post.SetURI(u"nntp://news.example.test/test.one"_s);
    TNewsgroupCheckerResourceElement checker(5);
    checker.SetURI(u"nntp://news.example.test/test.one"_s);

    TResourceListItem mailItem(&mail, 1);
    TEmailConfig copy;
    bool configCheck = false;
    ASSERT_TRUE(mailItem.GetResourceEmailConfig(copy));
    EXPECT_EQ(copy.ID, 4);
    ASSERT_TRUE(mailItem.GetResourceEmailConfigCheck(configCheck));
    EXPECT_TRUE(configCheck);
    mailItem.SetResourceNewItems(3);
    EXPECT_EQ(mail.NewItems(), 3U);
    // The element's count is unsigned, so a plain conversion of -5 would turn into a huge number;
    // it has to become 0 first.
    mailItem.SetResourceNewItems(-5);
    EXPECT_EQ(mail.NewItems(), 0U) << "a count is never negative";

    TResourceListItem headersItem(&headers, 2);
    QString host;
    QString group;
    int32_t groupID = 0;
    bool mustRefresh = false;
    EXPECT_FALSE(headersItem.GetResourceEmailConfig(copy)) << "not a mail request";
    ASSERT_TRUE(headersItem.GetResourceNNTPHeadersInfo(host, group, groupID, mustRefresh));
    EXPECT_EQ(host, u"news.example.test"_s);
    EXPECT_EQ(group, u"test.one"_s);
    EXPECT_EQ(groupID, 9);
    EXPECT_TRUE(mustRefresh);

    TResourceListItem articleItem(&article, 3);
    QString messageID;
    // Starts at -1 so that the 0 expected below must have been written by the query. This article
    // is named by its message ID, not by a number.
    int64_t number = -1;
    ASSERT_TRUE(articleItem.GetResourceNNTPArticleInfo(host, group, messageID, number));
    EXPECT_EQ(group, u"test.two"_s);
    EXPECT_EQ(messageID, u"<m1@example.test>"_s);
    EXPECT_EQ(number, 0);
    EXPECT_FALSE(articleItem.GetResourceNNTPPostArticleInfo(host, group));
    // Hands the fetched text to the article; the blank line between header and body must come back
    // unchanged.
    articleItem.SetResourceArticle("Subject: a\r\n\r\nb\r\n");
    QByteArray stored;
    ASSERT_TRUE(article.CopyToArticle(stored));
    EXPECT_EQ(stored, "Subject: a\r\n\r\nb\r\n");

    TResourceListItem postItem(&post, 4);
    QByteArray toPost;
    // The same entry is asked again after the article is set, so the answer depends on the
    // element's state at the time of the call.
    EXPECT_FALSE(postItem.CopyResourceArticle(toPost)) << "no article to post yet";
    post.SetArticle("Newsgroups: test.one\r\n\r\nhi\r\n");
    ASSERT_TRUE(postItem.CopyResourceArticle(toPost));
    EXPECT_EQ(toPost, "Newsgroups: test.one\r\n\r\nhi\r\n");

    TResourceListItem checkerItem(&checker, 5);
    // Set to true so that the false expected below must come from the query and not from an
    // earlier value.
    mustRefresh = true;
    ASSERT_TRUE(checkerItem.GetResourceNNTPHeadersInfo(host, group, groupID, mustRefresh));
    EXPECT_FALSE(mustRefresh) << "only a headers request refreshes";
    checkerItem.SetResourceNewItems(17);
    EXPECT_EQ(checker.NewItems(), 17U);

    // The element's kind still matches, so this refusal comes from the stopping mark alone.
    checkerItem.SetStopping(true);
    EXPECT_FALSE(checkerItem.GetResourceNNTPHeadersInfo(host, group, groupID, mustRefresh));
}

} // namespace
