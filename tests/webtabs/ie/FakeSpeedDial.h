#pragma once

#include <algorithm>
#include <vector>

#include <QByteArray>
#include <QString>

#include "broker/hub/HubAccess.h"
#include "broker/stores/SpeedDialAccess.h"

// Tiles by position; records the icons and reloads it was asked for.
class TFakeSpeedDial final : public TSpeedDialAccess {
public:
    struct TUpdate {
        QString Current;
        QString Initial;
        QByteArray Bitmap;
    };

    std::vector<QString> Tiles;
    std::vector<TUpdate> Updates;
    int32_t Refreshes = 0;
    bool Refuse = false;

    bool GetSpeedDialInfo(int32_t aPosition, QString& aURI, QString& aTitle) override {
        if (aPosition < 0 || aPosition >= static_cast<int32_t>(Tiles.size()) || Tiles[aPosition].isEmpty())
            return false;
        aURI = Tiles[aPosition];
        aTitle.clear();
        return true;
    }
    bool GetSpeedDialInfo(int32_t, QString&, QString&, QByteArray&, QByteArray&, QByteArray&,
                          int32_t&) override {
        return false;
    }
    bool GetSpeedDialInfo(int32_t, int32_t&) override { return false; }
    bool SetSpeedDialList(const std::vector<std::unique_ptr<TSpeedDialItem>>&) override { return false; }
    bool SetSpeedDialInfo(int32_t, const QString&, const QString&, const QByteArray&, const QByteArray&,
                          const QByteArray&, int32_t) override {
        return false;
    }
    bool EditSpeedDialInfo(int32_t, const QString&, const QString&) override { return false; }
    bool AddSpeedDialInfo(int32_t aPosition, const QString& aURI, const QString&) override {
        if (aPosition < 0 || aPosition >= SpeedDialCols() * SpeedDialRows())
            return false;
        Tiles.resize(std::max(Tiles.size(), size_t(aPosition) + 1));
        Tiles[size_t(aPosition)] = aURI;
        return true;
    }
    bool SetSpeedDialPosition(int32_t, int32_t) override { return false; }
    bool ClearSpeedDialInfo(int32_t) override { return false; }
    bool SpeedDialSetUsedImg(int32_t, int32_t) override { return false; }
    bool SpeedDial_UpdateCustomImg(int32_t, const QByteArray&) override { return false; }
    bool SpeedDial_UpdateFavIcon(const QString& aCurrentURI, const QString& aInitialURI,
                                 const QByteArray& aFavIcon) override {
        if (Refuse)
            return false;
        Updates.push_back({aCurrentURI, aInitialURI, aFavIcon});
        return true;
    }
    bool RefreshSpeedDialInfo() override {
        ++Refreshes;
        return true;
    }
    // Two rows of two; positions past the tiles are empty.
    int32_t SpeedDialCols() override { return 2; }
    int32_t SpeedDialRows() override { return 2; }
};

// The hub's parts as the real hub has them, with the speed dial of the test.
class TDialHub final : public THubAccess {
public:
    TDialHub(THubAccess& aHub, TSpeedDialAccess& aDial) : FHub(aHub), FDial(aDial) {}
    THubSettings& Settings() override { return FHub.Settings(); }
    TBookmarkAccess& Bookmarks() override { return FHub.Bookmarks(); }
    TSpeedDialAccess& SpeedDial() override { return FDial; }
    TStoreRequestAccess& StoreRequests() override { return FHub.StoreRequests(); }
    TDownloadAccess& Downloads() override { return FHub.Downloads(); }
    TWebLoginAccess& WebLogins() override { return FHub.WebLogins(); }
    TLoginManagerAccess& Logins() override { return FHub.Logins(); }
    TLanguageAccess& Languages() override { return FHub.Languages(); }
    TEngineSettingsAccess& EngineSettings() override { return FHub.EngineSettings(); }
    TTabInfoAccess& TabInfo() override { return FHub.TabInfo(); }
    THostListAccess& HostLists() override { return FHub.HostLists(); }
    TPanelRequestAccess& PanelRequests() override { return FHub.PanelRequests(); }
    TAnnouncementQueue& Announcements() override { return FHub.Announcements(); }
    TDocumentLoadAccess& DocumentLoads() override { return FHub.DocumentLoads(); }
    THubFeeds& Feeds() override { return FHub.Feeds(); }
    THubMailNews& MailNews() override { return FHub.MailNews(); }
    THubContacts& Contacts() override { return FHub.Contacts(); }
    bool IsReady() const override { return FHub.IsReady(); }

private:
    THubAccess& FHub;
    TSpeedDialAccess& FDial;
};
