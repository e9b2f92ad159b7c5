#include "engine/elements/SelectElements.h"

#include <algorithm>
#include <cmath>

#include <QLocale>

#include "core/FastStringList.h"
#include "core/FormDataSetList.h"
#include "engine/css/CSSStylePropertiesManager.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/css/UserAgentRules.h"
#include "engine/css/ValueCodes.h"
#include "engine/dom/HtmlAttributeNames.h"
#include "engine/dom/Style.h"
#include "engine/dom/TextInfo.h"
#include "engine/elements/ControlMetrics.h"
#include "engine/elements/FormControlMetrics.h"
#include "engine/layout/ScrollBarInfo.h"
#include "engine/parser/CharacterReferences.h"

using namespace Qt::StringLiterals;

namespace {

using TProps = TCSSStylePropertiesManager;

constexpr int32_t White = 0x00FFFFFF;
constexpr int32_t DisabledFace = 0x00C8D0D4; // rgb(212, 208, 200)
constexpr int32_t GrayText = 0x00808080;
constexpr uint8_t InputBorder = ControlBorderStyle::Input;
constexpr uint8_t DisplayBlock = 1;
constexpr uint8_t DisplayInline = 2;
constexpr uint8_t DisplayInlineBlock = 12;
constexpr uint8_t DisplayInlineTable = 17;
constexpr uint8_t DisplayNone = 18;
constexpr uint8_t Normal = 1;
constexpr uint8_t Italic = 2;
constexpr uint8_t Bold = 2;
constexpr uint8_t NoWrap = 3;
constexpr uint8_t SmallCaps = 2;
constexpr uint8_t Static = 1;
constexpr uint8_t FloatNone = 4;
constexpr uint8_t TransformNone = 4;
constexpr uint8_t DecorationNone = 16;
constexpr float GroupIndent = 20;

namespace Key {
constexpr uint16_t Enter = 13;
constexpr uint16_t Space = 32;
constexpr uint16_t PageUp = 33;
constexpr uint16_t PageDown = 34;
constexpr uint16_t End = 35;
constexpr uint16_t Home = 36;
constexpr uint16_t Left = 37;
constexpr uint16_t Up = 38;
constexpr uint16_t Right = 39;
constexpr uint16_t Down = 40;
} // namespace Key

QString Trimmed(const TElement& aElement, int32_t aNumber) {
    QString value;
    static_cast<void>(aElement.getAttributeByTagNumber(aNumber, QString(), value));
    return value.trimmed();
}

// A decimal number of at most nine digits; aDefault for anything else.
int32_t SmallNumber(const QString& aText, int32_t aDefault) {
    if (aText.isEmpty() || aText.size() > 9)
        return aDefault;
    int32_t value = 0;
    for (const QChar c : aText) {
        if (c < u'0' || c > u'9')
            return aDefault;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

void DeclareFrame(TProps& p, const TFormControlMetrics& aMetrics) {
    p.AddBorderBottomWidth(aMetrics.Border, UnitCode::Px, false);
    p.AddBorderLeftWidth(aMetrics.Border, UnitCode::Px, false);
    p.AddBorderRightWidth(aMetrics.Border, UnitCode::Px, false);
    p.AddBorderTopWidth(aMetrics.Border, UnitCode::Px, false);
    p.AddPaddingLeft(aMetrics.PaddingLeft, UnitCode::Px, false);
    p.AddPaddingTop(aMetrics.PaddingTop, UnitCode::Px, false);
    p.AddPaddingRight(aMetrics.PaddingRight, UnitCode::Px, false);
    p.AddPaddingBottom(aMetrics.PaddingBottom, UnitCode::Px, false);
}

// Every shown row of a SELECT in tree order: a group's row, then its own rows; aVisit(child, row)
// answers false to stop. Other elements and hidden rows are left out, with their subtrees.
template <class TVisit> void WalkRows(const TNode& aSelect, TVisit&& aVisit) {
    int32_t row = 0;
    std::vector<TNode*> open;
    TNode* node = aSelect.firstChild();
    while (node != nullptr) {
        TNode* next = node->nextSibling();
        auto* child =
            node->nodeType() == NodeType::Element ? dynamic_cast<TSelectChildElement*>(node) : nullptr;
        if (child != nullptr && !child->IsIgnored()) {
            if (!aVisit(*child, row))
                return;
            ++row;
            if (child->Is_OPTGROUP_TAG() && child->firstChild() != nullptr) {
                open.push_back(next);
                next = child->firstChild();
            }
        }
        while (next == nullptr && !open.empty()) {
            next = open.back();
            open.pop_back();
        }
        node = next;
    }
}

// The options in row order.
template <class TVisit> void WalkOptions(const TNode& aSelect, TVisit&& aVisit) {
    WalkRows(aSelect, [&](TSelectChildElement& aChild, int32_t aRow) {
        auto* option = dynamic_cast<TOPTION_Element*>(&aChild);
        return option == nullptr || aVisit(*option, aRow);
    });
}

} // namespace

// ---- Option tree

TComboBoxItem* TComboBoxItem::appendChild(std::unique_ptr<TComboBoxItem> aChild) {
    aChild->FParentItem = this;
    FChildren.push_back(std::move(aChild));
    return FChildren.back().get();
}

uint32_t TComboBoxItem::SelectID() const {
    const TComboBoxItem* item = this;
    while (item->FParentItem != nullptr)
        item = item->FParentItem;
    return item->FInternalID;
}

std::unique_ptr<TComboBoxItem> BuildComboBoxTree(const TSELECT_Element& aSelect, uint32_t aDocID) {
    auto root = std::make_unique<TComboBoxItem>(QString(), static_cast<uint32_t>(aSelect.InternalID), aDocID,
                                                true, false);
    // Groups nest; each open group waits with the sibling to go on with.
    struct TOpen {
        TComboBoxItem* Item;
        TNode* Next;
    };
    std::vector<TOpen> open;
    TComboBoxItem* parent = root.get();
    TNode* node = aSelect.firstChild();
    while (node != nullptr) {
        TNode* next = node->nextSibling();
        if (auto* child = dynamic_cast<TSelectChildElement*>(node); child != nullptr) {
            auto* option = dynamic_cast<TOPTION_Element*>(child);
            TComboBoxItem* item = parent->appendChild(std::make_unique<TComboBoxItem>(
                child->TextString(), static_cast<uint32_t>(child->InternalID), aDocID, !child->Disabled(),
                option != nullptr && option->FSelected));
            if (option == nullptr && child->firstChild() != nullptr) {
                open.push_back({parent, next});
                parent = item;
                next = child->firstChild();
            }
        }
        while (next == nullptr && !open.empty()) {
            parent = open.back().Item;
            next = open.back().Next;
            open.pop_back();
        }
        node = next;
    }
    return root;
}

void PackDropDownChoice(const TDropDownChoice& aChoice, uint32_t& aWParam, uint32_t& aLParam) {
    aWParam = (aChoice.DocID << 11) | ((aChoice.SelectID >> 10) & 0x7FF);
    aLParam = (aChoice.SelectID << 22) | (aChoice.NodeID & 0x3FFFFF);
}

TDropDownChoice UnpackDropDownChoice(uint32_t aWParam, uint32_t aLParam) {
    TDropDownChoice choice;
    choice.DocID = aWParam >> 11;
    choice.SelectID = ((aWParam << 10) & 0x1FFC00) | (aLParam >> 22);
    choice.NodeID = aLParam & 0x3FFFFF;
    return choice;
}

// ---- Options and groups

QString TSelectChildElement::GetAttrib_LABEL() const {
    return Trimmed(*this, HtmlAttribute::LABEL);
}

TSELECT_Element* TSelectChildElement::ParentSelect() const {
    return dynamic_cast<TSELECT_Element*>(ParentSelectNode());
}

void TSelectChildElement::ReadChildAttributes(TUserAgentRules& aRules, int32_t aRuleType) {
    FDisabled = AttributeExistsByTagNumber(HtmlAttribute::DISABLED);
    aRules.SelectDir(*this);
    const bool group = Is_OPTGROUP_TAG();
    aRules.Select(*this, aRules.TypeRule(aRuleType, [&] {
        auto rule = TUserAgentRules::TagRule(group ? HtmlTag::OPTGROUP : HtmlTag::OPTION);
        TProps& p = rule->Properties;
        p.AddDisplay(DisplayBlock, false);
        p.AddFloat(FloatNone, true);
        p.AddLineHeight(0, UnitCode::Normal, true);
        p.AddPosition(Static, true);
        p.AddTextIndent(0, UnitCode::Px, false);
        p.AddWhiteSpace(NoWrap, true);
        if (group) {
            if (const int32_t family = aRules.FontFamily(u"MS Shell Dlg, Microsoft Sans Serif"_s);
                family != 0)
                p.AddFontFamily(family, false);
            p.AddFontStyle(Italic, false);
            p.AddFontWeight(Bold, false);
        } else {
            p.AddMinHeight(1, UnitCode::Px, false);
            p.AddFontWeight(Normal, false);
            p.AddFontStyle(Normal, false);
        }
        return rule;
    }));
}

void TSelectChildElement::MeasureLabel(float aIndent) {
    if (Style() != nullptr) {
        ApplyTextTransform(FTextString);
        if (StyleInfoOf(*this).Computed.font_variant == SmallCaps)
            FTextString = FTextString.toUpper();
    }
    TSELECT_Element* select = ParentSelect();
    if (select == nullptr || FTextString.isEmpty())
        return;
    const TControlHost* host = dynamic_cast<TControlHost*>(ownerDocument());
    const float width = host != nullptr ? host->TextWidth(*this, FTextString) : 0;
    if (width > 0)
        select->RaiseTextWidth(width + aIndent);
}

void TOPTION_Element::ReadAttributes(TUserAgentRules& aRules) {
    ReadChildAttributes(aRules, 88);
    FInitSelected = AttributeExistsByTagNumber(HtmlAttribute::SELECTED);
    // Style passes run again (late sheets); only the first takes the attribute, later ones keep
    // what the user chose.
    if (!FSelectionRead) {
        FSelected = FInitSelected;
        FSelectionRead = true;
    }
}

TWalkStep TOPTION_Element::ReadExtraAttributesSingleNode() {
    // A hidden option takes no row but is still listed in the drop-down's menu, by its label.
    FTextString = GetAttrib_LABEL();
    if (FTextString.isEmpty()) {
        GetTextFromChildren(FTextString);
        FTextString = FTextString.trimmed();
    }
    if (IsIgnored())
        return TWalkStep::Skip;
    const auto* parent = dynamic_cast<const TElement*>(parentNode());
    MeasureLabel(parent != nullptr && parent->Is_OPTGROUP_TAG() ? GroupIndent : 0);
    return TWalkStep::Descend;
}

TWalkStep TOPTION_Element::ResetControlsSingleNode() {
    if (!IsIgnored())
        FSelected = FInitSelected;
    return TWalkStep::Skip;
}

void TOPTION_Element::GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const {
    TElementOf::GetAllPropertiesAsText(NamesSL, PropertiesSL);
    QString label = FTextString;
    NamesSL.Add(u"Label"_s);
    PropertiesSL.Add(u'\'' + label.replace(u'\'', u"''"_s) + u'\'');
    NamesSL.Add(u"Selected"_s);
    PropertiesSL.Add(FSelected ? u"True"_s : u"False"_s);
    NamesSL.Add(u"Disabled"_s);
    PropertiesSL.Add(FDisabled ? u"True"_s : u"False"_s);
}

QString TOPTION_Element::GetAttrib_VALUE() const {
    QString value;
    static_cast<void>(getAttributeByTagNumber(HtmlAttribute::VALUE, QString(), value));
    return DecodeCharacterReferences(value).trimmed();
}

QString TOPTION_Element::SubmitValue() const {
    if (AttributeExistsByTagNumber(HtmlAttribute::VALUE))
        return GetAttrib_VALUE();
    QString text;
    GetTextFromChildren(text);
    return text.simplified();
}

void TOPTGROUP_Element::ReadAttributes(TUserAgentRules& aRules) {
    ReadChildAttributes(aRules, 87);
    FTextString = GetAttrib_LABEL();
}

TWalkStep TOPTGROUP_Element::ReadExtraAttributesSingleNode() {
    if (IsIgnored())
        return TWalkStep::Skip;
    FTextString = GetAttrib_LABEL();
    MeasureLabel(0);
    return TWalkStep::Descend;
}

void TOPTGROUP_Element::GetAllPropertiesAsText(TFastStringList& NamesSL,
                                               TFastStringList& PropertiesSL) const {
    TElementOf::GetAllPropertiesAsText(NamesSL, PropertiesSL);
    QString label = FTextString;
    NamesSL.Add(u"Label"_s);
    PropertiesSL.Add(u'\'' + label.replace(u'\'', u"''"_s) + u'\'');
    NamesSL.Add(u"Disabled"_s);
    PropertiesSL.Add(FDisabled ? u"True"_s : u"False"_s);
}

// ---- SELECT: attributes, rules and size

void TSELECT_Element::ReadAttributes(TUserAgentRules& aRules) {
    ReadControlAttributes();
    aRules.SelectDir(*this);
    aRules.Select(*this, aRules.TypeRule(97, [&] {
        auto rule = TUserAgentRules::TagRule(HtmlTag::SELECT);
        TProps& p = rule->Properties;
        p.AddBackgroundColor(White, false);
        p.AddBorderStyleBottom(InputBorder, false);
        p.AddBorderStyleLeft(InputBorder, false);
        p.AddBorderStyleRight(InputBorder, false);
        p.AddBorderStyleTop(InputBorder, false);
        DeclareFrame(p, ComboBoxMetrics);
        p.AddColor(0, false);
        p.AddDisplay(DisplayInlineBlock, false);
        if (const int32_t family = aRules.FontFamily(u"MS Shell Dlg, Microsoft Sans Serif"_s); family != 0)
            p.AddFontFamily(family, false);
        p.AddFontSize(0, FontSizeCode::Small, false);
        p.AddFontStyle(Normal, false);
        p.AddFontWeight(Normal, false);
        p.AddLineHeight(0, UnitCode::Normal, true);
        p.AddMargin(0, UnitCode::Px, false);
        p.AddTextAlign(AlignCode::InternalStart, false);
        p.AddTextDecoration(DecorationNone, false);
        p.AddTextIndent(0, UnitCode::Px, false);
        p.AddTextTransform(TransformNone, false);
        p.AddWhiteSpace(Normal, true);
        return rule;
    }));
    FMultiple = AttributeExistsByTagNumber(HtmlAttribute::MULTIPLE);
    if (FMultiple) {
        aRules.Select(*this, aRules.TypeRule(98, [] {
            auto rule = TUserAgentRules::AttributeRule(HtmlTag::SELECT, u"multiple"_s, QString(), 1);
            DeclareFrame(rule->Properties, ListBoxMetrics);
            return rule;
        }));
    }
    QString size = Trimmed(*this, HtmlAttribute::SIZE);
    FSize = SmallNumber(size.isEmpty() ? u"0"_s : size, 0);
    if (FSize > 1) {
        auto rule = TUserAgentRules::AttributeRule(HtmlTag::SELECT, u"size"_s, size, 2);
        DeclareFrame(rule->Properties, ListBoxMetrics);
        aRules.Select(*this, aRules.ContentRule(std::move(rule)));
    }
    FDisabled = AttributeExistsByTagNumber(HtmlAttribute::DISABLED);
    if (FDisabled) {
        aRules.Select(*this, aRules.TypeRule(99, [] {
            auto rule = TUserAgentRules::AttributeRule(HtmlTag::SELECT, u"disabled"_s, QString(), 1);
            rule->Properties.AddBackgroundColor(DisabledFace, false);
            rule->Properties.AddColor(GrayText, false);
            return rule;
        }));
    }
    // A list box's rows sit one pixel in from the frame and the box on the text's bottom; a
    // drop-down's text stands on the baseline.
    const bool hasSize = AttributeExistsByTagNumber(HtmlAttribute::SIZE);
    if (hasSize || FMultiple) {
        auto rule = TUserAgentRules::AttributeRule(HtmlTag::SELECT, hasSize ? u"size"_s : u"multiple"_s,
                                                   QString(), 1);
        TProps& p = rule->Properties;
        p.AddPaddingTop(1, UnitCode::Px, false);
        p.AddPaddingBottom(1, UnitCode::Px, false);
        p.AddVerticalAlign(0, AlignCode::TextBottom, false);
        aRules.Select(*this, aRules.ContentRule(std::move(rule)));
    }
    QString rawSize;
    if (getAttributeByTagNumber(HtmlAttribute::SIZE, QString(), rawSize) &&
        (rawSize == u"0" || rawSize == u"1")) {
        auto rule = TUserAgentRules::AttributeRule(HtmlTag::SELECT, u"size"_s, rawSize, 2);
        TProps& p = rule->Properties;
        p.AddPaddingTop(0, UnitCode::Px, false);
        p.AddPaddingBottom(0, UnitCode::Px, false);
        p.AddVerticalAlign(0, AlignCode::Baseline, false);
        aRules.Select(*this, aRules.ContentRule(std::move(rule)));
    }
}

void TSELECT_Element::SetSpecifiedDisplayProperties(uint8_t aDisplay) {
    TElementOf::SetSpecifiedDisplayProperties(SelectDisplay(aDisplay));
}

void TSELECT_Element::SetComputedDisplayProperties(uint8_t aDisplay) {
    TElementOf::SetComputedDisplayProperties(SelectDisplay(aDisplay));
}

uint8_t TSELECT_Element::SelectDisplay(uint8_t aDisplay) {
    if (aDisplay == DisplayInline || aDisplay == DisplayInlineBlock || aDisplay == DisplayInlineTable)
        return DisplayInlineBlock;
    return aDisplay == DisplayNone ? DisplayNone : DisplayBlock;
}

float TSELECT_Element::TextLineHeight() const {
    const TTextInfo* info = LayoutValues().TextInfo;
    return info != nullptr ? info->Height + info->UpperExternalLeading + info->LowerExternalLeading : 0;
}

TWalkStep TSELECT_Element::ReadExtraAttributesSingleNode() {
    if (IsIgnored())
        return TWalkStep::Skip;
    FText_Width = 0;
    // Every option and group inside is a row, shown or not.
    FRowCount = 0;
    WalkChain(firstChild(), [this](TNode* aNode) {
        if (aNode->Is_OPTION_TAG() || aNode->Is_OPTGROUP_TAG()) {
            const auto* child = dynamic_cast<const TNodeExt*>(aNode);
            FRowCount += child != nullptr && child->ParentSelectNode() == this ? 1 : 0;
        }
        return TWalkStep::Descend;
    });
    if (firstChild() != nullptr)
        firstChild()->ReadExtraAttributes();
    TElementStyleInfo& info = StyleInfoOf(*this);
    const TComputedStyleRecord& c = info.Computed;
    TUsedStyleRecord& u = info.Used;
    // The automatic size holds padding and border, as a page-given one does.
    const float horzFrame =
        u.padding_left.Value + u.padding_right.Value + c.border_left_width.Value + c.border_right_width.Value;
    const float vertFrame =
        u.padding_top.Value + u.padding_bottom.Value + c.border_top_width.Value + c.border_bottom_width.Value;
    if (c.width.ValueType == UnitCode::Auto) {
        const float width = FText_Width + 6 + ControlMetrics::ScrollBarWidth + horzFrame;
        info.Computed.width = {width, UnitCode::Px};
        u.width = {width, UnitCode::Px};
    }
    if (c.height.ValueType == UnitCode::Auto) {
        const float rows = IsListBox() ? static_cast<float>(FSize >= 1 ? FSize : FRowCount) : 1;
        const float height = vertFrame + TextLineHeight() * rows + (IsListBox() ? 0 : 2);
        info.Computed.height = {height, UnitCode::Px};
        u.height = {height, UnitCode::Px};
    }
    // The options were reached above; the walk goes on with the next sibling.
    return TWalkStep::Skip;
}

void TSELECT_Element::GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const {
    TElementOf::GetAllPropertiesAsText(NamesSL, PropertiesSL);
    const auto add = [&](const QString& aName, const QString& aValue) {
        NamesSL.Add(aName);
        PropertiesSL.Add(aValue);
    };
    add(u"Size"_s, QString::number(FSize));
    add(u"Multiple"_s, FMultiple ? u"True"_s : u"False"_s);
    add(u"Disabled"_s, FDisabled ? u"True"_s : u"False"_s);
    add(u"RowCount"_s, QString::number(FRowCount));
    add(u"Text_Width"_s, QString::number(static_cast<double>(FText_Width)));
    add(u"y_offset_top_abs"_s, QString::number(y_offset_top_abs));
    add(u"x_offset_left_abs"_s, QString::number(x_offset_left_abs));
    add(u"y_offset_top"_s, QLocale().toString(static_cast<double>(y_offset_top)));
    add(u"x_offset_left"_s, QLocale().toString(static_cast<double>(x_offset_left)));
}

// ---- Layout hooks

namespace {

float Px(const TDoubleTypeStyle& aValue) {
    return aValue.ValueType == UnitCode::Px ? aValue.Value : 0.0F;
}

} // namespace

void TSELECT_Element::CalculateTextOffsets() {
    const TNodeLayout& box = LayoutValues();
    const TElementStyleInfo& info = StyleInfoOf(*this);
    const TUsedStyleRecord& u = info.Used;
    const TComputedStyleRecord& c = info.Computed;
    const float vert = Px(u.margin_top) + Px(c.border_top_width) + Px(u.padding_top) + Px(u.margin_bottom) +
                       Px(c.border_bottom_width) + Px(u.padding_bottom);
    const float horz = Px(u.margin_left) + Px(c.border_left_width) + Px(u.padding_left) + Px(u.margin_right) +
                       Px(c.border_right_width) + Px(u.padding_right);
    // A drop-down's text band is 2 taller than its line; the 6 is the band's side room.
    y_offset_top = std::max(0.0F, (box.height - vert - (IsListBox() ? 0.0F : 2.0F) - TextLineHeight()) / 2);
    x_offset_left = std::max(0.0F, (box.width - horz - 6 - FText_Width) / 2 + Px(u.padding_left));
}

void TSELECT_Element::CalculateBaseLineOffset(TPrevNodeSet*) {
    if (Style() == nullptr)
        return;
    CalculateTextOffsets();
    TNodeLayout& box = Layout();
    const TTextInfo* font = box.TextInfo;
    if (!Style()->FCo_IsInLineBlock || font == nullptr)
        return;
    const TElementStyleInfo& info = StyleInfoOf(*this);
    // The baseline of the text band's line, one lower in a drop-down, whose band has a pixel above.
    box.BaseLineOffset = Px(info.Used.margin_top) + Px(info.Computed.border_top_width) +
                         Px(info.Used.padding_top) + y_offset_top + font->UpperExternalLeading +
                         font->Ascent + (IsListBox() ? 0.0F : 1.0F);
}

void TSELECT_Element::SetNodeCoords() {
    if (Style() == nullptr)
        return;
    CalculateTextOffsets();
    y_offset_top_abs = static_cast<int32_t>(std::lround(y_offset_top));
    x_offset_left_abs = static_cast<int32_t>(std::lround(x_offset_left));
    UpdateListBoxScrollBars();
}

void TSELECT_Element::UpdateListBoxScrollBars() {
    if (!IsListBox()) {
        ScrollBarInfo.reset();
        return;
    }
    if (ScrollBarsOf(*this) == nullptr)
        ScrollBarInfo = std::make_unique<TScrollBarInfo>(*this);
    const TElementStyleInfo& info = StyleInfoOf(*this);
    const TUsedStyleRecord& u = info.Used;
    const TComputedStyleRecord& c = info.Computed;
    const float width = u.width.Value - u.padding_left.Value - u.padding_right.Value -
                        c.border_left_width.Value - c.border_right_width.Value;
    const TSingleSize bar {ControlMetrics::ScrollBarWidth, ControlMetrics::ScrollBarWidth};
    ScrollBarsOf(*this)->UpdateScrollBars(
        ContentHeight(), width, TextLineHeight() * static_cast<float>(FRowCount), 0, bar,
        {u.padding_left.Value + u.padding_right.Value, u.padding_top.Value + u.padding_bottom.Value});
}

std::vector<TSelectChildElement*> TSELECT_Element::ShownRows() const {
    std::vector<TSelectChildElement*> rows;
    WalkRows(*this, [&](TSelectChildElement& aChild, int32_t) {
        rows.push_back(&aChild);
        return true;
    });
    return rows;
}

// ---- Selection

void TSELECT_Element::SetSelStart(int32_t aRow) {
    FSelStart = std::min(std::max(aRow, 0), FRowCount - 1);
}

void TSELECT_Element::SetSelEnd(int32_t aRow) {
    FSelEnd = std::min(std::max(aRow, 0), FRowCount - 1);
}

int32_t TSELECT_Element::ItemsPerPage() const {
    const float line = TextLineHeight();
    if (line <= 0)
        return 1;
    return std::max(static_cast<int32_t>(StyleInfoOf(*this).Used.height.Value / line), 1);
}

TOPTION_Element* TSELECT_Element::SelectedOption() const {
    TOPTION_Element* first = nullptr;
    TOPTION_Element* selected = nullptr;
    WalkOptions(*this, [&](TOPTION_Element& aOption, int32_t) {
        if (first == nullptr)
            first = &aOption;
        if (aOption.FSelected)
            selected = &aOption;
        return selected == nullptr;
    });
    return selected != nullptr ? selected : first;
}

bool TSELECT_Element::HasSelectedOptions() const {
    bool any = false;
    WalkOptions(*this, [&](TOPTION_Element& aOption, int32_t) {
        any = aOption.FSelected;
        return !any;
    });
    return any;
}

TSelectRow TSELECT_Element::FindOptionRow(int32_t aInternalID) const {
    TSelectRow found;
    WalkRows(*this, [&](TSelectChildElement& aChild, int32_t aRow) {
        if (aChild.InternalID != aInternalID)
            return true;
        found = {dynamic_cast<TOPTION_Element*>(&aChild), aRow};
        return false;
    });
    return found;
}

TSelectRow TSELECT_Element::OptionAtRow(int32_t aRow) const {
    TSelectRow found;
    WalkRows(*this, [&](TSelectChildElement& aChild, int32_t aChildRow) {
        if (aChildRow != aRow)
            return aChildRow < aRow;
        found = {dynamic_cast<TOPTION_Element*>(&aChild), aRow};
        return false;
    });
    return found;
}

TSelectRow TSELECT_Element::NextOptionAfterRow(int32_t aRow) const {
    TSelectRow found;
    WalkOptions(*this, [&](TOPTION_Element& aOption, int32_t aOptionRow) {
        if (aOptionRow <= aRow)
            return true;
        found = {&aOption, aOptionRow};
        return false;
    });
    return found;
}

bool TSELECT_Element::LastOptionBeforeRow(int32_t aRow, TSelectRow& aLast) const {
    aLast = {};
    bool reached = false;
    WalkRows(*this, [&](TSelectChildElement& aChild, int32_t aChildRow) {
        auto* option = dynamic_cast<TOPTION_Element*>(&aChild);
        if (aChildRow >= aRow) {
            reached = option != nullptr && aChildRow == aRow;
            return false;
        }
        if (option != nullptr)
            aLast = {option, aChildRow};
        return true;
    });
    return reached;
}

TSelectRow TSELECT_Element::FindOptionByFirstChar(QChar aChar, int32_t aRow) const {
    TSelectRow found;
    const QString prefix(aChar);
    WalkOptions(*this, [&](TOPTION_Element& aOption, int32_t aOptionRow) {
        if (aOptionRow <= aRow || !aOption.TextString().startsWith(prefix, Qt::CaseInsensitive))
            return true;
        found = {&aOption, aOptionRow};
        return false;
    });
    return found;
}

void TSELECT_Element::SelectRowRange(int32_t aBottom, int32_t aTop) {
    WalkOptions(*this, [&](TOPTION_Element& aOption, int32_t aRow) {
        aOption.FSelected = aRow >= aTop && aRow <= aBottom;
        return true;
    });
}

void TSELECT_Element::SetSelectedOption(int32_t aInternalID) {
    bool isOption = false;
    WalkOptions(*this, [&](TOPTION_Element& aOption, int32_t) {
        isOption = aOption.InternalID == aInternalID;
        return !isOption;
    });
    if (!isOption)
        return;
    WalkOptions(*this, [&](TOPTION_Element& aOption, int32_t) {
        aOption.FSelected = aOption.InternalID == aInternalID;
        return true;
    });
}

void TSELECT_Element::ScrollRowIntoView(int32_t aRow) {
    // Only a list that shows its vertical bar scrolls.
    const TScrollBarInfo* bars = ScrollBarsOf(*this);
    THTMLScrollBar* vert = bars != nullptr ? bars->Vert() : nullptr;
    if (vert == nullptr)
        return;
    const float line = TextLineHeight();
    const float height = ContentHeight();
    const float top = static_cast<float>(aRow) * line;
    if (top < vert->Position())
        vert->SetPosition(top);
    else if (top + line > vert->Position() + height)
        vert->SetPosition(top + line - height);
}

void TSELECT_Element::AnchorAtSelection() {
    if (FSelStart >= 0)
        return;
    // No range was started yet (the selection came from the page): it starts at the option shown.
    if (const TOPTION_Element* selected = SelectedOption(); selected != nullptr) {
        if (const TSelectRow row = FindOptionRow(selected->InternalID); row.Option != nullptr) {
            SetSelStart(row.Row);
            SetSelEnd(row.Row);
        }
    }
}

float TSELECT_Element::ContentHeight() const {
    const TElementStyleInfo& info = StyleInfoOf(*this);
    const TUsedStyleRecord& u = info.Used;
    const TComputedStyleRecord& c = info.Computed;
    return u.height.Value - u.padding_top.Value - u.padding_bottom.Value - c.border_top_width.Value -
           c.border_bottom_width.Value;
}

void TSELECT_Element::Changed() {
    Redraw();
}

void TSELECT_Element::MoveTo(const TSelectRow& aRow, bool aListBox) {
    if (aListBox) {
        SetSelEnd(aRow.Row);
        SetSelStart(aRow.Row);
    }
    SetSelectedOption(aRow.Option->InternalID);
    ScrollRowIntoView(aRow.Row);
    Changed();
}

// ---- Keys and mouse

namespace {

// The character a key's code types for the first-letter search: letters and digits, also those of
// the numeric keypad; no other key searches.
QChar TypeAheadChar(uint16_t aCode) {
    if ((aCode >= u'A' && aCode <= u'Z') || (aCode >= u'0' && aCode <= u'9'))
        return QChar(aCode);
    if (aCode >= 96 && aCode <= 105)
        return QChar(u'0' + (aCode - 96));
    return {};
}

} // namespace

void TSELECT_Element::OnKeyDown(uint16_t CharCode, int32_t RepeatCount, TShiftState ShiftState) {
    if (FDisabled)
        return;
    if (IsListBox())
        ListBoxKeyDown(CharCode, std::max(RepeatCount, 1), ShiftState);
    else
        DropDownKeyDown(CharCode, std::max(RepeatCount, 1));
}

void TSELECT_Element::ListBoxKeyDown(uint16_t aCode, int32_t aRepeat, TShiftState aShiftState) {
    const bool range = FMultiple && (aShiftState & ShiftStateBit::Shift) != 0;
    const int32_t page = ItemsPerPage();
    const auto extendRange = [this](int32_t aEnd) {
        AnchorAtSelection();
        SetSelEnd(aEnd);
        SelectRowRange(SelBottom(), SelTop());
        Changed();
    };
    switch (aCode) {
    case Key::Enter:
    case Key::Space:
        OnClick();
        return;
    case Key::Home:
        if (range) {
            extendRange(0);
        } else if (const TSelectRow first = NextOptionAfterRow(-1); first.Option != nullptr) {
            MoveTo({first.Option, 0}, true);
        }
        return;
    case Key::End:
        if (range) {
            extendRange(FRowCount - 1);
        } else {
            TSelectRow last;
            static_cast<void>(LastOptionBeforeRow(FRowCount, last));
            if (last.Option != nullptr)
                MoveTo({last.Option, FRowCount - 1}, true);
        }
        return;
    case Key::PageUp:
    case Key::PageDown:
    case Key::Left:
    case Key::Up:
    case Key::Right:
    case Key::Down:
        break;
    default: {
        const QChar c = TypeAheadChar(aCode);
        const TOPTION_Element* selected = SelectedOption();
        if (c.isNull() || selected == nullptr)
            return;
        const TSelectRow from = FindOptionRow(selected->InternalID);
        if (const TSelectRow found = FindOptionByFirstChar(c, from.Row); found.Option != nullptr)
            MoveTo(found, true);
        return;
    }
    }
    const bool back = aCode == Key::PageUp || aCode == Key::Left || aCode == Key::Up;
    if (range) {
        const int32_t step = aCode == Key::PageUp || aCode == Key::PageDown ? page : 1;
        AnchorAtSelection();
        extendRange(FSelEnd + (back ? -step : step));
        return;
    }
    const TOPTION_Element* selected = SelectedOption();
    if (selected == nullptr)
        return;
    TSelectRow result = FindOptionRow(selected->InternalID);
    if (result.Option == nullptr)
        return;
    const int32_t last = std::max(FRowCount - 2, 0);
    bool found = false;
    for (int32_t n = 0; n < aRepeat; ++n) {
        const int32_t from = result.Row;
        switch (aCode) {
        case Key::PageUp:
            found = LastOptionBeforeRow(std::max(from - page + 1, 1), result);
            break;
        case Key::PageDown:
            result = NextOptionAfterRow(std::min(from + page - 1, last));
            found = result.Option != nullptr;
            break;
        case Key::Left:
        case Key::Up:
            found = LastOptionBeforeRow(from, result);
            break;
        default:
            result = NextOptionAfterRow(from);
            found = result.Option != nullptr;
            break;
        }
        if (!found)
            break;
    }
    if (found && result.Option != nullptr)
        MoveTo(result, true);
}

void TSELECT_Element::DropDownKeyDown(uint16_t aCode, int32_t aRepeat) {
    switch (aCode) {
    case Key::Enter:
    case Key::Space:
        OnClick();
        return;
    case Key::PageUp:
    case Key::PageDown:
        return;
    case Key::Home:
        if (const TSelectRow first = NextOptionAfterRow(-1); first.Option != nullptr)
            MoveTo({first.Option, 0}, false);
        return;
    case Key::End: {
        TSelectRow last;
        static_cast<void>(LastOptionBeforeRow(FRowCount, last));
        if (last.Option != nullptr)
            MoveTo({last.Option, FRowCount - 1}, false);
        return;
    }
    default:
        break;
    }
    const TOPTION_Element* selected = SelectedOption();
    if (selected == nullptr)
        return;
    TSelectRow result = FindOptionRow(selected->InternalID);
    if (result.Option == nullptr)
        return;
    if (aCode == Key::Left || aCode == Key::Up || aCode == Key::Right || aCode == Key::Down) {
        const bool back = aCode == Key::Left || aCode == Key::Up;
        bool found = false;
        for (int32_t n = 0; n < aRepeat; ++n) {
            if (back) {
                found = LastOptionBeforeRow(result.Row, result);
            } else {
                result = NextOptionAfterRow(result.Row);
                found = result.Option != nullptr;
            }
            if (!found)
                break;
        }
        if (found && result.Option != nullptr)
            MoveTo(result, false);
        return;
    }
    const QChar c = TypeAheadChar(aCode);
    if (c.isNull())
        return;
    if (const TSelectRow found = FindOptionByFirstChar(c, result.Row); found.Option != nullptr)
        MoveTo(found, false);
}

void TSELECT_Element::OnKeyUp(uint16_t CharCode, int32_t, TShiftState) {
    if (!IsListBox() && !FDisabled && (CharCode == Key::Enter || CharCode == Key::Space))
        ShowDropDown();
}

namespace {

// The device pixels per CSS pixel of the document that shows aNode.
float DeviceRatio(const TNode& aNode) {
    const auto* document = dynamic_cast<const TScrollingDocument*>(aNode.RootDocument());
    return document != nullptr && document->PPIRatio() > 0 ? document->PPIRatio() : 1.0F;
}

} // namespace

void TSELECT_Element::OnLeftMouseButtonDown(TShiftState ShiftState, TIntPoint aViewportPt) {
    TElementOf::OnLeftMouseButtonDown(ShiftState, aViewportPt);
    if (!FDisabled && IsListBox() && InsideContentRect(aViewportPt))
        SetItemSelectionAt(aViewportPt, ShiftState, DeviceRatio(*this));
}

void TSELECT_Element::OnLeftMouseButtonUp(TShiftState ShiftState, TIntPoint aViewportPt) {
    if (FDisabled || !Clicked())
        return;
    if (!IsListBox())
        ShowDropDown();
    else if (InsideScrollBarVertRect(aViewportPt))
        TElementOf::OnLeftMouseButtonUp(ShiftState, aViewportPt); // pages toward the point
}

bool TSELECT_Element::OnHeldBtn(TIntPoint aViewportPt) {
    return !FDisabled && Clicked() && IsListBox() && TElementOf::OnHeldBtn(aViewportPt);
}

void TSELECT_Element::SelectRowByMouse(int32_t aRow, TShiftState aShiftState) {
    if (FDisabled || aRow < 0 || aRow >= FRowCount)
        return;
    const TSelectRow row = OptionAtRow(aRow);
    if (row.Option == nullptr)
        return;
    if (!FMultiple) {
        SetSelectedOption(row.Option->InternalID);
    } else if ((aShiftState & ShiftStateBit::Ctrl) != 0) {
        SetSelStart(aRow);
        SetSelEnd(aRow);
        row.Option->FSelected = !row.Option->FSelected;
    } else if ((aShiftState & ShiftStateBit::Shift) != 0) {
        AnchorAtSelection();
        SetSelEnd(aRow);
        SelectRowRange(SelBottom(), SelTop());
    } else {
        SetSelStart(aRow);
        SetSelEnd(aRow);
        SetSelectedOption(row.Option->InternalID);
    }
    Changed();
}

void TSELECT_Element::SetItemSelectionAt(TIntPoint aMouseDownPt, TShiftState aShiftState, float aPPIRatio) {
    const TNodeLayout& box = LayoutValues();
    const TActualStyleInfoRecord& a = StyleInfoOf(*this).Actual;
    const int32_t contentTop = box.FinalCoords.top + a.margin_top + a.border_top_width + a.padding_top;
    int32_t y = aMouseDownPt.Y - contentTop;
    y += static_cast<int32_t>(std::lround(ScrollVertPos() * aPPIRatio));
    const float line = TextLineHeight() * aPPIRatio;
    SelectRowByMouse(line > 0 ? static_cast<int32_t>(static_cast<float>(y) / line) : 0, aShiftState);
}

void TSELECT_Element::ShowDropDown() {
    auto* owner = dynamic_cast<TDropDownHost*>(ownerDocument());
    auto* root = dynamic_cast<TDropDownHost*>(RootDocument());
    if (owner != nullptr && root != nullptr)
        root->ShowDropDown(*this, owner->DropDownDocID());
}

TWalkStep TSELECT_Element::UnFocusControlSingleNode(int32_t aID) {
    if (InternalID != aID)
        SetFocused(false);
    return TWalkStep::Descend;
}

TWalkStep TSELECT_Element::SearchSelectNodeSingleNode(int32_t aInternalID, TNode*& aResult) {
    if (InternalID != aInternalID)
        return TWalkStep::Descend;
    aResult = this;
    return TWalkStep::Finish;
}

// ---- Form data

std::vector<TOPTION_Element*> TSELECT_Element::SubmittedOptions() const {
    std::vector<TOPTION_Element*> options;
    if (FMultiple) {
        WalkOptions(*this, [&](TOPTION_Element& aOption, int32_t) {
            if (aOption.FSelected)
                options.push_back(&aOption);
            return true;
        });
        return options;
    }
    // One value at most, the one the control shows: a drop-down shows its first option when none
    // is selected, a list box shows no choice then.
    TOPTION_Element* shown = SelectedOption();
    if (shown != nullptr && (shown->FSelected || !IsListBox()))
        options.push_back(shown);
    return options;
}

bool TSELECT_Element::IsSuccessful(int32_t&) {
    return !FDisabled && !Name().isEmpty() && !SubmittedOptions().empty();
}

void TSELECT_Element::GetFormDataSet(TFormDataSetList& aList) {
    for (const TOPTION_Element* option : SubmittedOptions())
        aList.AddFormDataSet(Name(), option->SubmitValue(), 0);
}
