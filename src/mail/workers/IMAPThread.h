#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include "core/BaseThread.h"
#include "mail/workers/IMAPAccountLink.h"
#include "platform/net/IMAPClient.h"
#include "storage/messages/MailAccount.h"

class TArticle;
class TEmailDBThread;
class TIMAPThreadServices;
class TMailWorkerTab;
struct TIMAPCustomDownload;
namespace plat {
struct TCertificateCheck;
}

// The thread that keeps one IMAP account's connection for one mail tab and does all of that
// account's server work: connecting and disconnecting, the account check, the mailbox list, the
// download of a server folder into the mail store (new messages, a period, everything, or the
// tab's custom download; headers only or whole messages), opening a message, and the message and
// folder commands on the server and in the store. Requests (MailWorkerMsg numbers) come from the
// tab's worker and run one at a time; the replies go to the tab's window. Every command has the
// connection's deadline, and the mailbox of the messages addressed is selected before any command
// by UID. No message is deleted on the server while the store holds only its header.
class TIMAPThread final : public TBaseThread, public TIMAPAccountLink {
public:
    // Messages fetched with one command, which has the connection's deadline: more would ask a slow
    // line to bring more within it.
    static constexpr qsizetype FetchBatch = 200;

    // aTab may be null (no replies); neither it nor aServices is owned.
    TIMAPThread(const TMailAccount& aAccount, TMailWorkerTab* aTab, TIMAPThreadServices& aServices);
    ~TIMAPThread() override;

    // A started thread for the account, its queue ready.
    [[nodiscard]] static std::unique_ptr<TIMAPThread>
    StartFor(const TMailAccount& aAccount, TMailWorkerTab* aTab, TIMAPThreadServices& aServices);
    // Starts the thread and waits until its queue takes requests.
    void StartAndWaitReady();

    [[nodiscard]] int32_t ConfigID() const override { return FAccount.Config.ID; }
    [[nodiscard]] bool Connected() const override { return FConnected; }
    [[nodiscard]] bool SupportsGmailExtensions() const override { return FGmail; }
    void SetCancelTask(bool aValue) override { FCancel = aValue; }
    [[nodiscard]] bool PostRequest(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) override;
    void RequestStop() override;
    [[nodiscard]] bool WaitForStop(plat::DWORD aTimeoutMs) override { return WaitFor(aTimeoutMs); }

    // Marks the thread terminated and breaks off the server call under way; any thread.
    void TerminateAndDisconnect();

protected:
    void Execute() override;
    void ReleaseUIReferences() override;

private:
    // A stored row of a server folder.
    struct TStoredRow {
        int32_t ID {0};
        int32_t Flags {0};
    };
    // A selected server folder.
    struct TSelection {
        int32_t FolderID {0};
        uint8_t SyncMode {2};
        int64_t Total {0};
        // The mailbox is INBOX, where the account's filters file new mail.
        bool Inbox {false};
    };

