#include "contacts/DateVCardChildPanel.h"

#include "storage/contacts/VCardProperty.h"
#include "storage/contacts/VCardValue.h"
#include "ui/DialogTexts.h"

namespace {

// The first date the picker offers stands for "no date".
const QDate NoDate(1800, 1, 1);

} // namespace

TDateVCardChildPanel::TDateVCardChildPanel(QWidget* aParent) : TVCardChildPanel(aParent, false, false) {}

void TDateVCardChildPanel::CreateControls() {
    TVCardChildPanel::CreateControls();
    const QString caption = DialogText(99, "Date");
    AddLabel(2, caption);
    FDateEdt = new QDateEdit(this);
    FDateEdt->setObjectName(caption);
    FDateEdt->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    FDateEdt->setMinimumDate(NoDate);
    FDateEdt->setSpecialValueText(QStringLiteral("\u2014"));
    FDateEdt->setCalendarPopup(true);
    FDateEdt->setDate(NoDate);
    FDateEdt->resize(300, FDateEdt->sizeHint().height());
    PlaceValueControl(FDateEdt, 2);
    QObject::connect(FDateEdt, &QDateEdit::dateChanged, this, [this] { NotifyChanged(); });
    FCommentsEdt = AddEditRow(3, DialogText(693, "Comments"));
}

QDate TDateVCardChildPanel::Date() const {
    return FDateEdt && FDateEdt->date() != NoDate ? FDateEdt->date() : QDate();
}

void TDateVCardChildPanel::SetDate(const QDate& aDate) {
    if (FDateEdt)
        FDateEdt->setDate(aDate.isValid() ? aDate : NoDate);
}

void TDateVCardChildPanel::SetValues(const QDate& aDate, const QString& aComments) {
    SetDate(aDate);
    FOldDate = Date();
    if (FCommentsEdt) {
        FCommentsEdt->setText(aComments);
        FOldComments = FCommentsEdt->text();
    }
}

bool TDateVCardChildPanel::HasChanged() const {
    return TVCardChildPanel::HasChanged() || Date() != FOldDate || Comments() != FOldComments;
}

void TDateVCardChildPanel::LoadFromProperty(const TVCardProperty& aProperty) {
    TVCardChildPanel::LoadFromProperty(aProperty);
    if (aProperty.ValueParam() == TVCardParameter::ValueText) {
        SetValues(QDate(), aProperty.UnEscapedValue());
        return;
    }
    const TDetailedDateTime when = aProperty.DetailedDateTime();
    SetValues(when.CompleteDate() ? QDate(when.Year, when.Month, when.Day) : QDate(), QString());
}

void TDateVCardChildPanel::WriteValue(TVCardProperty& aProperty) {
    const QDate date = Date();
    if (!date.isValid() && !Comments().trimmed().isEmpty()) {
        aProperty.SetValueParam(TVCardParameter::ValueText);
        aProperty.Value = VCardValue::EscapeValue(Comments().trimmed());
        return;
    }
    // A date alone, in the basic form of 4.0.
    aProperty.RemoveParameter(VCardParameterList::Value);
    aProperty.Value = date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : QString();
}

void TDateVCardChildPanel::ClearValues() {
    SetValues(QDate(), QString());
}
