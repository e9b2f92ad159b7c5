#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/MessageConfigRecords.h"
#include "core/StoredPassword.h"
#include "storage/messages/MessageStoreThread.h"
#include "storage/messages/MailAccount.h"

class QDir;
class TArticle;
class TStoreJobScheduler;

// The mail store ("email.db"): accounts with their labels and filters, the folder trees with the
// IMAP mailboxes mirrored below each Inbox, and the messages, each kept whole and compressed beside
// the header columns it is listed and searched by. Public methods run on the caller's thread under
// the store's named mutex; a change of several rows commits whole or not at all. After a failed
// integrity check the store stays failed and refuses its guarded operations.
class TEmailDBThread : public TMessageStoreThread {
public:
    static constexpr uint32_t READY_BIT = 512;

    // Folder types.
    static constexpr int32_t FolderPlain = 0;
    static constexpr int32_t FolderInbox = 1;
    static constexpr int32_t FolderSent = 2;
    static constexpr int32_t FolderDraft = 3;
    static constexpr int32_t FolderTemplate = 4;
    static constexpr int32_t FolderTrash = 5;
    static constexpr int32_t FolderMissing = 6;
    static constexpr int32_t FolderRoot = 7;
    static constexpr int32_t FolderArchived = 8;
    // The parent that AddFolder takes for the account's root folder.
    static constexpr int32_t RootParent = INT32_MIN;

    // Message flag bits.
    static constexpr int32_t FlagAnswered = 0x1;
    static constexpr int32_t FlagRead = 0x20;
    static constexpr int32_t FlagAttachments = 0x40;
    static constexpr int32_t FlagBody = 0x80;
    // A server folder's row whose read state changed here while its server was not told; the
    // IMAP thread tells the server at its next connection, then clears it.
    static constexpr int32_t FlagReadUntold = 0x100;
    // The same for the answered flag, which a reply sets.
    static constexpr int32_t FlagAnsweredUntold = 0x200;

    // How CreateIMAPSubFolder tells the IMAP fetch to synchronise a mailbox.
    static constexpr uint8_t SearchNewMessages = 0;
    static constexpr uint8_t SearchUnchanged = 1;
    static constexpr uint8_t SearchEverything = 2;

    using TMailBoxStatus = TIMAPMailBoxStatus;

    // aDBPath: DatabasePath(data folder, FileName()).
    TEmailDBThread(TDownloadManagerServices* aDownloadManagerObj, const QString& aDBPath,
                   TStoredPasswordKeys aKeys);
    ~TEmailDBThread() override;

    [[nodiscard]] static QString FileName() { return QStringLiteral("email.db"); }

    // Accounts.
    [[nodiscard]] bool GetAccount(int32_t aID, TMailAccount& aAccount);
    [[nodiscard]] bool AccountExists(int32_t aID);
    [[nodiscard]] int32_t GetAccountKeepAlive(int32_t aID);
    [[nodiscard]] bool GetDefaultAccount(TMailAccount& aAccount);
    // Every account with its labels and filters; true when read, also for none.
    [[nodiscard]] bool GetAccounts(std::vector<TMailAccount>& aAccounts);
    // Writes the edited list (deleted, changed and new entries, new ones getting their ids and
    // standard folders) in one transaction; nothing is written unless every entry is.
    [[nodiscard]] bool SetAccounts(std::vector<TMailAccount>& aAccounts);
    [[nodiscard]] bool GetFilters(QList<TFilterItem>& aItems, int32_t aAccountID);
    // One transaction, whole or nothing.
    [[nodiscard]] bool SetFilters(QList<TFilterItem>& aItems);
    [[nodiscard]] bool DeleteAccountSignature(int32_t aSignatureID);
    [[nodiscard]] bool UpdateLastCheck(int32_t aAccountID);
    [[nodiscard]] bool UpdateVCardID(int32_t aOldID, int32_t aNewID);

