#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/MessageConfigRecords.h"

// What a mail fetch needs of the mail store: whether a message is stored already, the account's
// folders with the IMAP mailboxes mirrored below its Inbox, storing a message, and the changes an
// IMAP account makes on the server as well. The mail store implements it; every call comes from a
// fetch worker's thread and runs synchronously.
class TFetchMailStore {
public:
    // The folder holding a message of the account with that server id; 0 or less when none.
    [[nodiscard]] virtual int32_t EMAIL_MessagesExists(int32_t aAccountID, const QString& aUID) = 0;
    // The same for a server without ids: by the message's Message-ID and its size on the server.
    [[nodiscard]] virtual int32_t EMAIL_MessageExistsBySize(int32_t aAccountID, const QString& aMessageID,
                                                            int64_t aSize) = 0;
    // Whether the folder holds a message with that server id.
    [[nodiscard]] virtual bool EMAIL_MessageInFolder(int32_t aAccountID, int32_t aFolderID,
                                                     const QString& aUID) = 0;
    // The account's folder of that kind (1 the inbox); 0 or less when missing.
    [[nodiscard]] virtual int32_t EMAIL_GetFolderID(int32_t aAccountID, int32_t aFolderFlag) = 0;
    // Stores a raw message in a folder; false when it was not stored.
    [[nodiscard]] virtual bool EMAIL_InsertMessage(int32_t aAccountID, const QByteArray& aMessage,
                                                   const QString& aUID, int64_t aServerSize,
                                                   int32_t aFolderID, uint32_t aFlags) = 0;
    // A downloaded message as EMAIL_InsertMessages takes it.
    struct TFetchedMessage {
        QByteArray Content;
        QString UID;
        int64_t ServerSize {-1};
        int32_t FolderID {0};
        uint32_t Flags {0};
    };
    // Stores the messages, each in its folder, as EMAIL_InsertMessage one after another would:
    // answers how many were stored, those before the first that could not be. A store that can
    // keeps them in one transaction.
    [[nodiscard]] virtual size_t EMAIL_InsertMessages(int32_t aAccountID,
                                                      const std::vector<TFetchedMessage>& aMessages) {
        size_t stored = 0;
        while (stored < aMessages.size()) {
            const TFetchedMessage& message = aMessages.at(stored);
            if (!EMAIL_InsertMessage(aAccountID, message.Content, message.UID, message.ServerSize,
                                     message.FolderID, message.Flags))
                break;
            ++stored;
        }
        return stored;
    }

    // Mirrors the server's mailbox names below the account's Inbox; local ones the server no
    // longer has go to the Archived folder.
    [[nodiscard]] virtual bool EMAIL_StoreIMAPFolders(int32_t aAccountID, const QString& aSeparator,
                                                      const QStringList& aMailBoxes) = 0;
    // The folder of a mailbox, made or refreshed from aStatus; aSearchType tells which messages to
    // fetch: 0 those from the stored UIDNEXT on, 1 none, 2 all. 0 on failure.
    [[nodiscard]] virtual int32_t EMAIL_CreateIMAPSubFolder(int32_t aAccountID, const QString& aMailBox,
                                                            const QString& aSeparator,
                                                            const TIMAPMailBoxStatus& aStatus,
                                                            uint8_t& aSearchType) = 0;
    // The folder of a mailbox; 0 when it has none.
    [[nodiscard]] virtual int32_t EMAIL_GetIMAPSubFolderID(int32_t aAccountID, const QString& aMailBox,
                                                           const QString& aSeparator) = 0;
    [[nodiscard]] virtual bool EMAIL_GetUIDValidatyNext(int32_t aFolderID, QString& aUIDValidity,
                                                        QString& aUIDNext) = 0;
    // A stored message's server id, folder and flags (0x20 read); false when there is no such message.
    [[nodiscard]] virtual bool EMAIL_GetMessageUID(int32_t aMessageID, QString& aUID, int32_t& aFolderID,
                                                   int32_t& aFlags) = 0;
    // A plain folder below an Inbox: one that stands for an IMAP mailbox.
    [[nodiscard]] virtual bool EMAIL_FolderIsRemote(int32_t aFolderID) = 0;
    // 0 or less when there is no such folder.
    [[nodiscard]] virtual int32_t EMAIL_GetFolderAccountID(int32_t aFolderID) = 0;
    // The mailbox name of a remote folder.
    [[nodiscard]] virtual bool EMAIL_GetFolderPath(int32_t aFolderID, const QString& aSeparator,
                                                   QString& aPath) = 0;
    [[nodiscard]] virtual bool EMAIL_SetMessageFlags(int32_t aMessageID, int32_t aFlags) = 0;
    // Moves a stored message; a non-empty aNewUID is the server id of the moved message.
    [[nodiscard]] virtual bool EMAIL_MoveMessage(int32_t aMessageID, int32_t aDestination,
                                                 const QString& aNewUID) = 0;
    [[nodiscard]] virtual bool EMAIL_DeleteMessage(int32_t aMessageID) = 0;

protected:
    // Never deleted through this interface: its owner keeps it.
    ~TFetchMailStore() = default;
};
