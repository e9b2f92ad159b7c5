#pragma once

#include <memory>

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QWebEngineDownloadRequest>

namespace plat {

// What the owner may do with a running download. Any thread: Qt WebEngine's download lives on the
// user-interface thread, so a request from another thread is carried there, and one for a download
// Qt has dropped meanwhile does nothing.
class TCefDownloadItemCallback {
public:
    explicit TCefDownloadItemCallback(QWebEngineDownloadRequest* aDownload) : FDownload(aDownload) {}

    void Cancel() { Run(&QWebEngineDownloadRequest::cancel); }
    void Pause() { Run(&QWebEngineDownloadRequest::pause); }
    void Resume() { Run(&QWebEngineDownloadRequest::resume); }

private:
    void Run(void (QWebEngineDownloadRequest::*aAction)()) {
        QCoreApplication* application = QCoreApplication::instance();
        if (application == nullptr)
            return;
        if (QThread::currentThread() == application->thread()) {
            if (FDownload)
                (FDownload.data()->*aAction)();
            return;
        }
        // The pointer is read only on the download's own thread.
        QMetaObject::invokeMethod(
            application,
            [download = FDownload, aAction] {
                if (download)
                    (download.data()->*aAction)();
            },
            Qt::QueuedConnection);
    }

    QPointer<QWebEngineDownloadRequest> FDownload;
};

using ICefDownloadItemCallback = std::shared_ptr<TCefDownloadItemCallback>;

} // namespace plat
