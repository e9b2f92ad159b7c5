#pragma once

#include <cstdint>
#include <memory>

#include <QString>

class TCEFDownloadCallback;
struct TDownloaderThreadInfo;

// The user downloads as the windows and the web engine's downloads reach them through the hub:
// new requests, the downloads window's entries and their commands. Without the file download
// manager the queries answer false or 0 and the commands do nothing.
class TDownloadAccess {
public:
    // A download of the address into the downloads folder; aType 0 for the program's own worker, 1
    // for the background browser.
    [[nodiscard]] virtual bool DownloaderList_AddPendingDownload(const QString& aURI, bool aAutoExecute,
                                                                 int32_t aType) = 0;
    // aName is a suggested file name, made safe and free.
    virtual bool DownloaderList_AddPendingDownload(const QString& aName, const QString& aURI,
                                                   bool aAutoExecute, int32_t aType,
                                                   const QString& aReferrer = QString()) = 0;
    [[nodiscard]] virtual bool DownloaderList_HasPending() const = 0;
    // The web engine's downloads (see TFileDownloaderManagerThread).
    [[nodiscard]] virtual bool DownloaderList_SearchCEFDownloadItem(const QString& aURL,
                                                                    const QString& aOriginalURL, uint32_t aID,
                                                                    QString& aPath) = 0;
    [[nodiscard]] virtual bool DownloaderList_UpdateCEFDownloadItem(
        uint32_t aID, const QString& aURL, const QString& aOriginalUrl, int64_t aRecBytes,
        int64_t aTotalBytes, int64_t aSpeed, int32_t aPercent, bool aIsValid, bool aIsInProgress,
        bool aIsComplete, bool aIsCanceled, const std::shared_ptr<TCEFDownloadCallback>& aCallBack,
        QString& aFileName) = 0;
    virtual void DownloaderList_SetProcessingError(const QString& aURL) = 0;
    // Lists a download the web engine runs for the page aPageID, under the engine's id aCEFID.
    virtual bool DownloaderList_AddDownloaderChild(int32_t aPageID, uint32_t aCEFID, const QString& aURI,
                                                   const QString& aFileName, const QString& aPath,
                                                   const QString& aDirectory) = 0;
    [[nodiscard]] virtual bool HasActiveDownloads() const = 0;
    // True when no download waits or runs, so the program may close without asking.
    [[nodiscard]] virtual bool CheckRunningDownloads() const = 0;
    [[nodiscard]] virtual int32_t ActiveDownloads() const = 0;
    [[nodiscard]] virtual bool FileDownloader_GetItem(int32_t aIndex, TDownloaderThreadInfo& aItem) const = 0;
    virtual bool FileDownloader_PauseItem(int32_t aIndex) = 0;
    virtual bool FileDownloader_ResumeItem(int32_t aIndex) = 0;
    virtual bool FileDownloader_RemoveFinished() = 0;
    virtual bool FileDownloader_RemoveSingleItem(int32_t aIndex) = 0;
    // Shows the downloads window, or brings it to the front. User-interface thread.
    virtual void ShowDownloadForm() = 0;

protected:
    ~TDownloadAccess() = default;
};
