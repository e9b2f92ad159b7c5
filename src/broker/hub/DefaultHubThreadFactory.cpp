#include "broker/hub/DefaultHubThreadFactory.h"

#include <utility>

#include <QDir>

#include "broker/dispatch/DispatcherServices.h"
#include "storage/DownloadManagerServices.h"

#include "broker/dispatch/DownloadManagerWorkingThread.h"
#include "broker/downloads/FileDownloaderManagerThread.h"
#include "broker/downloads/FileDownloaderServices.h"
#include "broker/hub/HubChildThreadFactory.h"
#include "broker/dispatch/TaskManagerWorkingThread.h"
#include "core/DataFolder.h"
#include "core/EventThread.h"
#include "storage/BookmarksDBThread.h"
#include "storage/CacheDBThread.h"
#include "storage/CookiesDBThread.h"
#include "storage/FTPBookmarksDBThread.h"
#include "storage/IRCBookmarksDBThread.h"
#include "storage/WebDBThread.h"
#include "storage/contacts/ContactsDBThread.h"
#include "storage/contacts/SignatureDBThread.h"
#include "storage/settings/SettingsDBThread.h"

TDefaultHubThreadFactory::TDefaultHubThreadFactory(const TDataFolder& aDataFolder, TStoredPasswordKeys aKeys)
    : FDataFolder(aDataFolder), FKeys(std::move(aKeys)) {
    if (FDataFolder.DataFolderWritable() && !FDataFolder.GetAppDataFolder().isEmpty())
        static_cast<void>(QDir().mkpath(FDataFolder.GetAppDataFolder()));
}

std::unique_ptr<plat::TThread> TDefaultHubThreadFactory::CreateThread(THubThread aThread,
                                                                      TDownloadManagerServices& aServices) {
    switch (aThread) {
    case THubThread::htTaskDispatcher:
        if (auto* dispatch = dynamic_cast<TDispatcherServices*>(&aServices))
            return std::make_unique<TTaskManagerWorkingThread>(dispatch, &THubChildThreadFactory::Instance());
        return nullptr;
    case THubThread::htDownloadDispatcher:
        if (auto* dispatch = dynamic_cast<TDispatcherServices*>(&aServices))
            return std::make_unique<TDownloadManagerWorkingThread>(dispatch,
                                                                   &THubChildThreadFactory::Instance());
        return nullptr;
    case THubThread::htFileDownloader:
        if (auto* downloads = dynamic_cast<TFileDownloaderServices*>(&aServices))
            return std::make_unique<TFileDownloaderManagerThread>(downloads);
        return nullptr;
    case THubThread::htTimer: {
        // Ticks into the download dispatcher, which retires idle fetch workers on each tick; the
        // hub names the dispatcher before it starts the timer.
        auto timer = std::make_unique<TEventThread>(TEventThread::TaskTicking);
        timer->SetInterval(HubTimerIntervalMs);
        return timer;
    }
    case THubThread::htCacheStore:
        return std::make_unique<TCacheDBThread>(&aServices, TCacheDBThread::DefaultDBPath(FDataFolder));
    case THubThread::htBookmarksStore:
        return std::make_unique<TBookmarksDBThread>(
            &aServices, TDatabaseThread::DatabasePath(FDataFolder, TBookmarksDBThread::FileName()));
    case THubThread::htFTPBookmarksStore:
        return std::make_unique<TFTPBookmarksDBThread>(
            &aServices, TDatabaseThread::DatabasePath(FDataFolder, TFTPBookmarksDBThread::FileName()));
    case THubThread::htIRCBookmarksStore:
        return std::make_unique<TIRCBookmarksDBThread>(
            &aServices, TDatabaseThread::DatabasePath(FDataFolder, TIRCBookmarksDBThread::FileName()));
    case THubThread::htCookiesStore:
        return std::make_unique<TCookiesDBThread>(&aServices, TCookiesDBThread::DefaultDBPath(FDataFolder));
    case THubThread::htContactsStore: {
        auto store = std::make_unique<TContactsDBThread>(
            &aServices, TDatabaseThread::DatabasePath(FDataFolder, TContactsDBThread::FileName()));
        if (FMailAccountLinks.ContactDeleted)
            store->SetOnContactDeleted(FMailAccountLinks.ContactDeleted);
        return store;
    }
    case THubThread::htSignaturesStore: {
        auto store = std::make_unique<TSignatureDBThread>(
            &aServices, TDatabaseThread::DatabasePath(FDataFolder, TSignatureDBThread::FileName()));
        if (FMailAccountLinks.SignatureDeleted)
            store->SetOnSignatureDeleted(FMailAccountLinks.SignatureDeleted);
        return store;
    }
    case THubThread::htSettingsStore:
        return std::make_unique<TSettingsDBThread>(&aServices, FDataFolder, FKeys);
    case THubThread::htWebStore:
        return std::make_unique<TWebDBThread>(
            &aServices, TDatabaseThread::DatabasePath(FDataFolder, QStringLiteral("web.db")), FKeys);
    default:
        return nullptr;
    }
}
