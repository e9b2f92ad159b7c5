/*
 * Drives the newsgroup settings dialog through its own controls against a simulated store. TEditor
 * hands the dialog two callbacks: one answers the load with a posted NNTPDB_GROUP_SETTINGS
 * message, the other records what the dialog wants saved and answers with
 * NNTPDB_GROUP_SETTINGS_SET. Posted answers take effect later, when messages are processed, so the
 * tests spin until the dialog stops waiting or is hidden before they look at the outcome.
 */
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
#include "platform/base/Messages.h"
#include "storage/messages/NewsStoreMessages.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

using TSettings = TNewsgroupEditorDialog::TSettings;

// The dialog with a store that answers by posted messages, as the news store's thread does; a save
// is answered when the test lets it (AnswerSave), so the dialog can be seen waiting.
struct TEditor {
    // An empty aStored makes the load's answer a failure, aSaves is the verdict sent for a save,
    // and aHoldsSave keeps that verdict back until a test calls AnswerSave. The constructor
    // returns once the load is answered, so a test starts with the controls already filled or
    // disabled.
    explicit TEditor(std::optional<TSettings> aStored, bool aSaves = true, bool aHoldsSave = false)
        : Saves(aSaves), HoldsSave(aHoldsSave),
          Dialog(
              [aStored](plat::HWND aAnswerTo) {
                  // Success travels in the second parameter, so a first parameter of 0 does not by
                  // itself mean failure. The message goes through the queue, which is why the
                  // dialog is still waiting right after its construction.
                  return plat::PostMessage(aAnswerTo, NNTPDB_GROUP_SETTINGS,
                                           aStored ? TNNTPDBThread::PackSettings(*aStored) : 0,
                                           aStored ? 1 : 0);
              },
              [this](const TSettings& aSettings, plat::HWND aAnswerTo) {
                  Saved = aSettings;
                  AnswerTo = aAnswerTo;
                  if (!HoldsSave)
                      AnswerSave();
                  // True only says that the request was taken. A refusal still returns true here
                  // and reaches the dialog later, through the message AnswerSave posts.
                  return true;
              }) {
        EXPECT_TRUE(Dialog.Waiting()) << "the settings come from the store's answer";
        EXPECT_FALSE(Find<QPushButton>("OkBtn")->isEnabled());
        EXPECT_TRUE(SpinUntil([&] { return !Dialog.Waiting(); }));
    }
    template <typename T> T* Find(const char* aName) { return Dialog.findChild<T*>(QLatin1String(aName)); }
    // Needs a save to have arrived first, because AnswerTo is 0 until the save callback stores the
    // dialog's handle. Here the verdict is in the first parameter, unlike in the load's answer.
    void AnswerSave() const {
        EXPECT_TRUE(plat::PostMessage(AnswerTo, NNTPDB_GROUP_SETTINGS_SET, Saves ? 1 : 0, 0));
    }
    // Clicks OK and waits for the store's answer.
    void Ok() {
        Find<QPushButton>("OkBtn")->click();
        EXPECT_TRUE(SpinUntil([&] { return !Dialog.Waiting(); }));
    }

    const bool Saves;
    const bool HoldsSave;
    std::optional<TSettings> Saved;
    plat::HWND AnswerTo = 0;
    // Declared last, so that the members its callbacks use are built before it and destroyed after
    // it.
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
        editor.Ok();
        ASSERT_TRUE(editor.Saved.has_value());
        // In the first row the box shows DefaultMinutes but 0 must come back, so the shown number
        // counts only while the check is on. In the third, 0x4080FF must survive although its
        // control is disabled.
        EXPECT_EQ(*editor.Saved, c.Stored);
        EXPECT_TRUE(editor.Dialog.Saved());
        EXPECT_EQ(editor.Dialog.result(), QDialog::Accepted);
    }
}

TEST(NewsgroupEditorDialog, CheckingAGroupWithoutIntervalSavesTheDefaultInterval) {
    TEditor editor(TSettings {0x00FF00, 0, 0});
    editor.Find<QCheckBox>("CheckNewArticlesChk")->setChecked(true);
    EXPECT_TRUE(editor.Find<QSpinBox>("UpdateEdt")->isEnabled());
    editor.Find<QComboBox>("AnnouncerTypeCb")->setCurrentIndex(1);
    EXPECT_FALSE(editor.Find<TColorComboBox>("AnnouncerCbx")->isEnabled());
    editor.Ok();
    ASSERT_TRUE(editor.Saved.has_value());
    EXPECT_EQ(*editor.Saved, (TSettings {0x00FF00, TNewsgroupEditorDialog::DefaultMinutes, 1}));
    // 45 is 0x2D and type 1 adds 0x40, which gives a top byte of 0x6D above the 24 colour bits
    // FF8040.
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
    // The box is modal and runs its own event loop inside Ok(), so nothing after that call could
    // close it. The timer still fires in that loop and closes the box; without it the wait would
    // not end.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            told = true;
            box->close();
        }
    });
    closer.start(10);
    editor.Ok();
    EXPECT_TRUE(told);
    EXPECT_FALSE(editor.Dialog.Saved());
    ASSERT_TRUE(editor.Saved.has_value());
    EXPECT_EQ(editor.Dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(editor.Dialog.isVisible());
}

// While the store saves, neither Cancel nor the close box ends the dialog; its answer does.
TEST(NewsgroupEditorDialog, ASaveOnItsWayKeepsTheDialogUntilTheStoreAnswers) {
    TEditor editor(TSettings {0x123456, 15, 0}, true, true);
    editor.Dialog.show();
    // Clicked directly, because Ok() would wait for an answer that is being held back.
    editor.Find<QPushButton>("OkBtn")->click();
    ASSERT_TRUE(editor.Saved.has_value());
    EXPECT_TRUE(editor.Dialog.Waiting());
    EXPECT_FALSE(editor.Find<QPushButton>("OkBtn")->isEnabled()) << "a second OK would save twice";
    editor.Find<QPushButton>("CancelBtn")->click();
    EXPECT_FALSE(editor.Dialog.close());
    EXPECT_TRUE(editor.Dialog.isVisible());
    editor.AnswerSave();
    ASSERT_TRUE(SpinUntil([&] { return !editor.Dialog.isVisible(); }));
    EXPECT_EQ(editor.Dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(editor.Dialog.Saved());
}

// A store that cannot be asked is a failed load: only Cancel.
TEST(NewsgroupEditorDialog, AStoreThatCannotBeAskedLeavesOnlyCancel) {
    TNewsgroupEditorDialog dialog([](plat::HWND) { return false; },
                                  [](const TSettings&, plat::HWND) { return true; });
    EXPECT_FALSE(dialog.Waiting());
    EXPECT_FALSE(dialog.findChild<QPushButton*>(u"OkBtn"_s)->isEnabled());
    EXPECT_TRUE(dialog.findChild<QPushButton*>(u"CancelBtn"_s)->isEnabled());
}

} // namespace
