#include "compose/rtf/RTFText.h"

#include "compose/rtf/RTFHTMLWriter.h"
#include "core/text/Encodings.h"

QString TRTFText::AsString() const {
    QString decoded;
    BytesStringToCodePage(FText, uint32_t(CodePage()), 0, decoded);
    decoded.remove(u'\r');
    decoded.remove(u'\n');
    return decoded;
}

void TRTFText::ConvertToHTML(TRTFHTMLWriter& aWriter) const {
    aWriter.AppendText(*this);
}
