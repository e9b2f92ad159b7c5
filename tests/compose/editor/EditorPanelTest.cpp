/*
 * Presses the formatting buttons of the editor panel and reads the effect from the text, and moves
 * the caret to read the effect on the buttons. Buttons are found by object name and clicked as a
 * user would, so the signal wiring is tested along with the formatting. The last test also sends
 * the formatted text through RTF into a second panel.
 */
#include "compose/editor/EditorPanel.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QToolButton>

#include "compose/editor/SyntaxRichEdit.h"
#include "compose/rtf/FontSizeTable.h"

namespace {

// Searches the panel's children by object name and gives null when there is none. The callers use
// the result at once, so a renamed button stops the test.
QToolButton* Button(const TEditorPanel& aPanel, const char* aName) {
    return aPanel.findChild<QToolButton*>(QString::fromLatin1(aName));
}

// The editor's text in one size, the caret inside it.
void FillInSize(TEditorPanel& aPanel, int32_t aPixels) {
    TSyntaxRichEdit& editor = *aPanel.Editor();
    editor.setPlainText(QStringLiteral("sized text"));
    QTextCursor cursor(editor.document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setFontPointSize(TFontSizeTable::PointsOf(aPixels));
    cursor.mergeCharFormat(format);
    // Setting the position without an anchor drops the selection made for formatting, so the
    // buttons act on a bare caret within the sized text.
    cursor.setPosition(3);
    editor.setTextCursor(cursor);
}

// Fonts are stored in points while the table counts pixels at 96 per inch: 9.75 points times 96 /
// 72 is 13 pixels.
double PixelsAtCaret(const TEditorPanel& aPanel) {
    return aPanel.Editor()->currentCharFormat().fontPointSize() * 96.0 / 72.0;
}

TEST(EditorPanelTest, NewTextStartsAtTheThirdSizeOfTheTable) {
    TEditorPanel panel;
    EXPECT_EQ(panel.FontSizeIndex(), 2);
    EXPECT_DOUBLE_EQ(panel.Editor()->currentCharFormat().fontPointSize(), 9.75);
}

struct TSizeStepCase {
    int32_t Pixels;
    bool Increase;
    double Expected;
};

// The smaller button stops at 10 pixels, the larger at 48; 9-pixel text can only grow.
TEST(EditorPanelTest, TheSizeButtonsStepThroughTheTableWithinItsLimits) {
    // Each row gives the starting size, the direction and the size expected after one click. The
    // steps are table entries, not a fixed amount: 13 grows to 16 and shrinks to 10, while 24
    // shrinks to 18.
    const TSizeStepCase cases[] = {
        {10, false, 10}, {9, false, 9},   {9, true, 10},   {48, true, 48},
        {13, true, 16},  {13, false, 10}, {24, false, 18},
    };
    for (const TSizeStepCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Pixels << (c.Increase ? " larger" : " smaller"));
        TEditorPanel panel;
        FillInSize(panel, c.Pixels);
        Button(panel, c.Increase ? "FontSizeIncBtn" : "FontSizeDecBtn")->click();
        // The size has been converted to points and back, so a small tolerance is allowed.
        EXPECT_NEAR(PixelsAtCaret(panel), c.Expected, 0.01);
    }
}

// The bar follows the caret into formatted text without applying anything to it.
TEST(EditorPanelTest, TheBarFollowsTheCaretWithoutChangingTheText) {
    TEditorPanel panel;
    TSyntaxRichEdit& editor = *panel.Editor();
    editor.setHtml(
        QStringLiteral("<p>plain</p><ul><li style=\"text-align:center\"><b>bold item</b></li></ul>"));
    // With the undo history emptied here, an undo step found at the end can only come from the
    // caret moves.
    editor.document()->clearUndoRedoStacks();
    const QString before = editor.toHtml();
    QTextCursor cursor(editor.document());
    // Two characters into the last block lies inside "bold item".
    cursor.setPosition(editor.document()->lastBlock().position() + 2);
    editor.setTextCursor(cursor);
    EXPECT_TRUE(Button(panel, "BoldBtn")->isChecked());
    EXPECT_TRUE(Button(panel, "AlignCenterBtn")->isChecked());
    EXPECT_TRUE(Button(panel, "BulletsBtn")->isChecked());
    cursor.setPosition(2);
    editor.setTextCursor(cursor);
    EXPECT_FALSE(Button(panel, "BoldBtn")->isChecked());
    EXPECT_TRUE(Button(panel, "AlignLeftBtn")->isChecked());
    EXPECT_FALSE(Button(panel, "BulletsBtn")->isChecked());
    // Updating a button's state could itself trigger its formatting action. Equal HTML together
    // with an empty undo history shows that this did not happen.
    EXPECT_EQ(editor.toHtml(), before);
    EXPECT_FALSE(editor.document()->isUndoAvailable());
}

// Each button formats the selection, and the saved RTF carries it back into another panel.
TEST(EditorPanelTest, TheButtonsFormatTheSelectionAndTheFormatsSurviveRTF) {
    TEditorPanel panel;
    TSyntaxRichEdit& editor = *panel.Editor();
    editor.setPlainText(QStringLiteral("first line"));
    editor.selectAll();
    // The text starts without these formats, so a single click on each toggle switches it on.
    for (const char* name : {"BoldBtn", "ItalicBtn", "UnderlineBtn", "BulletsBtn"})
        Button(panel, name)->click();
    Button(panel, "AlignRightBtn")->click();
    TEditorPanel copy;
    ASSERT_TRUE(copy.LoadFromRTF(panel.SaveToRTF()));
    QTextCursor cursor(copy.Editor()->document());
    cursor.setPosition(3);
    const QTextCharFormat format = cursor.charFormat();
    EXPECT_GE(format.fontWeight(), QFont::Bold);
    EXPECT_TRUE(format.fontItalic());
    EXPECT_TRUE(format.fontUnderline());
    EXPECT_NE(cursor.currentList(), nullptr);
    // The alignment value can also hold vertical flags, so only the horizontal part is compared.
    EXPECT_EQ(cursor.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(copy.SaveToPlainText(), QStringLiteral("first line"));
}

} // namespace
