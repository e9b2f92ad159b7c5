#include "engine/css/StyleReportText.h"

#include <functional>

#include "engine/css/DeviceRounding.h"
#include "engine/css/DocumentFontNames.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/css/ValuePrinters.h"
#include "engine/dom/CSSPorpertiesList.h"
#include "engine/dom/NodeExt.h"
#include "engine/dom/Style.h"

namespace {

QString BoolText(bool aValue) {
    return aValue ? QStringLiteral("True") : QStringLiteral("False");
}

QString Quoted(const QString& aText) {
    QString doubled = aText;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString Length(const TDoubleTypeStyle& aValue) {
    return FloatToInspectorStr(aValue.ValueType, aValue.Value);
}

QString Pair(const TDoubleTypeStyle& aH, const TDoubleTypeStyle& aV) {
    return Length(aH) + QLatin1Char(' ') + Length(aV);
}

QString FontName(int32_t aFamily, const TDocumentFontNames& aFonts) {
    const QStringList& names = aFonts.FontNameList();
    // An index outside the list cannot come from this document's readers; it names the default
    // font rather than reading past the list.
    if (aFamily <= 0 || aFamily > names.size())
        return Quoted(aFonts.DefaultFont());
    return Quoted(names.at(aFamily - 1));
}

using TPrinter = std::function<QString(const TStyleValueFields&, const TDocumentFontNames&)>;

struct TLine {
    const char* Label;
    TPrinter Print;
};

#define CV_LENGTH(field) [](const TStyleValueFields& f, const TDocumentFontNames&) { return Length(f.field); }
#define CV_COLOR(field)                                                                                      \
    [](const TStyleValueFields& f, const TDocumentFontNames&) { return ColorToCSSStr(f.field.Value); }
#define CV_BYTE(printer, field)                                                                              \
    [](const TStyleValueFields& f, const TDocumentFontNames&) { return printer(f.field); }

// The 90 properties in the inspector's order.
const std::vector<TLine>& Lines() {
    static const std::vector<TLine> lines {
        {"align-content", CV_BYTE(FlexAlignmentToStr, align_content)},
        {"align-items", CV_BYTE(FlexAlignmentToStr, align_items)},
        {"align-self", CV_BYTE(FlexAlignmentToStr, align_self)},
        {"background-attachment", CV_BYTE(BackgroundAttachmentToStr, background_attachment)},
        {"background-color", CV_COLOR(background_color)},
        {"background-image", [](const TStyleValueFields& f,
                                const TDocumentFontNames&) { return Quoted(f.background_image.Value); }},
        {"background-position",
         [](const TStyleValueFields& f, const TDocumentFontNames&) {
             return Pair(f.background_position_h, f.background_position_v);
         }},
        {"background-repeat", CV_BYTE(BackgroundRepeatToStr, background_repeat)},
        {"border-bottom-color", CV_COLOR(border_color_bottom)},
        {"border-bottom-style", CV_BYTE(BorderStyleToStr, border_style_bottom)},
        {"border-bottom-width", CV_LENGTH(border_bottom_width)},
        {"border-collapse", CV_BYTE(BorderCollapseToStr, border_collapse)},
        {"border-left-color", CV_COLOR(border_color_left)},
        {"border-left-style", CV_BYTE(BorderStyleToStr, border_style_left)},
        {"border-left-width", CV_LENGTH(border_left_width)},
        {"border-right-color", CV_COLOR(border_color_right)},
        {"border-right-style", CV_BYTE(BorderStyleToStr, border_style_right)},
        {"border-right-width", CV_LENGTH(border_right_width)},
        {"border-spacing",
         [](const TStyleValueFields& f, const TDocumentFontNames&) {
             return Pair(f.border_spacing_h, f.border_spacing_v);
         }},
        {"border-top-color", CV_COLOR(border_color_top)},
        {"border-top-style", CV_BYTE(BorderStyleToStr, border_style_top)},
        {"border-top-width", CV_LENGTH(border_top_width)},
        {"bottom", CV_LENGTH(bottom)},
        {"caption-side", CV_BYTE(CaptionSideToStr, caption_side)},
        {"clear", CV_BYTE(ClearToStr, clear)},
        {"color", CV_COLOR(color)},
        {"column-gap", CV_LENGTH(column_gap)},
        {"content",
         [](const TStyleValueFields& f, const TDocumentFontNames&) {
             return ContentToStr(f.content.ValueType, f.content.Value);
         }},
        {"direction", CV_BYTE(DirectionToStr, direction)},
        {"display", CV_BYTE(DisplayToStr, display)},
        {"empty-cells", CV_BYTE(EmptyCellsToStr, empty_cells)},
        {"flex-basis", CV_LENGTH(flex_basis)},
        {"flex-direction", CV_BYTE(FlexDirectionToStr, flex_direction)},
        {"flex-grow", CV_LENGTH(flex_grow)},
        {"flex-shrink", CV_LENGTH(flex_shrink)},
        {"flex-wrap", CV_BYTE(FlexWrapToStr, flex_wrap)},
        {"float", CV_BYTE(CSSFloatToStr, float_)},
        {"font-family", [](const TStyleValueFields& f,
                           const TDocumentFontNames& fonts) { return FontName(f.font_family, fonts); }},
        {"font-size",
         [](const TStyleValueFields& f, const TDocumentFontNames&) {
             return FontSizeToStr(f.font_size.ValueType, f.font_size.Value);
         }},
        {"font-style", CV_BYTE(FontStyleToStr, font_style)},
        {"font-variant", CV_BYTE(FontVariantToStr, font_variant)},
        {"font-weight", CV_BYTE(FontWeightToStr, font_weight)},
        {"height", CV_LENGTH(height)},
        {"justify-content", CV_BYTE(FlexAlignmentToStr, justify_content)},
        {"left", CV_LENGTH(left)},
        {"letter-spacing",
         [](const TStyleValueFields& f, const TDocumentFontNames&) {
             return LetterSpacingToStr(f.letter_spacing.ValueType, f.letter_spacing.Value);
         }},
        {"line-height",
         [](const TStyleValueFields& f, const TDocumentFontNames&) {
             return LineHeightToStr(f.line_height.ValueType, f.line_height.Value);
         }},
        {"list-style-image", [](const TStyleValueFields& f,
                                const TDocumentFontNames&) { return Quoted(f.list_style_image.Value); }},
        {"list-style-position", CV_BYTE(ListStylePositionToStr, list_style_position)},
        {"list-style-type", CV_BYTE(ListStyleTypeToStr, list_style_type)},
        {"margin-bottom", CV_LENGTH(margin_bottom)},
        {"margin-left", CV_LENGTH(margin_left)},
        {"margin-right", CV_LENGTH(margin_right)},
        {"margin-top", CV_LENGTH(margin_top)},
        {"max-height", CV_LENGTH(max_height)},
        {"max-width", CV_LENGTH(max_width)},
        {"min-height", CV_LENGTH(min_height)},
        {"min-width", CV_LENGTH(min_width)},
        {"opacity", CV_LENGTH(opacity)},
        {"order", CV_LENGTH(order)},
        {"orphans", CV_LENGTH(orphans)},
        {"outline-color", CV_COLOR(outline_color)},
        {"outline-style", CV_BYTE(BorderStyleToStr, outline_style)},
        {"outline-width", CV_LENGTH(outline_width)},
        {"overflow-x", CV_BYTE(OverflowToStr, overflow_x)},
        {"overflow-y", CV_BYTE(OverflowToStr, overflow_y)},
        {"padding-bottom", CV_LENGTH(padding_bottom)},
        {"padding-left", CV_LENGTH(padding_left)},
        {"padding-right", CV_LENGTH(padding_right)},
        {"padding-top", CV_LENGTH(padding_top)},
        {"page-break-after", CV_BYTE(PageBreakToStr, page_break_after)},
        {"page-break-before", CV_BYTE(PageBreakToStr, page_break_before)},
        {"page-break-inside", CV_BYTE(PageBreakToStr, page_break_inside)},
        {"position", CV_BYTE(PositionToStr, position)},
        {"right", CV_LENGTH(right)},
        {"row-gap", CV_LENGTH(row_gap)},
        {"table-layout", CV_BYTE(TableLayoutToStr, table_layout)},
        {"text-align", CV_BYTE(TextAlignToStr, text_align)},
        {"text-decoration", CV_BYTE(TextDecorationToStr, text_decoration)},
        {"text-indent", CV_LENGTH(text_indent)},
        {"text-transform", CV_BYTE(TextTransformToStr, text_transform)},
        {"top", CV_LENGTH(top)},
        {"unicode-bidi", CV_BYTE(UnicodeBidiToStr, unicode_bidi)},
        {"vertical-align",
         [](const TStyleValueFields& f, const TDocumentFontNames&) {
             return VerticalAlignToStr(f.vertical_align.ValueType, f.vertical_align.Value);
         }},
        {"visibility", CV_BYTE(VisibilityToStr, visibility)},
        {"white-space", CV_BYTE(WhiteSpaceToStr, white_space)},
        {"widows", CV_LENGTH(widows)},
        {"width", CV_LENGTH(width)},
        {"word-spacing",
         [](const TStyleValueFields& f, const TDocumentFontNames&) {
             return WordSpacingToStr(f.word_spacing.ValueType, f.word_spacing.Value);
         }},
        {"z-index", CV_LENGTH(zindex)},
    };
    return lines;
}

#undef CV_LENGTH
#undef CV_COLOR
#undef CV_BYTE

void AddFlag(QStringList& aNames, QStringList& aValues, const char* aName, bool aValue) {
    aNames << QString::fromLatin1(aName);
    aValues << BoolText(aValue);
}

void AddProperties(const TStyleValueFields& aFields, QStringList& aNames, QStringList& aValues,
                   const TDocumentFontNames& aFonts) {
    for (const TLine& line : Lines()) {
        aNames << QString::fromLatin1(line.Label);
        aValues << line.Print(aFields, aFonts);
    }
}

// The computed values with the used record's fields laid over them.
TStyleValueFields UsedView(const TElementStyleInfo& aInfo) {
    TStyleValueFields v = aInfo.Computed;
    const TUsedStyleRecord& u = aInfo.Used;
    v.background_color = u.background_color;
    v.background_image = u.background_image;
    v.list_style_image = u.list_style_image;
    v.background_position_h = u.background_position_h;
    v.background_position_v = u.background_position_v;
    v.border_spacing_h = u.border_spacing_h;
    v.border_spacing_v = u.border_spacing_v;
    v.bottom = u.bottom;
    v.height = u.height;
    v.left = u.left;
    v.line_height = u.line_height;
    v.margin_bottom = u.margin_bottom;
    v.margin_left = u.margin_left;
    v.margin_right = u.margin_right;
    v.margin_top = u.margin_top;
    v.max_height = u.max_height;
    v.max_width = u.max_width;
    v.min_height = u.min_height;
    v.min_width = u.min_width;
    v.padding_bottom = u.padding_bottom;
    v.padding_left = u.padding_left;
    v.padding_right = u.padding_right;
    v.padding_top = u.padding_top;
    v.right = u.right;
    v.text_indent = u.text_indent;
    v.top = u.top;
    v.vertical_align = u.vertical_align;
    v.width = u.width;
    v.zindex = u.zindex;
    v.background_attachment = u.background_attachment;
    v.background_repeat = u.background_repeat;
    v.border_collapse = u.border_collapse;
    v.caption_side = u.caption_side;
    v.clear = u.clear;
    v.empty_cells = u.empty_cells;
    v.list_style_position = u.list_style_position;
    v.list_style_type = u.list_style_type;
    v.overflow_x = u.overflow_x;
    v.overflow_y = u.overflow_y;
    v.table_layout = u.table_layout;
    v.text_align = u.text_align;
    return v;
}

} // namespace

void TStyleReportText::GetSpecifiedStyleAsText(const TNodeExt& aNode, QStringList& aNamesSL,
                                               QStringList& aPropertiesSL, const TDocumentFontNames& aFonts) {
    const TStyle& s = *aNode.Style();
    const struct {
        const char* Name;
        bool Value;
    } flags[] = {
        {"Ignore", s.FSp_Ignore},
        {"IsInlineNode", s.Sp_IsInlineNode},
        {"IsBlockNode", s.Sp_IsBlockNode},
        {"IsTable", s.Sp_IsTable},
        {"IsTableCell", s.Sp_IsTableCell},
        {"IsTableCaption", s.Sp_IsTableCaption},
        {"IsTableRow", s.Sp_IsTableRow},
        {"IsTableColumnGroup", s.Sp_IsTableColumnGroup},
        {"IsTableSection", s.Sp_IsTableSection},
        {"IsTableColumn", s.Sp_IsTableColumn},
        {"IsInLineTable", s.Sp_IsInLineTable},
        {"IsListItem", s.Sp_IsListItem},
        {"IsTableElement", s.Sp_IsTableElement},
        {"IsInLineBlock", s.Sp_IsInLineBlock},
        {"IsInLineModifier", s.Sp_IsInLineModifier},
        {"IsFloating", s.Sp_IsFloating},
        {"IsAbsolutePosition", s.Sp_IsAbsolutePosition},
    };
    for (const auto& flag : flags)
        AddFlag(aNamesSL, aPropertiesSL, flag.Name, flag.Value);
    const TSpecifiedStyleData* specified = StyleInfoOf(aNode).Specified();
    if (specified == nullptr)
        return;
    const TCSSPorpertiesList numbering;
    for (const TLine& line : Lines()) {
        const int32_t number = numbering.GetPropertyByName(QString::fromLatin1(line.Label));
        QString text =
            specified->GetInherit(number) ? QStringLiteral("inherit") : line.Print(*specified, aFonts);
        if (specified->GetImportant(number))
            text += QStringLiteral(" important!");
        aNamesSL << QString::fromLatin1(line.Label);
        aPropertiesSL << text;
    }
}

void TStyleReportText::GetComputedStyleAsText(const TNodeExt& aNode, QStringList& aNamesSL,
                                              QStringList& aPropertiesSL, const TDocumentFontNames& aFonts) {
    const TStyle& s = *aNode.Style();
    const struct {
        const char* Name;
        bool Value;
    } flags[] = {
        {"IsInlineNode", s.Co_IsInlineNode},
        {"IsBlockNode", s.FCo_IsBlockNode},
        {"IsTable", s.FCo_IsTable},
        {"IsTableCell", s.FCo_IsTableCell},
        {"IsTableCaption", s.Co_IsTableCaption},
        {"IsTableRow", s.Co_IsTableRow},
        {"IsTableRowGroup", s.Co_IsTableRowGroup},
        {"IsTableHeaderGroup", s.Co_IsTableHeaderGroup},
        {"IsTableFooterGroup", s.Co_IsTableFooterGroup},
        {"IsTableColumnGroup", s.Co_IsTableColumnGroup},
        {"IsTableSection", s.Co_IsTableSection},
        {"IsTableColumn", s.Co_IsTableColumn},
        {"IsInLineTable", s.Co_IsInLineTable},
        {"IsTableElement", s.Co_IsTableElement},
        {"IsListItem", s.Co_IsListItem},
        {"IsInLineBlock", s.FCo_IsInLineBlock},
        {"IsInLineModifier", s.FCo_IsInLineModifier},
        {"IsStackingContext", s.Co_IsStackingContext},
        {"IsClippingNode", s.Co_IsClippingNode},
        {"IsCoordSystemOrigin", s.FCo_IsCoordSystemOrigin},
        {"IsTableFixedLayout", s.Co_IsTableFixedLayout},
    };
    for (const auto& flag : flags)
        AddFlag(aNamesSL, aPropertiesSL, flag.Name, flag.Value);
    AddProperties(StyleInfoOf(aNode).Computed, aNamesSL, aPropertiesSL, aFonts);
}

void TStyleReportText::GetUsedStyleAsText(const TNodeExt& aNode, QStringList& aNamesSL,
                                          QStringList& aPropertiesSL, const TDocumentFontNames& aFonts) {
    const TStyle& s = *aNode.Style();
    const struct {
        const char* Name;
        bool Value;
    } flags[] = {
        {"TopCollapses", s.Us_TopCollapses},
        {"BottomCollapses", s.Us_BottomCollapses},
        {"IsLeftAlignedText", s.Us_IsLeftAlignedText},
        {"IsRightAlignedText", s.Us_IsRightAlignedText},
        {"IsCenterAlignedText", s.Us_IsCenterAlignedText},
        {"IsLeftAlignedBlk", s.Us_IsLeftAlignedBlk},
        {"IsRightAlignedBlk", s.Us_IsRightAlignedBlk},
        {"IsCenterAlignedBlk", s.Us_IsCenterAlignedBlk},
        {"HasTopBorder", s.Us_HasTopBorder},
        {"HasLeftBorder", s.Us_HasLeftBorder},
        {"HasRightBorder", s.Us_HasRightBorder},
        {"HasBottomBorder", s.Us_HasBottomBorder},
        {"COLLAPSETHROUGH", s.Us_COLLAPSETHROUGH},
        {"VOIDINLINE", s.Us_VOIDINLINE},
        {"HASMARQUEEPARENT", s.Us_HASMARQUEEPARENT},
    };
    for (const auto& flag : flags)
        AddFlag(aNamesSL, aPropertiesSL, flag.Name, flag.Value);
    AddProperties(UsedView(StyleInfoOf(aNode)), aNamesSL, aPropertiesSL, aFonts);
}

void TStyleReportText::GetActualStyleAsText(const TNodeExt& aNode, QStringList& aNamesSL,
                                            QStringList& aPropertiesSL, const TDocumentFontNames& aFonts) {
    const TElementStyleInfo& info = StyleInfoOf(aNode);
    const TActualStyleInfoRecord& a = info.Actual;
    const TStyleValueFields used = UsedView(info);
    const auto whole = [](int32_t aValue) { return QString::number(aValue); };
    const auto rounded = [](const TDoubleTypeStyle& aValue) {
        return QString::number(DeviceRound(aValue.Value));
    };
    for (const TLine& line : Lines()) {
        const QString label = QString::fromLatin1(line.Label);
        QString text;
        if (label == u"background-position")
            text = whole(a.background_position_h) + QLatin1Char(' ') + whole(a.background_position_v);
        else if (label == u"border-bottom-width")
            text = whole(a.border_bottom_width);
        else if (label == u"border-left-width")
            text = whole(a.border_left_width);
        else if (label == u"border-right-width")
            text = whole(a.border_right_width);
        else if (label == u"border-top-width")
            text = whole(a.border_top_width);
        else if (label == u"height")
            text = whole(a.height);
        else if (label == u"letter-spacing")
            text = whole(a.letter_spacing);
        else if (label == u"margin-bottom")
            text = whole(a.margin_bottom);
        else if (label == u"margin-left")
            text = whole(a.margin_left);
        else if (label == u"margin-right")
            text = whole(a.margin_right);
        else if (label == u"margin-top")
            text = whole(a.margin_top);
        else if (label == u"outline-width")
            text = whole(a.outline_width);
        else if (label == u"padding-bottom")
            text = whole(a.padding_bottom);
        else if (label == u"padding-left")
            text = whole(a.padding_left);
        else if (label == u"padding-right")
            text = whole(a.padding_right);
        else if (label == u"padding-top")
            text = whole(a.padding_top);
        else if (label == u"text-indent")
            text = whole(a.text_indent);
        else if (label == u"width")
            text = whole(a.width);
        else if (label == u"bottom")
            text = rounded(used.bottom);
        else if (label == u"left")
            text = rounded(used.left);
        else if (label == u"right")
            text = rounded(used.right);
        else if (label == u"top")
            text = rounded(used.top);
        else if (label == u"line-height")
            text = rounded(used.line_height);
        else if (label == u"max-height")
            text = rounded(used.max_height);
        else if (label == u"max-width")
            text = rounded(used.max_width);
        else if (label == u"min-height")
            text = rounded(used.min_height);
        else if (label == u"min-width")
            text = rounded(used.min_width);
        else if (label == u"z-index")
            text = rounded(used.zindex);
        else if (label == u"font-size")
            text = rounded(info.Computed.font_size);
        else if (label == u"orphans")
            text = rounded(info.Computed.orphans);
        else if (label == u"widows")
            text = rounded(info.Computed.widows);
        else if (label == u"word-spacing")
            text = rounded(info.Computed.word_spacing);
        else if (label == u"content")
            text = Quoted(info.Computed.content.Value);
        else
            text = line.Print(used, aFonts);
        aNamesSL << label;
        aPropertiesSL << text;
    }
}

QString TStyleReportText::GetComputedFontFamilyAsString(const TNodeExt& aNode,
                                                        const TDocumentFontNames& aFonts) {
    return FontName(StyleInfoOf(aNode).Computed.font_family, aFonts);
}
