#include "platform/cef/CustomResourceRequestHandler.h"

#include <exception>

#include <QWebEngineUrlRequestInfo>

#include "platform/cef/RuntimeHelpers.h"

namespace plat {
namespace {

uint32_t TransitionOf(QWebEngineUrlRequestInfo::NavigationType aType) {
    switch (aType) {
    case QWebEngineUrlRequestInfo::NavigationTypeTyped:
        return TT_EXPLICIT;
    case QWebEngineUrlRequestInfo::NavigationTypeFormSubmitted:
        return TT_FORM_SUBMIT;
    case QWebEngineUrlRequestInfo::NavigationTypeBackForward:
        return TT_EXPLICIT | TT_FORWARD_BACK_FLAG;
    case QWebEngineUrlRequestInfo::NavigationTypeReload:
        return TT_RELOAD;
    case QWebEngineUrlRequestInfo::NavigationTypeRedirect:
        return TT_LINK | TT_SERVER_REDIRECT_FLAG;
    case QWebEngineUrlRequestInfo::NavigationTypeLink:
    case QWebEngineUrlRequestInfo::NavigationTypeOther:
        break;
    }
    return TT_LINK;
}

} // namespace

TCustomResourceRequestHandler::TCustomResourceRequestHandler(IChromiumEvents* aEvents, ICefBrowser aBrowser)
    : FEvents(aEvents), FBrowser(std::move(aBrowser)) {}

void TCustomResourceRequestHandler::RemoveReferences() {
    const std::lock_guard<std::mutex> lock(FLock);
    FEvents = nullptr;
}

void TCustomResourceRequestHandler::interceptRequest(QWebEngineUrlRequestInfo& aInfo) {
    const std::lock_guard<std::mutex> lock(FLock);
    if (FEvents == nullptr)
        return;
    const auto request = std::make_shared<TCefRequest>(
        aInfo.requestUrl().toString(QUrl::FullyEncoded), aInfo.requestMethod(),
        static_cast<TCefResourceType>(aInfo.resourceType()), TransitionOf(aInfo.navigationType()), false);
    request->SetFirstPartyForCookies(aInfo.firstPartyUrl().toString(QUrl::FullyEncoded));
    TCefReturnValue answer = TCefReturnValue::RV_CONTINUE;
    try {
        answer = FEvents->Internal_OnBeforeResourceLoad(FBrowser, nullptr, request, nullptr);
    } catch (const std::exception& error) {
        static_cast<void>(
            ReportCallbackException(QStringLiteral("TCustomResourceRequestHandler.OnBeforeResourceLoad"),
                                    QString::fromLocal8Bit(error.what())));
    } catch (...) {
        static_cast<void>(
            ReportCallbackException(QStringLiteral("TCustomResourceRequestHandler.OnBeforeResourceLoad"),
                                    QStringLiteral("unknown error")));
    }
    if (answer == TCefReturnValue::RV_CANCEL) {
        aInfo.block(true);
        return;
    }
    if (request->UrlChanged())
        aInfo.redirect(QUrl(request->GetUrl()));
    for (const auto& [name, value] : request->AddedHeaders())
        aInfo.setHttpHeader(name, value);
    if (request->ReferrerSet())
        aInfo.setHttpHeader(QByteArrayLiteral("Referer"), request->ReferrerUrl().toUtf8());
}

} // namespace plat
