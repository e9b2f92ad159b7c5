/*
 * All clients made here share one link to the hub, so the single Detach in the destructor also
 * reaches clients that are still alive and hold that link.
 */
#include "webtabs/HubURLRequestClientSource.h"

#include "webtabs/HubFetchLink.h"
#include "webtabs/HubURLRequestClient.h"

THubURLRequestClientSource::THubURLRequestClientSource(TFetchWorkerServices& aHub)
    : FHub(std::make_shared<THubFetchLink>(aHub)) {}

THubURLRequestClientSource::~THubURLRequestClientSource() {
    FHub->Detach();
}

std::unique_ptr<TURLRequestClient> THubURLRequestClientSource::CreateClient(TURLRequestEvents& aEvents,
                                                                            bool aPrivate) {
    return std::make_unique<THubURLRequestClient>(FHub, aEvents, aPrivate);
}
