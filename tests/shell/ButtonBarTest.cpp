// The button bar over a hub with real bookmarks and cache stores: the buttons the settings show,
// reload and stop, typed addresses submitted with Enter and Ctrl+Enter or from the auto-complete
// list, the lists the web panel is asked to show, the customization menu, and dropped links.

#include <initializer_list>
#include <utility>
#include <vector>

#include <QAction>
#include <QCoreApplication>
#include <QDropEvent>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRect>
#include <QSize>
#include <QToolButton>

#include <gtest/gtest.h>

#include "../ui/SimulatedInput.h"
#include "StoreHub.h"
#include "broker/hub/DownloadManager.h"
#include "shell/ButtonBar.h"
#include "shell/ButtonBarHost.h"
#include "shell/ButtonBarMenus.h"
#include "support/Printers.h"
#include "support/SpinUntil.h"
#include "ui/BkgTextEdt.h"
#include "ui/URIEditEx.h"

namespace {

// The web panel's side: records what the bar asks of its lists.
class TFakeHost final : public TButtonBarHost {
public:
    void HideAllPanels() override { ++PanelsHidden; }
    // The list's rectangle is ignored. The count is stored before the flag goes up, so a test that
    // has waited for AutoCompleteShows can read AutoCompleteCount at once.
    void ShowAutoComplete(int32_t aCount, const QRect&) override {
        AutoCompleteCount = aCount;
        AutoCompleteShows = true;
    }
    // Only the flag falls; AutoCompleteCount and ItemIndex keep their last values, so a test that
    // shows the list twice sets the index again itself.
    void HideAutoComplete() override { AutoCompleteShows = false; }
    bool AutoCompleteVisible() const override { return AutoCompleteShows; }
    int32_t AutoCompleteItemIndex() const override { return ItemIndex; }
    void SetAutoCompleteItemIndex(int32_t aIndex) override { ItemIndex = aIndex; }
    void ShowHistory(int32_t aCount, const QRect&) override {
        HistoryCount = aCount;
        HistoryShows = true;
    }
    void HideHistory() override { HistoryShows = false; }
    bool HistoryVisible() const override { return HistoryShows; }
    bool BrowserVisible() const override { return true; }

    int PanelsHidden = 0;
    bool AutoCompleteShows = false;
    int32_t AutoCompleteCount = 0;
    // Rows count from 0, so -1 stands for no selected row. The bar can write this through
    // SetAutoCompleteItemIndex, and the tests write it directly in place of a user moving through
    // the list.
    int32_t ItemIndex = -1;
    bool HistoryShows = false;
    int32_t HistoryCount = 0;
};

// The hub and its stores are built once for the whole suite, while the host, the bar and FOpened
// are new for each test. Whatever a test stores in the hub therefore stays for the next one unless
// SetUp or the test itself puts it back.
class ButtonBarTest : public ::testing::Test {
protected:
    // The later expectations rest on these two counts: 50 bookmarks give eleven matches for "Page
    // 4", and 7 visits give history indexes 0 to 6.
    static void SetUpTestSuite() { Stores = new TStoreHub({.Bookmarks = 50, .History = 7}); }
    static void TearDownTestSuite() {
        delete Stores;
        Stores = nullptr;
    }

    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against
        // stores that did not open.
        ASSERT_TRUE(Stores->Ready());
        // The settings of one test must not reach the next.
        for (const char16_t* name :
             {u"ShowBack", u"ShowForward", u"ShowReload", u"ShowHome", u"ShowDownloads", u"ShowSearch"})
            static_cast<void>(Stores->Hub()->Settings().SetValue(name, TSettingValue(true)));
        FBar.SetHost(&FHost);
        FBar.resize(900, TButtonBar::BarHeight);
        FBar.AfterCreation();
        FBar.SetDownloadManager(Stores->Hub());
        FBar.SetEnabledComp(true);
        // Each address the bar opens is appended here, so the tests can check how often it opened
        // something as well as what.
        FBar.SetOnGo([this](QObject*, const QString& aURI) { FOpened.push_back(aURI); });
        // The bar has to be shown, because QWidget::isVisible() is false for every child of a
        // hidden window and many tests ask the buttons for it.
        FBar.show();
    }

