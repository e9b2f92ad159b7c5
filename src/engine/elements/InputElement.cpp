/*
 * Builds an INPUT control from its attributes, gives it a size and a baseline, and answers for it
 * when its form is submitted or reset. The work has two stages: ReadAttributes settles the type,
 * the type flags and the user-agent rules, and ReadExtraAttributesSingleNode, which needs the
 * computed style, then takes the initial value and works out the automatic size. FInitValue,
 * FInitChecked and FInitReadOnly hold what the page declared, while FValue, FChecked and FReadOnly
 * are the live state; a form reset copies the first group over the second. FInputType steers
 * nearly every step, so a new type has to be considered in attribute reading, value taking, sizing
 * and form data alike.
 */
#include "engine/elements/InputElement.h"

#include <algorithm>

#include "core/FastStringList.h"
#include "core/FormDataSetList.h"
#include "core/text/TextHelpers.h"
#include "engine/css/CSSRule.h"
#include "engine/css/CSSSelector.h"
#include "engine/css/CSSSelectorSet.h"
#include "engine/css/CSSStylePropertiesManager.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/css/UserAgentRules.h"
#include "engine/css/ValueCodes.h"
#include "engine/css/ValueParsers.h"
#include "engine/dom/HtmlAttributeNames.h"
#include "engine/dom/InputType.h"
#include "engine/dom/Style.h"
#include "engine/dom/TextInfo.h"
#include "engine/elements/ControlMetrics.h"
#include "engine/elements/FormElements.h"
#include "engine/elements/ImageElements.h"
#include "core/images/ImageResource.h"

using namespace Qt::StringLiterals;

namespace {

using TProps = TCSSStylePropertiesManager;

constexpr uint8_t DisplayBlock = 1;
constexpr uint8_t DisplayInline = 2;
constexpr uint8_t DisplayInlineBlock = 12;
constexpr uint8_t DisplayNone = 18;
constexpr uint8_t BorderSolid = 4;
constexpr uint8_t BorderNone = 1;

QString Attribute(const TElement& aElement, int32_t aNumber, const QString& aDefault = {}) {
    QString value;
    static_cast<void>(aElement.getAttributeByTagNumber(aNumber, aDefault, value));
    return value;
}

// A non-negative decimal attribute of fewer than 10 digits, else aDefault.
int32_t DigitsAttribute(const QString& aText, int32_t aDefault) {
    const QString text = aText.trimmed();
    if (text.isEmpty() || text.size() >= 10)
        return aDefault;
    // A sign fails this test, so "-5" yields aDefault. With at most nine digits the largest value
    // is 999999999, which fits an int.
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return aDefault;
    return text.toInt();
}

// A signed integer of at most 10 characters: an optional sign and digits.
bool SignedAttribute(const QString& aText, int32_t& aValue) {
    const QString text = aText.trimmed();
    if (text.isEmpty() || text.size() > 10)
        return false;
    const qsizetype digitsFrom = text.front() == u'+' || text.front() == u'-' ? 1 : 0;
    if (digitsFrom == text.size())
        return false;
    for (qsizetype i = digitsFrom; i < text.size(); ++i)
        if (text.at(i) < u'0' || text.at(i) > u'9')
            return false;
    bool ok = false;
    // Ten characters can exceed 32 bits: "2147483648" passes the digit test and is refused by the
    // range test below. On failure aValue keeps its former content.
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value > INT32_MAX || value < INT32_MIN)
        return false;
    aValue = static_cast<int32_t>(value);
    return true;
}

void BorderOnAllSides(TProps& p, uint8_t aStyle, float aWidth, bool aImportant) {
    p.AddBorderStyleTop(aStyle, aImportant);
    p.AddBorderStyleRight(aStyle, aImportant);
    p.AddBorderStyleBottom(aStyle, aImportant);
    p.AddBorderStyleLeft(aStyle, aImportant);
    p.AddBorderTopWidth(aWidth, UnitCode::Px, aImportant);
    p.AddBorderRightWidth(aWidth, UnitCode::Px, aImportant);
    p.AddBorderBottomWidth(aWidth, UnitCode::Px, aImportant);
    p.AddBorderLeftWidth(aWidth, UnitCode::Px, aImportant);
}

void Padding(TProps& p, const TControlPadding& aPadding, bool aImportant) {
    p.AddPaddingTop(aPadding.Top, UnitCode::Px, aImportant);
    p.AddPaddingRight(aPadding.Right, UnitCode::Px, aImportant);
    p.AddPaddingBottom(aPadding.Bottom, UnitCode::Px, aImportant);
    p.AddPaddingLeft(aPadding.Left, UnitCode::Px, aImportant);
}

