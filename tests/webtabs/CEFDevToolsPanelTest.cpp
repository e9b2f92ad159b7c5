#include <QStringList>
#include <QToolButton>

#include <gtest/gtest.h>

#include "platform/cef/CEFWindowParent.h"
#include "ui/Align.h"
#include "ui/GripSplitter.h"
#include "support/Printers.h"
#include "webtabs/CEFDevToolsHost.h"
#include "webtabs/CEFDevToolsPanel.h"

using namespace Qt::StringLiterals;

namespace {

class TRecordingDevToolsHost final : public TCEFDevToolsHost {
public:
    void RequestWhois() override { Calls << u"Whois"_s; }
    void RequestDNS() override { Calls << u"DNS"_s; }
    void PingDomain() override { Calls << u"Ping"_s; }
    void HideDevTools() override { Calls << u"Hide"_s; }

    QStringList Calls;
};

// A tab of 900 x 600 with the web panel's splitter.
class CEFDevToolsPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        FTab.resize(900, 600);
        FSplitter->AfterConstruction();
        FPanel->SetGripSplitter(FSplitter);
        FTab.show();
    }

    TRecordingDevToolsHost FHost;
    QWidget FTab;
    TGripSplitter* FSplitter = new TGripSplitter(&FTab);
    TCEFDevToolsPanel* FPanel = new TCEFDevToolsPanel(&FTab, FHost, 7);
};

} // namespace

TEST_F(CEFDevToolsPanelTest, EachLayoutPlacesThePanelAndItsSplitter) {
    using TDirection = TGripSplitter::TSplitterDirection;
    struct TCase {
        const char* Name;
        int32_t Layout;
        QRect Panel;
        QRect Splitter;
        TAlign Align;
        TDirection Direction;
        int32_t Last;
    };
    const TCase cases[] = {
        {.Name = "left",
         .Layout = 0,
         .Panel = {0, 0, 300, 600},
         .Splitter = {301, 0, 5, 600},
         .Align = TAlign::alLeft,
         .Direction = TDirection::sdVertical,
         .Last = 0},
        {.Name = "right",
         .Layout = 1,
         .Panel = {600, 0, 300, 600},
         .Splitter = {595, 0, 5, 600},
         .Align = TAlign::alRight,
         .Direction = TDirection::sdVertical,
         .Last = 1},
        {.Name = "bottom",
         .Layout = 2,
         .Panel = {0, 300, 900, 300},
         .Splitter = {0, 295, 900, 5},
         .Align = TAlign::alBottom,
         .Direction = TDirection::sdHorizontal,
         .Last = 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FPanel->SetDevToolsLayout(c.Layout);
        EXPECT_TRUE(FPanel->isVisible());
        EXPECT_EQ(FPanel->geometry(), c.Panel);
        EXPECT_EQ(WidgetAlign(FPanel), c.Align);
        EXPECT_TRUE(FSplitter->isVisible());
        EXPECT_TRUE(FSplitter->isEnabled());
        EXPECT_EQ(FSplitter->geometry(), c.Splitter);
        EXPECT_EQ(FSplitter->Align(), c.Align);
        EXPECT_EQ(FSplitter->Direction(), c.Direction);
        EXPECT_EQ(FSplitter->Control(), FPanel);
        EXPECT_EQ(FPanel->LastDevToolsLayout(), c.Last);
        EXPECT_TRUE(FPanel->Button(static_cast<TCEFDevToolsPanel::TSlot>(c.Layout))->isChecked());
    }
}

TEST_F(CEFDevToolsPanelTest, HidingKeepsTheLastLayout) {
    FPanel->SetDevToolsLayout(1);
    FPanel->SetDevToolsLayout(TCEFDevToolsPanel::dlHidden);
    EXPECT_FALSE(FPanel->isVisible());
    EXPECT_FALSE(FSplitter->isVisible());
    EXPECT_FALSE(FSplitter->isEnabled());
    EXPECT_EQ(FSplitter->Control(), nullptr);
    EXPECT_EQ(FPanel->DevToolsLayout(), TCEFDevToolsPanel::dlHidden);
    EXPECT_EQ(FPanel->LastDevToolsLayout(), 1);
}

TEST_F(CEFDevToolsPanelTest, ButtonsReachTheTabAndLayoutButtonsSetTheLayout) {
    FPanel->SetDevToolsLayout(2);
    struct TCase {
        const char* Name;
        TCEFDevToolsPanel::TSlot Slot;
        QStringList Calls;
        int32_t Layout;
    };
    const TCase cases[] = {
        {.Name = "left", .Slot = TCEFDevToolsPanel::bsLayoutLeft, .Calls = {}, .Layout = 0},
        {.Name = "whois", .Slot = TCEFDevToolsPanel::bsWhois, .Calls = {u"Whois"_s}, .Layout = 0},
        {.Name = "dns", .Slot = TCEFDevToolsPanel::bsDNS, .Calls = {u"DNS"_s}, .Layout = 0},
        {.Name = "ping", .Slot = TCEFDevToolsPanel::bsPing, .Calls = {u"Ping"_s}, .Layout = 0},
        {.Name = "right", .Slot = TCEFDevToolsPanel::bsLayoutRight, .Calls = {}, .Layout = 1},
        {.Name = "close", .Slot = TCEFDevToolsPanel::bsClose, .Calls = {u"Hide"_s}, .Layout = 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FHost.Calls.clear();
        FPanel->Button(c.Slot)->click();
        EXPECT_EQ(FHost.Calls, c.Calls);
        EXPECT_EQ(FPanel->DevToolsLayout(), c.Layout);
    }
}

TEST_F(CEFDevToolsPanelTest, TheCloseButtonKeepsToTheRightEdge) {
    FPanel->SetDevToolsLayout(2);
    const QToolButton* close = FPanel->Button(TCEFDevToolsPanel::bsClose);
    EXPECT_EQ(close->x(), 900 - 3 - TCEFDevToolsPanel::ButtonWidth);
    // The look-ups follow the layout buttons without a gap.
    EXPECT_EQ(FPanel->Button(TCEFDevToolsPanel::bsWhois)->x(), 3 + 3 * 26);
    EXPECT_EQ(FPanel->Button(TCEFDevToolsPanel::bsPing)->x(), 3 + 5 * 26);
    EXPECT_EQ(FPanel->DevTools()->objectName(), QStringLiteral("DevTools7"));
    EXPECT_EQ(FPanel->DevTools()->geometry(), QRect(0, TCEFDevToolsPanel::ButtonPanelHeight, 900, 300 - 28));
}

TEST_F(CEFDevToolsPanelTest, NoProtocolInformationButtonIsShownBesideTheLookUps) {
    FPanel->SetDevToolsLayout(2);
    QStringList shown;
    for (const QToolButton* button : FPanel->findChildren<QToolButton*>())
        if (button->isVisible())
            shown << button->toolTip();
    EXPECT_FALSE(shown.contains(u"Protocol information"_s));
    for (const QString& lookUp :
         {u"Whois information"_s, u"Name resolution information"_s, u"Ping information"_s}) {
        SCOPED_TRACE(lookUp.toStdString());
        EXPECT_TRUE(shown.contains(lookUp));
    }
}
