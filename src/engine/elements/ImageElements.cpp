/*
 * Turns the presentational attributes of IMG into user-agent rules, requests its image, sizes its
 * box and paints it; it also answers the attribute queries of MAP and AREA. ReadAttributes fills
 * FAlt and FImage, which sizing and drawing then share. The style pass sets the used size from the
 * image or the alternative text and notes in FArrival whether the pixels were there. Later,
 * SetReprocessChildrenSingleNode raises a layout or repaint request for an image that has arrived
 * since, and SetImgResourcesProcessedSingleNode closes that request. SetReplacedUsedSize and
 * TImageArrival take the element and image as arguments, so they do not depend on IMG itself.
 */
#include "engine/elements/ImageElements.h"

#include <algorithm>

#include "core/FastStringList.h"
#include "core/text/TextHelpers.h"
#include "engine/css/CSSRule.h"
#include "engine/css/CSSStylePropertiesManager.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/css/UsedStyleCalculator.h"
#include "engine/css/UserAgentRules.h"
#include "engine/css/ValueCodes.h"
#include "engine/css/ValueParsers.h"
#include "engine/dom/HtmlAttributeNames.h"
#include "engine/dom/Style.h"
#include "engine/dom/TextInfo.h"
#include "engine/elements/ControlElement.h"
#include "engine/elements/LinkElement.h"
#include "engine/elements/ReplacedElementRules.h"
#include "core/images/ImageResource.h"
#include "engine/layout/BoxPaint.h"
#include "engine/layout/NodeBoxes.h"
#include "engine/parser/CharacterReferences.h"

using namespace Qt::StringLiterals;

namespace {

constexpr uint8_t DisplayBlock = 1;
constexpr uint8_t DisplayInline = 2;
constexpr uint8_t DisplayInlineBlock = 12;
constexpr uint8_t DisplayInlineTable = 17;
constexpr uint8_t DisplayNone = 18;
constexpr uint8_t FloatNone = 4;
constexpr uint8_t BorderSolid = 4;

// An absent attribute and a blank one both come back empty, because the default is empty and the
// call's result is dropped. Callers that must tell the two apart need AttributeExistsByTagNumber.
QString Trimmed(const TElement& aElement, int32_t aNumber) {
    QString value;
    static_cast<void>(aElement.getAttributeByTagNumber(aNumber, QString(), value));
    return value.trimmed();
}

// The rule img[attribute=value] with what aDeclare puts in it, selected for aElement.
template <class TDeclare>
void SelectAttributeRule(TElement& aElement, TUserAgentRules& aRules, const QString& aName,
                         const QString& aValue, TDeclare&& aDeclare) {
    // The declarations must go in while the rule is still owned here: the move hands it to aRules,
    // and only the value returned by ContentRule may be used afterwards.
    auto rule = TUserAgentRules::AttributeRule(HtmlTag::IMG, aName, aValue, 2);
    aDeclare(rule->Properties);
    aRules.Select(aElement, aRules.ContentRule(std::move(rule)));
}

// A length of px, % or a bare number (borders: px or a bare number) of at least zero.
bool ImageLength(const QString& aText, bool aPercentAllowed, uint8_t& aUnit, float& aValue) {
    // Both outputs may be overwritten even when the answer is false, so callers use them only
    // after true.
    StrToLength(aText, aUnit, aValue);
    const bool unitFits =
        aUnit == UnitCode::Px || aUnit == UnitCode::Number || (aPercentAllowed && aUnit == UnitCode::Percent);
    // The small tolerance lets a value such as -0.01 through as a rounding remainder of zero,
    // while -1 is refused.
    return unitFits && aValue >= -0.015F;
}

} // namespace

// Codes 4 to 11 and 16 become block (1) and 17 becomes in-line block (12). Every other code passes
// unchanged, so 2 stays 2 and 18 stays 18.
uint8_t NonTableDisplay(uint8_t aDisplay) {
    if ((aDisplay >= 4 && aDisplay <= 11) || aDisplay == 16)
        return DisplayBlock;
    return aDisplay == DisplayInlineTable ? DisplayInlineBlock : aDisplay;
}

