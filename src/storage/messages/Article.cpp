#include "storage/messages/Article.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <gmime/gmime.h>

#include "core/text/Compression.h"
#include "core/text/SystemHelpers.h"
#include "core/text/TextHelpers.h"
#include "resources/FeedParser.h"
#include "storage/messages/ArticleInfo.h"
#include "core/text/MessageStreamPacking.h"

namespace {

void InitGMime() {
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

struct TObjectUnref {
    void operator()(gpointer aObject) const {
        if (aObject != nullptr)
            g_object_unref(aObject);
    }
};
template <typename T> using TGObject = std::unique_ptr<T, TObjectUnref>;

struct TGFree {
    void operator()(gpointer aText) const { g_free(aText); }
};
using TGText = std::unique_ptr<char, TGFree>;

struct TFormatFree {
    void operator()(GMimeFormatOptions* aOptions) const { g_mime_format_options_free(aOptions); }
};

QString FromUtf8(const char* aText) {
    return aText == nullptr ? QString() : QString::fromUtf8(aText);
}

// Messages are kept and sent with CRLF line ends.
GMimeFormatOptions* CRLFFormat() {
    static const std::unique_ptr<GMimeFormatOptions, TFormatFree> options = [] {
        GMimeFormatOptions* made = g_mime_format_options_new();
        g_mime_format_options_set_newline_format(made, GMIME_NEWLINE_FORMAT_DOS);
        return std::unique_ptr<GMimeFormatOptions, TFormatFree>(made);
    }();
    return options.get();
}

QByteArray ObjectBytes(GMimeObject* aObject) {
    const TGObject<GMimeStream> stream(g_mime_stream_mem_new());
    if (g_mime_object_write_to_stream(aObject, CRLFFormat(), stream.get()) < 0)
        return {};
    const GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream.get()));
    return QByteArray(reinterpret_cast<const char*>(bytes->data), static_cast<qsizetype>(bytes->len));
}

// The first mailbox of a list, groups looked into.
InternetAddressMailbox* FirstMailbox(InternetAddressList* aList) {
    if (aList == nullptr)
        return nullptr;
    for (int i = 0; i < internet_address_list_length(aList); ++i) {
        InternetAddress* address = internet_address_list_get_address(aList, i);
        if (INTERNET_ADDRESS_IS_MAILBOX(address))
            return INTERNET_ADDRESS_MAILBOX(address);
        if (INTERNET_ADDRESS_IS_GROUP(address)) {
            if (InternetAddressMailbox* inner =
                    FirstMailbox(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address))))
                return inner;
        }
    }
    return nullptr;
}

// Every mailbox of a list in order, groups opened.
void CollectMailboxes(InternetAddressList* aList, std::vector<InternetAddressMailbox*>& aBoxes) {
    for (int i = 0; aList != nullptr && i < internet_address_list_length(aList); ++i) {
        InternetAddress* address = internet_address_list_get_address(aList, i);
        if (INTERNET_ADDRESS_IS_MAILBOX(address))
            aBoxes.push_back(INTERNET_ADDRESS_MAILBOX(address));
        else if (INTERNET_ADDRESS_IS_GROUP(address))
            CollectMailboxes(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address)), aBoxes);
    }
}

bool IsHTMLType(GMimeContentType* aType) {
    return g_mime_content_type_is_type(aType, "text", "html") ||
           g_mime_content_type_is_type(aType, "application", "xhtml+xml");
}

// A leaf of the part tree: a text to show, or an attachment (any other part, a text that is
// marked as one or carries a file name, and an enclosed message).
struct TLeaf {
    GMimeObject* Object = nullptr;
    bool Attachment = false;
    bool HTML = false;
};

void CollectLeaf(GMimeObject* /*aParent*/, GMimeObject* aPart, gpointer aData) {
    auto* leaves = static_cast<std::vector<TLeaf>*>(aData);
    if (GMIME_IS_MESSAGE_PART(aPart)) {
        leaves->push_back({aPart, true, false});
        return;
    }
    if (!GMIME_IS_PART(aPart))
        return;
    GMimePart* part = GMIME_PART(aPart);
    const bool text = GMIME_IS_TEXT_PART(aPart) && !g_mime_part_is_attachment(part) &&
                      g_mime_part_get_filename(part) == nullptr;
    leaves->push_back({aPart, !text, text && IsHTMLType(g_mime_object_get_content_type(aPart))});
}

