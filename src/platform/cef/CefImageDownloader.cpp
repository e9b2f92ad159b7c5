/*
 * Fetches an image by URL, decodes it, shrinks it if asked and hands it to the caller's function.
 * Refusal, network error and undecodable data all end in that same call, with a null image.
 */
#include "platform/cef/CefImageDownloader.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace plat {

void TCefImageDownloader::Download(const QString& aImageUrl, uint32_t aMaxImageSize, bool aBypassCache,
                                   TDone aDone) {
    const QUrl url(aImageUrl);
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
                           scheme != QLatin1String("data"))) {
        QTimer::singleShot(0, this, [aImageUrl, aDone] { aDone(aImageUrl, 0, QImage()); });
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (aBypassCache)
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply* reply = FNetwork.get(request);
    reply->setParent(this);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 aReceived, qint64) {
        // Aborting still emits finished, with an error set, so aDone is called for an oversized
        // body too.
        if (aReceived > MaxImageBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [reply, aImageUrl, aMaxImageSize, aDone] {
        reply->deleteLater();
        const int32_t status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        QImage image;
        if (reply->error() == QNetworkReply::NoError) {
            const QByteArray body = reply->readAll();
            // The limit is inclusive: a body of exactly MaxImageBytes is still decoded.
            if (body.size() <= MaxImageBytes)
                image = QImage::fromData(body);
        }
        // Clamped so that a huge limit cannot turn negative in the cast and switch the scaling
        // off. With 32, an image of 64 by 48 becomes 32 by 24.
        const int maxSide = static_cast<int>(std::min<uint32_t>(aMaxImageSize, INT32_MAX));
        if (maxSide > 0 && (image.width() > maxSide || image.height() > maxSide))
            image = image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        aDone(aImageUrl, status, image);
    });
}

} // namespace plat