    // Types into the address edit as the user would, one key at a time.
    void Type(const QString& aText) {
        // The address edit is a compound widget; key events have to go to the QLineEdit inside it,
        // which findChild looks up through all levels of children.
        auto* edit = FBar.URIEdit()->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        // Text left by an earlier call, or by an address just opened, would otherwise stand in
        // front of the typed keys.
        FBar.SetURI(QString());
        edit->setFocus();
        // Each character is sent as its own key press, so the bar sees the text grow as it does
        // under a user's hands. For 'a' the key code is that of 'A' (0x41), while the event's text
        // stays "a".
        for (const QChar c : aText) {
            // Letters, digits and the blank have their upper-case character as key code.
            QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(edit, &press);
        }
    }

    // Sends the press and then the release, because the bar opens the address on the release and
    // only when the press came before it. sendEvent delivers synchronously, so FOpened is up to
    // date when this returns.
    void PressEnter(Qt::KeyboardModifiers aModifiers) {
        auto* edit = FBar.URIEdit()->findChild<QLineEdit*>();
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(type, Qt::Key_Return, aModifiers, QStringLiteral("\r"));
            QCoreApplication::sendEvent(edit, &key);
        }
    }

    static TStoreHub* Stores;
    // Declared before FBar and so destroyed after it: the bar is given a pointer to this host and
    // must not outlive it.
    TFakeHost FHost;
    TButtonBar FBar;
    std::vector<QString> FOpened;
};

TStoreHub* ButtonBarTest::Stores = nullptr;

struct TEnterCase {
    const char* Name;
    QString Typed;
    Qt::KeyboardModifiers Modifiers;
    // Compared twice, with the address handed to the go callback and with the text left in the
    // edit.
    QString Opened;
};

// The cases separate the steps of fixing an address: "example" gains a scheme and a closing slash,
// Ctrl adds ".com" only to a host without a dot, and "example.org/x" gets no slash because it
// already has a path.
TEST_F(ButtonBarTest, EnterSubmitsTheFixedAddress) {
    const TEnterCase cases[] = {
        {.Name = "Enter",
         .Typed = QStringLiteral("example"),
         .Modifiers = Qt::NoModifier,
         .Opened = QStringLiteral("http://example/")},
        {.Name = "CtrlEnterAddsCom",
         .Typed = QStringLiteral("example"),
         .Modifiers = Qt::ControlModifier,
         .Opened = QStringLiteral("http://example.com/")},
        {.Name = "CtrlEnterKeepsADottedHost",
         .Typed = QStringLiteral("example.org/x"),
         .Modifiers = Qt::ControlModifier,
         .Opened = QStringLiteral("http://example.org/x")},
        {.Name = "BlanksAreTrimmed",
         .Typed = QStringLiteral("  example.net  "),
         .Modifiers = Qt::NoModifier,
         .Opened = QStringLiteral("http://example.net/")},
    };
    for (const TEnterCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // One bar serves all the cases, so the record is emptied to let the size check below count
        // this Enter alone.
        FOpened.clear();
        FBar.SetURI(c.Typed);
        PressEnter(c.Modifiers);
        // This has to be fatal, since front() on an empty vector is undefined.
        ASSERT_EQ(FOpened.size(), 1U);
        EXPECT_EQ(FOpened.front(), c.Opened);
        // The edit shows what was opened.
        EXPECT_EQ(FBar.URI(), c.Opened);
    }
    // Blanks alone are trimmed to nothing, and an empty address must not be opened at all.
    FOpened.clear();
    FBar.SetURI(QStringLiteral("   "));
    PressEnter(Qt::NoModifier);
    EXPECT_TRUE(FOpened.empty());
}

