/*
 * Runs spelling rounds on a small editor and checks which characters end up marked. In a round
 * FMarks cuts the words of a window of the text into a list, the spelling task checks that list
 * against a dictionary, and FMarks turns the checked list into marks. The last two tests stop
 * after the cutting and look only at where the window lies and at the positions of its words.
 */
#include "compose/editor/SpellingMarks.h"

#include <gtest/gtest.h>

#include "broker/spelling/SpellingTask_WordList.h"
#include "compose/editor/SyntaxRichEdit.h"
#include "compose/spelling/SpellChecker.h"
#include "compose/spelling/SpellingTaskRunner.h"
#include "support/Printers.h"

namespace {

// Marked characters are kept and the first unmarked one after a run becomes '|', so "Ths is" gives
// "Ths|", while a run reaching the end of the text has no bar. Every other character adds a null
// one, removed at the end.
QString MarkedWords(const TSyntaxRichEdit& aEdit) {
    QString marked;
    const QString text = aEdit.GetSelection(0, aEdit.RawTextLength());
    for (int i = 0; i < text.size(); ++i) {
        marked += aEdit.HasWave(i) ? text[i] : (i > 0 && aEdit.HasWave(i - 1) ? u'|' : QChar());
    }
    marked.remove(QChar());
    return marked;
}

class SpellingMarksTest : public testing::Test {
protected:
    SpellingMarksTest() {
        // The tests that mark words need the en_US dictionary in this system directory.
        FChecker.SetDicPaths({QStringLiteral("/usr/share/hunspell/")});
        FEdit.resize(400, 300);
    }

    // One round as the editor makes it: the window's words checked in en_US and marked.
    void CheckAndMark() {
        TSpellingTask_WordList task;
        task.Language = QStringLiteral("en_US");
        // A failed assertion returns from this function only; the test that called it goes on.
        ASSERT_TRUE(FMarks.BuildWordList(task.WordList));
        RunSpellingTask(FChecker, task, [] { return false; });
        FMarks.ApplySpellingMarks(task.WordList);
    }

    // FMarks is built from FEdit, so FEdit has to be declared before it.
    TSpellChecker FChecker;
    TSyntaxRichEdit FEdit;
    TSpellingMarks FMarks {FEdit};
};

TEST_F(SpellingMarksTest, MisspeltWordsAreMarkedAndAddressesAreNot) {
    FEdit.setPlainText(
        QStringLiteral("Ths is a tst, see http://exmaple.org/wrod or mail joe@exmaple.org. don't"));
    // The history starts empty, so an undo step found after the round can only come from the
    // marking.
    FEdit.document()->clearUndoRedoStacks();
    CheckAndMark();
    EXPECT_EQ(MarkedWords(FEdit), QStringLiteral("Ths|tst|"));
    EXPECT_FALSE(FEdit.document()->isUndoAvailable());
    EXPECT_FALSE(FEdit.document()->isModified());
}

TEST_F(SpellingMarksTest, AFixedWordLosesItsMarkAtTheNextRound) {
    FEdit.setPlainText(QStringLiteral("a tst here"));
    CheckAndMark();
    EXPECT_EQ(MarkedWords(FEdit), QStringLiteral("tst|"));
    ASSERT_TRUE(FEdit.ReplaceText(2, 3, QStringLiteral("test")));
    CheckAndMark();
    EXPECT_EQ(MarkedWords(FEdit), QString());
    FEdit.setPlainText(QStringLiteral("wrng"));
    CheckAndMark();
    EXPECT_EQ(MarkedWords(FEdit), QStringLiteral("wrng"));
    FMarks.ResetSpellingMarks();
    EXPECT_EQ(MarkedWords(FEdit), QString());
}

TEST_F(SpellingMarksTest, OnlyTheCheckedWindowOfALongTextIsCut) {
    QString text;
    // Two thousand words of five characters each put the misspelt ending at position 10000, beyond
    // the window, and make every word start at a multiple of five.
    for (int i = 0; i < 2000; ++i) {
        text += QStringLiteral("word ");
    }
    FEdit.setPlainText(text + QStringLiteral("zzqx"));
    FEdit.moveCursor(QTextCursor::Start);
    TWordList list;
    ASSERT_TRUE(FMarks.BuildWordList(list));
    EXPECT_LT(list.size(), 1000u);
    EXPECT_EQ(list.front().Idx, 0);
    // The window ends on a whole word.
    EXPECT_EQ(list.back().Text, QStringLiteral("word"));
    EXPECT_EQ(list.back().Idx % 5, 0);
}

TEST_F(SpellingMarksTest, AWindowFarIntoTheTextGivesTheWordsTheirOwnPositions) {
    QString text;
    // Each word takes six characters with its space, so the last starts at 2999 * 6 = 17994. The
    // changing digit makes neighbours differ, so a position that is one word off fails the
    // comparison below.
    for (int i = 0; i < 3000; ++i) {
        text += QStringLiteral("w") + QString::number(i % 10) + QStringLiteral("xyz ");
    }
    FEdit.setPlainText(text);
    // The widget is shown and scrolled to the end, so that the window is cut there and not at the
    // start of the text.
    FEdit.show();
    FEdit.moveCursor(QTextCursor::End);
    FEdit.ensureCursorVisible();
    TWordList list;
    ASSERT_TRUE(FMarks.BuildWordList(list));
    EXPECT_GT(list.front().Idx, 10000);
    EXPECT_EQ(list.front().Idx % 6, 0);
    for (const TWordItem& word : list) {
        ASSERT_EQ(FEdit.GetSelection(word.Idx, word.Idx + int(word.Text.size())), word.Text) << word.Idx;
    }
    EXPECT_EQ(list.back().Idx, 2999 * 6);
}

} // namespace
