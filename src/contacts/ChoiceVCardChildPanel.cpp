/*
 * Edits a contact property whose value is one entry of a fixed list, optionally with a comment.
 * The position in the combo box is itself the number exchanged with the property, so loading
 * selects an index and saving passes the current index back. Subclasses supply the list and
 * translate to and from the property, while the base class builds the controls and detects changes
 * against the values last set.
 */
#include "contacts/ChoiceVCardChildPanel.h"

#include "storage/contacts/VCardProperty.h"
#include "storage/contacts/VCardValue.h"
#include "ui/DialogTexts.h"

// The two false arguments leave out the preference and type parts of the base panel.
TChoiceVCardChildPanel::TChoiceVCardChildPanel(QWidget* aParent, TChoice aCaption,
                                               std::vector<TChoice> aChoices, bool aWithComment)
    : TVCardChildPanel(aParent, false, false), FCaption(aCaption), FChoices(std::move(aChoices)),
      FWithComment(aWithComment) {}

void TChoiceVCardChildPanel::CreateControls() {
    TVCardChildPanel::CreateControls();
    const QString caption = DialogText(FCaption.Text, FCaption.Fallback);
    AddLabel(2, caption);
    FValueCb = new QComboBox(this);
    FValueCb->setObjectName(caption);
    for (const TChoice& choice : FChoices)
        FValueCb->addItem(DialogText(choice.Text, choice.Fallback));
    FValueCb->resize(300, FValueCb->sizeHint().height());
    PlaceValueControl(FValueCb, 2);
    // Connected only after the list is filled, because adding the first item already changes the
    // current index and would be reported as an edit.
    QObject::connect(FValueCb, &QComboBox::currentIndexChanged, this, [this] { NotifyChanged(); });
    if (FWithComment)
        FCommentsEdt = AddEditRow(3, DialogText(693, "Comments"));
}

// The old values are read back from the controls, not taken from the arguments. An index outside
// the list ends up as -1 and is remembered as such, so it does not look like a change by the user.
void TChoiceVCardChildPanel::SetValues(int32_t aChoice, const QString& aComment) {
    if (FValueCb) {
        FValueCb->setCurrentIndex(aChoice);
        FOldChoice = FValueCb->currentIndex();
    }
    if (FCommentsEdt) {
        FCommentsEdt->setText(aComment);
        FOldComment = FCommentsEdt->text();
    }
}

// Without a comment edit both comment strings stay empty, so only the index counts.
bool TChoiceVCardChildPanel::HasChanged() const {
    return TVCardChildPanel::HasChanged() || Choice() != FOldChoice || Comment() != FOldComment;
}

void TChoiceVCardChildPanel::ClearValues() {
    SetValues(0, QString());
}

// The order of the entries is the stored meaning: "Male" is 1 and "Female" is 2. Reordering or
// inserting entries would change what existing values show and what is saved.
TVCardChildPanel_GENDER::TVCardChildPanel_GENDER(QWidget* aParent)
    : TChoiceVCardChildPanel(aParent, {1005, "Gender"},
                             {{523, "Undefined"},
                              {524, "Male"},
                              {525, "Female"},
                              {526, "Other"},
                              {527, "Not applicable"},
                              {528, "Unknown"}},
                             true) {}

void TVCardChildPanel_GENDER::LoadFromProperty(const TVCardProperty& aProperty) {
    TChoiceVCardChildPanel::LoadFromProperty(aProperty);
    QStringList lines;
    static_cast<void>(VCardValue::UnescapeValue(aProperty.GenderText(), lines));
    // The edit has a single line, so the unescaped items "a" and "b" are shown as "a b".
    SetValues(aProperty.Gender(), lines.join(QLatin1Char(' ')));
}

void TVCardChildPanel_GENDER::WriteValue(TVCardProperty& aProperty) {
    // The comment is escaped here because loading unescapes it; the two must stay paired.
    aProperty.SetGender(Choice(), VCardValue::EscapeValue(Comment()));
    aProperty.SetValueParam(TVCardParameter::ValueText);
}

// As with the gender, the position is the stored number, so "Group" is 2 and new entries belong at
// the end.
TVCardChildPanel_KIND::TVCardChildPanel_KIND(QWidget* aParent)
    : TChoiceVCardChildPanel(aParent, {990, "Kind"},
                             {{489, "Undefined"},
                              {533, "individual"},
                              {534, "Group"},
                              {535, "Organization"},
                              {536, "Location"},
                              {537, "Application"}},
                             false) {}

void TVCardChildPanel_KIND::LoadFromProperty(const TVCardProperty& aProperty) {
    TChoiceVCardChildPanel::LoadFromProperty(aProperty);
    SetValues(aProperty.Kind(), QString());
}

void TVCardChildPanel_KIND::WriteValue(TVCardProperty& aProperty) {
    aProperty.SetKind(Choice());
    aProperty.SetValueParam(TVCardParameter::ValueText);
}