// The rule of a type and its value-dependent rules: INPUT[type=T] or INPUT[type=T][A=V].
std::unique_ptr<TCSSRule> TypeRule(const QString& aType) {
    return TUserAgentRules::AttributeRule(HtmlTag::INPUT, u"type"_s, aType, 2);
}

template <class TDeclare>
void SelectTypeValueRule(TElement& aElement, TUserAgentRules& aRules, const QString& aType,
                         const QString& aName, const QString& aValue, TDeclare&& aDeclare) {
    // Serves declarations whose value comes from the attribute itself, such as a width of 40
    // pixels; the fixed rules of a type are selected by a ControlRuleType instead.
    auto rule = std::make_unique<TCSSRule>(static_cast<int32_t>(MediaCode::Initial));
    auto set = std::make_unique<TCSSSelectorSet>();
    auto selector = std::make_unique<TCSSSelector>();
    selector->SetTag(HtmlTag::INPUT);
    selector->AddAttributeSelector(u"type"_s, aType, 2);
    selector->AddAttributeSelector(aName, aValue, 2);
    set->AddSelector(std::move(selector));
    rule->SelectorSetList.push_back(std::move(set));
    // Has to run before the rule is moved away. It also runs before this function returns, so
    // callers may capture locals by reference and reuse them for the next attribute.
    aDeclare(rule->Properties);
    aRules.Select(aElement, aRules.ContentRule(std::move(rule)));
}

// Names of a radio group: ASCII letters match without regard to case, everything else exactly.
bool SameGroupName(const QString& aA, const QString& aB) {
    if (aA.size() != aB.size())
        return false;
    for (qsizetype i = 0; i < aA.size(); ++i) {
        const char16_t a = aA.at(i).unicode();
        const char16_t b = aB.at(i).unicode();
        const auto lower = [](char16_t c) {
            return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
        };
        if (lower(a) != lower(b))
            return false;
    }
    return true;
}

} // namespace

QString InputTypeWord(uint8_t aType) {
    // Indexed by the InputType code, so the order of the words must follow the codes. A code
    // beyond Button gives an empty string instead of reading past the table.
    static const char* const words[] = {"",      "text", "password", "checkbox", "radio", "submit",
                                        "reset", "file", "hidden",   "image",    "button"};
    return aType <= InputType::Button ? QString::fromLatin1(words[aType]) : QString();
}

// ---- Attributes and user-agent style ----

void TINPUT_Element::ReadAttributes(TUserAgentRules& aRules) {
    ReadControlAttributes();
    // Kept for ReadExtraAttributesSingleNode, which has no access to the rules and needs the mode
    // to size text fields.
    FDocModeLoose = aRules.IsDocModeLoose();
    aRules.SelectDir(*this);
    FInitChecked = AttributeExistsByTagNumber(HtmlAttribute::CHECKED);
    // Presence is stored apart from the text, so that a button with an empty value attribute can
    // be told from one without the attribute.
    FHasValue = AttributeExistsByTagNumber(HtmlAttribute::VALUE);
    FInitValue = Attribute(*this, HtmlAttribute::VALUE);
    aRules.Select(*this, aRules.TypeRule(ControlRuleType::Input, [&] {
        auto rule = TUserAgentRules::TagRule(HtmlTag::INPUT);
        TProps& p = rule->Properties;
        p.AddBackgroundColor(0xFFFFFF, false);
        BorderOnAllSides(p, ControlBorderStyle::Input, ControlMetrics::EditBoxBorder, false);
        Padding(p, ControlMetrics::EditBoxPadding, false);
        p.AddColor(ControlMetrics::DefaultInputColor, false);
        p.AddDisplay(DisplayInlineBlock, false);
        // Family 0 stands for no such font; the declaration is then left out and the family is
        // decided elsewhere in the cascade.
        if (const int32_t family = aRules.FontFamily(ControlMetrics::DialogFont); family != 0)
            p.AddFontFamily(family, false);
        p.AddFontSize(0, FontSizeCode::Small, false);
        p.AddFontStyle(1, false);
        p.AddFontWeight(1, false);
        p.AddLetterSpacing(0, UnitCode::Normal, false);
        // The one declaration of this rule marked important, so an ordinary page rule does not
        // change the line height of the control.
        p.AddLineHeight(0, UnitCode::Normal, true);
        p.AddTextAlign(AlignCode::InternalStart, false);
        p.AddTextIndent(0, UnitCode::Px, false);
        p.AddTextTransform(4, false);
        p.AddWordSpacing(0, UnitCode::Normal, false);
        return rule;
    }));
    // Selected after the general INPUT rule, whose background and text colour it replaces. The
    // same flag makes the key, mouse and clipboard handlers refuse to act.
    FDisabled = AttributeExistsByTagNumber(HtmlAttribute::DISABLED);
    if (FDisabled)
        aRules.Select(*this, aRules.TypeRule(ControlRuleType::InputDisabled, [] {
            auto rule = TUserAgentRules::AttributeRule(HtmlTag::INPUT, u"disabled"_s, QString(), 1);
            rule->Properties.AddBackgroundColor(ControlMetrics::ButtonFace, false);
            rule->Properties.AddColor(ControlMetrics::GrayText, false);
            return rule;
        }));
    ReadTypeAttributes(aRules);
}

