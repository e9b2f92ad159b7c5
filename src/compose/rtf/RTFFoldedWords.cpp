#include "compose/rtf/RTFFoldedWords.h"

#include "compose/rtf/RTFDocument.h"

TRTFFoldedWords::TRTFFoldedWords(TRTFDocument* aOwnerDocument, QStringView aWords)
    : TRTFNode(aOwnerDocument) {
    const TRTFDocument::TTextSlice slice = aOwnerDocument->PoolFoldedText(aWords);
    FStart = slice.Start;
    FLength = slice.Length;
}

bool TRTFFoldedWords::Extend(QStringView aWords) {
    if (FStart + FLength != OwnerDocument()->FoldedTextEnd()) {
        return false;
    }
    FLength += OwnerDocument()->PoolFoldedText(aWords).Length;
    return true;
}

QString TRTFFoldedWords::AsRTFString() const {
    return OwnerDocument()->PooledFoldedText({FStart, FLength});
}
