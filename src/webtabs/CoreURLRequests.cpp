/*
 * Stores the borrowed requests object and forwards page requests to it.
 */
#include "webtabs/CoreURLRequests.h"

#include <atomic>

namespace {

std::atomic<TCoreURLRequests*> ProgramRequestsObj {nullptr};

} // namespace

void TCoreURLRequests::SetProgramRequests(TCoreURLRequests* aRequests) {
    ProgramRequestsObj = aRequests;
}

TCoreURLRequests* TCoreURLRequests::ProgramRequests() {
    return ProgramRequestsObj.load();
}

bool TCoreURLRequests::RequestProgramURL(const QString& aURL, int32_t aPageID) {
    // Read once, so the null test and the call use the same pointer.
    TCoreURLRequests* requests = ProgramRequests();
    return requests != nullptr && requests->RequestURL(aURL, aPageID);
}
