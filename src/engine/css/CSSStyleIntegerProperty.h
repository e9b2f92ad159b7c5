#pragma once

#include "engine/css/CSSStyleProperty.h"

// A whole number: font-family, 1 + the index of the family in the document's font names.
class TCSSStyleIntegerProperty final : public TCSSStyleProperty {
public:
    explicit TCSSStyleIntegerProperty(uint8_t aPropertyNumber) : TCSSStyleProperty(aPropertyNumber) {}

    void initialize() override {
        TCSSStyleProperty::initialize();
        FValue = 0;
    }
    [[nodiscard]] bool SameAs(const TCSSStyleProperty& aSrc) const override {
        if (aSrc.PropertyNumber() != PropertyNumber())
            return false;
        const auto& src = static_cast<const TCSSStyleIntegerProperty&>(aSrc);
        return FValue == src.FValue;
    }

    [[nodiscard]] int32_t Value() const { return FValue; }
    void SetValue(int32_t aValue) { FValue = aValue; }

private:
    int32_t FValue = 0;
};
