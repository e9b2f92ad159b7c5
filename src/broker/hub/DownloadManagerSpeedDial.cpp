// The hub's speed-dial tiles; each call forwards to THubSpeedDial.
#include "broker/hub/DownloadManager.h"

#include <QByteArray>
#include <QString>

bool TDownloadManager::GetSpeedDialInfo(int32_t aPosition, QString& aURI, QString& aTitle,
                                        QByteArray& aSnapshot, QByteArray& aFavIcon, QByteArray& aCustomImg,
                                        int32_t& aUsedImg) {
    return FSpeedDial.GetSpeedDialInfo(aPosition, aURI, aTitle, aSnapshot, aFavIcon, aCustomImg, aUsedImg);
}

bool TDownloadManager::GetSpeedDialInfo(int32_t aPosition, int32_t& aUsedImg) {
    return FSpeedDial.GetSpeedDialInfo(aPosition, aUsedImg);
}

bool TDownloadManager::SetSpeedDialList(const TBookmarksDBThread::TSpeedDialList& aList) {
    return FSpeedDial.SetSpeedDialList(aList);
}

bool TDownloadManager::SetSpeedDialInfo(int32_t aPosition, const QString& aURI, const QString& aTitle,
                                        const QByteArray& aSnapshot, const QByteArray& aFavIcon,
                                        const QByteArray& aCustomImg, int32_t aUsedImg) {
    return FSpeedDial.SetSpeedDialInfo(aPosition, aURI, aTitle, aSnapshot, aFavIcon, aCustomImg, aUsedImg);
}

bool TDownloadManager::EditSpeedDialInfo(int32_t aPosition, const QString& aURI, const QString& aTitle) {
    return FSpeedDial.EditSpeedDialInfo(aPosition, aURI, aTitle);
}

bool TDownloadManager::AddSpeedDialInfo(int32_t aPosition, const QString& aURI, const QString& aTitle) {
    return FSpeedDial.AddSpeedDialInfo(aPosition, aURI, aTitle);
}

bool TDownloadManager::SetSpeedDialPosition(int32_t aOldPosition, int32_t aNewPosition) {
    return FSpeedDial.SetSpeedDialPosition(aOldPosition, aNewPosition);
}

bool TDownloadManager::ClearSpeedDialInfo(int32_t aPosition) {
    return FSpeedDial.ClearSpeedDialInfo(aPosition);
}

bool TDownloadManager::SpeedDialSetUsedImg(int32_t aPosition, int32_t aValue) {
    return FSpeedDial.SpeedDialSetUsedImg(aPosition, aValue);
}

bool TDownloadManager::SpeedDial_UpdateCustomImg(int32_t aPosition, const QByteArray& aImage) {
    return FSpeedDial.UpdateCustomImg(aPosition, aImage);
}

bool TDownloadManager::SpeedDial_URIExists(const QString& aURI) {
    return FSpeedDial.URIExists(aURI);
}

bool TDownloadManager::SpeedDial_UpdateFavIcon(const QString& aCurrentURI, const QString& aInitialURI,
                                               const QByteArray& aFavIcon) {
    return FSpeedDial.UpdateFavIcon(aCurrentURI, aInitialURI, aFavIcon);
}

bool TDownloadManager::CheckSpeedDialLength() {
    return FSpeedDial.CheckSpeedDialLength();
}

bool TDownloadManager::SaveSpeedDialInfo() {
    return FSpeedDial.SaveSpeedDialInfo();
}

bool TDownloadManager::RefreshSpeedDialInfo() {
    return FSpeedDial.RefreshSpeedDialInfo(FWindowHandle);
}

int32_t TDownloadManager::SpeedDialCols() {
    return FSpeedDial.SpeedDialCols();
}

void TDownloadManager::SetSpeedDialCols(int32_t aValue) {
    FSpeedDial.SetSpeedDialCols(aValue);
}

int32_t TDownloadManager::SpeedDialRows() {
    return FSpeedDial.SpeedDialRows();
}

void TDownloadManager::SetSpeedDialRows(int32_t aValue) {
    FSpeedDial.SetSpeedDialRows(aValue);
}
