/*
 * Runs one FTP connection on a thread of its own. The public request calls only put a TJob in the
 * queue; run takes the jobs in order, Perform carries each out on the client, and the Answered
 * signal reports its success with the job's ID. Listings, log lines and the error text wait under
 * one lock until the tab collects them. A lost connection is remembered in FReconnect, and the
 * next request that needs the server connects again with the last settings. Transfers work through
 * a shared batch, which is also asked between blocks whether a file was cancelled.
 */
#include "ftp/FTPThread.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "core/LocaleFormat.h"
#include "core/text/Compression.h"
#include "ftp/ListingParser.h"
#include "ftp/LocalFiles.h"
#include "ftp/TransferBatch.h"
#include "i18n/TranslationsEx.h"
#include "platform/net/CertificateCheck.h"
#include "platform/net/FTPClient.h"

namespace {

constexpr int64_t MaxListingBytes = int64_t {256} << 20;
constexpr int UploadBlock = 256 * 1024;
// A transfer has no deadline as a whole: it runs while its data keep coming.
constexpr int NoDeadlineMs = std::numeric_limits<int>::max();

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

// Only the low 16 bits count: 65557 gives port 21, and 65536 gives 0, which takes the default, 990
// with implicit TLS and the client's own otherwise.
uint16_t PortOf(const TFTPServerSettings& aSettings) {
    const auto port = static_cast<uint16_t>(aSettings.Port & 0xFFFF);
    if (port != 0)
        return port;
    return aSettings.UseTLS == TFTPServerSettings::ImplicitTLS ? 990 : plat::TFTPClient::DefaultPort;
}

// A remote folder path with its separator at the end.
QString WithSlash(const QString& aPath) {
    // An empty path becomes the root folder, so a caller that means the current folder must not
    // pass one.
    return aPath.endsWith(u'/') ? aPath : aPath + u'/';
}

// While a batch runs, each transfer ends only when its data stop for the transfer time-out; the
// command deadline comes back after it.
class TTransferTimes {
public:
    // Both references are kept for the destructor, so the client and the settings have to outlive
    // this object. A TransferTimeout of 0 falls back to ReadTimeout.
    TTransferTimes(plat::TFTPClient& aClient, const TFTPServerSettings& aSettings)
        : FClient(aClient), FSettings(aSettings) {
        FClient.SetDeadline(NoDeadlineMs);
        FClient.SetReadTimeout(aSettings.TransferTimeout > 0 ? aSettings.TransferTimeout
                                                             : aSettings.ReadTimeout);
    }
    ~TTransferTimes() {
        FClient.SetDeadline(FSettings.CommandDeadline);
        FClient.SetReadTimeout(FSettings.ReadTimeout);
    }
    TTransferTimes(const TTransferTimes&) = delete;
    TTransferTimes& operator=(const TTransferTimes&) = delete;

private:
    plat::TFTPClient& FClient;
    const TFTPServerSettings& FSettings;
};

// Folder and file requests; a transfer batch is not run again, as part of it may be done.
bool IsRepeatable(TFTPThread::TRequest aRequest) {
    using R = TFTPThread::TRequest;
    return aRequest != R::Connect && aRequest != R::Disconnect && aRequest != R::Download &&
           aRequest != R::Upload;
}

} // namespace

TFTPThread::TFTPThread(std::shared_ptr<TTransferBatch> aBatch, QObject* aParent)
    : QThread(aParent), FBatch(std::move(aBatch)), FClient(std::make_unique<plat::TFTPClient>()) {
    // Answered carries a TRequest to a receiver that may live in another thread; Qt can queue such
    // an argument only when its type is registered.
    qRegisterMetaType<TFTPThread::TRequest>();
}

TFTPThread::~TFTPThread() {
    // A QThread must not be destroyed while it runs, and run uses this object's members until it
    // returns.
    StopProcessing();
    wait();
}

void TFTPThread::SetCertificatePolicy(TCertificatePolicy aPolicy) {
    // The hook set in DoConnect reads the policy on the worker's thread without a lock, so it is
    // to be set before the thread starts.
    FPolicy = std::move(aPolicy);
}

void TFTPThread::Post(TJob aJob) {
    {
        const std::lock_guard lock(FQueueLock);
        FQueue.push_back(std::move(aJob));
    }
    FQueueWake.notify_one();
}