void TINPUT_Element::ReadTypeAttributes(TUserAgentRules& aRules) {
    const QString typeText = Attribute(*this, HtmlAttribute::TYPE).trimmed();
    FInputType = StrToInputType(typeText);
    // A missing or unknown type is a text field, so the code after this line does not meet None.
    if (FInputType == InputType::None)
        FInputType = InputType::Text;
    // Cleared first because the cases below just set flags; a repeated read after a change of type
    // would otherwise keep those of the old one.
    FIsTextAligned = FIsCheckboxRadio = FIsInputButton = false;
    const QString type = InputTypeWord(FInputType);
    // A missing, malformed or zero size all end as aZeroBecomes: for a text field "abc" and "0"
    // both give 20, and "30" gives 30.
    const auto readSize = [&](int32_t aZeroBecomes) {
        FSize = DigitsAttribute(Attribute(*this, HtmlAttribute::SIZE, u"0"_s), 0);
        if (FSize == 0)
            FSize = aZeroBecomes;
    };
    // Check boxes and buttons read "size" as a width in pixels.
    const auto sizeWidthRule = [&] {
        const QString text = Attribute(*this, HtmlAttribute::SIZE).trimmed();
        int32_t size = 0;
        // Zero is accepted and declares a width of 0. Text that is no number leaves both FSize and
        // the width of the type's rule as they were.
        if (!SignedAttribute(text, size) || size < 0)
            return;
        FSize = size;
        SelectTypeValueRule(*this, aRules, type, u"size"_s, text,
                            [&](TProps& p) { p.AddWidth(static_cast<float>(size), UnitCode::Px, false); });
    };
    switch (FInputType) {
    case InputType::Text:
    case InputType::Password:
        FIsTextAligned = true;
        FInitReadOnly = AttributeExistsByTagNumber(HtmlAttribute::READONLY);
        // -1 means no limit. A missing or malformed attribute ends there too, because the minus
        // sign of the default text fails the digit test; maxlength="0" is a real limit that lets
        // nothing in.
        FMaxLength = std::max(-1, DigitsAttribute(Attribute(*this, HtmlAttribute::MAXLENGTH, u"-1"_s), -1));
        readSize(20);
        break;
    case InputType::Checkbox:
    case InputType::Radio: {
        FIsCheckboxRadio = true;
        const bool radio = FInputType == InputType::Radio;
        aRules.Select(*this, aRules.TypeRule(radio ? ControlRuleType::Radio : ControlRuleType::Checkbox, [&] {
            auto rule = TypeRule(type);
            TProps& p = rule->Properties;
            // Border and padding are important and so hold against ordinary page rules, whereas
            // the width, height and margins below can be restyled.
            BorderOnAllSides(p, ControlBorderStyle::Input, 2, true);
            p.AddWidth(13, UnitCode::Px, false);
            p.AddHeight(13, UnitCode::Px, false);
            p.AddMarginTop(3, UnitCode::Px, false);
            p.AddMarginBottom(radio ? 0 : 3, UnitCode::Px, false);
            p.AddMarginLeft(0.5F, UnitCode::Ex, false);
            p.AddMarginRight(0.5F, UnitCode::Ex, false);
            Padding(p, {0, 0, 0, 0}, true);
            return rule;
        }));
        sizeWidthRule();
        break;
    }
    case InputType::Submit:
    case InputType::Reset:
    case InputType::Button: {
        FIsTextAligned = FIsInputButton = true;
        const int32_t ruleType = FInputType == InputType::Submit  ? ControlRuleType::Submit
                                 : FInputType == InputType::Reset ? ControlRuleType::Reset
                                                                  : ControlRuleType::ButtonInput;
        aRules.Select(*this, aRules.TypeRule(ruleType, [&] {
            auto rule = TypeRule(type);
            TProps& p = rule->Properties;
            p.AddBackgroundColor(ControlMetrics::ButtonFace, false);
            BorderOnAllSides(p, ControlBorderStyle::Button, ControlMetrics::ButtonBorder, false);
            Padding(p, ControlMetrics::ButtonPadding, false);
            p.AddTextAlign(AlignCode::Center, false);
            p.AddWhiteSpace(2, false);
            return rule;
        }));
        sizeWidthRule();
        break;
    }
    case InputType::File:
        FIsTextAligned = true;
        // The path is not typed: ChooseFile puts it in through SetChosenFile, which does not look
        // at the read-only flag.
        FInitReadOnly = true;
        readSize(20);
        aRules.Select(*this, aRules.TypeRule(ControlRuleType::File, [&] {
            auto rule = TypeRule(type);
            rule->Properties.AddPaddingLeft(1, UnitCode::Px, false);
            rule->Properties.AddPaddingRight(1, UnitCode::Px, false);
            rule->Properties.AddWhiteSpace(3, false);
            return rule;
        }));
        break;
    case InputType::Hidden:
        readSize(0);
        aRules.Select(*this, aRules.TypeRule(ControlRuleType::Hidden, [&] {
            auto rule = TypeRule(type);
            TProps& p = rule->Properties;
            p.AddBorderTopWidth(0, UnitCode::Px, false);
            p.AddBorderRightWidth(0, UnitCode::Px, false);
            p.AddBorderBottomWidth(0, UnitCode::Px, false);
            p.AddBorderLeftWidth(0, UnitCode::Px, false);
            // Marked important so that an ordinary display declaration in a page does not make a
            // hidden field visible.
            p.AddDisplay(DisplayNone, true);
            Padding(p, {0, 0, 0, 0}, false);
            return rule;
        }));
        break;
    case InputType::Image:
        readSize(0);
        ReadImageAttributes(aRules);
        break;
    default:
        break;
    }
    // The live flag starts from the declared one; FInitReadOnly stays behind for a form reset.
    FReadOnly = FInitReadOnly;
}

