/*
 * Keeps, for one record, the winning value, flags and score of each held property. Flag bits are
 * addressed by held position but scores by property number, so the flag methods translate the
 * number first. MergeProperties compares each declaration with the stored score, then writes
 * value, flags and score together, so later merges compete against what earlier ones left.
 */
#include "engine/css/CascadeStyleData.h"

#include "engine/css/CSSStylePropertiesManager.h"
#include "engine/css/HeldProperties.h"

int32_t TSpecifiedStyleData::GetScore(int32_t PropNumber) const {
    if (PropNumber < 0 || PropNumber >= PropertyTable::NumberCount)
        return CSSScore::NotSet;
    return FScoreArray[static_cast<std::size_t>(PropNumber)];
}

void TSpecifiedStyleData::SetScore(int32_t PropNumber, int32_t aValue) {
    if (PropNumber >= 0 && PropNumber < PropertyTable::NumberCount)
        FScoreArray[static_cast<std::size_t>(PropNumber)] = aValue;
}

// A property that is not held changes nothing, not even its score. The score write has no range
// check of its own and relies on a held number lying below NumberCount.
void TSpecifiedStyleData::SetImpInhSco(int32_t PropNumber, bool aImportant, bool aInherit, int32_t aScore) {
    const int32_t p = PropertyTable::HeldPosition(PropNumber);
    if (p < 0)
        return;
    FPropStatus.set(static_cast<std::size_t>(p), aImportant);
    // The property at position 3 has its important flag in bit 3 and its inherit flag in bit
    // HeldCount + 3.
    FPropStatus.set(static_cast<std::size_t>(PropertyTable::HeldCount + p), aInherit);
    FScoreArray[static_cast<std::size_t>(PropNumber)] = aScore;
}

void TSpecifiedStyleData::GetImpInhSco(int32_t PropNumber, bool& aImportant, bool& aInherit,
                                       int32_t& aScore) const {
    const int32_t p = PropertyTable::HeldPosition(PropNumber);
    aImportant = p >= 0 && FPropStatus.test(static_cast<std::size_t>(p));
    aInherit = p >= 0 && FPropStatus.test(static_cast<std::size_t>(PropertyTable::HeldCount + p));
    aScore = p >= 0 ? FScoreArray[static_cast<std::size_t>(PropNumber)] : CSSScore::NotSet;
}

bool TSpecifiedStyleData::GetInherit(int32_t PropNumber) const {
    const int32_t p = PropertyTable::HeldPosition(PropNumber);
    return p >= 0 && FPropStatus.test(static_cast<std::size_t>(PropertyTable::HeldCount + p));
}

bool TSpecifiedStyleData::GetImportant(int32_t PropNumber) const {
    const int32_t p = PropertyTable::HeldPosition(PropNumber);
    return p >= 0 && FPropStatus.test(static_cast<std::size_t>(p));
}

void TSpecifiedStyleData::MergeProperties(const TCSSStylePropertiesManager& SrcPropperties) {
    const std::size_t n = SrcPropperties.PropList.size();
    for (std::size_t i = 0; i < n; ++i) {
        const TCSSStyleProperty& d = *SrcPropperties.PropList[i];
        const int32_t number = d.PropertyNumber();
        const int32_t p = PropertyTable::HeldPosition(number);
        // With 20 stored, a later 20 gets through and a 19 is skipped.
        if (p < 0 || d.Score() < GetScore(number))
            continue;
        HeldProperties::CopyValue(PropertyTable::Held()[static_cast<std::size_t>(p)], d, *this);
        SetImpInhSco(number, d.Important(), d.Inherit(), d.Score());
    }
}
