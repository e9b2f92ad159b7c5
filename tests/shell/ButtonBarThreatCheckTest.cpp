// The button bar's manual threat checks over a whole hub and the loopback peer of the Safe
// Browsing v4 interface and the second look-up service: each entry shows while its service is named
// in the settings, and checking the typed address runs the hub's check, whose verdict is announced.

#include <memory>
#include <optional>
#include <vector>

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "broker/FakeMainWindowCore.h"
#include "broker/announcer/AnnouncerDisplay.h"
#include "broker/hub/DefaultHubThreadFactory.h"
#include "broker/hub/DownloadManager.h"
#include "broker/settings/LanguageCodeListTable.h"
#include "core/DataFolder.h"
#include "core/UITextSource.h"
#include "i18n/BuiltInTexts.h"
#include "shell/ButtonBar.h"
#include "shell/ButtonBarHost.h"
#include "shell/ButtonBarMenus.h"
#include "support/PeerProcess.h"
#include "support/ScopedLookupLists.h"
#include "support/ScopedUITextSource.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

// Only keeps a broken test from hanging.
constexpr int ThreatCheckLimitMs = 60000;

// The expected messages below are English sentences, so each index is looked up in the built-in
// table under the English code, whatever language the hub's settings hold.
class TThreatCheckTexts final : public TUITextSource {
public:
    [[nodiscard]] QString GetItem(int32_t aIndex) const override {
        return BuiltInText(BuiltInEnglishCode, aIndex);
    }
};

// Keeps a copy of each announced item instead of painting it. The list is not cleared during a
// test, so a new announcement is recognised by the list growing past a size taken beforehand.
class TThreatCheckDisplay final : public TAnnouncerDisplay {
public:
    void ShowPopup(const TAnnouncerItem& aItem, int32_t, uint32_t) override { Shown.push_back(aItem); }
    std::vector<TAnnouncerItem> Shown;
};

// Answers the bar's questions as if the browser were in front with no suggestion list and no
// history open. Of the requests to hide or show something, only the hiding of the panels leaves a
// trace, as a count.
class TThreatCheckHost final : public TButtonBarHost {
public:
    void HideAllPanels() override { ++PanelsHidden; }
    void ShowAutoComplete(int32_t, const QRect&) override {}
    void HideAutoComplete() override {}
    bool AutoCompleteVisible() const override { return false; }
    int32_t AutoCompleteItemIndex() const override { return -1; }
    void SetAutoCompleteItemIndex(int32_t) override {}
    void ShowHistory(int32_t, const QRect&) override {}
    void HideHistory() override {}
    bool HistoryVisible() const override { return false; }
    bool BrowserVisible() const override { return true; }
    int PanelsHidden = 0;
};

class ButtonBarThreatCheckTest : public ::testing::Test {
protected:
    // The peer is started once and serves all the tests of the suite. What Start returned is kept
    // in StartError, and each SetUp fails with that text if it is not empty.
    static void SetUpTestSuite() {
        Tables = std::make_unique<TScopedLookupLists>(TScopedLookupLists::TTables::NamesAndMimeTypes);
        Peer = std::make_unique<TPeerProcess>();
        StartError = Peer->Start(TestPath(SAFEBROWSING_PEER_SCRIPT));
    }
    static void TearDownTestSuite() {
        Peer.reset();
        Tables.reset();
    }

    // The order matters: the hub has to be ready before its settings and announcer are used, and
    // the bar gets its host and runs AfterCreation before it is handed the hub.
    void SetUp() override {
        ASSERT_TRUE(StartError.isEmpty()) << StartError.toStdString();
        ASSERT_TRUE(Program.isValid() && Data.isValid());
        TInstallationEnvironment environment;
        environment.ProgramFolder = Program.path();
        environment.LocalAppDataFolder = Data.path();
        Folder = std::make_unique<TDataFolder>(environment);
        TStoredPasswordKeys keys;
        keys.Mode = Folder->Mode();
        keys.ProtectionKeyFile = Data.filePath(u"protection.key"_s);
        TDownloadManager::TLifecycleConfig config;
        config.LanguageCodes = std::make_unique<TLanguageCodeListTable>();
        Hub = std::make_unique<TDownloadManager>(
            &Core, std::make_unique<TDefaultHubThreadFactory>(*Folder, keys), std::move(config));
        Hub->AfterCreation();
        // Waits for the status to leave DMSTATUS_STARTING rather than to become ready: a start
        // that fails ends the wait at once, and the next assertion then reports the status that
        // was reached.
        ASSERT_TRUE(SpinUntil([&] { return Hub->Status() != TDownloadManager::DMSTATUS_STARTING; },
                              ThreatCheckLimitMs));
        ASSERT_EQ(Hub->Status(), TDownloadManager::DMSTATUS_READY);
        // The replacement lasts for as long as the optional holds a value, so TearDown ends it by
        // resetting it. It points at the member Texts, which is declared earlier and so outlives
        // it.
        UseTexts.emplace(&Texts);
        Hub->SetAnnouncerDisplay(&Display);
        Bar.SetHost(&Host);
        Bar.AfterCreation();
        Bar.SetDownloadManager(Hub.get());
        Bar.SetEnabledComp(true);
    }
    // GoogleTest calls this even after a fatal failure in SetUp, when there may be no hub yet,
    // hence the check. The display is detached first so that a hub on its way down has nothing
    // left to announce to.
    void TearDown() override {
        if (Hub)
            Hub->SetAnnouncerDisplay(nullptr);
        Hub.reset();
        UseTexts.reset();
    }

