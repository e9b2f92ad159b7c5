#pragma once

#include <cstdint>

#include <QByteArray>
#include <QString>

// What a mail fetch needs of the mail store: whether a message is stored already, the account's
// folders, and storing a message. The mail store implements it; every call comes from a fetch
// worker's thread and runs synchronously.
class TFetchMailStore {
public:
    // The folder holding a message of the account with that server id; 0 or less when none.
    [[nodiscard]] virtual int32_t EMAIL_MessagesExists(int32_t aAccountID, const QString& aUID) = 0;
    // The same for a server without ids: by the message's Message-ID and its size on the server.
    [[nodiscard]] virtual int32_t EMAIL_MessageExistsBySize(int32_t aAccountID, const QString& aMessageID,
                                                            int64_t aSize) = 0;
    // The account's folder of that kind (1 the inbox); 0 or less when missing.
    [[nodiscard]] virtual int32_t EMAIL_GetFolderID(int32_t aAccountID, int32_t aFolderFlag) = 0;
    // Stores a raw message in a folder; false when it was not stored.
    [[nodiscard]] virtual bool EMAIL_InsertMessage(int32_t aAccountID, const QByteArray& aMessage,
                                                   const QString& aUID, int64_t aServerSize,
                                                   int32_t aFolderID, uint32_t aFlags) = 0;

protected:
    // Never deleted through this interface: its owner keeps it.
    ~TFetchMailStore() = default;
};
