#pragma once

#include <algorithm>
#include <cstdint>

#include <QString>

#include "engine/dom/NodeRecords.h"

// The "wrap" modes of a multi-line text control.
namespace TextAreaWrap {
inline constexpr uint8_t Unknown = 0; // a value the control does not know: wraps like soft
inline constexpr uint8_t Off = 1;
inline constexpr uint8_t Soft = 2;
inline constexpr uint8_t Hard = 3;
} // namespace TextAreaWrap

// What the editor of a multi-line text control asks of the control that shows it: measuring in
// device pixels, the width rows wrap to, and the effects of a change on the page.
class TTextAreaView {
public:
    virtual ~TTextAreaView() = default;
    // The device width of aText in the control's font; 0 for an empty text.
    [[nodiscard]] virtual int32_t TextWidth(const QString& aText) = 0;
    // The width rows wrap to, device pixels. It may change after RowsChanged, when a scroll bar
    // appears or goes.
    [[nodiscard]] virtual int32_t WrapWidth() = 0;
    // The rows changed: the scroll ranges follow them.
    virtual void RowsChanged() = 0;
    [[nodiscard]] virtual int32_t RowsPerPage() = 0;
    virtual void Repaint() = 0;
    // The caret moved: the view scrolls it into sight.
    virtual void CaretMoved() = 0;
    // The page has (or no longer has) selected text.
    virtual void SetHasSelection(bool aValue) = 0;
    // Typing shows the caret at once.
    virtual void RestartCaretBlink() = 0;
    [[nodiscard]] virtual QString ClipboardText() = 0;
    virtual void SetClipboardText(const QString& aText) = 0;
};

// The text, caret, selection, one-level undo and the keys of a multi-line text control.
//
// The value holds hard breaks (CR: typed, or from the initial text) and, while wrapping is on,
// soft breaks (LF) that wrapping puts after the last space that fits a row; each re-wrap removes
// and puts back all of them. Positions are kept in the text without soft breaks, so that caret and
// selection keep their place in the text whatever the wrapping does; the operations read and write
// value positions (counting soft breaks) and convert. The one text position before and after a soft
// break reads back on the side the caret came from: after typing or stepping right, at the end of
// the row; after stepping left, at the start of the next.
class TTextAreaEditor {
public:
    explicit TTextAreaEditor(TTextAreaView& aView) : FView(aView) {}

    uint8_t Wrap = TextAreaWrap::Soft;
    bool Disabled = false;
    bool ReadOnly = false;
    [[nodiscard]] bool Wrapping() const { return Wrap != TextAreaWrap::Off; }

    // CR LF, LF CR, LF and form feed become one CR each.
    [[nodiscard]] static QString NormalizeBreaks(const QString& aText);
    // Sets the initial value (normalized) and makes it the current one, with an empty undo.
    void SetInitialValue(const QString& aText);
    [[nodiscard]] const QString& InitValue() const { return FInitValue; }
    [[nodiscard]] const QString& Value() const { return FValue; }
    // Replaces the value; the value before becomes the one undo returns to. aValue may hold soft
    // breaks; the caller re-wraps.
    void SetValue(const QString& aValue);
    // The value without soft breaks.
    [[nodiscard]] QString PlainText() const;

    // Rows: the pieces between any two breaks; an empty value has none.
    [[nodiscard]] int32_t RowCount() const;
    // The text of aRow without its break and its start position; false outside the rows.
    bool GetRowText(int32_t aRow, QString& aText, int32_t& aStart) const;
    // The row of a value position: the breaks before it.
    [[nodiscard]] int32_t RowOfPosition(int32_t aPos) const;
    [[nodiscard]] int32_t CurrentRow() const { return RowOfPosition(std::max(CaretPos(), 0)); }

