/*
 * Downloads one picture through a hidden page and passes it to a callback. Fetch stores the
 * callback and starts the download, the profile's signal leads to Requested, and the end of the
 * download leads to Finished. FDone marks a fetch under way, and Drop is the common way back to
 * idle.
 */
#include "webtabs/ie/IEIconDownload.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include "platform/cef/CefDownloadOrigin.h"

namespace {

const QString FileName = QStringLiteral("icon");

} // namespace

TIEIconDownload::TIEIconDownload(QWebEngineProfile* aProfile, QString aFolder, QObject* aParent)
    : QObject(aParent), FPage(new QWebEnginePage(aProfile, this)), FFolder(std::move(aFolder)) {
    // The profile is shared by the tabs: only this page's downloads are this object's.
    connect(aProfile, &QWebEngineProfile::downloadRequested, this,
            [this](QWebEngineDownloadRequest* aDownload) { Requested(aDownload); });
}

TIEIconDownload::~TIEIconDownload() {
    Drop();
}

void TIEIconDownload::Fetch(const QUrl& aURL, TDone aDone) {
    // The callback of a fetch still under way is discarded without being called.
    Drop();
    // This return does not call aDone either.
    if (!aURL.isValid() || !aDone)
        return;
    // QTemporaryDir does not create missing parent folders.
    if (!FFolder.isEmpty())
        static_cast<void>(QDir().mkpath(FFolder));
    FTarget = FFolder.isEmpty()
                  ? std::make_unique<QTemporaryDir>()
                  : std::make_unique<QTemporaryDir>(QDir(FFolder).filePath(QStringLiteral("icon-XXXXXX")));
    if (!FTarget->isValid()) {
        FTarget.reset();
        // Here the callback runs before Fetch returns.
        aDone(QImage());
        return;
    }
    FURL = aURL;
    // Must be set before the download starts, as Requested ignores requests while FDone is empty.
    FDone = std::move(aDone);
    plat::TCefDownloadOrigin::Download(*FPage, aURL, FileName);
}

void TIEIconDownload::Requested(QWebEngineDownloadRequest* aDownload) {
    // Skips downloads of other pages, those no fetch waits for, and a second one during the same
    // fetch.
    if (aDownload == nullptr || plat::TCefDownloadOrigin::PageOf(*aDownload) != FPage || !FDone || FDownload)
        return;
    FDownload = aDownload;
    aDownload->setDownloadDirectory(FTarget->path());
    aDownload->setDownloadFileName(FileName);
    connect(aDownload, &QWebEngineDownloadRequest::isFinishedChanged, this, [this, aDownload] {
        if (aDownload->isFinished())
            Finished(aDownload);
    });
    aDownload->accept();
}

void TIEIconDownload::Finished(QWebEngineDownloadRequest* aDownload) {
    if (aDownload != FDownload)
        return;
    // The file has to be read before Drop, which deletes its folder.
    QImage image;
    if (aDownload->state() == QWebEngineDownloadRequest::DownloadCompleted)
        image.load(QDir(aDownload->downloadDirectory()).filePath(aDownload->downloadFileName()));
    // Taken out first because Drop clears FDone. With the state already reset, the callback may
    // start a new Fetch.
    const TDone done = std::move(FDone);
    Drop();
    done(image);
}

void TIEIconDownload::Drop() {
    FDone = nullptr;
    if (FDownload) {
        // Disconnected before cancel(), which could otherwise signal the end and re-enter
        // Finished.
        FDownload->disconnect(this);
        if (!FDownload->isFinished())
            FDownload->cancel();
    }
    FDownload.clear();
    FTarget.reset();
}
