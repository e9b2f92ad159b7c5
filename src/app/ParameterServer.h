#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QString>

#include "platform/base/WinTypes.h"

class QLocalServer;
class QLocalSocket;

// The running instance's end of the parameter hand-over: takes requests on a local socket and
// sends each to the main window as WM_COPYDATA, answering with the window's result. Only
// processes of the same user are heard; any other peer is dropped unanswered.
class TParameterServer : public QObject {
public:
    // aOnTaken runs after the window took a hand-over (answered 1).
    TParameterServer(QString aPath, plat::HWND aTarget, std::function<void()> aOnTaken,
                     QObject* aParent = nullptr);
    ~TParameterServer() override;

    // Replaces a socket left behind by an instance that ended; the caller holds the single-instance
    // mutex, so no live instance listens there. Only the user may connect.
    [[nodiscard]] bool Listen();

private:
    void Accept();
    void Read(QLocalSocket* aSocket);

    QString FPath;
    plat::HWND FTarget = 0;
    std::function<void()> FOnTaken;
    std::unique_ptr<QLocalServer> FServer;
};
