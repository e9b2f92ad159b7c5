/*
 * Runs spelling checks as text changes, with a real thread doing the work behind a queue. An edit
 * or CheckNow sends a request, the thread answers later, and the answer appears as wave marks in
 * the editor. Nothing is ready at once, so the tests poll for a mark or a suggestion before they
 * look further. They also wait for the queue to be empty where a leftover task would matter.
 */
#include "compose/editor/LiveSpelling.h"

#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>

#include "broker/spelling/HubSpellingQueue.h"
#include "compose/editor/SyntaxRichEdit.h"
#include "compose/spelling/SpellCheckerThread.h"
#include "platform/base/Messages.h"
#include "support/Printers.h"
#include "support/SpinUntil.h"

namespace {

// An editor checked as the user types, through the hub's queue and a real checker thread.
class LiveSpellingTest : public testing::Test {
protected:
    // The lambda is handed over before the thread exists and so tests FThread on every call,
    // reporting false until there is a thread to receive the message.
    LiveSpellingTest()
        : FQueue([this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
              return FThread != nullptr &&
                     plat::PostThreadMessage(FThread->ThreadID(), aMsg, aWParam, aLParam);
          }) {
        FThread = std::make_unique<TSpellCheckerThread>(
            FQueue, QStringList {QStringLiteral("/usr/share/hunspell/")}, nullptr);
        FThread->Start();
        FEdit = std::make_unique<TSyntaxRichEdit>();
        FEdit->resize(400, 300);
        FLive = new TLiveSpelling(*FEdit, FQueue, QStringLiteral("en_US"));
    }
    // The editor must go before the thread and the queue it relies on. The queue is the first
    // member declared and is therefore destroyed last.
    ~LiveSpellingTest() override {
        FEdit.reset();
        FThread.reset();
    }

    // Inserts through a text cursor, so the document changes as it does while typing but no key
    // events are sent.
    void Type(const QString& aText) { FEdit->textCursor().insertText(aText); }

    THubSpellingQueue FQueue;
    std::unique_ptr<TSpellCheckerThread> FThread;
    std::unique_ptr<TSyntaxRichEdit> FEdit;
    TLiveSpelling* FLive = nullptr;
};

TEST_F(LiveSpellingTest, ATypedMisspeltWordIsMarkedAndASuggestionReplacesIt) {
    Type(QStringLiteral("Ths is fine"));
    // Word starts serve as mark positions: "Ths" at 0, "is" at 4 and "fine" at 7.
    ASSERT_TRUE(SpinUntil([this] { return FEdit->HasWave(0); }));
    EXPECT_FALSE(FEdit->HasWave(4));
    EXPECT_FALSE(FEdit->HasWave(7));

    QStringList suggestions;
    // Position 1 lies inside the marked word, so the request is accepted and the list arrives
    // through the callback. Position 5 falls in "is", which has no mark, and is refused at once.
    ASSERT_TRUE(
        FLive->RequestSuggestions(1, [&suggestions](const QStringList& aList) { suggestions = aList; }));
    ASSERT_TRUE(SpinUntil([&suggestions] { return !suggestions.isEmpty(); }));
    EXPECT_TRUE(suggestions.contains(QStringLiteral("This"))) << suggestions.join(u',').toStdString();
    EXPECT_FALSE(FLive->RequestSuggestions(5, [](const QStringList&) {}));

    ASSERT_TRUE(FEdit->ReplaceText(0, 3, QStringLiteral("This")));
    // The corrected text is checked again. Waiting for both conditions shows that the mark went
    // away and that the new check left no task behind.
    ASSERT_TRUE(SpinUntil([this] { return !FEdit->HasWave(0) && FQueue.Count() == 0; }));
    EXPECT_EQ(FEdit->toPlainText(), QStringLiteral("This is fine"));
}

TEST_F(LiveSpellingTest, TheContextMenuOfAMarkedWordOffersItsSuggestions) {
    Type(QStringLiteral("a tst"));
    ASSERT_TRUE(SpinUntil([this] { return FEdit->HasWave(2); }));
    FEdit->show();
    // Position 3 is inside "tst", so the centre of the caret's rectangle there is a point on the
    // marked word.
    const QRect word = FEdit->cursorRect([this] {
        QTextCursor cursor(FEdit->document());
        cursor.setPosition(3);
        return cursor;
    }());
    // The signal is emitted directly in place of a right click, with a point in the editor's
    // coordinates.
    FEdit->customContextMenuRequested(word.center());
    QMenu* menu = nullptr;
    // The test holds no pointer to the menu, so it looks for a visible one among the top-level
    // widgets until it appears.
    ASSERT_TRUE(SpinUntil([&menu] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<QMenu*>(widget); found != nullptr && found->isVisible()) {
                menu = found;
            }
        }
        return menu != nullptr;
    }));
    QAction* test = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("test")) {
            test = action;
        }
    }
    ASSERT_NE(test, nullptr);
    // Triggering the entry must replace the marked word only, leaving "a " in front of it
    // untouched.
    test->trigger();
    menu->close();
    EXPECT_EQ(FEdit->toPlainText(), QStringLiteral("a test"));
    ASSERT_TRUE(SpinUntil([this] { return !FEdit->HasWave(2) && FQueue.Count() == 0; }));
}

TEST_F(LiveSpellingTest, OnlyTheNewestAnswerCountsAndNoTaskStaysQueued) {
    Type(QStringLiteral("wrng"));
    FLive->CheckNow();
    // The first request is still about "wrng" at 0 when the text changes. Its answer, if applied,
    // would put a mark on "right", which now stands there.
    FEdit->setPlainText(QStringLiteral("right wrng"));
    FLive->CheckNow();
    // While a request is out the text holds no trace of marks: a save takes the plain text.
    EXPECT_EQ(FEdit->toPlainText(), QStringLiteral("right wrng"));
    EXPECT_FALSE(FEdit->toHtml().contains(QStringLiteral("underline")));
    // The requests went out before the checker's thread had its message queue: it runs them all the same.
    ASSERT_TRUE(SpinUntil([this] { return FEdit->HasWave(6) && FQueue.Count() == 0; }));
    // The misspelt word has moved to 6, so a mark at 0 could only come from the outdated answer.
    EXPECT_FALSE(FEdit->HasWave(0));
    // With the mark now showing, the HTML is still without an underline: marks are display only
    // and do not reach a saved message.
    EXPECT_FALSE(FEdit->toHtml().contains(QStringLiteral("underline")));
}

} // namespace
