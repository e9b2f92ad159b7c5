#pragma once

#include <cstdint>
#include <memory>

#include "engine/dom/NodeRecords.h"
#include "engine/layout/HTMLScrollBar.h"
#include "engine/parser/Element.h"

class QPainter;

// What scroll bars need of the document they are in: the pixel ratio and the bars' device size,
// the final coordinates of a box's content derived again after it scrolled, and redraws.
class TScrollingDocument {
public:
    virtual ~TScrollingDocument() = default;
    [[nodiscard]] virtual float PPIRatio() const = 0;
    // The width of a vertical and the height of a horizontal bar, device pixels.
    [[nodiscard]] virtual TIntPoint DeviceScrollBarSize() const = 0;
    virtual void ScrollChildren(TElement& aOwner) = 0;
    virtual void RedrawNode(const TNodeExt& aNode) = 0;

protected:
    TScrollingDocument() = default;
};

// The scroll bars of one box, or of the viewport: up to two bars, which of them are shown, and the
// flag the overflow sizing sets while it settles them. The bars live in the box's padding box (the
// viewport's own rectangle for the document), the vertical one on the right, the horizontal one at
// the bottom and the size grip in the corner between them. Engine thread; painting reads them under
// the document's buffer mutex.
class TScrollBarInfo : public TElementScrollBars {
public:
    static constexpr uint32_t VertShownBit = 1;
    static constexpr uint32_t HorzShownBit = 2;
    static constexpr uint32_t CalculatedBit = 4;

    explicit TScrollBarInfo(TElement& aOwner) : FOwner(aOwner) {}

    // Makes the bar when absent, then sets its buttons and thickness, its line step, its page step
    // (the room), its length (the padding box's), its range (content less room) and its state.
    void CreateScrollBarVert(bool aEnabled, float aControlHeight, float aContentHeight,
                             float aAvailableHeight, TSingleSize aButtonSize);
    void CreateScrollBarHorz(bool aEnabled, float aControlWidth, float aContentWidth, float aAvailableWidth,
                             TSingleSize aButtonSize);
    void DestroyScrollBarVert();
    void DestroyScrollBarHorz();
    void SetShown(bool aVertical, bool aHorizontal);
    // When a bar of one axis is shown: when its content needs it, always (disabled while the content
    // fits), or never.
    enum class TBarRule : uint8_t { AsNeeded, Always, Never };
    // Which bars a box shows for its room and content, each bar taking aBarSize from the other
    // side's room; the bars are made or destroyed to match. aPaddings: the padding box less the
    // room, vertically (cy) and horizontally (cx).
    void UpdateScrollBars(float aAvailableHeight, float aAvailableWidth, float aContentHeight,
                          float aContentWidth, TSingleSize aBarSize, TSingleSize aPaddings,
                          TBarRule aVertical = TBarRule::AsNeeded, TBarRule aHorizontal = TBarRule::AsNeeded);
    [[nodiscard]] bool Calculated() const { return (FStatus & CalculatedBit) != 0; }
    void SetCalculated(bool aValue);

    [[nodiscard]] THTMLScrollBar* Vert() const { return HasVert() ? FVert.get() : nullptr; }
    [[nodiscard]] THTMLScrollBar* Horz() const { return HasHorz() ? FHorz.get() : nullptr; }

    // Device rectangles: the vertical bar, the horizontal bar, the size grip (both bars only; all zero
    // otherwise) and the content box less the bars.
    [[nodiscard]] TIntRect VertRect() const;
    [[nodiscard]] TIntRect HorzRect() const;
    [[nodiscard]] TIntRect SizeGripRect() const;
    [[nodiscard]] TIntRect ContentsRect() const;

    // Paints the shown bars and, with both, the corner between them into aPainter, device pixels;
    // aHot and aFocused are the owner's states. The painting step calls it after the owner's box.
    void PaintScrollBars(QPainter& aPainter, bool aHot, bool aFocused);

    // TElementScrollBars.
    [[nodiscard]] bool HasVert() const override { return (FStatus & VertShownBit) != 0 && FVert != nullptr; }
    [[nodiscard]] bool HasHorz() const override { return (FStatus & HorzShownBit) != 0 && FHorz != nullptr; }
    [[nodiscard]] float VertPos() const override { return HasVert() ? FVert->Position() : 0; }
    [[nodiscard]] float HorzPos() const override { return HasHorz() ? FHorz->Position() : 0; }
    [[nodiscard]] bool InsideVertRect(TIntPoint aPt) const override;
    [[nodiscard]] bool InsideHorzRect(TIntPoint aPt) const override;
    [[nodiscard]] bool InsideSizeGripRect(TIntPoint aPt) const override;
    [[nodiscard]] bool InsideVertThumbRect(TIntPoint aPt) const override;
    [[nodiscard]] bool InsideHorzThumbRect(TIntPoint aPt) const override;
    [[nodiscard]] bool InsideContentRect(TIntPoint aPt) const override;
    void SetVertPosition(int32_t aY) override;
    void SetHorzPosition(int32_t aX) override;
    void SetVertThumbOffset(int32_t aY) override;
    void SetHorzThumbOffset(int32_t aX) override;
    void ScrollVert(int32_t aNotches) override;
    void ScrollHoriz(int32_t aNotches) override;
    void OnLeftMouseButtonUp(TIntPoint aPt) override;
    void OnKeyDown(uint16_t aKey, int32_t aRepeatCount) override;
    [[nodiscard]] bool OnHeldBtn(TIntPoint aPt) override;
    void GetAllPropertiesAsText(TFastStringList& aNames, TFastStringList& aValues) const override;

protected:
    // The box the bars are laid in, device pixels: the owner's padding box.
    [[nodiscard]] virtual TIntRect BarsBox() const;
    [[nodiscard]] TScrollingDocument* Document() const;
    [[nodiscard]] float Ratio() const;

private:
    // Content moved: the coordinates under the owner follow, and it is painted again.
    void Scrolled();

    TElement& FOwner;
    std::unique_ptr<THTMLScrollBar> FVert;
    std::unique_ptr<THTMLScrollBar> FHorz;
    uint32_t FStatus = 0;
};

// The element's scroll bars; nullptr without.
[[nodiscard]] TScrollBarInfo* ScrollBarsOf(const TNodeExt& aNode);
