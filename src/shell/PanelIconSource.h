#pragma once

#include <cstdint>

class QImage;

// Where a tab contents panel takes its numbered status and progress icons from: the icon library
// of the active set. The panel observes the source; it must outlive the panels that use it.
class TPanelIconSource {
public:
    // The icon of that number at aSize x aSize pixels on aBackground (0x00BBGGRR); false, with
    // aImage untouched, when the set has no such icon.
    [[nodiscard]] virtual bool LoadIcon(int32_t aNumber, int32_t aSize, uint32_t aBackground,
                                        QImage& aImage) const = 0;

protected:
    ~TPanelIconSource() = default;
};
