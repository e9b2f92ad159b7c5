#pragma once

#include <cstdint>
#include <memory>

#include <QPointer>
#include <QString>
#include <QWebEngineDownloadRequest>

namespace plat {

// A download as the download events see it, asked of Qt WebEngine's download at each call; a
// download that Qt has dropped answers as invalid and empty. The current speed is the one the
// event's sender measured (Qt WebEngine keeps none).
class TCefDownloadItem {
public:
    explicit TCefDownloadItem(QWebEngineDownloadRequest* aDownload, int64_t aCurrentSpeed = 0)
        : FDownload(aDownload), FCurrentSpeed(aCurrentSpeed) {}

    [[nodiscard]] bool IsValid() const { return !FDownload.isNull(); }
    [[nodiscard]] bool IsInProgress() const;
    [[nodiscard]] bool IsComplete() const;
    [[nodiscard]] bool IsCanceled() const;
    // The transfer broke off: a network failure, or an error answer of the server, which Qt
    // WebEngine reports this way rather than as a response.
    [[nodiscard]] bool IsInterrupted() const;
    // Bytes per second; 0 while paused.
    [[nodiscard]] int64_t GetCurrentSpeed() const { return FCurrentSpeed; }
    // 0 to 100; -1 while the total size is unknown.
    [[nodiscard]] int32_t GetPercentComplete() const;
    [[nodiscard]] int64_t GetTotalBytes() const;
    [[nodiscard]] int64_t GetReceivedBytes() const;
    [[nodiscard]] QString GetFullPath() const;
    [[nodiscard]] uint32_t GetId() const;
    [[nodiscard]] QString GetUrl() const;
    // Qt WebEngine keeps the one address it was asked for, so it is also the original one.
    [[nodiscard]] QString GetOriginalUrl() const { return GetUrl(); }
    [[nodiscard]] QString GetSuggestedFileName() const;
    [[nodiscard]] QString GetMimeType() const;

private:
    QPointer<QWebEngineDownloadRequest> FDownload;
    int64_t FCurrentSpeed = 0;
};

using ICefDownloadItem = std::shared_ptr<TCefDownloadItem>;

} // namespace plat
