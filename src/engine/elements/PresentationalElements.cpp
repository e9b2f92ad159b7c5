/*
 * Turns the presentational attributes of FONT, BASEFONT, HR and MARQUEE into style rules, and
 * writes a FONT element as RTF. Each ReadAttributes first selects the rules that do not depend on
 * its own attributes, then builds one rule per usable attribute, fills in its properties and hands
 * it over through ContentRule and Select. Attributes whose value cannot be read add no rule, so
 * the defaults stay in force. The RTF path does not use these rules: it reads the FONT attributes
 * again and looks them up in the font and colour tables of the conversion. The MARQUEE getters
 * turn its scrolling attributes into codes and counts.
 */
#include <algorithm>
#include <cmath>

#include "core/text/TextHelpers.h"
#include "engine/css/CSSStylePropertiesManager.h"
#include "engine/css/ColorParser.h"
#include "engine/css/SystemColorSnapshot.h"
#include "engine/css/UserAgentRules.h"
#include "engine/css/ValueCodes.h"
#include "engine/css/ValueParsers.h"
#include "engine/dom/FontDim.h"
#include "engine/dom/HtmlAttributeNames.h"
#include "engine/dom/RTFConversion.h"
#include "engine/dom/Style.h"
#include "engine/elements/ElementClasses.h"
#include "engine/parser/CharacterReferences.h"
#include "engine/parser/DocumentProcessor.h"

namespace {

// The trimmed value of an attribute; false when the element does not have it.
bool TrimmedAttribute(const TElement& aElement, int32_t aNumber, QString& aValue) {
    // An attribute that is present but blank still counts as found and yields an empty text, so
    // callers for which that matters test for it themselves.
    if (!aElement.getAttributeByTagNumber(aNumber, QString(), aValue))
        return false;
    aValue = aValue.trimmed();
    return true;
}

} // namespace

namespace {

// size, color and face as rules that select aTag elements with that attribute value.
void SelectFontRules(TElement& aElement, TUserAgentRules& aRules, int32_t aTag) {
    QString value;
    if (TrimmedAttribute(aElement, HtmlAttribute::SIZE, value)) {
        // A size of 0 stands for a text that is no font size, and such an attribute adds no rule.
        if (const uint8_t size = StrToHTMLFontSize(value); size != 0) {
            auto rule = TUserAgentRules::AttributeRule(aTag, QStringLiteral("size"), value, 2);
            rule->Properties.AddFontSize(0, size, false);
            // ContentRule takes the rule over, so its properties must be complete before this
            // call; the pointer is empty afterwards.
            aRules.Select(aElement, aRules.ContentRule(std::move(rule)));
        }
    }
    if (TrimmedAttribute(aElement, HtmlAttribute::COLOR, value)) {
        const int32_t color = aRules.StrToColor(value);
        // Text has no transparent colour.
        if (color != ColorCode::NoColor && color != ColorCode::Transparent && color != ColorCode::Invert) {
            auto rule = TUserAgentRules::AttributeRule(aTag, QStringLiteral("color"), value, 2);
            rule->Properties.AddColor(color, false);
            aRules.Select(aElement, aRules.ContentRule(std::move(rule)));
        }
    }
    if (aElement.getAttributeByTagNumber(HtmlAttribute::FACE, QString(), value)) {
        // The family is looked up from the decoded text, while the rule below is given the
        // attribute value as it was read.
        if (const int32_t family = aRules.FontFamily(DecodeCharacterReferences(value)); family != 0) {
            auto rule = TUserAgentRules::AttributeRule(aTag, QStringLiteral("face"), value, 2);
            rule->Properties.AddFontFamily(family, false);
            aRules.Select(aElement, aRules.ContentRule(std::move(rule)));
        }
    }
}

} // namespace

void TFONT_Element::ReadAttributes(TUserAgentRules& aRules) {
    aRules.SelectDir(*this);
    SelectFontRules(*this, aRules, HtmlTag::FONT);
}

bool TFONT_Element::UpdateTextDecorationColor() {
    const auto* document = dynamic_cast<const TDocumentProcessor*>(ownerDocument());
    // Without a document processor the answer is false, whereas the colour parsing in
    // ConvertToRTFSingleNode treats that same case as loose mode.
    return document != nullptr && document->IsDocModeLoose();
}

