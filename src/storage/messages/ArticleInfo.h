#pragma once

#include <cstdint>

#include <QList>
#include <QString>

#include "core/text/DateTime.h"
#include "storage/messages/AttachmentItem.h"

// One recipient of a message; its kind names the field it goes in.
struct TRecipientItem {
    static constexpr int32_t KindTo = 1;
    static constexpr int32_t KindCc = 2;
    static constexpr int32_t KindBcc = 3;

    int32_t FKind {KindTo};
    QString FName;
    QString FAddress;

    bool operator==(const TRecipientItem&) const = default;
};

// A message as the composers fill it and as TArticle::CopyToInfo shows it: addresses, subject,
// dates, identifiers, the plain and HTML texts, the recipients and the attachments. A plain value:
// a copy shares nothing with its source.
class TArticleInfo {
public:
    // Why a composer holds the message.
    static constexpr int32_t ActionNone = 0;
    static constexpr int32_t ActionNew = 1;
    static constexpr int32_t ActionEdit = 2;
    static constexpr int32_t ActionReply = 3;
    static constexpr int32_t ActionForward = 4;

    // Every field back to its first value but FModifiedAttch.
    void Initialize();
    // FHTML, else FText escaped as a page that keeps its line breaks.
    [[nodiscard]] QString EditorHTML() const;
    // Appends an attachment of aData named aName.
    void AddAttachment(const QByteArray& aData, const QString& aName, const QString& aContentType);

    bool operator==(const TArticleInfo&) const = default;

    // The message's address, such as a mailto or news address.
    QString FURI;
    QString FNewsgroups;
    QString FSubject;
    // In the order they are written; those without an address are never written.
    QList<TRecipientItem> FRecipients;
    QString FFromAddress;
    QString FFromName;
    // The Reply-To addresses as one text.
    QString FReplyTo;
    // UTC; 0 writes no Date field.
    TDateTime FDate {0};
    // Of the message itself, or of the one answered.
    QString FMessageID;
    QString FUID;
    QString FReferences;
    // Of the mail or news store; -1 none.
    int32_t FID {-1};
    QString FText;
    // A whole page.
    QString FHTML;
    QList<TAttachmentItem> FAttachments;
    QString FSaveFileName;
    // Pictures the HTML shows through "cid:" addresses.
    QList<TAttachmentItem> FRelAttachments;
    int32_t FSignatureID {0};
    int32_t FEditorAction {ActionNone};
    bool FModifiedAttch {false};
    TDateTime FIMAPInternalDate {0};
};

// aText escaped for HTML inside a page that shows it with its line breaks and spaces.
[[nodiscard]] QString PlainTextEditorPage(const QString& aText);
