/*
 * Tests the node class that carries layout state, status flags and the tree walks of the layout
 * steps. Small trees are built by hand with AddChild, styles and flags are set directly, one step
 * or query is run, and the resulting fields are compared. Two themes recur: which nodes a walk
 * reaches, above all around ignored nodes, and where a search through the ancestors stops. Several
 * tests preset a flag to the opposite of the expected result, so that a step that does nothing
 * fails.
 */
#include "engine/dom/NodeExt.h"

#include <gtest/gtest.h>

#include <memory>

#include "TestNodes.h"
#include "core/FormDataSetList.h"
#include "engine/dom/Style.h"
#include "support/Printers.h"

namespace {

// An element that records, in a shared log, every node whose share of a walked step ran.
class TRecordingElement final : public TTestElement {
public:
    // The log is kept by reference and shared by the nodes of one tree, so it has to outlive them.
    // The tests declare it before the document for that reason.
    TRecordingElement(TNode* aDocument, const QString& aTag, QStringList& aLog)
        : TTestElement(aDocument, aTag), FLog(aLog) {}

    // The base step runs first, as the argument of Log, and its result is handed back unchanged.
    // Recording therefore does not alter how the walk goes on.
    TWalkStep GetAllTextSingleNode(QString& aText) override {
        return Log(TTestElement::GetAllTextSingleNode(aText));
    }
    TWalkStep ResetControlsSingleNode() override { return Log(TTestElement::ResetControlsSingleNode()); }
    TWalkStep UnSelectNodesSingleNode() override { return Log(TTestElement::UnSelectNodesSingleNode()); }
    TWalkStep CollectFormDataSetSingleNode(TFormDataSetList& aList, int32_t& aButton) override {
        return Log(TTestElement::CollectFormDataSetSingleNode(aList, aButton));
    }
    TWalkStep CreateMissingTableElementsSingleNode() override {
        return Log(TTestElement::CreateMissingTableElementsSingleNode());
    }
    // Also records the white-space mode the node was given: "+" when aCollapse is true, "-" when
    // it is false. The entry is made before the base step, which may write the mode for the
    // children into aChildCollapse.
    TWalkStep SetAllIgnoredSpacesSingleNode(bool aCollapse, bool& aChildCollapse) override {
        FLog << StoredNodeName() + (aCollapse ? QStringLiteral("+") : QStringLiteral("-"));
        return TTestElement::SetAllIgnoredSpacesSingleNode(aCollapse, aChildCollapse);
    }
    // These two overrides let a test switch a node's answers through plain fields instead of
    // needing a class for each combination.
    [[nodiscard]] bool HandledChildren() const override { return FHandledChildren; }
    [[nodiscard]] bool IsHandledNode() const override { return FHandled; }

