#include "contacts/VCardChildPanel_TEL.h"

#include <QCheckBox>
#include <QUrl>

#include "storage/contacts/VCardProperty.h"
#include "storage/contacts/VCardValue.h"
#include "ui/DialogTexts.h"

namespace {

constexpr int32_t TextTelephone = 390;
constexpr uint32_t FirstKindBit = 0x4;
constexpr uint32_t HomeWork = VCardType::Home | VCardType::Work;
constexpr uint32_t AllKinds = 0x1FC;

struct TKindBox {
    int32_t Text;
    const char* Fallback;
};
constexpr TKindBox KindBoxes[] = {{492, "Text"},  {493, "Voice"}, {494, "Fax"},      {495, "Cell"},
                                  {496, "Video"}, {497, "Pager"}, {498, "Textphone"}};

bool IsTelAddress(const QString& aText) {
    const QUrl url(aText.trimmed(), QUrl::StrictMode);
    return url.isValid() && url.scheme().compare(QLatin1String("tel"), Qt::CaseInsensitive) == 0 &&
           !url.path().isEmpty();
}

} // namespace

TVCardChildPanel_TEL::TVCardChildPanel_TEL(QWidget* aParent)
    : TEditVCardChildPanel(aParent, DialogText(TextTelephone, "Telephone"), true, false) {}

void TVCardChildPanel_TEL::CreateControls() {
    TEditVCardChildPanel::CreateControls();
    // Three lines of three: Home, Work, Text; Voice, Fax, Cell; Video, Pager, Textphone.
    FTypeHomeChk = AddCheckBox(3, 0, DialogText(490, "Home"));
    FTypeWorkChk = AddCheckBox(3, 1, DialogText(491, "Work"));
    for (size_t i = 0; i < FKindChk.size(); ++i) {
        const int slot = static_cast<int>(i) + 2;
        FKindChk[i] =
            AddCheckBox(3 + slot / 3, slot % 3, DialogText(KindBoxes[i].Text, KindBoxes[i].Fallback));
    }
}

uint32_t TVCardChildPanel_TEL::TypeMask() const {
    return HomeWork | AllKinds;
}

uint32_t TVCardChildPanel_TEL::PropType() const {
    uint32_t bits = TEditVCardChildPanel::PropType();
    for (size_t i = 0; i < FKindChk.size(); ++i)
        if (FKindChk[i] && FKindChk[i]->isChecked())
            bits |= FirstKindBit << i;
    return bits;
}

void TVCardChildPanel_TEL::SetPropType(uint32_t aBits) {
    for (size_t i = 0; i < FKindChk.size(); ++i)
        if (FKindChk[i])
            FKindChk[i]->setChecked((aBits & (FirstKindBit << i)) != 0);
    TEditVCardChildPanel::SetPropType(aBits);
}

void TVCardChildPanel_TEL::WriteValue(TVCardProperty& aProperty) {
    const QString number = Text().trimmed();
    if (IsTelAddress(number)) {
        aProperty.SetValueParam(TVCardParameter::ValueURI);
        aProperty.Value = number;
    } else {
        aProperty.SetValueParam(TVCardParameter::ValueText);
        aProperty.Value = VCardValue::EscapeValue(number);
    }
}

void TVCardChildPanel_TEL::ClearValues() {
    TEditVCardChildPanel::ClearValues();
    SetPropType(0);
}
