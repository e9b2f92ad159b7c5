#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <vector>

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
// WebEngine writes the store by itself and when the profile is released, but a deletion travels to
// the store on its own time and tells nothing when it has arrived: a flush waits until the store has
// reported every deletion asked through this manager as done (or FlushLimitMs has passed), so that
// a profile released right after it still writes them. GUI thread only; visits, deletions and
// flushes report from the event loop, never inside the call that starts them.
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
    using TFlushed = std::function<void()>;

    // The longest a flush waits for the store to report deletions: one that never arrives (the
    // cookie was gone already) must not hold the caller for ever.
    static constexpr int FlushLimitMs = 10000;

    explicit TCefCookieManager(QWebEngineProfile* aProfile, QObject* aParent = nullptr);

    // False without a store.
    [[nodiscard]] bool VisitAllCookies(TVisit aVisit, TVisitEnded aEnded);
    // Every cookie of the store; aDeleted tells how many the copy held.
    [[nodiscard]] bool DeleteAllCookies(TDeleted aDeleted);
    // False without a store; else aFlushed (when given) follows once the deletions asked so far are
    // in the store.
    [[nodiscard]] bool FlushStore(TFlushed aFlushed = {});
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
    // Asks the store to delete aCookie and waits for its report before a flush ends.
    void Delete(const QNetworkCookie& aCookie);
    // Ends the flushes waiting once no deletion is outstanding, or at once with aGiveUp.
    void EndFlushes(bool aGiveUp);

    QPointer<QWebEngineCookieStore> FStore;
    std::map<TKey, TEntry> FCookies;
    // Deletions asked of the store that it has not reported yet.
    std::set<TKey> FOutstandingDeletions;
    std::vector<TFlushed> FWaitingFlushes;
};

} // namespace plat
