/*
 * Runs one account's IMAP work on a thread with its own message queue. Posted requests are handled
 * one after another: a handler talks to the server through FIMAP, changes the mail store through
 * Store and posts its result to the tab's window. UIDs hold within one mailbox, so a folder is
 * selected before its UIDs are used. Where a message moves between server and store, the new copy
 * is made before the old one is removed. The tab can be released while the thread runs, so
 * handlers test it for null.
 */
#include "mail/workers/IMAPThread.h"

#include <algorithm>

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include "broker/fetch/FetchWorkerMail.h"
#include "core/MailValueHelpers.h"
#include "mail/workers/IMAPSearchRecord.h"
#include "mail/workers/IMAPThreadServices.h"
#include "mail/workers/MailWorkerMessages.h"
#include "mail/workers/MailWorkerTab.h"
#include "mail/workers/MailWorkersLog.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "platform/net/CertificateCheck.h"
#include "resources/EmailResourceElement.h"
#include "storage/messages/Article.h"
#include "storage/messages/EmailDBThread.h"

using namespace MailWorkerMsg;

namespace {

// The store's bits that mirror the server's flags; the rest of a row's word is the program's own.
constexpr int32_t ServerFlagMask = 0x3F;
// \Recent belongs to the session that saw a message first: each new session would change it on
// every stored row, so it alone is no change to write.
constexpr int32_t ComparedFlagMask = ServerFlagMask & ~0x10;
constexpr int32_t ReadFlag = TEmailDBThread::FlagRead;
// The untold marks say that a state was set here and the server has yet to learn it. They are
// cleared once the server has taken the state.
constexpr int32_t ReadUntold = TEmailDBThread::FlagReadUntold;
constexpr int32_t AnsweredUntold = TEmailDBThread::FlagAnsweredUntold;
constexpr int32_t UntoldMarks = ReadUntold | AnsweredUntold;
// Marks a row whose whole message is stored; a row stored from headers alone lacks it until its
// body is fetched.
constexpr int32_t WholeFlags = TEmailDBThread::FlagBody;
// Flags read with one command when a folder's stored rows are compared with the server.
constexpr qsizetype FlagBatch = 5000;
// Fetched messages waiting for the store are stored once they hold this much: beside them, the
// worker holds only the message being read.
constexpr int64_t MaxPendingBytes = int64_t {16} * 1024 * 1024;
// Or once this many wait, each with its parse.
constexpr size_t MaxPendingMessages = 1000;

const QByteArray Seen = "\\Seen";

// The messages' UIDs as a set of ranges: "1:400,402".
[[nodiscard]] QByteArray CompactSet(QList<uint32_t> aUIDs) {
    // Ranges can be found only among sorted numbers. The list is a copy, so the caller's order
    // stays as it was.
    std::sort(aUIDs.begin(), aUIDs.end());
    QByteArray set;
    for (qsizetype i = 0; i < aUIDs.size();) {
        qsizetype j = i;
        // Comparing with "at most one more" also passes over duplicates: 3, 3, 4, 6 gives "3:4,6".
        while (j + 1 < aUIDs.size() && aUIDs[j + 1] <= aUIDs[j] + 1)
            ++j;
        if (!set.isEmpty())
            set += ',';
        set += QByteArray::number(aUIDs[i]);
        if (aUIDs[j] != aUIDs[i])
            set += ':' + QByteArray::number(aUIDs[j]);
        i = j + 1;
    }
    return set;
}

// Leaves out texts that are no number and zero, which is no valid UID, so the result can be
// shorter than the input or empty.
[[nodiscard]] QList<uint32_t> ToUIDs(const QStringList& aUIDs) {
    QList<uint32_t> uids;
    for (const QString& text : aUIDs) {
        bool ok = false;
        const uint32_t uid = text.toUInt(&ok);
        if (ok && uid > 0)
            uids.append(uid);
    }
    return uids;
}

// INTERNALDATE ("17-Jul-1996 02:44:25 -0700") in local time; 0 when unreadable.
[[nodiscard]] TDateTime InternalDate(const QByteArray& aText) {
    const QString text = QString::fromLatin1(aText).trimmed();
    // The date and time have a blank between them, so the last blank is the one before the zone.
    const qsizetype blank = text.lastIndexOf(u' ');
    if (blank < 0)
        return 0;
    // The C locale reads the English month names whatever the user's language. Trimming matters
    // for a one-digit day, which IMAP pads with a blank.
    const QDateTime local =
        QLocale::c().toDateTime(text.left(blank).trimmed(), QStringLiteral("d-MMM-yyyy hh:mm:ss"));
    const QString zone = text.mid(blank + 1);
    bool ok = false;
    const int value = zone.mid(1).toInt(&ok);
    // Five characters are a sign and four digits; a zone given by name fails here.
    if (!local.isValid() || !ok || zone.size() != 5)
        return 0;
    // For "-0700" value is 700: 7 hours and 0 minutes make 420 minutes, or 25200 seconds, and the
    // sign turns them into -25200.
    const int seconds = ((value / 100) * 60 + value % 100) * 60 * (zone.startsWith(u'-') ? -1 : 1);
    const QDateTime stamped(local.date(), local.time(), QTimeZone(seconds));
    return QDateTimeToDateTime(stamped.toLocalTime());
}

// aUIDs as UID sets of at most FlagBatch messages each.
[[nodiscard]] QList<QByteArray> FlagSets(const QList<uint32_t>& aUIDs) {
    QList<QByteArray> sets;
    // 12000 UIDs give three sets, of 5000, 5000 and 2000 messages.
    for (qsizetype first = 0; first < aUIDs.size(); first += FlagBatch)
        sets.append(CompactSet(aUIDs.mid(first, FlagBatch)));
    return sets;
}

// The first day a folder's first download brings, by the account's period; invalid for everything.
[[nodiscard]] QDate PeriodStart(int32_t aSyncPeriod) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Codes 2 to 5 go back 1, 3, 7 and 14 days, the later ones whole months: 8 means six months.
    // Other values, such as 1, reach the default and its invalid date, on which SynchronizeFolder
    // takes the whole folder.
    switch (aSyncPeriod) {
    case 2:
        return now.addSecs(-24 * 3600).date();
    case 3:
        return now.addSecs(-72 * 3600).date();
    case 4:
        return now.addSecs(-168 * 3600).date();
    case 5:
        return now.addSecs(-336 * 3600).date();
    case 0:
    case 6:
        return now.addMonths(-1).date();
    case 7:
        return now.addMonths(-3).date();
    case 8:
        return now.addMonths(-6).date();
    case 9:
        return now.addMonths(-12).date();
    case 10:
        return now.addMonths(-24).date();
    case 11:
        return now.addMonths(-36).date();
    case 12:
        return now.addMonths(-48).date();
    case 13:
        return now.addMonths(-60).date();
    default:
        return {};
    }
}

} // namespace

// The window handle is copied now, so that replies still have a target after the tab pointer is
// dropped.
TIMAPThread::TIMAPThread(const TMailAccount& aAccount, TMailWorkerTab* aTab, TIMAPThreadServices& aServices)
    : FAccount(aAccount), FTab(aTab), FCompHandle(aTab != nullptr ? aTab->WindowHandle() : 0),
      FServices(aServices) {}

// Execute works on this object's members, so the destructor must not finish before the thread has.
TIMAPThread::~TIMAPThread() {
    if (Started() && !Finished()) {
        RequestStop();
        static_cast<void>(WaitFor());
    }
}

// The thread returned here already has its message queue, so the caller can post requests at once.
std::unique_ptr<TIMAPThread> TIMAPThread::StartFor(const TMailAccount& aAccount, TMailWorkerTab* aTab,
                                                   TIMAPThreadServices& aServices) {
    auto thread = std::make_unique<TIMAPThread>(aAccount, aTab, aServices);
    thread->StartAndWaitReady();
    return thread;
}

void TIMAPThread::StartAndWaitReady() {
    Start();
    std::unique_lock lock(FReadyLock);
    // The predicate covers a thread that was ready before this wait began; its notice has passed,
    // and a bare wait could hang.
    FReadyChanged.wait(lock, [this] { return FReady; });
}

// True says that the request is queued, not that it succeeded; the outcome comes later as a
// message to the panel.
bool TIMAPThread::PostRequest(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    return !Terminated() && plat::PostThreadMessage(ThreadID(), aMsg, aWParam, aLParam);
}

void TIMAPThread::TerminateAndDisconnect() {
    // The flag is set before the connection is broken, so that code returning from an aborted
    // network call already finds the thread ending.
    Terminate();
    FIMAP.Abort();
}

void TIMAPThread::RequestStop() {
    TerminateAndDisconnect();
    // Wakes a thread that waits in GetMessage on an empty queue, where the termination flag alone
    // would go unnoticed.
    static_cast<void>(plat::PostThreadMessage(ThreadID(), plat::WM_QUIT, 0, 0));
}

void TIMAPThread::ReleaseUIReferences() {
    // FCompHandle stays, and PostToPanel falls back on it.
    FTab = nullptr;
}

