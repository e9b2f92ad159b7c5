#pragma once

#include <array>
#include <cstdint>

class QString;
class TElement;

// What the elements above a node have, as far as a selector's compounds to the left of its subject
// ask for it: tag numbers, IDs and class names, hashed into a bit set. A key found missing is
// surely missing; a key found may be a false hit, so a selector it lets through is matched in full.
// Rule selection skips the ancestor walks of most descendant selectors this way.
class TAncestorFilter {
public:
    [[nodiscard]] static uint64_t TagKey(int32_t aTag);
    // IDs as case-folded text, so that a loose-mode comparison without case finds them too.
    [[nodiscard]] static uint64_t IDKey(const QString& aID);
    // A class name by its hash in the element's class list.
    [[nodiscard]] static uint64_t ClassKey(uint64_t aHash);

    // Adds aElement's tag number, ID and class names (its class list as a loose-mode document
    // reads it when aDocModeLoose).
    void AddElement(const TElement& aElement, bool aDocModeLoose);
    [[nodiscard]] bool MayContain(uint64_t aKey) const;

private:
    void Add(uint64_t aKey);

    static constexpr int Bits = 1024;
    std::array<uint64_t, Bits / 64> FWords {};
};
