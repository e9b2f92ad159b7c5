#pragma once

#include <functional>
#include <memory>

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QTemporaryDir;
class QWebEngineDownloadRequest;
class QWebEnginePage;
class QWebEngineProfile;

// Fetches one picture the way the profile's pages fetch theirs: with their cookies, cache and
// proxy, through a page of its own that is never shown. The file lands in a temporary folder inside
// aFolder (the system's temporary folder when that is empty), which goes once the picture is read.
// One fetch at a time: a new one drops the one under way, as does the end of this object (a server
// that never answers leaves its fetch waiting until then). GUI thread.
class TIEIconDownload : public QObject {
public:
    // The picture, or a null image when it could not be fetched or read.
    using TDone = std::function<void(const QImage& aImage)>;

    TIEIconDownload(QWebEngineProfile* aProfile, QString aFolder, QObject* aParent = nullptr);
    ~TIEIconDownload() override;

    void Fetch(const QUrl& aURL, TDone aDone);
    [[nodiscard]] bool Busy() const { return static_cast<bool>(FDone); }

private:
    void Requested(QWebEngineDownloadRequest* aDownload);
    void Finished(QWebEngineDownloadRequest* aDownload);
    void Drop();

    QWebEnginePage* FPage; // a child
    QString FFolder;
    QUrl FURL;
    TDone FDone;
    std::unique_ptr<QTemporaryDir> FTarget;
    QPointer<QWebEngineDownloadRequest> FDownload;
};
