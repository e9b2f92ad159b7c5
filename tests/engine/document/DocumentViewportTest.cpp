/*
 * Checks how device pixels become CSS pixels, and how the drawn extent and the device size
 * together give the document's size. Each case builds its own viewport, so nothing carries over
 * from the case before.
 */
#include <gtest/gtest.h>

#include "engine/document/DocumentViewport.h"

namespace {

TEST(DocumentViewport, PixelRatioAndSizes) {
    struct TCase {
        int32_t PPI;
        int32_t Width;
        int32_t Height;
        float Ratio;
        float CssWidth;
        int32_t Right; // of the inclusive device rectangle
    };
    // The CSS width keeps its fraction: 301 device pixels at 192 per inch are 301 / 2.0 = 150.5. A
    // density of 0 gives the same ratio as 96.
    for (const TCase& c :
         {TCase {96, 800, 600, 1.0f, 800.0f, 799}, TCase {0, 800, 600, 1.0f, 800.0f, 799},
          TCase {144, 300, 150, 1.5f, 200.0f, 299}, TCase {192, 301, 100, 2.0f, 150.5f, 300}}) {
        TDocumentViewport viewport;
        viewport.SetPixelsPerInch(c.PPI);
        viewport.SetDeviceSize(c.Width, c.Height);
        EXPECT_FLOAT_EQ(viewport.PPIRatio(), c.Ratio) << c.PPI;
        EXPECT_FLOAT_EQ(viewport.CssWidth(), c.CssWidth) << c.PPI;
        EXPECT_EQ(viewport.ViewPortRect().Right, c.Right) << c.PPI;
        EXPECT_EQ(viewport.ViewPortRect().Bottom, c.Height - 1) << c.PPI;
    }
}

// The document is never smaller than what it shows, and grows with what it draws.
TEST(DocumentViewport, DocumentSize) {
    constexpr float U = TDocumentViewport::UnsetExtent;
    struct TCase {
        TSingleRect Extent;
        int32_t Width;
        int32_t Height;
    };
    // Edges are inclusive and sizes count from 0, so -20 to 419 is 420 wide, not 440. An unset or
    // smaller extent leaves the device's 400 by 300.
    for (const TCase& c : {TCase {{U, U, U, U}, 400, 300}, TCase {{0, 0, 99, 99}, 400, 300},
                           TCase {{0, 0, 499, 1999}, 500, 2000}, TCase {{-20, -5, 419, 2999}, 420, 3000}}) {
        TDocumentViewport viewport;
        viewport.SetDeviceSize(400, 300);
        viewport.SetDocSize(c.Extent);
        EXPECT_EQ(viewport.DocWidth(), c.Width) << c.Extent.Right;
        EXPECT_EQ(viewport.DocHeight(), c.Height) << c.Extent.Bottom;
    }
}

} // namespace
