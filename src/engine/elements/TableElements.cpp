/*
 * Turns the presentational attributes of the table elements into style rules, and their span
 * attributes into the node info the table layout works with. Each ReadAttributes first selects the
 * tag's own rules, then calls small helpers that read one attribute, check it and select a rule
 * for it; a value that fails its check mostly leaves no rule. TABLE also keeps some values as
 * members, which CellDefaults and the property listing hand out. The DefaultVerticalAlign methods
 * work later, from computed styles, and so need the cascade to have run.
 */
#include <algorithm>
#include <cmath>

#include "core/FastStringList.h"
#include "core/text/TextHelpers.h"
#include "engine/css/CSSStylePropertiesManager.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/css/UserAgentRules.h"
#include "engine/css/ValueCodes.h"
#include "engine/css/ValueParsers.h"
#include "engine/css/ValuePrinters.h"
#include "engine/dom/HtmlAttributeNames.h"
#include "engine/dom/Style.h"
#include "engine/elements/ElementClasses.h"
#include "engine/layout/TableGrid.h"
#include "engine/layout/TableRecords.h"
#include "engine/parser/CharacterReferences.h"

namespace {

using TProps = TCSSStylePropertiesManager;

constexpr uint8_t Solid = 4;
constexpr uint8_t Hidden = 12;

// An attribute that is present but blank still gives true, with aValue empty. Callers that need
// some text test for that themselves.
bool Trimmed(const TElement& aElement, int32_t aNumber, QString& aValue) {
    if (!aElement.getAttributeByTagNumber(aNumber, QString(), aValue))
        return false;
    aValue = aValue.trimmed();
    return true;
}

// Makes the rule "tag[name=value]" with what aAdd declares, shared by content, and selects it.
template <class TAdd>
void SelectAttributeRule(TElement& aElement, TUserAgentRules& aRules, const char* aName,
                         const QString& aValue, TAdd&& aAdd, int32_t aRelation = 2) {
    auto rule =
        TUserAgentRules::AttributeRule(aElement.TagNumber(), QString::fromLatin1(aName), aValue, aRelation);
    // The declarations go in before ContentRule takes the rule over. aAdd has run by the time this
    // function returns, which is why callers' lambdas may capture their locals by reference.
    aAdd(rule->Properties);
    aRules.Select(aElement, aRules.ContentRule(std::move(rule)));
}

// A length of a presentational attribute: percent, px or a bare number of at least aMin (within
// the layout tolerance); false for anything else.
bool AttributeLength(const QString& aText, float aMin, uint8_t& aUnit, float& aValue) {
    StrToLength(aText, aUnit, aValue);
    // Other units are refused, so "2em" makes no rule, while "50%", "20px" and "20" pass this
    // test.
    if (aUnit != UnitCode::Percent && aUnit != UnitCode::Px && aUnit != UnitCode::Number)
        return false;
    // The tolerance also lets through a value a hair below aMin. With aMin 0 that can be slightly
    // negative, so callers that must not see one test length >= 0 as well.
    return aValue > aMin || std::abs(aValue - aMin) <= TableLength::Eps;
}

// Serves HEIGHT and WIDTH; any number other than HEIGHT is treated as a width. aMin decides what
// happens to "0": cells pass 1, so it makes no rule there, while rows, columns and tables pass 0
// and get one.
void SelectSize(TElement& aElement, TUserAgentRules& aRules, int32_t aNumber, float aMin) {
    QString value;
    uint8_t unit = 0;
    float length = 0;
    if (!Trimmed(aElement, aNumber, value) || !AttributeLength(value, aMin, unit, length))
        return;
    const bool height = aNumber == HtmlAttribute::HEIGHT;
    SelectAttributeRule(aElement, aRules, height ? "height" : "width", value, [&](TProps& p) {
        if (height)
            p.AddHeight(length, unit, false);
        else
            p.AddWidth(length, unit, false);
    });
}

void SelectBgColor(TElement& aElement, TUserAgentRules& aRules) {
    QString value;
    // A blank value is dropped before it reaches the colour parser.
    if (!Trimmed(aElement, HtmlAttribute::BGCOLOR, value) || value.isEmpty())
        return;
    // A transparent background is a background of its own, which hides the row's or table's.
    const int32_t color = aRules.StrToColor(value);
    if (color == ColorCode::NoColor || color == ColorCode::Invert)
        return;
    SelectAttributeRule(aElement, aRules, "bgcolor", value,
                        [&](TProps& p) { p.AddBackgroundColor(color, false); });
}

// The background image of a table, row or cell, its address resolved against the document.
void SelectBackground(TElement& aElement, TUserAgentRules& aRules) {
    constexpr uint8_t ImageKindUrl = 2;
    QString value;
    if (!Trimmed(aElement, HtmlAttribute::BACKGROUND, value) || value.isEmpty())
        return;
    // The rule is keyed by the attribute text as written, while the declaration carries the
    // resolved address.
    const QString address = aRules.FullURI(value);
    SelectAttributeRule(aElement, aRules, "background", value,
                        [&](TProps& p) { p.AddBackgroundImage(address, ImageKindUrl, false); });
}

// The "align" of a table part as the text alignment of its content; every value makes a rule.
bool SelectCellAlign(TElement& aElement, TUserAgentRules& aRules) {
    QString value;
    if (!Trimmed(aElement, HtmlAttribute::ALIGN, value))
        return false;
    // Left, center and right become the Internal codes, so that align="center" declares
    // InternalCenter and not the Center a style sheet would give. Middle is folded into the same
    // code.
    uint8_t align = StrToTextAlign(value);
    switch (align) {
    case AlignCode::Left:
        align = AlignCode::InternalLeft;
        break;
    case AlignCode::Center:
    case AlignCode::Middle:
        align = AlignCode::InternalCenter;
        break;
    case AlignCode::Right:
        align = AlignCode::InternalRight;
        break;
    default:
        // Any other code goes into the rule as parsed.
        break;
    }
    SelectAttributeRule(aElement, aRules, "align", value, [&](TProps& p) { p.AddTextAlign(align, false); });
    // True tells that the attribute was there, not that its value was understood. TD and TH record
    // this; rows, sections and columns ignore it.
    return true;
}

void SelectVAlign(TElement& aElement, TUserAgentRules& aRules) {
    QString value;
    if (!Trimmed(aElement, HtmlAttribute::VALIGN, value))
        return;
    // 0 stands for an unknown word and makes no rule. The alignment code travels in the unit
    // argument, with a length of 0.
    if (const uint8_t align = StrToTableVAlign(value); align != 0)
        SelectAttributeRule(aElement, aRules, "valign", value,
                            [&](TProps& p) { p.AddVerticalAlign(0, align, false); });
}

uint8_t ComputedDisplay(const TElement& aElement) {
    return StyleInfoOf(aElement).Computed.display;
}

bool IsRowGroupDisplay(uint8_t aDisplay) {
    return aDisplay == 4 || aDisplay == 5 || aDisplay == 6;
}

// A span attribute: 1 to 9 digits, else 1. Answers whether the author wrote 0.
bool ReadSpan(const TElement& aElement, int32_t aNumber, int32_t aMax, int32_t& aSpan) {
    QString text;
    if (!aElement.getAttributeByTagNumber(aNumber, QStringLiteral("1"), text))
        text = QStringLiteral("1");
    int32_t value = 1;
    // Text that is no plain number counts as 1, so "abc" gives span 1 and the answer false.
    if (!TryDigitsToInt(text.trimmed(), value))
        value = 1;
    // The clamp changes only aSpan; the answer below looks at the number as written. "0" gives
    // span 1 and true, "3" gives 3 and false, and a number above aMax gives aMax and false.
    aSpan = std::clamp(value, 1, aMax);
    return value == 0;
}

} // namespace

