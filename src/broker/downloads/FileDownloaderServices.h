#pragma once

#include <cstdint>
#include <functional>

#include "broker/logins/UserQuestions.h"

class QString;
class TCookieManagerServices;
class TDownloaderListItem;
struct TDMConfig;
namespace plat {
class THTTPClient;
struct TCertificateCheck;
} // namespace plat

// What the file download manager thread and its download workers need of the hub. The hub
// implements it and its services gate forwards to it; every call comes from the manager's or a
// worker's thread, and none waits for the manager.
class TFileDownloaderServices {
public:
    TFileDownloaderServices(const TFileDownloaderServices&) = delete;
    TFileDownloaderServices& operator=(const TFileDownloaderServices&) = delete;

    // Readiness report of the manager.
    virtual void NextStatus(uint32_t aInitThread, bool aOK) = 0;
    // The manager's side of the pending requests: marks the first pending one taken and copies it.
    [[nodiscard]] virtual bool DownloaderList_GetNextPending(TDownloaderListItem& aDstItem) = 0;
    // The manager's list now holds aCount entries.
    virtual void SendUpdateFDItemCount(int32_t aCount) = 0;
    // Hands a download to the main window core's background browser; false when no browser took
    // it, and the manager's own worker fetches it instead.
    [[nodiscard]] virtual bool StartDownload(const QString& aURL) = 0;

    // The workers' side.
    virtual void CopyConfiguration(TDMConfig& aConfig) = 0;
    virtual void ConfigureHTTPClient(plat::THTTPClient& aClient) = 0;
    [[nodiscard]] virtual TCookieManagerServices* CookieServices() = 0;
    // Blocks the worker until the user answered or aStopped ended the wait (see
    // TFetchWorkerServices).
    [[nodiscard]] virtual TUserAnswer AskHTTPLogin(const TUserQuestion& aQuestion,
                                                   const std::function<bool()>& aStopped) = 0;
    [[nodiscard]] virtual bool CertificateAccepted(const plat::TCertificateCheck& aCheck) = 0;
    // Progress reports, posted on to the manager.
    virtual void FileDownloader_UpdateWorkCount(uint16_t aItemID, int64_t aWorkCount) = 0;
    virtual void FileDownloader_UpdateWorkCountMax(uint16_t aItemID, int64_t aWorkCountMax) = 0;
    virtual void FileDownloader_UpdateStartTime(uint16_t aItemID) = 0;
    virtual void FileDownloader_SetItemStatus(uint16_t aItemID, int32_t aStatus) = 0;
    // The manager's entry of the download shows its end: finished into aFinalPath, or failed or
    // cancelled (then the path is empty). A finished download that asked to be opened is offered to
    // the user.
    virtual void FileDownloader_Ended(uint16_t aItemID, const QString& aFinalPath, bool aFinished) = 0;

protected:
    TFileDownloaderServices() = default;
    // The threads only observe the hub.
    virtual ~TFileDownloaderServices() = default;
};
