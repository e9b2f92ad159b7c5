// The tabs of a run, saved once at its end and read back at the next start, and the start-up pages.
#include "broker/hub/DownloadManager.h"

#include <cstdint>
#include <memory>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FakeMainWindowCore.h"
#include "broker/hub/BrokerMessages.h"
#include "broker/hub/HubThreads.h"
#include "core/DataFolder.h"
#include "platform/base/MessageReceiver.h"
#include "storage/DatabaseMessages.h"
#include "storage/settings/TabInfoList.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "support/SelectedHubThreadFactory.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

// The shell's page types of private tabs, which are never kept.
constexpr int32_t PrivateIETab = 23;
constexpr int32_t PrivateCEFTab = 25;
constexpr int32_t WebTab = 1;

// One tab as ReadTabInfo returns it. The defaulted comparison lets whole vectors of tabs be
// compared in one expectation.
struct TSavedTab {
    int32_t PageType = 0;
    int32_t PageIndex = 0;
    QString URI;
    uint32_t Color = 0;

    bool operator==(const TSavedTab&) const = default;
};

// GoogleTest finds this function by the type's namespace, so it has to stay in the same one as
// TSavedTab.
void PrintTo(const TSavedTab& aTab, std::ostream* aOut) {
    *aOut << "{" << aTab.PageType << ", " << aTab.PageIndex << ", " << aTab.URI.toStdString() << ", "
          << aTab.Color << "}";
}

class HubTabInfo : public ::testing::Test {
protected:
    void SetUp() override {
        TInstallationEnvironment environment;
        environment.ProgramFolder = FProgram.path();
        environment.LocalAppDataFolder = FData.path();
        FFolder = std::make_unique<TDataFolder>(environment);
        StartHub();
    }

    // A hub on the test's data folder; the one before it stops first, as at a restart.
    void StartHub() {
        // The old hub has to go first: it points to the window core replaced on the next line, and
        // two hubs must not work on the same settings file.
        Hub.reset();
        // A new core has received nothing yet, so only the new hub's TBM_READY can end the wait
        // below.
        FCore = std::make_unique<TFakeMainWindowCore>();
        TStoredPasswordKeys keys;
        keys.Mode = FFolder->Mode();
        keys.ProtectionKeyFile = FData.filePath(u"protection.key"_s);
        Hub = std::make_unique<TDownloadManager>(
            FCore.get(),
            std::make_unique<TSelectedHubThreadFactory>(
                *FFolder, keys, [](THubThread aThread) { return aThread == THubThread::htSettingsStore; }),
            TDownloadManager::TLifecycleConfig {});
        Hub->AfterCreation();
        ASSERT_TRUE(FCore->WaitFor(TBM_READY));
    }

    // What the hub gives back for every page index up to the largest.
    std::vector<TSavedTab> Reopened() {
        std::vector<TSavedTab> tabs;
        // Indexes without a tab are skipped, so the result holds just the existing tabs, in
        // ascending order of index.
        for (int32_t index = 0; index <= Hub->TabInfoMaxIndex(); ++index) {
            TSavedTab tab;
            if (Hub->ReadTabInfo(index, tab.PageType, tab.PageIndex, tab.URI, tab.Color))
                tabs.push_back(tab);
        }
        return tabs;
    }

    TScopedLookupLists FTables {TScopedLookupLists::TTables::NamesAndMimeTypes};
    QTemporaryDir FProgram;
    QTemporaryDir FData;
    std::unique_ptr<TDataFolder> FFolder;
    std::unique_ptr<TFakeMainWindowCore> FCore;
    std::unique_ptr<TDownloadManager> Hub;
};

