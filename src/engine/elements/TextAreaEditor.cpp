/*
 * Holds the text, caret, selection and one undo step of a multi-line edit control, and turns keys
 * and commands into changes of them. FValue marks hard breaks with CR and the breaks made by
 * wrapping with LF; caret and selection are stored as positions that do not count the LFs, so they
 * survive rewrapping. ToStored and ToValue convert between these positions and indexes into
 * FValue. An edit goes through ReplacePlain and SetValue, which record the undo state, then sets
 * the caret and calls Changed to wrap again and notify FView. FView supplies text widths, the wrap
 * width and the clipboard.
 */
#include "engine/elements/TextAreaEditor.h"

#include <algorithm>

#include <QStringList>

namespace {

constexpr char16_t HardBreak = u'\r';
constexpr char16_t SoftBreak = u'\n';

bool IsBreak(QChar aChar) {
    return aChar == HardBreak || aChar == SoftBreak;
}
bool IsWordSpace(QChar aChar) {
    return aChar == u'\t' || aChar == SoftBreak || aChar == HardBreak || aChar == u' ';
}
// Code 13 is let through on purpose: it equals HardBreak, so Enter is inserted like any other
// character.
bool IsControlChar(char16_t aChar) {
    return (aChar <= 12) || (aChar >= 14 && aChar <= 31) || aChar == 127;
}

namespace Key {
constexpr uint16_t Back = 8;
constexpr uint16_t PageUp = 33;
constexpr uint16_t PageDown = 34;
constexpr uint16_t End = 35;
constexpr uint16_t Home = 36;
constexpr uint16_t Left = 37;
constexpr uint16_t Up = 38;
constexpr uint16_t Right = 39;
constexpr uint16_t Down = 40;
constexpr uint16_t Delete = 46;
} // namespace Key

QString WithoutSoftBreaks(const QString& aText) {
    QString text = aText;
    text.remove(SoftBreak);
    return text;
}
// Expects text without soft breaks; both callers remove or convert them first.
QString WithCRLF(QString aText) {
    return aText.replace(QString(HardBreak), QStringLiteral("\r\n"));
}

} // namespace

// Turns CR, LF, form feed and the pairs CR LF and LF CR into one hard break each, so no LF is left
// to be taken for a soft break. CR LF LF gives two breaks.
QString TTextAreaEditor::NormalizeBreaks(const QString& aText) {
    QString text;
    text.reserve(aText.size());
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const QChar c = aText.at(i);
        if (c == u'\r' || c == u'\n') {
            const QChar other = c == u'\r' ? u'\n' : u'\r';
            if (i + 1 < aText.size() && aText.at(i + 1) == other)
                ++i;
            text += HardBreak;
        } else if (c == u'\f') {
            text += HardBreak;
        } else {
            text += c;
        }
    }
    return text;
}

// Making the three values equal leaves nothing to undo or redo. FInitValue is what Reset returns
// to.
void TTextAreaEditor::SetInitialValue(const QString& aText) {
    FInitValue = NormalizeBreaks(aText);
    FPrevCaretPos = FCaretPos;
    FPrevSelStart = FSelStart;
    FPrevSelEnd = FSelEnd;
    FValue = FPrevValue = FNextValue = FInitValue;
}

// Saves the state before the change as the single undo step, so callers must move the caret and
// clear the selection only afterwards. The text is saved without soft breaks, since a later undo
// may wrap at another width.
void TTextAreaEditor::SetValue(const QString& aValue) {
    FPrevCaretPos = FCaretPos;
    FPrevSelStart = FSelStart;
    FPrevSelEnd = FSelEnd;
    FPrevValue = PlainText();
    const bool changed = aValue != FValue;
    FValue = aValue;
    FView.RowsChanged();
    if (changed)
        FView.Repaint();
}

QString TTextAreaEditor::PlainText() const {
    return WithoutSoftBreaks(FValue);
}

// Both kinds of break end a row, so a text that ends in a break has an empty last row. An empty
// text has no rows.
int32_t TTextAreaEditor::RowCount() const {
    if (FValue.isEmpty())
        return 0;
    return static_cast<int32_t>(FValue.count(HardBreak) + FValue.count(SoftBreak)) + 1;
}

