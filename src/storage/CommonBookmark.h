#pragma once

#include <cstdint>

#include <QString>

#include "core/FastList.h"
#include "core/text/DateTime.h"

// A node of a bookmark tree as the stores keep it: the root, a folder or a bookmark. The web, FTP and
// IRC kinds derive from it and add their own fields.
class TCommonBookmark {
public:
    // The values of FBookmarkType.
    static constexpr int32_t BOOKMARK_ROOT = 0;
    static constexpr int32_t BOOKMARK_FOLDER = 1;
    static constexpr int32_t BOOKMARK_ITEM = 2;

    TCommonBookmark() = default;
    // Frees the children.
    virtual ~TCommonBookmark();
    TCommonBookmark(const TCommonBookmark&) = delete;
    TCommonBookmark& operator=(const TCommonBookmark&) = delete;

    // A plain bookmark without id, name, parent or time; the children stay.
    virtual void Initialize();
    // The tree's root: id 0, name "root", parent -1, position -1, stamped with the present UTC time.
    virtual void SetRoot();
    // Copies the common fields (not the children); nothing for nullptr.
    virtual void CopyBookmark(const TCommonBookmark* aSrcBookmark);
    [[nodiscard]] virtual bool HasContent() const { return !FName.isEmpty(); }

    // Frees every child and empties the list.
    void ClearChildren() { FChildren.ClearAndFree(); }

    int32_t FID = 0;
    int32_t FBookmarkType = BOOKMARK_ITEM;
    QString FName;
    int32_t FParentID = 0;
    TDateTime FLastModified = 0;
    int32_t FPosition = 0;
    // Owned by the node.
    TFastList<TCommonBookmark> FChildren;
};
