#include "shell/DefaultPrograms.h"

#include <QProcess>

namespace {

// A desktop tool that does not answer within this time counts as failed.
constexpr int CommandLimitMs = 30000;

bool Run(const TDefaultPrograms::TCommand& aCommand) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(aCommand.Program, aCommand.Arguments);
    if (!process.waitForFinished(CommandLimitMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

QStringList TDefaultPrograms::MediaTypes() {
    return {QStringLiteral("audio/x-mpegurl"),
            QStringLiteral("audio/mpegurl"),
            QStringLiteral("application/vnd.apple.mpegurl"),
            QStringLiteral("audio/x-scpls"),
            QStringLiteral("application/xspf+xml"),
            QStringLiteral("application/vnd.ms-wpl"),
            QStringLiteral("audio/ogg"),
            QStringLiteral("audio/x-vorbis+ogg"),
            QStringLiteral("audio/flac"),
            QStringLiteral("audio/x-wav"),
            QStringLiteral("audio/mpeg"),
            QStringLiteral("video/webm"),
            QStringLiteral("video/ogg")};
}

QList<TDefaultPrograms::TCommand> TDefaultPrograms::CommandsOf(const QString& aAppName) {
    const QString entry = QString::fromLatin1(DesktopEntry);
    if (aAppName == QLatin1String("Corvalune"))
        return {{QStringLiteral("xdg-settings"),
                 {QStringLiteral("set"), QStringLiteral("default-web-browser"), entry}}};
    if (aAppName == QLatin1String("Corvalune (Mail)"))
        return {{QStringLiteral("xdg-mime"),
                 {QStringLiteral("default"), entry, QStringLiteral("x-scheme-handler/mailto")}}};
    if (aAppName == QLatin1String("Corvalune (News)"))
        return {{QStringLiteral("xdg-mime"),
                 {QStringLiteral("default"), entry, QStringLiteral("x-scheme-handler/news"),
                  QStringLiteral("x-scheme-handler/nntp")}}};
    if (aAppName == QLatin1String("Corvalune (FTP)"))
        return {{QStringLiteral("xdg-mime"),
                 {QStringLiteral("default"), entry, QStringLiteral("x-scheme-handler/ftp")}}};
    if (aAppName == QLatin1String("Corvalune (Media)"))
        return {{QStringLiteral("xdg-mime"), QStringList {QStringLiteral("default"), entry} + MediaTypes()}};
    return {};
}

bool TDefaultPrograms::ShowDefaultProgramsUI(const QString& aAppName) {
    const QList<TCommand> commands = CommandsOf(aAppName);
    if (commands.isEmpty())
        return false;
    for (const TCommand& command : commands) {
        if (!Run(command))
            return false;
    }
    return true;
}
