/*
 * Turns the bytes of a fetched text into a string and, when the answer is not HTML, into a small
 * page that shows it. ProcessElement picks the case by content type and may replace the raw bytes;
 * ProcessElementNoInc then does the final decoding and settles the result, and OwnerSetCompleted
 * tells the owners. While a body still streams in, SetArrivedBytes and ArrivedText pass on the
 * part so far, apart from the final decoder. FDecoderCS guards the decoder and FArrivedCS the
 * partial body; without the lock, readers get a neutral value and nothing is changed.
 */
#include "resources/TextResourceElement.h"

#include <memory>

#include <QByteArray>

#include "core/StatusNames.h"
#include "core/tables/EntitiesList.h"
#include "core/tables/ExtensionContentTypes.h"
#include "core/tables/GlobalLookupLists.h"
#include "core/CriticalSectionLock.h"
#include "resources/CacheControl.h"
#include "resources/ImageResourceElement.h"
#include "resources/ImageSharing.h"
#include "resources/OwnerInfo.h"
#include "resources/ResourceOwner.h"

using namespace Qt::StringLiterals;

namespace {

const QString DocTypeXHTML = u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                             u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">"_s;
const QString HTMLContentType = u"text/html"_s;

// Inner quotes are doubled so that they cannot be taken for the closing one: it's becomes 'it''s'.
[[nodiscard]] QString QuotedStr(const QString& aText) {
    QString doubled = aText;
    doubled.replace(u'\'', u"''"_s);
    return u'\'' + doubled + u'\'';
}

// Text from the answer becomes character references wherever it could be read as markup. Without
// the entity table nothing is written, so an answer never reaches a page unescaped.
[[nodiscard]] bool EscapeForHTML(const QString& aText, QString& aEscaped) {
    const TEntitiesList* entities = EntitiesList();
    if (entities == nullptr)
        return false;
    aEscaped = entities->EscapeString(aText, false, true);
    return true;
}

} // namespace

TTextResourceElement::TTextResourceElement(uint32_t aID) : TResourceElement(aID) {
    ClearServerInfo(ServerInfo);
}

// Reading does not create the record; an element without headers answers with one shared empty
// record. A reference taken from that one does not follow a header set later.
const TTextResourceElement::TMessageHeaders& TTextResourceElement::Headers() const {
    static const TMessageHeaders none;
    return FMessageHeaders != nullptr ? *FMessageHeaders : none;
}

TTextResourceElement::TMessageHeaders& TTextResourceElement::EditHeaders() {
    if (FMessageHeaders == nullptr)
        FMessageHeaders = std::make_unique<TMessageHeaders>();
    return *FMessageHeaders;
}

QString TTextResourceElement::DefaultExtension() const {
    return QStringLiteral(".htm");
}

QString TTextResourceElement::DisplayCaption() const {
    const QString host = Host();
    return host.isEmpty() ? TResourceElement::DisplayCaption() : host;
}

bool TTextResourceElement::ContentTypeFits() const {
    const TContentType& type = ContentTypeObj();
    // The playlist reader tells a playlist by its text whatever the server called it.
    return type.NoneMIMEType() || type.HTMLMIMEType() || type.PlaylistMIMEType() ||
           (ForPlaylistReader() && !type.AudioMIMEType() && !type.VideoMIMEType());
}

// Decoding.

bool TTextResourceElement::DecodeText() {
    if (Stopping())
        return false;
    QByteArray bytes;
    if (!CopyToBuffer(bytes))
        return false;
    const TCriticalSectionLock lock(FDecoderCS);
    if (!lock.Owned())
        return false;
    // Bytes flagged as already decoded are the program's own UTF-16; the detection would judge
    // them by the response's charset.
    return AlreadyDecoded() ? FDecoder.DecodeOwnText(bytes) : FDecoder.DecodeText(bytes, CharSetValue());
}

// Needs the same raw bytes as the last decoding, since the marker's length is remembered and not
// looked for again: after a UTF-8 mark, the same 3 bytes are skipped.
bool TTextResourceElement::ReDecodeText() {
    if (Stopping())
        return false;
    QByteArray bytes;
    if (!CopyToBuffer(bytes))
        return false;
    const TCriticalSectionLock lock(FDecoderCS);
    return lock.Owned() && FDecoder.ReDecodeText(bytes);
}

