#pragma once

#include <cstdint>

#include <QString>

// One playlist entry: what to play, the name shown, its length in whole seconds (0 unknown), and
// whether the length was measured and whether playing it failed.
struct TPlayListItem {
    QString FilePath;
    QString FileName;
    int32_t FileLength = 0;
    bool FileUpdated = false;
    bool FileError = false;

    void CopyToItem(TPlayListItem& aDstItem) const { aDstItem = *this; }
};
