#pragma once

#include <cstdint>

#include <QString>

#include "core/CriticalSectionWrapper.h"
#include "platform/base/WinTypes.h"
#include "storage/BookmarkACData.h"

class THubAccess;

// The button bar's auto-complete: each change of the typed text starts a search of the bookmarks
// store through the hub, numbered so that an answer for text the user has since changed is known
// and dropped; the matches of the latest answer are kept here for the list under the address edit.
// The store binds the typed text as a parameter and matches "%" and "_" literally. The matches sit
// behind a lock of this process (the web panel draws the list from them). User-interface thread,
// apart from the reads of the matches.
class TAddressAutoComplete {
public:
    // Shorter texts start no search.
    static constexpr int32_t MinSearchLength = 3;

    // What an answer of the store means for the list.
    enum class TAnswer {
        // For a search that a newer one replaced: nothing changes.
        Stale,
        Hide,
        // The matches are copied; the list shows them under the typed text.
        Show,
    };

    TAddressAutoComplete() = default;
    TAddressAutoComplete(const TAddressAutoComplete&) = delete;
    TAddressAutoComplete& operator=(const TAddressAutoComplete&) = delete;

    void SetDownloadManager(THubAccess* aValue) { FDownloadManager = aValue; }

    // Starts a search for aText, trimmed; the store answers aHandle with BMM_AUTOCOMPLETE_DONE.
    // False when none was started: no hub, or fewer than MinSearchLength characters (the list is
    // then hidden). Either way a search still running is stale from now on.
    [[nodiscard]] bool Search(plat::HWND aHandle, const QString& aText);
    // The store's answer: whether it found matches and the number of the search it ran.
    [[nodiscard]] TAnswer HandleAnswer(bool aFound, int32_t aSearchID);

    [[nodiscard]] int32_t SearchID();
    [[nodiscard]] int32_t MatchCount();
    // Empty texts and false for an index out of range.
    [[nodiscard]] bool Match(int32_t aIndex, QString& aName, QString& aURI);
    [[nodiscard]] QString MatchURI(int32_t aIndex);
    // The favicon of match aIndex as the store keeps it (encoded image bytes); empty when it has
    // none or the index is out of range.
    [[nodiscard]] QByteArray MatchFavIcon(int32_t aIndex);
    // The last match whose address equals aURI (case-sensitive); -1 when none.
    [[nodiscard]] int32_t FindMatch(const QString& aURI);

private:
    THubAccess* FDownloadManager = nullptr;
    TCriticalSectionWrapper ACDataCS;
    TBookmarkACData FACData;
};
