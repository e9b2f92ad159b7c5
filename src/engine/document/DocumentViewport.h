#pragma once

#include <cstdint>

#include <QRect>

#include "engine/dom/NodeRecords.h"

// A document's viewport: its size in device and CSS pixels, the pixel ratio between them, its
// rectangle, the box the document lays its content into, and the size of what was laid out.
class TDocumentViewport {
public:
    // Device pixels are CSS pixels times this: used pixels per inch / 96, 1 when that is 0.
    [[nodiscard]] static float RatioOf(int32_t aPixelsPerInch);
    // Half away from zero, as every device-pixel integer is made.
    [[nodiscard]] static int32_t Round(float aValue);

    void SetPixelsPerInch(int32_t aUsedPPI) { FPPIRatio = RatioOf(aUsedPPI); }
    // Device pixels; the CSS size and the rectangle follow.
    void SetDeviceSize(int32_t aWidth, int32_t aHeight);

    [[nodiscard]] float PPIRatio() const { return FPPIRatio; }
    [[nodiscard]] int32_t DeviceWidth() const { return FDeviceWidth; }
    [[nodiscard]] int32_t DeviceHeight() const { return FDeviceHeight; }
    [[nodiscard]] float CssWidth() const { return FCssWidth; }
    [[nodiscard]] float CssHeight() const { return FCssHeight; }
    // Inclusive device-pixel rectangle.
    [[nodiscard]] TIntRect ViewPortRect() const;
    // The content box in CSS pixels: the viewport less the margins, never negative.
    [[nodiscard]] TSingleRect Enclosure() const;

    // The laid-out size from the extent of everything drawn (device pixels, sides left at
    // UnsetExtent when nothing was): never smaller than the content box.
    void SetDocSize(const TSingleRect& aExtent);
    static constexpr float UnsetExtent = -2097152.0f;
    // What the viewport's bars weigh on one axis of an extent (device pixels, from aFrom to aTo):
    // its length in CSS pixels when it reaches beyond aRoom, the room the layout had, else 0.
    // Content that fits its room follows the room when a bar narrows it, so it asks for no bar
    // across; the document's size, which never falls below the viewport, would ask for one.
    [[nodiscard]] float LengthBeyond(float aFrom, float aTo, float aRoom) const;
    [[nodiscard]] int32_t DocWidth() const { return FDocWidth; }
    [[nodiscard]] int32_t DocHeight() const { return FDocHeight; }

private:
    float FPPIRatio = 1;
    int32_t FDeviceWidth = 0;
    int32_t FDeviceHeight = 0;
    float FCssWidth = 0;
    float FCssHeight = 0;
    int32_t FDocWidth = 0;
    int32_t FDocHeight = 0;
};