QString TFONT_Element::RTFWords(const TRTFConversionInfo& aInfo, const QString& aFace, int32_t aColor,
                                const QString& aSize) {
    QString words;
    // The first family of the list that the tables hold: the tables list only installed fonts.
    for (const QString& family : aFace.split(u',', Qt::SkipEmptyParts)) {
        // Quotes are dropped and case is ignored in the comparison. With the tables holding "Times
        // New Roman" and "Arial", the face "Foo, 'arial'" skips Foo and writes \f1, the position
        // of Arial in the table.
        const QString name = family.trimmed().remove(u'"').remove(u'\'');
        const auto found =
            std::find_if(aInfo.FontNames.cbegin(), aInfo.FontNames.cend(),
                         [&](const QString& aName) { return aName.compare(name, Qt::CaseInsensitive) == 0; });
        if (found != aInfo.FontNames.cend()) {
            words += QStringLiteral("\\f") + QString::number(found - aInfo.FontNames.cbegin());
            break;
        }
    }
    if (aColor != ColorCode::NoColor) {
        // The table is searched for eight upper-case hex digits, so 0x00C0C0C0 is looked up as
        // "00C0C0C0". The cast to unsigned keeps a negative code from being written with a minus
        // sign. A colour that is not in the table writes nothing.
        const qsizetype index = aInfo.ColorList.indexOf(
            QStringLiteral("%1").arg(static_cast<uint32_t>(aColor), 8, 16, QLatin1Char('0')).toUpper());
        if (index >= 0)
            words += QStringLiteral("\\cf") + QString::number(index);
    }
    // The pixel heights of the absolute sizes, written in half points (72 points an inch of 96
    // pixels); relative sizes write nothing.
    static constexpr int32_t Heights[] = {10, 13, 16, 18, 24, 32, 48};
    const uint8_t size = aSize.isEmpty() ? 0 : StrToHTMLFontSize(aSize);
    // The range test keeps the index inside Heights, which needs one entry for each code from
    // XSmall to XXXLarge. A height of 16 pixels gives 16 * 72 / 96 * 2 = 24, so \fs24 or 12
    // points; 13 pixels give 19.5, rounded to 20.
    if (size >= FontSizeCode::XSmall && size <= FontSizeCode::XXXLarge)
        words += QStringLiteral("\\fs") +
                 QString::number(std::lround(Heights[size - FontSizeCode::XSmall] * 72.0 / 96.0 * 2.0));
    return words;
}

TWalkStep TFONT_Element::ConvertToRTFSingleNode(TRTFConversionInfo& aRTFConversionInfo, TFontDim& aFontDim) {
    TNode* first = firstChild();
    // A font element without children writes no words at all, since there is no text for them to
    // act on.
    if (IsIgnored() || first == nullptr)
        return TWalkStep::Skip;
    QString face;
    if (getAttributeByTagNumber(HtmlAttribute::FACE, QString(), face))
        face = DecodeCharacterReferences(face);
    QString text;
    int32_t color = ColorCode::NoColor;
    if (TrimmedAttribute(*this, HtmlAttribute::COLOR, text) && !text.isEmpty()) {
        const auto* document = dynamic_cast<const TDocumentProcessor*>(ownerDocument());
        // The colour is parsed here directly and not through the user agent rules, which this step
        // does not receive. A missing document processor counts as loose mode.
        color = StrToColor(text, document == nullptr || document->IsDocModeLoose(), TSystemColorSnapshot());
    }
    QString size;
    static_cast<void>(TrimmedAttribute(*this, HtmlAttribute::SIZE, size));
    aRTFConversionInfo.Text += RTFWords(aRTFConversionInfo, face, color, size);
    // The words end with a space; what the font set stays in force after it.
    aRTFConversionInfo.ResetParagraph = true;
    // The space ends the last control word. Without it, a text starting with a digit would run
    // into the number: \fs24 followed by "7" would read as \fs247.
    aRTFConversionInfo.Text += u' ';
    first->ConvertToRTF(aRTFConversionInfo, aFontDim);
    // The content has been converted by the call above, so the walk is told to skip it; going on
    // into the children would write them twice.
    return TWalkStep::Skip;
}

void TBASEFONT_Element::ReadAttributes(TUserAgentRules& aRules) {
    // The default rule hides it; no "dir".
    SelectTagRules(*this, aRules);
    SelectFontRules(*this, aRules, HtmlTag::BASEFONT);
}

void TBASEFONT_Element::SetSpecifiedDisplayProperties(uint8_t aDisplay) {
    TElementOf::SetSpecifiedDisplayProperties(RuleDisplay(aDisplay));
}

