/*
 * Runs the behaviour that the address and search edits have in common on both of them, through one
 * typed fixture. The fixture creates the edit, finds its inner text edit and takes that edit's
 * parent as the frame panel. Tests send synthetic Qt events straight to one of these two widgets
 * and then check the handlers that ran and the state the outer edit reports. Events go through
 * sendEvent, so their effects can be checked on the next line without running the event loop; the
 * resize test is the one that processes events.
 */
#include "ui/FramedEditEx.h"

#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "support/Printers.h"
#include "ui/BkgTextEdt.h"
#include "ui/SearchEditEx.h"
#include "ui/URIEditEx.h"

namespace {

// The behaviour the address and the search edit share, run on each of them: a created edit of
// 240 x 26 whose inner edit and frame panel the events are sent to.
template <typename TEdit> class FramedEditExTest : public testing::Test {
protected:
    // AfterConstruction and AfterCreation must run before the inner edit is looked up. A failed
    // ASSERT here keeps the test body from running, so tests can use FInner and FFrame without a
    // null check.
    void SetUp() override {
        FEdit.resize(240, 26);
        FEdit.AfterConstruction();
        FEdit.AfterCreation();
        FInner = InnerOf(FEdit);
        ASSERT_NE(FInner, nullptr);
        FFrame = FInner->parentWidget();
        ASSERT_NE(FFrame, nullptr);
    }

    // The two edits name their inner edit differently; these overloads hide that, so the fixture's
    // other code need not know which type it runs on.
    static TBkgTextEdt* InnerOf(const TURIEditEx& aEdit) { return aEdit.URIEdit(); }
    static TBkgTextEdt* InnerOf(const TSearchEditEx& aEdit) { return aEdit.QueryEdit(); }

    void Send(QWidget* aTo, QEvent& aEvent) { QCoreApplication::sendEvent(aTo, &aEvent); }

    // The point is in the coordinates of the receiving widget, and the global position is derived
    // from it. A release reports no button as still held, as Qt does once the last button is up; a
    // press reports its own button.
    void Mouse(QWidget* aTo, QEvent::Type aType, Qt::MouseButton aButton, QPoint aAt) {
        const QPointF at(aAt);
        QMouseEvent event(aType, at, aTo->mapToGlobal(at), aButton,
                          aType == QEvent::MouseButtonRelease ? Qt::NoButton : aButton, Qt::NoModifier);
        Send(aTo, event);
    }

    // Sends a key press with its text and then its release; answers the inner edit's text.
    QString Type(Qt::Key aKey, const QString& aText) {
        // The press carries both the key code and the text. Handlers see these separately:
        // key-down and key-up get Qt::Key_X, while key-press gets the character 'x'.
        QKeyEvent press(QEvent::KeyPress, aKey, Qt::NoModifier, aText);
        Send(FInner, press);
        QKeyEvent release(QEvent::KeyRelease, aKey, Qt::NoModifier, aText);
        Send(FInner, release);
        return FEdit.Text();
    }

    TEdit FEdit;
    TBkgTextEdt* FInner = nullptr;
    QWidget* FFrame = nullptr;
};

using TFramedEdits = testing::Types<TURIEditEx, TSearchEditEx>;
// Each TYPED_TEST below is instantiated once per edit type. The fixture is a dependent base class
// there, so its members have to be reached through this->.
TYPED_TEST_SUITE(FramedEditExTest, TFramedEdits);

// Checks both the order and the sender: a mouse focus raises the activation before the enter, with
// the outer edit as its sender, whereas enter and exit pass the inner edit. Focus gained by Tab or
// a shortcut raises no activation.
TYPED_TEST(FramedEditExTest, FocusRaisesEnterAndExitAndOnlyAMouseActivates) {
    struct TCase {
        const char* Name;
        Qt::FocusReason Reason;
        std::vector<std::string> Events;
    };
    const TCase cases[] = {
        {"Mouse", Qt::MouseFocusReason, {"activate", "enter", "exit"}},
        {"Tab", Qt::TabFocusReason, {"enter", "exit"}},
        {"Shortcut", Qt::ShortcutFocusReason, {"enter", "exit"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> events;
        // Builds a handler that checks its sender and appends its name to the shared list, so the
        // order across three different handlers can be compared in one go. Each round sets all
        // three again, because they refer to that round's list.
        const auto record = [&events](const char* aName, QObject* aExpected) {
            return [&events, aName, aExpected](QObject* aSender) {
                EXPECT_EQ(aSender, aExpected) << aName;
                events.emplace_back(aName);
            };
        };
        this->FEdit.SetOnEditMouseActivate(record("activate", &this->FEdit));
        this->FEdit.SetOnEditEnter(record("enter", this->FInner));
        this->FEdit.SetOnEditExit(record("exit", this->FInner));
        QFocusEvent in(QEvent::FocusIn, c.Reason);
        this->Send(this->FInner, in);
        EXPECT_TRUE(this->FEdit.IsFocused());
        QFocusEvent out(QEvent::FocusOut, c.Reason);
        this->Send(this->FInner, out);
        EXPECT_FALSE(this->FEdit.IsFocused());
        EXPECT_EQ(events, c.Events);
    }
}

// A handler that clears the key or the character keeps it from the text; one that leaves it
// alone lets it through, and the release of a swallowed key still reaches the key-up handler.
TYPED_TEST(FramedEditExTest, AClearedKeyOrCharacterIsSwallowed) {
    struct TCase {
        const char* Name;
        bool ClearDown;
        bool ClearPress;
        const char* Text;
    };
    const TCase cases[] = {
        {"NothingCleared", false, false, "x"},
        {"KeyDownCleared", true, false, ""},
        {"CharacterCleared", false, true, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The same edit serves all cases, so text left by the previous one has to go before the
        // next key is typed.
        this->FEdit.SetText(QString());
        std::vector<std::string> events;
        // The key is passed by reference, and setting it to 0 is how a handler swallows it.
        // Clearing it here keeps the character out of the text but does not silence the key-press
        // handler: the expected list holds down, press and up in every case.
        this->FEdit.SetOnEditKeyDown([&events, &c](QObject*, int& aKey, Qt::KeyboardModifiers) {
            events.emplace_back("down");
            if (c.ClearDown)
                aKey = 0;
        });
        this->FEdit.SetOnEditKeyPress([&events, &c](QObject*, int& aKey, Qt::KeyboardModifiers) {
            EXPECT_EQ(aKey, 'x');
            events.emplace_back("press");
            if (c.ClearPress)
                aKey = 0;
        });
        this->FEdit.SetOnEditKeyUp([&events](QObject*, int& aKey, Qt::KeyboardModifiers) {
            EXPECT_EQ(aKey, Qt::Key_X);
            events.emplace_back("up");
        });
        EXPECT_EQ(this->Type(Qt::Key_X, QStringLiteral("x")), QString::fromLatin1(c.Text));
        EXPECT_EQ(events, (std::vector<std::string> {"down", "press", "up"}));
    }
}

// Typing lands after the written text, so the cursor has to be at its end: "written" plus s gives
// "writtens". The handler reads the edit's text while it runs, which proves that the new text is
// already in place when the change is raised. Press and release together raise one change.
TYPED_TEST(FramedEditExTest, WrittenTextRaisesNoChangeButTypedTextDoes) {
    std::vector<QString> changes;
    this->FEdit.SetOnEditChange([this, &changes](QObject* aSender) {
        EXPECT_EQ(aSender, this->FInner);
        changes.push_back(this->FEdit.Text());
    });
    this->FEdit.SetText(QStringLiteral("written"));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(this->Type(Qt::Key_S, QStringLiteral("s")), QStringLiteral("writtens"));
    EXPECT_EQ(changes, (std::vector<QString> {QStringLiteral("writtens")}));
}

// The location's enumeration is a different type in each edit, so it is taken from the getter;
// both have the values Text and None used here.
TYPED_TEST(FramedEditExTest, HotAndLocationFollowTheMouseOverTextAndFrame) {
    using TLocation = decltype(this->FEdit.Location());
    QEvent enter(QEvent::Enter);
    this->Send(this->FInner, enter);
    EXPECT_TRUE(this->FEdit.IsHot());
    EXPECT_EQ(this->FEdit.Location(), TLocation::Text);
    QEvent leaveText(QEvent::Leave);
    this->Send(this->FInner, leaveText);
    EXPECT_FALSE(this->FEdit.IsHot());
    // Row 1 lies above the text and the pictures, so the mouse is over the edit, which makes it
    // hot, but over no named part of it.
    this->Mouse(this->FFrame, QEvent::MouseMove, Qt::NoButton, QPoint(120, 1));
    EXPECT_TRUE(this->FEdit.IsHot());
    EXPECT_EQ(this->FEdit.Location(), TLocation::None);
    // Makes the edit hot over the text again, so that the frame's leave has both a hot state and a
    // location to clear.
    this->Send(this->FInner, enter);
    QEvent leaveFrame(QEvent::Leave);
    this->Send(this->FFrame, leaveFrame);
    EXPECT_FALSE(this->FEdit.IsHot());
    EXPECT_EQ(this->FEdit.Location(), TLocation::None);
}

// Moving over a disabled edit marks it disabled for the frame's painting; enabling it again and
// moving clears the mark.
TYPED_TEST(FramedEditExTest, MovingOverADisabledEditMarksItDisabled) {
    std::vector<QPoint> moves;
    this->FEdit.SetOnEditMouseMove(
        [&moves](QObject*, Qt::KeyboardModifiers, int aX, int aY) { moves.emplace_back(aX, aY); });
    // The mark is read after a move has been sent, both when the edit is disabled and when it is
    // enabled again, because the move is what brings it up to date.
    this->FEdit.setEnabled(false);
    this->Mouse(this->FFrame, QEvent::MouseMove, Qt::NoButton, QPoint(100, 2));
    EXPECT_TRUE(this->FEdit.IsDisabled());
    this->FEdit.setEnabled(true);
    this->Mouse(this->FInner, QEvent::MouseMove, Qt::NoButton, QPoint(5, 4));
    EXPECT_FALSE(this->FEdit.IsDisabled());
    // Moves over the frame and over the text reach the same handler, each with the coordinates of
    // the widget that received it; they are not converted to one common origin.
    EXPECT_EQ(moves, (std::vector<QPoint> {QPoint(100, 2), QPoint(5, 4)}));
}

// Button handlers hear each press and release, whatever the button or place; the click is an extra
// on top. In LeftOutside, x = -3 lies left of the inner edit, as when a button is let go after
// dragging out of it.
TYPED_TEST(FramedEditExTest, OnlyALeftReleaseInsideTheTextIsAClick) {
    struct TCase {
        const char* Name;
        Qt::MouseButton Button;
        QPoint At;
        int Clicks;
    };
    const TCase cases[] = {
        {"LeftInside", Qt::LeftButton, QPoint(4, 4), 1},
        {"RightInside", Qt::RightButton, QPoint(4, 4), 0},
        {"LeftOutside", Qt::LeftButton, QPoint(-3, 4), 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        int clicks = 0;
        std::vector<std::string> buttons;
        this->FEdit.SetOnEditClick([&clicks](QObject*) { ++clicks; });
        const auto record = [&buttons](const char* aName) {
            return [&buttons, aName](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
                buttons.emplace_back(aName);
            };
        };
        this->FEdit.SetOnEditMouseDown(record("down"));
        this->FEdit.SetOnEditMouseUp(record("up"));
        this->Mouse(this->FInner, QEvent::MouseButtonPress, c.Button, c.At);
        this->Mouse(this->FInner, QEvent::MouseButtonRelease, c.Button, c.At);
        EXPECT_EQ(clicks, c.Clicks);
        EXPECT_EQ(buttons, (std::vector<std::string> {"down", "up"}));
    }
}

// The owner sizes the edit as a whole (the button bar does on every layout); the frame and the
// text must follow, the text keeping its left end.
TYPED_TEST(FramedEditExTest, ResizingTheEditLaysTheFrameAndTheTextOutAgain) {
    const QRect before = this->FInner->geometry();
    // Qt holds back the resize event of a hidden widget until it is shown, so the edit is shown
    // before its new size is checked.
    this->FEdit.show();
    this->FEdit.resize(340, 30);
    QCoreApplication::processEvents();
    EXPECT_EQ(this->FFrame->geometry(), QRect(0, 0, 340, 30));
    EXPECT_EQ(this->FInner->geometry().left(), before.left());
    // All of the added width goes to the text: 340 - 240 = 100.
    EXPECT_EQ(this->FInner->geometry().width(), before.width() + 100);
    EXPECT_EQ(this->FEdit.TextEdtRect().right, this->FInner->geometry().right());
}

} // namespace
