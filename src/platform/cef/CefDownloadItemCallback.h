#pragma once

#include <functional>
#include <memory>
#include <utility>

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QWebEngineDownloadRequest>

namespace plat {

// What the owner may do with a running download. Any thread: Qt WebEngine's download lives on the
// user-interface thread, so a request from another thread is carried there, and one for a download
// Qt has dropped meanwhile does nothing. aDone, when given, runs on that thread once the runtime has
// done what was asked, so that a pause is told only once the runtime has paused.
class TCefDownloadItemCallback {
public:
    explicit TCefDownloadItemCallback(QWebEngineDownloadRequest* aDownload) : FDownload(aDownload) {}

    void Cancel() { Run(&QWebEngineDownloadRequest::cancel, {}); }
    void Pause(std::function<void()> aDone = {}) { Run(&QWebEngineDownloadRequest::pause, std::move(aDone)); }
    void Resume(std::function<void()> aDone = {}) {
        Run(&QWebEngineDownloadRequest::resume, std::move(aDone));
    }

private:
    void Run(void (QWebEngineDownloadRequest::*aAction)(), std::function<void()> aDone) {
        QCoreApplication* application = QCoreApplication::instance();
        if (application == nullptr)
            return;
        // The pointer is read only on the download's own thread.
        auto act = [download = FDownload, aAction, done = std::move(aDone)] {
            if (download == nullptr)
                return;
            (download.data()->*aAction)();
            if (done)
                done();
        };
        if (QThread::currentThread() == application->thread())
            act();
        else
            QMetaObject::invokeMethod(application, std::move(act), Qt::QueuedConnection);
    }

    QPointer<QWebEngineDownloadRequest> FDownload;
};

using ICefDownloadItemCallback = std::shared_ptr<TCefDownloadItemCallback>;

} // namespace plat
