/*
 * Builds what the inspector is given: trees of captions and the details of a single node. SetInfo
 * turns the node's style stages, properties, attributes, matched rules and box measures into
 * strings and lists of its own, so the record keeps no pointer to the node. Trees grow through Add
 * and are copied by Clone, each item owning its children.
 */
#include "engine/document/DevToolsData.h"

#include <cmath>

#include "core/FastStringList.h"
#include "core/LocaleFormat.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/css/RuleSearchManager.h"
#include "engine/css/StyleReportText.h"
#include "engine/dom/NodeExt.h"
#include "engine/layout/NodeReportText.h"

using namespace Qt::StringLiterals;

namespace {

QStringList ToList(const TFastStringList& aList) {
    QStringList out;
    out.reserve(aList.Count());
    for (int32_t i = 0; i < aList.Count(); ++i)
        out.append(aList.Items[static_cast<size_t>(i)]);
    return out;
}

// "actual (used)": whole device pixels, then the used value with up to four decimals.
QString SideCaption(int32_t aActual, float aUsed) {
    // An actual width of 2 with a used value of 2.5 reads "2 (2.5)" where the locale has a decimal
    // point.
    return QString::number(aActual) + u" ("_s + FloatToLocaleCurrStr(aUsed) + u')';
}

} // namespace

TInspectorTreeItem* TInspectorTreeItem::Add(const QString& aCaption) {
    // Each child is allocated separately, so the returned pointer stays valid while more siblings
    // are added and the vector moves its storage. It ends with the parent, which owns the child.
    Children.push_back(std::make_unique<TInspectorTreeItem>());
    Children.back()->Caption = aCaption;
    return Children.back().get();
}

std::unique_ptr<TInspectorTreeItem> TInspectorTreeItem::Clone() const {
    auto copy = std::make_unique<TInspectorTreeItem>();
    copy->Caption = Caption;
    copy->InternalID = InternalID;
    copy->LineID = LineID;
    copy->Left = Left;
    copy->Children.reserve(Children.size());
    for (const auto& child : Children)
        copy->Children.push_back(child->Clone());
    return copy;
}

