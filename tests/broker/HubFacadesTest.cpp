// The hub's facades to the browser stores, driven through a real hub whose real store threads keep
// their files in a temporary folder; the same table runs against a hub without stores and one whose
// stores could not open their files.
#include "broker/hub/DownloadManager.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FakeMainWindowCore.h"
#include "broker/hub/BrokerMessages.h"
#include "broker/hub/HubThreads.h"
#include "core/DataFolder.h"
#include "core/URI.h"
#include "core/text/DateUtils.h"
#include "platform/base/MessageReceiver.h"
#include "storage/Bookmark.h"
#include "storage/BookmarkACData.h"
#include "storage/BookmarkList.h"
#include "storage/BookmarkMessages.h"
#include "storage/BrowserCookie.h"
#include "storage/CacheDBThread.h"
#include "storage/DatabaseMessages.h"
#include "storage/FTPBookmark.h"
#include "storage/IRCBookmark.h"
#include "storage/HistoryData.h"
#include "storage/WebDBMessages.h"
#include "storage/WebDBRecords.h"
#include "support/ScopedLookupLists.h"
#include "support/SelectedHubThreadFactory.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

// The stores behind the facades.
bool FacadeStore(THubThread aThread) {
    // These eight cases, FacadeStoreCount and the list of blocked files in THubUnderTest belong
    // together. A store added here alone would start normally in the Failed setup and break its
    // count.
    switch (aThread) {
    case THubThread::htBookmarksStore:
    case THubThread::htFTPBookmarksStore:
    case THubThread::htIRCBookmarksStore:
    case THubThread::htCacheStore:
    case THubThread::htCookiesStore:
    case THubThread::htWebStore:
    case THubThread::htContactsStore:
    case THubThread::htSignaturesStore:
        return true;
    default:
        return false;
    }
}

// The wait for failures compares with this number exactly. If it is too high the wait can't
// succeed, and if it is too low the wait may end before the last store has failed.
constexpr int FacadeStoreCount = 8;

// Running opens real files, Missing creates none of the stores, and Failed creates all of them but
// blocks their files.
enum class TStores { Running, Missing, Failed };

// The program's threads for the wanted components; their start-up reports go to the hub through a
// relay that also counts the failures and wakes the test's event loop for each.
class TCountingThreadFactory final : public THubThreadFactory, private TDownloadManagerServices {
public:
    TCountingThreadFactory(const TDataFolder& aDataFolder, TStoredPasswordKeys aKeys,
                           TSelectedHubThreadFactory::TWanted aWanted)
        : FThreads(aDataFolder, std::move(aKeys), std::move(aWanted)) {}

    [[nodiscard]] std::unique_ptr<plat::TThread> CreateThread(THubThread aThread,
                                                              TDownloadManagerServices& aServices) override {
        // Stored before the thread exists, because a started thread may report at once through
        // this relay. The thread is given the relay in place of the hub, which is how its reports
        // can be counted.
        FHub = &aServices;
        return FThreads.CreateThread(aThread, *this);
    }
    // Passed on unchanged, since the relay itself leaves out no component.
    [[nodiscard]] uint32_t UnreportedComponents() const override { return FThreads.UnreportedComponents(); }
    [[nodiscard]] int Failures() const { return FFailures; }

private:
    // The order matters: the hub hears of the result first, then the failure is counted, then the
    // event loop is woken. A test that sees the eighth failure therefore knows that the hub has
    // been told of all eight.
    void NextStatus(uint32_t aInitThread, bool aOK) override {
        FHub.load()->NextStatus(aInitThread, aOK);
        if (!aOK)
            ++FFailures;
        // The empty call does nothing but give the application's event loop an event. It is
        // queued, so it runs on the application object's thread and not on the reporting one, and
        // it comes after the count so that the woken wait sees the new value.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
    }
    void SendDMMessage(uint32_t aMsg, uint32_t aWParam, int32_t aLParam) override {
        FHub.load()->SendDMMessage(aMsg, aWParam, aLParam);
    }
    [[nodiscard]] uint32_t GetNextResourceID() override { return FHub.load()->GetNextResourceID(); }

    TSelectedHubThreadFactory FThreads;
    // Atomic because it is written where the hub asks for a thread and read by threads already
    // running. It is null only until the first CreateThread.
    std::atomic<TDownloadManagerServices*> FHub {nullptr};
    std::atomic<int> FFailures {0};
};

// One hub on a data folder of its own.
class THubUnderTest {
public:
    // Sets up the folders, then any blocked files, then the hub, and returns once the start-up has
    // ended or the wait has given up. A constructor can't use the fatal ASSERT macros, so the
    // outcome goes into Started and each test has to check it.
    explicit THubUnderTest(TStores aStores) {
        TInstallationEnvironment environment;
        environment.ProgramFolder = FProgram.path();
        environment.LocalAppDataFolder = FData.path();
        FFolder = std::make_unique<TDataFolder>(environment);
        const QString folder = FFolder->GetAppDataFolder();
        (void)QDir().mkpath(folder);
        // Done before the hub starts any thread, as a store could otherwise create its file first.
        // The names are appended without a separator, so the folder path has to end with one.
        if (aStores == TStores::Failed) {
            // A folder where a store wants its file: no store can open it.
            for (const QString& file :
                 {u"bookmarks.db"_s, u"ftpbookmarks.db"_s, u"ircbookmarks.db"_s, u"cache.db"_s,
                  u"cookies.db"_s, u"web.db"_s, u"contacts.db"_s, u"signatures.db"_s})
                (void)QDir().mkpath(folder + file);
        }
        // The key file is placed in the temporary folder too, so a run leaves no key behind and
        // uses none that belongs to the user.
        TStoredPasswordKeys keys;
        keys.Mode = FFolder->Mode();
        keys.ProtectionKeyFile = FData.filePath(u"protection.key"_s);
        // aStores is captured by value because the factory takes the predicate over and can call
        // it after this constructor has returned. Failed wants the same stores as Running, since a
        // store has to be started before it can fail.
        auto wanted = [aStores](THubThread aThread) {
            return aStores != TStores::Missing && FacadeStore(aThread);
        };
        auto factory = std::make_unique<TCountingThreadFactory>(*FFolder, keys, wanted);
        // The pointer is taken before the factory moves into the hub. The hub owns it from then
        // on, so FFactory must not be used after Hub is gone.
        FFactory = factory.get();
        Hub = std::make_unique<TDownloadManager>(&Core, std::move(factory),
                                                 TDownloadManager::TLifecycleConfig {});
        Hub->AfterCreation();
        // Missing also takes this branch: with no store to wait for, the hub still becomes ready.
        if (aStores != TStores::Failed) {
            Started = Core.WaitFor(TBM_READY);
            return;
        }
        // The hub tells only the first failure; the table needs every store to have failed.
        Started = SpinUntil([&] { return FFactory->Failures() == FacadeStoreCount; });
    }

