#include "engine/css/ValuePrinters.h"

#include <initializer_list>

#include <QStringList>

#include "engine/dom/ColorList.h"
#include "engine/dom/EngineLookupLists.h"

namespace {

// aNames[k] is the text of code aFirst + k.
QString Pick(uint8_t aCode, uint8_t aFirst, std::initializer_list<const char16_t*> aNames) {
    if (aCode < aFirst || aCode - aFirst >= static_cast<int>(aNames.size()))
        return {};
    return QString::fromUtf16(aNames.begin()[aCode - aFirst]);
}

} // namespace

QString LetterSpacingToStr(uint8_t aCode, float aValue) {
    return aCode == UnitCode::Normal ? QStringLiteral("normal") : FloatToInspectorStr(aCode, aValue);
}

QString LineHeightToStr(uint8_t aCode, float aValue) {
    return LetterSpacingToStr(aCode, aValue);
}

QString WordSpacingToStr(uint8_t aCode, float aValue) {
    return LetterSpacingToStr(aCode, aValue);
}

QString VerticalAlignToStr(uint8_t aCode, float aValue) {
    switch (aCode) {
    case AlignCode::Bottom:
        return QStringLiteral("bottom");
    case AlignCode::Middle:
    case AlignCode::ReplacedMiddle:
        return QStringLiteral("middle");
    case AlignCode::Top:
        return QStringLiteral("top");
    case AlignCode::Baseline:
        return QStringLiteral("baseline");
    case AlignCode::TextTop:
        return QStringLiteral("text-top");
    case AlignCode::Sub:
        return QStringLiteral("sub");
    case AlignCode::Super:
        return QStringLiteral("super");
    case AlignCode::TextBottom:
        return QStringLiteral("text-bottom");
    default:
        return FloatToInspectorStr(aCode, aValue);
    }
}

QString FontSizeToStr(uint8_t aCode, float aValue) {
    if (aCode >= FontSizeCode::XXSmall && aCode <= FontSizeCode::XXXLarge)
        return Pick(
            aCode, FontSizeCode::XXSmall,
            {u"xx-small", u"x-small", u"small", u"medium", u"large", u"x-large", u"xx-large", u"xxx-large"});
    if (aCode >= FontSizeCode::Plus1 && aCode <= FontSizeCode::Plus6)
        return QStringLiteral("+%1").arg(aCode - FontSizeCode::Plus1 + 1);
    if (aCode >= FontSizeCode::Minus1 && aCode <= FontSizeCode::Minus6)
        return QStringLiteral("-%1").arg(aCode - FontSizeCode::Minus1 + 1);
    if (aCode == FontSizeCode::Zero)
        return QStringLiteral("0");
    if (aCode == FontSizeCode::Larger)
        return QStringLiteral("larger");
    if (aCode == FontSizeCode::Smaller)
        return QStringLiteral("smaller");
    return FloatToInspectorStr(aCode, aValue);
}

QString TextAlignToStr(uint8_t aCode) {
    switch (aCode) {
    case AlignCode::Left:
        return QStringLiteral("left");
    case AlignCode::Center:
        return QStringLiteral("center");
    case AlignCode::Right:
        return QStringLiteral("right");
    case AlignCode::Justify:
        return QStringLiteral("justify");
    default:
        return Pick(aCode, AlignCode::InternalLeft,
                    {u"-internal-left", u"-internal-right", u"-internal-center", u"-internal-start", u"start",
                     u"end"});
    }
}

QString CSSFloatToStr(uint8_t aCode) {
    switch (aCode) {
    case 4:
        return QStringLiteral("none");
    case AlignCode::Left:
        return QStringLiteral("left");
    case AlignCode::Right:
        return QStringLiteral("right");
    default:
        return {};
    }
}

QString DirectionToStr(uint8_t aCode) {
    return Pick(aCode, 1, {u"ltr", u"rtl"});
}

QString DisplayToStr(uint8_t aCode) {
    return Pick(aCode, 1,
                {u"block",
                 u"inline",
                 u"list-item",
                 u"table-row-group",
                 u"table-header-group",
                 u"table-footer-group",
                 u"table-row",
                 u"table-column-group",
                 u"table-column",
                 u"table-cell",
                 u"table-caption",
                 u"inline-block",
                 u"run-in",
                 u"compact",
                 u"marker",
                 u"table",
                 u"inline-table",
                 u"none",
                 u"flex",
                 u"inline-flex"});
}

QString FlexDirectionToStr(uint8_t aCode) {
    return Pick(aCode, 1, {u"row", u"row-reverse", u"column", u"column-reverse"});
}

QString FlexWrapToStr(uint8_t aCode) {
    return Pick(aCode, 1, {u"nowrap", u"wrap", u"wrap-reverse"});
}

QString FlexAlignmentToStr(uint8_t aCode) {
    return Pick(aCode, 1,
                {u"flex-start", u"flex-end", u"center", u"space-between", u"space-around", u"space-evenly",
                 u"stretch", u"baseline", u"auto"});
}

