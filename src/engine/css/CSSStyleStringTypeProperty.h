#pragma once

#include <QString>

#include "engine/css/CSSStyleProperty.h"

class TURI;

// A text with its kind: background-image, list-style-image (1 none, 2 an address) and content.
class TCSSStyleStringTypeProperty final : public TCSSStyleProperty {
public:
    explicit TCSSStyleStringTypeProperty(uint8_t aPropertyNumber) : TCSSStyleProperty(aPropertyNumber) {}

    void initialize() override {
        TCSSStyleProperty::initialize();
        FValue.clear();
        FValueType = 0;
    }
    [[nodiscard]] bool SameAs(const TCSSStyleProperty& aSrc) const override {
        if (aSrc.PropertyNumber() != PropertyNumber())
            return false;
        const auto& src = static_cast<const TCSSStyleStringTypeProperty&>(aSrc);
        return FValue == src.FValue && FValueType == src.FValueType;
    }

    // The base address the value was resolved against; not owned, kept by initialize.
    [[nodiscard]] const TURI* Referer() const { return FReferer; }
    void SetReferer(const TURI* aReferer) { FReferer = aReferer; }
    [[nodiscard]] const QString& Value() const { return FValue; }
    void SetValue(const QString& aValue) { FValue = aValue; }
    [[nodiscard]] uint8_t ValueType() const { return FValueType; }
    void SetValueType(uint8_t aValueType) { FValueType = aValueType; }

private:
    const TURI* FReferer = nullptr;
    QString FValue;
    uint8_t FValueType = 0;
};
