#include "engine/dom/CSSPorpertiesList.h"

#include <span>

#include "core/tables/SortedNameTable.h"

namespace {

// clang-format off
constexpr std::array<TCSSPorpertySearchItem, TCSSPorpertiesList::Count> kItems = {{
    {0, u"azimuth"}, {1, u"background"}, {2, u"background-attachment"}, {3, u"background-color"},
    {4, u"background-image"}, {5, u"background-position"}, {6, u"background-repeat"}, {7, u"border"},
    {8, u"border-bottom"}, {9, u"border-bottom-color"}, {10, u"border-bottom-style"},
    {11, u"border-bottom-width"}, {12, u"border-collapse"}, {13, u"border-color"}, {14, u"border-left"},
    {15, u"border-left-color"}, {16, u"border-left-style"}, {17, u"border-left-width"}, {18, u"border-right"},
    {19, u"border-right-color"}, {20, u"border-right-style"}, {21, u"border-right-width"},
    {22, u"border-spacing"}, {23, u"border-style"}, {24, u"border-top"}, {25, u"border-top-color"},
    {26, u"border-top-style"}, {27, u"border-top-width"}, {28, u"border-width"}, {29, u"bottom"},
    {30, u"caption-side"}, {31, u"clear"}, {32, u"clip"}, {33, u"color"}, {34, u"content"},
    {35, u"counter-increment"}, {36, u"counter-reset"}, {37, u"cue"}, {38, u"cue-after"}, {39, u"cue-before"},
    {40, u"cursor"}, {41, u"direction"}, {42, u"display"}, {43, u"elevation"}, {44, u"empty-cells"},
    {45, u"float"}, {46, u"font"}, {47, u"font-family"}, {48, u"font-size"}, {49, u"font-style"},
    {50, u"font-variant"}, {51, u"font-weight"}, {52, u"height"}, {53, u"left"}, {54, u"letter-spacing"},
    {55, u"line-height"}, {56, u"list-style"}, {57, u"list-style-image"}, {58, u"list-style-position"},
    {59, u"list-style-type"}, {60, u"margin"}, {61, u"margin-bottom"}, {62, u"margin-left"},
    {63, u"margin-right"}, {64, u"margin-top"}, {65, u"max-height"}, {66, u"max-width"}, {67, u"min-height"},
    {68, u"min-width"}, {69, u"opacity"}, {70, u"orphans"}, {71, u"outline"}, {72, u"outline-color"},
    {73, u"outline-style"}, {74, u"outline-width"}, {75, u"overflow"}, {76, u"overflow-x"},
    {77, u"overflow-y"}, {78, u"padding"}, {79, u"padding-bottom"}, {80, u"padding-left"},
    {81, u"padding-right"}, {82, u"padding-top"}, {83, u"page-break-after"}, {84, u"page-break-before"},
    {85, u"page-break-inside"}, {86, u"pause"}, {87, u"pause-after"}, {88, u"pause-before"}, {89, u"pitch"},
    {90, u"pitch-range"}, {91, u"play-during"}, {92, u"position"}, {93, u"quotes"}, {94, u"richness"},
    {95, u"right"}, {96, u"speak"}, {97, u"speak-header"}, {98, u"speak-numeral"}, {99, u"speak-punctuation"},
    {100, u"speech-rate"}, {101, u"stress"}, {102, u"table-layout"}, {103, u"text-align"},
    {104, u"text-decoration"}, {105, u"text-indent"}, {106, u"text-transform"}, {107, u"top"},
    {108, u"unicode-bidi"}, {109, u"vertical-align"}, {110, u"visibility"}, {111, u"voice-family"},
    {112, u"volume"}, {113, u"white-space"}, {114, u"widows"}, {115, u"width"}, {116, u"word-spacing"},
    {117, u"z-index"},
    // The flexible box names, numbered after the others and sorted among themselves.
    {118, u"align-content"}, {119, u"align-items"}, {120, u"align-self"}, {121, u"column-gap"},
    {122, u"flex"}, {123, u"flex-basis"}, {124, u"flex-direction"}, {125, u"flex-flow"},
    {126, u"flex-grow"}, {127, u"flex-shrink"}, {128, u"flex-wrap"}, {129, u"gap"},
    {130, u"justify-content"}, {131, u"order"}, {132, u"row-gap"},
}};
// clang-format on

} // namespace

const std::array<TCSSPorpertySearchItem, TCSSPorpertiesList::Count>& TCSSPorpertiesList::ItemList() {
    return kItems;
}

int32_t TCSSPorpertiesList::GetPropertyByName(QStringView aName) const {
    const std::span<const TCSSPorpertySearchItem> all(kItems);
    for (const auto part : {all.first(TCSSPorpertiesList::FirstLaterNumber),
                            all.subspan(TCSSPorpertiesList::FirstLaterNumber)}) {
        const qsizetype found = SortedNameTable::FindRow(part, aName);
        if (found >= 0)
            return part[static_cast<size_t>(found)].number;
    }
    return FUnknown;
}
