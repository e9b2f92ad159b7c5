#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// A private Xvfb on a display number it picks itself, for the tests that run a real browser.
class TXvfb {
    // Generous for a loaded machine; the start ends on its event long before.
    static constexpr int XStartLimitMs = 30000;

public:
    TXvfb() {
        // -displayfd prints the display's number once the server accepts clients.
        FProcess.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("1280x1024x24")});
        if (!FProcess.waitForStarted(XStartLimitMs))
            return;
        QByteArray out;
        while (!out.contains('\n') && FProcess.waitForReadyRead(XStartLimitMs))
            out += FProcess.readAllStandardOutput();
        bool ok = false;
        const int number = out.trimmed().toInt(&ok);
        if (ok)
            FDisplay = QStringLiteral(":%1").arg(number);
    }
    ~TXvfb() {
        FProcess.terminate();
        if (!FProcess.waitForFinished(XStartLimitMs))
            FProcess.kill();
        FProcess.waitForFinished(XStartLimitMs);
    }
    TXvfb(const TXvfb&) = delete;
    TXvfb& operator=(const TXvfb&) = delete;

    [[nodiscard]] const QString& Display() const { return FDisplay; }

private:
    QProcess FProcess;
    QString FDisplay;
};
