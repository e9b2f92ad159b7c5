#include "storage/BookmarkList.h"

void TBookmarkList::SortBookmarks() {
    Sort([](const TCommonBookmark* a, const TCommonBookmark* b) {
        if (a->FParentID != b->FParentID)
            return a->FParentID < b->FParentID ? -1 : 1;
        if (a->FPosition != b->FPosition)
            return a->FPosition < b->FPosition ? -1 : 1;
        return 0;
    });
}
