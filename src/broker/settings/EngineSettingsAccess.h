#pragma once

#include <cstdint>
#include <optional>

#include <QStringList>
#include <QStringView>

#include "broker/settings/SettingsTable.h"
#include "platform/base/WinTypes.h"

class TProtocolList;
struct THTTPConfigInfo;

// The hub as the own engine's settings dialog reaches it: the dialog's record, the named settings
// it writes through their writers, the content-type actions (changed at once), the protocol
// handlers and start-up pages (handed over on OK), and the store requests of its buttons, each
// answered to aHandle. GUI thread.
class TEngineSettingsAccess {
public:
    virtual void HTTP_GetConfigInfo(THTTPConfigInfo& aInfo, QStringList& aContentTypes,
                                    QStringList& aActions) = 0;
    virtual void HTTP_SetConfigInfo(const THTTPConfigInfo& aInfo) = 0;
    // A setting by its value name; nothing for an unknown one.
    [[nodiscard]] virtual std::optional<TSettingValue> SettingValue(QStringView aName) = 0;
    // Through the setting's writer; a value equal to the one held is ignored.
    virtual void WriteSetting(QStringView aName, const TSettingValue& aValue) = 0;
    // Writes the longevity and asks the cache store to delete the history older than it.
    virtual void ApplyMaxHistoryLongevity(int32_t aValue) = 0;
    // Also makes it the search engine of this run.
    virtual void SetDefaultSearchEngine(int32_t aValue) = 0;
    virtual void AddSafeBrowsingJobs() = 0;

    [[nodiscard]] virtual int32_t ContentTypeActionListCount() const = 0;
    [[nodiscard]] virtual bool GetContentTypeActionInfo(QString& aName, int32_t& aAction,
                                                        int32_t aIndex) const = 0;
    virtual bool CreateContentTypeAction(const QString& aContentType, int32_t aAction) = 0;
    virtual bool EditContentTypeAction(const QString& aContentType, int32_t aAction, int32_t aIndex) = 0;
    virtual bool DeleteContentTypeAction(int32_t aIndex) = 0;
    virtual bool SortContentTypeAction() = 0;
    [[nodiscard]] virtual bool CopyContentTypeActions(QStringList& aContentTypes,
                                                      QStringList& aActions) const = 0;
    virtual bool SaveContentTypeActionList() = 0;

    [[nodiscard]] virtual bool CopyToProtocolList(TProtocolList& aList) const = 0;
    virtual bool SaveProtocolList(const TProtocolList& aList) = 0;

    virtual bool CopyStartupPagesToList(QStringList& aList) = 0;
    virtual bool CopyStartupPagesFromList(const QStringList& aList) = 0;
    virtual bool SaveStartupPages() = 0;

    // The store requests; false when the store does not run.
    virtual bool Cache_FullCheck(plat::HWND aHandle) = 0;
    virtual bool Cookies_FullCheck(plat::HWND aHandle) = 0;
    virtual bool Bookmark_FullCheck(plat::HWND aHandle) = 0;
    virtual bool Phishtank_FullCheck(plat::HWND aHandle) = 0;
    virtual bool SafeBrowsing_FullCheck(plat::HWND aHandle) = 0;
    virtual bool Cache_Delete(plat::HWND aHandle) = 0;
    virtual bool Cookies_Delete(plat::HWND aHandle) = 0;
    virtual bool History_DeleteOldHistoryItems(plat::HWND aHandle, bool aClearAll) = 0;

protected:
    ~TEngineSettingsAccess() = default;
};