// Resets the whole record first, so nothing of a node shown before survives, even when aNode is
// null and the result is false.
bool TInspectorNodeDetails::SetInfo(const TNodeExt* aNode, const TDocumentFontNames& aFonts,
                                    const TRuleSearchManager* aRules) {
    *this = TInspectorNodeDetails();
    if (aNode == nullptr)
        return false;
    const TElementStyleInfo& style = StyleInfoOf(*aNode);
    TStyleReportText::GetSpecifiedStyleAsText(*aNode, SpecifiedNames, SpecifiedValues, aFonts);
    TStyleReportText::GetComputedStyleAsText(*aNode, ComputedNames, ComputedValues, aFonts);
    TStyleReportText::GetUsedStyleAsText(*aNode, UsedNames, UsedValues, aFonts);
    TStyleReportText::GetActualStyleAsText(*aNode, ActualNames, ActualValues, aFonts);
    TFastStringList names;
    TFastStringList values;
    aNode->GetAllPropertiesAsText(names, values);
    NodeNames = ToList(names);
    NodeValues = ToList(values);
    // Both lists are reused for the attributes and are emptied so that no property shows up among
    // them.
    names.Clear();
    values.Clear();
    TNodeReportText::GetAttributesAsText(*aNode, names, values);
    AttribNames = ToList(names);
    AttribValues = ToList(values);

    // Other kinds of node leave the inline lists and Rules empty.
    if (aNode->nodeType() == NodeType::Element) {
        if (style.InlineStyle != nullptr)
            style.InlineStyle->Properties.GetAllPropertiesAsText(InlineNames, InlineValues, aFonts);
        if (aRules != nullptr)
            for (const TSelectedRule& selected : style.SelectedRules) {
                const TCSSRule* rule = aRules->GetRule(selected.RulePath);
                if (rule == nullptr) {
                    // The empty entry keeps Rules in step with SelectedRules: if the second of
                    // three paths finds no rule, Rules[1] is empty and Rules[2] still describes
                    // the third.
                    Rules.emplace_back();
                    continue;
                }
                TRuleInfo info;
                rule->Properties.GetAllPropertiesAsText(info.Names, info.Values, aFonts);
                info.Caption = rule->AsString();
                Rules.emplace_back(std::move(info));
            }
    }

    // A negative id is left out, so the caption then ends after "ID : ".
    NodeNamePanelCaption = aNode->nodeName() + u" - ID : "_s +
                           (aNode->InternalID >= 0 ? QString::number(aNode->InternalID) : QString());
    const TNodeLayout& layout = aNode->LayoutValues();
    // The final coordinates come first, the layout position follows in parentheses.
    CoordCaption = QString::number(layout.FinalCoords.left) + u", "_s +
                   QString::number(layout.FinalCoords.top) + u" ("_s +
                   TNodeReportText::PlainFloat(layout.left) + u", "_s +
                   TNodeReportText::PlainFloat(layout.top) + u')';
    const TActualStyleInfoRecord& a = style.Actual;
    const TUsedStyleRecord& u = style.Used;
    const TComputedStyleRecord& c = style.Computed;
    MarginLeftCaption = SideCaption(a.margin_left, u.margin_left.Value);
    MarginTopCaption = SideCaption(a.margin_top, u.margin_top.Value);
    MarginRightCaption = SideCaption(a.margin_right, u.margin_right.Value);
    MarginBottomCaption = SideCaption(a.margin_bottom, u.margin_bottom.Value);
    // Borders take the value in parentheses from the computed style, margins and padding from the
    // used style.
    BorderLeftCaption = SideCaption(a.border_left_width, c.border_left_width.Value);
    BorderTopCaption = SideCaption(a.border_top_width, c.border_top_width.Value);
    BorderRightCaption = SideCaption(a.border_right_width, c.border_right_width.Value);
    BorderBottomCaption = SideCaption(a.border_bottom_width, c.border_bottom_width.Value);
    PaddingLeftCaption = SideCaption(a.padding_left, u.padding_left.Value);
    PaddingTopCaption = SideCaption(a.padding_top, u.padding_top.Value);
    PaddingRightCaption = SideCaption(a.padding_right, u.padding_right.Value);
    PaddingBottomCaption = SideCaption(a.padding_bottom, u.padding_bottom.Value);
    // The layout width includes margins, borders and padding, so the content width is what remains
    // without them. A width of 120 with 5 of margin, 1 of border and 4 of padding on each side
    // leaves 120 - 10 - 2 - 8 = 100.
    const float contentWidth = layout.width - u.margin_left.Value - u.margin_right.Value -
                               c.border_left_width.Value - c.border_right_width.Value - u.padding_left.Value -
                               u.padding_right.Value;
    const float contentHeight = layout.height - u.margin_top.Value - u.margin_bottom.Value -
                                c.border_top_width.Value - c.border_bottom_width.Value - u.padding_top.Value -
                                u.padding_bottom.Value;
    DimensionsCaption = QString::number(a.width) + u" x "_s + QString::number(a.height) + u" ("_s +
                        TNodeReportText::PlainFloat(contentWidth) + u" x "_s +
                        TNodeReportText::PlainFloat(contentHeight) + u')';
    // Works the other way round from the content sizes: the actual width covers the content alone,
    // so the sides are added. With the same sides, 100 + 10 + 2 + 8 gives 120, shown before the
    // layout's own outer size.
    const int32_t extWidth = a.width + a.margin_left + a.margin_right + a.border_left_width +
                             a.border_right_width + a.padding_left + a.padding_right;
    const int32_t extHeight = a.height + a.margin_top + a.margin_bottom + a.border_top_width +
                              a.border_bottom_width + a.padding_top + a.padding_bottom;
    ExtDimensionCaption = QString::number(extWidth) + u" x "_s + QString::number(extHeight) + u" ("_s +
                          TNodeReportText::PlainFloat(layout.width) + u" x "_s +
                          TNodeReportText::PlainFloat(layout.height) + u')';
    return true;
}