// aStart is an index into FValue. For "ab", a hard break and "cd", row 1 is "cd" with start 3.
bool TTextAreaEditor::GetRowText(int32_t aRow, QString& aText, int32_t& aStart) const {
    if (FValue.isEmpty() || aRow < 0)
        return false;
    int32_t row = 0;
    qsizetype start = 0;
    // Runs one step past the last character so that the end of the text closes the last row.
    for (qsizetype i = 0; i <= FValue.size(); ++i) {
        if (i < FValue.size() && !IsBreak(FValue.at(i)))
            continue;
        if (row == aRow) {
            aText = FValue.mid(start, i - start);
            aStart = static_cast<int32_t>(start);
            return true;
        }
        ++row;
        start = i + 1;
    }
    return false;
}

// A position on a break belongs to the row it ends: with a break at index 2, position 2 is in row
// 0 and position 3 in row 1. A negative position gives row 0.
int32_t TTextAreaEditor::RowOfPosition(int32_t aPos) const {
    int32_t row = 0;
    const qsizetype end = std::min<qsizetype>(aPos, FValue.size());
    for (qsizetype i = 0; i < end; ++i)
        row += IsBreak(FValue.at(i)) ? 1 : 0;
    return row;
}

// Subtracts the soft breaks before the position: in "ab ", LF, "cd", index 5 becomes 4. Negative
// values pass through, so -1 still means no caret.
int32_t TTextAreaEditor::ToStored(int32_t aPos) const {
    if (aPos <= 0)
        return aPos;
    const qsizetype end = std::min<qsizetype>(aPos, FValue.size());
    int32_t soft = 0;
    for (qsizetype i = 0; i < end; ++i)
        soft += FValue.at(i) == SoftBreak ? 1 : 0;
    return aPos - soft;
}

// The reverse of ToStored. The end of a wrapped row and the start of the next share one stored
// position, and aBeforeBreak picks between them: in "ab ", LF, "cd", stored 3 gives index 3 with
// it and index 4 without.
int32_t TTextAreaEditor::ToValue(int32_t aStored, bool aBeforeBreak) const {
    if (aStored <= 0)
        return aStored;
    int32_t counted = 0;
    qsizetype i = 0;
    for (; i < FValue.size() && counted < aStored; ++i)
        counted += FValue.at(i) == SoftBreak ? 0 : 1;
    if (!aBeforeBreak && i < FValue.size() && FValue.at(i) == SoftBreak)
        ++i;
    return static_cast<int32_t>(i);
}

// Takes an index into FValue. The flag is set when the index is that of a soft break, which keeps
// the caret at the end of its row instead of at the start of the next.
void TTextAreaEditor::SetCaretPos(int32_t aPos) {
    const int32_t old = CaretPos();
    FCaretPos = ToStored(aPos);
    FCaretBeforeBreak = aPos >= 0 && aPos < FValue.size() && FValue.at(aPos) == SoftBreak;
    FView.CaretMoved();
    if (CaretPos() != old)
        FView.Repaint();
}

// Takes a position without soft breaks, as the editing code uses, and leaves the choice of row at
// a soft break to the caller.
void TTextAreaEditor::SetStoredCaret(int32_t aStored, bool aBeforeBreak) {
    const int32_t old = CaretPos();
    FCaretPos = aStored;
    FCaretBeforeBreak = aBeforeBreak;
    FView.CaretMoved();
    if (CaretPos() != old)
        FView.Repaint();
}

// The ends may be in either order, as a selection can be extended to the left. Soft breaks are
// left out and hard ones become CR LF.
QString TTextAreaEditor::SelectedText() const {
    if (!HasSelectedText())
        return {};
    const int32_t left = std::min(FSelStart, FSelEnd);
    const int32_t right = std::max(FSelStart, FSelEnd);
    return WithCRLF(PlainText().mid(left, right - left));
}

