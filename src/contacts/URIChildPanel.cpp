/*
 * Puts the trimmed text of a one-line row into the property unescaped, setting VALUE=uri first in
 * Address mode; in AddressOrText mode WriteAddressOrText does the whole write, so the final
 * assignment is skipped.
 */
#include "contacts/URIChildPanel.h"

#include "storage/contacts/VCardProperty.h"

TURIChildPanel::TURIChildPanel(QWidget* aParent, const QString& aCaption, bool aShowPref, bool aShowType,
                               TWrite aWrite)
    : TEditVCardChildPanel(aParent, aCaption, aShowPref, aShowType), FWrite(aWrite) {}

void TURIChildPanel::WriteValue(TVCardProperty& aProperty) {
    const QString text = Text().trimmed();
    switch (FWrite) {
    case TWrite::AddressOrText:
        WriteAddressOrText(aProperty, text);
        return;
    case TWrite::Address:
        aProperty.SetValueParam(TVCardParameter::ValueURI);
        break;
    case TWrite::AddressAsIs:
        break;
    }
    aProperty.Value = text;
}
