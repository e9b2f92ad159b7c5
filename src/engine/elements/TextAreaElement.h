#pragma once

#include <cstdint>

#include <QString>

#include "engine/elements/ElementClass.h"
#include "engine/elements/TextAreaEditor.h"

class TBoxPaint;

// The multi-line text control: its content is its initial value, never laid out; it is sized by
// "rows" and "cols", wraps its rows to its width ("wrap" off, soft or hard) and is edited through
// the keys, mouse and edit commands the document routes to it.
class TTEXTAREA_Element final : public TElementOf<TTEXTAREA_Element, HtmlTag::TEXTAREA, TControlElement>,
                                private TTextAreaView {
public:
    using TElementOf::TElementOf;

    void ReadAttributes(TUserAgentRules& aRules) override;
    TWalkStep ReadExtraAttributesSingleNode() override;
    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;
    [[nodiscard]] bool IsReplacedNode() const override { return true; }
    [[nodiscard]] bool HandledChildren() const override { return false; }
    [[nodiscard]] bool IsInlineBlockElement() const override { return true; }
    // Its caret shows the focus.
    [[nodiscard]] bool MustDrawFocus() const override { return false; }
    void SetSpecifiedDisplayProperties(uint8_t aDisplay) override;
    void SetComputedDisplayProperties(uint8_t aDisplay) override;
    [[nodiscard]] float TextLineHeight() const override;
    // The content is the initial value: the white-space steps leave its text as it was written.
    TWalkStep RemoveAllCRLFTABSingleNode(uint8_t aWhiteSpace, uint8_t& aChildWhiteSpace) override;
    TWalkStep SetAllIgnoredSpacesSingleNode(bool aCollapseWhiteSpace, bool& aChildCollapse) override;
    // After the final coordinates: the rows wrap to the box's width.
    void SetNodeCoords() override;

    [[nodiscard]] int32_t Rows() const { return FRows; }
    [[nodiscard]] int32_t Cols() const { return FCols; }
    [[nodiscard]] TTextAreaEditor& Editor() { return FEditor; }
    [[nodiscard]] const TTextAreaEditor& Editor() const { return FEditor; }
    [[nodiscard]] bool Disabled() const override { return FEditor.Disabled; }
    // Whether the rows are taller than the box, which then shows a vertical scroll bar.
    [[nodiscard]] bool ShowsVertBar() const { return CanScrollVert(); }
    // The text, its selection inverted, the caret and the scroll bars.
    bool Draw(TBoxPaint& aPaint) override;

    // The control contract.
    [[nodiscard]] bool CanCopyText() const override { return true; }
    [[nodiscard]] bool CanCutText() const override { return FEditor.CanEdit(); }
    [[nodiscard]] bool CanPasteText() const override { return FEditor.CanEdit(); }
    [[nodiscard]] bool CanUndoText() const override { return FEditor.CanEdit(); }
    [[nodiscard]] bool CanRedoText() const override { return FEditor.CanEdit(); }
    [[nodiscard]] bool CanSelectText() const override { return true; }
    [[nodiscard]] bool CanSelectWord() const override { return true; }
    [[nodiscard]] bool HasSelectedText() const override { return FEditor.HasSelectedText(); }
    [[nodiscard]] bool HasUndoText() const override { return FEditor.HasUndoText(); }
    [[nodiscard]] bool HasRedoText() const override { return FEditor.HasRedoText(); }
    [[nodiscard]] QString SelectedText() const override { return FEditor.SelectedText(); }
    void CopyText() override { FEditor.CopyText(); }
    void CutText() override { FEditor.CutText(); }
    void PasteText() override { FEditor.PasteText(); }
    void UndoText() override { FEditor.UndoText(); }
    void RedoText() override { FEditor.RedoText(); }
    void SelectAllText() override { FEditor.SelectAllText(); }
    void DeleteText() override { FEditor.DeleteText(); }
    void ShowCaret() override { FEditor.ShowCaret(); }
    void SelectWord() override { FEditor.SelectWord(); }
    void OnExit() override;
    void OnKeyDown(uint16_t CharCode, int32_t RepeatCount, TShiftState ShiftState) override;
    void OnKeyPress(uint16_t CharCode, int32_t RepeatCount) override;
    // A press inside the content box (device pixels) puts the caret there; a drag extends.
    void SetTextSelectionStart(TIntPoint aViewportPt) override;
    void SetTextSelectionEnd(TIntPoint aViewportPt) override;
    // Held on a scroll bar beside the thumb it pages; held outside the text while selecting, the
    // selection goes on and the text scrolls toward the pointer.
    bool OnHeldBtn(TIntPoint aViewportPt) override;
    TWalkStep ResetControlsSingleNode() override;
    [[nodiscard]] bool IsSuccessful(int32_t& aButtonID) override;
    void GetFormDataSet(TFormDataSetList& aList) override;

private:
    // TTextAreaView, in CSS pixels rounded up.
    [[nodiscard]] int32_t TextWidth(const QString& aText) override;
    [[nodiscard]] int32_t WrapWidth() override;
    void RowsChanged() override;
    [[nodiscard]] int32_t RowsPerPage() override;
    void Repaint() override { Redraw(); }
    void CaretMoved() override;
    void SetHasSelection(bool aValue) override;
    void RestartCaretBlink() override;
    [[nodiscard]] QString ClipboardText() override;
    void SetClipboardText(const QString& aText) override;

    // The content box's width and height, CSS pixels; the room the text has beside the scroll bars.
    [[nodiscard]] float ContentWidth() const;
    [[nodiscard]] float ContentHeight() const;
    [[nodiscard]] float TextRoomWidth() const;
    [[nodiscard]] float TextRoomHeight() const;
    // The scroll ranges: the rows' height and, without wrapping, the widest row's width.
    void UpdateTextScrollBars();
    // Where aRow's text starts, CSS pixels right of the text's origin, by the text alignment.
    [[nodiscard]] float RowTextLeft(int32_t aRow) const;
    // The width the rows align in, CSS pixels: the scrolled width when the text scrolls sideways.
    [[nodiscard]] float AlignWidth() const;
    // The rows that meet the text rectangle aText (device pixels), with selection and caret.
    void DrawRows(TBoxPaint& aPaint, const TIntRect& aText, const TIntRect& aClip, bool aIsClipped);
    // The value position under a point (device pixels) in the content box's rows.
    [[nodiscard]] int32_t RowAt(TIntPoint aViewportPt) const;
    [[nodiscard]] int32_t PositionAt(TIntPoint aViewportPt) const;

    TTextAreaEditor FEditor {*this};
    int32_t FRows = 2;
    int32_t FCols = 20;
    // The initial value is taken from the content at the first style pass only; later passes
    // (a late style sheet) keep what the user typed.
    bool FValueRead = false;
};