QString BorderStyleToStr(uint8_t aCode) {
    return Pick(aCode, 1,
                {u"none", u"dotted", u"dashed", u"solid", u"double", u"groove", u"ridge", u"inset", u"outset",
                 u"input", u"button", u"hidden"});
}

QString BackgroundAttachmentToStr(uint8_t aCode) {
    return Pick(aCode, 1, {u"scroll", u"fixed"});
}

QString BackgroundRepeatToStr(uint8_t aCode) {
    return Pick(aCode, 1, {u"repeat", u"repeat-x", u"repeat-y", u"no-repeat"});
}

QString BorderCollapseToStr(uint8_t aCode) {
    return Pick(aCode, 1, {u"collapse", u"separate"});
}

QString CaptionSideToStr(uint8_t aCode) {
    return Pick(aCode, 1, {u"top", u"bottom", u"left", u"right"});
}

QString ClearToStr(uint8_t aCode) {
    return Pick(aCode, 1, {u"none", u"left", u"right", u"both"});
}

QString ContentToStr(uint8_t aKind, const QString& aText) {
    switch (aKind) {
    case 3:
        return u'\'' + aText + u'\'';
    case 4:
        return QStringLiteral("url(") + aText + u')';
    case 5:
        return QStringLiteral("counters(") + aText + u')';
    case 6:
        return QStringLiteral("attr(") + aText + u')';
    default:
        return Pick(aKind, 1,
                    {u"none", u"normal", u"", u"", u"", u"", u"open-quote", u"close-quote", u"no-open-quote",
                     u"no-close-quote"});
    }
}

QString EmptyCellsToStr(uint8_t aCode) {
    return Pick(aCode, 1, {u"show", u"hide"});
}

QString FontStyleToStr(uint8_t aCode) {
    return Pick(aCode, 1, {u"normal", u"italic", u"oblique"});
}

QString FontVariantToStr(uint8_t aCode) {
    return Pick(aCode, 1, {u"normal", u"small-caps"});
}

QString FontWeightToStr(uint8_t aCode) {
    return Pick(aCode, 1,
                {u"normal", u"bold", u"bolder", u"lighter", u"100", u"200", u"300", u"400", u"500", u"600",
                 u"700", u"800", u"900"});
}

QString ListStylePositionToStr(uint8_t aCode) {
    return Pick(aCode, 1, {u"inside", u"outside"});
}

QString ListStyleTypeToStr(uint8_t aCode) {
    return Pick(aCode, 1,
                {u"square", u"circle", u"disc", u"upper-roman", u"lower-roman", u"upper-alpha",
                 u"lower-alpha", u"decimal", u"decimal-leading-zero", u"georgian", u"armenian",
                 u"lower-greek", u"none"});
}

QString OverflowToStr(uint8_t aCode) {
    return Pick(aCode, 1, {u"visible", u"hidden", u"scroll", u"auto"});
}

QString PageBreakToStr(uint8_t aCode) {
    return Pick(aCode, 1, {u"auto", u"always", u"avoid", u"left", u"right"});
}

QString PositionToStr(uint8_t aCode) {
    return Pick(aCode, 1, {u"static", u"relative", u"absolute", u"fixed", u"sticky"});
}

QString TableLayoutToStr(uint8_t aCode) {
    return Pick(aCode, 1, {u"auto", u"fixed"});
}

QString TextDecorationToStr(uint8_t aFlags) {
    if (aFlags == 16)
        return QStringLiteral("none");
    QStringList words;
    static const char16_t* const names[] = {u"underline", u"overline", u"line-through", u"blink"};
    for (int bit = 0; bit < 4; ++bit)
        if ((aFlags & (1 << bit)) != 0)
            words.append(QString::fromUtf16(names[bit]));
    return words.join(u',');
}

QString TextTransformToStr(uint8_t aCode) {
    return Pick(aCode, 1, {u"capitalize", u"uppercase", u"lowercase", u"none"});
}

QString UnicodeBidiToStr(uint8_t aCode) {
    return Pick(aCode, 1, {u"normal", u"embed", u"bidi-override"});
}

QString VisibilityToStr(uint8_t aCode) {
    return Pick(aCode, 1, {u"visible", u"hidden", u"collapse"});
}

QString WhiteSpaceToStr(uint8_t aCode) {
    return Pick(aCode, 1, {u"normal", u"pre", u"nowrap", u"pre-wrap", u"pre-line"});
}