    // Folders.
    [[nodiscard]] bool GetFolders(std::vector<TEmailFolder>& aFolders, int32_t aAccountID);
    // True when the folder has no child or at least one child id was read.
    [[nodiscard]] bool GetSubFolderIDs(int32_t aFolderID, std::vector<int32_t>& aIDs);
    [[nodiscard]] bool AddFolder(int32_t aParentFolderID, int32_t aAccountID, const QString& aName);
    [[nodiscard]] bool RenameFolder(int32_t aFolderID, const QString& aName);
    // Refuses a parent inside the folder's own subtree.
    [[nodiscard]] bool MoveFolder(int32_t aFolderID, int32_t aParentFolderID);
    [[nodiscard]] bool UpdateFolderExtraFlags(int32_t aFolderID, int32_t aExtraFlags);
    [[nodiscard]] bool DeleteFolder(int32_t aFolderID);
    // Moves the folder under its account's Trash; refused for the Trash itself and its ancestors.
    [[nodiscard]] bool TrashFolder(int32_t aFolderID, int32_t aAccountID);
    [[nodiscard]] bool EmptyFolder(int32_t aFolderID);
    [[nodiscard]] int32_t GetFolderType(int32_t aFolderID);
    // 0 when there is no such folder.
    [[nodiscard]] int32_t GetFolderAccountID(int32_t aFolderID);
    [[nodiscard]] bool GetFolderName(int32_t aFolderID, QString& aName);
    // A plain folder somewhere below an Inbox, where the IMAP mailboxes are kept.
    [[nodiscard]] bool FolderIsRemote(int32_t aFolderID);
    // The account's folder of type aParentType is a proper ancestor of the folder.
    [[nodiscard]] bool FolderHasFlagParent(int32_t aAccountID, int32_t aFolderID, int32_t aParentType);
    // The message lies in the account's folder of type aParentType or below it.
    [[nodiscard]] bool MessageHasFlagParent(int32_t aAccountID, int32_t aMessageID, int32_t aParentType);
    // Both texts empty when the folder does not exist.
    [[nodiscard]] bool GetUIDValidatyNext(int32_t aFolderID, QString& aUIDValidity, QString& aUIDNext);
    // The newest IMAP internal date of the folder's messages; false (and 0) when it holds none.
    [[nodiscard]] bool GetLastInternalDate(int32_t aFolderID, TDateTime& aDate);
    [[nodiscard]] int32_t GetFolderID(int32_t aAccountID, int32_t aType);
    [[nodiscard]] int32_t GetMessageFolderID(int32_t aMessageID);
    [[nodiscard]] bool GetFolderPath(int32_t aFolderID, const QString& aSeparator, QString& aPath);
    [[nodiscard]] bool StoreIMAPFolders(int32_t aAccountID, const QString& aSeparator,
                                        const QStringList& aMailBoxes);
    [[nodiscard]] int32_t CreateIMAPSubFolder(int32_t aAccountID, const QString& aMailBoxName,
                                              const QString& aSeparator, const TMailBoxStatus* aMailBox,
                                              uint8_t& aSearchType);
    [[nodiscard]] int32_t GetIMAPSubFolderID(int32_t aAccountID, const QString& aMailBoxName,
                                             const QString& aSeparator);

    // Messages.
    [[nodiscard]] bool InsertMessage(const TArticle& aMessage, int32_t aFolderID, int32_t aFlags,
                                     int32_t aSignatureID, bool aSetStatus, bool& aMsgExists,
                                     int32_t* aNewID = nullptr);
    // Messages of one download stored whole in one transaction, each with its flags and no
    // signature: how many were stored or found stored, in order, those before a failure kept.
    [[nodiscard]] size_t InsertMessages(const std::vector<std::pair<const TArticle*, int32_t>>& aMessages,
                                        int32_t aFolderID);
    // A message of a download and the folder it goes to.
    struct TFiledMessage {
        const TArticle* Message {nullptr};
        int32_t Flags {0};
        int32_t FolderID {0};
    };
    // Messages of one download stored whole in one transaction, each in its own folder: answers how
    // many were stored, in order, those before the first that could not be kept.
    [[nodiscard]] size_t InsertFiledMessages(const std::vector<TFiledMessage>& aMessages);
    // A header-only row, its body to be fetched later.
    [[nodiscard]] bool StoreHeader(int32_t aAccountID, const TArticle& aMessage, int32_t aFolderID,
                                   int32_t aFlags);
    // Header-only rows of one download in one transaction: how many were stored, in order, those
    // before a failure kept.
    [[nodiscard]] size_t StoreHeaders(int32_t aAccountID,
                                      const std::vector<std::pair<const TArticle*, int32_t>>& aMessages,
                                      int32_t aFolderID);
    // Replaces the stored row whole, moving it into aFolderID.
    [[nodiscard]] bool UpdateMessage(const TArticle& aMessage, int32_t aMessageID, int32_t aFolderID,
                                     int32_t aFlags, int32_t aSignatureID);
    // Reads the stored message; marks it read only when aSetRead is set (untold, on a server
    // folder's row).
    [[nodiscard]] bool GetMessage(int32_t aMessageID, TArticle& aMessage, bool aSetRead,
                                  int32_t& aSignatureID);
    // A look-up: never changes the read state.
    [[nodiscard]] bool GetMessageUID(int32_t aMessageID, QString& aUID, int32_t& aFolderID, int32_t& aFlags,
                                     bool& aHasMessage);
    [[nodiscard]] bool GetMessageID(int32_t aFolderID, const QString& aUID, int32_t& aID);
    // A folder of the account holding a message with the UID; -1 when none.
    [[nodiscard]] int32_t MessagesExists(int32_t aAccountID, const QString& aUID);
    [[nodiscard]] bool MessagesExists(int32_t aAccountID, int32_t aFolderID, const QString& aUID);
    [[nodiscard]] bool GetSignatureID(int32_t aMessageID, int32_t& aSignatureID);
    // False for an empty folder, aIDs then left as it was.
    [[nodiscard]] bool GetMsgIDs(int32_t aFolderID, std::vector<int32_t>& aIDs);
    [[nodiscard]] bool UnReadCount(int32_t aFolderID, int32_t& aCount);
    [[nodiscard]] bool GetHeaders(int32_t aFolderID, int32_t aOrder, const TFilterParameters& aFilter,
                                  std::vector<TEmailHeaderInfo>& aHeaders);
    // A stored row's id, server UID and flags: what a comparison with the server needs. UID is 0
    // for a row whose UID is no IMAP UID.
    struct TStoredUID {
        int32_t ID {0};
        uint32_t UID {0};
        int32_t Flags {0};
    };
    // The rows of aFolderID, in no order; far cheaper than GetHeaders for a large folder.
    [[nodiscard]] bool GetFolderUIDs(int32_t aFolderID, std::vector<TStoredUID>& aRows);