void TIMAPThread::Execute() {
    try {
        plat::MSG msg {};
        // Peeking gives the thread its message queue, as the Windows call of this name does. It
        // must come before FReady is set, since posting to a thread without a queue fails.
        static_cast<void>(plat::PeekMessage(&msg, 0, plat::WM_USER, plat::WM_USER, plat::PM_NOREMOVE));
        {
            const std::lock_guard lock(FReadyLock);
            FReady = true;
        }
        FReadyChanged.notify_all();
        while (!Terminated()) {
            // Zero stands for WM_QUIT and a negative value for an error; both end the loop.
            if (plat::GetMessage(&msg, 0, 0, 0) <= 0)
                break;
            HandleRequest(msg.message, msg.wParam, msg.lParam);
        }
    } catch (...) {
        plat::LogSwallowedError(lcMailWorkers());
    }
    {
        // Set again for the case that an exception came before the first time: StartAndWaitReady
        // would otherwise wait for ever.
        const std::lock_guard lock(FReadyLock);
        FReady = true;
    }
    FReadyChanged.notify_all();
    // A logout waits for an exchange with the server, so a thread told to stop just drops the
    // connection.
    if (FIMAP.Connected()) {
        if (Terminated())
            FIMAP.Disconnect();
        else
            static_cast<void>(FIMAP.Logout());
    }
    FConnected = false;
}

void TIMAPThread::HandleRequest(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    // The text gathers the errors of one request, so it starts empty for the next.
    FLastError.clear();
    try {
        // Requests other than a check and a toggle need the connection; without one they fail at
        // once, with no server traffic.
        // Message commands open a connection for themselves where they need one.
        const bool messageCommand = aMsg == MoveMessages || aMsg == DeleteMessages || aMsg == TrashMessages ||
                                    aMsg == ArchiveMessages;
        if (aMsg != CheckAccounts && aMsg != ToggleConnection && !messageCommand && !FConnected) {
            // Pairs a request with the kind its failure reply carries. A message without an entry
            // is dropped with no answer.
            const struct {
                plat::UINT Msg;
                plat::WPARAM Kind;
            } kinds[] = {{LoadHeaders, LoadHeadersFailed},    {LoadMessage, LoadMessageFailed},
                         {DeleteFolder, DeleteFolderFailed},  {TrashFolder, TrashFolderFailed},
                         {RenameFolder, RenameFolderFailed},  {AddFolder, AddFolderFailed},
                         {MoveFolder, MoveFolderFailed},      {ToggleFlag, ToggleFlagFailed},
                         {ListMailBoxes, ListMailBoxesFailed}};
            for (const auto& kind : kinds)
                if (kind.Msg == aMsg) {
                    AppendError(QStringLiteral("The account is not connected."));
                    PostToPanel(FailedReply, kind.Kind, ConfigID());
                }
            return;
        }
        switch (aMsg) {
        case CheckAccounts:
            DoCheckAccount();
            break;
        case ToggleConnection:
            DoToggleConnection();
            break;
        case ListMailBoxes:
            DoListMailBoxes();
            break;
        case LoadHeaders:
            DoLoadHeaders(aWParam, aLParam);
            break;
        case LoadMessage:
            DoLoadMessage(aWParam);
            break;
        case ToggleFlag:
            DoToggleFlag(aLParam);
            break;
        case MoveMessages:
        case DeleteMessages:
        case TrashMessages:
        case ArchiveMessages:
            RunMessageCommand(aMsg, aWParam, aLParam);
            break;
        case AddFolder:
            DoAddFolder(aWParam);
            break;
        case RenameFolder:
            DoRenameFolder(aWParam);
            break;
        case DeleteFolder:
            DoDeleteFolder(aWParam);
            break;
        case TrashFolder: {
            // Trashing a folder is a move below the account's trash folder. The ID stays 0 when
            // there is none or the store cannot be used, and then no move is tried.
            int32_t trash = 0;
            static_cast<void>(Store([&](TEmailDBThread& aStore) {
                trash = aStore.GetFolderID(ConfigID(), TEmailDBThread::FolderTrash);
                return trash > 0;
            }));
            Answer(trash > 0 && DoMoveFolder(static_cast<int32_t>(aWParam), trash), FolderTrashed,
                   TrashFolderFailed);
            break;
        }
        case MoveFolder:
            Answer(DoMoveFolder(static_cast<int32_t>(aWParam), static_cast<int32_t>(aLParam)), FolderMoved,
                   MoveFolderFailed);
            break;
        default:
            break;
        }
    } catch (...) {
        // An exception ends this request alone; the loop in Execute goes on with the next.
        plat::LogSwallowedError(lcMailWorkers());
    }
}

bool TIMAPThread::PostToPanel(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    if (Terminated())
        return false;
    TMailWorkerTab* tab = Tab();
    // The message carries numbers only, so the error text is put into the tab before the message
    // is posted.
    if (aMsg == FailedReply && tab != nullptr)
        tab->SetResponseText(FLastError);
    // The tab's present handle is preferred over the one copied at construction; a target of 0
    // means that there is nowhere to post.
    plat::HWND target = FCompHandle;
    if (tab != nullptr && tab->WindowHandle() != 0)
        target = tab->WindowHandle();
    return target != 0 && plat::PostMessage(target, aMsg, aWParam, aLParam);
}

// The two replies place the account differently: in the first parameter on success, in the second
// on failure, where the first holds the kind.
void TIMAPThread::Answer(bool aOk, plat::UINT aReply, plat::WPARAM aKind) {
    if (aOk)
        PostToPanel(aReply, static_cast<plat::WPARAM>(ConfigID()), 0);
    else
        PostToPanel(FailedReply, aKind, ConfigID());
}

void TIMAPThread::AppendError(const QString& aText) {
    if (aText.isEmpty())
        return;
    if (!FLastError.isEmpty())
        FLastError += u' ';
    FLastError += aText;
}

// Call it directly after the failing command, because it reads the client's last error and reply.
void TIMAPThread::ServerFailed() {
    AppendError(FIMAP.LastError());
    if (!FIMAP.LastReply().isEmpty())
        AppendError(QString::fromUtf8(FIMAP.LastReply()));
    // The failure may have cost the connection as well. The selection went with it, and the panel
    // is told.
    if (FConnected && !FIMAP.Connected()) {
        FSelectedFolderID = 0;
        SetConnected(false);
    }
}

// The callers' lambdas fill local variables by reference and read them straight afterwards. When
// the thread is ending aUse is not run, so those variables need usable starting values.
bool TIMAPThread::Store(const std::function<bool(TEmailDBThread& aStore)>& aUse) {
    return !Terminated() && FServices.WithMailStore(aUse);
}

void TIMAPThread::SetConnected(bool aValue) {
    // The exchange sets and compares in one step, so the panel hears of a change and not of a
    // repeated value.
    if (FConnected.exchange(aValue) != aValue)
        PostToPanel(ConnectionState, static_cast<plat::WPARAM>(ConfigID()), aValue ? 1 : 0);
}

bool TIMAPThread::CertificateHook(const plat::TCertificateCheck& aCheck) {
    if (Terminated())
        return false;
    // A certificate accepted earlier passes without a question. Otherwise the user is asked, and
    // after a yes the answer of AcceptCertificate decides whether the connection goes on.
    if (FServices.CertificateAccepted(aCheck))
        return true;
    // Nothing to ask about without a certificate to show.
    if (aCheck.Stage == plat::TCertificateStage::NoCertificate || aCheck.Fingerprint.isEmpty())
        return false;
    TMailWorkerTab* tab = Tab();
    if (tab == nullptr || !tab->AskCertificate(aCheck)) {
        AppendError(QStringLiteral("The certificate of %1 was not accepted.").arg(aCheck.Host));
        return false;
    }
    return FServices.AcceptCertificate(aCheck);
}

// Opens the connection and learns what later steps depend on: Gmail's extensions and the folder
// separator. When the login or the folder list fails, the client is disconnected again and
// FConnected is not set.
bool TIMAPThread::Connect() {
    if (Terminated())
        return false;
    plat::TProtocolAccount server =
        TFetchWorkerMail(nullptr, FServices.ConnectionBase())
            .ServerAccount(FAccount.Config.Incoming, FAccount.Config.AllowPlainTextPassword, false);
    if (server.Auth == plat::TAuthMethod::APOP)
        server.Auth = plat::TAuthMethod::Default; // a POP3 method: IMAP logs in plainly
    server.CertificateHook = [this](const plat::TCertificateCheck& aCheck) {
        return CertificateHook(aCheck);
    };
    if (FIMAP.Connect(server) != plat::TNetError::None) {
        AppendError(FIMAP.LastError());
        FIMAP.Disconnect();
        return false;
    }
    // The capability by which a Gmail server announces its own IMAP extensions.
    FGmail = FIMAP.Capabilities().contains("X-GM-EXT-1");
    QList<plat::TIMAPFolder> folders;
    if (FIMAP.ListFolders(folders) != plat::TNetError::None) {
        ServerFailed();
        FIMAP.Disconnect();
        return false;
    }
    // The first folder that names a separator decides. It has to be known before TellUntoldFlags
    // below, which finds mailboxes by their paths. With none named it stays empty, and JoinPath
    // then uses bare names.
    FSeparator.clear();
    for (const plat::TIMAPFolder& folder : folders)
        if (!folder.Delimiter.isEmpty()) {
            FSeparator = QString::fromUtf8(folder.Delimiter);
            break;
        }
    FSelectedFolderID = 0;
    SetConnected(true);
    // A folder the server no longer has keeps its rows marked; their folder's next download tries
    // again, and the connection stands either way.
    static_cast<void>(TellUntoldFlags());
    return FIMAP.Connected();
}

