#pragma once

#include <cstdint>

#include "core/CriticalSectionWrapper.h"
#include "storage/BookmarksDBThread.h"

class QString;

// The hub's copy of the speed-dial tiles, which the bookmarks store loads. Any thread; every call
// answers false when the list's lock cannot be taken.
class THubSpeedDial {
public:
    THubSpeedDial();
    ~THubSpeedDial();
    THubSpeedDial(const THubSpeedDial&) = delete;
    THubSpeedDial& operator=(const THubSpeedDial&) = delete;

    // Replaces the tiles by the store's; false without a store.
    bool CopySpeedDialFromStore(TBookmarksDBThread* aStore);
    // The address and title of the first tile in slot aPosition; false when there is none.
    [[nodiscard]] bool GetSpeedDialInfo(int32_t aPosition, QString& aURI, QString& aTitle);

private:
    TCriticalSectionWrapper SpeedDialCS;
    TBookmarksDBThread::TSpeedDialList FSpeedDialList;
};
