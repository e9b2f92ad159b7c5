#include "contacts/EditVCardChildPanel.h"

#include <QLineEdit>
#include <QUrl>

#include "storage/contacts/VCardProperty.h"
#include "storage/contacts/VCardValue.h"

TEditVCardChildPanel::TEditVCardChildPanel(QWidget* aParent, const QString& aCaption, bool aShowPref,
                                           bool aShowType)
    : TVCardChildPanel(aParent, aShowPref, aShowType), FCaption(aCaption) {}

void TEditVCardChildPanel::CreateControls() {
    TVCardChildPanel::CreateControls();
    FTextEdt = AddEditRow(2, FCaption);
}

QString TEditVCardChildPanel::Text() const {
    return FTextEdt ? FTextEdt->text() : QString();
}

void TEditVCardChildPanel::SetText(const QString& aText) {
    if (!FTextEdt)
        return;
    FTextEdt->setText(aText);
    FOldText = FTextEdt->text();
}

bool TEditVCardChildPanel::HasChanged() const {
    return TVCardChildPanel::HasChanged() || Text() != FOldText;
}

void TEditVCardChildPanel::LoadFromProperty(const TVCardProperty& aProperty) {
    TVCardChildPanel::LoadFromProperty(aProperty);
    SetText(aProperty.TextValue() ? aProperty.UnEscapedValue() : aProperty.URI());
}

void TEditVCardChildPanel::WriteValue(TVCardProperty& aProperty) {
    if (aProperty.TextValue()) {
        aProperty.Value =
            VCardValue::EscapeValueLines(Text().remove(QLatin1Char('\r')).split(QLatin1Char('\n')));
        aProperty.SetValueParam(TVCardParameter::ValueText);
    } else
        aProperty.SetURI(Text().trimmed());
}

void TEditVCardChildPanel::ClearValues() {
    SetText(QString());
}

void TEditVCardChildPanel::WriteAddressOrText(TVCardProperty& aProperty, const QString& aText,
                                              const QString& aScheme) {
    const QUrl address(aText, QUrl::StrictMode);
    const bool schemeFits = aScheme.isEmpty() ? !address.scheme().isEmpty()
                                              : address.scheme().compare(aScheme, Qt::CaseInsensitive) == 0;
    if (address.isValid() && schemeFits && !address.path().isEmpty()) {
        aProperty.SetValueParam(TVCardParameter::ValueURI);
        aProperty.Value = aText;
    } else {
        aProperty.SetValueParam(TVCardParameter::ValueText);
        aProperty.Value = VCardValue::EscapeValue(aText);
    }
}