// False means that there was no connection to close.
bool TIMAPThread::Disconnect() {
    FSelectedFolderID = 0;
    if (!FConnected)
        return false;
    // A server that does not answer the goodbye is left all the same.
    static_cast<void>(FIMAP.Logout());
    FIMAP.Disconnect();
    SetConnected(false);
    return true;
}

// False also covers a store that could not be asked.
bool TIMAPThread::IsRemote(int32_t aFolderID) {
    return Store([&](TEmailDBThread& aStore) { return aStore.FolderIsRemote(aFolderID); });
}

// The path is built with FSeparator, which Connect learns from the server, and then encoded as
// IMAP writes mailbox names. A folder with an empty path is refused, as it names no mailbox.
bool TIMAPThread::MailboxOf(int32_t aFolderID, QByteArray& aMailbox) {
    QString path;
    if (!Store([&](TEmailDBThread& aStore) { return aStore.GetFolderPath(aFolderID, FSeparator, path); }) ||
        path.isEmpty())
        return false;
    aMailbox = plat::EncodeMailboxName(path);
    return true;
}

// With the separator "/", "Work" and "2020" give "Work/2020"; an empty parent path gives "2020".
QString TIMAPThread::JoinPath(const QString& aParentPath, const QString& aName) const {
    return aParentPath.isEmpty() || FSeparator.isEmpty() ? aName : aParentPath + FSeparator + aName;
}

// Takes a readable, unencoded name. Selects the mailbox, records its state in the store and
// receives from there the folder's ID and the way it is to be synchronized.
bool TIMAPThread::SelectMailbox(const QString& aName, TSelection& aSelection) {
    plat::TIMAPMailbox box;
    int64_t unseen = 0;
    // The answer to SELECT does not count the unseen messages, so a search counts them.
    if (FIMAP.Select(plat::EncodeMailboxName(aName), box) != plat::TNetError::None ||
        FIMAP.SearchCount("UNSEEN", unseen) != plat::TNetError::None) {
        // After a failed SELECT the server has no mailbox selected.
        FSelectedFolderID = 0;
        ServerFailed();
        return false;
    }
    TIMAPMailBoxStatus status;
    status.ChangeableFlags = TFetchWorkerMail::IMAPFlagBits(box.PermanentFlags);
    status.Flags = TFetchWorkerMail::IMAPFlagBits(box.Flags);
    status.ReadOnly = box.ReadOnly;
    // A zero means that no value is known, and it is stored as an empty text rather than as "0".
    status.UIDValidity = box.UIDValidity != 0 ? QString::number(box.UIDValidity) : QString();
    status.UIDNext = box.UIDNext != 0 ? QString::number(box.UIDNext) : QString();
    // The store's counts are 32-bit and not negative: values below 0 become 0, and the unseen
    // count is capped.
    status.Recent = static_cast<int32_t>(std::max<int64_t>(box.Recent, 0));
    status.Total = static_cast<int32_t>(std::max<int64_t>(box.Exists, 0));
    status.Unseen = static_cast<int32_t>(std::min<int64_t>(unseen, INT32_MAX));
    uint8_t mode = TEmailDBThread::SearchEverything;
    int32_t folder = 0;
    static_cast<void>(Store([&](TEmailDBThread& aStore) {
        folder = aStore.CreateIMAPSubFolder(ConfigID(), aName, FSeparator, &status, mode);
        return folder > 0;
    }));
    FSelectedFolderID = folder;
    if (folder <= 0) {
        AppendError(QStringLiteral("The folder of mailbox %1 could not be stored.").arg(aName));
        return false;
    }
    // IMAP treats the name INBOX without regard to case. The last field lets DownloadUIDs apply
    // the account's filters here alone.
    aSelection = {folder, mode, status.Total, aName.compare(u"INBOX", Qt::CaseInsensitive) == 0};
    return true;
}

bool TIMAPThread::SelectFolder(int32_t aFolderID, TSelection& aSelection) {
    QString path;
    if (!Store([&](TEmailDBThread& aStore) { return aStore.GetFolderPath(aFolderID, FSeparator, path); }) ||
        path.isEmpty())
        return false;
    // SelectMailbox finds or makes a folder row by path. Should that be another row than the one
    // asked for, its UIDs must not be applied to aFolderID.
    return SelectMailbox(path, aSelection) && aSelection.FolderID == aFolderID;
}

bool TIMAPThread::SearchUIDs(const QByteArray& aCriteria, QList<uint32_t>& aUIDs) {
    if (FIMAP.UIDSearch(aCriteria, aUIDs) == plat::TNetError::None)
        return true;
    ServerFailed();
    return false;
}

// Takes the first that applies: a custom download waiting in the tab, the account's period for a
// folder in SearchEverything mode, or a comparison of the whole folder. The mailbox must be
// selected already.
bool TIMAPThread::SynchronizeFolder(const TSelection& aSelection) {
    TIMAPCustomDownload custom;
    if (TMailWorkerTab* tab = Tab(); tab != nullptr && tab->TakeCustomDownload(custom) && custom.Pending())
        return RunCustomDownload(aSelection, custom);
    QList<uint32_t> uids;
    if (aSelection.SyncMode == TEmailDBThread::SearchEverything) {
        // A folder new to the store brings the account's period only.
        if (const QDate start = PeriodStart(FAccount.SyncPeriod); start.isValid())
            return SearchUIDs("SINCE " + IMAPSearchDate(QDateTimeToDateTime(start.startOfDay())), uids) &&
                   DownloadUIDs(aSelection, FlagSets(uids), FAccount.DownloadHeaders);
    }
    // An unchanged folder is still asked for its flags: another client may have changed them. The
    // whole folder's flags bring its UIDs too, with no search first.
    return DownloadUIDs(aSelection, aSelection.Total > 0 ? QList<QByteArray> {"1:*"} : QList<QByteArray> {},
                        FAccount.DownloadHeaders);
}

bool TIMAPThread::RunCustomDownload(const TSelection& aSelection, const TIMAPCustomDownload& aDownload) {
    QList<uint32_t> uids;
    // Lists the whole mailbox; new are those whose UIDs DownloadUIDs does not find in the store.
    if (aDownload.NewMessages)
        return SearchUIDs("ALL", uids) && DownloadUIDs(aSelection, FlagSets(uids), aDownload.HeadersOnly);
    if (aDownload.RecentAmount > 0) {
        // These are positions in the mailbox, not UIDs. Of 120 messages the last 5 are 116:120; of
        // 3 messages the maximum gives 1:3.
        const int64_t first = std::max<int64_t>(1, aSelection.Total - aDownload.RecentAmount + 1);
        // An empty mailbox has no valid range, so the search is left out and DownloadUIDs gets an
        // empty list.
        if (aSelection.Total > 0 &&
            !SearchUIDs(QByteArray::number(first) + ':' + QByteArray::number(aSelection.Total), uids))
            return false;
        return DownloadUIDs(aSelection, FlagSets(uids), aDownload.HeadersOnly);
    }
    if (SearchUIDs(IMAPSearchCriteria(aDownload.Search), uids))
        return DownloadUIDs(aSelection, FlagSets(uids), aDownload.HeadersOnly);
    return false;
}

