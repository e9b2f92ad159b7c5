/*
 * Starts the planned deletions and gathers their outcomes into one report. Start registers the
 * chosen kinds as pending and then asks the stores; answers arrive later as window messages, which
 * the owner passes to TakeAnswer. Outcomes from both go through Mark, which calls the report when
 * the shared state says that nothing is pending.
 */
#include "webtabs/ie/IEPrivateData.h"

#include <utility>

#include "storage/CacheDBThread.h"
#include "storage/DatabaseMessages.h"
#include "storage/WebDBMessages.h"

namespace {
using TKind = TPrivDataDeletion::TKind;
} // namespace

TIEPrivateDataDeletion::TIEPrivateDataDeletion(TPrivDataDeletion& aStates, TReport aReport)
    : FStates(aStates), FReport(std::move(aReport)) {}

void TIEPrivateDataDeletion::Start(const TCEFPrivateDataPlan& aPlan, TCEFPrivateDataStores& aStores) {
    const bool engine = aPlan.Cookies || aPlan.Cache || aPlan.History;
    // All kinds are registered before the first store is asked; otherwise an early failure could
    // look like the last outcome and report too soon. The hub's cache and the bookmark cache are
    // separate kinds, so aPlan.Cache is passed twice.
    FStates.SetPrivDataDeleted(aPlan.Cookies, aPlan.Cache, aPlan.History, aPlan.Logins, aPlan.Cache, false,
                               engine);
    if (aPlan.Cache)
        aStores.DeleteEngineCache();
    if (aPlan.History)
        aStores.DeleteEngineHistory();
    // Only the cookie deletion answers; without it the engine's part is over now.
    if (aPlan.Cookies) {
        if (!aStores.DeleteEngineCookies())
            Mark(TKind::IEData, false);
    } else if (engine) {
        Mark(TKind::IEData, true);
    }
    // A refused start brings no answer, so the kind fails at once, as for history and logins
    // below. With history alone in the plan, a refusal reports from within Start.
    if (aPlan.Cookies && !aStores.DeleteHubCookies())
        Mark(TKind::Cookies, false);
    if (aPlan.Cache) {
        if (!aStores.DeleteBookmarkCache())
            Mark(TKind::BookmarkCache, false);
        if (!aStores.DeleteHubCache())
            Mark(TKind::Cache, false);
    }
    if (aPlan.History && !aStores.DeleteHistory())
        Mark(TKind::History, false);
    if (aPlan.Logins && !aStores.DeleteLogins())
        Mark(TKind::Logins, false);
}

bool TIEPrivateDataDeletion::TakeAnswer(plat::UINT aMsg, plat::WPARAM aWParam) {
    const bool success = aWParam != 0;
    switch (aMsg) {
    case DBM_ALL_COOKIES_DELETED:
        Mark(TKind::Cookies, success);
        return true;
    case DBM_CACHE_CLEARED:
        Mark(TKind::Cache, success);
        return true;
    case TCacheDBThread::HISTORY_DELETED:
        Mark(TKind::History, success);
        return true;
    case WDB_LOGIN_AUTOFILL_DELETED:
        Mark(TKind::Logins, success);
        return true;
    case TCEFPrivateDataDeletion::EngineCookiesDeletedMsg:
        Mark(TKind::IEData, success);
        return true;
    default:
        // Not a deletion's answer: the caller has to handle the message itself.
        return false;
    }
}

void TIEPrivateDataDeletion::Mark(TKind aKind, bool aSuccess) {
    bool anyFailed = false;
    if (FStates.MarkPrivDataDeleted(aKind, TPrivDataDeletion::BoolToState(aSuccess), anyFailed) && FReport)
        FReport(anyFailed);
}
