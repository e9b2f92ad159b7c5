#pragma once

class TAnnouncementQueue;
class TBookmarkAccess;
class TDocumentLoadAccess;
class TDownloadAccess;
class TEngineSettingsAccess;
class THostListAccess;
class THubContacts;
class THubFeeds;
class THubMailNews;
class THubSettings;
class TLanguageAccess;
class TLoginManagerAccess;
class TPanelRequestAccess;
class TSpeedDialAccess;
class TStoreRequestAccess;
class TTabInfoAccess;
class TWebLoginAccess;

// The hub as the windows see it: each member they use, handed out as its own small interface, so
// that a window depends on the part of the hub it calls and not on the whole hub. The hub
// implements it; the windows observe it, and it outlives them.
class THubAccess {
public:
    // Every stored setting by its value name.
    [[nodiscard]] virtual THubSettings& Settings() = 0;
    [[nodiscard]] virtual TBookmarkAccess& Bookmarks() = 0;
    [[nodiscard]] virtual TSpeedDialAccess& SpeedDial() = 0;
    [[nodiscard]] virtual TStoreRequestAccess& StoreRequests() = 0;
    [[nodiscard]] virtual TDownloadAccess& Downloads() = 0;
    [[nodiscard]] virtual TWebLoginAccess& WebLogins() = 0;
    // The login manager of the browsers' HTTP logins.
    [[nodiscard]] virtual TLoginManagerAccess& Logins() = 0;
    [[nodiscard]] virtual TLanguageAccess& Languages() = 0;
    // What the own engine's settings dialog reads and writes.
    [[nodiscard]] virtual TEngineSettingsAccess& EngineSettings() = 0;
    [[nodiscard]] virtual TTabInfoAccess& TabInfo() = 0;
    [[nodiscard]] virtual THostListAccess& HostLists() = 0;
    [[nodiscard]] virtual TPanelRequestAccess& PanelRequests() = 0;
    [[nodiscard]] virtual TAnnouncementQueue& Announcements() = 0;
    [[nodiscard]] virtual TDocumentLoadAccess& DocumentLoads() = 0;
    // The facades of the feeds, mail and news, and contacts and signature windows.
    [[nodiscard]] virtual THubFeeds& Feeds() = 0;
    [[nodiscard]] virtual THubMailNews& MailNews() = 0;
    [[nodiscard]] virtual THubContacts& Contacts() = 0;
    // Whether every component reported ready.
    [[nodiscard]] virtual bool IsReady() const = 0;

protected:
    ~THubAccess() = default;
};
