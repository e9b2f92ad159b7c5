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
