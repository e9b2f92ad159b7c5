#pragma once

#include "core/FastList.h"
#include "storage/CommonBookmark.h"

// A list of bookmarks that never owns them: whoever filled it frees them.
class TBookmarkList : public TFastList<TCommonBookmark> {
public:
    // By parent id, then position, both ascending: the order in which a whole tree is written.
    void SortBookmarks();
};
