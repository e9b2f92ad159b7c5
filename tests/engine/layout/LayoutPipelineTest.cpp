// The element base and the steps through which a document lays its page out.
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "CascadeFixture.h"
#include "engine/dom/HtmlAttributeNames.h"
#include "engine/dom/NamedNodeMap.h"
#include "engine/dom/Style.h"
#include "core/FastStringList.h"
#include "engine/layout/LayoutPipeline.h"
#include "engine/layout/ListInfo.h"

using namespace Qt::StringLiterals;

namespace {

// Drives the layout pipeline over small HTML pages and checks what each step leaves on the
// elements. A test builds a page with Pipeline, runs SelectRules, then where needed
// EstimateMinWidths and Layout, and reads the results back through ById, StyleInfoOf and the node
// chain. SelectRulesReRun is called after DOM changes to show that the second selection replaces
// the results of the first. The document and the pipeline are shared state of the fixture, so a
// reference into either holds only until the next Pipeline call.
class LayoutPipelineTest : public CascadeFixture {
protected:
    // Builds the pipeline without running a step. The returned reference and all elements of the
    // previous page are dead after the next call, so the loops below fetch both anew for each
    // case.
    TLayoutPipeline& Pipeline(const QString& aHtml) {
        FPipeline.reset(); // it holds the document Load replaces
        Load(aHtml);
        FPipeline = std::make_unique<TLayoutPipeline>(*Document, *DocStyle);
        return *FPipeline;
    }

private:
    // As a member of the derived class it is destroyed before the members of CascadeFixture, so
    // the pipeline goes before the document it refers to.
    std::unique_ptr<TLayoutPipeline> FPipeline;
};

TEST_F(LayoutPipelineTest, SelectionNumbersNodesInDocumentOrderFromTwo) {
    TLayoutPipeline& pipeline = Pipeline(u"<p id=a>x</p><div id=b style='display:none'><i id=c></i></div>"
                                         u"<p id=d></p>"_s);
    pipeline.SelectRules();
    const TElement& html = *Document->HTMLNode();
    // The root takes 2, the lowest number selection hands out; other tests rely on this when they
    // compare against 2 or start from 1.
    EXPECT_EQ(html.InternalID, 2);
    // Hidden subtrees are numbered too: the numbers order every node.
    EXPECT_LT(ById(u"a"_s).InternalID, ById(u"b"_s).InternalID);
    // c lies inside the hidden b, so its place between b and d shows that the numbering goes down
    // into subtrees that get no box.
    EXPECT_LT(ById(u"b"_s).InternalID, ById(u"c"_s).InternalID);
    EXPECT_LT(ById(u"c"_s).InternalID, ById(u"d"_s).InternalID);
    EXPECT_TRUE(ById(u"b"_s).IsIgnored());
    EXPECT_TRUE(ById(u"d"_s).Style()->FCo_IsBlockNode);
}

TEST_F(LayoutPipelineTest, SelectionRerunStartsFromEmptyRuleLists) {
    TLayoutPipeline& pipeline = Pipeline(u"<style>.x { display: none } p { color: red }</style>"
                                         u"<p id=a align=center>x</p>"_s);
    pipeline.SelectRules();
    TElement& p = ById(u"a"_s);
    // The count after one run is the measure for the reruns: were the lists not emptied first, 3
    // selected rules would become 6 on the next run.
    const std::size_t first = StyleInfoOf(p).SelectedRules.size();
    EXPECT_GE(first, 3u); // the tag's rule, the align rule, the author rule
    EXPECT_FALSE(p.IsIgnored());

    pipeline.SelectRulesReRun(true);
    EXPECT_EQ(StyleInfoOf(p).SelectedRules.size(), first);

    // A class set through the DOM is selected by the next run.
    (void)p.setAttribute(u"class"_s, u" x "_s);
    // The blanks around the class value must not matter: " x " still matches .x, which adds
    // exactly one rule and hides the paragraph.
    pipeline.SelectRulesReRun(true);
    EXPECT_EQ(StyleInfoOf(p).SelectedRules.size(), first + 1);
    EXPECT_TRUE(p.IsIgnored());
    p.removeAttribute(u"class"_s);
    // The ignored state has to be taken back as well as set, since the rule that hid the element
    // is no longer selected.
    pipeline.SelectRulesReRun(true);
    EXPECT_FALSE(p.IsIgnored());
}

// An in-line element with edges around a block gets an empty box at each end that has edges, to
// hold them on lines of their own, or beside it where text outside shares that line; a rerun keeps
// them there, and takes them away when the edges are gone.
TEST_F(LayoutPipelineTest, EdgeBoxesOfASplitElementFollowItsStyle) {
    struct TCase {
        const char16_t* Edges;
        const char16_t* Before; // text before the element
        const char16_t* After;
        const char16_t* Children; // of the element's parent, the element's own in brackets
        const char16_t* Plain;    // the same once the edges are gone
    };
    // Only left and right edges call for a box: "padding: 5px 0" has none and leaves span(div).
    // With "aa " before the element, a left edge puts its box outside the span, giving "text box
    // span(div)"; with no text there it goes inside, giving "span(box div)". In the last case text
    // stands on both sides, but only the right side has an edge, so one box follows the span.
    const TCase cases[] = {
        {u"padding: 0 20px", u"", u"", u"span(box div box)", u"span(div)"},
        {u"padding-left: 20px", u"", u"", u"span(box div)", u"span(div)"},
        {u"border-right: 2px solid", u"", u"", u"span(div box)", u"span(div)"},
        {u"padding: 5px 0", u"", u"", u"span(div)", u"span(div)"},
        {u"padding-left: 20px", u"aa ", u"", u"text box span(div)", u"text span(div)"},
        {u"border-left: 2px solid; background: red", u"aa ", u"", u"text box span(div)", u"text span(div)"},
        {u"border-right: 2px solid", u"", u" cc", u"span(div) box text", u"span(div) text"},
        {u"margin-right: 20px", u"aa ", u" cc", u"text span(div) box text", u"text span(div) text"},
    };
    // A lambda cannot name itself, so the caller passes it in as aSelf. The written return type is
    // needed because the body calls itself before a type could be deduced.
    const auto kinds = [](const TNode& aParent, const auto& aSelf) -> QString {
        QStringList list;
        for (const TNode* child = aParent.firstChild(); child != nullptr; child = child->nextSibling()) {
            // Generated boxes are asked for first, so they are listed as "box" whatever node name
            // they carry.
            if (child->Is_AUTO_TAG())
                list << u"box"_s;
            else if (child->nodeType() == NodeType::Text)
                list << u"text"_s;
            else if (child->nodeName().compare(u"span"_s, Qt::CaseInsensitive) == 0)
                list << u"span("_s + aSelf(*child, aSelf) + u')';
            else
                list << child->nodeName().toLower();
        }
        return list.join(u' ');
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Edges).toStdString() + " beside \"" +
                     QString::fromUtf16(c.Before).toStdString() + "\"");
        TLayoutPipeline& pipeline =
            Pipeline(u"<style>.e { "_s + QString::fromUtf16(c.Edges) + u" }</style><div id=d>"_s +
                     QString::fromUtf16(c.Before) + u"<span id=s class=e><div id=b>bb</div></span>"_s +
                     QString::fromUtf16(c.After) + u"</div>"_s);
        TElement& div = ById(u"d"_s);
        pipeline.SelectRules();
        EXPECT_EQ(kinds(div, kinds), QString::fromUtf16(c.Children));
        // A rerun over an unchanged page must give the same children; boxes left over from the
        // first run would show up here as a second "box".
        pipeline.SelectRulesReRun(true);
        EXPECT_EQ(kinds(div, kinds), QString::fromUtf16(c.Children));
        // The edges come from class e alone, so dropping the attribute removes them all and the
        // rerun has to end with the plain children.
        ById(u"s"_s).removeAttribute(u"class"_s);
        pipeline.SelectRulesReRun(true);
        EXPECT_EQ(kinds(div, kinds), QString::fromUtf16(c.Plain));
    }
}

