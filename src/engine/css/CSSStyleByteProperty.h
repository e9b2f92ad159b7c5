#pragma once

#include "engine/css/CSSStyleProperty.h"

// A keyword code; 0 is not set.
class TCSSStyleByteProperty final : public TCSSStyleProperty {
public:
    explicit TCSSStyleByteProperty(uint8_t aPropertyNumber) : TCSSStyleProperty(aPropertyNumber) {}

    void initialize() override {
        TCSSStyleProperty::initialize();
        FValue = 0;
    }
    [[nodiscard]] bool SameAs(const TCSSStyleProperty& aSrc) const override {
        if (aSrc.PropertyNumber() != PropertyNumber())
            return false;
        const auto& src = static_cast<const TCSSStyleByteProperty&>(aSrc);
        return FValue == src.FValue;
    }

    [[nodiscard]] uint8_t Value() const { return FValue; }
    void SetValue(uint8_t aValue) { FValue = aValue; }

private:
    uint8_t FValue = 0;
};