    // The order of the members matters because they are destroyed from the last to the first: the
    // hub goes before the core it points to, and the temporary folders go last, after the hub that
    // has files open in them.
    QTemporaryDir FProgram;
    QTemporaryDir FData;
    std::unique_ptr<TDataFolder> FFolder;
    TFakeMainWindowCore Core;
    TCountingThreadFactory* FFactory = nullptr;
    std::unique_ptr<TDownloadManager> Hub;
    bool Started = false;
};

// A message as the window received it, kept so that a row can look at it after the call.
struct TReply {
    plat::UINT Msg = 0;
    plat::WPARAM WParam = 0;
    plat::LPARAM LParam = 0;
};

// What a row's call may use: the hub, the window that takes the answers, and a wait for an answer.
class TFacadeContext {
public:
    // One context serves one row. Its window handler and both hub callbacks hold this, so the
    // context can't be copied or moved, and it must detach from the hub before it ends.
    TFacadeContext(TDownloadManager& aHub, bool aStoresRun)
        : Hub(aHub), FStoresRun(aStoresRun),
          FWindow([this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) -> plat::LRESULT {
              // Every message is recorded, also the answers to a row's preparing calls. WaitFor
              // does the choosing later.
              FReplies.push_back({aMsg, aWParam, aLParam});
              return 0;
          }) {
        // The two counters stand in for messages: queued additions and icon links have no window
        // to answer, so the hub's callbacks are the only sign that the store has written them.
        Hub.SetOnRefreshDockedBookmarks([this](TDownloadManager&) { ++FSavedBatches; });
        Hub.SetOnUpdatedFavIcons([this](TDownloadManager&) { ++FSavedFavIconLinks; });
    }
    ~TFacadeContext() {
        // The hub outlives the context, as all rows of a test share it. A callback left in place
        // would write to a destroyed context when a later row saves something.
        Hub.SetOnRefreshDockedBookmarks({});
        Hub.SetOnUpdatedFavIcons({});
        // The list doesn't free its bookmarks by itself. They are released only here, when the
        // row's answer has been waited for and no request should still need them.
        Kept.ClearAndFree();
    }
    TFacadeContext(const TFacadeContext&) = delete;
    TFacadeContext& operator=(const TFacadeContext&) = delete;

    // The address for answers: a facade call given this handle has its reply land in FReplies.
    [[nodiscard]] plat::HWND Handle() const { return FWindow.Handle(); }
    // The first answer aMsg (with that lParam, when given); none at once when no store runs, as
    // then nothing was asked.
    [[nodiscard]] std::optional<TReply> WaitFor(plat::UINT aMsg,
                                                std::optional<int64_t> aLParam = std::nullopt) {
        // Searches from the oldest reply and removes nothing. An answer that came before the wait
        // still counts, but a second wait for the same message finds the first answer again unless
        // an lParam tells them apart.
        const auto found = [&]() -> std::optional<TReply> {
            for (const TReply& reply : FReplies)
                if (reply.Msg == aMsg && (!aLParam || reply.LParam == *aLParam))
                    return reply;
            return std::nullopt;
        };
        // The result of the wait can be ignored, because the search below gives an empty optional
        // after a timeout as well.
        if (FStoresRun)
            (void)SpinUntil([&] { return found().has_value(); });
        return found();
    }

    // Waits until a bookmark store has written what was queued for it, as it tells the hub.
    bool WaitForSavedBatch() {
        // The count starts at 0 for each row, so one report is enough. Without stores this answers
        // false at once instead of waiting for a report that can't come.
        return FStoresRun && SpinUntil([&] { return FSavedBatches > 0; });
    }
    bool WaitForSavedFavIconLinks() {
        return FStoresRun && SpinUntil([&] { return FSavedFavIconLinks > 0; });
    }

    // Whether the root of that kind of store has a child of that name.
    bool RootHasChild(bool (TDownloadManager::*aSelect)(int32_t, std::unique_ptr<TCommonBookmark>&, bool&),
                      int32_t aRootID, const QString& aName) {
        // The member pointer picks the web, FTP or IRC variant, which share one signature. The
        // root arrives as a new object owned by this local, so nothing has to be freed here.
        std::unique_ptr<TCommonBookmark> root;
        bool replaced = false;
        // The pointer is checked too, so a call that succeeds without giving a root counts as not
        // found.
        if (!(Hub.*aSelect)(aRootID, root, replaced) || !root)
            return false;
        for (int32_t i = 0; i < root->FChildren.Count(); ++i)
            if (root->FChildren.Items[i]->FName == aName)
                return true;
        return false;
    }

    // A new web bookmark's id, or 0.
    int32_t NewBookmark(const QString& aURI) {
        // Goes through the direct insert, so the bookmark is in the store when this returns and a
        // row can use it at once, without waiting for a message.
        TBookmark bookmark;
        bookmark.SetURI(aURI);
        bookmark.FName = u"Row bookmark"_s;
        bookmark.FBookmarkType = TCommonBookmark::BOOKMARK_ITEM;
        bookmark.FParentID = Hub.Bookmark_RootBookmarkID();
        // The insert writes the new id into the object, so FID is read only after it has
        // succeeded. Without a store it fails, and the rows built on this helper pass on 0.
        return Hub.Bookmark_InsertBookmark(bookmark) ? bookmark.FID : 0;
    }

    // A cookie for the cookie store.
    void StorePersistentCookie(const QString& aName) {
        auto cookie = std::make_unique<TBrowserCookie>();
        cookie->SetName(aName);
        cookie->SetValue(u"1"_s);
        cookie->SetDomain(u"example.org"_s);
        cookie->SetPath(u"/"_s);
        // Persistence is what sends the cookie to the store. The session cookie in
        // CookiesDeleteEmptiesTheSessionCookiesWithoutAStore differs in this flag and is held
        // without one.
        cookie->SetPersistent(true);
        cookie->SetCreation(UTCNow());
        // The expiry lies ahead of the creation time, so the cookie isn't already out of date when
        // it is stored.
        cookie->SetExpires(UTCNow() + 10);
        Hub.StoreCookie(std::move(cookie));
    }

