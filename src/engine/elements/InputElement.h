#pragma once

#include <cstdint>

#include <QString>

#include "engine/elements/ElementClass.h"
#include "engine/elements/ImageElements.h"

class TImageResource;

// The input types (FInputType); 0 stands for a type not read yet and becomes Text.
namespace InputType {
inline constexpr uint8_t None = 0;
inline constexpr uint8_t Text = 1;
inline constexpr uint8_t Password = 2;
inline constexpr uint8_t Checkbox = 3;
inline constexpr uint8_t Radio = 4;
inline constexpr uint8_t Submit = 5;
inline constexpr uint8_t Reset = 6;
inline constexpr uint8_t File = 7;
inline constexpr uint8_t Hidden = 8;
inline constexpr uint8_t Image = 9;
inline constexpr uint8_t Button = 10;
} // namespace InputType

// Key codes and shift bits the controls' key handlers read (the host's virtual-key codes).
namespace ControlKey {
inline constexpr uint16_t Backspace = 8;
inline constexpr uint16_t Enter = 13;
inline constexpr uint16_t Space = 32;
inline constexpr uint16_t End = 35;
inline constexpr uint16_t Home = 36;
inline constexpr uint16_t Left = 37;
inline constexpr uint16_t Right = 39;
inline constexpr uint16_t Delete = 46;
inline constexpr uint16_t A = 65;
inline constexpr uint16_t C = 67;
inline constexpr uint16_t V = 86;
inline constexpr uint16_t X = 88;
inline constexpr uint16_t Y = 89;
inline constexpr uint16_t Z = 90;
inline constexpr TShiftState Shift = 1u << 0;
inline constexpr TShiftState Ctrl = 1u << 2;
} // namespace ControlKey

// The INPUT element: one class for every input type, whose behaviour FInputType selects. It is a
// replaced, empty in-line block that lays out no children. It reads its attributes into its model
// and user-agent rules, takes its initial state and intrinsic size after each cascade, edits its
// value with the keys, the mouse and the clipboard, and adds its pair to a form's data set.
//
// A file input takes its file only from the user's chooser: the page's "value" never names a file
// to upload. A password field's characters never leave it except in its form data: they are not
// copied, cut or gathered into the page's selection.
class TINPUT_Element final : public TElementOf<TINPUT_Element, HtmlTag::INPUT, TControlElement> {
public:
    using TElementOf::TElementOf;

    // Attributes and user-agent rules.
    void ReadAttributes(TUserAgentRules& aRules) override;
    // After the cascade: the initial state (when the document resets its controls) and the size.
    TWalkStep ReadExtraAttributesSingleNode() override;
    void SetSpecifiedDisplayProperties(uint8_t aDisplay) override;
    void SetComputedDisplayProperties(uint8_t aDisplay) override;
    // An image input's automatic sizes from its image, or from its alternative text until the
    // image is there; once it arrives the page is laid out again when the image sizes the input,
    // otherwise only repainted.
    void SetUsedIntrinsicSize() override;
    TWalkStep SetReprocessChildrenSingleNode(bool& aNeedsReprocessing, bool& aNeedsRefresh) override;
    TWalkStep SetImgResourcesProcessedSingleNode() override;
    [[nodiscard]] bool IsReplacedNode() const override { return true; }
    [[nodiscard]] bool EmptyNode() const override { return true; }
    [[nodiscard]] bool IsInlineBlockElement() const override { return true; }
    [[nodiscard]] bool HandledChildren() const override { return false; }
    [[nodiscard]] bool IsExtendedWidth() const override { return FIsExtendedWidth; }
    [[nodiscard]] bool Disabled() const override { return FDisabled; }
    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;
    // Its face by type: the own look of an edit box, button or glyph while the page keeps the
    // control's borders, the page's CSS box otherwise; then its text, selection and caret.
    bool Draw(TBoxPaint& aPaint) override;
    // An in-line block's baseline: at its text for a field or button (centred vertically in the
    // content box), at the bottom border edge for a check box or radio button.
    void CalculateBaseLineOffset(TPrevNodeSet* aPrevNodeSet) override;

