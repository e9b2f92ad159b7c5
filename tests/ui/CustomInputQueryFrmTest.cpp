/*
 * Drives a modal question dialog through scripted keys and clicks and checks what its viewer
 * reports afterwards. For each case a script is registered first and runs once Execute has opened
 * the dialog, because Execute does not return until the dialog closes. Confirming yields the typed
 * text; cancelling yields the initial answer again.
 */
#include <functional>

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "ModalScript.h"
#include "support/Printers.h"
#include "ui/CustomInputQueryFrm.h"
#include "ui/CustomInputQueryFrmViewer.h"

namespace {

// The script acts on the open dialog, while the result and the answer are read from the viewer
// after it has closed.
struct TQueryCase {
    const char* Name;
    const char* Initial;
    std::function<void(TCustomInputQueryFrm*)> Script;
    bool Result;
    const char* Answer;
};

TEST(CustomInputQueryFrm, AnswersItsKeysAndConfirmsOnlyAnAnswer) {
    const TQueryCase cases[] = {
        {.Name = "EnterConfirms",
         .Initial = "x",
         .Script =
             [](TCustomInputQueryFrm* aForm) {
                 // Moves the cursor behind the initial text without selecting it, so the typed
                 // letter is appended and gives "xy".
                 aForm->AnswerEdt()->end(false);
                 TypeText(aForm->AnswerEdt(), QStringLiteral("y"));
                 PressKey(aForm->AnswerEdt(), Qt::Key_Return);
             },
         .Result = true,
         .Answer = "xy"},
        {.Name = "EscapeCancelsAndKeepsTheInitialAnswer",
         .Initial = "x",
         .Script =
             [](TCustomInputQueryFrm* aForm) {
                 TypeText(aForm->AnswerEdt(), QStringLiteral("z"));
                 PressKey(aForm->AnswerEdt(), Qt::Key_Escape);
             },
         .Result = false,
         .Answer = "x"},
        {.Name = "AClearedAnswerCannotBeConfirmed",
         .Initial = "x",
         .Script =
             [](TCustomInputQueryFrm* aForm) {
                 EXPECT_TRUE(aForm->OKBtn()->isEnabled());
                 aForm->AnswerEdt()->end(false);
                 PressKey(aForm->AnswerEdt(), Qt::Key_Backspace);
                 EXPECT_FALSE(aForm->OKBtn()->isEnabled());
                 PressKey(aForm->AnswerEdt(), Qt::Key_Return);
                 // Enter went nowhere: no line break in the answer, the dialog still open.
                 EXPECT_TRUE(aForm->isVisible());
                 // The field is already empty, yet cancelling below must still report "x": the
                 // viewer takes over the text only on confirmation.
                 EXPECT_EQ(aForm->Answer(), QString());
                 PressKey(aForm->AnswerEdt(), Qt::Key_Escape);
             },
         .Result = false,
         .Answer = "x"},
        {.Name = "EmptyStartHoldsOk",
         .Initial = "",
         .Script =
             [](TCustomInputQueryFrm* aForm) {
                 EXPECT_FALSE(aForm->OKBtn()->isEnabled());
                 // Qt ignores click() on a disabled button, so the dialog has to stay open.
                 aForm->OKBtn()->click();
                 EXPECT_TRUE(aForm->isVisible());
                 TypeText(aForm->AnswerEdt(), QStringLiteral("ok"));
                 // The typed text has enabled the button by now, so the same click closes the
                 // dialog.
                 aForm->OKBtn()->click();
             },
         .Result = true,
         .Answer = "ok"},
    };
    for (const TQueryCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCustomInputQueryFrmViewer viewer({.Caption = QStringLiteral("Rename"),
                                           .Title = QStringLiteral("Rename the folder"),
                                           .SubTitle = QStringLiteral("Names must be unique"),
                                           .Question = QStringLiteral("New name:"),
                                           .Answer = QString::fromLatin1(c.Initial)});
        // Has to be registered before Execute, which blocks. The references captured here stay
        // valid because the script runs inside that call.
        WhenModal([&](QWidget* aModal) {
            auto* form = dynamic_cast<TCustomInputQueryFrm*>(aModal);
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Rename"));
            c.Script(form);
            // A script that left the dialog open fails by its result; it must not hang the test.
            if (viewer.Dialog() != nullptr && viewer.Dialog()->isVisible())
                viewer.Dialog()->reject();
        });
        EXPECT_EQ(viewer.Execute(), c.Result);
        // The dialog exists only while Execute runs; the answer outlives it in the viewer.
        EXPECT_EQ(viewer.Dialog(), nullptr);
        EXPECT_EQ(viewer.Answer(), QString::fromLatin1(c.Answer));
    }
}

} // namespace
