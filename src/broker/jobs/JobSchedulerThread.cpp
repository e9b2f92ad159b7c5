#include "broker/jobs/JobSchedulerThread.h"

#include "broker/hub/BrokerLog.h"
#include "broker/jobs/JobClock.h"
#include "broker/jobs/JobServices.h"
#include "core/EventThread.h"
#include "platform/base/Event.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "resources/ResourceElement.h"

namespace {

// Translation numbers of the announcements.
constexpr int32_t TextFeedError = 761;
constexpr int32_t TextFeedNewItems = 762;
constexpr int32_t TextMailError = 1591;
constexpr int32_t TextMailNewItems = 764;
constexpr int32_t TextNewsError = 1592;
constexpr int32_t TextNewsNewItems = 766;
constexpr int32_t TextNewVersion = 1262;
constexpr int32_t TextThreatCheckFailed = 1355;
constexpr int32_t TextThreatFound = 1356;
constexpr int32_t TextAddressSafe = 1357;
constexpr int32_t TextThreatCheckTitle = 1358;

constexpr uint32_t ColorWhite = 0xFFFFFF;
constexpr uint32_t ColorRed = 0x0000FF;
constexpr uint32_t ColorGreen = 0x008000;
constexpr double SecondsPerDay = 86400;

} // namespace

TJobSchedulerThread::TJobSchedulerThread(TJobServices& aServices, const TJobClock& aClock,
                                         uint32_t aHeartbeatMs)
    : FServices(aServices), FClock(aClock), FHeartbeatMs(aHeartbeatMs),
      FReady(std::make_unique<plat::TEvent>(true, false)) {}

TJobSchedulerThread::~TJobSchedulerThread() {
    Stop();
}

bool TJobSchedulerThread::WaitReady(plat::DWORD aTimeoutMs) {
    return FReady->WaitFor(aTimeoutMs) == plat::WAIT_OBJECT_0 && FQueueReady;
}

void TJobSchedulerThread::Stop() {
    if (!Started() || Finished())
        return;
    Terminate();
    static_cast<void>(plat::PostThreadMessage(ThreadID(), plat::WM_QUIT, 0, 0));
    static_cast<void>(WaitFor());
}

plat::WPARAM TJobSchedulerThread::FinishedParam(uint8_t aJobType, uint32_t aResourceID) {
    return (plat::WPARAM(aJobType) << 24) | (aResourceID & 0xFFFFFF);
}

bool TJobSchedulerThread::Post(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    return FQueueReady && plat::PostThreadMessage(ThreadID(), aMsg, aWParam, aLParam);
}

bool TJobSchedulerThread::AddJobSchedulerItem(int32_t aID, uint32_t aInterval, uint8_t aItemType) {
    if (Terminated() || !FJobs.Add(aID, aInterval, aItemType, FClock.NowMs()))
        return false;
    static_cast<void>(Post(JobsChangedMsg));
    return true;
}

bool TJobSchedulerThread::RemoveJobSchedulerItem(int32_t aID, uint8_t aItemType) {
    return !Terminated() && FJobs.Remove(aID, aItemType);
}

bool TJobSchedulerThread::UpdateJobSchedulerItem(int32_t aID, uint32_t aInterval, uint8_t aItemType) {
    if (Terminated() || !FJobs.Update(aID, aInterval, aItemType, FClock.NowMs()))
        return false;
    static_cast<void>(Post(JobsChangedMsg));
    return true;
}

bool TJobSchedulerThread::JobSchedulerItemTypeExists(uint8_t aItemType) {
    return !Terminated() && FJobs.TypeExists(aItemType);
}

bool TJobSchedulerThread::JobExists(int32_t aID, uint8_t aItemType) {
    return FJobs.Exists(aID, aItemType);
}

int32_t TJobSchedulerThread::JobCount() {
    return FJobs.Count();
}

