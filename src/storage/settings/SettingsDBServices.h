#pragma once

#include <cstdint>

#include <QtContainerFwd>

#include "core/text/DateTime.h"

class TTabInfoList;

// What the settings store needs of the hub besides the services every store uses. The hub
// implements both; a store whose owner lacks this one does not start. Every call may come from the
// store's thread, and each list operation takes the hub's own lock of that list.
class TSettingsDBServices {
public:
    TSettingsDBServices(const TSettingsDBServices&) = delete;
    TSettingsDBServices& operator=(const TSettingsDBServices&) = delete;

    // The id of the interface language, a languages row; negative for none.
    [[nodiscard]] virtual int32_t UILangID() = 0;
    virtual void SetUILangID(int32_t aValue) = 0;
    // UTC; NaN when never set.
    [[nodiscard]] virtual TDateTime LastTLDCheck() = 0;
    virtual void SetLastTLDCheck(TDateTime aValue) = 0;
    [[nodiscard]] virtual TDateTime LastVersionCheck() = 0;
    virtual void SetLastVersionCheck(TDateTime aValue) = 0;
    [[nodiscard]] virtual bool UsePhishTank() = 0;
    [[nodiscard]] virtual bool UseSafeBrowsing() = 0;

    // One-shot jobs of the hub's scheduler; aInterval in milliseconds.
    virtual bool JobSched_AddJobSchedulerItem(int32_t aID, int32_t aInterval, int32_t aItemType) = 0;
    [[nodiscard]] virtual bool JobSched_JobSchedulerItemTypeExists(int32_t aItemType) = 0;

    // Moves the hosts added during the run and not yet stored into aList.
    virtual bool CopyAdBlockNewHostsToList(QStringList& aList) = 0;
    virtual bool CopyCookieBlockNewHostsToList(QStringList& aList) = 0;
    virtual bool CopyCookieAllowNewHostsToList(QStringList& aList) = 0;
    // Replaces aList by the hub's whole list.
    virtual bool CopyAdBlockHostsToList(QStringList& aList) = 0;
    virtual bool CopyCookieBlockHostsToList(QStringList& aList) = 0;
    virtual bool CopyCookieAllowHostsToList(QStringList& aList) = 0;
    // Replaces the hub's list by aList.
    virtual bool CopyAdBlockHostsFromList(const QStringList& aList) = 0;
    virtual bool CopyCookieBlockHostsFromList(const QStringList& aList) = 0;
    virtual bool CopyCookieAllowHostsFromList(const QStringList& aList) = 0;

    // Replaces the hub's tabs of the last run by a copy of aList; false for a null list.
    virtual bool CopyTabInfoFromList(const TTabInfoList* aList) = 0;
    virtual bool CopyStartupPagesFromList(const QStringList& aList) = 0;
    virtual bool CopyStartupPagesToList(QStringList& aList) = 0;

protected:
    TSettingsDBServices() = default;
    virtual ~TSettingsDBServices() = default;
};
