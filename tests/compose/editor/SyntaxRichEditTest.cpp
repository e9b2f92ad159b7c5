/*
 * Checks the editor's spelling marks, its access to text by position, and the underline a user can
 * set. Marks show up as extra selections and not in the document's HTML, so the tests compare the
 * two: a mark may not change the text, its formats, the undo history or the modified flag. Ranges
 * are given as a first position and an end that is not included, except in ReplaceText, which
 * takes a position and a length.
 */
#include "compose/editor/SyntaxRichEdit.h"

#include <gtest/gtest.h>

#include <QTextCursor>

#include "support/Printers.h"

namespace {

// The positions in [0, length) that carry a mark, as a string of '~' and '.'.
QString MarkMap(const TSyntaxRichEdit& aEdit) {
    QString map;
    // A paragraph separator counts as one position, so "ab\ncd" gives a map of five characters.
    for (int i = 0; i < aEdit.RawTextLength(); ++i) {
        map += aEdit.HasWave(i) ? u'~' : u'.';
    }
    return map;
}

// "helo wrld" with the user's underline on "wr".
void FillWithUserUnderline(TSyntaxRichEdit& aEdit) {
    aEdit.setPlainText(QStringLiteral("helo wrld"));
    QTextCursor cursor(aEdit.document());
    cursor.setPosition(5);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    cursor.mergeCharFormat(underline);
    // Setting the underline is itself an edit, so its undo step and the modified flag are cleared;
    // what the tests find later comes from the marks.
    aEdit.document()->clearUndoRedoStacks();
    aEdit.document()->setModified(false);
}

TEST(SyntaxRichEditTest, MarksMakeNoUndoStepNoChangeAndLeaveTheTextAlone) {
    TSyntaxRichEdit edit;
    FillWithUserUnderline(edit);
    const QString html = edit.toHtml();
    int changes = 0;
    // Connected after the text is filled, so the counter sees only what the marks cause.
    QObject::connect(edit.document(), &QTextDocument::contentsChanged, [&changes] { ++changes; });
    edit.SetWave(0, 9);
    edit.ResetWave(2, 3);
    // Position 2 was reset, and 5 and 6 hold the user's underline, which SetWave passes over. The
    // space at 4 is marked like any other character.
    EXPECT_EQ(MarkMap(edit), QStringLiteral("~~.~~..~~"));
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(edit.document()->isUndoAvailable());
    EXPECT_FALSE(edit.document()->isModified());
    EXPECT_EQ(edit.toHtml(), html);
}

TEST(SyntaxRichEditTest, TheUsersUnderlinesKeepTheirFormAndGetNoMark) {
    TSyntaxRichEdit edit;
    FillWithUserUnderline(edit);
    edit.SetWave(5, 9);
    EXPECT_EQ(MarkMap(edit), QStringLiteral(".......~~"));
    edit.ResetWave(0, 9);
    EXPECT_EQ(MarkMap(edit), QStringLiteral("........."));
    // A cursor's charFormat is that of the character before it, so the underlined characters 5 and
    // 6 are seen from positions 6 and 7.
    for (int i = 1; i <= 9; ++i) {
        QTextCursor cursor(edit.document());
        cursor.setPosition(i);
        EXPECT_EQ(cursor.charFormat().fontUnderline(), i == 6 || i == 7) << i;
    }
}

TEST(SyntaxRichEditTest, MarksFollowTheTextAndStopAtParagraphEnds) {
    TSyntaxRichEdit edit;
    edit.setPlainText(QStringLiteral("ab\ncd"));
    edit.SetWave(0, 5);
    EXPECT_EQ(MarkMap(edit), QStringLiteral("~~.~~"));
    // A new cursor stands at position 0, so the three inserted characters move both marks three
    // places on. The separator between the paragraphs has no mark, which leaves two selections,
    // one in each paragraph.
    QTextCursor cursor(edit.document());
    cursor.insertText(QStringLiteral("xy "));
    EXPECT_EQ(MarkMap(edit), QStringLiteral("...~~.~~"));
    EXPECT_EQ(edit.extraSelections().size(), 2);
}

TEST(SyntaxRichEditTest, MarksAreShownOnceAtTheEndOfAnUpdate) {
    TSyntaxRichEdit edit;
    edit.setPlainText(QStringLiteral("one two"));
    edit.BeginUpdate();
    edit.SetWave(0, 3);
    edit.SetWave(4, 7);
    // Between BeginUpdate and EndUpdate marks are set but not yet shown.
    EXPECT_TRUE(edit.extraSelections().isEmpty());
    edit.EndUpdate();
    ASSERT_EQ(edit.extraSelections().size(), 2);
    EXPECT_EQ(edit.extraSelections()[0].format.underlineStyle(), QTextCharFormat::SpellCheckUnderline);
}

TEST(SyntaxRichEditTest, TheCheckedWindowReachesAThousandCharactersEachSide) {
    struct TCase {
        int FirstVisible, LastVisible, Length, First, Last;
    };
    // First is the first visible position less 1000, but not below 0: 600 gives 0 and 5000 gives
    // 4000. Last is the last visible position plus 1000, but at most the length plus one: 700
    // gives 1700, while 100 in a text of 300 gives 301, and an empty text gives 1.
    for (const TCase c : {TCase {600, 700, 9000, 0, 1700}, TCase {5000, 5100, 9000, 4000, 6100},
                          TCase {0, 100, 300, 0, 301}, TCase {0, 0, 0, 0, 1}}) {
        SCOPED_TRACE(c.FirstVisible);
        const TCheckedChars limits = CheckedCharLimits(c.FirstVisible, c.LastVisible, c.Length);
        EXPECT_EQ(limits.First, c.First);
        EXPECT_EQ(limits.Last, c.Last);
    }
}

TEST(SyntaxRichEditTest, TextAccessAndReplacement) {
    TSyntaxRichEdit edit;
    edit.setPlainText(QStringLiteral("Ths is\nfine text"));
    edit.document()->clearUndoRedoStacks();
    EXPECT_EQ(edit.RawTextLength(), 16);
    // An empty range and a reversed one both give an empty string.
    EXPECT_EQ(edit.GetSelection(10, 10), QString());
    EXPECT_EQ(edit.GetSelection(12, 10), QString());
    // The line break comes back as U+2029, the paragraph separator, and not as a newline.
    EXPECT_EQ(edit.GetSelection(4, 9), QStringLiteral("is\u2029fi"));
    // 14 + 5 reaches past the length of 16, so the call is refused and the text stays as it was.
    EXPECT_FALSE(edit.ReplaceText(14, 5, QStringLiteral("x")));
    ASSERT_TRUE(edit.ReplaceText(0, 3, QStringLiteral("This")));
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("This is\nfine text"));
    // One undo takes back the whole replacement, so removing the old word and inserting the new
    // one form a single step.
    edit.undo();
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("Ths is\nfine text"));
}

TEST(SyntaxRichEditTest, TheNormalUnderlineOfTheSelection) {
    TSyntaxRichEdit edit;
    edit.setPlainText(QStringLiteral("word"));
    edit.SetSelection(0, 4);
    EXPECT_FALSE(edit.HasNormalUnderline());
    edit.SetNormalUnderline(true);
    EXPECT_TRUE(edit.HasNormalUnderline());
    // The whole word has the user's underline by now, so no position is left that could take a
    // mark.
    edit.SetWave(0, 4);
    EXPECT_EQ(MarkMap(edit), QStringLiteral("...."));
    edit.SetNormalUnderline(false);
    EXPECT_FALSE(edit.HasNormalUnderline());
}

} // namespace
