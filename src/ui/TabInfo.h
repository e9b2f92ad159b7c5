#pragma once

#include <cstdint>

#include "ui/Colors.h"

// The tab header's record of one tab: whose tab it is, where it stands and how it looks.
class TTabInfo {
public:
    TTabInfo(int32_t aPageID, int32_t aPageIndex, bool aTabVisible)
        : FPageID(aPageID), FPageIndex(aPageIndex), FTabVisible(aTabVisible) {}

    [[nodiscard]] int32_t PageID() const { return FPageID; }
    // The tab's place along the strip; the smallest integer while it is hidden.
    [[nodiscard]] int32_t PageIndex() const { return FPageIndex; }
    void SetPageIndex(int32_t aValue) { FPageIndex = aValue; }
    // clNone: the strip's colours.
    [[nodiscard]] TColor Color() const { return FColor; }
    void SetColor(TColor aValue) { FColor = aValue; }
    [[nodiscard]] bool TabVisible() const { return FTabVisible; }
    void SetTabVisible(bool aValue) { FTabVisible = aValue; }
    [[nodiscard]] bool Highlighted() const { return FHighlighted; }
    void SetHighlighted(bool aValue) { FHighlighted = aValue; }

private:
    int32_t FPageID;
    int32_t FPageIndex;
    TColor FColor = clNone;
    bool FTabVisible;
    bool FHighlighted = false;
};