void TFTPThread::Connect(const TFTPServerSettings& aSettings) {
    TJob job {TRequest::Connect};
    job.Settings = aSettings;
    Post(std::move(job));
}

void TFTPThread::Disconnect() {
    Post({TRequest::Disconnect});
}

void TFTPThread::ListFolder(uint32_t aID, const QString& aPath) {
    Post({TRequest::ListFolder, aID, aPath});
}

void TFTPThread::ChangeFolder(uint32_t aID, const QString& aPath) {
    Post({TRequest::ChangeFolder, aID, aPath});
}

void TFTPThread::FolderUp(uint32_t aID, const QString& aPath) {
    Post({TRequest::FolderUp, aID, aPath});
}

void TFTPThread::MakeFolder(uint32_t aID, const QString& aPath) {
    Post({TRequest::MakeFolder, aID, aPath});
}

void TFTPThread::RemoveFolder(uint32_t aID, const QString& aPath) {
    Post({TRequest::RemoveFolder, aID, aPath});
}

void TFTPThread::DeleteFiles(uint32_t aID, const QStringList& aPaths) {
    TJob job {TRequest::DeleteFiles, aID};
    job.Paths = aPaths;
    Post(std::move(job));
}

void TFTPThread::RenameFolder(uint32_t aID, const QString& aOldPath, const QString& aNewPath) {
    Post({TRequest::RenameFolder, aID, aOldPath, aNewPath});
}

void TFTPThread::RenameFile(uint32_t aID, const QString& aOldPath, const QString& aNewPath) {
    Post({TRequest::RenameFile, aID, aOldPath, aNewPath});
}

void TFTPThread::Download(int64_t aBatchID) {
    Post({TRequest::Download, aBatchID});
}

void TFTPThread::Upload(int64_t aBatchID) {
    Post({TRequest::Upload, aBatchID});
}

void TFTPThread::StopProcessing() {
    // The flag is set before the client is aborted: the request this breaks off then finds
    // FStopping set, so it neither reconnects nor sends an answer.
    FStopping = true;
    FMustAbort = true;
    FClient->Abort();
    FQueueWake.notify_all();
}

QString TFTPThread::URI() const {
    if (!FConnected)
        return {};
    const std::lock_guard lock(FResultsLock);
    return FURI;
}

TFileInfoNodes TFTPThread::TakeResultList() {
    const std::lock_guard lock(FResultsLock);
    return std::exchange(FResultList, {});
}

QStringList TFTPThread::TakeLog() {
    const std::lock_guard lock(FResultsLock);
    return std::exchange(FLog, {});
}

QString TFTPThread::LastErrorMsg() const {
    const std::lock_guard lock(FResultsLock);
    return FLastErrorMsg;
}

void TFTPThread::AddLog(const QString& aLine) {
    bool first = false;
    {
        const std::lock_guard lock(FResultsLock);
        // Three lines added before the tab calls TakeLog give one LogWaiting; taking them empties
        // the list, so the next line gives another. The signal is sent outside the lock, which
        // TakeLog takes as well.
        first = FLog.isEmpty();
        FLog.append(aLine);
    }
    // One notice until the tab takes the lines: a busy connection does not flood its queue.
    if (first)
        Q_EMIT LogWaiting();
}

void TFTPThread::SetError(const QString& aText) {
    const std::lock_guard lock(FResultsLock);
    FLastErrorMsg = aText;
}

// Gathers the errors of a batch's files in one text, a line for each, where SetError would keep
// only the last.
void TFTPThread::AppendError(const QString& aText) {
    const std::lock_guard lock(FResultsLock);
    if (!FLastErrorMsg.isEmpty())
        FLastErrorMsg += QStringLiteral("\r\n");
    FLastErrorMsg += aText;
}

QString TFTPThread::ErrorText(plat::TNetError aError) const {
    QString text = QString::fromLatin1(plat::NetErrorName(aError));
    if (!FClient->LastReply().isEmpty())
        text += QStringLiteral(": ") + FClient->LastReply().trimmed();
    return text;
}