// The box beside a split element goes with it: once the element is taken out of the page, a rerun
// (which makes every generated box again) leaves no stray piece of its edges among the text.
TEST_F(LayoutPipelineTest, EdgeBoxBesideARemovedElementGoesWithIt) {
    TLayoutPipeline& pipeline =
        Pipeline(u"<div id=d>aa <span id=s style='border-left:2px solid'><div>bb</div>"
                 u"</span> cc</div>"_s);
    TElement& div = ById(u"d"_s);
    const auto kinds = [&div] {
        QStringList list;
        for (const TNode* child = div.firstChild(); child != nullptr; child = child->nextSibling())
            list << (child->Is_AUTO_TAG() ? u"box"_s : child->nodeName().toLower());
        return list.join(u' ');
    };
    pipeline.SelectRules();
    // An assertion that ends the test, because without a box beside the span the check after the
    // removal would prove nothing.
    ASSERT_EQ(kinds(), u"#text box span #text"_s);
    (void)div.removeChild(&ById(u"s"_s));
    pipeline.SelectRulesReRun(true);
    // The two texts stay separate nodes; taking out the element between them does not join them.
    EXPECT_EQ(kinds(), u"#text #text"_s);
}

TEST_F(LayoutPipelineTest, LayoutLoopRunsWhileViewportScrollBarsChange) {
    struct TCase {
        const char* Name;
        // The value -2 stands for a pipeline whose callback is never set, which is different from
        // a callback that answers false.
        int Changes; // how many runs change the scroll bars; -1 every run
        int Runs;
    };
    const TCase cases[] = {
        {"no decision", -2, 1},
        {"unchanged", 0, 1},
        {"changed twice", 2, 3},
        {"changing every run ends", -1, 8},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TLayoutPipeline& pipeline = Pipeline(u"<p>x</p>"_s);
        pipeline.SelectRules();
        pipeline.EstimateMinWidths();
        int changes = c.Changes;
        // Starting from 2 the callback answers true, true, false, which makes three runs. That
        // last call takes the counter to -1, from where it would answer true again, so the
        // expected count relies on the loop ending at the first false. Starting from -1 it is
        // always true, and the loop ends by its own limit after 8 runs. The counter is captured by
        // reference and has to outlive Layout.
        if (c.Changes != -2)
            pipeline.ViewportScrollBarsChanged = [&changes] { return changes < 0 || changes-- > 0; };
        pipeline.Layout();
        EXPECT_EQ(pipeline.LayoutRuns(), c.Runs);
    }
}

