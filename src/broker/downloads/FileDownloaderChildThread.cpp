#include "broker/downloads/FileDownloaderChildThread.h"

#include <optional>

#include <QFile>
#include <QStorageInfo>
#include <QUrl>

#include "broker/hub/BrokerLog.h"
#include "broker/cookies/CookieManager.h"
#include "broker/fetch/ProxySettings.h"
#include "broker/downloads/DownloadTargetFile.h"
#include "broker/downloads/DownloaderListItem.h"
#include "broker/downloads/FileDownloaderServices.h"
#include "broker/fetch/HTTPExchange.h"
#include "core/DataURI.h"
#include "core/URI.h"
#include "core/UITextSource.h"
#include "core/tables/NameTableNumbers.h"
#include "platform/base/SwallowedError.h"
#include "platform/net/FTPClient.h"
#include "platform/net/HTTPClient.h"

namespace {

constexpr int32_t TextNotEnoughDiskSpace = 13;
// Progress is reported at most once per this many bytes, so a fast transfer does not flood the
// manager's queue.
constexpr int64_t ReportStep = 256 * 1024;
constexpr int64_t CopyBlockSize = 131072;
constexpr int32_t MaxRedirects = 10;
// A download may run for hours; the read time-out still ends a silent server.
constexpr int DownloadDeadlineMs = 24 * 60 * 60 * 1000;
// Anonymous FTP logins give an address-shaped password, as servers expect.
const QString AnonymousPassword = QStringLiteral("anonymous@example.com");

// The file name a Content-Disposition header suggests ("filename*=UTF-8''..." before
// "filename=..."); empty when it names none.
QString SuggestedFileName(const QByteArray& aHeader) {
    QString plain;
    QString extended;
    for (const QByteArray& rawPart : aHeader.split(';')) {
        const QByteArray part = rawPart.trimmed();
        const qsizetype equals = part.indexOf('=');
        if (equals <= 0)
            continue;
        const QByteArray name = part.left(equals).trimmed().toLower();
        QByteArray value = part.mid(equals + 1).trimmed();
        if (name == "filename*") {
            const qsizetype quote = value.indexOf("''");
            if (quote >= 0 && value.left(quote).toLower() == "utf-8")
                extended = QUrl::fromPercentEncoding(value.mid(quote + 2));
        } else if (name == "filename") {
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            plain = QString::fromUtf8(value);
        }
    }
    return extended.isEmpty() ? plain : extended;
}

// The first byte of a "bytes FIRST-LAST/TOTAL" range; -1 when it is not one.
int64_t RangeStart(const QByteArray& aContentRange) {
    const QByteArray value = aContentRange.trimmed();
    if (!value.startsWith("bytes "))
        return -1;
    const qsizetype dash = value.indexOf('-');
    bool ok = false;
    const int64_t start = dash > 6 ? value.mid(6, dash - 6).trimmed().toLongLong(&ok) : -1;
    return ok ? start : -1;
}

// A download follows only the redirects that name the file's new place, not a 300's list of
// choices or a 305's proxy.
bool IsRedirect(int aCode) {
    return aCode == 301 || aCode == 302 || aCode == 303 || aCode == 307 || aCode == 308;
}

} // namespace

TFileDownloaderChildThread::TFileDownloaderChildThread(TFileDownloaderServices* aDownloadManager,
                                                       const TDownloaderListItem& aItem,
                                                       uint32_t aThreadCount)
    : FDownloadManager(aDownloadManager), FID(aItem.ID()), FURI(aItem.OrigURI()),
      FDirectory(aItem.Directory()), FReferrer(aItem.Referrer()), FThreadCount(aThreadCount),
      FFileName(aItem.FileName()) {}

TFileDownloaderChildThread::~TFileDownloaderChildThread() {
    StopDownload();
    Terminate();
    static_cast<void>(WaitFor());
}

QString TFileDownloaderChildThread::Path() const {
    const std::lock_guard lock(FLock);
    if (!FFinalPath.isEmpty())
        return FFinalPath;
    return (FDirectory.endsWith(u'/') ? FDirectory : FDirectory + u'/') + FFileName;
}

QString TFileDownloaderChildThread::LastErrorMessage() const {
    const std::lock_guard lock(FLock);
    return FLastErrorMessage;
}

int32_t TFileDownloaderChildThread::EntryStatus(uint32_t aState) {
    switch (aState) {
    case WAITING:
        return 2;
    case FINISHED:
        return 3;
    case FAILED:
        return 4;
    case CANCELLED:
        return 5;
    default:
        return 1;
    }
}

