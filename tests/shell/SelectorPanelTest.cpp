// The new-tab chooser: the kind of tab each button opens, the web button following the default
// engine, and the block of buttons kept in the middle of the tab.

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QToolButton>

#include <gtest/gtest.h>

#include "StoreHub.h"
#include "TabSetFixture.h"
#include "broker/hub/DownloadManager.h"
#include "shell/PageKindRegistry.h"
#include "shell/PanelIconSource.h"
#include "shell/SelectorPanel.h"
#include "support/Printers.h"

namespace {

// One button with the caption and page type it must have. Name only labels a failure through
// SCOPED_TRACE.
struct TKindCase {
    const char* Name;
    int32_t Button;
    QString Caption;
    int32_t PageType;
};

// No hub is set, so button 0 has no engine setting to follow and must answer 24. The table ties
// index, caption and page type together, and the page types do not rise with the index: button 5
// gives 15 and button 6 gives 8.
TEST(SelectorPanelTest, EachButtonOpensItsKindOfTab) {
    TSelectorPanel panel;
    panel.AfterCreation();
    const TKindCase cases[] = {
        {.Name = "WebWithoutAHubIsChromium",
         .Button = 0,
         .Caption = QStringLiteral("Open a new web browser tab"),
         .PageType = 24},
        {.Name = "EMail", .Button = 1, .Caption = QStringLiteral("Open a new eMail tab"), .PageType = 2},
        {.Name = "News",
         .Button = 2,
         .Caption = QStringLiteral("Open a new newsgroups reader tab"),
         .PageType = 3},
        {.Name = "Feeds", .Button = 3, .Caption = QStringLiteral("Open a new aggregator tab"), .PageType = 4},
        {.Name = "Telnet", .Button = 4, .Caption = QStringLiteral("Open a new telnet tab"), .PageType = 7},
        {.Name = "MediaPlayer",
         .Button = 5,
         .Caption = QStringLiteral("Open a new media player tab"),
         .PageType = 15},
        {.Name = "Chat",
         .Button = 6,
         .Caption = QStringLiteral("Open a new instant messaging (IRC) tab"),
         .PageType = 8},
        {.Name = "FTP",
         .Button = 7,
         .Caption = QStringLiteral("Open a new file transfer (FTP) tab"),
         .PageType = 16},
        {.Name = "Whois", .Button = 8, .Caption = QStringLiteral("Open a new whois tab"), .PageType = 5},
        {.Name = "DNS",
         .Button = 9,
         .Caption = QStringLiteral("Open a new name resolver tab"),
         .PageType = 6},
    };
    for (const TKindCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Asserted, not just expected, because the next line dereferences the button.
        ASSERT_NE(panel.Button(c.Button), nullptr);
        EXPECT_EQ(panel.Button(c.Button)->text(), c.Caption);
        EXPECT_EQ(panel.ButtonPageType(c.Button), c.PageType);
    }
    EXPECT_EQ(panel.GetTabCaption(1), QStringLiteral("Select new tab"));
}

struct TEngineCase {
    const char* Name;
    int32_t Engine;
    int32_t PageType;
};

// The panel is created once and the setting is changed under it, so ButtonPageType(0) has to
// follow the present setting and not a value kept from AfterCreation. An engine number outside the
// known ones, here 9, ends at 24 like engine 2.
TEST(SelectorPanelTest, TheWebButtonFollowsTheDefaultEngine) {
    const TStoreHub stores({});
    ASSERT_TRUE(stores.Ready());
    TSelectorPanel panel;
    panel.SetDownloadManager(stores.Hub());
    panel.AfterCreation();
    const TEngineCase cases[] = {
        {.Name = "OwnEngine", .Engine = 0, .PageType = 1},
        {.Name = "IE", .Engine = 1, .PageType = 22},
        {.Name = "Chromium", .Engine = 2, .PageType = 24},
        {.Name = "UnknownIsChromium", .Engine = 9, .PageType = 24},
    };
    for (const TEngineCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A failed store must end the test, or the check below would judge the engine of the
        // previous case.
        ASSERT_TRUE(stores.Hub()->Settings().SetValue(u"DefaultWebBrowserEngine", TSettingValue(c.Engine)));
        EXPECT_EQ(panel.ButtonPageType(0), c.PageType);
    }
    // Detaches the panel while the hub still exists. Locals are destroyed in reverse order, so the
    // panel itself also goes before the stores.
    panel.SetDownloadManager(nullptr);
}

struct TCentreCase {
    const char* Name;
    int Width;
    int Height;
    QPoint BlockAt;
};

// The block's corner is half the difference between tab and block: (1000 - 678) / 2 = 161 and (600
// - 186) / 2 = 207. For the smaller tab, (401 - 678) / 2 is -277 / 2 = -138 and -85 / 2 = -42; a
// shift or a floor would give -139 and -43.
TEST(SelectorPanelTest, TheButtonsStayInTheMiddleOfTheTab) {
    TSelectorPanel panel;
    panel.AfterCreation();
    // Read before the panel is resized or shown, so AfterCreation alone must have given the block
    // its size.
    const QSize block = panel.ButtonBlock()->size();
    // Two columns of 330 and three margins of 6; five rows of 30 with margins.
    EXPECT_EQ(block, QSize(678, 186));
    const TCentreCase cases[] = {
        {.Name = "Larger", .Width = 1000, .Height = 600, .BlockAt = QPoint(161, 207)},
        {.Name = "OddSizeRoundsDown", .Width = 1001, .Height = 601, .BlockAt = QPoint(161, 207)},
        // Halves of a negative difference round toward zero.
        {.Name = "Smaller", .Width = 401, .Height = 101, .BlockAt = QPoint(-138, -42)},
    };
    for (const TCentreCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // In the first pass the panel is still hidden and Qt delivers the resize event on show; in
        // later passes it is already visible and resize alone must move the block.
        panel.resize(c.Width, c.Height);
        panel.show();
        EXPECT_EQ(panel.ButtonBlock()->pos(), c.BlockAt);
    }
}

TEST(SelectorPanelTest, ARightClickOpensNothing) {
    // Provides page type 24, the one button 0 stands for without a hub. A disabled button would
    // ignore the left click too, and the count below would prove nothing.
    const TFakeKinds webKind({24});
    TSelectorPanel panel;
    panel.AfterCreation();
    panel.resize(800, 400);
    panel.show();
    QToolButton* web = panel.Button(0);
    int clicks = 0;
    QObject::connect(web, &QToolButton::clicked, [&] { ++clicks; });
    const QPointF at(5, 5);
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton}) {
        QMouseEvent press(QEvent::MouseButtonPress, at, web->mapToGlobal(at), button, button, Qt::NoModifier);
        // The last button argument is the state after the event, so a release carries NoButton
        // where the press carries the button itself.
        QMouseEvent release(QEvent::MouseButtonRelease, at, web->mapToGlobal(at), button, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(web, &press);
        QCoreApplication::sendEvent(web, &release);
    }
    // The left click is the control: 0 would mean that the hand-made events never reach the
    // button, 2 that the right click counts as well.
    EXPECT_EQ(clicks, 1);
}

