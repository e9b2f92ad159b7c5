/*
 * Gives forms, buttons, labels and ISINDEX their user-agent rules and carries a button's
 * activation through to the form's submission or reset. Act passes the button's number to
 * SubmitValues, which collects the data of the form's controls, lets FormSubmission turn it into a
 * Get or Post action and hands that to the root document. While the data is collected,
 * IsSuccessful and GetFormDataSet decide which button adds its name and value, and the list's
 * submit flag lets one button at most do so. Button also maps its display and centres its content
 * vertically in a height the page gives.
 */
#include "engine/elements/FormElements.h"

#include <cmath>
#include <memory>

#include "core/FastStringList.h"
#include "core/FormDataSetList.h"
#include "core/URI.h"
#include "engine/css/CSSStylePropertiesManager.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/css/UserAgentRules.h"
#include "engine/css/ValueCodes.h"
#include "engine/dom/HtmlAttributeNames.h"
#include "engine/dom/Style.h"
#include "engine/elements/ControlMetrics.h"
#include "engine/elements/HeadElements.h"
#include "engine/elements/ImageElements.h"
#include "engine/elements/InputElement.h"
#include "engine/elements/LinkElement.h"
#include "engine/layout/ContentExtents.h"
#include "engine/parser/DocumentProcessor.h"

using namespace Qt::StringLiterals;

namespace {

using TProps = TCSSStylePropertiesManager;

constexpr uint8_t DisplayBlock = 1;
constexpr uint8_t DisplayInline = 2;
constexpr uint8_t DisplayInlineBlock = 12;
constexpr uint8_t DisplayNone = 18;
constexpr int32_t Utf8CodePage = 65001;

QString Attribute(const TElement& aElement, int32_t aNumber, const QString& aDefault = {}) {
    QString value;
    // The call's own result is dropped, because callers rely on aDefault for a missing attribute:
    // GetAttrib_METHOD gets "get" that way.
    static_cast<void>(aElement.getAttributeByTagNumber(aNumber, aDefault, value));
    return value;
}

// The code page a form of aElement's document encodes its data in: that of the document's text,
// else the one its control services name, else UTF-8.
int32_t FormCodePage(const TElement& aElement) {
    // The document is asked through two interfaces in turn. One that is not a TDocumentProcessor
    // is treated like one whose text has no known code page, and the control services are tried
    // next.
    const auto* document = dynamic_cast<const TDocumentProcessor*>(aElement.ownerDocument());
    const int32_t codePage = document != nullptr ? document->CodePage() : TDocumentProcessor::NoCodePage;
    if (codePage != TDocumentProcessor::NoCodePage)
        return codePage;
    const auto* host = dynamic_cast<const TControlHost*>(aElement.ownerDocument());
    return host != nullptr ? host->FormCodePage() : Utf8CodePage;
}

// Null when the control stands outside a form; callers have to test for it.
TFORM_Element* FormOf(const TNodeExt& aControl) {
    return dynamic_cast<TFORM_Element*>(aControl.ParentFormNode());
}

} // namespace

TLinkActionInfo FormSubmission(int32_t aMethod, const QString& aAction, const QString& aEncType,
                               const QString& aTarget, const TURI* aBase, const TFormDataSetList& aData,
                               int32_t aCodePage) {
    TLinkActionInfo action;
    // GetAttrib_METHOD gives 0 for a word it does not know. The action then goes back as it was
    // created, and SubmitValues does not pass it on.
    if (aMethod != 1 && aMethod != 2)
        return action;
    TURI address;
    address.SetURI(aAction);
    address.MergeBaseURI(aBase);
    action.Target = aTarget;
    if (aMethod == 1) {
        // Get carries the data in the address itself. With no data the address is left as it is
        // instead of being given an empty query.
        if (aData.Count() > 0)
            address.AddQuery(&aData, aCodePage);
        action.LinkAction = FormLinkAction::Get;
    } else {
        action.LinkAction = FormLinkAction::Post;
        action.ContentType = aEncType;
        // The action needs a list of its own, because the one passed in is a local of SubmitValues
        // and is gone once that returns. The submit flag is set separately after the copy.
        action.FormDataSetList = std::make_unique<TFormDataSetList>();
        action.FormDataSetList->CopyFrom(&aData);
        action.FormDataSetList->SetHasSubmit(aData.HasSubmit());
        action.CodePage = aCodePage;
    }
    // Read only now, so that for Get the address already contains the query.
    action.URI = address.URI();
    return action;
}

