// The main window's page shortcuts on a web tab in front: the key is claimed from the focused control
// on key-down, and on release the command reaches the engine of the selected tab through the web
// panel's own messages; the keyboard goes to the address or search edit at once.

#include <vector>

#include <QLayout>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include "RecordingWebPanel.h"
#include "TabSetFixture.h"
#include "shell/ButtonBar.h"
#include "shell/KeyboardShortcuts.h"
#include "shell/PageKinds.h"
#include "shell/SelectedPageCommands.h"
#include "support/Printers.h"
#include "ui/SearchEditEx.h"
#include "ui/URIEditEx.h"

namespace {

class WebPanelCommandsTest : public TabSetTest {
protected:
    void SetUp() override {
        TabSetTest::SetUp();
        TPageKindRegistry::Global().Register(PageType::HTTPCEF,
                                             [](QWidget* aParent) { return new TRecordingEngine(aParent); });
        Body->SetInitialized(true);
        Commands.SetTabs(Header, Body);
        const int32_t id = Header->AddNewTab(PageType::HTTPCEF, PageTask::LoadDefault);
        ASSERT_TRUE(SpinUntil([&] { return Header->SelectedPageID() == id; }));
        auto* page = qobject_cast<TBrowserTabPage*>(Body->PageOfID(id));
        ASSERT_NE(page, nullptr);
        Engine = dynamic_cast<TRecordingEngine*>(page->Panel());
        ASSERT_NE(Engine, nullptr);
    }