// Turns a client result into the success of a request. An error that the connection survives, such
// as a refused name, is only recorded; when the client is no longer connected, ConnectionLost also
// arranges for a new connection.
bool TFTPThread::Fail(plat::TNetError aError) {
    if (aError == plat::TNetError::None)
        return true;
    SetError(ErrorText(aError));
    if (!FClient->Connected())
        ConnectionLost();
    return false;
}

void TFTPThread::SetConnected(bool aConnected) {
    // The exchange compares and sets in one step, so Connected and Disconnected are sent only when
    // the state really changes.
    if (FConnected.exchange(aConnected) == aConnected)
        return;
    if (aConnected) {
        Q_EMIT Connected();
        return;
    }
    AddLog(Text(120));
    Q_EMIT Disconnected();
}

void TFTPThread::ConnectionLost() {
    // A connection attempt that fails also comes here through Fail. Without this test it would set
    // FReconnect, and run would try the same server again at once.
    if (!FConnected)
        return;
    FReconnect = true;
    SetConnected(false);
}

bool TFTPThread::NeedsConnection() {
    if (!FConnected && FReconnect && !FStopping) {
        // One loss allows one attempt. If it fails, this request reports why, and later ones get
        // "Not connected." until Connect is asked for.
        FReconnect = false;
        const TFTPServerSettings settings = FSettings;
        if (!DoConnect(settings))
            return false;
    }
    if (!FConnected)
        SetError(QStringLiteral("Not connected."));
    return FConnected.load();
}

void TFTPThread::WatchIdleConnection() {
    // This runs between requests, so no Answered follows: the tab learns of a dropped connection
    // through Disconnected, and the next request that needs the server connects anew.
    const plat::TNetError error = FClient->CheckIdle();
    if (error == plat::TNetError::None)
        return;
    if (!FClient->LastReply().isEmpty())
        AddLog(FClient->LastReply());
    ConnectionLost();
}

void TFTPThread::run() {
    SetStatus(Idle);
    Q_EMIT Ready();
    for (;;) {
        TJob job;
        {
            std::unique_lock lock(FQueueLock);
            const auto woken = [this] { return FStopping.load() || !FQueue.empty(); };
            // Without a connection there is nothing to watch, so the wait has no limit. With one
            // it ends after KeepAliveInterval for a check; the floor of 100 ms keeps an interval
            // of 0 from spinning.
            if (!FConnected) {
                FQueueWake.wait(lock, woken);
            } else if (!FQueueWake.wait_for(
                           lock, std::chrono::milliseconds(std::max(FSettings.KeepAliveInterval, 100)),
                           woken)) {
                // The queue's lock is not held during the check, so Post does not have to wait for
                // it.
                lock.unlock();
                try {
                    WatchIdleConnection();
                } catch (const std::exception& error) {
                    SetError(QString::fromLocal8Bit(error.what()));
                }
                continue;
            }
            // Stopping goes before waiting jobs: whatever is still queued is dropped without an
            // answer.
            if (FStopping)
                break;
            job = std::move(FQueue.front());
            FQueue.pop_front();
        }
        SetError({});
        bool success = false;
        try {
            success = Perform(job);
            // A request that found the connection gone runs once more on a new one.
            if (!success && FReconnect && IsRepeatable(job.Request)) {
                // The first try's error is dropped, and NeedsConnection opens the new connection
                // inside this second Perform. There is no third try: a second loss is answered as
                // a failure.
                SetError({});
                success = Perform(job);
            }
        } catch (const std::exception& error) {
            SetError(QString::fromLocal8Bit(error.what()));
        }
        SetStatus(Idle);
        if (FStopping)
            break;
        Q_EMIT Answered(job.Request, success, job.ID);
    }
    // The end of the thread sends no Disconnected, as the state is set directly and not through
    // SetConnected.
    FClient->Disconnect(false);
    FConnected = false;
}

