/*
 * Edits a property whose value is itself a language, picked from the same table as the Language
 * list of the base class. The list's index stands for the value: loading looks the stored code up,
 * and writing turns the index back into a code. Row 0 stands for no language.
 */
#include "contacts/VCardChildPanel_LANG.h"

#include "core/LanguageCodeList.h"
#include "storage/contacts/VCardProperty.h"
#include "ui/DialogTexts.h"

namespace {

constexpr int32_t ValueLanguageTag = 12;

} // namespace

TVCardChildPanel_LANG::TVCardChildPanel_LANG(QWidget* aParent) : TVCardChildPanel(aParent, true, true) {}

void TVCardChildPanel_LANG::CreateControls() {
    TVCardChildPanel::CreateControls();
    const QString caption = DialogText(692, "Language");
    AddLabel(2, caption);
    FValueCb = new QComboBox(this);
    FValueCb->setObjectName(caption);
    QStringList descriptions;
    if (LanguageTable().GetAllLanguageDescriptions(&descriptions))
        FValueCb->addItems(descriptions);
    FValueCb->resize(300, FValueCb->sizeHint().height());
    FValueCb->setCurrentIndex(0);
    // Registers the list as a value control, so the base class stretches it and can give it the
    // focus.
    PlaceValueControl(FValueCb, 2);
    QObject::connect(FValueCb, &QComboBox::currentIndexChanged, this, [this] { NotifyChanged(); });
}

void TVCardChildPanel_LANG::SetValueIndex(int32_t aIndex) {
    if (!FValueCb)
        return;
    FValueCb->setCurrentIndex(aIndex);
    FOldIndex = FValueCb->currentIndex();
}

bool TVCardChildPanel_LANG::HasChanged() const {
    return TVCardChildPanel::HasChanged() || ValueIndex() != FOldIndex;
}

void TVCardChildPanel_LANG::LoadFromProperty(const TVCardProperty& aProperty) {
    TVCardChildPanel::LoadFromProperty(aProperty);
    const int32_t index = LanguageTable().SearchLanguageCode(aProperty.UnEscapedValue(), true);
    // A code that is not found is shown as row 0, as an empty value is.
    SetValueIndex(index > 0 ? index : 0);
}

void TVCardChildPanel_LANG::WriteValue(TVCardProperty& aProperty) {
    // A language the list does not show stays as stored until another is picked.
    if (ValueIndex() == FOldIndex && FOldIndex == 0 && !aProperty.Value.trimmed().isEmpty())
        return;
    // Going from a listed language to row 0 empties the value.
    aProperty.Value = ValueIndex() > 0 ? LanguageTable().GetLanguageCode(ValueIndex()) : QString();
    aProperty.SetValueParam(ValueLanguageTag);
}

void TVCardChildPanel_LANG::ClearValues() {
    SetValueIndex(0);
}