// The caller owns the record. The kind made here is what the Is...Info tests below rely on before
// they cast, so a new tag must get the record type its element class expects.
std::unique_ptr<TNodeInfo> TableNodeInfoOfTag(int32_t aTag) {
    switch (aTag) {
    case HtmlTag::TD:
    case HtmlTag::TH:
        return std::make_unique<TTableCellInfo>();
    case HtmlTag::TR:
        return std::make_unique<TTableRowInfo>();
    case HtmlTag::TBODY:
    case HtmlTag::THEAD:
    case HtmlTag::TFOOT:
        return std::make_unique<TTableSectionInfo>();
    case HtmlTag::COL:
    case HtmlTag::COLGROUP:
        return std::make_unique<TTableColInfo>();
    case HtmlTag::TABLE:
        return std::make_unique<TTableInfo>();
    default:
        // Other tags, CAPTION among them, have no table record.
        return nullptr;
    }
}

void TTableCellElement::ReadNodeInfoAttributes() {
    // The record may be absent or of another kind; the static_cast below is valid only after this
    // test.
    if (!NodeInfo || !NodeInfo->IsTableCellInfo())
        return;
    auto& cell = static_cast<TTableCellInfo&>(*NodeInfo);
    // The flag keeps a written 0 apart from a written 1, since both leave a span of 1 in the
    // record.
    cell.RowSpanZero = ReadSpan(*this, HtmlAttribute::ROWSPAN, TTableCellInfo::MaxRowSpan, cell.rowspan);
    cell.ColSpanZero = ReadSpan(*this, HtmlAttribute::COLSPAN, TTableCellInfo::MaxColSpan, cell.colspan);
}

