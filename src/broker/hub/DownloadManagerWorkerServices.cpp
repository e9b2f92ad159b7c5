// The hub's side of its dispatchers, fetch workers and task threads.
#include "broker/hub/DownloadManager.h"

#include <algorithm>
#include <mutex>
#include <shared_mutex>

#include <QString>

#include "broker/dispatch/DownloadManagerWorkingThread.h"
#include "broker/logins/CertificateQuestion.h"
#include "broker/hub/HubServicesGate.h"
#include "broker/dispatch/TaskManagerWorkingThread.h"
#include "core/ContentType.h"
#include "core/CriticalSectionLock.h"
#include "platform/net/CertificateCheck.h"
#include "storage/CacheDBThread.h"
#include "storage/CommonCacheDBThread.h"
#include "resources/EmailResourceElement.h"
#include "resources/ResourceElement.h"
#include "storage/settings/ContentTypeActionList.h"

namespace {

// Whether a fetched element's processing step runs on its fetch worker: a page of at most
// MaxStepOnFetchWorker bytes. A longer step would hold the worker's next request, and the dispatcher
// placing work on it, behind the decoding; an image served as a page joins the road's image list in
// its step, which stays on a task thread.
bool StepsOnFetchWorker(const TResourceElement& aElement) {
    return aElement.IsText() && !aElement.ContentTypeObj().ImageMIMEType() &&
           aElement.StreamSize() <= TDownloadManager::MaxStepOnFetchWorker;
}

} // namespace

TChildThreadServices* TDownloadManager::ChildServices() {
    // Children hold the gate, like every other thread of the hub.
    return FServicesGate.get();
}

int32_t TDownloadManager::EmailAccountID(const TResourceElement& aElement) {
    const auto* mail = dynamic_cast<const TEmailResourceElement*>(&aElement);
    return mail != nullptr ? std::max(mail->ConfigID(), 0) : 0;
}

void TDownloadManager::CheckAndRemoveDownloaderThreadFromRsc(const TResourceFetchWorker* aThread) {
    FRoad.CheckAndRemoveDownloaderThread(aThread);
}

void TDownloadManager::FreeUnusedResources() {
    FRoad.FreeUnusedResources();
}

void TDownloadManager::AddResourceTask(TResourceElement* aElement) {
    TTaskManagerWorkingThread* tasks =
        FThreads.Running<TTaskManagerWorkingThread>(THubThread::htTaskDispatcher);
    if (tasks == nullptr || aElement == nullptr)
        return;
    // The worker holds its queue lock and the entry's, as a task thread holds its own during a step,
    // so a stop or a freeing of the element waits for the step here just as it would there.
    if (StepsOnFetchWorker(*aElement)) {
        aElement->ProcessElement();
        return;
    }
    static_cast<void>(tasks->AddResource(aElement));
}

void TDownloadManager::DMWT_SendPendingResources() {
    if (TDownloadManagerWorkingThread* dispatcher =
            FThreads.Running<TDownloadManagerWorkingThread>(THubThread::htDownloadDispatcher);
        dispatcher != nullptr)
        dispatcher->SignalPendingResources();
}

void TDownloadManager::DMWT_RequeueResource(TResourceElement* aElement) {
    FPending.Requeue(aElement);
}

void TDownloadManager::StoreResourceElement(TResourceElement* aElement) {
    TCacheDBThread* cache = FThreads.Running<TCacheDBThread>(THubThread::htCacheStore);
    TCommonCacheDBThread* bookmarks = FThreads.Running<TCommonCacheDBThread>(THubThread::htBookmarksStore);
    if (aElement == nullptr || cache == nullptr || bookmarks == nullptr || !aElement->SaveToCache())
        return;
    cache->StoreResourceElement(aElement);
    if (aElement->IsImage() && aElement->IsFavIcon())
        bookmarks->StoreResourceElement(aElement);
}

int64_t TDownloadManager::MaxDatabaseSize() {
    return static_cast<const TDownloadManager*>(this)->MaxDatabaseSize();
}

void TDownloadManager::CopyConfiguration(TDMConfig& aConfig) {
    FSettings.CopyConfiguration(aConfig);
}

uint32_t TDownloadManager::ConfigurationChanges() {
    return FSettings.Changes();
}

int32_t TDownloadManager::GetContentTypeAction(const QString& aContentType) {
    // A Content-Type header value carries parameters ("; charset=..."); the list knows the type only.
    TContentType wanted;
    wanted.SetAsString(aContentType.section(u';', 0, 0).trimmed());
    return GetContentTypeAction(wanted);
}

void TDownloadManager::ConfigureHTTPClient(plat::THTTPClient& aClient) {
    static_cast<void>(aClient);
}

TUserAnswer TDownloadManager::AskHTTPLogin(const TUserQuestion& aQuestion,
                                           const std::function<bool()>& aStopped) {
    return FLogins.Ask(aQuestion, aStopped);
}

bool TDownloadManager::CertificateAccepted(const plat::TCertificateCheck& aCheck) {
    return Cert_CheckVerified(aCheck);
}

TNNTPConfig TDownloadManager::NNTPConfig() {
    return FSettings.Values().NNTP;
}

bool TDownloadManager::AskCertificate(const plat::TCertificateCheck& aCheck,
                                      const std::function<bool()>& aStopped) {
    TUserQuestion question;
    question.Kind = TUserQuestion::TKind::Certificate;
    question.Host = aCheck.Host;
    question.Text = TCertificateQuestion::Text(aCheck);
    if (!FQuestions.Ask(std::move(question), aStopped).Accepted)
        return false;
    // Another worker may have asked about the same certificate meanwhile.
    return Cert_SetVerified(aCheck) || Cert_CheckVerified(aCheck);
}