    // Flags, moves and deletion.
    [[nodiscard]] bool SetMessageFlags(int32_t aMessageID, int32_t aFlags);
    // Each pair's message (id, flags) takes its flags, all in one transaction: a server's flag
    // changes to thousands of rows are written at once, not one commit each.
    [[nodiscard]] bool SetMessagesFlags(const std::vector<std::pair<int32_t, int32_t>>& aFlags);
    [[nodiscard]] bool GetMessageFlags(int32_t aMessageID, int32_t& aFlags);
    // Each message its own transaction, so an interrupted toggle keeps the ones done. A read state
    // changed on a server folder's row is marked untold (FlagReadUntold), as by GetMessage.
    [[nodiscard]] bool ToggleMessageFlags(const std::vector<int32_t>& aIDs, int32_t aMask);
    struct TUntoldFlags {
        int32_t ID {0};
        int32_t FolderID {0};
        QString UID;
        // The stored flags, FlagReadUntold and FlagAnsweredUntold among them.
        int32_t Flags {0};
    };
    // The account's rows marked FlagReadUntold or FlagAnsweredUntold.
    [[nodiscard]] bool GetUntoldFlags(int32_t aAccountID, std::vector<TUntoldFlags>& aRows);
    // Clears the marks aMarks (FlagReadUntold, FlagAnsweredUntold) of the rows of aIDs, in one
    // transaction.
    [[nodiscard]] bool MarkFlagsTold(const std::vector<int32_t>& aIDs, int32_t aMarks);
    // Marks the message answered (untold, on a server folder's row).
    [[nodiscard]] bool MarkAnswered(int32_t aMessageID);
    // aIDs empty: only aMessageID. Whole or nothing.
    [[nodiscard]] bool MoveMessage(int32_t aMessageID, const std::vector<int32_t>& aIDs,
                                   int32_t aDestination);
    [[nodiscard]] bool MoveMessagesByUID(int32_t aSourceFolderID, const QStringList& aUIDs,
                                         int32_t aDestination);
    [[nodiscard]] bool TrashMessage(int32_t aMessageID, const std::vector<int32_t>& aIDs);
    [[nodiscard]] bool ArchiveMessages(int32_t aAccountID, int32_t aMessageID,
                                       const std::vector<int32_t>& aIDs);
    // Moves the folder's messages whose UIDs the server no longer lists into the Archived folder.
    [[nodiscard]] bool ArchiveMissingUIDs(int32_t aAccountID, int32_t aFolderID, const QStringList& aUIDs);
    [[nodiscard]] bool DeleteMessage(int32_t aMessageID, const std::vector<int32_t>& aIDs);
    [[nodiscard]] bool DeleteMessagesByUID(int32_t aFolderID, const QStringList& aUIDs);

    // Where the periodic checks of the accounts are registered; without one nothing is.
    void SetJobScheduler(TStoreJobScheduler* aScheduler);
    // Registers each account with a keep-alive interval as a periodic mail check.
    void RegisterPeriodicJobs();

    // The disk folder of the next export or import.
    void SetPath(const QString& aPath);
    [[nodiscard]] QString Path() const;
    // The jobs themselves, as the thread runs them; aWindow gets the progress and the end.
    [[nodiscard]] bool ExportMessages(plat::HWND aWindow, int32_t aFolderID);
    [[nodiscard]] bool ImportMessages(plat::HWND aWindow, int32_t aFolderID);

protected:
    void Execute() override;
    [[nodiscard]] QString GetThreadsInfo() const override;
    [[nodiscard]] bool CreateTables() override;
    [[nodiscard]] QString GetMutexName() const override;
    bool HandleRequest(const plat::MSG& aMsg) override;

private:
    [[nodiscard]] bool CreateMessagesIndex();
    [[nodiscard]] bool UpgradeMessagesRecipients();