QString ColorToCSSStr(int32_t aColor) {
    switch (aColor) {
    case ColorCode::NoColor:
        return QStringLiteral("none");
    case ColorCode::Transparent:
        return QStringLiteral("transparent");
    case ColorCode::Invert:
        return QStringLiteral("invert");
    case ColorCode::Link:
        return QStringLiteral("link");
    case ColorCode::BodyColor:
        return QStringLiteral("body_color");
    default:
        break;
    }
    if (const TColorList* list = ColorList()) {
        QString name;
        list->GetTagByNumberSecuentially(aColor, name);
        if (!name.isEmpty())
            return name;
    }
    return QStringLiteral("rgb(%1, %2, %3)")
        .arg(aColor & 0xFF)
        .arg((aColor >> 8) & 0xFF)
        .arg((aColor >> 16) & 0xFF);
}

QString MediaTypesToStr(uint32_t aBits) {
    if (aBits == MediaCode::Initial)
        return QStringLiteral("initial");
    if (aBits == MediaCode::All)
        return QStringLiteral("all");
    static const char16_t* const names[] = {u"Braille", u"embossed", u"handheld", u"print", u"projection",
                                            u"screen",  u"speech",   u"tty",      u"tv"};
    QStringList words;
    for (int bit = 0; bit < 9; ++bit)
        if ((aBits & (1u << bit)) != 0)
            words.append(QString::fromUtf16(names[bit]));
    return words.join(u',');
}

QString LinkTypesToStr(TLinkType aBits) {
    struct TName {
        TLinkTypeSet Member;
        const char16_t* Name;
    };
    static const TName names[] = {{LINK_TYPE_ALTERNATE, u"alternate"},
                                  {LINK_TYPE_STYLESHEET, u"stylesheet"},
                                  {LINK_TYPE_START, u"start"},
                                  {LINK_TYPE_NEXT, u"next"},
                                  {LINK_TYPE_PREV, u"prev"},
                                  {LINK_TYPE_CONTENTS, u"contents"},
                                  {LINK_TYPE_FOAF, u"foaf"},
                                  {LINK_TYPE_NOFOLLOW, u"nofollow"},
                                  {LINK_TYPE_ICON, u"icon"},
                                  {LINK_TYPE_INDEX, u"index"},
                                  {LINK_TYPE_GLOSSARY, u"glossary"},
                                  {LINK_TYPE_COPYRIGHT, u"copyright"},
                                  {LINK_TYPE_SECTION, u"section"},
                                  {LINK_TYPE_CHAPTER, u"chapter"},
                                  {LINK_TYPE_SUBSECTION, u"subsection"},
                                  {LINK_TYPE_APPENDIX, u"appendix"},
                                  {LINK_TYPE_HELP, u"help"},
                                  {LINK_TYPE_BOOKMARK, u"bookmark"},
                                  {LINK_TYPE_APPLE_TOUCH_ICON, u"apple-touch-icon"},
                                  {LINK_TYPE_APPLE_TOUCH_PC_ICON, u"apple-touch-icon-precomposed"},
                                  {LINK_TYPE_IMAGE_SRC, u"image_src"}};
    QStringList words;
    for (const TName& name : names)
        if ((aBits & (TLinkType(1) << name.Member)) != 0)
            words.append(QString::fromUtf16(name.Name));
    return words.join(u',');
}

QString InputTypeToStr(uint8_t aCode) {
    return Pick(aCode, 1,
                {u"text", u"password", u"checkbox", u"radio", u"submit", u"reset", u"file", u"hidden",
                 u"image", u"button"});
}

QString FrameScrollingToStr(uint8_t aCode) {
    return Pick(aCode, 1, {u"auto", u"yes", u"no"});
}

QString TableRulesToStr(uint8_t aCode) {
    return Pick(aCode, 1, {u"none", u"groups", u"rows", u"cols", u"all"});
}

QString ColumnTypeToStr(uint8_t aCode) {
    const QString name = Pick(aCode, 1, {u"auto", u"spannedfixed", u"fixed", u"percent"});
    return name.isEmpty() ? QStringLiteral("unknown") : name;
}

QString RowTypeToStr(uint8_t aCode) {
    const QString name = Pick(aCode, 1, {u"auto", u"fixed"});
    return name.isEmpty() ? QStringLiteral("unknown") : name;
}

QString DocModeToStr(uint8_t aCode) {
    return Pick(aCode, 0, {u"ALMOST", u"STRICT", u"LOOSE"});
}

QString RootElementTypeToStr(uint8_t aCode) {
    return Pick(aCode, 1, {u"HTML", u"MATH", u"SVG"});
}

QString DocTypeSubTypeToStr(uint8_t aCode) {
    return Pick(aCode, 1, {u"PUBLIC", u"SYSTEM"});
}

QString StyleStatusToStr(uint8_t aCode) {
    const QString name = Pick(aCode, 0, {u"[idle]", u"[processing]", u"[ok]", u"[error]"});
    return name.isEmpty() ? QStringLiteral("[unknown]") : name;
}

QString RectToStr(const QRect& aRect) {
    return QStringLiteral("(%1, %2, %3, %4)")
        .arg(aRect.left())
        .arg(aRect.top())
        .arg(aRect.left() + aRect.width())
        .arg(aRect.top() + aRect.height());
}
