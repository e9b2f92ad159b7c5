/*
 * Answers the settings store's calls from plain members, going through With each time so that the
 * test and the store's thread take turns. Lists of new hosts are emptied when they are taken, full
 * lists are copied out and stay, and lists coming in replace what was held. Scheduler jobs are
 * recorded but not run.
 */
#include "storage/settings/FakeSettingsHub.h"

#include <algorithm>

namespace {

// Appends to whatever aTo already holds and empties aFrom, so each host is handed over once; a
// further call adds nothing and still returns true. The callers hold the hub's lock, which keeps a
// host added by another locked action from being lost between the append and the clear.
bool MoveHosts(QStringList& aFrom, QStringList& aTo) {
    aTo.append(aFrom);
    aFrom.clear();
    return true;
}

} // namespace

int32_t TFakeSettingsHub::UILangID() {
    return With([](auto& aHub) { return aHub.FUILangID; });
}

void TFakeSettingsHub::SetUILangID(int32_t aValue) {
    With([aValue](auto& aHub) { aHub.FUILangID = aValue; });
}

TDateTime TFakeSettingsHub::LastTLDCheck() {
    return With([](auto& aHub) { return aHub.FLastTLDCheck; });
}

void TFakeSettingsHub::SetLastTLDCheck(TDateTime aValue) {
    With([aValue](auto& aHub) { aHub.FLastTLDCheck = aValue; });
}

TDateTime TFakeSettingsHub::LastVersionCheck() {
    return With([](auto& aHub) { return aHub.FLastVersionCheck; });
}

void TFakeSettingsHub::SetLastVersionCheck(TDateTime aValue) {
    With([aValue](auto& aHub) { aHub.FLastVersionCheck = aValue; });
}

bool TFakeSettingsHub::UsePhishTank() {
    return With([](auto& aHub) { return aHub.FUsePhishTank; });
}

bool TFakeSettingsHub::UseSafeBrowsing() {
    return With([](auto& aHub) { return aHub.FUseSafeBrowsing; });
}

bool TFakeSettingsHub::JobSched_AddJobSchedulerItem(int32_t aID, int32_t aInterval, int32_t aItemType) {
    return With([&](auto& aHub) {
        // Keeps duplicates and refuses nothing, so a test can tell whether a job was scheduled
        // twice.
        aHub.FJobs.push_back({aID, aInterval, aItemType});
        return true;
    });
}

// Looks only at the type, whatever the id or interval of the recorded job.
bool TFakeSettingsHub::JobSched_JobSchedulerItemTypeExists(int32_t aItemType) {
    return With([&](auto& aHub) {
        return std::any_of(aHub.FJobs.begin(), aHub.FJobs.end(),
                           [&](const TJob& aJob) { return aJob.Type == aItemType; });
    });
}

bool TFakeSettingsHub::CopyAdBlockNewHostsToList(QStringList& aList) {
    return With([&](auto& aHub) { return MoveHosts(aHub.FNewAdBlockHosts, aList); });
}

bool TFakeSettingsHub::CopyCookieBlockNewHostsToList(QStringList& aList) {
    return With([&](auto& aHub) { return MoveHosts(aHub.FNewCookieBlockHosts, aList); });
}

bool TFakeSettingsHub::CopyCookieAllowNewHostsToList(QStringList& aList) {
    return With([&](auto& aHub) { return MoveHosts(aHub.FNewCookieAllowHosts, aList); });
}

bool TFakeSettingsHub::CopyAdBlockHostsToList(QStringList& aList) {
    // The comma expression assigns first and then yields true. Unlike MoveHosts, this replaces the
    // content of aList and leaves the hub's own list as it was.
    return With([&](auto& aHub) { return aList = aHub.FAdBlockHosts, true; });
}

bool TFakeSettingsHub::CopyCookieBlockHostsToList(QStringList& aList) {
    return With([&](auto& aHub) { return aList = aHub.FCookieBlockHosts, true; });
}

bool TFakeSettingsHub::CopyCookieAllowHostsToList(QStringList& aList) {
    return With([&](auto& aHub) { return aList = aHub.FCookieAllowHosts, true; });
}

bool TFakeSettingsHub::CopyAdBlockHostsFromList(const QStringList& aList) {
    // The whole list is replaced, so an empty aList clears the hub's hosts.
    return With([&](auto& aHub) { return aHub.FAdBlockHosts = aList, true; });
}

bool TFakeSettingsHub::CopyCookieBlockHostsFromList(const QStringList& aList) {
    return With([&](auto& aHub) { return aHub.FCookieBlockHosts = aList, true; });
}

bool TFakeSettingsHub::CopyCookieAllowHostsFromList(const QStringList& aList) {
    return With([&](auto& aHub) { return aHub.FCookieAllowHosts = aList, true; });
}

bool TFakeSettingsHub::CopyTabInfoFromList(const TTabInfoList* aList) {
    // The result is that of the tab list's own CopyFrom, not the fixed true of the string lists.
    return With([&](auto& aHub) { return aHub.FTabs.CopyFrom(aList); });
}

bool TFakeSettingsHub::CopyStartupPagesFromList(const QStringList& aList) {
    return With([&](auto& aHub) { return aHub.FStartupPages = aList, true; });
}

bool TFakeSettingsHub::CopyStartupPagesToList(QStringList& aList) {
    return With([&](auto& aHub) { return aList = aHub.FStartupPages, true; });
}