// Runs in three stages: compare the listed messages' flags with the stored rows, tell the server
// what was changed here, then fetch the missing messages while batches of them are stored. The
// folder must be selected, because the stages work by UID.
bool TIMAPThread::DownloadUIDs(const TSelection& aSelection, const QList<QByteArray>& aSets,
                               bool aHeadersOnly) {
    const int32_t folder = aSelection.FolderID;
    // Names account and folder in one value for the notices about new messages.
    const plat::WPARAM key = TEmailResourceElement::PackAccountFolder(ConfigID(), folder);
    // The stored rows take the server's flags; the rows the store lacks are fetched afterwards.
    QList<uint32_t> missing;
    // Pairs of a row's ID and its complete new flag word.
    std::vector<std::pair<int32_t, int32_t>> changes;
    // The folder's stored rows are read once: asking the store for each listed message made a
    // click on a large folder wait for tens of thousands of look-ups.
    const QHash<uint32_t, TStoredRow> storedRows = SelectedRows(aSelection);
    // A folder with nothing stored needs only the UIDs: a search's ranges are far shorter than
    // every message's flags.
    const bool onlyUIDs = storedRows.isEmpty() && aSets == QList<QByteArray> {"1:*"};
    if (onlyUIDs && !SearchUIDs("ALL", missing))
        return false;
    // Rows read, unread or answered here while the server was not told keep their state, which the
    // server takes now.
    QList<uint32_t> untoldSeen;
    QList<uint32_t> untoldUnseen;
    QList<uint32_t> untoldAnswered;
    std::vector<int32_t> untoldIDs;
    bool ok = true;
    if (!onlyUIDs) {
        ok = FIMAP.UIDFetchEach(
                 aSets, plat::TIMAPClient::TFetchItems::Flags, [&](const plat::TIMAPMessage& aMessage) {
                     // Keeps the server's six bits, so that nothing from outside reaches the bits
                     // the program uses for itself.
                     int32_t bits = TFetchWorkerMail::IMAPFlagBits(aMessage.Flags) & ServerFlagMask;
                     const auto row = storedRows.constFind(aMessage.UID);
                     // A UID without a row is noted for the fetch below. The callback's answer
                     // ends the reading once the thread is told to stop.
                     if (row == storedRows.cend()) {
                         missing.append(aMessage.UID);
                         return !Terminated();
                     }
                     // The state set here wins over the server's. For a row read here and still
                     // unread there, bits gains ReadFlag and the UID joins untoldSeen.
                     if ((row->Flags & ReadUntold) != 0) {
                         bits = (bits & ~ReadFlag) | (row->Flags & ReadFlag);
                         ((row->Flags & ReadFlag) != 0 ? untoldSeen : untoldUnseen).append(aMessage.UID);
                     }
                     // Answered can only be added: the mark leads to setting the flag on the
                     // server, not to removing it.
                     if ((row->Flags & AnsweredUntold) != 0) {
                         bits |= TEmailDBThread::FlagAnswered;
                         untoldAnswered.append(aMessage.UID);
                     }
                     if ((row->Flags & UntoldMarks) != 0)
                         untoldIDs.push_back(row->ID);
                     // The comparison uses mask 0x2F: a row that differs in bit 0x10 alone is left
                     // as it is. A row that is written keeps its bits above 0x3F.
                     if ((row->Flags & ComparedFlagMask) != (bits & ComparedFlagMask))
                         changes.emplace_back(row->ID, (row->Flags & ~ServerFlagMask) | bits);
                     return !Terminated();
                 }) == plat::TNetError::None;
    }
    const auto changed = static_cast<int32_t>(changes.size());
    // Written before the check for a failed fetch: the flags read up to then are valid and need
    // not be read again.
    if (!changes.empty())
        static_cast<void>(Store([&](TEmailDBThread& aStore) { return aStore.SetMessagesFlags(changes); }));
    if (!ok) {
        ServerFailed();
        return false;
    }
    // The marks are cleared after the server has taken the flags. If either step fails they stay,
    // and the next download tries again.
    if (!untoldIDs.empty() &&
        (!TellFlags(untoldSeen, untoldUnseen, untoldAnswered) ||
         !Store([&](TEmailDBThread& aStore) { return aStore.MarkFlagsTold(untoldIDs, UntoldMarks); })))
        return false;
    // Lower UIDs are the earlier messages, so a download that stops halfway has kept the older
    // ones. Sorting also gives the batches short ranges.
    std::sort(missing.begin(), missing.end());
    if (!missing.isEmpty())
        PostToPanel(DownloadTotal, static_cast<plat::WPARAM>(ConfigID()), missing.size());
    int32_t position = 0;
    // New messages of the INBOX that the account's filters send elsewhere, by target folder.
    std::map<int32_t, QList<uint32_t>> filed;
    const QList<TFilterItem>& filters = FAccount.Config.Filters;
    // The fetched messages are stored in one transaction once MaxPendingMessages of them, or
    // MaxPendingBytes, wait, and at the end; a commit for each command would cost more than it.
    // A batch is stored on a thread of its own while the next one is fetched: storing it took about
    // a quarter of a large download, the fetching waiting meanwhile.
    std::vector<std::unique_ptr<TArticle>> batch;
    // Points into the articles that batch owns, so the two lists must be filled, moved and cleared
    // together.
    std::vector<std::pair<const TArticle*, int32_t>> rows;
    int64_t pendingBytes = 0;
    // The destructor of a future from std::async waits for its task, so even an exception here
    // does not leave a thread storing for this object.
    std::future<size_t> storing;
    size_t storingCount = 0;
    // Waits for the batch on its way into the store; false when not all of it was stored.
    const auto finishStoring = [&] {
        if (!storing.valid())
            return true;
        // get empties the future, so a second call finds it invalid and returns true at once.
        const size_t kept = storing.get();
        // One notice a batch: each makes the tab count the folder's unread rows again.
        position += static_cast<int32_t>(kept);
        if (kept > 0)
            PostToPanel(NewMessageAvailable, key, position);
        return kept == storingCount;
    };
    const auto storePending = [&] {
        if (rows.empty())
            return true;
        // The task shares ownership of its batch. Moving the vectors leaves the articles at their
        // addresses, so the pointers in the rows stay valid.
        auto articles = std::make_shared<std::vector<std::unique_ptr<TArticle>>>(std::move(batch));
        auto waiting = std::make_shared<std::vector<std::pair<const TArticle*, int32_t>>>(std::move(rows));
        // A moved-from vector has no promised content; clearing makes both ready for the next
        // batch.
        batch.clear();
        rows.clear();
        // A batch that holds far more than the cap (very large messages) is waited for: two of them
        // at once would double what a download holds.
        const bool large = pendingBytes > 2 * MaxPendingBytes;
        pendingBytes = 0;
        // A batch after one that was not stored whole is dropped: the rows before a failure are kept.
        if (!finishStoring())
            return false;
        // Set after finishStoring, which compares with the count of the batch before.
        storingCount = waiting->size();
        storing = std::async(std::launch::async, [this, articles, waiting, folder, aHeadersOnly] {
            // Stays 0 when the store cannot be used, which finishStoring then sees as a batch not
            // stored.
            size_t kept = 0;
            static_cast<void>(Store([&](TEmailDBThread& aStore) {
                kept = aHeadersOnly ? aStore.StoreHeaders(ConfigID(), *waiting, folder)
                                    : aStore.InsertMessages(*waiting, folder);
                return true;
            }));
            return kept;
        });
        // The limit is twice MaxPendingBytes, or 32 MiB. Up to that, fetching goes on while this
        // batch is written.
        return !large || finishStoring();
    };
    bool stored = true;
    QList<QByteArray> sets;
    for (qsizetype first = 0; first < missing.size(); first += FetchBatch)
        sets.append(CompactSet(missing.mid(first, FetchBatch)));
    const auto sink = [&](const plat::TIMAPMessage& aMessage) {
        // A cancel ends the download early, but what was stored is kept and the download counts.
        if (FCancel.exchange(false))
            return false;
        if (aMessage.TooLarge || aMessage.Content.isEmpty())
            return true; // left on the server: larger than any message kept
        auto article = std::make_unique<TArticle>();
        int32_t flags = 0;
        // A message that cannot be parsed ends the download and is reported below as not stored.
        stored = ParseFetched(aMessage, *article, flags);
        if (!stored)
            return false;
        // The message is stored in this folder all the same; it is noted here, and FileFiltered
        // moves it once the storing is done. No target, or this folder as target, leaves it in
        // place.
        if (aSelection.Inbox && !filters.isEmpty())
            if (const int32_t target = TFetchWorkerMail::ApplyMailFilters(filters, aMessage.Content);
                target > 0 && target != folder)
                filed[target].append(aMessage.UID);
        // A row from a headers-only download goes without WholeFlags, which later tells
        // CompleteBodies and DoLoadMessage to fetch the body.
        if (!aHeadersOnly)
            flags |= WholeFlags | (article->HasAttachments() ? TEmailDBThread::FlagAttachments : 0);
        // The pointer is taken before the article's ownership moves into batch; the article itself
        // stays where it is.
        rows.emplace_back(article.get(), flags);
        batch.push_back(std::move(article));
        pendingBytes += aMessage.Content.size();
        if ((pendingBytes >= MaxPendingBytes || rows.size() >= MaxPendingMessages) &&
            !(stored = storePending()))
            return false;
        return !Terminated();
    };
    const plat::TNetError error = FIMAP.UIDFetchEach(
        sets, aHeadersOnly ? plat::TIMAPClient::TFetchItems::Headers : plat::TIMAPClient::TFetchItems::Whole,
        sink);
    // Stores the last, partly filled batch. It runs after a network error too, so that what has
    // arrived is kept.
    const bool handed = storePending();
    // finishStoring comes first so that it runs in every case. The other two carry earlier
    // failures, which it no longer reports once the future was emptied.
    stored = finishStoring() && handed && stored;
    if (error != plat::TNetError::None) {
        ServerFailed();
        ok = false;
    } else if (!stored) {
        AppendError(QStringLiteral("A message could not be stored."));
        ok = false;
    }
    // Filing needs the rows of the new messages, so it waits until the storing has ended.
    ok = ok && !Terminated() && (filed.empty() || FileFiltered(aSelection, filed));
    // The batches have posted their own notices. One more is due when there was none, or when
    // flags or filing changed rows after or beside them.
    if (ok && (position == 0 || changed > 0 || !filed.empty()))
        PostToPanel(NewMessageAvailable, key, static_cast<plat::LPARAM>(aSelection.Total));
    return ok && !Terminated();
}

