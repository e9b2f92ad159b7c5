// Pages fetched through the whole hub: the pending list, the download dispatcher, a fetch worker,
// a task thread for a long page and the document that asked, against a loopback HTTP peer.
#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QMetaObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "broker/dispatch/TaskManagerChildThread.h"
#include "broker/hub/DefaultHubThreadFactory.h"
#include "broker/hub/DownloadManager.h"
#include "broker/hub/HubDocument.h"
#include "core/DataFolder.h"
#include "core/URI.h"
#include "core/tables/GlobalLookupLists.h"
#include "platform/base/ThreadIds.h"
#include "resources/ResourceElement.h"
#include "resources/ResourceFetchWorker.h"
#include "resources/TextResourceElement.h"
#include "storage/DatabaseThread.h"
#include "support/FakeHubDocument.h"
#include "support/PeerProcess.h"
#include "support/ScopedLookupLists.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

// Only keeps a broken test from hanging; each wait ends long before.
constexpr int LimitMs = 60000;

// The element tells its document from the thread that processed it; each message and that thread
// are kept and the test thread's event loop is woken.
class TWaitingDocument final : public TFakeHubDocument {
public:
    using TFakeHubDocument::TFakeHubDocument;

    bool SendEWThreadMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) override {
        {
            const std::lock_guard guard(FLock);
            if (aMsg == TTextResourceElement::TextCompletedMsg) {
                FCompleted[static_cast<uint32_t>(aWParam)] = static_cast<int>(aLParam);
                FToldOn[static_cast<uint32_t>(aWParam)] = plat::GetCurrentThreadId();
            } else {
                ++FOtherMessages;
            }
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
        return true;
    }

    // The status each finished text reported, by resource number.
    [[nodiscard]] std::map<uint32_t, int> Completed() const {
        const std::lock_guard guard(FLock);
        return FCompleted;
    }
    [[nodiscard]] bool WasTold(uint32_t aResourceID) const {
        const std::lock_guard guard(FLock);
        return FCompleted.contains(aResourceID);
    }
    [[nodiscard]] int OtherMessages() const {
        const std::lock_guard guard(FLock);
        return FOtherMessages;
    }
    // The thread that told the text's completion; 0 when none did.
    [[nodiscard]] plat::DWORD ToldOn(uint32_t aResourceID) const {
        const std::lock_guard guard(FLock);
        const auto found = FToldOn.find(aResourceID);
        return found != FToldOn.end() ? found->second : 0;
    }

private:
    mutable std::mutex FLock;
    std::map<uint32_t, int> FCompleted;
    std::map<uint32_t, plat::DWORD> FToldOn;
    int FOtherMessages = 0;
};

// One hub for every test of a suite: its start-up is the slow part.
struct THubRun {
    QTemporaryDir Program;
    QTemporaryDir Data;
    std::unique_ptr<TDataFolder> Folder;
    // Declared before the hub, which goes first: its elements observe the documents.
    std::deque<TWaitingDocument> Documents;
    std::unique_ptr<TDownloadManager> Hub;

    // Empty when the hub is ready.
    [[nodiscard]] QString Start() {
        if (!Program.isValid() || !Data.isValid())
            return u"no temporary folder"_s;
        TInstallationEnvironment environment;
        environment.ProgramFolder = Program.path();
        environment.LocalAppDataFolder = Data.path();
        Folder = std::make_unique<TDataFolder>(environment);
        TStoredPasswordKeys keys;
        keys.Mode = Folder->Mode();
        keys.ProtectionKeyFile = Data.filePath(u"protection.key"_s);
        Hub = std::make_unique<TDownloadManager>(nullptr,
                                                 std::make_unique<TDefaultHubThreadFactory>(*Folder, keys),
                                                 TDownloadManager::TLifecycleConfig {});
        Hub->AfterCreation();
        if (!SpinUntil([&] { return Hub->Status() != TDownloadManager::DMSTATUS_STARTING; }, LimitMs))
            return u"the hub did not become ready"_s;
        if (Hub->Status() != TDownloadManager::DMSTATUS_READY)
            return u"the hub failed to start"_s;
        return Hub->Allow3rdPtyCookies() ? u"cookies of other sites are allowed by default"_s : QString();
    }

    ~THubRun() { Hub.reset(); }
};

class HubFetchEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Tables = std::make_unique<TScopedLookupLists>(TScopedLookupLists::TTables::NamesAndMimeTypes);
        // On a free loopback port, with a port it saw free and left closed.
        Peer = std::make_unique<TPeerProcess>();
        StartError = Peer->Start(TestPath(HUB_PEER_SCRIPT));
        Run = std::make_unique<THubRun>();
        if (StartError.isEmpty())
            StartError = Run->Start();
    }

    static void TearDownTestSuite() {
        Run.reset();
        Peer.reset();
        Tables.reset();
    }
    static inline std::unique_ptr<TScopedLookupLists> Tables;

    void SetUp() override {
        ASSERT_TRUE(StartError.isEmpty()) << StartError.toStdString();
        Hub = Run->Hub.get();
        // Refused by default; a test that allows them leaves it so.
        Hub->SetAllow3rdPtyCookies(false);
    }

    [[nodiscard]] static QString URL(const QString& aPath, const QString& aPort = u"http"_s,
                                     const QString& aHost = u"127.0.0.1"_s) {
        return u"http://%1:%2%3"_s.arg(aHost).arg(Peer->Port(aPort)).arg(aPath);
    }

    TWaitingDocument& Document(const QString& aAddress) {
        return Run->Documents.emplace_back(static_cast<int32_t>(Run->Documents.size() + 1), aAddress);
    }

    // Asks for the page and waits until the document is told; the element stays the hub's.
    TTextResourceElement* Load(const QString& aURI, TWaitingDocument& aDocument) {
        TResourceElement* element = nullptr;
        EXPECT_TRUE(Hub->LoadText(aURI, QString(), &aDocument, 2, element, false));
        if (element == nullptr)
            return nullptr;
        const uint32_t id = element->ID();
        EXPECT_TRUE(SpinUntil([&] { return aDocument.WasTold(id); }, LimitMs)) << aURI.toStdString();
        return dynamic_cast<TTextResourceElement*>(element);
    }

    static std::unique_ptr<TPeerProcess> Peer;
    static std::unique_ptr<THubRun> Run;
    static QString StartError;

    TDownloadManager* Hub = nullptr;
};

std::unique_ptr<TPeerProcess> HubFetchEndToEnd::Peer;
std::unique_ptr<THubRun> HubFetchEndToEnd::Run;
QString HubFetchEndToEnd::StartError;

constexpr int OK = TResourceElement::OK;

struct TPageCase {
    const char* Name;
    const char* Path;
    // Path on the closed port instead of the peer.
    bool Unreachable;
    // Parts the decoded text holds.
    std::vector<const char16_t*> Holds;
    const char16_t* Lacks;
};

const TPageCase kPageCases[] = {
    {"Windows1252HeaderCharset",
     "/latin?cs=windows-1252",
     false,
     {u"Caf\u00e9 \u20ac na\u00efve"},
     u"\ufffd"},
    {"Latin1HeaderCharsetIsReadAsWindows1252",
     "/latin?cs=iso-8859-1",
     false,
     {u"Caf\u00e9", u"na\u00efve"},
     u"\ufffd"},
    // The message page stands in for the server's own body.
    {"NotFoundBecomesTheErrorPage", "/missing", false, {u"<html", u"404"}, u"no such page"},
    {"ClosedPortBecomesTheErrorPage", "/p/1", true, {u"<html"}, u"page 1"},
};

class PageTest : public HubFetchEndToEnd, public ::testing::WithParamInterface<TPageCase> {};

TEST_P(PageTest, ReachesTheDocumentDecoded) {
    const TPageCase& c = GetParam();
    TWaitingDocument& document = Document(URL(u"/"_s));
    const QString address = URL(QString::fromLatin1(c.Path), c.Unreachable ? u"closed"_s : u"http"_s);
    TTextResourceElement* element = Load(address, document);
    ASSERT_NE(element, nullptr);
    const auto completed = document.Completed();
    ASSERT_EQ(completed.size(), 1u);
    // The status the document was told is the element's final one.
    EXPECT_EQ(completed.begin()->second, element->Status());
    EXPECT_EQ(element->Status(), OK);
    EXPECT_TRUE(element->HasContents());
    const QString text = element->TextString();
    for (const char16_t* part : c.Holds)
        EXPECT_TRUE(text.contains(QString::fromUtf16(part))) << text.toStdString();
    EXPECT_FALSE(text.contains(QString::fromUtf16(c.Lacks))) << text.toStdString();
    // Nothing is left loading.
    for (const TResourceElement* pending : Hub->PendingResources())
        EXPECT_NE(pending->Status(), TResourceElement::LOADING);
}

