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

bool TSpeedDialSnapshot::PageShown(THubAccess& aHub, const QString& aURI, const QImage& aShot,
                                   TChoice aChoice) {
    if (aURI.isEmpty())
        return false;
    TSpeedDialAccess& dial = aHub.SpeedDial();
    const int32_t tiles = std::max(dial.SpeedDialCols(), 0) * std::max(dial.SpeedDialRows(), 0);
    QByteArray thumbnail;
    bool changed = false;
    for (int32_t position = 0; position < tiles; ++position) {
        QString uri;
        QString title;
        QByteArray snapshot;
        QByteArray favIcon;
        QByteArray customImg;
        int32_t usedImg = TSpeedDialItem::USEDIMG_FAVICON;
        if (!dial.GetSpeedDialInfo(position, uri, title, snapshot, favIcon, customImg, usedImg) ||
            uri != aURI)
            continue;
        if (thumbnail.isEmpty())
            thumbnail = Thumbnail(aShot, TileWidth(aHub));
        if (thumbnail.isEmpty())
            return false;
        if (aChoice == TChoice::ShowPicture ||
            (usedImg == TSpeedDialItem::USEDIMG_FAVICON && favIcon.isEmpty()))
            usedImg = TSpeedDialItem::USEDIMG_SNAPSHOT;
        changed =
            dial.SetSpeedDialInfo(position, uri, title, thumbnail, favIcon, customImg, usedImg) || changed;
    }
    return changed;
}