// Each attribute is handled alone: it is read trimmed, checked, and turned into one rule of its
// own. A value that fails its check adds no rule and does not stop the attributes after it.
void TIMG_Element::ReadAttributes(TUserAgentRules& aRules) {
    aRules.SelectDir(*this);
    FAlt = Trimmed(*this, HtmlAttribute::ALT);
    // An IMG of generated content keeps float none and vertical-align baseline; the rule is
    // registered for the cascade, not selected here.
    {
        auto rule = std::make_unique<TCSSRule>(static_cast<int32_t>(MediaCode::Initial));
        TUserAgentRules::AddChildSet(*rule, 103, HtmlTag::IMG, 0);
        rule->Properties.AddFloat(FloatNone, false);
        rule->Properties.AddVerticalAlign(0, AlignCode::Baseline, false);
        static_cast<void>(aRules.ContentRule(std::move(rule)));
    }
    const bool loose = aRules.IsDocModeLoose();
    QString value = Trimmed(*this, HtmlAttribute::ALIGN);
    // Zero means the text is no known alignment. Left and right become a float, the rest a
    // vertical alignment. In a loose document, align=left gives float left with a right margin of
    // 3px, and align=right gives a left margin of 3px, so the gap lies on the side where the text
    // flows.
    if (const uint8_t align = StrToReplacedAlign(value); align != 0)
        SelectAttributeRule(*this, aRules, u"align"_s, value, [&](TCSSStylePropertiesManager& p) {
            if (align == AlignCode::Left || align == AlignCode::Right) {
                // The alignment code is passed on as a float code, so AlignCode::Left and
                // AlignCode::Right must keep the same numbers as the float values.
                p.AddFloat(align, false);
                if (loose && align == AlignCode::Left)
                    p.AddMarginRight(3, UnitCode::Px, false);
                else if (loose)
                    p.AddMarginLeft(3, UnitCode::Px, false);
            } else {
                p.AddVerticalAlign(0, align, false);
            }
        });
    int32_t space = 0;
    value = Trimmed(*this, HtmlAttribute::HSPACE);
    // A negative number adds no rule. With hspace=5 both the left and the right margin become 5px;
    // vspace below does the same for top and bottom.
    if (TryStrToIntShort(value, space) && space >= 0)
        SelectAttributeRule(*this, aRules, u"hspace"_s, value, [&](TCSSStylePropertiesManager& p) {
            p.AddMarginLeft(static_cast<float>(space), UnitCode::Px, false);
            p.AddMarginRight(static_cast<float>(space), UnitCode::Px, false);
        });
    value = Trimmed(*this, HtmlAttribute::VSPACE);
    if (TryStrToIntShort(value, space) && space >= 0)
        SelectAttributeRule(*this, aRules, u"vspace"_s, value, [&](TCSSStylePropertiesManager& p) {
            p.AddMarginBottom(static_cast<float>(space), UnitCode::Px, false);
            p.AddMarginTop(static_cast<float>(space), UnitCode::Px, false);
        });
    // Height, width and border reuse these two variables, and the lambdas capture them by
    // reference. That works because SelectAttributeRule runs the lambda before it returns, so it
    // must not be kept for later.
    uint8_t unit = 0;
    float length = 0;
    value = Trimmed(*this, HtmlAttribute::HEIGHT);
    // An absent or blank height must add no rule at all, hence the test for emptiness before the
    // parse. A percentage keeps its unit, so 50% is not turned into pixels here.
    if (!value.isEmpty() && ImageLength(value, true, unit, length))
        SelectAttributeRule(*this, aRules, u"height"_s, value,
                            [&](TCSSStylePropertiesManager& p) { p.AddHeight(length, unit, false); });
    value = Trimmed(*this, HtmlAttribute::WIDTH);
    if (!value.isEmpty() && ImageLength(value, true, unit, length))
        SelectAttributeRule(*this, aRules, u"width"_s, value,
                            [&](TCSSStylePropertiesManager& p) { p.AddWidth(length, unit, false); });
    value = Trimmed(*this, HtmlAttribute::BORDER);
    // Percentages are refused here, so the unit is px or a bare number, and both are written as
    // px. With border=2 all four sides become solid and 2px wide; border=0 still sets the style,
    // with a width of zero.
    if (!value.isEmpty() && ImageLength(value, false, unit, length))
        SelectAttributeRule(*this, aRules, u"border"_s, value, [&](TCSSStylePropertiesManager& p) {
            p.AddBorderStyleBottom(BorderSolid, false);
            p.AddBorderBottomWidth(length, UnitCode::Px, false);
            p.AddBorderStyleLeft(BorderSolid, false);
            p.AddBorderLeftWidth(length, UnitCode::Px, false);
            p.AddBorderStyleRight(BorderSolid, false);
            p.AddBorderRightWidth(length, UnitCode::Px, false);
            p.AddBorderStyleTop(BorderSolid, false);
            p.AddBorderTopWidth(length, UnitCode::Px, false);
        });
    RequestImage(aRules);
}

