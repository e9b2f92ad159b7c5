#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/css/ValueCodes.h"

// One CSS declaration: a property with its value, its cascade score and its flags. The subclass
// holds the value; which subclass carries which property is fixed (CreateDeclaration), and the
// cascade reads a declaration's value fields by its property number without checking.
class TCSSStyleProperty {
public:
    explicit TCSSStyleProperty(uint8_t aPropertyNumber) : FPropertyNumber(aPropertyNumber) {}
    TCSSStyleProperty(const TCSSStyleProperty&) = delete;
    TCSSStyleProperty& operator=(const TCSSStyleProperty&) = delete;
    virtual ~TCSSStyleProperty() = default;

    // Back to the state of a fresh declaration of this class, keeping the property number.
    virtual void initialize() {
        FScore = CSSScore::NotSet;
        FImportant = false;
        FInherit = false;
    }
    // Whether aSrc declares the same value for the same property; score and flags do not count.
    // aSrc is read as this class when the numbers match.
    [[nodiscard]] virtual bool SameAs(const TCSSStyleProperty& aSrc) const {
        return aSrc.FPropertyNumber == FPropertyNumber;
    }

    [[nodiscard]] int32_t Score() const { return FScore; }
    void SetScore(int32_t aScore) { FScore = aScore; }
    [[nodiscard]] bool Important() const { return FImportant; }
    void SetImportant(bool aImportant) { FImportant = aImportant; }
    [[nodiscard]] bool Inherit() const { return FInherit; }
    void SetInherit(bool aInherit) { FInherit = aInherit; }
    [[nodiscard]] uint8_t PropertyNumber() const { return FPropertyNumber; }

private:
    int32_t FScore = CSSScore::NotSet; // loses against every real score
    bool FImportant = false;
    bool FInherit = false; // the value fields then hold their fresh values
    uint8_t FPropertyNumber = 0;
};

// A list of declarations that owns them.
using TCSSDeclarationList = std::vector<std::unique_ptr<TCSSStyleProperty>>;