// The release of an Enter that answered a box (a page asking whether to leave it) reaches the edit
// once the box has gone; it must not load the address a second time.
TEST_F(ButtonBarTest, AnEnterReleasedWithoutItsPressOpensNothing) {
    auto* edit = FBar.URIEdit()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    FBar.SetURI(QStringLiteral("example.org"));
    // A whole Enter opens once and uses up its press, so the release sent next has no press left
    // to answer.
    PressEnter(Qt::NoModifier);
    ASSERT_EQ(FOpened.size(), 1U);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(edit, &release);
    EXPECT_EQ(FOpened.size(), 1U) << "a lone release opened the address again";
    // Another key pressed in between does not leave an earlier Enter armed.
    FOpened.clear();
    // The first Enter press arms the edit, Escape disarms it, and the Enter release then finds
    // nothing to complete.
    for (const auto& [type, key] :
         {std::pair {QEvent::KeyPress, Qt::Key_Return}, std::pair {QEvent::KeyPress, Qt::Key_Escape},
          std::pair {QEvent::KeyRelease, Qt::Key_Return}}) {
        QKeyEvent event(type, key, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &event);
    }
    EXPECT_TRUE(FOpened.empty());
    // The edit still holds an address here. That this Enter opens it shows that the record stayed
    // empty above because of the key order and not for want of text.
    PressEnter(Qt::NoModifier);
    EXPECT_EQ(FOpened.size(), 1U) << "a whole Enter still opens";
}

TEST_F(ButtonBarTest, TypingShowsTheMatchesAndEnterOpensTheSelectedOne) {
    Type(QStringLiteral("Page 4"));
    // The matches may arrive after the last key has been handled, so the test waits for the host's
    // flag instead of reading it straight away.
    ASSERT_TRUE(SpinUntil([&] { return FHost.AutoCompleteShows; }));
    // "Page 4" and "Page 40" to "Page 49", under the typed text's row.
    EXPECT_EQ(FHost.AutoCompleteCount, 1 + 11);
    QString name;
    QString uri;
    // This index counts matches only, without the row of the typed text: 0 is "Page 4", 1 is "Page
    // 40" and 2 is "Page 41". The host's ItemIndex counts rows, so the same match is row 3 there.
    ASSERT_TRUE(FBar.GetAutoCompleteArrayItem(2, name, uri));
    EXPECT_EQ(name, QStringLiteral("Page 41"));

    // Stands in for the user moving the selection down the list; the bar reads it back through
    // AutoCompleteItemIndex() when Enter comes.
    FHost.ItemIndex = 3;
    PressEnter(Qt::ControlModifier);
    ASSERT_EQ(FOpened.size(), 1U);
    // Row 3 is match 2; Ctrl adds nothing while the list shows.
    EXPECT_EQ(FOpened.front(), QStringLiteral("https://site41.example/page"));

    // Row 0 is the typed text itself.
    Type(QStringLiteral("Page 4"));
    ASSERT_TRUE(SpinUntil([&] { return FHost.AutoCompleteShows; }));
    FHost.ItemIndex = 0;
    FBar.SetURI(QStringLiteral("Page 4"));
    PressEnter(Qt::NoModifier);
    // With row 0 selected the text goes through the usual fixing: the host becomes lower case, the
    // blank becomes %20, and scheme and slash are added. back() is used because the address opened
    // first is still in the record.
    EXPECT_EQ(FOpened.back(), QStringLiteral("http://page%204/"));
}

TEST_F(ButtonBarTest, TwoCharactersHideTheListAndStartNoSearch) {
    // Raised by hand beforehand, so that finding it down afterwards proves the bar itself called
    // HideAutoComplete().
    FHost.AutoCompleteShows = true;
    Type(QStringLiteral("Pa"));
    EXPECT_FALSE(FHost.AutoCompleteShows);
}

TEST_F(ButtonBarTest, TheArrowShowsTheHistoryAndHidesItAgain) {
    FBar.ToggleHistory();
    // The history may be delivered after the call returns, hence the wait; hiding it further down
    // takes effect at once and is checked without one.
    ASSERT_TRUE(SpinUntil([&] { return FHost.HistoryShows; }));
    EXPECT_EQ(FHost.HistoryCount, 7);
    QString uri;
    QString title;
    QString date;
    ASSERT_TRUE(FBar.GetHistoryArrayItem(0, uri, title, date));
    // The entries run against their numbering: index i holds visited(6 - i), so visited6 comes
    // first and visited0 is found at index 6.
    EXPECT_EQ(uri, QStringLiteral("https://visited6.example/"));
    EXPECT_EQ(FBar.FindHistoryArrayItem(QStringLiteral("https://visited0.example/")), 6);
    // Index 7 is one past the last of the seven entries. The call must return false and also clear
    // its outputs; uri still held visited6 from the call above, so its emptiness is a real result.
    EXPECT_FALSE(FBar.GetHistoryArrayItem(7, uri, title, date));
    EXPECT_TRUE(uri.isEmpty());
    FBar.ToggleHistory();
    EXPECT_FALSE(FHost.HistoryShows);
}