void TFileDownloaderChildThread::StopDownload() {
    FStopProcessing = true;
    const std::lock_guard lock(FLock);
    if (FActiveHTTP != nullptr)
        FActiveHTTP->Abort();
    if (FActiveFTP != nullptr)
        FActiveFTP->Abort();
}

void TFileDownloaderChildThread::TerminatedSet() {
    TBaseThread::TerminatedSet();
    StopDownload();
}

bool TFileDownloaderChildThread::Stopped() const {
    return FStopProcessing || Terminated();
}

void TFileDownloaderChildThread::SetStatus(uint32_t aValue) {
    FStatus = aValue;
}

void TFileDownloaderChildThread::Fail(const QString& aText) {
    {
        const std::lock_guard lock(FLock);
        FLastErrorMessage = aText;
    }
    SetStatus(Stopped() ? CANCELLED : FAILED);
}

void TFileDownloaderChildThread::ReportCount(int64_t aCount, bool aForce) {
    if (FDownloadManager == nullptr || aCount == FReportedCount)
        return;
    if (!aForce && FReportedCount >= 0 && aCount - FReportedCount < ReportStep)
        return;
    FReportedCount = aCount;
    FDownloadManager->FileDownloader_UpdateWorkCount(FID, aCount);
}

void TFileDownloaderChildThread::ReportTotal(int64_t aTotal) {
    if (FDownloadManager != nullptr && aTotal >= 0)
        FDownloadManager->FileDownloader_UpdateWorkCountMax(FID, aTotal);
}

bool TFileDownloaderChildThread::CheckFreeDiskSpace(int64_t aBytes) {
    if (aBytes <= 0)
        return true;
    const QStorageInfo storage(FDirectory);
    if (storage.isValid() && storage.bytesAvailable() >= aBytes)
        return true;
    Fail(UIText(TextNotEnoughDiskSpace));
    return false;
}

bool TFileDownloaderChildThread::CheckCertificate(const plat::TCertificateCheck& aCheck) {
    if (FDownloadManager == nullptr)
        return false;
    // A download runs unattended: a flawed certificate fails it, unless the user accepted that
    // certificate for this host on a page before.
    return FDownloadManager->CertificateAccepted(aCheck);
}

