#pragma once

#include <array>
#include <cstdint>

#include "engine/dom/HtmlTagNames.h"

// The tag numbers of the global tag list (1 a .. 100 xmp) by name, and the class-level answers of
// the element classes that the tree builder relies on.
namespace HtmlTag {
enum : int32_t {
    None = 0,
#define CORVALUNE_TAG_NUMBER(Tag) Tag,
    CORVALUNE_HTML_TAGS(CORVALUNE_TAG_NUMBER)
#undef CORVALUNE_TAG_NUMBER
        Universal,
    Unknown,
};

constexpr int32_t Count = 100;

namespace detail {
template <std::size_t N> constexpr std::array<bool, Count + 3> Set(const int32_t (&aTags)[N]) {
    std::array<bool, Count + 3> set {};
    for (const int32_t tag : aTags)
        set[static_cast<std::size_t>(tag)] = true;
    return set;
}
} // namespace detail

// Generic block elements; the paragraph-closing set of the builder is the same 48 tags.
inline constexpr int32_t GenericBlockTags[] = {
    ADDRESS,  BLOCKQUOTE, BODY,  CAPTION,  CENTER, COL,  COLGROUP, DD,       DIR,      DIV, DL,       DT,
    FIELDSET, FORM,       FRAME, FRAMESET, H1,     H2,   H3,       H4,       H5,       H6,  HR,       HTML,
    ISINDEX,  LEGEND,     LI,    LISTING,  MAP,    MENU, MULTICOL, NOFRAMES, NOSCRIPT, OL,  OPTGROUP, OPTION,
    P,        PLAINTEXT,  PRE,   TABLE,    TBODY,  TD,   TFOOT,    TH,       THEAD,    TR,  UL,       XMP};
inline constexpr int32_t InlineBlockTags[] = {BUTTON, INPUT, MARQUEE, SELECT, TEXTAREA};
inline constexpr int32_t EmptyTags[] = {AREA, BASE,  BASEFONT, BR,   COL,  EMBED, FRAME, HR,
                                        IMG,  INPUT, ISINDEX,  LINK, META, PARAM, WBR};

// Elements whose content takes no part in layout, painting or the tree walks that follow them.
inline constexpr int32_t ChildlessTags[] = {AREA,  BASE,   BASEFONT, BR,    COL,      EMBED, FRAME,
                                            HEAD,  HR,     IMG,      INPUT, ISINDEX,  LINK,  META,
                                            PARAM, SCRIPT, SELECT,   STYLE, TEXTAREA, WBR};

inline constexpr auto GenericBlock = detail::Set(GenericBlockTags);
inline constexpr auto Childless = detail::Set(ChildlessTags);
inline constexpr auto InlineBlock = detail::Set(InlineBlockTags);
inline constexpr auto Empty = detail::Set(EmptyTags);

// The bit of a tag that the builder searches for among ancestors; 0 for the other tags.
[[nodiscard]] constexpr uint32_t TagBit(int32_t aTag) {
    constexpr int32_t searched[] = {A, COLGROUP, DD,       DT,    FORM,  HTML,  LEGEND, LI,
                                    P, SELECT,   OPTGROUP, TABLE, TBODY, TFOOT, THEAD,  TR};
    for (uint32_t i = 0; i < sizeof(searched) / sizeof(searched[0]); ++i)
        if (searched[i] == aTag)
            return 1u << i;
    return 0;
}

[[nodiscard]] constexpr bool IsGenericBlock(int32_t aTag) {
    return aTag > 0 && aTag <= Count && GenericBlock[static_cast<std::size_t>(aTag)];
}
[[nodiscard]] constexpr bool IsInlineBlock(int32_t aTag) {
    return aTag > 0 && aTag <= Count && InlineBlock[static_cast<std::size_t>(aTag)];
}
[[nodiscard]] constexpr bool IsChildless(int32_t aTag) {
    return aTag > 0 && aTag <= Count && Childless[static_cast<std::size_t>(aTag)];
}
[[nodiscard]] constexpr bool IsEmpty(int32_t aTag) {
    return aTag > 0 && aTag <= Count && Empty[static_cast<std::size_t>(aTag)];
}
} // namespace HtmlTag