void TINPUT_Element::ReadImageAttributes(TUserAgentRules& aRules) {
    const QString type = InputTypeWord(InputType::Image);
    aRules.Select(*this, aRules.TypeRule(ControlRuleType::Image, [&] {
        auto rule = TypeRule(type);
        TProps& p = rule->Properties;
        p.AddBackgroundColor(ColorCode::Transparent, false);
        BorderOnAllSides(p, BorderNone, 0, false);
        if (const int32_t family = aRules.FontFamily(u"sans-serif"_s); family != 0)
            p.AddFontFamily(family, false);
        p.AddFontSize(0, FontSizeCode::Small, false);
        p.AddPaddingTop(0, UnitCode::Px, false);
        p.AddPaddingBottom(0, UnitCode::Px, false);
        return rule;
    }));
    // The helper declares at once, so space, unit and length can be shared by the attributes that
    // follow.
    const auto valueRule = [&](const QString& aName, const QString& aValue, auto&& aDeclare) {
        SelectTypeValueRule(*this, aRules, type, aName, aValue, aDeclare);
    };
    int32_t space = 0;
    QString value = Attribute(*this, HtmlAttribute::HSPACE).trimmed();
    // Unreadable or negative spacing declares nothing, so the margins from other rules remain.
    if (SignedAttribute(value, space) && space >= 0)
        valueRule(u"hspace"_s, value, [&](TProps& p) {
            p.AddMarginLeft(static_cast<float>(space), UnitCode::Px, false);
            p.AddMarginRight(static_cast<float>(space), UnitCode::Px, false);
        });
    value = Attribute(*this, HtmlAttribute::VSPACE).trimmed();
    if (SignedAttribute(value, space) && space >= 0)
        valueRule(u"vspace"_s, value, [&](TProps& p) {
            p.AddMarginTop(static_cast<float>(space), UnitCode::Px, false);
            p.AddMarginBottom(static_cast<float>(space), UnitCode::Px, false);
        });
    value = Attribute(*this, HtmlAttribute::ALIGN).trimmed();
    // Code 0 is an unknown word and is ignored. Left and right take the image out of the line as a
    // float; the other words align it within the line.
    if (const uint8_t align = StrToReplacedAlign(value); align != 0)
        valueRule(u"align"_s, value, [&](TProps& p) {
            if (align == AlignCode::Left || align == AlignCode::Right)
                p.AddFloat(align, false);
            else
                p.AddVerticalAlign(0, align, false);
        });
    uint8_t unit = 0;
    float length = 0;
    // Leaves its result in unit and length, which the declaring lambdas read, so each check must
    // be followed by its own rule before the next value is parsed.
    const auto lengthOf = [&](const QString& aText, bool aPercent) {
        StrToLength(aText, unit, length);
        const bool fits =
            unit == UnitCode::Px || unit == UnitCode::Number || (aPercent && unit == UnitCode::Percent);
        return !aText.isEmpty() && fits && length >= -0.015F;
    };
    value = Attribute(*this, HtmlAttribute::HEIGHT).trimmed();
    if (lengthOf(value, true))
        valueRule(u"height"_s, value, [&](TProps& p) {
            // A bare number counts as pixels: "120" becomes 120px, while "50%" stays a percentage.
            p.AddHeight(length, unit == UnitCode::Number ? UnitCode::Px : unit, false);
        });
    value = Attribute(*this, HtmlAttribute::WIDTH).trimmed();
    if (lengthOf(value, true))
        valueRule(u"width"_s, value, [&](TProps& p) {
            p.AddWidth(length, unit == UnitCode::Number ? UnitCode::Px : unit, false);
        });
    value = Attribute(*this, HtmlAttribute::BORDER).trimmed();
    // Percentages are refused here, as a border width has none in CSS.
    if (lengthOf(value, false))
        valueRule(u"border"_s, value, [&](TProps& p) { BorderOnAllSides(p, BorderSolid, length, false); });
    FAlt = Attribute(*this, HtmlAttribute::ALT);
    TImageLoader* loader = aRules.ImageLoader();
    const QString source = GetAttrib_SRC();
    // A second read of the attributes keeps the image already held instead of loading it again.
    if (loader != nullptr && !source.isEmpty() && FImageElement == nullptr)
        FImageElement = loader->LoadImage(source, false, false);
}

