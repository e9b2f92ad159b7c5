#pragma once

#include <cstdint>

#include "engine/dom/NodeRecords.h"

class QImage;
class QString;
class TElement;
class TNodeExt;

// What an element class that paints more than the common box (TNodeExt::Draw) is given: the
// surface of the paint, its scale and clip, and the common steps it may run before or after its
// own content. Device pixels relative to the viewport; runs where the document paints.
class TBoxPaint {
public:
    virtual ~TBoxPaint() = default;

    [[nodiscard]] virtual QImage& Image() = 0;
    [[nodiscard]] virtual float PPIRatio() const = 0;
    [[nodiscard]] virtual bool IsPrinting() const = 0;
    // The moment of the paint on the steady clock, so that every animated image of one paint shows
    // the frame of the same instant.
    [[nodiscard]] virtual int64_t NowMs() const = 0;
    // The clip that applies to the node's own box, and the one that applies to its children.
    virtual void ClippingSettings(const TNodeExt& aNode, bool& aIsClipped, TIntRect& aClipRect) const = 0;
    virtual void ChildrenClippingSettings(const TNodeExt& aNode, bool& aIsClipped,
                                          TIntRect& aClipRect) const = 0;

    // The box every element paints by its display: background, borders, outline, list marker and
    // the decorations of its text.
    virtual void DrawElementBox(TElement& aElement) = 0;
    // The element's background colour and image over aRect, when the paint draws backgrounds.
    virtual void DrawBoxBackground(const TElement& aElement, const TIntRect& aRect, const TIntRect& aClipRect,
                                   bool aIsClipped) = 0;
    // The element's outline around aRect, when it has one.
    virtual void DrawOutline(const TElement& aElement, const TIntRect& aRect, const TIntRect& aClipRect,
                             bool aIsClipped) = 0;
    // The four border sides around aRect, with the element's widths, styles and colours.
    virtual void DrawBorders(const TElement& aElement, const TIntRect& aRect, const TIntRect& aClipRect,
                             bool aIsClipped) = 0;
    // A control's dotted focus rectangle.
    virtual void DrawFocusFrame(const TElement& aElement, const TIntRect& aRect) = 0;
    // The underline, overline and line-through the element sets, under the text of its content.
    virtual void DrawTextDecorations(const TElement& aElement) = 0;
    // A control's own text in aNode's font and colour, its top left at aRect's, within aClipRect
    // when aIsClipped; the size of aText in that font.
    virtual bool TextOutClipped(const TNodeExt& /*aNode*/, const QString& /*aText*/,
                                const TIntRect& /*aRect*/, const TIntRect& /*aClipRect*/,
                                bool /*aIsClipped*/) {
        return false;
    }
    [[nodiscard]] virtual TIntPoint MeasureText(const TNodeExt& /*aNode*/, const QString& /*aText*/) {
        return {};
    }

protected:
    TBoxPaint() = default;
};
