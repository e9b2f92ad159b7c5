#pragma once

#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QString>

#include "core/text/DateTime.h"

// One Internet message (RFC 5322 with its MIME parts), parsed with GMime, as the mail and news
// stores keep it: the header fields they list and search, the text they search, and the whole
// message as the bytes it was read from, as a zlib-compressed stream or as an ".eml" file. The UID and the
// IMAP internal date are not part of the message: the fetches that found it set them.
class TArticle {
public:
    TArticle();
    ~TArticle();
    TArticle(const TArticle&) = delete;
    TArticle& operator=(const TArticle&) = delete;

    // Replaces the message; false (and an empty message) when the bytes hold no message.
    [[nodiscard]] bool LoadFromBytes(const QByteArray& aBytes);
    // The bytes the message was read from, unchanged; empty for an empty message.
    [[nodiscard]] QByteArray SaveToBytes() const;
    // The message stream zlib-compressed; empty for an empty message.
    [[nodiscard]] QByteArray SaveToCompressedStream() const;
    // False for empty, corrupt or cut data.
    [[nodiscard]] bool LoadFromCompressedStream(const QByteArray& aStream);
    [[nodiscard]] bool LoadFromFile(const QString& aPath);
    // Creates or replaces the file.
    [[nodiscard]] bool SaveToFile(const QString& aPath) const;
    void Clear();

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

    QString UID;
    TDateTime IMAPInternalDate = 0;

private:
    struct TParsed;
    std::unique_ptr<TParsed> FParsed;
};
