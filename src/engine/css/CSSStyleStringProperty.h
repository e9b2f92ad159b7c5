/*
 * Adds one text to the base declaration, resets it together with the base's score and flags, and
 * compares it only between declarations with the same property number.
 */
#pragma once

#include <QString>

#include "engine/css/CSSStyleProperty.h"

// A declaration with a plain text value; only the user-agent helpers make one.
class TCSSStyleStringProperty final : public TCSSStyleProperty {
public:
    explicit TCSSStyleStringProperty(uint8_t aPropertyNumber) : TCSSStyleProperty(aPropertyNumber) {}

    void initialize() override {
        TCSSStyleProperty::initialize();
        FValue.clear();
    }
    [[nodiscard]] bool SameAs(const TCSSStyleProperty& aSrc) const override {
        if (aSrc.PropertyNumber() != PropertyNumber())
            return false;
        // The cast is unchecked and relies on equal property numbers meaning the same class, so
        // the number test has to come first.
        const auto& src = static_cast<const TCSSStyleStringProperty&>(aSrc);
        return FValue == src.FValue;
    }

    [[nodiscard]] const QString& Value() const { return FValue; }
    void SetValue(const QString& aValue) { FValue = aValue; }

private:
    QString FValue;
};
