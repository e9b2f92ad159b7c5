/*
 * Connects the download events of a TChromium component or of a bare QWebEnginePage to one
 * TCEFTabDownloads, which the caller receives and owns. MakeDownloads fills the hooks through
 * which that object reaches the hub, the save dialog and the owner's callbacks. A new download
 * goes through BeforeDownload, which yields its target path or an empty one for a refusal, and its
 * later reports go through DownloadUpdated. The event handlers share the owner record but hold the
 * list weakly, so a binding does not keep the list alive.
 */
#include "webtabs/CEFDownloadBinding.h"

#include <chrono>

#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include "broker/announcer/AnnouncementQueue.h"
#include "broker/downloads/DownloadAccess.h"
#include "broker/hub/HubAccess.h"
#include "broker/settings/HubSettings.h"
#include "i18n/TranslationsEx.h"
#include "platform/base/SwallowedError.h"
#include "platform/cef/CefDownloadItem.h"
#include "platform/cef/CefDownloadOrigin.h"
#include "platform/cef/CefDownloadSpeed.h"
#include "platform/cef/Chromium.h"
#include "webtabs/CEFEngineDownloadCallback.h"
#include "webtabs/WebTabsLog.h"

namespace {

constexpr int32_t TextFile = 2;
constexpr int32_t TextAllFiles = 580;
constexpr int32_t TextDownloadComplete = 1660;

// Numbers of third-engine downloads in the hub's list: their profile counts its own from 1, as
// Chromium's does.
constexpr uint32_t PageDownloadIDBase = 0x40000000;
// Qt WebEngine tells of bytes only as they come: a report each second while a download runs lets
// its speed fall to 0 when the transfer stalls.
constexpr int SpeedPulseMs = 1000;

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

using TOwner = std::shared_ptr<TCEFDownloadOwner>;
using TWeakList = std::weak_ptr<TCEFTabDownloads>;

// Each hook that touches the owner captures the shared record by value, so the record lives as
// long as the last hook or handler. The hub is asked for again in every hook that needs it and is
// not stored, since it may be null at one call and present at the next. Hub, PageID, Referrer and
// Going are called untested and have to be set; Answered and Ended may be left empty.
std::shared_ptr<TCEFTabDownloads> MakeDownloads(const TOwner& aOwner) {
    const TOwner& owner = aOwner;
    TCEFTabDownloads::THooks hooks;
    hooks.DownloadsFolder = [owner] {
        THubAccess* hub = owner->Hub();
        return hub != nullptr ? hub->Settings().Values().Config.DownloadsDir : QString();
    };
    // Gives the proposed path back unchanged without a hub or with the setting off. Otherwise the
    // user's choice is returned, which Qt leaves empty when the dialog is dismissed. A
    // DialogParent destroyed in the meantime reads as null, and the dialog then opens without a
    // parent.
    hooks.AskSavePath = [owner](const QString& aProposedPath) {
        THubAccess* hub = owner->Hub();
        if (hub == nullptr || !hub->Settings().Values().Config.AskForDownloadDir)
            return aProposedPath;
        // The dialog asks before it replaces a file.
        return QFileDialog::getSaveFileName(owner->DialogParent ? owner->DialogParent->window() : nullptr,
                                            QString(), aProposedPath,
                                            Text(TextAllFiles) + QStringLiteral(" (*)"));
    };
    // False both without a hub and when the list takes no entry. The downloads form is shown after
    // the entry was accepted, so a refused download does not bring it up.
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
    // Without a hub the answer is false and aFileName stays as it was; otherwise the list gives
    // the answer and receives aFileName by reference.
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
    hooks.Ended = [owner] {
        if (owner->Ended)
            owner->Ended();
    };
    hooks.Referrer = [owner] { return owner->Referrer(); };
    // Looked up once, when the downloads are bound, while the dialog's filter and the completion
    // text are looked up at each use and so follow a later change of language.
    hooks.DefaultName = Text(TextFile);
    return std::make_shared<TCEFTabDownloads>(std::move(hooks));
}

// The path a download goes to once the list took it; empty when it is refused.
QString BeforeDownload(const TOwner& aOwner, const TWeakList& aList, uint32_t aID, const QString& aURL,
                       const QString& aSuggestedName) {
    // The lock is held for the whole call: a save dialog opened below runs its own event loop, in
    // which the caller may let go of the list.
    const std::shared_ptr<TCEFTabDownloads> list = aList.lock();
    if (!list || aOwner->Going())
        return {};
    const QString path = list->BeforeDownload(aID, aURL, aSuggestedName);
    qCDebug(lcWebTabs).noquote() << aOwner->LogName << ": download" << aID
                                 << (path.isEmpty() ? QStringLiteral("refused")
                                                    : QStringLiteral("into ") + path);
    return path;
}

// A report of the download aItem, numbered aID in the list.
void DownloadUpdated(const TOwner& aOwner, const TWeakList& aList, uint32_t aID,
                     const plat::TCefDownloadItem& aItem, const plat::ICefDownloadItemCallback& aCallback) {
    // A transfer can go on reporting after the caller has released the list; such a report ends
    // here.
    const std::shared_ptr<TCEFTabDownloads> list = aList.lock();
    if (!list)
        return;
    qCDebug(lcWebTabs).noquote() << aOwner->LogName << ": download" << aID << "has"
                                 << aItem.GetReceivedBytes() << "of" << aItem.GetTotalBytes()
                                 << (aItem.IsComplete()   ? "complete"
                                     : aItem.IsCanceled() ? "cancelled"
                                                          : "");
    // A transfer that broke off goes no further: the entry fails.
    list->Updated({.EngineID = aID,
                   .URL = aItem.GetUrl(),
                   .ReceivedBytes = aItem.GetReceivedBytes(),
                   .TotalBytes = aItem.GetTotalBytes(),
                   .Speed = aItem.GetCurrentSpeed(),
                   .Percent = aItem.GetPercentComplete(),
                   .Valid = aItem.IsValid() && !aItem.IsInterrupted(),
                   .InProgress = aItem.IsInProgress(),
                   .Complete = aItem.IsComplete(),
                   .Canceled = aItem.IsCanceled()},
                  aCallback ? std::make_shared<TCEFEngineDownloadCallback>(aCallback) : nullptr);
}

} // namespace