// ---- FORM ----

void TFORM_Element::ReadAttributes(TUserAgentRules& aRules) {
    aRules.SelectDir(*this);
    // A form placed straight into a table's structure is not rendered, nor is its content. The
    // cascade finds the rule by its selectors.
    {
        auto rule = std::make_unique<TCSSRule>(static_cast<int32_t>(MediaCode::Initial));
        // One rule with five selectors, each matching a FORM that is a direct child of that table
        // part. A form inside a cell matches none of them and is shown as usual.
        for (const int32_t parent :
             {HtmlTag::TR, HtmlTag::TBODY, HtmlTag::THEAD, HtmlTag::TFOOT, HtmlTag::TABLE})
            TUserAgentRules::AddChildSet(*rule, parent, HtmlTag::FORM, 0);
        rule->Properties.AddDisplay(DisplayNone, true);
        static_cast<void>(aRules.ContentRule(std::move(rule)));
    }
    aRules.Select(*this, aRules.TypeRule(ControlRuleType::Form, [] {
        auto rule = TUserAgentRules::TagRule(HtmlTag::FORM);
        rule->Properties.AddDisplay(DisplayBlock, false);
        return rule;
    }));
    // Loose mode adds a second rule to the first one, which leaves the form a block and puts a
    // margin of one em below it: 16px at a font size of 16px.
    if (aRules.IsDocModeLoose())
        aRules.Select(*this, aRules.TypeRule(ControlRuleType::FormLoose, [] {
            auto rule = TUserAgentRules::TagRule(HtmlTag::FORM);
            rule->Properties.AddMarginBottom(1, UnitCode::Em, false);
            return rule;
        }));
}

TWalkStep TFORM_Element::SearchAnchorNodeSingleNode(const QString& aAnchor, TNode*& aResult) {
    if (IsIgnored())
        return TWalkStep::Skip;
    // Either the id or the name can match, and both are compared as written, so case counts.
    // Finish ends the whole search at the first hit.
    if (CssId() == aAnchor || Attribute(*this, HtmlAttribute::NAME) == aAnchor) {
        aResult = this;
        return TWalkStep::Finish;
    }
    return HandledChildren() ? TWalkStep::Descend : TWalkStep::Skip;
}

void TFORM_Element::CollectValues(int32_t aButtonID, TFormDataSetList& aList) const {
    if (firstChild() == nullptr)
        return;
    // The walk starts at the first child, so the form itself is not asked for data. It works on a
    // variable of its own, since IsSuccessful takes the button's number as a changeable reference.
    int32_t buttonID = aButtonID;
    firstChild()->CollectFormDataSet(aList, buttonID);
}

void TFORM_Element::SubmitValues(int32_t aButtonID) {
    if (firstChild() == nullptr)
        return;
    // The action goes to the root document, which also supplies the base address, while the code
    // page comes from the form's own document. For a form in a frame these can be two documents.
    auto* sink = dynamic_cast<TLinkActionSink*>(RootDocument());
    if (sink == nullptr)
        return;
    TFormDataSetList data;
    CollectValues(aButtonID, data);
    const TLinkActionInfo action =
        FormSubmission(GetAttrib_METHOD(), GetAttrib_ACTION(), GetAttrib_ENCTYPE(), TargetName(),
                       sink->LinkBaseURI(), data, FormCodePage(*this));
    // An unknown method, "put" for instance, ends here without any effect.
    if (action.LinkAction != 0)
        sink->SetLinkAction(action);
}

void TFORM_Element::ResetValues() {
    if (firstChild() != nullptr)
        firstChild()->ResetControls();
}

QString TFORM_Element::GetAttrib_ACTION() const {
    return Attribute(*this, HtmlAttribute::ACTION).trimmed();
}

int32_t TFORM_Element::GetAttrib_METHOD() const {
    // Case and surrounding blanks do not matter: " POST " gives 2.
    const QString method = Attribute(*this, HtmlAttribute::METHOD, u"get"_s).trimmed().toLower();
    if (method == u"get")
        return 1;
    return method == u"post" ? 2 : 0;
}

