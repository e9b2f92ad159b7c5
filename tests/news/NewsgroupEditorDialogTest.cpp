#include <optional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include "compose/editor/ColorComboBox.h"
#include "news/NewsgroupEditorDialog.h"
#include "support/SpinUntil.h"

namespace {

using TSettings = TNewsgroupEditorDialog::TSettings;

struct TEditor {
    explicit TEditor(std::optional<TSettings> aStored, bool aSaves = true)
        : Dialog(
              [aStored](TSettings& aSettings) {
                  if (aStored)
                      aSettings = *aStored;
                  return aStored.has_value();
              },
              [this, aSaves](const TSettings& aSettings) {
                  Saved = aSettings;
                  return aSaves;
              }) {}
    template <typename T> T* Find(const char* aName) { return Dialog.findChild<T*>(QLatin1String(aName)); }

    std::optional<TSettings> Saved;
    TNewsgroupEditorDialog Dialog;
};

TEST(NewsgroupEditorDialog, ShowsTheStoredSettingsAndSavesWhatTheControlsGive) {
    const uint32_t stored = 0x4080FF;
    struct TCase {
        const char* Name;
        TSettings Stored;
        bool Checked;
        int ShownMinutes;
        bool ColorEnabled;
    };
    const TCase cases[] = {
        // No automatic check: unchecked, the number box at its default and disabled.
        {"no check", {stored, 0, 0}, false, TNewsgroupEditorDialog::DefaultMinutes, false},
        {"panel every 45", {stored, 45, 0}, true, 45, true},
        // The notification needs no colour: its choice is disabled and the colour kept.
        {"notification every 10", {stored, 10, 1}, true, 10, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TEditor editor(c.Stored);
        EXPECT_EQ(editor.Find<QCheckBox>("CheckNewArticlesChk")->isChecked(), c.Checked);
        EXPECT_EQ(editor.Find<QSpinBox>("UpdateEdt")->value(), c.ShownMinutes);
        EXPECT_EQ(editor.Find<QSpinBox>("UpdateEdt")->isEnabled(), c.Checked);
        EXPECT_EQ(editor.Find<TColorComboBox>("AnnouncerCbx")->isEnabled(), c.ColorEnabled);
        editor.Find<QPushButton>("OkBtn")->click();
        ASSERT_TRUE(editor.Saved.has_value());
        EXPECT_EQ(*editor.Saved, c.Stored);
        EXPECT_EQ(editor.Dialog.result(), QDialog::Accepted);
    }
}

TEST(NewsgroupEditorDialog, CheckingAGroupWithoutIntervalSavesTheDefaultInterval) {
    TEditor editor(TSettings {0x00FF00, 0, 0});
    editor.Find<QCheckBox>("CheckNewArticlesChk")->setChecked(true);
    EXPECT_TRUE(editor.Find<QSpinBox>("UpdateEdt")->isEnabled());
    editor.Find<QComboBox>("AnnouncerTypeCb")->setCurrentIndex(1);
    EXPECT_FALSE(editor.Find<TColorComboBox>("AnnouncerCbx")->isEnabled());
    editor.Find<QPushButton>("OkBtn")->click();
    ASSERT_TRUE(editor.Saved.has_value());
    EXPECT_EQ(*editor.Saved, (TSettings {0x00FF00, TNewsgroupEditorDialog::DefaultMinutes, 1}));
    EXPECT_EQ(TNNTPDBThread::PackSettings({0x00FF8040, 45, 1}), 0x6DFF8040U);
}

TEST(NewsgroupEditorDialog, AGroupTheStoreCannotReadLeavesOnlyCancel) {
    TEditor editor(std::nullopt);
    for (const char* name :
         {"CheckNewArticlesChk", "UpdateEdt", "AnnouncerTypeCb", "AnnouncerCbx", "OkBtn"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(editor.Find<QWidget>(name)->isEnabled());
    }
    EXPECT_TRUE(editor.Find<QPushButton>("CancelBtn")->isEnabled());
    editor.Find<QPushButton>("OkBtn")->click();
    EXPECT_FALSE(editor.Saved.has_value());
}

TEST(NewsgroupEditorDialog, ARefusedSaveIsToldAndNotTakenAsDone) {
    TEditor editor(TSettings {0, 20, 0}, false);
    editor.Dialog.show();
    QTimer closer;
    bool told = false;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            told = true;
            box->close();
        }
    });
    closer.start(10);
    editor.Find<QPushButton>("OkBtn")->click();
    EXPECT_TRUE(told);
    ASSERT_TRUE(editor.Saved.has_value());
    EXPECT_EQ(editor.Dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(editor.Dialog.isVisible());
}

} // namespace
