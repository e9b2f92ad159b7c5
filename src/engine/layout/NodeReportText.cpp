#include "engine/layout/NodeReportText.h"

#include <charconv>

#include "core/FastStringList.h"
#include "core/LocaleFormat.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/Attr.h"
#include "engine/dom/NamedNodeMap.h"
#include "engine/dom/NodeExt.h"
#include "engine/dom/Style.h"
#include "engine/dom/TextInfo.h"
#include "engine/layout/LineMetrics.h"

namespace {

QString BoolText(bool aValue) {
    return aValue ? QStringLiteral("True") : QStringLiteral("False");
}

// The 32 layout flags in the inspector's order.
struct TFlagName {
    const char* Name;
    uint32_t Flag;
};

constexpr TFlagName StatusFlags[] = {
    {"INTERNAL_ANYLINK", NodeStatus::INTERNAL_ANYLINK},
    {"RECALCULATE", NodeStatus::RECALCULATE},
    {"RECALCULATEFINALCOORDS", NodeStatus::RECALCULATEFINALCOORDS},
    {"REPROCESSCHILDREN", NodeStatus::REPROCESSCHILDREN},
    {"HASFLOATINGCHILDREN", NodeStatus::HASFLOATINGCHILDREN},
    {"HASCOLLAPSEDCHILDREN", NodeStatus::HASCOLLAPSEDCHILDREN},
    {"HASABSOLUTECHILDREN", NodeStatus::HASABSOLUTECHILDREN},
    {"HASABSOLUTEDESCENDANTS", NodeStatus::HASABSOLUTEDESCENDANTS},
    {"HASRELATIVEDESCENDANTS", NodeStatus::HASRELATIVEDESCENDANTS},
    {"HASFLOATINGDESCENDANTS", NodeStatus::HASFLOATINGDESCENDANTS},
    {"HASFIXEDDESCENDANTS", NodeStatus::HASFIXEDDESCENDANTS},
    {"CALCULATEDSIZE", NodeStatus::CALCULATEDSIZE},
    {"PROCESSED", NodeStatus::PROCESSED},
    {"DOUBLEPASS", NodeStatus::DOUBLEPASS},
    {"HASCLEAREDCHILDREN", NodeStatus::HASCLEAREDCHILDREN},
    {"SINGLE_PASS", NodeStatus::SINGLE_PASS},
    {"FIRST_PASS", NodeStatus::FIRST_PASS},
    {"SECOND_PASS", NodeStatus::SECOND_PASS},
    {"CLEARED", NodeStatus::CLEARED},
    {"CLEAREDOFFSET", NodeStatus::CLEAREDOFFSET},
    {"ADDNEWLINE", NodeStatus::ADDNEWLINE},
    {"ANCHOREDTOP", NodeStatus::ANCHOREDTOP},
    {"ISCLIPPED", NodeStatus::ISCLIPPED},
    {"ADDINDENT", NodeStatus::ADDINDENT},
    {"HASLISTITEMPARENT", NodeStatus::HASLISTITEMPARENT},
    {"HASDOUBLEPASSPARENT", NodeStatus::HASDOUBLEPASSPARENT},
    {"HASSUBSUPPARENT", NodeStatus::HASSUBSUPPARENT},
    {"FIRSTNODEFOUND", NodeStatus::FIRSTNODEFOUND},
    {"ISFIRSTBLOCKNODE", NodeStatus::ISFIRSTBLOCKNODE},
    {"CLEAREDCOLLAPSEDTHROUGH", NodeStatus::CLEAREDCOLLAPSEDTHROUGH},
    {"HASFIXEDWIDTHPARENT", NodeStatus::HASFIXEDWIDTHPARENT},
    {"HASCHILDREN", NodeStatus::HASCHILDREN},
};

class TPairs {
public:
    TPairs(TFastStringList& aNames, TFastStringList& aValues) : FNames(aNames), FValues(aValues) {}
    void Add(const char* aName, const QString& aValue) {
        FNames.Add(QString::fromLatin1(aName));
        FValues.Add(aValue);
    }
    void Four(const char* aName, float aValue) { Add(aName, FloatToLocaleCurrStr(aValue)); }
    void Plain(const char* aName, float aValue) { Add(aName, TNodeReportText::PlainFloat(aValue)); }
    void Integer(const char* aName, int32_t aValue) { Add(aName, QString::number(aValue)); }
    void Flag(const char* aName, bool aValue) { Add(aName, BoolText(aValue)); }

private:
    TFastStringList& FNames;
    TFastStringList& FValues;
};

} // namespace

