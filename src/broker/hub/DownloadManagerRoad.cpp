// The hub's bookkeeping of kept resources: forwards to the request road, the threads view, and the
// hand-over of a host to the ping thread.
#include "broker/hub/DownloadManager.h"

#include <QString>

#include "broker/dispatch/DownloadManagerWorkingThread.h"
#include "broker/dispatch/ManagerWorkingThread.h"
#include "broker/hub/PingDomainTarget.h"
#include "platform/base/Messages.h"
#include "storage/DatabaseThread.h"

void TDownloadManager::RemoveDocFromResources(int32_t aDocID) {
    FRoad.RemoveDocFromResources(aDocID);
}

bool TDownloadManager::Ping_PingDomain(const QString& aDomain) {
    if (aDomain.isEmpty())
        return false;
    auto* ping = FThreads.Running<TPingDomainTarget>(THubThread::htPing);
    const plat::DWORD thread = FThreads.ThreadID(THubThread::htPing);
    if (ping == nullptr || thread == 0)
        return false;
    ping->SetDomain(aDomain);
    return plat::PostThreadMessage(thread, TPingDomainTarget::PingDomainMsg, 0, 0);
}

void TDownloadManager::RemoveHTMLPanelFromResources(plat::HWND aHandle) {
    FRoad.RemoveHTMLPanelFromResources(aHandle);
}

void TDownloadManager::RemoveResourceFromPending(uint32_t aID) {
    FRoad.RemoveResourceFromPending(aID);
}

bool TDownloadManager::SendFreeResources() {
    return PostToThread(ThreadID(THubThread::htDownloadDispatcher),
                        TDownloadManagerWorkingThread::FreeResourcesMsg, 0, 0);
}

bool TDownloadManager::UseResourceByID(uint32_t aID,
                                       const std::function<void(TResourceElement& aElement)>& aUse) {
    return FRoad.UseResourceByID(aID, aUse);
}

void TDownloadManager::GetResourcesInfo(QStringList& aLines) {
    FRoad.GetResourcesInfo(aLines);
}

void TDownloadManager::GetImagesInfo(QStringList& aLines) {
    FRoad.GetImagesInfo(aLines);
}

TResourceElement* TDownloadManager::AddImageResource(std::unique_ptr<TResourceElement>& aNewImageElement) {
    return FRoad.AddImageResource(aNewImageElement);
}

bool TDownloadManager::CopyImageResource(uint32_t aID, TResourceElement* aDstResource) {
    return FRoad.CopyImageResource(aID, aDstResource);
}

bool TDownloadManager::SearchImageResource(uint32_t aID) {
    return FRoad.SearchImageResource(aID);
}

int32_t TDownloadManager::TextCount() {
    return FRoad.TextCount();
}

int32_t TDownloadManager::ImageCount() {
    return FRoad.ImageCount();
}

int32_t TDownloadManager::StyleCount() {
    return FRoad.StyleCount();
}

QString TDownloadManager::ThreadsInfo() const {
    QString info;
    for (const THubThread dispatcher : {THubThread::htDownloadDispatcher, THubThread::htTaskDispatcher}) {
        if (const auto* thread = FThreads.Running<TManagerWorkingThread>(dispatcher))
            info += thread->ThreadsInfo();
    }
    for (const THubThread store :
         {THubThread::htCacheStore, THubThread::htBookmarksStore, THubThread::htFTPBookmarksStore,
          THubThread::htIRCBookmarksStore, THubThread::htCookiesStore}) {
        if (const auto* thread = FThreads.Running<TDatabaseThread>(store))
            info += thread->ThreadsInfo();
    }
    return info;
}
