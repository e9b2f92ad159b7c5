#pragma once

#include <cstdint>
#include <vector>

class TArticle;
class TDownloadManager;
struct TMailAccount;

// What the mail composer keeps in the mail store, on the caller's thread. Each answers false when
// the store cannot be reached or refused.
namespace MailComposerStore {

[[nodiscard]] bool Accounts(TDownloadManager& aHub, std::vector<TMailAccount>& aAccounts);
// The message into the account's folder of aFolderType (Sent, Draft), read, with the label bits
// aLabels: a new row when aMessageID is 0 or less, else that row replaced and moved there.
// aMessageID becomes the row's id.
[[nodiscard]] bool Store(TDownloadManager& aHub, int32_t aAccountID, int32_t aFolderType,
                         const TArticle& aMessage, int32_t aSignatureID, uint32_t aLabels,
                         int32_t& aMessageID);
// A stored message with its signature.
[[nodiscard]] bool Load(TDownloadManager& aHub, int32_t aMessageID, TArticle& aMessage,
                        int32_t& aSignatureID);
// Whether the message lies in its account's folder of aFolderType (Draft, Template).
[[nodiscard]] bool InFolderOfType(TDownloadManager& aHub, int32_t aMessageID, int32_t aFolderType);
// The account of the folder that holds the message; 0 when unknown.
[[nodiscard]] int32_t MessageAccount(TDownloadManager& aHub, int32_t aMessageID);

} // namespace MailComposerStore
