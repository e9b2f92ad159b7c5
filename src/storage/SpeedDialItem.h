#pragma once

#include <cstdint>

#include <QByteArray>
#include <QString>

// One tile of the speed dial. Each picture is a complete BMP file; an absent picture is an empty
// array (never a stored empty picture).
class TSpeedDialItem {
public:
    // The values of FUsedImg: which picture the tile shows.
    static constexpr int32_t USEDIMG_FAVICON = 0;
    static constexpr int32_t USEDIMG_CUSTOM = 1;
    static constexpr int32_t USEDIMG_SNAPSHOT = 2;

    TSpeedDialItem() = default;
    TSpeedDialItem(const TSpeedDialItem&) = delete;
    TSpeedDialItem& operator=(const TSpeedDialItem&) = delete;

    // Empty address and title, no slot, the favicon shown, no pictures.
    void Initialize();
    // A deep copy of aSrcItem; false for nullptr.
    [[nodiscard]] bool CopyFromItem(const TSpeedDialItem* aSrcItem);

    // An empty stream removes the picture.
    void LoadSnapshotFromStream(const QByteArray& aStream) { FSnapshot = aStream; }
    void LoadFavIconFromStream(const QByteArray& aStream) { FFavIcon = aStream; }
    void LoadCustomImgFromStream(const QByteArray& aStream) { FCustomImg = aStream; }
    void DestroySnapshot() { FSnapshot.clear(); }
    void DestroyFavIcon() { FFavIcon.clear(); }
    void DestroyCustomImg() { FCustomImg.clear(); }

    QString FURI;
    QString FTitle;
    // The tile's slot from 0 up; -1 means no slot, and such a tile is neither stored nor loaded.
    int32_t FPosition = -1;
    QByteArray FSnapshot;
    QByteArray FFavIcon;
    QByteArray FCustomImg;
    int32_t FUsedImg = USEDIMG_FAVICON;
};
