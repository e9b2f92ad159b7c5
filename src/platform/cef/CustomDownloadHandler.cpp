/*
 * Picks this page's downloads out of the shared profile, asks the owner where each should go, and
 * reports its course until it ends. DownloadRequested settles the target, connects the download's
 * signals and a timer to Updated, and only then accepts. Updated builds a fresh item and callback
 * for each report, while one speed meter per download is shared by all its reports.
 */
#include "platform/cef/CustomDownloadHandler.h"

#include <chrono>

#include <QFileInfo>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

#include "platform/cef/CefDownloadOrigin.h"
#include "platform/cef/CefDownloadSpeed.h"
#include "platform/cef/CefWebPage.h"

namespace plat {

namespace {

constexpr int SpeedPulseMs = 1000;

} // namespace

TCustomDownloadHandler::TCustomDownloadHandler(IChromiumEvents* aEvents, const ICefBrowser& aBrowser,
                                               TCefWebPage* aPage)
    : TCefPageHandler(aEvents, aBrowser, aPage) {
    Keep(QObject::connect(aPage->profile(), &QWebEngineProfile::downloadRequested, aPage,
                          [this](QWebEngineDownloadRequest* aDownload) { DownloadRequested(aDownload); }));
}

void TCustomDownloadHandler::DownloadRequested(QWebEngineDownloadRequest* aDownload) {
    // The profile is shared: only this page's downloads are this browser's.
    if (aDownload == nullptr || Page() == nullptr || TCefDownloadOrigin::PageOf(*aDownload) != Page())
        return;
    const ICefBrowser browser = Browser();
    const auto item = std::make_shared<TCefDownloadItem>(aDownload);
    const auto callback = std::make_shared<TCefBeforeDownloadCallback>();
    const QString suggested = aDownload->suggestedFileName();
    Forward("TCustomDownloadHandler.OnBeforeDownload", [&](IChromiumEvents& aTarget) {
        aTarget.Internal_OnBeforeDownload(browser, item, suggested, callback);
    });
    // The answer has to be given inside the event, because the decision to accept is made right
    // here. Returning without accept() refuses the download.
    if (!callback->Answered()) {
        callback->Abandon();
        return;
    }
    // A path such as /home/a/x.zip is split into the directory /home/a and the name x.zip. An
    // empty path keeps Qt's own directory and name. Both have to be set before accept(), after
    // which Qt no longer takes them.
    if (!callback->DownloadPath().isEmpty()) {
        const QFileInfo target(callback->DownloadPath());
        aDownload->setDownloadDirectory(target.absolutePath());
        aDownload->setDownloadFileName(target.fileName());
    }
    // The lambda is copied into four connections; the shared pointer makes them all feed the same
    // meter.
    const auto speed = std::make_shared<TCefDownloadSpeed>();
    const auto update = [this, aDownload, speed] { Updated(aDownload, *speed); };
    Keep(QObject::connect(aDownload, &QWebEngineDownloadRequest::receivedBytesChanged, Page(), update));
    Keep(QObject::connect(aDownload, &QWebEngineDownloadRequest::stateChanged, Page(), update));
    Keep(QObject::connect(aDownload, &QWebEngineDownloadRequest::isPausedChanged, Page(), update));
    // Qt WebEngine tells of bytes only as they come: a report each second while the download runs
    // lets its speed fall to 0 when the transfer stalls.
    auto* pulse = new QTimer(aDownload);
    pulse->setInterval(SpeedPulseMs);
    Keep(QObject::connect(pulse, &QTimer::timeout, Page(), [aDownload, pulse, update] {
        // The end itself is reported through stateChanged, so the timer only has to stop. A paused
        // download is not finished and goes on being reported, with speed 0.
        if (aDownload->isFinished())
            pulse->stop();
        else
            update();
    }));
    pulse->start();
    // Accepting comes last so that the connections are in place for the first change of state.
    aDownload->accept();
}

void TCustomDownloadHandler::Updated(QWebEngineDownloadRequest* aDownload, TCefDownloadSpeed& aSpeed) {
    const ICefBrowser browser = Browser();
    int64_t speed = 0;
    // Only a running download is measured; in any other state the speed stays 0 and the meter is
    // reset.
    if (aDownload->isPaused() || aDownload->state() != QWebEngineDownloadRequest::DownloadInProgress) {
        aSpeed.Reset();
    } else {
        // The steady clock never runs backwards, so a change of the system time cannot distort the
        // speed.
        const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
        speed = aSpeed.Sample(now.count(), aDownload->receivedBytes());
    }
    const auto item = std::make_shared<TCefDownloadItem>(aDownload, speed);
    const auto callback = std::make_shared<TCefDownloadItemCallback>(aDownload);
    Forward("TCustomDownloadHandler.OnDownloadUpdated",
            [&](IChromiumEvents& aTarget) { aTarget.Internal_OnDownloadUpdated(browser, item, callback); });
}

} // namespace plat
