/*
 * Extends the component rows of an address with a label memo, a time zone picker and a position
 * edit, which are stored as parameters of the same property rather than in its value. Each
 * override calls the base class first and then handles these three. Loading remembers what the
 * controls show, and HasChanged compares against that.
 */
#include "contacts/VCardChildPanel_ADR.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "contacts/TimeZonePicker.h"
#include "storage/contacts/VCardProperty.h"
#include "storage/contacts/VCardValue.h"
#include "ui/DialogTexts.h"

// The components of ADR: post office box, extended address, street, locality, region, postal
// code, country; the street comes first on the screen.
TVCardChildPanel_ADR::TVCardChildPanel_ADR(QWidget* aParent)
    : TComponentsVCardChildPanel(aParent,
                                 {{2, 973, "Street address"},
                                  {1, 974, "Extended address"},
                                  {0, 975, "Post Office Box"},
                                  {5, 976, "Postal code"},
                                  {3, 977, "Locality"},
                                  {4, 978, "Region"},
                                  {6, 979, "Country name"}},
                                 true, true) {}

void TVCardChildPanel_ADR::CreateControls() {
    TComponentsVCardChildPanel::CreateControls();
    FLabelMem = AddMemoRow(NextFreeLine(), DialogText(980, "Address label"));
    // The memo covers two lines, hence + 2 for the zone and + 3 for the position.
    FTimeZonePkr = AddTimeZoneRow(NextFreeLine() + 2, DialogText(981, "Time zone"));
    FGeoEdt = AddEditRow(NextFreeLine() + 3, DialogText(982, "Geographical position"));
}

void TVCardChildPanel_ADR::SetLabelAndGeo(const QString& aLabel, const QString& aGeo) {
    if (FLabelMem) {
        FLabelMem->setPlainText(aLabel);
        // Taken from the control, not from aLabel, since the memo may normalize line ends; a
        // loaded label then does not count as an edit.
        FOldLabel = FLabelMem->toPlainText();
    }
    if (FGeoEdt) {
        FGeoEdt->setText(aGeo);
        FOldGeo = FGeoEdt->text();
    }
}

bool TVCardChildPanel_ADR::HasChanged() const {
    return TComponentsVCardChildPanel::HasChanged() || (FLabelMem && FLabelMem->toPlainText() != FOldLabel) ||
           (FGeoEdt && FGeoEdt->text() != FOldGeo) || (FTimeZonePkr && FTimeZonePkr->Offset() != FOldOffset);
}

void TVCardChildPanel_ADR::LoadFromProperty(const TVCardProperty& aProperty) {
    TComponentsVCardChildPanel::LoadFromProperty(aProperty);
    QStringList labelLines;
    static_cast<void>(VCardValue::UnescapeValue(aProperty.LabelParam(), labelLines));
    SetLabelAndGeo(labelLines.join(QLatin1Char('\n')), aProperty.GeoParam());
    FOldZone = ParametersOf(aProperty, VCardParameterList::TZ);
    FOldOffset = aProperty.TZOffsetParam();
    ShowLoadedOffset(FTimeZonePkr, FOldOffset);
}

void TVCardChildPanel_ADR::WriteValue(TVCardProperty& aProperty) {
    TComponentsVCardChildPanel::WriteValue(aProperty);
    QStringList lines = FLabelMem ? FLabelMem->toPlainText().split(QLatin1Char('\n')) : QStringList();
    // Drops blank lines at the end only: "A", "", "B", "" becomes "A", "", "B". An empty memo
    // splits into one empty string, which this loop removes too, so a null string goes to
    // SetLabelParam.
    while (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    aProperty.SetLabelParam(lines.isEmpty() ? QString() : VCardValue::EscapeValueLines(lines));
    aProperty.SetGeoParam(FGeoEdt ? FGeoEdt->text().trimmed() : QString());
    const int32_t offset = FTimeZonePkr ? FTimeZonePkr->Offset() : FOldOffset;
    // Going from 60 to 120 writes the new offset; going back to 60 after that commit restores the
    // loaded TZ parameters, not an offset of 60.
    if (offset != FOldOffset)
        aProperty.SetTZOffsetParam(offset);
    else
        RestoreParameters(aProperty, VCardParameterList::TZ, FOldZone);
}

void TVCardChildPanel_ADR::ClearValues() {
    TComponentsVCardChildPanel::ClearValues();
    SetLabelAndGeo(QString(), QString());
    FOldZone.clear();
    FOldOffset = 0;
    ShowLoadedOffset(FTimeZonePkr, 0);
}