    // The model.
    [[nodiscard]] uint8_t InputType() const { return FInputType; }
    [[nodiscard]] const QString& Value() const { return FValue; }
    void SetValue(const QString& aValue);
    [[nodiscard]] const QString& InitValue() const { return FInitValue; }
    [[nodiscard]] bool HasValue() const { return FHasValue; }
    [[nodiscard]] bool Checked() const { return FChecked; }
    void SetChecked(bool aValue);
    [[nodiscard]] int32_t CaretPos() const { return FCaretPos; }
    void SetCaretPos(int32_t aValue);
    [[nodiscard]] int32_t SelStart() const { return FSelStart; }
    [[nodiscard]] int32_t SelEnd() const { return FSelEnd; }
    void SetSelection(int32_t aStart, int32_t aEnd);
    [[nodiscard]] int32_t Size() const { return FSize; }
    [[nodiscard]] int32_t MaxLength() const { return FMaxLength; }
    [[nodiscard]] bool ReadOnly() const { return FReadOnly; }
    [[nodiscard]] const QString& Alt() const { return FAlt; }
    [[nodiscard]] bool IsTextAligned() const { return FIsTextAligned; }
    [[nodiscard]] bool IsInputButton() const { return FIsInputButton; }
    [[nodiscard]] bool IsCheckboxRadio() const { return FIsCheckboxRadio; }
    [[nodiscard]] bool FocusedText() const { return FFocusedText; }
    [[nodiscard]] float TextWidth() const { return FText_Width; }
    [[nodiscard]] float ScrollPos() const { return FScrollPos; }
    [[nodiscard]] TImageResource* ImageElement() const { return FImageElement; }
    [[nodiscard]] TImageResource* OwnImage() const override { return FImageElement; }
    // An image input whose image has arrived.
    [[nodiscard]] bool HasImage() const override;
    // The text the control shows: one "*" per character of a password.
    [[nodiscard]] QString ShownValue() const;
    [[nodiscard]] int32_t SelLeft() const { return std::min(FSelStart, FSelEnd); }
    [[nodiscard]] int32_t SelRight() const { return std::max(FSelStart, FSelEnd); }
    [[nodiscard]] int32_t PrevWordStart() const;
    [[nodiscard]] int32_t NextWordStart() const;
    // The text box in CSS pixels (left, right) the caret is kept visible in; the document's
    // layout gives it, and the control only scrolls once it has one.
    void SetTextBox(float aLeft, float aRight, float aTextIndent);

    // The contract.
    void OnClick() override;
    void OnExit() override;
    void OnLeftMouseButtonDown(TShiftState ShiftState, TIntPoint aViewportPt) override;
    void OnLeftMouseButtonUp(TShiftState ShiftState, TIntPoint aViewportPt) override;
    void OnKeyDown(uint16_t CharCode, int32_t RepeatCount, TShiftState ShiftState) override;
    void OnKeyUp(uint16_t CharCode, int32_t RepeatCount, TShiftState ShiftState) override;
    void OnKeyPress(uint16_t CharCode, int32_t RepeatCount) override;
    [[nodiscard]] bool IsSuccessful(int32_t& aButtonID) override;
    void GetFormDataSet(TFormDataSetList& aList) override;
    [[nodiscard]] bool CanCopyText() const override;
    [[nodiscard]] bool CanCutText() const override;
    [[nodiscard]] bool CanPasteText() const override;
    [[nodiscard]] bool CanUndoText() const override { return CanPasteText(); }
    [[nodiscard]] bool CanRedoText() const override { return CanPasteText(); }
    [[nodiscard]] bool CanSelectText() const override;
    [[nodiscard]] bool CanSelectWord() const override { return CanSelectText(); }
    [[nodiscard]] bool TabSelectsAllText() const override { return CanSelectText(); }
    [[nodiscard]] bool MustDrawFocus() const override { return FInputType == InputType::Button; }
    [[nodiscard]] bool HasSelectedText() const override;
    [[nodiscard]] bool HasUndoText() const override { return FValue != FPrevValue; }
    [[nodiscard]] bool HasRedoText() const override { return FValue == FPrevValue && FValue != FNextValue; }
    [[nodiscard]] QString SelectedText() const override;
    void CopyText() override;
    void CutText() override;
    void PasteText() override;
    void UndoText() override;
    void RedoText() override;
    void SelectAllText() override;
    void DeleteText() override;
    void SelectWord() override;
    // The document's mouse selection: a press and a drag at points of the viewport. The point
    // picks the character boundary nearest to it on the field's text run.
    void SetTextSelectionStart(TIntPoint aViewportPt) override;
    void SetTextSelectionEnd(TIntPoint aViewportPt) override;
    // Whether a press at the point selects text (a field's content box, a file input's text part)
    // rather than pressing the control.
    [[nodiscard]] bool InsideContentRect(TIntPoint aViewportPt) const override;
    // Selection by character position.
    void SetTextSelectionStartAt(int32_t aPosition);
    void SetTextSelectionEndAt(int32_t aPosition);
    // The file the user chose for a file input: the value, without a selection.
    void SetChosenFile(const QString& aPath);
    // A file input's browse button (device pixels), from its padding box.
    [[nodiscard]] TIntRect BrowseButtonRect() const;

