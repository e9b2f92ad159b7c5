#include "mail/workers/HubMailWorkerStore.h"

#include "broker/hub/DownloadManager.h"
#include "storage/contacts/SignatureDBThread.h"
#include "storage/messages/EmailDBThread.h"

namespace {

template <typename TCall> [[nodiscard]] bool OnMail(TDownloadManager& aHub, TCall&& aCall) {
    return aHub.MessageStores().WithMail(false, std::forward<TCall>(aCall));
}

} // namespace

bool THubMailWorkerStore::EMAIL_GetAccounts(std::vector<TMailAccount>& aAccounts) {
    return FHub.MailNews().EMAIL_GetAccounts(aAccounts);
}

bool THubMailWorkerStore::EMAIL_SetAccounts(std::vector<TMailAccount>& aAccounts) {
    return FHub.MailNews().EMAIL_SetAccounts(aAccounts);
}

bool THubMailWorkerStore::EMAIL_GetFolders(std::vector<TEmailFolder>& aFolders) {
    return OnMail(FHub, [&](TEmailDBThread& aStore) { return aStore.GetFolders(aFolders, -1); });
}

int32_t THubMailWorkerStore::EMAIL_GetFolderAccountID(int32_t aFolderID) {
    return FHub.MessageStores().WithMail(
        0, [&](TEmailDBThread& aStore) { return aStore.GetFolderAccountID(aFolderID); });
}

bool THubMailWorkerStore::EMAIL_GetHeaders(int32_t aFolderID, int32_t aOrder,
                                           const TFilterParameters& aFilter,
                                           std::vector<TEmailHeaderInfo>& aHeaders) {
    return OnMail(FHub, [&](TEmailDBThread& aStore) {
        return aStore.GetHeaders(aFolderID, aOrder, aFilter, aHeaders);
    });
}

bool THubMailWorkerStore::EMAIL_GetMessage(int32_t aMessageID, TArticle& aMessage, bool aSetRead,
                                           int32_t& aSignatureID) {
    return OnMail(FHub, [&](TEmailDBThread& aStore) {
        return aStore.GetMessage(aMessageID, aMessage, aSetRead, aSignatureID);
    });
}

bool THubMailWorkerStore::EMAIL_MoveMessage(int32_t aMessageID, int32_t aDestination,
                                            const std::vector<int32_t>& aIDs) {
    return OnMail(FHub,
                  [&](TEmailDBThread& aStore) { return aStore.MoveMessage(aMessageID, aIDs, aDestination); });
}

bool THubMailWorkerStore::EMAIL_DeleteMessage(int32_t aMessageID, const std::vector<int32_t>& aIDs) {
    return OnMail(FHub, [&](TEmailDBThread& aStore) { return aStore.DeleteMessage(aMessageID, aIDs); });
}

bool THubMailWorkerStore::EMAIL_TrashMessage(int32_t aMessageID, const std::vector<int32_t>& aIDs) {
    return OnMail(FHub, [&](TEmailDBThread& aStore) { return aStore.TrashMessage(aMessageID, aIDs); });
}

bool THubMailWorkerStore::EMAIL_ArchiveMessages(int32_t aAccountID, int32_t aMessageID,
                                                const std::vector<int32_t>& aIDs) {
    return OnMail(
        FHub, [&](TEmailDBThread& aStore) { return aStore.ArchiveMessages(aAccountID, aMessageID, aIDs); });
}

bool THubMailWorkerStore::EMAIL_ToggleMessageFlags(int32_t aMask, const std::vector<int32_t>& aIDs) {
    return OnMail(FHub, [&](TEmailDBThread& aStore) { return aStore.ToggleMessageFlags(aIDs, aMask); });
}

bool THubMailWorkerStore::EMAIL_EmptyFolder(int32_t aFolderID) {
    return OnMail(FHub, [&](TEmailDBThread& aStore) { return aStore.EmptyFolder(aFolderID); });
}

bool THubMailWorkerStore::EMAIL_DeleteFolder(int32_t aFolderID) {
    return OnMail(FHub, [&](TEmailDBThread& aStore) { return aStore.DeleteFolder(aFolderID); });
}

bool THubMailWorkerStore::EMAIL_TrashFolder(int32_t aFolderID, int32_t aAccountID) {
    return OnMail(FHub, [&](TEmailDBThread& aStore) { return aStore.TrashFolder(aFolderID, aAccountID); });
}

bool THubMailWorkerStore::EMAIL_RenameFolder(int32_t aFolderID, const QString& aName) {
    return OnMail(FHub, [&](TEmailDBThread& aStore) { return aStore.RenameFolder(aFolderID, aName); });
}

bool THubMailWorkerStore::EMAIL_AddFolder(int32_t aParentFolderID, int32_t aAccountID, const QString& aName) {
    return OnMail(
        FHub, [&](TEmailDBThread& aStore) { return aStore.AddFolder(aParentFolderID, aAccountID, aName); });
}

bool THubMailWorkerStore::EMAIL_MoveFolder(int32_t aFolderID, int32_t aParentFolderID) {
    return OnMail(FHub,
                  [&](TEmailDBThread& aStore) { return aStore.MoveFolder(aFolderID, aParentFolderID); });
}

bool THubMailWorkerStore::EMAIL_UpdateFolderExtraFlags(int32_t aFolderID, int32_t aExtraFlags) {
    return OnMail(
        FHub, [&](TEmailDBThread& aStore) { return aStore.UpdateFolderExtraFlags(aFolderID, aExtraFlags); });
}

bool THubMailWorkerStore::EMAIL_UnReadCount(int32_t aFolderID, int32_t& aCount) {
    return OnMail(FHub, [&](TEmailDBThread& aStore) { return aStore.UnReadCount(aFolderID, aCount); });
}

bool THubMailWorkerStore::Signatures_GetSignatureInfoArray(std::vector<TSignatureInfo>& aSignatures) {
    return FHub.Contacts().Signatures_GetSignatureInfoArray(aSignatures);
}

bool THubMailWorkerStore::Signatures_SetSignatureInfoArray(std::vector<TSignatureInfo>& aSignatures) {
    return FHub.Contacts().Signatures_SetSignatureInfoArray(aSignatures);
}