bool TFTPThread::Perform(const TJob& aJob) {
    const auto needsConnection = [this] { return NeedsConnection(); };
    switch (aJob.Request) {
    case TRequest::Connect:
        return DoConnect(aJob.Settings);
    case TRequest::Disconnect:
        SetStatus(Disconnecting);
        // A disconnection asked for must not be undone by the next request, so a pending reconnect
        // is cancelled even when there is no connection and the answer is a failure.
        FReconnect = false;
        if (!FConnected)
            return false;
        AddLog(Text(1266));
        FClient->Disconnect(true);
        SetConnected(false);
        return true;
    case TRequest::ChangeFolder:
    case TRequest::FolderUp:
        SetStatus(ChangingFolder);
        if (!needsConnection() || aJob.Path.isEmpty())
            return false;
        AddLog(Text(1272));
        return Fail(aJob.Request == TRequest::FolderUp ? FClient->ChangeDirUp()
                                                       : FClient->ChangeDir(aJob.Path));
    case TRequest::ListFolder:
        if (!needsConnection() || aJob.Path.isEmpty())
            return false;
        return DoList(aJob.Path);
    case TRequest::MakeFolder:
        SetStatus(MakingFolder);
        if (!needsConnection() || aJob.Path.isEmpty())
            return false;
        AddLog(Text(1269));
        return Fail(FClient->MakeDir(aJob.Path));
    case TRequest::RemoveFolder:
        SetStatus(RemovingFolder);
        if (!needsConnection() || aJob.Path.isEmpty())
            return false;
        AddLog(Text(1268));
        return Fail(FClient->RemoveDir(aJob.Path));
    case TRequest::DeleteFiles:
        SetStatus(DeletingFiles);
        AddLog(Text(1267));
        if (!needsConnection() || aJob.Paths.isEmpty())
            return false;
        // Stops at the first file the server refuses: the answer tells the truth about all of them.
        for (const QString& path : aJob.Paths) {
            if (FStopping)
                return false;
            if (!Fail(FClient->Delete(path)))
                return false;
        }
        return true;
    case TRequest::RenameFolder:
    case TRequest::RenameFile:
        SetStatus(aJob.Request == TRequest::RenameFolder ? RenamingFolder : RenamingFile);
        if (!needsConnection() || aJob.Path.isEmpty() || aJob.NewPath.isEmpty())
            return false;
        AddLog(Text(aJob.Request == TRequest::RenameFolder ? 1270 : 1271));
        return Fail(FClient->Rename(aJob.Path, aJob.NewPath));
    case TRequest::Download:
    case TRequest::Upload:
        return DoBatch(aJob.ID, aJob.Request == TRequest::Download);
    }
    return false;
}