// Walks back to a non-space that follows a space: in "ab cd" position 5 gives 3, and 3 gives 0.
// The result is an index into FValue, so callers that store it convert it back.
int32_t TTextAreaEditor::PrevWordStart() const {
    const QString text = PlainText();
    int32_t q = std::min<int32_t>(FCaretPos, static_cast<int32_t>(text.size())) - 1;
    while (q > 0 && !(IsWordSpace(text.at(q - 1)) && !IsWordSpace(text.at(q))))
        --q;
    return ToValue(std::max(q, 0), false);
}

// Starts one past the caret so that it moves on even from the start of a word: in "ab cd" 0 gives
// 3. Without a further word the result is the end of the text.
int32_t TTextAreaEditor::NextWordStart() const {
    const QString text = PlainText();
    const auto length = static_cast<int32_t>(text.size());
    int32_t q = std::max(FCaretPos, 0) + 1;
    while (q < length && !(IsWordSpace(text.at(q - 1)) && !IsWordSpace(text.at(q))))
        ++q;
    return ToValue(std::min(q, length), false);
}

bool TTextAreaEditor::HasUndoText() const {
    return PlainText() != FPrevValue;
}

// True while the text is the one an undo restored and differs from the one it replaced. Any
// further edit changes the text and so ends the redo.
bool TTextAreaEditor::HasRedoText() const {
    const QString text = PlainText();
    return text == FPrevValue && text != FNextValue;
}

// Breaks after spaces, which stay at the end of their row and count in its width. If six equally
// wide characters fit, "one two three" becomes "one ", "two " and "three". Removing the soft
// breaks gives the paragraph back unchanged.
QString TTextAreaEditor::WrapParagraph(const QString& aText, int32_t aWidth) const {
    QString result;
    QString rest = aText;
    for (;;) {
        qsizetype fitted = 0;
        qsizetype stopped = 0;
        for (qsizetype i = 2; i <= rest.size(); ++i) {
            if (rest.at(i - 1) != u' ' && i != rest.size())
                continue;
            if (FView.TextWidth(rest.left(i)) > aWidth) {
                stopped = i;
                break;
            }
            fitted = i;
        }
        if (stopped == 0) {
            result += rest;
            break;
        }
        // A first word that is too wide takes a row of its own and is not split. The end is at
        // least 2, so the rest shrinks in each round and the loop finishes.
        const qsizetype end = fitted > 0 ? fitted : stopped;
        result += rest.left(end);
        rest = rest.mid(end);
        if (rest.isEmpty())
            break; // no soft break at the very end
        result += SoftBreak;
    }
    return result;
}

// Starts from the plain text, so soft breaks of an earlier width are dropped. Hard breaks split it
// into paragraphs that are wrapped separately.
void TTextAreaEditor::WrapText() {
    const QString text = PlainText();
    if (text.isEmpty())
        return;
    const QStringList paragraphs = text.split(HardBreak);
    int32_t width = FView.WrapWidth();
    // A scroll bar that appears narrows the rows; wrapping more never takes it away again, so
    // a second round settles. The bound only guards against a view that keeps changing.
    for (int round = 0; round < 4; ++round) {
        QStringList lines;
        lines.reserve(paragraphs.size());
        for (const QString& paragraph : paragraphs)
            lines << WrapParagraph(paragraph, width);
        FValue = lines.join(HardBreak);
        // The view must learn of the new rows before its width is read again, since their number
        // may change that width.
        FView.RowsChanged();
        const int32_t now = FView.WrapWidth();
        if (now == width)
            break;
        width = now;
    }
}

void TTextAreaEditor::ReWrap() {
    if (Wrapping())
        WrapText();
    else
        FView.RowsChanged();
}

int32_t TTextAreaEditor::CharIndexFromX(const QString& aText, int32_t aX) const {
    // The first prefix wider than aX, by bisection (prefix widths grow with the prefix).
    qsizetype low = 0;
    qsizetype high = aText.size();
    while (low < high) {
        const qsizetype middle = (low + high) / 2;
        if (FView.TextWidth(aText.left(middle + 1)) > aX)
            high = middle;
        else
            low = middle + 1;
    }
    if (low >= aText.size())
        return static_cast<int32_t>(aText.size());
    // Character low covers aX: the nearer of its two edges.
    const int32_t before = FView.TextWidth(aText.left(low));
    const int32_t after = FView.TextWidth(aText.left(low + 1));
    // With characters 10 wide, x = 14 in "abc" gives index 1 and x = 15 gives 2, as a tie goes to
    // the right edge.
    return static_cast<int32_t>(aX - before < after - aX ? low : low + 1);
}

