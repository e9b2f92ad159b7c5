#pragma once

#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QImage>
#include <QString>

class TImageResourceElement;

// One page resource fetched by the tab's request queue and handed to the icon worker thread: its
// body, where it came from, and once the thread has handled it the decoded image. A resource is
// known by its document id and request number. Not locked: the thread's lock guards it.
class TPendingCEFRscItem {
public:
    TPendingCEFRscItem();
    ~TPendingCEFRscItem();
    TPendingCEFRscItem(const TPendingCEFRscItem&) = delete;
    TPendingCEFRscItem& operator=(const TPendingCEFRscItem&) = delete;

    // Replaces the body with a copy of aStream; false, keeping the body, for an empty one.
    [[nodiscard]] bool CopyFromStream(const QByteArray& aStream);
    // Replaces aStream with the body; false, leaving aStream, when the body is empty.
    [[nodiscard]] bool CopyToStream(QByteArray& aStream) const;
    // Copies everything into aItem (body, image, addresses, numbers, type, processed flag) and marks
    // both copied.
    void CopyToItem(TPendingCEFRscItem& aItem);
    // Decodes the body into the image, once: not for a processed resource, one that has an image or
    // one without a body. True when an image of positive size came out; the image element then
    // carries the address and the body, and has contents.
    [[nodiscard]] bool CreateImage(bool aUseGDIPlus);

    // Null until CreateImage made one.
    [[nodiscard]] const TImageResourceElement* Image() const { return FImage.get(); }
    // Null image until decoded.
    [[nodiscard]] const QImage& Decoded() const { return FDecoded; }
    [[nodiscard]] const QByteArray& Stream() const { return FStream; }
    [[nodiscard]] const QString& URL() const { return FURL; }
    void SetURL(const QString& aValue) { FURL = aValue; }
    [[nodiscard]] const QString& CurrentDocURI() const { return FCurrentDocURI; }
    void SetCurrentDocURI(const QString& aValue) { FCurrentDocURI = aValue; }
    [[nodiscard]] const QString& InitialDocURI() const { return FInitialDocURI; }
    void SetInitialDocURI(const QString& aValue) { FInitialDocURI = aValue; }
    [[nodiscard]] int32_t RequestID() const { return FRequestID; }
    void SetRequestID(int32_t aValue) { FRequestID = aValue; }
    [[nodiscard]] int32_t RequestType() const { return FRequestType; }
    void SetRequestType(int32_t aValue) { FRequestType = aValue; }
    [[nodiscard]] uint32_t DocID() const { return FDocID; }
    void SetDocID(uint32_t aValue) { FDocID = aValue; }
    [[nodiscard]] bool Processed() const { return FProcessed; }
    void SetProcessed(bool aValue) { FProcessed = aValue; }
    [[nodiscard]] bool Copied() const { return FCopied; }

private:
    QByteArray FStream;
    QString FURL;
    QString FCurrentDocURI;
    QString FInitialDocURI;
    int32_t FRequestID = 0;
    int32_t FRequestType = 0;
    uint32_t FDocID = 0;
    std::unique_ptr<TImageResourceElement> FImage;
    QImage FDecoded;
    bool FProcessed = false;
    bool FCopied = false;
};
