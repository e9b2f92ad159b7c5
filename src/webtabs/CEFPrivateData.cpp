/*
 * Turns a clear-private-data command into a plan, starts the planned deletions in the hub's stores
 * and the engine's profile, and follows them to one result. Start sets up the shared states first
 * and then calls the stores; later answers arrive as window messages through TakeAnswer. Failed
 * starts and answers both end in Mark, which updates the states and runs the report once they say
 * the deletion is over. The engine's cache and visited links give no answer, so the report does
 * not wait for them.
 */
#include "webtabs/CEFPrivateData.h"

#include <utility>

#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

#include "broker/hub/HubAccess.h"
#include "broker/logins/WebLoginAccess.h"
#include "broker/stores/BookmarkAccess.h"
#include "broker/stores/StoreRequestAccess.h"
#include "i18n/TranslationsEx.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/base/Messages.h"
#include "storage/CacheDBThread.h"
#include "storage/DatabaseMessages.h"
#include "storage/WebDBMessages.h"

namespace {

using TKind = TPrivDataDeletion::TKind;

constexpr int32_t ClearCache = 15;
constexpr int32_t ClearCookies = 16;
constexpr int32_t ClearHistory = 17;
constexpr int32_t ClearLogins = 18;
// These three are item numbers for GlobalTranslations(), not commands like the four above.
constexpr int32_t PrivateDataCaption = 35;
constexpr int32_t PrivateDataCleared = 36;
constexpr int32_t PrivateDataFailed = 37;

} // namespace

// Fields left out of the braces keep their default of false: command 16 gives Cookies true and the
// other three false.
TCEFPrivateDataPlan TCEFPrivateDataPlan::ForCommand(int32_t aCommand) {
    switch (aCommand) {
    case ClearCache:
        return {.Cache = true};
    case ClearCookies:
        return {.Cookies = true};
    case ClearHistory:
        return {.History = true};
    case ClearLogins:
        return {.Logins = true};
    // Unknown numbers land here too, so a new command that should delete less needs a case of its
    // own.
    default:
        return {.Cookies = true, .Cache = true, .History = true, .Logins = true};
    }
}

// The hub is kept by reference and must outlive this object; the profile is kept in a QPointer,
// which turns null when the profile is destroyed.
THubPrivateDataStores::THubPrivateDataStores(THubAccess& aHub, QWebEngineProfile* aProfile,
                                             plat::HWND aHandle)
    : FHub(aHub), FProfile(aProfile), FHandle(aHandle) {}

bool THubPrivateDataStores::DeleteHubCookies() {
    return FHub.StoreRequests().Cookies_Delete(FHandle);
}

bool THubPrivateDataStores::DeleteHubCache() {
    return FHub.StoreRequests().Cache_Delete(FHandle);
}

bool THubPrivateDataStores::DeleteBookmarkCache() {
    return FHub.Bookmarks().Bookmark_Cache_Delete(FHandle);
}

bool THubPrivateDataStores::DeleteHistory() {
    return FHub.StoreRequests().History_DeleteOldHistoryItems(FHandle, true);
}

bool THubPrivateDataStores::DeleteLogins() {
    return FHub.WebLogins().Web_DeleteLoginAutoFill(FHandle);
}

bool THubPrivateDataStores::DeleteEngineCookies() {
    // A profile that is gone yields false here, which Start marks as a failure; the two engine
    // calls below pass over it silently.
    QWebEngineCookieStore* store = FProfile != nullptr ? FProfile->cookieStore() : nullptr;
    if (store == nullptr)
        return false;
    store->deleteAllCookies();
    // Qt reports neither the end nor a failure of the deletion: the store has taken it.
    return plat::PostMessage(FHandle, TCEFPrivateDataDeletion::EngineCookiesDeletedMsg, 1, 0);
}

void THubPrivateDataStores::DeleteEngineCache() {
    if (FProfile != nullptr)
        FProfile->clearHttpCache();
}

void THubPrivateDataStores::DeleteEngineHistory() {
    if (FProfile != nullptr)
        FProfile->clearAllVisitedLinks();
}

TCEFPrivateDataDeletion::TCEFPrivateDataDeletion(TPrivDataDeletion& aStates, TReport aReport)
    : FStates(aStates), FReport(std::move(aReport)) {}

void TCEFPrivateDataDeletion::Start(const TCEFPrivateDataPlan& aPlan, TCEFPrivateDataStores& aStores) {
    // The states must be set before the first deletion, because a start that fails is marked at
    // once and must find the other kinds still pending. Cache and Cookies are passed twice since
    // each covers two kinds tracked apart: hub and bookmark cache, hub and engine cookies.
    FStates.SetPrivDataDeleted(aPlan.Cookies, aPlan.Cache, aPlan.History, aPlan.Logins, aPlan.Cache,
                               aPlan.Cookies, false);
    if (aPlan.Cookies) {
        if (!aStores.DeleteEngineCookies())
            Mark(TKind::ChromiumCookies, false);
        if (!aStores.DeleteHubCookies())
            Mark(TKind::Cookies, false);
    }
    if (aPlan.Cache) {
        aStores.DeleteEngineCache();
        // Both caches answer with one message: a failed start of one must not take the other's answer.
        if (!aStores.DeleteBookmarkCache())
            Mark(TKind::BookmarkCache, false);
        if (!aStores.DeleteHubCache())
            Mark(TKind::Cache, false);
    }
    if (aPlan.History) {
        aStores.DeleteEngineHistory();
        // With a plan for history alone, a failed start here leaves nothing pending, so the report
        // can run before Start returns.
        if (!aStores.DeleteHistory())
            Mark(TKind::History, false);
    }
    if (aPlan.Logins && !aStores.DeleteLogins())
        Mark(TKind::Logins, false);
}

bool TCEFPrivateDataDeletion::TakeAnswer(plat::UINT aMsg, plat::WPARAM aWParam) {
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
    case EngineCookiesDeletedMsg:
        Mark(TKind::ChromiumCookies, success);
        return true;
    default:
        return false;
    }
}

// The mark is made even when no report was given, since FReport is tested second. Failures add up
// in the states: if the engine's cookies fail to start and the hub's cookies later answer with 1,
// the report still gets true.
void TCEFPrivateDataDeletion::Mark(TKind aKind, bool aSuccess) {
    bool anyFailed = false;
    if (FStates.MarkPrivDataDeleted(aKind, TPrivDataDeletion::BoolToState(aSuccess), anyFailed) && FReport)
        FReport(anyFailed);
}

void ShowPrivateDataResult(QWidget* aOwner, bool aAnyFailed) {
    const QString caption = GlobalTranslations().GetItem(PrivateDataCaption);
    if (aAnyFailed)
        ShowErrorMessageBox(aOwner, caption, GlobalTranslations().GetItem(PrivateDataFailed));
    else
        ShowInfoMessageBox(aOwner, caption, GlobalTranslations().GetItem(PrivateDataCleared));
}
