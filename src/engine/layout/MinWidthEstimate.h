#pragma once

#include <cstdint>

class TTableArray;

// What the estimation of in-line content knows of one child: the widths of its unbreakable
// pieces and where it may break. Text nodes measure theirs; an in-line element's comes from the
// fold over its own children.
struct TMinWidthSummary {
    float FirstWidth = 0;
    float MaxWidth = 0;
    float LastWidth = 0;
    bool MaxIsFirst = false;
    bool MaxIsLast = false;
    bool HasBreakChar = false;
    bool FirstBreakChar = false;
    bool LastBreakChar = false;
    // An in-line element's content begins with an inline-block that joined the run before it.
    bool StartsWithAtomic = false;
    // Entity references: the reference is a no-break space. In-line elements: the content begins
    // with one.
    bool NoBreakSpace = false;
    // In-line elements: the running flags their last child left, passed on to the next child.
    bool EndsWithNoBreakSpace = false;
    bool EndsWithJoinedAtomic = false;
};

enum class TMinWidthChildKind : uint8_t {
    Text,
    EntityReference,
    InlineElement,
    Block,
    InlineBlock,
    LineBreak,  // BR and WBR
    Positioned, // absolutely or fixed positioned: measured, but adds nothing to the run
};

struct TMinWidthChild {
    TMinWidthChildKind Kind = TMinWidthChildKind::Text;
    bool Nowrap = false;
    // Text, references and in-line elements.
    TMinWidthSummary Summary;
    // Blocks, inline-blocks and positioned boxes: their own estimated minimum width.
    float Width = 0;
    // A positioned box that is block-level ends the run.
    bool BlockLevel = false;
};

// The narrowest width in-line content can take without overflowing: the widest run of pieces
// that cannot be broken, where a run joins pieces across child boundaries that have no break
// opportunity between them.
class TMinWidthFold {
public:
    TMinWidthFold() = default;
    // The fold over an in-line element's children: the run starts at the element's left extras,
    // and the running flags come in from the children before the element.
    TMinWidthFold(float aLeftExtras, bool aPrevNoBreakSpace, bool aPrevJoinedAtomic);

    void Add(const TMinWidthChild& aChild);
    // The widest run met.
    [[nodiscard]] float Result() const { return FResult; }
    // The running flags the last child left: an in-line element's fold starts from them.
    [[nodiscard]] bool PrevNoBreakSpace() const { return FPrevNoBreakSpace; }
    [[nodiscard]] bool PrevJoinedAtomic() const { return FPrevJoinedAtomic; }
    // An in-line element's summary, its right extras added.
    [[nodiscard]] TMinWidthSummary ElementSummary(float aRightExtras) const;

private:
    void Join(const TMinWidthSummary& s, bool& aJoined);

    bool FInElement = false;
    float FCur = 0;
    float FResult = 0;
    float FPrevCur = 0;
    bool FPrevEndBreak = false;
    bool FPrevNoBreakSpace = false;
    bool FPrevJoinedAtomic = false;
    // In-line element summary.
    int32_t FChildren = 0;
    TMinWidthSummary FSummary;
    bool FFirstClosed = false;
};

// A table's estimated minimum margin-box width from its gathered columns. X is the table's
// horizontal extras with the spacing between columns; aUsedWithMargins its used width plus its
// margins, which counts unless the width is auto, shrink-to-fit or a percentage.
[[nodiscard]] float TableEstimatedMinWidth(const TTableArray& aColumns, bool aFixedLayout, bool aWidthCounts,
                                           float aUsedWithMargins, float aX);
