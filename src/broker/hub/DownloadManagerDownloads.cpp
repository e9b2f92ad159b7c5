// The hub's user downloads: requests, the downloads window's requests and the workers' reports.
#include "broker/hub/DownloadManager.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include "broker/hub/BrokerLog.h"
#include "broker/hub/FacadeCall.h"
#include "broker/downloads/FileDownloaderManagerThread.h"
#include "broker/downloads/FileDownloaderMessages.h"
#include "broker/downloads/RunnableFile.h"

TProgramStarter TDownloadManager::ProgramStarter() const {
    return FConfig.ProgramStarter ? FConfig.ProgramStarter : DetachedProgramStarter();
}

uint16_t TDownloadManager::IDGenerator() {
    return FDownloads.List().NextID().value_or(0);
}

bool TDownloadManager::CheckRunningDownloads() const {
    return !DownloaderList_HasPending() && !HasActiveDownloads();
}

QString TDownloadManager::SuggestFileName(const QString& aURI, const QString& aDirectory) const {
    return FacadeCall<QString>(QString(),
                               [&]() -> QString { return FDownloads.SuggestFileName(aURI, aDirectory); });
}

bool TDownloadManager::DownloaderList_AddPendingDownload(const QString& aURI, bool aAutoExecute,
                                                         int32_t aType) {
    return FacadeCall<bool>(
        false, [&]() -> bool { return FDownloads.AddPendingDownload(aURI, aAutoExecute, aType); });
}

bool TDownloadManager::DownloaderList_AddPendingDownload(const QString& aName, const QString& aURI,
                                                         bool aAutoExecute, int32_t aType,
                                                         const QString& aReferrer) {
    return FacadeCall<bool>(false, [&]() -> bool {
        return FDownloads.AddPendingDownload(aName, aURI, aAutoExecute, aType, aReferrer);
    });
}

bool TDownloadManager::DownloaderList_AddPendingItem(const QString& aURI, const QString& aFileName,
                                                     const QString& aDirectory, bool aAutoExecute,
                                                     int32_t aType) {
    return FacadeCall<bool>(false, [&]() -> bool {
        return FDownloads.AddPendingItem(aURI, aFileName, aDirectory, aAutoExecute, aType);
    });
}

bool TDownloadManager::DownloaderList_AddDownloaderChild(int32_t aPageID, uint32_t aCEFID,
                                                         const QString& aURI, const QString& aFileName,
                                                         const QString& aPath, const QString& aDirectory) {
    if (FFileDownloader == nullptr)
        return false;
    const std::optional<uint16_t> id = FDownloads.List().NextID();
    return id &&
           FFileDownloader->AddTabDownloadItem(*id, aPageID, aDirectory, aPath, aFileName, aURI, aCEFID);
}

bool TDownloadManager::DownloaderList_SearchCEFDownloadItem(const QString& aURL, const QString& aOriginalURL,
                                                            uint32_t aID, QString& aPath) {
    return FFileDownloader != nullptr &&
           FFileDownloader->SearchCEFDownloadItem(aURL, aOriginalURL, aID, aPath);
}

bool TDownloadManager::DownloaderList_UpdateCEFDownloadItem(
    uint32_t aID, const QString& aURL, const QString& aOriginalUrl, int64_t aRecBytes, int64_t aTotalBytes,
    int64_t aSpeed, int32_t aPercent, bool aIsValid, bool aIsInProgress, bool aIsComplete, bool aIsCanceled,
    const std::shared_ptr<TCEFDownloadCallback>& aCallBack, QString& aFileName) {
    return FFileDownloader != nullptr &&
           FFileDownloader->UpdateCEFDownloadItem(aID, aURL, aOriginalUrl, aRecBytes, aTotalBytes, aSpeed,
                                                  aPercent, aIsValid, aIsInProgress, aIsComplete, aIsCanceled,
                                                  aCallBack, aFileName);
}

bool TDownloadManager::DownloaderList_CEFDownloadItemExists(const QString& aURL) const {
    return FFileDownloader != nullptr && FFileDownloader->CEFDownloadItemExists(aURL);
}

void TDownloadManager::DownloaderList_SetProcessingError(const QString& aURL) {
    if (FFileDownloader != nullptr)
        FFileDownloader->SetProcessingError(aURL);
}

bool TDownloadManager::DownloaderList_GetNextPending(TDownloaderListItem& aDstItem) {
    return FDownloads.List().GetNextPending(aDstItem);
}

bool TDownloadManager::DownloaderList_HasPending() const {
    return FDownloads.List().HasPending();
}

QString TDownloadManager::DownloaderList_GetItemPath(uint16_t aItemID) const {
    return FDownloads.List().ItemPath(aItemID);
}