    // The id of a new saved host, or -1.
    int32_t NewHost(const QString& aHost) {
        (void)Hub.Web_InsertHost(u"https"_s, aHost, 443, QString(), 1, Handle());
        // The insert only answers with a request id, so the host is looked up by its address to
        // learn its row id. That relies on the store handling the two requests in the order they
        // were made.
        const int32_t request = Hub.Web_SelectHost(u"https"_s, aHost, 443, QString(), Handle());
        THostData host;
        // Takes the first WDB_HOST_SELECTED without comparing ids, which holds because a row calls
        // this once and before any other host lookup. With no store running there is no wait, and
        // the result is -1.
        if (!WaitFor(WDB_HOST_SELECTED) || !Hub.Web_CopySelectHostResults(request, host))
            return -1;
        return host.ID;
    }

    TDownloadManager& Hub;
    // Bookmarks handed to a store that must outlive its answer.
    TBookmarkList Kept;

private:
    bool FStoresRun = false;
    int FSavedBatches = 0;
    int FSavedFavIconLinks = 0;
    std::vector<TReply> FReplies;
    // Declared last, so it is built after and destroyed before the reply list that its handler
    // writes to.
    plat::TMessageReceiver FWindow;
};

// A store's request id of 1 or more.
constexpr int64_t RequestID = -1000;
// The store's root bookmark id, 1 or more.
constexpr int64_t RootID = -1001;

// The defaults describe the common row: the call answers true (1), a reply carries wParam 1, and
// the answer without a store is false (0). The special values RequestID, RootID and LParamIsAnswer
// are well below zero, so they can't be confused with 0 or -1, which facades really return.
struct TFacadeRow {
    const char* Name = "";
    // Calls the facade with the row's parameters and answers what it answered.
    std::function<int64_t(TFacadeContext& aContext)> Call;
    // With running stores.
    int64_t Answer = 1;
    // The answer the window gets (0: none), its wParam (1 success, 0 failure) and, when set, its lParam.
    plat::UINT Reply = 0;
    plat::WPARAM ReplyWParam = 1;
    // Left empty, any lParam is accepted. A fixed value such as 7 is compared as it is, and
    // LParamIsAnswer is replaced by what the call returned.
    std::optional<int64_t> ReplyLParam;
    // Without stores, and with stores that failed.
    int64_t Default = 0;
};

// The lParam of the answer is the facade's own answer (a request or search id).
constexpr int64_t LParamIsAnswer = -2000;

