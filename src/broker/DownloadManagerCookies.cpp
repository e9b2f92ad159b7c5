// The hub's cookie exchange with the fetch workers, and the certificates accepted in this run.
#include "broker/DownloadManager.h"

#include <utility>

#include <QString>
#include <QStringList>

#include "broker/CertificateInfoList.h"
#include "broker/SessionCookieList.h"
#include "core/CriticalSectionLock.h"
#include "core/URI.h"
#include "storage/BrowserCookie.h"
#include "storage/CookieList.h"
#include "storage/CookiesDBThread.h"
#include "storage/DatabaseMessages.h"

namespace {

// The shared road of both GetCookies forms; aPasses is the rule on cookies of other sites and
// aStored asks the cookie store for its matching cookies.
template <typename TPasses, typename TStored>
bool JoinCookies(const TSessionCookieList* aSession, const TURI& aURI, TPasses aPasses, TStored aStored,
                 QString& RsltCookies) {
    RsltCookies.clear();
    if (aSession == nullptr)
        return false;
    try {
        // The header is built while the session cookies are still guarded: the list only borrows them.
        return aSession->UseMatchingCookies(aURI, aPasses, [&](TCookieList& aCookies) {
            aStored(aCookies);
            aCookies.SortCookies();
            aCookies.GetCookieHeader(RsltCookies);
        });
    } catch (...) {
        return false;
    }
}

} // namespace

bool TDownloadManager::GetCookies(const TURI& aURI, const QStringList& aDocHosts, QString& RsltCookies) {
    return JoinCookies(
        FSessionCookieList.get(), aURI,
        [&](const TBrowserCookie& aCookie) { return Check3rdPtyDomain(aCookie.Domain(), aDocHosts); },
        [&](TCookieList& aList) {
            if (TCookiesDBThread* store = FCookiesDBThread.load())
                static_cast<void>(store->GetCookies(aURI, aDocHosts, aList));
        },
        RsltCookies);
}

bool TDownloadManager::GetCookies(const TURI& aURI, const QString& aDocHost, QString& RsltCookies) {
    return JoinCookies(
        FSessionCookieList.get(), aURI,
        [&](const TBrowserCookie& aCookie) { return Check3rdPtyDomain(aCookie.Domain(), aDocHost); },
        [&](TCookieList& aList) {
            if (TCookiesDBThread* store = FCookiesDBThread.load())
                static_cast<void>(store->GetCookies(aURI, aDocHost, aList));
        },
        RsltCookies);
}

void TDownloadManager::StoreCookie(std::unique_ptr<TBrowserCookie> aCookie) {
    if (!aCookie)
        return;
    const int32_t lifetime = MaxCookieLifetime();
    TCookiesDBThread* store = FCookiesDBThread.load();
    if (aCookie->Persistent() && lifetime > 0 && store != nullptr) {
        aCookie->CheckMaxLifetime(lifetime);
        // The newer cookie wins: a session copy of it must not go on being sent, which matters
        // most when the server deletes the cookie by sending it with a past expiry.
        if (FSessionCookieList)
            static_cast<void>(FSessionCookieList->RemoveSessionCookie(*aCookie));
        store->StoreCookie(*aCookie);
        return;
    }
    // Likewise a stored twin of a cookie now kept in memory must not be sent beside it.
    if (store != nullptr)
        store->DeleteCookie(*aCookie);
    if (FSessionCookieList)
        FSessionCookieList->AddSessionCookie(std::move(aCookie));
}

bool TDownloadManager::GetAllCookies(plat::HWND aFormHandle) {
    return PostToThread(ThreadID(THubThread::htCookiesStore), DBM_SELECT_ALL_COOKIES,
                        static_cast<plat::WPARAM>(aFormHandle), 0);
}

bool TDownloadManager::CopyCookieResults(TFastList<TBrowserCookie>& aCookieList) {
    TCookiesDBThread* store = FCookiesDBThread.load();
    return store != nullptr && store->CopyResults(aCookieList);
}

int32_t TDownloadManager::MaxCookieLifetime() const {
    return FSettings.MaxCookieLifetime();
}

void TDownloadManager::SetMaxCookieLifetime(int32_t aValue) {
    FSettings.SetMaxCookieLifetime(aValue);
}

bool TDownloadManager::Cert_CheckVerified(const plat::TCertificateCheck& aCheck) {
    const TCriticalSectionLock lock(CertificateInfoListCS);
    return lock.Owned() && FCertificateInfoList && FCertificateInfoList->ItemExists(aCheck);
}

bool TDownloadManager::Cert_SetVerified(const plat::TCertificateCheck& aCheck) {
    const TCriticalSectionLock lock(CertificateInfoListCS);
    return lock.Owned() && FCertificateInfoList && FCertificateInfoList->AddItem(aCheck);
}