void TIMG_Element::RequestImage(TUserAgentRules& aRules) {
    TImageLoader* loader = aRules.ImageLoader();
    const QString source = GetAttrib_SRC();
    // An image already held is kept, so reading the attributes again does not ask twice. After a
    // refused request FImage is still null and the next call tries again. The pointer is borrowed:
    // nothing here deletes it.
    if (loader == nullptr || source.isEmpty() || FImage != nullptr)
        return;
    FImage = loader->LoadImage(source, false, false);
}

void TIMG_Element::GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const {
    TElementOf::GetAllPropertiesAsText(NamesSL, PropertiesSL);
    // Quotes inside the text are doubled before it is wrapped in quotes, so it's is listed as
    // 'it''s'.
    QString quoted = FAlt;
    quoted.replace(u'\'', u"''"_s);
    NamesSL.Add(u"alt"_s);
    PropertiesSL.Add(u'\'' + quoted + u'\'');
    NamesSL.Add(u"ImageElement"_s);
    // Without an image an empty string is added all the same, because the two lists are matched by
    // position and must grow together.
    PropertiesSL.Add(FImage != nullptr ? FImage->GetInfoString() : QString());
}

void TIMG_Element::SetSpecifiedDisplayProperties(uint8_t aDisplay) {
    // Zero counts as in-line here. Codes 12 and 17 give an in-line block and 18 stays none;
    // whatever is left becomes block, so a table cell code cannot reach the layout.
    const bool inlineBox = aDisplay == 0 || aDisplay == DisplayInline;
    const bool inlineBlock = aDisplay == DisplayInlineBlock || aDisplay == DisplayInlineTable;
    TElementOf::SetSpecifiedDisplayProperties(inlineBox                 ? DisplayInline
                                              : inlineBlock             ? DisplayInlineBlock
                                              : aDisplay == DisplayNone ? DisplayNone
                                                                        : DisplayBlock);
    // An in-line image is one solid box, not a run that wraps its content. The flags are set after
    // the base call so that these values are the ones that stay.
    if (inlineBox) {
        TStyle& s = *Style();
        s.Sp_IsInLineBlock = true;
        s.Sp_IsInLineModifier = false;
    }
}

void TIMG_Element::SetComputedDisplayProperties(uint8_t aDisplay) {
    // Unlike the specified display, zero is not taken as in-line here and ends up as block.
    const bool inlineBox = aDisplay == DisplayInline;
    const bool inlineBlock = aDisplay == DisplayInlineBlock || aDisplay == DisplayInlineTable;
    TElementOf::SetComputedDisplayProperties(inlineBox                 ? DisplayInline
                                             : inlineBlock             ? DisplayInlineBlock
                                             : aDisplay == DisplayNone ? DisplayNone
                                                                       : DisplayBlock);
    TStyle& s = *Style();
    if (inlineBox)
        s.FCo_IsInLineBlock = true;
    // Cleared whatever the display is, and after the base call, so no table or modifier flag
    // survives for an image.
    s.FCo_IsTable = s.FCo_IsTableCell = s.FCo_IsInLineModifier = false;
}

bool TIMG_Element::HasImage() const {
    return FImage != nullptr && FImage->HasImage();
}

int32_t TIMG_Element::ImageWidth() const {
    return FImage != nullptr ? FImage->ImageWidth() : 0;
}

int32_t TIMG_Element::ImageHeight() const {
    return FImage != nullptr ? FImage->ImageHeight() : 0;
}

std::shared_ptr<const TImageFrame> TIMG_Element::FrameAt(int64_t aNowMs) const {
    // HasImage also guards the pointer, so FImage is not touched when it is null.
    return HasImage() ? FImage->FrameAt(aNowMs) : nullptr;
}