    // Both default to true, so a node takes part fully unless the test clears them.
    bool FHandledChildren = true;
    bool FHandled = true;

private:
    // Appends the node's name and passes the step result through, which lets the overrides stay
    // single expressions.
    TWalkStep Log(TWalkStep aStep) {
        FLog << StoredNodeName();
        return aStep;
    }
    QStringList& FLog;
};

// Reading through LayoutValues() must not create layout state, while Layout() does. HasLayout() is
// therefore asked again after the reads, and turns true only once Layout() has been used for a
// write.
TEST(NodeExtTest, NewNodeStartsUnplaced) {
    TNodeExt node(nullptr, QStringLiteral("n"));
    // A parsed node carries no layout state until a step writes it; reading gives the defaults.
    EXPECT_FALSE(node.HasLayout());
    EXPECT_EQ(node.LayoutValues().lineID, -2);
    EXPECT_EQ(node.InternalID, -1);
    EXPECT_EQ(node.LayoutValues().baseline, -2097152.0f);
    EXPECT_EQ(node.LayoutValues().BaseLineOffset, -2097152.0f);
    EXPECT_EQ(node.LayoutValues().LineBoxMinAscent, -2097152.0f);
    EXPECT_EQ(node.Status, NodeStatus::RECALCULATE | NodeStatus::SINGLE_PASS);
    EXPECT_NE(node.Style(), nullptr);
    EXPECT_EQ(node.LayoutValues().TextInfo, nullptr);
    EXPECT_FALSE(node.HasLayout());
    node.Layout().left = 3;
    EXPECT_TRUE(node.HasLayout());
    // Creating the state for one field leaves the others at their defaults, as the baseline check
    // shows.
    EXPECT_EQ(node.LayoutValues().left, 3);
    EXPECT_EQ(node.LayoutValues().baseline, -2097152.0f);
}

// A reset returns layout values to their defaults but keeps the node's number. Of the three flags
// set here, INTERNAL_ANYLINK alone survives; PROCESSED and FIRST_PASS go, and RECALCULATE and
// SINGLE_PASS are set.
TEST(NodeExtTest, ResetConfigKeepsLinkFlagAndNumber) {
    TTestDocument document;
    auto* a = AddChild<TTestElement>(&document, &document, QStringLiteral("a"));
    a->InternalID = 7;
    a->Layout().top = 3;
    a->Layout().lineID = 4;
    a->Layout().FinalCoords.left = 9;
    a->Status = NodeStatus::INTERNAL_ANYLINK | NodeStatus::PROCESSED | NodeStatus::FIRST_PASS;
    a->ResetConfig();
    EXPECT_EQ(a->InternalID, 7);
    EXPECT_EQ(a->LayoutValues().top, 0);
    EXPECT_EQ(a->LayoutValues().lineID, -2);
    EXPECT_EQ(a->LayoutValues().FinalCoords.left, 0);
    EXPECT_EQ(a->Status, NodeStatus::RECALCULATE | NodeStatus::SINGLE_PASS | NodeStatus::INTERNAL_ANYLINK);
}

// Whether a node is replaced is answered by a virtual method, not by a style field, so this case
// needs its own class.
class TReplacedElement final : public TTestElement {
public:
    using TTestElement::TTestElement;
    [[nodiscard]] bool IsReplacedNode() const override { return true; }
};

// The second pass keeps the left position for each kind of box and clears the top. Width and
// height survive if the box is a table element, a coordinate origin or a replaced node: 7 by 8
// stays 7 by 8 there, and becomes 0 by 0 for the plain box.
TEST(NodeExtTest, SecondPassKeepsLeftAndTheSizesOfFixedBoxes) {
    const struct {
        const char* Name;
        bool TableElement;
        bool Origin;
        bool Replaced;
        bool KeepsSize;
    } cases[] = {
        {.Name = "Plain", .TableElement = false, .Origin = false, .Replaced = false, .KeepsSize = false},
        {.Name = "TableCell", .TableElement = true, .Origin = false, .Replaced = false, .KeepsSize = true},
        {.Name = "CoordinateOrigin",
         .TableElement = false,
         .Origin = true,
         .Replaced = false,
         .KeepsSize = true},
        {.Name = "Replaced", .TableElement = false, .Origin = false, .Replaced = true, .KeepsSize = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The two branches have different pointer types. The conditional works because a
        // unique_ptr to the derived class converts to one to its base.
        std::unique_ptr<TTestElement> node =
            c.Replaced ? std::make_unique<TReplacedElement>(nullptr, QStringLiteral("img"))
                       : std::make_unique<TTestElement>(nullptr, QStringLiteral("td"));
        node->Style()->Co_IsTableElement = c.TableElement;
        node->Style()->FCo_IsCoordSystemOrigin = c.Origin;
        node->Layout().left = 5;
        node->Layout().top = 6;
        node->Layout().width = 7;
        node->Layout().height = 8;
        // FIRST_PASS, CLEARED and ADDINDENT must be dropped, while PROCESSED is there to show that
        // unrelated flags are kept.
        node->Status =
            NodeStatus::FIRST_PASS | NodeStatus::CLEARED | NodeStatus::ADDINDENT | NodeStatus::PROCESSED;
        node->Initialize2ndPass();
        EXPECT_EQ(node->LayoutValues().left, 5);
        EXPECT_EQ(node->LayoutValues().top, 0);
        EXPECT_EQ(node->LayoutValues().width, c.KeepsSize ? 7 : 0);
        EXPECT_EQ(node->LayoutValues().height, c.KeepsSize ? 8 : 0);
        EXPECT_EQ(node->Status, NodeStatus::SINGLE_PASS | NodeStatus::PROCESSED);
    }
}

// For a node whose root is a table cell, the pass is read from the table behind the cell. The cell
// is put in the second pass and the table in the first, so the answers show which of them was
// asked.
TEST(NodeExtTest, PassOfTheGoverningAncestor) {
    TTestDocument document;
    auto* table = AddChild<TTestElement>(&document, &document, QStringLiteral("table"));
    auto* cell = AddChild<TTestElement>(table, &document, QStringLiteral("td"));
    auto* inner = AddChild<TTestElement>(cell, &document, QStringLiteral("span"));
    cell->Style()->FCo_IsTableCell = true;
    // The lookup follows these root links, inner to cell to table, so they are set by hand because
    // no layout has run.
    cell->Layout().FRootNode = table;
    inner->Layout().FRootNode = cell;
    table->Status = NodeStatus::FIRST_PASS;
    cell->Status = NodeStatus::SECOND_PASS;

    EXPECT_FALSE(inner->ParentIsFirstPass()); // no double-pass ancestor yet
    // This flag is the gate for the query: without it the answer was false with the very same
    // links and passes.
    inner->SetStatusFlags(NodeStatus::HASDOUBLEPASSPARENT, true);
    EXPECT_TRUE(inner->ParentIsFirstPass());
    EXPECT_FALSE(inner->ParentIsSecondPass());
}

// A child is clipped if its parent is a clipping node, is clipped itself, or is a button. It is
// also clipped if the parent is absolute or fixed and its vertical overflow is hidden or auto.
// Hidden overflow on a static or relative parent is not enough by this rule.
TEST(NodeExtTest, ClippingComesFromTheParent) {
    const struct {
        const char* Name;
        const char* ParentTag;
        bool ClippingNode;
        bool ParentClipped;
        TCSSPosition Position;
        TCSSOverflow OverflowY;
        bool Expected;
    } cases[] = {
        {"PlainParent", "div", false, false, TCSSPosition::Static, TCSSOverflow::Hidden, false},
        {"ClippingParent", "div", true, false, TCSSPosition::NotSet, TCSSOverflow::NotSet, true},
        {"ClippedParent", "div", false, true, TCSSPosition::NotSet, TCSSOverflow::NotSet, true},
        {"ButtonParent", "button", false, false, TCSSPosition::NotSet, TCSSOverflow::NotSet, true},
        {"AbsoluteHidden", "div", false, false, TCSSPosition::Absolute, TCSSOverflow::Hidden, true},
        {"FixedAuto", "div", false, false, TCSSPosition::Fixed, TCSSOverflow::Auto, true},
        {"AbsoluteVisible", "div", false, false, TCSSPosition::Absolute, TCSSOverflow::Visible, false},
        {"RelativeHidden", "div", false, false, TCSSPosition::Relative, TCSSOverflow::Hidden, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestElement parent(nullptr, QString::fromLatin1(c.ParentTag));
        parent.Style()->Co_IsClippingNode = c.ClippingNode;
        parent.SetStatusFlags(NodeStatus::ISCLIPPED, c.ParentClipped);
        parent.Style()->Co_Position = c.Position;
        parent.Style()->Co_OverflowY = c.OverflowY;
        auto* child = AddChild<TTestElement>(&parent, nullptr, QStringLiteral("span"));
        // Starts from the wrong value, so CalculateStyles has to set the flag in some cases and
        // clear it in others.
        child->SetStatusFlags(NodeStatus::ISCLIPPED, !c.Expected);
        child->CalculateStyles();
        EXPECT_EQ(child->HasStatus(NodeStatus::ISCLIPPED), c.Expected);
    }
    // Without a parent there is nothing to inherit clipping from, so a flag left from earlier must
    // be cleared.
    TTestElement orphan(nullptr, QStringLiteral("div"));
    orphan.SetStatusFlags(NodeStatus::ISCLIPPED, true);
    orphan.CalculateStyles();
    EXPECT_FALSE(orphan.HasStatus(NodeStatus::ISCLIPPED));
}

// The counter is passed by reference and ends at the next free number. Starting from 2, html, head
// and body take 2, 3 and 4, which leaves 5. The ignored head still uses up a number, so later
// numbers do not depend on whether a node is ignored.
TEST(NodeExtTest, InternalIDsFollowDocumentOrderIgnoredNodesIncluded) {
    TTestDocument document;
    document.InternalID = 1;
    auto* html = AddChild<TTestElement>(&document, &document, QStringLiteral("html"));
    auto* head = AddChild<TTestElement>(html, &document, QStringLiteral("head"));
    auto* body = AddChild<TTestElement>(html, &document, QStringLiteral("body"));
    head->Style()->FSp_Ignore = true;
    // The document already has 1, so numbering of its content starts at 2.
    int32_t next = 2;
    html->SetInternalID(next);
    EXPECT_EQ(html->InternalID, 2);
    EXPECT_EQ(head->InternalID, 3);
    EXPECT_EQ(body->InternalID, 4);
    EXPECT_EQ(next, 5);
}

// A node is found only when number, line and left position all match. The left value is compared
// without a tolerance for small differences: 10.501 does not find a node at 10.5. 10.5 itself is
// exactly representable as a float, so the equal case is reliable.
TEST(NodeExtTest, SearchNodeExtNeedsTheExactLeft) {
    TTestDocument document;
    auto* body = AddChild<TTestElement>(&document, &document, QStringLiteral("body"));
    auto* p = AddChild<TTestElement>(body, &document, QStringLiteral("p"));
    auto* span = AddChild<TTestElement>(p, &document, QStringLiteral("span"));
    span->InternalID = 9;
    span->Layout().lineID = 2;
    span->Layout().left = 10.5f;
    EXPECT_EQ(body->SearchNodeExt({.InternalID = 9, .LineID = 2, .Left = 10.5f}), span);
    EXPECT_EQ(body->SearchNodeExt({.InternalID = 9, .LineID = 2, .Left = 10.501f}), nullptr);
    EXPECT_EQ(body->SearchNodeExt({.InternalID = 9, .LineID = 3, .Left = 10.5f}), nullptr);
}

// In each of the five families a child that is ignored or not laid out still runs its own share of
// the step. What differs is whether the walk goes on into its children, so x and y in the log tell
// the families apart.
TEST(NodeExtTest, WalkFamiliesDecideWhichChildrenTakePart) {
    // body > [ignored > [x], unhandled > [y], z]
    const struct {
        const char* Name;
        // A plain function pointer is enough because the lambdas capture nothing; their working
        // variables are local to each call.
        void (*Run)(TNode&);
        std::vector<const char*> Visited;
    } cases[] = {
        {"FamilyASkipsIgnoredAndUnlaidChildren",
         [](TNode& n) {
             QString text;
             n.GetAllText(text);
         },
         {"body", "ignored", "unlaid", "z"}},
        {"FamilyBSkipsIgnoredOnly",
         [](TNode& n) { n.ResetControls(); },
         {"body", "ignored", "unlaid", "y", "z"}},
        {"FamilyCEntersEverything",
         [](TNode& n) { n.UnSelectNodes(); },
         {"body", "ignored", "x", "unlaid", "y", "z"}},
        {"FamilyDEntersIgnoredButNotUnlaid",
         [](TNode& n) {
             TFormDataSetList list;
             int32_t button = 0;
             n.CollectFormDataSet(list, button);
         },
         {"body", "ignored", "x", "unlaid", "z"}},
        {"FamilyENeedsHandledAndNotIgnored",
         [](TNode& n) { n.CreateMissingTableElements(); },
         {"body", "ignored", "unlaid", "z"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The log and the tree are new for each case, so neither entries nor status changes of one
        // walk can reach the next.
        QStringList log;
        TTestDocument document;
        auto* body = AddChild<TRecordingElement>(&document, &document, QStringLiteral("body"), log);
        auto* ignored = AddChild<TRecordingElement>(body, &document, QStringLiteral("ignored"), log);
        ignored->Style()->FSp_Ignore = true;
        AddChild<TRecordingElement>(ignored, &document, QStringLiteral("x"), log);
        auto* unlaid = AddChild<TRecordingElement>(body, &document, QStringLiteral("unlaid"), log);
        // Both answers are switched off together, so this node counts as not handled whichever of
        // the two a family asks.
        unlaid->FHandledChildren = false;
        unlaid->FHandled = false;
        AddChild<TRecordingElement>(unlaid, &document, QStringLiteral("y"), log);
        AddChild<TRecordingElement>(body, &document, QStringLiteral("z"), log);
        c.Run(*body);
        // The comparison is on order as well as content: a parent is logged before its children,
        // and siblings follow in tree order.
        EXPECT_EQ(log, Strings(c.Visited));
    }
}

// The mode is passed down by value for each branch. The pre element itself still receives "+", its
// child receives "-", and the sibling after it receives "+" again. The child of the ignored node
// is not visited at all.
TEST(NodeExtTest, WhiteSpaceModeReachesChildrenButNotSiblings) {
    QStringList log;
    TTestDocument document;
    auto* body = AddChild<TRecordingElement>(&document, &document, QStringLiteral("body"), log);
    auto* pre = AddChild<TRecordingElement>(body, &document, QStringLiteral("pre"), log);
    pre->Style()->Sp_WhiteSpace = TCSSWhiteSpace::Pre;
    AddChild<TRecordingElement>(pre, &document, QStringLiteral("inpre"), log);
    AddChild<TRecordingElement>(body, &document, QStringLiteral("after"), log);
    auto* hidden = AddChild<TRecordingElement>(body, &document, QStringLiteral("hidden"), log);
    hidden->Style()->FSp_Ignore = true;
    AddChild<TRecordingElement>(hidden, &document, QStringLiteral("inhidden"), log);

    body->SetAllIgnoredSpaces(true);
    EXPECT_EQ(log, Strings({"body+", "pre+", "inpre-", "after+", "hidden+"}));
    // The same walk marks nodes that have children taking part. The ignored node has a child in
    // the tree but does not get the flag, because its children are left out.
    EXPECT_TRUE(body->HasStatus(NodeStatus::HASCHILDREN));
    EXPECT_TRUE(pre->HasStatus(NodeStatus::HASCHILDREN));
    EXPECT_FALSE(hidden->HasStatus(NodeStatus::HASCHILDREN));
}

// Called on the first child, the step gives the parent's pass to that child and to its later
// siblings. It passes over the ignored sibling and still reaches the one after it.
TEST(NodeExtTest, PassFlagsFollowTheParent) {
    const struct {
        const char* Name;
        uint32_t ParentPass;
        uint32_t Expected;
    } cases[] = {{"Single", NodeStatus::SINGLE_PASS, NodeStatus::SINGLE_PASS},
                 {"First", NodeStatus::FIRST_PASS, NodeStatus::FIRST_PASS},
                 {"Second", NodeStatus::SECOND_PASS, NodeStatus::SECOND_PASS}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestElement parent(nullptr, QStringLiteral("div"));
        parent.Status = c.ParentPass;
        auto* first = AddChild<TTestElement>(&parent, nullptr, QStringLiteral("p"));
        auto* ignored = AddChild<TTestElement>(&parent, nullptr, QStringLiteral("p"));
        auto* last = AddChild<TTestElement>(&parent, nullptr, QStringLiteral("p"));
        auto* grandChild = AddChild<TTestElement>(first, nullptr, QStringLiteral("span"));
        ignored->Style()->FSp_Ignore = true;
        first->CalculateNodeBox(false);
        // The mask limits the check to the three pass flags, since the step may set others.
        // Comparing with one expected flag also proves that the other two are off.
        EXPECT_EQ(first->Status &
                      (NodeStatus::SINGLE_PASS | NodeStatus::FIRST_PASS | NodeStatus::SECOND_PASS),
                  c.Expected);
        EXPECT_EQ(last->Status & (NodeStatus::SINGLE_PASS | NodeStatus::FIRST_PASS | NodeStatus::SECOND_PASS),
                  c.Expected);
        // The full status is compared here, without a mask, to show that the ignored node was not
        // touched in any flag.
        EXPECT_EQ(ignored->Status, NodeStatus::Initial);
        EXPECT_EQ(grandChild->Status, NodeStatus::Initial); // the step does not descend
    }
}

// The tree is html > [fieldset > div (origin) > select > [option > t, u], fieldset (origin) > v].
// One fieldset lies above an origin and the other is an origin itself, which covers both sides of
// the stopping rule.
TEST(NodeExtTest, AncestorQueriesStopWhereTheyShould) {
    TTestDocument document;
    auto* html = AddChild<TTestElement>(&document, &document, QStringLiteral("html"));
    auto* fieldsetOuter = AddChild<TTestElement>(html, &document, QStringLiteral("fieldset"));
    auto* origin = AddChild<TTestElement>(fieldsetOuter, &document, QStringLiteral("div"));
    origin->Style()->FCo_IsCoordSystemOrigin = true;
    auto* select = AddChild<TTestElement>(origin, &document, QStringLiteral("select"));
    auto* option = AddChild<TTestElement>(select, &document, QStringLiteral("option"));
    auto* inOption = AddChild<TTestText>(option, &document, QStringLiteral("t"));
    auto* inSelect = AddChild<TTestText>(select, &document, QStringLiteral("u"));
    auto* fieldsetOrigin = AddChild<TTestElement>(html, &document, QStringLiteral("fieldset"));
    fieldsetOrigin->Style()->FCo_IsCoordSystemOrigin = true;
    auto* inFieldset = AddChild<TTestText>(fieldsetOrigin, &document, QStringLiteral("v"));

    EXPECT_EQ(inOption->ParentOptionNode(), option);
    EXPECT_EQ(inSelect->ParentOptionNode(), nullptr);
    EXPECT_EQ(inOption->ParentSelectNode(), select);
    EXPECT_EQ(inOption->ParentSelectOptGrpNode(), select);
    // The tag has to be tested before the stop condition: this fieldset is itself a coordinate
    // origin and must still be found.
    EXPECT_EQ(inFieldset->ParentFieldSetNode(), fieldsetOrigin);
    EXPECT_EQ(inOption->ParentFieldSetNode(), nullptr); // the origin div ends the search first
    EXPECT_EQ(inOption->ParentHTMLNode(), html);
    EXPECT_EQ(inOption->ParentFormNode(), nullptr);
    // The first and last element queries look at children only, and text does not count, so the
    // option holding just a text has no first element.
    EXPECT_EQ(html->FirstElementNode(), fieldsetOuter);
    EXPECT_EQ(html->LastElementNode(), fieldsetOrigin);
    EXPECT_EQ(option->FirstElementNode(), nullptr);
    // The nodes are not numbered yet, so the ancestors still carry the -1 of a new node, which is
    // the number asked for here.
    EXPECT_TRUE(inOption->HasParentID(-1));
    html->InternalID = 2;
    EXPECT_TRUE(inOption->HasParentID(2));
    EXPECT_FALSE(inOption->HasParentID(3));
}

// The climb from the leaf gives the ancestor with the wanted number as long as the ancestors on
// the way let their tops collapse. One that does not, here inner, breaks the chain and the result
// is null.
TEST(NodeExtTest, CommonParentNeedsCollapsingAncestors) {
    TTestDocument document;
    auto* body = AddChild<TTestElement>(&document, &document, QStringLiteral("body"));
    auto* outer = AddChild<TTestElement>(body, &document, QStringLiteral("div"));
    auto* inner = AddChild<TTestElement>(outer, &document, QStringLiteral("div"));
    auto* leaf = AddChild<TTestElement>(inner, &document, QStringLiteral("p"));
    body->InternalID = 2;
    outer->InternalID = 3;
    inner->InternalID = 4;
    leaf->InternalID = 5;
    for (TTestElement* n : {body, outer, inner})
        n->Style()->Us_TopCollapses = true;

    // The result starts as the leaf itself, so the first call must replace it and not merely leave
    // it alone.
    TNodeExt* result = leaf;
    leaf->GetCommonParent(3, result);
    EXPECT_EQ(result, outer);
    leaf->GetCommonParent(-5, result); // below every ancestor's number
    EXPECT_EQ(result, nullptr);
    inner->Style()->Us_TopCollapses = false;
    leaf->GetCommonParent(3, result);
    EXPECT_EQ(result, nullptr);
}

// The in-line links form their own chain, separate from the tree: a, hidden, b, c. Both directions
// must step over the ignored node and land on the next shown one.
TEST(NodeExtTest, InLineOrderSkipsIgnoredNodes) {
    TNodeExt a(nullptr, QStringLiteral("a"));
    TNodeExt hidden(nullptr, QStringLiteral("h"));
    TNodeExt b(nullptr, QStringLiteral("b"));
    TNodeExt c(nullptr, QStringLiteral("c"));
    hidden.Style()->FSp_Ignore = true;
    a.Layout().FNextInLinePosSibling = &hidden;
    hidden.Layout().FNextInLinePosSibling = &b;
    b.Layout().FNextInLinePosSibling = &c;
    b.Layout().FPrevInLinePosSibling = &hidden;
    hidden.Layout().FPrevInLinePosSibling = &a;
    // The hidden node gets no line or number of its own and stays at the defaults. It therefore
    // must be skipped before its line is compared, or the walk from a would end there instead of
    // reaching b.
    a.Layout().lineID = b.Layout().lineID = 1;
    c.Layout().lineID = 2;
    a.InternalID = 1;
    b.InternalID = 3;
    c.InternalID = 4;
    EXPECT_EQ(a.NextInLineSibling(), &b);
    EXPECT_EQ(b.PrevInLineSibling(), &a);
    EXPECT_EQ(c.NextInLineSibling(), nullptr);
    TNodeExt* last = nullptr;
    // The first argument is an upper limit for the node number. With 10, b (number 3, same line)
    // qualifies; with 2 it does not, and a itself is the answer.
    a.GetLastInlineSiblingLineID(10, last);
    EXPECT_EQ(last, &b); // c is on the next line
    a.GetLastInlineSiblingLineID(2, last);
    EXPECT_EQ(last, &a); // b's number is past the limit
}

// Text is collected in document order through nested elements, so " big" from inside b lands
// between the two outer texts. A comment contributes only in the variant that asks for comments.
TEST(NodeExtTest, TextGatheringTakesHandledTextOnly) {
    TTestDocument document;
    auto* title = AddChild<TTestElement>(&document, &document, QStringLiteral("title"));
    AddChild<TTestText>(title, &document, QStringLiteral("Hello"));
    AddChild<TTestComment>(title, &document, QStringLiteral("note"));
    auto* b = AddChild<TTestElement>(title, &document, QStringLiteral("b"));
    AddChild<TTestText>(b, &document, QStringLiteral(" big"));
    AddChild<TTestText>(title, &document, QStringLiteral(" world"));

    QString text;
    title->GetTextFromChildren(text);
    EXPECT_EQ(text, QStringLiteral("Hello big world"));
    // The same string is passed in again on purpose: the result replaces the earlier text instead
    // of being appended to it.
    title->GetTextAndCommentsFromChildren(text);
    EXPECT_EQ(text, QStringLiteral("Hellonote big world"));
}

// Capitalize works on the first character and on those after a space; a hyphen or a tab does not
// start a word. It handles a letter like "ü", whereas the full upper and lower case transforms
// change ASCII letters only and leave "ü" and "Ü" as they are.
TEST(NodeExtTest, TextTransformCases) {
    const struct {
        const char* Name;
        TCSSTextTransform Transform;
        QString Text;
        QString Expected;
    } cases[] = {
        {"CapitalizeEachWord", TCSSTextTransform::Capitalize, QStringLiteral("über alles x"),
         QStringLiteral("Über Alles X")},
        {"CapitalizeOnlyAfterSpaces", TCSSTextTransform::Capitalize, QStringLiteral("a-b\tc"),
         QStringLiteral("A-b\tc")},
        {"UppercaseAsciiOnly", TCSSTextTransform::Uppercase, QStringLiteral("grün"), QStringLiteral("GRüN")},
        {"LowercaseAsciiOnly", TCSSTextTransform::Lowercase, QStringLiteral("GRÜN"), QStringLiteral("grÜn")},
        {"NoneKeeps", TCSSTextTransform::None, QStringLiteral("aB"), QStringLiteral("aB")},
        {"NotSetKeeps", TCSSTextTransform::NotSet, QStringLiteral("aB"), QStringLiteral("aB")},
        {"EmptyText", TCSSTextTransform::Capitalize, QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TNodeExt node(nullptr, QStringLiteral("n"));
        node.Style()->Sp_TextTransform = c.Transform;
        QString text = c.Text;
        node.ApplyTextTransform(text);
        EXPECT_EQ(text, c.Expected);
    }
}

// The child pulls the block, the root, the line ascent and the inherited flags from its parent.
TEST(NodeExtTest, PassesLinksToAChild) {
    TTestElement parent(nullptr, QStringLiteral("div"));
    TTestElement block(nullptr, QStringLiteral("div"));
    parent.Layout().FParentBlockNode = &block;
    parent.Layout().FRootNode = &block;
    parent.Layout().LineBoxMinAscent = 11;
    parent.SetStatusFlags(NodeStatus::HASSUBSUPPARENT, true);
    parent.Style()->Us_HASMARQUEEPARENT = true;
    auto* child = AddChild<TTestElement>(&parent, nullptr, QStringLiteral("span"));
    // The parent does not have this flag, so copying must clear it on the child. Merely adding the
    // parent's flags to the child's would leave it set.
    child->SetStatusFlags(NodeStatus::HASLISTITEMPARENT, true);
    child->CopyNodeInfo();
    EXPECT_EQ(child->LayoutValues().FParentBlockNode, &block);
    EXPECT_EQ(child->LayoutValues().FRootNode, &block);
    EXPECT_EQ(child->LayoutValues().LineBoxMinAscent, 11);
    EXPECT_TRUE(child->HasStatus(NodeStatus::HASSUBSUPPARENT));
    EXPECT_FALSE(child->HasStatus(NodeStatus::HASLISTITEMPARENT));
    EXPECT_TRUE(child->Style()->Us_HASMARQUEEPARENT);
}

// The double-pass flag a child derives from its parent.
TEST(NodeExtTest, DoublePassParentFlag) {
    // The conditions are ordered. An absolute child gets no flag, whatever the parent is. A table
    // cell passes on the flag it inherited, even if it is also an auto-width origin with its own
    // double pass, as the first row shows. After that, an auto-width origin gives its DOUBLEPASS
    // flag and ignores the inherited one, a percentage width passes on the inherited flag, and a
    // fixed width clears it.
    const struct {
        const char* Name;
        bool ParentCell;
        bool ParentAutoWidth;
        bool ParentPercentWidth;
        bool ParentDoublePass;
        bool ParentHasDoublePassParent;
        bool ParentOrigin;
        TCSSPosition ChildPosition;
        bool Expected;
    } cases[] = {
        {.Name = "CellPassesItsOwnFlag",
         .ParentCell = true,
         .ParentAutoWidth = true,
         .ParentPercentWidth = false,
         .ParentDoublePass = true,
         .ParentHasDoublePassParent = false,
         .ParentOrigin = true,
         .ChildPosition = TCSSPosition::Static,
         .Expected = false},
        {.Name = "CellWithFlag",
         .ParentCell = true,
         .ParentAutoWidth = false,
         .ParentPercentWidth = false,
         .ParentDoublePass = false,
         .ParentHasDoublePassParent = true,
         .ParentOrigin = false,
         .ChildPosition = TCSSPosition::Static,
         .Expected = true},
        {.Name = "AutoWidthOriginGivesItsDoublePass",
         .ParentCell = false,
         .ParentAutoWidth = true,
         .ParentPercentWidth = false,
         .ParentDoublePass = true,
         .ParentHasDoublePassParent = false,
         .ParentOrigin = true,
         .ChildPosition = TCSSPosition::Static,
         .Expected = true},
        {.Name = "AutoWidthOriginWithoutDoublePass",
         .ParentCell = false,
         .ParentAutoWidth = true,
         .ParentPercentWidth = false,
         .ParentDoublePass = false,
         .ParentHasDoublePassParent = true,
         .ParentOrigin = true,
         .ChildPosition = TCSSPosition::Static,
         .Expected = false},
        {.Name = "PercentWidthPassesInherited",
         .ParentCell = false,
         .ParentAutoWidth = false,
         .ParentPercentWidth = true,
         .ParentDoublePass = false,
         .ParentHasDoublePassParent = true,
         .ParentOrigin = false,
         .ChildPosition = TCSSPosition::Static,
         .Expected = true},
        {.Name = "FixedWidthClears",
         .ParentCell = false,
         .ParentAutoWidth = false,
         .ParentPercentWidth = false,
         .ParentDoublePass = false,
         .ParentHasDoublePassParent = true,
         .ParentOrigin = false,
         .ChildPosition = TCSSPosition::Static,
         .Expected = false},
        {.Name = "AbsoluteChildClears",
         .ParentCell = true,
         .ParentAutoWidth = false,
         .ParentPercentWidth = false,
         .ParentDoublePass = false,
         .ParentHasDoublePassParent = true,
         .ParentOrigin = false,
         .ChildPosition = TCSSPosition::Absolute,
         .Expected = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestElement parent(nullptr, QStringLiteral("div"));
        parent.Style()->FCo_IsTableCell = c.ParentCell;
        parent.Style()->Us_WidthIsAutoOrShrinkToFit = c.ParentAutoWidth;
        parent.Style()->Co_WidthIsPercentage = c.ParentPercentWidth;
        parent.Style()->FCo_IsCoordSystemOrigin = c.ParentOrigin;
        parent.SetStatusFlags(NodeStatus::DOUBLEPASS, c.ParentDoublePass);
        parent.SetStatusFlags(NodeStatus::HASDOUBLEPASSPARENT, c.ParentHasDoublePassParent);
        auto* child = AddChild<TTestElement>(&parent, nullptr, QStringLiteral("p"));
        child->Style()->Co_Position = c.ChildPosition;
        // Preset to the opposite of the expected value, so the step must actively write the flag
        // both ways.
        child->SetStatusFlags(NodeStatus::HASDOUBLEPASSPARENT, !c.Expected);
        auto* ignored = AddChild<TTestElement>(&parent, nullptr, QStringLiteral("p"));
        ignored->Style()->FSp_Ignore = true;
        auto* sibling = AddChild<TTestElement>(&parent, nullptr, QStringLiteral("p"));
        // Called on the first child alone; the walk itself carries on to the siblings that follow.
        child->SetIgnoredSpacesCollapseThrough();
        EXPECT_EQ(child->HasStatus(NodeStatus::HASDOUBLEPASSPARENT), c.Expected);
        // The walk reaches the siblings too; a static sibling follows the parent alone.
        const bool siblingExpected =
            c.ChildPosition == TCSSPosition::Static ? c.Expected : c.ParentHasDoublePassParent;
        // In the absolute case the parent is a cell with the inherited flag, so the sibling gets
        // true while the child gets false. The child's position must not leak into its sibling.
        EXPECT_EQ(sibling->HasStatus(NodeStatus::HASDOUBLEPASSPARENT), siblingExpected);
        EXPECT_FALSE(ignored->HasStatus(NodeStatus::HASDOUBLEPASSPARENT)); // an ignored node keeps its flags
    }
}

// Compares how much four reset walks clear and how far they reach. The text under the shown div
// stands for a normal node, and the ignored div with its text shows whether a walk goes past an
// ignored node.
TEST(NodeExtTest, LayoutResetsWalkNodesThatAreNotIgnored) {
    TTestDocument document;
    auto* body = AddChild<TTestElement>(&document, &document, QStringLiteral("body"));
    auto* shown = AddChild<TTestElement>(body, &document, QStringLiteral("div"));
    auto* inShown = AddChild<TTestText>(shown, &document, QStringLiteral("t"));
    auto* hidden = AddChild<TTestElement>(body, &document, QStringLiteral("div"));
    hidden->Style()->FSp_Ignore = true;
    auto* inHidden = AddChild<TTestText>(hidden, &document, QStringLiteral("u"));
    // Puts the same non-default values into the nodes below the document before each reset, so one
    // reset cannot hide what the next one leaves undone.
    const auto prepare = [&] {
        // The list type is written out because the pointers have different types, elements and
        // texts, from which no common type could be deduced.
        for (TNodeExt* n : std::initializer_list<TNodeExt*> {body, shown, inShown, hidden, inHidden}) {
            n->Layout().left = 1;
            n->Layout().top = 2;
            n->Layout().width = 3;
            n->Layout().Enclosure.width = 4;
            n->Status = NodeStatus::FIRST_PASS;
        }
    };

    prepare();
    // The second-pass reset keeps left at 1 but clears the top and the enclosure, and turns
    // FIRST_PASS into SINGLE_PASS. The ignored node is left alone together with its content.
    body->SetDefaultValues2ndPass(true);
    EXPECT_EQ(inShown->LayoutValues().left, 1);
    EXPECT_EQ(inShown->LayoutValues().top, 0);
    EXPECT_EQ(inShown->LayoutValues().Enclosure.width, 0);
    EXPECT_EQ(inShown->Status, NodeStatus::SINGLE_PASS);
    EXPECT_EQ(hidden->LayoutValues().top, 2);
    EXPECT_EQ(inHidden->LayoutValues().top, 2);

    prepare();
    // This call runs on the prepared values and must change nothing, so the call with true can
    // follow without preparing them again.
    body->SetDefaultValuesFormResize(false);
    EXPECT_EQ(inShown->LayoutValues().top, 2); // nothing is reset without ResetValues
    body->SetDefaultValuesFormResize(true);
    EXPECT_EQ(inShown->LayoutValues().left, 0);
    EXPECT_EQ(inShown->LayoutValues().width, 0);
    EXPECT_EQ(inShown->LayoutValues().Enclosure.width, 0);
    EXPECT_EQ(inHidden->LayoutValues().left, 1);

    prepare();
    // Unlike the second-pass reset, this one also clears the left position and asks for
    // recalculation through the RECALCULATE flag.
    body->ResetConfig_EstimatedMinWidthReRun();
    EXPECT_EQ(inShown->LayoutValues().left, 0);
    EXPECT_EQ(inShown->Status, NodeStatus::SINGLE_PASS | NodeStatus::RECALCULATE);
    EXPECT_EQ(inHidden->Status, NodeStatus::FIRST_PASS);

    prepare();
    body->ResetConfig_SelectRulesReRun(); // every node, ignored ones included
    EXPECT_EQ(inHidden->LayoutValues().left, 0);
    EXPECT_EQ(inHidden->Status, NodeStatus::Initial);
}

// The flag is cleared on the ignored div itself but not on the span inside it: the walk handles an
// ignored node and then does not descend.
TEST(NodeExtTest, ImageResourcesClearReprocessingOnLaidOutNodes) {
    TTestDocument document;
    auto* body = AddChild<TTestElement>(&document, &document, QStringLiteral("body"));
    auto* shown = AddChild<TTestElement>(body, &document, QStringLiteral("div"));
    auto* hidden = AddChild<TTestElement>(body, &document, QStringLiteral("div"));
    auto* inHidden = AddChild<TTestElement>(hidden, &document, QStringLiteral("span"));
    hidden->Style()->FSp_Ignore = true;
    for (TNodeExt* n : std::initializer_list<TNodeExt*> {body, shown, hidden, inHidden})
        n->SetStatusFlags(NodeStatus::REPROCESSCHILDREN, true);
    body->SetImgResourcesProcessed();
    EXPECT_FALSE(body->HasStatus(NodeStatus::REPROCESSCHILDREN));
    EXPECT_FALSE(shown->HasStatus(NodeStatus::REPROCESSCHILDREN));
    EXPECT_FALSE(hidden->HasStatus(NodeStatus::REPROCESSCHILDREN));
    EXPECT_TRUE(inHidden->HasStatus(NodeStatus::REPROCESSCHILDREN));
}

// html > body > [dl > dd > div(generic block) > x1, ol > li > span(sub) > b > x2,
//                table > tbody > tr > td(cell, origin) > x3, p > span(inline-block) > x4]
TEST(NodeExtTest, AncestorQueriesTable) {
    // The two local classes answer one virtual question each with true. They serve as barriers
    // that end certain ancestor searches.
    class TGenericBlock final : public TTestElement {
    public:
        using TTestElement::TTestElement;
        [[nodiscard]] bool IsGenericBlockElement() const override { return true; }
    };
    class TInlineBlock final : public TTestElement {
    public:
        using TTestElement::TTestElement;
        [[nodiscard]] bool IsInlineBlockElement() const override { return true; }
    };
    TTestDocument document;
    auto* html = AddChild<TTestElement>(&document, &document, QStringLiteral("html"));
    auto* body = AddChild<TTestElement>(html, &document, QStringLiteral("body"));
    body->Style()->FCo_IsBlockNode = true;
    auto* dl = AddChild<TTestElement>(body, &document, QStringLiteral("dl"));
    auto* dd = AddChild<TTestElement>(dl, &document, QStringLiteral("dd"));
    auto* block = AddChild<TGenericBlock>(dd, &document, QStringLiteral("div"));
    auto* x1 = AddChild<TTestText>(block, &document, QStringLiteral("1"));
    // Sits beside the generic block, directly under dd. It finds dd, while the text inside the
    // block does not, so the barrier and not the distance decides.
    auto* x1b = AddChild<TTestText>(dd, &document, QStringLiteral("1b"));
    auto* ol = AddChild<TTestElement>(body, &document, QStringLiteral("ol"));
    auto* li = AddChild<TTestElement>(ol, &document, QStringLiteral("li"));
    // The list item is recognised by this style flag in one query and by its tag in another, so li
    // has to satisfy both.
    li->Style()->Co_IsListItem = true;
    li->Style()->Co_Position = TCSSPosition::Relative;
    auto* sub = AddChild<TTestElement>(li, &document, QStringLiteral("span"));
    sub->Style()->Us_VerticalAlign = TStyle::VerticalAlignSub;
    auto* bold = AddChild<TTestElement>(sub, &document, QStringLiteral("b"));
    auto* x2 = AddChild<TTestText>(bold, &document, QStringLiteral("2"));
    auto* table = AddChild<TTestElement>(body, &document, QStringLiteral("table"));
    table->Style()->FCo_IsTable = true;
    auto* tbody = AddChild<TTestElement>(table, &document, QStringLiteral("tbody"));
    auto* tr = AddChild<TTestElement>(tbody, &document, QStringLiteral("tr"));
    auto* td = AddChild<TTestElement>(tr, &document, QStringLiteral("td"));
    td->Style()->FCo_IsTableCell = true;
    td->Style()->FCo_IsCoordSystemOrigin = true;
    // The cell and table queries named "FromRoot" below follow these root links, not the parent
    // chain. The text x2 has no root set and therefore gets no cell.
    td->Layout().FRootNode = table;
    auto* x3 = AddChild<TTestText>(td, &document, QStringLiteral("3"));
    x3->Layout().FRootNode = td;
    auto* p = AddChild<TTestElement>(body, &document, QStringLiteral("p"));
    auto* inlineBlock = AddChild<TInlineBlock>(p, &document, QStringLiteral("span"));
    auto* x4 = AddChild<TTestText>(inlineBlock, &document, QStringLiteral("4"));
    auto* x4b = AddChild<TTestText>(p, &document, QStringLiteral("4b"));

    // The queries run while this array is being initialised, so the whole tree with its styles and
    // links must be complete before this point. The loop afterwards only compares stored pointers.
    const struct {
        const char* Name;
        TNodeExt* Answer;
        TNodeExt* Expected;
    } cases[] = {
        {"DefItemStopsAtGenericBlock", x1->ParentDefItemNode(), nullptr},
        {"DefItemFound", x1b->ParentDefItemNode(), dd},
        {"GenericBlockItselfIsNoDefItem", block->ParentDefItemNode(), dd},
        {"ListMain", x2->ParentListMainNode(), ol},
        {"LIFound", x2->ParentLINode(), li},
        {"LIStopsAtGenericBlock", x1->ParentLINode(), nullptr},
        {"ListItemByStyle", x2->ParentListItemNode(), li},
        {"ListItemStopsAtOrigin", x3->ParentListItemNode(), nullptr},
        {"SubSupFound", x2->ParentSUBSUPNode(), sub},
        {"SubSupStopsAtBlock", x1->ParentSUBSUPNode(), nullptr},
        {"PositionedRootIsRelativeAncestor", x2->PositionedRootNode(), li},
        {"PositionedRootFallsBackToHtml", x3->PositionedRootNode(), html},
        {"RowFound", x3->ParentRowNode(), tr},
        {"SectionFound", x3->ParentSectionNode(), tbody},
        {"ColGroupStopsAtTable", x3->ParentColGroupNode(), nullptr},
        {"TableFound", x3->ParentTABLE(), table},
        {"CellFromRoot", x3->ParentCellNode(), td},
        {"TableFromRoot", td->ParentTableNode(), table},
        {"NoCellWithoutRoot", x2->ParentCellNode(), nullptr},
        {"ParagraphFound", x4b->ParentParagraphNode(), p},
        {"ParagraphStopsAtInlineBlock", x4->ParentParagraphNode(), nullptr},
        {"NonCollapsingTopIsBlockBody", x2->ParentNonCollapsingTop(), body},
        {"NoLegend", x2->ParentLegendNode(), nullptr},
        {"NoAnchor", x2->ParentANode(), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Answer, c.Expected);
    }
    // A fixed node ignores positioned ancestors: before this change the same text had the relative
    // li as its root, and now it gets html.
    x2->Style()->Co_Position = TCSSPosition::Fixed;
    EXPECT_EQ(x2->PositionedRootNode(), html);
}

} // namespace
