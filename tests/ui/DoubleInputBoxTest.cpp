#include <functional>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include "ModalScript.h"
#include "support/Printers.h"
#include "ui/DoubleInputBox.h"
#include "ui/DoubleInputBoxViewer.h"

namespace {

using TRequest = TDoubleInputBoxViewer::TRequest;

struct TDoubleInputCase {
    const char* Name;
    TRequest Request;
    // Runs inside the dialog; it must end by closing it.
    std::function<void(TDoubleInputBox*)> Script;
    bool Result;
    const char* Value1;
    const char* Value2;
};

void OnlyDigits(QObject*, const QString& aValue, bool& aResult) {
    bool ok = false;
    (void)aValue.toInt(&ok);
    aResult = ok;
}

TEST(DoubleInputBox, AnswersItsKeysAndChecks) {
    const TDoubleInputCase cases[] = {
        {.Name = "EnterConfirmsBothValues",
         .Request = {.Label1 = QStringLiteral("Name"),
                     .Label2 = QStringLiteral("Port"),
                     .Text1 = QStringLiteral("a"),
                     .Text2 = QStringLiteral("b")},
         .Script =
             [](TDoubleInputBox* aBox) {
                 EXPECT_EQ(aBox->Label1()->text(), QStringLiteral("Name"));
                 aBox->Edit1()->end(false);
                 TypeText(aBox->Edit1(), QStringLiteral("x"));
                 PressKey(aBox->Edit1(), Qt::Key_Return);
             },
         .Result = true,
         .Value1 = "ax",
         .Value2 = "b"},
        {.Name = "EscapeCancels",
         .Request = {.Text1 = QStringLiteral("a"), .Text2 = QStringLiteral("b")},
         .Script = [](TDoubleInputBox* aBox) { PressKey(aBox->Edit2(), Qt::Key_Escape); },
         .Result = false,
         .Value1 = "",
         .Value2 = ""},
        {.Name = "DefaultMinimumAcceptsEmptyValues",
         .Request = {},
         .Script = [](TDoubleInputBox* aBox) { PressKey(aBox->Edit1(), Qt::Key_Enter); },
         .Result = true,
         .Value1 = "",
         .Value2 = ""},
        {.Name = "TooShortValueShowsTheErrorAndStaysOpen",
         .Request = {.ErrorMsg = QStringLiteral("A name is needed"), .MinLength1 = 0},
         .Script =
             [](TDoubleInputBox* aBox) {
                 QString shown;
                 WhenModal([&](QWidget* aModal) {
                     auto* box = qobject_cast<QMessageBox*>(aModal);
                     ASSERT_NE(box, nullptr);
                     shown = box->text();
                     box->accept();
                 });
                 PressKey(aBox->Edit1(), Qt::Key_Return);
                 EXPECT_EQ(shown, QStringLiteral("A name is needed"));
                 EXPECT_TRUE(aBox->isVisible());
                 TypeText(aBox->Edit1(), QStringLiteral("n"));
                 PressKey(aBox->Edit1(), Qt::Key_Return);
             },
         .Result = true,
         .Value1 = "n",
         .Value2 = ""},
        {.Name = "FailedCheckHoldsOkUntilTheValuePasses",
         .Request = {.Text1 = QStringLiteral("abc"), .OnCheckValue1 = OnlyDigits},
         .Script =
             [](TDoubleInputBox* aBox) {
                 EXPECT_FALSE(aBox->OkBtn()->isEnabled());
                 PressKey(aBox->Edit1(), Qt::Key_Return);
                 EXPECT_TRUE(aBox->isVisible());
                 aBox->Edit1()->selectAll();
                 TypeText(aBox->Edit1(), QStringLiteral("12"));
                 EXPECT_TRUE(aBox->OkBtn()->isEnabled());
                 PressKey(aBox->Edit1(), Qt::Key_Return);
             },
         .Result = true,
         .Value1 = "12",
         .Value2 = ""},
        {.Name = "MaximumLengthLimitsTyping",
         .Request = {.MaxLength2 = 2},
         .Script =
             [](TDoubleInputBox* aBox) {
                 TypeText(aBox->Edit2(), QStringLiteral("abc"));
                 PressKey(aBox->Edit2(), Qt::Key_Return);
             },
         .Result = true,
         .Value1 = "",
         .Value2 = "ab"},
    };
    for (const TDoubleInputCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDoubleInputBoxViewer viewer(c.Request);
        WhenModal([&](QWidget* aModal) {
            auto* box = dynamic_cast<TDoubleInputBox*>(aModal);
            ASSERT_NE(box, nullptr);
            c.Script(box);
            // A script that left the dialog open fails by its result; it must not hang the test.
            if (viewer.Dialog() != nullptr && viewer.Dialog()->isVisible())
                viewer.Dialog()->reject();
        });
        EXPECT_EQ(viewer.Execute(), c.Result);
        EXPECT_EQ(viewer.FormResult(), c.Result);
        EXPECT_EQ(viewer.Dialog(), nullptr);
        EXPECT_EQ(viewer.ResultStr1(), QString::fromLatin1(c.Value1));
        EXPECT_EQ(viewer.ResultStr2(), QString::fromLatin1(c.Value2));
    }
}

TEST(DoubleInputBox, WithoutTheSecondInputTheDialogShrinksToTwoRows) {
    int heights[2] = {0, 0};
    for (const bool second : {true, false}) {
        TDoubleInputBoxViewer viewer({.ShowSecondInput = second});
        WhenModal([&](QWidget* aModal) {
            auto* box = dynamic_cast<TDoubleInputBox*>(aModal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->SecondRow()->isVisible(), second);
            heights[second ? 0 : 1] = box->height();
            box->reject();
        });
        EXPECT_FALSE(viewer.Execute());
    }
    EXPECT_GT(heights[1], 0);
    EXPECT_LT(heights[1], heights[0]);
}

} // namespace
