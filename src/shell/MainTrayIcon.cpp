/*
 * Wraps the system tray icon, which is created only where a notification area exists. FTrayIcon
 * stays null otherwise, and each method that uses it checks for that first.
 */
#include "shell/MainTrayIcon.h"

#include <QCursor>
#include <QIcon>
#include <QSystemTrayIcon>

#include "core/UserAgent.h"
#include "platform/base/SwallowedError.h"
#include "shell/ShellLog.h"

TMainTrayIcon::TMainTrayIcon(const QIcon& aIcon, bool aTrayAvailable, QObject* aParent) : QObject(aParent) {
    if (!aTrayAvailable)
        return;
    FTrayIcon = std::make_unique<QSystemTrayIcon>(aIcon);
    FTrayIcon->setToolTip(GetProductNameAndVersion());
    connect(FTrayIcon.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason aReason) {
                try {
                    // A right or a left click opens the menu; double and middle clicks are
                    // ignored.
                    if (aReason != QSystemTrayIcon::Context && aReason != QSystemTrayIcon::Trigger)
                        return;
                    // OnClicked is read at the time of the click, so it may be set after
                    // construction or left empty.
                    if (OnClicked)
                        OnClicked(QCursor::pos());
                } catch (...) {
                    // An exception must not travel back through Qt's event handling, so it is
                    // logged and ends here.
                    plat::LogSwallowedError(lcShell());
                }
            });
    FTrayIcon->show();
}

TMainTrayIcon::~TMainTrayIcon() = default;

QString TMainTrayIcon::Hint() const {
    return FTrayIcon ? FTrayIcon->toolTip() : QString();
}

bool TMainTrayIcon::ShowBalloon(const QString& aTitle, const QString& aText, uint32_t aTimeoutMs) {
    if (!FTrayIcon)
        return false;
    FTrayIcon->showMessage(aTitle, aText, QSystemTrayIcon::Information, static_cast<int>(aTimeoutMs));
    return true;
}
