/*
 * Encodes a page's icon as a BMP in memory and hands the bytes to the speed-dial store, once a
 * lookup has shown that some tile holds the page.
 */
#include "webtabs/ie/IESpeedDialIcon.h"

#include <QBuffer>
#include <QByteArray>

#include "broker/stores/SpeedDialAccess.h"
#include "shell/SpeedDialSnapshot.h"

bool TIESpeedDialIcon::InSpeedDial(TSpeedDialAccess& aSpeedDial, const QString& aCurrentURI,
                                   const QString& aInitialURI) {
    return !TSpeedDialSnapshot::TilesOf(aSpeedDial, aCurrentURI, aInitialURI).empty();
}

bool TIESpeedDialIcon::Store(TSpeedDialAccess& aSpeedDial, const QString& aCurrentURI,
                             const QString& aInitialURI, const QImage& aIcon) {
    if (aIcon.isNull() || aCurrentURI.isEmpty() || !InSpeedDial(aSpeedDial, aCurrentURI, aInitialURI))
        return false;
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    // One pixel format for all icons, so that an indexed one is written like a colour one.
    if (!buffer.open(QIODevice::WriteOnly) ||
        !aIcon.convertToFormat(QImage::Format_ARGB32).save(&buffer, "BMP"))
        return false;
    if (!aSpeedDial.SpeedDial_UpdateFavIcon(aCurrentURI, aInitialURI, bitmap))
        return false;
    // The picture is stored by now, so the reload's result does not change the answer.
    static_cast<void>(aSpeedDial.RefreshSpeedDialInfo());
    return true;
}
