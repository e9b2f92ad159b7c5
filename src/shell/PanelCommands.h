#pragma once

#include <cstdint>

// The commands the main window sends to the tab in front: from its keyboard shortcuts, the mouse
// wheel and its menus. The numbers are the messages a web panel takes them as.
enum class TBrowserCommand : uint32_t {
    CloseTab = 1,
    // aParam: the page type; 0 for the default web type.
    NewTab = 2,
    FocusAddressBar = 3,
    FocusSearchBar = 4,
    Home = 5,
    AddBookmark = 6,
    Print = 0x8388,
    // aParam 0 find, 1 find next.
    Find = 0x8389,
    ZoomIn = 0x838A,
    ZoomOut = 0x838B,
    ZoomReset = 0x838C,
    // aParam 0 reload, 1 reload ignoring the cache.
    Reload = 0x838D,
    Favourites = 0x838E,
    Back = 0x838F,
    Forward = 0x8390,
    Stop = 0x8391,
    Downloads = 0x8392,
    DevTools = 0x8434,
    ZoomPctUp = 7,
    ZoomPctDown = 8,
    // aParam 0 toggles, 1 enters, 2 leaves.
    FullScreen = 9,
};

// What a tab's contents panel does with the commands above; a panel that implements it takes the
// commands of its kind and answers false for the rest. GUI thread.
class TPanelCommands {
public:
    [[nodiscard]] virtual bool RunPanelCommand(TBrowserCommand aCommand, int32_t aParam) = 0;

protected:
    ~TPanelCommands() = default;
};