void TTextResourceElement::SetArrivedBytes(const QByteArray& aBytes) {
    {
        const TCriticalSectionLock lock(FArrivedCS);
        if (!lock.Owned())
            return;
        // The bytes and the two header facts change under one lock, so that ArrivedText cannot
        // pair a body with the charset of another call.
        FArrivedBytes = aBytes;
        FArrivedCharSet = CharSetValue();
        FArrivedXHTML = XHTMLMIMEType();
    }
    // The lock is released by now, so an owner that reacts by calling ArrivedText does not have to
    // wait for this thread.
    const auto id = static_cast<plat::WPARAM>(ID());
    VisitOwners([&](const TOwnerInfo& aOwner) {
        if (aOwner.OwnerType() == TOwnerInfo::otDocument)
            static_cast<void>(aOwner.SendEWThreadMessage(TextArrivingMsg, id, 0));
    });
}

bool TTextResourceElement::ArrivedText(TArrived& aArrived) const {
    QByteArray bytes;
    {
        const TCriticalSectionLock lock(FArrivedCS);
        if (!lock.Owned() || FArrivedBytes.isEmpty())
            return false;
        bytes = FArrivedBytes;
        aArrived.CharSet = FArrivedCharSet;
        aArrived.XHTML = FArrivedXHTML;
    }
    // A local decoder leaves the string, mark and code page of the last full decoding untouched.
    // CharSet and XHTML are filled before this point, so aArrived counts only when the result is
    // true.
    TTextResourceDecoder decoder;
    if (!decoder.DecodeText(bytes, aArrived.CharSet))
        return false;
    aArrived.Text = decoder.TextString();
    aArrived.CodePage = decoder.CodePage();
    return true;
}

// Returns a copy made under the lock, so a re-decoding on another thread cannot change it. Each
// getter locks for itself; two calls in a row may describe two different decodings.
QString TTextResourceElement::TextString() const {
    const TCriticalSectionLock lock(FDecoderCS);
    return lock.Owned() ? FDecoder.TextString() : QString();
}

int32_t TTextResourceElement::CodePage() const {
    const TCriticalSectionLock lock(FDecoderCS);
    return lock.Owned() ? FDecoder.CodePage() : TTextResourceDecoder::NoCodePage;
}

// DecodeText chooses the code page anew, so a page's own declaration has to be set after it and
// before ReDecodeText.
void TTextResourceElement::SetCodePage(int32_t aValue) {
    const TCriticalSectionLock lock(FDecoderCS);
    if (lock.Owned())
        FDecoder.SetCodePage(aValue);
}

int32_t TTextResourceElement::BOMType() const {
    const TCriticalSectionLock lock(FDecoderCS);
    return lock.Owned() ? FDecoder.BOMType() : TTextResourceDecoder::BOM_NONE;
}

int32_t TTextResourceElement::BOMLength() const {
    const TCriticalSectionLock lock(FDecoderCS);
    return lock.Owned() ? FDecoder.BOMLength() : 0;
}

int32_t TTextResourceElement::BufferSize() const {
    const TCriticalSectionLock lock(FDecoderCS);
    return lock.Owned() ? FDecoder.BufferSize() : 0;
}

// Processing.

void TTextResourceElement::StoreWrapperPage(const QString& aPage) {
    // The type changes only when the page was stored; otherwise the old bytes would pass as HTML.
    if (CopyString(aPage, false))
        SetContentType(HTMLContentType);
}

bool TTextResourceElement::WrapDecodedText(const QString& aStyle) {
    if (!DecodeText())
        return false;
    QString escaped;
    // Nothing is replaced before this succeeds, so on failure the element still holds the answer's
    // bytes. An empty text counts as a failure too.
    if (!EscapeForHTML(TextString(), escaped) || escaped.isEmpty())
        return false;
    // The page becomes the raw bytes and ProcessElementNoInc decodes it again; from then on
    // TextString gives the page, not the bare answer.
    StoreWrapperPage(DocTypeXHTML + u"<html><head></head><body><span style=\""_s + aStyle + u"\">"_s +
                     escaped + u"</span></body></html>"_s);
    FModified = true;
    return true;
}

