/*
 * Holds the registered Tor client in an atomic pointer without owning it.
 */
#include "webtabs/CoreTor.h"

#include <atomic>

namespace {

std::atomic<TCoreTor*> ProgramTorObj {nullptr};

} // namespace

void TCoreTor::SetProgramTor(TCoreTor* aTor) {
    ProgramTorObj = aTor;
}

TCoreTor* TCoreTor::ProgramTor() {
    return ProgramTorObj.load();
}
