/*
 * Mirrors Qt's cookie store in FCookies and serves visits, deletions and flushes from that copy.
 * The store's signals lead to Added and Removed, which alone change the copy; a deletion is only
 * asked of the store and leaves the copy when the store reports it. Keys in FOutstandingDeletions
 * mark deletions still to be reported, and callbacks in FWaitingFlushes are held until that set is
 * empty or the time limit has passed.
 */
#include "platform/cef/CefCookieManager.h"

#include <memory>
#include <utility>
#include <vector>

#include <QMetaObject>
#include <QTimer>
#include <QUrl>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

#include "platform/base/SwallowedError.h"
#include "platform/cef/CefLog.h"

namespace plat {

namespace {

// The address a cookie belongs to, for a store that wants one with the cookie.
QUrl OriginOf(const QNetworkCookie& aCookie) {
    // Leading dots mark a domain cookie and can't be part of a host: a secure cookie of .shop.test
    // without a path gives scheme https, host shop.test and path "/".
    QString host = aCookie.domain();
    while (host.startsWith(QLatin1Char('.')))
        host.remove(0, 1);
    QUrl url;
    url.setScheme(aCookie.isSecure() ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(host);
    url.setPath(aCookie.path().isEmpty() ? QStringLiteral("/") : aCookie.path());
    return url;
}

} // namespace

TCefCookieManager::TCefCookieManager(QWebEngineProfile* aProfile, QObject* aParent) : QObject(aParent) {
    if (aProfile == nullptr)
        return;
    FStore = aProfile->cookieStore();
    if (FStore == nullptr)
        return;
    // Connect before loading, since the store hands over its existing cookies through cookieAdded
    // too.
    connect(FStore, &QWebEngineCookieStore::cookieAdded, this, &TCefCookieManager::Added);
    connect(FStore, &QWebEngineCookieStore::cookieRemoved, this, &TCefCookieManager::Removed);
    FStore->loadAllCookies();
}

// Name, domain and path identify a cookie; its value and flags do not, so a changed cookie
// replaces its old entry. The domain keeps its leading dot, so .shop.test and shop.test are
// separate keys.
TCefCookieManager::TKey TCefCookieManager::KeyOf(const QNetworkCookie& aCookie) {
    return {QString::fromUtf8(aCookie.name()), aCookie.domain(), aCookie.path()};
}

TCookie TCefCookieManager::ToCookie(const TEntry& aEntry) {
    const QNetworkCookie& c = aEntry.Cookie;
    TCookie cookie;
    cookie.name = QString::fromUtf8(c.name());
    cookie.value = QString::fromUtf8(c.value());
    cookie.domain = c.domain();
    cookie.path = c.path();
    cookie.creation = aEntry.SeenAt;
    cookie.last_access = aEntry.SeenAt;
    // A session cookie has no expiry date, so expires stays invalid and has_expires tells the two
    // apart.
    cookie.has_expires = !c.isSessionCookie();
    if (cookie.has_expires)
        cookie.expires = c.expirationDate().toUTC();
    cookie.secure = c.isSecure();
    cookie.httponly = c.isHttpOnly();
    return cookie;
}

void TCefCookieManager::Added(const QNetworkCookie& aCookie) {
    FCookies[KeyOf(aCookie)] = TEntry {aCookie, QDateTime::currentDateTimeUtc()};
}

void TCefCookieManager::Removed(const QNetworkCookie& aCookie) {
    const TKey key = KeyOf(aCookie);
    FCookies.erase(key);
    // Removals nobody asked for here also arrive; only one that settles an outstanding deletion
    // can end a flush.
    if (FOutstandingDeletions.erase(key) > 0)
        EndFlushes(false);
}

void TCefCookieManager::Delete(const QNetworkCookie& aCookie) {
    if (FStore == nullptr)
        return;
    // A cookie the store no longer holds brings no report.
    if (const TKey key = KeyOf(aCookie); FCookies.contains(key))
        FOutstandingDeletions.insert(key);
    // The key is noted before the store is asked, so that its report finds the key however soon it
    // comes.
    FStore->deleteCookie(aCookie, OriginOf(aCookie));
}

void TCefCookieManager::EndFlushes(bool aGiveUp) {
    if (aGiveUp)
        FOutstandingDeletions.clear();
    if (!FOutstandingDeletions.empty())
        return;
    std::vector<TFlushed> flushes;
    // The list is emptied before the callbacks run, so one that calls FlushStore again adds to a
    // fresh list and not to the one being walked.
    flushes.swap(FWaitingFlushes);
    for (const TFlushed& flushed : flushes) {
        // Caught for each callback, so that one that throws does not keep the others from being
        // told.
        try {
            flushed();
        } catch (...) {
            LogSwallowedError(lcPlatformCef());
        }
    }
}

bool TCefCookieManager::VisitAllCookies(TVisit aVisit, TVisitEnded aEnded) {
    if (FStore == nullptr || !aVisit)
        return false;
    // The visit walks a copy taken now, because deletions and store signals may change FCookies
    // while it runs. Cookies added before it starts are not in it.
    auto snapshot = std::make_shared<std::vector<TEntry>>();
    snapshot->reserve(FCookies.size());
    for (const auto& [key, entry] : FCookies)
        snapshot->push_back(entry);
    return QMetaObject::invokeMethod(
        this,
        [this, snapshot, visit = std::move(aVisit), ended = std::move(aEnded)] {
            try {
                const auto total = static_cast<int32_t>(snapshot->size());
                for (int32_t i = 0; i < total; ++i) {
                    const TEntry& entry = snapshot->at(static_cast<size_t>(i));
                    bool deleteCookie = false;
                    const bool goOn = visit(ToCookie(entry), i, total, deleteCookie);
                    // Done before goOn is looked at, so a visitor can delete a cookie and end the
                    // visit with the same answer.
                    if (deleteCookie)
                        Delete(entry.Cookie);
                    if (!goOn)
                        break;
                }
            } catch (...) {
                LogSwallowedError(lcPlatformCef());
            }
            // Reached after a full walk, an early stop or a visitor that threw, so the caller
            // learns of the end in each case.
            if (ended)
                ended();
        },
        Qt::QueuedConnection);
}

bool TCefCookieManager::DeleteAllCookies(TDeleted aDeleted) {
    if (FStore == nullptr)
        return false;
    // Counted now, since the copy shrinks as the store reports the removals.
    const auto count = static_cast<int32_t>(FCookies.size());
    for (const auto& [key, entry] : FCookies)
        FOutstandingDeletions.insert(key);
    FStore->deleteAllCookies();
    // This report does not wait for the store to finish; a caller that needs that follows up with
    // FlushStore.
    return QMetaObject::invokeMethod(
        this,
        [count, deleted = std::move(aDeleted)] {
            if (deleted)
                deleted(count);
        },
        Qt::QueuedConnection);
}

bool TCefCookieManager::FlushStore(TFlushed aFlushed) {
    if (FStore == nullptr)
        return false;
    // Without a callback there is nobody to tell, so nothing is queued.
    if (!aFlushed)
        return true;
    // Three things can end this flush: the queued check below if nothing is outstanding, the
    // report of the last deletion, or the timer. With two deletions outstanding the first report
    // leaves one key and the second ends the flush.
    FWaitingFlushes.push_back(std::move(aFlushed));
    QTimer::singleShot(FlushLimitMs, this, [this] { EndFlushes(true); });
    // Reported from the event loop even when nothing is outstanding.
    return QMetaObject::invokeMethod(
        this, [this] { EndFlushes(false); }, Qt::QueuedConnection);
}

} // namespace plat