void TBASEFONT_Element::SetComputedDisplayProperties(uint8_t aDisplay) {
    TElementOf::SetComputedDisplayProperties(RuleDisplay(aDisplay));
}

namespace {

constexpr int32_t LightGrey = 0x00C0C0C0;
constexpr int32_t DarkGrey = 0x008D8D8D;
constexpr uint8_t Solid = 4;

// Gives the background and the four borders one colour, so the two-tone edge disappears and the
// rule looks like a solid bar. Border widths and styles are left alone.
void FlatColor(TCSSStylePropertiesManager& p, int32_t aColor) {
    p.AddBackgroundColor(aColor, false);
    p.AddBorderColorBottom(aColor, false);
    p.AddBorderColorLeft(aColor, false);
    p.AddBorderColorRight(aColor, false);
    p.AddBorderColorTop(aColor, false);
}

bool NotBelowZero(float aValue) {
    // Leaves room for rounding: -0.01 still passes as zero, -0.02 does not.
    return aValue > -0.015F;
}

} // namespace

// Reduces the display codes to the few that a horizontal rule or a BASEFONT can have: 1, 2, 3, 12
// and 18. For example 7 becomes 1, 17 becomes 12, 3 stays 3, and a code not listed becomes 2. Each
// result maps to itself, so applying it to an already reduced value changes nothing; both the
// specified and the computed display go through it.
uint8_t RuleDisplay(uint8_t aDisplay) {
    switch (aDisplay) {
    case 1:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 16:
        return 1;
    case 12:
    case 17:
        return 12;
    case 3:
    case 18:
        return aDisplay;
    default:
        return 2;
    }
}

void THR_Element::ReadAttributes(TUserAgentRules& aRules) {
    aRules.SelectDir(*this);
    aRules.Select(*this, aRules.TypeRule(55, [] {
        auto rule = TUserAgentRules::TagRule(HtmlTag::HR);
        TCSSStylePropertiesManager& p = rule->Properties;
        // Light bottom and right edges with dark top and left ones make the line look sunken. The
        // borders are solid with explicit colours, so "noshade" and "color" can flatten the look
        // by replacing the colours alone.
        p.AddBorderColorBottom(LightGrey, false);
        p.AddBorderStyleBottom(Solid, false);
        p.AddBorderBottomWidth(1, UnitCode::Px, false);
        p.AddBorderColorLeft(DarkGrey, false);
        p.AddBorderStyleLeft(Solid, false);
        p.AddBorderLeftWidth(1, UnitCode::Px, false);
        p.AddBorderColorRight(LightGrey, false);
        p.AddBorderStyleRight(Solid, false);
        p.AddBorderRightWidth(1, UnitCode::Px, false);
        p.AddBorderColorTop(DarkGrey, false);
        p.AddBorderStyleTop(Solid, false);
        p.AddBorderTopWidth(1, UnitCode::Px, false);
        p.AddDisplay(1, false);
        p.AddMarginBottom(0.5F, UnitCode::Em, false);
        // Automatic margins on both sides centre a rule that is narrower than its container; the
        // "align" rule below replaces them.
        p.AddMarginLeft(0, UnitCode::Auto, false);
        p.AddMarginRight(0, UnitCode::Auto, false);
        p.AddMarginTop(0.5F, UnitCode::Em, false);
        return rule;
    }));
    const auto attributeRule = [&](const char* aName, const QString& aValue, auto&& aDeclare) {
        auto rule = TUserAgentRules::AttributeRule(HtmlTag::HR, QLatin1String(aName), aValue, 2);
        // The declarations run at once, before the rule is handed over, so the callers' lambdas
        // never outlive this call.
        aDeclare(rule->Properties);
        aRules.Select(*this, aRules.ContentRule(std::move(rule)));
    };
    QString value;
    if (TrimmedAttribute(*this, HtmlAttribute::ALIGN, value)) {
        const uint8_t align = StrToTextAlign(value);
        if (align != 0)
            attributeRule("align", value, [align](TCSSStylePropertiesManager& p) {
                // A zero margin pulls the rule to its side and the automatic one takes the free
                // space. "right" gives an automatic left and a zero right margin; an alignment
                // that is neither left, justify nor right leaves both automatic, which centres the
                // rule.
                const bool left = align == AlignCode::Left || align == AlignCode::Justify;
                const bool right = align == AlignCode::Right;
                p.AddMarginLeft(0, left ? UnitCode::Px : UnitCode::Auto, false);
                p.AddMarginRight(0, right ? UnitCode::Px : UnitCode::Auto, false);
            });
    }
    // The bare attribute is enough and its value is not read, so the rule gets an empty value.
    if (GetAttrib_NOSHADE()) {
        auto rule = TUserAgentRules::AttributeRule(HtmlTag::HR, QStringLiteral("noshade"), QString(), 1);
        FlatColor(rule->Properties, DarkGrey);
        aRules.Select(*this, aRules.ContentRule(std::move(rule)));
    }
    if (TrimmedAttribute(*this, HtmlAttribute::COLOR, value)) {
        const int32_t color = aRules.StrToColor(value);
        // Transparent is accepted here, unlike for text: it gives an invisible rule that still
        // takes up its height.
        if (color != ColorCode::NoColor && color != ColorCode::Invert)
            attributeRule("color", value, [color](TCSSStylePropertiesManager& p) { FlatColor(p, color); });
    }
    uint8_t unit = UnitCode::None;
    float length = 0;
    if (TrimmedAttribute(*this, HtmlAttribute::SIZE, value)) {
        StrToLength(value, unit, length);
        if (unit == UnitCode::Px || unit == UnitCode::Number)
            attributeRule("size", value, [unit, length](TCSSStylePropertiesManager& p) {
                // A plain number or pixel height is raised to at least 1, so "0" and "-3" both
                // still give a visible line. Percentages take the next branch, where 0 stays 0 and
                // negative ones are dropped.
                p.AddHeight(std::max(length, 1.0F), unit, false);
            });
        else if (unit == UnitCode::Percent && NotBelowZero(length))
            attributeRule("size", value, [unit, length](TCSSStylePropertiesManager& p) {
                p.AddHeight(length, unit, false);
            });
    }
    if (TrimmedAttribute(*this, HtmlAttribute::WIDTH, value)) {
        StrToLength(value, unit, length);
        // Unlike the height there is no minimum of 1: a zero width is kept, and a negative one
        // adds no rule. Lengths in other units are ignored.
        if ((unit == UnitCode::Px || unit == UnitCode::Number || unit == UnitCode::Percent) &&
            NotBelowZero(length))
            attributeRule("width", value,
                          [unit, length](TCSSStylePropertiesManager& p) { p.AddWidth(length, unit, false); });
    }
}

