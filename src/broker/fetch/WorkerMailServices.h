#pragma once

#include <functional>

#include "broker/fetch/FetchMailServices.h"

class TFetchWorkerServices;
class TResourceListItem;

// The mail fetches' view of a fetch worker: the mail store through the hub, the mail tab through
// the current queue entry, and the worker's stop requests.
class TWorkerMailServices final : public TFetchMailServices {
public:
    // Runs its argument on the current entry while the worker has one.
    using TEntryCall = std::function<void(const std::function<void(TResourceListItem& aEntry)>& aUse)>;

    // aHub is not owned and may be null (then no store answers).
    TWorkerMailServices(TFetchWorkerServices* aHub, std::function<bool()> aStopRequested,
                        TEntryCall aWithEntry)
        : FHub(aHub), FStopRequested(std::move(aStopRequested)), FWithEntry(std::move(aWithEntry)) {}

    [[nodiscard]] bool CheckStopProcessing() override { return FStopRequested(); }
    [[nodiscard]] int32_t EMAIL_MessagesExists(int32_t aAccountID, const QString& aUID) override;
    [[nodiscard]] int32_t EMAIL_MessageExistsBySize(int32_t aAccountID, const QString& aMessageID,
                                                    int64_t aSize) override;
    [[nodiscard]] bool EMAIL_MessageInFolder(int32_t aAccountID, int32_t aFolderID,
                                             const QString& aUID) override;
    [[nodiscard]] int32_t EMAIL_GetFolderID(int32_t aAccountID, int32_t aFolderFlag) override;
    [[nodiscard]] bool EMAIL_InsertMessage(int32_t aAccountID, const QByteArray& aMessage,
                                           const QString& aUID, int64_t aServerSize, int32_t aFolderID,
                                           uint32_t aFlags) override;
    [[nodiscard]] size_t EMAIL_InsertMessages(int32_t aAccountID,
                                              const std::vector<TFetchedMessage>& aMessages) override;
    [[nodiscard]] bool EMAIL_StoreIMAPFolders(int32_t aAccountID, const QString& aSeparator,
                                              const QStringList& aMailBoxes) override;
    [[nodiscard]] int32_t EMAIL_CreateIMAPSubFolder(int32_t aAccountID, const QString& aMailBox,
                                                    const QString& aSeparator,
                                                    const TIMAPMailBoxStatus& aStatus,
                                                    uint8_t& aSearchType) override;
    [[nodiscard]] int32_t EMAIL_GetIMAPSubFolderID(int32_t aAccountID, const QString& aMailBox,
                                                   const QString& aSeparator) override;
    [[nodiscard]] bool EMAIL_GetUIDValidatyNext(int32_t aFolderID, QString& aUIDValidity,
                                                QString& aUIDNext) override;
    [[nodiscard]] bool EMAIL_GetMessageUID(int32_t aMessageID, QString& aUID, int32_t& aFolderID,
                                           int32_t& aFlags) override;
    [[nodiscard]] bool EMAIL_FolderIsRemote(int32_t aFolderID) override;
    [[nodiscard]] int32_t EMAIL_GetFolderAccountID(int32_t aFolderID) override;
    [[nodiscard]] bool EMAIL_GetFolderPath(int32_t aFolderID, const QString& aSeparator,
                                           QString& aPath) override;
    [[nodiscard]] bool EMAIL_SetMessageFlags(int32_t aMessageID, int32_t aFlags) override;
    [[nodiscard]] bool EMAIL_MoveMessage(int32_t aMessageID, int32_t aDestination,
                                         const QString& aNewUID) override;
    [[nodiscard]] bool EMAIL_DeleteMessage(int32_t aMessageID) override;
    void SendPanelTotalMsg(int32_t aCounter) override;
    void SendPanelNewMsgAvailable(int32_t aCounter, int32_t aFolderID) override;
    void SetResourceNewItems(int32_t aNewItems) override;
    void SendResourceStatus(int32_t aStatus) override;

private:
    // aCall's answer from the registered store; aNone while there is none.
    template <class TResult, class TCall> TResult WithStore(TResult aNone, const TCall& aCall);

    TFetchWorkerServices* FHub = nullptr;
    std::function<bool()> FStopRequested;
    TEntryCall FWithEntry;
};
