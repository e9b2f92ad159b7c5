// Job requests through the whole hub against a loopback peer: the scheduler asks for the request,
// a fetch worker and a task thread carry it out, and the scheduler reads the result.
#include <memory>
#include <mutex>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "broker/hub/BrokerMessages.h"
#include "broker/hub/DefaultHubThreadFactory.h"
#include "broker/road/AQResourceElement.h"
#include "broker/hub/DownloadManager.h"
#include "broker/jobs/HubJobs.h"
#include "broker/road/EIPResourceElement.h"
#include "broker/jobs/JobSchedulerItem.h"
#include "broker/settings/LanguageCodeTable.h"
#include "broker/addresses/AllowedAddresses.h"
#include "core/URI.h"
#include "core/text/DateTime.h"
#include "resources/ResourceElement.h"
#include "support/FakeResourceOwner.h"
#include "broker/jobs/StoreJobAccounts.h"
#include "core/DataFolder.h"
#include "core/tables/GlobalLookupLists.h"
#include "resources/ResourceOwner.h"
#include "storage/DatabaseThread.h"
#include "storage/SQLiteStatement.h"
#include "storage/FeedStoreSubscriptions.h"
#include "storage/FakeDownloadManager.h"
#include "storage/StoreThreadTestSupport.h"
#include "storage/messages/FeedsDBThread.h"
#include "core/MailValueHelpers.h"
#include "FakeJobClock.h"
#include "FakeMainWindowCore.h"
#include "StoreFileFixtures.h"
#include "support/PeerProcess.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

// Only keeps a broken test from hanging.
constexpr int LimitMs = 60000;

// The languages the dictionary downloads look up: a plain one, one whose archive is hostile, and one
// whose tag would name a path.
class TDictionaryLanguages final : public TLanguageCodeTable {
public:
    // The texts are UTF-16 literals, so the whole table can be constexpr; a QString is made only
    // when a row is asked for.
    struct TRow {
        const char16_t* Tag;
        const char16_t* Description;
    };
    // A row's position is its language index: GetDescription and GetLanguageCode take it, and
    // GetAllLanguageDescriptions appends in the same order, so index 0 is French in all three.
    // Reordering rows moves them together.
    static constexpr TRow Rows[] = {
        {u"fr-FR", u"French (France)"},
        {u"ev-IL", u"Hostile archive"},
        {u"../x", u"Path in the tag"},
    };

    // Both code searches answer -1, not found, whatever they are given, so a language of this
    // table can be reached only through its description or its index.
    [[nodiscard]] int32_t SearchWinLangCode(int32_t, int32_t) const override { return -1; }
    [[nodiscard]] int32_t SearchLanguageCode(const QString&, bool) const override { return -1; }
    [[nodiscard]] QString GetDescription(int32_t aIndex) const override {
        return InRange(aIndex) ? QString::fromUtf16(Rows[aIndex].Description) : QString();
    }
    [[nodiscard]] QString GetLanguageCode(int32_t aIndex) const override {
        return InRange(aIndex) ? QString::fromUtf16(Rows[aIndex].Tag) : QString();
    }
    // Appends without clearing, so the descriptions line up with the row indexes only when the
    // caller passes an empty list.
    [[nodiscard]] bool GetAllLanguageDescriptions(QStringList& aDescriptions) const override {
        for (const TRow& row : Rows)
            aDescriptions.append(QString::fromUtf16(row.Description));
        return true;
    }
    void UpdateTranslation() override {}

private:
    // With three rows the valid indexes are 0 to 2. The -1 of the searches and an index of 3 both
    // give a null string instead of a read outside the array. The cast keeps the comparison
    // between signed values.
    [[nodiscard]] static bool InRange(int32_t aIndex) {
        return aIndex >= 0 && aIndex < int32_t(std::size(Rows));
    }
};

// One peer process and one set of lookup tables serve the whole suite, while each test gets its
// own hub, temporary folders and fake window core. Derived fixtures change the set-up through
// JobClock and BeforeStart, which SetUp calls at fixed points.
class HubJobsEndToEnd : public ::testing::Test {
protected:
    // A failed start is only remembered here. SetUp asserts on the kept text, so each test of the
    // suite fails with the reason instead of running against a peer that is not there.
    static void SetUpTestSuite() {
        Tables = std::make_unique<TScopedLookupLists>(TScopedLookupLists::TTables::NamesAndMimeTypes);
        Peer = std::make_unique<TPeerProcess>();
        StartError = Peer->Start(TestPath(JOBS_PEER_SCRIPT));
    }

    // Torn down in the reverse order of the set-up: the peer goes while the lookup tables still
    // exist.
    static void TearDownTestSuite() {
        Peer.reset();
        Tables.reset();
    }
    static inline std::unique_ptr<TScopedLookupLists> Tables;