QString TFORM_Element::GetAttrib_ENCTYPE() const {
    // The word is not checked against the known encodings; whatever the page gives becomes the
    // content type of a Post, in lower case.
    return Attribute(*this, HtmlAttribute::ENCTYPE, u"application/x-www-form-urlencoded"_s)
        .toLower()
        .trimmed();
}
QString TFORM_Element::GetAttrib_ACCEPT() const {
    return Attribute(*this, HtmlAttribute::ACCEPT).trimmed();
}
QString TFORM_Element::GetAttrib_ACCEPTCHARSET() const {
    return Attribute(*this, HtmlAttribute::ACCEPTCHARSET).trimmed();
}
QString TFORM_Element::GetAttrib_TARGET() const {
    return Attribute(*this, HtmlAttribute::TARGET).trimmed();
}
QString TFORM_Element::GetAttrib_NAME() const {
    // Not trimmed, unlike the attributes above. SearchAnchorNodeSingleNode compares the name in
    // the same raw form.
    return Attribute(*this, HtmlAttribute::NAME);
}

QString TFORM_Element::TargetName() const {
    const QString own = GetAttrib_TARGET();
    if (!own.isEmpty())
        return own;
    // The form's own target wins; without one the document's BASE element decides, and without
    // that the result is empty.
    const auto* document = dynamic_cast<const TDocumentProcessor*>(ownerDocument());
    const auto* base =
        document != nullptr ? dynamic_cast<const TBASE_Element*>(document->BASENode()) : nullptr;
    return base != nullptr ? base->TargetName() : QString();
}

// ---- BUTTON ----

void TBUTTON_Element::ReadAttributes(TUserAgentRules& aRules) {
    ReadControlAttributes();
    aRules.SelectDir(*this);
    aRules.Select(*this, aRules.TypeRule(ControlRuleType::Button, [&] {
        auto rule = TUserAgentRules::TagRule(HtmlTag::BUTTON);
        TProps& p = rule->Properties;
        p.AddBackgroundColor(ControlMetrics::ButtonFace, false);
        // The four setters share one signature, so a loop over member pointers gives every side
        // the same style.
        for (const auto& side : {&TProps::AddBorderStyleTop, &TProps::AddBorderStyleRight,
                                 &TProps::AddBorderStyleBottom, &TProps::AddBorderStyleLeft})
            (p.*side)(ControlBorderStyle::Button, false);
        p.AddBorderTopWidth(ControlMetrics::ButtonBorder, UnitCode::Px, false);
        p.AddBorderRightWidth(ControlMetrics::ButtonBorder, UnitCode::Px, false);
        p.AddBorderBottomWidth(ControlMetrics::ButtonBorder, UnitCode::Px, false);
        p.AddBorderLeftWidth(ControlMetrics::ButtonBorder, UnitCode::Px, false);
        p.AddColor(ControlMetrics::DefaultButtonColor, false);
        p.AddDisplay(DisplayInlineBlock, false);
        // A family number of 0 means there is none to set, and the button then keeps the font
        // family it would have without this rule.
        if (const int32_t family = aRules.FontFamily(ControlMetrics::DialogFont); family != 0)
            p.AddFontFamily(family, false);
        p.AddFontSize(0, FontSizeCode::Small, false);
        p.AddFontStyle(1, false);
        p.AddFontWeight(1, false);
        p.AddLineHeight(0, UnitCode::Normal, true);
        const TControlPadding& padding = ControlMetrics::ButtonPadding;
        p.AddPaddingTop(padding.Top, UnitCode::Px, false);
        p.AddPaddingRight(padding.Right, UnitCode::Px, false);
        p.AddPaddingBottom(padding.Bottom, UnitCode::Px, false);
        p.AddPaddingLeft(padding.Left, UnitCode::Px, false);
        p.AddTextAlign(AlignCode::Center, false);
        p.AddTextDecoration(16, false);
        p.AddTextTransform(4, false);
        p.AddWhiteSpace(1, false);
        return rule;
    }));
    // The attribute's presence is what counts, so disabled="false" disables the button too.
    FDisabled = AttributeExistsByTagNumber(HtmlAttribute::DISABLED);
    if (FDisabled)
        aRules.Select(*this, aRules.TypeRule(ControlRuleType::ButtonDisabled, [] {
            auto rule = TUserAgentRules::AttributeRule(HtmlTag::BUTTON, u"disabled"_s, QString(), 1);
            rule->Properties.AddColor(ControlMetrics::GrayText, false);
            return rule;
        }));
    // A button without a type submits. An unknown word gives 0, which Act ignores, so such a
    // button can be pressed but does nothing to the form.
    const QString type = Attribute(*this, HtmlAttribute::TYPE, u"submit"_s).trimmed().toLower();
    FButtonType = type == u"submit"   ? InputType::Submit
                  : type == u"reset"  ? InputType::Reset
                  : type == u"button" ? InputType::Button
                                      : 0;
    FValue = Attribute(*this, HtmlAttribute::VALUE);
}

