#include "engine/document/EngineWorkingThread.h"

#include "platform/base/Messages.h"

TEngineWorkingThread::TEngineWorkingThread(TEngineThreadClient& aClient) : FClient(aClient) {}

TEngineWorkingThread::~TEngineWorkingThread() {
    Stop();
}

QString TEngineWorkingThread::ThreadInfo() const {
    const int32_t status = FStatus.load();
    const QString name = status == StatusIdle           ? QStringLiteral("IDLE")
                         : status == StatusInitializing ? QStringLiteral("INITIALIZING")
                                                        : QStringLiteral("UNKNOWN");
    return QStringLiteral("Doc Engine (%1) - Status: '%2'").arg(ThreadID()).arg(name);
}

void TEngineWorkingThread::Stop() {
    if (!Started() || Finished())
        return;
    // Terminated first: a quit posted before the thread made its queue is lost, and the thread then
    // sees the flag when it makes the queue after this.
    Terminate();
    static_cast<void>(plat::PostThreadMessage(ThreadID(), plat::WM_QUIT, 0, 0));
    static_cast<void>(WaitFor());
}

void TEngineWorkingThread::Execute() {
    plat::MSG msg {};
    // Makes the queue, so that posts to this thread succeed from now on.
    static_cast<void>(plat::PeekMessage(&msg, 0, 0, 0, plat::PM_NOREMOVE));
    FStatus.store(StatusIdle);
    if (FClient.EngineThreadStarted()) {
        while (!Terminated()) {
            if (plat::GetMessage(&msg, 0, 0, 0) <= 0)
                break;
            if (Terminated())
                break;
            FClient.HandleEngineMessage(msg.message, msg.wParam, msg.lParam);
        }
    }
    FClient.EngineThreadEnding();
}