// Moves filtered messages to their target folders. A target on the server gets them by a server
// move; a local target takes the stored rows, and the server's copies are deleted afterwards.
bool TIMAPThread::FileFiltered(const TSelection& aSelection,
                               const std::map<int32_t, QList<uint32_t>>& aFiled) {
    const int32_t folder = aSelection.FolderID;
    int32_t accountInbox = 0;
    static_cast<void>(Store([&](TEmailDBThread& aStore) {
        accountInbox = aStore.GetFolderID(ConfigID(), TEmailDBThread::FolderInbox);
        return true;
    }));
    for (const auto& [target, uids] : aFiled) {
        // The account's Inbox is where the mailboxes are mirrored: its INBOX keeps the message.
        if (target == accountInbox)
            continue;
        QStringList uidTexts;
        for (const uint32_t uid : uids)
            uidTexts.append(QString::number(uid));
        // The server moves first. Then the rows go from this folder, since the UIDs they hold no
        // longer exist in its mailbox.
        if (IsRemote(target)) {
            QByteArray mailbox;
            QList<uint32_t> newUIDs;
            if (!MailboxOf(target, mailbox)) {
                AppendError(QStringLiteral("The folder of a filter is no mailbox of the server."));
                return false;
            }
            if (FIMAP.UIDMove(CompactSet(uids), mailbox, newUIDs) != plat::TNetError::None) {
                ServerFailed();
                return false;
            }
            // The target brings them with its next download.
            if (!Store([&](TEmailDBThread& aStore) { return aStore.DeleteMessagesByUID(folder, uidTexts); }))
                return false;
        } else {
            // Read again, because the messages were stored a moment ago and their row IDs are not
            // known here yet.
            const QHash<uint32_t, TStoredRow> rows = StoredRows(folder);
            std::vector<int32_t> ids;
            for (const uint32_t uid : uids)
                if (const auto row = rows.constFind(uid); row != rows.cend())
                    ids.push_back(row->ID);
            // The order guards the messages: bodies are completed, rows moved, and the server's
            // copies deleted last. A failure before that leaves them on the server.
            if (!CompleteBodies(folder, ids) || !Store([&](TEmailDBThread& aStore) {
                    return aStore.MoveMessagesByUID(folder, uidTexts, target);
                }) ||
                !ServerDelete(uidTexts))
                return false;
        }
        PostToPanel(NewMessageAvailable, TEmailResourceElement::PackAccountFolder(ConfigID(), target), 0);
    }
    return true;
}

// Reads the folder's rows on another thread while this one waits for the server to select the
// mailbox. The task uses this object, so DoLoadHeaders sees that it has ended before it returns.
void TIMAPThread::ReadRowsAhead(int32_t aFolderID) {
    FRowsAheadFolderID = aFolderID;
    FRowsAhead = std::async(std::launch::async, [this, aFolderID] { return StoredRows(aFolderID); });
}

// Takes the rows read ahead if they belong to this folder. In SearchEverything mode they are
// dropped and read again, now after the selection has updated the folder in the store.
QHash<uint32_t, TIMAPThread::TStoredRow> TIMAPThread::SelectedRows(const TSelection& aSelection) {
    if (FRowsAhead.valid() && FRowsAheadFolderID == aSelection.FolderID) {
        QHash<uint32_t, TStoredRow> rows = FRowsAhead.get();
        if (aSelection.SyncMode != TEmailDBThread::SearchEverything)
            return rows;
    }
    return StoredRows(aSelection.FolderID);
}

// Indexes the folder's rows by server UID. Rows without a UID or an ID are left out, and of two
// rows with one UID the later one stays.
QHash<uint32_t, TIMAPThread::TStoredRow> TIMAPThread::StoredRows(int32_t aFolderID) {
    std::vector<TEmailDBThread::TStoredUID> stored;
    static_cast<void>(Store([&](TEmailDBThread& aStore) { return aStore.GetFolderUIDs(aFolderID, stored); }));
    QHash<uint32_t, TStoredRow> rows;
    rows.reserve(static_cast<qsizetype>(stored.size()));
    for (const TEmailDBThread::TStoredUID& row : stored)
        if (row.UID > 0 && row.ID > 0)
            rows.insert(row.UID, {row.ID, row.Flags});
    return rows;
}

// Parses a fetched message and joins its server flags with the flags that the account's label
// settings give it. aFlags is set only on success.
bool TIMAPThread::ParseFetched(const plat::TIMAPMessage& aMessage, TArticle& aArticle, int32_t& aFlags) {
    if (!aArticle.LoadFromBytesOrAsText(aMessage.Content))
        return false;
    aArticle.UID = QString::number(aMessage.UID);
    aArticle.IMAPInternalDate = InternalDate(aMessage.InternalDate);
    aFlags = TFetchWorkerMail::IMAPFlagBits(aMessage.Flags) |
             static_cast<int32_t>(TFetchWorkerMail::LabelFlags(FAccount.Config.FlagsCfg, aMessage.Content));
    return true;
}

// Fetches one message whole; its mailbox must be selected. IMAP answers a fetch of a vanished UID
// without an error, so found tells whether a message really came.
bool TIMAPThread::FetchWhole(uint32_t aUID, TArticle& aMessage, int32_t& aFlags) {
    bool found = false;
    const plat::TNetError error =
        FIMAP.UIDFetch(QByteArray::number(aUID), true, [&](const plat::TIMAPMessage& aFetched) {
            // A server may report on other messages in between; those are passed over.
            if (aFetched.UID != aUID || aFetched.TooLarge)
                return true;
            found = aMessage.LoadFromBytes(aFetched.Content);
            aMessage.UID = QString::number(aUID);
            aFlags = TFetchWorkerMail::IMAPFlagBits(aFetched.Flags);
            return true;
        });
    if (error != plat::TNetError::None) {
        ServerFailed();
        return false;
    }
    if (!found)
        AppendError(QStringLiteral("The server no longer has message %1.").arg(aUID));
    return found;
}

// Fetches the bodies of rows stored from headers, before the server's copies go or the rows are
// archived. The folder must be selected. Rows completed before a failure are skipped at the next
// attempt.
bool TIMAPThread::CompleteBodies(int32_t aFolderID, const std::vector<int32_t>& aIDs) {
    for (const int32_t id : aIDs) {
        QString uid;
        int32_t folder = 0;
        int32_t flags = 0;
        bool whole = false;
        if (!Store(
                [&](TEmailDBThread& aStore) { return aStore.GetMessageUID(id, uid, folder, flags, whole); }))
            return false;
        // A row that now lies in another folder is passed over: its UID would name a different
        // message in this mailbox.
        if (whole || folder != aFolderID)
            continue;
        TArticle message;
        int32_t serverFlags = 0;
        int32_t signature = 0;
        if (!FetchWhole(uid.toUInt(), message, serverFlags))
            return false;
        int32_t stored = 0;
        // The new flag word takes the bits above 0x3F from the store, the six below from the
        // server, and the mark for a stored body. The signature is read first and handed back
        // unchanged.
        const bool updated = Store([&](TEmailDBThread& aStore) {
            return aStore.GetMessageFlags(id, stored) && aStore.GetSignatureID(id, signature) &&
                   aStore.UpdateMessage(
                       message, id, aFolderID,
                       (stored & ~ServerFlagMask) | (serverFlags & ServerFlagMask) | WholeFlags, signature);
        });
        if (!updated)
            return false;
    }
    return true;
}

bool TIMAPThread::ServerDelete(const QStringList& aUIDs) {
    const QByteArray set = CompactSet(ToUIDs(aUIDs));
    // No usable UID counts as a failure, and no command is sent.
    if (set.isEmpty() || Terminated())
        return false;
    // Only these messages are expunged where the server can say so: other clients' deletions stay.
    if (FIMAP.UIDStore(set, true, {"\\Deleted"}) != plat::TNetError::None ||
        FIMAP.Expunge(set) != plat::TNetError::None) {
        ServerFailed();
        return false;
    }
    return true;
}

// Sets and clears flags in the selected mailbox. Repeating it does no harm, so callers may try
// again after a failure partway.
bool TIMAPThread::TellFlags(const QList<uint32_t>& aSeen, const QList<uint32_t>& aUnseen,
                            const QList<uint32_t>& aAnswered) {
    const auto store = [this](const QList<uint32_t>& aUIDs, bool aAdd, const QByteArray& aFlag) {
        // An empty list succeeds without a command, as an empty UID set is not valid IMAP.
        return aUIDs.isEmpty() || FIMAP.UIDStore(CompactSet(aUIDs), aAdd, {aFlag}) == plat::TNetError::None;
    };
    // Stops at the first failing command, so ServerFailed reports that one.
    if (store(aSeen, true, Seen) && store(aUnseen, false, Seen) && store(aAnswered, true, "\\Answered"))
        return true;
    ServerFailed();
    return false;
}