TEST(SelectorPanelTest, TheButtonOfAKindNoLibraryProvidesIsDisabledAndSaysSo) {
    const TFakeKinds webKind({24});
    TSelectorPanel panel;
    panel.AfterCreation();
    panel.resize(800, 400);
    panel.show();
    for (int32_t i = 0; i < TSelectorPanel::ButtonCount; ++i) {
        SCOPED_TRACE(i);
        // Without a hub only button 0 has page type 24, so the other buttons must be disabled. The
        // enabled one must have no tool tip at all.
        const bool available = panel.ButtonPageType(i) == 24;
        EXPECT_EQ(panel.Button(i)->isEnabled(), available);
        EXPECT_EQ(panel.Button(i)->toolTip(), available ? QString() : QStringLiteral("Not available"));
    }
}

// An empty subclass gives the test a suite of its own, as GoogleTest does not let TEST and TEST_F
// share a suite name.
class SelectorTabTest : public TabSetTest {};

TEST_F(SelectorTabTest, AButtonReplacesTheChooserByATabOfItsKind) {
    Body->SetInitialized(true);
    // The shell's own chooser, not the fixture's fake.
    TPageKindRegistry::Global().Register(17, [](QWidget* aParent) { return new TSelectorPanel(aParent); });
    ASSERT_GE(Header->AddNewTab(17, 0), 0);
    ASSERT_EQ(TabTypes(), std::vector<int32_t> {17});
    // The cast gives null for any other panel class, so the next check also proves that the
    // registration above took effect.
    auto* chooser = qobject_cast<TSelectorPanel*>(Tabs().front()->Panel());
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(chooser->Button(0)->isEnabled());
    // The chooser is not used after this click, since its tab is about to go. The change is waited
    // for, so it need not be complete when click returns.
    chooser->Button(0)->click();
    ASSERT_TRUE(SpinUntil([&] { return TabTypes() == std::vector<int32_t> {24}; }))
        << "the chooser's tab gives way to the web tab";
}

// Icons whose colour is their number, so a picture tells which icon it is.
class TNumberedIconSource final : public TPanelIconSource {
public:
    [[nodiscard]] bool LoadIcon(int32_t aNumber, int32_t aSize, uint32_t /*aBackground*/,
                                QImage& aImage) const override {
        aImage = QImage(aSize, aSize, QImage::Format_RGB32);
        // The number is taken as 0xRRGGBB: icon 121 is 0x000079, a dark blue with red and green at
        // 0.
        aImage.fill(QColor::fromRgb(static_cast<QRgb>(aNumber)));
        return true;
    }
};

TEST(SelectorPanelTest, EachButtonShowsTheIconOfItsKind) {
    const TNumberedIconSource source;
    // The source is set on the class, not on one panel, and it is a local of this test. It must be
    // taken back before the test ends, or later panels would hold a dangling pointer.
    TTabContentsPanel::SetIconSource(&source);
    TSelectorPanel panel;
    panel.AfterCreation();
    TTabContentsPanel::SetIconSource(nullptr);
    const int32_t icons[TSelectorPanel::ButtonCount] = {121, 75, 149, 83, 119, 147, 35, 113, 27, 51};
    for (int32_t i = 0; i < TSelectorPanel::ButtonCount; ++i) {
        SCOPED_TRACE(i);
        const QToolButton* button = panel.Button(i);
        ASSERT_FALSE(button->icon().isNull());
        const QImage shown = button->icon().pixmap(16, 16).toImage();
        // The mask drops the alpha byte, which is 0xFF for an opaque pixel: 0xFF000079 becomes
        // 0x79, which is 121.
        EXPECT_EQ(shown.pixel(8, 8) & 0xFFFFFFU, static_cast<QRgb>(icons[i]));
    }
}

TEST(SelectorPanelTest, WithoutAnIconLibraryTheButtonsHaveNoIcons) {
    TSelectorPanel panel;
    panel.AfterCreation();
    EXPECT_TRUE(panel.Button(0)->icon().isNull());
}

} // namespace
