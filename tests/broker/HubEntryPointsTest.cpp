// The hub's entry points for windows, panels and worker threads: announcements, download numbers,
// dictionaries, suggestions, and what goes through the main window core.
#include "broker/hub/DownloadManager.h"

#include <memory>
#include <string>
#include <vector>

#include <QStringList>

#include <gtest/gtest.h>

#include "FakeHubThread.h"
#include "FakeMainWindowCore.h"
#include "RecordingStore.h"
#include "broker/announcer/AnnouncerItem.h"
#include "broker/hub/BrokerMessages.h"
#include "core/tables/GlobalLookupLists.h"
#include "storage/settings/SettingsMessages.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"

namespace {

// The hub built here gets no thread factory and has not had AfterCreation called, so a test sees
// only what the hub does by itself or through aOwner. The owner is a plain pointer that may be
// null. A core has to outlive its hub, which is why the tests declare the core first.
std::unique_ptr<TDownloadManager> HubOf(TMainWindowCoreServices* aOwner) {
    return std::make_unique<TDownloadManager>(aOwner, nullptr, TDownloadManager::TLifecycleConfig {});
}

// The number handed out is the counter's value before it moves on, so a new hub starts at 0 and
// has 65536 different numbers before one comes back.
TEST(HubIDGenerator, NumbersWrapFromFFFFToZero) {
    auto hub = HubOf(nullptr);
    EXPECT_EQ(hub->IDGenerator(), 0);
    EXPECT_EQ(hub->IDGenerator(), 1);
    // Takes the numbers 2 to 0xFFFE, so the next call must give the last one before the wrap.
    for (uint32_t i = 2; i < 0xFFFF; ++i)
        (void)hub->IDGenerator();
    EXPECT_EQ(hub->IDGenerator(), 0xFFFF);
    EXPECT_EQ(hub->IDGenerator(), 0);
    EXPECT_EQ(hub->IDGenerator(), 1);
}

TEST(HubDictionaries, NamesAreReadOnlyWithinTheList) {
    auto hub = HubOf(nullptr);
    hub->SetAvlblDics({QStringLiteral("en_US"), QStringLiteral("fr_FR")});
    struct TNameCase {
        const char* Name;
        int32_t Index;
        QString Expected;
    };
    // With two names, 0 and 1 are valid. Index 2 is the first one past the end, and -1 shows that
    // the lower bound is checked as well. Both give an empty string.
    const TNameCase cases[] = {
        {.Name = "First", .Index = 0, .Expected = QStringLiteral("en_US")},
        {.Name = "Last", .Index = 1, .Expected = QStringLiteral("fr_FR")},
        {.Name = "IndexEqualToTheCount", .Index = 2, .Expected = QString()},
        {.Name = "Negative", .Index = -1, .Expected = QString()},
    };
    for (const TNameCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(hub->GetDicName(c.Index), c.Expected);
    }

    // The stale entry shows that the caller's list is overwritten and not appended to.
    QStringList names {QStringLiteral("stale")};
    hub->GetAvlblDics(names);
    EXPECT_EQ(names, (QStringList {QStringLiteral("en_US"), QStringLiteral("fr_FR")}));
    hub->SetAvlblDics({});
    hub->GetAvlblDics(names);
    EXPECT_TRUE(names.isEmpty()) << "a new list replaces the old one";
    EXPECT_EQ(hub->GetDicName(0), QString());
}

// There is one place for an answer, shared by all queries, and a later answer overwrites it.
TEST(HubSuggestions, OnlyTheLastAnswerIsKept) {
    auto hub = HubOf(nullptr);
    QStringList read {QStringLiteral("stale")};
    // Reading before any answer still succeeds, and it empties the caller's list.
    ASSERT_TRUE(hub->Suggestions_CopyFromSuggestions(0, QString(), read));
    EXPECT_TRUE(read.isEmpty()) << "nothing answered yet";

    ASSERT_TRUE(hub->Suggestions_CopyToSuggestions(QStringLiteral("corv"),
                                                   {QStringLiteral("corvalune"), QStringLiteral("corvid")}));
    // One entry after an answer of two: if answers were merged, the read below would find more
    // than one.
    ASSERT_TRUE(hub->Suggestions_CopyToSuggestions(QStringLiteral("corva"), {QStringLiteral("corvalune")}));
    // The query passed here was never answered, yet the stored list comes back, so a caller can't
    // use this argument to select an answer.
    ASSERT_TRUE(hub->Suggestions_CopyFromSuggestions(0, QStringLiteral("other query"), read));
    EXPECT_EQ(read, QStringList {QStringLiteral("corvalune")});
}

// Type and Flash are passed to the hub. Balloon is only an expectation, while Flash also serves as
// the expected number of flash messages, 1 or 0.
struct TAnnouncementCase {
    const char* Name;
    uint8_t Type;
    bool Flash;
    bool Balloon;
};

const TAnnouncementCase kAnnouncementCases[] = {
    {.Name = "PopUpIsTakenWithoutBalloon",
     .Type = TAnnouncerItem::ANNTYPE_POPUP,
     .Flash = false,
     .Balloon = false},
    {.Name = "BalloonReachesTheCore",
     .Type = TAnnouncerItem::ANNTYPE_BALLOON,
     .Flash = false,
     .Balloon = true},
    {.Name = "UnknownTypeIsTakenAndNotShown", .Type = 2, .Flash = false, .Balloon = false},
    {.Name = "FlashingPopUpFlashesTheMainWindow",
     .Type = TAnnouncerItem::ANNTYPE_POPUP,
     .Flash = true,
     .Balloon = false},
};

class HubAnnouncementTest : public ::testing::TestWithParam<TAnnouncementCase> {};

// Follows an announcement from the call into the queue and on to the hub window, which empties the
// queue for every type, including one that it doesn't show.
TEST_P(HubAnnouncementTest, TheHubWindowTakesEveryAnnouncement) {
    const TAnnouncementCase& c = GetParam();
    TFakeMainWindowCore core;
    auto hub = HubOf(&core);
    ASSERT_TRUE(hub->AddAnnoucerItem(QStringLiteral("Mail"), QStringLiteral("2 new messages"), 0xFFFFFF,
                                     c.Type, c.Flash));
    // The window takes the queue while the core works off its messages, so the checks below are
    // only meaningful after this.
    ASSERT_TRUE(core.Flush());

    std::vector<TAnnouncerItem> left;
    EXPECT_FALSE(hub->CopyAnnouncements(left)) << "the queue is empty once the window has shown it";
    EXPECT_TRUE(left.empty());
    if (c.Balloon) {
        // An ASSERT, because the lines below index the first balloon.
        ASSERT_EQ(core.Balloons().size(), 1u);
        EXPECT_EQ(core.Balloons()[0].Title, QStringLiteral("Mail"));
        EXPECT_EQ(core.Balloons()[0].Text, QStringLiteral("2 new messages"));
        EXPECT_EQ(core.Balloons()[0].TimeoutMs, 2000u);
    } else {
        EXPECT_TRUE(core.Balloons().empty());
    }
    EXPECT_EQ(core.Count(TBM_FLASH_WINDOW), c.Flash ? 1 : 0);
}

// The case names become part of the test names, so they must be unique and hold only characters
// that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Hub, HubAnnouncementTest, ::testing::ValuesIn(kAnnouncementCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// Without an owner nothing empties the queue, so the items wait until the test copies them.
TEST(HubAnnouncements, CopyTakesTheQueueWhole) {
    auto hub = HubOf(nullptr);
    std::vector<TAnnouncerItem> list;
    EXPECT_FALSE(hub->CopyAnnouncements(list)) << "nothing queued";
    ASSERT_TRUE(hub->AddAnnoucerItem(QStringLiteral("A"), QStringLiteral("first"), 1, 0, false));
    ASSERT_TRUE(hub->AddAnnoucerItem(QStringLiteral("B"), QStringLiteral("second"), 2, 1, false));
    // An entry already in the list must survive: the copy appends the two queued items in the
    // order they were added, giving 1 + 2 = 3.
    list.push_back({.FTitle = QStringLiteral("kept")});
    ASSERT_TRUE(hub->CopyAnnouncements(list));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].FTitle, QStringLiteral("kept"));
    EXPECT_EQ(list[1].FMsgText, QStringLiteral("first"));
    EXPECT_EQ(list[2].FBkgColor, 2u);
    EXPECT_EQ(list[2].FAnnType, 1);
    // The first copy emptied the queue. A copy that finds nothing answers false and leaves the
    // three entries alone.
    EXPECT_FALSE(hub->CopyAnnouncements(list)) << "each announcement is taken once";
    EXPECT_EQ(list.size(), 3u);
}

