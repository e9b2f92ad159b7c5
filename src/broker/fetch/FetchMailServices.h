#pragma once

#include <cstdint>

#include "broker/fetch/FetchMailStore.h"

// What the mail fetches of a fetch worker need: the mail store, and the mail tab they tell through
// the element's queue entry. The worker implements it; every call comes from the worker's thread.
class TFetchMailServices : public TFetchMailStore {
public:
    // True when a stop of the element was requested; asking consumes the request.
    [[nodiscard]] virtual bool CheckStopProcessing() = 0;

    virtual void SendPanelTotalMsg(int32_t aCounter) = 0;
    virtual void SendPanelNewMsgAvailable(int32_t aCounter, int32_t aFolderID) = 0;
    virtual void SetResourceNewItems(int32_t aNewItems) = 0;
    // Send progress in percent.
    virtual void SendResourceStatus(int32_t aStatus) = 0;

protected:
    // Never deleted through this interface: its owner keeps it.
    ~TFetchMailServices() = default;
};
