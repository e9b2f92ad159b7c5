/*
 * Keeps a viewport's size in device and CSS pixels and derives the document's size from the drawn
 * extent. The pixel ratio has to be set before the device size, because the CSS size is computed
 * from it only then.
 */
#include "engine/document/DocumentViewport.h"

#include <algorithm>
#include <cmath>

float TDocumentViewport::RatioOf(int32_t aPixelsPerInch) {
    return aPixelsPerInch == 0 ? 1.0f : static_cast<float>(aPixelsPerInch) / 96.0f;
}

int32_t TDocumentViewport::Round(float aValue) {
    return static_cast<int32_t>(std::round(aValue));
}

void TDocumentViewport::SetDeviceSize(int32_t aWidth, int32_t aHeight) {
    FDeviceWidth = std::max(0, aWidth);
    FDeviceHeight = std::max(0, aHeight);
    FCssWidth = static_cast<float>(FDeviceWidth) / FPPIRatio;
    FCssHeight = static_cast<float>(FDeviceHeight) / FPPIRatio;
}

TIntRect TDocumentViewport::ViewPortRect() const {
    // The edges are inclusive, so a width of 800 ends at 799 and an empty viewport ends at -1.
    return {0, 0, Round(FCssWidth * FPPIRatio) - 1, Round(FCssHeight * FPPIRatio) - 1};
}

TSingleRect TDocumentViewport::Enclosure() const {
    return {0, 0, std::max(0.0f, FCssWidth), std::max(0.0f, FCssHeight)};
}

void TDocumentViewport::SetDocSize(const TSingleRect& aExtent) {
    TSingleRect extent = aExtent;
    if (extent.Left == UnsetExtent)
        extent.Left = 0;
    // An unset far side lands one before the near side, making the length 0, so the viewport's
    // size wins below.
    if (extent.Right == UnsetExtent)
        extent.Right = extent.Left - 1;
    if (extent.Top == UnsetExtent)
        extent.Top = 0;
    if (extent.Bottom == UnsetExtent)
        extent.Bottom = extent.Top - 1;
    // Parts left of or above the origin don't count: -20 to 99 measures 100, not 120.
    extent.Left = std::max(0.0f, extent.Left);
    extent.Top = std::max(0.0f, extent.Top);
    const TSingleRect box = Enclosure();
    FDocHeight = std::max(Round(box.Bottom * FPPIRatio), Round(extent.Bottom - extent.Top + 1));
    FDocWidth = std::max(Round(box.Right * FPPIRatio), Round(extent.Right - extent.Left + 1));
}

float TDocumentViewport::LengthBeyond(float aFrom, float aTo, float aRoom) const {
    if (aTo == UnsetExtent || FPPIRatio <= 0)
        return 0;
    const float from = aFrom == UnsetExtent ? 0.0f : std::max(0.0f, aFrom);
    // At ratio 1.25, edges 0 to 1249 make 1000 CSS pixels: a room of 1000 gives 0, a room of 999
    // gives 1000.
    const float length = (aTo - from + 1) / FPPIRatio;
    // Half a pixel for the rounding of the device edges.
    return length > aRoom + 0.5f ? length : 0.0f;
}