std::vector<TLeaf> Leaves(GMimeMessage* aMessage) {
    std::vector<TLeaf> leaves;
    if (aMessage != nullptr)
        g_mime_message_foreach(aMessage, CollectLeaf, &leaves);
    return leaves;
}

// The part's content with its transfer encoding undone.
QByteArray DecodedContent(GMimePart* aPart) {
    GMimeDataWrapper* content = g_mime_part_get_content(aPart);
    if (content == nullptr)
        return {};
    const TGObject<GMimeStream> stream(g_mime_stream_mem_new());
    if (g_mime_data_wrapper_write_to_stream(content, stream.get()) < 0)
        return {};
    const GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream.get()));
    return QByteArray(reinterpret_cast<const char*>(bytes->data), static_cast<qsizetype>(bytes->len));
}

// A text part's text: by its charset; without one UTF-8 when it is valid, else Latin-1 (what
// eight-bit mail without a charset mostly is).
QString PartText(GMimePart* aPart) {
    const QByteArray bytes = DecodedContent(aPart);
    const char* charset =
        g_mime_content_type_get_parameter(g_mime_object_get_content_type(GMIME_OBJECT(aPart)), "charset");
    if (charset != nullptr) {
        QStringDecoder decoder(g_mime_charset_canon_name(charset));
        if (decoder.isValid()) {
            QString text = decoder.decode(bytes);
            if (!decoder.hasError())
                return text;
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

QString FirstText(GMimeMessage* aMessage, bool aHTML) {
    for (const TLeaf& leaf : Leaves(aMessage))
        if (!leaf.Attachment && leaf.HTML == aHTML)
            return PartText(GMIME_PART(leaf.Object));
    return {};
}

// The text of a page's body without its markup.
QString HTMLToText(const QString& aHTML) {
    qsizetype start = aHTML.indexOf(QStringLiteral("<body"), 0, Qt::CaseInsensitive);
    start = start < 0 ? 0 : aHTML.indexOf(QLatin1Char('>'), start) + 1;
    qsizetype end = aHTML.indexOf(QStringLiteral("</body"), start, Qt::CaseInsensitive);
    if (end < 0)
        end = aHTML.size();
    return TFeedParser::HTMLToPlainText(aHTML.mid(start, end - start));
}

QString AttachmentName(const TLeaf& aLeaf) {
    if (GMIME_IS_PART(aLeaf.Object))
        if (const char* name = g_mime_part_get_filename(GMIME_PART(aLeaf.Object)))
            return FromUtf8(name);
    if (GMIME_IS_MESSAGE_PART(aLeaf.Object)) {
        if (const char* name = g_mime_object_get_content_disposition_parameter(aLeaf.Object, "filename"))
            return FromUtf8(name);
        GMimeMessage* inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(aLeaf.Object));
        const QString subject = inner != nullptr ? FromUtf8(g_mime_message_get_subject(inner)) : QString();
        const QString base = SanitizeFileName(subject);
        return (base.isEmpty() ? QStringLiteral("message") : base) + QStringLiteral(".eml");
    }
    return {};
}

TAttachmentItem AttachmentOf(const TLeaf& aLeaf) {
    TAttachmentItem item;
    item.SetFileName(AttachmentName(aLeaf));
    const TGText type(g_mime_content_type_get_mime_type(g_mime_object_get_content_type(aLeaf.Object)));
    item.FContentType = FromUtf8(type.get());
    if (GMIME_IS_MESSAGE_PART(aLeaf.Object)) {
        GMimeMessage* inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(aLeaf.Object));
        if (inner != nullptr)
            item.FData = ObjectBytes(GMIME_OBJECT(inner));
    } else {
        item.FData = DecodedContent(GMIME_PART(aLeaf.Object));
        item.FContentID = FromUtf8(g_mime_object_get_content_id(aLeaf.Object));
    }
    return item;
}

// Writing.

void AddMailbox(InternetAddressList* aList, const QString& aName, const QString& aAddress) {
    InternetAddress* box = internet_address_mailbox_new(
        aName.isEmpty() ? nullptr : aName.toUtf8().constData(), aAddress.trimmed().toUtf8().constData());
    internet_address_set_charset(box, "UTF-8");
    internet_address_list_add(aList, box);
    g_object_unref(box);
}

void SetContent(GMimePart* aPart, const QByteArray& aBytes, GMimeContentEncoding aEncoding) {
    const TGObject<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(aBytes.constData(), aBytes.size()));
    const TGObject<GMimeDataWrapper> wrapper(
        g_mime_data_wrapper_new_with_stream(stream.get(), GMIME_CONTENT_ENCODING_DEFAULT));
    g_mime_part_set_content(aPart, wrapper.get());
    g_mime_part_set_content_encoding(aPart, aEncoding);
}