// ---- After the cascade ----

void TINPUT_Element::TransformInitValue() {
    if (Style() == nullptr)
        return;
    const TComputedStyleRecord& c = StyleInfoOf(*this).Computed;
    switch (c.text_transform) {
    case 1: // capitalize
        // Only the first character and those after a plain space are raised: "log in" becomes "Log
        // In", but "sign-in" becomes "Sign-in".
        for (qsizetype i = 0; i < FInitValue.size(); ++i)
            if (i == 0 || FInitValue.at(i - 1) == u' ')
                FInitValue[i] = FInitValue.at(i).toUpper();
        break;
    case 2:
        FInitValue = FInitValue.toUpper();
        break;
    case 3:
        FInitValue = FInitValue.toLower();
        break;
    default:
        break;
    }
    // Comes after text_transform and so wins over it: a lower-case transform with small-caps still
    // ends in capitals.
    if (c.font_variant == 2) // small-caps
        FInitValue = FInitValue.toUpper();
}

void TINPUT_Element::TakeInitValue() {
    SetValue(FInitValue);
    // SetValue has just stored the earlier value as the undo state. Overwriting both history
    // values keeps undo and redo from leading away from the initial text.
    FPrevValue = FNextValue = FInitValue;
}

TWalkStep TINPUT_Element::ReadExtraAttributesSingleNode() {
    // The initial state is taken once: a later cascade (a late style sheet) keeps what the user
    // entered. A form's reset restores it.
    const bool takeState = !FStateTaken;
    FStateTaken = true;
    // SetChecked is used rather than the bare flag so that a radio button clears its group: if a
    // page marks two of one name in a form, the one visited last stays checked.
    if (takeState && FInitChecked)
        SetChecked(true);
    switch (FInputType) {
    case InputType::Text:
    case InputType::Password:
        // Makes ApplyIntrinsicSize add padding and border to the automatic size of a text field,
        // which happens in loose documents only.
        FIsExtendedWidth = FDocModeLoose;
        // Runs at each cascade, even when the live value is kept, so that a later reset gives the
        // text in the current style.
        TransformInitValue();
        if (takeState)
            TakeInitValue();
        break;
    case InputType::Checkbox:
    case InputType::Radio:
        FIsExtendedWidth = true;
        if (takeState)
            TakeInitValue();
        break;
    case InputType::Submit:
    case InputType::Reset:
    case InputType::Button:
        FIsExtendedWidth = true;
        if (FHasValue) {
            // Read from the attribute again because the transform overwrites FInitValue: after a
            // change from upper case to none, the original letters are needed. A user cannot edit
            // a label, so it is taken anew each time.
            FInitValue = Attribute(*this, HtmlAttribute::VALUE);
            TransformInitValue();
        } else {
            TControlHost* host = Host();
            // Without a host a temporary TControlHost supplies the label, so the button is still
            // named.
            FInitValue = host != nullptr ? host->DefaultButtonLabel(FInputType)
                                         : TControlHost().DefaultButtonLabel(FInputType);
        }
        TakeInitValue();
        break;
    case InputType::File:
        FIsExtendedWidth = true;
        // The page never names the file to upload: only the user's chooser does.
        FInitValue.clear();
        if (takeState)
            TakeInitValue();
        break;
    case InputType::Hidden:
    case InputType::Image:
        FIsExtendedWidth = false;
        TakeInitValue();
        break;
    default:
        break;
    }
    // Must follow the value, since the automatic width of a button uses the FText_Width that
    // SetValue has just measured.
    ApplyIntrinsicSize();
    return TWalkStep::Skip;
}

