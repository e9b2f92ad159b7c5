#pragma once

#include "storage/BookmarkList.h"

// A bookmark list that frees its bookmarks.
class TOwnedBookmarkList final : public TBookmarkList {
public:
    TOwnedBookmarkList() = default;
    TOwnedBookmarkList(const TOwnedBookmarkList&) = delete;
    TOwnedBookmarkList& operator=(const TOwnedBookmarkList&) = delete;
    ~TOwnedBookmarkList() { ClearAndFree(); }
};