bool TDownloadManager::HasActiveDownloads() const {
    return FFileDownloader != nullptr && FFileDownloader->HasActiveDownloads();
}

int32_t TDownloadManager::ActiveDownloads() const {
    return FFileDownloader != nullptr ? FFileDownloader->ActiveDownloads() : 0;
}

int32_t TDownloadManager::FileDownloader_SearchItem(const QString& aFindString) const {
    return FFileDownloader != nullptr ? FFileDownloader->SearchItem(aFindString) : -1;
}

bool TDownloadManager::FileDownloader_GetItem(int32_t aIndex, TDownloaderThreadInfo& aItem) const {
    return FFileDownloader != nullptr && FFileDownloader->GetItem(aIndex, aItem);
}

bool TDownloadManager::FileDownloader_PauseItem(int32_t aIndex) {
    return aIndex >= 0 && FDownloads.PostToManager(FDM_PAUSE_ITEM, static_cast<plat::WPARAM>(aIndex), 0);
}

bool TDownloadManager::FileDownloader_ResumeItem(int32_t aIndex) {
    return aIndex >= 0 && FDownloads.PostToManager(FDM_RESUME_ITEM, static_cast<plat::WPARAM>(aIndex), 0);
}

bool TDownloadManager::FileDownloader_CancelItem(int32_t aIndex) {
    return aIndex >= 0 && FDownloads.PostToManager(FDM_CANCEL_ITEM, static_cast<plat::WPARAM>(aIndex), 0);
}

bool TDownloadManager::FileDownloader_RemoveFinished() {
    return FDownloads.PostToManager(FDM_REMOVE_FINISHED, 0, 0);
}

bool TDownloadManager::FileDownloader_RemoveSingleItem(int32_t aIndex) {
    return aIndex >= 0 && FDownloads.PostToManager(FDM_REMOVE_ITEM, static_cast<plat::WPARAM>(aIndex), 0);
}

void TDownloadManager::FileDownloader_UpdateWorkCount(uint16_t aItemID, int64_t aWorkCount) {
    const TPackedWorkCount packed = PackWorkCount(aItemID, aWorkCount);
    static_cast<void>(FDownloads.PostToManager(FDM_UPDATE_WORK_COUNT, packed.WParam, packed.LParam));
}

void TDownloadManager::FileDownloader_UpdateWorkCountMax(uint16_t aItemID, int64_t aWorkCountMax) {
    const TPackedWorkCount packed = PackWorkCount(aItemID, aWorkCountMax);
    static_cast<void>(FDownloads.PostToManager(FDM_UPDATE_WORK_COUNT_MAX, packed.WParam, packed.LParam));
}

void TDownloadManager::FileDownloader_UpdateStartTime(uint16_t aItemID) {
    static_cast<void>(FDownloads.PostToManager(FDM_UPDATE_START_TIME, aItemID, 0));
}

void TDownloadManager::FileDownloader_SetItemStatus(uint16_t aItemID, int32_t aStatus) {
    static_cast<void>(FDownloads.PostToManager(FDM_SET_ITEM_STATUS, aItemID, aStatus));
}

void TDownloadManager::FileDownloader_Ended(uint16_t aItemID, const QString& aFinalPath, bool aFinished) {
    FDownloads.List().SetEnded(aItemID, aFinalPath, aFinished);
    // Every end reaches the hub's window, which opens only what asked for it and finished.
    SendDMMessage(DMM_OPEN_DOWNLOAD, aItemID, aFinished ? 1 : 0);
}

std::optional<QString> TDownloadManager::AskDownloadPath(const QString& aDirectory,
                                                         const QString& aFileName) {
    const QCoreApplication* application = QCoreApplication::instance();
    if (FOwner == nullptr || application == nullptr || QThread::currentThread() != application->thread())
        return std::nullopt;
    return FOwner->AskDownloadPath(aDirectory, aFileName);
}

void TDownloadManager::ShowDownloadForm() {
    FacadeRun([&] {
        if (FDownloadForm != nullptr && !FStopped)
            FDownloadForm->ShowDownloadForm(*this);
    });
}

void TDownloadManager::SendUpdateFDItemCount(int32_t aCount) {
    SendDMMessage(DMM_DOWNLOAD_COUNT, static_cast<uint32_t>(aCount), 0);
}

void TDownloadManager::OfferToOpenDownload(uint16_t aID) {
    FacadeRun([&] {
        const QString path = FDownloads.List().TakeOpenPath(aID);
        if (path.isEmpty() || !QFileInfo::exists(path) || FOwner == nullptr)
            return;
        if (TRunnableFile::RunsCode(path)) {
            qCInfo(lcBroker()) << "A finished download that runs code is not offered for opening";
            return;
        }
        FOwner->OfferToOpenDownload(path);
    });
}
