#pragma once

#include <cstdint>

#include <QString>

// What the Chromium tab's find bar asks of the tab, which runs the find operations. GUI thread.
class TCEFFindBarHost {
public:
    virtual ~TCEFFindBarHost() = default;

    // The text was typed: find it forward, without storing it as the last search.
    virtual void FindAsTyped(const QString& aText) = 0;
    virtual void FindNextInPage(bool aStoreText) = 0;
    virtual void FindPreviousInPage(bool aStoreText) = 0;
    // Forgets the last search, hides the bar and stops showing results.
    virtual void CloseSearchBar() = 0;
    // 0 above the page, 1 below; the tab lays the bar out again.
    virtual void SetSearchBarLayout(int32_t aLayout) = 0;

protected:
    TCEFFindBarHost() = default;
    TCEFFindBarHost(const TCEFFindBarHost&) = default;
    TCEFFindBarHost& operator=(const TCEFFindBarHost&) = default;
};