// A UTF-8 text part with CRLF line ends, which it keeps whichever transfer encoding is chosen
// (base64 content is not converted on writing); any line, a lone "." one too, stays as it is:
// dots are stuffed only on the wire.
GMimeObject* NewTextPart(const char* aSubtype, const QString& aText) {
    GMimeTextPart* part = g_mime_text_part_new_with_subtype(aSubtype);
    QString text = aText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    SetContent(GMIME_PART(part), text.toUtf8(), GMIME_CONTENT_ENCODING_DEFAULT);
    g_mime_text_part_set_charset(part, "utf-8");
    g_mime_part_set_content_encoding(GMIME_PART(part), g_mime_part_get_best_content_encoding(
                                                           GMIME_PART(part), GMIME_ENCODING_CONSTRAINT_7BIT));
    return GMIME_OBJECT(part);
}

GMimeObject* NewAttachmentPart(const TAttachmentItem& aItem) {
    const QByteArray typeText = aItem.FContentType.trimmed().isEmpty()
                                    ? QByteArray("application/octet-stream")
                                    : aItem.FContentType.toUtf8();
    const TGObject<GMimeContentType> type(g_mime_content_type_parse(nullptr, typeText.constData()));
    GMimePart* part = g_mime_part_new();
    if (type)
        g_mime_object_set_content_type(GMIME_OBJECT(part), type.get());
    SetContent(part, aItem.FData, GMIME_CONTENT_ENCODING_BASE64);
    const bool related = !aItem.FContentID.isEmpty();
    g_mime_object_set_disposition(GMIME_OBJECT(part),
                                  related ? GMIME_DISPOSITION_INLINE : GMIME_DISPOSITION_ATTACHMENT);
    if (!aItem.FileName().isEmpty())
        g_mime_part_set_filename(part, aItem.FileName().toUtf8().constData());
    if (related)
        g_mime_part_set_content_id(part, aItem.FContentID.toUtf8().constData());
    return GMIME_OBJECT(part);
}

// Takes ownership of every part handed to it.
GMimeObject* NewMultipart(const char* aSubtype, std::initializer_list<GMimeObject*> aParts,
                          const QList<TAttachmentItem>& aMore = {}) {
    GMimeMultipart* multipart = g_mime_multipart_new_with_subtype(aSubtype);
    for (GMimeObject* part : aParts) {
        g_mime_multipart_add(multipart, part);
        g_object_unref(part);
    }
    for (const TAttachmentItem& item : aMore) {
        GMimeObject* part = NewAttachmentPart(item);
        g_mime_multipart_add(multipart, part);
        g_object_unref(part);
    }
    return GMIME_OBJECT(multipart);
}

// The body of a composed message: the HTML with its pictures as multipart/related, beside the
// plain text as multipart/alternative, inside multipart/mixed with the attachments.
GMimeObject* NewBody(const TArticleInfo& aInfo) {
    QList<TAttachmentItem> attachments = aInfo.FAttachments;
    GMimeObject* body = nullptr;
    if (aInfo.FHTML.isEmpty()) {
        // Pictures without a page to show them are kept as attachments rather than lost.
        attachments.append(aInfo.FRelAttachments);
        body = NewTextPart("plain", aInfo.FText);
    } else {
        GMimeObject* html = NewTextPart("html", aInfo.FHTML);
        if (!aInfo.FRelAttachments.isEmpty()) {
            html = NewMultipart("related", {html}, aInfo.FRelAttachments);
            g_mime_object_set_content_type_parameter(html, "type", "text/html");
        }
        body = NewMultipart("alternative", {NewTextPart("plain", aInfo.FText), html});
    }
    return attachments.isEmpty() ? body : NewMultipart("mixed", {body}, attachments);
}

