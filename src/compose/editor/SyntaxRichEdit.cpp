/*
 * Keeps spelling marks as text cursors over the document and shows them as extra selections, so
 * the document's own formats stay untouched. SetWave adds marks and ResetWave cuts them away; both
 * end in ShowMarks, which waits while an update is open. UpdateCheckedCharLimits sets the checked
 * window around the visible text, and scrolling is compared with that window before the handler is
 * called. Reading, selecting and replacing text go through Range, which limits positions to the
 * text.
 */
#include "compose/editor/SyntaxRichEdit.h"

#include <algorithm>

#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>

#include "compose/editor/EditorPictures.h"

namespace {

constexpr int kCheckedMargin = 1000;

// fontUnderline() reports the single underline alone; the style test also catches dotted, dashed
// and wavy ones.
bool UserUnderlined(const QTextCharFormat& aFormat) {
    return aFormat.fontUnderline() || aFormat.underlineStyle() != QTextCharFormat::NoUnderline;
}

} // namespace

// Visible 2500 to 4000 in a text of 4500 gives 1500 to 4501: the upper limit may lie one past the
// text length, so a caller that reads text has to limit it again.
TCheckedChars CheckedCharLimits(int aFirstVisible, int aLastVisible, int aTextLength) {
    return {std::max(0, aFirstVisible - kCheckedMargin),
            std::min(aTextLength + 1, aLastVisible + kCheckedMargin)};
}

TSyntaxRichEdit::TSyntaxRichEdit(QWidget* aParent) : QTextEdit(aParent) {
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { CheckVisibleRange(); });
}

bool TSyntaxRichEdit::canInsertFromMimeData(const QMimeData* aSource) const {
    return (FAcceptsPictures && !PicturesOf(*aSource).empty()) || QTextEdit::canInsertFromMimeData(aSource);
}

void TSyntaxRichEdit::insertFromMimeData(const QMimeData* aSource) {
    const std::vector<QImage> pictures = FAcceptsPictures ? PicturesOf(*aSource) : std::vector<QImage>();
    if (pictures.empty()) {
        QTextEdit::insertFromMimeData(aSource);
        return;
    }
    // One edit block makes all the pictures a single undo step. The base class is not called on
    // this path, so text that came along with the pictures is not inserted.
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    for (const QImage& picture : pictures) {
        static_cast<void>(InsertEditorPicture(cursor, picture));
    }
    cursor.endEditBlock();
    setTextCursor(cursor);
}

// Clamped because QTextCursor refuses a position outside the document and would stay where it was.
// The cursor returned moves with later edits, which is what keeps a stored mark on its word.
QTextCursor TSyntaxRichEdit::Range(int aStart, int aEnd) const {
    QTextCursor cursor(document());
    const int last = RawTextLength();
    cursor.setPosition(std::clamp(aStart, 0, last));
    cursor.setPosition(std::clamp(aEnd, 0, last), QTextCursor::KeepAnchor);
    return cursor;
}

void TSyntaxRichEdit::SetWave(int aStart, int aEnd) {
    aStart = std::max(aStart, 0);
    aEnd = std::min(aEnd, RawTextLength());
    // The text's own fragments tell which characters the user underlined.
    int runStart = -1;
    // Stores the open run, if it has any length, as one mark ending at aPosition, and leaves no
    // run open.
    auto closeRun = [&](int aPosition) {
        if (runStart >= 0 && aPosition > runStart) {
            FMarks.push_back(Range(runStart, aPosition));
        }
        runStart = -1;
    };
    // A run goes on across fragments, so a word that is half bold gets one mark. With 14 to 16
    // underlined by the user, SetWave(10, 20) stores 10 to 14 and 16 to 20.
    for (QTextBlock block = document()->findBlock(aStart); block.isValid() && block.position() < aEnd;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(aStart, fragment.position());
            const int to = std::min(aEnd, fragment.position() + fragment.length());
            if (from >= to) {
                continue;
            }
            if (UserUnderlined(fragment.charFormat())) {
                closeRun(from);
            } else if (runStart < 0) {
                runStart = from;
            }
            if (to < fragment.position() + fragment.length()) {
                break;
            }
        }
        // The block's length counts its paragraph end, hence the 1 taken off: a mark stops before
        // it and the next paragraph starts a new one.
        closeRun(std::min(aEnd, block.position() + block.length() - 1));
    }
    ShowMarks();
}

