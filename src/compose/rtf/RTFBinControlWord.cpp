#include "compose/rtf/RTFBinControlWord.h"

QString TRTFBinControlWord::AsRTFString() const {
    if (FData.isEmpty()) {
        return TRTFContolWord::AsRTFString();
    }
    return QStringLiteral("\\bin") + QString::number(FData.size()) + u' ' + FData;
}