// The header block of aBytes without the fields named aName (case ignored) and their folded lines.
QByteArray WithoutField(const QByteArray& aBytes, const QByteArray& aName) {
    QByteArray result;
    result.reserve(aBytes.size());
    qsizetype at = 0;
    bool dropping = false;
    while (at < aBytes.size()) {
        qsizetype end = aBytes.indexOf('\n', at);
        end = end < 0 ? aBytes.size() : end + 1;
        const QByteArrayView line(aBytes.constData() + at, end - at);
        if (line == "\r\n" || line == "\n") {
            result.append(aBytes.mid(at));
            return result;
        }
        const bool folded = line.startsWith(' ') || line.startsWith('\t');
        if (!folded) {
            const qsizetype colon = line.indexOf(':');
            dropping = colon >= 0 && line.first(colon).trimmed().compare(aName, Qt::CaseInsensitive) == 0;
        }
        if (!dropping)
            result.append(line);
        at = end;
    }
    return result;
}

} // namespace

struct TArticle::TParsed {
    TGObject<GMimeMessage> Message;
    // The bytes the message was read from, kept as they came: GMime writes back what it parsed,
    // which loses what it could not (a NUL byte ends its reading of a header line).
    QByteArray Received;
};

TArticle::TArticle() : FParsed(std::make_unique<TParsed>()) {
    InitGMime();
}

TArticle::~TArticle() = default;

void TArticle::Clear() {
    FParsed->Message.reset();
    FParsed->Received.clear();
    UID.clear();
    IMAPInternalDate = 0;
    SignatureID = 0;
}

bool TArticle::IsEmpty() const {
    return !FParsed->Message;
}

bool TArticle::LoadFromBytes(const QByteArray& aBytes) {
    FParsed->Message.reset();
    FParsed->Received.clear();
    if (aBytes.isEmpty())
        return false;
    const TGObject<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(aBytes.constData(), aBytes.size()));
    // One parser a thread, started again on each message: making and freeing one for each message
    // of a large download (its buffers are large) cost more than the reading.
    thread_local const TGObject<GMimeParser> parser(g_mime_parser_new());
    thread_local const TGObject<GMimeStream> none(g_mime_stream_mem_new());
    g_mime_parser_init_with_stream(parser.get(), stream.get());
    FParsed->Message.reset(g_mime_parser_construct_message(parser.get(), nullptr));
    // The parser lets go of the message's bytes, which it would hold until the thread's next one.
    g_mime_parser_init_with_stream(parser.get(), none.get());
    if (IsEmpty())
        return false;
    FParsed->Received = aBytes;
    return true;
}

bool TArticle::LoadFromBytesOrAsText(const QByteArray& aBytes) {
    if (LoadFromBytes(aBytes) || aBytes.isEmpty())
        return !IsEmpty();
    // Marked by its subject and a field of its own; the bytes follow unchanged as its text.
    const QByteArray wrapped = QByteArray("Subject: ") + UnreadableSubject +
                               "\r\nX-Corvalune-Unreadable: yes\r\nMIME-Version: 1.0\r\n"
                               "Content-Type: text/plain; charset=utf-8\r\n"
                               "Content-Transfer-Encoding: 8bit\r\n\r\n" +
                               aBytes;
    return LoadFromBytes(wrapped);
}

QByteArray TArticle::SaveToBytes() const {
    return IsEmpty() ? QByteArray() : FParsed->Received;
}

QByteArray TArticle::SaveToSendBytes() const {
    return WithoutField(SaveToBytes(), "Bcc");
}

QStringList TArticle::EnvelopeRecipients() const {
    QStringList addresses;
    if (IsEmpty())
        return addresses;
    std::vector<InternetAddressMailbox*> boxes;
    for (GMimeAddressType type : {GMIME_ADDRESS_TYPE_TO, GMIME_ADDRESS_TYPE_CC, GMIME_ADDRESS_TYPE_BCC})
        CollectMailboxes(g_mime_message_get_addresses(FParsed->Message.get(), type), boxes);
    for (InternetAddressMailbox* box : boxes) {
        const QString address = FromUtf8(internet_address_mailbox_get_addr(box));
        if (!address.isEmpty())
            addresses.append(address);
    }
    return addresses;
}

