#pragma once

#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/text/DateTime.h"

class TArticleInfo;

// One Internet message (RFC 5322 with its MIME parts), parsed with GMime, as the mail and news
// stores keep it: the header fields they list and search, the text they search, and the whole
// message as the bytes it was read from, as a zlib-compressed stream or as an ".eml" file. The UID, the
// IMAP internal date and the signature are not part of the message: the fetches and stores set them.
// A composed message (CopyFromInfo) is written once by GMime and from then on kept as those bytes,
// Bcc field included: only the form for sending (SaveToSendBytes) leaves it out, and the Bcc
// addresses travel in the envelope (EnvelopeRecipients).
class TArticle {
public:
    TArticle();
    ~TArticle();
    TArticle(const TArticle&) = delete;
    TArticle& operator=(const TArticle&) = delete;

    // Replaces the message; false (and an empty message) when the bytes hold no message.
    [[nodiscard]] bool LoadFromBytes(const QByteArray& aBytes);
    // As LoadFromBytes, but bytes that hold no readable message (no header, say) become the plain
    // text of a message whose subject says so (UnreadableSubject), so that they are kept and shown
    // rather than stopping the download of the messages after them. False only for no bytes.
    [[nodiscard]] bool LoadFromBytesOrAsText(const QByteArray& aBytes);
    static constexpr const char* UnreadableSubject = "(unreadable message, kept as text)";
    // The bytes the message was read from, unchanged; empty for an empty message.
    [[nodiscard]] QByteArray SaveToBytes() const;
    // The message stream zlib-compressed, fast rather than small (an import packs thousands;
    // PackMessageStream); empty for an empty message.
    [[nodiscard]] QByteArray SaveToCompressedStream() const;
    // False for empty, corrupt or cut data.
    [[nodiscard]] bool LoadFromCompressedStream(const QByteArray& aStream);
    [[nodiscard]] bool LoadFromFile(const QString& aPath);
    // Creates or replaces the file.
    [[nodiscard]] bool SaveToFile(const QString& aPath) const;
    void Clear();
    // Makes this message a copy of aSource, its signature and internal date included.
    [[nodiscard]] bool CopyFromArticle(const TArticle& aSource);
    // Writes the message as an ".eml" file into aFolder, named after its subject, sender and date,
    // with " (n)" added when that name is taken; the file's path, empty on failure.
    [[nodiscard]] QString ExportToPath(const QString& aFolder) const;

    // Builds the message from a composer's record: sender, Reply-To, subject, date, the To, Cc and
    // Bcc recipients (mail only), the plain and HTML texts as UTF-8, the pictures the HTML shows as
    // related parts and the attachments. aNews writes the Newsgroups field, References for a reply
    // and no recipients.
    [[nodiscard]] bool CopyFromInfo(const TArticleInfo& aInfo, bool aNews);
    // Fills aInfo's message fields, recipients and texts; with aCopyAttachments also its attachments
    // (parts with a Content-ID to the related ones). Replaces what aInfo held of each.
    [[nodiscard]] bool CopyToInfo(TArticleInfo& aInfo, bool aCopyAttachments) const;
    // The stored bytes without the Bcc field, as the message goes to the outgoing server.
    [[nodiscard]] QByteArray SaveToSendBytes() const;
    // The addresses of To, Cc and Bcc, groups opened, in that order.
    [[nodiscard]] QStringList EnvelopeRecipients() const;

    [[nodiscard]] bool IsEmpty() const;
    [[nodiscard]] QString Subject() const;
    [[nodiscard]] QString FromName() const;
    [[nodiscard]] QString FromAddress() const;
    // The sender as one address is written: display name and address.
    [[nodiscard]] QString FromText() const;
    // Every recipient of To and Cc as its address text, joined by ", ".
    [[nodiscard]] QString Recipients() const;
    // The Date field in UTC; 0 without a readable one.
    [[nodiscard]] TDateTime Date() const;
    [[nodiscard]] QString MessageID() const;
    // The text a reader is shown: the plain-text part, else the HTML part's text without tags.
    [[nodiscard]] QString ViewerText() const;
    // A text part, or any body at all.
    [[nodiscard]] bool HasBody() const;
    [[nodiscard]] bool HasAttachments() const;
    // At least one text part that is not an attachment.
    [[nodiscard]] bool HasTextMessageParts() const;
    // The message's own content type without parameters, as "multipart/mixed".
    [[nodiscard]] QString SimpleContentType() const;
    // The first plain-text part's text, else empty.
    [[nodiscard]] QString RawText() const;
    // The first HTML part's text, else empty.
    [[nodiscard]] QString RawHTML() const;
    // RawHTML, else RawText escaped as a page that keeps its line breaks: what an editor opens.
    [[nodiscard]] QString EditorHTML() const;
    // Every text part's text, HTML without its markup, joined by spaces.
    [[nodiscard]] QString FullText() const;

    QString UID;
    TDateTime IMAPInternalDate = 0;
    // Of the signatures store; 0 none.
    int32_t SignatureID = 0;

private:
    struct TParsed;
    std::unique_ptr<TParsed> FParsed;
};