// Assigning the two events replaces the handlers aBrowser had, so it reports to one binding at a
// time. The handlers stay in place after the returned object is gone and then find their weak
// pointer expired.
std::shared_ptr<TCEFTabDownloads> BindEngineDownloads(plat::TChromium& aBrowser, TCEFDownloadOwner aOwner) {
    const auto owner = std::make_shared<TCEFDownloadOwner>(std::move(aOwner));
    std::shared_ptr<TCEFTabDownloads> downloads = MakeDownloads(owner);
    const TWeakList weakList = downloads;

    using namespace plat;
    aBrowser.OnBeforeDownload =
        [owner, weakList](TChromiumCore*, const ICefBrowser&, const ICefDownloadItem& aItem,
                          const QString& aSuggestedName, const ICefBeforeDownloadCallback& aCallback) {
            // Exceptions are logged and stop here, as the caller is the engine's event code.
            try {
                if (!aItem || !aCallback || weakList.expired() || owner->Going())
                    return;
                // Unanswered, the engine drops the download.
                const QString path =
                    ::BeforeDownload(owner, weakList, aItem->GetId(), aItem->GetUrl(), aSuggestedName);
                // In CEF the second argument asks for the engine's own save dialog; it is off
                // because the path is settled by now.
                if (!path.isEmpty())
                    aCallback->Cont(path, false);
                // Runs after a refusal too, an empty path being an answer as well; the early
                // return above skips it.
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
            // A null item is dropped, but a null callback is not: the list then gets the report
            // with a null callback.
            if (aItem)
                DownloadUpdated(owner, weakList, aItem->GetId(), *aItem, aCallback);
        } catch (...) {
            plat::LogSwallowedError(lcWebTabs());
        }
    };
    return downloads;
}

