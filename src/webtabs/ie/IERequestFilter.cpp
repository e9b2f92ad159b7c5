/*
 * Holds the two decisions made for each request of a page: whether it is refused, and whether a
 * request that goes on gets the do-not-track header. The refusal depends only on the arguments of
 * Blocks, so it can be worked out without a live request.
 */
#include "webtabs/ie/IERequestFilter.h"

#include <QUrl>

TIERequestFilter::TIERequestFilter(QObject* aParent) : QWebEngineUrlRequestInterceptor(aParent) {}

bool TIERequestFilter::Blocks(const TIEEngineSettings& aSettings,
                              QWebEngineUrlRequestInfo::ResourceType aType, const QString& aScheme) {
    using TInfo = QWebEngineUrlRequestInfo;
    // Only network schemes are refused, so "data" or "file" goes on to the checks below.
    if (aSettings.BlockNetwork) {
        const QString scheme = aScheme.toLower();
        if (scheme == u"http" || scheme == u"https" || scheme == u"ftp" || scheme == u"ws" ||
            scheme == u"wss")
            return true;
    }
    if (aSettings.BlockMedia && aType == TInfo::ResourceTypeMedia)
        return true;
    return aSettings.BlockFrames && aType == TInfo::ResourceTypeSubFrame;
}

void TIERequestFilter::interceptRequest(QWebEngineUrlRequestInfo& aInfo) {
    if (Blocks(FSettings, aInfo.resourceType(), aInfo.requestUrl().scheme())) {
        aInfo.block(true);
        return;
    }
    if (FDoNotTrack)
        aInfo.setHttpHeader(QByteArrayLiteral("DNT"), QByteArrayLiteral("1"));
}
