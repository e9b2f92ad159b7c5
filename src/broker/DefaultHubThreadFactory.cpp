/*
 * Builds the storage thread that belongs to a THubThread value, giving it the hub's services and
 * the place of its data below the data folder. The constructor prepares that folder first, so it
 * is there before CreateThread can be called.
 */
#include "broker/DefaultHubThreadFactory.h"

#include <utility>

#include <QDir>

#include "core/DataFolder.h"
#include "storage/BookmarksDBThread.h"
#include "storage/CacheDBThread.h"
#include "storage/CookiesDBThread.h"
#include "storage/FTPBookmarksDBThread.h"
#include "storage/IRCBookmarksDBThread.h"
#include "storage/WebDBThread.h"
#include "storage/settings/SettingsDBThread.h"

TDefaultHubThreadFactory::TDefaultHubThreadFactory(const TDataFolder& aDataFolder, TStoredPasswordKeys aKeys)
    : FDataFolder(aDataFolder), FKeys(std::move(aKeys)) {
    // Nothing is created when the folder is not writable or has no path. The result of mkpath is
    // dropped, so a failure here does not stop the factory from being built.
    if (FDataFolder.DataFolderWritable() && !FDataFolder.GetAppDataFolder().isEmpty())
        (void)QDir().mkpath(FDataFolder.GetAppDataFolder());
}

std::unique_ptr<plat::TThread> TDefaultHubThreadFactory::CreateThread(THubThread aThread,
                                                                      TDownloadManagerServices& aServices) {
    switch (aThread) {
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
    case THubThread::htSettingsStore:
        // The settings thread gets the data folder itself and not a finished database path. Of the
        // threads made here, only this one and the web store receive the password keys.
        return std::make_unique<TSettingsDBThread>(&aServices, FDataFolder, FKeys);
    case THubThread::htWebStore:
        return std::make_unique<TWebDBThread>(
            &aServices, TDatabaseThread::DatabasePath(FDataFolder, QStringLiteral("web.db")), FKeys);
    // A value without a storage thread gives null, so the caller has to test the result before
    // using it.
    default:
        return nullptr;
    }
}