void TSyntaxRichEdit::ResetWave(int aStart, int aEnd) {
    std::vector<QTextCursor> kept;
    for (const QTextCursor& mark : FMarks) {
        const int start = mark.selectionStart();
        const int end = mark.selectionEnd();
        // A mark outside the range stays, unless its text has been deleted and it has collapsed to
        // nothing.
        if (end <= aStart || start >= aEnd) {
            if (end > start) {
                kept.push_back(mark);
            }
            continue;
        }
        // A mark that sticks out of the range keeps its outer parts: clearing 12 to 15 from a mark
        // on 10 to 20 leaves 10 to 12 and 15 to 20.
        if (start < aStart) {
            kept.push_back(Range(start, aStart));
        }
        if (end > aEnd) {
            kept.push_back(Range(aEnd, end));
        }
    }
    FMarks = std::move(kept);
    ShowMarks();
}

bool TSyntaxRichEdit::HasWave(int aPosition) const {
    return std::any_of(FMarks.begin(), FMarks.end(), [aPosition](const QTextCursor& aMark) {
        return aMark.selectionStart() <= aPosition && aPosition < aMark.selectionEnd();
    });
}

// A flag, not a count: the first EndUpdate ends the update however often this was called.
// CheckVisibleRange is silent too while it is set.
void TSyntaxRichEdit::BeginUpdate() {
    FUpdating = true;
}

void TSyntaxRichEdit::EndUpdate() {
    FUpdating = false;
    ShowMarks();
}

void TSyntaxRichEdit::ShowMarks() {
    if (FUpdating) {
        return;
    }
    QList<QTextEdit::ExtraSelection> selections;
    QTextCharFormat wave;
    wave.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    wave.setUnderlineColor(Qt::red);
    for (const QTextCursor& mark : FMarks) {
        if (mark.hasSelection()) {
            selections.append(QTextEdit::ExtraSelection {mark, wave});
        }
    }
    // Replaces the control's whole list of extra selections, so every mark has to be in it each
    // time.
    setExtraSelections(selections);
}

bool TSyntaxRichEdit::HasNormalUnderline() const {
    return textCursor().charFormat().fontUnderline();
}

void TSyntaxRichEdit::SetNormalUnderline(bool aValue) {
    // The format holds the underline property alone, so merging it keeps the fonts, sizes and
    // colours of a mixed selection.
    QTextCharFormat format;
    format.setFontUnderline(aValue);
    mergeCurrentCharFormat(format);
}

int TSyntaxRichEdit::RawTextLength() const {
    // Qt counts a final paragraph end that is in every document: an empty one has a count of 1 and
    // a length of 0 here.
    return std::max(0, document()->characterCount() - 1);
}

int TSyntaxRichEdit::FirstVisibleChar() const {
    return cursorForPosition(QPoint(0, 0)).position();
}

int TSyntaxRichEdit::LastVisibleChar() const {
    const QRect area = viewport()->rect();
    return cursorForPosition(QPoint(area.width() - 1, area.height() - 1)).position();
}

void TSyntaxRichEdit::UpdateCheckedCharLimits() {
    FChecked = CheckedCharLimits(FirstVisibleChar(), LastVisibleChar(), RawTextLength());
}

QString TSyntaxRichEdit::GetSelection(int aMin, int aMax) const {
    if (aMin >= aMax) {
        return {};
    }
    return Range(aMin, aMax).selectedText();
}

void TSyntaxRichEdit::SetSelection(int aMin, int aMax) {
    setTextCursor(Range(aMin, aMax));
    ensureCursorVisible();
}

bool TSyntaxRichEdit::ReplaceText(int aIndex, int aLength, const QString& aNewWord) {
    // Refused rather than left to Range, which would clamp an outdated position onto other text. A
    // length of 0 is accepted and inserts.
    if (aIndex < 0 || aLength < 0 || aIndex + aLength > RawTextLength()) {
        return false;
    }
    QTextCursor cursor = Range(aIndex, aIndex + aLength);
    cursor.insertText(aNewWord);
    setTextCursor(cursor);
    return true;
}

void TSyntaxRichEdit::CheckVisibleRange() {
    if (FUpdating || !FOnScroll) {
        return;
    }
    const int scroll = verticalScrollBar()->value();
    const int line = cursorForPosition(QPoint(0, 0)).blockNumber();
    if (scroll == FOldScroll || line == FLine) {
        return;
    }
    // The window starts as -1 to -1, so before the first UpdateCheckedCharLimits any visible text
    // counts as outside it. The window is not moved here; that is left to the handler.
    if (FirstVisibleChar() >= FChecked.First && LastVisibleChar() <= FChecked.Last) {
        return;
    }
    FOldScroll = scroll;
    FLine = line;
    FOnScroll();
}
