#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

#include "engine/elements/ElementClass.h"

class TBoxPaint;
class TSELECT_Element;
class TOPTION_Element;
class TUserAgentRules;

// A node of the option tree a drop-down hands its host for the menu: the SELECT at the root, its
// groups and options below. A parent owns its children.
class TComboBoxItem {
public:
    TComboBoxItem(const QString& aCaption, uint32_t aInternalID, uint32_t aDocID, bool aEnabled,
                  bool aChecked)
        : FCaption(aCaption), FInternalID(aInternalID), FDocID(aDocID), FEnabled(aEnabled),
          FChecked(aChecked) {}
    TComboBoxItem(const TComboBoxItem&) = delete;
    TComboBoxItem& operator=(const TComboBoxItem&) = delete;

    TComboBoxItem* appendChild(std::unique_ptr<TComboBoxItem> aChild);
    [[nodiscard]] const std::vector<std::unique_ptr<TComboBoxItem>>& Children() const { return FChildren; }
    [[nodiscard]] TComboBoxItem* ParentItem() const { return FParentItem; }
    // The node id of the SELECT the item belongs to: the root's id.
    [[nodiscard]] uint32_t SelectID() const;

    QString FCaption;
    uint32_t FInternalID;
    uint32_t FDocID;
    bool FEnabled;
    bool FChecked;

private:
    TComboBoxItem* FParentItem = nullptr;
    std::vector<std::unique_ptr<TComboBoxItem>> FChildren;
};

// The option a user picked in a drop-down SELECT's menu: the document that holds the SELECT, the
// SELECT's node id and the option's.
struct TDropDownChoice {
    uint32_t DocID = 0;
    uint32_t SelectID = 0;
    uint32_t NodeID = 0;
    friend bool operator==(const TDropDownChoice&, const TDropDownChoice&) = default;
};

// The choice as the answer message to the document's engine thread carries it: 21 bits of document
// id, 21 of SELECT id (its low 10 bits at the top of lParam), 22 of option id; wider ids are cut.
void PackDropDownChoice(const TDropDownChoice& aChoice, uint32_t& aWParam, uint32_t& aLParam);
[[nodiscard]] TDropDownChoice UnpackDropDownChoice(uint32_t aWParam, uint32_t aLParam);

// The option tree of a drop-down SELECT of document aDocID, in tree order: a group with its own
// items below it, options with their selected state as the check mark. Hidden rows are listed too.
[[nodiscard]] std::unique_ptr<TComboBoxItem> BuildComboBoxTree(const TSELECT_Element& aSelect,
                                                               uint32_t aDocID);

// An OPTION or OPTGROUP: a row of its SELECT, never laid out as a box of its own. It keeps the
// label the row shows and its disabled state.
class TSelectChildElement : public TElement {
public:
    using TElement::TElement;
    [[nodiscard]] const QString& TextString() const { return FTextString; }
    [[nodiscard]] bool Disabled() const override { return FDisabled; }
    [[nodiscard]] QString GetAttrib_LABEL() const;
    // The nearest SELECT above, at any depth; nullptr outside one.
    [[nodiscard]] TSELECT_Element* ParentSelect() const;
    // Paints the row aItemRect of the list box (device pixels) within its content box aContents,
    // clipped to aClip when aIsClipped, and moves aItemRect down one row. False once the row lies
    // below the content box, so that the rows after it need no painting.
    bool DrawItem(TBoxPaint& aPaint, const TIntRect& aContents, const TIntRect& aClip, TIntRect& aItemRect,
                  bool aIsClipped);

protected:
    // "disabled", "dir", the SELECT's row count and the rule of type aRuleType.
    void ReadChildAttributes(TUserAgentRules& aRules, int32_t aRuleType);
    // Transforms and measures the label; the SELECT's text width grows to it (aIndent added).
    void MeasureLabel(float aIndent);

    QString FTextString;
    bool FDisabled = false;
};

class TOPTION_Element final : public TElementOf<TOPTION_Element, HtmlTag::OPTION, TSelectChildElement> {
public:
    using TElementOf::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    TWalkStep ReadExtraAttributesSingleNode() override;
    TWalkStep ResetControlsSingleNode() override;
    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;
    // The "value" with character references decoded, trimmed; empty when absent.
    [[nodiscard]] QString GetAttrib_VALUE() const;
    // What the option submits: its "value" when it has one, else its text.
    [[nodiscard]] QString SubmitValue() const;