TEST_F(LayoutPipelineTest, StopRequestEndsTheSteps) {
    TLayoutPipeline& pipeline = Pipeline(u"<p id=a>x</p>"_s);
    // The number the element has before any selection; finding it unchanged shows that the stopped
    // step did not renumber.
    const int32_t parsedID = ById(u"a"_s).InternalID;
    pipeline.RequestStop();
    pipeline.SelectRules();
    EXPECT_EQ(ById(u"a"_s).InternalID, parsedID);
    EXPECT_TRUE(StyleInfoOf(ById(u"a"_s)).SelectedRules.empty());
    // The request is still in force after SelectRules returned, so Layout ends without a single
    // run.
    pipeline.Layout();
    EXPECT_EQ(pipeline.LayoutRuns(), 0);

    // A stop holds until it is cleared here; the same pipeline then works normally, with no need
    // to build a new one.
    pipeline.ClearStop();
    pipeline.SelectRules();
    EXPECT_GT(ById(u"a"_s).InternalID, 2);
    pipeline.Layout();
    EXPECT_EQ(pipeline.LayoutRuns(), 1);
}

TEST_F(LayoutPipelineTest, AttributeInterface) {
    // No step is run, so the getters are seen to work on the parsed attributes alone. Values have
    // blanks at both ends to show that they are trimmed.
    Pipeline(u"<p id=a title=' T ' lang=' en ' dir=' RTL '>x</p><p id=b dir=auto></p><p id=c></p>"_s);
    TElement& a = ById(u"a"_s);
    EXPECT_EQ(a.GetAttrib_TITLE(), u"T"_s);
    EXPECT_EQ(a.GetAttrib_LANG(), u"en"_s);
    // Direction is read without regard to case: 2 for rtl, 0 for auto, and 1 when the attribute is
    // absent.
    EXPECT_EQ(a.GetAttrib_DIR(), 2);
    EXPECT_EQ(ById(u"b"_s).GetAttrib_DIR(), 0);
    EXPECT_EQ(ById(u"c"_s).GetAttrib_DIR(), 1);

    // A null QString compares equal to an empty one, so this does not tell the two apart;
    // hasAttribute and getAttributeNode do.
    EXPECT_EQ(a.getAttribute(u"missing"_s), QString());
    EXPECT_FALSE(a.hasAttribute(u"missing"_s));
    EXPECT_EQ(a.getAttributeNode(u"missing"_s), nullptr);

    // A known name makes the numbered attribute, in place of the one there.
    TAttr* title = a.setAttribute(u"title"_s, u"new"_s);
    EXPECT_EQ(title->TagNumber(), HtmlAttribute::TITLE);
    EXPECT_EQ(a.GetAttrib_TITLE(), u"new"_s);
    // Still id, title, lang and dir: setting title again replaced the attribute and did not add a
    // fifth.
    EXPECT_EQ(a.attributes()->length(), 4);
    // An unknown name is kept by name.
    (void)a.setAttribute(u"data-x"_s, u"1"_s);
    EXPECT_EQ(a.getAttribute(u"data-x"_s), u"1"_s);
    EXPECT_TRUE(a.hasAttribute(u"data-x"_s));

    // The ID the selectors and the anchor search read follows the attribute.
    (void)a.setAttribute(u"id"_s, u" z "_s);
    EXPECT_EQ(a.GetAttrib_ID(), u"z"_s);
    EXPECT_EQ(Document->SearchAnchorNode(u"z"_s), &a);
    // Removing the attribute by its node must clear the stored ID too, or the anchor search would
    // go on finding the element under "z".
    a.removeAttributeNode(a.getAttributeNode(u"id"_s));
    EXPECT_EQ(a.GetAttrib_ID(), QString());
    EXPECT_EQ(Document->SearchAnchorNode(u"z"_s), nullptr);
    a.removeAttribute(u"title"_s);
    EXPECT_FALSE(a.hasAttribute(u"title"_s));
    EXPECT_EQ(a.GetAttrib_TITLE(), QString());
}

} // namespace

