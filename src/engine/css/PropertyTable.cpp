/*
 * Describes each CSS property by its number: how its value is read, which style field holds it,
 * whether it is inherited and how it is printed. The rows are written once in kHeld with the small
 * row builders, and two tables are derived from it at compile time: kRows, indexed by property
 * number, and kPositions, which leads from a number back to the place in kHeld. Row, Held and
 * HeldPosition give access to these constants, so nothing changes at run time. The helpers before
 * the rows are the value readers and printers that the rows point to.
 */
#include "engine/css/PropertyTable.h"

#include "engine/css/CSSKeywordMappers.h"
#include "engine/css/ColorParser.h"
#include "engine/css/CSSStyleColorProperty.h"
#include "engine/css/CSSStyleDoubleDoubleTypeProperty.h"
#include "engine/css/CSSStyleDoubleTypeProperty.h"
#include "engine/css/CSSStyleNumberProperty.h"
#include "engine/css/CSSStyleStringTypeProperty.h"
#include "engine/css/DocumentFontNames.h"
#include "engine/css/ValueParsers.h"
#include "engine/css/SystemColorSnapshot.h"
#include "engine/css/ValueCodes.h"
#include "engine/css/ValuePrinters.h"

namespace PropertyTable {

namespace {

using F = TStyleValueFields;

// page-break-inside takes "auto" and "avoid" only.
uint8_t StrToPageBreakInside(const QString& aText) {
    // StrToPageBreak also serves page-break-after and page-break-before, which take more words.
    // Codes other than 1 and 3 become 0 here, so the property keeps the shared codes and can share
    // the printer PageBreakToStr.
    const uint8_t code = StrToPageBreak(aText);
    return code == 1 || code == 3 ? code : 0;
}

// The words of a value cut at single spaces; a parenthesised part ("rgb(0, 0, 0)") stays one word.
QStringList WordsOutsideParentheses(const QString& aText) {
    // The list starts with one empty word, so words.last() is valid from the first character on.
    // An empty text therefore gives one empty word, and two spaces in a row give an empty word
    // between their neighbours.
    QStringList words {QString()};
    int depth = 0;
    for (const QChar c : aText) {
        if (c == u' ' && depth == 0) {
            words << QString();
            continue;
        }
        // A closing parenthesis without an opening one leaves the depth at 0; a negative depth
        // would stop the cutting at spaces for the rest of the text. "underline rgb(0, 0, 0)"
        // gives two words, as the inner spaces are met at depth 1. After an unclosed parenthesis
        // the rest stays one word.
        depth += c == u'(' ? 1 : c == u')' && depth > 0 ? -1 : 0;
        words.last() += c;
    }
    return words;
}

// Compares the whole word without regard to case. The style itself is not reported, since the
// caller needs to know just that the word may be read over.
bool IsDecorationStyle(const QString& aWord) {
    for (const char16_t* style : {u"solid", u"double", u"dotted", u"dashed", u"wavy"})
        if (aWord.compare(QStringView(style), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Tells whether a word can stand for the colour of a decoration. The colour found is dropped, so
// the test needs no real system colours and passes a default snapshot.
bool IsDecorationColor(const QString& aWord) {
    if (aWord.compare(u"currentcolor", Qt::CaseInsensitive) == 0)
        return true;
    const QString lower = aWord.toLower();
    // These three forms are accepted by their name and closing parenthesis alone; what stands
    // between is not checked. Words of other forms, "rgb(" among them, are left to StrToColor
    // below.
    for (const char16_t* function : {u"rgba(", u"hsl(", u"hsla("})
        if (lower.startsWith(QStringView(function)) && lower.endsWith(u')'))
            return true;
    return StrToColor(aWord, false, TSystemColorSnapshot()) != ColorCode::NoColor;
}

// "none" (16), or the bits of one or more decoration words cut at single spaces. Pages written
// for the later shorthand also give one line style and one colour among the words ("underline
// dotted"), which would otherwise refuse the whole declaration and leave their links bare: those
// are read over (the lines are drawn solid in the text's colour), and a value of only them has no
// line (16), as that shorthand reads it.
uint8_t StrToTextDecorations(const QString& aText) {
    // 16 stands for "no line" and differs from 0, which tells that the value is refused.
    if (aText == u"none")
        return 16;
    // The line bits collect in code, while the three flags record that "none", a style or a colour
    // was met, so that each of them is taken at most once.
    uint8_t code = 0;
    bool none = false;
    bool style = false;
    bool color = false;
    for (const QString& word : WordsOutsideParentheses(aText)) {
        // Line words are combined with OR, so their order does not matter and a repeated word
        // changes nothing. Once "none" was read, a line word no longer passes this branch.
        if (const uint8_t bit = StrToTextDecoration(word); bit != 0 && !none) {
            code |= bit;
        } else if (word == u"none" && code == 0 && !none) {
            // "none" is accepted in any place as long as no line word came before it and it was
            // not given already; "none dotted" is read as no line.
            none = true;
        } else if (!style && IsDecorationStyle(word)) {
            // A second style fails this test and then the colour test too, so "underline dotted
            // dashed" ends in the refusal below.
            style = true;
        } else if (!color && IsDecorationColor(word)) {
            color = true;
        } else {
            // One word that fits nowhere refuses the whole value, even when line words were read
            // before it.
            return 0;
        }
    }
    // Line bits win over the words that were read over: "underline dotted" gives the bit of
    // underline alone, while "dotted red" has no line bit and gives 16.
    return code != 0 ? code : (none || style || color ? 16 : 0);
}

// Puts the text in single quotes for printing and doubles each quote inside, so that it cannot be
// taken for the closing one: it's becomes 'it''s'.
QString Quoted(const QString& aText) {
    QString text = aText;
    text.replace(u'\'', QStringLiteral("''"));
    return u'\'' + text + u'\'';
}

// The keyword printer is a template argument, so each use yields a plain function of the one
// signature that a row's Print pointer can hold. The same pattern serves LengthText.
template <QString (*Print)(uint8_t)>
QString KeywordText(const TCSSStyleProperty& aProperty, const TDocumentFontNames&) {
    // The cast is not checked at run time: a row that uses this printer must belong to a property
    // whose declaration is a TCSSStyleByteProperty. The other printers here depend on their own
    // declaration classes in the same way.
    return Print(static_cast<const TCSSStyleByteProperty&>(aProperty).Value());
}

template <QString (*Print)(uint8_t, float)>
QString LengthText(const TCSSStyleProperty& aProperty, const TDocumentFontNames&) {
    // The printer gets the value type along with the number, because the number alone does not
    // tell its unit or whether a keyword was given.
    const auto& length = static_cast<const TCSSStyleDoubleTypeProperty&>(aProperty);
    return Print(length.ValueType(), length.Value());
}

QString ColorText(const TCSSStyleProperty& aProperty, const TDocumentFontNames&) {
    return ColorToCSSStr(static_cast<const TCSSStyleColorProperty&>(aProperty).Value());
}

QString PairText(const TCSSStyleProperty& aProperty, const TDocumentFontNames&) {
    // The horizontal value is printed first, then the vertical one. Each half has its own type, so
    // the two may differ in unit.
    const auto& pair = static_cast<const TCSSStyleDoubleDoubleTypeProperty&>(aProperty);
    return FloatToInspectorStr(pair.ValueHType(), pair.ValueH()) + u' ' +
           FloatToInspectorStr(pair.ValueVType(), pair.ValueV());
}

QString QuotedText(const TCSSStyleProperty& aProperty, const TDocumentFontNames&) {
    return Quoted(static_cast<const TCSSStyleStringTypeProperty&>(aProperty).Value());
}

QString ContentText(const TCSSStyleProperty& aProperty, const TDocumentFontNames&) {
    // Unlike QuotedText, this also hands over the value type, so ContentToStr decides on the form
    // of the text.
    const auto& content = static_cast<const TCSSStyleStringTypeProperty&>(aProperty);
    return ContentToStr(content.ValueType(), content.Value());
}

// The family by its 1-based index into the document's font names; any other index is the default.
QString FamilyText(const TCSSStyleProperty& aProperty, const TDocumentFontNames& aFonts) {
    // The stored value is a number into the document's list, not a name, so it can be printed only
    // with the font names of the document it belongs to. With two names in the list, 2 gives the
    // second one, while 0 and 3 give the default font.
    const int32_t value = static_cast<const TCSSStyleIntegerProperty&>(aProperty).Value();
    const QStringList& names = aFonts.FontNameList();
    return Quoted(value >= 1 && value <= names.size() ? names[value - 1] : aFonts.DefaultFont());
}

// The rules are shared, and a change to one reaches all rows that point to it. This one serves the
// four border widths and outline-width.
constexpr TLengthRule kBorderWidth {TLengthKeywords::BorderWidth, TLengthParser::Plain, true, true, true};
// Serves top, right, bottom and left as well as the four margins, which take "auto" too.
constexpr TLengthRule kOffset {TLengthKeywords::None, TLengthParser::OrAuto, true, false, false};
// Also the rule of min-height and min-width, which therefore read no "auto", unlike the sizes
// under kSize.
constexpr TLengthRule kPadding {TLengthKeywords::None, TLengthParser::Plain, true, true, false};
constexpr TLengthRule kTextIndent {TLengthKeywords::None, TLengthParser::Plain, true, false, false};
// Shared by width, height and flex-basis.
constexpr TLengthRule kSize {TLengthKeywords::None, TLengthParser::OrAuto, true, true, false};
// For max-width and max-height, where "none" takes the place that "auto" has in kSize.
constexpr TLengthRule kMaxSize {TLengthKeywords::None, TLengthParser::OrNone, true, true, false};
// For letter-spacing and word-spacing. It names the same keyword set as kGap but differs in the
// last two settings, so the two cannot be merged.
constexpr TLengthRule kSpacing {TLengthKeywords::Normal, TLengthParser::Plain, true, false, true};
constexpr TLengthRule kLineHeight {TLengthKeywords::Normal, TLengthParser::Plain, false, true, false};
constexpr TLengthRule kVerticalAlign {TLengthKeywords::VerticalAlign, TLengthParser::Plain, true, false,
                                      false};
constexpr TLengthRule kGap {TLengthKeywords::Normal, TLengthParser::Plain, true, true, false};

// Sets what all rows have in common. The builders below add the field and printer of their kind;
// members they do not set stay as TRow initialises them, so Kind must be looked at before a field
// pointer is used.
constexpr TRow Base(uint8_t aNumber, TKind aKind, bool aInherited) {
    TRow row;
    row.Number = aNumber;
    row.Kind = aKind;
    row.Inherited = aInherited;
    return row;
}

// aField is a pointer to a member of TStyleValueFields, so the row names the field without being
// tied to one style object. Its type has to be uint8_t, so a field of another kind does not
// compile here.
constexpr TRow KeywordRow(uint8_t aNumber, TKeywordReader aRead, TValuePrinter aPrint, uint8_t F::*aField,
                          bool aInherited) {
    TRow row = Base(aNumber, TKind::Byte, aInherited);
    row.Byte = aField;
    row.Keywords = aRead;
    row.Print = aPrint;
    return row;
}

// aRule nullptr: the reader has its own code for the property.
constexpr TRow LengthRow(uint8_t aNumber, const TLengthRule* aRule, TValuePrinter aPrint,
                         TDoubleTypeStyle F::*aField, bool aInherited) {
    TRow row = Base(aNumber, TKind::Double, aInherited);
    row.Double = aField;
    // The row keeps the address of the rule, not a copy. Rows with nullptr are font-size, opacity,
    // orphans, widows, z-index, flex-grow, flex-shrink and order.
    row.Length = aRule;
    row.Print = aPrint;
    return row;
}

// Needs neither a reader nor a printer from the caller, as the colour rows all print through
// ColorText.
constexpr TRow ColorRow(uint8_t aNumber, TColorStyle F::*aField, bool aInherited) {
    TRow row = Base(aNumber, TKind::Color, aInherited);
    row.Color = aField;
    row.Print = &ColorText;
    return row;
}

// Describes one property that fills two style fields, such as border-spacing. The horizontal field
// must be given first; swapped arguments would still compile, since both have the same type.
constexpr TRow PairRow(uint8_t aNumber, TDoubleTypeStyle F::*aAcross, TDoubleTypeStyle F::*aDown,
                       bool aInherited) {
    TRow row = Base(aNumber, TKind::Pair, aInherited);
    row.Double = aAcross;
    row.Double2 = aDown;
    row.Print = &PairText;
    return row;
}

// The printer is a parameter because the text rows differ: content prints through ContentText, the
// two image properties through QuotedText.
constexpr TRow TextRow(uint8_t aNumber, TValuePrinter aPrint, TStringTypeStyle F::*aField, bool aInherited) {
    TRow row = Base(aNumber, TKind::Text, aInherited);
    row.Text = aField;
    row.Print = aPrint;
    return row;
}

// Takes no field, since font-family is the one row of kind Integer and its field is fixed here.
constexpr TRow FamilyRow(uint8_t aNumber, bool aInherited) {
    TRow row = Base(aNumber, TKind::Integer, aInherited);
    row.Integer = &F::font_family;
    row.Print = &FamilyText;
    return row;
}

// The held properties in number order; every number not here is of kind None.
// clang-format off
constexpr std::array<TRow, HeldCount> kHeld {{
    KeywordRow(2, StrToBackgroundAttachment, &KeywordText<BackgroundAttachmentToStr>, &F::background_attachment, false), // background-attachment
    ColorRow(3, &F::background_color, false), // background-color
    TextRow(4, &QuotedText, &F::background_image, false), // background-image
    PairRow(5, &F::background_position_h, &F::background_position_v, false), // background-position
    KeywordRow(6, StrToBackgroundRepeat, &KeywordText<BackgroundRepeatToStr>, &F::background_repeat, false), // background-repeat
    ColorRow(9, &F::border_color_bottom, false), // border-bottom-color
    KeywordRow(10, StrToBorderStyle, &KeywordText<BorderStyleToStr>, &F::border_style_bottom, false), // border-bottom-style
    LengthRow(11, &kBorderWidth, &LengthText<FloatToInspectorStr>, &F::border_bottom_width, false), // border-bottom-width
    KeywordRow(12, StrToBorderCollapse, &KeywordText<BorderCollapseToStr>, &F::border_collapse, true), // border-collapse
    ColorRow(15, &F::border_color_left, false), // border-left-color
    KeywordRow(16, StrToBorderStyle, &KeywordText<BorderStyleToStr>, &F::border_style_left, false), // border-left-style
    LengthRow(17, &kBorderWidth, &LengthText<FloatToInspectorStr>, &F::border_left_width, false), // border-left-width
    ColorRow(19, &F::border_color_right, false), // border-right-color
    KeywordRow(20, StrToBorderStyle, &KeywordText<BorderStyleToStr>, &F::border_style_right, false), // border-right-style
    LengthRow(21, &kBorderWidth, &LengthText<FloatToInspectorStr>, &F::border_right_width, false), // border-right-width
    PairRow(22, &F::border_spacing_h, &F::border_spacing_v, true), // border-spacing
    ColorRow(25, &F::border_color_top, false), // border-top-color
    KeywordRow(26, StrToBorderStyle, &KeywordText<BorderStyleToStr>, &F::border_style_top, false), // border-top-style
    LengthRow(27, &kBorderWidth, &LengthText<FloatToInspectorStr>, &F::border_top_width, false), // border-top-width
    LengthRow(29, &kOffset, &LengthText<FloatToInspectorStr>, &F::bottom, false), // bottom
    KeywordRow(30, StrToCaptionSide, &KeywordText<CaptionSideToStr>, &F::caption_side, true), // caption-side
    KeywordRow(31, StrToClear, &KeywordText<ClearToStr>, &F::clear, false), // clear
    ColorRow(33, &F::color, true), // color
    TextRow(34, &ContentText, &F::content, false), // content
    KeywordRow(41, StrToDirection, &KeywordText<DirectionToStr>, &F::direction, true), // direction
    KeywordRow(42, StrToDisplay, &KeywordText<DisplayToStr>, &F::display, false), // display
    KeywordRow(44, StrToEmptyCells, &KeywordText<EmptyCellsToStr>, &F::empty_cells, true), // empty-cells
    KeywordRow(45, StrToCSSFloat, &KeywordText<CSSFloatToStr>, &F::float_, false), // float
    FamilyRow(47, true), // font-family
    LengthRow(48, nullptr, &LengthText<FontSizeToStr>, &F::font_size, true), // font-size
    KeywordRow(49, StrToFontStyle, &KeywordText<FontStyleToStr>, &F::font_style, true), // font-style
    KeywordRow(50, StrToFontVariant, &KeywordText<FontVariantToStr>, &F::font_variant, true), // font-variant
    KeywordRow(51, StrToFontWeight, &KeywordText<FontWeightToStr>, &F::font_weight, true), // font-weight
    LengthRow(52, &kSize, &LengthText<FloatToInspectorStr>, &F::height, false), // height
    LengthRow(53, &kOffset, &LengthText<FloatToInspectorStr>, &F::left, false), // left
    LengthRow(54, &kSpacing, &LengthText<LetterSpacingToStr>, &F::letter_spacing, true), // letter-spacing
    LengthRow(55, &kLineHeight, &LengthText<LineHeightToStr>, &F::line_height, true), // line-height
    TextRow(57, &QuotedText, &F::list_style_image, true), // list-style-image
    KeywordRow(58, StrToListStylePosition, &KeywordText<ListStylePositionToStr>, &F::list_style_position, true), // list-style-position
    KeywordRow(59, StrToCSSListStyleType, &KeywordText<ListStyleTypeToStr>, &F::list_style_type, true), // list-style-type
    LengthRow(61, &kOffset, &LengthText<FloatToInspectorStr>, &F::margin_bottom, false), // margin-bottom
    LengthRow(62, &kOffset, &LengthText<FloatToInspectorStr>, &F::margin_left, false), // margin-left
    LengthRow(63, &kOffset, &LengthText<FloatToInspectorStr>, &F::margin_right, false), // margin-right
    LengthRow(64, &kOffset, &LengthText<FloatToInspectorStr>, &F::margin_top, false), // margin-top
    LengthRow(65, &kMaxSize, &LengthText<FloatToInspectorStr>, &F::max_height, false), // max-height
    LengthRow(66, &kMaxSize, &LengthText<FloatToInspectorStr>, &F::max_width, false), // max-width
    LengthRow(67, &kPadding, &LengthText<FloatToInspectorStr>, &F::min_height, false), // min-height
    LengthRow(68, &kPadding, &LengthText<FloatToInspectorStr>, &F::min_width, false), // min-width
    LengthRow(69, nullptr, &LengthText<FloatToInspectorStr>, &F::opacity, false), // opacity
    LengthRow(70, nullptr, &LengthText<FloatToInspectorStr>, &F::orphans, true), // orphans
    ColorRow(72, &F::outline_color, false), // outline-color
    KeywordRow(73, StrToBorderStyle, &KeywordText<BorderStyleToStr>, &F::outline_style, false), // outline-style
    LengthRow(74, &kBorderWidth, &LengthText<FloatToInspectorStr>, &F::outline_width, false), // outline-width
    KeywordRow(76, StrToOverflow, &KeywordText<OverflowToStr>, &F::overflow_x, false), // overflow-x
    KeywordRow(77, StrToOverflow, &KeywordText<OverflowToStr>, &F::overflow_y, false), // overflow-y
    LengthRow(79, &kPadding, &LengthText<FloatToInspectorStr>, &F::padding_bottom, false), // padding-bottom
    LengthRow(80, &kPadding, &LengthText<FloatToInspectorStr>, &F::padding_left, false), // padding-left
    LengthRow(81, &kPadding, &LengthText<FloatToInspectorStr>, &F::padding_right, false), // padding-right
    LengthRow(82, &kPadding, &LengthText<FloatToInspectorStr>, &F::padding_top, false), // padding-top
    KeywordRow(83, StrToPageBreak, &KeywordText<PageBreakToStr>, &F::page_break_after, false), // page-break-after
    KeywordRow(84, StrToPageBreak, &KeywordText<PageBreakToStr>, &F::page_break_before, false), // page-break-before
    KeywordRow(85, StrToPageBreakInside, &KeywordText<PageBreakToStr>, &F::page_break_inside, false), // page-break-inside
    KeywordRow(92, StrToPosition, &KeywordText<PositionToStr>, &F::position, false), // position
    LengthRow(95, &kOffset, &LengthText<FloatToInspectorStr>, &F::right, false), // right
    KeywordRow(102, StrToTableLayout, &KeywordText<TableLayoutToStr>, &F::table_layout, false), // table-layout
    KeywordRow(103, StrToHorzAlign, &KeywordText<TextAlignToStr>, &F::text_align, true), // text-align
    KeywordRow(104, StrToTextDecorations, &KeywordText<TextDecorationToStr>, &F::text_decoration, false), // text-decoration
    LengthRow(105, &kTextIndent, &LengthText<FloatToInspectorStr>, &F::text_indent, true), // text-indent
    KeywordRow(106, StrToTextTransform, &KeywordText<TextTransformToStr>, &F::text_transform, true), // text-transform
    LengthRow(107, &kOffset, &LengthText<FloatToInspectorStr>, &F::top, false), // top
    KeywordRow(108, StrToUnicodeBidi, &KeywordText<UnicodeBidiToStr>, &F::unicode_bidi, false), // unicode-bidi
    LengthRow(109, &kVerticalAlign, &LengthText<VerticalAlignToStr>, &F::vertical_align, false), // vertical-align
    KeywordRow(110, StrToVisibility, &KeywordText<VisibilityToStr>, &F::visibility, true), // visibility
    KeywordRow(113, StrToWhiteSpace, &KeywordText<WhiteSpaceToStr>, &F::white_space, true), // white-space
    LengthRow(114, nullptr, &LengthText<FloatToInspectorStr>, &F::widows, true), // widows
    LengthRow(115, &kSize, &LengthText<FloatToInspectorStr>, &F::width, false), // width
    LengthRow(116, &kSpacing, &LengthText<WordSpacingToStr>, &F::word_spacing, true), // word-spacing
    LengthRow(117, nullptr, &LengthText<FloatToInspectorStr>, &F::zindex, false), // z-index
    KeywordRow(118, StrToAlignContent, &KeywordText<FlexAlignmentToStr>, &F::align_content, false), // align-content
    KeywordRow(119, StrToAlignItems, &KeywordText<FlexAlignmentToStr>, &F::align_items, false), // align-items
    KeywordRow(120, StrToAlignSelf, &KeywordText<FlexAlignmentToStr>, &F::align_self, false), // align-self
    LengthRow(121, &kGap, &LengthText<LetterSpacingToStr>, &F::column_gap, false), // column-gap
    LengthRow(123, &kSize, &LengthText<FloatToInspectorStr>, &F::flex_basis, false), // flex-basis
    KeywordRow(124, StrToFlexDirection, &KeywordText<FlexDirectionToStr>, &F::flex_direction, false), // flex-direction
    LengthRow(126, nullptr, &LengthText<FloatToInspectorStr>, &F::flex_grow, false), // flex-grow
    LengthRow(127, nullptr, &LengthText<FloatToInspectorStr>, &F::flex_shrink, false), // flex-shrink
    KeywordRow(128, StrToFlexWrap, &KeywordText<FlexWrapToStr>, &F::flex_wrap, false), // flex-wrap
    KeywordRow(130, StrToJustifyContent, &KeywordText<FlexAlignmentToStr>, &F::justify_content, false), // justify-content
    LengthRow(131, nullptr, &LengthText<FloatToInspectorStr>, &F::order, false), // order
    LengthRow(132, &kGap, &LengthText<LetterSpacingToStr>, &F::row_gap, false), // row-gap
}};
// clang-format on

constexpr bool InNumberOrder() {
    // The comparison is strict, so a number given twice fails just like one out of order. The loop
    // starts at 1 because each row is compared with the one before it.
    for (size_t i = 1; i < kHeld.size(); ++i)
        if (kHeld[i - 1].Number >= kHeld[i].Number)
            return false;
    return true;
}
// Stops the build when a row is put in the wrong place. A repeated number would otherwise let the
// later row silently replace the earlier one in both derived tables.
static_assert(InNumberOrder(), "one row per property, in number order");

// Spreads the held rows over a table with one entry per property number, so that Row needs no
// search.
constexpr std::array<TRow, NumberCount> MakeRows() {
    std::array<TRow, NumberCount> rows {};
    // Each entry gets its number first, so a property without a held row can still be told by its
    // number.
    for (int32_t number = 0; number < NumberCount; ++number)
        rows[static_cast<size_t>(number)].Number = static_cast<uint8_t>(number);
    // A held row then replaces the entry of its number as a whole. As this runs at compile time, a
    // number outside the table is a compile error.
    for (const TRow& row : kHeld)
        rows[row.Number] = row;
    return rows;
}

constexpr std::array<TRow, NumberCount> kRows = MakeRows();

// Builds the reverse of kHeld, from property number to place. Number 2 is the first row and gets
// 0, number 9 is the sixth and gets 5, and number 7 has no row and keeps -1.
constexpr std::array<int8_t, NumberCount> MakePositions() {
    std::array<int8_t, NumberCount> positions {};
    // The array starts out filled with 0, which is a valid place, that of background-attachment.
    // Without this step each number without a row would seem to be that property.
    for (auto& position : positions)
        position = -1;
    // The places are stored as int8_t, which holds up to 127, so the type must be widened before
    // kHeld grows past 128 rows.
    for (int32_t i = 0; i < HeldCount; ++i)
        positions[kHeld[static_cast<size_t>(i)].Number] = static_cast<int8_t>(i);
    return positions;
}

constexpr std::array<int8_t, NumberCount> kPositions = MakePositions();

} // namespace

// Does no range check: the number must be below NumberCount, although uint8_t may hold larger
// ones. A valid number without a held row gives an entry that carries little more than its number.
const TRow& Row(uint8_t aNumber) {
    return kRows[aNumber];
}

// Gives the rows in rising number order for passes over all held properties. The index in this
// array is what HeldPosition returns, and the reference stays valid for the whole run.
const std::array<TRow, HeldCount>& Held() {
    return kHeld;
}

// Takes any int32_t and checks it, unlike Row. -1 means either that the number is out of range or
// that the property has no held row, so callers must test for it before they index Held() with the
// result.
int32_t HeldPosition(int32_t aNumber) {
    return aNumber >= 0 && aNumber < NumberCount ? kPositions[static_cast<size_t>(aNumber)] : -1;
}

} // namespace PropertyTable