TEST_F(HubTabInfo, TabsSavedOnceAreReadBackAtTheNextStartWithoutPrivateOnes) {
    TTabInfoList tabs;
    // The indexes are 0, 1, 3 and 4, with the private tabs at 1 and 4. Leaving those out gives a
    // count of 2 and a largest index of 3, so the two numbers cannot be derived from each other.
    ASSERT_TRUE(tabs.AddItem(-1, WebTab, 0, u"https://a.example/"_s, 0x0000FF));
    ASSERT_TRUE(tabs.AddItem(-1, PrivateCEFTab, 1, u"https://secret.example/"_s, 0));
    ASSERT_TRUE(tabs.AddItem(-1, WebTab, 3, u"https://d.example/"_s, TTabInfoItem::NoColor));
    ASSERT_TRUE(tabs.AddItem(-1, PrivateIETab, 4, u"https://hidden.example/"_s, 0));
    ASSERT_TRUE(Hub->SaveOpenTabInfo(&tabs));

    TTabInfoList later;
    ASSERT_TRUE(later.AddItem(-1, WebTab, 0, u"https://later.example/"_s, 0));
    EXPECT_FALSE(Hub->SaveOpenTabInfo(&later)) << "one save per run";
    EXPECT_FALSE(Hub->DeleteTabInfoList()) << "nor a deletion after it";

    // Nothing waits for the save here, so it must have reached the file by the time the old hub is
    // gone.
    StartHub();
    const std::vector<TSavedTab> expected = {
        {.PageType = WebTab, .PageIndex = 0, .URI = u"https://a.example/"_s, .Color = 0x0000FF},
        {.PageType = WebTab, .PageIndex = 3, .URI = u"https://d.example/"_s, .Color = TTabInfoItem::NoColor},
    };
    EXPECT_EQ(Hub->TabInfoCount(), 2);
    EXPECT_EQ(Hub->TabInfoMaxIndex(), 3);
    EXPECT_EQ(Reopened(), expected);
    // Values no saved tab has, to show that a failed read leaves its outputs alone.
    int32_t pageType = -7;
    int32_t pageIndex = -7;
    QString uri = u"untouched"_s;
    uint32_t color = 7;
    EXPECT_FALSE(Hub->ReadTabInfo(2, pageType, pageIndex, uri, color)) << "no tab had index 2";
    EXPECT_EQ(uri, u"untouched"_s);
    EXPECT_EQ(pageType, -7);

    Hub->DestroyTabInfoFromList();
    EXPECT_EQ(Hub->TabInfoCount(), 0);
    // A largest index of 0 could also mean a single tab at index 0; only the count tells an empty
    // list.
    EXPECT_EQ(Hub->TabInfoMaxIndex(), 0);
}

TEST_F(HubTabInfo, ADeletionIsTheRunsOneWriteToo) {
    TTabInfoList tabs;
    ASSERT_TRUE(tabs.AddItem(-1, WebTab, 0, u"https://a.example/"_s, 0));
    ASSERT_TRUE(Hub->SaveOpenTabInfo(&tabs));
    // The limit of one write holds for each hub, so the restart makes room for the deletion.
    StartHub();
    ASSERT_EQ(Hub->TabInfoCount(), 1);
    ASSERT_TRUE(Hub->DeleteTabInfoList());
    EXPECT_FALSE(Hub->SaveOpenTabInfo(&tabs)) << "the run has had its write";
    StartHub();
    // Also shows that the refused save did not bring the tab back.
    EXPECT_EQ(Hub->TabInfoCount(), 0);
}

TEST_F(HubTabInfo, OfTwoTabsWithOneIndexTheLaterWins) {
    TTabInfoList tabs;
    ASSERT_TRUE(tabs.AddItem(1, WebTab, 2, u"https://first.example/"_s, 0));
    // AddItem accepts the repeated index; the clash is settled only when the hub takes the list
    // over.
    ASSERT_TRUE(tabs.AddItem(2, WebTab, 2, u"https://second.example/"_s, 0));
    ASSERT_TRUE(Hub->CopyTabInfoFromList(&tabs));
    EXPECT_EQ(Reopened(),
              (std::vector<TSavedTab> {
                  {.PageType = WebTab, .PageIndex = 2, .URI = u"https://second.example/"_s, .Color = 0}}));
}

TEST_F(HubTabInfo, StartupPagesAreReadByIndexAndSavedByTheStore) {
    ASSERT_TRUE(Hub->CopyStartupPagesFromList({u"https://one.example/"_s, u"https://two.example/"_s}));
    EXPECT_EQ(Hub->StartupPageCount(), 2);
    QString page = u"untouched"_s;
    // Indexes start at 0, so with two pages 2 is the first one out of range.
    EXPECT_FALSE(Hub->ReadStartupPage(2, page));
    EXPECT_FALSE(Hub->ReadStartupPage(-1, page));
    EXPECT_EQ(page, u"untouched"_s);
    ASSERT_TRUE(Hub->ReadStartupPage(1, page));
    EXPECT_EQ(page, u"https://two.example/"_s);

    ASSERT_TRUE(Hub->SaveStartupPages());
    // The store answers nobody; a check asked after it is answered once the pages are written.
    bool checked = false;
    plat::TMessageReceiver window([&](plat::UINT aMsg, plat::WPARAM, plat::LPARAM) -> plat::LRESULT {
        // Once true it stays true, whatever other messages reach the window afterwards.
        checked = checked || aMsg == DBM_CHECK_DONE;
        return 0;
    });
    // Goes to the same thread as the save and after it, with the window's handle as the place to
    // answer. Asked before the save, the answer would prove nothing about the pages.
    ASSERT_TRUE(TDownloadManager::PostToThread(Hub->ThreadID(THubThread::htSettingsStore), DBM_FULL_CHECK,
                                               static_cast<plat::WPARAM>(window.Handle()), 0));
    ASSERT_TRUE(SpinUntil([&] { return checked; }));
    StartHub();
    QStringList pages;
    ASSERT_TRUE(Hub->CopyStartupPagesToList(pages));
    EXPECT_EQ(pages, (QStringList {u"https://one.example/"_s, u"https://two.example/"_s}));
}

} // namespace
