#pragma once

#include <cstdint>
#include <vector>

#include <QPointer>

#include "contacts/EditVCardChildPanel.h"

class QCheckBox;

// A one-line value with a box per TYPE word it may carry: Home and Work, then the property's own
// words, three boxes to a line below the edit. TYPE words without a box are kept as read.
class TTypeBoxesVCardChildPanel : public TEditVCardChildPanel {
public:
    struct TTypeBox {
        int32_t Text;
        const char* Fallback;
    };

    // aBoxes stand for the consecutive TYPE bits from aFirstBit on.
    TTypeBoxesVCardChildPanel(QWidget* aParent, const QString& aCaption, uint32_t aFirstBit,
                              std::vector<TTypeBox> aBoxes);

    [[nodiscard]] uint32_t PropType() const override;
    void SetPropType(uint32_t aBits) override;

protected:
    void CreateControls() override;
    [[nodiscard]] uint32_t TypeMask() const override;
    void ClearValues() override;

private:
    [[nodiscard]] uint32_t Bit(size_t aIndex) const { return FFirstBit << aIndex; }

    const uint32_t FFirstBit;
    const std::vector<TTypeBox> FBoxes;
    std::vector<QPointer<QCheckBox>> FTypeChk;
};