QString TNodeReportText::PlainFloat(float aValue) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, aValue);
    return QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer)).toUpper();
}

QString TNodeReportText::DOMInspectorString(const TNodeExt& aNode) {
    const TNodeLayout& box = aNode.LayoutValues();
    float bottom = 0;
    TLineMetrics::GetBottom(aNode, bottom);
    return aNode.nodeName() + QStringLiteral(" (top:") + PlainFloat(box.top) + QStringLiteral(", left:") +
           PlainFloat(box.left) + QStringLiteral(", right:") + PlainFloat(box.left + box.width - 1) +
           QStringLiteral(", width:") + PlainFloat(box.width) + QStringLiteral(", height:") +
           PlainFloat(box.height) + QStringLiteral(", bottom:") + PlainFloat(bottom) +
           QStringLiteral(", BL:") + PlainFloat(box.baseline) + QStringLiteral(", InternalID:") +
           QString::number(aNode.InternalID) + QStringLiteral(", LineID:") + QString::number(box.lineID) +
           QStringLiteral(", Ign: ") + BoolText(aNode.IsIgnored()) + QStringLiteral(") : ");
}

void TNodeReportText::GetAllPropertiesAsText(const TNodeExt& aNode, TFastStringList& aNamesSL,
                                             TFastStringList& aPropertiesSL) {
    aNode.TNode::GetAllPropertiesAsText(aNamesSL, aPropertiesSL);
    TPairs pairs(aNamesSL, aPropertiesSL);
    const TNodeLayout& box = aNode.LayoutValues();
    pairs.Four("left", box.left);
    pairs.Four("top", box.top);
    pairs.Four("width", box.width);
    pairs.Four("height", box.height);
    pairs.Four("baseline", box.baseline);
    pairs.Four("BaseLineOffset", box.BaseLineOffset);
    pairs.Integer("lineID", box.lineID);
    pairs.Integer("InternalID", aNode.InternalID);
    pairs.Integer("FinalCoords.top", box.FinalCoords.top);
    pairs.Integer("FinalCoords.left", box.FinalCoords.left);
    pairs.Integer("FinalCoords.baseline", box.FinalCoords.baseline);
    pairs.Four("FinalCoords.top_double", box.FinalCoords.top_double);
    pairs.Four("FinalCoords.left_double", box.FinalCoords.left_double);
    pairs.Four("FinalCoords.baseline_double", box.FinalCoords.baseline_double);
    if (const TTextInfo* info = box.TextInfo) {
        pairs.Plain("TextInfo.Height", info->Height);
        pairs.Plain("TextInfo.Ascent", info->Ascent);
        pairs.Plain("TextInfo.Descent", info->Descent);
        pairs.Plain("TextInfo.UpperExternalLeading", info->UpperExternalLeading);
        pairs.Plain("TextInfo.LowerExternalLeading", info->LowerExternalLeading);
        pairs.Plain("TextInfo.ExternalLeading", info->ExternalLeading);
        pairs.Plain("TextInfo.xWidth", info->xWidth);
        pairs.Four("TextInfo.AvgCharWidth", info->AvgCharWidth);
        pairs.Four("TextInfo.SpaceWidth", info->SpaceWidth);
        pairs.Integer("TextInfo.FontSize_refr", info->FontSize_refr);
        pairs.Integer("TextInfo.FontSize_modf", info->FontSize_modf);
        pairs.Flag("TextInfo.FontWeight", info->FontWeight);
        pairs.Flag("TextInfo.FontStyle", info->FontStyle);
    }
    pairs.Plain("LineBoxHeight", box.LineBoxHeight);
    pairs.Plain("LineBoxAscent", box.LineBoxAscent);
    pairs.Plain("LineBoxDescent", box.LineBoxDescent);
    pairs.Plain("LineBoxUpperExtLeading", box.LineBoxUpperExtLeading);
    pairs.Plain("LineBoxLowerExtLeading", box.LineBoxLowerExtLeading);
    pairs.Plain("LineBoxMinAscent", box.LineBoxMinAscent);
    pairs.Plain("LineBoxMinDescent", box.LineBoxMinDescent);
    pairs.Plain("LineBoxMinUpperExtLeading", box.LineBoxMinUpperExtLeading);
    pairs.Plain("LineBoxMinLowerExtLeading", box.LineBoxMinLowerExtLeading);
    pairs.Plain("HalfLeading", box.HalfLeading);
    pairs.Plain("ParentLeftWidth", box.ParentLeftWidth);
    pairs.Plain("ParentRightWidth", box.ParentRightWidth);
    for (const TFlagName& flag : StatusFlags)
        pairs.Flag(flag.Name, aNode.HasStatus(flag.Flag));
    pairs.Four("Enclosure.left", box.Enclosure.left);
    pairs.Four("Enclosure.top", box.Enclosure.top);
    pairs.Four("Enclosure.width", box.Enclosure.width);
    pairs.Four("Enclosure.height", box.Enclosure.height);
    pairs.Flag("HandledChildren", aNode.HandledChildren());
}

