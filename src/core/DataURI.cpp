#include "core/DataURI.h"

namespace {

const QString DefaultContentType = QStringLiteral("text/plain;charset=US-ASCII");

} // namespace

bool TDataURI::SetURI(const QString& aURI) {
    FContentType.clear();
    FBase64Enc = false;
    FData.clear();
    FError.clear();
    const QString text = aURI.trimmed();
    if (!text.startsWith(QStringLiteral("data:"), Qt::CaseInsensitive)) {
        FError = QStringLiteral("Not a data address.");
        return false;
    }
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0) {
        FError = QStringLiteral("The data address has no comma before its data.");
        return false;
    }
    QString header =
        QString::fromUtf8(QByteArray::fromPercentEncoding(text.mid(5, comma - 5).toUtf8())).trimmed();
    if (header.endsWith(QStringLiteral(";base64"), Qt::CaseInsensitive)) {
        FBase64Enc = true;
        header.chop(7);
    }
    header = header.trimmed();
    if (header.isEmpty() || header.startsWith(u';'))
        header = header.isEmpty() ? DefaultContentType : QStringLiteral("text/plain") + header;
    qsizetype end = text.indexOf(u'#', comma + 1);
    if (end < 0)
        end = text.size();
    // The payload shrinks when decoded, at most to a third (percent-encoding): a longer text
    // cannot fit under the cap.
    if ((end - comma - 1) / 3 > FMaxSize) {
        FError = QStringLiteral("The data address holds more than %1 bytes.").arg(FMaxSize);
        return false;
    }
    QByteArray payload = QByteArray::fromPercentEncoding(text.mid(comma + 1, end - comma - 1).toUtf8());
    if (FBase64Enc) {
        payload = payload.simplified().replace(' ', QByteArray());
        auto decoded = QByteArray::fromBase64Encoding(payload, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) {
            FError = QStringLiteral("The data address holds malformed base64.");
            return false;
        }
        payload = std::move(*decoded);
    }
    if (payload.size() > FMaxSize) {
        FError = QStringLiteral("The data address holds more than %1 bytes.").arg(FMaxSize);
        return false;
    }
    FContentType = header;
    FData = std::move(payload);
    return true;
}
