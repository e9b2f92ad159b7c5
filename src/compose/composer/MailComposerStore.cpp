#include "compose/composer/MailComposerStore.h"

#include "broker/hub/DownloadManager.h"
#include "broker/stores/HubMessageStores.h"
#include "storage/messages/EmailDBThread.h"

namespace MailComposerStore {

bool Accounts(TDownloadManager& aHub, std::vector<TMailAccount>& aAccounts) {
    return aHub.MessageStores().WithMail(
        false, [&](TEmailDBThread& aStore) { return aStore.GetAccounts(aAccounts); });
}

bool Store(TDownloadManager& aHub, int32_t aAccountID, int32_t aFolderType, const TArticle& aMessage,
           int32_t aSignatureID, uint32_t aLabels, int32_t& aMessageID) {
    return aHub.MessageStores().WithMail(false, [&](TEmailDBThread& aStore) {
        const int32_t folder = aStore.GetFolderID(aAccountID, aFolderType);
        if (folder <= 0)
            return false;
        const auto flags = static_cast<int32_t>(static_cast<uint32_t>(TEmailDBThread::FlagRead) | aLabels);
        if (aMessageID > 0)
            return aStore.UpdateMessage(aMessage, aMessageID, folder, flags, aSignatureID);
        bool exists = false;
        int32_t newID = 0;
        if (!aStore.InsertMessage(aMessage, folder, flags, aSignatureID, false, exists, &newID))
            return false;
        aMessageID = newID;
        return true;
    });
}

bool Load(TDownloadManager& aHub, int32_t aMessageID, TArticle& aMessage, int32_t& aSignatureID) {
    return aMessageID > 0 && aHub.MessageStores().WithMail(false, [&](TEmailDBThread& aStore) {
        return aStore.GetMessage(aMessageID, aMessage, false, aSignatureID);
    });
}

int32_t MessageAccount(TDownloadManager& aHub, int32_t aMessageID) {
    return aHub.MessageStores().WithMail(0, [&](TEmailDBThread& aStore) {
        const int32_t folder = aStore.GetMessageFolderID(aMessageID);
        return folder > 0 ? aStore.GetFolderAccountID(folder) : 0;
    });
}

bool InFolderOfType(TDownloadManager& aHub, int32_t aMessageID, int32_t aFolderType) {
    return aMessageID > 0 && aHub.MessageStores().WithMail(false, [&](TEmailDBThread& aStore) {
        const int32_t folder = aStore.GetMessageFolderID(aMessageID);
        return folder > 0 && aStore.GetFolderID(aStore.GetFolderAccountID(folder), aFolderType) == folder;
    });
}

} // namespace MailComposerStore
