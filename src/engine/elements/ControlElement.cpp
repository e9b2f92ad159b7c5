/*
 * Keeps the name, tab index, focus and pressed state of form controls, and reaches the document's
 * services through Host, which may answer null. The state setters return early when nothing
 * changes; otherwise they store the value and ask for a redraw. Taking the focus involves the
 * whole document: SetFocused asks it to unfocus the rest, and UnFocusControlSingleNode is a
 * control's share of that. A form submission hands its button ID on by reference, so a claim made
 * by one control is seen by the next.
 */
#include "engine/elements/ControlElement.h"

#include "core/FastStringList.h"
#include "engine/dom/HtmlAttributeNames.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int32_t MaxTabIndex = 32767;

} // namespace

QString TControlHost::DefaultButtonLabel(uint8_t aInputType) const {
    if (aInputType == 5)
        return u"Submit"_s;
    return aInputType == 6 ? u"Reset"_s : QString();
}

int32_t TControlElement::ReadTabIndex(const QString& aText) {
    // At most nine digits pass, so the sum below can't overflow. "40000" becomes 32767; "-1" gives
    // 0, as a sign is no digit.
    if (aText.isEmpty() || aText.size() >= 10)
        return 0;
    int32_t value = 0;
    for (const QChar c : aText) {
        if (c < u'0' || c > u'9')
            return 0;
        value = value * 10 + (c.unicode() - u'0');
    }
    return std::min(value, MaxTabIndex);
}

void TControlElement::ReadControlAttributes() {
    QString value;
    static_cast<void>(getAttributeByTagNumber(HtmlAttribute::NAME, QString(), value));
    FName = value.trimmed();
    // Emptied so that a name such as "7" can't be taken for the tab index if the second lookup
    // writes nothing.
    value.clear();
    static_cast<void>(getAttributeByTagNumber(HtmlAttribute::TABINDEX, QString(), value));
    FTabIndex = ReadTabIndex(value);
}

TControlHost* TControlElement::Host() const {
    return dynamic_cast<TControlHost*>(ownerDocument());
}

bool TControlElement::UseThemes() const {
    const TControlHost* host = Host();
    return host == nullptr || host->UseThemes();
}

void TControlElement::Redraw() {
    TControlHost* host = Host();
    if (host != nullptr && !host->IsPrinting())
        host->RedrawControl(*this);
}

void TControlElement::SetFocused(bool aValue) {
    if (aValue == FFocused)
        return;
    // Stored before the document and host are called, so a nested call with the same value returns
    // at once.
    FFocused = aValue;
    if (aValue) {
        // One control of a document has the focus: every other one leaves it first.
        if (TNode* document = ownerDocument(); document != nullptr)
            document->UnFocusControl(InternalID);
        if (TControlHost* host = Host(); host != nullptr)
            host->SetFocusedControl(this);
        OnEnter();
    } else {
        OnExit();
    }
    Redraw();
}

void TControlElement::SetClicked(bool aValue) {
    if (aValue == FClicked)
        return;
    FClicked = aValue;
    Redraw();
}

void TControlElement::OnClick() {
    if (!Disabled())
        SetClicked(true);
}

void TControlElement::OnExit() {
    SetClicked(false);
}

void TControlElement::OnLeftMouseButtonDown(TShiftState, TIntPoint) {
    if (Disabled())
        return;
    OnClick();
    SetFocused(true);
}

bool TControlElement::ClaimsSubmit(int32_t& aButtonID) const {
    // -1 means no button started the submission: the first control to ask takes it and writes
    // SubmitClaimed, so a second one gets false. With 12, the control whose InternalID is 12 gets
    // true.
    if (aButtonID == -1) {
        aButtonID = SubmitClaimed;
        return true;
    }
    return aButtonID != SubmitClaimed && aButtonID == InternalID;
}

TWalkStep TControlElement::UnFocusControlSingleNode(int32_t aID) {
    if (InternalID != aID)
        SetFocused(false);
    return TElement::UnFocusControlSingleNode(aID);
}

TWalkStep TControlElement::UnClickSingleNode() {
    SetClicked(false);
    return TWalkStep::Descend;
}

TWalkStep TControlElement::CollectFormDataSetSingleNode(TFormDataSetList& aFormDataSetList,
                                                        int32_t& aButtonID) {
    // Asked once per control, since the answer may claim the submission by changing aButtonID.
    if (IsSuccessful(aButtonID))
        GetFormDataSet(aFormDataSetList);
    return HandledChildren() ? TWalkStep::Descend : TWalkStep::Skip;
}

TWalkStep TControlElement::GetSelectionSingleNode(QString& aRsltSelText) {
    if (HasSelectedText())
        aRsltSelText += SelectedText();
    return TElement::GetSelectionSingleNode(aRsltSelText);
}

void TControlElement::GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const {
    TElement::GetAllPropertiesAsText(NamesSL, PropertiesSL);
    NamesSL.Add(u"Name"_s);
    PropertiesSL.Add(FName);
    NamesSL.Add(u"TabIndex"_s);
    PropertiesSL.Add(QString::number(FTabIndex));
    NamesSL.Add(u"Focused"_s);
    PropertiesSL.Add(FFocused ? u"True"_s : u"False"_s);
}
