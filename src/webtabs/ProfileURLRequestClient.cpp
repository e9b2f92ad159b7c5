#include "webtabs/ProfileURLRequestClient.h"

#include <algorithm>
#include <functional>
#include <optional>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QObject>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include "platform/base/SwallowedError.h"
#include "platform/cef/CefDownloadOrigin.h"
#include "platform/cef/CefRequestFilter.h"
#include "webtabs/URLRequest.h"
#include "webtabs/URLRequestEvents.h"
#include "webtabs/WebTabsLog.h"

namespace {

const QString BodyFileName = QStringLiteral("body");
// The title the fetching script gives its document once the answer is in.
const QString FetchedTitle = QStringLiteral("corvalune-fetched");

// A method a page may send: a token of letters, and none of those the engine refuses.
bool IsSendableMethod(const QByteArray& aMethod) {
    if (aMethod.isEmpty() || !std::all_of(aMethod.cbegin(), aMethod.cend(), [](char aChar) {
            return (aChar >= 'A' && aChar <= 'Z') || (aChar >= 'a' && aChar <= 'z');
        }))
        return false;
    const QByteArray upper = aMethod.toUpper();
    return upper != "CONNECT" && upper != "TRACE" && upper != "TRACK";
}

QString JsonText(const QString& aText) {
    const QByteArray array = QJsonDocument(QJsonArray {aText}).toJson(QJsonDocument::Compact);
    // ["..."]: the quoted text alone.
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// Fetches aUrl with aMethod and aBody from a document of its origin, the cookies of the profile
// with it, and leaves the answer in window.corvaluneFetch: {ok, body (base64)}, ok only for a
// success whose body is at most aMaxBytes.
QString FetchScript(const QUrl& aUrl, const QByteArray& aMethod, const QByteArray& aBody, int64_t aMaxBytes) {
    return QStringLiteral(
               "(function () {"
               "  const finish = (answer) => { window.corvaluneFetch = answer; document.title = %5; };"
               "  const sent = Uint8Array.from(atob(%3), (c) => c.charCodeAt(0));"
               "  fetch(%1, {method: %2, body: sent.length > 0 ? sent : undefined, credentials: 'include'})"
               "    .then((r) => r.ok ? r.arrayBuffer() : Promise.reject(r.status))"
               "    .then((buffer) => {"
               "      if (buffer.byteLength > %4) return finish({ok: false});"
               "      const bytes = new Uint8Array(buffer);"
               "      let text = '';"
               "      for (let i = 0; i < bytes.length; i += 32768)"
               "        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 32768));"
               "      finish({ok: true, body: btoa(text)});"
               "    })"
               "    .catch(() => finish({ok: false}));"
               "})();")
        .arg(JsonText(aUrl.toString(QUrl::FullyEncoded)), JsonText(QString::fromLatin1(aMethod)),
             JsonText(QString::fromLatin1(aBody.toBase64())), QString::number(aMaxBytes),
             JsonText(FetchedTitle));
}

} // namespace

// One fetch: the hidden page that asks for the download, the folder it lands in and its end.
class TProfileURLRequest final : public TURLRequest {
public:
    TProfileURLRequest(TURLRequestClient::THeaders aHeaders, QWebEngineProfile* aProfile)
        : FPage(new QWebEnginePage(aProfile)), FHeaders(std::move(aHeaders)) {}
    ~TProfileURLRequest() override {
        ForgetHeaders();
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
    // aHeaders go with the fetch's request.
    void SendHeaders(QWebEngineProfile& aProfile, const QUrl& aUrl) {
        if (FHeaders.empty())
            return;
        FFilter = &plat::TCefRequestFilter::Install(aProfile);
        FHeadersToken = FFilter->AddRequestHeaders(aUrl, FHeaders);
    }
    // Headers the request did not take go with its end.
    void ForgetHeaders() {
        if (FFilter != nullptr && FHeadersToken != 0)
            FFilter->RemoveRequestHeaders(FHeadersToken);
        FHeadersToken = 0;
    }
    // The script's answer: the body of a success, or nothing.
    void TakeFetched(const QVariant& aAnswer) {
        const QVariantMap answer = aAnswer.toMap();
        if (answer.value(QStringLiteral("ok")).toBool())
            FFetched = QByteArray::fromBase64(answer.value(QStringLiteral("body")).toString().toLatin1());
    }
    // The body of a completed download or fetch, or nothing when it did not complete or is too large.
    [[nodiscard]] std::optional<QByteArray> Body() const {
        if (FCancelled)
            return std::nullopt;
        if (FFetched)
            return FFetched;
        if (!FDownload || FDownload->state() != QWebEngineDownloadRequest::DownloadCompleted)
            return std::nullopt;
        QFile file(QDir(FFolder.path()).filePath(BodyFileName));
        if (!file.open(QIODevice::ReadOnly) || file.size() > TProfileURLRequestClient::MaxBodyBytes)
            return std::nullopt;
        return file.readAll();
    }

    QWebEnginePage* FPage; // deleted later by the fetch
    QTemporaryDir FFolder;
    QPointer<QWebEngineDownloadRequest> FDownload;
    std::optional<QByteArray> FFetched;
    TURLRequestClient::THeaders FHeaders;
    QPointer<plat::TCefRequestFilter> FFilter;
    uint64_t FHeadersToken = 0;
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

std::shared_ptr<TURLRequest>
TProfileURLRequestClient::StartRequest(const QString& aURI, const QByteArray& aMethod, uint32_t /*aFlags*/,
                                       const THeaders& aHeaders, const QByteArray& aBody) {
    const QUrl url(aURI);
    const QString scheme = url.scheme().toLower();
    QWebEngineProfile* profile = FProfile ? FProfile() : nullptr;
    if (profile == nullptr || !IsSendableMethod(aMethod) || !url.isValid() || url.host().isEmpty() ||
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
    request->SendHeaders(*profile, url);
    const std::weak_ptr<TProfileURLRequest> weak = request;
    // A server that never answers, or an address the engine refuses to download, ends here.
    QTimer::singleShot(LimitMs, FReceiver.get(), [weak] {
        if (const std::shared_ptr<TProfileURLRequest> fetch = weak.lock())
            fetch->Cancel();
    });
    if (aMethod != "GET") {
        StartScriptFetch(weak, url, aMethod, aBody);
        return request;
    }
    // The profile is shared: only the download of this fetch's page is the fetch's.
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
    plat::TCefDownloadOrigin::Download(*request->FPage, url, BodyFileName);
    return request;
}

void TProfileURLRequestClient::StartScriptFetch(const std::weak_ptr<TProfileURLRequest>& aRequest,
                                                const QUrl& aUrl, const QByteArray& aMethod,
                                                const QByteArray& aBody) {
    const std::shared_ptr<TProfileURLRequest> request = aRequest.lock();
    QWebEnginePage* page = request->FPage;
    page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    const QString script = FetchScript(aUrl, aMethod, aBody, MaxBodyBytes);
    QObject::connect(page, &QWebEnginePage::loadFinished, FReceiver.get(),
                     [aRequest, page, script](bool aOk) {
                         const std::shared_ptr<TProfileURLRequest> fetch = aRequest.lock();
                         if (!fetch || fetch->FEnded)
                             return;
                         if (!aOk) {
                             if (fetch->FEnd)
                                 fetch->FEnd();
                             return;
                         }
                         page->runJavaScript(script);
                     });
    QObject::connect(
        page, &QWebEnginePage::titleChanged, FReceiver.get(), [aRequest, page](const QString& aTitle) {
            if (aTitle != FetchedTitle)
                return;
            page->runJavaScript(QStringLiteral("window.corvaluneFetch"), [aRequest](const QVariant& aAnswer) {
                const std::shared_ptr<TProfileURLRequest> fetch = aRequest.lock();
                if (!fetch || fetch->FEnded)
                    return;
                fetch->TakeFetched(aAnswer);
                if (fetch->FEnd)
                    fetch->FEnd();
            });
        });
    // The blank document is the origin's without a request to it; its script's fetch is then one
    // of that site's own.
    QUrl origin =
        aUrl.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
    origin.setPath(QStringLiteral("/"));
    page->setHtml(QStringLiteral("<html><head><title></title></head><body></body></html>"), origin);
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
        request->ForgetHeaders();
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
