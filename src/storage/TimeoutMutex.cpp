#include "storage/TimeoutMutex.h"

#include <QString>

#include "platform/base/NamedMutex.h"

TTimeoutMutex::TTimeoutMutex(const QString& aName) : FMutex(std::make_unique<plat::TNamedMutex>(aName)) {}

TTimeoutMutex::~TTimeoutMutex() = default;

bool TTimeoutMutex::Acquire() {
    // A wait that ends abandoned gives ownership too; the platform mutex reports it as signalled.
    return FMutex->WaitFor(FTimeout) == plat::WAIT_OBJECT_0;
}

bool TTimeoutMutex::Release() {
    return FMutex->Release();
}
