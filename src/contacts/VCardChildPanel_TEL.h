#pragma once

#include <array>
#include <cstdint>

#include <QPointer>

#include "contacts/EditVCardChildPanel.h"

class QCheckBox;

// A telephone number with its nine kinds (home, work, text, voice, fax, cell, video, pager,
// textphone). A number written as a "tel:" address is kept as an address.
class TVCardChildPanel_TEL : public TEditVCardChildPanel {
public:
    explicit TVCardChildPanel_TEL(QWidget* aParent);

    [[nodiscard]] uint32_t PropType() const override;
    void SetPropType(uint32_t aBits) override;

protected:
    void CreateControls() override;
    [[nodiscard]] uint32_t TypeMask() const override;
    void WriteValue(TVCardProperty& aProperty) override;
    void ClearValues() override;

private:
    // text, voice, fax, cell, video, pager, textphone: bits 0x4 to 0x100.
    std::array<QPointer<QCheckBox>, 7> FKindChk;
};
