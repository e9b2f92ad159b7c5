/*
 * Fills the composer's data for a new message, a stored one being edited, a reply or a forward.
 * New and Edit return early; replies and forwards share the quoting, date and sender, then differ
 * in subject and recipients, and last get the received message attached if asked for. The helpers
 * above work on values and keep no state.
 */
#include "compose/composer/ReplyBuilder.h"

#include <QDateTime>
#include <QStringList>

#include "core/text/DateTime.h"
#include "core/text/DateUtils.h"
#include "i18n/TranslationsEx.h"
#include "storage/messages/Article.h"

namespace {

TDateTime NowUTC() {
    return QDateTimeToDateTime(QDateTime::currentDateTimeUtc());
}

// Surrounding blanks and case do not make addresses differ.
bool SameAddress(const QString& aLeft, const QString& aRight) {
    return aLeft.trimmed().compare(aRight.trimmed(), Qt::CaseInsensitive) == 0;
}

// The received text quoted under a line naming its date and author, as an HTML page.
QString QuotedPage(const TArticle& aMessage, const TArticleInfo& aReceived) {
    // The address stands in for an author without a name.
    const QString author = aReceived.FFromName.isEmpty() ? aReceived.FFromAddress : aReceived.FFromName;
    QString page =
        QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                       "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n"
                       "<html><head></head><body><font face=\"Arial\" size=\"2\" color=\"black\">");
    // Date, author and text come from the message, so they are escaped before they enter the page;
    // otherwise a "<" in them would be read as markup.
    page += DateTimeToLocaleString(aMessage.Date()).toHtmlEscaped() + QStringLiteral(", ") +
            author.toHtmlEscaped() + QStringLiteral(" : <br>\r\n");
    // Works on a copy, as replace changes the string in place. With line ends unified, "a\r\nb"
    // splits into "a" and "b" with no stray carriage return.
    const QString text = QString(aMessage.ViewerText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& line : text.split(u'\n'))
        page += QStringLiteral("&gt; ") + line.toHtmlEscaped() + QStringLiteral("<br>\r\n");
    page += QStringLiteral("</font></body></html>\r\n");
    return page;
}

// A value other than Compressed or Message attaches nothing.
void AttachReceived(const TArticle& aMessage, int32_t aHow, TArticleInfo& aInfo) {
    const QString name = GlobalTranslations().GetItem(48);
    if (aHow == ReceivedAttachment::Compressed)
        aInfo.AddAttachment(aMessage.SaveToCompressedStream(), name + QStringLiteral(".zleml"),
                            QStringLiteral("application/octet-stream"));
    else if (aHow == ReceivedAttachment::Message)
        aInfo.AddAttachment(aMessage.SaveToBytes(), name + QStringLiteral(".eml"),
                            QStringLiteral("message/rfc822"));
}

} // namespace

QString PrefixedSubject(const QString& aSubject, const QString& aPrefix) {
    // The comparison ignores the prefix's trailing space and case: with "Re: ", both "re: Hello"
    // and "RE:Hello" stay as they are, while "Hello" becomes "Re: Hello". This keeps prefixes from
    // piling up along a thread.
    const QString bare = aPrefix.trimmed();
    if (aSubject.trimmed().startsWith(bare, Qt::CaseInsensitive))
        return aSubject;
    return aPrefix + aSubject;
}

bool BuildComposerInfo(int32_t aAction, const TArticle& aMessage, int32_t aMessageID,
                       const QString& aOwnAddress, int32_t aReceivedAttachment, TArticleInfo& aInfo) {
    // Starts from empty data, so nothing of an earlier message survives, even when the call then
    // returns false.
    aInfo = TArticleInfo();
    if (aAction == ComposeAction::New) {
        aInfo.FEditorAction = ComposeAction::New;
        aInfo.FFromAddress = aOwnAddress;
        return true;
    }
    if (aAction == ComposeAction::Edit) {
        if (!aMessage.CopyToInfo(aInfo, true))
            return false;
        // Set after the copy, so that it cannot replace them. The id lets a later save find the
        // stored row again.
        aInfo.FEditorAction = ComposeAction::Edit;
        aInfo.FID = aMessageID;
        aInfo.FSignatureID = aMessage.SignatureID;
        return true;
    }
    const bool reply = aAction == ComposeAction::Reply || aAction == ComposeAction::ReplyAll;
    if (!reply && aAction != ComposeAction::Forward)
        return false;
    TArticleInfo received;
    if (!aMessage.CopyToInfo(received, false))
        return false;
    // ReplyAll is recorded as Reply; the two differ only in the recipients added below.
    aInfo.FEditorAction = reply ? ComposeAction::Reply : ComposeAction::Forward;
    aInfo.FHTML = QuotedPage(aMessage, received);
    // No stored row belongs to this message yet, so saving it creates one.
    aInfo.FID = -1;
    aInfo.FDate = NowUTC();
    aInfo.FFromAddress = aOwnAddress;
    if (reply) {
        aInfo.FSubject = PrefixedSubject(received.FSubject, QStringLiteral("Re: "));
        // The answered message and the chain it answered, for the reader's threads.
        aInfo.FMessageID = received.FMessageID;
        aInfo.FReferences = received.FReferences;
        // A sender name that merely repeats the address is dropped.
        const QString name =
            SameAddress(received.FFromName, received.FFromAddress) ? QString() : received.FFromName;
        aInfo.FRecipients.append(
            {.FKind = TRecipientItem::KindTo, .FName = name, .FAddress = received.FFromAddress});
        if (aAction == ComposeAction::ReplyAll) {
            for (const TRecipientItem& other : received.FRecipients) {
                // A message from A to the user and B, with C in CC, gives To A, CC B and CC C. The
                // user's own address and the sender, who already has the To row, are left out, and
                // BCC recipients are not disclosed to the others.
                if (other.FKind == TRecipientItem::KindBcc || SameAddress(other.FAddress, aOwnAddress) ||
                    SameAddress(other.FAddress, received.FFromAddress))
                    continue;
                aInfo.FRecipients.append(
                    {.FKind = TRecipientItem::KindCc, .FName = other.FName, .FAddress = other.FAddress});
            }
        }
    } else {
        aInfo.FSubject = PrefixedSubject(received.FSubject, QStringLiteral("Fwd: "));
    }
    // Reached by replies and forwards alike; the quoted text is in the body whatever is attached.
    AttachReceived(aMessage, aReceivedAttachment, aInfo);
    return true;
}
