#include "platform/cef/CefDownloadItem.h"

#include <QDir>

namespace plat {

bool TCefDownloadItem::IsInProgress() const {
    return FDownload && FDownload->state() == QWebEngineDownloadRequest::DownloadInProgress;
}

bool TCefDownloadItem::IsComplete() const {
    return FDownload && FDownload->state() == QWebEngineDownloadRequest::DownloadCompleted;
}

bool TCefDownloadItem::IsCanceled() const {
    return FDownload && FDownload->state() == QWebEngineDownloadRequest::DownloadCancelled;
}

bool TCefDownloadItem::IsInterrupted() const {
    return FDownload && FDownload->state() == QWebEngineDownloadRequest::DownloadInterrupted;
}

int32_t TCefDownloadItem::GetPercentComplete() const {
    if (!FDownload || FDownload->totalBytes() <= 0)
        return -1;
    return static_cast<int32_t>(FDownload->receivedBytes() * 100 / FDownload->totalBytes());
}

int64_t TCefDownloadItem::GetTotalBytes() const {
    return FDownload ? FDownload->totalBytes() : 0;
}

int64_t TCefDownloadItem::GetReceivedBytes() const {
    return FDownload ? FDownload->receivedBytes() : 0;
}

QString TCefDownloadItem::GetFullPath() const {
    if (!FDownload)
        return {};
    return QDir(FDownload->downloadDirectory()).filePath(FDownload->downloadFileName());
}

uint32_t TCefDownloadItem::GetId() const {
    return FDownload ? FDownload->id() : 0;
}

QString TCefDownloadItem::GetUrl() const {
    return FDownload ? FDownload->url().toString(QUrl::FullyEncoded) : QString();
}

QString TCefDownloadItem::GetSuggestedFileName() const {
    return FDownload ? FDownload->suggestedFileName() : QString();
}

QString TCefDownloadItem::GetMimeType() const {
    return FDownload ? FDownload->mimeType() : QString();
}

} // namespace plat
