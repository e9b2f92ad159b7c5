/*
 * Loads an icon into a local image and hands it over only on success, so a failed load leaves
 * aImage as it was.
 */
#include "shell/LibraryIconSource.h"

#include <QImage>

#include "ui/ImgLibrary.h"

bool TLibraryIconSource::LoadIcon(int32_t aNumber, int32_t aSize, uint32_t aBackground,
                                  QImage& aImage) const {
    QImage icon;
    if (!FLibrary.LoadImage(aNumber, icon, TColor(aBackground), false, aSize, aSize))
        return false;
    aImage = icon;
    return true;
}