// Catches up, after connecting, on flags changed here that the server has not been told of.
bool TIMAPThread::TellUntoldFlags() {
    std::vector<TEmailDBThread::TUntoldFlags> rows;
    if (!Store([&](TEmailDBThread& aStore) { return aStore.GetUntoldFlags(ConfigID(), rows); }))
        return false;
    // Grouped by folder because UIDs hold within one mailbox, so one selection serves all the
    // folder's rows.
    struct TFolderFlags {
        QList<uint32_t> Seen;
        QList<uint32_t> Unseen;
        QList<uint32_t> Answered;
        std::vector<int32_t> IDs;
    };
    std::map<int32_t, TFolderFlags> folders;
    for (const TEmailDBThread::TUntoldFlags& row : rows) {
        TFolderFlags& flags = folders[row.FolderID];
        // The mark alone does not say which way the state went; ReadFlag does. A marked row
        // without it was set to unread.
        if ((row.Flags & ReadUntold) != 0)
            ((row.Flags & ReadFlag) != 0 ? flags.Seen : flags.Unseen).append(row.UID.toUInt());
        if ((row.Flags & AnsweredUntold) != 0)
            flags.Answered.append(row.UID.toUInt());
        flags.IDs.push_back(row.ID);
    }
    bool all = true;
    for (const auto& [folder, flags] : folders) {
        TSelection selection;
        // One folder's failure leaves its marks and lets the others proceed. A lost connection
        // skips the rest quickly through the first test.
        const bool told =
            FIMAP.Connected() && SelectFolder(folder, selection) &&
            TellFlags(flags.Seen, flags.Unseen, flags.Answered) &&
            Store([&](TEmailDBThread& aStore) { return aStore.MarkFlagsTold(flags.IDs, UntoldMarks); });
        all = all && told;
    }
    return all;
}

// Uploads stored messages to a mailbox. aAppended lists what reached the server even when the
// answer is false, so that the caller can remove just those from the store.
bool TIMAPThread::AppendMessages(const QByteArray& aMailbox, const std::vector<int32_t>& aIDs,
                                 std::vector<int32_t>& aAppended) {
    bool all = true;
    for (const int32_t id : aIDs) {
        // The exchange takes the cancel and resets it in one step, so it does not stop a later
        // command too.
        if (Terminated() || FCancel.exchange(false))
            return false;
        TArticle message;
        int32_t signature = 0;
        if (!Store(
                [&](TEmailDBThread& aStore) { return aStore.GetMessage(id, message, false, signature); })) {
            // Kept in the store: only what reached the server leaves it.
            all = false;
            continue;
        }
        if (FIMAP.Append(aMailbox, {}, message.SaveToBytes()) != plat::TNetError::None) {
            ServerFailed();
            return false;
        }
        aAppended.push_back(id);
    }
    return all;
}

// Reads the selection when the command runs, not when it was posted. False when there is no tab,
// no folder or no selected message.
bool TIMAPThread::ReadSelection(QStringList& aUIDs, int32_t& aFolderID, std::vector<int32_t>& aIDs) {
    TMailWorkerTab* tab = Tab();
    if (tab == nullptr)
        return false;
    aFolderID = 0;
    aUIDs = tab->SelectedMessageUIDs(aFolderID);
    aIDs = tab->SelectedMessageIDs();
    return aFolderID > 0 && !aIDs.empty();
}

// Tells whether a message command needs a connection while none is open. A move does if either end
// is on the server; between two local folders it does not.
bool TIMAPThread::TouchesServer(plat::UINT aMsg, plat::LPARAM aLParam) {
    QStringList uids;
    int32_t selected = 0;
    std::vector<int32_t> ids;
    if (!ReadSelection(uids, selected, ids))
        return false;
    switch (aMsg) {
    case MoveMessages:
        return IsRemote(selected) || IsRemote(static_cast<int32_t>(aLParam));
    // For these two the parameter is the folder the messages are in, not a destination.
    case DeleteMessages:
    case TrashMessages:
        return IsRemote(static_cast<int32_t>(aLParam));
    default:
        return IsRemote(selected);
    }
}

void TIMAPThread::RunMessageCommand(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    // Remembers that the command itself opened the connection. One that was open before stays open
    // at the end.
    const bool opened = !FConnected && TouchesServer(aMsg, aLParam);
    // The command is not started without its connection; the reply names the failure that belongs
    // to it.
    if (opened && !Connect()) {
        const plat::WPARAM kind = aMsg == MoveMessages     ? MoveFailed
                                  : aMsg == DeleteMessages ? DeleteFailed
                                  : aMsg == TrashMessages  ? TrashFailed
                                                           : ArchiveFailed;
        PostToPanel(FailedReply, kind, ConfigID());
        return;
    }
    switch (aMsg) {
    case MoveMessages:
        DoMoveMessages(aWParam, aLParam);
        break;
    case DeleteMessages:
        DoDeleteMessages(aWParam, aLParam);
        break;
    case TrashMessages:
        DoTrashMessages(aWParam, aLParam);
        break;
    default:
        DoArchiveMessages(aWParam);
        break;
    }
    if (opened)
        static_cast<void>(Disconnect());
}

void TIMAPThread::DoCheckAccount() {
    bool opened = false;
    bool ok = FConnected;
    if (!ok) {
        ok = Connect();
        // Tells a connection made for this check from one that was already there, which is left
        // open.
        opened = ok;
    }
    TSelection selection;
    ok = ok && SelectMailbox(QStringLiteral("INBOX"), selection) && SynchronizeFolder(selection);
    if (opened)
        static_cast<void>(Disconnect());
    if (Terminated())
        return;
    if (!ok)
        PostToPanel(FailedReply, CheckFailed, ConfigID());
    // Posted after a failure as well: it says that the check has ended, not that it went well.
    PostToPanel(AccountChecked, static_cast<plat::WPARAM>(ConfigID()), 0);
}

void TIMAPThread::DoToggleConnection() {
    const bool ok = FConnected ? Disconnect() : Connect();
    // FConnected is read after the change, so the message carries the new state: 1 for connected,
    // 0 for not.
    if (ok)
        PostToPanel(ConnectionToggled, static_cast<plat::WPARAM>(ConfigID()), FConnected ? 1 : 0);
    else
        PostToPanel(FailedReply, ConnectFailed, ConfigID());
}

void TIMAPThread::DoListMailBoxes() {
    QList<plat::TIMAPFolder> folders;
    bool ok = FIMAP.ListFolders(folders) == plat::TNetError::None;
    if (!ok)
        ServerFailed();
    QStringList names;
    for (const plat::TIMAPFolder& folder : folders)
        names.append(plat::DecodeMailboxName(folder.Name));
    // A failed listing does not reach the store, where an empty list would stand for a server
    // without folders.
    ok = ok && Store([&](TEmailDBThread& aStore) {
             return aStore.StoreIMAPFolders(ConfigID(), FSeparator, names);
         });
    Answer(ok, MailBoxesListed, ListMailBoxesFailed);
}

// A folder on the server is synchronized into the store. For a local one the headers are read from
// the store and handed to the tab before the message announcing them is posted.
void TIMAPThread::DoLoadHeaders(plat::WPARAM aWParam, plat::LPARAM aLParam) {
    const auto folder = static_cast<int32_t>(aWParam);
    if (IsRemote(folder)) {
        TSelection selection;
        // Started before the selection, so that reading the store and waiting for the server
        // overlap.
        ReadRowsAhead(folder);
        const bool synchronized = SelectFolder(folder, selection) && SynchronizeFolder(selection);
        // Rows read ahead and not taken are waited for and dropped: a later download reads its own.
        FRowsAhead = {};
        if (synchronized) {
            PostToPanel(HeadersLoaded, aWParam, ConfigID());
        } else {
            // Two messages: the first reports the failure for the account, the second names the
            // folder.
            PostToPanel(FailedReply, LoadHeadersFailed, ConfigID());
            PostToPanel(ServerHeadersFailed, aWParam, ConfigID());
        }
        return;
    }
    TMailWorkerTab* tab = Tab();
    std::vector<TEmailHeaderInfo> headers;
    const TFilterParameters filter = tab != nullptr ? tab->CopyToFilterParameters() : TFilterParameters {};
    if (tab != nullptr && Store([&](TEmailDBThread& aStore) {
            return aStore.GetHeaders(folder, HeaderOrder(aLParam), filter, headers);
        })) {
        tab->SetHeaderArray(folder, headers);
        PostToPanel(HeadersLoaded, aWParam, ConfigID());
    } else {
        PostToPanel(FailedReply, LoadHeadersFailed, ConfigID());
    }
}

