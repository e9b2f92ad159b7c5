#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class QByteArray;
class QString;
class TSpeedDialItem;

// The speed-dial tiles the hub holds, as the speed dial and the web tabs read and edit them.
// Pictures are BMP files, an empty one none; every change is saved through the bookmarks store.
class TSpeedDialAccess {
public:
    [[nodiscard]] virtual bool GetSpeedDialInfo(int32_t aPosition, QString& aURI, QString& aTitle) = 0;
    [[nodiscard]] virtual bool GetSpeedDialInfo(int32_t aPosition, QString& aURI, QString& aTitle,
                                                QByteArray& aSnapshot, QByteArray& aFavIcon,
                                                QByteArray& aCustomImg, int32_t& aUsedImg) = 0;
    [[nodiscard]] virtual bool GetSpeedDialInfo(int32_t aPosition, int32_t& aUsedImg) = 0;
    // Replaces every tile at once, each at its index in aList, and saves them in one go.
    virtual bool SetSpeedDialList(const std::vector<std::unique_ptr<TSpeedDialItem>>& aList) = 0;
    virtual bool SetSpeedDialInfo(int32_t aPosition, const QString& aURI, const QString& aTitle,
                                  const QByteArray& aSnapshot, const QByteArray& aFavIcon,
                                  const QByteArray& aCustomImg, int32_t aUsedImg) = 0;
    virtual bool EditSpeedDialInfo(int32_t aPosition, const QString& aURI, const QString& aTitle) = 0;
    virtual bool AddSpeedDialInfo(int32_t aPosition, const QString& aURI, const QString& aTitle) = 0;
    virtual bool SetSpeedDialPosition(int32_t aOldPosition, int32_t aNewPosition) = 0;
    virtual bool ClearSpeedDialInfo(int32_t aPosition) = 0;
    virtual bool SpeedDialSetUsedImg(int32_t aPosition, int32_t aValue) = 0;
    virtual bool SpeedDial_UpdateCustomImg(int32_t aPosition, const QByteArray& aImage) = 0;
    virtual bool SpeedDial_UpdateFavIcon(const QString& aCurrentURI, const QString& aInitialURI,
                                         const QByteArray& aFavIcon) = 0;
    // The store loads the tiles and answers the hub's window, which takes them.
    virtual bool RefreshSpeedDialInfo() = 0;
    [[nodiscard]] virtual int32_t SpeedDialCols() = 0;
    [[nodiscard]] virtual int32_t SpeedDialRows() = 0;

protected:
    ~TSpeedDialAccess() = default;
};