    void SetUp() override {
        ASSERT_TRUE(StartError.isEmpty()) << StartError.toStdString();
        ASSERT_TRUE(Program.isValid() && Data.isValid());
        TInstallationEnvironment environment;
        environment.ProgramFolder = Program.path();
        environment.LocalAppDataFolder = Data.path();
        Folder = std::make_unique<TDataFolder>(environment);
        // The protection key file lies in this test's temporary folder, so no key is carried over
        // from one test to the next.
        TStoredPasswordKeys keys;
        keys.Mode = Folder->Mode();
        keys.ProtectionKeyFile = Data.filePath(u"protection.key"_s);
        TDownloadManager::TLifecycleConfig config;
        PeerAddress = u"http://127.0.0.1:%1"_s.arg(Peer->Port(u"http"_s));
        const QString& peer = PeerAddress;
        // Each of these jobs is pointed at the loopback peer before the configuration is moved
        // into the hub.
        config.JobAddresses.PublicSuffixList = peer;
        config.JobAddresses.VersionCheck = peer + u"/version.txt"_s;
        config.JobAddresses.Suggestions = peer;
        config.JobAddresses.ExternalIP = peer;
        config.JobAddresses.Dictionaries = peer;
        config.LanguageCodes = std::make_unique<TDictionaryLanguages>();
        // JobClock is virtual and is called from SetUp, not from a constructor, so a derived
        // fixture's override is the one that answers. The hub gets a bare pointer, so the clock
        // has to live as long as the hub does.
        config.JobClock = JobClock();
        // The hub works on Core and its thread factory is made from Folder; both are declared
        // before Hub, so they would outlive it even without the reset in TearDown.
        Hub = std::make_unique<TDownloadManager>(
            &Core, std::make_unique<TDefaultHubThreadFactory>(*Folder, keys), std::move(config));
        ListFolder = GetAppDataFolder();
        ASSERT_TRUE(QDir().mkpath(ListFolder));
        // This folder is not one of the temporary ones, so a suffix list fetched by an earlier
        // test may still lie there. A fresh list makes LoadTLD decline, and the fetch under test
        // would never happen.
        QFile::remove(QDir(ListFolder).filePath(u"effective_tld_names.dat"_s));
        // ListFolder and PeerAddress are set by now and the hub exists, which an override may rely
        // on; AfterCreation comes next, so whatever the hub's threads need has to be in place when
        // this returns.
        BeforeStart();
        Hub->AfterCreation();
        // Waits for the end of starting, not for readiness, so a hub that fails to start ends the
        // wait at once and the next check reports its status instead of a timeout.
        ASSERT_TRUE(SpinUntil([&] { return Hub->Status() != TDownloadManager::DMSTATUS_STARTING; }, LimitMs));
        ASSERT_EQ(Hub->Status(), TDownloadManager::DMSTATUS_READY);
    }

    // The hub must go here and not in the destructor: members of a derived fixture, such as its
    // clock, are destroyed before the members of this base, so the hub would otherwise outlive the
    // clock it points to.
    void TearDown() override { Hub.reset(); }

    // The scheduler's clock; the machine's when null.
    [[nodiscard]] virtual const TJobClock* JobClock() { return nullptr; }
    // Runs once the hub exists and before its threads start.
    virtual void BeforeStart() {}

    static std::unique_ptr<TPeerProcess> Peer;
    // Empty when the peer started; otherwise the reason it did not.
    static QString StartError;

    QTemporaryDir Program;
    QTemporaryDir Data;
    std::unique_ptr<TDataFolder> Folder;
    TFakeMainWindowCore Core;
    std::unique_ptr<TDownloadManager> Hub;
    QString ListFolder;
    QString PeerAddress;
};

std::unique_ptr<TPeerProcess> HubJobsEndToEnd::Peer;
QString HubJobsEndToEnd::StartError;

// A stored login is plain text: whatever it holds, the worker reads back what the store gave.
TEST(HubJobsNewsgroupAddress, CarriesTheStoredLoginAsWrittenOutsideTheText) {
    // This test has no fixture, so it holds the lookup tables itself for as long as it runs.
    const TScopedLookupLists tables;
    const struct {
        const char* Name;
        QString Login;
    } cases[] = {
        {.Name = "Plain", .Login = u"reader"_s},
        {.Name = "EscapeLookalike", .Login = u"p%41ss"_s},
        {.Name = "EscapedPercentLookalike", .Login = u"50%25off"_s},
        {.Name = "LonePercent", .Login = u"100%"_s},
        {.Name = "Delimiters", .Login = u"a:b@c/d?e#f"_s},
        {.Name = "NonAscii", .Login = QStringLiteral(u"j\u00F6rg\u20AC")},
    };
    // Each login is used as both user name and password. The lookalikes show a decoding too many:
    // "p%41ss" would come back as "pAss" and "50%25off" as "50%off". The delimiters would split
    // the address in the wrong place if they were not escaped.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::optional<TURI> uri = THubJobs::NewsgroupAddress({.Host = u"news.corvid.example"_s,
                                                                    .Port = 563,
                                                                    .Group = u"comp.lang.corvid"_s,
                                                                    .Username = c.Login,
                                                                    .Password = c.Login});
        ASSERT_TRUE(uri.has_value());
        EXPECT_EQ(uri->DecodedUsername(), c.Login);
        EXPECT_EQ(uri->DecodedPassword(), c.Login);
        EXPECT_EQ(uri->Host(), u"news.corvid.example"_s);
        EXPECT_EQ(uri->FileName(), u"comp.lang.corvid"_s);
        EXPECT_EQ(uri->URI(), u"nntp://news.corvid.example:563/comp.lang.corvid"_s);
        EXPECT_FALSE(uri->URI().contains(u'@')) << "no user information in the text";
        TURI copy;
        // The round trip through text: the address is written with its user information, parsed
        // again by SetURI, and must still decode to the same password.
        copy.SetURI(uri->URI(TUserInfo::Included));
        EXPECT_EQ(copy.DecodedPassword(), c.Login) << "the full address carries it too";
    }
}

