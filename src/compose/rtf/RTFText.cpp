#include "compose/rtf/RTFText.h"

#include "compose/rtf/RTFDocument.h"
#include "compose/rtf/RTFHTMLWriter.h"
#include "core/text/Encodings.h"

QString TRTFText::AsString() const {
    QString decoded;
    BytesStringToCodePage(FText, uint32_t(CodePage()), 0, decoded);
    decoded.remove(u'\r');
    decoded.remove(u'\n');
    return decoded;
}

QString TRTFText::AsHTMLString() const {
    QString text = FText;
    text.remove(u'\r');
    text.remove(u'\n');
    return OwnerDocument() != nullptr ? OwnerDocument()->EscapeString(text, true) : text;
}

void TRTFText::ConvertToHTML(TRTFHTMLWriter& aWriter) const {
    aWriter.AppendText(*this);
}
