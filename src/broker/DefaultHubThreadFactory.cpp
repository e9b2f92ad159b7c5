#include "broker/DefaultHubThreadFactory.h"

#include <QDir>

#include "core/DataFolder.h"
#include "storage/CacheDBThread.h"
#include "storage/CookiesDBThread.h"

TDefaultHubThreadFactory::TDefaultHubThreadFactory(const TDataFolder& aDataFolder)
    : FDataFolder(aDataFolder) {
    if (FDataFolder.DataFolderWritable() && !FDataFolder.GetAppDataFolder().isEmpty())
        (void)QDir().mkpath(FDataFolder.GetAppDataFolder());
}

std::unique_ptr<plat::TThread> TDefaultHubThreadFactory::CreateThread(THubThread aThread,
                                                                      TDownloadManagerServices& aServices) {
    switch (aThread) {
    case THubThread::htCacheStore:
        return std::make_unique<TCacheDBThread>(&aServices, TCacheDBThread::DefaultDBPath(FDataFolder));
    case THubThread::htCookiesStore:
        return std::make_unique<TCookiesDBThread>(&aServices, TCookiesDBThread::DefaultDBPath(FDataFolder));
    default:
        return nullptr;
    }
}
