/*
 * Turns the find bar's text into new or continued finds: "ab", "ab", "abc" are sent with
 * identifiers 1, 1 and 2.
 */
#include "webtabs/CEFPageFinder.h"

void TCEFPageFinder::FindInPage(const QString& aText, bool aForward) {
    const bool newFind = aText != FLastSearch;
    if (newFind) {
        FLastSearch = aText;
        // The old find is stopped before the new one gets its identifier.
        StopShowingResults();
    }
    if (FLastSearch.isEmpty())
        return StopShowingResults();
    if (newFind)
        ++FSearchID;
    if (FFind)
        FFind(FSearchID, FLastSearch, aForward, !newFind);
    FShowingResults = true;
}

void TCEFPageFinder::StopShowingResults() {
    if (!FShowingResults)
        return;
    FShowingResults = false;
    if (FStop)
        FStop();
}

void TCEFPageFinder::Reset() {
    FLastSearch.clear();
    StopShowingResults();
}
