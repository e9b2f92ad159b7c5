#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Makes Corvalune the desktop's default program for one of its registered names, the freedesktop
// way: xdg-settings for the web browser, xdg-mime for the mail, news and ftp handlers and the media
// player's playlists, sounds and videos, all naming the desktop entry that the install step puts in
// place. Each command runs as an argument vector, never through a shell; no other program's files are
// edited.
class TDefaultPrograms {
public:
    // The desktop entry's file name.
    static constexpr const char* DesktopEntry = "corvalune.desktop";

    struct TCommand {
        QString Program;
        QStringList Arguments;
        bool operator==(const TCommand&) const = default;
    };

    // The commands of a registered name ("Corvalune", "Corvalune (Mail)", "Corvalune (News)",
    // "Corvalune (FTP)", "Corvalune (Media)"); none for a name that has no default to set.
    [[nodiscard]] static QList<TCommand> CommandsOf(const QString& aAppName);
    // The content types the media player takes from the desktop; the desktop entry names them too.
    [[nodiscard]] static QStringList MediaTypes();
    // True when every command of aAppName ran and succeeded; false for a name without commands.
    [[nodiscard]] static bool ShowDefaultProgramsUI(const QString& aAppName);
};
