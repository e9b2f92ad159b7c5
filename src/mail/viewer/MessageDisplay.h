#pragma once

#include <cstdint>

#include <QList>
#include <QByteArray>
#include <QString>

#include "engine/css/MessageHeaders.h"
#include "storage/messages/AttachmentItem.h"

class TArticle;

// Which tab an attachment opens in the viewer.
enum class TAttachmentTab : uint8_t { None, Message, CompressedMessage, Image, Contact, Text, RichText };

// One attachment as the viewer lists and opens it.
struct TShownAttachment {
    TAttachmentItem Part;
    // The message's name for it, or "File<n><extension>" when it gives none.
    QString Name;
    // Lower case, with its dot.
    QString Extension;
    // The part's type, or the extension's when the part says none or only octet-stream.
    QString ContentType;
    // In the Attachments row: every attachment but report-like message types.
    bool Listed = false;
    TAttachmentTab Tab = TAttachmentTab::None;
};

// What the viewer shows of one message: the header rows, the body as HTML or plain text, the
// attachments with the tab each opens, and the parts the HTML shows by Content-ID. Made once from
// the parsed message; the viewer only draws it.
struct TMessageDisplay {
    // The page shown for an HTML body that is empty.
    static const QString EmptyPage;

    [[nodiscard]] static TMessageDisplay FromArticle(const TArticle& aArticle);
    // The header block of raw message bytes: the lines before the first empty one, as sent.
    [[nodiscard]] static QString RawHeaderText(const QByteArray& aMessage);
    // aPart at aPosition (0 based) among the message's attachments.
    [[nodiscard]] static TShownAttachment ShowAttachment(const TAttachmentItem& aPart, int32_t aPosition);

    QString From;
    QString FromAddress;
    QString To;
    QString Cc;
    QString Subject;
    QString Date;
    QString Newsgroups;
    QString RawHeaders;
    // With the embedded images written in when BodyIsHTML.
    QString Body;
    bool BodyIsHTML = false;
    // The body holds more than white space.
    bool HasText = false;
    QList<TShownAttachment> Attachments;
    QList<TAttachmentItem> EmbeddedParts;

    [[nodiscard]] bool HasListedAttachments() const;
    // The header lines a printed copy starts with; the newsgroups one by one.
    [[nodiscard]] TMessageHeaders PrintedHeaders() const;
    // A message without text whose last attachment opens a tab shows that tab's first attachment
    // tab instead of the empty body.
    [[nodiscard]] bool StartsOnAttachment() const;
};
