#pragma once

#include <cstdint>

#include <QByteArray>
#include <QString>

// What the mail fetches of a fetch worker need of the mail store and tell the mail tab through the
// element's queue entry. The hub implements it; every call comes from the worker's thread.
class TFetchMailServices {
public:
    // True when a stop of the element was requested; asking consumes the request.
    [[nodiscard]] virtual bool CheckStopProcessing() = 0;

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

    virtual void SendPanelTotalMsg(int32_t aCounter) = 0;
    virtual void SendPanelNewMsgAvailable(int32_t aCounter, int32_t aFolderID) = 0;
    virtual void SetResourceNewItems(int32_t aNewItems) = 0;
    // Send progress in percent.
    virtual void SendResourceStatus(int32_t aStatus) = 0;

protected:
    // Never deleted through this interface: the hub owns the object behind it.
    ~TFetchMailServices() = default;
};
