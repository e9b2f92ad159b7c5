#pragma once

#include <QString>

#include "app/ProgramStoreThread.h"
#include "broker/fetch/FetchMailStore.h"
#include "broker/hub/DefaultHubThreadFactory.h"
#include "core/StoredPassword.h"
#include "storage/messages/EmailDBThread.h"

// The program's mail store ("email.db" of the data folder) as the hub's POP3 and IMAP fetches file
// into it. Until the store has opened its file (and after it failed to) nothing is stored and every
// look-up finds none.
class TProgramMailStore final : public TFetchMailStore {
public:
    TProgramMailStore(const QString& aPath, const TStoredPasswordKeys& aKeys);

    [[nodiscard]] int32_t EMAIL_MessagesExists(int32_t aAccountID, const QString& aUID) override;
    [[nodiscard]] int32_t EMAIL_MessageExistsBySize(int32_t aAccountID, const QString& aMessageID,
                                                    int64_t aSize) override;
    [[nodiscard]] bool EMAIL_MessageInFolder(int32_t aAccountID, int32_t aFolderID,
                                             const QString& aUID) override;
    [[nodiscard]] int32_t EMAIL_GetFolderID(int32_t aAccountID, int32_t aFolderFlag) override;
    [[nodiscard]] bool EMAIL_InsertMessage(int32_t aAccountID, const QByteArray& aMessage,
                                           const QString& aUID, int64_t aServerSize, int32_t aFolderID,
                                           uint32_t aFlags) override;
    // In one transaction.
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
    // The stored message is written again with its new UID into the destination.
    [[nodiscard]] bool EMAIL_MoveMessage(int32_t aMessageID, int32_t aDestination,
                                         const QString& aNewUID) override;
    [[nodiscard]] bool EMAIL_DeleteMessage(int32_t aMessageID) override;

    // Deleted signatures and contacts let go of by the mail accounts that point at them: each is
    // posted to the store's thread, so a store that has stopped or failed takes nothing.
    [[nodiscard]] TMailAccountLinks AccountLinks() const;
    // The store's thread, for the hub's window facades, which test its readiness themselves.
    [[nodiscard]] TEmailDBThread& Store() const { return FThread.Store(); }

private:
    [[nodiscard]] bool Ready() const { return FThread.Ready(); }

    TProgramStoreThread<TEmailDBThread> FThread;
};
