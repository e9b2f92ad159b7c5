#include "webtabs/CEFDownloadBinding.h"

#include <QFileDialog>

#include "broker/announcer/AnnouncementQueue.h"
#include "broker/downloads/DownloadAccess.h"
#include "broker/hub/HubAccess.h"
#include "broker/settings/HubSettings.h"
#include "i18n/TranslationsEx.h"
#include "platform/base/SwallowedError.h"
#include "platform/cef/CefDownloadItem.h"
#include "platform/cef/Chromium.h"
#include "webtabs/CEFEngineDownloadCallback.h"
#include "webtabs/WebTabsLog.h"

namespace {

constexpr int32_t TextFile = 2;
constexpr int32_t TextAllFiles = 580;
constexpr int32_t TextDownloadComplete = 1660;

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

} // namespace

std::shared_ptr<TCEFTabDownloads> BindEngineDownloads(plat::TChromium& aBrowser, TCEFDownloadOwner aOwner) {
    const auto owner = std::make_shared<TCEFDownloadOwner>(std::move(aOwner));
    TCEFTabDownloads::THooks hooks;
    hooks.DownloadsFolder = [owner] {
        THubAccess* hub = owner->Hub();
        return hub != nullptr ? hub->Settings().Values().Config.DownloadsDir : QString();
    };
    hooks.AskSavePath = [owner](const QString& aProposedPath) {
        THubAccess* hub = owner->Hub();
        if (hub == nullptr || !hub->Settings().Values().Config.AskForDownloadDir)
            return aProposedPath;
        // The dialog asks before it replaces a file.
        return QFileDialog::getSaveFileName(owner->DialogParent ? owner->DialogParent->window() : nullptr,
                                            QString(), aProposedPath,
                                            Text(TextAllFiles) + QStringLiteral(" (*)"));
    };
    hooks.AddToList = [owner](uint32_t aEngineID, const QString& aURL, const QString& aFileName,
                              const QString& aPath, const QString& aFolder) {
        THubAccess* hub = owner->Hub();
        if (hub == nullptr || !hub->Downloads().DownloaderList_AddDownloaderChild(
                                  owner->PageID(), aEngineID, aURL, aFileName, aPath, aFolder))
            return false;
        if (hub->Settings().Values().Config.ShowDownloadForm)
            hub->Downloads().ShowDownloadForm();
        return true;
    };
    hooks.UpdateList = [owner](const TCEFTabDownloads::THooks::TProgress& aProgress,
                               const std::shared_ptr<TCEFDownloadCallback>& aCallback, QString& aFileName) {
        THubAccess* hub = owner->Hub();
        return hub != nullptr &&
               hub->Downloads().DownloaderList_UpdateCEFDownloadItem(
                   aProgress.EngineID, aProgress.URL, aProgress.URL, aProgress.ReceivedBytes,
                   aProgress.TotalBytes, aProgress.Speed, aProgress.Percent, aProgress.Valid,
                   aProgress.InProgress, aProgress.Complete, aProgress.Canceled, aCallback, aFileName);
    };
    hooks.Completed = [owner](const QString& aFileName) {
        if (THubAccess* hub = owner->Hub())
            static_cast<void>(hub->Announcements().AddAnnoucerItem(Text(TextDownloadComplete), aFileName,
                                                                   0xFFFFFF, 0, false));
    };
    hooks.Referrer = [owner] { return owner->Referrer(); };
    hooks.DefaultName = Text(TextFile);
    auto downloads = std::make_shared<TCEFTabDownloads>(std::move(hooks));
    const std::weak_ptr<TCEFTabDownloads> weakList = downloads;

    using namespace plat;
    aBrowser.OnBeforeDownload =
        [owner, weakList](TChromiumCore*, const ICefBrowser&, const ICefDownloadItem& aItem,
                          const QString& aSuggestedName, const ICefBeforeDownloadCallback& aCallback) {
            try {
                const std::shared_ptr<TCEFTabDownloads> list = weakList.lock();
                if (!aItem || !aCallback || !list || owner->Going())
                    return;
                // Unanswered, the engine drops the download.
                const QString path = list->BeforeDownload(aItem->GetId(), aItem->GetUrl(), aSuggestedName);
                if (!path.isEmpty())
                    aCallback->Cont(path, false);
                qCDebug(lcWebTabs).noquote()
                    << owner->LogName << ": download" << aItem->GetId()
                    << (path.isEmpty() ? QStringLiteral("refused") : QStringLiteral("into ") + path);
                if (owner->Answered)
                    owner->Answered();
            } catch (...) {
                plat::LogSwallowedError(lcWebTabs());
            }
        };
    aBrowser.OnDownloadUpdated = [owner, weakList](TChromiumCore*, const ICefBrowser&,
                                                   const ICefDownloadItem& aItem,
                                                   const ICefDownloadItemCallback& aCallback) {
        try {
            const std::shared_ptr<TCEFTabDownloads> list = weakList.lock();
            if (!aItem || !list)
                return;
            qCDebug(lcWebTabs).noquote() << owner->LogName << ": download" << aItem->GetId() << "has"
                                         << aItem->GetReceivedBytes() << "of" << aItem->GetTotalBytes()
                                         << (aItem->IsComplete()   ? "complete"
                                             : aItem->IsCanceled() ? "cancelled"
                                                                   : "");
            // A transfer that broke off goes no further: the entry fails.
            list->Updated({.EngineID = aItem->GetId(),
                           .URL = aItem->GetUrl(),
                           .ReceivedBytes = aItem->GetReceivedBytes(),
                           .TotalBytes = aItem->GetTotalBytes(),
                           .Speed = aItem->GetCurrentSpeed(),
                           .Percent = aItem->GetPercentComplete(),
                           .Valid = aItem->IsValid() && !aItem->IsInterrupted(),
                           .InProgress = aItem->IsInProgress(),
                           .Complete = aItem->IsComplete(),
                           .Canceled = aItem->IsCanceled()},
                          aCallback ? std::make_shared<TCEFEngineDownloadCallback>(aCallback) : nullptr);
        } catch (...) {
            plat::LogSwallowedError(lcWebTabs());
        }
    };
    return downloads;
}