void TBUTTON_Element::SetSpecifiedDisplayProperties(uint8_t aDisplay) {
    const bool inlineBox = aDisplay == 0 || aDisplay == DisplayInline;
    const bool inlineBlock = aDisplay == DisplayInlineBlock || aDisplay == 17;
    // The specified display keeps inline as it is, with 0 counted as inline; only the computed
    // display below turns it into an inline-block. 17 is inline-table, and the remaining table
    // displays become a block.
    TElementOf::SetSpecifiedDisplayProperties(inlineBox                 ? DisplayInline
                                              : inlineBlock             ? DisplayInlineBlock
                                              : aDisplay == DisplayNone ? DisplayNone
                                                                        : DisplayBlock);
}

void TBUTTON_Element::SetComputedDisplayProperties(uint8_t aDisplay) {
    const bool inlineBlock = aDisplay == DisplayInline || aDisplay == DisplayInlineBlock || aDisplay == 17;
    TElementOf::SetComputedDisplayProperties(inlineBlock               ? DisplayInlineBlock
                                             : aDisplay == DisplayNone ? DisplayNone
                                                                       : DisplayBlock);
    if (Style() == nullptr)
        return;
    TStyle& s = *Style();
    // Cleared after the base class has set the display, as an earlier reset could be overwritten.
    // The button is laid out as a box of its own whatever display the page asked for.
    s.FCo_IsTable = s.FCo_IsTableCell = s.FCo_IsInLineModifier = false;
}

void TBUTTON_Element::SetNodeCoords() {
    auto* first = dynamic_cast<TNodeExt*>(firstChild());
    if (first == nullptr || Style() == nullptr)
        return;
    const TElementStyleInfo& info = StyleInfoOf(*this);
    const TUsedStyleRecord& u = info.Used;
    // Centres the content vertically in a button that is taller than it needs to be. The children
    // are already placed when this runs and are moved as one group; their horizontal positions
    // stay.
    const TComputedStyleRecord& c = info.Computed;
    const auto unset = [](const TDoubleTypeStyle& aValue) {
        return aValue.ValueType == UnitCode::Auto || aValue.ValueType == UnitCode::None ||
               aValue.ValueType == UnitCode::KeywordNone;
    };
    // Without a height of its own the content makes the height.
    if (unset(u.height) && (unset(u.min_height) || std::fabs(u.min_height.Value) < Tolerance) &&
        unset(u.max_height))
        return;
    TBlockMetricsParams metrics;
    TContentExtents::GetBlockMetrics(first, metrics);
    const float top = metrics.TempRect.Top != NotSet ? metrics.TempRect.Top : 0;
    // Without measurable content the bottom lies one above the top, so the inclusive height below
    // comes out as 0.
    const float bottom = metrics.TempRect.Bottom != NotSet ? metrics.TempRect.Bottom : top - 1;
    // The layout height includes the margins, so these go off together with borders and padding:
    // 40 with no margins, borders of 2 and 2 and paddings of 1 and 1 leaves 34.
    const float available = LayoutValues().height - u.margin_top.Value - u.margin_bottom.Value -
                            c.border_top_width.Value - c.border_bottom_width.Value - u.padding_top.Value -
                            u.padding_bottom.Value;
    const float content = bottom - top + 1;
    // Content that fills or overflows the button stays at the top, so that its beginning is not
    // pushed out above the box.
    if (content >= available || std::fabs(available - content) < Tolerance)
        return;
    // An origin's children are placed from its content box, others in the parent's system. A second
    // call finds them in place.
    const float contentTop =
        Style()->FCo_IsCoordSystemOrigin
            ? 0
            : LayoutValues().top + u.margin_top.Value + c.border_top_width.Value + u.padding_top.Value;
    // Half the free space less what the content has already moved. With 34 available and a content
    // of 14 at the content top, the move is 10; on the next call top - contentTop is 10 and the
    // move is 0.
    const float move = (available - content) / 2 - (top - contentTop);
    if (std::fabs(move) >= Tolerance)
        TContentExtents::UpdateTopLeft(first, {0, move});
}