// Left of the row gives its start and right of it its end; a row that does not exist gives the end
// of the text.
int32_t TTextAreaEditor::PositionInRow(int32_t aRow, int32_t aX) const {
    QString text;
    int32_t start = 0;
    if (!GetRowText(aRow, text, start))
        return static_cast<int32_t>(FValue.size());
    if (aX <= 0)
        return start;
    if (aX >= FView.TextWidth(text))
        return start + static_cast<int32_t>(text.size());
    return start + CharIndexFromX(text, aX);
}

// Takes stored positions with aLeft not above aRight. FValue is left without soft breaks until the
// caller runs Changed, which lets several replacements share one wrapping.
void TTextAreaEditor::ReplacePlain(int32_t aLeft, int32_t aRight, const QString& aText) {
    QString text = PlainText();
    text.replace(aLeft, aRight - aLeft, aText);
    SetValue(text);
}

// Wraps first, because the caret's row depends on the new soft breaks.
void TTextAreaEditor::Changed() {
    ReWrap();
    FView.CaretMoved();
    FView.Repaint();
}

// Expects breaks already normalized and leaves the checks of Disabled and ReadOnly, and the
// clearing of the selection, to the caller. Returns false if there was nothing to insert.
bool TTextAreaEditor::InsertText(const QString& aText) {
    if (aText.isEmpty())
        return false;
    const auto length = static_cast<int32_t>(aText.size());
    if (HasSelectedText()) {
        const int32_t left = std::min(FSelStart, FSelEnd);
        ReplacePlain(left, std::max(FSelStart, FSelEnd), aText);
        SetStoredCaret(left + length, true);
    } else {
        // Without a caret (-1) the text goes in at the start.
        const int32_t at = std::clamp(FCaretPos, 0, static_cast<int32_t>(PlainText().size()));
        ReplacePlain(at, at, aText);
        SetStoredCaret(at + length, true);
    }
    Changed();
    return true;
}

void TTextAreaEditor::OnKeyPress(char16_t aChar, int32_t aRepeatCount) {
    FView.RestartCaretBlink();
    if (Disabled || ReadOnly || IsControlChar(aChar))
        return;
    InsertText(QString(std::max(aRepeatCount, 1), QChar(aChar)));
    // Cleared only now, because InsertText replaces the selection and SetValue saves it for undo.
    ClearSelection();
}

void TTextAreaEditor::ClearSelection() {
    FSelStart = FSelEnd = -1;
    FView.SetHasSelection(false);
}

// Call it after the caret has moved. The first shifted move fixes the old caret as FSelStart and
// later ones move only FSelEnd: from 3, two steps right select 3 to 5.
void TTextAreaEditor::ExtendOrClear(bool aShift, int32_t aOldCaret) {
    if (!aShift) {
        ClearSelection();
        return;
    }
    if (FSelStart < 0)
        FSelStart = aOldCaret;
    FSelEnd = FCaretPos;
    if (HasSelectedText())
        FView.SetHasSelection(true);
}

// Measures the caret's x in its current row and takes the nearest character edge in the target
// row, anew for each step. A page step past the first or last row stops on that row; a step that
// cannot move ends the loop.
void TTextAreaEditor::MoveRows(int32_t aRepeat, int32_t aStep) {
    for (int32_t n = 0; n < aRepeat; ++n) {
        const int32_t row = CurrentRow();
        const int32_t target = std::clamp(row + aStep, 0, std::max(RowCount() - 1, 0));
        if (target == row) {
            ClearSelection();
            break;
        }
        QString text;
        int32_t start = 0;
        int32_t x = 0;
        if (GetRowText(row, text, start))
            x = FView.TextWidth(text.left(std::max(CaretPos(), 0) - start));
        int32_t position = 0;
        if (GetRowText(target, text, start))
            position = start + CharIndexFromX(text, x);
        SetCaretPos(position);
        ClearSelection();
    }
}

