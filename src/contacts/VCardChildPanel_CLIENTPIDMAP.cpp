/*
 * Edits one CLIENTPIDMAP entry as two text fields, the number and the URI, without preference or
 * TYPE controls. Loading splits the stored value at its first semicolon and writing joins the two
 * again. Both directions do nothing to the value when the property has another code.
 */
#include "contacts/VCardChildPanel_CLIENTPIDMAP.h"

#include <QLineEdit>

#include "storage/contacts/VCardProperty.h"
#include "storage/contacts/VCardValue.h"
#include "ui/DialogTexts.h"

TVCardChildPanel_CLIENTPIDMAP::TVCardChildPanel_CLIENTPIDMAP(QWidget* aParent)
    : TVCardChildPanel(aParent, false, false) {}

void TVCardChildPanel_CLIENTPIDMAP::CreateControls() {
    TVCardChildPanel::CreateControls();
    FPIDEdt = AddEditRow(2, DialogText(984, "PID source identifier"));
    FURIEdt = AddEditRow(3, DialogText(119, "URI"));
}

QString TVCardChildPanel_CLIENTPIDMAP::PID() const {
    return FPIDEdt ? FPIDEdt->text() : QString();
}

QString TVCardChildPanel_CLIENTPIDMAP::URI() const {
    return FURIEdt ? FURIEdt->text() : QString();
}

void TVCardChildPanel_CLIENTPIDMAP::SetPID(const QString& aPID) {
    if (!FPIDEdt)
        return;
    FPIDEdt->setText(aPID);
    FOldPID = FPIDEdt->text();
}

void TVCardChildPanel_CLIENTPIDMAP::SetURI(const QString& aURI) {
    if (!FURIEdt)
        return;
    FURIEdt->setText(aURI);
    FOldURI = FURIEdt->text();
}

bool TVCardChildPanel_CLIENTPIDMAP::HasChanged() const {
    return TVCardChildPanel::HasChanged() || PID() != FOldPID || URI() != FOldURI;
}

void TVCardChildPanel_CLIENTPIDMAP::LoadFromProperty(const TVCardProperty& aProperty) {
    TVCardChildPanel::LoadFromProperty(aProperty);
    if (aProperty.Code != VCardPropertyList::ClientPIDMap)
        return;
    // Only the first piece is the number; the rest is joined again, so "1;urn:a;b" gives "1" and
    // "urn:a;b".
    QStringList pieces = VCardValue::SplitValue(aProperty.DecodedValue(), QLatin1Char(';'));
    bool ok = false;
    const int32_t pid = pieces.takeFirst().trimmed().toInt(&ok);
    // The number is shown in plain form, " 01" as "1", and text that is no number as an empty
    // field. SetPID remembers that form, so the clean-up alone does not count as a change.
    SetPID(ok ? QString::number(pid) : QString());
    SetURI(pieces.join(QLatin1Char(';')).trimmed());
}

void TVCardChildPanel_CLIENTPIDMAP::WriteValue(TVCardProperty& aProperty) {
    if (aProperty.Code != VCardPropertyList::ClientPIDMap)
        return;
    bool ok = false;
    const int32_t pid = PID().trimmed().toInt(&ok);
    // A map entry numbered 0 or less says nothing and would be dropped from the card.
    if (!ok || pid < 1)
        return;
    aProperty.Value = QString::number(pid) + QLatin1Char(';') + URI().trimmed();
}

void TVCardChildPanel_CLIENTPIDMAP::ClearValues() {
    SetPID(QString());
    SetURI(QString());
}
