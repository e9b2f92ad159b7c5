#include "viewers/ViewerText.h"

#include <QStringDecoder>

#include "compose/rtf/RTFDocument.h"

namespace {

bool IsRTF(const QByteArray& aBytes) {
    return aBytes.trimmed().startsWith("{\\rtf");
}

} // namespace

TViewerText DecodeViewerText(const QByteArray& aBytes) {
    if (IsRTF(aBytes)) {
        // RTF is 7-bit text with its own escapes; stray bytes above 127 read as Latin-1.
        TRTFDocument document;
        if (document.ParseBytes(aBytes)) {
            document.ProcessDoc();
            return {.Text = document.AsHTMLString(), .IsHTML = true};
        }
    }
    if (const auto encoding = QStringConverter::encodingForData(aBytes)) {
        QStringDecoder decoder(*encoding); // drops the mark
        return {.Text = decoder.decode(aBytes), .IsHTML = false};
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(aBytes);
    if (utf8.hasError())
        text = QString::fromLatin1(aBytes);
    return {.Text = text, .IsHTML = false};
}
