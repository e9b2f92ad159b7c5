// The main window's keys on their way to the focused control: a shortcut's key is taken on key-down
// and its command runs on release; keys that are no shortcut, or that the tab in front does not
// claim, reach the control untouched.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include "FakeCommandTarget.h"
#include "shell/KeyboardShortcuts.h"
#include "support/SpinUntil.h"

namespace {

// A control that counts the keys it is given.
class TKeyRecorder : public QWidget {
public:
    using QWidget::QWidget;
    int Presses = 0;
    int Releases = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++Presses; }
    void keyReleaseEvent(QKeyEvent*) override { ++Releases; }
};

class KeyboardShortcutsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&Window);
        Control = new TKeyRecorder(&Window);
        Control->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(Control);
        Window.resize(200, 100);
        Window.show();
        ASSERT_TRUE(SpinUntil([&] { return Window.windowHandle() != nullptr; }));
        Control->setFocus();
    }

    // A key as the window system hands it to the main window.
    void Press(int aKey, Qt::KeyboardModifiers aModifiers, bool aAutoRepeat = false) {
        QKeyEvent event(QEvent::KeyPress, aKey, aModifiers, QString(), aAutoRepeat);
        QCoreApplication::sendEvent(Window.windowHandle(), &event);
    }
    void Release(int aKey, Qt::KeyboardModifiers aModifiers, bool aAutoRepeat = false) {
        QKeyEvent event(QEvent::KeyRelease, aKey, aModifiers, QString(), aAutoRepeat);
        QCoreApplication::sendEvent(Window.windowHandle(), &event);
    }

    QWidget Window;
    TKeyRecorder* Control = nullptr;
    TFakeCommandTarget Target;
    TKeyboardShortcuts Shortcuts {Target, &Window};
};

struct TKeyCase {
    const char* Name;
    TFakeCommandTarget::TPage Page;
    int Key;
    Qt::KeyboardModifiers Modifiers;
    // The control sees neither the press nor the release, and the command ran once.
    bool Taken;
};

TEST_F(KeyboardShortcutsTest, ClaimedKeysNeverReachTheFocusedControl) {
    using TPage = TFakeCommandTarget::TPage;
    const TKeyCase cases[] = {
        {.Name = "CtrlTOnAnyTab",
         .Page = TPage::Mail,
         .Key = Qt::Key_T,
         .Modifiers = Qt::ControlModifier,
         .Taken = true},
        {.Name = "CtrlLOnAWebTab",
         .Page = TPage::OwnEngine,
         .Key = Qt::Key_L,
         .Modifiers = Qt::ControlModifier,
         .Taken = true},
        {.Name = "CtrlLOnAMailTabIsTheControls",
         .Page = TPage::Mail,
         .Key = Qt::Key_L,
         .Modifiers = Qt::ControlModifier,
         .Taken = false},
        {.Name = "EscWhileWindowedIsTheControls",
         .Page = TPage::MediaWindowed,
         .Key = Qt::Key_Escape,
         .Modifiers = Qt::NoModifier,
         .Taken = false},
        {.Name = "AltGrEIsTheControls",
         .Page = TPage::Chromium,
         .Key = Qt::Key_E,
         .Modifiers = Qt::ControlModifier | Qt::AltModifier,
         .Taken = false},
        {.Name = "CtrlNIsTheControls",
         .Page = TPage::Chromium,
         .Key = Qt::Key_N,
         .Modifiers = Qt::ControlModifier,
         .Taken = false},
        {.Name = "PlainLetterIsTheControls",
         .Page = TPage::Chromium,
         .Key = Qt::Key_T,
         .Modifiers = Qt::NoModifier,
         .Taken = false},
    };
    for (const TKeyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Target.Page = c.Page;
        Target.Commands.clear();
        Control->Presses = Control->Releases = 0;
        Press(c.Key, c.Modifiers);
        EXPECT_EQ(Control->Presses, c.Taken ? 0 : 1);
        EXPECT_TRUE(Target.Commands.empty()) << "nothing runs before the key is released";
        Release(c.Key, c.Modifiers);
        EXPECT_EQ(Control->Releases, c.Taken ? 0 : 1);
        EXPECT_EQ(Target.Commands.size(), c.Taken ? 1U : 0U);
    }
}

TEST_F(KeyboardShortcutsTest, AHeldKeyRunsItsCommandOnceAtTheRealRelease) {
    Target.Page = TFakeCommandTarget::TPage::Chromium;
    Press(Qt::Key_Plus, Qt::ControlModifier);
    // X11 repeats a held key as releases and presses marked as repeats.
    for (int i = 0; i < 3; ++i) {
        Release(Qt::Key_Plus, Qt::ControlModifier, true);
        Press(Qt::Key_Plus, Qt::ControlModifier, true);
    }
    EXPECT_TRUE(Target.Commands.empty());
    // Ctrl may go up first: the key stays the shortcut it was claimed as.
    Release(Qt::Key_Plus, Qt::NoModifier);
    ASSERT_EQ(Target.Commands.size(), 1U);
    EXPECT_EQ(Target.Commands[0].first, TBrowserCommand::ZoomIn);
    EXPECT_EQ(Control->Presses + Control->Releases, 0);
}

TEST_F(KeyboardShortcutsTest, AReleaseWhoseCommandFoundNoTargetGoesOnToTheControl) {
    Target.Page = TFakeCommandTarget::TPage::Chromium;
    Target.Reached = false;
    EXPECT_TRUE(Shortcuts.HandleKeyDown(Qt::Key_W, Qt::ControlModifier, false));
    EXPECT_FALSE(Shortcuts.HandleKeyUp(Qt::Key_W, false));
    EXPECT_EQ(Target.Commands.size(), 1U);
    // Released again, the key is no longer claimed and runs nothing.
    EXPECT_FALSE(Shortcuts.HandleKeyUp(Qt::Key_W, false));
    EXPECT_EQ(Target.Commands.size(), 1U);
}

TEST_F(KeyboardShortcutsTest, KeysOfOtherWindowsAreLeftAlone) {
    TKeyRecorder other;
    other.resize(100, 50);
    other.show();
    ASSERT_TRUE(SpinUntil([&] { return other.windowHandle() != nullptr; }));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_T, Qt::ControlModifier);
    QCoreApplication::sendEvent(other.windowHandle(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_T, Qt::ControlModifier);
    QCoreApplication::sendEvent(other.windowHandle(), &release);
    EXPECT_EQ(other.Presses, 1);
    EXPECT_TRUE(Target.Commands.empty());
}

} // namespace