bool TFTPThread::DoConnect(const TFTPServerSettings& aSettings) {
    SetStatus(Disconnecting);
    FReconnect = false;
    // An open connection is dropped first, even one to the same server, so the tab gets
    // Disconnected before the new Connected.
    if (FConnected) {
        FClient->Disconnect(false);
        SetConnected(false);
    }
    // Kept before the attempt is made, since listings, transfers and a later reconnect read the
    // settings from here.
    FSettings = aSettings;
    // A proxy the client cannot speak (custom, HTTP) or one without a host must not be gone around.
    if (aSettings.ProxyType != 0 &&
        (aSettings.ProxyType < 0 ||
         aSettings.ProxyType > static_cast<int32_t>(plat::TFTPProxyType::Transparent) ||
         aSettings.ProxyHost.isEmpty())) {
        SetError(
            QStringLiteral("The FTP proxy of this connection (type %1) cannot be used; nothing was sent.")
                .arg(aSettings.ProxyType));
        return false;
    }
    FClient->SetReadTimeout(aSettings.ReadTimeout);
    FClient->SetConnectTimeout(aSettings.ConnectTimeout);
    FClient->SetDeadline(aSettings.CommandDeadline);
    if (!aSettings.CAFile.isEmpty())
        FClient->SetCAFile(aSettings.CAFile);
    FClient->SetDataMode(aSettings.Passive ? plat::TFTPClient::TDataMode::Passive
                                           : plat::TFTPClient::TDataMode::Active);
    plat::TFTPProxy proxy;
    if (aSettings.ProxyType != 0) {
        proxy.Type = static_cast<plat::TFTPProxyType>(aSettings.ProxyType);
        proxy.Host = aSettings.ProxyHost;
        proxy.Port = static_cast<uint16_t>(aSettings.ProxyPort & 0xFFFF);
        proxy.Username = aSettings.ProxyUserName;
        proxy.Password = aSettings.ProxyPassword;
    }
    // Set even when no proxy is wanted, so that the default one replaces what an earlier
    // connection left in the client.
    FClient->SetProxy(proxy);
    static const QByteArray AuthCommands[] = {"TLS", "TLS", "SSL", "TLS-C", "TLS-P"};
    plat::TFTPOptions options;
    options.Account = aSettings.Account;
    options.UseHOST = aSettings.UseHOST;
    // Settings 0 and 1 both select TLS and 2 selects SSL; a value outside 0 to 4, such as 7, is
    // read as 0.
    options.AuthCommand =
        AuthCommands[aSettings.AuthCommand >= 0 && aSettings.AuthCommand < 5 ? aSettings.AuthCommand : 0];
    options.IPv6 = aSettings.IPv6;
    options.Extensions = aSettings.UseExtensions;
    options.DataPortMin = aSettings.DataPortMin;
    options.DataPortMax = aSettings.DataPortMax;
    options.ListenTimeoutMs = aSettings.ListenTimeout;
    options.ClearCommands = aSettings.UseCCC;
    options.ClearData = aSettings.ClearData;
    FClient->SetOptions(options);
    switch (aSettings.UseTLS) {
    case TFTPServerSettings::ExplicitTLS:
    case TFTPServerSettings::RequireTLS:
        FClient->SetSecurity(plat::TFTPClient::TSecurity::ExplicitTLS);
        break;
    case TFTPServerSettings::ImplicitTLS:
        FClient->SetSecurity(plat::TFTPClient::TSecurity::ImplicitTLS);
        break;
    default:
        FClient->SetSecurity(plat::TFTPClient::TSecurity::None);
    }
    // Accepted decides first, so a certificate it lets through raises no question. After that a
    // missing chain is final unless the stage is the host name check. Ask has the last word, and
    // without one the certificate is refused; Remember is called only after Ask said yes.
    FClient->SetCertificateHook([this](const plat::TCertificateCheck& aCheck) {
        if (FPolicy.Accepted && FPolicy.Accepted(aCheck))
            return true;
        // A certificate without a chain at all is refused without a question.
        if (!aCheck.ChainBuilt && aCheck.Stage != plat::TCertificateStage::HostMismatch)
            return false;
        if (!FPolicy.Ask || !FPolicy.Ask(aCheck))
            return false;
        if (FPolicy.Remember)
            FPolicy.Remember(aCheck);
        return true;
    });
    SetStatus(Connecting);
    AddLog(Text(1265));
    // The anonymous password is filled in only where none is given: user "FTP" without a password
    // gets it, user "FTP" with "abc" keeps "abc", and a named user without one sends an empty
    // password.
    const QString password = IsAnonymousFTPUser(aSettings.UserName) && aSettings.Password.isEmpty()
                                 ? QString::fromLatin1(AnonymousFTPPassword)
                                 : aSettings.Password;
    if (!Fail(FClient->Connect(aSettings.Host, PortOf(aSettings), aSettings.UserName, password)))
        return false;
    // The address holds the user name but not the password, and a port only when it is not the
    // client's default: implicit TLS with port 0 shows 990.
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(aSettings.Host);
    const uint16_t port = PortOf(aSettings);
    if (port != plat::TFTPClient::DefaultPort)
        url.setPort(port);
    url.setUserName(aSettings.UserName);
    {
        // Read from the tab's thread while this one may connect anew.
        const std::lock_guard lock(FResultsLock);
        FURI = url.toString();
    }
    // This comes after FURI is stored, so that a receiver of Connected can read the new address at
    // once.
    SetConnected(true);
    return true;
}