    // Value positions; -1 none.
    [[nodiscard]] int32_t CaretPos() const { return ToValue(FCaretPos, FCaretBeforeBreak); }
    void SetCaretPos(int32_t aPos);
    [[nodiscard]] int32_t SelStart() const { return ToValue(FSelStart, false); }
    [[nodiscard]] int32_t SelEnd() const { return ToValue(FSelEnd, false); }
    void SetSelStart(int32_t aPos) { FSelStart = ToStored(aPos); }
    void SetSelEnd(int32_t aPos) { FSelEnd = ToStored(aPos); }
    [[nodiscard]] int32_t SelLeft() const { return std::min(SelStart(), SelEnd()); }
    [[nodiscard]] int32_t SelRight() const { return std::max(SelStart(), SelEnd()); }
    [[nodiscard]] bool HasSelectedText() const {
        return FSelStart >= 0 && FSelEnd >= 0 && FSelStart != FSelEnd;
    }
    // The selected text with CR LF line ends; empty without a selection.
    [[nodiscard]] QString SelectedText() const;
    // The caret as kept: a position in the text without soft breaks.
    [[nodiscard]] int32_t StoredCaretPos() const { return FCaretPos; }
    // Word starts around the caret, value positions.
    [[nodiscard]] int32_t PrevWordStart() const;
    [[nodiscard]] int32_t NextWordStart() const;
    [[nodiscard]] bool HasUndoText() const;
    [[nodiscard]] bool HasRedoText() const;
    [[nodiscard]] bool CanEdit() const { return !ReadOnly; }

    // Puts the soft breaks for the view's width (wrapping on), then tells the view the rows changed.
    void ReWrap();
    // The lines of paragraph aText at aWidth device pixels, joined by LF: each ends after the last
    // space that fits; a word wider than the width runs to its end.
    [[nodiscard]] QString WrapParagraph(const QString& aText, int32_t aWidth) const;

    // The value position nearest to aX device pixels from the left of aRow's text: the row's start
    // left of it, its end right of it; the value's length when the row does not exist.
    [[nodiscard]] int32_t PositionInRow(int32_t aRow, int32_t aX) const;

    // Inserts aText in place of the selection or at the caret; false for an empty text.
    bool InsertText(const QString& aText);
    void OnKeyPress(char16_t aChar, int32_t aRepeatCount);
    void OnKeyDown(uint16_t aCharCode, int32_t aRepeatCount, TShiftState aShiftState);
    void ClearSelection();
    void SelectWord();
    void SelectAllText();
    void CopyText();
    void CutText();
    void DeleteText();
    void PasteText();
    void UndoText();
    void RedoText();
    // Tab brought the focus: a caret at the start when there is none.
    void ShowCaret();
    // A form reset: the initial value with an empty undo; the read-only state stays.
    void Reset();
    // The control's entry of a form data set: CR LF line ends, soft breaks kept as line ends only
    // when wrapping is hard.
    [[nodiscard]] QString FormValue() const;

private:
    [[nodiscard]] int32_t ToStored(int32_t aPos) const;
    [[nodiscard]] int32_t ToValue(int32_t aStored, bool aBeforeBreak) const;
    void SetStoredCaret(int32_t aStored, bool aBeforeBreak);
    // Replaces the stored range [aLeft, aRight) of the text by aText, through SetValue.
    void ReplacePlain(int32_t aLeft, int32_t aRight, const QString& aText);
    void ExtendOrClear(bool aShift, int32_t aOldCaret);
    void Changed();
    void MoveRows(int32_t aRepeat, int32_t aStep);
    [[nodiscard]] int32_t CharIndexFromX(const QString& aText, int32_t aX) const;
    void WrapText();

    TTextAreaView& FView;
    QString FValue;
    QString FInitValue;
    // Undo and redo keep the text without soft breaks: a re-wrap alone is no change.
    QString FPrevValue;
    QString FNextValue;
    int32_t FCaretPos = -1;
    bool FCaretBeforeBreak = false;
    int32_t FSelStart = -1;
    int32_t FSelEnd = -1;
    int32_t FPrevCaretPos = -1;
    int32_t FPrevSelStart = -1;
    int32_t FPrevSelEnd = -1;
    int32_t FNextCaretPos = -1;
    int32_t FNextSelStart = -1;
    int32_t FNextSelEnd = -1;
};
