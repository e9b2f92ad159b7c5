#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <QString>

#include "mail/workers/IMAPAccountLink.h"
#include "mail/workers/IMAPSearchRecord.h"
#include "mail/workers/MailCheckQueue.h"
#include "mail/workers/MailWorkerStore.h"
#include "mail/workers/MailWorkerTab.h"
#include "platform/base/MessageReceiver.h"
#include "storage/messages/Article.h"
#include "storage/messages/MailAccount.h"
#include "resources/ResourceOwner.h"

// A mail store in memory: accounts, a folder-to-account map, and a set of operations that fail.
class TFakeMailWorkerStore final : public TMailWorkerStore {
public:
    std::vector<TMailAccount> Accounts;
    std::map<int32_t, int32_t> FolderAccounts;
    // Names of the calls that answer false.
    std::set<std::string> Failing;
    std::vector<std::string> Calls;
    std::vector<int32_t> LastIDs;
    int32_t LastMask {0};

    bool EMAIL_GetAccounts(std::vector<TMailAccount>& aAccounts) override;
    bool EMAIL_SetAccounts(std::vector<TMailAccount>& aAccounts) override;
    bool EMAIL_GetFolders(std::vector<TEmailFolder>& aFolders) override;
    int32_t EMAIL_GetFolderAccountID(int32_t aFolderID) override;
    bool EMAIL_GetHeaders(int32_t aFolderID, int32_t aOrder, const TFilterParameters& aFilter,
                          std::vector<TEmailHeaderInfo>& aHeaders) override;
    bool EMAIL_GetMessage(int32_t aMessageID, TArticle& aMessage, bool aSetRead,
                          int32_t& aSignatureID) override;
    bool EMAIL_MoveMessage(int32_t aMessageID, int32_t aDestination,
                           const std::vector<int32_t>& aIDs) override;
    bool EMAIL_DeleteMessage(int32_t aMessageID, const std::vector<int32_t>& aIDs) override;
    bool EMAIL_TrashMessage(int32_t aMessageID, const std::vector<int32_t>& aIDs) override;
    bool EMAIL_ArchiveMessages(int32_t aAccountID, int32_t aMessageID,
                               const std::vector<int32_t>& aIDs) override;
    bool EMAIL_ToggleMessageFlags(int32_t aMask, const std::vector<int32_t>& aIDs) override;
    bool EMAIL_EmptyFolder(int32_t aFolderID) override;
    bool EMAIL_DeleteFolder(int32_t aFolderID) override;
    bool EMAIL_TrashFolder(int32_t aFolderID, int32_t aAccountID) override;
    bool EMAIL_RenameFolder(int32_t aFolderID, const QString& aName) override;
    bool EMAIL_AddFolder(int32_t aParentFolderID, int32_t aAccountID, const QString& aName) override;
    bool EMAIL_MoveFolder(int32_t aFolderID, int32_t aParentFolderID) override;
    bool EMAIL_UpdateFolderExtraFlags(int32_t aFolderID, int32_t aExtraFlags) override;
    bool EMAIL_UnReadCount(int32_t aFolderID, int32_t& aCount) override;
    bool Signatures_GetSignatureInfoArray(std::vector<TSignatureInfo>& aSignatures) override;
    bool Signatures_SetSignatureInfoArray(std::vector<TSignatureInfo>& aSignatures) override;

private:
    bool Call(const std::string& aName);
};

// The tab as the owner of its check requests: its window, and its worker's thread for the end of
// each check.
class TFakeTabOwner final : public TResourceOwner {
public:
    explicit TFakeTabOwner(plat::HWND aHandle) : FHandle(aHandle) {}
    std::atomic<plat::DWORD> WorkerThread {0};

    bool IsOwnerClass(TOwnerClass aClass) const override { return aClass == TOwnerClass::TabContentsPanel; }
    int32_t PageID() const override { return 1; }
    plat::DWORD OwnerThreadID() const override { return WorkerThread; }
    plat::HWND OwnerHandle() const override { return FHandle; }

private:
    plat::HWND FHandle;
};

