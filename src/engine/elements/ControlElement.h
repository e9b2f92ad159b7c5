#pragma once

#include <cstdint>

#include <QString>

#include "engine/parser/Element.h"

class TControlElement;

// What a focusable element needs of its root document: to become the one focused control, a redraw
// of its area after a change of state, and whether links open in place (a browser tab) or in a new
// tab. The document of the engine implements it; a parser-only document does not, and its controls
// keep their state without telling anyone.
class TControlDocument {
public:
    virtual ~TControlDocument() = default;
    // aControl took the focus: every other control loses it and aControl is the focused one.
    virtual void ControlFocused(TControlElement& aControl) = 0;
    // aControl lost the focus (the document's focused control is cleared when it was aControl).
    virtual void ControlUnfocused(TControlElement& aControl) = 0;
    virtual void RedrawNode(const TNodeExt& aNode) = 0;
    [[nodiscard]] virtual bool InsideBrowserTab() const = 0;

protected:
    TControlDocument() = default;
};

// The base of every element that takes the keyboard focus or that the user activates: links, form
// controls and objects. It keeps a name, a tab index, the focused state and the pressed state; a
// press focuses and presses it. The virtual operations below are the entry points through which the
// engine thread and the host reach a control's text editing, clipboard, link and form behaviour; in
// this class they answer "no" or do nothing, and each kind of control overrides what it supports.
// Engine thread; painting reads the states under the document's buffer mutex.
class TControlElement : public TElement {
public:
    using TElement::TElement;

    [[nodiscard]] bool IsControlNode() const override { return true; }

    // The trimmed "name"; the "tabindex" as digits 0 .. 32767, anything else 0.
    [[nodiscard]] QString Name() const;
    [[nodiscard]] int32_t TabIndex() const;

    // Focus: a new value tells the document and calls OnEnter or OnExit; the same value does
    // nothing.
    [[nodiscard]] bool Focused() const { return FFocused; }
    void SetFocused(bool aValue);
    // Pressed between a press and its release or the loss of the focus.
    [[nodiscard]] bool Clicked() const { return FClicked; }
    void SetClicked(bool aValue);

    // A press with the left button on a control that is not disabled: OnClick, then the focus.
    void OnLeftMouseButtonDown(TShiftState aShiftState, TIntPoint aViewportPt) override;
    // The walks of the document: every control but aID loses the focus; every control is released.
    TWalkStep UnFocusControlSingleNode(int32_t aID) override;
    TWalkStep UnClickSingleNode() override;

    // Text and item selection, clipboard and undo: what the control can do now.
    [[nodiscard]] virtual bool HasSelectedText() const { return false; }
    [[nodiscard]] virtual QString SelectedText() const { return {}; }
    [[nodiscard]] virtual bool HasUndoText() const { return false; }
    [[nodiscard]] virtual bool HasRedoText() const { return false; }
    [[nodiscard]] virtual bool CanPasteText() const { return false; }
    [[nodiscard]] virtual bool CanCopyText() const { return false; }
    [[nodiscard]] virtual bool CanCutText() const { return false; }
    [[nodiscard]] virtual bool CanUndoText() const { return false; }
    [[nodiscard]] virtual bool CanSelectText() const { return false; }
    [[nodiscard]] virtual bool CanSelectWord() const { return false; }
    [[nodiscard]] virtual bool CanRedoText() const { return false; }
    [[nodiscard]] virtual bool CanSelectItem() const { return false; }
    // Tab into the control selects all its text (else it shows its caret).
    [[nodiscard]] virtual bool TabSelectsAllText() const { return false; }
    [[nodiscard]] virtual bool CanOpenLink() const { return false; }
    // The dotted focus frame is painted around the focused control.
    [[nodiscard]] virtual bool MustDrawFocus() const { return true; }
    [[nodiscard]] virtual QString href() const { return {}; }
    [[nodiscard]] virtual QString ContentType() const { return {}; }
    // Mouse points are device points of the viewport.
    virtual void SetTextSelectionEnd(TIntPoint /*aMouseUpPt*/) {}
    virtual void SetTextSelectionStart(TIntPoint /*aMouseDownPt*/) {}
    virtual void SelectWord() {}
    virtual void SetItemSelection(TIntPoint /*aMouseDownPt*/, TShiftState /*aShiftState*/) {}
    virtual void OpenLink() {}
    virtual void OpenLinkNewTab(bool /*aBkgTab*/) {}
    virtual void CopyText() {}
    virtual void CutText() {}
    virtual void PasteText() {}
    virtual void UndoText() {}
    virtual void RedoText() {}
    virtual void SelectAllText() {}
    virtual void DeleteText() {}
    virtual void ShowCaret() {}
    virtual void SaveLinkAs() {}
    // Pressed, unless disabled.
    virtual void OnClick();
    // The focus came (OnEnter) or went (OnExit, which releases the control).
    virtual void OnEnter() {}
    virtual void OnExit();

protected:
    // The root document's side; nullptr in a parser-only document.
    [[nodiscard]] TControlDocument* ControlDocument() const;

private:
    bool FFocused = false;
    bool FClicked = false;
};
