#include "engine/layout/TextSelection.h"

#include <algorithm>
#include <cmath>

#include "engine/css/DeviceRounding.h"
#include "engine/dom/SelectionParams.h"
#include "engine/dom/Style.h"
#include "engine/dom/TextInfo.h"
#include "engine/parser/TextNode.h"

TIntRect TTextSelection::TextArea(const TTextNode& aNode) const {
    const TNodeLayout& box = aNode.LayoutValues();
    const float upper = box.TextInfo != nullptr ? box.TextInfo->UpperExternalLeading : 0;
    TIntRect area;
    area.Left = box.FinalCoords.left;
    area.Top = box.FinalCoords.top + DeviceRound((box.HalfLeading + upper) * FPPIRatio);
    area.Right = area.Left + DeviceRound(box.width * FPPIRatio) - 1;
    area.Bottom = box.FinalCoords.top + DeviceRound(box.height * FPPIRatio) - 1;
    return area;
}

int32_t TTextSelection::CharIndexAtX(const TTextNode& aNode, int32_t aX, bool aStart) const {
    const QString& text = aNode.FTextString;
    const auto length = static_cast<int32_t>(text.size());
    const TTextInfo* info = aNode.LayoutValues().TextInfo;
    if (length == 0 || info == nullptr)
        return 0;
    const auto width = [&](int32_t aCount) { return aCount <= 0 ? 0 : FPrefixWidth(text.left(aCount)); };
    // From the estimate one character at a time to the character k whose span holds aX.
    const float average = info->AvgCharWidth * FPPIRatio;
    int32_t n = average > 0 ? static_cast<int32_t>(static_cast<float>(aX) / average) : 1;
    n = std::clamp(n, 1, length);
    int32_t w = width(n);
    if (w <= aX) {
        while (w <= aX && n < length)
            w = width(++n);
        if (w <= aX)
            return length; // beyond the text
    } else {
        while (n > 1 && width(n - 1) > aX)
            --n;
        w = width(n);
    }
    const int32_t before = width(n - 1);
    if (aX < before)
        return 1; // left of the first character
    const bool leftHalf = aX - before <= (w - before) / 2;
    const int32_t result = aStart ? (leftHalf ? n : n + 1) : (leftHalf ? n - 1 : n);
    return result >= 1 && result <= length ? result : 0;
}

bool TTextSelection::SelectFromX(TTextNode& aNode, int32_t aX) const {
    const int32_t start = CharIndexAtX(aNode, aX, true);
    if (start == 0)
        return false;
    aNode.FSelStart = start;
    aNode.FSelEnd = static_cast<int32_t>(aNode.FTextString.size());
    return true;
}

bool TTextSelection::SelectToX(TTextNode& aNode, int32_t aX) const {
    const int32_t end = CharIndexAtX(aNode, aX, false);
    if (end == 0)
        return false;
    aNode.FSelStart = 1;
    aNode.FSelEnd = end;
    return true;
}

bool TTextSelection::SelectBetween(TTextNode& aNode, int32_t aX1, int32_t aX2) const {
    if (aX1 >= aX2)
        return false;
    const int32_t start = CharIndexAtX(aNode, aX1, true);
    const int32_t end = CharIndexAtX(aNode, aX2, false);
    if (start == 0 || end == 0 || end < start)
        return false;
    aNode.FSelStart = start;
    aNode.FSelEnd = end;
    return true;
}

bool TTextSelection::SetSelection(TTextNode& aNode, const TSetSelectionParams& aParams) const {
    aNode.InitializeSelection();
    if (aNode.IsIgnored() || !aNode.Style()->Co_IsVisible)
        return false;
    if (aParams.RootID != -1 && !aNode.HasParentID(aParams.RootID))
        return false;
    const TIntRect a = TextArea(aNode);
    const TIntPoint start = aParams.StartPt;
    const TIntPoint end = aParams.EndPt;
    const TIntPoint p1 = start.X <= end.X ? start : end;
    const TIntPoint p2 = start.X <= end.X ? end : start;
    const auto onLine = [&a](const TIntPoint& p) { return p.Y >= a.Top && p.Y <= a.Bottom; };
    const bool whole = (start.Y <= a.Top && end.Y >= a.Bottom) ||
                       (onLine(start) && start.X <= a.Left && end.Y >= a.Bottom) ||
                       (onLine(end) && end.X >= a.Right && start.Y <= a.Top) ||
                       (onLine(start) && onLine(end) && p1.X <= a.Left && p2.X >= a.Right);
    if (whole) {
        if (aNode.FTextString.isEmpty())
            return false;
        aNode.FSelStart = 1;
        aNode.FSelEnd = static_cast<int32_t>(aNode.FTextString.size());
        return true;
    }
    if (onLine(start) && start.X <= a.Right && end.Y >= a.Bottom)
        return SelectFromX(aNode, start.X - a.Left);
    if (onLine(end) && end.X >= a.Left && start.Y <= a.Top)
        return SelectToX(aNode, end.X - a.Left);
    if (onLine(start) && onLine(end)) {
        if (p2.X < a.Left || p1.X > a.Right)
            return false;
        if (p1.X <= a.Left)
            return SelectToX(aNode, p2.X - a.Left);
        if (p2.X >= a.Right)
            return SelectFromX(aNode, p1.X - a.Left);
        return SelectBetween(aNode, p1.X - a.Left, p2.X - a.Left);
    }
    return false;
}
