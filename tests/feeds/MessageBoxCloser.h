#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

// Closes every message box that shows while it lives, keeping its text.
class TMessageBoxCloser {
public:
    TMessageBoxCloser() {
        QObject::connect(&FTick, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                Texts << box->text();
                box->reject();
            }
        });
        FTick.start(10);
    }

    QStringList Texts;

private:
    QTimer FTick;
};
