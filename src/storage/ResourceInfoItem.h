#pragma once

#include <cstdint>

#include <QByteArray>
#include <QString>

#include "core/text/DateTime.h"

class TResourceElement;

// One row waiting in the cache's write queue: what the cache keeps of a resource element.
class TResourceInfoItem {
public:
    // Copies the caching data, the address and its hash; no data yet.
    explicit TResourceInfoItem(const TResourceElement& aResourceElement);

    // Takes the whole stream as the row's data.
    void CopyStream(const QByteArray& aStream) { FBuffer = aStream; }

    [[nodiscard]] TDateTime LastModified() const { return FLastModified; }
    [[nodiscard]] TDateTime Expires() const { return FExpires; }
    [[nodiscard]] TDateTime Date() const { return FDate; }
    [[nodiscard]] TDateTime ResponseTime() const { return FResponseTime; }
    [[nodiscard]] TDateTime RequestTime() const { return FRequestTime; }
    [[nodiscard]] int64_t Age() const { return FAge; }
    [[nodiscard]] const QString& ETag() const { return FETag; }
    // The Cache-Control header text.
    [[nodiscard]] const QString& CacheControl() const { return FCacheControl; }
    [[nodiscard]] const QString& CharSet() const { return FCharSet; }
    [[nodiscard]] const QString& ContentType() const { return FContentType; }
    [[nodiscard]] const QByteArray& Buffer() const { return FBuffer; }
    [[nodiscard]] int64_t BufferLength() const { return FBuffer.size(); }
    [[nodiscard]] uint64_t Hash() const { return FHash; }
    // The address text the hash was made from, kept so that a look-up can tell two addresses with
    // one hash apart.
    [[nodiscard]] const QString& URI() const { return FURI; }

private:
    TDateTime FLastModified = 0;
    TDateTime FExpires = 0;
    TDateTime FDate = 0;
    TDateTime FResponseTime = 0;
    TDateTime FRequestTime = 0;
    int64_t FAge = 0;
    QString FETag;
    QString FCacheControl;
    QString FCharSet;
    QString FContentType;
    QByteArray FBuffer;
    uint64_t FHash = 0;
    QString FURI;
};
