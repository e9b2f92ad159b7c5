#pragma once

#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QString>

#include "core/ContentType.h"
#include "core/CriticalSectionWrapper.h"
#include "core/URI.h"
#include "core/text/DateTime.h"

class TCacheControl;

// One request of the hub: an address, the answer's raw bytes and the answer's caching data. Each
// kind of resource is a subclass. The element is shared between threads; its raw bytes are guarded
// by their own lock, the other fields are written by one thread at a time as the request moves on.
class TResourceElement {
public:
    // The size from which raw data is never handed out as one buffer.
    static constexpr int64_t MaxBufferSize = 1000000000;

    explicit TResourceElement(uint32_t aID);
    virtual ~TResourceElement();
    TResourceElement(const TResourceElement&) = delete;
    TResourceElement& operator=(const TResourceElement&) = delete;

    [[nodiscard]] uint32_t ID() const { return FID; }

    // The kind: 0 for the base, then each kind's own number.
    [[nodiscard]] virtual int32_t ResourceType() const { return 0; }
    [[nodiscard]] virtual bool IsText() const { return false; }
    [[nodiscard]] virtual bool IsImage() const { return false; }
    [[nodiscard]] virtual bool IsStyle() const { return false; }
    [[nodiscard]] virtual bool IsFeed() const { return false; }

    [[nodiscard]] const TURI& URI() const { return FURI; }
    void SetURI(const TURI& aURI) { FURI = aURI; }
    void SetURI(const QString& aURI) { FURI.SetURI(aURI); }

    // Dates of the answer; the response and request times are UTC.
    [[nodiscard]] TDateTime LastModified() const { return FLastModified; }
    void SetLastModified(TDateTime aValue) { FLastModified = aValue; }
    [[nodiscard]] TDateTime Expires() const { return FExpires; }
    void SetExpires(TDateTime aValue) { FExpires = aValue; }
    [[nodiscard]] TDateTime Date() const { return FDate; }
    void SetDate(TDateTime aValue) { FDate = aValue; }
    [[nodiscard]] TDateTime ResponseTime() const { return FResponseTime; }
    void SetResponseTime(TDateTime aValue) { FResponseTime = aValue; }
    [[nodiscard]] TDateTime RequestTime() const { return FRequestTime; }
    void SetRequestTime(TDateTime aValue) { FRequestTime = aValue; }
    // Seconds.
    [[nodiscard]] int64_t Age() const { return FAge; }
    void SetAge(int64_t aValue) { FAge = aValue; }
    [[nodiscard]] const QString& ETag() const { return FETag; }
    void SetETag(const QString& aValue) { FETag = aValue; }

    // Owned by the element; write its RawValue to change it.
    [[nodiscard]] TCacheControl& CacheControl() { return *FCacheControl; }
    [[nodiscard]] const TCacheControl& CacheControl() const { return *FCacheControl; }

    // "type/subtype" without parameters.
    [[nodiscard]] QString ContentType() const { return FContentType.AsString(); }
    // Takes the type before the first ";" and, of the parameters after it, the first "charset" as
    // CharSet. An empty text changes nothing.
    void SetContentType(const QString& aValue);
    [[nodiscard]] const QString& CharSet() const { return FCharSet; }
    // Trims the name and, when it is not empty, looks its number up in the character set table.
    void SetCharSet(const QString& aValue);
    // The number of CharSet in the character set table; 0xFFFF for none.
    [[nodiscard]] int32_t CharSetValue() const { return FCharSetValue; }

    [[nodiscard]] bool SaveToCache() const { return FSaveToCache; }
    void SetSaveToCache(bool aValue) { FSaveToCache = aValue; }
    [[nodiscard]] bool IsCacheCopy() const { return FIsCacheCopy; }
    void SetIsCacheCopy(bool aValue) { FIsCacheCopy = aValue; }

    // Replaces the raw data with a copy of aStream.
    [[nodiscard]] bool LoadFromStream(const QByteArray& aStream);
    // The raw data; false when there is none.
    [[nodiscard]] bool SaveToStream(QByteArray& aStream) const;
    // A copy of the raw data for the caller; false, with aDstBuffer untouched, for no data, empty
    // data and data of MaxBufferSize bytes or more.
    [[nodiscard]] bool CopyToBuffer(QByteArray& aDstBuffer) const;
    [[nodiscard]] int64_t StreamSize() const;

private:
    std::unique_ptr<TCacheControl> FCacheControl;
    TDateTime FLastModified = 0;
    TDateTime FExpires = 0;
    TDateTime FDate = 0;
    TDateTime FResponseTime = 0;
    TDateTime FRequestTime = 0;
    int64_t FAge = 0;
    QString FETag;
    QString FCharSet;
    int32_t FCharSetValue = 0xFFFF;
    uint32_t FID = 0;
    TURI FURI;
    TContentType FContentType;
    mutable TCriticalSectionWrapper RawDataStreamCS;
    QByteArray RawDataStream;
    bool FHasRawData = false;
    bool FIsCacheCopy = false;
    bool FSaveToCache = true;
};
