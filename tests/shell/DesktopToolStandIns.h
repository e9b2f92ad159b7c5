/*
 * Lets a test run code that starts these tools by name and then read which tool ran with which
 * arguments. PATH is changed for the whole process while an object lives, and the destructor puts
 * back the saved value before the folder with the scripts is removed.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// Puts stand-ins of xdg-settings and xdg-mime first on PATH; each appends its arguments, one a
// line, to a log, then ends with the given status.
class TDesktopTools {
public:
    explicit TDesktopTools(int aStatus) : FPath(qgetenv("PATH")) {
        for (const char* tool : {"xdg-settings", "xdg-mime"}) {
            QFile script(FFolder.filePath(QString::fromLatin1(tool)));
            if (!script.open(QIODevice::WriteOnly))
                return;
            script.write("#!/bin/sh\nprintf '%s\\n' \"$(basename \"$0\")\" \"$@\" >> \"" +
                         FFolder.filePath(QStringLiteral("log")).toUtf8() + "\"\nexit " +
                         QByteArray::number(aStatus) + "\n");
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", FFolder.path().toUtf8() + ":" + FPath);
    }
    ~TDesktopTools() { qputenv("PATH", FPath); }
    TDesktopTools(const TDesktopTools&) = delete;
    TDesktopTools& operator=(const TDesktopTools&) = delete;

    // The first entry is the tool's own name. No log file means no tool ran, which gives an empty
    // list.
    [[nodiscard]] QStringList Log() const {
        QFile log(FFolder.filePath(QStringLiteral("log")));
        return log.open(QIODevice::ReadOnly)
                   ? QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts)
                   : QStringList();
    }

private:
    QTemporaryDir FFolder;
    QByteArray FPath;
};