QByteArray TArticle::SaveToCompressedStream() const {
    return PackMessageStream(SaveToBytes());
}

bool TArticle::LoadFromCompressedStream(const QByteArray& aStream) {
    FParsed->Message.reset();
    if (aStream.isEmpty())
        return false;
    QByteArray packed = aStream;
    QBuffer source(&packed);
    QByteArray plain;
    QBuffer dest(&plain);
    if (!source.open(QIODevice::ReadOnly) || !dest.open(QIODevice::WriteOnly) ||
        !DecompressStream(&source, &dest, DecompressZlib))
        return false;
    return LoadFromBytes(plain);
}

bool TArticle::LoadFromFile(const QString& aPath) {
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly)) {
        FParsed->Message.reset();
        return false;
    }
    return LoadFromBytes(file.readAll());
}

bool TArticle::SaveToFile(const QString& aPath) const {
    const QByteArray bytes = SaveToBytes();
    if (bytes.isEmpty())
        return false;
    return WriteFileWhole(aPath, bytes);
}

bool TArticle::CopyFromArticle(const TArticle& aSource) {
    if (&aSource == this)
        return true;
    if (!LoadFromBytes(aSource.SaveToBytes()))
        return false;
    UID = aSource.UID;
    IMAPInternalDate = aSource.IMAPInternalDate;
    SignatureID = aSource.SignatureID;
    return true;
}

QString TArticle::ExportToPath(const QString& aFolder) const {
    // Most file systems take 255 bytes a name; the suffix " (n).eml" and UTF-8 need room.
    constexpr qsizetype MaxBaseNameLength = 120;
    if (IsEmpty())
        return {};
    const QDateTime local = DateTimeToQDateTime(Date()).toLocalTime();
    const QString date = local.toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    const QString base = SanitizeFileName(Subject() + QLatin1Char(' ') + FromText() + QLatin1Char(' ') + date)
                             .left(MaxBaseNameLength);
    const QString file =
        UniqueFileName(QDir(aFolder).absolutePath() + QLatin1Char('/') + base + QStringLiteral(".eml"));
    return !file.isEmpty() && SaveToFile(file) ? file : QString();
}

bool TArticle::CopyFromInfo(const TArticleInfo& aInfo, bool aNews) {
    const TGObject<GMimeMessage> message(g_mime_message_new(TRUE));
    GMimeMessage* m = message.get();
    GMimeObject* headers = GMIME_OBJECT(m);
    if (aNews && !aInfo.FNewsgroups.trimmed().isEmpty())
        g_mime_object_set_header(headers, "Newsgroups", aInfo.FNewsgroups.trimmed().toUtf8().constData(),
                                 nullptr);
    if (!aInfo.FFromAddress.trimmed().isEmpty())
        AddMailbox(g_mime_message_get_from(m), aInfo.FFromName, aInfo.FFromAddress);
    if (!aInfo.FSubject.isEmpty())
        g_mime_message_set_subject(m, aInfo.FSubject.toUtf8().constData(), "UTF-8");
    if (!aInfo.FReplyTo.trimmed().isEmpty()) {
        const TGObject<InternetAddressList> replyTo(
            internet_address_list_parse(nullptr, aInfo.FReplyTo.toUtf8().constData()));
        if (replyTo)
            internet_address_list_append(g_mime_message_get_reply_to(m), replyTo.get());
    }
    if (aInfo.FDate != 0) {
        GDateTime* date = g_date_time_new_from_unix_utc(DateTimeToQDateTime(aInfo.FDate).toSecsSinceEpoch());
        g_mime_message_set_date(m, date);
        g_date_time_unref(date);
    }
    // A reply chains the answered message, so that readers thread it under it.
    // The parsed Message-ID comes without its angle brackets; the headers need them.
    QString answered = aInfo.FMessageID.trimmed();
    if (!answered.isEmpty() && !answered.startsWith(QLatin1Char('<')))
        answered = QLatin1Char('<') + answered + QLatin1Char('>');
    if (aInfo.FEditorAction == TArticleInfo::ActionReply && !answered.isEmpty()) {
        const QString previous = aInfo.FReferences.trimmed();
        const QString references = previous.isEmpty() ? answered : previous + QLatin1Char(' ') + answered;
        g_mime_object_set_header(headers, "References", references.toUtf8().constData(), nullptr);
        if (!aNews)
            g_mime_object_set_header(headers, "In-Reply-To", answered.toUtf8().constData(), nullptr);
    }
    if (aNews) {
        g_mime_object_set_header(headers, "X-Newsreader", "Corvalune", nullptr);
    } else {
        // Its own Message-ID, so that replies to it can name it; the sender's domain makes it unique.
        const QString address = aInfo.FFromAddress.trimmed();
        const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
        QByteArray domain = at > 0 ? address.mid(at + 1).toUtf8() : QByteArray();
        const bool plainDomain = !domain.isEmpty() && std::all_of(domain.begin(), domain.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                   c == '-';
        });
        if (!plainDomain)
            domain = "localhost";
        char* id = g_mime_utils_generate_message_id(domain.constData());
        g_mime_message_set_message_id(m, id);
        g_free(id);
        for (const TRecipientItem& recipient : aInfo.FRecipients) {
            if (recipient.FAddress.trimmed().isEmpty())
                continue;
            const GMimeAddressType type = recipient.FKind == TRecipientItem::KindCc ? GMIME_ADDRESS_TYPE_CC
                                          : recipient.FKind == TRecipientItem::KindBcc
                                              ? GMIME_ADDRESS_TYPE_BCC
                                              : GMIME_ADDRESS_TYPE_TO;
            AddMailbox(g_mime_message_get_addresses(m, type), recipient.FName, recipient.FAddress);
        }
    }
    GMimeObject* body = NewBody(aInfo);
    g_mime_message_set_mime_part(m, body);
    g_object_unref(body);
    if (!LoadFromBytes(ObjectBytes(GMIME_OBJECT(m))))
        return false;
    IMAPInternalDate = aInfo.FIMAPInternalDate;
    SignatureID = aInfo.FSignatureID;
    return true;
}

