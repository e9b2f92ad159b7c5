/*
 * Turns a parsed article into the plain values the viewer draws. FromArticle copies the article's
 * fields once, builds the header texts, passes each attachment through ShowAttachment and settles
 * whether the body is HTML or text. ShowAttachment completes a missing extension, name or type
 * from the others, and the tab is chosen last from the completed values. The remaining methods
 * only read the finished struct.
 */
#include "mail/viewer/MessageDisplay.h"

#include <algorithm>

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include "core/ContentType.h"
#include "core/tables/ExtensionContentTypes.h"
#include "core/text/DateTime.h"
#include "i18n/TranslationsEx.h"
#include "mail/viewer/BodyRefresh.h"
#include "mail/viewer/EmbeddedImages.h"
#include "storage/messages/Article.h"
#include "storage/messages/ArticleInfo.h"

namespace {

const QString OctetStream = QStringLiteral("application/octet-stream");

[[nodiscard]] QString AddressText(const QString& aName, const QString& aAddress) {
    return aName.isEmpty() ? aAddress : aName + QStringLiteral(" <") + aAddress + QLatin1Char('>');
}

[[nodiscard]] QString RecipientsOfKind(const TArticleInfo& aInfo, int32_t aKind) {
    QStringList texts;
    for (const TRecipientItem& recipient : aInfo.FRecipients)
        if (recipient.FKind == aKind)
            texts.append(AddressText(recipient.FName, recipient.FAddress));
    return texts.join(QStringLiteral(", "));
}

// The stored value is UTC and 0 means no date, which gives an empty text. The date and time fields
// are put into a new stamp marked UTC, so that toLocalTime shifts them whatever zone the converted
// stamp claims.
[[nodiscard]] QString LocalDateText(TDateTime aUTC) {
    if (aUTC == 0)
        return {};
    const QDateTime stamp = DateTimeToQDateTime(aUTC);
    const QDateTime utc(stamp.date(), stamp.time(), QTimeZone::utc());
    return QLocale().toString(utc.toLocalTime(), QLocale::ShortFormat);
}

[[nodiscard]] TContentType ParsedType(const QString& aType) {
    TContentType type;
    type.SetAsString(aType.section(QLatin1Char(';'), 0, 0).trimmed().toLower());
    return type;
}

// The order decides when type and extension disagree: text/plain named "a.eml" opens as a message,
// not as text. ".zleml" comes last, so it counts only when no type before it matched.
[[nodiscard]] TAttachmentTab TabFor(const TContentType& aType, const QString& aExtension) {
    if (aType.RFC822MIMEType() || aExtension == QStringLiteral(".eml"))
        return TAttachmentTab::Message;
    if (aType.ImageMIMEType())
        return TAttachmentTab::Image;
    if (aType.vCardMIMEType())
        return TAttachmentTab::Contact;
    if (aType.RichTextFormatMIMEType() || aExtension == QStringLiteral(".rtf"))
        return TAttachmentTab::RichText;
    if (aType.PlainTextMIMEType())
        return TAttachmentTab::Text;
    if (aExtension == QStringLiteral(".zleml"))
        return TAttachmentTab::CompressedMessage;
    return TAttachmentTab::None;
}

} // namespace

const QString TMessageDisplay::EmptyPage = QStringLiteral(
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\"><html><head></head><body></body></html>");

QString TMessageDisplay::RawHeaderText(const QByteArray& aMessage) {
    qsizetype end = aMessage.size();
    // The earlier of the two separators wins, so a blank line in the body cannot stretch the
    // block: "A: 1\n\nB\r\n\r\n" is cut at 4. Without a separator the whole message counts as
    // header.
    for (const char* separator : {"\r\n\r\n", "\n\n"})
        if (const qsizetype at = aMessage.indexOf(separator); at >= 0)
            end = std::min(end, at);
    if (aMessage.startsWith("\r\n") || aMessage.startsWith('\n'))
        end = 0;
    // Header fields are ASCII; 8-bit ones are most often UTF-8 and are shown as well as they decode.
    return QString::fromUtf8(aMessage.left(end));
}

