#include "compose/rtf/RTFUControlWord.h"

#include "compose/rtf/RTFDocument.h"

QString TRTFUControlWord::Extra() const {
    return OwnerDocument()->PooledText({FExtraStart, FExtraLength});
}

QString TRTFUControlWord::AsRTFString() const {
    QString result = QStringLiteral("\\u") + ParameterText();
    if (SpaceDel()) {
        result += u' ';
    }
    return result + Extra();
}