TEST(HubOwnerCalls, GoToTheCoreAndAnswerFalseWithoutOne) {
    TFakeMainWindowCore core;
    auto hub = HubOf(&core);
    EXPECT_TRUE(hub->PostTabBodyMessage(0x8400, 7, 9));
    EXPECT_TRUE(hub->StartDownload(QStringLiteral("https://example.org/file.zip")));
    hub->ShowBalloon(QStringLiteral("T"), QStringLiteral("x"));
    ASSERT_EQ(core.TabBodyMessages().size(), 1u);
    EXPECT_EQ(core.TabBodyMessages()[0].Msg, 0x8400u);
    EXPECT_EQ(core.TabBodyMessages()[0].WParam, 7u);
    EXPECT_EQ(core.Downloads(), QStringList {QStringLiteral("https://example.org/file.zip")});
    EXPECT_EQ(core.Balloons().size(), 1u);

    // The same three calls with a null owner. ShowBalloon has no result to check, so it only has
    // to return without using the owner.
    auto orphan = HubOf(nullptr);
    EXPECT_FALSE(orphan->PostTabBodyMessage(0x8400, 7, 9));
    EXPECT_FALSE(orphan->StartDownload(QStringLiteral("https://example.org/file.zip")))
        << "without a core no browser takes it";
    orphan->ShowBalloon(QStringLiteral("T"), QStringLiteral("x"));
}

TEST(HubSafeBrowsingJobs, TheSettingsStoreIsAskedToScheduleThem) {
    // The tables and logs are declared before the hub, so they are still there while the hub and
    // its threads shut down.
    const TScopedLookupLists tables(TScopedLookupLists::TTables::MimeTypes);
    TFakeThreadLog log;
    TMessageLog cache;
    TMessageLog settings;
    TFakeMainWindowCore core;
    auto hub =
        std::make_unique<TDownloadManager>(&core, std::make_unique<TRecordingFactory>(log, cache, settings),
                                           TDownloadManager::TLifecycleConfig {});
    // The threads come from the factory only once this runs, and the request below needs the
    // settings store, so the test waits for TBM_READY before sending it.
    hub->AfterCreation();
    ASSERT_TRUE(core.WaitFor(TBM_READY));
    hub->AddSafeBrowsingJobs();
    ASSERT_TRUE(settings.WaitFor(SDBM_ADD_SAFE_BROWSING_JOBS));
}

} // namespace
