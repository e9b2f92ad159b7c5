/*
 * Sends the hyphen to the writer as a character, past the byte queue that other text goes through.
 */
#include "compose/rtf/RTFHyphenControlSymbol.h"

#include "compose/rtf/RTFHTMLWriter.h"

QString TRTFHyphenControlSymbol::AsHTMLString() const {
    return Character() == u'\u00AD' ? QStringLiteral("&shy;") : QStringLiteral("&#x2011;");
}

void TRTFHyphenControlSymbol::ConvertToHTML(TRTFHTMLWriter& aWriter) const {
    aWriter.AppendCharacter(*this, Character());
}