// Each call adds a connection to the profile instead of replacing one, so a page should be bound
// once: two bindings would both handle its downloads.
std::shared_ptr<TCEFTabDownloads> BindPageDownloads(QWebEnginePage& aPage, TCEFDownloadOwner aOwner) {
    const auto owner = std::make_shared<TCEFDownloadOwner>(std::move(aOwner));
    std::shared_ptr<TCEFTabDownloads> downloads = MakeDownloads(owner);
    const TWeakList weakList = downloads;
    // The plain pointer can be captured because the page is also the connection's context object:
    // Qt removes the connection when the page is destroyed.
    QWebEnginePage* page = &aPage;
    // The profile is shared: only this page's downloads are the owner's.
    QObject::connect(
        aPage.profile(), &QWebEngineProfile::downloadRequested, page,
        [page, owner, weakList](QWebEngineDownloadRequest* aDownload) {
            try {
                // Every page bound on this profile receives the signal. Another page's download is
                // left untouched, not cancelled, so that the handler of its own page can still
                // take it.
                if (aDownload == nullptr || plat::TCefDownloadOrigin::PageOf(*aDownload) != page)
                    return;
                // The profile's download 3 becomes 0x40000003 in the list, apart from a Chromium
                // component's download 3.
                const uint32_t id = PageDownloadIDBase + aDownload->id();
                const QString path = ::BeforeDownload(owner, weakList, id, aDownload->url().toString(),
                                                      aDownload->suggestedFileName());
                if (path.isEmpty()) {
                    aDownload->cancel();
                    return;
                }
                // Qt takes folder and name separately, and only before accept():
                // "/home/me/dl/a.zip" is split into "/home/me/dl" and "a.zip".
                const QFileInfo target(path);
                aDownload->setDownloadDirectory(target.absolutePath());
                aDownload->setDownloadFileName(target.fileName());
                // Shared, because update is copied into three connections and the timer's handler,
                // and all the copies have to feed the same samples.
                const auto speed = std::make_shared<plat::TCefDownloadSpeed>();
                // The download is captured as a plain pointer. That holds because the signals come
                // from the download itself or from a timer it owns, so they end with it.
                const auto update = [owner, weakList, aDownload, id, speed] {
                    // This runs later, from signals, when the outer try block has long been left,
                    // and so needs its own.
                    try {
                        int64_t bytesPerSecond = 0;
                        // A paused or ended download reports a speed of 0. Reset starts the
                        // sampling anew, so the time spent paused does not count in the speed
                        // after a resume.
                        if (aDownload->isPaused() ||
                            aDownload->state() != QWebEngineDownloadRequest::DownloadInProgress) {
                            speed->Reset();
                        } else {
                            // The steady clock does not jump when the system time is changed,
                            // which would distort the interval between two samples.
                            const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now().time_since_epoch());
                            bytesPerSecond = speed->Sample(now.count(), aDownload->receivedBytes());
                        }
                        DownloadUpdated(owner, weakList, id,
                                        plat::TCefDownloadItem(aDownload, bytesPerSecond),
                                        std::make_shared<plat::TCefDownloadItemCallback>(aDownload));
                    } catch (...) {
                        plat::LogSwallowedError(lcWebTabs());
                    }
                };
                // The signals are connected before accept(), so the change of state it brings
                // about is reported too.
                QObject::connect(aDownload, &QWebEngineDownloadRequest::receivedBytesChanged, page, update);
                QObject::connect(aDownload, &QWebEngineDownloadRequest::stateChanged, page, update);
                QObject::connect(aDownload, &QWebEngineDownloadRequest::isPausedChanged, page, update);
                // A child of the download, so the timer is deleted along with it.
                auto* pulse = new QTimer(aDownload);
                pulse->setInterval(SpeedPulseMs);
                // The first tick after the end only stops the timer, as stateChanged has already
                // reported the final state. A paused download is not finished, so its ticks go on.
                QObject::connect(pulse, &QTimer::timeout, page, [aDownload, pulse, update] {
                    if (aDownload->isFinished())
                        pulse->stop();
                    else
                        update();
                });
                pulse->start();
                aDownload->accept();
                if (owner->Answered)
                    owner->Answered();
            } catch (...) {
                plat::LogSwallowedError(lcWebTabs());
            }
        });
    return downloads;
}