void THR_Element::SetSpecifiedDisplayProperties(uint8_t aDisplay) {
    TElementOf::SetSpecifiedDisplayProperties(RuleDisplay(aDisplay));
}

void THR_Element::SetComputedDisplayProperties(uint8_t aDisplay) {
    TElementOf::SetComputedDisplayProperties(RuleDisplay(aDisplay));
}

bool THR_Element::GetAttrib_NOSHADE() const {
    return AttributeExistsByTagNumber(HtmlAttribute::NOSHADE);
}

// ---- MARQUEE ----

namespace {

// A whole number of at least aMinimum; aDefault when the text is none.
int32_t IntAtLeast(const QString& aText, int32_t aDefault, int32_t aMinimum) {
    bool ok = false;
    const int32_t value = aText.toInt(&ok);
    return ok ? std::max(value, aMinimum) : aDefault;
}

QString TrimmedOr(const TElement& aElement, int32_t aNumber, const QString& aDefault) {
    QString value;
    // The result can be ignored because the default is handed to the lookup itself, for an element
    // without the attribute.
    static_cast<void>(aElement.getAttributeByTagNumber(aNumber, aDefault, value));
    return value.trimmed();
}

} // namespace

void TMARQUEE_Element::ReadAttributes(TUserAgentRules& aRules) {
    aRules.SelectDir(*this);
    aRules.Select(*this, aRules.TypeRule(78, [] {
        auto rule = TUserAgentRules::TagRule(HtmlTag::MARQUEE);
        TCSSStylePropertiesManager& p = rule->Properties;
        p.AddDisplay(12, false);
        p.AddOverflow(2, true);
        p.AddTextAlign(69, false);
        p.AddWhiteSpace(3, true);
        return rule;
    }));
    const auto attributeRule = [&](const char* aName, const QString& aValue, auto&& aDeclare) {
        auto rule = TUserAgentRules::AttributeRule(HtmlTag::MARQUEE, QLatin1String(aName), aValue, 2);
        aDeclare(rule->Properties);
        aRules.Select(*this, aRules.ContentRule(std::move(rule)));
    };
    QString value;
    int32_t space = 0;
    // The order of the tests matters: space holds this attribute's number only once the conversion
    // has succeeded. One value sets both margins, so "10" gives 10 pixels left and right; a
    // negative one adds no rule.
    if (TrimmedAttribute(*this, HtmlAttribute::HSPACE, value) && TryStrToIntShort(value, space) && space >= 0)
        attributeRule("hspace", value, [space](TCSSStylePropertiesManager& p) {
            p.AddMarginLeft(static_cast<float>(space), UnitCode::Px, false);
            p.AddMarginRight(static_cast<float>(space), UnitCode::Px, false);
        });
    if (TrimmedAttribute(*this, HtmlAttribute::VSPACE, value) && TryStrToIntShort(value, space) && space >= 0)
        attributeRule("vspace", value, [space](TCSSStylePropertiesManager& p) {
            p.AddMarginBottom(static_cast<float>(space), UnitCode::Px, false);
            p.AddMarginTop(static_cast<float>(space), UnitCode::Px, false);
        });
    // A blank value is ruled out before the colour parser sees it. As for a horizontal rule,
    // transparent is allowed.
    if (TrimmedAttribute(*this, HtmlAttribute::BGCOLOR, value) && !value.isEmpty()) {
        const int32_t color = aRules.StrToColor(value);
        if (color != ColorCode::NoColor && color != ColorCode::Invert)
            attributeRule("bgcolor", value,
                          [color](TCSSStylePropertiesManager& p) { p.AddBackgroundColor(color, false); });
    }
    uint8_t unit = UnitCode::None;
    float length = 0;
    for (const bool height : {true, false}) {
        if (!TrimmedAttribute(*this, height ? HtmlAttribute::HEIGHT : HtmlAttribute::WIDTH, value))
            continue;
        StrToLength(value, unit, length);
        // Zero is kept for the height as well as the width, without the one-pixel minimum of a
        // horizontal rule. Skipping one attribute leaves the other to be read in the next round.
        if ((unit != UnitCode::Percent && unit != UnitCode::Px && unit != UnitCode::Number) ||
            !NotBelowZero(length))
            continue;
        // Captured by value, so the lambda has this round's own attribute, unit and length.
        attributeRule(height ? "height" : "width", value, [=](TCSSStylePropertiesManager& p) {
            if (height)
                p.AddHeight(length, unit, false);
            else
                p.AddWidth(length, unit, false);
        });
    }
}

