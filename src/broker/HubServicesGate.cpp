#include "broker/HubServicesGate.h"

#include <mutex>

void THubServicesGate::NextStatus(uint32_t aInitThread, bool aOK) {
    const std::shared_lock lock(FLock);
    if (FHub != nullptr)
        FHub->NextStatus(aInitThread, aOK);
}

void THubServicesGate::SendDMMessage(uint32_t aMsg, uint32_t aWParam, int32_t aLParam) {
    const std::shared_lock lock(FLock);
    if (FHub != nullptr)
        FHub->SendDMMessage(aMsg, aWParam, aLParam);
}

uint32_t THubServicesGate::GetNextResourceID() {
    const std::shared_lock lock(FLock);
    return FHub != nullptr ? FHub->GetNextResourceID() : 0;
}

void THubServicesGate::Detach() {
    const std::unique_lock lock(FLock);
    FHub = nullptr;
}
