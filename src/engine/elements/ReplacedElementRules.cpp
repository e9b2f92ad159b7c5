#include "engine/elements/ReplacedElementRules.h"

#include <cmath>

#include <QPainter>

#include "core/text/TextHelpers.h"
#include "engine/css/CSSStylePropertiesManager.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/css/UsedStyleCalculator.h"
#include "engine/css/ValueCodes.h"
#include "engine/css/ValueParsers.h"
#include "engine/dom/HtmlAttributeNames.h"
#include "engine/dom/Style.h"
#include "core/images/ImageFrame.h"
#include "core/images/ImageResource.h"
#include "engine/layout/BoxPaint.h"
#include "engine/parser/CharacterReferences.h"

using namespace Qt::StringLiterals;

namespace {

constexpr uint8_t DisplayBlock = 1;
constexpr uint8_t DisplayInline = 2;
constexpr uint8_t DisplayListItem = 3;
constexpr uint8_t DisplayInlineBlock = 12;
constexpr uint8_t DisplayInlineTable = 17;
constexpr uint8_t DisplayNone = 18;

uint8_t ReplacedDisplay(uint8_t aDisplay) {
    if (aDisplay == 0 || aDisplay == DisplayInline)
        return DisplayInline;
    if (aDisplay == DisplayInlineBlock || aDisplay == DisplayInlineTable)
        return DisplayInlineBlock;
    return aDisplay == DisplayNone ? DisplayNone : DisplayBlock;
}

// The element's size follows its image's: its height or its width is automatic.
bool SizeFollowsImage(const TElement& aElement) {
    const TElementStyleInfo& info = StyleInfoOf(aElement);
    return info.Computed.height.ValueType == UnitCode::Auto ||
           info.Computed.width.ValueType == UnitCode::Auto;
}

} // namespace

