#pragma once

#include <cstdint>

#include <QString>

#include "core/FastList.h"
#include "storage/Bookmark.h"

// One auto-complete request of the address bar and its matches. Both the bar and the web bookmark
// store hold one; each owns the bookmarks of its own SearchRslt.
struct TBookmarkACData {
    TBookmarkACData() = default;
    ~TBookmarkACData() { SearchRslt.ClearAndFree(); }
    TBookmarkACData(const TBookmarkACData&) = delete;
    TBookmarkACData& operator=(const TBookmarkACData&) = delete;

    int32_t SearchID = -1;
    QString SearchStr;
    TFastList<TBookmark> SearchRslt;
};