namespace {

TEST_F(LayoutPipelineTest, StatisticsCountElementsByTag) {
    TLayoutPipeline& pipeline = Pipeline(u"<p>x</p><foo></foo><p><b></b></p>"_s);
    pipeline.SelectRules();
    TStatisticsRecord statistics;
    Document->HTMLNode()->FillStatisticsInfo(statistics);
    EXPECT_EQ(statistics.NumberOf_P_TAG, 2);
    EXPECT_EQ(statistics.NumberOf_B_TAG, 1);
    EXPECT_EQ(statistics.NumberOf_UNKNOWN_TAG, 1);
    // HTML, HEAD, BODY and the four of the page.
    EXPECT_EQ(statistics.NumberOf_ElementNode, 7);
    EXPECT_EQ(statistics.NumberOf_NotRecalculated, 0);
    // Clearing the flag on BODY alone moves the count from 0 to 1, so the statistic counts
    // elements whose RECALCULATE flag is off.
    Document->BODYNode()->SetStatusFlags(NodeStatus::RECALCULATE, false);
    // A fresh record keeps the numbers of the first count out of the second.
    TStatisticsRecord again;
    Document->HTMLNode()->FillStatisticsInfo(again);
    EXPECT_EQ(again.NumberOf_NotRecalculated, 1);
}

} // namespace

namespace {

TEST_F(LayoutPipelineTest, ListItemsGetTheirRecord) {
    TLayoutPipeline& pipeline = Pipeline(u"<ul><li id=a>x</li><li id=b style='display:block'>y</li></ul>"
                                         u"<div id=c style='display:list-item'></div><p id=d></p>"_s);
    pipeline.SelectRules();
    // NodeInfo may be null, and may hold a record of another kind, so both are checked before the
    // element counts as a list item.
    const auto isList = [this](const char16_t* aId) {
        const TElement& element = ById(QString::fromUtf16(aId));
        return element.NodeInfo != nullptr && element.NodeInfo->IsListInfo();
    };
    EXPECT_TRUE(isList(u"a"));
    // The display value decides and not the tag: an LI shown as a block has no list record, while
    // the DIV with display:list-item has one.
    EXPECT_FALSE(isList(u"b"));
    EXPECT_TRUE(isList(u"c"));
    EXPECT_FALSE(isList(u"d"));
    // The static cast is valid because IsListInfo was true for this element just above.
    const auto& info = static_cast<const TListInfo&>(*ById(u"a"_s).NodeInfo);
    EXPECT_EQ(info.ItemValue, TListInfo::NoValue);

    (void)ById(u"a"_s).setAttribute(u"style"_s, u"display:inline"_s);
    pipeline.SelectRulesReRun(true);
    // The record goes when the element stops being a list item, while c, which did not change,
    // keeps its own.
    EXPECT_FALSE(isList(u"a"));
    EXPECT_TRUE(isList(u"c"));
}

TEST_F(LayoutPipelineTest, ListRecordInspectorText) {
    TListInfo info;
    info.ItemString = u"it's 3."_s;
    info.ItemValue = 3;
    info.x_offset = 1.5F;
    info.IdxWidth = 24;
    TFastStringList names;
    TFastStringList values;
    info.GetAllPropertiesAsText(names, values);
    QStringList lines;
    for (int32_t i = 0; i < names.Count(); ++i)
        lines << names.Items[static_cast<std::size_t>(i)] + u'=' + values.Items[static_cast<std::size_t>(i)];
    // Only the string is put in quotes, with a quote inside it doubled: it's becomes it''s. The
    // order of the lines is part of what is checked.
    EXPECT_EQ(lines.join(u'\n').toStdString(), "ListInfo.ItemValue=3\nListInfo.x_offset=1.5\n"
                                               "ListInfo.IdxWidth=24\nListInfo.ItemString='it''s 3.'");
}

} // namespace

