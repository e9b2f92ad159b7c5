#include "storage/Bookmark.h"

void TBookmark::Initialize() {
    TCommonBookmark::Initialize();
    FURI.clear();
    FIconHash = 0;
}

void TBookmark::SetRoot() {
    TCommonBookmark::SetRoot();
    FURI = QStringLiteral("root");
    FIconHash = 0;
}

void TBookmark::CopyBookmark(const TCommonBookmark* aSrcBookmark) {
    TCommonBookmark::CopyBookmark(aSrcBookmark);
    if (const auto* source = dynamic_cast<const TBookmark*>(aSrcBookmark)) {
        FURI = source->FURI;
        FIconHash = source->FIconHash;
        FFavIcon = source->FFavIcon;
    }
}