    bool FSelected = false;
    bool FInitSelected = false;

private:
    bool FSelectionRead = false;
};

class TOPTGROUP_Element final : public TElementOf<TOPTGROUP_Element, HtmlTag::OPTGROUP, TSelectChildElement> {
public:
    using TElementOf::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    TWalkStep ReadExtraAttributesSingleNode() override;
    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;
};

// A row of a SELECT found by a row search.
struct TSelectRow {
    TOPTION_Element* Option = nullptr; // nullptr for a group's row or none
    int32_t Row = -1;
};

// What the document does for a drop-down: shows the menu of its option tree.
class TDropDownHost {
public:
    virtual ~TDropDownHost() = default;
    // The id of the document, which a drop-down's answer carries back.
    [[nodiscard]] virtual uint32_t DropDownDocID() const = 0;
    // aSelect of document aDocID asks for its menu.
    virtual void ShowDropDown(TSELECT_Element& aSelect, uint32_t aDocID) = 0;

protected:
    TDropDownHost() = default;
};

// The SELECT control: a list box with "multiple" or a "size" above 1, else a drop-down whose
// choices go through a menu of the host window. Its OPTION and OPTGROUP descendants are its rows,
// which it measures, sizes itself from and selects among.
class TSELECT_Element final : public TElementOf<TSELECT_Element, HtmlTag::SELECT, TControlElement> {
public:
    using TElementOf::TElementOf;

    void ReadAttributes(TUserAgentRules& aRules) override;
    TWalkStep ReadExtraAttributesSingleNode() override;
    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;
    [[nodiscard]] bool IsReplacedNode() const override { return true; }
    [[nodiscard]] bool HandledChildren() const override { return false; }
    [[nodiscard]] bool IsExtendedWidth() const override { return true; }
    [[nodiscard]] bool IsInlineBlockElement() const override { return true; }
    [[nodiscard]] bool MustDrawFocus() const override { return false; }
    void SetSpecifiedDisplayProperties(uint8_t aDisplay) override;
    void SetComputedDisplayProperties(uint8_t aDisplay) override;
    [[nodiscard]] bool Disabled() const override { return FDisabled; }
    [[nodiscard]] float TextLineHeight() const override;
    // After its box is placed: the text band's offsets and the baseline of the shown text.
    void CalculateBaseLineOffset(TPrevNodeSet* aPrevNodeSet) override;
    // After the final coordinates: a list box's scroll range.
    void SetNodeCoords() override;
    bool Draw(TBoxPaint& aPaint) override;
    // The themed face: the document's themes while the page keeps the control's borders.
    [[nodiscard]] bool ThemedLook() const;

    [[nodiscard]] bool IsListBox() const { return FMultiple || FSize > 1; }
    [[nodiscard]] bool CanSelectItem() const override { return IsListBox(); }
    [[nodiscard]] bool Multiple() const { return FMultiple; }
    [[nodiscard]] int32_t Size() const { return FSize; }
    [[nodiscard]] int32_t RowCount() const { return FRowCount; }
    [[nodiscard]] float TextWidth() const { return FText_Width; }
    void AddRow() { ++FRowCount; }
    void RaiseTextWidth(float aWidth) { FText_Width = std::max(FText_Width, aWidth); }

    // The range of a list box: anchor and moving end, clamped into the rows when written.
    [[nodiscard]] int32_t SelStart() const { return FSelStart; }
    [[nodiscard]] int32_t SelEnd() const { return FSelEnd; }
    void SetSelStart(int32_t aRow);
    void SetSelEnd(int32_t aRow);
    [[nodiscard]] int32_t SelTop() const { return std::min(FSelStart, FSelEnd); }
    [[nodiscard]] int32_t SelBottom() const { return std::max(FSelStart, FSelEnd); }
    // Rows in one page of the list.
    [[nodiscard]] int32_t ItemsPerPage() const;
    // The first selected option, else the first option; nullptr without options.
    [[nodiscard]] TOPTION_Element* SelectedOption() const;
    [[nodiscard]] bool HasSelectedOptions() const;

    // The shown rows in order: a group's row before its options'.
    [[nodiscard]] std::vector<TSelectChildElement*> ShownRows() const;
    // Offsets of the text band from the content box, CSS pixels.
    [[nodiscard]] float YOffsetTop() const { return y_offset_top; }
    [[nodiscard]] float XOffsetLeft() const { return x_offset_left; }

