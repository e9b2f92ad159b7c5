#include "mail/workers/HubMailWorker.h"

#include "mail/workers/EmailThread.h"
#include "mail/workers/HubIMAPThreadServices.h"
#include "mail/workers/HubMailCheckQueue.h"
#include "mail/workers/HubMailWorkerStore.h"
#include "mail/workers/IMAPThread.h"
#include "platform/base/Messages.h"

THubMailWorker::THubMailWorker(TDownloadManager& aHub, TMailWorkerTab& aTab)
    : FStore(std::make_unique<THubMailWorkerStore>(aHub)),
      FChecks(std::make_unique<THubMailCheckQueue>(aHub)),
      FIMAPServices(std::make_unique<THubIMAPThreadServices>(aHub)),
      FWorker(std::make_unique<TEmailThread>(&aTab, *FStore, *FChecks)) {
    TMailWorkerTab* tab = &aTab;
    THubIMAPThreadServices* services = FIMAPServices.get();
    FWorker->SetIMAPLinkFactory(
        [tab, services](const TMailAccount& aAccount) -> std::unique_ptr<TIMAPAccountLink> {
            return TIMAPThread::StartFor(aAccount, tab, *services);
        });
    FWorker->Start();
}

THubMailWorker::~THubMailWorker() {
    FWorker->QuitAllThreads();
    FWorker->Terminate();
    static_cast<void>(plat::PostThreadMessage(FWorker->ThreadID(), plat::WM_QUIT, 0, 0));
    static_cast<void>(FWorker->WaitFor());
    // The worker releases its finished checks; the queue stops the rest.
    FWorker.reset();
}

plat::DWORD THubMailWorker::ThreadID() const {
    return FWorker->ThreadID();
}
