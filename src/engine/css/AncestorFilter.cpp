#include "engine/css/AncestorFilter.h"

#include <QHash>
#include <QString>

#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/MyHashedStringList.h"
#include "engine/parser/Element.h"

namespace {

// Spreads a key over 64 bits, so that its two bit positions are independent.
uint64_t Mix(uint64_t aValue) {
    aValue ^= aValue >> 33;
    aValue *= 0xff51afd7ed558ccdULL;
    aValue ^= aValue >> 33;
    aValue *= 0xc4ceb9fe1a85ec53ULL;
    aValue ^= aValue >> 33;
    return aValue;
}

} // namespace

uint64_t TAncestorFilter::TagKey(int32_t aTag) {
    return Mix((1ULL << 62) | static_cast<uint32_t>(aTag));
}

uint64_t TAncestorFilter::IDKey(const QString& aID) {
    return Mix((2ULL << 62) ^ qHash(aID.toCaseFolded()));
}

uint64_t TAncestorFilter::ClassKey(uint64_t aHash) {
    return Mix((3ULL << 62) ^ aHash);
}

void TAncestorFilter::AddElement(const TElement& aElement, bool aDocModeLoose) {
    Add(TagKey(aElement.TagNumber()));
    if (!aElement.CssId().isEmpty())
        Add(IDKey(aElement.CssId()));
    if (const TMyHashedStringList* classes = ElementClassList(aElement, aDocModeLoose))
        for (int32_t i = 0; i < classes->Count(); ++i)
            Add(ClassKey(classes->Items[i]->Hash()));
}

bool TAncestorFilter::MayContain(uint64_t aKey) const {
    const auto bit = [this](uint64_t aAt) { return (FWords[(aAt % Bits) / 64] >> (aAt % 64)) & 1U; };
    return bit(aKey) != 0 && bit(aKey >> 32) != 0;
}

void TAncestorFilter::Add(uint64_t aKey) {
    for (const uint64_t at : {aKey, aKey >> 32})
        FWords[(at % Bits) / 64] |= 1ULL << (at % 64);
}
