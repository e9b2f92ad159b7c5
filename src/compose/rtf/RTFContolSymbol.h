#pragma once

#include "compose/rtf/RTFNode.h"

// A control symbol: a backslash and one character that is not a letter. The plain class is the
// symbols that stand for nothing (\*, \|, \: ...); the classes below it stand for text.
class TRTFContolSymbol : public TRTFNode {
public:
    TRTFContolSymbol(TRTFDocument* aOwnerDocument, QChar aName) : TRTFNode(aOwnerDocument), FName(aName) {}

    [[nodiscard]] QChar Name() const { return FName; }
    [[nodiscard]] QString AsRTFString() const override { return QString(u'\\') + FName; }

    [[nodiscard]] const TRTFContolSymbol* AsControlSymbol() const override { return this; }

private:
    QChar FName;
};

// The symbols that stand for text share the processing and the conversion of text runs.
class TRTFTextControlSymbol : public TRTFContolSymbol {
public:
    using TRTFContolSymbol::TRTFContolSymbol;

    [[nodiscard]] QString AsString() const override { return RawText(); }
    void Process(TProcessingInfo& aProcessingInfo) override { ProcessText(aProcessingInfo); }
    void ConvertToHTML(TRTFHTMLWriter& aWriter) const override;
};
