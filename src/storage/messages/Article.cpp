#include "storage/messages/Article.h"

#include <mutex>

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>

#include <gmime/gmime.h>

#include "core/text/Compression.h"
#include "core/text/SystemHelpers.h"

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

QString FromUtf8(const char* aText) {
    return aText == nullptr ? QString() : QString::fromUtf8(aText);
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

struct TPartScan {
    QString Plain;
    QString Html;
    bool Text = false;
    bool Attachment = false;
};

void ScanPart(GMimeObject* /*aParent*/, GMimeObject* aPart, gpointer aData) {
    auto* scan = static_cast<TPartScan*>(aData);
    if (!GMIME_IS_PART(aPart))
        return;
    GMimePart* part = GMIME_PART(aPart);
    if (g_mime_part_is_attachment(part)) {
        scan->Attachment = true;
        return;
    }
    if (!GMIME_IS_TEXT_PART(aPart))
        return;
    scan->Text = true;
    const TGText text(g_mime_text_part_get_text(GMIME_TEXT_PART(aPart)));
    GMimeContentType* type = g_mime_object_get_content_type(aPart);
    if (g_mime_content_type_is_type(type, "text", "html")) {
        if (scan->Html.isEmpty())
            scan->Html = FromUtf8(text.get());
    } else if (scan->Plain.isEmpty()) {
        scan->Plain = FromUtf8(text.get());
    }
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
    const TGObject<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    FParsed->Message.reset(g_mime_parser_construct_message(parser.get(), nullptr));
    if (IsEmpty())
        return false;
    FParsed->Received = aBytes;
    return true;
}

QByteArray TArticle::SaveToBytes() const {
    return IsEmpty() ? QByteArray() : FParsed->Received;
}

QByteArray TArticle::SaveToCompressedStream() const {
    QByteArray plain = SaveToBytes();
    if (plain.isEmpty())
        return {};
    QBuffer source(&plain);
    QByteArray packed;
    QBuffer dest(&packed);
    if (!source.open(QIODevice::ReadOnly) || !dest.open(QIODevice::WriteOnly) ||
        !ZlibCompressStream(&source, &dest))
        return {};
    return packed;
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
    TPartScan scan;
    g_mime_message_foreach(FParsed->Message.get(), ScanPart, &scan);
    if (!scan.Plain.isEmpty())
        return scan.Plain;
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    return QString(scan.Html).remove(tags);
}

bool TArticle::HasBody() const {
    if (IsEmpty())
        return false;
    TPartScan scan;
    g_mime_message_foreach(FParsed->Message.get(), ScanPart, &scan);
    return scan.Text || g_mime_message_get_mime_part(FParsed->Message.get()) != nullptr;
}

bool TArticle::HasAttachments() const {
    if (IsEmpty())
        return false;
    TPartScan scan;
    g_mime_message_foreach(FParsed->Message.get(), ScanPart, &scan);
    return scan.Attachment;
}
