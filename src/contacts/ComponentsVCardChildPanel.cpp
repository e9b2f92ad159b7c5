/*
 * Edits a structured contact value, one memo for each configured component, with one item per memo
 * line. Fields, memos and remembered texts run in parallel by position, whereas a field's
 * Component is the index inside the property's value, and the two numbers can differ. Loading
 * fills the memos and remembers their texts, change detection compares against those, and saving
 * merges the memos back into the property's components.
 */
#include "contacts/ComponentsVCardChildPanel.h"

#include <QPlainTextEdit>

#include "contacts/MemoLines.h"
#include "storage/contacts/VCardProperty.h"
#include "ui/DialogTexts.h"

// The size is read from FFields because aFields has been moved from, which requires FFields to be
// declared before FOldTexts.
TComponentsVCardChildPanel::TComponentsVCardChildPanel(QWidget* aParent, std::vector<TComponentField> aFields,
                                                       bool aShowPref, bool aShowType)
    : TVCardChildPanel(aParent, aShowPref, aShowType), FFields(std::move(aFields)),
      FOldTexts(FFields.size()) {}

void TComponentsVCardChildPanel::CreateControls() {
    TVCardChildPanel::CreateControls();
    for (size_t i = 0; i < FFields.size(); ++i) {
        // Each memo takes two grid rows: field 0 starts at row 2, field 1 at row 4.
        QPlainTextEdit* memo =
            AddMemoRow(2 + 2 * static_cast<int>(i), DialogText(FFields[i].Text, FFields[i].Fallback));
        FMemos.emplace_back(memo);
    }
}

// Looks up by component number, not by position. Null is returned when no field has that component
// or the controls do not exist yet.
QPlainTextEdit* TComponentsVCardChildPanel::ComponentMemo(int32_t aComponent) const {
    for (size_t i = 0; i < FFields.size() && i < FMemos.size(); ++i)
        if (FFields[i].Component == aComponent)
            return FMemos[i];
    return nullptr;
}

QString TComponentsVCardChildPanel::ComponentText(int32_t aComponent) const {
    const QPlainTextEdit* memo = ComponentMemo(aComponent);
    return memo ? memo->toPlainText() : QString();
}

void TComponentsVCardChildPanel::SetComponentText(size_t aField, const QString& aText) {
    if (aField >= FMemos.size() || !FMemos[aField])
        return;
    FMemos[aField]->setPlainText(aText);
    // Read back from the memo because the editor normalises line ends; comparing with the raw text
    // could report a change nobody made.
    FOldTexts[aField] = FMemos[aField]->toPlainText();
}

bool TComponentsVCardChildPanel::HasChanged() const {
    if (TVCardChildPanel::HasChanged())
        return true;
    for (size_t i = 0; i < FMemos.size(); ++i)
        if (FMemos[i] && FMemos[i]->toPlainText() != FOldTexts[i])
            return true;
    return false;
}

void TComponentsVCardChildPanel::LoadFromProperty(const TVCardProperty& aProperty) {
    TVCardChildPanel::LoadFromProperty(aProperty);
    // Components of a quoted-printable value are split after decoding.
    TVCardProperty decoded = aProperty;
    decoded.Value = aProperty.DecodedValue();
    const std::vector<QStringList> components = decoded.Components();
    for (size_t i = 0; i < FFields.size(); ++i) {
        const auto component = static_cast<size_t>(FFields[i].Component);
        // A component the value does not have clears its memo, so no text of an earlier property
        // remains.
        SetComponentText(i, component < components.size() ? MemoLines::FromItems(components[component])
                                                          : QString());
    }
}

void TComponentsVCardChildPanel::WriteValue(TVCardProperty& aProperty) {
    // Starting from the present components keeps those that no field edits.
    std::vector<QStringList> components = aProperty.Components();
    for (size_t i = 0; i < FFields.size(); ++i) {
        const auto component = static_cast<size_t>(FFields[i].Component);
        // A short value is extended with empty components: with 2 present and a field for
        // component 4, it grows to 5.
        if (components.size() <= component)
            components.resize(component + 1);
        components[component] = MemoLines::ToItems(ComponentText(FFields[i].Component));
    }
    aProperty.SetComponents(components);
    aProperty.SetValueParam(TVCardParameter::ValueText);
}

// This also resets the remembered texts, so cleared memos count as unchanged.
void TComponentsVCardChildPanel::ClearValues() {
    for (size_t i = 0; i < FFields.size(); ++i)
        SetComponentText(i, QString());
}
