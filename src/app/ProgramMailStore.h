#pragma once

#include <atomic>
#include <memory>

#include <QString>

#include "broker/fetch/FetchMailStore.h"
#include "broker/hub/DefaultHubThreadFactory.h"
#include "core/StoredPassword.h"
#include "storage/DownloadManagerServices.h"

class TEmailDBThread;

// The program's mail store ("email.db" of the data folder) as the hub's POP3 and IMAP fetches file
// into it. It runs the store's thread for the program's life and stops it when it goes; until the
// store has opened its file (and after it failed to) nothing is stored and every look-up finds none.
class TProgramMailStore final : public TFetchMailStore, private TDownloadManagerServices {
public:
    TProgramMailStore(const QString& aPath, const TStoredPasswordKeys& aKeys);
    ~TProgramMailStore();
    TProgramMailStore(const TProgramMailStore&) = delete;
    TProgramMailStore& operator=(const TProgramMailStore&) = delete;

    [[nodiscard]] int32_t EMAIL_MessagesExists(int32_t aAccountID, const QString& aUID) override;
    [[nodiscard]] int32_t EMAIL_MessageExistsBySize(int32_t aAccountID, const QString& aMessageID,
                                                    int64_t aSize) override;
    [[nodiscard]] bool EMAIL_MessageInFolder(int32_t aAccountID, int32_t aFolderID,
                                             const QString& aUID) override;
    [[nodiscard]] int32_t EMAIL_GetFolderID(int32_t aAccountID, int32_t aFolderFlag) override;
    [[nodiscard]] bool EMAIL_InsertMessage(int32_t aAccountID, const QByteArray& aMessage,
                                           const QString& aUID, int64_t aServerSize, int32_t aFolderID,
                                           uint32_t aFlags) override;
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

private:
    void NextStatus(uint32_t aInitThread, bool aOK) override;
    // The hub's loader shows these only while it starts; the mail store opens beside it.
    void SendDMMessage(uint32_t aMsg, uint32_t aWParam, int32_t aLParam) override;
    [[nodiscard]] uint32_t GetNextResourceID() override { return 0; }

    std::atomic<bool> FReady {false};
    std::unique_ptr<TEmailDBThread> FStore;
};
