#include "contacts/TypeBoxesVCardChildPanel.h"

#include <QCheckBox>

#include "storage/contacts/VCardParameter.h"
#include "ui/DialogTexts.h"

namespace {

constexpr int FirstBoxLine = 3;
constexpr int BoxesPerLine = 3;

} // namespace

TTypeBoxesVCardChildPanel::TTypeBoxesVCardChildPanel(QWidget* aParent, const QString& aCaption,
                                                     uint32_t aFirstBit, std::vector<TTypeBox> aBoxes)
    : TEditVCardChildPanel(aParent, aCaption, true, false), FFirstBit(aFirstBit), FBoxes(std::move(aBoxes)) {}

void TTypeBoxesVCardChildPanel::CreateControls() {
    TEditVCardChildPanel::CreateControls();
    // Home and Work lead the grid of boxes instead of standing on the first line.
    FTypeHomeChk = AddCheckBox(FirstBoxLine, 0, DialogText(490, "Home"));
    FTypeWorkChk = AddCheckBox(FirstBoxLine, 1, DialogText(491, "Work"));
    FTypeChk.clear();
    for (size_t i = 0; i < FBoxes.size(); ++i) {
        const int slot = static_cast<int>(i) + 2;
        FTypeChk.emplace_back(AddCheckBox(FirstBoxLine + slot / BoxesPerLine, slot % BoxesPerLine,
                                          DialogText(FBoxes[i].Text, FBoxes[i].Fallback)));
    }
}

uint32_t TTypeBoxesVCardChildPanel::TypeMask() const {
    uint32_t mask = VCardType::Home | VCardType::Work;
    for (size_t i = 0; i < FBoxes.size(); ++i)
        mask |= Bit(i);
    return mask;
}

uint32_t TTypeBoxesVCardChildPanel::PropType() const {
    uint32_t bits = TEditVCardChildPanel::PropType();
    for (size_t i = 0; i < FTypeChk.size(); ++i)
        if (FTypeChk[i] && FTypeChk[i]->isChecked())
            bits |= Bit(i);
    return bits;
}

void TTypeBoxesVCardChildPanel::SetPropType(uint32_t aBits) {
    for (size_t i = 0; i < FTypeChk.size(); ++i)
        if (FTypeChk[i])
            FTypeChk[i]->setChecked((aBits & Bit(i)) != 0);
    // Last, so the remembered bits include the boxes just set.
    TEditVCardChildPanel::SetPropType(aBits);
}

void TTypeBoxesVCardChildPanel::ClearValues() {
    TEditVCardChildPanel::ClearValues();
    SetPropType(0);
}