bool TINPUT_Element::HasImage() const {
    return FImageElement != nullptr && FImageElement->HasImage();
}

void TINPUT_Element::ApplyIntrinsicSize() {
    // An image input is sized as any replaced image: its computed size stays automatic, so that
    // its image sizes it again when it arrives.
    if (FInputType == InputType::Image) {
        SetUsedIntrinsicSize();
        FImageArrival.Seen(FImageElement);
        return;
    }
    TControlHost* host = Host();
    TControlFontMetrics metrics;
    // Without a style, a host or font metrics the size stays automatic.
    if (Style() == nullptr || host == nullptr || !host->FontMetrics(*this, metrics))
        return;
    TElementStyleInfo& info = StyleInfoOf(*this);
    TComputedStyleRecord& c = info.Computed;
    // An edge in another unit, such as a percentage, counts as 0 in the automatic size.
    const auto px = [](const TDoubleTypeStyle& aValue) {
        return aValue.ValueType == UnitCode::Px ? aValue.Value : 0;
    };
    const float horzEdges =
        px(c.padding_left) + px(c.padding_right) + px(c.border_left_width) + px(c.border_right_width);
    const float vertEdges =
        px(c.padding_top) + px(c.padding_bottom) + px(c.border_top_width) + px(c.border_bottom_width);
    const auto setAuto = [&](TDoubleTypeStyle& aComputed, TDoubleTypeStyle& aUsed, float aValue) {
        // A size given by the page or by a type's rule is kept. Once filled in, the size is in
        // pixels itself, so a further call changes nothing until the style is computed afresh.
        if (aComputed.ValueType != UnitCode::Auto && aComputed.ValueType != UnitCode::None)
            return;
        aComputed = {aValue, UnitCode::Px};
        aUsed = aComputed;
    };
    const float charWidth = std::max(metrics.XWidth, metrics.AvgCharWidth);
    switch (FInputType) {
    case InputType::Text:
    case InputType::Password: {
        const float extraW = FIsExtendedWidth ? horzEdges : 0;
        const float extraH = FIsExtendedWidth ? vertEdges : 0;
        // With a size of 20, characters 7 wide and edges of 6 in sum, the width is 20 * 7 + 2 =
        // 142, or 148 in a loose document.
        setAuto(c.width, info.Used.width, static_cast<float>(FSize) * charWidth + 2 + extraW);
        setAuto(c.height, info.Used.height, metrics.LineHeight + extraH);
        break;
    }
    case InputType::Submit:
    case InputType::Reset:
    case InputType::Button:
        // A label 50 wide with edges of 20 gives 76. The 2 added to the height below is taken off
        // again as buttonShift when the baseline is computed.
        setAuto(c.width, info.Used.width, FText_Width + 6 + horzEdges);
        setAuto(c.height, info.Used.height, metrics.LineHeight + 2 + vertEdges);
        break;
    case InputType::File:
        // The first two terms are the width that BrowseButtonRect gives the button, so the room
        // left for the path is FSize characters.
        setAuto(c.width, info.Used.width,
                ControlMetrics::ScrollBarWidth + 4 + static_cast<float>(FSize) * charWidth + horzEdges);
        setAuto(c.height, info.Used.height, metrics.LineHeight + vertEdges);
        break;
    default:
        break;
    }
}

void TINPUT_Element::SetUsedIntrinsicSize() {
    if (FInputType == InputType::Image)
        SetReplacedUsedSize(*this, FImageElement, FAlt);
}

TWalkStep TINPUT_Element::SetReprocessChildrenSingleNode(bool& aNeedsReprocessing, bool& aNeedsRefresh) {
    // Only an image input depends on a resource that can arrive after layout; the other types ask
    // for nothing here.
    if (FInputType == InputType::Image)
        FImageArrival.AskForWork(*this, FImageElement, aNeedsReprocessing, aNeedsRefresh);
    return TWalkStep::Skip;
}

TWalkStep TINPUT_Element::SetImgResourcesProcessedSingleNode() {
    FImageArrival.Processed(*this, FImageElement);
    return TWalkStep::Skip;
}

void TINPUT_Element::SetSpecifiedDisplayProperties(uint8_t aDisplay) {
    // A control is laid out as inline-block, block or not at all. No display (0) and inline become
    // inline-block, and anything else, such as a table value, becomes block.
    const bool inlineBox = aDisplay == 0 || aDisplay == DisplayInline || aDisplay == DisplayInlineBlock;
    TElementOf::SetSpecifiedDisplayProperties(inlineBox                 ? DisplayInlineBlock
                                              : aDisplay == DisplayNone ? DisplayNone
                                                                        : DisplayBlock);
    if (Style() != nullptr && inlineBox)
        Style()->Sp_IsInLineModifier = false;
}

