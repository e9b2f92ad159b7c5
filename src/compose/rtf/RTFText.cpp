/*
 * Keeps a text run as a start and length in the owner document's pool, and builds each string form
 * from the pooled characters when it is asked for.
 */
#include "compose/rtf/RTFText.h"

#include "compose/rtf/RTFDocument.h"
#include "compose/rtf/RTFHTMLWriter.h"
#include "core/text/Encodings.h"

// Needs a document, as the characters go into its pool.
TRTFText::TRTFText(TRTFDocument* aOwnerDocument, QStringView aText) : TRTFNode(aOwnerDocument) {
    const TRTFDocument::TTextSlice slice = aOwnerDocument->PoolText(aText);
    FStart = slice.Start;
    FLength = slice.Length;
}

QString TRTFText::Text() const {
    return OwnerDocument()->PooledText({FStart, FLength});
}

// Line breaks go after decoding, from the decoded text.
QString TRTFText::AsString() const {
    QString decoded;
    BytesStringToCodePage(Text(), uint32_t(CodePage()), 0, decoded);
    decoded.remove(u'\r');
    decoded.remove(u'\n');
    return decoded;
}

QString TRTFText::AsHTMLString() const {
    QString text = Text();
    text.remove(u'\r');
    text.remove(u'\n');
    return OwnerDocument()->EscapeString(text, true);
}

void TRTFText::ConvertToHTML(TRTFHTMLWriter& aWriter) const {
    aWriter.AppendText(*this);
}
