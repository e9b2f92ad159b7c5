/*
 * Compares each answer with the newest number: after requests 1 and 2, answer 1 is Stale and
 * leaves FWaiting set.
 */
#include "shell/BookmarkFolderRequests.h"

uint32_t TBookmarkFolderRequests::Ask() {
    FWaiting = true;
    return ++FLast;
}

TBookmarkFolderRequests::TAnswer TBookmarkFolderRequests::Answer(uint32_t aRequest, bool aLoaded) {
    if (aRequest != FLast)
        return TAnswer::Stale;
    FWaiting = false;
    return aLoaded ? TAnswer::Show : TAnswer::Failed;
}