void TINPUT_Element::SetComputedDisplayProperties(uint8_t aDisplay) {
    // Unlike in the specified step, 0 is not taken as inline here and would give block.
    const bool inlineBox = aDisplay == DisplayInline || aDisplay == DisplayInlineBlock;
    TElementOf::SetComputedDisplayProperties(inlineBox                 ? DisplayInlineBlock
                                             : aDisplay == DisplayNone ? DisplayNone
                                                                       : DisplayBlock);
    if (Style() == nullptr)
        return;
    TStyle& s = *Style();
    // The display codes were reduced above, so these flags must not go on claiming a table, a cell
    // or a plain inline box.
    s.FCo_IsTable = s.FCo_IsTableCell = s.FCo_IsInLineModifier = false;
}

// ---- Form data ----

bool TINPUT_Element::IsSuccessful(int32_t& aButtonID) {
    // A control without a name has no key to be sent under, and a disabled one is left out
    // whatever its type.
    if (FDisabled || Name().isEmpty())
        return false;
    switch (FInputType) {
    case InputType::Text:
    case InputType::Password:
    case InputType::Hidden:
    case InputType::File:
        return true;
    case InputType::Checkbox:
    case InputType::Radio:
        // An unchecked box or radio button sends nothing at all, not an empty value.
        return FChecked;
    case InputType::Submit:
    case InputType::Image:
        // A button is sent only if the submit is its own, which ClaimsSubmit decides from the ID.
        // Reset and plain buttons fall to the default and are not sent.
        return ClaimsSubmit(aButtonID);
    default:
        return false;
    }
}

void TINPUT_Element::GetFormDataSet(TFormDataSetList& aList) {
    if (FInputType == InputType::Submit || FInputType == InputType::Image) {
        // The list takes one submitting control; once the mark is set, further submit and image
        // inputs add nothing.
        if (aList.HasSubmit())
            return;
        aList.AddFormDataSet(Name(), FValue, 0);
        aList.SetHasSubmit(true);
        return;
    }
    // The real value goes out, also for a password, whose mask exists just for display. The last
    // argument tells a file path from plain text.
    aList.AddFormDataSet(Name(), FValue, FInputType == InputType::File ? 1 : 0);
}

void TINPUT_Element::SubmitForm(int32_t aButtonID) {
    // Outside a form the cast yields null and the request is dropped; ResetForm works the same
    // way.
    if (auto* form = dynamic_cast<TFORM_Element*>(ParentFormNode()); form != nullptr)
        form->SubmitValues(aButtonID);
}

void TINPUT_Element::ResetForm() {
    if (auto* form = dynamic_cast<TFORM_Element*>(ParentFormNode()); form != nullptr)
        form->ResetValues();
}

TWalkStep TINPUT_Element::ResetControlsSingleNode() {
    if (IsIgnored())
        return TWalkStep::Skip;
    // Set directly and not through SetChecked, since each radio button of the form restores its
    // own flag and none should clear its neighbours meanwhile.
    FChecked = FInitChecked;
    // SetValue would keep the user's text as the undo state; writing all three values makes undo
    // and redo agree with the reset one.
    FValue = FPrevValue = FNextValue = FInitValue;
    FPrevCaretPos = FCaretPos;
    FNextCaretPos = -1;
    FPrevSelStart = FPrevSelEnd = FNextSelStart = FNextSelEnd = -1;
    FFocusedText = false;
    // A reset gives back what the page made: a read-only field stays read-only.
    FReadOnly = FInitReadOnly;
    ClearSelection();
    // Needed because the value was written without SetValue, which would have measured it.
    MeasureText();
    Redraw();
    return TWalkStep::Skip;
}

TWalkStep TINPUT_Element::UncheckRadioButtonsSingleNode(const QString& aName, int32_t aID) {
    // The ID test spares the button whose check started the walk. Just the flag is dropped here:
    // calling SetChecked is not needed, as unchecking concerns no other button.
    if (FInputType == InputType::Radio && FChecked && InternalID != aID && SameGroupName(Name(), aName)) {
        FChecked = false;
        Redraw();
    }
    return TElementOf::UncheckRadioButtonsSingleNode(aName, aID);
}

// ---- Inspector and attributes ----