namespace ReplacedRules {

QString Trimmed(const TElement& aElement, int32_t aNumber, const QString& aDefault) {
    QString value;
    static_cast<void>(aElement.getAttributeByTagNumber(aNumber, aDefault, value));
    return value.trimmed();
}

QString Decoded(const TElement& aElement, int32_t aNumber) {
    QString value;
    static_cast<void>(aElement.getAttributeByTagNumber(aNumber, QString(), value));
    return DecodeCharacterReferences(value);
}

void SelectSpaces(TElement& aElement, TUserAgentRules& aRules) {
    int32_t space = 0;
    QString text = Trimmed(aElement, HtmlAttribute::HSPACE);
    if (TryStrToIntShort(text, space) && space >= 0)
        SelectAttributeRule(aElement, aRules, u"hspace"_s, text, [&](TCSSStylePropertiesManager& p) {
            p.AddMarginLeft(static_cast<float>(space), UnitCode::Px, false);
            p.AddMarginRight(static_cast<float>(space), UnitCode::Px, false);
        });
    text = Trimmed(aElement, HtmlAttribute::VSPACE);
    if (TryStrToIntShort(text, space) && space >= 0)
        SelectAttributeRule(aElement, aRules, u"vspace"_s, text, [&](TCSSStylePropertiesManager& p) {
            p.AddMarginBottom(static_cast<float>(space), UnitCode::Px, false);
            p.AddMarginTop(static_cast<float>(space), UnitCode::Px, false);
        });
}

void SelectAlign(TElement& aElement, TUserAgentRules& aRules) {
    const QString text = Trimmed(aElement, HtmlAttribute::ALIGN);
    const uint8_t align = StrToReplacedAlign(text);
    if (align == 0)
        return;
    SelectAttributeRule(aElement, aRules, u"align"_s, text, [&](TCSSStylePropertiesManager& p) {
        if (align == AlignCode::Left || align == AlignCode::Right)
            p.AddFloat(align, false);
        else
            p.AddVerticalAlign(0, align, false);
    });
}

void SelectSize(TElement& aElement, TUserAgentRules& aRules) {
    uint8_t unit = 0;
    float value = 0;
    for (const bool height : {true, false}) {
        const QString text = Trimmed(aElement, height ? HtmlAttribute::HEIGHT : HtmlAttribute::WIDTH);
        if (text.isEmpty())
            continue;
        StrToLength(text, unit, value);
        if ((unit != UnitCode::Percent && unit != UnitCode::Px && unit != UnitCode::Number) ||
            value < -Epsilon)
            continue;
        SelectAttributeRule(aElement, aRules, height ? u"height"_s : u"width"_s, text,
                            [&](TCSSStylePropertiesManager& p) {
                                if (height)
                                    p.AddHeight(value, unit, false);
                                else
                                    p.AddWidth(value, unit, false);
                            });
    }
}

void SetReplacedSpecified(TElement& aElement, uint8_t aDisplay, bool aReplaced) {
    const uint8_t display = ReplacedDisplay(aDisplay);
    aElement.TElement::SetSpecifiedDisplayProperties(display);
    if (display == DisplayInline && aReplaced) {
        TStyle& s = *aElement.Style();
        s.Sp_IsInLineBlock = true;
        s.Sp_IsInLineModifier = false;
    }
}

void SetReplacedComputed(TElement& aElement, uint8_t aDisplay, bool aReplaced) {
    const uint8_t display = ReplacedDisplay(aDisplay);
    aElement.TElement::SetComputedDisplayProperties(display);
    TStyle& s = *aElement.Style();
    if (display == DisplayInline && aReplaced) {
        s.FCo_IsInLineBlock = true;
        s.FCo_IsInLineModifier = false;
    }
    s.FCo_IsTable = s.FCo_IsTableCell = false;
}

uint8_t FrameDisplay(uint8_t aDisplay) {
    if (aDisplay == DisplayBlock || (aDisplay >= 4 && aDisplay <= 11) || aDisplay == 16)
        return DisplayBlock;
    if (aDisplay == DisplayListItem || aDisplay == DisplayNone)
        return aDisplay;
    if (aDisplay == DisplayInlineBlock || aDisplay == DisplayInlineTable)
        return DisplayInlineBlock;
    return DisplayInline;
}

void SizeFromImage(TElement& aElement, const TImageResource& aImage) {
    TElementStyleInfo& info = StyleInfoOf(aElement);
    const TComputedStyleRecord& c = info.Computed;
    TUsedStyleRecord& u = info.Used;
    const bool autoWidth = c.width.ValueType == UnitCode::Auto;
    const bool autoHeight = c.height.ValueType == UnitCode::Auto;
    const float ratio = aImage.GetAspectRatio();
    if (autoWidth && autoHeight) {
        u.width = {static_cast<float>(aImage.ImageWidth()), UnitCode::Px};
        u.height = {static_cast<float>(aImage.ImageHeight()), UnitCode::Px};
    } else if (autoHeight) {
        if (std::fabs(ratio) <= TNodeExt::Tolerance)
            return;
        // The width is resolved by now, a percentage of the room included.
        u.height = {u.width.Value / ratio, UnitCode::Px};
    } else if (autoWidth) {
        u.width = {u.height.Value * ratio, UnitCode::Px};
    } else {
        return;
    }
    aElement.Style()->Us_WidthIsAutoOrShrinkToFit = false;
    TUsedStyleCalculator::Us_CheckMaxMinImgDimensions(aElement, ratio);
}

void ReportNewImage(const TElement& aElement, bool& aNeedsReprocessing, bool& aNeedsRefresh) {
    if (SizeFollowsImage(aElement))
        aNeedsReprocessing = true;
    else
        aNeedsRefresh = true;
}

void DrawImageFrame(TBoxPaint& aPaint, const TImageFrame& aFrame, const TIntRect& aContent, bool aClipped,
                    const TIntRect& aClip) {
    QPainter painter(&aPaint.Image());
    aFrame.DrawImage(
        painter, QRect(QPoint(aContent.Left, aContent.Top), QPoint(aContent.Right, aContent.Bottom)),
        aPaint.PPIRatio(), aClipped, QRect(QPoint(aClip.Left, aClip.Top), QPoint(aClip.Right, aClip.Bottom)));
}

} // namespace ReplacedRules
