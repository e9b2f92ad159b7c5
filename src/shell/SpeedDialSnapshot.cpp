#include "shell/SpeedDialSnapshot.h"

#include <algorithm>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>

#include "broker/hub/HubAccess.h"
#include "broker/settings/HubSettings.h"
#include "broker/stores/SpeedDialAccess.h"
#include "shell/SpeedDialLayout.h"
#include "storage/SpeedDialItem.h"

QByteArray TSpeedDialSnapshot::Thumbnail(const QImage& aShot, int32_t aWidth) {
    if (aShot.isNull() || aShot.width() <= 0 || aShot.height() <= 0 || aWidth <= 0)
        return {};
    const int32_t height = std::max(1, int32_t(int64_t(aWidth) * aShot.height() / aShot.width()));
    const QImage scaled = aShot.scaled(aWidth, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !scaled.save(&buffer, "BMP"))
        return {};
    return bytes;
}

int32_t TSpeedDialSnapshot::TileWidth(THubAccess& aHub) {
    return TSpeedDialLayout::ItemSize(aHub.Settings().Values().SpeedDialItemSize,
                                      TSpeedDialLayout::LogicalPixelsPerInch)
        .Width;
}

bool TSpeedDialSnapshot::KeepPicture(THubAccess& aHub, int32_t aPosition, const QImage& aShot) {
    TSpeedDialAccess& dial = aHub.SpeedDial();
    QString uri;
    QString title;
    QByteArray snapshot;
    QByteArray favIcon;
    QByteArray customImg;
    int32_t usedImg = TSpeedDialItem::USEDIMG_FAVICON;
    if (!dial.GetSpeedDialInfo(aPosition, uri, title, snapshot, favIcon, customImg, usedImg))
        return false;
    const QByteArray thumbnail = Thumbnail(aShot, TileWidth(aHub));
    return !thumbnail.isEmpty() && dial.SetSpeedDialInfo(aPosition, uri, title, thumbnail, favIcon, customImg,
                                                         TSpeedDialItem::USEDIMG_SNAPSHOT);
}
