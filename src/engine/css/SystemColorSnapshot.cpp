#include "engine/css/SystemColorSnapshot.h"

#include "engine/css/ValueCodes.h"

namespace {

// The Windows colour index of each CSS system colour, in the alphabetical order of their names:
// activeborder, activecaption, appworkspace, background, buttonface, buttonhighlight, buttonshadow,
// buttontext, captiontext, graytext, highlight, highlighttext, inactiveborder, inactivecaption,
// inactivecaptiontext, infobackground, infotext, menu, menutext, scrollbar, threeddarkshadow,
// threedface, threedhighlight, threedlightshadow, threedshadow, window, windowframe, windowtext.
constexpr std::array<int32_t, 28> kIndexOfSystemValue = {
    10, 2, 12, 1, 15, 20, 16, 18, 9, 17, 13, 14, 11, 3, 19, 24, 23, 4, 7, 0, 21, 15, 20, 22, 16, 5, 6, 8};

} // namespace

TSystemColorSnapshot::TSystemColorSnapshot(const std::function<uint32_t(int32_t)>& aSource) {
    for (int32_t i = 0; i < IndexCount; ++i)
        FColors[static_cast<size_t>(i)] = static_cast<int32_t>(aSource(i) & 0x00FFFFFF);
}

int32_t TSystemColorSnapshot::Color(int32_t aIndex) const {
    return aIndex >= 0 && aIndex < IndexCount ? FColors[static_cast<size_t>(aIndex)] : 0;
}

int32_t TSystemColorSnapshot::ColorOfSystemValue(int32_t aValue) const {
    if (aValue < ColorCode::FirstSystem || aValue > ColorCode::LastSystem || (aValue & 0x00FFFFFF) != 0)
        return 0;
    return Color(kIndexOfSystemValue[static_cast<size_t>((aValue - ColorCode::FirstSystem) >> 24)]);
}