void TTextResourceElement::ShareImage() {
    if (FImageSharing == nullptr)
        return;
    auto image =
        std::make_unique<TImageResourceElement>(FImageSharing->NextResourceID(), FImageSharing->UseGDIPlus());
    // Without the bytes there is nothing to share; the page's img element fetches them itself.
    if (!CopyStreamToResource(image.get()))
        return;
    // This is the address the generated page puts into its img element, so the two belong
    // together. The dates, ETag and cache directives give the image the caching facts of the
    // response.
    image->SetURI(BaseURI());
    image->SetDownloadPriority(DownloadPriority());
    image->SetContentType(ContentType());
    image->SetRequestTime(RequestTime());
    image->SetResponseTime(ResponseTime());
    image->SetLastModified(LastModified());
    image->SetETag(ETag());
    image->SetExpires(Expires());
    image->SetCacheControl(CacheControl().RawValue());
    image->SetAge(Age());
    image->SetDate(Date());

    TImageResourceElement* made = image.get();
    std::unique_ptr<TResourceElement> candidate = std::move(image);
    // A true result means the address was already listed: the callback has given the listed
    // element this one's documents, and the new image is not processed.
    const bool joined = FImageSharing->ShareImageResource(candidate, [this](TResourceElement& aListed) {
        static_cast<void>(aListed.AddDocumentsFromResource(this));
    });
    if (joined)
        return;
    // Still ours when the list could not be reached: it is freed unshared.
    if (candidate)
        return;
    // The documents come first, so that no clean-up pass takes it for a finished element nobody uses.
    static_cast<void>(made->AddDocumentsFromResource(this));
    made->ProcessElementNoInc();
}

void TTextResourceElement::ProcessElement() {
    SetIsCacheCopy(false);
    if (ThreadStatus() == ThreadStatusUseMediaPlayer) {
        // The media player has the answer; the page that asked for it shows nothing, and tells
        // the player the type the server gave.
        if (OrigContentType().isEmpty())
            SetOrigContentType(ContentType());
        // HTML overwrites the type only after the server's own was kept above. The flag makes
        // DecodeText read the stored page as UTF-16, and its markup makes the text non-empty, so
        // the element can still end with success.
        if (CopyString(DocTypeXHTML + u"<html><head></head><body></body></html>"_s, true)) {
            SetContentType(HTMLContentType);
            SetAlreadyDecoded(true);
        }
    } else if (!FIgnoreContentType && !ForPlaylistReader()) {
        // A playlist's text is read as it came, never made into a page.
        if (ContentTypeObj().NoneMIMEType()) {
            // Without a type the file extension decides: notes.TXT is looked up as ".txt", dot
            // included. A name without a dot leaves the type empty.
            const QString name = BaseURI().FileName();
            const qsizetype dot = name.lastIndexOf(u'.');
            if (dot >= 0)
                SetContentType(ExtToContentType(name.mid(dot).toLower(), QString()));
        }
        const TContentType& type = ContentTypeObj();
        // Stays true for types without a branch below: HTML goes on to decoding as it is, while a
        // type that does not fit is turned down by ContentTypeFits.
        bool wrapped = true;
        if (type.NoneMIMEType()) {
            // Nothing tells what the bytes are; they are read as a page.
        } else if (type.ImageMIMEType()) {
            QString address;
            wrapped = EscapeForHTML(BaseURIStr(), address);
            if (wrapped) {
                // Sharing comes first, while the raw bytes and the content type are still the
                // image's; StoreWrapperPage replaces both.
                ShareImage();
                StoreWrapperPage(DocTypeXHTML + u"<html><head></head><body><img src=\""_s + address +
                                 u"\"/></body></html>"_s);
            }
        } else if (type.PlainTextMIMEType()) {
            wrapped = WrapDecodedText(u"white-space:pre-wrap"_s);
        } else if (type.StyleMIMEType() || type.JavascriptMIMEType() || type.FeedMIMEType() ||
                   type.XMLMIMEType()) {
            wrapped = WrapDecodedText(u"white-space:pre-wrap; font-family:monospace"_s);
        }
        if (!wrapped) {
            // The element ends here, because ProcessElementNoInc would go on to judge the
            // unwrapped answer and end it a second time.
            EndProcessing(false);
            OwnerSetCompleted();
            return;
        }
    }
    ProcessElementNoInc();
    OwnerSetCompleted();
}