void TTextAreaEditor::OnKeyDown(uint16_t aCharCode, int32_t aRepeatCount, TShiftState aShiftState) {
    if (Disabled)
        return;
    const bool shift = (aShiftState & ShiftStateBit::Shift) != 0;
    const bool ctrl = (aShiftState & ShiftStateBit::Ctrl) != 0;
    const int32_t repeat = std::max(aRepeatCount, 1);
    switch (aCharCode) {
    case Key::Back:
    case Key::Delete: {
        if (ReadOnly)
            return;
        // The first round removes a selection, and further repeats then delete single characters.
        // Wrapping waits until after the loop.
        for (int32_t n = 0; n < repeat; ++n) {
            if (HasSelectedText()) {
                const int32_t left = std::min(FSelStart, FSelEnd);
                ReplacePlain(left, std::max(FSelStart, FSelEnd), QString());
                SetStoredCaret(left, false);
                ClearSelection();
            } else if (aCharCode == Key::Back && FCaretPos > 0) {
                ReplacePlain(FCaretPos - 1, FCaretPos, QString());
                SetStoredCaret(FCaretPos - 1, false);
            } else if (aCharCode == Key::Delete && FCaretPos >= 0 &&
                       FCaretPos < static_cast<int32_t>(PlainText().size())) {
                ReplacePlain(FCaretPos, FCaretPos + 1, QString());
            }
        }
        ClearSelection();
        Changed();
        return;
    }
    case Key::PageUp:
    case Key::PageDown:
    case Key::Up:
    case Key::Down: {
        const int32_t page = std::max(FView.RowsPerPage(), 1);
        const int32_t step = aCharCode == Key::PageUp     ? -page
                             : aCharCode == Key::PageDown ? page
                             : aCharCode == Key::Up       ? -1
                                                          : 1;
        MoveRows(repeat, step);
        return;
    }
    case Key::Home:
    case Key::End: {
        const int32_t old = FCaretPos;
        QString text;
        int32_t start = 0;
        if (aCharCode == Key::Home)
            SetCaretPos(GetRowText(CurrentRow(), text, start) ? start : 0);
        else
            SetCaretPos(GetRowText(CurrentRow(), text, start) ? start + static_cast<int32_t>(text.size())
                                                              : static_cast<int32_t>(FValue.size()));
        ExtendOrClear(shift, old);
        return;
    }
    case Key::Left:
    case Key::Right: {
        const auto length = static_cast<int32_t>(PlainText().size());
        for (int32_t n = 0; n < repeat; ++n) {
            const int32_t old = FCaretPos;
            if (aCharCode == Key::Left) {
                if (FCaretPos <= 0)
                    break;
                // Stored positions skip soft breaks, so no key press is spent on one. At a soft
                // break a move left shows the caret at the start of the lower row, a move right at
                // the end of the upper one.
                SetStoredCaret(ctrl ? ToStored(PrevWordStart()) : FCaretPos - 1, false);
            } else {
                if (FCaretPos >= length)
                    break;
                // Without a caret, the step from -1 leads to 0.
                SetStoredCaret(ctrl ? ToStored(NextWordStart()) : std::max(FCaretPos, -1) + 1, true);
            }
            ExtendOrClear(shift, old);
        }
        return;
    }
    default:
        break;
    }
    // The commands below check Disabled and, where they change the text, ReadOnly themselves.
    if (!ctrl)
        return;
    switch (aCharCode) {
    case 'A':
        SelectAllText();
        break;
    case 'C':
        CopyText();
        break;
    case 'V':
        PasteText();
        break;
    case 'X':
        CutText();
        break;
    case 'Y':
        RedoText();
        break;
    case 'Z':
        if (shift)
            RedoText();
        else
            UndoText();
        break;
    default:
        break;
    }
}

void TTextAreaEditor::SelectWord() {
    if (Disabled)
        return;
    const QString text = PlainText();
    const int32_t start = ToStored(PrevWordStart());
    int32_t end = ToStored(NextWordStart());
    // Drops the spaces after the word: in "ab cd ef" with the caret at 4, start is 3 and end goes
    // from 6 to 5, selecting "cd".
    while (end > start && end <= static_cast<int32_t>(text.size()) && IsWordSpace(text.at(end - 1)))
        --end;
    FSelStart = start;
    if (end >= 0) {
        FSelEnd = end;
        SetStoredCaret(end, true);
    }
    FView.SetHasSelection(HasSelectedText());
}