void TTableColElement::ReadNodeInfoAttributes() {
    if (!NodeInfo || !NodeInfo->IsTableColInfo())
        return;
    QString text;
    if (!getAttributeByTagNumber(HtmlAttribute::SPAN, QStringLiteral("1"), text))
        text = QStringLiteral("1");
    // Capped at MaxSpan like a cell's spans, but no flag records a written 0 here.
    static_cast<TTableColInfo&>(*NodeInfo).span =
        std::min(StrToIntMin(text.trimmed(), 1, 1), TTableColInfo::MaxSpan);
}

template <class TSelf, int32_t Tag> void TTableCellOf<TSelf, Tag>::ReadAttributes(TUserAgentRules& aRules) {
    SelectTagRules(*this, aRules);
    // NOWRAP counts by its presence alone, so its rule has an empty value and relation 1 instead
    // of the default 2.
    if (this->AttributeExistsByTagNumber(HtmlAttribute::NOWRAP))
        SelectAttributeRule(
            *this, aRules, "nowrap", QString(), [](TProps& p) { p.AddWhiteSpace(3, false); }, 1);
    SelectBgColor(*this, aRules);
    SelectBackground(*this, aRules);
    // Set by the presence of "align", even when its value is not recognised, and not reset here.
    if (SelectCellAlign(*this, aRules))
        this->FHasAlign = true;
    SelectVAlign(*this, aRules);
    SelectSize(*this, aRules, HtmlAttribute::HEIGHT, 1);
    SelectSize(*this, aRules, HtmlAttribute::WIDTH, 1);
}
// The template body above is visible only in this source file, so other files link against these
// instantiations. A further cell tag needs its own line here.
template class TTableCellOf<TTD_Element, HtmlTag::TD>;
template class TTableCellOf<TTH_Element, HtmlTag::TH>;

void TTR_Element::ReadAttributes(TUserAgentRules& aRules) {
    SelectTagRules(*this, aRules);
    SelectCellAlign(*this, aRules);
    SelectVAlign(*this, aRules);
    SelectBgColor(*this, aRules);
    // Minimum 0, unlike the 1 of cells: height="0" on a row does make a rule.
    SelectSize(*this, aRules, HtmlAttribute::HEIGHT, 0);
    SelectBackground(*this, aRules);
}

int32_t TTR_Element::DefaultVerticalAlign() const {
    // Depends on the computed display, not the tag: a TR restyled to another display falls back to
    // the baseline.
    return ComputedDisplay(*this) == 7 ? AlignCode::Middle : AlignCode::Baseline;
}

template <class TSelf, int32_t Tag>
void TTableSectionOf<TSelf, Tag>::ReadAttributes(TUserAgentRules& aRules) {
    SelectTagRules(*this, aRules);
    SelectCellAlign(*this, aRules);
    SelectVAlign(*this, aRules);
}
template class TTableSectionOf<TTBODY_Element, HtmlTag::TBODY>;
template class TTableSectionOf<TTHEAD_Element, HtmlTag::THEAD>;
template class TTableSectionOf<TTFOOT_Element, HtmlTag::TFOOT>;

