#pragma once

#include <QImage>
#include <QString>

class TSpeedDialAccess;

// The page's icon goes into the speed-dial tile of the page's address, final or initial, and only
// when such a tile is there: the store keeps every picture it is given until the hub reloads, so
// pages outside the speed dial must not be handed in.
class TIESpeedDialIcon {
public:
    // Whether a tile holds aCurrentURI or aInitialURI.
    [[nodiscard]] static bool InSpeedDial(TSpeedDialAccess& aSpeedDial, const QString& aCurrentURI,
                                          const QString& aInitialURI);
    // Stores aIcon as a BMP file in those tiles and has the hub reload them; false when no tile
    // holds the page, the icon is empty or the store refused it.
    [[nodiscard]] static bool Store(TSpeedDialAccess& aSpeedDial, const QString& aCurrentURI,
                                    const QString& aInitialURI, const QImage& aIcon);
};
