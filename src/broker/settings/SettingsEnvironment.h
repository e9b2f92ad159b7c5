#pragma once

#include <cstdint>

#include <QString>

// What the defaults and load rules of the settings take from the machine and the windowing layer,
// which the hub cannot ask itself. Sizes are device-independent pixels: Qt already scales for the
// screen, so the defaults that would be scaled for the resolution are taken as they are.
struct TSettingsEnvironment {
    // The primary screen's size; the main window's default rectangle is the middle 80 per cent.
    int32_t ScreenWidth {1280};
    int32_t ScreenHeight {1024};
    // The main window's smallest size; a stored smaller one grows to it.
    int32_t FormMinWidth {800};
    int32_t FormMinHeight {600};
    // Without a trailing separator: the desktop's download folder (DesktopDownloadsFolder).
    QString DownloadsFolder;
    // The active visual style when styles are in use, and the icon set for the screen.
    bool UseThemedStyle {false};
    QString ActiveStyleName;
    QString IconSetName {QStringLiteral("Fugue")};
    // The Accept-Language list of the interface language.
    QString AcceptLanguage;
    int32_t ProcessorCount {1};
    // The data folder the defaults create when it is missing; empty: none.
    QString DataFolder;

    // The download folder the desktop names for the user (XDG_DOWNLOAD_DIR of user-dirs.dirs, else
    // ~/Downloads), cleaned and without a trailing separator; aFallback when it names none.
    [[nodiscard]] static QString DesktopDownloadsFolder(const QString& aFallback);
};
