// What the hub answers its dispatchers, fetch workers and their cookie managers, and what its
// services gate answers for it once the hub has gone.
#include "broker/hub/DownloadManager.h"

#include <memory>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "FakeHubThread.h"
#include "broker/hub/HubServicesGate.h"
#include "broker/hub/HubThreads.h"
#include "broker/settings/SettingsEnvironment.h"
#include "core/BrowserConfigRecords.h"
#include "core/ContentType.h"
#include "core/URI.h"
#include "core/UserAgent.h"
#include "core/tables/GlobalLookupLists.h"
#include "storage/BrowserCookie.h"
#include "resources/TextResourceElement.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"

using namespace Qt::StringLiterals;

namespace {

// The lookup tables are built once before the first test and freed after the last. They sit in a
// static member because gtest makes a new fixture object for each test, and an ordinary member
// would rebuild them every time.
class HubWorkerServices : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Tables = std::make_unique<TScopedLookupLists>(TScopedLookupLists::TTables::NamesAndMimeTypes);
    }
    static void TearDownTestSuite() { Tables.reset(); }
    static inline std::unique_ptr<TScopedLookupLists> Tables;
};

// One row is checked along two paths, so Action holds the plain number both must return. Unlisted,
// incomplete and empty types share 0 with the shown ones, so a 0 does not prove that the type is
// in the list.
struct TActionCase {
    const char* Name;
    QString ContentType;
    int32_t Action;
};

// The hub's default list: comma-separated values are saved, videos go to the media player, pages
// and pictures are shown.
const TActionCase ActionCases[] = {
    {"SavedType", u"text/csv"_s, 1},
    {"SavedTypeWithACharset", u"text/csv; charset=utf-8"_s, 1},
    {"SavedTypeWithSpacesAndParameters", u"text/csv ;charset=utf-8; header=present"_s, 1},
    {"MediaPlayerType", u"video/mp4"_s, 3},
    {"MediaPlayerTypeWithParameters", u"video/mp4; codecs=\"avc1.42E01E\""_s, 3},
    {"ShownPage", u"text/html; charset=utf-8"_s, 0},
    {"ShownPicture", u"image/png"_s, 0},
    {"UnknownType", u"application/x-never-registered"_s, 0},
    {"NoSubtype", u"video"_s, 0},
    {"Empty", QString(), 0},
};

// Asked directly with the header's text, and as a fetch worker asks it: through the hub's gate, with
// the type that the element parsed from the header.
TEST_F(HubWorkerServices, ContentTypeActionFollowsTheList) {
    // Null in place of the thread factory gives a hub without threads. That is enough here, as
    // both lookups are called directly on the test's own thread.
    TDownloadManager hub(nullptr, nullptr, {});
    // The list has to be loaded before any lookup, since the rows expecting 1 and 3 depend on its
    // entries.
    ASSERT_TRUE(hub.LoadContentTypeActionList());
    // The worker interface is reached by a cast at run time, which yields null if the object
    // behind ChildServices does not implement it. The assertion below stops the test before the
    // pointer is used.
    auto* workers = dynamic_cast<TFetchWorkerServices*>(hub.ChildServices());
    ASSERT_NE(workers, nullptr);
    for (const TActionCase& c : ActionCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(hub.GetContentTypeAction(c.ContentType), c.Action);
        TTextResourceElement element(1);
        // The element turns the header text into a TContentType, so the worker's lookup gets a
        // parsed type where the hub's got raw text. For "text/csv ;charset=utf-8; header=present"
        // both have to arrive at 1.
        element.SetContentType(c.ContentType);
        EXPECT_EQ(workers->GetContentTypeAction(element.ContentTypeObj()), c.Action);
    }
}

// Workers copy the record when their thread starts, so it must already name the dispatchers, the
// file downloader and the hub's window by then.
TEST_F(HubWorkerServices, ConfigurationCopyNamesTheThreadsOnceStarted) {
    // Declared before the hub, so the log is destroyed after the hub and the thread factory that
    // was given it.
    TFakeThreadLog log;
    TDownloadManager hub(nullptr,
                         std::make_unique<TFakeHubThreadFactory>(log, 0, RB_BACKGROUND_BROWSER | RB_TOR), {});
    hub.SetMaxCookieLifetime(12);
    hub.SetUILangID(7);
    auto* workers = dynamic_cast<TFetchWorkerServices*>(hub.ChildServices());
    ASSERT_NE(workers, nullptr);

    // Taken before AfterCreation: the settings are already in the record while the dispatcher's
    // thread number is still 0.
    TDMConfig before;
    workers->CopyConfiguration(before);
    EXPECT_EQ(before.DMWThreadID, 0u);
    EXPECT_EQ(before.HTTP_cfg.MaxCookieLifetime, 12);
    EXPECT_EQ(before.UILangID, 7);
    // Without a stored choice requests go out with the program's own agent, never without one.
    EXPECT_EQ(before.HTTP_cfg.UserAgent, BuildOwnUserAgent());

    hub.AfterCreation();
    // A second, fresh record, so that nothing checked below can be left over from the first copy.
    TDMConfig after;
    workers->CopyConfiguration(after);
    // The checks against 0 are needed beside the comparisons with the hub, because two numbers
    // that were both still 0 would compare equal as well.
    EXPECT_NE(after.DMWThreadID, 0u);
    EXPECT_EQ(after.DMWThreadID, hub.ThreadID(THubThread::htDownloadDispatcher));
    EXPECT_EQ(after.TMWThreadID, hub.ThreadID(THubThread::htTaskDispatcher));
    EXPECT_NE(after.TMWThreadID, 0u);
    EXPECT_EQ(after.FDMThreadID, hub.ThreadID(THubThread::htFileDownloader));
    EXPECT_NE(after.FDMThreadID, 0u);
    EXPECT_NE(after.DMHandler, plat::HWND(0));
    EXPECT_EQ(after.DMHandler, hub.WindowHandle());
    EXPECT_EQ(after.HTTP_cfg.MaxCookieLifetime, 12);
    EXPECT_EQ(after.UILangID, 7);
}

