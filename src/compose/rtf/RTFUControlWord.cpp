#include "compose/rtf/RTFUControlWord.h"

QString TRTFUControlWord::AsRTFString() const {
    QString result = QStringLiteral("\\u") + ParameterText();
    if (SpaceDel()) {
        result += u' ';
    }
    return result + FExtra;
}
