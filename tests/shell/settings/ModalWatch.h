#pragma once

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QTimer>
#include <functional>

// Watches, while a button's handler runs a modal window in its own event loop, for that window:
// records its class name, lets the test look at it, and cancels it.
class TModalWatch {
public:
    explicit TModalWatch(std::function<void(QDialog&)> aLook = {}) : FLook(std::move(aLook)) {
        FTimer.setInterval(10);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible())
                return;
            FTimer.stop();
            Shown = QString::fromLatin1(dialog->metaObject()->className());
            if (FLook)
                FLook(*dialog);
            dialog->reject();
        });
        FTimer.start();
    }

    // The class of the modal window that opened; empty when none did.
    QString Shown;

private:
    std::function<void(QDialog&)> FLook;
    QTimer FTimer;
};
