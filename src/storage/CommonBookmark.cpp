#include "storage/CommonBookmark.h"

#include "core/text/DateUtils.h"

TCommonBookmark::~TCommonBookmark() {
    ClearChildren();
}

void TCommonBookmark::Initialize() {
    FID = 0;
    FName.clear();
    FLastModified = 0;
    FBookmarkType = BOOKMARK_ITEM;
    FParentID = 0;
    FPosition = 0;
}

void TCommonBookmark::SetRoot() {
    FID = 0;
    FBookmarkType = BOOKMARK_ROOT;
    FName = QStringLiteral("root");
    FParentID = -1;
    FLastModified = UTCNow();
    FPosition = -1;
}

void TCommonBookmark::CopyBookmark(const TCommonBookmark* aSrcBookmark) {
    if (aSrcBookmark == nullptr)
        return;
    FID = aSrcBookmark->FID;
    FBookmarkType = aSrcBookmark->FBookmarkType;
    FName = aSrcBookmark->FName;
    FParentID = aSrcBookmark->FParentID;
    FLastModified = aSrcBookmark->FLastModified;
    FPosition = aSrcBookmark->FPosition;
}
