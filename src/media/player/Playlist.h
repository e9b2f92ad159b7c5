#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include <QString>

#include "media/player/PlayListItem.h"

// The player's playlist: entries in play order, the current entry and the playlist's number, which
// grows (255 wrapping to 0) each time the list is replaced, so that late length answers about an
// older list can be told apart. Every operation holds the list's lock; the playback thread reads it
// through CopyFirstPlaylistItem and SelectedItemPath.
class TPlaylist {
public:
    // Empties the list, takes the next number and clears the current entry.
    void ClearPlaylist();
    // Appends an entry with both flags false.
    [[nodiscard]] bool AddPlaylistItem(const QString& aPath, const QString& aName, int32_t aLength);
    int PlaylistCount() const;
    // The first entry named exactly aText; -1 for none.
    int FindPlaylistItem(const QString& aText) const;
    [[nodiscard]] bool CopyPlaylistItem(int aIndex, TPlayListItem& aItem) const;
    // Marks the entry measured; true when more entries follow it, false also for an index outside.
    [[nodiscard]] bool SetItemLength(int aIndex, int32_t aLength);
    [[nodiscard]] bool SetItemError(int aIndex, bool aValue);
    // The first entry not yet measured, its index and the list's number; false when there is none.
    [[nodiscard]] bool CopyFirstPlaylistItem(TPlayListItem& aDstItem, int32_t& aIndex,
                                             uint8_t& aPlaylistID) const;
    // Empty when there is no current entry.
    QString SelectedItemPath() const;
    int PlaylistIdx() const;
    void SetPlaylistIdx(int aValue);
    uint8_t PlaylistID() const;
    // From -1 SelectNext goes to the first entry; both answer false at the ends.
    [[nodiscard]] bool SelectNext();
    [[nodiscard]] bool SelectPrev();

    // The answer of a length measurement, packed as number << 24 | index: applied only to the list
    // with that number. True when the next entry should be measured.
    [[nodiscard]] bool ApplyLengthAnswer(uintptr_t aWParam, int32_t aSeconds);
    static uintptr_t PackLengthAnswer(uint8_t aPlaylistID, int32_t aIndex);

private:
    mutable std::recursive_mutex FLock;
    std::vector<TPlayListItem> FPlaylist;
    int FPlaylistIdx = -1;
    uint8_t FPlaylistID = 0;
};