    // Writes both settings on each call, so nothing carries over from the previous case. Both
    // services are reached at the same port of the peer, which is known only once it runs. The
    // assertions leave just this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    void NameServices(bool aFirst, bool aSecond) {
        const QString peer = u"http://127.0.0.1:%1"_s.arg(Peer->Port(u"http"_s));
        // A value that is already there is not set again: what counts is the value held.
        static_cast<void>(
            Hub->Settings().SetValue(u"SafeBrowsingService", TSettingValue(aFirst ? peer : QString())));
        static_cast<void>(
            Hub->Settings().SetValue(u"SecondLookupService", TSettingValue(aSecond ? peer : QString())));
        ASSERT_EQ(Hub->Settings().Value(u"SafeBrowsingService"), TSettingValue(aFirst ? peer : QString()));
        ASSERT_EQ(Hub->Settings().Value(u"SecondLookupService"), TSettingValue(aSecond ? peer : QString()));
    }
    // The search goes by object name through all levels below the menu, so an entry inside the
    // submenu is found as well as the submenu's own. A name that belongs to no action gives null.
    [[nodiscard]] QAction* Entry(const char* aName) {
        return Bar.Menus()->ConfigMenu()->findChild<QAction*>(QString::fromLatin1(aName));
    }

    static inline std::unique_ptr<TScopedLookupLists> Tables;
    static inline std::unique_ptr<TPeerProcess> Peer;
    static inline QString StartError;

    TThreatCheckTexts Texts;
    std::optional<TScopedUITextSource> UseTexts;
    QTemporaryDir Program;
    QTemporaryDir Data;
    std::unique_ptr<TDataFolder> Folder;
    // The hub is given this object's address, so it is declared before the hub and destroyed after
    // it.
    TFakeMainWindowCore Core;
    std::unique_ptr<TDownloadManager> Hub;
    TThreatCheckDisplay Display;
    TThreatCheckHost Host;
    // Declared last and therefore destroyed first, while the host it points to still exists.
    TButtonBar Bar;
};

TEST_F(ButtonBarThreatCheckTest, EachCheckShowsWhileItsServiceIsNamed) {
    struct TCase {
        const char* Name;
        bool First;
        bool Second;
    };
    // One menu lives through all four rows, so the order also tests the way back: the first
    // service's entry appears in the second row, has to vanish again in the third and returns in
    // the fourth.
    const TCase cases[] = {{"neither", false, false},
                           {"safe browsing", true, false},
                           {"second look-up", false, true},
                           {"both", true, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NO_FATAL_FAILURE(NameServices(c.First, c.Second));
        // Visibility is read straight after the settings change, with no event loop spun by the
        // test in between, so the entries must not depend on a later event to catch up.
        EXPECT_EQ(Entry("SafeBrowsingGoogle")->isVisible(), c.First);
        EXPECT_EQ(Entry("SafeBrowsingYandex")->isVisible(), c.Second);
        EXPECT_EQ(Entry("SafeBrowsingCheck")->isVisible(), c.First || c.Second) << "the submenu";
    }
}

// The typed address, completed as the address edit completes it, is checked; the verdict comes
// back as the hub's announcement.
TEST_F(ButtonBarThreatCheckTest, ACheckOfTheTypedAddressAnnouncesItsVerdict) {
    // With both services named, it is the triggered entry alone that decides which one is asked.
    ASSERT_NO_FATAL_FAILURE(NameServices(true, true));
    struct TCase {
        const char* Entry;
        QString Typed;
        QString Message;
    };
    const TCase cases[] = {
        {"SafeBrowsingGoogle", u"listed.example"_s,
         u"http://listed.example/ was identified as a possible threat."_s},
        {"SafeBrowsingGoogle", u"http://fine.example/"_s, u"http://fine.example/ is considered safe."_s},
        {"SafeBrowsingYandex", u"listed.example/"_s,
         u"http://listed.example/ was identified as a possible threat."_s},
        {"SafeBrowsingYandex", u"fine.example"_s, u"http://fine.example/ is considered safe."_s},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Entry) + " " + c.Typed.toStdString());
        // Neither counter is reset between cases, so each case compares with the values it started
        // from.
        const size_t before = Display.Shown.size();
        const int hidden = Host.PanelsHidden;
        Bar.SetURI(c.Typed);
        Entry(c.Entry)->trigger();
        // Checked before any waiting: the panels have to be hidden by the trigger itself, not when
        // the verdict arrives.
        EXPECT_GT(Host.PanelsHidden, hidden);
        // The verdict comes back asynchronously. Once the list has grown, its last item is the one
        // that belongs to this case.
        ASSERT_TRUE(SpinUntil([&] { return Display.Shown.size() > before; }, ThreatCheckLimitMs));
        EXPECT_EQ(Display.Shown.back().FTitle, u"Threat check results"_s);
        EXPECT_EQ(Display.Shown.back().FMsgText, c.Message);
    }
    // Nothing typed: nothing to check.
    const size_t before = Display.Shown.size();
    Bar.SetURI(u"  "_s);
    Entry("SafeBrowsingGoogle")->trigger();
    // An announcement that must not come cannot be waited for. The test waits until the hub has no
    // request left instead, after which a check started by mistake would have finished, and then
    // compares the count.
    EXPECT_TRUE(SpinUntil([&] { return Hub->Jobs().RequestCount() == 0; }, ThreatCheckLimitMs));
    EXPECT_EQ(Display.Shown.size(), before);
}

} // namespace