int32_t TTableSectionElement::DefaultVerticalAlign() const {
    // The same test for sections, where each of the three row group displays counts, whichever
    // section tag carries it.
    return IsRowGroupDisplay(ComputedDisplay(*this)) ? AlignCode::Middle : AlignCode::Baseline;
}

template <class TSelf, int32_t Tag> void TTableColOf<TSelf, Tag>::ReadAttributes(TUserAgentRules& aRules) {
    SelectTagRules(*this, aRules);
    SelectCellAlign(*this, aRules);
    SelectVAlign(*this, aRules);
    // Of the two sizes a column reads only its width; a "height" on COL or COLGROUP has no effect
    // here.
    SelectSize(*this, aRules, HtmlAttribute::WIDTH, 0);
}
template class TTableColOf<TCOL_Element, HtmlTag::COL>;
template class TTableColOf<TCOLGROUP_Element, HtmlTag::COLGROUP>;

namespace {
// Display 9 passes unchanged and everything else goes through RuleDisplay. Both setters below use
// this one mapping, so the specified and computed values follow the same rule.
uint8_t ColumnDisplay(uint8_t aDisplay) {
    return aDisplay == 9 ? aDisplay : RuleDisplay(aDisplay);
}
} // namespace

void TCOL_Element::SetSpecifiedDisplayProperties(uint8_t aDisplay) {
    // The call is qualified to reach the base version; unqualified it would call this override
    // again without end.
    TTableColOf::SetSpecifiedDisplayProperties(ColumnDisplay(aDisplay));
}

void TCOL_Element::SetComputedDisplayProperties(uint8_t aDisplay) {
    TTableColOf::SetComputedDisplayProperties(ColumnDisplay(aDisplay));
}

void TCAPTION_Element::ReadAttributes(TUserAgentRules& aRules) {
    SelectTagRules(*this, aRules);
    QString value;
    if (!Trimmed(*this, HtmlAttribute::ALIGN, value))
        return;
    // For a caption "align" names the side of the table it sits on, not the alignment of its text,
    // so SelectCellAlign is not used. An unknown word gives 0 and no rule.
    if (const uint8_t side = StrToCaptionSide(value); side != 0)
        SelectAttributeRule(*this, aRules, "align", value, [&](TProps& p) { p.AddCaptionSide(side, false); });
}

// Finds the alignment a cell takes when it sets none, by walking up its ancestors. The nearest one
// with alignment info wins: row, then row group, then the table's column, then the table. For a TR
// without any inside a TBODY with valign="top", the row is passed over and the TBODY's value is
// returned.
int32_t TTableCellElement::DefaultVerticalAlign() const {
    // A cell restyled to another display takes no part in the table's alignment, so the walk is
    // skipped.
    if (ComputedDisplay(*this) != 10)
        return AlignCode::Baseline;
    for (const auto* a = dynamic_cast<const TElement*>(parentNode()); a != nullptr;
         a = dynamic_cast<const TElement*>(a->parentNode())) {
        // Nodes without a style are passed over first, because ComputedDisplay reads the style
        // info.
        if (a->nodeType() != NodeType::Element || a->Style() == nullptr)
            continue;
        const uint8_t display = ComputedDisplay(*a);
        if (display == 7 || IsRowGroupDisplay(display)) {
            if (TTableGrid::HasVerticalAlignInfo(*a))
                return StyleInfoOf(*a).Computed.vertical_align.ValueType;
            // A row or group that says nothing about alignment does not end the search.
            continue;
        }
        // Ancestors that are neither row, group nor table, such as wrappers in between, are
        // ignored.
        if (display != 16 && display != 17)
            continue;
        // The table: its column's alignment, else its own.
        if (a->NodeInfo && a->NodeInfo->IsTableInfo() && NodeInfo && NodeInfo->IsTableCellInfo()) {
            const auto& columns = static_cast<const TTableInfo&>(*a->NodeInfo).TableColumnInfo;
            const int32_t index = static_cast<const TTableCellInfo&>(*NodeInfo).ColIndex;
            // An index outside the list or a null entry means the cell has no column element to
            // ask; the table's own alignment decides then.
            if (index >= 0 && index < static_cast<int32_t>(columns.size())) {
                const TElement* column = columns[static_cast<std::size_t>(index)];
                if (column != nullptr && TTableGrid::HasVerticalAlignInfo(*column))
                    return StyleInfoOf(*column).Computed.vertical_align.ValueType;
            }
        }
        // The search ends at the first table, so a nested table's cells never take the alignment
        // of an outer table.
        return TTableGrid::HasVerticalAlignInfo(*a) ? StyleInfoOf(*a).Computed.vertical_align.ValueType
                                                    : AlignCode::Middle;
    }
    // Reached only when no ancestor is displayed as a table.
    return AlignCode::Middle;
}