TEST_F(ButtonBarTest, ReloadAndStopShareTheirPlace) {
    const int reloadLeft = FBar.ReloadBtn()->x();
    EXPECT_EQ(FBar.StopBtn()->x(), reloadLeft);
    // The button not in use is parked above the bar at a negative y and not hidden, so its
    // position tells which of the two is active, not isVisible().
    EXPECT_GT(FBar.ReloadBtn()->y(), 0);
    EXPECT_LT(FBar.StopBtn()->y(), 0);
    FBar.SetLoading(true);
    EXPECT_LT(FBar.ReloadBtn()->y(), 0);
    EXPECT_GT(FBar.StopBtn()->y(), 0);
    // Stop ends the loading state itself.
    FBar.StopBtn()->click();
    EXPECT_FALSE(FBar.Loading());
    EXPECT_GT(FBar.ReloadBtn()->y(), 0);
}

// Without the bookmark explorer the bookmarks button and its options arrow would do nothing, so they
// show only once something handles them, and the address edit moves over for them.
TEST_F(ButtonBarTest, TheBookmarksButtonsShowOnlyWithAHandler) {
    EXPECT_FALSE(FBar.BookmarksBtn()->isVisible());
    EXPECT_FALSE(FBar.BookmarksOptBtn()->isVisible());
    const int editLeft = FBar.URIEdit()->x();
    // Each button slot is 26 px wide. With configuration and downloads as the only two shown here,
    // the edit starts 52 px to the right of the configuration button.
    EXPECT_EQ(editLeft, FBar.ConfigBtn()->x() + 2 * 26) << "configuration and downloads only";
    int clicks = 0;
    // Setting the handler is enough to show the button and move the edit; the checks below follow
    // without a new layout call or an event loop turn.
    FBar.SetOnBookmarksClick([&](QObject*, int, int) { ++clicks; });
    ASSERT_TRUE(FBar.BookmarksBtn()->isVisible());
    EXPECT_FALSE(FBar.BookmarksOptBtn()->isVisible()) << "its menu has no item to show";
    EXPECT_EQ(FBar.URIEdit()->x(), editLeft + 26);
    FBar.BookmarksBtn()->click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonBarTest, TheLitStarOfTheAddressEditAsksToAddABookmark) {
    int asked = 0;
    FBar.SetOnAddBookmark([&](QObject*) { ++asked; });
    TURIEditEx* edit = FBar.URIEdit();
    // The star is two 16 px halves, lit and unlit; without a picture it takes no room.
    QImage picture(32, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    edit->SetAddBookmark(picture);
    const plat::RECT star = edit->StarRect();
    // StarRect() is asked only after the picture is set, because its size depends on that picture.
    const QPoint centre((star.left + star.right) / 2, (star.top + star.bottom) / 2);
    // The frame around the inner edit takes the clicks on the pictures, in the edit's coordinates.
    QWidget* frame = edit->URIEdit()->parentWidget();
    ASSERT_NE(frame, nullptr);
    // The counter is not reset between the rounds, so the order matters: the unlit star must leave
    // it at 0 before the lit one raises it to 1.
    for (const bool lit : {false, true}) {
        SCOPED_TRACE(lit);
        edit->SetStarIsOn(lit);
        ClickMouse(frame, Qt::LeftButton, centre);
        EXPECT_EQ(asked, lit ? 1 : 0);
    }
}

// A visual style pads its tool buttons; the bar's 23 x 22 px buttons still show 16 px glyphs whole.
TEST_F(ButtonBarTest, GlyphsKeepTheSizeOfTheirPartWhateverTheStyle) {
    // The style sheet belongs to the application and would reach every later test, so it is kept
    // here and put back at the end. The checks in the loop are non-fatal, so that line is reached
    // even when one fails.
    const QString previous = qApp->styleSheet();
    // Taken literally, this border and padding would leave a 23 x 22 px button only 23 - 2 * (1 +
    // 6) = 9 by 22 - 2 * (1 + 4) = 12 px for its picture, too little for a 16 px glyph.
    qApp->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid #4a5260; padding: 4px 6px; }"));
    const struct {
        QToolButton* Button;
        int Size;
    } cases[] = {{FBar.HomeBtn(), 16}, {FBar.ConfigBtn(), 16}, {FBar.BookmarksOptBtn(), 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Size);
        QPixmap glyph(c.Size, c.Size);
        glyph.fill(Qt::red);
        c.Button->setIcon(QIcon(glyph));
        // The options arrow is hidden while it has no handler, and Qt draws the icon of a disabled
        // button greyed, which the search for pure red would miss.
        c.Button->setVisible(true);
        c.Button->setEnabled(true);
        const QImage shot = c.Button->grab().toImage();
        QRect drawn;
        // Grows drawn to the bounding box of all pure red pixels, with the alpha byte masked off.
        // A clipped or scaled-down glyph gives a smaller box than the pixmap's size.
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if ((shot.pixel(x, y) & 0xFFFFFF) == 0xFF0000)
                    drawn |= QRect(x, y, 1, 1);
        EXPECT_EQ(drawn.size(), QSize(c.Size, c.Size));
    }
    qApp->setStyleSheet(previous);
}

struct TCustomizationCase {
    const char* Name;
    int Item;
    // Pointer to the getter of the button that the menu item controls, called on the fixture's bar
    // as (FBar.*c.Hidden)().
    QToolButton* (TButtonBar::*Hidden)() const;
};

TEST_F(ButtonBarTest, TheCustomizationMenuHidesButtonsAndTheOthersMoveUp) {
    const TCustomizationCase cases[] = {
        {.Name = "Back", .Item = 0, .Hidden = &TButtonBar::BackBtn},
        {.Name = "Forward", .Item = 1, .Hidden = &TButtonBar::ForwardBtn},
        {.Name = "ReloadWithStop", .Item = 2, .Hidden = &TButtonBar::ReloadBtn},
        {.Name = "Home", .Item = 3, .Hidden = &TButtonBar::HomeBtn},
        {.Name = "Downloads", .Item = 4, .Hidden = &TButtonBar::DownloadsBtn},
    };
    for (const TCustomizationCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Read again for each case; since every case ends by showing its button again, they all
        // start from the full bar.
        const int editLeft = FBar.URIEdit()->x();
        QAction* item = FBar.Menus()->CustomizationMenu()->actions().at(c.Item);
        EXPECT_TRUE(item->isChecked());
        item->trigger();
        EXPECT_FALSE((FBar.*c.Hidden)()->isVisible());
        // Reload and stop share one menu item as well as one slot, so hiding them removes two
        // buttons but frees only 26 px.
        if (c.Hidden == &TButtonBar::ReloadBtn) {
            EXPECT_FALSE(FBar.StopBtn()->isVisible());
        }
        // The address edit takes the freed room.
        EXPECT_EQ(FBar.URIEdit()->x(), editLeft - 26);
        EXPECT_FALSE(FBar.Menus()->CustomizationMenu()->actions().at(c.Item)->isChecked());
        // The action fetched before the button was hidden is triggered again, although
        // CustomizationMenu() has been called since. The menu therefore has to keep its actions
        // between calls and not build new ones.
        item->trigger();
        EXPECT_TRUE((FBar.*c.Hidden)()->isVisible());
        EXPECT_EQ(FBar.URIEdit()->x(), editLeft);
    }
}

TEST_F(ButtonBarTest, HidingTheSearchBoxGivesItsRoomToTheAddressEdit) {
    const int editWidth = FBar.URIEdit()->width();
    FBar.Menus()->CustomizationMenu()->actions().at(5)->trigger();
    EXPECT_FALSE(FBar.SearchSide()->isVisible());
    EXPECT_GT(FBar.URIEdit()->width(), editWidth);
    // The choice also reaches the shared settings, where it stays false until SetUp of the next
    // test turns it on again.
    EXPECT_FALSE(Stores->Hub()->Settings().Values().ShowSearch);
}

TEST_F(ButtonBarTest, TheSearchEngineMenuChecksTheStoredEngine) {
    QMenu* menu = FBar.Menus()->SearchMenu();
    // Fatal because the fixed indexes 6 and 0 below need a filled menu; QList::at() does not
    // tolerate an index out of range.
    ASSERT_EQ(menu->actions().size(), TButtonBarMenus::SearchEngineCount);
    menu->actions().at(6)->trigger();
    // SetUp does not put this setting back, so engine 6 remains selected in the shared hub for the
    // tests that follow.
    EXPECT_EQ(Stores->Hub()->Settings().Values().SelectedSearchEngine, 6);
    EXPECT_TRUE(FBar.Menus()->SearchMenu()->actions().at(6)->isChecked());
    EXPECT_FALSE(FBar.Menus()->SearchMenu()->actions().at(0)->isChecked());
}

// An empty UriList or Text means that the drag does not offer that format at all.
struct TBarDropCase {
    const char* Name;
    QByteArray UriList;
    QString Text;
    std::vector<QString> Opened;
};

TEST_F(ButtonBarTest, ADroppedLinkOpensButNeverADataAddress) {
    const TBarDropCase cases[] = {
        {.Name = "UriList",
         .UriList = "https://example.org/dropped\r\n",
         .Opened = {QStringLiteral("https://example.org/dropped")}},
        {.Name = "PlainTextIsFixed",
         .Text = QStringLiteral("example.org"),
         .Opened = {QStringLiteral("http://example.org/")}},
        {.Name = "DataAddress", .Text = QStringLiteral("data:text/html,<b>hi</b>"), .Opened = {}},
    };
    for (const TBarDropCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FOpened.clear();
        // Both events below keep only a pointer to this object, so it has to live until the drop
        // has been handled.
        QMimeData data;
        if (!c.UriList.isEmpty())
            data.setData(QStringLiteral("text/uri-list"), c.UriList);
        if (!c.Text.isEmpty())
            data.setText(c.Text);
        // The drop goes where the drag entered, as in a real drag.
        QDragEnterEvent enter(QPoint(400, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&FBar, &enter);
        // Expected for the data address too: the bar accepts any of these drags on entry and turns
        // the address down only when it is dropped.
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(400, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&FBar, &drop);
        // Comparing the whole vector also catches a link that is opened twice.
        EXPECT_EQ(FOpened, c.Opened);
    }
}

QStringList Names(std::initializer_list<const char*> aNames) {
    QStringList names;
    for (const char* name : aNames)
        names.append(QString::fromLatin1(name));
    return names;
}

// The visible entries of a menu by name, separators left out.
QStringList VisibleEntries(const QMenu* aMenu) {
    // Only the top level is listed: a submenu counts as one entry under its own name.
    // QAction::isVisible() is the action's own flag, so the menu need not be open.
    QStringList names;
    for (const QAction* action : aMenu->actions())
        if (action->isVisible() && !action->isSeparator())
            names.append(action->objectName());
    return names;
}

// An empty SettingsEntries or PrivateDataEntries means that the entry has no submenu, or one with
// nothing to show. Entries are compared in menu order.
struct TShapeCase {
    const char* Name;
    TButtonBarMenus::TConfigShape Shape;
    QStringList Entries;
    QStringList SettingsEntries;
    QStringList PrivateDataEntries;
};

TEST_F(ButtonBarTest, TheConfigurationMenuTakesTheShapeOfItsTab) {
    const QStringList privateData =
        Names({"DeleteAll", "DeleteCache", "DeleteCookies", "DeleteHistory", "DeleteLoginInfo"});
    // Fields left out of a Shape keep the defaults of TConfigShape. The first case shows what
    // these give: printing to PDF and zoom are present, and clearing private data is a plain entry
    // without a submenu.
    const TShapeCase cases[] = {
        {.Name = "Default",
         .Shape = {},
         .Entries = Names({"OpenFile", "SaveFile", "Settings", "Print", "PrintToPDF", "Search", "Zoom",
                           "DevTools", "AddToSpeedDial", "CleanPrivData"})},
        {.Name = "Chromium",
         .Shape = {.ShowCleanPrivDataOptions = true},
         .Entries = Names({"OpenFile", "SaveFile", "Settings", "Print", "PrintToPDF", "Search", "Zoom",
                           "DevTools", "AddToSpeedDial", "CleanPrivData"}),
         .PrivateDataEntries = privateData},
        {.Name = "IE",
         .Shape = {.ShowCleanPrivDataOptions = false,
                   .ShowSaveAsImage = true,
                   .ShowPrintPreview = true,
                   .ShowPrintToPDF = false,
                   .ZoomEnabled = false,
                   .InspectEnabled = false},
         .Entries = Names({"OpenFile", "SaveFile", "SaveAsImage", "Settings", "Print", "PrintPreview",
                           "Search", "DevTools", "AddToSpeedDial", "CleanPrivData"})},
        {.Name = "OwnEngineWithAdvancedConfiguration",
         .Shape = {.ShowAdvancedCfg = true,
                   .ShowClearPrivData = false,
                   .ShowCleanPrivDataOptions = false,
                   .ShowPrintToPDF = false,
                   .ZoomEnabled = false,
                   .InspectEnabled = false},
         .Entries =
             Names({"OpenFile", "SaveFile", "Settings", "Print", "Search", "DevTools", "AddToSpeedDial"}),
         .SettingsEntries = Names({"IntSettings", "AdvSettings"})},
    };
    for (const TShapeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FBar.Menus()->SetConfigShape(c.Shape);
        QMenu* menu = FBar.Menus()->ConfigMenu();
        EXPECT_EQ(VisibleEntries(menu), c.Entries);
        const QMenu* settings = menu->findChild<QAction*>(QStringLiteral("Settings"))->menu();
        // menu() is null when the entry acts by itself, and that counts as an empty list here.
        EXPECT_EQ(settings != nullptr ? VisibleEntries(settings) : QStringList(), c.SettingsEntries);
        const QMenu* privateMenu = menu->findChild<QAction*>(QStringLiteral("CleanPrivData"))->menu();
        EXPECT_EQ(privateMenu != nullptr ? VisibleEntries(privateMenu) : QStringList(), c.PrivateDataEntries);
        const QMenu* tools = menu->findChild<QAction*>(QStringLiteral("DevTools"))->menu();
        // InspectElement sits inside the DevTools submenu, so the top-level lists above cannot
        // show whether the shape reached it.
        EXPECT_EQ(tools->findChild<QAction*>(QStringLiteral("InspectElement"))->isVisible(),
                  c.Shape.InspectEnabled);
    }
    FBar.Menus()->SetConfigShape({});
}

TEST_F(ButtonBarTest, EntriesRaiseTheirCommandAndThoseWithoutATargetAreNotShown) {
    std::vector<TButtonBarMenus::TCommand> raised;
    // With these options on, the DeleteCookies and DeleteAll entries triggered below are part of
    // the menu.
    FBar.Menus()->SetConfigShape({.ShowCleanPrivDataOptions = true});
    FBar.Menus()->SetOnCommand([&](TButtonBarMenus::TCommand aCommand) { raised.push_back(aCommand); });
    QMenu* menu = FBar.Menus()->ConfigMenu();
    // No threat-check service is named: neither check shows, and their submenu goes as well.
    for (const char* name : {"SafeBrowsingGoogle", "SafeBrowsingYandex", "SafeBrowsingCheck"}) {
        SCOPED_TRACE(name);
        QAction* action = menu->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr);
        EXPECT_FALSE(action->isVisible());
        // Even when triggered from code, a hidden check must not raise a command; raised is tested
        // for this before any visible entry is used.
        action->trigger();
    }
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("DevTools"))->isVisible()) << "WHOIS and DNS stay";
    for (const char* name : {"DeleteCookies", "DeleteAll", "PrintToPDF", "InspectElement", "Ping"})
        menu->findChild<QAction*>(QString::fromLatin1(name))->trigger();
    using TCommand = TButtonBarMenus::TCommand;
    // The commands arrive in the order the entries were triggered. Object names and commands need
    // not match: DeleteAll raises ClearPrivData.
    EXPECT_EQ(raised,
              (std::vector<TCommand> {TCommand::DeleteCookies, TCommand::ClearPrivData, TCommand::PrintToPDF,
                                      TCommand::InspectElement, TCommand::Ping}));
}