TEST_F(HubJobsEndToEnd, TheSuffixListJobFetchesAndUnpacksTheBzip2List) {
    // Nothing is connected to the watcher. A change in the folder gives the waiting event loop
    // something to wake for, so that the condition is looked at again; the job itself tells no
    // window of this test.
    QFileSystemWatcher watcher({ListFolder});
    const QString path = QDir(ListFolder).filePath(u"effective_tld_names.dat"_s);
    // Opens the file afresh at every look and searches for an entry of the list, so a file that
    // merely exists, or is still without that entry, does not end the wait.
    const auto written = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("co.uk\n");
    };
    ASSERT_TRUE(Hub->JobSched_AddJobSchedulerItem(1, 1, TJobSchedulerItem::JobPublicSuffixList));
    ASSERT_TRUE(SpinUntil(written, LimitMs));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("// ===BEGIN ICANN DOMAINS===\ncom\n"));
    // The file written a moment ago is the only thing that differs from the state before the first
    // job, so its age is what makes this call decline.
    EXPECT_FALSE(Hub->Jobs().LoadTLD(2)) << "a fresh list is not fetched again";
}

// The scheduler's clock, which the test sets a year behind the machine's.
class HubJobsOnTheJobClock : public HubJobsEndToEnd {
protected:
    const TJobClock* JobClock() override { return &Clock; }

    TFakeJobClock Clock;
};

// The clock is what tells the rows apart: by the machine's clock a file stamped 13 days before the
// fake time would be more than a year old and would be fetched. LoadTLD is called directly,
// without the scheduler, and its result says whether a fetch was begun.
TEST_F(HubJobsOnTheJobClock, TheSuffixListIsAgedByTheSchedulersClock) {
    const QString path = QDir(ListFolder).filePath(u"effective_tld_names.dat"_s);
    // The rows close in on the limit of fourteen days: 13 and 14 - 1/24, about 13.96, are still
    // fresh, and 15 is too old.
    struct {
        const char* Name;
        double AgeDays;
        bool Fetched;
    } const cases[] = {
        {.Name = "ThirteenDaysOld", .AgeDays = 13, .Fetched = false},
        {.Name = "AnHourShortOfFourteenDays", .AgeDays = 14 - 1.0 / 24, .Fetched = false},
        // The one row that fetches comes last: its download rewrites the file.
        {.Name = "FifteenDaysOld", .AgeDays = 15, .Fetched = true},
    };
    int32_t jobID = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_GT(file.write("stale\n"), 0);
        // The text has to reach the file before its time is set; a buffered write carried out
        // later, at close, would stamp the file with the machine's present time again.
        ASSERT_TRUE(file.flush());
        // A TDateTime counts in days, so the age is subtracted as it is. The date and time of the
        // result are then taken over as UTC, because the clock gave UTC; read as local time they
        // would shift the age by the zone's offset, enough to spoil the row that is one hour
        // short.
        const QDateTime wall = DateTimeToQDateTime(Clock.UTCNow() - c.AgeDays);
        ASSERT_TRUE(file.setFileTime(QDateTime(wall.date(), wall.time(), Qt::UTC),
                                     QFileDevice::FileModificationTime));
        file.close();
        EXPECT_EQ(Hub->Jobs().LoadTLD(++jobID), c.Fetched);
    }
}

TEST_F(HubJobsEndToEnd, ANewerVersionIsAnnouncedAndStamped) {
    // Zero stands for no check so far, which makes any later value proof of this test's job.
    ASSERT_EQ(Hub->LastVersionCheck(), 0);
    ASSERT_TRUE(Hub->JobSched_AddJobSchedulerItem(2, 1, TJobSchedulerItem::JobVersion));
    // The announcement flashes the main window; the stamp was written before it.
    ASSERT_TRUE(Core.WaitFor(TBM_FLASH_WINDOW));
    EXPECT_GT(Hub->LastVersionCheck(), 0);
    std::vector<TAnnouncerItem> left;
    EXPECT_FALSE(Hub->CopyAnnouncements(left)) << "the hub's window took the announcement";
}