    void HandleRequest(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    [[nodiscard]] TMailWorkerTab* Tab() const { return Terminated() ? nullptr : FTab.load(); }
    bool PostToPanel(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    // Posts aReply (account, 0) on success, else the failure with aKind.
    void Answer(bool aOk, plat::UINT aReply, plat::WPARAM aKind);
    void AppendError(const QString& aText);
    // After a failed server step: the client's last error, and the connection's loss told.
    void ServerFailed();
    [[nodiscard]] bool Store(const std::function<bool(TEmailDBThread& aStore)>& aUse);
    void SetConnected(bool aValue);

    [[nodiscard]] bool Connect();
    [[nodiscard]] bool Disconnect();
    [[nodiscard]] bool CertificateHook(const plat::TCertificateCheck& aCheck);

    [[nodiscard]] bool IsRemote(int32_t aFolderID);
    [[nodiscard]] bool MailboxOf(int32_t aFolderID, QByteArray& aMailbox);
    [[nodiscard]] QString JoinPath(const QString& aParentPath, const QString& aName) const;
    // Selects the mailbox aName (decoded) and stores its state; the folder and how to synchronise it.
    [[nodiscard]] bool SelectMailbox(const QString& aName, TSelection& aSelection);
    [[nodiscard]] bool SelectFolder(int32_t aFolderID, TSelection& aSelection);

    // Brings the selected folder into the store as its sync mode or the tab's custom download asks.
    [[nodiscard]] bool SynchronizeFolder(const TSelection& aSelection);
    [[nodiscard]] bool RunCustomDownload(const TSelection& aSelection, const TIMAPCustomDownload& aDownload);
    // Takes the server's flags of the messages of aSets (UID sets) into the stored rows and fetches
    // the rows the store lacks.
    [[nodiscard]] bool DownloadUIDs(const TSelection& aSelection, const QList<QByteArray>& aSets,
                                    bool aHeadersOnly);
    [[nodiscard]] bool SearchUIDs(const QByteArray& aCriteria, QList<uint32_t>& aUIDs);
    // The stored rows of aFolderID by UID.
    [[nodiscard]] QHash<uint32_t, TStoredRow> StoredRows(int32_t aFolderID);
    // Starts reading the stored rows of aFolderID on a thread of their own, beside the selection of
    // its mailbox: a large folder's rows take about as long as the server's answer.
    void ReadRowsAhead(int32_t aFolderID);
    // The stored rows of the selected folder: those read ahead for it, unless the selection emptied
    // the folder (a new UIDVALIDITY), else read now.
    [[nodiscard]] QHash<uint32_t, TStoredRow> SelectedRows(const TSelection& aSelection);
    // The fetched message read, with its server flags and labels.
    [[nodiscard]] bool ParseFetched(const plat::TIMAPMessage& aMessage, TArticle& aArticle, int32_t& aFlags);
    // Fetches the whole messages of the rows of aIDs that hold only their header; false when one
    // could not be fetched, so that nothing is deleted from the server then.
    [[nodiscard]] bool CompleteBodies(int32_t aFolderID, const std::vector<int32_t>& aIDs);
    [[nodiscard]] bool FetchWhole(uint32_t aUID, TArticle& aMessage, int32_t& aFlags);
    [[nodiscard]] bool ServerDelete(const QStringList& aUIDs);
    // Sets \Seen on the messages of aSeen and takes it off those of aUnseen, and sets \Answered on
    // those of aAnswered, in the selected mailbox.
    [[nodiscard]] bool TellFlags(const QList<uint32_t>& aSeen, const QList<uint32_t>& aUnseen,
                                 const QList<uint32_t>& aAnswered = {});
    // Tells the server the read states and answers that the store took while it was not connected.
    [[nodiscard]] bool TellUntoldFlags();
    // Files the new messages of the selected INBOX that the account's filters send elsewhere
    // (aFiled: target folder, UIDs): into a server folder on the server, into a local folder whole
    // and then off the server.
    [[nodiscard]] bool FileFiltered(const TSelection& aSelection,
                                    const std::map<int32_t, QList<uint32_t>>& aFiled);
    [[nodiscard]] bool AppendMessages(const QByteArray& aMailbox, const std::vector<int32_t>& aIDs,
                                      std::vector<int32_t>& aAppended);

    // Whether a message command (move, delete, trash, archive) involves a server folder.
    [[nodiscard]] bool TouchesServer(plat::UINT aMsg, plat::LPARAM aLParam);
    // Runs a message command; without a connection, one is opened for it when it involves a
    // server folder, so that the server is never left holding what the store moved or deleted.
    void RunMessageCommand(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);

    void DoCheckAccount();
    void DoToggleConnection();
    void DoListMailBoxes();
    void DoLoadHeaders(plat::WPARAM aWParam, plat::LPARAM aLParam);
    void DoLoadMessage(plat::WPARAM aWParam);
    void DoToggleFlag(plat::LPARAM aLParam);
    void DoMoveMessages(plat::WPARAM aWParam, plat::LPARAM aLParam);
    void DoDeleteMessages(plat::WPARAM aWParam, plat::LPARAM aLParam);
    void DoTrashMessages(plat::WPARAM aWParam, plat::LPARAM aLParam);
    void DoArchiveMessages(plat::WPARAM aWParam);
    void DoAddFolder(plat::WPARAM aWParam);
    void DoRenameFolder(plat::WPARAM aWParam);
    void DoDeleteFolder(plat::WPARAM aWParam);
    [[nodiscard]] bool DoMoveFolder(int32_t aFolderID, int32_t aParentID);
    [[nodiscard]] bool UploadFolder(int32_t aFolderID, const QString& aParentPath);
    // The selection of the tab: server ids, their folder and the store ids.
    [[nodiscard]] bool ReadSelection(QStringList& aUIDs, int32_t& aFolderID, std::vector<int32_t>& aIDs);

    const TMailAccount FAccount;
    std::atomic<TMailWorkerTab*> FTab;
    plat::HWND FCompHandle {0};
    TIMAPThreadServices& FServices;
    plat::TIMAPClient FIMAP;
    QString FSeparator;
    QString FLastError;
    std::atomic<bool> FConnected {false};
    std::atomic<bool> FCancel {false};
    std::atomic<bool> FGmail {false};
    // The folder of the mailbox selected on this connection; 0 for none.
    int32_t FSelectedFolderID {0};
    // The rows ReadRowsAhead reads, and their folder.
    int32_t FRowsAheadFolderID {0};
    std::future<QHash<uint32_t, TStoredRow>> FRowsAhead;
    std::mutex FReadyLock;
    std::condition_variable FReadyChanged;
    bool FReady {false};
};