void TFileDownloaderChildThread::Execute() {
    try {
        if (FDownloadManager == nullptr)
            return;
        FDownloadManager->CopyConfiguration(FConfig);
        SetStatus(CONNECTING);
        TURI uri;
        uri.SetURI(FURI);
        TDownloadTargetFile target(FDirectory, Path().mid(Path().lastIndexOf(u'/') + 1));
        if (!target.Open()) {
            Fail(target.ErrorText());
        } else {
            bool transferred = false;
            switch (uri.Scheme()) {
            case SchemeNumber::Http:
            case SchemeNumber::Https:
                transferred = DownloadHTTP(target);
                break;
            case SchemeNumber::Ftp:
                transferred = DownloadFTP(target);
                break;
            case SchemeNumber::File:
                transferred = CopyLocalFile(target);
                break;
            case SchemeNumber::Data:
                transferred = SaveDataURI(target);
                break;
            default:
                Fail(QStringLiteral("Addresses of this kind cannot be downloaded: ") + uri.SchemeStr());
                break;
            }
            if (transferred && Stopped()) {
                SetStatus(CANCELLED);
            } else if (transferred) {
                QString finalPath;
                // The address is kept without its user name and password.
                if (target.Commit(uri.URI_NoFrag(), FReferrer, finalPath)) {
                    {
                        const std::lock_guard lock(FLock);
                        FFinalPath = finalPath;
                    }
                    ReportCount(QFile(finalPath).size(), true);
                    SetStatus(FINISHED);
                } else {
                    Fail(target.ErrorText());
                }
            }
        }
    } catch (const std::exception& e) {
        Fail(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        Fail(QStringLiteral("Unexpected error"));
    }
    if (Status() != FINISHED && Status() != FAILED)
        SetStatus(CANCELLED);
    // The outcome always reaches the manager, so no entry shows a download that runs no more.
    if (FDownloadManager != nullptr)
        FDownloadManager->FileDownloader_SetItemStatus(FID, EntryStatus(Status()));
}

bool TFileDownloaderChildThread::DownloadHTTP(TDownloadTargetFile& aTarget) {
    plat::THTTPClient client;
    client.SetCertificateHook(
        [this](const plat::TCertificateCheck& aCheck) { return CheckCertificate(aCheck); });
    FDownloadManager->ConfigureHTTPClient(client);
    client.SetConnectTimeout(FConfig.HTTP_cfg.ReadTimeOut);
    client.SetDeadline(DownloadDeadlineMs);
    client.SetMaxBodySize(MaxDownloadSize);
    client.SetProxy(HTTPProxyFor(FConfig.ProxyConfig));
    {
        const std::lock_guard lock(FLock);
        FActiveHTTP = &client;
    }
    struct TClientRelease {
        TFileDownloaderChildThread& Self;
        ~TClientRelease() {
            const std::lock_guard lock(Self.FLock);
            Self.FActiveHTTP = nullptr;
        }
    } release {*this};
    if (Stopped())
        return false;

    TCookieManager cookies(FDownloadManager->CookieServices());
    TURI target;
    target.SetURI(FURI);
    QString url = target.URI_NoFrag();
    QString username;
    QString password;
    int64_t offset = 0;
    int64_t total = -1;
    int32_t resumes = 0;
    int32_t redirects = 0;
    bool rangesAllowed = false;
    bool suggestionTaken = false;
    QByteArray validator;
    QString refusal;

    SetStatus(CONNECTED);
    if (FDownloadManager != nullptr)
        FDownloadManager->FileDownloader_UpdateStartTime(FID);
    for (;;) {
        if (Stopped())
            return false;
        // The bytes are saved as the server sends them, and a range counts in those bytes.
        plat::THTTPRequest request =
            THTTPExchange::Request(FConfig.HTTP_cfg, {}, url, plat::TContentEncoding::Identity);
        request.Username = username;
        request.Password = password;
        if (offset > 0) {
            request.Headers.append({QByteArrayLiteral("Range"), "bytes=" + QByteArray::number(offset) + '-'});
            if (!validator.isEmpty())
                request.Headers.append({QByteArrayLiteral("If-Range"), validator});
        }
        if (FConfig.HTTP_cfg.AllowCookies) {
            QString header;
            if (cookies.GetCookies(url, target.Host(), header))
                THTTPExchange::AddCookies(request, header);
        }
        refusal.clear();
        request.OnHeaders = [&](const plat::THTTPResponse& aResponse) {
            // What came before this answer (an earlier part, or the body of a refusal the client
            // answered with the login) is cut away, so the file holds this answer from the right place.
            if (aResponse.Code == 206 && offset > 0) {
                if (RangeStart(aResponse.HeaderValue("Content-Range")) != offset) {
                    refusal = QStringLiteral("The server sent another part of the file than asked for");
                    return false;
                }
                if (!aTarget.File()->resize(offset) || !aTarget.File()->seek(offset)) {
                    refusal = QStringLiteral("Cannot write the file");
                    return false;
                }
            } else if (aResponse.Code >= 200 && aResponse.Code < 300) {
                // The whole file comes (again).
                if (!aTarget.Restart()) {
                    refusal = QStringLiteral("Cannot write the file");
                    return false;
                }
                offset = 0;
            } else if (IsRedirect(aResponse.Code)) {
                // Read to its end, so that the client names the target; the next answer cuts it away.
                return true;
            } else {
                // A refusal with a login on hand is the client's first round: it answers with the
                // login itself.
                return aResponse.Code == 401 && !request.Username.isEmpty();
            }
            bool known = false;
            const int64_t length = aResponse.HeaderValue("Content-Length").toLongLong(&known);
            if (known && length >= 0) {
                total = offset + length;
                ReportTotal(total);
                if (!CheckFreeDiskSpace(length)) {
                    refusal = LastErrorMessage();
                    return false;
                }
            }
            rangesAllowed = aResponse.HeaderValue("Accept-Ranges").trimmed().toLower() == "bytes";
            const QByteArray etag = aResponse.HeaderValue("ETag");
            validator =
                !etag.isEmpty() && !etag.startsWith("W/") ? etag : aResponse.HeaderValue("Last-Modified");
            if (!suggestionTaken) {
                suggestionTaken = true;
                const QString suggested = TDownloadTargetFile::SafeFileName(
                    SuggestedFileName(aResponse.HeaderValue("Content-Disposition")));
                if (!suggested.isEmpty())
                    aTarget.SetFileName(suggested);
            }
            SetStatus(TRANSFERRING);
            return !Stopped();
        };
        request.OnWork = [&](int64_t aReceived) {
            ReportCount(offset + aReceived, false);
            return !Stopped();
        };
        const plat::THTTPResponse response = client.Execute(request, aTarget.File());
        if (FConfig.HTTP_cfg.AllowCookies && response.Code != 0) {
            const QList<QByteArray> lines = response.HeaderValues("Set-Cookie");
            QStringList cookieLines;
            for (const QByteArray& line : lines)
                cookieLines.append(QString::fromUtf8(line));
            if (!cookieLines.isEmpty())
                cookies.SetCookies(url, target.Host(), cookieLines);
        }
        if (Stopped())
            return false;
        if (!refusal.isEmpty()) {
            Fail(refusal);
            return false;
        }
        const THTTPExchange::TAnswer answer = THTTPExchange::Classify(response);
        if (answer.Status == THTTPExchange::TStatus::Redirect && IsRedirect(response.Code)) {
            // Only to the web: a page may not send a download to a local file or another service.
            if ((response.RedirectScheme != u"http" && response.RedirectScheme != u"https") ||
                ++redirects > MaxRedirects) {
                Fail(QStringLiteral("Redirect refused: ") + response.RedirectURL);
                return false;
            }
            url = response.RedirectURL;
            TURI next;
            next.SetURI(url);
            // A login belongs to its server: another host, port or scheme asks for its own.
            if (!next.SameConnectionData(&target)) {
                username.clear();
                password.clear();
            }
            target = next;
            continue;
        }
        if (answer.Status == THTTPExchange::TStatus::LoginAsked) {
            const std::optional<TUserQuestion> question =
                THTTPExchange::LoginQuestion(request, target, response);
            if (!question) {
                Fail(QStringLiteral("401 ") + response.ReasonPhrase);
                return false;
            }
            SetStatus(WAITING);
            FDownloadManager->FileDownloader_SetItemStatus(FID, EntryStatus(WAITING));
            const TUserAnswer login = FDownloadManager->AskHTTPLogin(*question, [this] { return Stopped(); });
            if (!login.Accepted || Stopped()) {
                SetStatus(CANCELLED);
                return false;
            }
            FDownloadManager->FileDownloader_SetItemStatus(FID, EntryStatus(TRANSFERRING));
            SetStatus(CONNECTED);
            username = login.Username;
            password = login.Password;
            continue;
        }
        if (answer.Status != THTTPExchange::TStatus::None &&
            answer.Status != THTTPExchange::TStatus::Success) {
            Fail(QStringLiteral("%1 %2").arg(response.Code).arg(response.ReasonPhrase));
            return false;
        }
        const int64_t written = aTarget.Size();
        if (response.Completed() && (total < 0 || written == total)) {
            ReportCount(written, true);
            return true;
        }
        // A transfer cut short goes on from its last byte when the server takes ranges.
        const bool broken = answer.Transfer == THTTPExchange::TTransfer::Complete ||
                            answer.Transfer == THTTPExchange::TTransfer::Broken ||
                            answer.Transfer == THTTPExchange::TTransfer::TimedOut;
        if (broken && rangesAllowed && written > offset && resumes < MaxResumes) {
            ++resumes;
            offset = written;
            continue;
        }
        Fail(response.Completed() ? QStringLiteral("The transfer ended early") : response.ErrorText);
        return false;
    }
}

bool TFileDownloaderChildThread::DownloadFTP(TDownloadTargetFile& aTarget) {
    TURI uri;
    uri.SetURI(FURI);
    const QString path = uri.DecodedPath();
    QString user = uri.DecodedUsername();
    QString password = uri.DecodedPassword();
    if (user.isEmpty())
        password = AnonymousPassword;
    const THTTPProxyConfig& proxy = FConfig.ProxyConfig;
    int64_t total = -1;
    int32_t resumes = 0;
    SetStatus(CONNECTED);
    FDownloadManager->FileDownloader_UpdateStartTime(FID);
    for (;;) {
        if (Stopped())
            return false;
        plat::TFTPClient client;
        client.SetCertificateHook(
            [this](const plat::TCertificateCheck& aCheck) { return CheckCertificate(aCheck); });
        client.SetConnectTimeout(FConfig.HTTP_cfg.ReadTimeOut);
        client.SetDeadline(DownloadDeadlineMs);
        if (proxy.UseProxySettings && proxy.FTP_ProxyType >= 1 && proxy.FTP_ProxyType <= 5) {
            client.SetProxy({static_cast<plat::TFTPProxyType>(proxy.FTP_ProxyType), proxy.Server,
                             static_cast<uint16_t>(proxy.Port), proxy.Username, proxy.Password});
        } else if (proxy.UseProxySettings && proxy.FTP_ProxyType != 0) {
            // Going around the proxy the user chose would show the server who asks.
            Fail(QStringLiteral("The FTP proxy type %1 is not supported.").arg(proxy.FTP_ProxyType));
            return false;
        }
        {
            const std::lock_guard lock(FLock);
            FActiveFTP = &client;
        }
        struct TClientRelease {
            TFileDownloaderChildThread& Self;
            ~TClientRelease() {
                const std::lock_guard lock(Self.FLock);
                Self.FActiveFTP = nullptr;
            }
        } release {*this};
        if (Stopped())
            return false;
        plat::TNetError error = client.Connect(
            uri.DecodedHost(), static_cast<uint16_t>(uri.Port() > 0 ? uri.Port() : 21), user, password);
        if (error == plat::TNetError::None && total < 0) {
            int64_t size = -1;
            if (client.Size(path, size) == plat::TNetError::None && size >= 0) {
                total = size;
                ReportTotal(total);
                if (!CheckFreeDiskSpace(total))
                    return false;
            }
        }
        const int64_t offset = aTarget.Size();
        if (error == plat::TNetError::None) {
            SetStatus(TRANSFERRING);
            if (!aTarget.File()->seek(offset)) {
                Fail(QStringLiteral("Cannot write the file"));
                return false;
            }
            int64_t received = offset;
            error = client.Retrieve(path, offset, MaxDownloadSize - offset, [&](const QByteArray& aBlock) {
                if (Stopped() || aTarget.File()->write(aBlock) != aBlock.size())
                    return false;
                received += aBlock.size();
                ReportCount(received, false);
                return true;
            });
        }
        const QString reply = client.LastReply();
        client.Disconnect(error == plat::TNetError::None);
        if (Stopped())
            return false;
        const int64_t written = aTarget.Size();
        if (error == plat::TNetError::None && (total < 0 || written == total)) {
            ReportCount(written, true);
            return true;
        }
        const bool broken = error == plat::TNetError::Closed || error == plat::TNetError::TimedOut ||
                            (error == plat::TNetError::None && written < total);
        if (broken && written > offset && resumes < MaxResumes) {
            ++resumes;
            continue;
        }
        const QString name = QString::fromLatin1(plat::NetErrorName(error));
        Fail(reply.isEmpty() ? name : name + QStringLiteral(": ") + reply);
        return false;
    }
}

bool TFileDownloaderChildThread::CopyLocalFile(TDownloadTargetFile& aTarget) {
    TURI uri;
    uri.SetURI(FURI);
    QFile source(uri.DecodedPath());
    if (!source.open(QIODevice::ReadOnly)) {
        Fail(source.errorString());
        return false;
    }
    const int64_t size = source.size();
    ReportTotal(size);
    if (!CheckFreeDiskSpace(size))
        return false;
    SetStatus(TRANSFERRING);
    FDownloadManager->FileDownloader_UpdateStartTime(FID);
    int64_t copied = 0;
    while (!source.atEnd()) {
        if (Stopped())
            return false;
        const QByteArray block = source.read(CopyBlockSize);
        if (block.isEmpty() && !source.atEnd()) {
            Fail(source.errorString());
            return false;
        }
        if (aTarget.File()->write(block) != block.size()) {
            Fail(aTarget.File()->errorString());
            return false;
        }
        copied += block.size();
        ReportCount(copied, false);
    }
    ReportCount(copied, true);
    return true;
}

bool TFileDownloaderChildThread::SaveDataURI(TDownloadTargetFile& aTarget) {
    TDataURI data;
    if (!data.SetURI(FURI)) {
        Fail(data.Error());
        return false;
    }
    SetStatus(TRANSFERRING);
    FDownloadManager->FileDownloader_UpdateStartTime(FID);
    const QByteArray& bytes = data.Data();
    ReportTotal(bytes.size());
    if (aTarget.File()->write(bytes) != bytes.size()) {
        Fail(aTarget.File()->errorString());
        return false;
    }
    ReportCount(bytes.size(), true);
    return true;
}
