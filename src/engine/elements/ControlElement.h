#pragma once

#include <cstdint>

#include <QString>

#include "engine/parser/Element.h"

class TControlElement;
class TFormDataSetList;

// The font metrics a control sizes and places its text with, in CSS pixels.
struct TControlFontMetrics {
    float LineHeight = 0;
    float XWidth = 0;
    float AvgCharWidth = 0;
    float Ascent = 0;
    float Descent = 0;
    float ExternalLeading = 0;
};

// What a form control needs of the document that shows it. The document implements it; every
// answer has a neutral default, so a document that offers only part of it (or a parser-only
// document, which offers none) still gets working controls on its node tree.
class TControlHost {
public:
    TControlHost() = default;
    TControlHost(const TControlHost&) = delete;
    TControlHost& operator=(const TControlHost&) = delete;
    virtual ~TControlHost() = default;

    // The document is laying out or painting for the printer: controls ask for no redraw then.
    [[nodiscard]] virtual bool IsPrinting() const { return false; }
    // The control's look changed: the document redraws it.
    virtual void RedrawControl(TControlElement& /*aControl*/) {}
    // The focus position of the document's control list: the control, or none for nullptr.
    virtual void SetFocusedControl(TControlElement* /*aControl*/) {}
    // Some text of the page is selected (a control's selection counts).
    [[nodiscard]] virtual bool HasSelectedNodes() const { return false; }
    virtual void SetHasSelectedNodes(bool /*aValue*/) {}
    // The caret blinks anew from its shown phase after a key; ShowCaret is the phase now.
    virtual void RestartCaretBlink() {}
    [[nodiscard]] virtual bool ShowCaret() const { return true; }
    // Controls that keep their own borders paint in the themed look, else in the classic one.
    [[nodiscard]] virtual bool UseThemes() const { return true; }
    // The metrics of aNode's font; false when the document cannot measure (the size a control's
    // style gives then stands).
    [[nodiscard]] virtual bool FontMetrics(const TNodeExt& /*aNode*/,
                                           TControlFontMetrics& /*aMetrics*/) const {
        return false;
    }
    // The width of aText in aNode's font, in CSS pixels; 0 when it cannot be measured.
    [[nodiscard]] virtual float TextWidth(const TNodeExt& /*aNode*/, const QString& /*aText*/) const {
        return 0;
    }
    // The clipboard's text, and putting text there. Never called for a password field.
    [[nodiscard]] virtual bool ClipboardText(QString& /*aText*/) { return false; }
    virtual void SetClipboardText(const QString& /*aText*/) {}
    // Asks the user for a file to upload; false when none was chosen.
    [[nodiscard]] virtual bool SelectFile(QString& /*aPath*/) { return false; }
    // Where the press of a file input's mouse-down went: true on its browse button.
    [[nodiscard]] virtual bool MouseOnBrowseButton() const { return false; }
    // The code page form data is encoded in.
    [[nodiscard]] virtual int32_t FormCodePage() const { return 65001; }
    // The label of a submit (aInputType 5) or reset (6) button without a "value": the user
    // interface's "Submit" or "Reset".
    [[nodiscard]] virtual QString DefaultButtonLabel(uint8_t aInputType) const;
};

// The base of the focusable form controls (INPUT, BUTTON, SELECT, TEXTAREA): the name and tab
// index every control reads, the focus and pressed states, the operations the document calls for
// keys, mouse and edit commands, and the control's share of the tree walks through which the
// document and a form reach all controls. The operations' defaults do nothing; each control
// overrides what it handles. Everything runs on the document's engine thread, painting aside.
class TControlElement : public TElement {
public:
    // A form data set's submit claim: the first submit-like control of a submission started
    // without a button wrote it, and no later one answers successful.
    static constexpr int32_t SubmitClaimed = static_cast<int32_t>(0x80000000U);

    using TElement::TElement;

    [[nodiscard]] bool IsControlNode() const override { return true; }

