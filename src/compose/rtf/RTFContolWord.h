#pragma once

#include <cstdint>

#include "compose/rtf/RTFNode.h"
#include "compose/rtf/RTFTextPool.h"

// A control word. The words the reader knows a behaviour for (formatting, document settings,
// characters, breaks) act by their tag; the others only stand in the tree.
class TRTFContolWord : public TRTFNode {
public:
    static constexpr int32_t NoParameter = INT32_MIN;

    // aName is kept for destination and unknown words only; the others answer their tag's word.
    TRTFContolWord(TRTFDocument* aOwnerDocument, int32_t aTag, TRTFTextSlice aName)
        : TRTFNode(aOwnerDocument), FNameStart(aName.Start), FNameLength(aName.Length), FTag(aTag) {}

    [[nodiscard]] virtual bool IsDestination() const { return false; }
    [[nodiscard]] virtual bool IsRTFWord() const { return false; }
    // The word as written for destination and unknown words; the lower-case word for known ones.
    [[nodiscard]] QString Name() const;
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

    int32_t FNameStart = 0; // in the document's text pool; no length for a known word
    int32_t FNameLength = 0;
    int32_t FParameter = NoParameter;
    int32_t FTag = 0;
    bool FSpaceDel = false;
};
