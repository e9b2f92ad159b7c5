#pragma once

#include <cstdint>

// What a third-engine page may load and run, as the page host's ten switches, and the engine
// settings they come to. The value is the download-control word the switches make (the engine's
// own numbering); ActiveX, Java and background sounds do not exist in Qt WebEngine, so their
// switches only change the word, and "download only" has no engine setting of its own.
struct TIEDownloadControl {
    static constexpr uint32_t DLCTL_DLIMAGES = 0x10;
    static constexpr uint32_t DLCTL_VIDEOS = 0x20;
    static constexpr uint32_t DLCTL_BGSOUNDS = 0x40;
    static constexpr uint32_t DLCTL_NO_SCRIPTS = 0x80;
    static constexpr uint32_t DLCTL_NO_JAVA = 0x100;
    static constexpr uint32_t DLCTL_NO_RUNACTIVEXCTLS = 0x200;
    static constexpr uint32_t DLCTL_NO_DLACTIVEXCTLS = 0x400;
    static constexpr uint32_t DLCTL_DOWNLOADONLY = 0x800;
    static constexpr uint32_t DLCTL_NO_FRAMEDOWNLOAD = 0x1000;
    static constexpr uint32_t DLCTL_NOFRAMES = 0x80000;
    static constexpr uint32_t DLCTL_FORCEOFFLINE = 0x10000000;

    bool DownloadImages {true};
    bool DownloadVideos {true};
    bool DownloadBgSounds {true};
    bool DownloadActiveX {true};
    bool ExecuteActiveX {true};
    bool ExecuteScripts {true};
    bool ExecuteJava {true};
    bool DownloadFrames {true};
    bool DownloadOnly {false};
    bool ForceOffline {false};

    // The download-control word: 0x70 with the defaults.
    [[nodiscard]] uint32_t Value() const;
    // Everything off, offline and download only: the page of a tab that is going runs nothing more.
    [[nodiscard]] static TIEDownloadControl Shutdown();

    bool operator==(const TIEDownloadControl&) const = default;
};

// The engine's side of the switches: page settings, and the requests the page's filter refuses.
struct TIEEngineSettings {
    bool AutoLoadImages {true};
    bool JavascriptEnabled {true};
    bool BlockMedia {false};
    bool BlockFrames {false};
    // Offline: no request leaves for the network (http, https, ftp, ws, wss).
    bool BlockNetwork {false};

    [[nodiscard]] static TIEEngineSettings From(const TIEDownloadControl& aControl);
    bool operator==(const TIEEngineSettings&) const = default;
};