    // The trimmed "name" (the tokenizer decoded its character references) and the tab index: digits only and
    // fewer than 10 of them, else 0; held within 0 .. 32767.
    [[nodiscard]] const QString& Name() const { return FName; }
    [[nodiscard]] int32_t TabIndex() const { return FTabIndex; }
    [[nodiscard]] static int32_t ReadTabIndex(const QString& aText);

    // Focus and pressed states. Focusing a control unfocuses every other one in its document and
    // makes it the document's focused control; each change of either state redraws the control.
    [[nodiscard]] bool Focused() const { return FFocused; }
    void SetFocused(bool aValue);
    [[nodiscard]] bool Clicked() const { return FClicked; }
    void SetClicked(bool aValue);

    virtual void OnClick();
    virtual void OnEnter() {}
    virtual void OnExit();
    // Unless disabled: pressed, then focused.
    void OnLeftMouseButtonDown(TShiftState ShiftState, TIntPoint aViewportPt) override;

    // Form data: whether the control takes part in the submission started by aButtonID (-1 for
    // none, SubmitClaimed once a submit-like control took it), and what it adds.
    [[nodiscard]] virtual bool IsSuccessful(int32_t& /*aButtonID*/) { return false; }
    virtual void GetFormDataSet(TFormDataSetList& /*aList*/) {}

    // Edit commands of the document's menu and keys. (A link's own commands are its element's.)
    [[nodiscard]] virtual bool CanCopyText() const { return false; }
    [[nodiscard]] virtual bool CanCutText() const { return false; }
    [[nodiscard]] virtual bool CanPasteText() const { return false; }
    [[nodiscard]] virtual bool CanUndoText() const { return false; }
    [[nodiscard]] virtual bool CanRedoText() const { return false; }
    [[nodiscard]] virtual bool CanSelectText() const { return false; }
    [[nodiscard]] virtual bool CanSelectWord() const { return false; }
    [[nodiscard]] virtual bool CanSelectItem() const { return false; }
    [[nodiscard]] virtual bool CanOpenLink() const { return false; }
    [[nodiscard]] virtual bool TabSelectsAllText() const { return false; }
    // A restyled control shows its focus as a dotted frame inside its padding box unless its class
    // says otherwise.
    [[nodiscard]] virtual bool MustDrawFocus() const { return true; }
    [[nodiscard]] virtual bool HasSelectedText() const { return false; }
    [[nodiscard]] virtual bool HasUndoText() const { return false; }
    [[nodiscard]] virtual bool HasRedoText() const { return false; }
    [[nodiscard]] virtual QString SelectedText() const { return {}; }
    virtual void CopyText() {}
    virtual void CutText() {}
    virtual void PasteText() {}
    virtual void UndoText() {}
    virtual void RedoText() {}
    virtual void SelectAllText() {}
    virtual void DeleteText() {}
    virtual void ShowCaret() {}
    virtual void SetTextSelectionStart(TIntPoint /*aViewportPt*/) {}
    virtual void SetTextSelectionEnd(TIntPoint /*aViewportPt*/) {}
    virtual void SelectWord() {}
    virtual void SetItemSelection() {}

    // The control's shares of the walks.
    TWalkStep UnFocusControlSingleNode(int32_t aID) override;
    TWalkStep UnClickSingleNode() override;
    TWalkStep CollectFormDataSetSingleNode(TFormDataSetList& aFormDataSetList, int32_t& aButtonID) override;
    TWalkStep GetSelectionSingleNode(QString& aRsltSelText) override;

    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;

protected:
    // The look of the control's own face in the document.
    [[nodiscard]] bool UseThemes() const;
    // Reads "name" and "tabindex"; the controls call it first in ReadAttributes.
    void ReadControlAttributes();
    // The document's control services; nullptr for a document that offers none.
    [[nodiscard]] TControlHost* Host() const;
    // Asks the document to redraw the control unless it is printing.
    void Redraw();
    // The submit-button rule: whether a submit-like control answers successful for aButtonID,
    // claiming a submission started without a button.
    [[nodiscard]] bool ClaimsSubmit(int32_t& aButtonID) const;

private:
    QString FName;
    int32_t FTabIndex = 0;
    bool FFocused = false;
    bool FClicked = false;
};
