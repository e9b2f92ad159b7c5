#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Puts stand-ins of xdg-settings and xdg-mime first on PATH for its lifetime, so that a settings
// button that sets the default programs changes nothing on the machine; each stand-in appends its
// name and arguments, one a line, to a log and succeeds.
class TDesktopToolsStub {
public:
    TDesktopToolsStub() : FPath(qgetenv("PATH")) {
        for (const char* tool : {"xdg-settings", "xdg-mime"}) {
            QFile script(FFolder.filePath(QString::fromLatin1(tool)));
            if (!script.open(QIODevice::WriteOnly))
                return;
            script.write("#!/bin/sh\nprintf '%s\\n' \"$(basename \"$0\")\" \"$@\" >> \"" +
                         FFolder.filePath(QStringLiteral("log")).toUtf8() + "\"\n");
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", FFolder.path().toUtf8() + ":" + FPath);
    }
    ~TDesktopToolsStub() { qputenv("PATH", FPath); }
    TDesktopToolsStub(const TDesktopToolsStub&) = delete;
    TDesktopToolsStub& operator=(const TDesktopToolsStub&) = delete;

    [[nodiscard]] QStringList Log() const {
        QFile log(FFolder.filePath(QStringLiteral("log")));
        return log.open(QIODevice::ReadOnly)
                   ? QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                   : QStringList();
    }

private:
    QTemporaryDir FFolder;
    QByteArray FPath;
};
