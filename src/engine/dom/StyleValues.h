#pragma once

#include <memory>
#include <utility>

// What the style pass keeps of a node beyond the flags of its TStyle (its specified and computed
// values, its selected rules). The CSS library derives the real record; the node tree only owns it.
class TStyleValues {
public:
    TStyleValues() = default;
    TStyleValues(const TStyleValues&) = delete;
    TStyleValues& operator=(const TStyleValues&) = delete;
    virtual ~TStyleValues() = default;
};

// Owns a node's style values. A copied style starts without them: the copy's values are made by
// its own style pass, never shared with the original's.
class TStyleValuesSlot {
public:
    TStyleValuesSlot() = default;
    TStyleValuesSlot(const TStyleValuesSlot& /*aOther*/) {}
    TStyleValuesSlot& operator=(const TStyleValuesSlot& aOther) {
        if (this != &aOther)
            FValues.reset();
        return *this;
    }
    ~TStyleValuesSlot() = default;

    [[nodiscard]] TStyleValues* get() const { return FValues.get(); }
    void reset(std::unique_ptr<TStyleValues> aValues = nullptr) { FValues = std::move(aValues); }

private:
    std::unique_ptr<TStyleValues> FValues;
};
