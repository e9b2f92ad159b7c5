#include "compose/rtf/RTFHexControlSymbol.h"

#include "core/text/Encodings.h"

QString TRTFHexControlSymbol::AsRTFString() const {
    return QStringLiteral("\\'") + QString::number(FValue, 16).toUpper().rightJustified(2, u'0');
}

QString TRTFHexControlSymbol::AsString() const {
    QString decoded;
    BytesStringToCodePage(RawText(), uint32_t(CodePage()), 0, decoded);
    return decoded;
}