// The rows of a test run in this order against one hub, so what a row stores is still there for
// the next ones. Each row therefore uses an address or name of its own. The same calls also run
// without stores, so every row has to cope with failing preparations and end in its Default.
const TFacadeRow kRows[] = {
    // Integrity checks: the store answers DBM_CHECK_DONE.
    {.Name = "Bookmark_FullCheck",
     .Call = [](TFacadeContext& c) -> int64_t { return c.Hub.Bookmark_FullCheck(c.Handle()); },
     .Reply = DBM_CHECK_DONE},
    {.Name = "FTPBookmark_FullCheck",
     .Call = [](TFacadeContext& c) -> int64_t { return c.Hub.FTPBookmark_FullCheck(c.Handle()); },
     .Reply = DBM_CHECK_DONE},
    {.Name = "IRCBookmark_FullCheck",
     .Call = [](TFacadeContext& c) -> int64_t { return c.Hub.IRCBookmark_FullCheck(c.Handle()); },
     .Reply = DBM_CHECK_DONE},
    {.Name = "Cookies_FullCheck",
     .Call = [](TFacadeContext& c) -> int64_t { return c.Hub.Cookies_FullCheck(c.Handle()); },
     .Reply = DBM_CHECK_DONE},
    {.Name = "Cache_FullCheck",
     .Call = [](TFacadeContext& c) -> int64_t { return c.Hub.Cache_FullCheck(c.Handle()); },
     .Reply = DBM_CHECK_DONE},
    {.Name = "Cache_QuickCheck",
     .Call = [](TFacadeContext& c) -> int64_t { return c.Hub.Cache_QuickCheck(c.Handle()); },
     .Reply = DBM_CHECK_DONE},
    {.Name = "Signatures_FullCheck",
     .Call = [](TFacadeContext& c) -> int64_t { return c.Hub.Signatures_FullCheck(c.Handle()); },
     .Reply = DBM_CHECK_DONE},
    {.Name = "Contacts_FullCheck",
     .Call = [](TFacadeContext& c) -> int64_t { return c.Hub.Contacts_FullCheck(c.Handle()); },
     .Reply = DBM_CHECK_DONE},
    // Stores this hub neither runs nor has registered with it: nothing is posted.
    {.Name = "Phishtank_FullCheck",
     .Call = [](TFacadeContext& c) -> int64_t { return c.Hub.Phishtank_FullCheck(c.Handle()); },
     .Answer = 0},
    {.Name = "SafeBrowsing_FullCheck",
     .Call = [](TFacadeContext& c) -> int64_t { return c.Hub.SafeBrowsing_FullCheck(c.Handle()); },
     .Answer = 0},
    {.Name = "Feeds_FullCheck",
     .Call = [](TFacadeContext& c) -> int64_t { return c.Hub.Feeds_FullCheck(c.Handle()); },
     .Answer = 0},
    {.Name = "EMAIL_FullCheck",
     .Call = [](TFacadeContext& c) -> int64_t { return c.Hub.EMAIL_FullCheck(c.Handle()); },
     .Answer = 0},
    {.Name = "NNTP_FullCheck",
     .Call = [](TFacadeContext& c) -> int64_t { return c.Hub.NNTP_FullCheck(c.Handle()); },
     .Answer = 0},

    // Cache, history and cookies.
    {.Name = "Cache_Delete",
     .Call = [](TFacadeContext& c) -> int64_t { return c.Hub.Cache_Delete(c.Handle()); },
     .Reply = DBM_CACHE_CLEARED},
    {.Name = "Bookmark_Cache_Delete",
     .Call = [](TFacadeContext& c) -> int64_t { return c.Hub.Bookmark_Cache_Delete(c.Handle()); },
     .Reply = DBM_CACHE_CLEARED},
    {.Name = "Cache_CheckSize", .Call = [](TFacadeContext& c) -> int64_t { return c.Hub.Cache_CheckSize(); }},
    {.Name = "History_SelectAllHistory",
     .Call =
         [](TFacadeContext& c) -> int64_t {
             (void)c.Hub.History_InsertHistoryItem(u"https://example.org/listed"_s, u"Listed"_s);
             // The item inserted above gives the store something to list. This row checks only
             // that the answer arrives, and History_CopyToData checks the content.
             return c.Hub.History_SelectAllHistory(c.Handle());
         },
     .Reply = TCacheDBThread::HISTORY_SELECTED},
    {.Name = "History_DeleteOldHistoryItems",
     .Call = [](TFacadeContext& c) -> int64_t { return c.Hub.History_DeleteOldHistoryItems(c.Handle(), true); },
     .Reply = TCacheDBThread::HISTORY_DELETED},
    {.Name = "History_CopyToData",
     .Call =
         [](TFacadeContext& c) -> int64_t {
             (void)c.Hub.History_InsertHistoryItem(u"https://example.org/visited"_s, u"Visited"_s);
             (void)c.Hub.History_SelectAllHistory(c.Handle());
             (void)c.WaitFor(TCacheDBThread::HISTORY_SELECTED);
             THistoryData data;
             // Success alone isn't enough: the visited address has to be in the result. This also
             // covers the ignored wait, because without the answer the address would be missing.
             return c.Hub.History_CopyToData(data) && data.URISL.contains(u"https://example.org/visited"_s);
         }},
    {.Name = "Cookies_Delete",
     .Call = [](TFacadeContext& c) -> int64_t { return c.Hub.Cookies_Delete(c.Handle()); },
     .Reply = DBM_ALL_COOKIES_DELETED},
    {.Name = "Cookies_DeleteByID",
     .Call = [](TFacadeContext& c) -> int64_t { return c.Hub.Cookies_DeleteByID(c.Handle(), 7); },
     .Reply = DBM_COOKIE_DELETED,
     .ReplyLParam = 7},
    {.Name = "GetAllCookies",
     .Call =
         [](TFacadeContext& c) -> int64_t {
             c.StorePersistentCookie(u"listed"_s);
             return c.Hub.GetAllCookies(c.Handle());
         },
     .Reply = DBM_COOKIES_SELECTED},

    {.Name = "CopyCookieResults",
     .Call =
         [](TFacadeContext& c) -> int64_t {
             // The name differs from the one in the GetAllCookies row, whose cookie may still be
             // in the store and would otherwise satisfy the search below.
             c.StorePersistentCookie(u"copied"_s);
             (void)c.Hub.GetAllCookies(c.Handle());
             (void)c.WaitFor(DBM_COOKIES_SELECTED);
             TFastList<TBrowserCookie> cookies;
             const bool copied = c.Hub.CopyCookieResults(cookies);
             bool found = false;
             for (int32_t i = 0; i < cookies.Count(); ++i)
                 found = found || cookies.Items[i]->Name() == u"copied"_s;
             // The list holds plain pointers that the caller has to free, which must happen after
             // the search because the search reads the cookies.
             cookies.ClearAndFree();
             return copied && found;
         }},

    // Bookmark trees, posted.
    {.Name = "Bookmark_SelectAll",
     .Call = [](TFacadeContext& c) -> int64_t { return c.Hub.Bookmark_SelectAll(c.Handle()); },
     .Reply = BMM_TREE_LOADED},
    {.Name = "FTPBookmark_SelectAll",
     .Call = [](TFacadeContext& c) -> int64_t { return c.Hub.FTPBookmark_SelectAll(c.Handle()); },
     .Reply = BMM_TREE_LOADED},
    {.Name = "IRCBookmark_SelectAll",
     .Call = [](TFacadeContext& c) -> int64_t { return c.Hub.IRCBookmark_SelectAll(c.Handle()); },
     .Reply = BMM_TREE_LOADED},
    {.Name = "Bookmark_DeleteBookmark_Posted",
     .Call =
         [](TFacadeContext& c) -> int64_t {
             // The overload with a window handle posts the deletion and answers through a message,
             // while the one without a handle, used further down, deletes before it returns. With
             // no store the id is 0 and the call answers false.
             return c.Hub.Bookmark_DeleteBookmark(c.NewBookmark(u"https://example.org/posted"_s), c.Handle());
         },
     .Reply = BMM_BOOKMARK_DELETED},
    // Id 0 is no row: the store refuses it and says so.
    {.Name = "FTPBookmark_DeleteBookmark_Posted",
     .Call = [](TFacadeContext& c) -> int64_t { return c.Hub.FTPBookmark_DeleteBookmark(0, c.Handle()); },
     .Reply = BMM_BOOKMARK_DELETED,
     .ReplyWParam = 0},
    {.Name = "IRCBookmark_DeleteBookmark_Posted",
     .Call = [](TFacadeContext& c) -> int64_t { return c.Hub.IRCBookmark_DeleteBookmark(0, c.Handle()); },
     .Reply = BMM_BOOKMARK_DELETED,
     .ReplyWParam = 0},
    {.Name = "Bookmark_SearchAutoComplete",
     .Call =
         [](TFacadeContext& c) -> int64_t {
             TBookmarkACData search;
             (void)c.NewBookmark(u"https://example.org/search"_s);
             // The id is chosen by the caller and comes back as the lParam of the answer, so the
             // row expects 5 there.
             search.SearchID = 5;
             search.SearchStr = u"example.org/search"_s;
             return c.Hub.Bookmark_SearchAutoComplete(c.Handle(), search);
         },
     .Reply = BMM_AUTOCOMPLETE_DONE,
     .ReplyLParam = 5},
    {.Name = "Bookmark_UpdateBookmark",
     .Call =
         [](TFacadeContext& c) -> int64_t {
             // A new object is filled around the id of the stored bookmark, with a different name
             // and address. The parent is set again as well, since the object replaces the record
             // and doesn't start from it.
             TBookmark bookmark;
             bookmark.FID = c.NewBookmark(u"https://example.org/update"_s);
             bookmark.FName = u"Renamed"_s;
             bookmark.SetURI(u"https://example.org/updated"_s);
             bookmark.FParentID = c.Hub.Bookmark_RootBookmarkID();
             return c.Hub.Bookmark_UpdateBookmark(&bookmark, c.Handle());
         },
     .Reply = BMM_BOOKMARK_UPDATED},
    {.Name = "Bookmark_SaveAll",
     .Call =
         [](TFacadeContext& c) -> int64_t {
             (void)c.Hub.Bookmark_SelectAll(c.Handle());
             (void)c.WaitFor(BMM_TREE_LOADED);
             (void)c.Hub.Bookmark_CopyAllResults(c.Kept);
             c.Kept.SortBookmarks();
             // The list is kept in the context and not in this function, because the store still
             // needs it after the call has returned. It is freed only when the context ends, after
             // the row's wait for BMM_ALL_IMPORTED.
             return c.Hub.Bookmark_SaveAll(c.Handle(), c.Kept);
         },
     .Reply = BMM_ALL_IMPORTED},

    // Bookmarks, direct.
    {.Name = "Bookmark_RootBookmarkID",
     .Call = [](TFacadeContext& c) -> int64_t { return c.Hub.Bookmark_RootBookmarkID(); },
     .Answer = RootID,
     .Default = -1},
    {.Name = "FTPBookmark_RootBookmarkID",
     .Call = [](TFacadeContext& c) -> int64_t { return c.Hub.FTPBookmark_RootBookmarkID(); },
     .Answer = RootID,
     .Default = -1},
    {.Name = "IRCBookmark_RootBookmarkID",
     .Call = [](TFacadeContext& c) -> int64_t { return c.Hub.IRCBookmark_RootBookmarkID(); },
     .Answer = RootID,
     .Default = -1},
    {.Name = "Bookmark_InsertBookmark",
     .Call = [](TFacadeContext& c) -> int64_t { return c.NewBookmark(u"https://example.org/new"_s) > 0; }},
    {.Name = "Bookmark_CheckURI",
     .Call =
         [](TFacadeContext& c) -> int64_t {
             (void)c.NewBookmark(u"https://example.org/check"_s);
             // The address was inserted just before, so true means found. The deletion row uses
             // the same call to show that an address is gone.
             return c.Hub.Bookmark_CheckURI(u"https://example.org/check"_s);
         }},
    {.Name = "Bookmark_UpdateBookmarkName",
     .Call =
         [](TFacadeContext& c) -> int64_t {
             // Only the id and the name are filled in, as this call is about the name alone.
             TBookmark bookmark;
             bookmark.FID = c.NewBookmark(u"https://example.org/name"_s);
             bookmark.FName = u"New name"_s;
             // Without this test an insert that failed, leaving id 0, could go unnoticed if the
             // update still answered true.
             return bookmark.FID > 0 && c.Hub.Bookmark_UpdateBookmarkName(bookmark);
         }},
    {.Name = "Bookmark_SelectAllFolders",
     .Call =
         [](TFacadeContext& c) -> int64_t {
             TBookmarkList folders;
             const bool selected = c.Hub.Bookmark_SelectAllFolders(folders);
             // Counted before the list is emptied. Even with no folder of the user's own, the root
             // should be there.
             const bool hasRoot = folders.Count() > 0;
             folders.ClearAndFree();
             return selected && hasRoot;
         }},
    {.Name = "Bookmark_DeleteBookmark_Direct",
     .Call =
         [](TFacadeContext& c) -> int64_t {
             const int32_t id = c.NewBookmark(u"https://example.org/direct"_s);
             // Deleting has to report success and the address has to be gone afterwards. Without a
             // store the first part is false, so the lookup isn't made.
             return c.Hub.Bookmark_DeleteBookmark(id) && !c.Hub.Bookmark_CheckURI(u"https://example.org/direct"_s);
         }},
    {.Name = "FTPBookmark_SelectParentBookmark",
     .Call =
         [](TFacadeContext& c) -> int64_t {
             std::unique_ptr<TCommonBookmark> parent;
             // Starts as true, so the row also proves that the call sets it to false when the
             // bookmark asked for is the one returned.
             bool replaced = true;
             return c.Hub.FTPBookmark_SelectParentBookmark(c.Hub.FTPBookmark_RootBookmarkID(), parent, replaced) &&
                    parent != nullptr && !replaced && parent->FChildren.Count() > 0;
         }},
    {.Name = "IRCBookmark_DeleteBookmark_Direct",
     .Call =
         [](TFacadeContext& c) -> int64_t {
             std::unique_ptr<TCommonBookmark> parent;
             bool replaced = false;
             // A child of the root is needed to have something to delete. The store's own starting
             // content provides it, since no earlier row adds an IRC bookmark.
             if (!c.Hub.IRCBookmark_SelectParentBookmark(c.Hub.IRCBookmark_RootBookmarkID(), parent, replaced) ||
                 parent->FChildren.Count() == 0)
                 return 0;
             return c.Hub.IRCBookmark_DeleteBookmark(parent->FChildren.Items[0]->FID);
         }},
    {.Name = "Bookmark_CopyAllResults",
     .Call =
         [](TFacadeContext& c) -> int64_t {
             (void)c.Hub.Bookmark_SelectAll(c.Handle());
             (void)c.WaitFor(BMM_TREE_LOADED);
             // The copied bookmarks belong to the caller. Storing them in Kept leaves the freeing
             // to the context, whichever way the row ends.
             return c.Hub.Bookmark_CopyAllResults(c.Kept) && c.Kept.Count() > 0;
         }},
    {.Name = "IRCBookmark_CopySingleResult",
     .Call =
         [](TFacadeContext& c) -> int64_t {
             (void)c.Hub.IRCBookmark_SelectAll(c.Handle());
             (void)c.WaitFor(BMM_TREE_LOADED);
             // The single result comes in a unique_ptr, so unlike the list results it needs no
             // freeing by hand.
             std::unique_ptr<TCommonBookmark> first;
             return c.Hub.IRCBookmark_CopySingleResult(first, -1) && first != nullptr;
         }},
    {.Name = "FTPBookmark_CopyChildren_WithoutParent",
     .Call = [](TFacadeContext& c) -> int64_t { return c.Hub.FTPBookmark_CopyChildren(0, nullptr); },
     .Answer = 0},
    // Queued additions: the store writes them on its own thread and tells the hub.
    {.Name = "Bookmark_Insert",
     .Call =
         [](TFacadeContext& c) -> int64_t {
             // This call returns nothing and takes no window, so the row waits for the hub's
             // callback and then asks the store whether the address has arrived.
             c.Hub.Bookmark_Insert(u"https://example.org/queued"_s, u"Queued"_s, TCommonBookmark::BOOKMARK_ITEM, -1,
                                   0, 0, 0);
             (void)c.WaitForSavedBatch();
             return c.Hub.Bookmark_CheckURI(u"https://example.org/queued"_s);
         }},
    {.Name = "FTPBookmark_Insert",
     .Call =
         [](TFacadeContext& c) -> int64_t {
             TFTPBookmark server;
             server.FName = u"Queued server"_s;
             server.FHost = u"ftp.queued.example"_s;
             // No parent is named. The check below looks among the children of the root, so that
             // is where such an entry has to end up.
             server.FParentID = -1;
             c.Hub.FTPBookmark_Insert(&server);
             (void)c.WaitForSavedBatch();
             // Looked up by name in a freshly read root, because the queued insert gives no id
             // back to search for.
             return c.RootHasChild(&TDownloadManager::FTPBookmark_SelectParentBookmark,
                                   c.Hub.FTPBookmark_RootBookmarkID(), u"Queued server"_s);
         }},
    {.Name = "IRCBookmark_Insert",
     .Call =
         [](TFacadeContext& c) -> int64_t {
             TIRCBookmark network;
             network.FName = u"Queued network"_s;
             network.FHost = u"irc.queued.example"_s;
             network.FParentID = -1;
             // The network lives on this function's stack, and the call gets only its address. The
             // row keeps it alive until the wait below is over.
             c.Hub.IRCBookmark_Insert(&network);
             (void)c.WaitForSavedBatch();
             return c.RootHasChild(&TDownloadManager::IRCBookmark_SelectParentBookmark,
                                   c.Hub.IRCBookmark_RootBookmarkID(), u"Queued network"_s);
         }},
    {.Name = "Bookmark_UpdateFavIconHash",
     .Call =
         [](TFacadeContext& c) -> int64_t {
             const QString address = u"https://example.org/icon"_s;
             (void)c.NewBookmark(address);
             // The icon is linked by address and not by id, so the bookmark must exist first. The
             // row then waits for the link to be written before it reads the tree again, or it
             // could read the old hash.
             c.Hub.Bookmark_UpdateFavIconHash(address, 77);
             (void)c.WaitForSavedFavIconLinks();
             (void)c.Hub.Bookmark_SelectAll(c.Handle());
             (void)c.WaitFor(BMM_TREE_LOADED);
             if (!c.Hub.Bookmark_CopyAllResults(c.Kept))
                 return 0;
             for (int32_t i = 0; i < c.Kept.Count(); ++i) {
                 // The list holds the common base type and mixes kinds of entries, so the cast
                 // filters out those that aren't web bookmarks. The search is by address because
                 // earlier rows have left other bookmarks in the tree.
                 const auto* bookmark = dynamic_cast<const TBookmark*>(c.Kept.Items[i]);
                 if (bookmark != nullptr && bookmark->URI() == address)
                     return bookmark->FIconHash == 77;
             }
             return 0;
         }},
    {.Name = "Bookmark_CopyToACData",
     .Call =
         [](TFacadeContext& c) -> int64_t {
             (void)c.NewBookmark(u"https://example.org/complete"_s);
             TBookmarkACData search;
             search.SearchID = 9;
             search.SearchStr = u"example.org/complete"_s;
             (void)c.Hub.Bookmark_SearchAutoComplete(c.Handle(), search);
             (void)c.WaitFor(BMM_AUTOCOMPLETE_DONE);
             // One object carries the search in and the matches out. Exactly one match is
             // expected, which holds as long as no other row uses an address containing this text.
             return c.Hub.Bookmark_CopyToACData(search) && search.SearchRslt.Count() == 1;
         }},

    // Saved logins: each request answers its id, and the answer carries it back.
    {.Name = "Web_SelectAllHosts",
     .Call = [](TFacadeContext& c) -> int64_t { return c.Hub.Web_SelectAllHosts(c.Handle()); },
     .Answer = RequestID,
     .Reply = WDB_ALL_HOSTS_SELECTED,
     .ReplyLParam = LParamIsAnswer,
     .Default = -1},
    {.Name = "Web_InsertHost",
     .Call =
         [](TFacadeContext& c) -> int64_t {
             // The answer is the id of the request, not of the host, and the same number comes
             // back as the lParam of WDB_HOST_INSERTED. Without a store there is no request and
             // the answer is -1.
             return c.Hub.Web_InsertHost(u"https"_s, u"insert.example"_s, 443, QString(), 1, c.Handle());
         },
     .Answer = RequestID,
     .Reply = WDB_HOST_INSERTED,
     .ReplyLParam = LParamIsAnswer,
     .Default = -1},
    {.Name = "Web_SelectHost_ByAddress",
     .Call =
         [](TFacadeContext& c) -> int64_t {
             (void)c.Hub.Web_InsertHost(u"https"_s, u"select.example"_s, 443, QString(), 1, c.Handle());
             // The insert above answers with a different message, so its reply can't be taken for
             // this one.
             return c.Hub.Web_SelectHost(u"https"_s, u"select.example"_s, 443, QString(), c.Handle());
         },
     .Answer = RequestID,
     .Reply = WDB_HOST_SELECTED,
     .ReplyLParam = LParamIsAnswer,
     .Default = -1},
    {.Name = "Web_SelectHost_ByID",
     .Call = [](TFacadeContext& c) -> int64_t {
         // NewHost has already left a WDB_HOST_SELECTED among the replies. Only the compared
         // lParam separates it from this one: if the helper's request was 5 and this one 6, the
         // row waits for the reply carrying 6.
         return c.Hub.Web_SelectHost(c.NewHost(u"id.example"_s), c.Handle());
     },
     .Answer = RequestID,
     .Reply = WDB_HOST_SELECTED,
     .ReplyLParam = LParamIsAnswer,
     .Default = -1},
    {.Name = "Web_UpdateHost",
     .Call = [](TFacadeContext& c) -> int64_t {
         // The host was saved with 1 in this setting, so passing 0 is a real change.
         return c.Hub.Web_UpdateHost(c.NewHost(u"update.example"_s), 0, c.Handle());
     },
     .Answer = RequestID,
     .Reply = WDB_HOST_UPDATED,
     .ReplyLParam = LParamIsAnswer,
     .Default = -1},
    {.Name = "Web_InsertAutofill",
     .Call =
         [](TFacadeContext& c) -> int64_t {
             // The host id is 0 here, and the address parts say which host the login belongs to.
             // The row by host id further down passes a real id instead.
             return c.Hub.Web_InsertAutofill(0, u"https"_s, u"login.example"_s, 443, QString(), 1,
                                             AUTOFILL_FIELD_TEXT, u"user"_s, u"alice"_s, u"pass"_s, u"secret"_s,
                                             c.Handle());
         },
     .Answer = RequestID,
     .Reply = WDB_AUTOFILL_INSERTED,
     .ReplyLParam = LParamIsAnswer,
     .Default = -1},
    {.Name = "Web_CheckAutofill",
     .Call =
         [](TFacadeContext& c) -> int64_t {
             (void)c.Hub.Web_InsertAutofill(0, u"https"_s, u"check.example"_s, 443, QString(), 1,
                                            AUTOFILL_FIELD_TEXT, u"user"_s, u"alice"_s, u"pass"_s, u"secret"_s,
                                            c.Handle());
             // The order of the last arguments differs from the insert: here the empty string
             // comes before the port 443, there the port comes first.
             return c.Hub.Web_CheckAutofill(u"https"_s, u"check.example"_s, u"user"_s, u"pass"_s, QString(), 443,
                                            c.Handle());
         },
     .Answer = RequestID,
     .Reply = WDB_AUTOFILL_CHECKED,
     .ReplyLParam = LParamIsAnswer,
     .Default = -1},
    {.Name = "Web_SelectAutofill_ByAddress",
     .Call =
         [](TFacadeContext& c) -> int64_t {
             (void)c.Hub.Web_InsertAutofill(0, u"https"_s, u"fill.example"_s, 443, QString(), 1,
                                            AUTOFILL_FIELD_TEXT, u"user"_s, u"alice"_s, u"pass"_s, u"secret"_s,
                                            c.Handle());
             // As in the check, the empty string precedes the port, while Web_SelectHost takes
             // them the other way round.
             return c.Hub.Web_SelectAutofill(u"https"_s, u"fill.example"_s, QString(), 443, c.Handle());
         },
     .Answer = RequestID,
     .Reply = WDB_AUTOFILL_SELECTED,
     .ReplyLParam = LParamIsAnswer,
     .Default = -1},
    {.Name = "Web_SelectAutofill_ByHostID",
     .Call =
         [](TFacadeContext& c) -> int64_t {
             // The host must exist before the login, as its row id is used both to save the login
             // and to select it. Without a store this is -1, and the requests below answer -1 too.
             const int32_t host = c.NewHost(u"fillid.example"_s);
             (void)c.Hub.Web_InsertAutofill(host, u"https"_s, u"fillid.example"_s, 443, QString(), 1,
                                            AUTOFILL_FIELD_TEXT, u"user"_s, u"alice"_s, u"pass"_s, u"secret"_s,
                                            c.Handle());
             return c.Hub.Web_SelectAutofill(host, c.Handle());
         },
     .Answer = RequestID,
     .Reply = WDB_AUTOFILL_SELECTED,
     .ReplyLParam = LParamIsAnswer,
     .Default = -1},
    {.Name = "Web_CopySelectAllHostsResults",
     .Call =
         [](TFacadeContext& c) -> int64_t {
             (void)c.Hub.Web_InsertHost(u"https"_s, u"all.example"_s, 443, QString(), 1, c.Handle());
             // The request id has to be kept: the results are fetched with it once the answer has
             // arrived. The wait needs no lParam, since this is the only such request in the row.
             const int32_t request = c.Hub.Web_SelectAllHosts(c.Handle());
             (void)c.WaitFor(WDB_ALL_HOSTS_SELECTED);
             QList<THostCfgItem> hosts;
             // Hosts from earlier rows may be listed too, so the row asks only for a list that
             // isn't empty.
             return c.Hub.Web_CopySelectAllHostsResults(request, hosts) && !hosts.isEmpty();
         }},
    {.Name = "Web_CopyAutofillResults",
     .Call =
         [](TFacadeContext& c) -> int64_t {
             (void)c.Hub.Web_InsertAutofill(0, u"https"_s, u"copy.example"_s, 443, QString(), 1,
                                            AUTOFILL_FIELD_TEXT, u"user"_s, u"alice"_s, u"pass"_s, u"secret"_s,
                                            c.Handle());
             const int32_t request =
                 c.Hub.Web_SelectAutofill(u"https"_s, u"copy.example"_s, QString(), 443, c.Handle());
             (void)c.WaitFor(WDB_AUTOFILL_SELECTED);
             QList<TAutoFillResults> logins;
             // Exactly one login, because no other row saves one for this host.
             return c.Hub.Web_CopyAutofillResults(request, logins) && logins.size() == 1;
         }},
    {.Name = "Web_CopyCheckAutofillResults",
     .Call =
         [](TFacadeContext& c) -> int64_t {
             (void)c.Hub.Web_InsertAutofill(0, u"https"_s, u"copycheck.example"_s, 443, QString(), 1,
                                            AUTOFILL_FIELD_TEXT, u"user"_s, u"alice"_s, u"pass"_s, u"secret"_s,
                                            c.Handle());
             const int32_t request = c.Hub.Web_CheckAutofill(u"https"_s, u"copycheck.example"_s, u"user"_s,
                                                             u"pass"_s, QString(), 443, c.Handle());
             (void)c.WaitFor(WDB_AUTOFILL_CHECKED);
             THostAutoFillResultItem result;
             // The result is one item per request, with the matching logins in its array. The
             // single login saved above must be the only entry.
             return c.Hub.Web_CopyCheckAutofillResults(request, result) && result.ResArray.size() == 1;
         }},
    {.Name = "Web_DeleteHost",
     .Call = [](TFacadeContext& c) -> int64_t {
         // Unlike the other host calls, deleting answers plain success or failure and not a
         // request id, so the row keeps the default Answer and Default and leaves the lParam
         // unchecked.
         return c.Hub.Web_DeleteHost(c.NewHost(u"delete.example"_s), c.Handle());
     },
     .Reply = WDB_HOST_DELETED},
    {.Name = "Web_DeleteAllHosts",
     .Call = [](TFacadeContext& c) -> int64_t { return c.Hub.Web_DeleteAllHosts(c.Handle()); },
     .Reply = WDB_ALL_HOSTS_DELETED},
    {.Name = "Web_DeleteAllAutoFill",
     .Call = [](TFacadeContext& c) -> int64_t { return c.Hub.Web_DeleteAllAutoFill(c.Handle()); },
     .Reply = WDB_ALL_AUTOFILL_DELETED},
    {.Name = "Web_DeleteLoginAutoFill",
     .Call = [](TFacadeContext& c) -> int64_t { return c.Hub.Web_DeleteLoginAutoFill(c.Handle()); },
     .Reply = WDB_LOGIN_AUTOFILL_DELETED},
};

