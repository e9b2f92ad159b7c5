#include "MailWorkerFakes.h"

#include "mail/workers/IMAPSearchRecord.h"
#include "storage/contacts/SignatureDBThread.h"
#include "storage/messages/Article.h"

bool TFakeMailWorkerStore::Call(const std::string& aName) {
    Calls.push_back(aName);
    return !Failing.contains(aName);
}

bool TFakeMailWorkerStore::EMAIL_GetAccounts(std::vector<TMailAccount>& aAccounts) {
    if (!Call("GetAccounts"))
        return false;
    aAccounts = Accounts;
    return true;
}

bool TFakeMailWorkerStore::EMAIL_SetAccounts(std::vector<TMailAccount>&) {
    return Call("SetAccounts");
}
bool TFakeMailWorkerStore::EMAIL_GetFolders(std::vector<TEmailFolder>&) {
    return Call("GetFolders");
}

int32_t TFakeMailWorkerStore::EMAIL_GetFolderAccountID(int32_t aFolderID) {
    const auto found = FolderAccounts.find(aFolderID);
    return found == FolderAccounts.end() ? 0 : found->second;
}

bool TFakeMailWorkerStore::EMAIL_GetHeaders(int32_t, int32_t, const TFilterParameters&,
                                            std::vector<TEmailHeaderInfo>&) {
    return Call("GetHeaders");
}

bool TFakeMailWorkerStore::EMAIL_GetMessage(int32_t, TArticle&, bool aSetRead, int32_t&) {
    return aSetRead && Call("GetMessage");
}

bool TFakeMailWorkerStore::EMAIL_MoveMessage(int32_t, int32_t, const std::vector<int32_t>& aIDs) {
    LastIDs = aIDs;
    return Call("MoveMessage");
}

bool TFakeMailWorkerStore::EMAIL_DeleteMessage(int32_t, const std::vector<int32_t>& aIDs) {
    LastIDs = aIDs;
    return Call("DeleteMessage");
}

bool TFakeMailWorkerStore::EMAIL_TrashMessage(int32_t, const std::vector<int32_t>& aIDs) {
    LastIDs = aIDs;
    return Call("TrashMessage");
}

bool TFakeMailWorkerStore::EMAIL_ArchiveMessages(int32_t, int32_t, const std::vector<int32_t>& aIDs) {
    LastIDs = aIDs;
    return Call("ArchiveMessages");
}

bool TFakeMailWorkerStore::EMAIL_ToggleMessageFlags(int32_t aMask, const std::vector<int32_t>& aIDs) {
    LastIDs = aIDs;
    LastMask = aMask;
    return Call("ToggleMessageFlags");
}

bool TFakeMailWorkerStore::EMAIL_EmptyFolder(int32_t) {
    return Call("EmptyFolder");
}
bool TFakeMailWorkerStore::EMAIL_DeleteFolder(int32_t) {
    return Call("DeleteFolder");
}
bool TFakeMailWorkerStore::EMAIL_TrashFolder(int32_t, int32_t) {
    return Call("TrashFolder");
}
bool TFakeMailWorkerStore::EMAIL_RenameFolder(int32_t, const QString& aName) {
    return aName == QStringLiteral("New name") && Call("RenameFolder");
}
bool TFakeMailWorkerStore::EMAIL_AddFolder(int32_t, int32_t, const QString& aName) {
    return aName == QStringLiteral("Added") && Call("AddFolder");
}
bool TFakeMailWorkerStore::EMAIL_MoveFolder(int32_t, int32_t) {
    return Call("MoveFolder");
}
bool TFakeMailWorkerStore::EMAIL_UpdateFolderExtraFlags(int32_t, int32_t) {
    return Call("UpdateFolderExtraFlags");
}

bool TFakeMailWorkerStore::EMAIL_UnReadCount(int32_t, int32_t& aCount) {
    aCount = 7;
    return Call("UnReadCount");
}

bool TFakeMailWorkerStore::Signatures_GetSignatureInfoArray(std::vector<TSignatureInfo>&) {
    return Call("GetSignatures");
}

bool TFakeMailWorkerStore::Signatures_SetSignatureInfoArray(std::vector<TSignatureInfo>&) {
    return Call("SetSignatures");
}

TFakeMailWorkerTab::TFakeMailWorkerTab()
    : FReceiver([this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) -> plat::LRESULT {
          Replies.push_back({aMsg, aWParam, aLParam});
          return 0;
      }) {}

void TFakeMailWorkerTab::SetEmailConfigList(const std::vector<TMailAccount>& aAccounts) {
    ShownAccounts = aAccounts;
    ++SetAccountsCalls;
}

bool TFakeMailWorkerTab::SetMessage(std::unique_ptr<TArticle>& aMessage, int32_t, int32_t, int32_t) {
    if (!AcceptMessage)
        return false;
    FShown = std::move(aMessage);
    return true;
}

bool TFakeMailWorkerTab::GetRenameFolderInfo(int32_t, QString& aOldName, QString& aNewName) {
    aOldName = QStringLiteral("Old name");
    aNewName = QStringLiteral("New name");
    return true;
}

bool TFakeMailWorkerTab::GetAddFolderInfo(int32_t, int32_t, QString& aName) {
    aName = QStringLiteral("Added");
    return true;
}

bool TFakeMailWorkerTab::TakeCustomDownload(TIMAPCustomDownload& aDownload) {
    if (!Custom)
        return false;
    aDownload = *Custom;
    Custom.reset();
    return true;
}

bool TFakeMailWorkerTab::AskCertificate(const plat::TCertificateCheck&) {
    ++CertificateQuestions;
    return AcceptCertificates;
}

std::vector<TSignatureInfo> TFakeMailWorkerTab::CopyToSignatureInfoArray() {
    return {TSignatureInfo {}};
}

uint32_t TFakeMailCheckQueue::QueueCheck(const TEmailConfig& aAccount, TResourceOwner* aTab) {
    if (Refuse || aTab == nullptr)
        return 0;
    Queued.push_back(aAccount.ID);
    return FNextID++;
}

bool TFakeIMAPLink::PostRequest(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    Posted.push_back({aMsg, aWParam, aLParam});
    return true;
}

void TFakeIMAPLink::RequestStop() {
    StopRequested = true;
    if (Log)
        Log->push_back("stop");
}

bool TFakeIMAPLink::WaitForStop(plat::DWORD aTimeoutMs) {
    if (Log)
        Log->push_back(aTimeoutMs <= 3000 ? "wait" : "wait without limit");
    return StopRequested;
}

TMailAccount MakeAccount(int32_t aID, int32_t aIncomingType) {
    TMailAccount account;
    account.Config.ID = aID;
    account.Config.Name = QStringLiteral("Account %1").arg(aID);
    account.Config.Incoming.acctype = aIncomingType;
    account.Config.Incoming.host = QStringLiteral("127.0.0.1");
    account.Config.Incoming.port = 1143;
    return account;
}
