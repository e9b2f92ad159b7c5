#include <functional>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "ModalScript.h"
#include "SimulatedInput.h"
#include "support/SpinUntil.h"
#include "ui/MaskEditEx.h"

namespace {

// Runs the event loop until what is queued now has run.
void DrainQueued(QObject* aContext) {
    bool drained = false;
    QMetaObject::invokeMethod(
        aContext, [&] { drained = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(SpinUntil([&] { return drained; }));
}

// A shown, active window with the mask edit (inside a box of its own) and a plain edit after it.
struct TMaskForm {
    QWidget Window;
    QWidget* Box = new QWidget(&Window);
    TMaskEditEx* Edit = new TMaskEditEx(Box);
    QLineEdit* Other = new QLineEdit(&Window);

    explicit TMaskForm(const QString& aMask) {
        auto* boxLayout = new QVBoxLayout(Box);
        boxLayout->addWidget(Edit);
        auto* layout = new QVBoxLayout(&Window);
        layout->addWidget(Box);
        layout->addWidget(Other);
        Edit->setInputMask(aMask);
        Window.show();
        Window.activateWindow();
        EXPECT_TRUE(SpinUntil([&] { return Window.isActiveWindow(); }));
        Edit->setFocus(Qt::MouseFocusReason);
        EXPECT_TRUE(Edit->hasFocus());
        PressKey(Edit, Qt::Key_Home);
    }
};

TEST(MaskEditEx, LeavingWithTheMaskShortTakesTheFocusBackQuietly) {
    const struct {
        const char* Name;
        const char* Mask;
        const char* Typed;
        const char* Text;
        bool Back;
        int Cursor;
    } cases[] = {
        {.Name = "BlankAfterTheSeparator",
         .Mask = "99-99;_",
         .Typed = "12",
         .Text = "12-",
         .Back = true,
         .Cursor = 3},
        {.Name = "BlankBeforeTheSeparator",
         .Mask = "99-99;_",
         .Typed = "1",
         .Text = "1-",
         .Back = true,
         .Cursor = 1},
        {.Name = "CaseMarksAndEscapesTakeNoPlace",
         .Mask = ">\\AA-99;_",
         .Typed = "b",
         .Text = "AB-",
         .Back = true,
         .Cursor = 3},
        {.Name = "FilledMaskLetsGo", .Mask = "99-99;_", .Typed = "1234", .Text = "12-34", .Back = false},
        {.Name = "OptionalPlacesMayStayBlank",
         .Mask = "99-00;_",
         .Typed = "12",
         .Text = "12-",
         .Back = false},
        {.Name = "NothingTypedLetsGo", .Mask = "99-99;_", .Typed = "", .Text = "-", .Back = false},
        {.Name = "NoMaskNoCheck", .Mask = "", .Typed = "12", .Text = "12", .Back = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString text = QString::fromLatin1(c.Text);
        TMaskForm form(QString::fromLatin1(c.Mask));
        TypeText(form.Edit, QString::fromLatin1(c.Typed));
        EXPECT_EQ(form.Edit->text(), text);

        PressKey(form.Edit, Qt::Key_Tab);
        EXPECT_TRUE(form.Other->hasFocus());
        DrainQueued(form.Edit);
        EXPECT_EQ(form.Edit->hasFocus(), c.Back);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "validation put up a message";
        if (c.Back) {
            EXPECT_EQ(form.Edit->cursorPosition(), c.Cursor);
        }
        bool accepted = false;
        EXPECT_NO_THROW(accepted = form.Edit->ValidateEdit());
        EXPECT_EQ(accepted, !c.Back);
        EXPECT_EQ(form.Edit->text(), text) << "validation changed the text";
        form.Window.close();
    }
}

TEST(MaskEditEx, NoValidationWhileTheEditCannotTakeTheFocus) {
    const struct {
        const char* Name;
        std::function<void(TMaskForm&, bool)> Able;
    } cases[] = {
        {.Name = "Hidden", .Able = [](TMaskForm& f, bool a) { f.Edit->setVisible(a); }},
        {.Name = "Disabled", .Able = [](TMaskForm& f, bool a) { f.Edit->setEnabled(a); }},
        {.Name = "ParentHidden", .Able = [](TMaskForm& f, bool a) { f.Box->setVisible(a); }},
        {.Name = "ParentDisabled", .Able = [](TMaskForm& f, bool a) { f.Box->setEnabled(a); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TMaskForm form(QStringLiteral("99-99;_"));
        TypeText(form.Edit, QStringLiteral("1"));
        // Taking the edit out moves the focus on, which asks for a validation.
        c.Able(form, false);
        EXPECT_FALSE(form.Edit->hasFocus());
        DrainQueued(form.Edit);
        bool accepted = false;
        EXPECT_NO_THROW(accepted = form.Edit->ValidateEdit());
        EXPECT_TRUE(accepted);
        // Nothing pending takes the focus once the edit is back.
        c.Able(form, true);
        DrainQueued(form.Edit);
        EXPECT_FALSE(form.Edit->hasFocus());
        EXPECT_EQ(form.Edit->text(), QStringLiteral("1-"));
    }
}

TEST(MaskEditEx, APopupOrAnotherWindowTakingTheFocusIsNoLeaving) {
    for (const Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        SCOPED_TRACE(reason);
        TMaskForm form(QStringLiteral("99-99;_"));
        TypeText(form.Edit, QStringLiteral("1"));
        PressKey(form.Edit, Qt::Key_Home);
        QFocusEvent out(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(form.Edit, &out);
        DrainQueued(form.Edit);
        EXPECT_EQ(form.Edit->cursorPosition(), 0) << "validated as though the edit had been left";
    }
}

} // namespace
