#pragma once

#include "engine/elements/ElementClass.h"

// A forced line break: a zero-width in-line box whatever its display, cleared below floats by its
// "clear". It lies in a selection as a whole and copies as a line end.
class TBR_Element final : public TElementOf<TBR_Element, HtmlTag::BR> {
public:
    using TElementOf::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    void SetSpecifiedDisplayProperties(uint8_t aDisplay) override;
    void SetComputedDisplayProperties(uint8_t aDisplay) override;
    TWalkStep ResetSelectionSingleNode(int32_t aDocID) override;
    TWalkStep GetSelectionSingleNode(QString& aRsltSelText) override;
    TWalkStep GetAllTextSingleNode(QString& aRsltText) override;
    TWalkStep ConvertToRTFSingleNode(TRTFConversionInfo& aRTFConversionInfo, TFontDim& aFontDim) override;

    bool FSelected = false;
};

// A break opportunity between two texts: a zero-width in-line box on the baseline.
class TWBR_Element final : public TElementOf<TWBR_Element, HtmlTag::WBR> {
public:
    using TElementOf::TElementOf;
    void SetSpecifiedDisplayProperties(uint8_t aDisplay) override;
    void SetComputedDisplayProperties(uint8_t aDisplay) override;
};

// The preformatted blocks: in a loose-mode document each also registers the rule that takes its
// top margin as the first child of a cell or of the body.
template <class TSelf, int32_t Tag> class TPreformattedElement : public TElementOf<TSelf, Tag> {
public:
    using TElementOf<TSelf, Tag>::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
};
#define CORVALUNE_PREFORMATTED_CLASS(Name)                                                                   \
    class T##Name##_Element final : public TPreformattedElement<T##Name##_Element, HtmlTag::Name> {          \
    public:                                                                                                  \
        using TPreformattedElement::TPreformattedElement;                                                    \
    };
CORVALUNE_PREFORMATTED_CLASS(LISTING)
CORVALUNE_PREFORMATTED_CLASS(PLAINTEXT)
CORVALUNE_PREFORMATTED_CLASS(XMP)
#undef CORVALUNE_PREFORMATTED_CLASS

class TPRE_Element final : public TPreformattedElement<TPRE_Element, HtmlTag::PRE> {
public:
    using TPreformattedElement::TPreformattedElement;
    // The "width" attribute as a whole number of at most 9 digits, 0 when absent or not one.
    [[nodiscard]] int32_t GetAttrib_WIDTH() const;
};