TEST_F(HubJobsEndToEnd, SuggestionsReachTheHubsListAndHostileAnswersAreRefused) {
    const plat::HWND panel = Core.CoreWindowHandle();
    // Counts the messages instead of waiting for one: three answers arrive in this test, and the
    // second and third waits must not be satisfied by an earlier message.
    const auto answered = [&](int aCount) {
        return SpinUntil([&] { return Core.Count(TAQResourceElement::SuggestionsReadyMsg) >= aCount; },
                         LimitMs);
    };
    // The query travels as one parameter, "&" and "=" included.
    const QString query = u"corvid & q=crow"_s;
    ASSERT_TRUE(Hub->LoadAutocompleteQuery(panel, query));
    ASSERT_TRUE(answered(1));
    // The peer answers with the query itself plus a word. A query cut at "&" would come back as
    // "corvid " and the comparison would fail.
    const QStringList good {query + u" one"_s, query + u" two"_s};
    QStringList list;
    ASSERT_TRUE(Hub->Suggestions_CopyFromSuggestions(panel, query, list));
    EXPECT_EQ(list, good);
    int expected = 1;
    for (const QString& hostile : {u"hostile"_s, u"oversized"_s}) {
        SCOPED_TRACE(hostile.toStdString());
        ASSERT_TRUE(Hub->LoadAutocompleteQuery(panel, hostile));
        ASSERT_TRUE(answered(++expected));
        ASSERT_TRUE(Hub->Suggestions_CopyFromSuggestions(panel, hostile, list));
        EXPECT_EQ(list, good) << "a refused answer leaves the last good list";
    }
    EXPECT_TRUE(SpinUntil([&] { return Hub->Jobs().PanelRequestCount() == 0; }, LimitMs))
        << "every answered request is freed through the hub's window";
}

// A tab's panel that takes its messages on the fake core's window.
class TPeerTabPanel final : public TResourceOwner {
public:
    explicit TPeerTabPanel(plat::HWND aWindow) : FWindow(aWindow) {}
    // Claims the one class of a tab's contents panel, which is how code holding a plain
    // TResourceOwner can tell what it is dealing with.
    [[nodiscard]] bool IsOwnerClass(TOwnerClass aClass) const override {
        return aClass == TOwnerClass::TabContentsPanel;
    }
    [[nodiscard]] plat::HWND OwnerHandle() const override { return FWindow; }
    void SetResponseText(const QString& aResponseText) override {
        // The lock allows the text to be set on one thread while the test reads it on its own.
        const std::scoped_lock lock(FLock);
        FText = aResponseText;
    }
    [[nodiscard]] QString Text() const {
        const std::scoped_lock lock(FLock);
        return FText;
    }

private:
    plat::HWND FWindow;
    // Mutable so that the const Text can take the lock.
    mutable std::mutex FLock;
    QString FText;
};

TEST_F(HubJobsEndToEnd, TheExternalAddressReachesThePanel) {
    TPeerTabPanel panel(Core.CoreWindowHandle());
    // A result of 0 means that no request was made; without a panel there is nobody to give the
    // address to.
    EXPECT_EQ(Hub->ExternalIP_LoadResource(nullptr), 0U);
    ASSERT_NE(Hub->ExternalIP_LoadResource(&panel), 0U);
    ASSERT_TRUE(Core.WaitFor(TEIPResourceElement::AddressReadyMsg));
    // Read right after the message, without another wait, so the text has to be set before the
    // message is sent.
    EXPECT_EQ(panel.Text(), u"198.51.100.23"_s);
    EXPECT_TRUE(SpinUntil([&] { return Hub->Jobs().PanelRequestCount() == 0; }, LimitMs));
}

TEST_F(HubJobsEndToEnd, ADictionaryIsUnpackedIntoTheDictionaryFolderAndItsWindowIsTold) {
    TFakeResourceOwner form(TResourceOwner::TOwnerClass::Form, 0, 0, 0, Core.CoreWindowHandle());
    const QDir folder(TDownloadManager::GetDefaultDicPath());
    // The name is written in lower case on purpose: it must still find "French (France)". The
    // row's tag "fr-FR" then shows up as "fr_FR" in the names of the unpacked files.
    ASSERT_TRUE(Hub->LoadDictionary(&form, u"french (france)"_s));
    ASSERT_TRUE(Core.WaitFor(TResourceElement::JobRequestFinishedMsg));
    EXPECT_TRUE(folder.exists(u"fr_FR.aff"_s));
    EXPECT_TRUE(folder.exists(u"fr_FR.dic"_s));
    EXPECT_FALSE(folder.exists(u"README.txt"_s)) << "only dictionary files are unpacked";
    QFile dictionary(folder.filePath(u"fr_FR.dic"_s));
    ASSERT_TRUE(dictionary.open(QIODevice::ReadOnly));
    // A dictionary of this kind opens with its number of words, so this is a complete file with
    // one word.
    EXPECT_EQ(dictionary.readAll(), "1\nbonjour\n");
}