// A hub without threads, an element it keeps pending, and a gate of its own.
struct TGateBench {
    // The hub is handed the address of a member, so the bench keeps ownership of the element and
    // has to outlive the hub's use of it.
    TGateBench() {
        Element.SetURI(u"http://shop.example/page"_s);
        Hub.DMWT_AddPendingResource(&Element);
    }
    // The destructor's body runs before any member is destroyed, so the gate lets go of the hub
    // while the hub still exists. In the detached run this is the second Detach on the same gate,
    // which therefore has to accept being called twice.
    ~TGateBench() { Gate.Detach(); }

    // The order of these members matters. They are destroyed from last to first: the gate, then
    // the hub it refers to, then the element whose address the hub was given.
    TTextResourceElement Element {1};
    TDownloadManager Hub {nullptr, nullptr, {}};
    THubServicesGate Gate {Hub};
};

// Builds a cookie for the whole of shop.example, with path "/" so that it fits each address there.
// Ownership passes to the caller, who moves it on into StoreCookie.
std::unique_ptr<TBrowserCookie> SessionCookie(const QString& aName, const QString& aValue) {
    auto cookie = std::make_unique<TBrowserCookie>();
    cookie->SetName(aName);
    cookie->SetValue(aValue);
    cookie->SetDomain(u"shop.example"_s);
    cookie->SetPath(u"/"_s);
    cookie->SetPersistent(false);
    return cookie;
}

// The host is a subdomain of the cookies' domain, so the rows that expect "a=1" or "b=2" also
// depend on domain matching and not just on equal names.
TURI ShopAddress() {
    TURI uri;
    uri.SetURI(u"http://www.shop.example/"_s);
    return uri;
}

QString Flag(bool aValue) {
    return aValue ? u"true"_s : u"false"_s;
}

// Prepare and Observe are plain function pointers, so the lambdas in the table cannot capture
// anything and work only on the bench or hub they are given. Observe packs all it saw into one
// string, which lets a single comparison cover several values.
struct TGateCase {
    const char* Name;
    // Sets the hub up; the gate is detached afterwards in the detached run.
    void (*Prepare)(TDownloadManager& aHub);
    QString (*Observe)(TGateBench& aBench);
    QString Attached;
    QString Detached;
};

// Two rows use this directly as their Prepare, and the two cookie header rows call it before they
// store their cookie.
void AllowAllCookies(TDownloadManager& aHub) {
    aHub.SetAllow3rdPtyCookies(true);
}