class HubFacades : public ::testing::Test {
protected:
    // A member of the fixture, so the tables are in place before a test body starts its hub and
    // are removed only after that hub has been destroyed.
    TScopedLookupLists FTables {TScopedLookupLists::TTables::NamesAndMimeTypes};
};

TEST_F(HubFacades, EachAnswersAndItsStoreReplies) {
    // One hub for the whole table, which saves starting eight stores again for each row.
    THubUnderTest hub(TStores::Running);
    ASSERT_TRUE(hub.Started);
    for (const TFacadeRow& row : kRows) {
        SCOPED_TRACE(row.Name);
        // A new context for each row gives it an empty reply list and fresh counters, so an answer
        // to an earlier row can't be mistaken for its own.
        TFacadeContext context(*hub.Hub, true);
        const int64_t answer = row.Call(context);
        // Ids depend on what earlier rows have stored, so for both kinds of id only the lower
        // bound of 1 is checked.
        if (row.Answer == RequestID)
            EXPECT_GE(answer, 1) << "a request id";
        else if (row.Answer == RootID)
            EXPECT_GE(answer, 1) << "the root's row id";
        else
            EXPECT_EQ(answer, row.Answer);
        if (row.Reply == 0)
            continue;
        // For Web_InsertHost, a call that answered 12 must be followed by a reply with lParam 12.
        // An empty value stays empty and accepts any reply.
        std::optional<int64_t> lParam = row.ReplyLParam;
        if (lParam == LParamIsAnswer)
            lParam = answer;
        const std::optional<TReply> reply = context.WaitFor(row.Reply, lParam);
        // An ASSERT, because the reply is read on the next line. It ends the whole test, so the
        // rows after a missing answer aren't run.
        ASSERT_TRUE(reply.has_value()) << "the store answered the window";
        EXPECT_EQ(reply->WParam, row.ReplyWParam);
    }
}