void TTextAreaEditor::SelectAllText() {
    if (Disabled)
        return;
    FSelStart = 0;
    FSelEnd = static_cast<int32_t>(PlainText().size());
    SetStoredCaret(FSelEnd, true);
    FView.SetHasSelection(true);
}

void TTextAreaEditor::CopyText() {
    if (!Disabled && HasSelectedText())
        FView.SetClipboardText(SelectedText());
}

void TTextAreaEditor::DeleteText() {
    if (Disabled || ReadOnly || !HasSelectedText())
        return;
    // The selection must last until ReplacePlain has run, which needs its ends and saves them so
    // that undo can select the text again.
    const int32_t left = std::min(FSelStart, FSelEnd);
    ReplacePlain(left, std::max(FSelStart, FSelEnd), QString());
    SetStoredCaret(left, false);
    Changed();
    ClearSelection();
}

void TTextAreaEditor::CutText() {
    if (Disabled || ReadOnly || !HasSelectedText())
        return;
    // Copying comes first, since DeleteText clears the selection.
    CopyText();
    DeleteText();
}

void TTextAreaEditor::PasteText() {
    if (Disabled || ReadOnly)
        return;
    // An empty clipboard inserts nothing and leaves the selection as it is.
    if (InsertText(NormalizeBreaks(FView.ClipboardText())))
        ClearSelection();
}

// Swaps in the saved state without SetValue, which would overwrite it. FPrevValue stays, so redo
// becomes possible, and after a redo this undo is possible again: "abc" goes back to "ab" and
// forth.
void TTextAreaEditor::UndoText() {
    if (Disabled || ReadOnly || !HasUndoText())
        return;
    FNextSelStart = FSelStart;
    FNextSelEnd = FSelEnd;
    FNextValue = PlainText();
    FNextCaretPos = FCaretPos;
    FSelStart = FPrevSelStart;
    FSelEnd = FPrevSelEnd;
    FValue = FPrevValue;
    ReWrap();
    FCaretPos = FPrevCaretPos;
    FCaretBeforeBreak = false;
    FView.CaretMoved();
    if (HasSelectedText())
        FView.SetHasSelection(true);
    FView.Repaint();
}

// Mirrors UndoText and leaves both saved states in place, so undo and redo can alternate.
void TTextAreaEditor::RedoText() {
    if (Disabled || ReadOnly || !HasRedoText())
        return;
    FSelStart = FNextSelStart;
    FSelEnd = FNextSelEnd;
    FValue = FNextValue;
    ReWrap();
    FCaretPos = FNextCaretPos;
    FCaretBeforeBreak = false;
    FView.CaretMoved();
    if (HasSelectedText())
        FView.SetHasSelection(true);
    FView.Repaint();
}

// Gives a control without a caret one at the start; an existing caret keeps its place.
void TTextAreaEditor::ShowCaret() {
    if (!Disabled && FCaretPos < 0)
        SetCaretPos(0);
}

// Equal values leave nothing to undo or redo, and the saved positions return to -1.
void TTextAreaEditor::Reset() {
    FValue = FPrevValue = FNextValue = FInitValue;
    FPrevCaretPos = FCaretPos;
    FNextCaretPos = FPrevSelStart = FPrevSelEnd = FNextSelStart = FNextSelEnd = -1;
    // A caret beyond the restored text would stand nowhere.
    FCaretPos = std::min<int32_t>(FCaretPos, static_cast<int32_t>(FValue.size()));
    ClearSelection();
    ReWrap();
}

// With hard wrapping the soft breaks are sent as real ones: "ab ", LF, "cd" becomes two lines.
// Otherwise they vanish, giving "ab cd". Either way the remaining breaks go out as CR LF.
QString TTextAreaEditor::FormValue() const {
    QString value = FValue;
    if (Wrap == TextAreaWrap::Hard)
        value.replace(SoftBreak, HardBreak);
    else
        value.remove(SoftBreak);
    return WithCRLF(value);
}
