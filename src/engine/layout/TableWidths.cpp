/*
 * Settles how wide a table is and makes its columns add up to that width, for automatic,
 * percentage and fixed layout. The functions keep no state between calls: they read the box and
 * change the columns through the operations of the array. The width is decided first, and the
 * columns' room is that width less H. The automatic and fixed paths then adjust the columns and
 * sum them again until the sum matches the room within the tolerance or the rounds run out.
 */
#include "engine/layout/TableWidths.h"

#include <algorithm>
#include <cmath>

using namespace TableLength;

namespace {

// The distribution primitives reach their target in one or two rounds; a bound keeps a rounding
// surprise from spinning the engine thread.
constexpr int32_t MaxRounds = 16;

} // namespace

// The minimum is applied after the maximum and so wins over it: a width of 200 with maximum 100
// and minimum 150 gives 150.
float TTableWidths::Limited(float aWidth, const TTableWidthBox& aBox) {
    if (aBox.MaxWidth != NotSet && Greater(aWidth, aBox.MaxWidth))
        aWidth = aBox.MaxWidth;
    if (Greater(aBox.MinWidth, Eps) && Greater(aBox.MinWidth, aWidth))
        aWidth = aBox.MinWidth;
    return aWidth;
}

// An auto width is W held between the narrowest and widest the columns allow. With H 10, minimums
// of 90 and widths of 290, a W of 200 gives T 200 and leaves the columns 190.
float TTableWidths::CalculateTableWidthAndColumns(TTableArray& a, const TTableWidthBox& aBox) {
    const bool captionOnly = a.ColCount == 0 && aBox.HasCaption;
    const float wMin = std::max(captionOnly ? aBox.H : a.SumAllMinWidth() + aBox.H, aBox.CaptionMinWidth);
    const float wMax = captionOnly ? aBox.H + aBox.CaptionWidth : a.SumAllWidth() + aBox.H;
    const float w = aBox.W;
    float t = aBox.UsedWidth;
    if (aBox.WidthIsAuto) {
        if (!Greater(w, wMin))
            t = wMin;
        else if (!Greater(w, wMax))
            t = w;
        else
            t = wMax;
        t = Limited(t, aBox);
    }
    // Comes after the limits, so that a maximum width cannot push the table below what its columns
    // or caption need.
    if (Greater(wMin, t))
        t = wMin;
    if (captionOnly)
        return t;

    const int32_t na = a.CountAutoColumns();
    const int32_t ns = a.CountSpannedFixedWidthColumns();
    const int32_t nf = a.CountFixedWidthColumns();
    const float c = t - aBox.H;
    for (int32_t round = 0; round < MaxRounds; ++round) {
        float s = a.SumAllWidth();
        if (Equal(c, s))
            break;
        if (Greater(c, s)) {
            // Auto and spanned-fixed columns take the extra room first, fixed ones only when there
            // are none of those.
            if (na + ns > 0)
                a.IncAutoSpannedWidths(na + ns, s, c);
            else if (nf == 0)
                a.IncAllWidths(s, c);
            else
                a.IncFixedWidths(nf, s, c);
            continue;
        }
        const float sMin = a.SumAllMinWidth();
        if (Equal(t, wMin)) {
            a.SetToMinimum();
            continue;
        }
        if (na > 0)
            a.DecAutoWidths(na, sMin, s, c);
        // The sum is taken again before each later step, since the step before may already have
        // reached c.
        if (ns > 0 && Less(c, s = a.SumAllWidth()))
            a.DecSpannedFixedWidths(ns, sMin, s, c);
        if (nf > 0 && Less(c, s = a.SumAllWidth()))
            a.DecFixedWidths(nf, sMin, s, c);
        if (Less(c, s = a.SumAllWidth()) && !Equal(s, sMin))
            a.DecAllWidths(sMin, s, c);
    }
    return t;
}

TTableWidths::TPercentWidth TTableWidths::CalculatePercentTableWidth(TTableArray& a,
                                                                     const TTableWidthBox& aBox) {
    TPercentWidth result;
    float p = a.SumPercValue();
    if (Zero(p))
        return result;
    result.Applied = true;
    if (Greater(p, 100)) {
        a.FixPercValues();
        p = a.SumPercValue();
    }
    const int32_t f = a.CountPercWidthColumns();
    const int32_t z = a.CountZeroPercWidthColumns();
    // With no column of a positive percentage the widest implied width is none.
    const float implied = std::max(a.GetMaxCalculatedWidth(), 0.0f);
    float r = 0;
    bool scaled = false;
    // Some column has no positive percentage and must fit in what the others leave: percentages of
    // 60 beside columns 200 wide need 200 * 100 / 40 = 500. At 100 nothing is left, so W is taken
    // and the division avoided.
    if (f - z < a.ColCount) {
        if (!Less(p, 100))
            r = aBox.W;
        else
            r = aBox.H + std::max(implied, std::round(a.SumNonPercWidth() * 100 / (100 - p)));
        result.SetsWidth = true;
    } else {
        r = aBox.H + implied;
        scaled = Less(p, 100);
    }
    r = Limited(std::min(r, aBox.W), aBox);
    float avail = r - aBox.H;
    // Percentages that cover all columns but stay below 100 are scaled to fill the width: two
    // columns of 25 in 300 are computed from 600 and get 150 each.
    if (scaled)
        avail = avail * 100 / p;
    a.CalculateFixedPercWidths(avail);
    a.KeepMinimumWidths();
    result.Width = r;
    return result;
}

void TTableWidths::ClipColumnPercentages(TTableArray& a, float aContentWidth) {
    if (!Greater(a.SumPercValue(), 100))
        return;
    a.FixPercValues();
    a.CalculateFixedPercWidths(aContentWidth);
    a.KeepMinimumWidths();
}

// Leaves the columns as they are. A percentage width takes the widest width without applying the
// limits.
float TTableWidths::SetTableWidthFromColumns(const TTableArray& a, const TTableWidthBox& aBox,
                                             bool aWidthIsPercentage) {
    const float wMin = a.SumAllMinWidth() + aBox.H;
    const float wMax = a.SumAllWidth() + aBox.H;
    float used = aBox.UsedWidth;
    if (aBox.WidthIsAuto)
        used = Limited(wMax, aBox);
    else if (aWidthIsPercentage)
        used = wMax;
    if (Greater(wMin, used))
        used = wMin;
    return used;
}

float TTableWidths::DistributeFixedColumnWidths(TTableArray& a, float aUsedWidth, float aH) {
    const int32_t na = a.CountAutoColumns();
    const int32_t nf = a.CountFixedWidthColumns();
    float c = aUsedWidth - aH;
    for (int32_t round = 0; round < MaxRounds; ++round) {
        const float s = a.SumAllWidth();
        if (Equal(s, c))
            break;
        if (Greater(s, c)) {
            const float fixed = a.SumFixedWidth();
            // With fixed columns of 300, c 250 and H 10 the used width becomes 310; c moves too,
            // so the next round finds the sums equal and stops.
            if (!Greater(c, fixed)) {
                // Too narrow for its fixed columns: the table grows and the others get nothing.
                aUsedWidth = fixed + aH;
                a.FL_SetNonFixedColsToZero();
                c = fixed;
            } else {
                a.FL_DecNonFixedWidths(a.ColCount - nf, s, c);
            }
        } else if (na == 0) {
            a.FL_IncAllWidths(s, c);
        } else {
            a.FL_IncAutoWidths(na, c);
        }
    }
    return aUsedWidth;
}