void TTextResourceElement::ProcessElementNoInc() {
    // The order counts: a type that does not fit is never decoded, and TextString takes the lock
    // only after DecodeText has released it.
    EndProcessing(ContentTypeFits() && DecodeText() && !TextString().isEmpty());
}

void TTextResourceElement::OwnerSetCompleted() {
    {
        const TCriticalSectionLock lock(FArrivedCS);
        if (lock.Owned())
            FArrivedBytes = QByteArray();
    }
    const uint8_t status = Status();
    const auto id = static_cast<plat::WPARAM>(ID());
    const QString text = FSaveResults ? TextString() : QString();
    VisitOwners([&](const TOwnerInfo& aOwner) {
        switch (aOwner.OwnerType()) {
        case TOwnerInfo::otDocument:
            static_cast<void>(aOwner.SendEWThreadMessage(TextCompletedMsg, id, status));
            break;
        case TOwnerInfo::otMediaPlayer:
            static_cast<void>(aOwner.SendCompMessage(TextCompletedMsg, id, status));
            break;
        case TOwnerInfo::otThread: {
            // Packs the job type above the low 24 bits of the element's number: type 2 and number
            // 0x1234 give 0x02001234. Higher bits of the number are cut off, or they would spill
            // into the type.
            const plat::WPARAM job = (static_cast<plat::WPARAM>(aOwner.JobType()) << 24) | (ID() & 0xFFFFFF);
            static_cast<void>(aOwner.SendThreadMessage(JobRequestFinishedMsg, job, aOwner.JobID()));
            break;
        }
        case TOwnerInfo::otHTMLPanel:
            if (FSaveResults && aOwner.ResOwner() != nullptr &&
                aOwner.ResOwner()->IsOwnerClass(TResourceOwner::TOwnerClass::TabContentsPanel))
                aOwner.ResOwner()->SetResponseText(text);
            // The status is one byte, so it fits below the page number: page 3 with status 1 gives
            // 0x301.
            if (FRsltCompMsg != 0)
                static_cast<void>(aOwner.SendCompMessage(
                    FRsltCompMsg, id, (static_cast<plat::LPARAM>(aOwner.PageID()) << 8) | status));
            break;
        default:
            // Tabs, forms and dictionaries ask for their texts through other kinds.
            break;
        }
    });
}

uint8_t TTextResourceElement::CheckDownloadStatus(TResourceOwner* aDocument) {
    return JoinAsPending(aDocument, &TResourceOwner::AddText);
}

// Information and copies.

QString TTextResourceElement::GetInfoString() const {
    return TResourceElement::GetInfoString() + u", BOM:"_s + TTextResourceDecoder::BOMTypeName(BOMType()) +
           u", CharSet:"_s + QuotedStr(CharSet());
}

QString TTextResourceElement::ServerInfoStr() const {
    return u"Server : "_s + ServerInfo.SoftwareName + u"\r\nResponse : "_s + ServerInfo.ResponseText +
           u"\r\nProtocol : "_s + HTTPVersionToStr(ServerInfo.ProtocolVersion) + u"\r\nKeepAlive : "_s +
           (ServerInfo.KeepAlive ? u"True"_s : u"False"_s) + u"\r\nCharset : "_s + CharSet();
}

bool TTextResourceElement::CopyResource(TResourceElement* SrcResource) {
    if (!TResourceElement::CopyResource(SrcResource)) {
        // A copy that failed part-way must not pass for an element with contents.
        SetHasContents(false);
        return false;
    }
    // With the decoder the copy has text, mark and code page without decoding again. A source of
    // another kind has none to give, and the copy still counts as done.
    if (auto* source = dynamic_cast<TTextResourceElement*>(SrcResource); source != nullptr) {
        const TCriticalSectionLock sourceLock(source->FDecoderCS);
        const TCriticalSectionLock lock(FDecoderCS);
        if (sourceLock.Owned() && lock.Owned())
            FDecoder = source->FDecoder;
    }
    return true;
}
