#pragma once

#include <cstdint>

#include <QString>

#include "engine/css/UserAgentRules.h"
#include "engine/dom/NodeRecords.h"
#include "engine/parser/Element.h"

class TBoxPaint;
class TImageFrame;
class TImageResource;

// What the replaced element classes share (frames, objects, applets, embeds, images): attribute
// text, the user-agent rules of their presentational attributes, their box kind, their size from
// an image and the drawing of that image.
namespace ReplacedRules {

constexpr float Epsilon = 0.015F;

// The attribute's value, trimmed; aDefault when it is absent.
[[nodiscard]] QString Trimmed(const TElement& aElement, int32_t aNumber, const QString& aDefault = {});
// The attribute's value with its character references decoded.
[[nodiscard]] QString Decoded(const TElement& aElement, int32_t aNumber);

// The rule tag[attribute=value] with what aDeclare puts in it, selected for aElement.
template <class TDeclare>
void SelectAttributeRule(TElement& aElement, TUserAgentRules& aRules, const QString& aName,
                         const QString& aValue, TDeclare&& aDeclare) {
    auto rule = TUserAgentRules::AttributeRule(aElement.TagNumber(), aName, aValue, 2);
    aDeclare(rule->Properties);
    aRules.Select(aElement, aRules.ContentRule(std::move(rule)));
}

// hspace and vspace: whole pixels of margin, not negative.
void SelectSpaces(TElement& aElement, TUserAgentRules& aRules);
// align: left and right float, the others align vertically.
void SelectAlign(TElement& aElement, TUserAgentRules& aRules);
// width and height: %, px or a bare number, not negative.
void SelectSize(TElement& aElement, TUserAgentRules& aRules);

// Never a table or a list item: unset and inline make an atomic inline box when aReplaced, both in
// the specified and the computed stage; inline-block and inline-table an inline block; none hides;
// anything else is a block.
void SetReplacedSpecified(TElement& aElement, uint8_t aDisplay, bool aReplaced);
void SetReplacedComputed(TElement& aElement, uint8_t aDisplay, bool aReplaced);
// FRAME and PARAM: block-like displays are a block; list-item and none stay; inline-block and
// inline-table are an inline block; the rest is inline.
[[nodiscard]] uint8_t FrameDisplay(uint8_t aDisplay);

// The used size of an element showing aImage: both automatic sizes from the image's, one from the
// other by its aspect ratio, then the minimum and maximum sizes keeping the ratio.
void SizeFromImage(TElement& aElement, const TImageResource& aImage);
// An image that arrived since the last layout asks for a new layout when the element's size
// follows it, otherwise for a repaint.
void ReportNewImage(const TElement& aElement, bool& aNeedsReprocessing, bool& aNeedsRefresh);
// aFrame stretched over aContent (device pixels, inclusive), cut to aClip when aClipped.
void DrawImageFrame(TBoxPaint& aPaint, const TImageFrame& aFrame, const TIntRect& aContent, bool aClipped,
                    const TIntRect& aClip);

} // namespace ReplacedRules
