#pragma once

#include <memory>

#include <QColor>
#include <QImage>

#include "platform/gui/CanvasTypes.h"
#include "ui/Colors.h"

class QLineEdit;
class QPainter;
class QSize;
namespace plat {
class TCanvas;
}

// What the address and search edits paint alike: the frame, the highlight of a hot picture and the
// pictures fitted into their areas, all on one image of the frame's size that is then copied to
// the screen at once; and the colours of the inner edit. Rectangles include their right and bottom
// edges.
class TEditFramePainter {
public:
    struct TState {
        bool Themed = false; // the edit tries themes and the style is themed
        bool Focused = false;
        bool Hot = false;
        bool Disabled = false;
    };

    // Starts the image: aBkgColor, then the style's edit border in the state disabled, else
    // focused, else hot, else normal; unthemed, the classic sunken field edge. aHotColor fills an
    // unthemed highlight.
    TEditFramePainter(const QSize& aSize, TColor aBkgColor, const TState& aState, TColor aHotColor);
    ~TEditFramePainter();
    TEditFramePainter(const TEditFramePainter&) = delete;
    TEditFramePainter& operator=(const TEditFramePainter&) = delete;

    // For what only one edit draws.
    [[nodiscard]] plat::TCanvas& Canvas() { return *FCanvas; }
    // The highlight under the picture of aArea: one pixel larger on every side and one more to the
    // right and bottom; the style's hot button, or a rectangle with a dotted edge filled in the hot
    // colour (the canvas has no rounded rectangle, so its corners are square).
    void HotHighlight(const plat::RECT& aArea);
    // aPicture fitted and centred in aArea, over the highlight when aHot; nothing for an empty area
    // or picture.
    void PictureFitted(const QImage& aPicture, const plat::RECT& aArea, bool aHot);
    // Ends the image and draws it at (0, 0).
    void DrawTo(QPainter& aPainter);

    [[nodiscard]] static bool Usable(const QImage& aPicture);
    [[nodiscard]] static bool HasArea(const plat::RECT& aArea);
    [[nodiscard]] static QColor ToQColor(TColor aColor);
    // The inner edit's field colour.
    static void SetEditColor(QLineEdit& aEdit, TColor aColor);

private:
    QImage FImage;
    std::unique_ptr<plat::TCanvas> FCanvas;
    bool FThemed = false;
    TColor FHotColor = 0;
};