namespace {

// A manual page nobody here wrote goes through every step; its tables come out whole.
TEST_F(LayoutPipelineTest, ManualPageRunsThroughEveryStep) {
    std::ifstream in(MANUAL_TABLE_PAGE, std::ios::binary);
    ASSERT_TRUE(in.good()) << MANUAL_TABLE_PAGE;
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TLayoutPipeline& pipeline = Pipeline(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())));
    pipeline.SelectRules();
    pipeline.EstimateMinWidths();
    pipeline.Layout();
    pipeline.CalculateBackgroundPositions();
    // No scroll bar callback is set here, so the layout loop has no reason for a second run.
    EXPECT_EQ(pipeline.LayoutRuns(), 1);

    int32_t elements = 0;
    int32_t cells = 0;
    // One below the root's number 2, so the first comparison in the walk already holds.
    int32_t lastID = 1;
    WalkChain(static_cast<TNode*>(Document->HTMLNode()), [&](TNode* aNode) {
        // Nodes that are not a TNodeExt have no InternalID to compare and are passed over with
        // their subtree.
        auto* node = dynamic_cast<TNodeExt*>(aNode);
        if (node == nullptr)
            return TWalkStep::Skip;
        EXPECT_GT(node->InternalID, lastID);
        lastID = node->InternalID;
        if (aNode->nodeType() != NodeType::Element)
            return TWalkStep::Descend;
        const TStyle& style = *node->Style();
        // An ignored element has had its number checked, but the walk does not enter it, so the
        // table checks cover only content that is shown.
        if (node->IsIgnored())
            return TWalkStep::Skip;
        if (style.Sp_IsTableCell) {
            ++cells;
            const auto* row = dynamic_cast<const TNodeExt*>(aNode->parentNode());
            EXPECT_TRUE(row != nullptr && row->Style()->Sp_IsTableRow);
            const auto* group = dynamic_cast<const TNodeExt*>(row->parentNode());
            EXPECT_TRUE(group->Style()->Sp_IsTable || group->Style()->Sp_IsTableSection);
            EXPECT_TRUE(static_cast<const TElement*>(aNode)->NodeInfo->IsTableCellInfo());
        }
        return TWalkStep::Descend;
    });
    // Guards against a walk that met no cells, in which case the checks on rows and records would
    // have passed without testing anything.
    EXPECT_GT(cells, 20);
    // Unlike the first walk this one enters ignored subtrees too, because the statistics are
    // expected to count those elements as well.
    WalkChain(static_cast<TNode*>(Document->HTMLNode()), [&elements](TNode* aNode) {
        elements += aNode->nodeType() == NodeType::Element ? 1 : 0;
        return TWalkStep::Descend;
    });
    TStatisticsRecord statistics;
    Document->HTMLNode()->FillStatisticsInfo(statistics);
    EXPECT_EQ(statistics.NumberOf_ElementNode, elements);
    const TStackingContextNodeList* root = pipeline.StackingLists().ListOf(*Document->HTMLNode());
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->BlockNodeList(), nullptr);
    EXPECT_EQ(root->BlockNodeList()->front(), Document->BODYNode());
}

} // namespace
