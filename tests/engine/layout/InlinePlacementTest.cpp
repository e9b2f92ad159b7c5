// In-line placement: line tops below content and floats, room left on a line, unbreakable run
// widths and break positions, centred and right-aligned lines.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "CascadeFixture.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/TextInfo.h"
#include "engine/dom/Style.h"
#include "engine/layout/InlinePlacement.h"
#include "engine/layout/PrevNodeSet.h"
#include "engine/parser/Element.h"
#include "engine/parser/TextNode.h"

using namespace Qt::StringLiterals;

namespace {

// Codes written to Computed.white_space and passed to BreakPosition. In the position table below,
// Normal breaks after a space, a return or an ideograph, Pre after a return but not after a space,
// and Nowrap not at the space.
constexpr uint8_t Normal = 1;
constexpr uint8_t Pre = 2;
constexpr uint8_t Nowrap = 3;

struct TBreakCase {
    char16_t Char;
    bool Breaks;
};

TEST(InlinePlacement, BreakCharactersAndPositions) {
    // The pairs 0x9FCF/0x9FD0 and 0xD7FF/0xD800 sit on either side of a range end, so a limit that
    // is off by one fails here. The second pair ends just where the UTF-16 surrogates begin.
    const TBreakCase chars[] = {{0x4E00, true},  {0x9FCF, true}, {0x9FD0, false}, {0x00E9, false},
                                {0x2014, false}, {0x0E01, true}, {0xAC00, true},  {0xD7FF, true},
                                {0xD800, false}, {0x3042, true}, {0xF900, true},  {u'a', false}};
    // The code unit is printed as an int, so that a failing entry can be found by its number even
    // where the character has no glyph.
    for (const TBreakCase& c : chars)
        EXPECT_EQ(TInlinePlacement::BreaksAfter(c.Char), c.Breaks) << static_cast<int>(c.Char);

    struct TPositionCase {
        const char16_t* Text;
        uint8_t WhiteSpace;
        // Count of characters up to and including the one that allows the break, which is where
        // the next line's text would begin; 0 means no break was found.
        int32_t Position;
    };
    const TPositionCase positions[] = {
        {u"ab cd", Normal, 3},   {u" ab", Normal, 1},      {u"abc", Normal, 0},
        {u"ab\rc d", Normal, 3}, {u"ab cd", Pre, 0},       {u"ab\rcd", Pre, 3},
        {u"ab cd", Nowrap, 0},   {u"a\u4E00b", Normal, 2}, {u"caf\u00E9 x", Normal, 5},
    };
    for (const TPositionCase& c : positions)
        EXPECT_EQ(TInlinePlacement::BreakPosition(QString::fromUtf16(c.Text), c.WhiteSpace), c.Position)
            << QString::fromUtf16(c.Text).toStdString();
}

// A chain of in-line nodes made by hand: a start span, then text runs and inline-blocks. Every
// following node has ParentLeftWidth 1 and ParentRightWidth 2, every text run a partial width of 10.
class RunChain {
public:
    // The start node is the one handed to GetNoBreakRunWidth. It is also the first FLast, so the
    // first node added gets it as predecessor and the measured run begins right after it.
    RunChain(uint8_t aStartWhiteSpace) {
        FStart = std::make_unique<TElement>(nullptr, u"span"_s, HtmlTag::SPAN);
        StyleInfoOf(*FStart).Computed.white_space = aStartWhiteSpace;
        FLast = FStart.get();
    }
    // The width does not depend on the text: the text decides where a break lies, the fixed 10
    // what is added. A run left at a break adds 10 + 1 = 11, a run passed through whole adds 10 +
    // 1 + 2 = 13.
    TTextNode& Text(const char16_t* aText, uint8_t aWhiteSpace, bool aLastInlineSpace = false) {
        auto node = std::make_unique<TTextNode>(nullptr, QString::fromUtf16(aText));
        StyleInfoOf(*node).Computed.white_space = aWhiteSpace;
        node->FPreCalcPartialWidth = 10;
        node->FLastInlineSpace = aLastInlineSpace;
        // The reference is taken before the pointer is moved away. It stays valid as the chain
        // grows, because the vector moves its unique_ptrs and not the nodes they own.
        TTextNode& text = *node;
        Link(std::move(node));
        return text;
    }
    // An inline-block 30 wide with margins 2, borders 1 and paddings 3 a side.
    TElement& InlineBlock(uint8_t aWhiteSpace) {
        // The whole box is 30 + 2·2 + 2·1 + 2·3 = 42, and 45 with the parent widths 1 and 2 that
        // Link sets.
        auto node = std::make_unique<TElement>(nullptr, u"i"_s, HtmlTag::I);
        node->Style()->FCo_IsInLineBlock = true;
        TElementStyleInfo& info = StyleInfoOf(*node);
        info.Computed.white_space = aWhiteSpace;
        info.Used.width = {30, UnitCode::Px};
        info.Used.margin_left = info.Used.margin_right = {2, UnitCode::Px};
        info.Computed.border_left_width = info.Computed.border_right_width = {1, UnitCode::Px};
        info.Used.padding_left = info.Used.padding_right = {3, UnitCode::Px};
        TElement& element = *node;
        Link(std::move(node));
        return element;
    }
    // Neither inline-block nor text: the kind of node that ends the run.
    TElement& InLine() {
        auto node = std::make_unique<TElement>(nullptr, u"b"_s, HtmlTag::B);
        TElement& element = *node;
        Link(std::move(node));
        return element;
    }
    [[nodiscard]] TElement& Start() const { return *FStart; }

private:
    // Takes ownership and ties the node in both directions. The links are raw pointers, so the
    // chain must outlive their use.
    void Link(std::unique_ptr<TNodeExt> aNode) {
        aNode->Layout().ParentLeftWidth = 1;
        aNode->Layout().ParentRightWidth = 2;
        aNode->Layout().FPrevInLinePosSibling = FLast;
        FLast->Layout().FNextInLinePosSibling = aNode.get();
        // FLast must be advanced after the previous node has been linked and before the move
        // below, which leaves aNode null.
        FLast = aNode.get();
        FNodes.push_back(std::move(aNode));
    }
    std::unique_ptr<TElement> FStart;
    TNodeExt* FLast = nullptr;
    std::vector<std::unique_ptr<TNodeExt>> FNodes;
};

// Each case gives the width that must stay together after the start node, and whether a wrap is
// possible where the run ends. The start node's own width is not part of the result.
TEST(InlinePlacement, NoBreakRunWidths) {
    struct TCase {
        const char* Name;
        std::function<void(RunChain&)> Build;
        uint8_t StartWhiteSpace;
        float Width;
        bool CanWrap;
    };
    const TCase cases[] = {
        {"a leading space stops at once", [](RunChain& c) { c.Text(u" next", Normal); }, Normal, 0, false},
        {"nowrap adds its whole run and goes on",
         [](RunChain& c) {
             // The space inside the nowrap run offers no break, so all of it counts: 13. The next
             // run counts up to its space: 11, in all 24.
             c.Text(u"ab cd", Nowrap);
             c.Text(u"ef gh", Normal);
         },
         Normal, 13 + 11, true},
        {"a run without a break goes on",
         [](RunChain& c) {
             // The first run has no break and adds 13. The second opens with a space, so it adds
             // nothing and the wrap becomes possible there.
             c.Text(u"abc", Normal);
             c.Text(u" x", Normal);
         },
         Normal, 13, true},
        {"pre without a return goes on, cannot wrap",
         [](RunChain& c) {
             // Same widths as in the case above, but the answer is false: a preserved run without
             // a return takes away the wrap at the following space.
             c.Text(u"a b", Pre);
             c.Text(u" x", Normal);
         },
         Normal, 13, false},
        {"a droppable end space stops", [](RunChain& c) { c.Text(u"abc ", Normal, true); }, Normal, 0, false},
        {"an ideograph breaks after itself", [](RunChain& c) { c.Text(u"a\u4E00b", Normal); }, Normal, 11,
         true},
        {"an accent does not",
         [](RunChain& c) {
             // If the accented letter counted as a break, the run would end early. Instead it adds
             // 13 and the following text adds 11 up to its space.
             c.Text(u"caf\u00E9", Nowrap);
             c.Text(u"s x", Normal);
         },
         Normal, 13 + 11, true},
        {"inline-block adds its whole box",
         [](RunChain& c) {
             // The box adds 45 and the text up to its space 11, in all 56. The nowrap box offers
             // no break on either side, so the two stay together.
             c.InlineBlock(Nowrap);
             c.Text(u"ab c", Normal);
         },
         Normal, (30 + 4 + 2 + 6 + 3) + 11, true},
        {"inline-block after a node that does not wrap",
         [](RunChain& c) {
             // Paired with the next case, which differs in the start's white space alone: both
             // give 0 and true, so here the box's own value decides.
             c.InlineBlock(Normal);
             c.Text(u"ab c", Normal);
         },
         Nowrap, 0, true},
        {"an inline-block that wraps offers a break before itself",
         [](RunChain& c) {
             // The break lies in front of the box, so neither the box's 45 nor the following text
             // is added.
             c.InlineBlock(Normal);
             c.Text(u"ab c", Normal);
         },
         Normal, 0, true},
        {"a nowrap inline-block, then one that wraps",
         [](RunChain& c) {
             // The first box adds its 45; the second ends the run before itself and adds nothing.
             c.InlineBlock(Nowrap);
             c.InlineBlock(Normal);
         },
         Normal, 30 + 4 + 2 + 6 + 3, true},
        {"text glued to an inline-block that wraps",
         [](RunChain& c) {
             // The text has no break of its own and adds 13, then the box supplies the break in
             // front of it.
             c.Text(u"ab", Normal);
             c.InlineBlock(Normal);
         },
         Normal, 13, true},
        {"another in-line element stops",
         [](RunChain& c) {
             // The walk ends at the element before reaching the text, so the width is 0. Unlike at
             // a wrapping inline-block, the answer is false.
             c.InLine();
             c.Text(u"abc", Normal);
         },
         Normal, 0, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        RunChain chain(c.StartWhiteSpace);
        c.Build(chain);
        // Starts at a value no case expects, so the cases of width 0 show that the call writes its
        // result even when nothing is added.
        float width = -1;
        EXPECT_EQ(TInlinePlacement::GetNoBreakRunWidth(chain.Start(), width), c.CanWrap);
        EXPECT_FLOAT_EQ(width, c.Width);
    }
}

// Line metrics of a font reaching aAbove above the baseline and aBelow below it, leading included.
void SetLineMetrics(TNodeExt& aNode, float aAbove, float aBelow) {
    TNodeLayout& box = aNode.Layout();
    // The leading is one pixel on each side and is part of the reach. For 13 above and 5 below:
    // ascent 12, descent 4, height 18.
    box.LineBoxHeight = aAbove + aBelow;
    box.LineBoxUpperExtLeading = 1;
    box.LineBoxAscent = aAbove - 1;
    box.LineBoxLowerExtLeading = 1;
    box.LineBoxDescent = aBelow - 1;
}

// An atomic in-line box at aTop whose baseline lies aBaselineOffset below its top, in a font
// reaching 13 above and 5 below the baseline.
std::unique_ptr<TElement> Atomic(bool aImage, float aTop, float aHeight, float aBaselineOffset) {
    auto element = std::make_unique<TElement>(nullptr, u"x"_s, aImage ? HtmlTag::IMG : HtmlTag::SPAN);
    // Exactly one of the two flags is set, so the same geometry can be run as an inline-block and
    // as an image.
    element->Style()->FCo_IsInLineBlock = !aImage;
    element->Style()->Us_VOIDINLINE = aImage;
    element->Layout().top = aTop;
    element->Layout().height = aHeight;
    element->Layout().BaseLineOffset = aBaselineOffset;
    SetLineMetrics(*element, 13, 5);
    return element;
}

// A case's previous content: an atomic box 10 high at 10, alone on its line.
std::function<void(TPrevNodeSet&, std::vector<std::unique_ptr<TNodeExt>>&)>
AloneOnLine(bool aImage, float aBaselineOffset) {
    // The values are captured by copy, because the returned function runs long after this call has
    // ended.
    return [aImage, aBaselineOffset](TPrevNodeSet& aSet, std::vector<std::unique_ptr<TNodeExt>>& aNodes) {
        aNodes.push_back(Atomic(aImage, 10, 10, aBaselineOffset));
        aSet.PrevInLine = aNodes.back().get();
    };
}

// A block-level element 10..39 high with collapsing margins.
std::unique_ptr<TElement> Block(int32_t aTag, float aTop, float aHeight) {
    auto element = std::make_unique<TElement>(nullptr, u"x"_s, aTag);
    // A line break is built through the same helper but is not a block node, which is what makes
    // its bottom margin count differently in the cases.
    element->Style()->FCo_IsBlockNode = aTag != HtmlTag::BR;
    element->Layout().top = aTop;
    element->Layout().height = aHeight;
    return element;
}

// Positions are pixel rows: a box at 10 with height 30 ends in row 39, and the next line starts at
// 40. The result is the lower of the enclosure's top and what the content or float demands, with a
// small tolerance in favour of the float.
TEST(InlinePlacement, LineTops) {
    struct TCase {
        const char* Name;
        std::function<void(TPrevNodeSet&, std::vector<std::unique_ptr<TNodeExt>>&)> Build;
        float EnclosureTop;
        float Top;
        int DecidedBy; // 0 the enclosure, 1 the previous content, 2 the float
        bool Cleared;
        // Passed as the last argument of CalculateLineTop. When true, the strut's descent can push
        // the next line down; the same inline-block gives 25 with it and 20 without.
        bool Strict = false;
    };
    using TNodes = std::vector<std::unique_ptr<TNodeExt>>;
    const TCase cases[] = {
        {"nothing before", [](TPrevNodeSet&, TNodes&) {}, 5, 5, 0, false},
        {"block margins collapse",
         [](TPrevNodeSet& s, TNodes& n) {
             // The height includes the box's own margin of 4. That is taken out and the collapsed
             // margin put in: 40 - 4 + 6 - 2 = 40.
             auto e = Block(HtmlTag::DIV, 10, 30); // bottom 39
             StyleInfoOf(*e).Used.margin_bottom = {4, UnitCode::Px};
             e->Margins.MaxPosBottom = 6;
             e->Margins.MinNegBottom = -2;
             s.PrevInLine = e.get();
             n.push_back(std::move(e));
         },
         5, 40 - 4 + 6 - 2, 1, false},
        {"a line break keeps its margin",
         [](TPrevNodeSet& s, TNodes& n) {
             // The margin of 4 is neither removed nor collapsed, so the line starts right below
             // the break, at 10 + 30 = 40.
             auto e = Block(HtmlTag::BR, 10, 30);
             StyleInfoOf(*e).Used.margin_bottom = {4, UnitCode::Px};
             s.PrevInLine = e.get();
             n.push_back(std::move(e));
         },
         5, 40, 1, false},
        {"a text run",
         [](TPrevNodeSet& s, TNodes& n) {
             auto t = std::make_unique<TTextNode>(nullptr, u"x"_s);
             t->Layout().top = 10;
             t->Layout().height = 30;
             s.PrevInLine = t.get();
             n.push_back(std::move(t));
         },
         5, 40, 1, false},
        {"the enclosure lies lower",
         [](TPrevNodeSet& s, TNodes& n) {
             // The content would allow 40, but the enclosure's 100 wins, and then no node is
             // recorded as the one deciding the top.
             auto e = Block(HtmlTag::DIV, 10, 30);
             s.PrevInLine = e.get();
             n.push_back(std::move(e));
         },
         100, 100, 0, false},
        {"an empty box collapsing through decides nothing",
         [](TPrevNodeSet& s, TNodes& n) {
             // Its geometry would give 40, well below the enclosure's 5. The flag alone keeps it
             // from counting.
             auto e = Block(HtmlTag::DIV, 10, 30);
             e->Style()->Us_COLLAPSETHROUGH = true;
             s.PrevInLine = e.get();
             n.push_back(std::move(e));
         },
         5, 5, 0, false},
        {"a float below",
         [](TPrevNodeSet& s, TNodes& n) {
             // Row 59, plus 1 for the next row, plus the margin of 3 gives 63. A deciding float
             // also sets the cleared state and becomes the cleared node.
             auto f = Block(HtmlTag::DIV, 30, 30); // bottom 59
             f->Margins.MaxMinBottom = 3;
             s.PrevFloat = f.get();
             n.push_back(std::move(f));
         },
         5, 63, 2, true},
        {"a float 0.01 above still decides",
         [](TPrevNodeSet& s, TNodes& n) {
             // The enclosure's 60 is lower by 0.01, yet the result is 59.99 and the float is
             // recorded. Without the tolerance, rounding could lose the cleared state.
             auto f = Block(HtmlTag::DIV, 30, 29.99f); // K2 = 59.99 + 1 − 1
             s.PrevFloat = f.get();
             n.push_back(std::move(f));
         },
         60, 59.99f, 2, true},
        {"a previous float clears",
         [](TPrevNodeSet& s, TNodes& n) {
             // Same top as for a box that does not float, but the float alignment on the previous
             // content turns the cleared state on.
             auto e = Block(HtmlTag::DIV, 10, 30);
             StyleInfoOf(*e).Computed.float_ = AlignCode::Left;
             s.PrevInLine = e.get();
             n.push_back(std::move(e));
         },
         5, 40, 1, true},
        // The box's bottom row is the baseline's: the next line starts below the strut's descent.
        {"an inline-block alone on its line", AloneOnLine(false, 10), 5, 25, 1, false, true},
        {"an image alone on its line", AloneOnLine(true, 10), 5, 25, 1, false, true},
        {"an inline-block in a document without the strut", AloneOnLine(false, 10), 5, 20, 1, false, false},
        {"an inline-block reaching below the strut", AloneOnLine(false, 4), 5, 20, 1, false,
         true}, // baseline row 13, the strut's last row 18
        // The strut is the block's: its font reaches 10 below the baseline, the box's only 5.
        {"an inline-block in a block of a larger font",
         [](TPrevNodeSet& s, TNodes& n) {
             // The baseline is in row 10 + 10 - 1 = 19. The block's 10 below it reach row 29, so
             // the line starts at 30; the box's own font would give 25.
             auto block = Block(HtmlTag::DIV, 0, 100);
             SetLineMetrics(*block, 26, 10);
             auto box = Atomic(false, 10, 10, 10);
             box->Layout().FParentBlockNode = block.get();
             s.PrevInLine = box.get();
             // The box points to its block by raw pointer, so the block must be kept alive in the
             // list too.
             n.push_back(std::move(block));
             n.push_back(std::move(box));
         },
         5, 30, 1, false, true},
        {"small text in a block of a larger font",
         [](TPrevNodeSet& s, TNodes& n) {
             auto block = Block(HtmlTag::DIV, 0, 100);
             SetLineMetrics(*block, 26, 10);
             auto t = std::make_unique<TTextNode>(nullptr, u"x"_s);
             t->Layout().top = 10;
             t->Layout().height = 18;
             // Row 22 is 10 + 13 - 1, the baseline of a font reaching 13 above it. The text ends
             // in row 27, but the block's 10 below the baseline reach row 32, hence 33.
             t->Layout().baseline = 22;
             t->Layout().lineID = 1;
             t->Layout().FParentBlockNode = block.get();
             SetLineMetrics(*t, 13, 5);
             s.PrevInLine = t.get();
             n.push_back(std::move(block));
             n.push_back(std::move(t));
         },
         5, 33, 1, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Owns the nodes that the set refers to by raw pointer, so it must live until the last
        // check of the case.
        TNodes nodes;
        TPrevNodeSet set;
        c.Build(set, nodes);
        TElement node(nullptr, u"p"_s, HtmlTag::P);
        node.Layout().Enclosure.top = c.EnclosureTop;
        // The flag starts opposite to the expected value, so the call must really set it or clear
        // it; an untouched flag fails.
        node.SetStatusFlags(NodeStatus::CLEARED, !c.Cleared);
        // Preset to a node that no case expects, which shows that the entry is reset to null when
        // nothing is cleared.
        set.ClearedNode = &node;
        float top = 0;
        TInlinePlacement::CalculateLineTop(node, set, top, c.Strict);
        EXPECT_FLOAT_EQ(top, c.Top);
        EXPECT_EQ(node.HasStatus(NodeStatus::CLEARED), c.Cleared);
        const TNodeExt* expectedTop = c.DecidedBy == 2   ? set.PrevFloat
                                      : c.DecidedBy == 1 ? set.PrevInLine
                                                         : nullptr;
        EXPECT_EQ(node.LayoutValues().FTopNode, expectedTop);
        EXPECT_EQ(set.ClearedNode, c.Cleared ? expectedTop : nullptr);
    }
}

TEST(InlinePlacement, RoomLeftOnALine) {
    TElement node(nullptr, u"span"_s, HtmlTag::SPAN);
    node.Layout().Enclosure = {0, 0, 10, 200}; // left 10, width 200
    node.Layout().ParentRightWidth = 5;
    TElement first(nullptr, u"b"_s, HtmlTag::B);
    first.Layout().left = 120;
    first.Layout().ParentLeftWidth = 4;
    TPrevNodeSet set;
    // The pen position on the line. The first call below ignores it, since no node is on the line
    // yet.
    set.x = 60;
    float space = 0;
    // An empty line: the enclosure's width.
    TInlinePlacement::GetLineSpaceLeft(node, node, set, space, false, 20);
    EXPECT_FLOAT_EQ(space, 200 - 20 - 5);
    // Both entries must be set for the line to count as begun; from here on the room is measured
    // from what is already placed.
    set.PrevSameLineIDMaxBottom = &first;
    set.FirstSameLineID = &first;
    TInlinePlacement::GetLineSpaceLeft(node, node, set, space, false, 20);
    // From the pen to the enclosure's right end: 210 - 60 - 5 = 145. The 20 is not subtracted in
    // this case.
    EXPECT_FLOAT_EQ(space, 10 + 200 - 60 - 5);
    node.Style()->Us_IsCenterAlignedText = true;
    TInlinePlacement::GetLineSpaceLeft(node, node, set, space, false, 20);
    // A centred line grows to both sides, so each added pixel uses up half a pixel on the right.
    // The free part therefore counts twice: 170 · 2 - 20 - 5 = 315.
    EXPECT_FLOAT_EQ(space, (10 + 200 - 60 + 20) * 2 - 20 - 5);
    node.Style()->Us_IsCenterAlignedText = false;
    node.Style()->Us_IsRightAlignedText = true;
    TInlinePlacement::GetLineSpaceLeft(node, node, set, space, false, 20);
    // A right-aligned line grows to the left, so the room lies between the enclosure's left and
    // the first node: 120 - 4 - 20 - 5 - 10 = 81.
    EXPECT_FLOAT_EQ(space, 120 - 4 - 20 - 5 - 10);
    // With the flag true the line counts as empty again, whatever the set still holds, and the
    // result is 175 as in the first call.
    TInlinePlacement::GetLineSpaceLeft(node, node, set, space, true, 20);
    EXPECT_FLOAT_EQ(space, 200 - 20 - 5);
}

TEST(InlinePlacement, CentredAndRightAlignedLines) {
    TElement node(nullptr, u"span"_s, HtmlTag::SPAN);
    // Compared with the id of the line's first node further down: a lower id there means that node
    // precedes this one and has to be shifted.
    node.InternalID = 9;
    node.Layout().lineID = 2;
    node.Layout().Enclosure = {0, 0, 10, 100};
    node.Layout().ParentLeftWidth = 3;
    TPrevNodeSet set;
    struct TShift {
        int Calls = 0;
        float Delta = 0;
    } shift;
    // Records the call and moves nothing, so the test sees how far the line's earlier nodes would
    // be moved without needing a node tree.
    const auto record = [&shift](TNodeExt*, int32_t, int32_t, float aDelta) {
        ++shift.Calls;
        shift.Delta = aDelta;
    };
    // First on a line wider than the enclosure: at its left, after the parent's left width.
    node.Layout().width = 150;
    // The line needs 150 + 3 in an enclosure of 100. Centring would push it out on the left, so it
    // is held at the left edge.
    TInlinePlacement::AlignLineCenter(node, set, true, 0, record);
    EXPECT_FLOAT_EQ(set.x, 10 + 3);
    EXPECT_FLOAT_EQ(node.LayoutValues().left, 13);
    // First and narrow: centred.
    node.Layout().width = 40;
    TInlinePlacement::AlignLineCenter(node, set, true, 0, record);
    // The parent's left width is part of what is centred: half of 43 is taken from the middle at
    // 60, then 3 is added to reach the node itself: 41.5.
    EXPECT_FLOAT_EQ(set.x, 10 + 50 - (40 + 3) * 0.5f + 3);
    TInlinePlacement::AlignLineRight(node, set, true, 0, record);
    // The right end 110 less 43 puts the parent's left edge at 67, and the node at 70.
    EXPECT_FLOAT_EQ(set.x, 10 + 100 - 43 + 3);
    // A first node has nothing before it on the line, so none of the three calls above may ask for
    // a shift.
    EXPECT_EQ(shift.Calls, 0);
    // A later node moves the line's first ones left by half its width.
    TElement first(nullptr, u"b"_s, HtmlTag::B);
    first.InternalID = 4;
    set.FirstSameLineID = &first;
    // The pen stands after the earlier content. That content moves left by 43 / 2 = 21.5, and the
    // new node starts at the moved pen, 18.5.
    set.x = 40;
    TInlinePlacement::AlignLineCenter(node, set, false, 0, record);
    EXPECT_EQ(shift.Calls, 1);
    EXPECT_FLOAT_EQ(shift.Delta, 21.5f);
    EXPECT_FLOAT_EQ(set.x, 40 - 21.5f);
    EXPECT_FLOAT_EQ(node.LayoutValues().left, set.x);
    // A first node after this one is not shifted.
    first.InternalID = 12;
    set.x = 40;
    // Id 12 comes after this node's 9, so the call count stays at 1. The pen still moves by the
    // full 43, to -3.
    TInlinePlacement::AlignLineRight(node, set, false, 0, record);
    EXPECT_EQ(shift.Calls, 1);
    EXPECT_FLOAT_EQ(set.x, 40 - 43);
}

} // namespace

namespace {

// Answers fixed floats and records the range asked for.
class TFixedFloats final : public TInlinePlacement::TMarginNodeSearch {
public:
    // Gives the same answer whatever is asked. The range is stored so a test can check how the
    // caller worked it out.
    void SearchMarginNodes(float aTop, float aBottom, int32_t /*aInternalID*/, bool /*aParentIsFirstPass*/,
                           TNodeExt*& aLeftNode, TNodeExt*& aRightNode, float& aLeftBottom,
                           float& aRightBottom) const override {
        AskedTop = aTop;
        AskedBottom = aBottom;
        aLeftNode = Left;
        aRightNode = Right;
        aLeftBottom = LeftBottom;
        aRightBottom = RightBottom;
    }
    TNodeExt* Left = nullptr;
    TNodeExt* Right = nullptr;
    float LeftBottom = 0;
    float RightBottom = 0;
    // Mutable because the search is a const method, yet has to leave its range behind for the
    // test.
    mutable float AskedTop = 0;
    mutable float AskedBottom = 0;
};

struct TMarginCase {
    const char* Name;
    float LeftFloatRight; // the left float's left + width; 0 for none
    float RightFloatLeft; // the right float's left; 0 for none
    // 1 in the cases that do not clear, 4 in the one that clears both sides. It decides which
    // bottom is reported.
    uint8_t Clear;
    float EnclosureLeft, EnclosureWidth, LeftBottom, RightBottom;
};

TEST(InlinePlacement, FloatsNarrowTheEnclosure) {
    // The enclosure spans 10..209; floats are 20 high from 5, their bottoms found 30.
    const TMarginCase cases[] = {
        {"no floats", 0, 0, 1, 10, 200, TNodeExt::NotSet, TNodeExt::NotSet},
        {"left float", 50, 0, 1, 50, 160, 25, TNodeExt::NotSet},
        {"left float left of the enclosure", 8, 0, 1, 10, 200, 25, TNodeExt::NotSet},
        {"right float", 0, 150, 1, 10, 140, TNodeExt::NotSet, 25},
        {"both, clearing both", 50, 150, 4, 50, 100, 31, 31},
        {"right float beyond the enclosure", 0, 211, 1, 10, 200, TNodeExt::NotSet, 25},
    };
    for (const TMarginCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TElement node(nullptr, u"p"_s, HtmlTag::P);
        // A float at 50 moves the left end from 10 to 50 and takes 40 off the width. One starting
        // at 150 leaves 10..149, a width of 140. Floats ending at 8 or starting at 211 lie outside
        // and change nothing.
        node.Layout().Enclosure = {0, 0, 10, 200};
        StyleInfoOf(node).Used.clear = c.Clear;
        TElement left(nullptr, u"div"_s, HtmlTag::DIV);
        left.Layout().top = 5;
        left.Layout().height = 20;
        left.Layout().left = 0;
        left.Layout().width = c.LeftFloatRight;
        TElement right(nullptr, u"div"_s, HtmlTag::DIV);
        right.Layout().top = 5;
        right.Layout().height = 20;
        right.Layout().left = c.RightFloatLeft;
        TFixedFloats floats;
        floats.Left = c.LeftFloatRight != 0 ? &left : nullptr;
        floats.Right = c.RightFloatLeft != 0 ? &right : nullptr;
        // Both bottoms are answered even for a side without a float; the expected NotSet there
        // shows that a bottom counts only together with its node. Without clearing, the float's
        // own 5 + 20 = 25 is reported, with clearing the found 30 + 1 = 31.
        floats.LeftBottom = floats.RightBottom = 30;
        float leftBottom = 0;
        float rightBottom = 0;
        TNodeExt* leftNode = nullptr;
        TNodeExt* rightNode = nullptr;
        TInlinePlacement::GetMargins(node, &floats, 40, 12, leftBottom, rightBottom, leftNode, rightNode);
        EXPECT_FLOAT_EQ(floats.AskedTop, 12); // the lower end first
        EXPECT_FLOAT_EQ(floats.AskedBottom, 40);
        EXPECT_FLOAT_EQ(node.LayoutValues().Enclosure.left, c.EnclosureLeft);
        EXPECT_FLOAT_EQ(node.LayoutValues().Enclosure.width, c.EnclosureWidth);
        EXPECT_FLOAT_EQ(leftBottom, c.LeftBottom);
        EXPECT_FLOAT_EQ(rightBottom, c.RightBottom);
        // A float is reported even when it does not narrow anything.
        EXPECT_EQ(leftNode, floats.Left);
    }
    // Without a float list nothing is searched and nothing changes.
    TElement node(nullptr, u"p"_s, HtmlTag::P);
    node.Layout().Enclosure = {0, 0, 10, 200};
    float leftBottom = 0;
    float rightBottom = 0;
    // Both pointers start non-null, so the checks below prove that the call resets them even when
    // it has no list to search.
    TNodeExt* leftNode = &node;
    TNodeExt* rightNode = &node;
    TInlinePlacement::GetMargins(node, nullptr, 0, 10, leftBottom, rightBottom, leftNode, rightNode);
    EXPECT_EQ(leftNode, nullptr);
    EXPECT_EQ(rightNode, nullptr);
    EXPECT_FLOAT_EQ(node.LayoutValues().Enclosure.width, 200);
}

TEST(InlinePlacement, FloatMarginsSearchTheRangeTheNodeWouldTake) {
    TElement node(nullptr, u"p"_s, HtmlTag::P);
    TElementStyleInfo& info = StyleInfoOf(node);
    info.Used.margin_top = {6, UnitCode::Px};
    info.Used.height = {25, UnitCode::Px};
    TFixedFloats floats;
    TNodeExt* leftNode = nullptr;
    TNodeExt* rightNode = nullptr;
    float leftBottom = 0;
    float rightBottom = 0;
    TInlinePlacement::GetFloatMargins(node, &floats, 100, leftNode, rightNode, leftBottom, rightBottom);
    // The top margin moves the start from 100 to 106, and a height of 25 makes row 130 the last
    // one.
    EXPECT_FLOAT_EQ(floats.AskedTop, 106);
    EXPECT_FLOAT_EQ(floats.AskedBottom, 130);
    // An auto height takes the line box, a float keeps its margin out.
    info.Used.height = {0, UnitCode::Auto};
    // The margin of 6 is still set, yet the search starts at 100. With the line box of 18 as
    // height the last row is 117.
    info.Computed.float_ = AlignCode::Left;
    node.Layout().LineBoxHeight = 18;
    TInlinePlacement::GetFloatMargins(node, &floats, 100, leftNode, rightNode, leftBottom, rightBottom);
    EXPECT_FLOAT_EQ(floats.AskedTop, 100);
    EXPECT_FLOAT_EQ(floats.AskedBottom, 117);
}

} // namespace

namespace {

class RestoreSpaceTest : public CascadeFixture {
protected:
    TElement& Node(const char16_t* aId) const { return ById(QString::fromUtf16(aId)); }
    // The element's first child must be a text node; a child of another kind makes the cast throw.
    TTextNode& TextIn(const char16_t* aId) const { return dynamic_cast<TTextNode&>(*Node(aId).firstChild()); }
    // Numbers the nodes and puts them all on line 1.
    void Lines() {
        int32_t id = 0;
        Document->SetInternalID(id);
        // Walks the tree with a stack of its own instead of recursion. The order of visits does
        // not matter, as each node gets the same line.
        std::vector<TNode*> pending {Document.get()};
        while (!pending.empty()) {
            TNode* node = pending.back();
            pending.pop_back();
            for (TNode* child = node->firstChild(); child != nullptr; child = child->nextSibling())
                pending.push_back(child);
            // Children are queued before this check, so a node without layout data is skipped
            // itself but its descendants are still reached.
            if (auto* ext = dynamic_cast<TNodeExt*>(node))
                ext->Layout().lineID = 1;
        }
    }
};

TEST_F(RestoreSpaceTest, TheSpaceWidensItsRunAndShiftsTheRestOfTheLine) {
    Style(u"<p><span id=a>x</span><span id=c>y</span><i id=n>z</i><b id=after>w</b></p>"_s);
    Lines();
    TTextNode& run = TextIn(u"a");
    TTextNode& y = TextIn(u"c");
    float added = 0;
    // The run and the width of 8 are given directly, so neither a previous-sibling link nor text
    // metrics have to be set up.
    TInlinePlacement::RestoreTrimmedSpace(Node(u"n"), &run, added, 8);
    EXPECT_FLOAT_EQ(added, 8);
    EXPECT_FLOAT_EQ(run.LayoutValues().width, 8);
    // Layout has not run, so the string holds just the restored space and not the x of the markup.
    EXPECT_EQ(run.FTextString, u" "_s);
    EXPECT_FLOAT_EQ(Node(u"a").LayoutValues().width, 8); // holds the run
    EXPECT_FLOAT_EQ(y.LayoutValues().left, 8);           // inside the box that follows
    EXPECT_FLOAT_EQ(Node(u"c").LayoutValues().left, 8);
    EXPECT_FLOAT_EQ(Node(u"n").LayoutValues().left, 0); // the node itself ends the walk
    EXPECT_FLOAT_EQ(Node(u"after").LayoutValues().left, 0);
}

TEST_F(RestoreSpaceTest, OnlyATrimmedSpaceOfCollapsingWhiteSpaceComesBack) {
    struct TCase {
        const char* Name;
        uint8_t WhiteSpace;
        bool Trimmed;
        float Added;
    };
    const TCase cases[] = {
        {"normal, trimmed", Normal, true, 8},
        {"nowrap, trimmed", Nowrap, true, 8},
        {"pre keeps its spaces", Pre, true, 0},
        {"nothing trimmed", Normal, false, 0},
    };
    TTextInfo info;
    // Supplies the width in the cases below, where the call gets null for the run and 0 for the
    // width.
    info.SpaceWidth = 8;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh document for each case, so a width restored by one case cannot leak into the
        // next.
        Style(u"<p><span id=a>x</span><br id=br></p>"_s);
        Lines();
        TTextNode& run = TextIn(u"a");
        StyleInfoOf(run).Computed.white_space = c.WhiteSpace;
        run.FTrimmedRight = c.Trimmed;
        run.Layout().TextInfo = &info;
        // Given no run, the call looks for it through this link, so it has to be set by hand.
        Node(u"br").Layout().FPrevInLinePosSibling = &run;
        float added = -1;
        TInlinePlacement::RestoreTrimmedSpace(Node(u"br"), nullptr, added, 0);
        EXPECT_FLOAT_EQ(added, c.Added);
        EXPECT_FLOAT_EQ(run.LayoutValues().width, c.Added);
        // Restoring uses up the trimmed mark, so the same space cannot be added twice. In the pre
        // case nothing is restored and the mark stays.
        EXPECT_EQ(run.FTrimmedRight, c.Trimmed && c.Added == 0);
    }
    // A run on another line is not the previous one.
    Style(u"<p><span id=a>x</span><br id=br></p>"_s);
    Lines();
    TTextNode& run = TextIn(u"a");
    TElement wbr(nullptr, u"wbr"_s, HtmlTag::WBR);
    wbr.Layout().lineID = 1;
    // The chain is now br, wbr, run. The search has to step over the wbr to find the text.
    Node(u"br").Layout().FPrevInLinePosSibling = &wbr;
    wbr.Layout().FPrevInLinePosSibling = &run;
    EXPECT_EQ(TInlinePlacement::PrevInLineSpaceSibling(Node(u"br")), &run); // past the WBR
    // The links are unchanged; the differing line number alone makes the search end with null.
    run.Layout().lineID = 0;
    EXPECT_EQ(TInlinePlacement::PrevInLineSpaceSibling(Node(u"br")), nullptr);
}

} // namespace