    [[nodiscard]] bool ReadAccountRow(const TSQLiteStatement& aRow, TMailAccount& aAccount) const;
    [[nodiscard]] std::vector<TValue> AccountValues(const TMailAccount& aAccount, bool& aEncrypted) const;
    [[nodiscard]] bool ReadLabels(int32_t aAccountID, TArticlesFlagsCfgArray& aLabels);
    [[nodiscard]] bool WriteLabels(int32_t aAccountID, const TArticlesFlagsCfgArray& aLabels);
    [[nodiscard]] bool ReadFilters(int32_t aAccountID, QList<TFilterItem>& aItems);
    [[nodiscard]] bool WriteFilters(QList<TFilterItem>& aItems);
    [[nodiscard]] bool WriteStandardFolders(int32_t aAccountID);

    [[nodiscard]] int32_t InsertFolder(const TEmailFolder& aFolder);
    [[nodiscard]] bool ReadFolder(int32_t aFolderID, TEmailFolder& aFolder);
    [[nodiscard]] int32_t FolderIDOfType(int32_t aAccountID, int32_t aType);
    [[nodiscard]] int32_t ChildFolder(int32_t aAccountID, int32_t aParentID, const QString& aName);
    [[nodiscard]] bool IsInSubtree(int32_t aFolderID, int32_t aRootID);

    [[nodiscard]] bool ReadFlags(int32_t aMessageID, int32_t& aFlags);
    [[nodiscard]] bool WriteFlags(int32_t aMessageID, int32_t aFlags);
    // Whether the row is a server folder's message with its server's UID.
    [[nodiscard]] bool RowIsOnServer(int32_t aMessageID);
    [[nodiscard]] bool MoveRows(const std::vector<int32_t>& aIDs, int32_t aDestination);

    // The columns of a stored message, taken from it before the file is locked: parsing and
    // compressing cost far more than writing the row.
    struct TMessageRow {
        QString UID;
        QString Subject;
        QString FromName;
        QString FromAddress;
        QString Date;
        QString InternalDate;
        QString Text;
        QString Recipients;
        QByteArray Stream;
        int32_t Flags {0};
        int32_t SignatureID {0};
    };
    struct TReadFiles {
        std::vector<TMessageRow> Rows;
        // The file after the last row holds no message.
        bool Unreadable {false};
    };
    // The rows of the files in order, up to the first file that holds no message or until the rows
    // hold aMaxBytes (one row at least); touches no store state, so that it runs beside the writing
    // of the rows read before. The files are parsed on several threads.
    [[nodiscard]] static TReadFiles ReadMessageFiles(const QDir& aFolder, const QStringList& aNames,
                                                     qsizetype aMaxBytes);
    // False when the file holds no message; aMessage is the reader's own, reused from file to file.
    [[nodiscard]] static bool ReadMessageFile(TArticle& aMessage, const QString& aPath, TMessageRow& aRow);
    // The duplicate look-up and the insert, prepared once for every row of a transaction.
    struct TInsertStatements;
    // False when the message does not compress.
    [[nodiscard]] static bool MakeMessageRow(const TArticle& aMessage, int32_t aFlags, int32_t aSignatureID,
                                             TMessageRow& aRow);
    [[nodiscard]] bool PrepareInsert(TInsertStatements& aStatements);
    // Inside an open transaction; a message without UID already in the folder (same subject, sender
    // and date) is not stored again.
    [[nodiscard]] bool InsertMessageRow(TInsertStatements& aStatements, const TMessageRow& aRow,
                                        int32_t aFolderID, bool& aMsgExists, int32_t* aNewID);
    // Stores the rows in one transaction under the file's mutex; answers how many were stored or
    // found stored, the rows before a failed one being kept.
    [[nodiscard]] size_t InsertMessageRows(const std::vector<TMessageRow>& aRows, int32_t aFolderID);
    // The same with the folder of each row; a row without one ends the rows.
    [[nodiscard]] size_t InsertMessageRows(const std::vector<TMessageRow>& aRows,
                                           const std::vector<int32_t>& aFolderIDs);

    void PostProgress(plat::HWND aWindow, int32_t aPercent, int32_t aFolderID) const;

    TStoredPasswordKeys FKeys;
    std::atomic<TStoreJobScheduler*> FScheduler {nullptr};
    mutable std::mutex FPathLock;
    QString FPath;
};
