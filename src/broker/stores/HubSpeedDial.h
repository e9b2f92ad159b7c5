#pragma once

#include <cstdint>

#include "core/CriticalSectionWrapper.h"
#include "platform/base/WinTypes.h"
#include "storage/BookmarksDBThread.h"

class QByteArray;
class QString;
class THubStoreAccess;

// The hub's copy of the speed-dial tiles, which the bookmarks store loads and saves. The list may
// hold empty slots (a cleared tile leaves its slot), and every operation works on the first tile
// in list order with the position asked for. Every change is handed to the store and saved there.
// Any thread; every call holds the list's lock throughout and answers false when it cannot be taken.
class THubSpeedDial {
public:
    explicit THubSpeedDial(const THubStoreAccess& aStores);
    ~THubSpeedDial();
    THubSpeedDial(const THubSpeedDial&) = delete;
    THubSpeedDial& operator=(const THubSpeedDial&) = delete;

    // The grid: tiles from 0 to cols x rows - 1, row by row.
    [[nodiscard]] int32_t SpeedDialCols();
    void SetSpeedDialCols(int32_t aValue);
    [[nodiscard]] int32_t SpeedDialRows();
    void SetSpeedDialRows(int32_t aValue);

    // Replaces the tiles by the store's; false without a store.
    bool CopySpeedDialFromStore(TBookmarksDBThread* aStore);

    // The tile at aPosition; false when there is none. A picture the tile lacks comes back empty.
    [[nodiscard]] bool GetSpeedDialInfo(int32_t aPosition, QString& aURI, QString& aTitle);
    [[nodiscard]] bool GetSpeedDialInfo(int32_t aPosition, QString& aURI, QString& aTitle,
                                        QByteArray& aSnapshot, QByteArray& aFavIcon, QByteArray& aCustomImg,
                                        int32_t& aUsedImg);
    [[nodiscard]] bool GetSpeedDialInfo(int32_t aPosition, int32_t& aUsedImg);

    // Replaces every tile by copies of the first cols x rows of aList, each placed at its index in
    // the list; tiles without a valid address are dropped. Then saves.
    bool SetSpeedDialList(const TBookmarksDBThread::TSpeedDialList& aList);
    // The tile at aPosition (a new one when there is none) takes the address, title, pictures and
    // the picture it shows; an empty picture removes it. Refused for a negative position or an
    // invalid address.
    bool SetSpeedDialInfo(int32_t aPosition, const QString& aURI, const QString& aTitle,
                          const QByteArray& aSnapshot, const QByteArray& aFavIcon,
                          const QByteArray& aCustomImg, int32_t aUsedImg);
    // A new title; a new address (letter case aside) also drops the pictures and shows the default
    // one again. False when there is no tile there.
    bool EditSpeedDialInfo(int32_t aPosition, const QString& aURI, const QString& aTitle);
    // A new tile at a free position; false when the position is taken.
    bool AddSpeedDialInfo(int32_t aPosition, const QString& aURI, const QString& aTitle);
    // Moves a tile within the grid; the tiles between shift by one towards the old position.
    bool SetSpeedDialPosition(int32_t aOldPosition, int32_t aNewPosition);
    // Empties the tile's slot; the list keeps its length.
    bool ClearSpeedDialInfo(int32_t aPosition);
    bool SpeedDialSetUsedImg(int32_t aPosition, int32_t aValue);
    // The tile's custom image, which it then shows.
    bool UpdateCustomImg(int32_t aPosition, const QByteArray& aImage);
    // Whether a tile has exactly this address; false for an empty one.
    [[nodiscard]] bool URIExists(const QString& aURI);
    // Whether the list holds exactly cols x rows slots, empty ones included.
    [[nodiscard]] bool CheckSpeedDialLength();

    // Hands the tiles to the bookmarks store and asks it to save them.
    bool SaveSpeedDialInfo();
    // Asks the store to load the tiles and answer aHubWindow, which then copies them in.
    bool RefreshSpeedDialInfo(plat::HWND aHubWindow);
    // Writes a favicon (BMP) into the store's tiles of either address, on the caller's thread.
    bool UpdateFavIcon(const QString& aCurrentURI, const QString& aInitialURI, const QByteArray& aFavIcon);

private:
    // The first tile at aPosition, skipping empty slots; null for none. Under the lock.
    [[nodiscard]] TSpeedDialItem* Find(int32_t aPosition) const;
    [[nodiscard]] bool SaveLocked();

    const THubStoreAccess& FStores;
    TCriticalSectionWrapper SpeedDialCS;
    TBookmarksDBThread::TSpeedDialList FSpeedDialList;
    int32_t FSpeedDialCols = 4;
    int32_t FSpeedDialRows = 3;
};
