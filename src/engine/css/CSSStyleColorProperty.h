/*
 * Holds a colour declaration as a value and a kind, which are set separately but compared and
 * reset together.
 */
#pragma once

#include "engine/css/CSSStyleProperty.h"

// A colour with its kind (1 for every colour the readers store).
class TCSSStyleColorProperty final : public TCSSStyleProperty {
public:
    explicit TCSSStyleColorProperty(uint8_t aPropertyNumber) : TCSSStyleProperty(aPropertyNumber) {}

    void initialize() override {
        TCSSStyleProperty::initialize();
        FValue = ColorCode::NoColor;
        FValueType = 0;
    }
    [[nodiscard]] bool SameAs(const TCSSStyleProperty& aSrc) const override {
        // The number is compared first because the cast below is valid only if an equal number
        // means the same class.
        if (aSrc.PropertyNumber() != PropertyNumber())
            return false;
        const auto& src = static_cast<const TCSSStyleColorProperty&>(aSrc);
        // The same colour value under a different kind counts as a different declaration.
        return FValue == src.FValue && FValueType == src.FValueType;
    }

    [[nodiscard]] int32_t Value() const { return FValue; }
    void SetValue(int32_t aValue) { FValue = aValue; }
    [[nodiscard]] uint8_t ValueType() const { return FValueType; }
    void SetValueType(uint8_t aValueType) { FValueType = aValueType; }

private:
    int32_t FValue = ColorCode::NoColor;
    uint8_t FValueType = 0;
};
