#pragma once

#include <cstdint>

#include "engine/css/CSSStyleProperty.h"

// A declaration that holds one whole number of type T; 0 is not set.
template <class T> class TCSSStyleNumberProperty final : public TCSSStyleProperty {
public:
    explicit TCSSStyleNumberProperty(uint8_t aPropertyNumber) : TCSSStyleProperty(aPropertyNumber) {}

    void initialize() override {
        TCSSStyleProperty::initialize();
        FValue = 0;
    }
    [[nodiscard]] bool SameAs(const TCSSStyleProperty& aSrc) const override {
        if (aSrc.PropertyNumber() != PropertyNumber())
            return false;
        const auto& src = static_cast<const TCSSStyleNumberProperty&>(aSrc);
        return FValue == src.FValue;
    }

    [[nodiscard]] T Value() const { return FValue; }
    void SetValue(T aValue) { FValue = aValue; }

private:
    T FValue = 0;
};

// A keyword code.
using TCSSStyleByteProperty = TCSSStyleNumberProperty<uint8_t>;
// A whole number: font-family, 1 + the index of the family in the document's font names.
using TCSSStyleIntegerProperty = TCSSStyleNumberProperty<int32_t>;
