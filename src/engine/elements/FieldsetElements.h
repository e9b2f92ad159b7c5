#pragma once

#include <cstdint>

#include "engine/elements/ElementClass.h"

class TLEGEND_Element;

// The device-pixel span of the top border a fieldset leaves open under its legend; NoGap for
// both ends when it has none.
struct TLegendGap {
    static constexpr int32_t NoGap = -2097152;
    int32_t Left = NoGap;
    int32_t Right = NoGap;
};

// A group of form controls inside a grooved border; its first legend stands on the top border,
// which runs through the legend's middle and breaks under it.
class TFIELDSET_Element final : public TElementOf<TFIELDSET_Element, HtmlTag::FIELDSET> {
public:
    using TElementOf::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    TWalkStep ReadExtraAttributesSingleNode() override;
    void SetSpecifiedDisplayProperties(uint8_t aDisplay) override;
    void SetComputedDisplayProperties(uint8_t aDisplay) override;
    // A width the page gives is raised to the estimated minimum width of the content, so that the
    // fieldset is never narrower than its content can be.
    void SetUsedIntrinsicSize() override;
    // Once the fieldset's box is final and before its children's are: the legend moves onto the
    // top border, and to its right end when aligned right.
    void SetNodeCoords() override;

    [[nodiscard]] TLEGEND_Element* LegendNode() const { return FLegendNode; }
    // The first legend in tree order registers itself; later ones are ordinary blocks.
    void RegisterLegend(TLEGEND_Element& aLegend);
    // The border rectangle the fieldset paints (device pixels, inclusive): its top moved down to
    // the legend's middle.
    [[nodiscard]] TIntRect BorderRect() const;
    [[nodiscard]] TLegendGap LegendGap() const;
    // The box from the legend's middle down, its top border broken under the legend.
    bool Draw(TBoxPaint& aPaint) override;

private:
    TLEGEND_Element* FLegendNode = nullptr;
    // The legend's top after it was moved, so that a layout run that left it there does not move
    // it again.
    float FPlacedLegendTop = TNodeExt::NotSet;
};

// A fieldset's caption: "align" right puts it at the right end of the top border.
class TLEGEND_Element final : public TElementOf<TLEGEND_Element, HtmlTag::LEGEND> {
public:
    using TElementOf::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    TWalkStep ReadExtraAttributesSingleNode() override;
    void SetSpecifiedDisplayProperties(uint8_t aDisplay) override;
    void SetComputedDisplayProperties(uint8_t aDisplay) override;
    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;
    [[nodiscard]] QString GetAttrib_ACCESSKEY() const;

    uint8_t Align = AlignTop;

    static constexpr uint8_t AlignLeft = 51;
    static constexpr uint8_t AlignRight = 53;
    static constexpr uint8_t AlignBottom = 54;
    static constexpr uint8_t AlignTop = 56;
};
