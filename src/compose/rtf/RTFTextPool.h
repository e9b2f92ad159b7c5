#pragma once

#include <cstdint>
#include <vector>

// The characters of a document's text runs, fallbacks and word names, one after the other, so that
// the many small nodes that hold them keep a start and a length instead of a string each. Room for
// a whole parse is reserved at its start: the pieces are parts of the parsed text, so they never
// need more, and the pages of the room that stay unused are never touched.
// A piece of a pool: where it starts and how many characters it has.
struct TRTFTextSlice {
    int32_t Start = 0;
    int32_t Length = 0;
};

template <class TChar> class TRTFTextPool {
public:
    void Reserve(int64_t aMoreCharacters) {
        FCharacters.reserve(size_t(int64_t(FCharacters.size()) + aMoreCharacters));
    }
    template <class TSource> [[nodiscard]] TRTFTextSlice Append(const TSource* aText, int64_t aLength) {
        const TRTFTextSlice slice {int32_t(FCharacters.size()), int32_t(aLength)};
        FCharacters.insert(FCharacters.end(), aText, aText + aLength);
        return slice;
    }
    [[nodiscard]] const TChar* Data(TRTFTextSlice aSlice) const { return FCharacters.data() + aSlice.Start; }
    [[nodiscard]] int32_t End() const { return int32_t(FCharacters.size()); }

private:
    std::vector<TChar> FCharacters;
};
