#include "webtabs/ie/IESpeedDialIcon.h"

#include <QBuffer>
#include <QByteArray>

#include "broker/stores/SpeedDialAccess.h"

bool TIESpeedDialIcon::InSpeedDial(TSpeedDialAccess& aSpeedDial, const QString& aCurrentURI,
                                   const QString& aInitialURI) {
    const int32_t count = aSpeedDial.SpeedDialRows() * aSpeedDial.SpeedDialCols();
    for (int32_t position = 0; position < count; ++position) {
        QString uri;
        QString title;
        if (!aSpeedDial.GetSpeedDialInfo(position, uri, title) || uri.isEmpty())
            continue;
        if (uri == aCurrentURI || uri == aInitialURI)
            return true;
    }
    return false;
}

bool TIESpeedDialIcon::Store(TSpeedDialAccess& aSpeedDial, const QString& aCurrentURI,
                             const QString& aInitialURI, const QImage& aIcon) {
    if (aIcon.isNull() || aCurrentURI.isEmpty() || !InSpeedDial(aSpeedDial, aCurrentURI, aInitialURI))
        return false;
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    if (!buffer.open(QIODevice::WriteOnly) ||
        !aIcon.convertToFormat(QImage::Format_ARGB32).save(&buffer, "BMP"))
        return false;
    if (!aSpeedDial.SpeedDial_UpdateFavIcon(aCurrentURI, aInitialURI, bitmap))
        return false;
    static_cast<void>(aSpeedDial.RefreshSpeedDialInfo());
    return true;
}
