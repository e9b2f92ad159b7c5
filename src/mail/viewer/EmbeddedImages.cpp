#include "mail/viewer/EmbeddedImages.h"

#include <QRegularExpression>
#include <QUrl>

#include "core/tables/ExtensionContentTypes.h"
#include "storage/messages/AttachmentItem.h"

namespace {

[[nodiscard]] QString WithoutBrackets(const QString& aID) {
    if (aID.size() >= 2 && aID.startsWith(QLatin1Char('<')) && aID.endsWith(QLatin1Char('>')))
        return aID.mid(1, aID.size() - 2);
    return aID;
}

[[nodiscard]] QString ImageType(const TAttachmentItem& aPart) {
    const QString type = aPart.FContentType.trimmed().toLower();
    if (!type.isEmpty() && type != QStringLiteral("application/octet-stream"))
        return type;
    return ExtToContentType(aPart.FileExtension().toLower(), QStringLiteral("application/octet-stream"),
                            TSystemFileTypes::Ignore);
}

[[nodiscard]] QString DataAddress(const TAttachmentItem& aPart) {
    return QStringLiteral("data:") + ImageType(aPart) + QStringLiteral(";base64,") +
           QString::fromLatin1(aPart.FData.toBase64());
}

// The part aContentID names; nullptr without one.
const TAttachmentItem* FindEmbeddedPart(const QList<TAttachmentItem>& aParts, const QString& aContentID) {
    for (qsizetype i = aParts.size() - 1; i >= 0; --i) {
        const TAttachmentItem& part = aParts.at(i);
        if (!part.FContentID.isEmpty() && WithoutBrackets(part.FContentID) == aContentID)
            return &part;
    }
    return nullptr;
}

} // namespace

QString InlineEmbeddedImages(const QString& aHTML, const QList<TAttachmentItem>& aParts) {
    if (aParts.isEmpty())
        return aHTML;
    // The attribute, then the address quoted either way or bare up to a space or the tag's end.
    static const QRegularExpression reference(
        QStringLiteral(
            R"re(((?:\bsrc|\bbackground)\s*=\s*)(?:"cid:([^"]*)"|'cid:([^']*)'|cid:([^\s>"']+)))re"),
        QRegularExpression::CaseInsensitiveOption);
    QString result;
    result.reserve(aHTML.size());
    qsizetype done = 0;
    QRegularExpressionMatchIterator it = reference.globalMatch(aHTML);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        QString address = match.captured(2);
        if (match.capturedStart(3) >= 0)
            address = match.captured(3);
        else if (match.capturedStart(4) >= 0)
            address = match.captured(4);
        const TAttachmentItem* part = FindEmbeddedPart(aParts, QUrl::fromPercentEncoding(address.toUtf8()));
        if (part == nullptr)
            continue;
        result += QStringView(aHTML).mid(done, match.capturedStart() - done);
        result += match.captured(1) + QLatin1Char('"') + DataAddress(*part) + QLatin1Char('"');
        done = match.capturedEnd();
    }
    result += QStringView(aHTML).mid(done);
    return result;
}
