/*
 * Keeps the entries in a vector beside the index of the current one, under a recursive lock so
 * that ApplyLengthAnswer can call SetItemLength while already holding it. Measuring lengths goes
 * round through these methods: CopyFirstPlaylistItem yields an unmeasured entry with the list's
 * number, PackLengthAnswer folds number and index into one value, and ApplyLengthAnswer stores the
 * length if the number still matches.
 */
#include "media/player/Playlist.h"

using TGuard = std::lock_guard<std::recursive_mutex>;

void TPlaylist::ClearPlaylist() {
    const TGuard guard(FLock);
    FPlaylist.clear();
    // Changes under the same lock as the entries, so no reader can pair the new number with old
    // entries.
    FPlaylistID = static_cast<uint8_t>(FPlaylistID + 1);
    FPlaylistIdx = -1;
}

bool TPlaylist::AddPlaylistItem(const QString& aPath, const QString& aName, int32_t aLength) {
    const TGuard guard(FLock);
    FPlaylist.push_back(TPlayListItem {aPath, aName, aLength, false, false});
    return true;
}

int TPlaylist::PlaylistCount() const {
    const TGuard guard(FLock);
    return static_cast<int>(FPlaylist.size());
}

int TPlaylist::FindPlaylistItem(const QString& aText) const {
    const TGuard guard(FLock);
    for (size_t i = 0; i < FPlaylist.size(); ++i) {
        if (FPlaylist[i].FileName == aText)
            return static_cast<int>(i);
    }
    return -1;
}

bool TPlaylist::CopyPlaylistItem(int aIndex, TPlayListItem& aItem) const {
    const TGuard guard(FLock);
    if (aIndex < 0 || aIndex >= static_cast<int>(FPlaylist.size()))
        return false;
    FPlaylist[static_cast<size_t>(aIndex)].CopyToItem(aItem);
    return true;
}

bool TPlaylist::SetItemLength(int aIndex, int32_t aLength) {
    const TGuard guard(FLock);
    const int count = static_cast<int>(FPlaylist.size());
    if (aIndex < 0 || aIndex >= count)
        return false;
    FPlaylist[static_cast<size_t>(aIndex)].FileLength = aLength;
    FPlaylist[static_cast<size_t>(aIndex)].FileUpdated = true;
    // Looks at the position alone, not at FileUpdated: of 3 entries, indexes 0 and 1 answer true
    // and 2 answers false.
    return aIndex < count - 1;
}

bool TPlaylist::SetItemError(int aIndex, bool aValue) {
    const TGuard guard(FLock);
    if (aIndex < 0 || aIndex >= static_cast<int>(FPlaylist.size()))
        return false;
    FPlaylist[static_cast<size_t>(aIndex)].FileError = aValue;
    return true;
}

bool TPlaylist::CopyFirstPlaylistItem(TPlayListItem& aDstItem, int32_t& aIndex, uint8_t& aPlaylistID) const {
    const TGuard guard(FLock);
    for (size_t i = 0; i < FPlaylist.size(); ++i) {
        if (!FPlaylist[i].FileUpdated) {
            FPlaylist[i].CopyToItem(aDstItem);
            aIndex = static_cast<int32_t>(i);
            aPlaylistID = FPlaylistID;
            return true;
        }
    }
    return false;
}

QString TPlaylist::SelectedItemPath() const {
    const TGuard guard(FLock);
    if (FPlaylistIdx < 0 || FPlaylistIdx >= static_cast<int>(FPlaylist.size()))
        return {};
    return FPlaylist[static_cast<size_t>(FPlaylistIdx)].FilePath;
}

int TPlaylist::PlaylistIdx() const {
    const TGuard guard(FLock);
    return FPlaylistIdx;
}

void TPlaylist::SetPlaylistIdx(int aValue) {
    const TGuard guard(FLock);
    FPlaylistIdx = aValue;
}

uint8_t TPlaylist::PlaylistID() const {
    const TGuard guard(FLock);
    return FPlaylistID;
}

bool TPlaylist::SelectNext() {
    const TGuard guard(FLock);
    // On an empty list this compares -1 with -1 and stays put. The cast matters, as size() - 1
    // would wrap to a huge unsigned value.
    if (FPlaylistIdx >= static_cast<int>(FPlaylist.size()) - 1)
        return false;
    ++FPlaylistIdx;
    return true;
}

bool TPlaylist::SelectPrev() {
    const TGuard guard(FLock);
    if (FPlaylistIdx <= 0)
        return false;
    --FPlaylistIdx;
    return true;
}

bool TPlaylist::ApplyLengthAnswer(uintptr_t aWParam, int32_t aSeconds) {
    const TGuard guard(FLock);
    // Compared before the index is used, since the same index in a newer list is another entry.
    if (static_cast<uint8_t>((aWParam >> 24) & 0xFF) != FPlaylistID)
        return false;
    return SetItemLength(static_cast<int>(aWParam & 0xFFFFFF), aSeconds);
}

uintptr_t TPlaylist::PackLengthAnswer(uint8_t aPlaylistID, int32_t aIndex) {
    // List 3 and index 5 pack to 0x03000005; the index has 24 bits, so it holds up to 16777215.
    return (static_cast<uintptr_t>(aPlaylistID) << 24) | (static_cast<uintptr_t>(aIndex) & 0xFFFFFF);
}
