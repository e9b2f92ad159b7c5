#pragma once

#include <functional>

#include "platform/base/WinTypes.h"
#include "shell/PrivDataDeletion.h"
#include "webtabs/CEFPrivateData.h"

// One deletion of private data of a third-engine tab: the kinds the command names (cache, cookies,
// history, logins; everything for the others), in the hub's stores and in the tab's own profile.
// The engine's part is one kind, its private data: pending while its cookies are deleted, done at
// once when only its cache or its visited links are (Qt finishes those alone, and an empty cache
// is nothing to fail on). Reports once, when no kind is pending, whether any failed. Window thread.
class TIEPrivateDataDeletion {
public:
    using TReport = std::function<void(bool aAnyFailed)>;

    TIEPrivateDataDeletion(TPrivDataDeletion& aStates, TReport aReport);

    void Start(const TCEFPrivateDataPlan& aPlan, TCEFPrivateDataStores& aStores);
    // True when aMsg is one of the deletions' answers.
    bool TakeAnswer(plat::UINT aMsg, plat::WPARAM aWParam);

private:
    void Mark(TPrivDataDeletion::TKind aKind, bool aSuccess);

    TPrivDataDeletion& FStates;
    TReport FReport;
};
