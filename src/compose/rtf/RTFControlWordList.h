#pragma once

#include <cstdint>

#include <QString>
#include <QStringView>

// The RTF control-word vocabulary: every known word has a fixed tag, its position in the list of
// names sorted by code unit. The tokenizer looks a word up once to choose the node it makes.
class TRTFControlWordList {
public:
    static constexpr int32_t WordCount = 1801;
    static constexpr int32_t FUnknown = 4095;

    // The tag of a lower-case word; FUnknown for a word the list does not hold. Case-sensitive.
    [[nodiscard]] int32_t GetTagByName(QStringView aName) const;
    // The word of a tag; empty outside 0..1800.
    [[nodiscard]] QString GetNameByTag(int32_t aTagNumber) const;
    // True for the tags of the words that start a destination (\rtf excepted: it has its own class).
    [[nodiscard]] static bool IsDestinationTag(int32_t aTag);
};