// Three cases can succeed: a whole message in a local folder, a whole one in a server folder, and
// one of which the headers alone are stored and the body is fetched now. A local row without its
// body fails.
void TIMAPThread::DoLoadMessage(plat::WPARAM aWParam) {
    const auto id = static_cast<int32_t>(aWParam);
    QString uid;
    int32_t folder = 0;
    int32_t flags = 0;
    bool whole = false;
    auto message = std::make_unique<TArticle>();
    int32_t signature = 0;
    // Stays as it is when the message was already whole; only a fetched body gives new flags for
    // the list.
    int32_t listFlags = KeepListFlags;
    bool ok =
        Store([&](TEmailDBThread& aStore) { return aStore.GetMessageUID(id, uid, folder, flags, whole); });
    const bool remote = ok && IsRemote(folder);
    TSelection selection;
    if (ok && remote)
        ok = SelectFolder(folder, selection);
    if (ok && whole && !remote) {
        ok = Store([&](TEmailDBThread& aStore) { return aStore.GetMessage(id, *message, true, signature); });
    } else if (ok && whole) {
        int32_t stored = 0;
        // Opening it reads it: on the server as well.
        ok = Store([&](TEmailDBThread& aStore) {
                 return aStore.GetMessage(id, *message, false, signature) &&
                        aStore.GetMessageFlags(id, stored);
             }) &&
             FIMAP.UIDStore(uid.toUtf8(), true, {Seen}) == plat::TNetError::None;
        if (!ok)
            ServerFailed();
        // The store marks the message read after the server has, so a refused command does not
        // leave the two apart.
        ok = ok &&
             Store([&](TEmailDBThread& aStore) { return aStore.SetMessageFlags(id, stored | ReadFlag); });
    } else if (ok && remote) {
        int32_t serverFlags = 0;
        int32_t stored = 0;
        ok = FetchWhole(uid.toUInt(), *message, serverFlags);
        if (ok && FIMAP.UIDStore(uid.toUtf8(), true, {Seen}) != plat::TNetError::None) {
            ServerFailed();
            ok = false;
        }
        // The server's six bits with read and whole added. The row's own bits above 0x3F join them
        // below, once the store has given them.
        listFlags = (serverFlags & ServerFlagMask) | ReadFlag | WholeFlags;
        if (message->HasAttachments())
            listFlags |= TEmailDBThread::FlagAttachments;
        ok = ok && Store([&](TEmailDBThread& aStore) {
                 if (!aStore.GetMessageFlags(id, stored) || !aStore.GetSignatureID(id, signature))
                     return false;
                 listFlags |= stored & ~ServerFlagMask;
                 return aStore.UpdateMessage(*message, id, folder, listFlags, signature);
             });
    } else {
        ok = false;
    }
    TMailWorkerTab* tab = Tab();
    // The tab must have the message before MessageLoaded is posted. A tab that has gone makes the
    // command fail, though the store keeps the fetched body.
    ok = ok && tab != nullptr && tab->SetMessage(message, id, signature, listFlags);
    if (ok)
        PostToPanel(MessageLoaded, static_cast<plat::WPARAM>(ConfigID()), id);
    else
        PostToPanel(FailedReply, LoadMessageFailed, ConfigID());
}

void TIMAPThread::DoToggleFlag(plat::LPARAM aLParam) {
    QStringList uids;
    int32_t folder = 0;
    std::vector<int32_t> ids;
    // A mask of 0 stands for an index without a flag, and the request then fails.
    const int32_t mask = FlagIndexToMask(static_cast<int32_t>(aLParam));
    bool ok = ReadSelection(uids, folder, ids) && mask != 0;
    // Only the read flag is passed on to the server from here; other flags are toggled in the
    // store alone.
    if (ok && mask == ReadFlag && IsRemote(folder)) {
        // The server takes each message's new state in the store, so that the two end alike even
        // where they differed before.
        QList<uint32_t> seen;
        QList<uint32_t> unseen;
        for (const int32_t id : ids) {
            QString uid;
            int32_t rowFolder = 0;
            int32_t flags = 0;
            bool whole = false;
            // The flags read here are those before the toggle, so a row that is read now goes to
            // unseen. Rows without a UID or from another folder are not sent.
            if (Store([&](TEmailDBThread& aStore) {
                    return aStore.GetMessageUID(id, uid, rowFolder, flags, whole);
                }) &&
                rowFolder == folder && uid.toUInt() > 0)
                ((flags & ReadFlag) != 0 ? unseen : seen).append(uid.toUInt());
        }
        // The server comes first: if it refuses, the store is not toggled and the user sees the
        // old state.
        TSelection selection;
        ok = SelectFolder(folder, selection) && TellFlags(seen, unseen);
        // The server has just been told.
        ok = ok && Store([&](TEmailDBThread& aStore) {
                 return aStore.ToggleMessageFlags(ids, mask) && aStore.MarkFlagsTold(ids, ReadUntold);
             });
        Answer(ok, FlagToggled, ToggleFlagFailed);
        return;
    }
    ok = ok && Store([&](TEmailDBThread& aStore) { return aStore.ToggleMessageFlags(ids, mask); });
    Answer(ok, FlagToggled, ToggleFlagFailed);
}

// Where the two folders lie decides the way: a move on the server, a download, an upload, or a
// change in the store alone.
void TIMAPThread::DoMoveMessages(plat::WPARAM aWParam, plat::LPARAM aLParam) {
    const auto messageID = static_cast<int32_t>(aWParam);
    const auto destination = static_cast<int32_t>(aLParam);
    QStringList uids;
    int32_t source = 0;
    std::vector<int32_t> ids;
    bool ok = ReadSelection(uids, source, ids);
    const bool fromServer = ok && IsRemote(source);
    const bool toServer = ok && IsRemote(destination);
    TSelection selection;
    if (ok && fromServer && toServer) {
        QByteArray mailbox;
        QList<uint32_t> newUIDs;
        // The destination is resolved first, so that a folder without a mailbox fails before the
        // server is asked for anything.
        ok = MailboxOf(destination, mailbox) && SelectFolder(source, selection);
        if (ok && FIMAP.UIDMove(CompactSet(ToUIDs(uids)), mailbox, newUIDs) != plat::TNetError::None) {
            ServerFailed();
            ok = false;
        }
        // The destination brings them with its next download.
        ok = ok && Store([&](TEmailDBThread& aStore) { return aStore.DeleteMessagesByUID(source, uids); });
    } else if (ok && fromServer) {
        // The server's copies are deleted last, after bodies and rows are in place in the store.
        ok = SelectFolder(source, selection) && CompleteBodies(source, ids) &&
             Store([&](TEmailDBThread& aStore) {
                 return aStore.MoveMessagesByUID(source, uids, destination);
             }) &&
             ServerDelete(uids);
    } else if (ok && toServer) {
        QByteArray mailbox;
        std::vector<int32_t> appended;
        // No mailbox is selected, because an append names its target itself.
        ok = MailboxOf(destination, mailbox) && AppendMessages(mailbox, ids, appended);
        // Messages that reached the server leave the store even if the upload stopped halfway, or
        // a second attempt would upload them twice. The earlier failure is kept by the final ok.
        if (!appended.empty())
            ok = Store([&](TEmailDBThread& aStore) {
                     return aStore.DeleteMessage(appended.front(), appended);
                 }) &&
                 ok;
    } else if (ok) {
        ok = Store([&](TEmailDBThread& aStore) { return aStore.MoveMessage(messageID, ids, destination); });
    }
    Answer(ok, MessagesMoved, MoveFailed);
}

void TIMAPThread::DoDeleteMessages(plat::WPARAM aWParam, plat::LPARAM aLParam) {
    const auto messageID = static_cast<int32_t>(aWParam);
    const auto folder = static_cast<int32_t>(aLParam);
    QStringList uids;
    int32_t selected = 0;
    std::vector<int32_t> ids;
    // The selection may have changed since the request was posted. Unless it still lies in the
    // folder named there, nothing is deleted.
    bool ok = ReadSelection(uids, selected, ids) && selected == folder;
    TSelection selection;
    if (ok && IsRemote(folder)) {
        // The rows go after the server has deleted its copies, so a refusal leaves the messages
        // listed.
        ok = SelectFolder(folder, selection) && ServerDelete(uids) &&
             Store([&](TEmailDBThread& aStore) { return aStore.DeleteMessagesByUID(folder, uids); });
    } else if (ok) {
        ok = Store([&](TEmailDBThread& aStore) {
            return aStore.DeleteMessage(ids.empty() ? messageID : ids.front(), ids);
        });
    }
    Answer(ok, MessagesDeleted, DeleteFailed);
}

void TIMAPThread::DoTrashMessages(plat::WPARAM aWParam, plat::LPARAM aLParam) {
    const auto messageID = static_cast<int32_t>(aWParam);
    const auto folder = static_cast<int32_t>(aLParam);
    QStringList uids;
    int32_t selected = 0;
    std::vector<int32_t> ids;
    int32_t trash = 0;
    // Checked together: the selection still lies in the named folder, and the account has a trash
    // folder.
    bool ok = ReadSelection(uids, selected, ids) && selected == folder && Store([&](TEmailDBThread& aStore) {
                  trash = aStore.GetFolderID(ConfigID(), TEmailDBThread::FolderTrash);
                  return trash > 0;
              });
    TSelection selection;
    if (ok && IsRemote(folder)) {
        // The trash is filled from the store, so missing bodies are fetched first and the server's
        // copies go last.
        ok = SelectFolder(folder, selection) && CompleteBodies(folder, ids) &&
             Store([&](TEmailDBThread& aStore) { return aStore.MoveMessagesByUID(folder, uids, trash); }) &&
             ServerDelete(uids);
    } else if (ok) {
        ok = Store([&](TEmailDBThread& aStore) { return aStore.TrashMessage(messageID, ids); });
    }
    Answer(ok, MessagesTrashed, TrashFailed);
}

