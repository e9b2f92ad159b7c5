#pragma once

#include "shell/PanelIconSource.h"

class TImgLibrary;

// The tab contents panels' icons, taken from the program's icon library: the chosen set, and the
// default set for an icon the chosen set lacks. Observes the library, which must outlive it.
class TLibraryIconSource final : public TPanelIconSource {
public:
    explicit TLibraryIconSource(const TImgLibrary& aLibrary) : FLibrary(aLibrary) {}

    [[nodiscard]] bool LoadIcon(int32_t aNumber, int32_t aSize, uint32_t aBackground,
                                QImage& aImage) const override;

private:
    const TImgLibrary& FLibrary;
};
