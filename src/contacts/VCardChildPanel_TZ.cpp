/*
 * Edits one time zone value through two controls, a text field and an offset picker, where text
 * that is not blank wins. Loading sends a value that is wholly an offset to the picker and empties
 * the field; otherwise the picker goes to zero. Writing makes the same choice in reverse.
 */
#include "contacts/VCardChildPanel_TZ.h"

#include "contacts/TimeZonePicker.h"
#include "storage/contacts/DetailedDateTime.h"
#include "storage/contacts/VCardProperty.h"
#include "ui/DialogTexts.h"

namespace {

bool HoldsOffset(const TVCardProperty& aProperty, int32_t& aMinutes) {
    TDetailedDateTime offset;
    qsizetype at = 0;
    // The offset must fill the whole trimmed value: with anything left over it counts as text, and
    // aMinutes stays untouched.
    const QString value = aProperty.Value.trimmed();
    if (value.isEmpty() || !offset.ParseOffset(value, at) || at != value.size())
        return false;
    aMinutes = offset.Offset();
    return true;
}

} // namespace

TVCardChildPanel_TZ::TVCardChildPanel_TZ(QWidget* aParent)
    : TEditVCardChildPanel(aParent, DialogText(1003, "Comment / URI"), true, true) {}

void TVCardChildPanel_TZ::CreateControls() {
    TEditVCardChildPanel::CreateControls();
    FTimeZonePkr = AddTimeZoneRow(3, DialogText(981, "Time zone"));
}

void TVCardChildPanel_TZ::SetOffset(int32_t aMinutes) {
    // The picker and the mark HasChanged compares it with are set together, so a freshly loaded
    // offset is no change.
    ShowLoadedOffset(FTimeZonePkr, aMinutes);
    FOldOffset = aMinutes;
}

bool TVCardChildPanel_TZ::HasChanged() const {
    return TEditVCardChildPanel::HasChanged() || (FTimeZonePkr && FTimeZonePkr->Offset() != FOldOffset);
}

void TVCardChildPanel_TZ::LoadFromProperty(const TVCardProperty& aProperty) {
    TEditVCardChildPanel::LoadFromProperty(aProperty);
    int32_t minutes = 0;
    if (HoldsOffset(aProperty, minutes)) {
        SetText(QString());
        SetOffset(minutes);
    } else
        SetOffset(0);
}

void TVCardChildPanel_TZ::WriteValue(TVCardProperty& aProperty) {
    const QString text = Text().trimmed();
    // Blank text writes an offset even when the picker stands at zero or is gone.
    if (text.isEmpty()) {
        TDetailedDateTime offset;
        offset.SetOffset(FTimeZonePkr ? FTimeZonePkr->Offset() : 0);
        aProperty.SetValueParam(TVCardParameter::ValueUTCOffset);
        aProperty.Value = offset.AsOffsetString2();
        return;
    }
    WriteAddressOrText(aProperty, text);
}

void TVCardChildPanel_TZ::ClearValues() {
    TEditVCardChildPanel::ClearValues();
    SetOffset(0);
}
