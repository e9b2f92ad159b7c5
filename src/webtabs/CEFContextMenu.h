#pragma once

#include <cstdint>
#include <functional>

#include <QString>

namespace plat {
class TCefContextMenuParams;
class TCefMenuModel;
} // namespace plat

// The Chromium tab's own items of a page's context menu, added after the engine's: what to do with
// a selection, a picture, a video, a sound or a file, a link (at the top), then the zoom, full
// screen, saving as a picture, the find bar, the sound, the speed dial and the developer tools.
// Which items a menu gets, and the names a saved address proposes. Pure, GUI thread (the model).
class TCEFContextMenu {
public:
    // Command identifiers, in the engine's range for its owner's items.
    enum TCommand : int32_t {
        OpenLinkNewTab = 26501,
        OpenLinkBackgroundTab = 26502,
        OpenLinkPrivate = 26503,
        CopyLink = 26504,
        SaveLink = 26505,
        Inspect = 26506,
        SearchInternet = 26507,
        SaveImage = 26508,
        SaveVideo = 26509,
        SaveAudio = 26510,
        SaveFile = 26511,
        GoTo = 26512,
        SendEmail = 26513,
        OpenImageNewTab = 26514,
        CopyImageLink = 26515,
        CopyVideoLink = 26516,
        CopyAudioLink = 26517,
        CopyFileLink = 26518,
        ZoomIn = 26519,
        ZoomOut = 26520,
        ZoomReset = 26521,
        ZoomMenu = 26522,
        FullScreen = 26523,
        SaveAsImage = 26525,
        SpeedDialMenu = 26526,
        SearchInPage = 26527,
        MuteAudio = 26528,
        UnmuteAudio = 26529,
        CopyImage = 26530,
        SpeedDialFirst = 26600,
        SpeedDialLast = 26700,
    };

    // The menu parameters' type flags and media types the items depend on.
    static constexpr uint32_t TypeLink = 0x04;
    static constexpr uint32_t TypeMedia = 0x08;
    static constexpr uint32_t TypeSelection = 0x10;
    static constexpr uint32_t MediaImage = 1;
    static constexpr uint32_t MediaVideo = 2;
    static constexpr uint32_t MediaAudio = 3;
    static constexpr uint32_t MediaFile = 4;

    // What the tab is like while its menu opens.
    struct TState {
        bool PrivateMode {false};
        bool FullScreen {false};
        // The page can be saved as a picture (the engine draws without the graphics card).
        bool ShowSaveAsImage {false};
        bool AudioMuted {false};
        bool DevToolsOpen {false};
        // A search engine takes a query.
        bool CanSearch {false};
        // The menu offers the speed dial (a pop-up window's does not).
        bool SpeedDial {true};
        // Positions of the speed dial, and each one's label (SpeedDialLabel).
        int32_t SpeedDialCount {0};
        std::function<QString(int32_t aPosition)> SpeedDialLabel;
        // The interface's texts by number.
        std::function<QString(int32_t aIndex)> Text;
    };

    static void AddItems(const plat::TCefContextMenuParams& aParams, const TState& aState,
                         plat::TCefMenuModel& aModel);

    // The label of speed-dial position aPosition: "#", the position from 1, a space and its title,
    // else its address, else "---".
    [[nodiscard]] static QString SpeedDialLabel(int32_t aPosition, const QString& aTitle,
                                                const QString& aURI);
    // A saved address's proposed file name: the address's file-name part, else aTitleText, else
    // aDefaultName.
    [[nodiscard]] static QString SaveName(const QString& aAddress, const QString& aTitleText,
                                          const QString& aDefaultName);
    // The default name a save command proposes (text number); 0 for another command.
    [[nodiscard]] static int32_t DefaultNameText(int32_t aCommand);

    // Texts of a selection: a domain-like word has a dot after its first character, none at its
    // end and no blank.
    [[nodiscard]] static bool LooksLikeDomain(const QString& aText);
    [[nodiscard]] static bool IsWebAddress(const QString& aText);
    [[nodiscard]] static bool IsMailAddress(const QString& aText);
    [[nodiscard]] static QString MakeMailtoURI(const QString& aText);
};