TShownAttachment TMessageDisplay::ShowAttachment(const TAttachmentItem& aPart, int32_t aPosition) {
    TShownAttachment shown;
    shown.Part = aPart;
    const QString givenType = aPart.FContentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    shown.Extension = aPart.FileExtension().toLower();
    // The extension comes from the file name, then from the declared type, then is ".bin"; the
    // made-up name and the type lookup below both need it filled.
    if (shown.Extension.isEmpty() && !givenType.isEmpty())
        shown.Extension = ParsedType(givenType).DefaultExtension().toLower();
    if (shown.Extension.isEmpty())
        shown.Extension = QStringLiteral(".bin");
    shown.Name = aPart.FileName();
    if (shown.Name.isEmpty())
        shown.Name = GlobalTranslations().GetItem(2) + QString::number(aPosition + 1) + shown.Extension;
    shown.ContentType = givenType;
    // A declared octet-stream says no more than no type at all, so the extension decides; if that
    // is unknown too, the type stays octet-stream.
    if (givenType.isEmpty() || givenType == OctetStream)
        shown.ContentType =
            ExtToContentType(shown.Extension, OctetStream, TSystemFileTypes::Ignore).toLower();
    // Delivery reports and the like are for the mail system, not for the reader.
    shown.Listed = !shown.ContentType.startsWith(QStringLiteral("message/")) ||
                   shown.ContentType == QStringLiteral("message/rfc822");
    shown.Tab = TabFor(ParsedType(shown.ContentType), shown.Extension);
    return shown;
}

TMessageHeaders TMessageDisplay::PrintedHeaders() const {
    TMessageHeaders headers {From, To, Subject, Date, {}};
    // Blank entries are dropped: "a, ,b" gives two groups.
    for (const QString& group : Newsgroups.split(u','))
        if (!group.trimmed().isEmpty())
            headers.Newsgroups.append(group.trimmed());
    return headers;
}

TMessageDisplay TMessageDisplay::FromArticle(const TArticle& aArticle) {
    TMessageDisplay display;
    TArticleInfo info;
    // An article that cannot be copied gives a display with all its fields empty.
    if (!aArticle.CopyToInfo(info, true))
        return display;
    display.From = aArticle.FromText();
    display.FromAddress = aArticle.FromAddress();
    display.To = RecipientsOfKind(info, TRecipientItem::KindTo);
    display.Cc = RecipientsOfKind(info, TRecipientItem::KindCc);
    display.Subject = info.FSubject;
    display.Date = LocalDateText(info.FDate);
    display.Newsgroups = info.FNewsgroups;
    display.RawHeaders = RawHeaderText(aArticle.SaveToBytes());
    display.EmbeddedParts = info.FRelAttachments;
    // The position counts all attachments, listed or not, so made-up names keep the numbering of
    // the message.
    for (qsizetype i = 0; i < info.FAttachments.size(); ++i)
        display.Attachments.append(ShowAttachment(info.FAttachments.at(i), static_cast<int32_t>(i)));

    const QString html = info.FHTML.trimmed();
    // An HTML body of nothing but white space still counts as HTML: it shows EmptyPage, leaves
    // HasText false and does not fall back to the plain text.
    if (!info.FHTML.isNull() && !info.FHTML.isEmpty()) {
        display.BodyIsHTML = true;
        display.HasText = !html.isEmpty();
        display.Body =
            html.isEmpty() ? EmptyPage : InlineEmbeddedImages(WithoutRefresh(html), display.EmbeddedParts);
    } else {
        display.HasText = !info.FText.trimmed().isEmpty();
        display.Body = info.FText;
    }
    return display;
}

bool TMessageDisplay::HasListedAttachments() const {
    for (const TShownAttachment& attachment : Attachments)
        if (attachment.Listed)
            return true;
    return false;
}

bool TMessageDisplay::StartsOnAttachment() const {
    // The empty check must come before back(), which needs at least one element.
    return !HasText && !Attachments.isEmpty() && Attachments.back().Tab != TAttachmentTab::None;
}
