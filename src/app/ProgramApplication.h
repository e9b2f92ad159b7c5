#pragma once

#include <QApplication>

// The program's application object: the one place where an error escaping an event handler, a
// signal's receiver or a queued call on the user-interface thread is caught and logged, so that
// it never unwinds through Qt's event loop.
class TProgramApplication final : public QApplication {
public:
    TProgramApplication(int& aArgc, char** aArgv);

    bool notify(QObject* aReceiver, QEvent* aEvent) override;
};