// A tab whose engine leaves commands out shows no entry for them; a submenu left empty goes too.
TEST_F(ButtonBarTest, CommandsTheEngineDoesNotOfferAreNotShown) {
    using TCommand = TButtonBarMenus::TCommand;
    // The advanced shape turns Settings into a submenu of IntSettings and AdvSettings. Once both
    // are withdrawn below it has nothing left to show, which is why Settings is missing from the
    // expected list.
    FBar.Menus()->SetConfigShape({.ShowAdvancedCfg = true});
    for (const TCommand command :
         {TCommand::SaveFile, TCommand::Print, TCommand::IntSettings, TCommand::AdvSettings})
        FBar.Menus()->SetCommandOffered(command, false);
    QMenu* menu = FBar.Menus()->ConfigMenu();
    EXPECT_EQ(VisibleEntries(menu), Names({"OpenFile", "PrintToPDF", "Search", "Zoom", "DevTools",
                                           "AddToSpeedDial", "CleanPrivData"}));
    // Withdrawing a command is reversible: offered again, the entry returns while the other three
    // stay out.
    FBar.Menus()->SetCommandOffered(TCommand::SaveFile, true);
    EXPECT_TRUE(FBar.Menus()->ConfigMenu()->findChild<QAction*>(QStringLiteral("SaveFile"))->isVisible());
    for (const TCommand command : {TCommand::Print, TCommand::IntSettings, TCommand::AdvSettings})
        FBar.Menus()->SetCommandOffered(command, true);
    FBar.Menus()->SetConfigShape({});
}