bool TArticle::CopyToInfo(TArticleInfo& aInfo, bool aCopyAttachments) const {
    if (IsEmpty())
        return false;
    GMimeMessage* m = FParsed->Message.get();
    aInfo.FFromAddress = FromAddress();
    aInfo.FFromName = FromName();
    const TGText replyTo(internet_address_list_to_string(g_mime_message_get_reply_to(m), nullptr, FALSE));
    aInfo.FReplyTo = FromUtf8(replyTo.get());
    aInfo.FSubject = Subject();
    aInfo.FDate = Date();
    aInfo.FMessageID = MessageID();
    aInfo.FUID = UID;
    aInfo.FReferences = FromUtf8(g_mime_object_get_header(GMIME_OBJECT(m), "References")).simplified();
    aInfo.FText = RawText();
    aInfo.FHTML = RawHTML();
    aInfo.FIMAPInternalDate = IMAPInternalDate;
    aInfo.FNewsgroups = FromUtf8(g_mime_object_get_header(GMIME_OBJECT(m), "Newsgroups")).trimmed();
    aInfo.FRecipients.clear();
    const std::pair<GMimeAddressType, int32_t> kinds[] = {{GMIME_ADDRESS_TYPE_TO, TRecipientItem::KindTo},
                                                          {GMIME_ADDRESS_TYPE_CC, TRecipientItem::KindCc},
                                                          {GMIME_ADDRESS_TYPE_BCC, TRecipientItem::KindBcc}};
    for (const auto& [type, kind] : kinds) {
        std::vector<InternetAddressMailbox*> boxes;
        CollectMailboxes(g_mime_message_get_addresses(m, type), boxes);
        for (InternetAddressMailbox* box : boxes) {
            const QString address = FromUtf8(internet_address_mailbox_get_addr(box));
            if (!address.isEmpty())
                aInfo.FRecipients.append(
                    {kind, FromUtf8(internet_address_get_name(INTERNET_ADDRESS(box))), address});
        }
    }
    if (aCopyAttachments) {
        aInfo.FAttachments.clear();
        aInfo.FRelAttachments.clear();
        for (const TLeaf& leaf : Leaves(m)) {
            if (!leaf.Attachment)
                continue;
            TAttachmentItem item = AttachmentOf(leaf);
            (item.FContentID.isEmpty() ? aInfo.FAttachments : aInfo.FRelAttachments).append(std::move(item));
        }
    }
    return true;
}

