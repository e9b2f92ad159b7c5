/*
 * Holds a declaration of two independent value and unit pairs, one per axis, which start at zero
 * and are compared as a whole.
 */
#pragma once

#include "engine/css/CSSStyleProperty.h"

// Two lengths, across and down: background-position and border-spacing.
class TCSSStyleDoubleDoubleTypeProperty final : public TCSSStyleProperty {
public:
    explicit TCSSStyleDoubleDoubleTypeProperty(uint8_t aPropertyNumber)
        : TCSSStyleProperty(aPropertyNumber) {}

    // The base resets its own state first, then both axes return to the values a new object has.
    void initialize() override {
        TCSSStyleProperty::initialize();
        FValueH = 0;
        FValueV = 0;
        FValueHType = 0;
        FValueVType = 0;
    }
    [[nodiscard]] bool SameAs(const TCSSStyleProperty& aSrc) const override {
        // This must come before the cast, which assumes that a declaration with the same number is
        // of this class.
        if (aSrc.PropertyNumber() != PropertyNumber())
            return false;
        const auto& src = static_cast<const TCSSStyleDoubleDoubleTypeProperty&>(aSrc);
        // Floats are compared exactly and without converting units, so equal lengths written in
        // different units are not the same.
        return FValueH == src.FValueH && FValueHType == src.FValueHType && FValueV == src.FValueV &&
               FValueVType == src.FValueVType;
    }

    [[nodiscard]] float ValueH() const { return FValueH; }
    void SetValueH(float aValue) { FValueH = aValue; }
    [[nodiscard]] float ValueV() const { return FValueV; }
    void SetValueV(float aValue) { FValueV = aValue; }
    [[nodiscard]] uint8_t ValueHType() const { return FValueHType; }
    void SetValueHType(uint8_t aValueType) { FValueHType = aValueType; }
    [[nodiscard]] uint8_t ValueVType() const { return FValueVType; }
    void SetValueVType(uint8_t aValueType) { FValueVType = aValueType; }

private:
    float FValueH = 0;
    float FValueV = 0;
    uint8_t FValueHType = 0;
    uint8_t FValueVType = 0;
};
