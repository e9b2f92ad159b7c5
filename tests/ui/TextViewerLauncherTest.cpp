#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "ModalScript.h"
#include "support/Printers.h"
#include "ui/TextViewerFrm.h"
#include "ui/TextViewerLauncher.h"

namespace {

TEST(TextViewerLauncher, ShowsTheTextReadOnlyAndClosesOnItsKeys) {
    const struct {
        const char* Name;
        int Key;
    } cases[] = {{"Escape", Qt::Key_Escape}, {"Enter", Qt::Key_Return}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTextViewerLauncher launcher;
        WhenModal([&](QWidget* aModal) {
            auto* form = dynamic_cast<TTextViewerFrm*>(aModal);
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Connection log"));
            EXPECT_EQ(form->TextMem()->toPlainText(), QStringLiteral("first line\nsecond line"));
            EXPECT_TRUE(form->TextMem()->isReadOnly());
            form->TextMem()->setFocus();
            PressKey(form->TextMem(), c.Key);
            if (launcher.Dialog() != nullptr && launcher.Dialog()->isVisible()) {
                ADD_FAILURE() << "the key did not close the viewer";
                launcher.Dialog()->reject();
            }
        });
        EXPECT_TRUE(
            launcher.Execute(QStringLiteral("first line\nsecond line"), QStringLiteral("Connection log")));
        EXPECT_EQ(launcher.Dialog(), nullptr);
    }
}

} // namespace
