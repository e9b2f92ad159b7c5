#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ModalScript.h"
#include "support/Printers.h"
#include "ui/DirectorySelector.h"

namespace {

TEST(DirectorySelector, ACancelledChoiceKeepsTheLastFolder) {
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    TDirectorySelector selector;
    selector.SetCaption(QStringLiteral("Save to"));
    selector.SetInitialDir(first.path());
    WhenModal([](QWidget* aModal) {
        auto* dialog = qobject_cast<QFileDialog*>(aModal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Save to"));
        static_cast<QDialog*>(dialog)->accept();
    });
    ASSERT_TRUE(selector.Execute());
    EXPECT_EQ(QDir(selector.SelectedDir()), QDir(first.path()));

    selector.SetInitialDir(second.path());
    WhenModal([](QWidget* aModal) {
        auto* dialog = qobject_cast<QFileDialog*>(aModal);
        ASSERT_NE(dialog, nullptr);
        PressKey(dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(selector.Execute());
    EXPECT_EQ(QDir(selector.SelectedDir()), QDir(first.path()));
}

} // namespace
