/*
 * Holds a declaration of one float whose meaning depends on the type stored beside it, so callers
 * set and read the two together.
 */
#pragma once

#include "engine/css/CSSStyleProperty.h"

// A length or number with its unit, or a keyword code as the unit with the value 0.
class TCSSStyleDoubleTypeProperty final : public TCSSStyleProperty {
public:
    explicit TCSSStyleDoubleTypeProperty(uint8_t aPropertyNumber) : TCSSStyleProperty(aPropertyNumber) {}

    void initialize() override {
        TCSSStyleProperty::initialize();
        FValue = 0;
        FValueType = 0;
    }
    [[nodiscard]] bool SameAs(const TCSSStyleProperty& aSrc) const override {
        // Guards the cast below, which relies on equal numbers belonging to the same class.
        if (aSrc.PropertyNumber() != PropertyNumber())
            return false;
        const auto& src = static_cast<const TCSSStyleDoubleTypeProperty&>(aSrc);
        // Keywords all carry the value 0, so only the type tells two of them apart.
        return FValue == src.FValue && FValueType == src.FValueType;
    }

    [[nodiscard]] float Value() const { return FValue; }
    void SetValue(float aValue) { FValue = aValue; }
    [[nodiscard]] uint8_t ValueType() const { return FValueType; }
    void SetValueType(uint8_t aValueType) { FValueType = aValueType; }

private:
    float FValue = 0;
    uint8_t FValueType = 0;
};
