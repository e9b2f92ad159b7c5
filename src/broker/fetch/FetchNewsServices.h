#pragma once

#include <cstdint>

#include <QByteArray>
#include <QList>

#include "broker/fetch/FetchNewsStore.h"
#include "core/NNTPGroupItem.h"

// What the news fetches of a fetch worker need: the news store, and the element they hand results
// back to through its queue entry. The worker implements it; every call comes from the worker's
// thread.
class TFetchNewsServices : public TFetchNewsStore {
public:
    // True when a stop of the element was requested; asking consumes the request.
    [[nodiscard]] virtual bool CheckStopProcessing() = 0;

    virtual void SetResourceNewsgroupsList(const QList<TNNTPGroupItem>& aGroups) = 0;
    virtual void SetResourceArticle(const QByteArray& aArticle) = 0;
    virtual void SetResourceNewItems(int64_t aNewItems) = 0;
    // Percentage of a header fetch.
    virtual void SendNNTPHeadersAvailable(int32_t aPosition) = 0;
    // Percentage of a post.
    virtual void SendResourceStatus(int32_t aStatus) = 0;

protected:
    // Never deleted through this interface: its owner keeps it.
    ~TFetchNewsServices() = default;
};
