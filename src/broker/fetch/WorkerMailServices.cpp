#include "broker/fetch/WorkerMailServices.h"

#include <algorithm>

#include "broker/fetch/FetchWorkerServices.h"
#include "broker/dispatch/ResourceListItem.h"

int32_t TWorkerMailServices::EMAIL_MessagesExists(int32_t aAccountID, const QString& aUID) {
    int32_t folder = 0;
    if (FHub != nullptr)
        static_cast<void>(FHub->WithMailStore(
            [&](TFetchMailStore& aStore) { folder = aStore.EMAIL_MessagesExists(aAccountID, aUID); }));
    return folder;
}

int32_t TWorkerMailServices::EMAIL_MessageExistsBySize(int32_t aAccountID, const QString& aMessageID,
                                                       int64_t aSize) {
    int32_t folder = 0;
    if (FHub != nullptr)
        static_cast<void>(FHub->WithMailStore([&](TFetchMailStore& aStore) {
            folder = aStore.EMAIL_MessageExistsBySize(aAccountID, aMessageID, aSize);
        }));
    return folder;
}

int32_t TWorkerMailServices::EMAIL_GetFolderID(int32_t aAccountID, int32_t aFolderFlag) {
    int32_t folder = 0;
    if (FHub != nullptr)
        static_cast<void>(FHub->WithMailStore(
            [&](TFetchMailStore& aStore) { folder = aStore.EMAIL_GetFolderID(aAccountID, aFolderFlag); }));
    return folder;
}

bool TWorkerMailServices::EMAIL_InsertMessage(int32_t aAccountID, const QByteArray& aMessage,
                                              const QString& aUID, int64_t aServerSize, int32_t aFolderID,
                                              uint32_t aFlags) {
    bool stored = false;
    if (FHub != nullptr)
        static_cast<void>(FHub->WithMailStore([&](TFetchMailStore& aStore) {
            stored = aStore.EMAIL_InsertMessage(aAccountID, aMessage, aUID, aServerSize, aFolderID, aFlags);
        }));
    return stored;
}

void TWorkerMailServices::SendPanelTotalMsg(int32_t aCounter) {
    FWithEntry([&](TResourceListItem& aEntry) { aEntry.SendPanelTotalMsg(aCounter); });
}

void TWorkerMailServices::SendPanelNewMsgAvailable(int32_t aCounter, int32_t aFolderID) {
    FWithEntry([&](TResourceListItem& aEntry) { aEntry.SendPanelNewMsgAvailable(aCounter, aFolderID); });
}

void TWorkerMailServices::SetResourceNewItems(int32_t aNewItems) {
    FWithEntry([&](TResourceListItem& aEntry) { aEntry.SetResourceNewItems(aNewItems); });
}

void TWorkerMailServices::SendResourceStatus(int32_t aStatus) {
    const auto status = static_cast<uint8_t>(std::clamp(aStatus, 0, 100));
    FWithEntry([&](TResourceListItem& aEntry) { aEntry.SendResourceStatus(status); });
}