TEST_F(ButtonBarTest, TheSpeedDialSubmenuHasOneNumberedEntryPerTile) {
    TDownloadManager* hub = Stores->Hub();
    // The size of the speed dial lives in the hub that all tests share, so it is noted here and
    // restored at the end.
    const int32_t rows = hub->SpeedDialRows();
    const int32_t cols = hub->SpeedDialCols();
    std::vector<int32_t> positions;
    FBar.Menus()->SetOnAddSpeedDial([&](int32_t aPosition) { positions.push_back(aPosition); });
    // The larger grid comes first, so the second round also proves that surplus entries disappear
    // when the count falls from 12 to 4.
    const struct {
        const char* Name;
        int32_t Rows;
        int32_t Cols;
    } sizes[] = {{"ThreeByFour", 3, 4}, {"TwoByTwo", 2, 2}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.Name);
        hub->SetSpeedDialRows(size.Rows);
        hub->SetSpeedDialCols(size.Cols);
        // Called after both sizes are set, so that the submenu is brought in line with the new
        // grid before it is read.
        FBar.Menus()->RefreshSpeedDial();
        const QMenu* dial =
            FBar.Menus()->ConfigMenu()->findChild<QAction*>(QStringLiteral("AddToSpeedDial"))->menu();
        const QList<QAction*> entries = dial->actions();
        ASSERT_EQ(entries.size(), size.Rows * size.Cols);
        // The blank after the number is part of the check: without it "#1" would also match "#10"
        // to "#12".
        EXPECT_TRUE(entries.front()->text().startsWith(QStringLiteral("#1 ")));
        EXPECT_TRUE(entries.back()->text().startsWith(QStringLiteral("#%1 ").arg(size.Rows * size.Cols)));
        entries.back()->trigger();
        // Labels count from 1 but positions from 0: in the 3 by 4 grid the last entry reads "#12"
        // and reports 11, and in the 2 by 2 grid "#4" reports 3.
        EXPECT_EQ(positions.back(), size.Rows * size.Cols - 1);
    }
    hub->SetSpeedDialRows(rows);
    hub->SetSpeedDialCols(cols);
}

} // namespace