void TJobSchedulerThread::Execute() {
    try {
        plat::MSG msg {};
        // Makes the queue, so that posts from now on arrive.
        static_cast<void>(plat::PeekMessage(&msg, 0, 0, 0, plat::PM_NOREMOVE));
        FQueueReady = true;
        FReady->SetEvent();
        FServices.PrepareOnSchedulerThread();
        if (FHeartbeatMs > 0) {
            FHeartbeat = std::make_unique<TEventThread>(TEventThread::TaskTicking);
            FHeartbeat->SetInterval(FHeartbeatMs);
            FHeartbeat->SetDstThreadID(ThreadID());
            FHeartbeat->Start();
        }
        while (!Terminated()) {
            if (plat::GetMessage(&msg, 0, 0, 0) <= 0)
                break;
            HandleMessage(msg);
        }
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
    }
    FQueueReady = false;
    FReady->SetEvent();
    if (FHeartbeat) {
        FHeartbeat->Terminate();
        FHeartbeat->StopTimer();
        static_cast<void>(plat::PostThreadMessage(FHeartbeat->ThreadID(), plat::WM_QUIT, 0, 0));
        static_cast<void>(FHeartbeat->WaitFor());
        FHeartbeat.reset();
    }
}

void TJobSchedulerThread::HandleMessage(const plat::MSG& aMsg) {
    try {
        switch (aMsg.message) {
        case JobsChangedMsg:
        case HeartbeatMsg:
            RunDueJobs();
            break;
        case JobFinishedMsg: {
            const auto value = static_cast<uint32_t>(aMsg.wParam);
            JobCompleted(static_cast<uint8_t>(value >> 24), value & 0xFFFFFF,
                         static_cast<int32_t>(aMsg.lParam));
            break;
        }
        case PruneJobsMsg:
            PruneJobs();
            break;
        default:
            break;
        }
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
    }
}

void TJobSchedulerThread::RunDueJobs() {
    for (const TJobList::TDueJob& job : FJobs.TakeDue(FClock.NowMs())) {
        if (Terminated())
            return;
        RunTimerAction(job.ID, job.ItemType);
    }
}

void TJobSchedulerThread::RunTimerAction(int32_t aID, uint8_t aItemType) {
    using J = TJobSchedulerItem;
    switch (aItemType) {
    case J::JobFeed:
        static_cast<void>(FServices.LoadFeedJob(aID));
        break;
    case J::JobMail: {
        TDateTime lastCheck = 0;
        if (FServices.EMAIL_GetLastCheck(aID, lastCheck) &&
            (FClock.UTCNow() - lastCheck) * SecondsPerDay > MailRecheckSeconds)
            static_cast<void>(FServices.LoadEmail(aID));
        break;
    }
    case J::JobNewsgroup:
        static_cast<void>(FServices.LoadNewsgroup(aID));
        break;
    case J::JobPublicSuffixList:
        static_cast<void>(FServices.LoadTLD(aID));
        break;
    case J::JobVersion:
        static_cast<void>(FServices.LoadVersion(aID));
        break;
    case J::JobTime:
        static_cast<void>(FServices.LoadSNTP(aID));
        break;
    case J::JobPhishingList:
        if (FServices.UsePhishTank())
            static_cast<void>(FServices.LoadPhishTankUpdate(aID));
        break;
    case J::JobSafeBrowsingLists:
        if (FServices.UseSafeBrowsing())
            static_cast<void>(FServices.LoadSafeBrowsingUpdate(aID));
        break;
    case J::JobThreatLookup:
    case J::JobThreatLookupSecond:
        static_cast<void>(FServices.LoadThreatLookup(aID, aItemType));
        break;
    case J::JobSetUpPhishing:
        if (FServices.UsePhishTank())
            FServices.AddUpdateJobs(aItemType);
        break;
    case J::JobSetUpSafeBrowsing:
        if (FServices.UseSafeBrowsing())
            FServices.AddUpdateJobs(aItemType);
        break;
    case J::JobSetUpMail:
    case J::JobSetUpFeeds:
    case J::JobSetUpNewsgroups:
        FServices.AddUpdateJobs(aItemType);
        break;
    default:
        break;
    }
}

