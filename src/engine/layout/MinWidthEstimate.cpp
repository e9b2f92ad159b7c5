/*
 * Folds the children of in-line content, one Add after another, into the width of the widest run
 * that cannot be broken. FCur is the run still open and FResult the widest met so far, while flags
 * left by one child decide whether the next joins the run or starts afresh. A fold built for an
 * in-line element also gathers a summary, which ElementSummary completes so that the parent's fold
 * can take the element as one child. The table estimate stands apart and works from column sums.
 */
#include "engine/layout/MinWidthEstimate.h"

#include <algorithm>

#include "engine/layout/TableRecords.h"

using namespace TableLength;

TMinWidthFold::TMinWidthFold(float aLeftExtras, bool aPrevNoBreakSpace, bool aPrevJoinedAtomic)
    : FInElement(true), FCur(aLeftExtras), FPrevNoBreakSpace(aPrevNoBreakSpace),
      FPrevJoinedAtomic(aPrevJoinedAtomic) {
    // Until a later piece proves wider, the first piece is the widest; Add can only clear this
    // flag, not set it again.
    FSummary.MaxIsFirst = true;
}

// Adds a child's pieces to the run: its widest piece alone when that is at least the run with its
// first piece joined, else the joined run.
void TMinWidthFold::Join(const TMinWidthSummary& s, bool& aJoined) {
    // The widest piece is the one that touches the run, so it has no rival inside the child to be
    // compared with.
    if (s.MaxIsFirst) {
        FCur += s.MaxWidth;
        return;
    }
    const float joined = FCur + s.FirstWidth;
    // With a run of 30 and a first piece of 20, the joined run is 50: a widest piece of 60
    // replaces it, one of 40 loses to it. Only in the second case is aJoined set, which tells Add
    // to go on from the child's last piece.
    if (!Less(s.MaxWidth, joined)) {
        FCur = s.MaxWidth;
    } else {
        FCur = joined;
        aJoined = true;
    }
}

