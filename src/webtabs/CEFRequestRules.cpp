/*
 * Decides for the engine whether a request is blocked and whether a cookie is allowed, from the
 * hub's lists and settings. One shared rules object serves the profiles set up here. Answers hold
 * FLock shared while they use the hub, so they can run side by side, and Attach takes it
 * exclusively to swap the pointer.
 */
#include "webtabs/CEFRequestRules.h"

#include <mutex>
#include <optional>
#include <variant>

#include <QWebEngineProfile>

#include "broker/addresses/HostListAccess.h"
#include "broker/hub/HubAccess.h"
#include "broker/settings/HubSettings.h"

// Other schemes, such as data: or blob:, pass even when the ad blocker says no.
bool TCEFRequestVerdicts::BlocksRequest(const QUrl& aUrl, bool aAdBlockerLetsThrough) {
    const QString scheme = aUrl.scheme().toLower();
    return !aAdBlockerLetsThrough && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool TCEFRequestVerdicts::AllowsCookie(int32_t aCookieBlockerStatus, bool aOriginListed) {
    if (aCookieBlockerStatus <= 0)
        return true;
    if (aCookieBlockerStatus == 1)
        return !aOriginListed;
    return false;
}

const std::shared_ptr<TCEFRequestRules>& TCEFRequestRules::Program() {
    static const std::shared_ptr<TCEFRequestRules> rules = std::make_shared<TCEFRequestRules>();
    return rules;
}

void TCEFRequestRules::SetUpProfile(QWebEngineProfile& aProfile) {
    plat::TCefRequestFilter& filter = plat::TCefRequestFilter::Install(aProfile);
    // Setup runs again whenever a private context is handed out, so a policy already in place is
    // left alone.
    if (filter.Policy() != Program())
        filter.SetPolicy(Program());
}

void TCEFRequestRules::Attach(THubAccess* aHub) {
    // Calling this from within an answer would deadlock, as that thread already holds the lock
    // shared.
    const std::unique_lock<std::shared_mutex> lock(FLock);
    FHub = aHub;
}

void TCEFRequestRules::Detach() {
    Attach(nullptr);
}

plat::TCefRequestPolicy::TAnswer TCEFRequestRules::RequestVerdict(const QUrl& aUrl,
                                                                  const QUrl& /*aFirstParty*/) {
    TAnswer answer;
    {
        const std::shared_lock<std::shared_mutex> lock(FLock);
        if (FHub != nullptr)
            answer.Block = TCEFRequestVerdicts::BlocksRequest(
                aUrl, FHub->HostLists().CheckAdBlocker(aUrl.toString(QUrl::FullyEncoded)));
    }
    // FDoNotTrack is atomic and is read after the lock is released; a blocked request gets no
    // header.
    if (!answer.Block && FDoNotTrack)
        answer.Headers.emplace_back(QByteArrayLiteral("DNT"), QByteArrayLiteral("1"));
    return answer;
}

bool TCEFRequestRules::AllowCookie(const QUrl& aOrigin, const QUrl& /*aFirstParty*/, bool /*aThirdParty*/) {
    const std::shared_lock<std::shared_mutex> lock(FLock);
    if (FHub == nullptr)
        return true;
    const std::optional<TSettingValue> value = FHub->Settings().Value(u"CookieBlockerStatus");
    // A missing setting, or one that is not an int32_t, counts as 0 and allows the cookie. The
    // list is asked in mode 1 only, where an empty host counts as not listed.
    const int32_t status = value && std::holds_alternative<int32_t>(*value) ? std::get<int32_t>(*value) : 0;
    const QString host = aOrigin.host();
    return TCEFRequestVerdicts::AllowsCookie(status, status == 1 && !host.isEmpty() &&
                                                         FHub->HostLists().CheckCookieBlocker(host));
}