void TMARQUEE_Element::SetParents(TNodeExt* DestNode) {
    TElementOf::SetParents(DestNode);
    // Also when the marquee is a coordinate-system origin, where the base clears the flag.
    DestNode->Style()->Us_HASMARQUEEPARENT = true;
}

int32_t TMARQUEE_Element::GetAttrib_DIRECTION() const {
    const QString value = TrimmedOr(*this, HtmlAttribute::DIRECTION, QStringLiteral("left")).toLower();
    // 1 for left, also when the attribute is missing, 2 for right, and 0 for any other word. Case
    // does not matter.
    return value == u"left" ? 1 : value == u"right" ? 2 : 0;
}

int32_t TMARQUEE_Element::GetAttrib_BEHAVIOR() const {
    const QString value = TrimmedOr(*this, HtmlAttribute::BEHAVIOR, QStringLiteral("scroll")).toLower();
    // A missing attribute counts as "scroll" and gives 1; an unknown word gives 0, so callers can
    // tell the two apart.
    return value == u"scroll" ? 1 : value == u"slide" ? 2 : value == u"alternate" ? 3 : 0;
}

int32_t TMARQUEE_Element::GetAttrib_SCROLLDELAY() const {
    // The default stands here twice on purpose: the text serves a missing attribute, the number an
    // unreadable one. Both have to be changed together.
    return IntAtLeast(TrimmedOr(*this, HtmlAttribute::SCROLLDELAY, QStringLiteral("85")), 85, 1);
}

int32_t TMARQUEE_Element::GetAttrib_SCROLLAMOUNT() const {
    return IntAtLeast(TrimmedOr(*this, HtmlAttribute::SCROLLAMOUNT, QStringLiteral("6")), 6, 1);
}

int32_t TMARQUEE_Element::GetAttrib_LOOP() const {
    const QString value = TrimmedOr(*this, HtmlAttribute::LOOP, QStringLiteral("infinite"));
    if (value.compare(u"infinite", Qt::CaseInsensitive) == 0)
        return 2147483647;
    // An unreadable text gives 0, not the endless count of a missing attribute. The minimum is 0
    // here, so a written "0" is kept, while the scroll delay and amount are raised to 1.
    return IntAtLeast(value, 0, 0);
}