TEST_F(HubFacades, EachAnswersItsDefaultWithoutItsStore) {
    THubUnderTest hub(TStores::Missing);
    ASSERT_TRUE(hub.Started);
    // Only the returned value is compared. The false given to the context makes every wait inside
    // a row end at once, so the table doesn't run into one timeout after another.
    for (const TFacadeRow& row : kRows) {
        SCOPED_TRACE(row.Name);
        TFacadeContext context(*hub.Hub, false);
        EXPECT_EQ(row.Call(context), row.Default);
    }
}

TEST_F(HubFacades, EachAnswersItsDefaultWhenItsStoreFailed) {
    THubUnderTest hub(TStores::Failed);
    // Started is true only after all eight failures, so no row can reach a store that is still
    // trying to open its file.
    ASSERT_TRUE(hub.Started);
    for (const TFacadeRow& row : kRows) {
        SCOPED_TRACE(row.Name);
        TFacadeContext context(*hub.Hub, false);
        EXPECT_EQ(row.Call(context), row.Default);
    }
}

TEST_F(HubFacades, CookiesDeleteEmptiesTheSessionCookiesWithoutAStore) {
    THubUnderTest hub(TStores::Missing);
    ASSERT_TRUE(hub.Started);
    auto cookie = std::make_unique<TBrowserCookie>();
    cookie->SetName(u"session"_s);
    cookie->SetValue(u"1"_s);
    cookie->SetDomain(u"example.org"_s);
    cookie->SetPath(u"/"_s);
    // Not persistent, so the hub keeps the cookie itself and it can be read back although no
    // cookie store exists.
    cookie->SetPersistent(false);
    hub.Hub->StoreCookie(std::move(cookie));
    TURI address;
    address.SetURI(u"https://example.org/"_s);
    QString header;
    // Shows that the cookie is really sent for this address. Otherwise the empty header at the end
    // would prove nothing.
    ASSERT_TRUE(hub.Hub->GetCookies(address, u"example.org"_s, header));
    ASSERT_FALSE(header.isEmpty());

    // The false is only about the store. The hub's own cookies are removed whether or not a store
    // takes the request, so callers must not read false as nothing deleted.
    EXPECT_FALSE(hub.Hub->Cookies_Delete(0)) << "no store took the request";
    // Cleared first, so a call that finds no cookie and leaves the string untouched can't make the
    // old header look like a new one.
    header.clear();
    (void)hub.Hub->GetCookies(address, u"example.org"_s, header);
    EXPECT_TRUE(header.isEmpty()) << "the session cookies went all the same";
}