namespace {

// The automatic sizes of the text's line: its width + 2 by the line height + 2.
void SizeFromText(TNodeExt& aElement, const QString& aText) {
    TElementStyleInfo& info = StyleInfoOf(aElement);
    const TComputedStyleRecord& c = info.Computed;
    TUsedStyleRecord& u = info.Used;
    // Only automatic sizes are replaced; a width or height given by a rule stays. A text 40 pixels
    // wide gives a width of 42px, and a document that is no TControlHost leaves just the 2.
    if (c.width.ValueType == UnitCode::Auto) {
        const auto* host = dynamic_cast<const TControlHost*>(aElement.ownerDocument());
        u.width = {(host != nullptr ? host->TextWidth(aElement, aText) : 0) + 2, UnitCode::Px};
        // The width is now a definite number, so the style must stop treating it as automatic or
        // shrink-to-fit.
        aElement.Style()->Us_WidthIsAutoOrShrinkToFit = false;
    }
    if (c.height.ValueType == UnitCode::Auto) {
        const TTextInfo* font = aElement.LayoutValues().TextInfo;
        // A font height of 16 with an external leading of 1 gives 19px; without font data the
        // height is 2px.
        u.height = {(font != nullptr ? font->Height + font->ExternalLeading : 0) + 2, UnitCode::Px};
    }
    // Runs last and in every case, so the limits apply to the sizes just set as well as to those
    // that came from rules.
    TUsedStyleCalculator::Us_CheckMaxMinDimensions(aElement);
}

} // namespace

// The image wins over the text. With neither of them the used size is left as it was, and
// SizeFromText relies on the style check made here.
void SetReplacedUsedSize(TElement& aElement, const TImageResource* aImage, const QString& aAlt) {
    if (aElement.Style() == nullptr || aElement.IsIgnored())
        return;
    if (aImage != nullptr && aImage->HasImage())
        ReplacedRules::SizeFromImage(aElement, *aImage);
    else if (!aAlt.isEmpty())
        SizeFromText(aElement, aAlt);
}

bool TImageArrival::Has(const TImageResource* aImage) {
    // An image that has been requested but not decoded yet counts as absent.
    return aImage != nullptr && aImage->HasImage();
}

void TImageArrival::AskForWork(const TNodeExt& aElement, const TImageResource* aImage,
                               bool& aNeedsReprocessing, bool& aNeedsRefresh) const {
    // FSeen keeps an image that the layout already knows from asking again.
    if (aElement.IsIgnored() || FSeen || !Has(aImage))
        return;
    const TComputedStyleRecord& c = StyleInfoOf(aElement).Computed;
    // One automatic side is enough: with a width of 100px and an automatic height, the height
    // follows from the picture and a new layout is needed. With both sides fixed a repaint will
    // do. The flags are only raised, not lowered, so one pair can collect the answers of many
    // elements.
    if (c.width.ValueType == UnitCode::Auto || c.height.ValueType == UnitCode::Auto)
        aNeedsReprocessing = true;
    else
        aNeedsRefresh = true;
}

void TImageArrival::Processed(TNodeExt& aElement, const TImageResource* aImage) {
    // The status flag is cleared even for an ignored element or a missing image. FSeen is set only
    // when the pixels are there, so an image that comes later can still ask.
    aElement.SetStatusFlags(NodeStatus::REPROCESSCHILDREN, false);
    if (!aElement.IsIgnored() && Has(aImage))
        FSeen = true;
}

void TIMG_Element::SetUsedIntrinsicSize() {
    SetReplacedUsedSize(*this, FImage, FAlt);
}

TWalkStep TIMG_Element::ReadExtraAttributesSingleNode() {
    if (IsIgnored())
        return TWalkStep::Skip;
    SetUsedIntrinsicSize();
    // Follows the sizing so that it records the state the size was made from. Without pixels FSeen
    // becomes false and the arrival will ask for work.
    FArrival.Seen(FImage);
    return TWalkStep::Skip;
}

TWalkStep TIMG_Element::SetReprocessChildrenSingleNode(bool& aNeedsReprocessing, bool& aNeedsRefresh) {
    // Asking does not mark the image as seen; the same request is raised again until the image is
    // recorded through Processed or Seen.
    FArrival.AskForWork(*this, FImage, aNeedsReprocessing, aNeedsRefresh);
    return TWalkStep::Skip;
}

TWalkStep TIMG_Element::SetImgResourcesProcessedSingleNode() {
    FArrival.Processed(*this, FImage);
    return TWalkStep::Skip;
}

