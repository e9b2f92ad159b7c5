#pragma once

#include <cstdint>
#include <memory>

#include <QString>

#include "core/CriticalSectionWrapper.h"
#include "core/DocumentRecords.h"
#include "platform/base/WinTypes.h"
#include "resources/ResourceElement.h"
#include "resources/TextResourceDecoder.h"

class TImageSharing;

// A request for a text: a page, or the base of the style sheet and feed kinds. Processing decodes
// the bytes and turns answers that are not HTML into a small page that shows them.
class TTextResourceElement : public TResourceElement {
public:
    // What every owner but a job's thread gets when the text is ready: the element's number and its
    // status. A document's engine thread takes it as "this text is complete".
    static constexpr plat::UINT TextCompletedMsg = plat::WM_APP + 0x2C6;
    // What a document owner's engine thread gets while a page's body streams in: the element's
    // number. ArrivedText reads what has come so far.
    static constexpr plat::UINT TextArrivingMsg = plat::WM_APP + 0x2C7;

    explicit TTextResourceElement(uint32_t aID);

    [[nodiscard]] int32_t ResourceType() const override { return 2; }
    [[nodiscard]] bool IsText() const override { return true; }
    // A page is saved as ".htm" whatever its type says.
    [[nodiscard]] QString DefaultExtension() const override;
    // A page without a file name is saved under its host's name.
    [[nodiscard]] QString DisplayCaption() const override;
    // No type yet, HTML or a playlist.
    [[nodiscard]] bool ContentTypeFits() const override;
    void OwnerSetCompleted() override;
    void ProcessElement() override;
    [[nodiscard]] QString GetInfoString() const override;
    [[nodiscard]] bool CopyResource(TResourceElement* SrcResource) override;
    // As the base, and a document that joins an unfinished text also waits for its number.
    uint8_t CheckDownloadStatus(TResourceOwner* aDocument) override;

    // Decodes the raw bytes into TextString; false when there are none or the element is stopping.
    [[nodiscard]] bool DecodeText();
    // Decodes them again with CodePage over the same skipped marker (a page's own declaration).
    [[nodiscard]] bool ReDecodeText();
    // The last stage of processing: OK with contents when the type fits and the text is not empty.
    void ProcessElementNoInc();

    [[nodiscard]] QString TextString() const;
    // The fetch worker's hand-over of a page's body as far as it has come (its headers, and so its
    // type and charset, are in); the document owners are told. Dropped once the element completes.
    void SetArrivedBytes(const QByteArray& aBytes);
    // The body so far decoded by the rules the whole text is decoded by: false when none came.
    struct TArrived {
        // The end may hold a character cut in two.
        QString Text;
        // The code page the rules chose, the response's charset number, and whether it is XHTML.
        int32_t CodePage = TTextResourceDecoder::NoCodePage;
        int32_t CharSet = TTextResourceDecoder::NoCodePage;
        bool XHTML = false;
    };
    [[nodiscard]] bool ArrivedText(TArrived& aArrived) const;
    [[nodiscard]] int32_t CodePage() const;
    void SetCodePage(int32_t aValue);
    [[nodiscard]] int32_t BOMType() const;
    [[nodiscard]] int32_t BOMLength() const;
    [[nodiscard]] int32_t BufferSize() const;

    // Five lines for the page information view.
    [[nodiscard]] QString ServerInfoStr() const;

    // Header texts of a mail or news message shown as a page; only carried.
    [[nodiscard]] const QString& MsgFrom() const { return Headers().From; }
    void SetMsgFrom(const QString& aValue) { EditHeaders().From = aValue; }
    [[nodiscard]] const QString& MsgTo() const { return Headers().To; }
    void SetMsgTo(const QString& aValue) { EditHeaders().To = aValue; }
    [[nodiscard]] const QString& MsgSubject() const { return Headers().Subject; }
    void SetMsgSubject(const QString& aValue) { EditHeaders().Subject = aValue; }
    [[nodiscard]] const QString& MsgDate() const { return Headers().Date; }
    void SetMsgDate(const QString& aValue) { EditHeaders().Date = aValue; }

    // True once the text was replaced by a generated page.
    [[nodiscard]] bool Modified() const { return FModified; }
    [[nodiscard]] bool IgnoreContentType() const { return FIgnoreContentType; }
    void SetIgnoreContentType(bool aValue) { FIgnoreContentType = aValue; }
    // Panels also get the text itself on completion.
    [[nodiscard]] bool SaveResults() const { return FSaveResults; }
    void SetSaveResults(bool aValue) { FSaveResults = aValue; }
    // The message an HTML panel owner gets on completion: the element's number, and the panel's
    // page number shifted left by 8 over the status. None is sent while it is 0.
    [[nodiscard]] plat::UINT RsltCompMsg() const { return FRsltCompMsg; }
    void SetRsltCompMsg(plat::UINT aValue) { FRsltCompMsg = aValue; }
    // Where an image answer is shared as an image element; null shares nothing. Not owned; it
    // outlives the element.
    void SetImageSharing(TImageSharing* aValue) { FImageSharing = aValue; }

    TServerInfo ServerInfo;

private:
    struct TMessageHeaders {
        QString From;
        QString To;
        QString Subject;
        QString Date;
    };

    // The message's headers, all empty before the first is set.
    [[nodiscard]] const TMessageHeaders& Headers() const;
    [[nodiscard]] TMessageHeaders& EditHeaders();
    // Replaces the raw bytes by a page that shows the decoded text in a preformatted span.
    [[nodiscard]] bool WrapDecodedText(const QString& aStyle);
    // Writes a generated page in the element's character set and types it as HTML.
    void StoreWrapperPage(const QString& aPage);
    // Hands the image answer to the hub's image list, so that the page's img element is served
    // from it; when the list already has that address, the list's element gets this one's documents.
    void ShareImage();

    // The decoder is used by the task thread and by documents re-decoding from their threads.
    mutable TCriticalSectionWrapper FDecoderCS;
    TTextResourceDecoder FDecoder;
    // The body so far while it streams, with the type facts of its headers: read on the worker's
    // thread, which writes them again when the body is in.
    mutable TCriticalSectionWrapper FArrivedCS;
    QByteArray FArrivedBytes;
    int32_t FArrivedCharSet = TTextResourceDecoder::NoCodePage;
    bool FArrivedXHTML = false;
    // Made by the first header set: few texts are messages, and four strings in every page element
    // kept it above the size the allocator serves from its per-thread cache.
    std::unique_ptr<TMessageHeaders> FMessageHeaders;
    bool FModified = false;
    bool FIgnoreContentType = false;
    bool FSaveResults = false;
    plat::UINT FRsltCompMsg = 0;
    TImageSharing* FImageSharing = nullptr;
};
