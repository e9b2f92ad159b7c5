// The feed editor: the record it hands to the store is what it shows, it stays open until the store
// has answered, and neither Enter in an edit nor the window's close ends a save.

#include <optional>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include "MessageBoxCloser.h"
#include "feeds/FeedEditorForm.h"
#include "platform/base/Messages.h"
#include "storage/messages/FeedStoreMessages.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

// The store's side: keeps what it was handed and the window to answer.
struct TSaves {
    std::vector<TFeedSubscription> Records;
    plat::HWND Window = 0;
    bool Accepts = true;

    TFeedEditorForm::TSaveRequest Request() {
        return [this](plat::HWND aWindow, const TFeedSubscription& aRecord) {
            Records.push_back(aRecord);
            Window = aWindow;
            return Accepts;
        };
    }
    void Answer(bool aSaved) const {
        ASSERT_TRUE(plat::PostMessage(Window, FEEDSDB_SUBSCRIPTION_SAVED, aSaved ? 1 : 0, 0));
    }
};

TFeedSubscription Stored(uint32_t aMinutes) {
    return {.id = 4,
            .FolderID = 2,
            .name = u"Birds"_s,
            .Link = u"https://birds.example/rss"_s,
            .update = aMinutes};
}

// What the minutes box shows is what is saved, also for a stored interval outside its usual
// 5 to 99, and a value typed replaces it.
TEST(FeedEditorForm, TheMinutesSavedAreTheMinutesShown) {
    const struct {
        uint32_t Stored;
        std::optional<int> Typed;
        int Shown;
        uint32_t Saved;
    } cases[] = {{30, std::nullopt, 30, 30}, {120, std::nullopt, 120, 120},
                 {2, std::nullopt, 2, 2},    {120, 45, 45, 45},
                 {30, 150, 99, 99},          {30, 1, 5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Stored << " minutes stored");
        TSaves saves;
        TFeedEditorForm editor(saves.Request(), Stored(c.Stored));
        if (c.Typed)
            editor.UpdateEdit()->setValue(*c.Typed);
        EXPECT_EQ(editor.UpdateEdit()->value(), c.Shown);
        editor.show();
        editor.OkButton()->click();
        ASSERT_EQ(saves.Records.size(), 1U);
        EXPECT_EQ(saves.Records.front().update, c.Saved);
        EXPECT_EQ(saves.Records.front().id, 4) << "the record's own fields go along";
        saves.Answer(true);
        ASSERT_TRUE(SpinUntil([&] { return !editor.isVisible(); }));
    }
}

// OK hands the record over once; until the store answers, Cancel, Escape and the window's close
// are refused. The answer closes the editor: saved is accepted, refused shows why.
TEST(FeedEditorForm, ASaveEndsOnlyWithTheStoresAnswer) {
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved ? "saved" : "refused");
        TSaves saves;
        TFeedEditorForm editor(saves.Request(), Stored(30));
        editor.show();
        editor.NameEdit()->setText(u"Garden birds"_s);
        editor.OkButton()->click();
        EXPECT_TRUE(editor.Saving());
        editor.OkButton()->click();
        editor.reject();
        EXPECT_FALSE(editor.close());
        EXPECT_TRUE(editor.isVisible());
        ASSERT_EQ(saves.Records.size(), 1U);
        EXPECT_EQ(saves.Records.front().name, u"Garden birds"_s);

        const TMessageBoxCloser boxes;
        saves.Answer(saved);
        ASSERT_TRUE(SpinUntil([&] { return !editor.isVisible(); }));
        EXPECT_EQ(editor.result(), saved ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(boxes.Texts,
                  saved ? QStringList() : QStringList {u"There was an error saving the feed."_s});
    }
}

TEST(FeedEditorForm, ARecordTheStoreCannotTakeIsReportedAtOnce) {
    TSaves saves;
    saves.Accepts = false;
    TFeedEditorForm editor(saves.Request(), Stored(30));
    editor.show();
    const TMessageBoxCloser boxes;
    editor.OkButton()->click();
    ASSERT_TRUE(SpinUntil([&] { return !editor.isVisible(); }));
    EXPECT_EQ(editor.result(), QDialog::Rejected);
    EXPECT_EQ(boxes.Texts, QStringList {u"There was an error saving the feed."_s});
}

TEST(FeedEditorForm, EnterInAnEditSavesNothingAndCancelClosesAtOnce) {
    TSaves saves;
    TFeedEditorForm editor(saves.Request(), Stored(30));
    editor.show();
    for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(editor.NameEdit(), &press);
    }
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(saves.Records.empty());
    editor.reject();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.result(), QDialog::Rejected);
    EXPECT_TRUE(saves.Records.empty());
}

} // namespace