    TSelectedPageCommands Commands {TSelectedPageCommands::THooks {.MainFormInFront = [] { return true; },
                                                                   .IsFullScreen = [] { return false; },
                                                                   .SwitchToFullScreen =
                                                                       [this](int32_t aAction) {
                                                                           MainWindowSwitches.push_back(
                                                                               aAction);
                                                                           return true;
                                                                       }}};
    TKeyboardShortcuts Shortcuts {Commands, &Window};
    TRecordingEngine* Engine = nullptr;
    std::vector<int32_t> MainWindowSwitches;
};

struct TShortcutCase {
    const char* Name;
    int Key;
    Qt::KeyboardModifiers Modifiers;
    // What the engine was asked to do.
    const char* Handler;
    // Reload: whether the cache is bypassed.
    bool IgnoreCache = false;
    // Find: the next match rather than a new search.
    bool Next = false;
};

TEST_F(WebPanelCommandsTest, PageShortcutsAreClaimedAndReachTheEngine) {
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const TShortcutCase cases[] = {
        {.Name = "CtrlP", .Key = Qt::Key_P, .Modifiers = ctrl, .Handler = "Print"},
        {.Name = "CtrlF", .Key = Qt::Key_F, .Modifiers = ctrl, .Handler = "Search"},
        {.Name = "F3", .Key = Qt::Key_F3, .Handler = "Search", .Next = true},
        {.Name = "F5", .Key = Qt::Key_F5, .Handler = "Reload"},
        {.Name = "CtrlF5", .Key = Qt::Key_F5, .Modifiers = ctrl, .Handler = "Reload", .IgnoreCache = true},
        {.Name = "CtrlPlus", .Key = Qt::Key_Plus, .Modifiers = ctrl, .Handler = "IncZoom"},
        {.Name = "CtrlMinus", .Key = Qt::Key_Minus, .Modifiers = ctrl, .Handler = "DecZoom"},
        {.Name = "Ctrl0", .Key = Qt::Key_0, .Modifiers = ctrl, .Handler = "ResetZoom"},
        {.Name = "CtrlD", .Key = Qt::Key_D, .Modifiers = ctrl, .Handler = "AddBookmark"},
        {.Name = "CtrlJ", .Key = Qt::Key_J, .Modifiers = ctrl, .Handler = "Downloads"},
        {.Name = "F12", .Key = Qt::Key_F12, .Handler = "DevTools"},
        {.Name = "AltHome", .Key = Qt::Key_Home, .Modifiers = Qt::AltModifier, .Handler = "Home"},
        {.Name = "BrowserHomeKey", .Key = Qt::Key_HomePage, .Handler = "Home"},
        {.Name = "BrowserStopKey", .Key = Qt::Key_Stop, .Handler = "Stop"},
    };
    for (const TShortcutCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Engine->Handlers.clear();
        Engine->Refreshes.clear();
        Engine->SearchNexts = 0;
        EXPECT_TRUE(Shortcuts.HandleKeyDown(c.Key, c.Modifiers, false)) << "the key is not claimed";
        EXPECT_TRUE(Shortcuts.HandleKeyUp(c.Key, false)) << "the command reached nothing";
        ASSERT_TRUE(SpinUntil([&] { return !Engine->Handlers.isEmpty(); }));
        EXPECT_EQ(Engine->Handlers, QStringList {QString::fromLatin1(c.Handler)});
        if (QString::fromLatin1(c.Handler) == u"Reload") {
            EXPECT_EQ(Engine->Refreshes, std::vector<bool> {c.IgnoreCache});
        }
        EXPECT_EQ(Engine->SearchNexts, c.Next ? 1 : 0);
    }
    EXPECT_TRUE(MainWindowSwitches.empty());
}

TEST_F(WebPanelCommandsTest, FocusShortcutsPutTheCaretInTheirEdit) {
    TButtonBar* bar = Engine->ButtonBar();
    ASSERT_NE(bar, nullptr);
    auto* away = new QLineEdit(&Window);
    Window.layout()->addWidget(away);
    away->show();
    const struct {
        const char* Name;
        int Key;
        Qt::KeyboardModifiers Modifiers;
        QWidget* Edit;
    } cases[] = {
        {.Name = "CtrlE", .Key = Qt::Key_E, .Modifiers = Qt::ControlModifier, .Edit = bar->SearchEdit()},
        {.Name = "CtrlL", .Key = Qt::Key_L, .Modifiers = Qt::ControlModifier, .Edit = bar->URIEdit()},
        {.Name = "AltD", .Key = Qt::Key_D, .Modifiers = Qt::AltModifier, .Edit = bar->URIEdit()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NE(c.Edit, nullptr);
        // Away from the edit first, so that the shortcut has to move the focus.
        away->setFocus();
        ASSERT_EQ(Window.focusWidget(), away);
        ASSERT_TRUE(Shortcuts.HandleKeyDown(c.Key, c.Modifiers, false));
        ASSERT_TRUE(Shortcuts.HandleKeyUp(c.Key, false));
        // At once: the keys typed right after the shortcut are handled before any posted message.
        // The edit hands the focus to the text inside it.
        EXPECT_TRUE(c.Edit->hasFocus());
    }
}

TEST_F(WebPanelCommandsTest, TheWheelsZoomPercentageRunsAtOnce) {
    const QRect front(0, 0, 1000, 400);
    EXPECT_TRUE(Commands.WheelZoom(true, {10, 10}, 120, front));
    EXPECT_TRUE(Commands.WheelZoom(true, {10, 10}, -120, front));
    EXPECT_EQ(Engine->Handlers, (QStringList {QStringLiteral("IncZoomPct"), QStringLiteral("DecZoomPct")}));
}

TEST_F(WebPanelCommandsTest, TabsStayWithTheMainWindowAndItsFullScreenKeyGoesThroughThePanel) {
    EXPECT_FALSE(Engine->RunPanelCommand(TBrowserCommand::CloseTab, 0));
    EXPECT_FALSE(Engine->RunPanelCommand(TBrowserCommand::NewTab, PageType::HTTPCEF));
    EXPECT_TRUE(Shortcuts.HandleKeyDown(Qt::Key_F11, {}, false));
    EXPECT_TRUE(Shortcuts.HandleKeyUp(Qt::Key_F11, false));
    // The panel hides its bar for full screen and asks the core, which this tab set lacks.
    EXPECT_TRUE(SpinUntil([&] { return !Engine->VisibleButtons(); }));
    EXPECT_TRUE(MainWindowSwitches.empty());
    EXPECT_TRUE(Engine->Handlers.isEmpty());
}

} // namespace