bool TIMG_Element::Draw(TBoxPaint& aPaint) {
    aPaint.DrawElementBox(*this);
    if (!Style()->Co_IsVisible)
        return true;
    const TIntRect content = TNodeBoxes::GetFinalContentsRect(*this);
    // The edges are inclusive: Right equal to Left is one pixel wide, and only a smaller Right
    // means an empty box.
    if (content.Right < content.Left || content.Bottom < content.Top)
        return true;
    bool clipped = false;
    TIntRect clip;
    aPaint.ClippingSettings(*this, clipped, clip);
    const auto frame = FrameAt(aPaint.NowMs());
    if (frame == nullptr) {
        // A missing or broken image shows its alternative text, cut to the box.
        if (FAlt.isEmpty() || StyleInfoOf(*this).Computed.color.Value == ColorCode::Transparent)
            return true;
        // The cut is the overlap of content box and clip: content from 10 to 59 with a clip from 0
        // to 29 leaves 10 to 29. The text is still placed by the whole content box, so clipping
        // does not move it.
        const TIntRect textClip =
            clipped ? TIntRect {std::max(content.Left, clip.Left), std::max(content.Top, clip.Top),
                                std::min(content.Right, clip.Right), std::min(content.Bottom, clip.Bottom)}
                    : content;
        if (textClip.Left <= textClip.Right && textClip.Top <= textClip.Bottom)
            aPaint.TextOutClipped(*this, FAlt, content, textClip, true);
        return true;
    }
    ReplacedRules::DrawImageFrame(aPaint, *frame, content, clipped, clip);
    return true;
}

QString TIMG_Element::GetAttrib_SRC() const {
    return Trimmed(*this, HtmlAttribute::SRC);
}
QString TIMG_Element::GetAttrib_USEMAP() const {
    return Trimmed(*this, HtmlAttribute::USEMAP);
}
QString TIMG_Element::GetAttrib_LONGDESC() const {
    return Trimmed(*this, HtmlAttribute::LONGDESC);
}
QString TIMG_Element::GetAttrib_NAME() const {
    QString value;
    static_cast<void>(getAttributeByTagNumber(HtmlAttribute::NAME, QString(), value));
    // Character references are decoded, but unlike the other attributes the value is not trimmed
    // here.
    return DecodeCharacterReferences(value);
}
bool TIMG_Element::GetAttrib_ISMAP() const {
    // Presence alone counts, so ismap="false" is true as well.
    return AttributeExistsByTagNumber(HtmlAttribute::ISMAP);
}

QString TMAP_Element::GetAttrib_NAME() const {
    QString value;
    static_cast<void>(getAttributeByTagNumber(HtmlAttribute::NAME, QString(), value));
    return DecodeCharacterReferences(value);
}

void TAREA_Element::SetSpecifiedDisplayProperties(uint8_t aDisplay) {
    // Specified and computed display go through the same mapping, so the two cannot disagree about
    // a table code.
    TElementOf::SetSpecifiedDisplayProperties(NonTableDisplay(aDisplay));
}
void TAREA_Element::SetComputedDisplayProperties(uint8_t aDisplay) {
    TElementOf::SetComputedDisplayProperties(NonTableDisplay(aDisplay));
}
QString TAREA_Element::GetAttrib_ALT() const {
    return Trimmed(*this, HtmlAttribute::ALT);
}
QString TAREA_Element::GetAttrib_TARGET() const {
    return Trimmed(*this, HtmlAttribute::TARGET);
}
QString TAREA_Element::GetAttrib_ACCESSKEY() const {
    return Trimmed(*this, HtmlAttribute::ACCESSKEY);
}
QString TAREA_Element::GetAttrib_COORDS() const {
    return Trimmed(*this, HtmlAttribute::COORDS);
}
QString TAREA_Element::GetAttrib_HREF() const {
    return Trimmed(*this, HtmlAttribute::HREF);
}
bool TAREA_Element::GetAttrib_NOHREF() const {
    return AttributeExistsByTagNumber(HtmlAttribute::NOHREF);
}
int32_t TAREA_Element::GetAttrib_SHAPE() const {
    QString value;
    // The default stands in only for an absent attribute; a blank shape reaches StrToAreaShape as
    // an empty string.
    static_cast<void>(getAttributeByTagNumber(HtmlAttribute::SHAPE, u"default"_s, value));
    return StrToAreaShape(value.trimmed());
}

TWalkStep TIMG_Element::SearchAnchorNodeSingleNode(const QString& aAnchor, TNode*& aResult) {
    return SearchAnchorNodeByName(*this, aAnchor, aResult);
}

TWalkStep TMAP_Element::SearchAnchorNodeSingleNode(const QString& aAnchor, TNode*& aResult) {
    return SearchAnchorNodeByName(*this, aAnchor, aResult);
}
