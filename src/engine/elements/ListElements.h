#pragma once

#include <cstdint>

#include <QString>

#include "engine/elements/ElementClass.h"

// The list containers: their tag's default rule (a block with its marker type, 1em above and
// below, 40px padding on the left), the marker type their "type" names, and the rules that
// nested lists find (no margins, circles one level down, squares two levels down).
template <class TSelf, int32_t Tag> class TListElementOf : public TElementOf<TSelf, Tag, TListElement> {
public:
    using TElementOf<TSelf, Tag, TListElement>::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    // "ItemValue" (the number the next item without a value gets) and "compact".
    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;
    // The items, then the end of a pending paragraph; the bullet font joins the font table.
    TWalkStep ConvertToRTFSingleNode(TRTFConversionInfo& aRTFConversionInfo, TFontDim& aFontDim) override;
    TWalkStep GetRTFFontColorInfoSingleNode(TRTFConversionInfo& aRTFConversionInfo) override;

    bool compact = false;
};

class TUL_Element final : public TListElementOf<TUL_Element, HtmlTag::UL> {
public:
    using TListElementOf::TListElementOf;
};
class TDIR_Element final : public TListElementOf<TDIR_Element, HtmlTag::DIR> {
public:
    using TListElementOf::TListElementOf;
};
class TMENU_Element final : public TListElementOf<TMENU_Element, HtmlTag::MENU> {
public:
    using TListElementOf::TListElementOf;
};
// An ordered list numbers its items from its "start".
class TOL_Element final : public TListElementOf<TOL_Element, HtmlTag::OL> {
public:
    using TListElementOf::TListElementOf;
    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;
    // The trimmed "start": 1 when empty or missing, else its leading decimal integer (1 when it
    // has none).
    [[nodiscard]] int32_t GetAttrib_START() const;
};

// A list item: its "type" as its marker type, and "compact".
class TLI_Element final : public TElementOf<TLI_Element, HtmlTag::LI> {
public:
    using TElementOf::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;
    // One RTF paragraph with its marker: the bullet of an unordered list, the number of an
    // ordered one.
    TWalkStep ConvertToRTFSingleNode(TRTFConversionInfo& aRTFConversionInfo, TFontDim& aFontDim) override;
    bool compact = false;
};

// A definition list: no margins inside another list.
class TDL_Element final : public TElementOf<TDL_Element, HtmlTag::DL> {
public:
    using TElementOf::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;
    bool compact = false;
};

// What the RTF of one list item starts with: its marker, and for the first item of its list the
// paragraph numbering that the following items continue.
struct TListItemRTF {
    bool Numbered = false;  // an ordered list's item
    QString Marker;         // the marker text of a numbered item ("3.", "iv.")
    int32_t SymbolFont = 0; // the bullet font's index in the font table
    bool FirstItem = false;
    bool ParagraphPending = false;
    int32_t Start = 1; // the first item's number
    uint8_t Type = 0;  // list-style-type
    uint8_t TextAlign = 0;
};
[[nodiscard]] QString ListItemRTFPrefix(const TListItemRTF& aItem);

// The list-style-type code of a "type" attribute, compared case-sensitively; 0 for any other.
[[nodiscard]] uint8_t ListTypeOfAttribute(const QString& aValue);