TEST_F(HubJobsEndToEnd, HostileDictionaryArchivesAndNamesWriteNothing) {
    TFakeResourceOwner form(TResourceOwner::TOwnerClass::Form, 0, 0, 0, Core.CoreWindowHandle());
    const QDir folder(TDownloadManager::GetDefaultDicPath());
    struct TCase {
        const char* Name;
        QString Language;
        bool Queued;
    };
    // Exactly one row is queued, so the single finished message awaited below can only belong to
    // the hostile archive. The other rows are turned down in the call itself.
    const TCase cases[] = {
        {.Name = "an archive entry that climbs out of the folder",
         .Language = u"Hostile archive"_s,
         .Queued = true},
        {.Name = "a tag that names a path", .Language = u"Path in the tag"_s, .Queued = false},
        {.Name = "a language the table does not know", .Language = u"Klingon"_s, .Queued = false},
        {.Name = "no window to tell", .Language = QString(), .Queued = false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_EQ(Hub->LoadDictionary(&form, c.Language), c.Queued);
    }
    // The refused archive still ends its request and tells the window.
    ASSERT_TRUE(Core.WaitFor(TResourceElement::JobRequestFinishedMsg));
    // Looked at only after the finished message; before it, the absence of the files would prove
    // nothing, as the archive might not have been handled yet.
    EXPECT_FALSE(folder.exists(u"ev_IL.aff"_s)) << "an archive with one bad entry is refused whole";
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(u"../evil.dic"_s)));
    // The language is one the table knows, so the missing owner alone is the reason for the
    // refusal.
    EXPECT_FALSE(Hub->LoadDictionary(nullptr, u"French (France)"_s));
}

// The phishing list reports to no window of the test's thread: a timer wakes the loop to look.
bool SpinUntilChecked(const std::function<bool()>& aCondition) {
    QTimer wake;
    // The timer has no slot; its timeout every 20 ms is enough to bring the loop round to the
    // condition. It stops when it goes out of scope on return.
    wake.start(20);
    return SpinUntil(aCondition, LimitMs);
}

TEST_F(HubJobsEndToEnd, AnImportedPhishingListRefusesItsAddresses) {
    ASSERT_EQ(Hub->LastPhishTankUpdate(), 0);
    ASSERT_TRUE(Hub->UsePhishTank());
    // The verdict asks back through this callback, so the listing is looked up in the hub at the
    // time of each call and the same lookups serve before and after the import.
    const TAddressLookups lookups {.UsePhishTank = true, .PhishingListed = [&](const TURI& aURI) {
                                       return Hub->PhishTank_SearchURI(aURI);
                                   }};
    const auto verdict = [&](const QString& aAddress) {
        QStringList hashes;
        return Hub->HTTP_AllowedURI(aAddress, lookups, hashes);
    };
    ASSERT_EQ(verdict(u"http://phish.example/login"_s), TAddressVerdict::Load) << "nothing listed yet";
    EXPECT_FALSE(Hub->Jobs().LoadPhishTankUpdate(2)) << "no list is fetched before the user names it";
    ASSERT_TRUE(Hub->Settings().SetValue(u"PhishTankList", TSettingValue(PeerAddress + u"/phish.csv.bz2"_s)));
    // The set-up job adds the list's own job, which runs at once.
    ASSERT_TRUE(Hub->JobSched_AddJobSchedulerItem(8, 1, TJobSchedulerItem::JobSetUpPhishing));
    // The stamp turns from 0 to a time once the update is done, which makes it the sign that the
    // list can be searched.
    ASSERT_TRUE(SpinUntilChecked([&] { return Hub->LastPhishTankUpdate() > 0; }));
    struct TCase {
        QString Address;
        TAddressVerdict Verdict;
    };
    // An address is matched with or without its scheme, and with its comma or its query kept
    // whole; the comma matters because the list is comma-separated. Another path on the same host
    // still loads, so the listing holds for the address and not for the host.
    const TCase cases[] = {
        {.Address = u"http://phish.example/login"_s, .Verdict = TAddressVerdict::PhishingListed},
        {.Address = u"phish.example/login"_s, .Verdict = TAddressVerdict::PhishingListed},
        {.Address = u"http://phish.example/a,b"_s, .Verdict = TAddressVerdict::PhishingListed},
        {.Address = u"http://phish.example/q?a=1&b=2"_s, .Verdict = TAddressVerdict::PhishingListed},
        {.Address = u"http://phish.example/other"_s, .Verdict = TAddressVerdict::Load},
        {.Address = u"http://detail.example/1"_s, .Verdict = TAddressVerdict::Load},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Address.toStdString());
        EXPECT_EQ(verdict(c.Address), c.Verdict);
    }
    EXPECT_TRUE(Hub->HTTP_AddAllowedURI(u"http://phish.example/login"_s));
    // The address is still on the list; the user's permission takes precedence over it.
    EXPECT_EQ(verdict(u"http://phish.example/login"_s), TAddressVerdict::Load) << "the user chose to open it";
    EXPECT_FALSE(Hub->Jobs().LoadPhishTankUpdate(2)) << "a fresh list is not fetched again";
}

