#include "app/ProgramHubThreadFactory.h"

#include "ftp/telnet/PingThread.h"
#include "platform/base/Thread.h"

TProgramHubThreadFactory::TProgramHubThreadFactory(std::unique_ptr<THubThreadFactory> aThreads)
    : FThreads(std::move(aThreads)) {}

std::unique_ptr<plat::TThread> TProgramHubThreadFactory::CreateThread(THubThread aThread,
                                                                      TDownloadManagerServices& aServices) {
    if (aThread == THubThread::htPing)
        return std::make_unique<TPingThread>(aServices);
    return FThreads->CreateThread(aThread, aServices);
}

uint32_t TProgramHubThreadFactory::UnreportedComponents() const {
    return FThreads->UnreportedComponents() & ~(RB_BACKGROUND_BROWSER | RB_PING);
}
