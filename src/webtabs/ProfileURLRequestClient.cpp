#include "webtabs/ProfileURLRequestClient.h"

#include <functional>
#include <optional>

#include <QDir>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include "platform/base/SwallowedError.h"
#include "platform/cef/CefDownloadOrigin.h"
#include "webtabs/URLRequest.h"
#include "webtabs/URLRequestEvents.h"
#include "webtabs/WebTabsLog.h"

namespace {

const QString BodyFileName = QStringLiteral("body");

} // namespace

// One fetch: the hidden page that asks for the download, the folder it lands in and its end.
class TProfileURLRequest final : public TURLRequest {
public:
    TProfileURLRequest(TURLRequestClient::THeaders aHeaders, QWebEngineProfile* aProfile)
        : FHeaders(std::move(aHeaders)), FPage(new QWebEnginePage(aProfile)) {}
    ~TProfileURLRequest() override {
        if (FDownload && !FDownload->isFinished())
            FDownload->cancel();
        // The engine may still report on the page in this turn of the event loop.
        FPage->deleteLater();
    }
    TProfileURLRequest(const TProfileURLRequest&) = delete;
    TProfileURLRequest& operator=(const TProfileURLRequest&) = delete;

    [[nodiscard]] QString RequestHeader(const QString& aName) const override {
        for (const auto& [name, value] : FHeaders)
            if (QString::fromLatin1(name).compare(aName, Qt::CaseInsensitive) == 0)
                return QString::fromUtf8(value);
        return {};
    }
    [[nodiscard]] bool Succeeded() const override { return FSucceeded; }
    void Cancel() override {
        if (FEnded)
            return;
        FCancelled = true;
        if (FDownload && !FDownload->isFinished())
            FDownload->cancel();
        if (FEnd)
            FEnd();
    }

    // The download aDownload is this fetch's: it goes into the fetch's folder.
    [[nodiscard]] bool Take(QWebEngineDownloadRequest& aDownload) {
        if (FDownload || FEnded || plat::TCefDownloadOrigin::PageOf(aDownload) != FPage)
            return false;
        FDownload = &aDownload;
        aDownload.setDownloadDirectory(FFolder.path());
        aDownload.setDownloadFileName(BodyFileName);
        aDownload.accept();
        return true;
    }
    // The body of a completed download, or nothing when it did not complete or is too large.
    [[nodiscard]] std::optional<QByteArray> Body() const {
        if (FCancelled || !FDownload || FDownload->state() != QWebEngineDownloadRequest::DownloadCompleted)
            return std::nullopt;
        QFile file(QDir(FFolder.path()).filePath(BodyFileName));
        if (!file.open(QIODevice::ReadOnly) || file.size() > TProfileURLRequestClient::MaxBodyBytes)
            return std::nullopt;
        return file.readAll();
    }

    QWebEnginePage* FPage; // deleted later by the fetch
    QTemporaryDir FFolder;
    QPointer<QWebEngineDownloadRequest> FDownload;
    TURLRequestClient::THeaders FHeaders;
    // Asks the client to report the end.
    std::function<void()> FEnd;
    bool FSucceeded = false;
    bool FCancelled = false;
    bool FEnded = false;
};

TProfileURLRequestClient::TProfileURLRequestClient(TProfile aProfile, TURLRequestEvents& aEvents)
    : FProfile(std::move(aProfile)), FEvents(aEvents), FReceiver(std::make_unique<QObject>()) {}

TProfileURLRequestClient::~TProfileURLRequestClient() {
    FReceiver.reset();
    for (auto& [serial, request] : FRunning) {
        request->FEnded = true;
        request->FEnd = nullptr;
    }
    FRunning.clear();
}

std::shared_ptr<TURLRequest> TProfileURLRequestClient::StartRequest(const QString& aURI,
                                                                    const QByteArray& aMethod,
                                                                    uint32_t /*aFlags*/,
                                                                    const THeaders& aHeaders) {
    const QUrl url(aURI);
    const QString scheme = url.scheme().toLower();
    QWebEngineProfile* profile = FProfile ? FProfile() : nullptr;
    if (profile == nullptr || aMethod != "GET" || !url.isValid() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return nullptr;
    auto request = std::make_shared<TProfileURLRequest>(aHeaders, profile);
    if (!request->FFolder.isValid())
        return nullptr;
    const uint64_t serial = ++FSerial;
    // The end is told from the event loop, so a caller that cancels never hears of it within.
    request->FEnd = [this, serial] {
        QMetaObject::invokeMethod(
            FReceiver.get(), [this, serial] { Report(serial); }, Qt::QueuedConnection);
    };
    FRunning.emplace(serial, request);
    // The profile is shared: only the download of this fetch's page is the fetch's.
    const std::weak_ptr<TProfileURLRequest> weak = request;
    QObject::connect(profile, &QWebEngineProfile::downloadRequested, FReceiver.get(),
                     [weak](QWebEngineDownloadRequest* aDownload) {
                         const std::shared_ptr<TProfileURLRequest> fetch = weak.lock();
                         if (!fetch || aDownload == nullptr || !fetch->Take(*aDownload))
                             return;
                         QObject::connect(aDownload, &QWebEngineDownloadRequest::isFinishedChanged,
                                          fetch->FPage, [weak, aDownload] {
                                              const std::shared_ptr<TProfileURLRequest> ended = weak.lock();
                                              if (ended && aDownload->isFinished() && ended->FEnd)
                                                  ended->FEnd();
                                          });
                     });
    // A server that never answers, or an address the engine refuses to download, ends here.
    QTimer::singleShot(LimitMs, FReceiver.get(), [weak] {
        if (const std::shared_ptr<TProfileURLRequest> fetch = weak.lock())
            fetch->Cancel();
    });
    plat::TCefDownloadOrigin::Download(*request->FPage, url, BodyFileName);
    return request;
}

void TProfileURLRequestClient::Report(uint64_t aSerial) {
    try {
        const auto it = FRunning.find(aSerial);
        if (it == FRunning.end())
            return;
        const std::shared_ptr<TProfileURLRequest> request = it->second;
        FRunning.erase(it);
        if (request->FEnded)
            return;
        request->FEnded = true;
        request->FEnd = nullptr;
        if (const std::optional<QByteArray> body = request->Body()) {
            request->FSucceeded = true;
            if (!body->isEmpty())
                FEvents.OnDownloadData(*request, body->constData(), body->size());
            FEvents.OnDownloadProgress(*request, body->size(), body->size());
        }
        qCDebug(lcWebTabs).noquote() << "profile fetch" << aSerial
                                     << (request->FSucceeded ? "succeeded" : "failed");
        FEvents.OnRequestComplete(*request);
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
    }
}
