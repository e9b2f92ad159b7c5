#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <shared_mutex>

#include <QString>
#include <QUrl>

#include "platform/cef/CefRequestFilter.h"

class QWebEngineProfile;
class THubAccess;

// What the hub's lists decide for a request or a cookie of the Chromium browsers.
struct TCEFRequestVerdicts {
    // An http or https request the ad blocker refuses: the hub's CheckAdBlocker says no.
    [[nodiscard]] static bool BlocksRequest(const QUrl& aUrl, bool aAdBlockerLetsThrough);
    // The cookie-blocker mode: 0 allows every cookie, 1 refuses those of a listed domain (or its
    // sub-domains), 2 (and anything above) refuses all.
    [[nodiscard]] static bool AllowsCookie(int32_t aCookieBlockerStatus, bool aOriginListed);
};

// The request rules of the program's Chromium profiles over the hub: the ad blocker cancels the
// requests of listed hosts, the cookie blocker keeps the cookies of listed domains (or all) out of
// the cookie store and away from requests, and the Do-Not-Track setting adds "DNT: 1" to every
// request. Asked on Qt WebEngine's threads: each answer holds a shared lock only while it reads the
// hub's lists, and Detach waits for those before the hub may go. Any thread.
class TCEFRequestRules final : public plat::TCefRequestPolicy {
public:
    TCEFRequestRules() = default;

    // The one the program's profiles share.
    [[nodiscard]] static const std::shared_ptr<TCEFRequestRules>& Program();
    // Installs the program's rules on aProfile (once). GUI thread.
    static void SetUpProfile(QWebEngineProfile& aProfile);

    void Attach(THubAccess* aHub);
    // Waits for answers in progress; afterwards every request goes ahead and every cookie is kept.
    void Detach();
    void SetDoNotTrack(bool aValue) { FDoNotTrack = aValue; }
    [[nodiscard]] bool DoNotTrack() const { return FDoNotTrack; }

    [[nodiscard]] TAnswer RequestVerdict(const QUrl& aUrl, const QUrl& aFirstParty) override;
    [[nodiscard]] bool AllowCookie(const QUrl& aOrigin, const QUrl& aFirstParty, bool aThirdParty) override;

private:
    std::shared_mutex FLock;
    THubAccess* FHub {nullptr};
    std::atomic<bool> FDoNotTrack {false};
};