void TJobSchedulerThread::JobCompleted(uint8_t aJobType, uint32_t aResourceID24, int32_t aJobID) {
    using J = TJobSchedulerItem;
    TJobResult result;
    const bool found = FServices.GetJobResult(aJobType, aResourceID24, result);
    if (found) {
        switch (aJobType) {
        case J::JobMail:
            if (result.Status == TResourceElement::OK)
                FServices.EMAIL_UpdateLastCheck(aJobID, FClock.UTCNow());
            ItemsCompleted(aJobType, result);
            break;
        case J::JobFeed:
        case J::JobNewsgroup:
            ItemsCompleted(aJobType, result);
            break;
        case J::JobPublicSuffixList:
            if (result.Status == TResourceElement::OK)
                FServices.SetLastTLDCheck(FClock.UTCNow());
            break;
        case J::JobVersion:
            VersionCompleted(result);
            break;
        case J::JobDictionary:
            if (result.Status == TResourceElement::OK)
                FServices.DictionaryInstalled();
            break;
        case J::JobThreatLookup:
        case J::JobThreatLookupSecond:
            ThreatCheckCompleted(result);
            break;
        default:
            break;
        }
    }
    FServices.RemoveJobResource(aJobType, aResourceID24);
    if (aJobType == J::JobFeed || aJobType == J::JobMail || aJobType == J::JobNewsgroup)
        FServices.UpdateTabs(aJobType, aJobID, found ? result.NewItems : 0);
}

void TJobSchedulerThread::ItemsCompleted(uint8_t aJobType, const TJobResult& aResult) {
    using J = TJobSchedulerItem;
    const int32_t errorText = aJobType == J::JobFeed   ? TextFeedError
                              : aJobType == J::JobMail ? TextMailError
                                                       : TextNewsError;
    const int32_t newItemsText = aJobType == J::JobFeed   ? TextFeedNewItems
                                 : aJobType == J::JobMail ? TextMailNewItems
                                                          : TextNewsNewItems;
    QString message;
    switch (aResult.Status) {
    case TResourceElement::DOWNLOAD_ERROR:
    case TResourceElement::DOWNLOAD_CANCELLED:
    case TResourceElement::ABORTED:
        message = aResult.ResponseText.isEmpty() ? FServices.Text(errorText) : aResult.ResponseText;
        break;
    case TResourceElement::PROCESSING_ERROR:
        message = FServices.Text(errorText);
        break;
    default:
        if (aResult.NewItems == 0)
            return;
        message = QString::number(aResult.NewItems) + u' ' + FServices.Text(newItemsText);
        break;
    }
    FServices.Announce(aResult.Name, message, aResult.Color, aResult.AnnType);
}

void TJobSchedulerThread::VersionCompleted(const TJobResult& aResult) {
    if (aResult.Status != TResourceElement::OK)
        return;
    FServices.SetLastVersionCheck(FClock.UTCNow());
    if (aResult.HasContents && aResult.NewVersionAvailable)
        FServices.Announce(QStringLiteral("Corvalune"), FServices.Text(TextNewVersion), ColorWhite, 0);
}

void TJobSchedulerThread::ThreatCheckCompleted(const TJobResult& aResult) {
    const QString title = FServices.Text(TextThreatCheckTitle);
    switch (aResult.Status) {
    case TResourceElement::DOWNLOAD_ERROR:
    case TResourceElement::DOWNLOAD_CANCELLED:
    case TResourceElement::PROCESSING_ERROR:
    case TResourceElement::ABORTED:
        FServices.Announce(title, FServices.Text(TextThreatCheckFailed), ColorWhite, 0);
        return;
    default:
        break;
    }
    if (aResult.ThreatFound)
        FServices.Announce(title, aResult.CheckedAddress + u' ' + FServices.Text(TextThreatFound), ColorRed,
                           0);
    else
        FServices.Announce(title, aResult.CheckedAddress + u' ' + FServices.Text(TextAddressSafe), ColorGreen,
                           0);
}

void TJobSchedulerThread::PruneJobs() {
    using J = TJobSchedulerItem;
    FJobs.Prune([this](const TJobSchedulerItem& aJob) {
        if (Terminated())
            return true;
        switch (aJob.ItemType()) {
        case J::JobFeed:
        case J::JobMail:
        case J::JobNewsgroup:
            return aJob.Interval() != 0 && FServices.JobTargetExists(aJob.ItemType(), aJob.ID());
        case J::JobPublicSuffixList:
        case J::JobVersion:
        case J::JobTime:
            return true;
        default:
            return aJob.ItemType() >= J::JobPhishingList && aJob.ItemType() <= J::JobSetUpNewsgroups;
        }
    });
}