const TGateCase GateCases[] = {
    {"PendingResources", [](TDownloadManager&) {},
     [](TGateBench& b) {
         // Handing the element over also moves its status from 0 to 1, so "1 1" means one element
         // taken and marked. Detached, the list stays empty and the element keeps its 0.
         std::vector<TResourceElement*> taken;
         b.Gate.GetPendingResourcesList(taken);
         return QString::number(taken.size()) + u' ' + QString::number(b.Element.Status());
     },
     u"1 1"_s, u"0 0"_s},
    // The drain asks the gate again from under the lock, as the download dispatcher does.
    {"DrainUnderThePendingLock", [](TDownloadManager&) {},
     [](TGateBench& b) {
         std::vector<TResourceElement*> taken;
         // The detached gate still runs the callable, hence "true 0 0": the return value says that
         // the work ran, not that a hub was there.
         const bool ran = b.Gate.RunUnderPendingLock([&] { b.Gate.GetPendingResourcesList(taken); });
         return Flag(ran) + u' ' + QString::number(taken.size()) + u' ' + QString::number(b.Element.Status());
     },
     u"true 1 1"_s, u"true 0 0"_s},
    {"CookieHeaderForAList",
     [](TDownloadManager& aHub) {
         AllowAllCookies(aHub);
         aHub.StoreCookie(SessionCookie(u"a"_s, u"1"_s));
     },
     [](TGateBench& b) {
         // Starting from "stale" tells an overwritten header from an untouched one. Attached it
         // becomes "a=1"; detached the call returns false and leaves the text as it was.
         QString header = u"stale"_s;
         const bool ok = b.Gate.GetCookies(ShopAddress(), QStringList {u"www.shop.example"_s}, header);
         return Flag(ok) + u' ' + header;
     },
     u"true a=1"_s, u"false stale"_s},
    {"CookieHeaderForOneHost",
     [](TDownloadManager& aHub) {
         AllowAllCookies(aHub);
         aHub.StoreCookie(SessionCookie(u"a"_s, u"1"_s));
     },
     [](TGateBench& b) {
         QString header = u"stale"_s;
         const bool ok = b.Gate.GetCookies(ShopAddress(), u"www.shop.example"_s, header);
         return Flag(ok) + u' ' + header;
     },
     u"true a=1"_s, u"false stale"_s},
    {"ReceivedCookie", AllowAllCookies,
     [](TGateBench& b) {
         // Stored through the gate but read back from the hub itself, which still exists in the
         // detached run. The empty header there shows that the cookie never reached the hub.
         b.Gate.StoreCookie(SessionCookie(u"b"_s, u"2"_s));
         QString header;
         static_cast<void>(b.Hub.GetCookies(ShopAddress(), u"www.shop.example"_s, header));
         return header;
     },
     u"b=2"_s, QString()},
    {"ThirdPartyRule", AllowAllCookies,
     [](TGateBench& b) { return Flag(b.Gate.Check3rdPtyDomain(u"other.example"_s, u"www.shop.example"_s)); },
     u"true"_s, u"false"_s},
    {"UserDownload", [](TDownloadManager&) {},
     [](TGateBench& b) {
         return Flag(b.Gate.DownloaderList_AddPendingDownload(u"http://shop.example/f.zip"_s, false, 0));
     },
     u"true"_s, u"false"_s},
    {"ContentTypeAction", [](TDownloadManager& aHub) { static_cast<void>(aHub.LoadContentTypeActionList()); },
     [](TGateBench& b) {
         // With the list loaded video/mp4 gives 3. Detached the answer is 0, the same number as
         // for types that are shown.
         TContentType type;
         type.SetAsString(u"video/mp4"_s);
         return QString::number(b.Gate.GetContentTypeAction(type));
     },
     u"3"_s, u"0"_s},
    {"Configuration",
     [](TDownloadManager& aHub) {
         aHub.SetMaxCookieLifetime(12);
         aHub.SetAllow3rdPtyCookies(true);
     },
     [](TGateBench& b) {
         // The hub holds 12 and true in both runs, so the detached "30 false" cannot have come
         // from it.
         TDMConfig config;
         b.Gate.CopyConfiguration(config);
         return QString::number(config.HTTP_cfg.MaxCookieLifetime) + u' ' +
                Flag(config.HTTP_cfg.Allow3rdPtyCookies);
     },
     u"12 true"_s, u"30 false"_s},
    {"ConnectionsPerHost", [](TDownloadManager&) {},
     [](TGateBench& b) { return QString::number(b.Gate.ConnectionsPerHost()); }, u"5"_s, u"0"_s},
    {"DiskCacheSize", [](TDownloadManager& aHub) { aHub.SetMaxDatabaseSize(4096); },
     [](TGateBench& b) {
         TFetchWorkerServices& workers = b.Gate;
         return QString::number(workers.MaxDatabaseSize());
     },
     u"4096"_s, u"0"_s},
    {"DefaultStyle",
     [](TDownloadManager& aHub) {
         // A themed style makes the attached answer false, the opposite of the detached default,
         // so the two runs can be told apart.
         TSettingsEnvironment themed;
         themed.UseThemedStyle = true;
         themed.ActiveStyleName = u"Onyx Blue"_s;
         aHub.Settings().SetDefaultSettings(themed);
     },
     [](TGateBench& b) { return Flag(b.Gate.DefaultStyle()); }, u"false"_s, u"true"_s},
};

TEST_F(HubWorkerServices, GateForwardsWhileAttachedAndAnswersDefaultsOnceDetached) {
    for (const TGateCase& c : GateCases) {
        SCOPED_TRACE(c.Name);
        for (const bool attached : {true, false}) {
            SCOPED_TRACE(attached ? "attached" : "detached");
            // Each run needs its own bench because observing changes it: after the attached run
            // the pending list would already be empty, and "0 0" would prove nothing about the
            // gate.
            TGateBench bench;
            // The hub is set up before the gate is detached, so a default answer comes from the
            // gate and not from a hub with nothing in it.
            c.Prepare(bench.Hub);
            if (!attached)
                bench.Gate.Detach();
            EXPECT_EQ(c.Observe(bench), attached ? c.Attached : c.Detached);
        }
    }
}

} // namespace