bool TFTPThread::DoList(const QString& aPath) {
    SetStatus(ChangingFolder);
    AddLog(Text(1272));
    // The folder is entered first and then listed without a path, so a successful listing also
    // leaves the connection in that folder.
    if (!Fail(FClient->ChangeDir(aPath)))
        return false;
    SetStatus(Listing);
    AddLog(Text(1273));
    QByteArray listing;
    // Servers announce MLSD under the feature name MLST (RFC 3659). The same flag tells the parser
    // which format it gets, so the command and the parser have to follow it together.
    const bool machine = FSettings.UseMLSD && FClient->HasFeature("MLST");
    const plat::TNetError error = machine ? FClient->ListMachine(QString(), MaxListingBytes, listing)
                                          : FClient->List(QString(), MaxListingBytes, listing);
    if (!Fail(error))
        return false;
    TListingParser::TResult parsed = TListingParser::Parse(listing, machine);
    int files = 0;
    int64_t total = 0;
    // Folders are left out of the logged totals: two files of 10 and 20 bytes beside one folder
    // count as 2 files and 30 bytes.
    for (const auto& entry : parsed.Entries)
        if (!entry->IsFolder()) {
            ++files;
            total += entry->Size;
        }
    if (parsed.Refused > 0)
        AddLog(QStringLiteral("%1 names refused: they could lead outside the folder.").arg(parsed.Refused));
    AddLog(QStringLiteral("%1 %2 (%3)").arg(files).arg(Text(700), SizeToStr(false, total)));
    // AddLog takes this lock too, so it is taken only after the last log line. The list is in
    // place before run sends Answered.
    const std::lock_guard lock(FResultsLock);
    FResultList = std::move(parsed.Entries);
    return true;
}

bool TFTPThread::ItemStopped(uint32_t aID) {
    if (FStopping)
        return true;
    if (FMustAbort || FBatch->CheckCancelledFileStatus(aID)) {
        // An abort counts for one file: it is used up here and the batch can go on with the next.
        // FItemCancelled tells DoBatch not to count this file as failed.
        FMustAbort = false;
        FItemCancelled = true;
        return true;
    }
    return false;
}

bool TFTPThread::DoBatch(qint64 aBatchID, bool aDownload) {
    int64_t batchID = -1;
    int count = 0;
    // The batch is shared and can be filled anew while this job waits in the queue; the ID shows
    // whether it is still the one asked for.
    if (!FBatch->GetSelectionInfo(batchID, count) || batchID != aBatchID) {
        SetError(QStringLiteral("The batch was replaced."));
        return false;
    }
    // This has to come before TTransferTimes: a reconnect sets the client's ordinary command times
    // and would undo those of the transfer.
    if (!NeedsConnection())
        return false;
    SetStatus(aDownload ? Downloading : Uploading);
    AddLog(Text(aDownload ? 1275 : 1274));
    // An abort left over from before the batch must not cancel its first file.
    FMustAbort = false;
    const TTransferTimes times(*FClient, FSettings);
    bool stopBatch = false;
    int failed = 0;
    int index = 0;
    for (; index < count && !FStopping && FConnected && !stopBatch; ++index) {
        TTransferFileInfo item;
        if (!FBatch->GetSelectionItem(index, item))
            continue;
        FItemCancelled = false;
        AddLog(item.Name);
        const bool done = aDownload ? DownloadFile(item, stopBatch) : UploadFile(item);
        FBatch->UpdateFileStatus(item.ID, done ? TTransferFileInfo::Finished : TTransferFileInfo::Failed);
        // A file the user stopped is no failure to report.
        if (!done && !FItemCancelled)
            ++failed;
    }
    // If the connection goes during the third of five files, index is 3 when the loop ends, and 3
    // < 5 adds this line. If it goes during the last file, that file's own error is the only one.
    if (index < count && !stopBatch && !FStopping)
        AppendError(QStringLiteral("The connection was lost before the last files."));
    return index == count && !stopBatch && failed == 0;
}

