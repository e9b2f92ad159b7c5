#pragma once

#include <cstdint>
#include <functional>

#include <QString>

// Finding text in a Chromium page: a text that differs from the last one starts a new find with the
// next identifier, the same text again continues it (find next) with the same identifier, so results
// of an older find can be told apart. An empty text asks nothing and stops showing results. The
// browser's find and stop are given as functions. GUI thread.
class TCEFPageFinder {
public:
    // aFind(identifier, text, forward, find next); aStop stops the browser's find, clearing its
    // selection.
    using TFind =
        std::function<void(int32_t aIdentifier, const QString& aText, bool aForward, bool aFindNext)>;
    using TStop = std::function<void()>;

    TCEFPageFinder(TFind aFind, TStop aStop) : FFind(std::move(aFind)), FStop(std::move(aStop)) {}

    // The text of the find bar, searched forward or backward.
    void FindInPage(const QString& aText, bool aForward);
    // Stops showing results, when some are shown.
    void StopShowingResults();
    // Forgets the last text and stops showing results.
    void Reset();

    [[nodiscard]] const QString& LastSearch() const { return FLastSearch; }
    [[nodiscard]] int32_t SearchID() const { return FSearchID; }
    [[nodiscard]] bool ShowingResults() const { return FShowingResults; }

private:
    TFind FFind;
    TStop FStop;
    QString FLastSearch;
    int32_t FSearchID = 0;
    bool FShowingResults = false;
};
