#pragma once

class TElement;
class TNodeStyleCalculator;

// An in-line element that holds blocks (a SECTION or NAV this engine does not know, a link around
// a DIV) is split around them: the blocks take part in the flow of the containing block, and the
// in-line content before, between and after them forms lines of their own. Where the element has
// margin, border or padding on one of its left and right sides at most, and its content before its
// first block and after its last shares no line with content outside it, that split gives the
// boxes it would give as a block, and the element is laid out as one, without its edges above and
// below (they move no line); its box is then the extent of its pieces, and an empty in-line box at
// its start or end holds its left or right edges, beside it where content outside shares that
// line. That box is the element's piece on its line: it paints the element's borders above and
// below and, where the element holds nothing but blocks, its background, which the block does not. Where an
// element with edges on both sides would have them alone before its first block or after its last, an empty
// in-line box holds them on a line of their own, as pieces of a split element do. Runs after the styles are
// computed and before the in-line chains are linked.
class TBlockInInline {
public:
    // Walks the subtree of aRoot, the inner elements before those holding them, so that an in-line
    // element whose only block is an in-line element made a block here is split too.
    // aCalculator styles the edge boxes it puts in.
    static void Split(TElement& aRoot, const TNodeStyleCalculator& aCalculator);
};