// Reads the table's attributes into rules and members. value, unit and length are reused from one
// attribute to the next, so each block must fill them before it reads them.
void TTABLE_Element::ReadAttributes(TUserAgentRules& aRules) {
    SelectTagRules(*this, aRules);
    QString value;
    // Without the attribute the padding is a bare 1. No rule is made for it: the value stays in
    // CellPadding and reaches the cells through CellDefaults.
    if (!Trimmed(*this, HtmlAttribute::CELLPADDING, value))
        value = QStringLiteral("1");
    uint8_t unit = 0;
    float length = 0;
    // A refused value such as "2em" leaves CellPadding as it was, not at the default of 1.
    if (AttributeLength(value, 0, unit, length) && length >= 0)
        CellPadding = {length, unit};
    // Set on each call, so an absent attribute gives RulesAll, the same fallback an unknown word
    // gets.
    rules = RulesAll;
    if (Trimmed(*this, HtmlAttribute::RULES, value))
        rules = StrToTableRulesOrDefault(value, RulesAll);
    if (aRules.IsDocModeLoose())
        // Tables of old pages do not inherit the text properties around them.
        aRules.Select(*this, aRules.TypeRule(108, [] {
            // Nothing declared here depends on the element, so the lambda captures nothing and the
            // rule is the same for each table.
            auto rule = TUserAgentRules::TagRule(HtmlTag::TABLE);
            TProps& p = rule->Properties;
            p.AddColor(ColorCode::BodyColor, false);
            p.AddFontSize(0, FontSizeCode::Zero, false);
            p.AddFontStyle(1, false);
            p.AddFontVariant(1, false);
            p.AddFontWeight(1, false);
            p.AddLineHeight(0, UnitCode::Normal, false);
            p.AddTextAlign(AlignCode::InternalStart, false);
            p.AddWhiteSpace(1, false);
            return rule;
        }));
    int32_t border = 0;
    // Only plain digits above 0 count: "0", "2px" and a blank value give neither a rule nor
    // FHasBorder. border="3" gives four solid sides of 3 px.
    if (Trimmed(*this, HtmlAttribute::BORDER, value) && TryDigitsToInt(value, border) && border > 0) {
        FHasBorder = true;
        const auto width = static_cast<float>(border);
        SelectAttributeRule(*this, aRules, "border", value, [&](TProps& p) {
            // The darker grey goes to the bottom and right, the lighter one to the top and left,
            // which makes the table look raised.
            constexpr int32_t Dark = 0x8D8D8D;
            constexpr int32_t Light = 0xC0C0C0;
            p.AddBorderStyleBottom(Solid, false);
            p.AddBorderStyleLeft(Solid, false);
            p.AddBorderStyleRight(Solid, false);
            p.AddBorderStyleTop(Solid, false);
            p.AddBorderBottomWidth(width, UnitCode::Px, false);
            p.AddBorderLeftWidth(width, UnitCode::Px, false);
            p.AddBorderRightWidth(width, UnitCode::Px, false);
            p.AddBorderTopWidth(width, UnitCode::Px, false);
            p.AddBorderColorBottom(Dark, false);
            p.AddBorderColorRight(Dark, false);
            p.AddBorderColorTop(Light, false);
            p.AddBorderColorLeft(Light, false);
        });
    }
    // A frame alone does not set FHasBorder, so cells are told of a border only when "border"
    // itself is positive.
    if (Trimmed(*this, HtmlAttribute::FRAME, value)) {
        // Bottom, left, right, top of each frame value, solid or hidden.
        static constexpr uint8_t Sides[10][4] = {{},
                                                 {Hidden, Hidden, Hidden, Hidden},
                                                 {Hidden, Hidden, Hidden, Solid},
                                                 {Solid, Hidden, Hidden, Hidden},
                                                 {Solid, Hidden, Hidden, Solid},
                                                 {Hidden, Solid, Hidden, Hidden},
                                                 {Hidden, Hidden, Solid, Hidden},
                                                 {Hidden, Solid, Solid, Hidden},
                                                 {Solid, Solid, Solid, Solid},
                                                 {Solid, Solid, Solid, Solid}};
        // The test keeps the index inside the ten rows and off row 0, which is just a filler.
        // Frame 3, for instance, is {Solid, Hidden, Hidden, Hidden}: a line at the bottom only.
        if (const uint8_t frame = StrToTableFrame(value); frame >= 1 && frame <= 9)
            SelectAttributeRule(*this, aRules, "frame", value, [&](TProps& p) {
                const uint8_t* s = Sides[frame];
                // The indexes must follow the column order of Sides: bottom, left, right, top.
                p.AddBorderStyleBottom(s[0], false);
                p.AddBorderStyleLeft(s[1], false);
                p.AddBorderStyleRight(s[2], false);
                p.AddBorderStyleTop(s[3], false);
                // All four sides get the thin width, hidden ones too; the style alone decides
                // which of them show.
                p.AddBorderBottomWidth(0, BorderWidthCode::Thin, false);
                p.AddBorderLeftWidth(0, BorderWidthCode::Thin, false);
                p.AddBorderRightWidth(0, BorderWidthCode::Thin, false);
                p.AddBorderTopWidth(0, BorderWidthCode::Thin, false);
            });
    }
    // The single value serves as both the horizontal and the vertical spacing.
    if (Trimmed(*this, HtmlAttribute::CELLSPACING, value) && AttributeLength(value, 0, unit, length) &&
        length >= 0)
        SelectAttributeRule(*this, aRules, "cellspacing", value,
                            [&](TProps& p) { p.AddBorderSpacing(length, length, unit, unit, false); });
    SelectBgColor(*this, aRules);
    // On a TABLE "align" places the box and leaves the text alone: left and right make it float,
    // center gives it automatic side margins. Any other value makes no rule.
    if (Trimmed(*this, HtmlAttribute::ALIGN, value)) {
        const uint8_t align = StrToHorzAlign(value);
        if (align == AlignCode::Left || align == AlignCode::Right)
            SelectAttributeRule(*this, aRules, "align", value, [&](TProps& p) { p.AddFloat(align, false); });
        else if (align == AlignCode::Center)
            SelectAttributeRule(*this, aRules, "align", value, [](TProps& p) {
                p.AddMarginLeft(0, UnitCode::Auto, false);
                p.AddMarginRight(0, UnitCode::Auto, false);
            });
    }
    SelectVAlign(*this, aRules);
    SelectSize(*this, aRules, HtmlAttribute::HEIGHT, 0);
    SelectSize(*this, aRules, HtmlAttribute::WIDTH, 0);
    SelectBackground(*this, aRules);
}

