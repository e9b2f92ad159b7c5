#pragma once

#include <cstdint>
#include <memory>

#include <QPointer>
#include <QString>
#include <QWebEngineDownloadRequest>

namespace plat {

// A download as the download events see it, asked of Qt WebEngine's download at each call; a
// download that Qt has dropped answers as invalid and empty.
class TCefDownloadItem {
public:
    explicit TCefDownloadItem(QWebEngineDownloadRequest* aDownload) : FDownload(aDownload) {}

    [[nodiscard]] bool IsValid() const { return !FDownload.isNull(); }
    [[nodiscard]] bool IsInProgress() const;
    [[nodiscard]] bool IsComplete() const;
    [[nodiscard]] bool IsCanceled() const;
    // 0 to 100; -1 while the total size is unknown.
    [[nodiscard]] int32_t GetPercentComplete() const;
    [[nodiscard]] int64_t GetTotalBytes() const;
    [[nodiscard]] int64_t GetReceivedBytes() const;
    [[nodiscard]] QString GetFullPath() const;
    [[nodiscard]] uint32_t GetId() const;
    [[nodiscard]] QString GetUrl() const;
    [[nodiscard]] QString GetSuggestedFileName() const;
    [[nodiscard]] QString GetMimeType() const;

private:
    QPointer<QWebEngineDownloadRequest> FDownload;
};

using ICefDownloadItem = std::shared_ptr<TCefDownloadItem>;

} // namespace plat