void TNodeReportText::GetAttributesAsText(const TNodeExt& aNode, TFastStringList& aNamesSL,
                                          TFastStringList& aValuesSL) {
    const TNamedNodeMap* map = aNode.attributes();
    if (map == nullptr)
        return;
    for (TNode* node = map->firstNode(); node != nullptr; node = node->nextSibling()) {
        const auto* attr = dynamic_cast<const TAttr*>(node);
        const bool numbered = attr != nullptr && attr->TagNumber() != 0;
        aNamesSL.Add(numbered ? node->nodeName() : node->nodeName() + QStringLiteral(" (unknown!)"));
        aValuesSL.Add(node->nodeValue());
    }
}

void TNodeReportText::FillStatisticsSingleNode(const TNodeExt& aNode, TStatisticsRecord& aStatistics) {
    aNode.TNode::FillStatisticsSingleNode(aStatistics);
    const TStyle* style = aNode.Style();
    if (style == nullptr)
        return;
    const auto count = [](int32_t& aCounter, bool aCondition) {
        if (aCondition)
            ++aCounter;
    };
    TStatisticsRecord& s = aStatistics;
    count(s.NumberOf_Ignore, style->FSp_Ignore);
    count(s.NumberOf_BlockNode, style->FCo_IsBlockNode);
    count(s.NumberOf_Table, style->FCo_IsTable);
    count(s.NumberOf_TableCell, style->FCo_IsTableCell);
    count(s.NumberOf_InLineBlock, style->FCo_IsInLineBlock);
    count(s.NumberOf_InLineModifier, style->FCo_IsInLineModifier);
    count(s.NumberOf_CoordSystemOrigin, style->FCo_IsCoordSystemOrigin);
    count(s.NumberOf_INLINENODE, style->Co_IsInlineNode);
    count(s.NumberOf_TABLECAPTION, style->Co_IsTableCaption);
    count(s.NumberOf_TABLEROW, style->Co_IsTableRow);
    count(s.NumberOf_TABLEROWGROUP, style->Co_IsTableRowGroup);
    count(s.NumberOf_TABLEHEADERGROUP, style->Co_IsTableHeaderGroup);
    count(s.NumberOf_TABLEFOOTERGROUP, style->Co_IsTableFooterGroup);
    count(s.NumberOf_TABLECOLUMNGROUP, style->Co_IsTableColumnGroup);
    count(s.NumberOf_TABLESECTION, style->Co_IsTableSection);
    count(s.NumberOf_TABLECOLUMN, style->Co_IsTableColumn);
    count(s.NumberOf_INLINETABLE, style->Co_IsInLineTable);
    count(s.NumberOf_TABLEELEMENT, style->Co_IsTableElement);
    count(s.NumberOf_LISTITEM, style->Co_IsListItem);
    count(s.NumberOf_TABLEFIXEDLAYOUT, style->Co_IsTableFixedLayout);
    count(s.NumberOf_VOIDINLINE, style->Us_VOIDINLINE);
    count(s.NumberOf_COLLAPSETHROUGH, style->Us_COLLAPSETHROUGH);
    const TComputedStyleRecord& c = StyleInfoOf(aNode).Computed;
    count(s.NumberOf_FLOATS, c.float_ == AlignCode::Left || c.float_ == AlignCode::Right);
    count(s.NumberOf_POSITIONED, c.position == 3 || c.position == 4);
}
