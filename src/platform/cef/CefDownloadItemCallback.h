#pragma once

#include <memory>

#include <QPointer>
#include <QWebEngineDownloadRequest>

namespace plat {

// What the owner may do with a running download.
class TCefDownloadItemCallback {
public:
    explicit TCefDownloadItemCallback(QWebEngineDownloadRequest* aDownload) : FDownload(aDownload) {}

    void Cancel() {
        if (FDownload)
            FDownload->cancel();
    }
    void Pause() {
        if (FDownload)
            FDownload->pause();
    }
    void Resume() {
        if (FDownload)
            FDownload->resume();
    }

private:
    QPointer<QWebEngineDownloadRequest> FDownload;
};

using ICefDownloadItemCallback = std::shared_ptr<TCefDownloadItemCallback>;

} // namespace plat