namespace {
// The display a TABLE takes: block-level ones make a table, none hides it, the rest an inline
// table.
uint8_t TableDisplay(uint8_t aDisplay) {
    // Both setters below map through this switch, so a TABLE ends up with 16, 17 or 18 whatever a
    // style sheet asks for.
    switch (aDisplay) {
    case 1:
    case 3:
    case 11:
    case 16:
        return 16;
    case 18:
        return 18;
    default:
        return 17;
    }
}
} // namespace

void TTABLE_Element::SetSpecifiedDisplayProperties(uint8_t aDisplay) {
    const uint8_t display = TableDisplay(aDisplay);
    TElementOf::SetSpecifiedDisplayProperties(display);
    // The flag is only raised here, after the base call; for 16 and 18 it stays as that call left
    // it.
    if (display == 17)
        Style()->Sp_IsInlineNode = true;
}

void TTABLE_Element::SetComputedDisplayProperties(uint8_t aDisplay) {
    const uint8_t display = TableDisplay(aDisplay);
    TElementOf::SetComputedDisplayProperties(display);
    // The computed counterpart has a flag of its own, so both setters must do this.
    if (display == 17)
        Style()->Co_IsInlineNode = true;
}

void TTABLE_Element::GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const {
    TElementOf::GetAllPropertiesAsText(NamesSL, PropertiesSL);
    // The two lists run in parallel: each name needs exactly one property added in the same order,
    // or later entries pair up wrongly.
    NamesSL.Add(QStringLiteral("CellPadding"));
    // Unit 0 means no padding was stored. An empty text is added all the same to keep the lists in
    // step.
    PropertiesSL.Add(CellPadding.ValueType == 0
                         ? QString()
                         : FloatToInspectorStr(CellPadding.ValueType, CellPadding.Value));
    NamesSL.Add(QStringLiteral("rules"));
    PropertiesSL.Add(TableRulesToStr(rules));
    NamesSL.Add(QStringLiteral("HasBorder"));
    PropertiesSL.Add(FHasBorder ? QStringLiteral("true") : QStringLiteral("false"));
}

