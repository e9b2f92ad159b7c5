#include "broker/cookies/HubCookies.h"

#include <utility>

#include <QString>
#include <QStringList>

#include "broker/hub/BrokerLog.h"
#include "broker/settings/HubSettings.h"
#include "core/URI.h"
#include "core/text/TextHelpers.h"
#include "platform/base/SwallowedError.h"
#include "storage/BrowserCookie.h"
#include "storage/CookieList.h"
#include "storage/CookiesDBThread.h"

namespace {

// The shared road of both GetCookies forms; aPasses is the rule on cookies of other sites and
// aStored asks the cookie store for its matching cookies.
template <typename TPasses, typename TStored>
bool JoinCookies(const TSessionCookieList& aSession, const TURI& aURI, TPasses aPasses, TStored aStored,
                 QString& RsltCookies) {
    RsltCookies.clear();
    // The header is built while the session cookies are still guarded: the list only borrows them.
    return aSession.UseMatchingCookies(aURI, aPasses, [&](TCookieList& aCookies) {
        aStored(aCookies);
        aCookies.SortCookies();
        aCookies.GetCookieHeader(RsltCookies);
    });
}

} // namespace

THubCookies::THubCookies(const THubSettings& aSettings) : FSettings(aSettings) {}

bool THubCookies::Check3rdPtyDomain(const QString& aCookieHost, const QStringList& aDocHosts) const {
    if (FSettings.Allow3rdPtyCookies())
        return true;
    for (auto host = aDocHosts.crbegin(); host != aDocHosts.crend(); ++host) {
        if (host->compare(aCookieHost, Qt::CaseInsensitive) == 0 || IsSubdomainOf(aCookieHost, *host))
            return true;
    }
    return false;
}

bool THubCookies::GetCookies(const TURI& aURI, const QStringList& aDocHosts, QString& RsltCookies) {
    return JoinCookies(
        FSessionCookies, aURI,
        [&](const TBrowserCookie& aCookie) { return Check3rdPtyDomain(aCookie.Domain(), aDocHosts); },
        [&](TCookieList& aList) {
            if (TCookiesDBThread* store = FStore.load())
                static_cast<void>(store->GetCookies(aURI, aDocHosts, aList));
        },
        RsltCookies);
}

bool THubCookies::GetCookies(const TURI& aURI, const QString& aDocHost, QString& RsltCookies) {
    return JoinCookies(
        FSessionCookies, aURI,
        [&](const TBrowserCookie& aCookie) {
            return Check3rdPtyDomain(aCookie.Domain(), QStringList {aDocHost});
        },
        [&](TCookieList& aList) {
            if (TCookiesDBThread* store = FStore.load())
                static_cast<void>(store->GetCookies(aURI, aDocHost, aList));
        },
        RsltCookies);
}

void THubCookies::StoreCookie(std::unique_ptr<TBrowserCookie> aCookie) {
    if (!aCookie)
        return;
    const int32_t lifetime = FSettings.MaxCookieLifetime();
    TCookiesDBThread* store = FStore.load();
    if (aCookie->Persistent() && lifetime > 0 && store != nullptr) {
        aCookie->CheckMaxLifetime(lifetime);
        // The newer cookie wins: a session copy of it must not go on being sent, which matters
        // most when the server deletes the cookie by sending it with a past expiry.
        static_cast<void>(FSessionCookies.RemoveSessionCookie(*aCookie));
        store->StoreCookie(*aCookie);
        return;
    }
    // Likewise a stored twin of a cookie now kept in memory must not be sent beside it.
    if (store != nullptr)
        store->DeleteCookie(*aCookie);
    FSessionCookies.AddSessionCookie(std::move(aCookie));
}

bool THubCookies::CopyCookieResults(TFastList<TBrowserCookie>& aCookieList) {
    TCookiesDBThread* store = FStore.load();
    return store != nullptr && store->CopyResults(aCookieList);
}

void THubCookies::SetStore(TCookiesDBThread* aStore) {
    FStore = aStore;
}

const TPublicSuffixCheck* THubCookies::PublicSuffixes() const {
    // Read once, by whichever worker first needs it; later readers only read.
    std::call_once(FPublicSuffixesLoaded,
                   [this] { FHavePublicSuffixes = FPublicSuffixes.Load(FPublicSuffixFolder); });
    return FHavePublicSuffixes ? &FPublicSuffixes : nullptr;
}
