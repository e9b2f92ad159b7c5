#include "broker/fetch/WorkerMailServices.h"

#include <algorithm>

#include "broker/fetch/FetchWorkerServices.h"
#include "broker/dispatch/ResourceListItem.h"

template <class TResult, class TCall>
TResult TWorkerMailServices::WithStore(TResult aNone, const TCall& aCall) {
    TResult result = aNone;
    if (FHub != nullptr)
        static_cast<void>(FHub->WithMailStore([&](TFetchMailStore& aStore) { result = aCall(aStore); }));
    return result;
}

int32_t TWorkerMailServices::EMAIL_MessagesExists(int32_t aAccountID, const QString& aUID) {
    return WithStore(0,
                     [&](TFetchMailStore& aStore) { return aStore.EMAIL_MessagesExists(aAccountID, aUID); });
}

int32_t TWorkerMailServices::EMAIL_MessageExistsBySize(int32_t aAccountID, const QString& aMessageID,
                                                       int64_t aSize) {
    return WithStore(0, [&](TFetchMailStore& aStore) {
        return aStore.EMAIL_MessageExistsBySize(aAccountID, aMessageID, aSize);
    });
}

bool TWorkerMailServices::EMAIL_MessageInFolder(int32_t aAccountID, int32_t aFolderID, const QString& aUID) {
    return WithStore(false, [&](TFetchMailStore& aStore) {
        return aStore.EMAIL_MessageInFolder(aAccountID, aFolderID, aUID);
    });
}

int32_t TWorkerMailServices::EMAIL_GetFolderID(int32_t aAccountID, int32_t aFolderFlag) {
    return WithStore(
        0, [&](TFetchMailStore& aStore) { return aStore.EMAIL_GetFolderID(aAccountID, aFolderFlag); });
}

bool TWorkerMailServices::EMAIL_InsertMessage(int32_t aAccountID, const QByteArray& aMessage,
                                              const QString& aUID, int64_t aServerSize, int32_t aFolderID,
                                              uint32_t aFlags) {
    return WithStore(false, [&](TFetchMailStore& aStore) {
        return aStore.EMAIL_InsertMessage(aAccountID, aMessage, aUID, aServerSize, aFolderID, aFlags);
    });
}

size_t TWorkerMailServices::EMAIL_InsertMessages(int32_t aAccountID,
                                                 const std::vector<TFetchedMessage>& aMessages) {
    return WithStore(size_t {0}, [&](TFetchMailStore& aStore) {
        return aStore.EMAIL_InsertMessages(aAccountID, aMessages);
    });
}

bool TWorkerMailServices::EMAIL_StoreIMAPFolders(int32_t aAccountID, const QString& aSeparator,
                                                 const QStringList& aMailBoxes) {
    return WithStore(false, [&](TFetchMailStore& aStore) {
        return aStore.EMAIL_StoreIMAPFolders(aAccountID, aSeparator, aMailBoxes);
    });
}

int32_t TWorkerMailServices::EMAIL_CreateIMAPSubFolder(int32_t aAccountID, const QString& aMailBox,
                                                       const QString& aSeparator,
                                                       const TIMAPMailBoxStatus& aStatus,
                                                       uint8_t& aSearchType) {
    return WithStore(0, [&](TFetchMailStore& aStore) {
        return aStore.EMAIL_CreateIMAPSubFolder(aAccountID, aMailBox, aSeparator, aStatus, aSearchType);
    });
}

int32_t TWorkerMailServices::EMAIL_GetIMAPSubFolderID(int32_t aAccountID, const QString& aMailBox,
                                                      const QString& aSeparator) {
    return WithStore(0, [&](TFetchMailStore& aStore) {
        return aStore.EMAIL_GetIMAPSubFolderID(aAccountID, aMailBox, aSeparator);
    });
}

bool TWorkerMailServices::EMAIL_GetUIDValidatyNext(int32_t aFolderID, QString& aUIDValidity,
                                                   QString& aUIDNext) {
    return WithStore(false, [&](TFetchMailStore& aStore) {
        return aStore.EMAIL_GetUIDValidatyNext(aFolderID, aUIDValidity, aUIDNext);
    });
}

bool TWorkerMailServices::EMAIL_GetMessageUID(int32_t aMessageID, QString& aUID, int32_t& aFolderID,
                                              int32_t& aFlags) {
    return WithStore(false, [&](TFetchMailStore& aStore) {
        return aStore.EMAIL_GetMessageUID(aMessageID, aUID, aFolderID, aFlags);
    });
}

bool TWorkerMailServices::EMAIL_FolderIsRemote(int32_t aFolderID) {
    return WithStore(false, [&](TFetchMailStore& aStore) { return aStore.EMAIL_FolderIsRemote(aFolderID); });
}

int32_t TWorkerMailServices::EMAIL_GetFolderAccountID(int32_t aFolderID) {
    return WithStore(0, [&](TFetchMailStore& aStore) { return aStore.EMAIL_GetFolderAccountID(aFolderID); });
}

bool TWorkerMailServices::EMAIL_GetFolderPath(int32_t aFolderID, const QString& aSeparator, QString& aPath) {
    return WithStore(false, [&](TFetchMailStore& aStore) {
        return aStore.EMAIL_GetFolderPath(aFolderID, aSeparator, aPath);
    });
}

bool TWorkerMailServices::EMAIL_SetMessageFlags(int32_t aMessageID, int32_t aFlags) {
    return WithStore(
        false, [&](TFetchMailStore& aStore) { return aStore.EMAIL_SetMessageFlags(aMessageID, aFlags); });
}

bool TWorkerMailServices::EMAIL_MoveMessage(int32_t aMessageID, int32_t aDestination,
                                            const QString& aNewUID) {
    return WithStore(false, [&](TFetchMailStore& aStore) {
        return aStore.EMAIL_MoveMessage(aMessageID, aDestination, aNewUID);
    });
}

bool TWorkerMailServices::EMAIL_DeleteMessage(int32_t aMessageID) {
    return WithStore(false, [&](TFetchMailStore& aStore) { return aStore.EMAIL_DeleteMessage(aMessageID); });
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