// Hands out what ReadAttributes stored, so it is meaningful only after that ran. The padding comes
// with its unit, unconverted; a percentage is left for the caller to resolve.
bool TTABLE_Element::CellDefaults(float& aPadding, uint8_t& aPaddingUnit, bool& aBorder) const {
    aPadding = CellPadding.Value;
    aPaddingUnit = CellPadding.ValueType;
    aBorder = FHasBorder;
    return true;
}

// The result of Trimmed is dropped on purpose: the caller cannot tell an absent attribute from a
// blank one.
QString TTABLE_Element::GetAttrib_SUMMARY() const {
    QString value;
    (void)Trimmed(*this, HtmlAttribute::SUMMARY, value);
    return value;
}
QString TTABLE_Element::GetAttrib_DATASRC() const {
    QString value;
    (void)Trimmed(*this, HtmlAttribute::DATASRC, value);
    return value;
}
QString TTABLE_Element::GetAttrib_DATAFLD() const {
    QString value;
    (void)Trimmed(*this, HtmlAttribute::DATAFLD, value);
    return value;
}
QString TTABLE_Element::GetAttrib_DATAPAGESIZE() const {
    QString value;
    (void)Trimmed(*this, HtmlAttribute::DATAPAGESIZE, value);
    return value;
}
int32_t TTABLE_Element::GetAttrib_DATAFORMATAS() const {
    QString value;
    // Only an absent attribute gives 1 here; for a blank or unknown text StrToTextFormat decides.
    if (!Trimmed(*this, HtmlAttribute::DATAFORMATAS, value))
        return 1;
    return StrToTextFormat(value);
}

QString TableCharAttribute(const TElement& aElement) {
    QString value;
    (void)Trimmed(aElement, HtmlAttribute::CHAR, value);
    return value;
}

int32_t TableCharOffAttribute(const TElement& aElement) {
    QString value;
    if (!Trimmed(aElement, HtmlAttribute::CHAROFF, value))
        return 0;
    // An optional sign and digits, ten characters at most.
    const qsizetype digits = value.startsWith(u'+') || value.startsWith(u'-') ? 1 : 0;
    // Refuses an empty value and a lone sign, since in both cases the size equals the number of
    // sign characters.
    if (value.size() > 10 || value.size() == digits)
        return 0;
    // One character that is no digit voids the whole value: "50%" gives 0, not 50.
    for (qsizetype i = digits; i < value.size(); ++i)
        if (value[i] < u'0' || value[i] > u'9')
            return 0;
    // Ten characters always fit 64 bits but not 32: "9999999999" is cut to 2147483647, while "-12"
    // stays -12.
    const qint64 number = value.toLongLong();
    return static_cast<int32_t>(std::clamp<qint64>(number, INT32_MIN, INT32_MAX));
}

QString TableCellAttribute(const TElement& aElement, int32_t aNumber) {
    QString value;
    (void)Trimmed(aElement, aNumber, value);
    // AXIS alone has its character references decoded. It is trimmed a second time because a
    // reference such as "&#32;" can turn into a space at either end.
    return aNumber == HtmlAttribute::AXIS ? DecodeCharacterReferences(value).trimmed() : value;
}
