#include "storage/FakeBrowserHub.h"

bool TFakeBrowserHub::Check3rdPtyDomain(const QString& aCookieHost, const QStringList& aDocHosts) {
    const std::lock_guard guard(FLock);
    return !aDocHosts.isEmpty() && !FRefused.contains(aCookieHost, Qt::CaseInsensitive);
}

bool TFakeBrowserHub::Check3rdPtyDomain(const QString& aCookieHost, const QString& aDocHost) {
    return Check3rdPtyDomain(aCookieHost, QStringList {aDocHost});
}

void TFakeBrowserHub::RefuseCookieDomain(const QString& aDomain) {
    const std::lock_guard guard(FLock);
    FRefused.append(aDomain);
}
