#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <tuple>

#include <QDateTime>
#include <QNetworkCookie>
#include <QObject>
#include <QPointer>
#include <QString>

class QWebEngineCookieStore;
class QWebEngineProfile;

namespace plat {

// One cookie as a visit reports it.
struct TCookie {
    QString name;
    QString value;
    QString domain;
    QString path;
    QDateTime creation;
    QDateTime last_access;
    QDateTime expires;
    bool secure = false;
    bool httponly = false;
    bool has_expires = false;
};

// The cookie manager of one request context (a profile), on Qt WebEngine's cookie store. Qt's store
// only tells of cookies as they are added and removed, so the manager keeps a copy of the store,
// filled once from it when the manager is made and kept current by those signals; a visit walks
// that copy. Qt has no creation or access times: a cookie's creation is the moment the manager
// first saw it in this run (a cookie set again is new), and its last access is the same. Qt
// WebEngine writes the store by itself and when the profile is released, so flushing has nothing
// more to ask. GUI thread only; visits and deletions report from the event loop, never inside the
// call that starts them.
class TCefCookieManager : public QObject {
    Q_OBJECT

public:
    // Per cookie: its place and the number of cookies in the visit; aDeleteCookie removes it from
    // the store. Answer false to end the visit.
    using TVisit =
        std::function<bool(const TCookie& aCookie, int32_t aCount, int32_t aTotal, bool& aDeleteCookie)>;
    // The visit has ended (also when it had no cookie to report).
    using TVisitEnded = std::function<void()>;
    using TDeleted = std::function<void(int32_t aNumDeleted)>;

    explicit TCefCookieManager(QWebEngineProfile* aProfile, QObject* aParent = nullptr);

    // False without a store.
    [[nodiscard]] bool VisitAllCookies(TVisit aVisit, TVisitEnded aEnded);
    // Every cookie of the store; aDeleted tells how many the copy held.
    [[nodiscard]] bool DeleteAllCookies(TDeleted aDeleted);
    // False without a store.
    [[nodiscard]] bool FlushStore();
    // The cookies known now.
    [[nodiscard]] int32_t Count() const { return static_cast<int32_t>(FCookies.size()); }

private:
    using TKey = std::tuple<QString, QString, QString>;
    struct TEntry {
        QNetworkCookie Cookie;
        QDateTime SeenAt;
    };

    [[nodiscard]] static TKey KeyOf(const QNetworkCookie& aCookie);
    [[nodiscard]] static TCookie ToCookie(const TEntry& aEntry);
    void Added(const QNetworkCookie& aCookie);
    void Removed(const QNetworkCookie& aCookie);

    QPointer<QWebEngineCookieStore> FStore;
    std::map<TKey, TEntry> FCookies;
};

} // namespace plat
