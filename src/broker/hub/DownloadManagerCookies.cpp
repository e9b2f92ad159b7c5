// The hub's cookie exchange with the fetch workers, and the certificates accepted in this run.
#include "broker/hub/DownloadManager.h"

#include <utility>

#include <QString>
#include <QStringList>

#include "storage/BrowserCookie.h"

bool TDownloadManager::GetCookies(const TURI& aURI, const QStringList& aDocHosts, QString& RsltCookies) {
    return FCookies.GetCookies(aURI, aDocHosts, RsltCookies);
}

bool TDownloadManager::GetCookies(const TURI& aURI, const QString& aDocHost, QString& RsltCookies) {
    return FCookies.GetCookies(aURI, aDocHost, RsltCookies);
}

void TDownloadManager::StoreCookie(std::unique_ptr<TBrowserCookie> aCookie) {
    FCookies.StoreCookie(std::move(aCookie));
}

bool TDownloadManager::GetAllCookies(plat::HWND aFormHandle) {
    return FStoreRequests.CookiesSelectAll(aFormHandle);
}

bool TDownloadManager::CopyCookieResults(TFastList<TBrowserCookie>& aCookieList) {
    return FCookies.CopyCookieResults(aCookieList);
}

int32_t TDownloadManager::MaxCookieLifetime() const {
    return FSettings.MaxCookieLifetime();
}

void TDownloadManager::SetMaxCookieLifetime(int32_t aValue) {
    FSettings.SetMaxCookieLifetime(aValue);
}

bool TDownloadManager::Cert_CheckVerified(const plat::TCertificateCheck& aCheck) {
    return FCertificates.CheckVerified(aCheck);
}

bool TDownloadManager::Cert_SetVerified(const plat::TCertificateCheck& aCheck) {
    return FCertificates.SetVerified(aCheck);
}
