// The http and https fetch of the fetch worker.
#include "broker/fetch/DownloadManagerChildThread.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include <QBuffer>
#include <QDateTime>
#include <QLocale>
#include <QStringList>

#include "broker/cookies/CookieManager.h"
#include "broker/fetch/FetchWorkerServices.h"
#include "broker/fetch/HTTPExchange.h"
#include "broker/fetch/ProxySettings.h"
#include "broker/dispatch/ResourceListItem.h"
#include "core/ContentType.h"
#include "core/CriticalSectionLock.h"
#include "core/HTMLMessagePage.h"
#include "core/StatusNames.h"
#include "core/UITextSource.h"
#include "core/URI.h"
#include "core/tables/GlobalLookupLists.h"
#include "platform/net/HTTPClient.h"
#include "resources/CacheFreshness.h"
#include "resources/HTTPDate.h"
#include "resources/ResourceElement.h"
#include "core/tables/NameTableNumbers.h"

namespace {

// The body size at which a page is first handed to its documents while it streams.
constexpr qsizetype FirstHandOver = 32 * 1024;
// After the first hand-over, what came meanwhile is handed over at least this often.
constexpr std::chrono::milliseconds HandOverInterval {100};

// Element kinds the fetch treats apart.
constexpr int32_t KindImage = 1;
constexpr int32_t KindText = 2;
constexpr int32_t KindStyle = 3;
constexpr int32_t KindFile = 14;
constexpr int32_t KindVersion = 15;
constexpr int32_t KindAutocomplete = 18;
constexpr int32_t KindJSON = 19;
constexpr int32_t KindSafeBrowsing = 22;

// Texts of the user-interface tables.
constexpr int32_t TextCanceled = 135;
constexpr int32_t TextConnectionError = 411;
constexpr int32_t TextErrorCode = 1556;

// Content-type actions.
constexpr int32_t ActionSave = 1;
constexpr int32_t ActionOpen = 2;
constexpr int32_t ActionMediaPlayer = 3;

QByteArray HTTPDate(TDateTime aUTC) {
    return QLocale::c()
               .toString(DateTimeToQDateTime(aUTC), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss"))
               .toLatin1() +
           " GMT";
}

QString VersionText(plat::THTTPVersion aVersion) {
    switch (aVersion) {
    case plat::THTTPVersion::HTTP10:
        return QStringLiteral("HTTP/1.0");
    case plat::THTTPVersion::HTTP2:
        return QStringLiteral("HTTP/2");
    default:
        return QStringLiteral("HTTP/1.1");
    }
}

void AppendError(QString& aMessage, const QString& aText) {
    aMessage += QStringLiteral("\r\n") + aText;
}

} // namespace

bool TDownloadManagerChildThread::ConnectHTTP() {
    if (!FCookieManager)
        FCookieManager =
            std::make_unique<TCookieManager>(Hub() != nullptr ? Hub()->CookieServices() : nullptr);
    {
        const std::lock_guard lock(FConnectionCS);
        if (!FHTTP) {
            FHTTP = std::make_unique<plat::THTTPClient>();
            FHTTP->SetCertificateHook(
                [this](const plat::TCertificateCheck& aCheck) { return CheckCertificate(aCheck); });
            if (Hub() != nullptr)
                Hub()->ConfigureHTTPClient(*FHTTP);
        }
    }
    ApplyHTTPConfiguration();
    // The connection itself opens with the first request.
    return true;
}

void TDownloadManagerChildThread::RefreshConfiguration() {
    if (Hub() == nullptr)
        return;
    // Read before the copy: a change made while copying is taken at the next request.
    const uint32_t changes = Hub()->ConfigurationChanges();
    if (FConfigChanges == changes)
        return;
    FConfigChanges = changes;
    Hub()->CopyConfiguration(FConfig);
    if (FHTTP)
        ApplyHTTPConfiguration();
}

void TDownloadManagerChildThread::ApplyHTTPConfiguration() {
    // The setting bounds the connect only: a slow but live server may take longer to answer,
    // and the client's own read time-out still ends a silent one.
    FHTTP->SetConnectTimeout(FConfig.HTTP_cfg.ReadTimeOut);
    FHTTP->SetDeadline(FConfig.HTTP_cfg.FetchDeadline);
    FHTTP->SetProxy(HTTPProxyFor(FConfig.ProxyConfig));
}

plat::THTTPHeaders TDownloadManagerChildThread::RequestHeaders(const THTTPConfig& aConfig,
                                                               const TRequestData& aData) {
    plat::THTTPHeaders headers;
    // Room for every header of a request, its cookies and form type included, reserved once; the
    // names are literals, so that none is allocated.
    headers.reserve(12);
    auto add = [&headers](QByteArray aName, const QString& aValue) {
        if (!aValue.isEmpty())
            headers.append({std::move(aName), aValue.toUtf8()});
    };
    switch (aData.ResourceType) {
    case KindImage:
        add(QByteArrayLiteral("Accept"), aConfig.Accept_Image);
        break;
    case KindText:
        add(QByteArrayLiteral("Accept"), aConfig.Accept_Text);
        break;
    case KindStyle:
        add(QByteArrayLiteral("Accept"), aConfig.Accept_Style);
        break;
    default:
        add(QByteArrayLiteral("Accept"), aConfig.Accept_Other);
        break;
    }
    if (aConfig.SendReferer)
        add(QByteArrayLiteral("Referer"), aData.Referer);
    if (aData.HasOldResElement) {
        if (aData.OldResLastModified > 0)
            headers.append({QByteArrayLiteral("If-Modified-Since"), HTTPDate(aData.OldResLastModified)});
        add(QByteArrayLiteral("If-None-Match"), aData.OldResETag);
        if (aData.DocIsReloading)
            headers.append({QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("max-age=0")});
    }
    if (aConfig.DoNotTrack)
        headers.append({QByteArrayLiteral("DNT"), QByteArrayLiteral("1")});
    add(QByteArrayLiteral("Accept-Charset"), aConfig.AcceptCharset);
    add(QByteArrayLiteral("Accept-Language"), aConfig.AcceptLanguage);
    add(QByteArrayLiteral("Connection"), aConfig.Connection);
    add(QByteArrayLiteral("User-Agent"), aConfig.UserAgent);
    return headers;
}

bool TDownloadManagerChildThread::ReadRequestData(TRequestData& aData) {
    const TCriticalSectionLock lock(ResourceListCS);
    TResourceListItem* item = lock.Owned() && !Terminated() ? GetCurrentResourceItem() : nullptr;
    QString path;
    return item != nullptr &&
           item->GetResourceHTTPInfo(path, aData.Referer, aData.OldResETag, aData.OldResLastModified,
                                     aData.ResourceType, aData.DocIsReloading, aData.HasOldResElement,
                                     aData.FormBody, aData.FormContentType);
}

void TDownloadManagerChildThread::ProcessHTTPResource() {
    uint8_t priority = 0;
    if (!TakeCurrentResource(FResourceURI, priority)) {
        RequestNextResource();
        return;
    }
    FResourceURIStr = FResourceURI.URI();
    RefreshConfiguration();
    // The fetch works on the address its text gives: the element's copy serves as it is unless that
    // text drops a part of it, the user information or the scheme's own port written out.
    if (FResourceURI.HasUsername() || FResourceURI.HasPassword() ||
        (FResourceURI.HasPort() && FResourceURI.Port() == DefaultPort(FResourceURI.Scheme())))
        FResourceURI.SetURI(FResourceURIStr);
    ClearHTTPResourceInfo(FHTTPResourceInfo);
    SetPriorityFromResource(priority);

    bool sameConnection = false;
    {
        const std::lock_guard lock(FConnectionCS);
        sameConnection = FURI && FURI->SameConnectionData(&FResourceURI);
    }
    if (!sameConnection) {
        DisconnectProtocol(false);
        FreeProtocolClients();
        ConnectCurrentResource(false);
    }
    if (FAbortPending)
        DisconnectProtocol(false);
    if (!FInitialized || !FConnected)
        ConnectCurrentResource(false);

    ResultStream.clear();
    int32_t resourceType = 0;
    static_cast<void>(CurrentResourceType(resourceType));

    bool retryTimeout = false;
    bool retryCompr = false;
    {
        const TCriticalSectionLock lock(ResourceListCS);
        const TResourceListItem* item = lock.Owned() ? GetCurrentResourceItem() : nullptr;
        if (item != nullptr) {
            retryTimeout = item->RetryTimeout();
            retryCompr = item->RetryCompr();
        }
    }

    bool notModified = false;
    bool errorPage = false;
    bool fetched = false;
    if (FConnected) {
        fetched = FetchHTTP(retryTimeout, retryCompr, notModified, errorPage);
    } else if (resourceType == KindText) {
        // The client could not be set up: the page tells the user why.
        fetched = WriteTextToResult(BuildMessagePage(
            FLastErrorMessage.isEmpty() ? UIText(TextConnectionError) : FLastErrorMessage.trimmed()));
        errorPage = fetched;
        FHTTPResourceInfo.ContentType = QStringLiteral("text/html");
        FHTTPResourceInfo.ThreadStatus = Status();
    }

    if (fetched) {
        SetHTTPResult(notModified, errorPage);
        // The element holds its own copy; the worker's would stay until the next fetch.
        ResultStream = QByteArray();
    } else {
        // A refused body may be large: it goes before the element hears of the failure.
        ResultStream = QByteArray();
        switch (Status()) {
        case CANCELLED:
            SetFailure(TResourceElement::DOWNLOAD_CANCELLED);
            break;
        case REDIRECTED:
            SetStatusOnly(TResourceElement::IDLE);
            break;
        case USE_DOWNLOADER:
        case AUTO_EXECUTE: {
            const bool autoExecute = Status() == AUTO_EXECUTE;
            if (Hub() != nullptr)
                static_cast<void>(Hub()->DownloaderList_AddPendingDownload(FResourceURIStr, autoExecute, 0));
            // The page that asked learns that its answer went to the downloads, not that it failed.
            {
                const TCriticalSectionLock lock(ResourceListCS);
                if (TResourceListItem* item =
                        lock.Owned() && !Terminated() ? GetCurrentResourceItem() : nullptr)
                    item->SetResourceThreadStatus(Status());
            }
            SetFailure(autoExecute ? TResourceElement::DOWNLOAD_ERROR : TResourceElement::ABORTED);
            break;
        }
        case RETRY_UNCOMPRESSED:
            SetCurrentItemStatus(TResourceListItem::RetryAfterDecompressionFailure);
            break;
        case RETRY_TIMEOUT:
            SetCurrentItemStatus(TResourceListItem::RetryAfterTimeout);
            break;
        default:
            SetFailure(TResourceElement::DOWNLOAD_ERROR);
            break;
        }
    }
    // A stop is meant for this element only; a hard stop ends the request before any stop test
    // could take the request back.
    SetStopProcessing(false);
    SetPriority(plat::TThreadPriority::tpNormal);
    RequestNextResource();
}

bool TDownloadManagerChildThread::FetchHTTP(bool aRetryTimeout, bool aRetryCompr, bool& aNotModified,
                                            bool& aErrorPage) {
    FLastErrorMessage.clear();
    aNotModified = false;
    aErrorPage = false;
    if (CheckStopProcessing())
        return false;

    TRequestData data;
    static_cast<void>(ReadRequestData(data));
    const bool isText = data.ResourceType == KindText;

    if (!FHTTP) {
        SetCurrentURI(FResourceURIStr);
        FConnected = ConnectHTTP();
        if (!FConnected)
            return false;
    }

    plat::THTTPRequest request = THTTPExchange::Request(FConfig.HTTP_cfg, data, FResourceURI.URI_NoFrag(),
                                                        aRetryCompr ? plat::TContentEncoding::Identity
                                                                    : plat::TContentEncoding::Compressed);
    switch (data.ResourceType) {
    case KindFile:
    case KindVersion:
    case KindAutocomplete:
    case KindJSON:
    case KindSafeBrowsing:
        break;
    default:
        request.OnHeaders = [this](const plat::THTTPResponse& aResponse) {
            return OnHeadersAvailable(aResponse);
        };
        break;
    }
    request.OnWork = [this](int64_t) { return OnWork(); };
    if (FConfig.HTTP_cfg.AllowCookies)
        THTTPExchange::AddCookies(request, GetCookies());

    const std::function<bool()> stopped = [this] { return StopProcessing() || Terminated(); };
    // Only a page may ask the user about its certificate; any other element takes a certificate
    // that failed its check only when the user accepted it for a page.
    FMayAskCertificate = isText;
    plat::THTTPResponse response;
    for (;;) {
        ResultStream.clear();
        QBuffer body(&ResultStream);
        body.open(QIODevice::WriteOnly);
        const TDateTime requestTime = UTCNow();
        response = FHTTP->Execute(request, &body);
        const TDateTime responseTime = UTCNow();
        body.close();
        {
            const TCriticalSectionLock lock(ResourceListCS);
            TResourceListItem* item = lock.Owned() && !Terminated() ? GetCurrentResourceItem() : nullptr;
            if (item != nullptr)
                item->SetResourceTime(requestTime, responseTime);
        }
        if (THTTPExchange::Classify(response).Status != THTTPExchange::TStatus::LoginAsked ||
            Status() != PROCESSING || Hub() == nullptr)
            break;
        const std::optional<TUserQuestion> question =
            THTTPExchange::LoginQuestion(request, FResourceURI, response);
        if (!question || stopped())
            break;
        // The worker keeps its element while the user answers; a login the server refused is not
        // sent again, the user is asked anew.
        SetStatus(WAITING);
        const TUserAnswer answer = Hub()->AskHTTPLogin(*question, stopped);
        if (!answer.Accepted) {
            SetStatus(CANCELLED);
            break;
        }
        SetStatus(PROCESSING);
        request.Username = answer.Username;
        request.Password = answer.Password;
    }
    FMayAskCertificate = false;
    FStatusLine = response.Code != 0 ? VersionText(response.Version) + u' ' + QString::number(response.Code) +
                                           u' ' + response.ReasonPhrase
                                     : QString();
    if (FConfig.HTTP_cfg.AllowCookies && response.Code != 0)
        SetCookies(request.URL, response);
    if (FAbortPending || response.Error == plat::THTTPError::Aborted)
        DisconnectProtocol(true);

    switch (Status()) {
    case WAITING:
    case USE_DOWNLOADER:
        return false;
    case CANCELLED:
        FLastErrorMessage = UIText(TextCanceled);
        if (!isText)
            return false;
        aErrorPage = WriteTextToResult(BuildHTTPErrorPage(401));
        if (aErrorPage)
            FillHTTPResourceInfo(response);
        return aErrorPage;
    case USE_MEDIA_PLAYER:
        FillHTTPResourceInfo(response);
        return true;
    default:
        break;
    }

    const THTTPExchange::TAnswer answer = THTTPExchange::Classify(response);
    if (answer.Transfer != THTTPExchange::TTransfer::Complete) {
        const bool isRetry = aRetryCompr || aRetryTimeout;
        if (answer.Transfer == THTTPExchange::TTransfer::Undecodable && !isRetry) {
            SetStatus(RETRY_UNCOMPRESSED);
        } else if (answer.Transfer == THTTPExchange::TTransfer::TimedOut && !isRetry) {
            SetStatus(RETRY_TIMEOUT);
        } else if (answer.Transfer == THTTPExchange::TTransfer::Unreachable) {
            FConnected = false;
            AppendError(FLastErrorMessage, response.ErrorText);
            if (!isText)
                return false;
            // The page tells the user why (a refused certificate names its fault).
            aErrorPage = WriteTextToResult(BuildMessagePage(
                response.ErrorText.isEmpty() ? UIText(TextConnectionError) : response.ErrorText));
            FHTTPResourceInfo.ContentType = QStringLiteral("text/html");
            FHTTPResourceInfo.ThreadStatus = Status();
            return aErrorPage;
        } else {
            AppendError(FLastErrorMessage, response.ErrorText);
        }
        return false;
    }

    const int32_t code = response.Code;
    if (answer.Status == THTTPExchange::TStatus::Redirect) {
        OnRedirect(response);
        AppendError(FLastErrorMessage, FStatusLine);
        return false;
    }

    // Codes a caller takes as an answer; any other code that is not a success fails with its status
    // line, and the answers taken carry no body of their own.
    const bool taken = code == 304 || (isText ? code >= 400 && code <= 599 : code == 401);
    if (!taken && (code < 200 || code > 299)) {
        ResultStream.clear();
        AppendError(FLastErrorMessage, FStatusLine);
        return false;
    }
    if (taken)
        ResultStream.clear();

    bool fetched = false;
    if (code == 204) {
        fetched = data.ResourceType == KindSafeBrowsing;
    } else if (code == 304) {
        aNotModified = data.HasOldResElement;
        fetched = data.HasOldResElement || !ResultStream.isEmpty();
    } else if (code == 401) {
        // The server asked for no login a user name and password can give.
        fetched = false;
    } else if (code >= 400 && code <= 599 && isText) {
        aErrorPage = WriteTextToResult(BuildHTTPErrorPage(code));
        fetched = aErrorPage;
    } else {
        fetched = !ResultStream.isEmpty();
    }
    if (fetched)
        FillHTTPResourceInfo(response);
    else if (FLastErrorMessage.isEmpty())
        AppendError(FLastErrorMessage, FStatusLine);
    if (aErrorPage)
        FHTTPResourceInfo.ContentType = QStringLiteral("text/html");
    return fetched;
}

bool TDownloadManagerChildThread::OnHeadersAvailable(const plat::THTTPResponse& aResponse) {
    FNextHandOver = 0;
    // Redirects and revalidations do not describe the element's contents.
    if (aResponse.Code >= 300 && aResponse.Code <= 399)
        return true;
    const QString contentType = QString::fromLatin1(aResponse.HeaderValue("Content-Type")).trimmed();
    if (contentType.isEmpty())
        return true;
    TContentType type;
    bool isText = false;
    bool forPlaylistReader = false;
    {
        const TCriticalSectionLock lock(ResourceListCS);
        TResourceListItem* item = lock.Owned() && !Terminated() ? GetCurrentResourceItem() : nullptr;
        if (item == nullptr ||
            !item->GetResourceHTTPOnHeadersAvailableInfo(contentType, type, isText, forPlaylistReader))
            return true;
    }
    // The media player asked for this playlist: the settings' action for pages of its type (save
    // XSPF and WPL, by default) is not for it, nor is that for the plain text or bytes many
    // servers name playlists by. Only audio and video go to the player as streams.
    if (forPlaylistReader && (type.PlaylistMIMEType() || (!type.AudioMIMEType() && !type.VideoMIMEType())))
        return true;
    int32_t action = Hub() != nullptr ? Hub()->GetContentTypeAction(type) : 0;
    // An answer its server sends as an attachment is a file to keep, not a page, whatever its type;
    // a type the settings open is still opened.
    const QByteArray disposition = aResponse.HeaderValue("Content-Disposition").trimmed().toLower();
    if (isText && action != ActionOpen &&
        (disposition == "attachment" || disposition.startsWith("attachment;")))
        action = ActionSave;
    if (action == ActionSave) {
        SetStatus(isText ? USE_DOWNLOADER : CANCELLED);
        return false;
    }
    if (action == ActionOpen) {
        SetStatus(isText ? AUTO_EXECUTE : CANCELLED);
        return false;
    }
    if (action == ActionMediaPlayer) {
        if (!type.PlaylistMIMEType()) {
            SetStatus(USE_MEDIA_PLAYER);
            return false;
        }
    }
    // A page is parsed from its first pieces; an error page is replaced by the program's own.
    if (isText && type.HTMLMIMEType() && aResponse.Code >= 200 && aResponse.Code <= 299) {
        FNextHandOver = FirstHandOver;
        FHandedOver = 0;
    }
    return true;
}

bool TDownloadManagerChildThread::CheckCertificate(const plat::TCertificateCheck& aCheck) {
    if (Hub() == nullptr)
        return false;
    if (Hub()->CertificateAccepted(aCheck))
        return true;
    if (!FMayAskCertificate || StopProcessing() || Terminated())
        return false;
    return Hub()->AskCertificate(aCheck, [this] { return StopProcessing() || Terminated(); });
}

bool TDownloadManagerChildThread::OnWork() {
    // A soft stop ends the request here, between two reads.
    if (CheckStopProcessing())
        return false;
    HandOverArrivedText();
    return true;
}

void TDownloadManagerChildThread::HandOverArrivedText() {
    if (FNextHandOver == 0 || ResultStream.size() <= FHandedOver)
        return;
    // Doubling sizes, so that a page is copied about twice in all however long it is; and what
    // came meanwhile once a while has passed, for a page that comes slowly or stops part way.
    const auto now = std::chrono::steady_clock::now();
    if (ResultStream.size() < FNextHandOver && (FHandedOver == 0 || now - FHandedOverAt < HandOverInterval))
        return;
    FNextHandOver = std::max(FNextHandOver, ResultStream.size() * 2);
    FHandedOver = ResultStream.size();
    FHandedOverAt = now;
    // A copy of its own, so that the next write here does not copy the shared bytes.
    const QByteArray arrived(ResultStream.constData(), ResultStream.size());
    const TCriticalSectionLock lock(ResourceListCS);
    TResourceListItem* item = lock.Owned() && !Terminated() ? GetCurrentResourceItem() : nullptr;
    if (item != nullptr)
        item->SetResourceArrivedText(arrived);
}

void TDownloadManagerChildThread::OnRedirect(const plat::THTTPResponse& aResponse) {
    // Only http and https are followed: a page must not send the user's browser to local files or
    // other schemes through a redirect.
    if (aResponse.RedirectScheme != QLatin1String("http") &&
        aResponse.RedirectScheme != QLatin1String("https")) {
        AppendError(FLastErrorMessage,
                    QStringLiteral("The redirect to \"%1\" was refused.").arg(aResponse.RedirectURL));
        return;
    }
    bool followed = false;
    {
        const TCriticalSectionLock lock(ResourceListCS);
        TResourceListItem* item = lock.Owned() && !Terminated() ? GetCurrentResourceItem() : nullptr;
        followed = item != nullptr &&
                   item->IncResourceRedirectCount(aResponse.RedirectURL,
                                                  THTTPExchange::RedirectTurnsIntoGet(aResponse.Code));
    }
    if (followed)
        SetStatus(REDIRECTED);
    else
        AppendError(FLastErrorMessage,
                    QStringLiteral("Too many redirects, or a redirect back to an address already visited: "
                                   "\"%1\" was not followed.")
                        .arg(aResponse.RedirectURL));
}

QString TDownloadManagerChildThread::GetCookies() {
    QString cookies;
    if (!FCookieManager || StopProcessing() || Terminated())
        return {};
    QStringList docHosts;
    {
        const TCriticalSectionLock lock(ResourceListCS);
        TResourceListItem* item = lock.Owned() && !Terminated() ? GetCurrentResourceItem() : nullptr;
        if (item != nullptr)
            static_cast<void>(item->GetResourceHTTPOnGetCookiesInfo(docHosts));
    }
    // The address parsed when the element was taken: no second parse per request.
    if (!FCookieManager->GetCookies(FResourceURI, docHosts, cookies))
        cookies.clear();
    return cookies;
}

void TDownloadManagerChildThread::SetCookies(const QString& aURI, const plat::THTTPResponse& aResponse) {
    if (!FCookieManager || StopProcessing() || Terminated())
        return;
    QStringList cookies;
    for (const QByteArray& value : aResponse.HeaderValues("Set-Cookie"))
        cookies.append(QString::fromUtf8(value));
    if (cookies.isEmpty())
        return;
    QStringList docHosts;
    {
        const TCriticalSectionLock lock(ResourceListCS);
        TResourceListItem* item = lock.Owned() && !Terminated() ? GetCurrentResourceItem() : nullptr;
        if (item != nullptr)
            static_cast<void>(item->GetResourceHTTPOnGetCookiesInfo(docHosts));
    }
    FCookieManager->SetCookies(aURI, docHosts, cookies);
}

void TDownloadManagerChildThread::FillHTTPResourceInfo(const plat::THTTPResponse& aResponse) {
    TServerInfo& server = FHTTPResourceInfo.ServerInfo;
    server.SoftwareName = QString::fromUtf8(aResponse.HeaderValue("Server"));
    server.ResponseText = FStatusLine;
    server.ResponseCode = aResponse.Code;
    server.ProtocolVersion = aResponse.Version == plat::THTTPVersion::HTTP10 ? 0 : 1;
    server.Protocol = FResourceURI.Scheme();
    server.KeepAlive = aResponse.KeepAlive;
    server.VerifiedCert = server.Protocol == SchemeNumber::Https && aResponse.Certificate.Passed();
    server.CertErrorStatus = static_cast<uint32_t>(aResponse.Certificate.ErrorCode);

    const TDateTime now = UTCNow();
    auto date = [&aResponse, now](const char* aName) {
        const QByteArray value = aResponse.HeaderValue(aName);
        return value.isEmpty() ? TDateTime {0} : ParseHTTPDate(QString::fromLatin1(value), now);
    };
    FHTTPResourceInfo.LastModified = date("Last-Modified");
    FHTTPResourceInfo.Expires = date("Expires");
    FHTTPResourceInfo.Date = date("Date");
    FHTTPResourceInfo.Age = TCacheFreshness::AgeFromHeader(aResponse.HeaderValue("Age"));
    FHTTPResourceInfo.ETag = QString::fromLatin1(aResponse.HeaderValue("ETag"));
    // Read in place, parameter by parameter: this runs for every answer.
    const QByteArray contentType = aResponse.HeaderValue("Content-Type");
    const QByteArrayView type(contentType);
    qsizetype end = type.indexOf(';');
    if (end < 0)
        end = type.size();
    FHTTPResourceInfo.ContentType = QString::fromLatin1(type.first(end).trimmed());
    FHTTPResourceInfo.CharSet.clear();
    while (end < type.size()) {
        const qsizetype start = end + 1;
        end = type.indexOf(';', start);
        if (end < 0)
            end = type.size();
        const QByteArrayView parameter = type.sliced(start, end - start).trimmed();
        if (parameter.size() >= 8 && parameter.first(8).compare("charset=", Qt::CaseInsensitive) == 0) {
            FHTTPResourceInfo.CharSet = QString::fromLatin1(parameter.sliced(8)).remove(u'"').trimmed();
            break;
        }
    }
    // Header lines of one name make one list: a no-store on a second line counts as well.
    FHTTPResourceInfo.CacheControl =
        QString::fromLatin1(aResponse.HeaderValues("Cache-Control").join(", ")).trimmed().toLower();
    FHTTPResourceInfo.ThreadStatus = Status();
}

QString TDownloadManagerChildThread::BuildMessagePage(const QString& aText) const {
    THTMLMessagePage page(Hub() != nullptr && Hub()->DefaultStyle());
    page.SetMsgType(1);
    page.SetText(aText);
    page.SetTitle(UIText(TextConnectionError));
    return page.HTML();
}

QString TDownloadManagerChildThread::BuildHTTPErrorPage(int32_t aCode) const {
    THTMLMessagePage page(Hub() != nullptr && Hub()->DefaultStyle());
    page.SetMsgType(1);
    page.SetText(HTTPStatusToMessage(aCode) + u'\n' + UIText(TextErrorCode) + QStringLiteral(" : ") +
                 QString::number(aCode));
    page.SetTitle(UIText(TextConnectionError));
    return page.HTML();
}

bool TDownloadManagerChildThread::WriteTextToResult(const QString& aText) {
    ResultStream.clear();
    if (aText.isEmpty())
        return false;
    // UTF-16 in the machine's order without a byte-order mark: the element takes it as decoded text.
    ResultStream = QByteArray(reinterpret_cast<const char*>(aText.utf16()), aText.size() * 2);
    return true;
}
