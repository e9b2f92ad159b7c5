/*
 * Replaces "cid:" addresses in HTML with base64 data addresses made from the message's parts.
 * InlineEmbeddedImages walks the start tags in order, looks up the part each address names and
 * builds the result piece by piece, with done marking how far the source has been used.
 */
#include "mail/viewer/EmbeddedImages.h"

#include <utility>

#include <QUrl>

#include "core/tables/ExtensionContentTypes.h"
#include "mail/viewer/HTMLStartTags.h"
#include "storage/messages/AttachmentItem.h"

namespace {

// Both brackets must be present; an ID with only one of them is compared as it stands.
[[nodiscard]] QString WithoutBrackets(const QString& aID) {
    if (aID.size() >= 2 && aID.startsWith(QLatin1Char('<')) && aID.endsWith(QLatin1Char('>')))
        return aID.mid(1, aID.size() - 2);
    return aID;
}

// The declared type wins unless it is empty or the generic application/octet-stream; then the
// part's file extension decides.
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
    // Searched from the end so that the later of two equal IDs wins. The pointer returned points
    // into aParts and holds only while that list is unchanged.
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
    QString result;
    qsizetype done = 0;
    // Only an attribute is rewritten, never text or another attribute's value that mentions one.
    const auto rewrite = [&](const THTMLAttribute* aAttribute) {
        if (aAttribute == nullptr || !aAttribute->Value.startsWith(u"cid:", Qt::CaseInsensitive))
            return;
        const QString address = aAttribute->Value.mid(4).toString();
        // The address has lost its four characters "cid:", so "cid:a%40b" looks for the ID "a@b".
        // The scheme matches in either case, the ID only exactly.
        const TAttachmentItem* part = FindEmbeddedPart(aParts, QUrl::fromPercentEncoding(address.toUtf8()));
        if (part == nullptr)
            return;
        if (result.isEmpty())
            result.reserve(aHTML.size());
        // Values must arrive in rising order. With done at 50 and a ValueStart of 20 the length
        // would be -30, which mid takes as everything to the end, and text would be copied twice.
        result += QStringView(aHTML).mid(done, aAttribute->ValueStart - done);
        result += QLatin1Char('"') + DataAddress(*part) + QLatin1Char('"');
        done = aAttribute->ValueEnd;
    };
    ForEachStartTag(aHTML, TStartTagScope::Markup, [&](const THTMLStartTag& aTag) {
        const THTMLAttribute* source = aTag.Name == u"img" ? aTag.Attribute(u"src") : nullptr;
        const THTMLAttribute* background = aTag.Attribute(u"background");
        // In the order they stand, so that the text is copied forwards.
        if (source != nullptr && background != nullptr && background->ValueStart < source->ValueStart)
            std::swap(source, background);
        // A missing attribute is nullptr, which rewrite ignores, so tags with one or neither need
        // no case of their own.
        rewrite(source);
        rewrite(background);
    });
    // No value was replaced, so the input is returned as it is.
    if (done == 0)
        return aHTML;
    result += QStringView(aHTML).mid(done);
    return result;
}