INSTANTIATE_TEST_SUITE_P(Hub, PageTest, ::testing::ValuesIn(kPageCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// A page up to the limit is processed on the fetch worker that fetched it, sparing a task thread's
// wake-up; a longer one on a task thread, so that its decoding does not hold the worker. Either way
// the document is told once, of the whole decoded page, from the thread that processed it.
struct TStepPlaceCase {
    const char* Name;
    int64_t Bytes;
    bool OnFetchWorker;
};

const TStepPlaceCase kStepPlaceCases[] = {
    {.Name = "SmallPage", .Bytes = 100, .OnFetchWorker = true},
    {.Name = "AtTheLimit", .Bytes = TDownloadManager::MaxStepOnFetchWorker, .OnFetchWorker = true},
    {.Name = "OverTheLimit", .Bytes = TDownloadManager::MaxStepOnFetchWorker + 1, .OnFetchWorker = false},
};

class StepPlaceTest : public HubFetchEndToEnd, public ::testing::WithParamInterface<TStepPlaceCase> {};

TEST_P(StepPlaceTest, ThePageIsProcessedWhereItsSizeSaysAndToldOnce) {
    const TStepPlaceCase& c = GetParam();
    TWaitingDocument& document = Document(URL(u"/"_s));
    TTextResourceElement* element = Load(URL(u"/sized?n=%1"_s.arg(c.Bytes)), document);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->Status(), OK);
    EXPECT_EQ(element->StreamSize(), c.Bytes);
    EXPECT_EQ(element->TextString().size(), c.Bytes) << "the whole page is decoded before it is told";
    EXPECT_EQ(document.Completed().size(), 1u);
    const plat::DWORD toldOn = document.ToldOn(element->ID());
    const TResourceFetchWorker* worker = element->DownloaderThread();
    ASSERT_NE(worker, nullptr) << "the element keeps the worker that fetched it";
    const auto* task = dynamic_cast<const TTaskManagerChildThread*>(element->TaskThread());
    if (c.OnFetchWorker) {
        EXPECT_EQ(toldOn, worker->ThreadID());
        EXPECT_EQ(task, nullptr) << "no task thread was given the page";
    } else {
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(toldOn, task->ThreadID());
        EXPECT_NE(toldOn, worker->ThreadID());
    }
}

INSTANTIATE_TEST_SUITE_P(Hub, StepPlaceTest, ::testing::ValuesIn(kStepPlaceCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// A cookie goes back only to the site that set it, and only for that site's own pages unless
// cookies of other sites are allowed.
TEST_F(HubFetchEndToEnd, CookiesGoBackOnlyToTheirOwnSite) {
    struct TStep {
        const char* Name;
        const char* Path;
        // The document that asks: the peer's own site, or a page of another site.
        bool ForeignDocument;
        // The Cookie header the peer shows for /echo, with other sites' cookies refused and allowed.
        const char16_t* ShowsRefused;
        const char16_t* ShowsAllowed;
    };
    const TStep steps[] = {
        {"NothingSetYet", "/echo", false, u"cookie=[]", u"cookie=[]"},
        {"SetForAnUnrelatedDomain", "/foreigncookie", false, nullptr, nullptr},
        {"UnrelatedDomainIsNeverKept", "/echo?after=foreign", false, u"cookie=[]", u"cookie=[]"},
        {"SetByAPageOfAnotherSite", "/setcookie?from=other", true, nullptr, nullptr},
        {"ThirdPartyCookieKeptOnlyWhenAllowed", "/echo?after=other", false, u"cookie=[]", u"cookie=[sid=s1]"},
        {"SetByTheSiteItself", "/setcookie", false, nullptr, nullptr},
        {"SentBackToTheSite", "/echo?after=own", false, u"cookie=[sid=s1]", u"cookie=[sid=s1]"},
        {"SentForAPageOfAnotherSiteOnlyWhenAllowed", "/echo?asked=other", true, u"cookie=[]",
         u"cookie=[sid=s1]"},
    };
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "third-party cookies allowed" : "third-party cookies refused");
        // Each run on a host of its own, so that no cookie of the run before is there.
        const QString host = allowed ? u"localhost"_s : u"127.0.0.1"_s;
        Hub->SetAllow3rdPtyCookies(allowed);
        ASSERT_EQ(Hub->Allow3rdPtyCookies(), allowed);
        TWaitingDocument& own = Document(URL(u"/"_s, u"http"_s, host));
        TWaitingDocument& foreign = Document(u"http://other-site.example/"_s);
        for (const TStep& step : steps) {
            SCOPED_TRACE(step.Name);
            TTextResourceElement* element = Load(URL(QString::fromLatin1(step.Path), u"http"_s, host),
                                                 step.ForeignDocument ? foreign : own);
            ASSERT_NE(element, nullptr);
            ASSERT_EQ(element->Status(), OK);
            const char16_t* shows = allowed ? step.ShowsAllowed : step.ShowsRefused;
            if (shows != nullptr) {
                EXPECT_TRUE(element->TextString().contains(QString::fromUtf16(shows)))
                    << element->TextString().toStdString();
            }
        }
    }
}

TEST_F(HubFetchEndToEnd, ParallelPagesOfOneHostAllComplete) {
    constexpr int Pages = 40;
    TWaitingDocument& document = Document(URL(u"/"_s));
    std::map<uint32_t, int> numberOf;
    std::map<uint32_t, const TTextResourceElement*> elementOf;
    for (int i = 0; i < Pages; ++i) {
        TResourceElement* element = nullptr;
        ASSERT_TRUE(Hub->LoadText(URL(u"/p/%1"_s.arg(i)), QString(), &document, 2, element, false));
        numberOf[element->ID()] = i;
        elementOf[element->ID()] = dynamic_cast<const TTextResourceElement*>(element);
    }
    ASSERT_EQ(numberOf.size(), static_cast<size_t>(Pages));
    ASSERT_TRUE(SpinUntil([&] { return document.Completed().size() >= static_cast<size_t>(Pages); }, LimitMs))
        << document.Completed().size() << " of " << Pages;
    std::set<int> seen;
    for (TResourceElement* element : Hub->PendingResources())
        EXPECT_NE(element->Status(), TResourceElement::LOADING);
    for (const auto& [id, status] : document.Completed()) {
        ASSERT_TRUE(numberOf.contains(id));
        EXPECT_EQ(status, OK) << "page " << numberOf[id];
        ASSERT_NE(elementOf[id], nullptr);
        EXPECT_TRUE(elementOf[id]->TextString().contains(u"page %1<"_s.arg(numberOf[id])));
        seen.insert(numberOf[id]);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(Pages));
    EXPECT_EQ(document.OtherMessages(), 0);
}

TEST_F(HubFetchEndToEnd, ASlowBodyHoldsUpNoOtherHost) {
    TWaitingDocument& document = Document(URL(u"/"_s));
    TTextResourceElement* slow = nullptr;
    {
        TResourceElement* element = nullptr;
        ASSERT_TRUE(Hub->LoadText(URL(u"/slow?k=other-host"_s), QString(), &document, 2, element, false));
        slow = dynamic_cast<TTextResourceElement*>(element);
    }
    ASSERT_NE(slow, nullptr);
    // The same peer under another host name: a connection of its own while the slow body trickles.
    const TTextResourceElement* other = Load(URL(u"/p/7"_s, u"http"_s, u"localhost"_s), document);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(document.Completed().at(other->ID()), OK);
    EXPECT_TRUE(other->TextString().contains(u"page 7<"_s));
    EXPECT_FALSE(document.WasTold(slow->ID())) << "the slow page ended before its body was sent";

    const TTextResourceElement* release =
        Load(URL(u"/release?k=other-host"_s, u"http"_s, u"localhost"_s), document);
    ASSERT_NE(release, nullptr);
    ASSERT_TRUE(SpinUntil([&] { return document.WasTold(slow->ID()); }, LimitMs));
    EXPECT_EQ(document.Completed().at(slow->ID()), OK);
    EXPECT_TRUE(slow->TextString().contains(u"slow end"_s));
}

TEST_F(HubFetchEndToEnd, AStopEndsATransferInFlightAndTheHostServesTheNextPage) {
    TWaitingDocument& document = Document(URL(u"/"_s));
    // What the peer saw of the held answers of aName; each look is an address of its own, so that
    // no kept copy answers it.
    int look = 0;
    const auto peerSaw = [&](const QString& aName, const QString& aText) {
        const TTextResourceElement* seen =
            Load(URL(u"/slowseen?k=%1&n=%2"_s.arg(aName).arg(++look), u"http"_s, u"localhost"_s), document);
        return seen != nullptr && seen->TextString().contains(aText);
    };
    // A soft stop: the worker ends the transfer between two reads.
    const QString name = u"soft"_s;
    TResourceElement* slow = nullptr;
    ASSERT_TRUE(Hub->LoadText(URL(u"/slow?k="_s + name), QString(), &document, 2, slow, false));
    ASSERT_NE(slow, nullptr);
    ASSERT_TRUE(SpinUntil([&] { return peerSaw(name, u"seen=[1]"_s); }, LimitMs)) << "never in flight";
    // The owner that stops an element hears no more of it; the peer sees the connection go while
    // the answer is still held.
    slow->StopThreadUsage(true);
    EXPECT_TRUE(SpinUntil([&] { return peerSaw(name, u"dropped=[1]"_s); }, LimitMs))
        << "the transfer went on";
    const TTextResourceElement* next = Load(URL(u"/p/21"_s), document);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(document.Completed().at(next->ID()), OK);
    EXPECT_FALSE(document.WasTold(slow->ID()));
}

// A hard stop through the element's whole stop (as a closing document does it): the connection is
// closed at once, the element ends aborted without a word to its document, and the worker serves
// the host's next page.
TEST_F(HubFetchEndToEnd, AHardStopClosesATransferInFlightAndTheHostServesTheNextPage) {
    static int round = 0;
    TWaitingDocument& document = Document(URL(u"/"_s));
    int look = 0;
    const QString name = u"hard%1"_s.arg(++round);
    const auto peerSaw = [&](const QString& aText) {
        const TTextResourceElement* seen =
            Load(URL(u"/slowseen?k=%1&n=%2"_s.arg(name).arg(++look), u"http"_s, u"localhost"_s), document);
        return seen != nullptr && seen->TextString().contains(aText);
    };
    TResourceElement* slow = nullptr;
    ASSERT_TRUE(Hub->LoadText(URL(u"/slow?k="_s + name), QString(), &document, 2, slow, false));
    ASSERT_NE(slow, nullptr);
    ASSERT_TRUE(SpinUntil([&] { return peerSaw(u"seen=[1]"_s); }, LimitMs)) << "never in flight";
    slow->StopThreadUsage(false);
    EXPECT_EQ(slow->Status(), TResourceElement::ABORTED);
    EXPECT_TRUE(SpinUntil([&] { return peerSaw(u"dropped=[1]"_s); }, LimitMs)) << "the transfer went on";
    const TTextResourceElement* next = Load(URL(u"/p/22"_s), document);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(document.Completed().at(next->ID()), OK);
    EXPECT_TRUE(next->TextString().contains(u"page 22<"_s));
    EXPECT_FALSE(document.WasTold(slow->ID()));
}

TEST_F(HubFetchEndToEnd, ManyQueuedPagesOfOneHostShareTheWorkersConnections) {
    // Each answer takes a while, so that the pages overlap; the peer counts them under way.
    constexpr int Pages = 60;
    TWaitingDocument& document = Document(URL(u"/"_s));
    std::vector<uint32_t> ids;
    for (int i = 0; i < Pages; ++i) {
        TResourceElement* element = nullptr;
        ASSERT_TRUE(Hub->LoadText(URL(u"/held/%1"_s.arg(i)), QString(), &document, 2, element, false));
        ids.push_back(element->ID());
    }
    ASSERT_TRUE(SpinUntil(
        [&] {
            return std::all_of(ids.begin(), ids.end(), [&](uint32_t aID) { return document.WasTold(aID); });
        },
        LimitMs));
    for (const uint32_t id : ids)
        EXPECT_EQ(document.Completed().at(id), OK);
    const TTextResourceElement* most = Load(URL(u"/maxheld"_s), document);
    ASSERT_NE(most, nullptr);
    const QString text = most->TextString();
    const qsizetype from = text.indexOf(u"max=["_s) + 5;
    const int underWay = text.mid(from, text.indexOf(u']', from) - from).toInt();
    // More than one at a time, and no more than the workers the hub starts with: once that many
    // serve the host, further pages queue on them rather than open more connections.
    EXPECT_GE(underWay, 2);
    EXPECT_LE(underWay, 2 * Hub->ConnectionsPerHost());
}

} // namespace