// A loopback listener that takes one connection and never answers it.
class TSilentListener {
public:
    TSilentListener() {
        FSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        // The port stays 0 from the initializer, so the system picks a free one and getsockname
        // reads it back. If any step fails, the constructor returns early with FPort still 0,
        // which is what the test checks.
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (FSocket < 0 || ::bind(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(FSocket, 1) != 0 ||
            ::getsockname(FSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        FPort = ntohs(address.sin_port);
    }
    ~TSilentListener() {
        // Tested with >= 0 because 0 is a valid descriptor; -1 marks one that was never opened.
        if (FClient >= 0)
            ::close(FClient);
        if (FSocket >= 0)
            ::close(FSocket);
    }
    // A copy would close the same descriptors a second time.
    TSilentListener(const TSilentListener&) = delete;
    TSilentListener& operator=(const TSilentListener&) = delete;

    [[nodiscard]] int Port() const { return FPort; }
    // Waits for the client's connection; aLimitMs only keeps a broken test from hanging.
    [[nodiscard]] bool Accept(int aLimitMs) {
        pollfd wait {.fd = FSocket, .events = POLLIN, .revents = 0};
        // poll gives 1 when a connection is waiting, 0 on a timeout and -1 on an error; the last
        // two both count as failure.
        if (::poll(&wait, 1, aLimitMs) != 1)
            return false;
        FClient = ::accept(FSocket, nullptr, nullptr);
        return FClient >= 0;
    }
    // Waits until the client has closed its end, reading what it sent.
    [[nodiscard]] bool ClosedByClient(int aLimitMs) {
        char buffer[4096];
        // Reads and drops the request until the stream ends. recv gives 0 when the client has
        // closed in an orderly way, which is success, and -1 on an error such as a reset, which is
        // not. The limit applies to each wait anew, not to the whole loop.
        for (;;) {
            pollfd wait {.fd = FClient, .events = POLLIN, .revents = 0};
            if (::poll(&wait, 1, aLimitMs) != 1)
                return false;
            const ssize_t read = ::recv(FClient, buffer, sizeof(buffer), 0);
            if (read <= 0)
                return read == 0;
        }
    }

private:
    int FSocket = -1;
    int FClient = -1;
    int FPort = 0;
};

TEST_F(HubJobsEndToEnd, AHubGoingWhileAJobRequestIsUnderWayStopsTheRequestFirst) {
    TSilentListener listener;
    ASSERT_NE(listener.Port(), 0);
    ASSERT_TRUE(
        Hub->Jobs().LoadFeed(u"http://127.0.0.1:%1/feed.xml"_s.arg(listener.Port()), u"Silent"_s, 1, 0, 0));
    // A fetch worker holds the request now and waits for an answer that never comes.
    ASSERT_TRUE(listener.Accept(LimitMs));
    // Destroys the hub in the middle of the request, which is certain to be under way because its
    // connection was accepted. TearDown later resets an empty pointer, which does nothing.
    Hub.reset();
    // The listener keeps its own end open until it is destroyed, so an end of stream here can only
    // come from the hub's side.
    EXPECT_TRUE(listener.ClosedByClient(LimitMs)) << "the hub went and its worker let the connection go";
}

// The program's store files in the data folder, read by the jobs as the program reads them, and a
// scheduler clock the test moves: the settings store's set-up jobs add the periodic jobs the files
// ask for, and the periodic jobs run when they are due.
class HubStoreJobs : public HubJobsEndToEnd {
protected:
    const TJobClock* JobClock() override { return &Clock; }

    void BeforeStart() override {
        // The data folder of the hub is the process's, so an earlier test of this suite left its
        // files there.
        for (const QString& name : {u"feeds.db"_s, u"email.db"_s, u"newsgroups.db"_s})
            QFile::remove(StorePath(name));
        // The subscription updates every 30 minutes, and the test advances the clock by that
        // amount for the second fetch. The link is bound as a parameter because the peer's port is
        // not known beforehand.
        TStoreFile feeds(StorePath(u"feeds.db"_s), TStoreFile::TOpenMode::Create);
        ASSERT_TRUE(CreateFeedStoreTables(feeds));
        ASSERT_TRUE(feeds.Run(u"INSERT INTO subscriptions (id,fsub_folderid,fsub_name,fsub_link,fsub_update,"
                              "fsub_color,fsub_anntype) VALUES (1,0,'Peer feed',?,30,255,1);"_s,
                              {PeerAddress + u"/growing.xml"_s}));
        // The account starts with a known last check, OldStamp, so that a check that fails can be
        // shown to leave it alone.
        TStoreFile mail(StorePath(u"email.db"_s), TStoreFile::TOpenMode::Create);
        ASSERT_TRUE(CreateMailStoreTables(mail));
        // Nothing listens on port 1: the check fails.
        ASSERT_TRUE(
            mail.Run(u"INSERT INTO accounts (id,acc_name,acc_address,acc_in_user,acc_in_host,acc_in_port,"
                     "acc_in_type,acc_in_usetls,acc_keepalive,acc_color,acc_anntype,acc_lastcheck) "
                     "VALUES (9,'Unreachable','me@corvid.example','me','127.0.0.1',1,1,1,600000,0,1,?);"_s,
                     {OldStamp}));
        TStoreFile news(StorePath(u"newsgroups.db"_s), TStoreFile::TOpenMode::Create);
        ASSERT_TRUE(CreateNewsStoreTables(news));
        ASSERT_TRUE(news.Run(u"INSERT INTO servers (id,ser_name,ser_port) VALUES (1,'127.0.0.1',1);"_s, {}));
        ASSERT_TRUE(news.Run(u"INSERT INTO newsgroups (id,ng_serverid,ng_name,ng_subscribed,ng_update) "
                             "VALUES (4,1,'comp.lang.corvid',1,60);"_s,
                             {}));
        Accounts = std::make_unique<TStoreJobAccounts>(StorePath(u"email.db"_s),
                                                       StorePath(u"newsgroups.db"_s), TStoredPasswordKeys {});
        Feeds = std::make_unique<TFeedStoreSubscriptions>(StorePath(u"feeds.db"_s));
        // The hub gets plain pointers and the fixture stays the owner, hence the order in
        // TearDown.
        Hub->Jobs().SetAccounts(Accounts.get());
        Hub->Jobs().SetFeeds(Feeds.get());
        // The store the items are written by, on its own thread, as the program runs it.
        FeedStore = std::make_unique<TStoreUnderTest<TFeedsDBThread>>(
            &FeedStoreReports, StorePath(u"feeds.db"_s), u"Subscriptions"_s);
        FeedStore->Start();
        // The store reports once it has opened its file; only a store that reported success is
        // handed to the hub, so the first feed job finds it ready to take items.
        const auto report = FeedStoreReports.WaitForStatus();
        ASSERT_TRUE(report.has_value() && report->OK);
        Hub->MessageStores().SetFeedStore(FeedStore.get());
    }

    // The hub goes first because it holds pointers to the other three. The feed store follows,
    // while FeedStoreReports, which it reports to, is a member and still alive.
    void TearDown() override {
        Hub.reset();
        FeedStore.reset();
        Feeds.reset();
        Accounts.reset();
    }

    [[nodiscard]] QString StorePath(const QString& aFileName) const {
        return QDir(ListFolder).filePath(aFileName);
    }
    // The balloons so far whose title is aTitle.
    [[nodiscard]] QStringList BalloonTexts(const QString& aTitle) const {
        QStringList texts;
        for (const TFakeMainWindowCore::TBalloon& balloon : Core.Balloons())
            if (balloon.Title == aTitle)
                texts.append(balloon.Text);
        return texts;
    }
    // Counts through a connection of its own, in the file and not in the hub's memory. The -1
    // remains if the query gives no row, so a failed read is not taken for an empty table;
    // ExistingOnly keeps the look from creating the file.
    [[nodiscard]] int64_t StoredItems() {
        TStoreFile feeds(StorePath(u"feeds.db"_s), TStoreFile::TOpenMode::ExistingOnly);
        int64_t count = -1;
        (void)feeds.Run(u"SELECT COUNT(*) FROM items WHERE fitm_subscriptionid=1;"_s, {},
                        [&](const TSQLiteStatement& aRow) { count = aRow.ColumnInt64(0); });
        return count;
    }

    const QString OldStamp = u"2000-01-01 00:00:00"_s;
    TFakeJobClock Clock;
    std::unique_ptr<TStoreJobAccounts> Accounts;
    std::unique_ptr<TFeedStoreSubscriptions> Feeds;
    TFakeDownloadManager FeedStoreReports;
    std::unique_ptr<TStoreUnderTest<TFeedsDBThread>> FeedStore;
};

TEST_F(HubStoreJobs, SetUpJobsAddThePeriodicJobsAndADueFeedAnnouncesOnlyItsNewItems) {
    using J = TJobSchedulerItem;
    // As the settings store adds them at every start.
    for (const uint8_t setUp : {J::JobSetUpMail, J::JobSetUpFeeds, J::JobSetUpNewsgroups})
        ASSERT_TRUE(Hub->JobSched_AddJobSchedulerItem(100 + setUp, 1000, setUp));
    // One step is enough for two stages: the set-up jobs run, and the feed job they add is due at
    // once, so its balloon comes without a further advance.
    Clock.Advance(1000);
    ASSERT_TRUE(SpinUntil([&] { return BalloonTexts(u"Peer feed"_s).size() == 1; }, LimitMs));
    EXPECT_TRUE(BalloonTexts(u"Peer feed"_s).front().startsWith(u"1 "_s)) << "one item, one new";
    EXPECT_EQ(StoredItems(), 1);
    EXPECT_TRUE(Hub->JobSched_JobSchedulerItemTypeExists(J::JobFeed));
    EXPECT_TRUE(Hub->JobSched_JobSchedulerItemTypeExists(J::JobMail));
    EXPECT_TRUE(Hub->JobSched_JobSchedulerItemTypeExists(J::JobNewsgroup));

    // Not due again until its 30 minutes have passed on the scheduler's clock.
    Clock.Advance(30 * 60000);
    ASSERT_TRUE(SpinUntil([&] { return BalloonTexts(u"Peer feed"_s).size() == 2; }, LimitMs));
    EXPECT_TRUE(BalloonTexts(u"Peer feed"_s).at(1).startsWith(u"1 "_s))
        << "the second fetch has two items, of which one is new";
    EXPECT_EQ(StoredItems(), 2);
}

TEST_F(HubStoreJobs, AFailedMailCheckIsAnnouncedAndLeavesTheLastCheckStamp) {
    ASSERT_TRUE(Hub->JobSched_AddJobSchedulerItem(100, 1000, TJobSchedulerItem::JobSetUpMail));
    Clock.Advance(1000);
    ASSERT_TRUE(SpinUntil([&] { return !BalloonTexts(u"Unreachable"_s).isEmpty(); }, LimitMs));
    TDateTime stamp = 0;
    // Account 9 is the row BeforeStart inserted. Its stamp is turned back into the database's text
    // form so that it can be compared with OldStamp exactly.
    ASSERT_TRUE(Accounts->EMAIL_GetLastCheck(9, stamp));
    EXPECT_EQ(TDatabaseThread::DateTimeToDBStr(stamp), OldStamp) << "the check did not succeed";
}

// A subscription the feeds window makes gets its periodic job; when it runs, the items of the
// update reach the store through its one insert: labelled by the store's rules (case-sensitive, a
// title rule and a description rule; a rule of another field never labels a feed item), marked as
// having their content even without a description, described in at most 160 characters, and left
// out when older than the automatic deletion keeps (one week here).
TEST_F(HubStoreJobs, ANewSubscriptionsUpdateStoresItsItemsAsTheStoresInsertWritesThem) {
    ASSERT_TRUE(Hub->Settings().SetValue(u"FeedAutoDelete", 4));
    TArticlesFlagsCfgArray rules;
    // Fills every slot first, so only the three slots set below carry rules of this test.
    InitArticlesFlagsCfgArray(rules);
    rules[0] = {.Field = 1, .ImageIdx = 0, .SearchStr = u"Corvid"_s, .Description = u"Corvids"_s};
    rules[3] = {.Field = 2, .ImageIdx = 3, .SearchStr = u"urgent"_s, .Description = u"Urgent"_s};
    // Searches for the same word as the title rule. If it were applied to feed items, "Corvid
    // sighted" would also carry the flag of index 5 and the exact comparison below would fail.
    rules[5] = {.Field = 3, .ImageIdx = 5, .SearchStr = u"Corvid"_s, .Description = u"Never"_s};
    ASSERT_TRUE(Hub->Feeds().Feeds_SetArtFlags(rules));
    TFeedSubscription subscription;
    subscription.FolderID = 0;
    subscription.name = u"Labelled feed"_s;
    subscription.Link = PeerAddress + u"/labelled.xml"_s;
    // In minutes, so the single advance of 60000 ms below makes the first update due.
    subscription.update = 1;
    // Announced in a balloon.
    subscription.AnnType = 1;
    ASSERT_TRUE(Hub->Feeds().Feeds_InsertSubsciption(subscription));

    Clock.Advance(60000);
    ASSERT_TRUE(SpinUntil([&] { return BalloonTexts(u"Labelled feed"_s).size() == 1; }, LimitMs));
    EXPECT_TRUE(BalloonTexts(u"Labelled feed"_s).front().startsWith(u"6 "_s)) << "seven items, one too old";

    constexpr int32_t Body = MessageFlagTextParts;
    // Oldest first, as the items are read back. "Long" is cut to 160 characters with "..." added,
    // 163 in all, while a text of exactly 160 stays as it is. "quiet corvid" with "Urgent in
    // capitals" differs from both rules only in case and gets no label.
    const struct {
        QString Title;
        QString Description;
        int32_t Flags;
    } expected[] = {
        {u"Corvid sighted"_s, u"calm day"_s, Body | FlagIndexToMask(0)},
        {u"Plain report"_s, u"an urgent note"_s, Body | FlagIndexToMask(3)},
        {u"Bare title"_s, QString(), Body},
        {u"Long"_s, QString(160, u'x') + u"..."_s, Body},
        {u"Exactly 160"_s, QString(160, u'y'), Body},
        {u"quiet corvid"_s, u"Urgent in capitals"_s, Body},
    };
    std::vector<TStoredFeedItem> items;
    ASSERT_TRUE(Hub->Feeds().Feeds_GetFeedItems(items, subscription.id, 0x01)) << "oldest first";
    // Has to stop the test on a mismatch: the loop uses the index of items in expected as well,
    // and a surplus item would read past its end.
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(expected[i].Title.toStdString());
        EXPECT_EQ(items[i].Title, expected[i].Title);
        EXPECT_EQ(items[i].Description, expected[i].Description);
        // Compared as a whole, so an unwanted label or an early read mark fails too.
        EXPECT_EQ(items[i].Flags, expected[i].Flags);
    }
    // An item without a description is shown by its title in the item's page, under its feed's
    // title, and showing it marks it read.
    QString page;
    // Item 2 is "Bare title", the one without a description. The heading in the page is
    // "Labelled", not the subscription's own name "Labelled feed".
    ASSERT_TRUE(Hub->Feeds().Feeds_GetFeedItemContent(page, items[2].id));
    EXPECT_EQ(page, u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\"><html><head></head><body>"
                    "<div style=\"font-family: 'Segoe UI', Tahoma, Arial, Helvetica, sans-serif\">"
                    "<h2>Labelled</h2><br clear=\"left\"><hr><h3>Bare title</h3></div></body></html>"_s);
    // Read again from the store because the items held here were fetched before the page was
    // shown; the same order puts the same item at index 2.
    ASSERT_TRUE(Hub->Feeds().Feeds_GetFeedItems(items, subscription.id, 0x01));
    EXPECT_EQ(items[2].Flags, Body | TFeedsDBThread::FlagRead);
}

} // namespace
