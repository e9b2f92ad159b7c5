#pragma once

#include <cstdint>

#include <QString>

#include "core/DocumentRecords.h"
#include "engine/elements/ElementClass.h"

class TFormDataSetList;
class TURI;

// The link actions of a form submission.
namespace FormLinkAction {
inline constexpr int32_t Get = 5;
inline constexpr int32_t Post = 6;
} // namespace FormLinkAction

// What a submission hands its document: the address (with the query for GET), and for POST the
// data set and the encoding type. aBase resolves the action; an empty action is the base itself.
// aMethod 1 GET, 2 POST; any other method gives no action (LinkAction 0).
[[nodiscard]] TLinkActionInfo FormSubmission(int32_t aMethod, const QString& aAction, const QString& aEncType,
                                             const QString& aTarget, const TURI* aBase,
                                             const TFormDataSetList& aData, int32_t aCodePage);

// The FORM element: a block that collects the data of the controls among its descendants and
// submits them as a link action of its document. A form that is a direct child of a table, a
// table section or a row is not rendered.
class TFORM_Element final : public TElementOf<TFORM_Element, HtmlTag::FORM> {
public:
    using TElementOf::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    TWalkStep SearchAnchorNodeSingleNode(const QString& aAnchor, TNode*& aResult) override;

    // Collects the data set, aButtonID being the internal id of the control that started the
    // submission (-1 for none), and hands the submission to the root document.
    void SubmitValues(int32_t aButtonID);
    // The data set a submission started by aButtonID would send.
    void CollectValues(int32_t aButtonID, TFormDataSetList& aList) const;
    // Every control of the form back to its initial state.
    void ResetValues();

    [[nodiscard]] QString GetAttrib_ACTION() const;
    // 1 get (also when missing), 2 post, 0 anything else.
    [[nodiscard]] int32_t GetAttrib_METHOD() const;
    [[nodiscard]] QString GetAttrib_ENCTYPE() const;
    [[nodiscard]] QString GetAttrib_ACCEPT() const;
    [[nodiscard]] QString GetAttrib_ACCEPTCHARSET() const;
    [[nodiscard]] QString GetAttrib_TARGET() const;
    [[nodiscard]] QString GetAttrib_NAME() const;
    // The target, else the BASE element's.
    [[nodiscard]] QString TargetName() const;
};

// The BUTTON element: a button whose content is laid out inside it as a block, submitting or
// resetting its form like the button inputs.
class TBUTTON_Element final : public TElementOf<TBUTTON_Element, HtmlTag::BUTTON, TControlElement> {
public:
    using TElementOf::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    void SetSpecifiedDisplayProperties(uint8_t aDisplay) override;
    void SetComputedDisplayProperties(uint8_t aDisplay) override;
    [[nodiscard]] bool IsReplacedNode() const override { return true; }
    [[nodiscard]] bool IsInlineBlockElement() const override { return true; }
    [[nodiscard]] bool IsExtendedWidth() const override { return true; }
    [[nodiscard]] bool Disabled() const override { return FDisabled; }
    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;
    // The button face while the page keeps its borders, else its CSS box; its content is painted
    // by the stacking lists.
    bool Draw(TBoxPaint& aPaint) override;
    // Once its height is known, a button whose height the page sets centres its content in it.
    void SetNodeCoords() override;

    void OnLeftMouseButtonUp(TShiftState ShiftState, TIntPoint aViewportPt) override;
    void OnKeyDown(uint16_t CharCode, int32_t RepeatCount, TShiftState ShiftState) override;
    void OnKeyUp(uint16_t CharCode, int32_t RepeatCount, TShiftState ShiftState) override;
    [[nodiscard]] bool IsSuccessful(int32_t& aButtonID) override;
    void GetFormDataSet(TFormDataSetList& aList) override;
    TWalkStep UnFocusControlSingleNode(int32_t aID) override;

    // 5 submit (also when missing), 6 reset, 10 button, 0 anything else.
    [[nodiscard]] uint8_t ButtonType() const { return FButtonType; }
    [[nodiscard]] const QString& Value() const { return FValue; }
    [[nodiscard]] QString GetAttrib_NAME() const;
    [[nodiscard]] QString GetAttrib_ACCESSKEY() const;

private:
    void Act();

    QString FValue;
    uint8_t FButtonType = 0;
    bool FDisabled = false;
};

// LABEL: an ordinary in-flow element; it neither takes the focus nor hands clicks to its control.
class TLABEL_Element final : public TElementOf<TLABEL_Element, HtmlTag::LABEL> {
public:
    using TElementOf::TElementOf;
    [[nodiscard]] QString GetAttrib_FOR() const;
    [[nodiscard]] QString GetAttrib_ACCESSKEY() const;
};

// ISINDEX: never rendered, whatever the page's rules say; the engine offers no search prompt.
class TISINDEX_Element final : public TElementOf<TISINDEX_Element, HtmlTag::ISINDEX> {
public:
    using TElementOf::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    [[nodiscard]] bool IsReplacedNode() const override { return true; }
    [[nodiscard]] bool HandledChildren() const override { return false; }
    [[nodiscard]] bool EmptyNode() const override { return true; }
    [[nodiscard]] bool IsGenericBlockElement() const override { return true; }
};