void TBUTTON_Element::Act() {
    // A button outside a form does nothing here, nor does one of type "button" or of an unknown
    // type. The number passed to SubmitValues tells the collection which button was pressed.
    TFORM_Element* form = FormOf(*this);
    if (form == nullptr)
        return;
    if (FButtonType == InputType::Submit)
        form->SubmitValues(InternalID);
    else if (FButtonType == InputType::Reset)
        form->ResetValues();
}

void TBUTTON_Element::OnLeftMouseButtonUp(TShiftState, TIntPoint) {
    if (Clicked())
        Act();
}

void TBUTTON_Element::OnKeyDown(uint16_t CharCode, int32_t, TShiftState) {
    // A key works in two halves: pressing it runs OnClick, and releasing it runs Act, so the click
    // is handled before the form is submitted or reset.
    if (!FDisabled && (CharCode == ControlKey::Enter || CharCode == ControlKey::Space))
        OnClick();
}

void TBUTTON_Element::OnKeyUp(uint16_t CharCode, int32_t, TShiftState) {
    if (!FDisabled && (CharCode == ControlKey::Enter || CharCode == ControlKey::Space))
        Act();
}

bool TBUTTON_Element::IsSuccessful(int32_t& aButtonID) {
    // ClaimsSubmit is asked last, so a disabled, nameless or non-submitting button does not claim
    // the submission. A nameless submit button still submits the form but adds no value of its
    // own.
    return !FDisabled && FButtonType == InputType::Submit && !Name().isEmpty() && ClaimsSubmit(aButtonID);
}

void TBUTTON_Element::GetFormDataSet(TFormDataSetList& aList) {
    // The flag makes the first button that gets here the only one whose name and value are sent.
    // FormSubmission later copies the flag into the list of a Post.
    if (aList.HasSubmit())
        return;
    aList.AddFormDataSet(Name(), FValue, 0);
    aList.SetHasSubmit(true);
}

TWalkStep TBUTTON_Element::UnFocusControlSingleNode(int32_t aID) {
    // Only the button with the given number keeps its focus; the walk goes on so that the others
    // are reached as well.
    if (InternalID != aID)
        SetFocused(false);
    return TWalkStep::Descend;
}

void TBUTTON_Element::GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const {
    TElementOf::GetAllPropertiesAsText(NamesSL, PropertiesSL);
    NamesSL.Add(u"ButtonType"_s);
    PropertiesSL.Add(FButtonType == InputType::Button ? u"button"_s : InputTypeWord(FButtonType));
    // A copy, because replace changes the string in place. Inner quotes are doubled, so it's is
    // written as 'it''s'.
    QString value = FValue;
    NamesSL.Add(u"Value"_s);
    PropertiesSL.Add(u'\'' + value.replace(u'\'', u"''"_s) + u'\'');
    NamesSL.Add(u"Disabled"_s);
    PropertiesSL.Add(FDisabled ? u"True"_s : u"False"_s);
}

QString TBUTTON_Element::GetAttrib_NAME() const {
    return Attribute(*this, HtmlAttribute::NAME);
}
QString TBUTTON_Element::GetAttrib_ACCESSKEY() const {
    return Attribute(*this, HtmlAttribute::ACCESSKEY).trimmed();
}

// ---- LABEL and ISINDEX ----

QString TLABEL_Element::GetAttrib_FOR() const {
    return Attribute(*this, HtmlAttribute::FOR).trimmed();
}
QString TLABEL_Element::GetAttrib_ACCESSKEY() const {
    return Attribute(*this, HtmlAttribute::ACCESSKEY).trimmed();
}

void TISINDEX_Element::ReadAttributes(TUserAgentRules& aRules) {
    // Hidden by its only rule; unlike FORM and BUTTON it does not select a direction rule first.
    aRules.Select(*this, aRules.TypeRule(ControlRuleType::IsIndex, [] {
        auto rule = TUserAgentRules::TagRule(HtmlTag::ISINDEX);
        rule->Properties.AddDisplay(DisplayNone, true);
        return rule;
    }));
}
