#include "engine/elements/ControlElement.h"

#include "engine/css/ValueParsers.h"
#include "engine/dom/HtmlAttributeNames.h"

QString TControlElement::Name() const {
    QString value;
    static_cast<void>(getAttributeByTagNumber(HtmlAttribute::NAME, QString(), value));
    return value.trimmed();
}

int32_t TControlElement::TabIndex() const {
    QString value;
    static_cast<void>(getAttributeByTagNumber(HtmlAttribute::TABINDEX, QStringLiteral("0"), value));
    return StrToIntRange(value.trimmed(), 0, 0, 0x7FFF);
}

TControlDocument* TControlElement::ControlDocument() const {
    return dynamic_cast<TControlDocument*>(RootDocument());
}

void TControlElement::SetFocused(bool aValue) {
    if (FFocused == aValue)
        return;
    FFocused = aValue;
    TControlDocument* document = ControlDocument();
    if (aValue) {
        if (document != nullptr)
            document->ControlFocused(*this);
        OnEnter();
    } else {
        if (document != nullptr)
            document->ControlUnfocused(*this);
        OnExit();
    }
    if (document != nullptr)
        document->RedrawNode(*this);
}

void TControlElement::SetClicked(bool aValue) {
    if (FClicked == aValue)
        return;
    FClicked = aValue;
    if (TControlDocument* document = ControlDocument())
        document->RedrawNode(*this);
}

void TControlElement::OnClick() {
    if (!Disabled())
        SetClicked(true);
}

void TControlElement::OnExit() {
    SetClicked(false);
}

void TControlElement::OnLeftMouseButtonDown(TShiftState /*aShiftState*/, TIntPoint /*aViewportPt*/) {
    if (Disabled())
        return;
    OnClick();
    SetFocused(true);
}

TWalkStep TControlElement::UnFocusControlSingleNode(int32_t aID) {
    if (InternalID != aID)
        SetFocused(false);
    return TElement::UnFocusControlSingleNode(aID);
}

TWalkStep TControlElement::UnClickSingleNode() {
    SetClicked(false);
    return TElement::UnClickSingleNode();
}
