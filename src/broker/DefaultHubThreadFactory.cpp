#include "broker/DefaultHubThreadFactory.h"

#include "platform/base/Thread.h"

std::unique_ptr<plat::TThread>
TDefaultHubThreadFactory::CreateThread(THubThread /*aThread*/, TDownloadManagerServices& /*aServices*/) {
    return nullptr;
}