void TMinWidthFold::Add(const TMinWidthChild& c) {
    using K = TMinWidthChildKind;
    // Inside an element such a child leaves no trace, not even in FChildren, so the child after it
    // can still supply the summary's opening flags.
    if (c.Kind == K::Positioned && FInElement)
        return;
    const TMinWidthSummary& s = c.Summary;
    const bool prevEndBreak = FPrevEndBreak;
    bool joined = false;
    bool noBreakSpace = false;
    bool endBreak = s.LastBreakChar;
    bool widestIsLast = s.MaxIsLast;
    float lastWidth = s.LastWidth;
    bool hasBreak = s.HasBreakChar;
    bool widestIsFirst = s.MaxIsFirst;
    float firstWidth = s.FirstWidth;
    bool firstBreak = s.FirstBreakChar;
    bool startsAtomic = false;
    bool endsRun = false;
    switch (c.Kind) {
    case K::Text:
        // Without a usable break the whole text lengthens the run. A break at its start, or at the
        // end of the child before, cuts it off from the run instead.
        if (c.Nowrap || !s.HasBreakChar)
            FCur += s.MaxWidth;
        else if (s.FirstBreakChar || prevEndBreak)
            FCur = s.MaxWidth;
        else if (!s.MaxIsFirst) {
            const float j = FCur + s.FirstWidth;
            if (!Less(s.MaxWidth, j)) {
                FCur = s.MaxWidth;
            } else {
                FCur = j;
                joined = true;
            }
        } else
            FCur += s.MaxWidth;
        break;
    case K::EntityReference:
        noBreakSpace = s.NoBreakSpace;
        if (c.Nowrap || (!s.HasBreakChar && !noBreakSpace)) {
            FCur += s.MaxWidth;
        } else if ((!s.FirstBreakChar && !prevEndBreak) || (FPrevJoinedAtomic && noBreakSpace)) {
            // A wrapping inline-block ends with a break, which set FCur to 0, but the no-break
            // space takes that break away. FPrevCur still holds the run with the box in it: a box
            // of 50 and a space of 4 give 54.
            if (FPrevJoinedAtomic && noBreakSpace)
                FCur = FPrevCur;
            Join(s, joined);
        } else {
            FCur = s.MaxWidth;
        }
        break;
    case K::InlineElement:
        noBreakSpace = s.EndsWithNoBreakSpace;
        startsAtomic = s.StartsWithAtomic;
        if (c.Nowrap || (!s.HasBreakChar && !s.NoBreakSpace)) {
            FCur += s.MaxWidth;
        } else if ((!s.FirstBreakChar && !prevEndBreak) || (FPrevNoBreakSpace && s.StartsWithAtomic) ||
                   (FPrevJoinedAtomic && s.NoBreakSpace)) {
            // The same recovery as for a reference, here for an element whose content begins with
            // the no-break space.
            if (FPrevJoinedAtomic && s.NoBreakSpace)
                FCur = FPrevCur;
            Join(s, joined);
        } else {
            FCur = s.MaxWidth;
        }
        break;
    case K::Block:
    case K::InlineBlock:
    case K::LineBreak: {
        // A line break has no width of its own; the run before it was already counted in FResult
        // when its last child was added.
        const float w = c.Kind == K::LineBreak ? 0 : c.Width;
        const bool breaks = c.Kind != K::InlineBlock;
        if (breaks || prevEndBreak)
            FCur = w;
        else
            FCur = c.Nowrap || FPrevNoBreakSpace ? FCur + w : w;
        joined = !breaks;
        startsAtomic = !breaks;
        endsRun = breaks;
        firstWidth = lastWidth = w;
        widestIsFirst = widestIsLast = true;
        // In wrapping content an inline-block offers a break after it, so the run is closed below;
        // under nowrap it offers none and the run goes on.
        endBreak = firstBreak = hasBreak = breaks || !c.Nowrap;
        break;
    }
    case K::Positioned:
        // Measured only; the run goes on with the flags of the child before it.
        FResult = std::max(FResult, FCur);
        FPrevCur = FCur;
        if (c.BlockLevel)
            FCur = 0;
        return;
    }

    // The running flags change only after the switch, which still needs those of the child before.
    FPrevEndBreak = endBreak;
    FPrevNoBreakSpace = noBreakSpace;
    // An inline-block is an atomic box in the run even right after a break: a no-break space after
    // it joins the next word to it.
    FPrevJoinedAtomic = c.Kind == K::InlineBlock || (c.Kind == K::InlineElement && s.EndsWithJoinedAtomic);
    // The maximum has to be taken here, while FCur is the widest run this child produced; the end
    // of the method cuts it down to what stays open.
    const bool raised = Greater(FCur, FResult);
    if (raised)
        FResult = FCur;
    FPrevCur = FCur;

    if (FInElement) {
        // How the element opens is settled by its first counted child alone.
        if (FChildren == 0) {
            FSummary.FirstBreakChar = firstBreak;
            FSummary.NoBreakSpace = c.Kind == K::EntityReference ? noBreakSpace : s.NoBreakSpace;
            FSummary.StartsWithAtomic = startsAtomic;
        }
        if (raised) {
            // The first piece closed before this maximum: earlier, or inside this child before
            // its widest piece.
            if (FFirstClosed || (hasBreak && !widestIsFirst) || FSummary.MaxIsLast)
                FSummary.MaxIsFirst = false;
            if (widestIsLast)
                FSummary.MaxIsLast = true;
        }
        if (!FFirstClosed) {
            // The first piece grows with the run until a child brings a break: children of 20 and
            // 15 without one make it 35. FFirstClosed is set only now because the test above asks
            // about earlier children.
            FSummary.FirstWidth = !hasBreak || widestIsFirst ? FCur : firstWidth;
            FFirstClosed = hasBreak;
        }
        FSummary.HasBreakChar = FSummary.HasBreakChar || hasBreak;
        FSummary.LastBreakChar = endBreak;
        ++FChildren;
    }

    // Keeps just the part the next child can join. A run of 30 meeting text with pieces 20, 40 and
    // 10 counts as 50 above, then goes on from 10. Under nowrap nothing is cut off, except after a
    // block or line break.
    if (endsRun || (!c.Nowrap && endBreak))
        FCur = 0;
    else if (!c.Nowrap && (joined || !widestIsLast))
        FCur = lastWidth;
}

// Works on a copy, so the fold itself stays unchanged. The right extras belong after the last
// piece and widen the maximum only when that piece is the widest: 40 with extras of 5 becomes 45,
// otherwise it stays 40.
TMinWidthSummary TMinWidthFold::ElementSummary(float aRightExtras) const {
    TMinWidthSummary s = FSummary;
    s.MaxWidth = FResult;
    s.LastWidth = FCur + aRightExtras;
    if (s.MaxIsLast)
        s.MaxWidth += aRightExtras;
    if (s.MaxIsFirst)
        s.FirstWidth += aRightExtras;
    s.EndsWithNoBreakSpace = FPrevNoBreakSpace;
    s.EndsWithJoinedAtomic = FPrevJoinedAtomic;
    return s;
}

float TableEstimatedMinWidth(const TTableArray& aColumns, bool aFixedLayout, bool aWidthCounts,
                             float aUsedWithMargins, float aX) {
    // A fixed layout takes the used width into account whatever aWidthCounts says.
    if (aFixedLayout)
        return std::max(aUsedWithMargins, aColumns.SumFixedWidth() + aX);
    // Minimum widths of 180 with an aX of 20 give 200; a used width of 300 raises that to 300 only
    // if it counts, and one of 150 never lowers it.
    const float columns = aColumns.SumAllMinWidth() + aX;
    return aWidthCounts ? std::max(aUsedWithMargins, columns) : columns;
}