QString TArticle::Subject() const {
    return IsEmpty() ? QString() : FromUtf8(g_mime_message_get_subject(FParsed->Message.get()));
}

QString TArticle::FromName() const {
    if (IsEmpty())
        return {};
    InternetAddressMailbox* box = FirstMailbox(g_mime_message_get_from(FParsed->Message.get()));
    return box == nullptr ? QString() : FromUtf8(internet_address_get_name(INTERNET_ADDRESS(box)));
}

QString TArticle::FromAddress() const {
    if (IsEmpty())
        return {};
    InternetAddressMailbox* box = FirstMailbox(g_mime_message_get_from(FParsed->Message.get()));
    return box == nullptr ? QString() : FromUtf8(internet_address_mailbox_get_addr(box));
}

QString TArticle::FromText() const {
    if (IsEmpty())
        return {};
    InternetAddressMailbox* box = FirstMailbox(g_mime_message_get_from(FParsed->Message.get()));
    if (box == nullptr)
        return {};
    const TGText text(internet_address_to_string(INTERNET_ADDRESS(box), nullptr, FALSE));
    return FromUtf8(text.get());
}

QString TArticle::Recipients() const {
    if (IsEmpty())
        return {};
    QStringList all;
    for (GMimeAddressType type : {GMIME_ADDRESS_TYPE_TO, GMIME_ADDRESS_TYPE_CC}) {
        InternetAddressList* list = g_mime_message_get_addresses(FParsed->Message.get(), type);
        for (int i = 0; list != nullptr && i < internet_address_list_length(list); ++i) {
            const TGText text(
                internet_address_to_string(internet_address_list_get_address(list, i), nullptr, FALSE));
            all.append(FromUtf8(text.get()));
        }
    }
    return all.join(QStringLiteral(", "));
}

TDateTime TArticle::Date() const {
    if (IsEmpty())
        return 0;
    GDateTime* date = g_mime_message_get_date(FParsed->Message.get());
    if (date == nullptr)
        return 0;
    // Days since 1899-12-30, the epoch of TDateTime, from seconds since 1970-01-01.
    constexpr double UnixEpochDays = 25569.0;
    return UnixEpochDays + static_cast<double>(g_date_time_to_unix(date)) / 86400.0;
}

QString TArticle::MessageID() const {
    return IsEmpty() ? QString() : FromUtf8(g_mime_message_get_message_id(FParsed->Message.get()));
}

QString TArticle::ViewerText() const {
    if (IsEmpty())
        return {};
    const QString plain = RawText();
    return plain.isEmpty() ? HTMLToText(RawHTML()) : plain;
}

bool TArticle::HasBody() const {
    return !IsEmpty() &&
           (HasTextMessageParts() || g_mime_message_get_mime_part(FParsed->Message.get()) != nullptr);
}

bool TArticle::HasAttachments() const {
    for (const TLeaf& leaf : Leaves(FParsed->Message.get()))
        if (leaf.Attachment)
            return true;
    return false;
}

bool TArticle::HasTextMessageParts() const {
    for (const TLeaf& leaf : Leaves(FParsed->Message.get()))
        if (!leaf.Attachment)
            return true;
    return false;
}

QString TArticle::SimpleContentType() const {
    GMimeObject* body = IsEmpty() ? nullptr : g_mime_message_get_mime_part(FParsed->Message.get());
    if (body == nullptr)
        return {};
    const TGText type(g_mime_content_type_get_mime_type(g_mime_object_get_content_type(body)));
    return FromUtf8(type.get());
}

QString TArticle::RawText() const {
    return FirstText(FParsed->Message.get(), false);
}

QString TArticle::RawHTML() const {
    return FirstText(FParsed->Message.get(), true);
}

QString TArticle::EditorHTML() const {
    const QString html = RawHTML();
    return html.isEmpty() ? PlainTextEditorPage(RawText()) : html;
}

QString TArticle::FullText() const {
    QStringList texts;
    for (const TLeaf& leaf : Leaves(FParsed->Message.get())) {
        if (leaf.Attachment)
            continue;
        const QString text = PartText(GMIME_PART(leaf.Object));
        texts.append(leaf.HTML ? HTMLToText(text) : text);
    }
    return texts.join(QLatin1Char(' '));
}