namespace {

// The cache file as another program would read it, beside the store's own connection.
class TCacheFileReader {
public:
    explicit TCacheFileReader(const QString& aPath) {
        if (sqlite3_open_v2(aPath.toUtf8().constData(), &FDB, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(FDB);
            FDB = nullptr;
        }
    }
    ~TCacheFileReader() { sqlite3_close(FDB); }
    TCacheFileReader(const TCacheFileReader&) = delete;
    TCacheFileReader& operator=(const TCacheFileReader&) = delete;

    [[nodiscard]] bool IsOpen() const { return FDB != nullptr; }
    // The file's size as SQLite counts it, free pages left out by its auto-vacuum.
    [[nodiscard]] int64_t Size() const { return Number("PRAGMA page_count;") * Number("PRAGMA page_size;"); }
    [[nodiscard]] int64_t Rows() const { return Number("SELECT COUNT(*) FROM cache;"); }
    [[nodiscard]] bool Holds(const QString& aURI) const {
        sqlite3_stmt* statement = nullptr;
        bool found = false;
        const QByteArray uri = aURI.toUtf8();
        if (sqlite3_prepare_v2(FDB, "SELECT 1 FROM cache WHERE rsc_uri=?;", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_bind_text(statement, 1, uri.constData(), static_cast<int>(uri.size()),
                              SQLITE_TRANSIENT) == SQLITE_OK)
            found = sqlite3_step(statement) == SQLITE_ROW;
        sqlite3_finalize(statement);
        return found;
    }

private:
    [[nodiscard]] int64_t Number(const char* aSQL) const {
        sqlite3_stmt* statement = nullptr;
        int64_t value = -1;
        if (sqlite3_prepare_v2(FDB, aSQL, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            value = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
        return value;
    }

    sqlite3* FDB = nullptr;
};

// Gives the shared hub its default cache size back, whatever the test set.
class TCacheSizeGuard {
public:
    explicit TCacheSizeGuard(TDownloadManager& aHub) : FHub(aHub), FSize(aHub.MaxDatabaseSize()) {}
    ~TCacheSizeGuard() { FHub.SetMaxDatabaseSize(FSize); }
    TCacheSizeGuard(const TCacheSizeGuard&) = delete;
    TCacheSizeGuard& operator=(const TCacheSizeGuard&) = delete;

private:
    TDownloadManager& FHub;
    int64_t FSize;
};

// The disk cache keeps to its size: pages fetched past it push the oldest ones out at the next check
// (which each page's document asks for once it is idle), and a size of 0 empties it.
TEST_F(HubFetchEndToEnd, TheDiskCacheKeepsToItsSizeAndASizeOfZeroEmptiesIt) {
    const TCacheSizeGuard guard(*Hub);
    constexpr int64_t Limit = 1 << 20;
    Hub->SetMaxDatabaseSize(Limit);
    TCacheFileReader file(TDatabaseThread::DatabasePath(*Run->Folder, u"cache.db"_s));
    ASSERT_TRUE(file.IsOpen());
    // 5 MiB of pages of 100 KiB, each a document's page.
    QStringList addresses;
    for (int i = 0; i < 52; ++i) {
        const QString address = URL(u"/sized?n=102400&page=%1"_s.arg(i));
        addresses.append(address);
        TTextResourceElement* element = Load(address, Document(address));
        ASSERT_NE(element, nullptr);
        ASSERT_EQ(element->Status(), OK);
    }
    // The last page's row is written, and the check after it leaves the file within the size.
    ASSERT_TRUE(SpinUntil([&] { return file.Holds(addresses.last()); }, LimitMs));
    static_cast<void>(Hub->Cache_CheckSize());
    ASSERT_TRUE(SpinUntil([&] { return file.Size() > 0 && file.Size() <= Limit; }, LimitMs)) << file.Size();
    EXPECT_FALSE(file.Holds(addresses.first())) << "the oldest page went first";
    EXPECT_TRUE(file.Holds(addresses.last()));
    EXPECT_GT(file.Rows(), 0);

    Hub->SetMaxDatabaseSize(0);
    EXPECT_TRUE(SpinUntil([&] { return file.Rows() == 0; }, LimitMs));
}

} // namespace
