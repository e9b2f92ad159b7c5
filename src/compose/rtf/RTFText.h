#pragma once

#include "compose/rtf/RTFNode.h"

// A run of text exactly as written between control words, symbols and braces.
class TRTFText : public TRTFNode {
public:
    TRTFText(TRTFDocument* aOwnerDocument, const QString& aText) : TRTFNode(aOwnerDocument), FText(aText) {}

    [[nodiscard]] const QString& Text() const { return FText; }
    [[nodiscard]] QString AsRTFString() const override { return FText; }
    // Decoded in the node's code page, line breaks removed.
    [[nodiscard]] QString AsString() const override;
    [[nodiscard]] QString RawText() const override { return FText; }
    // Undecoded, line breaks removed, escaped with white space collapsed.
    [[nodiscard]] QString AsHTMLString() const override;

    void Process(TProcessingInfo& aProcessingInfo) override { ProcessText(aProcessingInfo); }
    void ConvertToHTML(TRTFHTMLWriter& aWriter) const override;

private:
    QString FText;
};
