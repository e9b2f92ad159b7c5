#include "compose/rtf/RTFUControlWord.h"

QString TRTFUControlWord::AsRTFString() const {
    QString result = QStringLiteral("\\u") + ParameterText() + FExtra;
    if (SpaceDel()) {
        result += u' ';
    }
    return result;
}
