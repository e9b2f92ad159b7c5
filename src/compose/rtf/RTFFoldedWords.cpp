/*
 * Lets one pool slice grow while new words start exactly at its end, as 10 + 5 meets 15.
 */
#include "compose/rtf/RTFFoldedWords.h"

#include "compose/rtf/RTFDocument.h"

bool TRTFFoldedWords::Extend(TRTFTextSlice aWords) {
    if (FStart + FLength != aWords.Start) {
        return false;
    }
    FLength += aWords.Length;
    return true;
}

QString TRTFFoldedWords::AsRTFString() const {
    return OwnerDocument()->PooledFoldedText({FStart, FLength});
}
