#pragma once

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QPointer>
#include <QUrl>
#include <QWebEngineCookieStore>
#include <QWebEngineUrlRequestInterceptor>

class QWebEnginePage;
class QWebEngineProfile;

namespace plat {

// What the program decides for the requests and cookies of a profile. Qt WebEngine asks on a
// thread of its own: an answer comes quickly, holds no lock long and touches no widget.
class TCefRequestPolicy {
public:
    using THeaders = std::vector<std::pair<QByteArray, QByteArray>>;

    struct TAnswer {
        bool Block = false;
        // Headers the request gets, each replacing one of that name.
        THeaders Headers;
    };

    TCefRequestPolicy(const TCefRequestPolicy&) = delete;
    TCefRequestPolicy& operator=(const TCefRequestPolicy&) = delete;
    virtual ~TCefRequestPolicy() = default;

    [[nodiscard]] virtual TAnswer RequestVerdict(const QUrl& aUrl, const QUrl& aFirstParty) = 0;
    // Whether the cookies of aOrigin may be read or stored.
    [[nodiscard]] virtual bool AllowCookie(const QUrl& aOrigin, const QUrl& aFirstParty,
                                           bool aThirdParty) = 0;

protected:
    TCefRequestPolicy() = default;
};

// The request interceptor and cookie filter of one profile, over the policy in force: every
// request of the profile's pages (and of the pages' workers) passes it. Without a policy everything
// goes ahead. The profile owns the filter; the policy may be replaced at any time, and a request
// already being judged keeps the one it started with.
//
// A page's own rule is run here too, after the policy, never as the page's interceptor: Qt
// WebEngine 6.4 skips a page's interceptor for every request the profile's has changed, and the
// policy changes each one while Do-Not-Track is on. Its requests carry no page, only the address of
// the top-level document they serve (firstPartyUrl), so a request is the first page's whose
// requested or shown address that is; pages showing the same address share their rules.
class TCefRequestFilter final : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT

public:
    // The filter of aProfile, installed by the first call. GUI thread.
    [[nodiscard]] static TCefRequestFilter& Install(QWebEngineProfile& aProfile);
    // The filter installed on aProfile, null for none.
    [[nodiscard]] static TCefRequestFilter* Of(const QWebEngineProfile& aProfile);

    void SetPolicy(std::shared_ptr<TCefRequestPolicy> aPolicy);
    [[nodiscard]] std::shared_ptr<TCefRequestPolicy> Policy() const { return FSlot->Get(); }

    // aRule judges the requests of aPage from now on, until either goes or RemovePageRule. Neither
    // is owned. GUI thread, as Qt WebEngine 6 calls the interceptors.
    void AddPageRule(QWebEnginePage& aPage, QWebEngineUrlRequestInterceptor& aRule);
    void RemovePageRule(const QWebEngineUrlRequestInterceptor& aRule);

    // A fetch of the program's own through the profile sends aHeaders, over the policy's: the next
    // request for exactly aUrl takes them, once. Qt WebEngine 6.4 lets a page's fetch and download
    // carry no headers of the program's choice, and tells the interceptor nothing of which one a
    // request is, so a page's own request for that address in the same moment could take them
    // instead. The answer names them for RemoveRequestHeaders, which drops them if still unused.
    // GUI thread.
    [[nodiscard]] uint64_t AddRequestHeaders(const QUrl& aUrl, TCefRequestPolicy::THeaders aHeaders);
    void RemoveRequestHeaders(uint64_t aToken);

    void interceptRequest(QWebEngineUrlRequestInfo& aInfo) override;

private:
    struct TPageRule {
        QPointer<QWebEnginePage> Page;
        QPointer<QWebEngineUrlRequestInterceptor> Rule;
    };

    // Shared with the cookie store's filter, which may outlive this object by a call in progress.
    class TSlot {
    public:
        [[nodiscard]] std::shared_ptr<TCefRequestPolicy> Get() const {
            const std::lock_guard<std::mutex> lock(FLock);
            return FPolicy;
        }
        void Set(std::shared_ptr<TCefRequestPolicy> aPolicy) {
            const std::lock_guard<std::mutex> lock(FLock);
            FPolicy = std::move(aPolicy);
        }

    private:
        mutable std::mutex FLock;
        std::shared_ptr<TCefRequestPolicy> FPolicy;
    };

    explicit TCefRequestFilter(QWebEngineProfile& aProfile);
    [[nodiscard]] static bool FilterCookie(const TSlot& aSlot,
                                           const QWebEngineCookieStore::FilterRequest& aRequest);

    [[nodiscard]] QWebEngineUrlRequestInterceptor* PageRuleFor(const QUrl& aFirstParty);

    struct TRequestHeaders {
        uint64_t Token;
        QUrl Url;
        TCefRequestPolicy::THeaders Headers;
    };

    std::shared_ptr<TSlot> FSlot = std::make_shared<TSlot>();
    std::vector<TPageRule> FPageRules;
    std::vector<TRequestHeaders> FRequestHeaders;
    uint64_t FLastToken = 0;
};

} // namespace plat
