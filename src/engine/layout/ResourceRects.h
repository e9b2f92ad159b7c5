#pragma once

#include <cstdint>
#include <vector>

#include "engine/dom/NodeRecords.h"

class TNode;
class TNodeExt;
class TImageResource;

// Where a document shows one image: the union of the clip rectangles (the border box grown by 3
// pixels on every side) of the laid-out elements that show it as their content, their background
// or their list marker. When the image's picture changes the document repaints that area only.
// Engine thread, on the final coordinates of the last layout.
class TResourceRects {
public:
    // The rectangle that covers nothing; every union replaces it.
    static constexpr TIntRect None {0, 0, -1, -1};
    [[nodiscard]] static bool IsNone(const TIntRect& aRect) { return aRect.Right < aRect.Left; }
    // Everything the page may paint: where a root or body background shows.
    static constexpr TIntRect Canvas {-(1 << 28), -(1 << 28), 1 << 28, 1 << 28};

    // Grows aRect by aNode's clip rectangle when aImage is the image aImageID.
    static void UnionResourceRect(const TNodeExt& aNode, const TImageResource* aImage, uint32_t aImageID,
                                  TIntRect& aRect);
    // The area of aRoot, its following siblings and all their descendants that shows the image
    // aImageID; None when nothing shown shows it.
    [[nodiscard]] static TIntRect GetMaxResourceRect(TNode& aRoot, uint32_t aImageID);
    // The union of the areas of several images.
    [[nodiscard]] static TIntRect GetMaxResourceRect(TNode& aRoot, const std::vector<uint32_t>& aImageIDs);
};
