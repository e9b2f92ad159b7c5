#pragma once

#include "mail/workers/MailWorkerStore.h"

class TDownloadManager;

// The mail worker's store calls on the hub's mail and signature stores; each answers false (0)
// while the store is not running.
class THubMailWorkerStore final : public TMailWorkerStore {
public:
    explicit THubMailWorkerStore(TDownloadManager& aHub) : FHub(aHub) {}

    [[nodiscard]] bool EMAIL_GetAccounts(std::vector<TMailAccount>& aAccounts) override;
    [[nodiscard]] bool EMAIL_SetAccounts(std::vector<TMailAccount>& aAccounts) override;
    [[nodiscard]] bool EMAIL_GetFolders(std::vector<TEmailFolder>& aFolders) override;
    [[nodiscard]] int32_t EMAIL_GetFolderAccountID(int32_t aFolderID) override;
    [[nodiscard]] bool EMAIL_GetHeaders(int32_t aFolderID, int32_t aOrder, const TFilterParameters& aFilter,
                                        std::vector<TEmailHeaderInfo>& aHeaders) override;
    [[nodiscard]] bool EMAIL_GetMessage(int32_t aMessageID, TArticle& aMessage, bool aSetRead,
                                        int32_t& aSignatureID) override;
    [[nodiscard]] bool EMAIL_MoveMessage(int32_t aMessageID, int32_t aDestination,
                                         const std::vector<int32_t>& aIDs) override;
    [[nodiscard]] bool EMAIL_DeleteMessage(int32_t aMessageID, const std::vector<int32_t>& aIDs) override;
    [[nodiscard]] bool EMAIL_TrashMessage(int32_t aMessageID, const std::vector<int32_t>& aIDs) override;
    [[nodiscard]] bool EMAIL_ArchiveMessages(int32_t aAccountID, int32_t aMessageID,
                                             const std::vector<int32_t>& aIDs) override;
    [[nodiscard]] bool EMAIL_ToggleMessageFlags(int32_t aMask, const std::vector<int32_t>& aIDs) override;
    [[nodiscard]] bool EMAIL_EmptyFolder(int32_t aFolderID) override;
    [[nodiscard]] bool EMAIL_DeleteFolder(int32_t aFolderID) override;
    [[nodiscard]] bool EMAIL_TrashFolder(int32_t aFolderID, int32_t aAccountID) override;
    [[nodiscard]] bool EMAIL_RenameFolder(int32_t aFolderID, const QString& aName) override;
    [[nodiscard]] bool EMAIL_AddFolder(int32_t aParentFolderID, int32_t aAccountID,
                                       const QString& aName) override;
    [[nodiscard]] bool EMAIL_MoveFolder(int32_t aFolderID, int32_t aParentFolderID) override;
    [[nodiscard]] bool EMAIL_UpdateFolderExtraFlags(int32_t aFolderID, int32_t aExtraFlags) override;
    [[nodiscard]] bool EMAIL_UnReadCount(int32_t aFolderID, int32_t& aCount) override;
    [[nodiscard]] bool Signatures_GetSignatureInfoArray(std::vector<TSignatureInfo>& aSignatures) override;
    [[nodiscard]] bool Signatures_SetSignatureInfoArray(std::vector<TSignatureInfo>& aSignatures) override;

private:
    TDownloadManager& FHub;
};
