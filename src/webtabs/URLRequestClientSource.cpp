/*
 * Keeps one process-wide pointer to the registered source and makes clients through it; with no
 * source registered the result is null, so callers have to test it.
 */
#include "webtabs/URLRequestClientSource.h"

#include <atomic>

#include "webtabs/URLRequestClient.h"

namespace {

std::atomic<TURLRequestClientSource*> ProgramSourceObj {nullptr};

} // namespace

void TURLRequestClientSource::SetProgramSource(TURLRequestClientSource* aSource) {
    ProgramSourceObj = aSource;
}

TURLRequestClientSource* TURLRequestClientSource::ProgramSource() {
    return ProgramSourceObj.load();
}

std::unique_ptr<TURLRequestClient> TURLRequestClientSource::CreateProgramClient(TURLRequestEvents& aEvents,
                                                                                bool aPrivate) {
    // Read once into a local, so the null test and the call see the same pointer.
    TURLRequestClientSource* source = ProgramSource();
    return source != nullptr ? source->CreateClient(aEvents, aPrivate) : nullptr;
}
