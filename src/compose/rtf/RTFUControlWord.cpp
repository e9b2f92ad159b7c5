#include "compose/rtf/RTFUControlWord.h"

#include "compose/rtf/RTFDocument.h"

QString TRTFUControlWord::Extra() const {
    return OwnerDocument()->PooledText({FExtraStart, FExtraLength});
}

void TRTFUControlWord::SetExtra(QStringView aExtra) {
    const TRTFDocument::TTextSlice slice = OwnerDocument()->PoolText(aExtra);
    FExtraStart = slice.Start;
    FExtraLength = slice.Length;
}

QString TRTFUControlWord::AsRTFString() const {
    QString result = QStringLiteral("\\u") + ParameterText();
    if (SpaceDel()) {
        result += u' ';
    }
    return result + Extra();
}
