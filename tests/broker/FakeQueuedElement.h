/*
 * Provides an element that counts its processing steps and completions, and a hub that sorts the
 * elements handed to it into three lists by kind of request. A processing step counts first, then
 * logs the ID under the lock and sets the event last, so a thread woken by the event finds count
 * and log entry in place. The hub's lists hold plain pointers and own nothing.
 */
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "broker/dispatch/ChildThreadServices.h"
#include "platform/base/Event.h"
#include "resources/ResourceElement.h"

// An element that records its processing steps and completions instead of notifying owners.
class TFakeQueuedElement final : public TResourceElement {
public:
    // A log needs its lock: aLogLock is dereferenced whenever aProcessedLog is set. Elements given
    // the same pair record their common order of processing.
    TFakeQueuedElement(uint32_t aID, uint8_t aPriority, std::vector<uint32_t>* aProcessedLog = nullptr,
                       std::mutex* aLogLock = nullptr)
        : TResourceElement(aID), FLog(aProcessedLog), FLogLock(aLogLock) {
        SetDownloadPriority(aPriority);
    }

    void ProcessElement() override {
        ++Processed;
        if (FLog != nullptr) {
            const std::lock_guard guard(*FLogLock);
            FLog->push_back(ID());
        }
        if (ProcessedEvent != nullptr)
            ProcessedEvent->SetEvent();
    }
    void OwnerSetCompleted() override { ++Completions; }

    std::atomic<int> Processed = 0;
    std::atomic<int> Completions = 0;
    // Set after each processing step when given.
    plat::TEvent* ProcessedEvent = nullptr;

private:
    std::vector<uint32_t>* FLog = nullptr;
    std::mutex* FLogLock = nullptr;
};

// Stands in for the hub: counts what the entries ask of it.
class TFakeChildThreadHub final : public TChildThreadServices {
public:
    void AddResourceTask(TResourceElement* aElement) override { Tasks.push_back(aElement); }
    void DMWT_RequeueResource(TResourceElement* aElement) override { Requeued.push_back(aElement); }
    void StoreResourceElement(TResourceElement* aElement) override { Stored.push_back(aElement); }
    [[nodiscard]] int64_t MaxDatabaseSize() override { return CacheSize; }

    std::vector<TResourceElement*> Tasks;
    std::vector<TResourceElement*> Stored;
    std::vector<TResourceElement*> Requeued;
    int64_t CacheSize = 0;
};