    // Row searches over the shown rows (a group's row before its options').
    [[nodiscard]] TSelectRow FindOptionRow(int32_t aInternalID) const;
    [[nodiscard]] TSelectRow OptionAtRow(int32_t aRow) const;
    [[nodiscard]] TSelectRow NextOptionAfterRow(int32_t aRow) const;
    // The last option above aRow; succeeds only when aRow is an option's row.
    bool LastOptionBeforeRow(int32_t aRow, TSelectRow& aLast) const;
    [[nodiscard]] TSelectRow FindOptionByFirstChar(QChar aChar, int32_t aRow) const;
    // Selects exactly the options whose rows lie in aTop .. aBottom.
    void SelectRowRange(int32_t aBottom, int32_t aTop);
    // Selects the option with node id aInternalID and no other; nothing when no option of the
    // SELECT has that id (a group's id, say).
    void SetSelectedOption(int32_t aInternalID);

    // Keys, mouse and drop-down.
    void OnKeyDown(uint16_t CharCode, int32_t RepeatCount, TShiftState ShiftState) override;
    void OnKeyUp(uint16_t CharCode, int32_t RepeatCount, TShiftState ShiftState) override;
    // A press in a list box's rows selects the row there; a release on its scroll bar pages it.
    void OnLeftMouseButtonDown(TShiftState ShiftState, TIntPoint aViewportPt) override;
    void OnLeftMouseButtonUp(TShiftState ShiftState, TIntPoint aViewportPt) override;
    // While the button is held on a list box's scroll bar beside the thumb, it pages on.
    bool OnHeldBtn(TIntPoint aViewportPt) override;
    // A press on row aRow of a list box, with the Shift and Ctrl of aShiftState.
    void SelectRowByMouse(int32_t aRow, TShiftState aShiftState);
    // A press at aMouseDownPt (device pixels, aPPIRatio per CSS pixel) inside the list's content box.
    void SetItemSelectionAt(TIntPoint aMouseDownPt, TShiftState aShiftState, float aPPIRatio);
    void ShowDropDown();
    // The row the list scrolls to keep in sight, through its vertical scroll bar.
    void ScrollRowIntoView(int32_t aRow);

    TWalkStep UnFocusControlSingleNode(int32_t aID) override;
    TWalkStep SearchSelectNodeSingleNode(int32_t aInternalID, TNode*& aResult) override;
    [[nodiscard]] bool IsSuccessful(int32_t& aButtonID) override;
    void GetFormDataSet(TFormDataSetList& aList) override;

private:
    // Inline displays make an inline-block, none hides, anything else is a block.
    [[nodiscard]] static uint8_t SelectDisplay(uint8_t aDisplay);
    void ListBoxKeyDown(uint16_t aCode, int32_t aRepeat, TShiftState aShiftState);
    void DropDownKeyDown(uint16_t aCode, int32_t aRepeat);
    // Selects aRow's option as the only one; a list box moves its range there too.
    void MoveTo(const TSelectRow& aRow, bool aListBox);
    void Changed();
    // A range key or click without a range started anchors it at the shown option's row.
    void AnchorAtSelection();
    // The height of the rows' area, CSS pixels.
    [[nodiscard]] float ContentHeight() const;
    // The options the form data set gets: every selected one of a list box; the shown one of a
    // drop-down.
    [[nodiscard]] std::vector<TOPTION_Element*> SubmittedOptions() const;
    // Where the text band lies in the content box, from the placed box.
    void CalculateTextOffsets();
    // The list box's scroll range: its rows against its content box.
    void UpdateListBoxScrollBars();
    void DrawControlBox(TBoxPaint& aPaint, bool aOwnLook);
    void DrawDropDown(TBoxPaint& aPaint);
    void DrawListBox(TBoxPaint& aPaint);

    float y_offset_top = 0;
    float x_offset_left = 0;
    int32_t y_offset_top_abs = 0;
    int32_t x_offset_left_abs = 0;
    float FText_Width = 0;
    int32_t FSize = 0;
    int32_t FRowCount = 0;
    int32_t FSelStart = -1;
    int32_t FSelEnd = -1;
    bool FMultiple = false;
    bool FDisabled = false;
};