void TIMAPThread::DoArchiveMessages(plat::WPARAM aWParam) {
    const auto messageID = static_cast<int32_t>(aWParam);
    QStringList uids;
    int32_t folder = 0;
    std::vector<int32_t> ids;
    bool ok = ReadSelection(uids, folder, ids);
    const bool remote = ok && IsRemote(folder);
    TSelection selection;
    // A row with headers alone would be archived without its text, so bodies are fetched first.
    if (ok && remote)
        ok = SelectFolder(folder, selection) && CompleteBodies(folder, ids);
    ok = ok &&
         Store([&](TEmailDBThread& aStore) { return aStore.ArchiveMessages(ConfigID(), messageID, ids); });
    // Reached only after the archive has taken the messages.
    if (ok && remote)
        ok = ServerDelete(uids);
    Answer(ok, MessagesArchived, ArchiveFailed);
}

void TIMAPThread::DoAddFolder(plat::WPARAM aWParam) {
    TMailWorkerTab* tab = Tab();
    // The request's value for "no parent" becomes INT32_MIN, which is handed to the tab and the
    // store as the parent.
    const int32_t parent = aWParam == TopLevelParent ? INT32_MIN : static_cast<int32_t>(aWParam);
    QString name;
    bool ok = tab != nullptr && tab->GetAddFolderInfo(parent, ConfigID(), name) && !name.isEmpty();
    // Stays -1 for a new top-level folder, for which no type is asked.
    int32_t parentType = -1;
    if (ok && parent != INT32_MIN)
        static_cast<void>(Store([&](TEmailDBThread& aStore) {
            parentType = aStore.GetFolderType(parent);
            return true;
        }));
    // Below the Inbox, where the mailboxes are mirrored, or below a mailbox: made on the server too.
    if (ok && (parentType == TEmailDBThread::FolderInbox || IsRemote(parent))) {
        QString parentPath;
        ok = Store(
            [&](TEmailDBThread& aStore) { return aStore.GetFolderPath(parent, FSeparator, parentPath); });
        if (ok && FIMAP.CreateMailbox(plat::EncodeMailboxName(JoinPath(parentPath, name))) !=
                      plat::TNetError::None) {
            ServerFailed();
            ok = false;
        }
    }
    // The store follows the server, so a name the server refuses does not appear in the tree.
    ok = ok && Store([&](TEmailDBThread& aStore) { return aStore.AddFolder(parent, ConfigID(), name); });
    Answer(ok, FolderAdded, AddFolderFailed);
}

void TIMAPThread::DoRenameFolder(plat::WPARAM aWParam) {
    const auto folder = static_cast<int32_t>(aWParam);
    TMailWorkerTab* tab = Tab();
    QString oldName;
    QString newName;
    bool ok = tab != nullptr && tab->GetRenameFolderInfo(folder, oldName, newName) && !newName.isEmpty();
    if (ok && IsRemote(folder)) {
        QString path;
        ok = Store([&](TEmailDBThread& aStore) { return aStore.GetFolderPath(folder, FSeparator, path); });
        // A rename needs the whole new path: "Work/2020" renamed to "2021" becomes "Work/2021".
        // Without a separator in the path the new name stands alone.
        const qsizetype cut = FSeparator.isEmpty() ? -1 : path.lastIndexOf(FSeparator);
        const QString newPath = cut < 0 ? newName : path.left(cut) + FSeparator + newName;
        if (ok && FIMAP.RenameMailbox(plat::EncodeMailboxName(path), plat::EncodeMailboxName(newPath)) !=
                      plat::TNetError::None) {
            ServerFailed();
            ok = false;
        }
    }
    ok = ok && Store([&](TEmailDBThread& aStore) { return aStore.RenameFolder(folder, newName); });
    Answer(ok, FolderRenamed, RenameFolderFailed);
}

void TIMAPThread::DoDeleteFolder(plat::WPARAM aWParam) {
    const auto folder = static_cast<int32_t>(aWParam);
    bool ok = folder > 0;
    if (ok && IsRemote(folder)) {
        QByteArray mailbox;
        ok = MailboxOf(folder, mailbox);
        if (ok && FIMAP.DeleteMailbox(mailbox) != plat::TNetError::None) {
            ServerFailed();
            ok = false;
        }
        // The deleted mailbox may have been the selected one, so the selection is forgotten.
        FSelectedFolderID = 0;
    }
    ok = ok && Store([&](TEmailDBThread& aStore) { return aStore.DeleteFolder(folder); });
    Answer(ok, FolderDeleted, DeleteFolderFailed);
}

// Moves a folder below another, on the server, out of it, up to it or in the store alone. It
// returns its result without posting, since both a move and a trashing answer through it.
bool TIMAPThread::DoMoveFolder(int32_t aFolderID, int32_t aParentID) {
    if (aFolderID <= 0 || aParentID <= 0)
        return false;
    int32_t parentType = -1;
    QString name;
    QString parentPath;
    if (!Store([&](TEmailDBThread& aStore) {
            parentType = aStore.GetFolderType(aParentID);
            return aStore.GetFolderName(aFolderID, name) &&
                   aStore.GetFolderPath(aParentID, FSeparator, parentPath);
        }))
        return false;
    const bool folderRemote = IsRemote(aFolderID);
    // The Inbox counts as a place on the server because the mailboxes are mirrored below it.
    const bool parentRemote = parentType == TEmailDBThread::FolderInbox || IsRemote(aParentID);
    // The last step in all four cases: the folder keeps its place in the store until the server's
    // part has succeeded.
    const auto storeMove = [&] {
        return Store([&](TEmailDBThread& aStore) { return aStore.MoveFolder(aFolderID, aParentID); });
    };
    if (folderRemote && parentRemote) {
        QByteArray mailbox;
        if (!MailboxOf(aFolderID, mailbox))
            return false;
        // An IMAP rename to a path below another parent moves the mailbox, and the mailboxes below
        // it go along.
        if (FIMAP.RenameMailbox(mailbox, plat::EncodeMailboxName(JoinPath(parentPath, name))) !=
            plat::TNetError::None) {
            ServerFailed();
            return false;
        }
        return storeMove();
    }
    if (folderRemote) {
        // Leaving the server: every message is kept whole in the store before the mailboxes go,
        // the deepest first.
        std::vector<int32_t> tree {aFolderID};
        // The list grows while it is walked, hence the index: an insert can invalidate iterators.
        // Parents come before their children, so for A holding B holding C it becomes A, B, C.
        for (size_t i = 0; i < tree.size(); ++i) {
            std::vector<int32_t> children;
            if (!Store([&](TEmailDBThread& aStore) { return aStore.GetSubFolderIDs(tree[i], children); }))
                return false;
            tree.insert(tree.end(), children.begin(), children.end());
        }
        // Backwards, so that C goes before B and A.
        for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
            std::vector<int32_t> ids;
            static_cast<void>(Store([&](TEmailDBThread& aStore) { return aStore.GetMsgIDs(*it, ids); }));
            TSelection selection;
            QByteArray mailbox;
            // An empty folder needs no selection. Otherwise the bodies must be complete before the
            // mailbox is deleted.
            if (!ids.empty() && (!SelectFolder(*it, selection) || !CompleteBodies(*it, ids)))
                return false;
            if (!MailboxOf(*it, mailbox))
                return false;
            // This mailbox may be the selected one and is about to go.
            FSelectedFolderID = 0;
            if (FIMAP.DeleteMailbox(mailbox) != plat::TNetError::None) {
                ServerFailed();
                return false;
            }
        }
        return storeMove();
    }
    if (parentRemote)
        return UploadFolder(aFolderID, parentPath) && storeMove();
    return storeMove();
}

// Creates the mailbox, uploads the folder's messages and then does the same for its subfolders.
// The parent's mailbox exists by then, and path becomes their parent path.
bool TIMAPThread::UploadFolder(int32_t aFolderID, const QString& aParentPath) {
    QString name;
    std::vector<int32_t> ids;
    std::vector<int32_t> children;
    if (!Store([&](TEmailDBThread& aStore) {
            static_cast<void>(aStore.GetMsgIDs(aFolderID, ids));
            return aStore.GetFolderName(aFolderID, name) && aStore.GetSubFolderIDs(aFolderID, children);
        }))
        return false;
    const QString path = JoinPath(aParentPath, name);
    const QByteArray mailbox = plat::EncodeMailboxName(path);
    if (FIMAP.CreateMailbox(mailbox) != plat::TNetError::None) {
        ServerFailed();
        return false;
    }
    std::vector<int32_t> appended;
    if (!AppendMessages(mailbox, ids, appended))
        return false;
    for (const int32_t child : children)
        if (Terminated() || !UploadFolder(child, path))
            return false;
    return true;
}
