#pragma once

#include <cstdint>

#include "core/EngineMessagePacking.h"
#include "engine/dom/HtmlAttributeNames.h"
#include "engine/elements/ElementClass.h"

class TFastStringList;

// The table: its presentational attributes as rules, and what its cells and painting read of it
// (whether it has a border, the cells' padding and the rules between cells). Any display but a
// block-level one or none makes it an inline table.
class TTABLE_Element final : public TElementOf<TTABLE_Element, HtmlTag::TABLE> {
public:
    // The codes of "rules".
    enum : uint8_t { RulesNone = 1, RulesGroups = 2, RulesRows = 3, RulesCols = 4, RulesAll = 5 };

    using TElementOf::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    void SetSpecifiedDisplayProperties(uint8_t aDisplay) override;
    void SetComputedDisplayProperties(uint8_t aDisplay) override;
    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;
    [[nodiscard]] QString GetAttrib_SUMMARY() const;
    [[nodiscard]] QString GetAttrib_DATASRC() const;
    [[nodiscard]] QString GetAttrib_DATAFLD() const;
    [[nodiscard]] QString GetAttrib_DATAPAGESIZE() const;
    // "plaintext" (also when absent) 1, "html" 2, anything else 0.
    [[nodiscard]] int32_t GetAttrib_DATAFORMATAS() const;
    bool CellDefaults(float& aPadding, uint8_t& aPaddingUnit, bool& aBorder) const override;

    bool FHasBorder = false;
    TDoubleTypeStyle CellPadding; // type 0: not given
    uint8_t rules = RulesAll;
};

// The char attribute of a table part, trimmed; its charoff as a whole number (an optional sign and
// digits, ten characters at most; anything else 0).
[[nodiscard]] QString TableCharAttribute(const TElement& aElement);
[[nodiscard]] int32_t TableCharOffAttribute(const TElement& aElement);
// A cell's trimmed attribute; axis with its character references decoded.
[[nodiscard]] QString TableCellAttribute(const TElement& aElement, int32_t aNumber);

// The cells: their attributes as rules, and a vertical alignment that follows their row, row
// group, column and table.
template <class TSelf, int32_t Tag> class TTableCellOf : public TElementOf<TSelf, Tag, TTableCellElement> {
public:
    using TElementOf<TSelf, Tag, TTableCellElement>::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    [[nodiscard]] QString GetAttrib_CHAR() const { return TableCharAttribute(*this); }
    [[nodiscard]] int32_t GetAttrib_CHAROFF() const { return TableCharOffAttribute(*this); }
    [[nodiscard]] QString GetAttrib_HEADERS() const {
        return TableCellAttribute(*this, HtmlAttribute::HEADERS);
    }
    [[nodiscard]] QString GetAttrib_SCOPE() const { return TableCellAttribute(*this, HtmlAttribute::SCOPE); }
    [[nodiscard]] QString GetAttrib_ABBR() const { return TableCellAttribute(*this, HtmlAttribute::ABBR); }
    [[nodiscard]] QString GetAttrib_AXIS() const { return TableCellAttribute(*this, HtmlAttribute::AXIS); }
};
class TTD_Element final : public TTableCellOf<TTD_Element, HtmlTag::TD> {
public:
    using TTableCellOf::TTableCellOf;
};
class TTH_Element final : public TTableCellOf<TTH_Element, HtmlTag::TH> {
public:
    using TTableCellOf::TTableCellOf;
};

class TTR_Element final : public TElementOf<TTR_Element, HtmlTag::TR> {
public:
    using TElementOf::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    [[nodiscard]] int32_t DefaultVerticalAlign() const override;
    [[nodiscard]] QString GetAttrib_CHAR() const { return TableCharAttribute(*this); }
    [[nodiscard]] int32_t GetAttrib_CHAROFF() const { return TableCharOffAttribute(*this); }
};

template <class TSelf, int32_t Tag>
class TTableSectionOf : public TElementOf<TSelf, Tag, TTableSectionElement> {
public:
    using TElementOf<TSelf, Tag, TTableSectionElement>::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    [[nodiscard]] QString GetAttrib_CHAR() const { return TableCharAttribute(*this); }
    [[nodiscard]] int32_t GetAttrib_CHAROFF() const { return TableCharOffAttribute(*this); }
};
#define CORVALUNE_TABLE_SECTION_CLASS(Name)                                                                  \
    class T##Name##_Element final : public TTableSectionOf<T##Name##_Element, HtmlTag::Name> {               \
    public:                                                                                                  \
        using TTableSectionOf::TTableSectionOf;                                                              \
    };
CORVALUNE_TABLE_SECTION_CLASS(TBODY)
CORVALUNE_TABLE_SECTION_CLASS(THEAD)
CORVALUNE_TABLE_SECTION_CLASS(TFOOT)
#undef CORVALUNE_TABLE_SECTION_CLASS

template <class TSelf, int32_t Tag> class TTableColOf : public TElementOf<TSelf, Tag, TTableColElement> {
public:
    using TElementOf<TSelf, Tag, TTableColElement>::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    [[nodiscard]] QString GetAttrib_CHAR() const { return TableCharAttribute(*this); }
    [[nodiscard]] int32_t GetAttrib_CHAROFF() const { return TableCharOffAttribute(*this); }
};
// A column lays out no content, and any display but a column, a list item or none makes it a
// plain block, inline-block or in-line box.
class TCOL_Element final : public TTableColOf<TCOL_Element, HtmlTag::COL> {
public:
    using TTableColOf::TTableColOf;
    void SetSpecifiedDisplayProperties(uint8_t aDisplay) override;
    void SetComputedDisplayProperties(uint8_t aDisplay) override;
    [[nodiscard]] bool HandledChildren() const override { return false; }
    [[nodiscard]] bool EmptyNode() const override { return true; }
};
class TCOLGROUP_Element final : public TTableColOf<TCOLGROUP_Element, HtmlTag::COLGROUP> {
public:
    using TTableColOf::TTableColOf;
};

class TCAPTION_Element final : public TElementOf<TCAPTION_Element, HtmlTag::CAPTION> {
public:
    using TElementOf::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
};