    TWalkStep ResetControlsSingleNode() override;
    TWalkStep UncheckRadioButtonsSingleNode(const QString& aName, int32_t aID) override;

    [[nodiscard]] QString GetAttrib_ACCEPT() const;
    [[nodiscard]] QString GetAttrib_ACCESSKEY() const;
    [[nodiscard]] QString GetAttrib_USEMAP() const;
    [[nodiscard]] QString GetAttrib_SRC() const;
    [[nodiscard]] bool GetAttrib_ISMAP() const;
    [[nodiscard]] QString GetAttrib_NAME() const;

private:
    void ReadTypeAttributes(TUserAgentRules& aRules);
    void ReadImageAttributes(TUserAgentRules& aRules);
    // The initial value through the value setter, with the undo snapshots equal to it.
    void TakeInitValue();
    // The text-transform and small-caps of the style applied to the initial value.
    void TransformInitValue();
    void ApplyIntrinsicSize();
    void MeasureText();
    void ClearSelection();
    void KeepCaretVisible();
    // Inserts aText (cut to the maximum length) in place of the selection or at the caret.
    [[nodiscard]] bool InsertText(const QString& aText);
    void DeleteSelection();
    void TextKeyDown(uint16_t aKey, int32_t aRepeat, TShiftState aShift);
    void MoveCaret(uint16_t aKey, int32_t aRepeat, TShiftState aShift);
    // Submits (or resets) the nearest FORM ancestor; aButton -1 for none.
    void SubmitForm(int32_t aButtonID);
    void ResetForm();
    void ChooseFile();
    // Painting steps by type.
    void DrawTextField(TBoxPaint& aPaint, bool aOwnLook);
    void DrawButton(TBoxPaint& aPaint, bool aOwnLook);
    // The caption's underline, overline and line-through, within aClip when aClipped.
    void DrawCaptionDecorations(TBoxPaint& aPaint, const TIntRect& aCaption, const TIntRect& aClip,
                                bool aClipped) const;
    void DrawGlyph(TBoxPaint& aPaint);
    void DrawImage(TBoxPaint& aPaint);
    // The character boundary of the shown text nearest to the point's x.
    [[nodiscard]] int32_t CharIndexAt(TIntPoint aViewportPt) const;
    TImageResource* FImageElement = nullptr;
    TImageArrival FImageArrival;
    QString FValue;
    QString FPrevValue;
    QString FNextValue;
    QString FInitValue;
    QString FAlt;
    float FText_Width = 0;
    float FScrollPos = 0;
    float FTextBoxLeft = 0;
    float FTextBoxRight = -1; // none yet
    float FTextIndent = 0;
    int32_t FSize = 0;
    int32_t FCaretPos = -1;
    int32_t FPrevCaretPos = -1;
    int32_t FNextCaretPos = -1;
    int32_t FSelStart = -1;
    int32_t FSelEnd = -1;
    int32_t FPrevSelStart = -1;
    int32_t FPrevSelEnd = -1;
    int32_t FNextSelStart = -1;
    int32_t FNextSelEnd = -1;
    int32_t FMaxLength = -1;
    uint8_t FInputType = InputType::None;
    bool FHasValue = false;
    bool FChecked = false;
    bool FInitChecked = false;
    bool FDisabled = false;
    bool FIsTextAligned = false;
    bool FIsCheckboxRadio = false;
    bool FIsInputButton = false;
    bool FIsExtendedWidth = false;
    bool FFocusedText = false;
    bool FReadOnly = false;
    bool FInitReadOnly = false;
    bool FDocModeLoose = false;
    bool FStateTaken = false; // the initial value and checked state were taken after a cascade
};

// The input type word the inspector shows: "text" .. "button", empty for 0.
[[nodiscard]] QString InputTypeWord(uint8_t aType);
