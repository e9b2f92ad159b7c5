#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "engine/css/PropertyTable.h"
#include "engine/css/StyleValueFields.h"

class TCSSStylePropertiesManager;

// The record of specified values: for each held property the value that won the cascade, its
// important and inherit flags and its score. Records are shared by every element with the same
// sequence of selected rules; after its cascade a shared record is only read.
class TSpecifiedStyleData : public TStyleValueFields {
public:
    TSpecifiedStyleData() { FScoreArray.fill(CSSScore::NotSet); }

    // Every value unset; flags and scores stay.
    void Initialize() { static_cast<TStyleValueFields&>(*this) = TStyleValueFields(); }

    [[nodiscard]] int32_t GetScore(int32_t PropNumber) const;
    void SetScore(int32_t PropNumber, int32_t aValue);
    void SetImpInhSco(int32_t PropNumber, bool aImportant, bool aInherit, int32_t aScore);
    void GetImpInhSco(int32_t PropNumber, bool& aImportant, bool& aInherit, int32_t& aScore) const;
    [[nodiscard]] bool GetInherit(int32_t PropNumber) const;
    // The same by the property's position in PropertyTable::Held(), for the cascade's walk over it.
    [[nodiscard]] bool InheritsAt(std::size_t aHeld) const {
        return FPropStatus.test(PropertyTable::HeldCount + aHeld);
    }
    [[nodiscard]] bool GetImportant(int32_t PropNumber) const;

    // Merges one declaration list, each declaration already scored for this merge: a declaration
    // replaces the stored value when its score is not lower, so of equal scores the later wins.
    void MergeProperties(const TCSSStylePropertiesManager& SrcPropperties);
    void CopyFrom(const TSpecifiedStyleData& SrcStyle) { *this = SrcStyle; }

private:
    std::bitset<2 * PropertyTable::HeldCount> FPropStatus; // important p, inherit HeldCount + p
    std::array<int32_t, PropertyTable::NumberCount> FScoreArray {};
};
