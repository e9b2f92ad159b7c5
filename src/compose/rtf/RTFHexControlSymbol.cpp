/*
 * Gives one \'hh byte back as RTF, as decoded text or as an HTML reference, each time decoding it
 * on its own.
 */
#include "compose/rtf/RTFHexControlSymbol.h"

#include "core/text/Encodings.h"

QString TRTFHexControlSymbol::AsRTFString() const {
    return QStringLiteral("\\'") + QString::number(FValue, 16).toUpper().rightJustified(2, u'0');
}

QString TRTFHexControlSymbol::AsHTMLString() const {
    // Only the first UTF-16 unit of the decoded text goes into the reference.
    const QString decoded = AsString();
    if (decoded.isEmpty()) {
        return {};
    }
    return QStringLiteral("&#x") +
           QString::number(decoded[0].unicode(), 16).toUpper().rightJustified(4, u'0') + u';';
}

QString TRTFHexControlSymbol::AsString() const {
    QString decoded;
    BytesStringToCodePage(RawText(), uint32_t(CodePage()), 0, decoded);
    return decoded;
}
