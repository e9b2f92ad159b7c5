#pragma once

#include <cstdint>
#include <vector>

#include <QString>

// The items of a page's context menu, in the order the menu shows them.
enum class TDocMenuItem : uint8_t {
    OpenLinkTab,
    OpenLinkBackgroundTab,
    CopyLink,
    SaveLink,
    GoTo,
    SendEmail,
    OpenFrameTab,
    SearchInPage,
    SearchInternet,
    Print,
    AllowDocRefresh,
    Separator1,
    Copy,
    Cut,
    Paste,
    Undo,
    Redo,
    Separator3,
    SelectAll,
    Separator4,
    Delete,
    Separator5,
    ViewSource,
    SaveSource,
    SaveImage,
    SaveBackgroundImage,
    ViewDownloads,
    Separator2,
    ServerInfo,
    InspectElement,
};

// Which items a right click shows, from the flags the document sent (MenuFlag) and the host's
// state; what each is called and what it does. Pure.
class TDocContextMenu {
public:
    struct TShape {
        bool InsideBrowserTab = true;
        bool DeveloperTools = false;
        // The save items ask where ("Save link as...").
        bool AskForDownloadDir = false;
        // The host can show the server's answer.
        bool ServerInfo = false;
        // The host can switch the pages' automatic reloads.
        bool DocRefreshSwitch = false;
    };

    // The shown items in menu order, separators only between shown groups.
    [[nodiscard]] static std::vector<TDocMenuItem> Items(uint32_t aFlags, const TShape& aShape);
    // The document command an item posts (DocCommand); 0 for the items the host carries out.
    [[nodiscard]] static int32_t CommandOf(TDocMenuItem aItem);
    // The interface text's number of an item's caption; 0 for a separator and "Inspect element".
    [[nodiscard]] static int32_t TextNumberOf(TDocMenuItem aItem, bool aAskForDownloadDir);
    // The English caption, for a host without the translation table.
    [[nodiscard]] static QString DefaultCaption(TDocMenuItem aItem, bool aAskForDownloadDir);
    [[nodiscard]] static bool IsSeparator(TDocMenuItem aItem);
};
