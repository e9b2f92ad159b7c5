#pragma once

#include <cstdint>
#include <functional>

#include <QImage>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>

namespace plat {

// Downloads images for a browser component (a page's icon, an image the program shows). Qt
// WebEngine offers no download into memory through a profile, so the image comes through a
// network access manager of its own: no cookies or log-ins of the browser go with it, only http,
// https and data addresses are fetched, TLS is verified, and a body beyond MaxImageBytes is dropped.
// GUI thread only; answers that are still on their way when it goes are never given.
class TCefImageDownloader final : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 MaxImageBytes = 16 * 1024 * 1024;

    // aImageUrl, the HTTP status (0 without one) and the image, null when the download or the
    // decoding failed.
    using TDone = std::function<void(const QString&, int32_t, const QImage&)>;

    using QObject::QObject;

    // An image larger than aMaxImageSize pixels on a side is scaled down to it (0 keeps its size).
    // aDone comes from the event loop, also for an address refused at once.
    void Download(const QString& aImageUrl, uint32_t aMaxImageSize, bool aBypassCache, TDone aDone);

private:
    QNetworkAccessManager FNetwork;
};

} // namespace plat
