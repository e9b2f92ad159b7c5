#pragma once

#include <cstdint>

#include <QByteArray>
#include <QString>

// An inline data address, "data:" [media type] [";base64"] "," payload, decoded. The payload may be
// percent-encoded in either form; a fragment is not part of it. Decoding stops with an error when the
// payload would exceed the size cap.
class TDataURI {
public:
    // 32 MiB: far beyond any inline image or page, far below what would strain memory.
    static constexpr int64_t DefaultMaxSize = int64_t {32} * 1024 * 1024;

    explicit TDataURI(int64_t aMaxSize = DefaultMaxSize) : FMaxSize(aMaxSize) {}

    // Parses aURI; false (with Error set, and nothing decoded) when it is not a data address, its
    // base64 is malformed or its payload is over the cap.
    [[nodiscard]] bool SetURI(const QString& aURI);

    // The media type with its parameters as given, or "text/plain;charset=US-ASCII" when none is.
    [[nodiscard]] const QString& ContentType() const { return FContentType; }
    [[nodiscard]] bool Base64Enc() const { return FBase64Enc; }
    [[nodiscard]] const QByteArray& Data() const { return FData; }
    [[nodiscard]] const QString& Error() const { return FError; }

private:
    int64_t FMaxSize = DefaultMaxSize;
    QString FContentType;
    bool FBase64Enc = false;
    QByteArray FData;
    QString FError;
};