void TINPUT_Element::GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const {
    TElementOf::GetAllPropertiesAsText(NamesSL, PropertiesSL);
    // Quotes inside the text are doubled, so it's is listed as 'it''s'. The parameter is a copy,
    // which leaves the element's own string untouched.
    const auto quoted = [](QString aText) { return u'\'' + aText.replace(u'\'', u"''"_s) + u'\''; };
    const auto flag = [](bool aValue) { return aValue ? u"True"_s : u"False"_s; };
    // Names and values are matched by position in the two lists, so they are added in pairs.
    const auto add = [&](const QString& aName, const QString& aValue) {
        NamesSL.Add(aName);
        PropertiesSL.Add(aValue);
    };
    add(u"InputType"_s, InputTypeWord(FInputType));
    // A password's characters are not shown, not even to the inspector.
    add(u"FValue"_s, quoted(FInputType == InputType::Password ? ShownValue() : FValue));
    add(u"HasValue"_s, flag(FHasValue));
    add(u"Checked"_s, flag(FChecked));
    add(u"Disabled"_s, flag(FDisabled));
    add(u"Size"_s, QString::number(FSize));
    add(u"alt"_s, quoted(FAlt));
    add(u"ImageElement"_s, FImageElement != nullptr ? FImageElement->GetInfoString() : QString());
    add(u"IsTextAligned"_s, flag(FIsTextAligned));
    add(u"IsCheckboxRadio"_s, flag(FIsCheckboxRadio));
    add(u"IsInputButton"_s, flag(FIsInputButton));
    add(u"FText_Width"_s, QString::number(FText_Width));
}

QString TINPUT_Element::GetAttrib_ACCEPT() const {
    return Attribute(*this, HtmlAttribute::ACCEPT).trimmed();
}
QString TINPUT_Element::GetAttrib_ACCESSKEY() const {
    return Attribute(*this, HtmlAttribute::ACCESSKEY).trimmed();
}
QString TINPUT_Element::GetAttrib_USEMAP() const {
    return Attribute(*this, HtmlAttribute::USEMAP).trimmed();
}
QString TINPUT_Element::GetAttrib_SRC() const {
    return Attribute(*this, HtmlAttribute::SRC).trimmed();
}
bool TINPUT_Element::GetAttrib_ISMAP() const {
    return AttributeExistsByTagNumber(HtmlAttribute::ISMAP);
}
// Not trimmed, unlike the other text attributes here, so spaces around a name are part of it.
QString TINPUT_Element::GetAttrib_NAME() const {
    return Attribute(*this, HtmlAttribute::NAME);
}

// ---- Layout hooks ----

void TINPUT_Element::CalculateBaseLineOffset(TPrevNodeSet*) {
    // The offset is set here for an inline-block only, the one case in which the control sits on a
    // line of text.
    if (Style() == nullptr || !Style()->FCo_IsInLineBlock)
        return;
    TNodeLayout& box = Layout();
    const TElementStyleInfo& info = StyleInfoOf(*this);
    const TUsedStyleRecord& u = info.Used;
    const TComputedStyleRecord& c = info.Computed;
    const auto px = [](const TDoubleTypeStyle& aValue) {
        return aValue.ValueType == UnitCode::Px ? aValue.Value : 0.0F;
    };
    if (FIsCheckboxRadio) {
        // Such a box holds no text, so its lower edge stands on the baseline: a height of 23 with
        // a bottom margin of 3 gives 20.
        box.BaseLineOffset = box.height - px(u.margin_bottom);
        return;
    }
    if (!FIsTextAligned)
        return;
    TControlFontMetrics metrics;
    // The font found by layout goes first, and the host is asked only without one. If neither
    // knows the font, the offset keeps its former value.
    if (const TTextInfo* font = box.TextInfo; font != nullptr) {
        metrics.LineHeight = font->Height + font->ExternalLeading;
        metrics.Ascent = font->Ascent;
        metrics.ExternalLeading = font->UpperExternalLeading;
    } else if (const TControlHost* host = Host(); host == nullptr || !host->FontMetrics(*this, metrics)) {
        return;
    } else {
        // ExternalLeading is used below as the space above the ascent; the host path adds none.
        metrics.ExternalLeading = 0;
    }
    const float topExtras = px(u.margin_top) + px(c.border_top_width) + px(u.padding_top);
    const float bottomExtras = px(u.margin_bottom) + px(c.border_bottom_width) + px(u.padding_bottom);
    const float buttonShift = FIsInputButton ? 2.0F : 0.0F;
    // Centres the line in the content height: 24 high with extras of 3 above and below and a line
    // of 14 gives 2. A box lower than its line gives 0, so the text starts at the top instead of
    // above it.
    const float offset =
        std::max(0.0F, (box.height - topExtras - bottomExtras - metrics.LineHeight - buttonShift) / 2);
    // Continuing with an ascent of 11 and no leading, a text field gets 3 + 2 + 11 = 16. A button
    // centres with 2 less, giving 1, and adds 1 back: 3 + 1 + 11 + 1 = 16.
    box.BaseLineOffset =
        topExtras + offset + metrics.ExternalLeading + metrics.Ascent + (FIsInputButton ? 1.0F : 0.0F);
}
