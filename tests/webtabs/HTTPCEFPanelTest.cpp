// The Chromium tab where no Chromium runtime runs, as when the runtime failed to start: the tab
// must end up idle and closable, never busy for ever.

#include <QCoreApplication>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include "ShownMessageBox.h"
#include "support/Printers.h"
#include "support/SpinUntil.h"
#include "webtabs/CEFDevToolsPanel.h"
#include "webtabs/CoreTor.h"
#include "webtabs/HTTPCEFPanel.h"

namespace {

void DeliverPosted() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

class HTTPCEFPanelTest : public ::testing::Test {
protected:
    HTTPCEFPanelTest() {
        FPanel = new THTTPCEFPanel(&FParent);
        FPanel->AfterConstruction();
        FPanel->AfterCreation();
        DeliverPosted();
    }

    QWidget FParent;
    THTTPCEFPanel* FPanel;
};

// The program's Tor client as the test sets its answers; it counts the requests for new circuits.
class TFakeTor final : public TCoreTor {
public:
    TFakeTor() { SetProgramTor(this); }
    ~TFakeTor() override { SetProgramTor(nullptr); }
    void StartTor() override {}
    void ShutdownTor() override {}
    void SyncSettings() override {}
    [[nodiscard]] TTorState State() const override { return TTorState::Running; }
    [[nodiscard]] int32_t BootstrapProgress() const override { return 100; }
    [[nodiscard]] bool TorConnected() const override { return true; }
    [[nodiscard]] bool ChangeIP() override {
        ++ChangeIPs;
        return true;
    }
    [[nodiscard]] QStringList LogLines() const override {
        return {QStringLiteral("one"), QStringLiteral("two")};
    }
    [[nodiscard]] QStringList WarningLines() const override { return {QStringLiteral("warned")}; }

    int ChangeIPs = 0;
};

TEST_F(HTTPCEFPanelTest, ATabWhoseBrowserCannotBeMadeIsIdleSaysWhyAndClosesAtOnce) {
    EXPECT_EQ(FPanel->WebBrowser(), nullptr);
    EXPECT_FALSE(FPanel->Initializing());
    EXPECT_EQ(FPanel->Status(), TTabContentsPanel::StatusIdle);
    const QLabel* reason = FPanel->findChild<QLabel*>(QStringLiteral("BrowserFailure"));
    ASSERT_NE(reason, nullptr);
    EXPECT_TRUE(reason->isVisibleTo(FPanel));
    EXPECT_TRUE(reason->text().contains(QStringLiteral("Chromium")));
    EXPECT_TRUE(FPanel->CloseQuery(false));
}

TEST_F(HTTPCEFPanelTest, AnAddressOpenedWithoutABrowserDoesNotLeaveTheTabBusy) {
    EXPECT_TRUE(FPanel->OpenURI(QStringLiteral("http://a.test/"), true));
    DeliverPosted();
    EXPECT_TRUE(FPanel->PendingURI().isEmpty());
    EXPECT_EQ(FPanel->Status(), TTabContentsPanel::StatusIdle);
    FPanel->UpdateStatus(true);
    EXPECT_EQ(FPanel->Status(), TTabContentsPanel::StatusIdle);
    EXPECT_EQ(FPanel->TabCaption(1), QStringLiteral("http://a.test/"));
}

// The open tabs kept at exit read each tab's address: one that has not loaded yet is kept with it.
TEST_F(HTTPCEFPanelTest, ATabWaitingToLoadGivesTheAddressItWaitsFor) {
    EXPECT_TRUE(FPanel->OpenWebURI(1, QStringLiteral("http://a.test/later"), QString(), true, true));
    DeliverPosted();
    EXPECT_EQ(FPanel->PendingURI(), QStringLiteral("http://a.test/later"));
    EXPECT_EQ(FPanel->URI(), QStringLiteral("http://a.test/later"));
}

// The Tor icon's menu: "Change IP address" asks the program's tor for new circuits, and the log and
// warnings items show what tor reported.
TEST_F(HTTPCEFPanelTest, TheTorMenuAsksForNewCircuitsAndShowsTorsLines) {
    const TFakeTor tor;
    // The menus keep each item's text number.
    const auto item = [this](int aTextNumber) -> QAction* {
        for (const QMenu* menu : FPanel->findChildren<QMenu*>()) {
            for (QAction* action : menu->actions()) {
                if (action->property("TextNumber").toInt() == aTextNumber)
                    return action;
            }
        }
        return nullptr;
    };
    constexpr int ShowLog = 1784;
    constexpr int ChangeIP = 1785;
    constexpr int ShowWarnings = 1791;

    QAction* changeIP = item(ChangeIP);
    ASSERT_NE(changeIP, nullptr);
    EXPECT_TRUE(changeIP->isEnabled());
    changeIP->trigger();
    ASSERT_TRUE(SpinUntil([&] { return tor.ChangeIPs == 1; }, 10000));

    for (const auto& [number, shown] : {std::pair {ShowLog, QStringLiteral("one\ntwo")},
                                        std::pair {ShowWarnings, QStringLiteral("warned")}}) {
        SCOPED_TRACE(number);
        QAction* action = item(number);
        ASSERT_NE(action, nullptr);
        const TMessageBoxWatch watch;
        action->trigger();
        ASSERT_TRUE(SpinUntil([&] { return watch.Shown().has_value(); }, 10000));
        EXPECT_EQ(watch.Shown()->Text, shown);
    }
}

} // namespace

// The developer tools' bar offers the look-ups the program has: whois, name resolution and ping.
TEST_F(HTTPCEFPanelTest, TheDeveloperToolsOfferTheProgramsLookUps) {
    ASSERT_NE(FPanel->DevToolsPanel(), nullptr);
    EXPECT_FALSE(FPanel->DevToolsPanel()->Button(TCEFDevToolsPanel::bsPing)->isHidden());
    EXPECT_FALSE(FPanel->DevToolsPanel()->Button(TCEFDevToolsPanel::bsWhois)->isHidden());
    EXPECT_FALSE(FPanel->DevToolsPanel()->Button(TCEFDevToolsPanel::bsDNS)->isHidden());
}
