// The layout's style step: parents and origins, layout records, clipping, cell backgrounds and the
// flags positioned and floating boxes leave on their ancestors.
#include <gtest/gtest.h>

#include "CascadeFixture.h"
#include "engine/dom/Style.h"
#include "engine/layout/LayoutPipeline.h"

using namespace Qt::StringLiterals;

namespace {

// Runs the style step alone and reads what it left on the elements; no boxes are placed, so sizes
// and coordinates mean nothing in these tests.
class ElementStylesTest : public CascadeFixture {
protected:
    // The pipeline is gone when this returns. The tests read the flags, layout values and records
    // that stay on the nodes.
    void Run(const QString& aHtml) {
        Load(aHtml);
        TLayoutPipeline pipeline(*Document, *DocStyle);
        pipeline.SelectRules();
    }
    TElement& E(const char16_t* aId) const { return ById(QString::fromUtf16(aId)); }
    // The descendant flags of a node: R relative, C absolute child, A absolute, X fixed, F floating
    // child, D floating descendant.
    std::string Flags(const char16_t* aId) const {
        const TElement& e = E(aId);
        std::string text;
        // The order of this table is the order of the letters, so an expected text must keep it:
        // "CAX", not "XAC".
        const std::pair<uint32_t, char> flags[] = {
            {NodeStatus::HASRELATIVEDESCENDANTS, 'R'}, {NodeStatus::HASABSOLUTECHILDREN, 'C'},
            {NodeStatus::HASABSOLUTEDESCENDANTS, 'A'}, {NodeStatus::HASFIXEDDESCENDANTS, 'X'},
            {NodeStatus::HASFLOATINGCHILDREN, 'F'},    {NodeStatus::HASFLOATINGDESCENDANTS, 'D'}};
        for (const auto& [flag, letter] : flags)
            if (e.HasStatus(flag))
                text += letter;
        // A dash makes "no flags" visible in a failure message.
        return text.empty() ? "-" : text;
    }
};

TEST_F(ElementStylesTest, PositionedAndFloatingBoxesFlagTheirAncestors) {
    // Inner, Origin and Outer are the flags expected on the three ancestors, from the nearest to
    // the farthest.
    struct TCase {
        const char* Name;
        const char16_t* Box;
        const char *Inner, *Origin, *Outer;
    };
    // #origin clips and so starts a new origin. For an absolute box the child flag C stops there
    // while A goes on to #outer; for a float F stops and D goes on. R and X have no such limit.
    const TCase cases[] = {
        {"static", u"", "-", "-", "-"},
        {"relative", u"position:relative", "R", "R", "R"},
        {"absolute up to its origin", u"position:absolute", "CA", "CA", "A"},
        {"fixed", u"position:fixed", "CAX", "CAX", "AX"},
        {"float in the blocks up to its origin", u"float:left", "FD", "FD", "D"},
        {"relative float", u"position:relative;float:right", "RFD", "RFD", "RD"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Run(u"<div id=outer><div id=origin style='overflow:hidden'><div id=inner><b id=box style='"_s +
            QString::fromUtf16(c.Box) + u"'>x</b></div></div></div>"_s);
        EXPECT_EQ(Flags(u"inner"), c.Inner);
        EXPECT_EQ(Flags(u"origin"), c.Origin);
        EXPECT_EQ(Flags(u"outer"), c.Outer);
        // The box flags its ancestors, not itself.
        EXPECT_EQ(Flags(u"box"), "-");
    }
}

// In-line parents are passed over when looking for the parent block: #b sits in the span #s but
// belongs to #d. The in-line blocks and the float are both parent block and origin for their
// content, and they end the inherited flags, so #u inside the sub and #fs inside the list item
// have none.
TEST_F(ElementStylesTest, ChildrenTakeTheirParentBlockOriginAndInheritedFlags) {
    Run(u"<div id=d><span id=s><b id=b>x</b></span><span id=ib style='display:inline-block'><i id=i>y</i>"
        u"</span><sub id=sub><em id=em>z</em><span id=subib style='display:inline-block'><u id=u>w</u></span>"
        u"</sub></div><ul><li id=li><span id=ls>v</span><div id=lf style='float:left'><s id=fs>t</s></div>"
        u"</li></ul>"_s);
    const TElement* html = Document->HTMLNode();
    struct TCase {
        const char16_t* Id;
        const char16_t* ParentBlock;
        const char16_t* Root; // nullptr: the HTML element
        bool SubSup;
        bool ListItem;
    };
    // #em and #u share the same sub element; only #em, with no in-line block between, counts as
    // being inside it.
    const TCase cases[] = {
        {u"b", u"d", nullptr, false, false},  {u"i", u"ib", u"ib", false, false},
        {u"em", u"d", nullptr, true, false},  {u"u", u"subib", u"subib", false, false},
        {u"ls", u"li", nullptr, false, true}, {u"fs", u"lf", u"lf", false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Id).toStdString());
        const TNodeLayout& layout = E(c.Id).LayoutValues();
        EXPECT_EQ(layout.FParentBlockNode, &E(c.ParentBlock));
        EXPECT_EQ(layout.FRootNode, c.Root != nullptr ? &E(c.Root) : html);
        EXPECT_EQ(E(c.Id).HasStatus(NodeStatus::HASSUBSUPPARENT), c.SubSup);
        EXPECT_EQ(E(c.Id).HasStatus(NodeStatus::HASLISTITEMPARENT), c.ListItem);
    }
}

// #abs is a child of the clipping #c, but #c is not positioned and so does not lay it out: not
// clipped. #r is relative, so #abs2 is. The float #float stays with #c.
TEST_F(ElementStylesTest, ClippingComesFromTheBoxThatLaysTheNodeOut) {
    Run(u"<div id=c style='overflow:hidden'><p id=p>x</p><div id=abs style='position:absolute'>y</div>"
        u"<div id=float style='float:left'>z</div></div>"
        u"<div id=r style='position:relative;overflow:auto'><div id=abs2 "
        u"style='position:absolute'>w</div></div>"
        u"<div id=plain><p id=q>v</p></div>"_s);
    struct TCase {
        const char16_t* Id;
        bool Clipped;
    };
    // #c is here to show that a box's own overflow does not mark the box itself.
    for (const TCase& c : {TCase {u"p", true}, TCase {u"abs", false}, TCase {u"float", true},
                           TCase {u"abs2", true}, TCase {u"q", false}, TCase {u"c", false}}) {
        SCOPED_TRACE(QString::fromUtf16(c.Id).toStdString());
        EXPECT_EQ(E(c.Id).HasStatus(NodeStatus::ISCLIPPED), c.Clipped);
    }
}

// The record depends on the display, not on the tag: the div and the floated span with list-item
// get the same kind as the li, while a plain block such as #p has no record at all.
TEST_F(ElementStylesTest, LayoutRecordsFollowTheComputedDisplay) {
    Run(u"<table id=t><colgroup id=cg><col id=col></colgroup><tbody id=tb><tr id=tr><td id=td>x</td></tr>"
        u"</tbody></table><ul><li id=li>y</li></ul><div id=d style='display:list-item'>z</div><p id=p>w</p>"
        u"<span id=f style='float:left;display:list-item'>v</span>"_s);
    const auto kind = [this](const char16_t* aId) -> std::string {
        const TNodeInfo* info = E(aId).NodeInfo.get();
        // Checked first, since a node without a record has no pointer to ask.
        if (info == nullptr)
            return "none";
        return info->IsTableInfo()          ? "table"
               : info->IsTableRowInfo()     ? "row"
               : info->IsTableCellInfo()    ? "cell"
               : info->IsTableSectionInfo() ? "section"
               : info->IsTableColInfo()     ? "col"
               : info->IsListInfo()         ? "list"
                                            : "other";
    };
    EXPECT_EQ(kind(u"t"), "table");
    EXPECT_EQ(kind(u"cg"), "col");
    EXPECT_EQ(kind(u"col"), "col");
    EXPECT_EQ(kind(u"tb"), "section");
    EXPECT_EQ(kind(u"tr"), "row");
    EXPECT_EQ(kind(u"td"), "cell");
    EXPECT_EQ(kind(u"li"), "list");
    EXPECT_EQ(kind(u"d"), "list");
    EXPECT_EQ(kind(u"p"), "none");
    EXPECT_EQ(kind(u"f"), "list");
}

// The colour and image are set on the tbody, and the row between has none of its own, so they have
// to pass over the row to reach cell #a.
TEST_F(ElementStylesTest, CellsShowTheBackgroundOfTheirRowOrGroup) {
    Run(u"<table><tbody id=tb style='background:#00ff00 url(g.png) no-repeat'><tr id=tr><td id=a>x</td>"
        u"<td id=b style='background-color:#0000ff'>y</td></tr></tbody></table>"_s);
    const TUsedStyleRecord& group = StyleInfoOf(E(u"tb")).Used;
    const TUsedStyleRecord& a = StyleInfoOf(E(u"a")).Used;
    EXPECT_EQ(a.background_color.Value, group.background_color.Value);
    EXPECT_EQ(a.background_image.Value, group.background_image.Value);
    // Guards the comparison before it, which two empty images would also pass.
    EXPECT_FALSE(a.background_image.Value.isEmpty());
    EXPECT_EQ(a.background_repeat, group.background_repeat);
    // A cell with its own background keeps it.
    EXPECT_NE(StyleInfoOf(E(u"b")).Used.background_color.Value, group.background_color.Value);
    // A colour alone is enough to keep the group's image out too; the two are not mixed.
    EXPECT_TRUE(StyleInfoOf(E(u"b")).Used.background_image.Value.isEmpty());
}

} // namespace
