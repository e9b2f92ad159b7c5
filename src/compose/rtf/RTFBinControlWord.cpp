/*
 * Reads the binary data back from the document's text pool; without data the word is written like
 * any other.
 */
#include "compose/rtf/RTFBinControlWord.h"

#include "compose/rtf/RTFDocument.h"

QString TRTFBinControlWord::Data() const {
    return OwnerDocument()->PooledText({FDataStart, FDataLength});
}

QString TRTFBinControlWord::AsRTFString() const {
    if (FDataLength == 0) {
        return TRTFContolWord::AsRTFString();
    }
    return QStringLiteral("\\bin") + QString::number(FDataLength) + u' ' + Data();
}
