/*
 * Declares a hub double that joins the download manager fake with the services the settings store
 * asks for. The overrides and the tests share its public fields and reach them through With, which
 * keeps one lock for the whole action.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <vector>

#include <QStringList>

#include "storage/FakeDownloadManager.h"
#include "storage/settings/SettingsDBServices.h"
#include "storage/settings/TabInfoList.h"

// Stands in for the hub in settings store tests: it holds the lists the store pushes and pulls and
// records the scheduler jobs, from any thread.
class TFakeSettingsHub : public TFakeDownloadManager, public TSettingsDBServices {
public:
    struct TJob {
        int32_t ID = 0;
        int32_t Interval = 0;
        int32_t Type = 0;
        // Compares all three members, so whole job lists can be compared too.
        friend bool operator==(const TJob&, const TJob&) = default;
    };

    int32_t UILangID() override;
    void SetUILangID(int32_t aValue) override;
    TDateTime LastTLDCheck() override;
    void SetLastTLDCheck(TDateTime aValue) override;
    TDateTime LastVersionCheck() override;
    void SetLastVersionCheck(TDateTime aValue) override;
    bool UsePhishTank() override;
    bool UseSafeBrowsing() override;
    bool JobSched_AddJobSchedulerItem(int32_t aID, int32_t aInterval, int32_t aItemType) override;
    bool JobSched_JobSchedulerItemTypeExists(int32_t aItemType) override;
    bool CopyAdBlockNewHostsToList(QStringList& aList) override;
    bool CopyCookieBlockNewHostsToList(QStringList& aList) override;
    bool CopyCookieAllowNewHostsToList(QStringList& aList) override;
    bool CopyAdBlockHostsToList(QStringList& aList) override;
    bool CopyCookieBlockHostsToList(QStringList& aList) override;
    bool CopyCookieAllowHostsToList(QStringList& aList) override;
    bool CopyAdBlockHostsFromList(const QStringList& aList) override;
    bool CopyCookieBlockHostsFromList(const QStringList& aList) override;
    bool CopyCookieAllowHostsFromList(const QStringList& aList) override;
    bool CopyTabInfoFromList(const TTabInfoList* aList) override;
    bool CopyStartupPagesFromList(const QStringList& aList) override;
    bool CopyStartupPagesToList(QStringList& aList) override;

    // Test access; every field is guarded by FHubLock.
    template <typename TAction> auto With(TAction aAction) {
        const std::lock_guard lock(FHubLock);
        return aAction(*this);
    }

    // A store that starts with this value chooses a language itself and sets the id of its row
    // here.
    int32_t FUILangID = std::numeric_limits<int32_t>::min();
    // NaN stands for a check that was never made; it is unequal even to itself, so test it with
    // std::isnan.
    TDateTime FLastTLDCheck = std::nan("");
    TDateTime FLastVersionCheck = std::nan("");
    bool FUsePhishTank = false;
    bool FUseSafeBrowsing = false;
    std::vector<TJob> FJobs;
    QStringList FAdBlockHosts, FCookieBlockHosts, FCookieAllowHosts;
    // Hosts waiting for the store to collect them, which empties these lists.
    QStringList FNewAdBlockHosts, FNewCookieBlockHosts, FNewCookieAllowHosts;
    TTabInfoList FTabs;
    QStringList FStartupPages;

private:
    // Recursive, so an action inside With may call one of the overrides, which locks again on the
    // same thread.
    std::recursive_mutex FHubLock;
};