bool TFTPThread::DownloadFile(const TTransferFileInfo& aItem, bool& aStopBatch) {
    if (!FConnected || aItem.Name.isEmpty() || aItem.DstPath.isEmpty() ||
        !FBatch->UpdateFileStatus(aItem.ID, TTransferFileInfo::Running))
        return false;
    if (!TListingParser::IsSafeName(aItem.Name)) {
        AppendError(
            QStringLiteral("Refused the file name %1: it could lead outside the folder.").arg(aItem.Name));
        return false;
    }
    QString path;
    const int fd = TLocalFiles::CreateUnique(aItem.DstPath, aItem.Name, path);
    if (fd < 0) {
        AppendError(QStringLiteral("%1: %2").arg(QDir(aItem.DstPath).filePath(aItem.Name),
                                                 QString::fromLocal8Bit(strerror(errno))));
        // A local file that cannot be created ends the whole batch, while a refused name costs
        // only its own file.
        aStopBatch = true;
        return false;
    }
    int64_t received = 0;
    bool writeFailed = false;
    int writeError = 0;
    const QString remote = WithSlash(aItem.SrcPath) + aItem.Name;
    const plat::TNetError error =
        FClient->Retrieve(remote, 0, std::numeric_limits<int64_t>::max(), [&](const QByteArray& aBlock) {
            if (ItemStopped(aItem.ID))
                return false;
            // write may take only part of a block: if it takes 600 of 1000 bytes, the next call
            // starts at byte 600 with 400 left.
            for (qsizetype done = 0; done < aBlock.size();) {
                const ssize_t written =
                    write(fd, aBlock.constData() + done, static_cast<size_t>(aBlock.size() - done));
                if (written <= 0) {
                    writeFailed = true;
                    // A result of 0 sets no errno, so it is reported as a full disk.
                    writeError = written < 0 ? errno : ENOSPC;
                    return false;
                }
                done += written;
            }
            received += aBlock.size();
            FBatch->UpdateFileWorkCount(aItem.ID, received);
            return true;
        });
    // Some file systems report a failed write only on closing, so the result counts here. An
    // earlier write error is kept, as it came first.
    const bool closed = close(fd) == 0;
    if (!closed && !writeFailed) {
        writeFailed = true;
        writeError = errno;
    }
    const bool success = error == plat::TNetError::None && !writeFailed;
    // A failed download leaves what it received: the user sees it beside the error and decides.
    if (!success) {
        if (QFileInfo(path).size() == 0)
            QFile::remove(path);
        // A failed write also makes the callback end the transfer, so the disk's error is reported
        // before the network's, which would only be its consequence.
        if (writeFailed)
            AppendError(QStringLiteral("%1 could not be written: %2")
                            .arg(path, QString::fromLocal8Bit(strerror(writeError))));
        else if (!FItemCancelled)
            AppendError(QStringLiteral("%1: %2").arg(remote, ErrorText(error)));
        if (!FClient->Connected())
            ConnectionLost();
        return false;
    }
    // The origin is built from the host and the path alone, so no login is stored with the file. A
    // mark that cannot be set does not make the download fail.
    QUrl origin;
    origin.setScheme(QStringLiteral("ftp"));
    origin.setHost(FSettings.Host);
    origin.setPath(remote);
    static_cast<void>(MarkDownloadedFile(path, origin.toString()));
    return true;
}

bool TFTPThread::UploadFile(const TTransferFileInfo& aItem) {
    if (!FConnected || aItem.Name.isEmpty() || aItem.SrcPath.isEmpty() ||
        !FBatch->UpdateFileStatus(aItem.ID, TTransferFileInfo::Running))
        return false;
    QFile file(QDir(aItem.SrcPath).filePath(aItem.Name));
    if (!file.open(QIODevice::ReadOnly)) {
        AppendError(QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
        return false;
    }
    int64_t sent = 0;
    bool readFailed = false;
    // The server took the STOR once the first block is asked for: from then on the file is ours.
    bool storing = false;
    // Without a target folder the bare name is sent, relative to the server's current folder;
    // WithSlash would turn the empty path into the root.
    const QString remote = (aItem.DstPath.isEmpty() ? QString() : WithSlash(aItem.DstPath)) + aItem.Name;
    const plat::TNetError error = FClient->Store(remote, [&](QByteArray& aBlock) {
        // When the server refuses the STOR this is not reached, and a file that already has the
        // name there is not deleted below.
        storing = true;
        if (ItemStopped(aItem.ID))
            return false;
        aBlock = file.read(UploadBlock);
        // An empty read is normal at the end of the file, for an empty file at once; anywhere else
        // it is a read error and ends the upload.
        if (aBlock.isEmpty() && !file.atEnd()) {
            readFailed = true;
            return false;
        }
        sent += aBlock.size();
        FBatch->UpdateFileWorkCount(aItem.ID, sent);
        return true;
    });
    const bool success = !readFailed && error == plat::TNetError::None;
    if (readFailed)
        AppendError(QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
    else if (!success && !FItemCancelled)
        AppendError(QStringLiteral("%1: %2").arg(remote, ErrorText(error)));
    if (!success && !FClient->Connected())
        ConnectionLost();
    // No partial file stays on the server under a name that looks complete.
    if (!success && storing && FClient->Connected())
        static_cast<void>(FClient->Delete(remote));
    return success;
}