// The tab's side: a window that records every reply, the folder names it registered, a selection.
class TFakeMailWorkerTab final : public TMailWorkerTab {
public:
    struct TReply {
        plat::UINT Msg;
        plat::WPARAM WParam;
        plat::LPARAM LParam;
        bool operator==(const TReply&) const = default;
        friend void PrintTo(const TReply& aReply, std::ostream* aOut) {
            *aOut << std::hex << "0x" << aReply.Msg << std::dec << '(' << aReply.WParam << ", "
                  << aReply.LParam << ')';
        }
    };

    TFakeMailWorkerTab();

    std::vector<TReply> Replies;
    std::vector<int32_t> Selection {5, 6};
    bool AcceptMessage {true};
    std::vector<TMailAccount> ShownAccounts;
    int SetAccountsCalls {0};

    plat::HWND WindowHandle() const override { return FReceiver.Handle(); }
    TResourceOwner* CheckOwner() override { return &Owner; }
    void SetEmailConfigList(const std::vector<TMailAccount>& aAccounts) override;
    std::vector<TMailAccount> CopyToEmailConfigList() override { return ShownAccounts; }
    void SetEmailFolderArray(const std::vector<TEmailFolder>&) override {}
    TFilterParameters CopyToFilterParameters() override { return {}; }
    void SetHeaderArray(int32_t, const std::vector<TEmailHeaderInfo>&) override {}
    bool SetMessage(std::unique_ptr<TArticle>& aMessage, int32_t, int32_t, int32_t) override;
    bool GetRenameFolderInfo(int32_t, QString& aOldName, QString& aNewName) override;
    bool GetAddFolderInfo(int32_t, int32_t, QString& aName) override;
    std::vector<TSignatureInfo> CopyToSignatureInfoArray() override;
    void CopyFromSignatureInfoArray(const std::vector<TSignatureInfo>&) override {}
    std::vector<int32_t> SelectedMessageIDs() override { return Selection; }
    QStringList SelectedMessageUIDs(int32_t& aFolderID) override {
        aFolderID = SelectedFolder;
        return SelectedUIDs;
    }
    bool TakeCustomDownload(TIMAPCustomDownload& aDownload) override;
    void SetResponseText(const QString& aText) override { ResponseText = aText; }
    bool AskCertificate(const plat::TCertificateCheck& aCheck) override;

    QStringList SelectedUIDs;
    int32_t SelectedFolder {0};
    std::unique_ptr<TIMAPCustomDownload> Custom;
    QString ResponseText;
    bool AcceptCertificates {true};
    std::atomic<int> CertificateQuestions {0};

private:
    plat::TMessageReceiver FReceiver;

public:
    TFakeTabOwner Owner {FReceiver.Handle()};

private:
    std::unique_ptr<TArticle> FShown;
};

// The hub's check queue: numbers the checks it takes, or refuses them all.
class TFakeMailCheckQueue final : public TMailCheckQueue {
public:
    bool Refuse {false};
    std::vector<int32_t> Queued;
    std::vector<uint32_t> Released;

    uint32_t QueueCheck(const TEmailConfig& aAccount, TResourceOwner* aTab) override;
    void Release(uint32_t aRequestID) override { Released.push_back(aRequestID); }

private:
    uint32_t FNextID {100};
};

// An IMAP account thread that records what it is asked.
class TFakeIMAPLink final : public TIMAPAccountLink {
public:
    struct TPosted {
        plat::UINT Msg;
        plat::WPARAM WParam;
        plat::LPARAM LParam;
        bool operator==(const TPosted&) const = default;
    };

    explicit TFakeIMAPLink(int32_t aID, bool aConnected) : FID(aID), FConnected(aConnected) {}

    std::vector<TPosted> Posted;
    std::atomic<bool> Cancelled {false};
    std::atomic<bool> StopRequested {false};
    // Shared by the links of one test, so that it outlives the links the worker frees.
    std::shared_ptr<std::vector<std::string>> Log;

    int32_t ConfigID() const override { return FID; }
    bool Connected() const override { return FConnected; }
    bool SupportsGmailExtensions() const override { return false; }
    void SetCancelTask(bool aValue) override { Cancelled = aValue; }
    bool PostRequest(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) override;
    void RequestStop() override;
    bool WaitForStop(plat::DWORD aTimeoutMs) override;

private:
    int32_t FID;
    bool FConnected;
};

[[nodiscard]] TMailAccount MakeAccount(int32_t aID, int32_t aIncomingType);
