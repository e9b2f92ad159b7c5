#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "core/MessageConfigRecords.h"

class TArticle;
struct TMailAccount;
struct TSignatureInfo;

// What the mail worker asks of the mail and signature stores. Every call runs on the caller's
// thread; false (0 for an id) when the store refused or cannot be reached.
class TMailWorkerStore {
public:
    virtual ~TMailWorkerStore() = default;

    [[nodiscard]] virtual bool EMAIL_GetAccounts(std::vector<TMailAccount>& aAccounts) = 0;
    [[nodiscard]] virtual bool EMAIL_SetAccounts(std::vector<TMailAccount>& aAccounts) = 0;
    // Every account's folders.
    [[nodiscard]] virtual bool EMAIL_GetFolders(std::vector<TEmailFolder>& aFolders) = 0;
    [[nodiscard]] virtual int32_t EMAIL_GetFolderAccountID(int32_t aFolderID) = 0;
    [[nodiscard]] virtual bool EMAIL_GetHeaders(int32_t aFolderID, int32_t aOrder,
                                                const TFilterParameters& aFilter,
                                                std::vector<TEmailHeaderInfo>& aHeaders) = 0;
    [[nodiscard]] virtual bool EMAIL_GetMessage(int32_t aMessageID, TArticle& aMessage, bool aSetRead,
                                                int32_t& aSignatureID) = 0;
    // An empty aIDs: only aMessageID.
    [[nodiscard]] virtual bool EMAIL_MoveMessage(int32_t aMessageID, int32_t aDestination,
                                                 const std::vector<int32_t>& aIDs) = 0;
    [[nodiscard]] virtual bool EMAIL_DeleteMessage(int32_t aMessageID, const std::vector<int32_t>& aIDs) = 0;
    [[nodiscard]] virtual bool EMAIL_TrashMessage(int32_t aMessageID, const std::vector<int32_t>& aIDs) = 0;
    [[nodiscard]] virtual bool EMAIL_ArchiveMessages(int32_t aAccountID, int32_t aMessageID,
                                                     const std::vector<int32_t>& aIDs) = 0;
    // aMask: the flag bits to flip on every message of aIDs.
    [[nodiscard]] virtual bool EMAIL_ToggleMessageFlags(int32_t aMask, const std::vector<int32_t>& aIDs) = 0;
    [[nodiscard]] virtual bool EMAIL_EmptyFolder(int32_t aFolderID) = 0;
    [[nodiscard]] virtual bool EMAIL_DeleteFolder(int32_t aFolderID) = 0;
    [[nodiscard]] virtual bool EMAIL_TrashFolder(int32_t aFolderID, int32_t aAccountID) = 0;
    [[nodiscard]] virtual bool EMAIL_RenameFolder(int32_t aFolderID, const QString& aName) = 0;
    // aParentFolderID INT32_MIN: the account's top level.
    [[nodiscard]] virtual bool EMAIL_AddFolder(int32_t aParentFolderID, int32_t aAccountID,
                                               const QString& aName) = 0;
    [[nodiscard]] virtual bool EMAIL_MoveFolder(int32_t aFolderID, int32_t aParentFolderID) = 0;
    [[nodiscard]] virtual bool EMAIL_UpdateFolderExtraFlags(int32_t aFolderID, int32_t aExtraFlags) = 0;
    [[nodiscard]] virtual bool EMAIL_UnReadCount(int32_t aFolderID, int32_t& aCount) = 0;

    [[nodiscard]] virtual bool Signatures_GetSignatureInfoArray(std::vector<TSignatureInfo>& aSignatures) = 0;
    [[nodiscard]] virtual bool Signatures_SetSignatureInfoArray(std::vector<TSignatureInfo>& aSignatures) = 0;
};
