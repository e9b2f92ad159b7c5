#pragma once

#include <cstdint>

#include "compose/rtf/RTFNode.h"

// A control word. The words the reader knows a behaviour for (formatting, document settings,
// characters, breaks) act by their tag and answer their tag's word as their name; the others only
// stand in the tree, with the name they were written with (TRTFNamedContolWord).
class TRTFContolWord : public TRTFNode {
public:
    static constexpr int32_t NoParameter = INT32_MIN;

    TRTFContolWord(TRTFDocument* aOwnerDocument, int32_t aTag)
        : TRTFNode(aOwnerDocument), FTag(int16_t(aTag)) {}

    [[nodiscard]] virtual bool IsDestination() const { return false; }
    [[nodiscard]] virtual bool IsRTFWord() const { return false; }
    // The word as written for destination and unknown words; the lower-case word for known ones.
    [[nodiscard]] virtual QString Name() const;
    [[nodiscard]] int32_t Tag() const { return FTag; }
    [[nodiscard]] int32_t Parameter() const { return FParameter; }
    [[nodiscard]] bool HasParameter() const { return FParameter != NoParameter; }
    [[nodiscard]] bool SpaceDel() const { return FSpaceDel; }
    void SetSpaceDel(bool aSpaceDel) { FSpaceDel = aSpaceDel; }
    // Stores the parameter; \uc also sets the fallback count of its group from here on.
    virtual void AssignParameter(int32_t aValue);

    [[nodiscard]] QString AsRTFString() const override;
    [[nodiscard]] QString AsHTMLString() const override;
    [[nodiscard]] QString AsString() const override { return RawText(); }
    [[nodiscard]] QString RawText() const override;

    void Process(TProcessingInfo& aProcessingInfo) override;
    void ConvertToHTML(TRTFHTMLWriter& aWriter) const override;

    [[nodiscard]] const TRTFContolWord* AsControlWord() const override { return this; }

protected:
    // The parameter taken as an on/off switch: no parameter counts as on.
    [[nodiscard]] bool IsOn() const { return FParameter != 0; }
    [[nodiscard]] QString ParameterText() const;

private:
    // The character a word stands for, or 0 for a word that stands for none.
    [[nodiscard]] char16_t Character() const;
    void ProcessDocumentWord();
    [[nodiscard]] bool InsideNumberingGroup() const;

    int32_t FParameter = NoParameter;
    int16_t FTag = 0; // the vocabulary has fewer than 4096 words
    bool FSpaceDel = false;
};