// The three notices share one signature, so a member pointer lets one loop test them all.
struct TTabNoticeCase {
    const char* Name;
    bool (TDownloadManager::*Notice)(int32_t, uint32_t);
    uint32_t NewItems;
    plat::WPARAM WParam;
};

// The top four bits of the wParam tell the kind (0xC feeds, 0xA email, 0x8 news) and the lower 28
// bits hold the count. So 3 feeds give 0xC0000003, and 0x0FFFFFFF is the largest count that fits.
// 0x10000000 has none of the lower bits set and arrives as 0, and 0xF0000001 loses its top bits
// and arrives as 1 without changing the kind.
const TTabNoticeCase kTabNotices[] = {
    {.Name = "Feeds", .Notice = &TDownloadManager::UpdateFeedTabs, .NewItems = 3, .WParam = 0xC0000003},
    {.Name = "Email",
     .Notice = &TDownloadManager::UpdateEmailTabs,
     .NewItems = 0x0FFFFFFF,
     .WParam = 0xAFFFFFFF},
    {.Name = "NewsCountKeptTo28Bits",
     .Notice = &TDownloadManager::UpdateNNTPTabs,
     .NewItems = 0x10000000,
     .WParam = 0x80000000},
    {.Name = "FeedsHighBitsOfTheCountDropped",
     .Notice = &TDownloadManager::UpdateFeedTabs,
     .NewItems = 0xF0000001,
     .WParam = 0xC0000001},
};

TEST_F(HubFacades, NewItemsReachTheTabsOfTheirKind) {
    THubUnderTest hub(TStores::Missing);
    ASSERT_TRUE(hub.Started);
    for (const TTabNoticeCase& notice : kTabNotices) {
        SCOPED_TRACE(notice.Name);
        // The core keeps the messages of all cases, so each case looks for one more than before
        // and reads the last.
        const std::size_t before = hub.Core.TabBodyMessages().size();
        EXPECT_TRUE(((*hub.Hub).*notice.Notice)(42, notice.NewItems));
        // Checked straight after the call with no wait, so the notice has to reach the core before
        // the call returns. An ASSERT, because back() needs an entry.
        ASSERT_EQ(hub.Core.TabBodyMessages().size(), before + 1);
        EXPECT_EQ(hub.Core.TabBodyMessages().back().Msg, TBM_NEW_ITEMS);
        EXPECT_EQ(hub.Core.TabBodyMessages().back().WParam, notice.WParam);
    }
}

} // namespace
