#pragma once

#include <map>

#include <QStringList>

#include "broker/settings/EngineSettingsAccess.h"
#include "broker/settings/HTTPConfigInfo.h"
#include "storage/settings/ProtocolList.h"

// The hub as the settings dialog sees it, writing down every call that changes something in the
// order it came, with settings held in a map and store requests answered as the test says.
class TRecordingEngineSettings final : public TEngineSettingsAccess {
public:
    void HTTP_GetConfigInfo(THTTPConfigInfo& aInfo, QStringList& aContentTypes,
                            QStringList& aActions) override {
        aInfo = Info;
        aContentTypes = Types;
        aActions = Actions;
    }
    void HTTP_SetConfigInfo(const THTTPConfigInfo& aInfo) override {
        Info = aInfo;
        Calls.append(QStringLiteral("HTTP_SetConfigInfo"));
    }
    std::optional<TSettingValue> SettingValue(QStringView aName) override {
        const auto found = Values.find(aName.toString());
        return found == Values.end() ? std::nullopt : std::optional<TSettingValue>(found->second);
    }
    void WriteSetting(QStringView aName, const TSettingValue& aValue) override {
        Values[aName.toString()] = aValue;
        Calls.append(aName.toString());
    }
    void ApplyMaxHistoryLongevity(int32_t aValue) override {
        Values[QStringLiteral("MaxHistoryLongevity")] = aValue;
        Calls.append(QStringLiteral("MaxHistoryLongevity"));
    }
    void SetDefaultSearchEngine(int32_t aValue) override {
        Values[QStringLiteral("DefaultSearchEngine")] = aValue;
        Calls.append(QStringLiteral("DefaultSearchEngine"));
    }
    void AddSafeBrowsingJobs() override { Calls.append(QStringLiteral("AddSafeBrowsingJobs")); }

    int32_t ContentTypeActionListCount() const override { return static_cast<int32_t>(Types.size()); }
    bool GetContentTypeActionInfo(QString& aName, int32_t& aAction, int32_t aIndex) const override {
        if (aIndex < 0 || aIndex >= Types.size())
            return false;
        aName = Types[aIndex];
        aAction = ActionNumbers.value(aIndex);
        return true;
    }
    bool CreateContentTypeAction(const QString& aContentType, int32_t aAction) override {
        if (Types.contains(aContentType))
            return false;
        Types.append(aContentType);
        Actions.append(QString::number(aAction));
        ActionNumbers.append(aAction);
        return true;
    }
    bool EditContentTypeAction(const QString& aContentType, int32_t aAction, int32_t aIndex) override {
        if (aIndex < 0 || aIndex >= Types.size() ||
            (Types.indexOf(aContentType) >= 0 && Types.indexOf(aContentType) != aIndex))
            return false;
        Types[aIndex] = aContentType;
        Actions[aIndex] = QString::number(aAction);
        ActionNumbers[aIndex] = aAction;
        return true;
    }
    bool DeleteContentTypeAction(int32_t aIndex) override {
        if (aIndex < 0 || aIndex >= Types.size())
            return false;
        Types.removeAt(aIndex);
        Actions.removeAt(aIndex);
        ActionNumbers.removeAt(aIndex);
        return true;
    }
    bool SortContentTypeAction() override {
        Calls.append(QStringLiteral("SortContentTypeAction"));
        return true;
    }
    bool CopyContentTypeActions(QStringList& aContentTypes, QStringList& aActions) const override {
        aContentTypes = Types;
        aActions = Actions;
        return true;
    }
    bool SaveContentTypeActionList() override { return true; }

    bool CopyToProtocolList(TProtocolList& aList) const override { return aList.CopyFrom(&Protocols); }
    bool SaveProtocolList(const TProtocolList& aList) override {
        Calls.append(QStringLiteral("SaveProtocolList"));
        return Protocols.CopyFrom(&aList);
    }

    bool CopyStartupPagesToList(QStringList& aList) override {
        aList.append(StartupPages);
        return true;
    }
    bool CopyStartupPagesFromList(const QStringList& aList) override {
        StartupPages = aList;
        Calls.append(QStringLiteral("CopyStartupPagesFromList"));
        return true;
    }
    bool SaveStartupPages() override {
        Calls.append(QStringLiteral("SaveStartupPages"));
        return true;
    }

    bool Cache_FullCheck(plat::HWND aHandle) override {
        return Request(QStringLiteral("Cache_FullCheck"), aHandle);
    }
    bool Cookies_FullCheck(plat::HWND aHandle) override {
        return Request(QStringLiteral("Cookies_FullCheck"), aHandle);
    }
    bool Bookmark_FullCheck(plat::HWND aHandle) override {
        return Request(QStringLiteral("Bookmark_FullCheck"), aHandle);
    }
    bool Phishtank_FullCheck(plat::HWND aHandle) override {
        return Request(QStringLiteral("Phishtank_FullCheck"), aHandle);
    }
    bool SafeBrowsing_FullCheck(plat::HWND aHandle) override {
        return Request(QStringLiteral("SafeBrowsing_FullCheck"), aHandle);
    }
    bool Cache_Delete(plat::HWND aHandle) override {
        return Request(QStringLiteral("Cache_Delete"), aHandle);
    }
    bool Cookies_Delete(plat::HWND aHandle) override {
        return Request(QStringLiteral("Cookies_Delete"), aHandle);
    }
    bool History_DeleteOldHistoryItems(plat::HWND aHandle, bool aClearAll) override {
        return Request(aClearAll ? QStringLiteral("History_ClearAll") : QStringLiteral("History_DeleteOld"),
                       aHandle);
    }

    THTTPConfigInfo Info;
    std::map<QString, TSettingValue> Values;
    QStringList Types;
    QStringList Actions;
    QList<int32_t> ActionNumbers;
    TProtocolList Protocols;
    QStringList StartupPages;
    QStringList Calls;
    // Store requests: their names and the window that is to get the answer.
    QStringList Requests;
    plat::HWND AnswerWindow = 0;
    // Whether the stores run.
    bool StoresRun = true;

private:
    bool Request(const QString& aName, plat::HWND aHandle) {
        Requests.append(aName);
        AnswerWindow = aHandle;
        return StoresRun;
    }
};
