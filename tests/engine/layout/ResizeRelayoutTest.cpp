// A resize lays a page out again from the boxes of the last run: joined text runs, kept table
// columns and the line lists of the coordinate origins. Whatever it keeps, the boxes it gives must
// be those of a fresh layout at the new width, in either direction and after going back.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "BoxDump.h"
#include "engine/layout/LayoutPipeline.h"
#include "engine/layout/OriginLines.h"
#include "engine/layout/StackingLists.h"
#include "engine/dom/TreeWalk.h"
#include "engine/parser/DocumentProcessor.h"
#include "engine/parser/TextNode.h"

using namespace Qt::StringLiterals;

namespace {

constexpr float Wide = 640;
constexpr float Narrow = 300;
constexpr float Height = 480;

QString Page(const char16_t* aBody) {
    return u"<!DOCTYPE html><style>table{border-spacing:0} td{padding:0}</style><body style='margin:0'>"_s +
           QString::fromUtf16(aBody);
}

QString Number(float aValue) {
    return QString::number(static_cast<double>(aValue), 'f', 2);
}

// The element boxes, then each laid-out run of text with its box: a run left unplaced or broken
// into other lines shows even where the boxes around it do not change.
std::string Boxes(TBoxDump& aDump) {
    QStringList lines = aDump.Lines();
    WalkChain(aDump.Document().firstChild(), [&](TNode* aNode) {
        const auto* text = dynamic_cast<const TTextNode*>(aNode);
        if (text == nullptr || text->IsIgnored() || !text->HasLayout() ||
            text->nodeValue().trimmed().isEmpty())
            return TWalkStep::Descend;
        const TNodeLayout& box = text->LayoutValues();
        lines << u"'"_s + text->nodeValue().trimmed() + u"' "_s + Number(box.FinalCoords.left_double) + u' ' +
                     Number(box.FinalCoords.top_double) + u' ' + Number(box.width) + u' ' +
                     Number(box.height);
        return TWalkStep::Descend;
    });
    return lines.join(u"\n"_s).toStdString();
}

// A document resizes in two steps of its engine thread: the reset, then the layout a first load
// also runs.
void ResizeAsTheDocument(TBoxDump& aDump, float aWidth) {
    aDump.Pipeline().UsedDocument().ViewPortWidth_refr = aWidth;
    aDump.Pipeline().ResetForResize();
    aDump.Pipeline().Layout();
}

std::string FreshBoxes(const QString& aPage, float aWidth) {
    TBoxDump fresh(aPage, aWidth, Height, 0, true);
    return Boxes(fresh);
}

struct TPageCase {
    const char* Name;
    const char16_t* Body;
};

// Text in lines of 8 px a character, so that every width breaks it differently.
const TPageCase ResizedPages[] = {
    {"text in the cell of a table of a fixed width",
     u"<table id=t style='width:50%'><tr><td id=a>aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm"
     u"<td id=b>ij</table>"},
    {"text in the cells of a table whose width in pixels fits both widths",
     u"<table id=t style='width:280px'><tr><td id=a>aaa bbb ccc ddd eee fff ggg hhh<td id=b>iii jjj kkk"
     u"</table><p id=p>lll mmm nnn ooo ppp qqq rrr sss ttt uuu vvv www xxx yyy zzz aaa bbb ccc ddd</p>"},
    {"a table in a block of a fixed width, beside text that follows the viewport",
     u"<p id=p>aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm nnn ooo ppp qqq rrr sss ttt uuu vvv www"
     u"</p><div id=d style='width:200px'><table id=t><tr><td id=a>aaa bbb ccc ddd eee fff ggg hhh iii jjj"
     u"<td id=b>kkk</table></div>"},
    {"text before a nested table in a cell",
     u"<table id=t><tr><td id=a>aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm nnn ooo"
     u"<table id=n><tr><td id=c>ppp qqq rrr sss ttt uuu vvv</table></table>"},
    {"a DIV in a nested table's cell",
     u"<table id=t><tr><td id=a><table id=n><tr><td id=c><div id=d>aaa bbb ccc ddd eee fff ggg hhh iii "
     u"jjj kkk lll mmm nnn ooo ppp qqq</div></table></table>"},
    {"a paragraph after a nested table in a cell",
     u"<table id=t><tr><td id=a><table id=n><tr><td id=c>aaa bbb ccc</table><p id=p>ddd eee fff ggg hhh "
     u"iii jjj kkk lll mmm nnn ooo ppp qqq rrr</table>"},
    {"nested tables in a float",
     u"<div id=f style='float:left'><table id=t><tr><td id=a>aaa bbb ccc ddd eee fff ggg hhh<table id=n>"
     u"<tr><td id=c>iii jjj kkk lll mmm nnn ooo ppp qqq</table></table></div>"},
    {"nested tables in a box that clips its content",
     u"<div id=o style='overflow:hidden'><p id=p>aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm nnn"
     u"</p><table id=t><tr><td id=a>ooo ppp qqq rrr sss ttt uuu vvv www xxx<table id=n><tr><td id=c>yyy "
     u"zzz aaa bbb ccc ddd eee fff ggg hhh</table><td id=b>iii jjj</table></div>"},
    {"text beside left and right floats",
     u"<div id=l style='float:left;width:100px;height:40px'></div><div id=r style='float:right;width:60px;"
     u"height:80px'></div><p id=p>aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm nnn ooo ppp qqq rrr"
     u" sss ttt uuu vvv www xxx yyy zzz</p>"},
    // The float keeps its box at both widths while its lines are cut anew: a run placed only
    // when the float moves would stay at the viewport's corner.
    {"wrapped text in a float of a fixed width beside text that follows the viewport",
     u"<div id=f style='float:left;width:100px'>aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll</div>"
     u"<p id=p>mmm nnn ooo ppp qqq rrr sss ttt uuu vvv www xxx yyy zzz aaa bbb ccc ddd eee fff ggg</p>"},
    {"a float with text in a nested cell",
     u"<table id=t><tr><td id=a><div id=f style='float:right;width:80px;height:30px'></div>aaa bbb ccc "
     u"ddd eee fff ggg hhh iii jjj kkk lll<table id=n style='width:90%'><tr><td id=c>mmm nnn ooo ppp qqq "
     u"rrr</table></table>"},
    {"an absolute box with a table in it",
     u"<div id=x style='position:absolute;left:10px;top:10px'><table id=t><tr><td id=a>aaa bbb ccc ddd eee"
     u" fff ggg hhh iii jjj kkk lll mmm nnn ooo ppp qqq rrr</table></div>"},
    {"an inline-block with wrapped text and a table",
     u"xx <span id=i style='display:inline-block'>aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm nnn "
     u"ooo ppp qqq rrr sss<table id=t><tr><td id=a>ttt uuu vvv www xxx yyy zzz</table></span> yy"},
    {"a box of a fixed width in one that follows the viewport, text after it",
     u"<div id=o style='padding:4px'><div id=f style='width:160px;border:2px solid'><p id=p>aaa bbb ccc "
     u"ddd eee fff ggg hhh</p></div>iii jjj kkk lll mmm nnn ooo ppp qqq rrr sss ttt uuu vvv www xxx yyy"
     u"</div>"},
    {"percentage widths, margins, paddings and limits",
     u"<div id=a style='width:50%;margin-left:10%;padding:0 5%'>aaa bbb ccc ddd eee fff ggg hhh iii jjj"
     u"<div id=b style='max-width:40%;min-width:120px'>kkk lll mmm nnn ooo ppp qqq rrr</div></div>"},
    {"percentage top and bottom margins that collapse with the parent's",
     u"<div id=a><div id=b style='margin-top:5%'><p id=p style='margin:10% 0 4%'>aaa bbb ccc ddd eee fff"
     u" ggg hhh iii jjj kkk lll</p></div></div><div id=c style='margin-top:3%'>mmm</div>"},
    {"a fluid float beside a fixed one drawn back over it, as a side bar",
     u"<div id=w style='float:left;width:100%'><div id=m style='margin-left:120px'>aaa bbb ccc ddd eee "
     u"fff ggg hhh iii jjj kkk lll mmm nnn ooo ppp qqq rrr sss ttt</div></div><div id=s style='float:left;"
     u"width:100px;margin-left:-100%'>uuu vvv www xxx</div><div id=c style='clear:both'>yyy zzz</div>"},
    {"boxes that shrink to fit: a float, an inline-block and an absolute box",
     u"<div id=f style='float:right'>aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm nnn ooo ppp</div>"
     u"xx <span id=i style='display:inline-block'>qqq rrr sss ttt uuu vvv www xxx yyy zzz aaa bbb</span>"
     u"<div id=x style='position:absolute;left:20%;top:40px'>ccc ddd eee fff ggg hhh iii jjj kkk lll mmm"
     u"</div>"},
    {"preformatted lines after text that wraps",
     u"<p id=p>aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm nnn ooo ppp qqq rrr sss ttt</p><pre id=r>"
     u"<span id=k>def</span> f(x):\n    <span id=n>return</span> x</pre>"},
};

TEST(ResizeRelayoutTest, AResizeGivesTheBoxesOfAFreshLayout) {
    for (const TPageCase& c : ResizedPages) {
        SCOPED_TRACE(c.Name);
        const QString page = Page(c.Body);
        const std::string wide = FreshBoxes(page, Wide);
        const std::string narrow = FreshBoxes(page, Narrow);
        ASSERT_NE(wide, narrow) << "the page must lay out differently at the two widths";
        TBoxDump dump(page, Wide, Height, 0, true);
        EXPECT_EQ(Boxes(dump), wide);
        dump.Resize(Narrow, Height);
        EXPECT_EQ(Boxes(dump), narrow) << "narrowed";
        dump.Resize(Wide, Height);
        EXPECT_EQ(Boxes(dump), wide) << "widened back";
        dump.Resize(Narrow, Height);
        EXPECT_EQ(Boxes(dump), narrow) << "narrowed again";
        ResizeAsTheDocument(dump, Wide);
        EXPECT_EQ(Boxes(dump), wide) << "widened by the document";
        ResizeAsTheDocument(dump, Narrow);
        EXPECT_EQ(Boxes(dump), narrow) << "narrowed by the document";
    }
}

// A layout that runs again when the viewport's bars change cuts the lines of every box anew, also of
// a float that keeps its box: its runs are placed again rather than left at the viewport's corner.
TEST(ResizeRelayoutTest, ARunForTheViewportsBarsPlacesTheRunsItCuts) {
    const QString page = Page(u"<div id=f style='float:left;width:100px'>aaa bbb ccc ddd eee fff ggg hhh iii"
                              u"</div><p id=p>jjj kkk lll mmm nnn ooo ppp qqq rrr sss ttt uuu vvv www</p>");
    TBoxDump dump(page, Wide, Height, 0, true);
    const std::string fresh = Boxes(dump);
    bool barComes = true;
    dump.Pipeline().ViewportScrollBarsChanged = [&] { return std::exchange(barComes, false); };
    dump.Pipeline().Layout();
    EXPECT_EQ(dump.Pipeline().LayoutRuns(), 2);
    EXPECT_EQ(Boxes(dump), fresh);
}

// A window made taller or shorter lays nothing out again unless some box depends on the viewport's
// height; either way the boxes are those of a fresh layout at the new height.
TEST(ResizeRelayoutTest, AChangeOfHeightLaysOutOnlyWhatDependsOnIt) {
    constexpr float Short = 200;
    const QString text =
        u"<p id=p>aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm nnn ooo ppp qqq rrr</p>"_s;
    struct TCase {
        const char* Name;
        QString Page;
        bool LaysOut;
    };
    const TCase cases[] = {
        {"text, a float and a table",
         Page(u"<p id=p>aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm nnn "
              u"ooo</p><div id=f style='float:left;width:100px'>ppp qqq</div>"
              u"<table id=t><tr><td id=a>rrr sss</table>"),
         false},
        {"a box of a fixed height", Page(u"<div id=d style='height:300px'>aaa</div><p id=p>bbb</p>"), false},
        {"a root chain of percentage heights",
         u"<!DOCTYPE html><html style='height:100%'><body style='height:100%;margin:0'><div id=d "
         u"style='height:50%'>aaa</div>"_s +
             text,
         true},
        {"a percentage minimum height", Page(u"<div id=d style='min-height:40%'>aaa</div>") + text, true},
        {"a box fixed to the viewport's bottom",
         Page(u"<div id=d style='position:fixed;bottom:0;height:20px'>aaa</div>") + text, true},
        {"a box placed absolutely", Page(u"<div id=d style='position:absolute;bottom:10px'>aaa</div>") + text,
         true},
        {"a page in quirks mode",
         u"<body style='margin:0'><table id=t style='height:100%'><tr><td>aaa</table>"_s, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBoxDump dump(c.Page, Wide, Height, 0, true);
        const int64_t full = dump.Pipeline().LaidOutElements();
        ASSERT_GT(full, 0);
        dump.Resize(Wide, Short);
        TBoxDump fresh(c.Page, Wide, Short, 0, true);
        EXPECT_EQ(Boxes(dump), Boxes(fresh)) << "made shorter";
        EXPECT_EQ(dump.Pipeline().LaidOutElements() > 0, c.LaysOut) << "made shorter";
        dump.Resize(Wide, Height);
        TBoxDump back(c.Page, Wide, Height, 0, true);
        EXPECT_EQ(Boxes(dump), Boxes(back)) << "made taller again";
        // A change of width after one of height lays the page out again.
        dump.Resize(Narrow, Height);
        EXPECT_EQ(Boxes(dump), FreshBoxes(c.Page, Narrow)) << "narrowed";
        EXPECT_GT(dump.Pipeline().LaidOutElements(), 0) << "narrowed";
    }
}

// The reset before a relayout joins the runs that line ends cut and frees the cut-off pieces; no
// line list of a coordinate origin may keep pointing at one of them.
TEST(ResizeRelayoutTest, TheResetLeavesNoLineListPointingAtAFreedRun) {
    const TPageCase pages[] = {
        {"a paragraph", u"<p id=p>aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm nnn ooo ppp qqq rrr"},
        {"a table cell", u"<table><tr><td>aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm nnn ooo ppp"
                         u" qqq rrr sss ttt uuu vvv www xxx yyy zzz aaa bbb ccc ddd eee fff ggg hhh</table>"},
        {"a nested cell",
         u"<table><tr><td>xx<table><tr><td>aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm"
         u"</table>yy</table>"},
        {"a float", u"<div style='float:left;width:100px'>aaa bbb ccc ddd eee fff ggg hhh</div>"},
        {"an inline-block", u"<span style='display:inline-block;width:100px'>aaa bbb ccc ddd eee</span>"},
        {"an absolute box", u"<div style='position:absolute;width:100px'>aaa bbb ccc ddd eee</div>"},
    };
    const auto treeNodes = [](TNode& aRoot) {
        std::set<const TNode*> nodes;
        WalkChain(aRoot.firstChild(), [&](TNode* aNode) {
            nodes.insert(aNode);
            return TWalkStep::Descend;
        });
        return nodes;
    };
    for (const TPageCase& c : pages) {
        SCOPED_TRACE(c.Name);
        TBoxDump dump(Page(c.Body), Narrow, Height, 0, true);
        const std::set<const TNode*> laidOut = treeNodes(dump.Document());
        dump.Pipeline().ResetForResize();
        const std::set<const TNode*> live = treeNodes(dump.Document());
        ASSERT_LT(live.size(), laidOut.size()) << "the page must have runs cut by line ends";
        WalkChain(dump.Document().firstChild(), [&](TNode* aNode) {
            const TCoordOrigInfo* origin = CoordOrigInfoOf(dynamic_cast<const TNodeExt*>(aNode));
            if (origin == nullptr)
                return TWalkStep::Descend;
            for (const auto* list : {&origin->LineIDNodes(), &origin->BaselineNodes()})
                for (const TNodeExt* entry : *list)
                    EXPECT_TRUE(live.count(entry) == 1)
                        << "a list of " << aNode->nodeName().toStdString() << " keeps a freed run";
            return TWalkStep::Descend;
        });
    }
}

// The paint lists of a context and of the contexts in it, one line per list: elements by tag and
// id, text runs by their text. Every entry must be a node of the tree; nullptr in aLive skips that.
void DescribeLists(const TStackingLists& aLists, const TNodeExt& aContext,
                   const std::set<const TNode*>& aLive, QStringList& aLines) {
    const TStackingContextNodeList* lists = aLists.ListOf(aContext);
    if (lists == nullptr)
        return;
    const auto describe = [&](const char* aName, const TStackingContextNodeList::TNodeList* aList) {
        QStringList entries;
        for (const TNodeExt* node : aList != nullptr ? *aList : TStackingContextNodeList::TNodeList {}) {
            if (aLive.count(node) == 0) {
                entries << u"<freed>"_s;
                continue;
            }
            const auto* element = dynamic_cast<const TElement*>(node);
            entries << (element != nullptr ? element->nodeName().toLower() + u'#' + element->CssId()
                                           : u"'"_s + node->nodeValue().trimmed() + u"'"_s);
        }
        aLines << QString::fromLatin1(aName) + u": "_s + entries.join(u' ');
    };
    describe("block", lists->BlockNodeList());
    describe("in-line", lists->InLineNodeList());
    describe("float", lists->FloatNodeList());
    describe("positioned", lists->PositionedNodeList());
    describe("contexts", lists->StackingContextNodeList());
    if (const auto* children = lists->StackingContextNodeList())
        for (const TNodeExt* child : *children)
            if (aLive.count(child) == 1)
                DescribeLists(aLists, *child, aLive, aLines);
}

std::string PaintLists(TBoxDump& aDump) {
    std::set<const TNode*> live;
    WalkChain(static_cast<TNode*>(&aDump.Document()), [&](TNode* aNode) {
        live.insert(aNode);
        return TWalkStep::Descend;
    });
    QStringList lines;
    DescribeLists(aDump.Pipeline().StackingLists(), *aDump.Document().HTMLNode(), live, lines);
    return lines.join(u"\n"_s).toStdString();
}

// A resize cuts the text into other runs: what is painted must be the runs of the new layout, in
// the flow and inside stacking contexts, never runs the reset freed.
TEST(ResizeRelayoutTest, AResizeFilesTheNewRunsForPainting) {
    const TPageCase pages[] = {
        {"text in the flow",
         u"<p id=p>aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm nnn ooo ppp qqq rrr"},
        {"text in stacking contexts",
         u"<div id=z style='position:relative;z-index:2'>aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm "
         u"nnn ooo ppp qqq</div><div id=n style='position:absolute;top:0;z-index:-1'>rrr sss ttt uuu vvv www "
         u"xxx yyy zzz aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm nnn</div>"},
        {"text in a float and a positioned box",
         u"<div id=f style='float:left;width:50%'>aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm</div>"
         u"<span id=r style='position:relative'>nnn ooo ppp qqq rrr sss ttt uuu vvv www xxx yyy zzz</span>"},
    };
    for (const TPageCase& c : pages) {
        SCOPED_TRACE(c.Name);
        const QString page = Page(c.Body);
        TBoxDump wide(page, Wide, Height, 0, true);
        TBoxDump narrow(page, Narrow, Height, 0, true);
        ASSERT_NE(PaintLists(wide), PaintLists(narrow)) << "the page must be cut into other runs";
        TBoxDump dump(page, Wide, Height, 0, true);
        dump.Resize(Narrow, Height);
        EXPECT_EQ(PaintLists(dump), PaintLists(narrow)) << "narrowed";
        dump.Resize(Wide, Height);
        EXPECT_EQ(PaintLists(dump), PaintLists(wide)) << "widened back";
    }
}

// A layout the caller runs by itself after the reset files the tree again; until then nothing is
// filed, so that a paint in between finds no list rather than freed runs.
TEST(ResizeRelayoutTest, TheResetDropsThePaintLists) {
    TBoxDump dump(Page(u"<p id=p>aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm nnn ooo ppp qqq rrr"),
                  Narrow, Height, 0, true);
    const TElement& html = *dump.Document().HTMLNode();
    ASSERT_NE(dump.Pipeline().StackingLists().ListOf(html), nullptr);
    dump.Pipeline().ResetForResize();
    EXPECT_EQ(dump.Pipeline().StackingLists().ListOf(html), nullptr);
    dump.Pipeline().Layout();
    EXPECT_NE(dump.Pipeline().StackingLists().ListOf(html), nullptr);
}

// The element boxes and the text runs, each run with the line it is on: content that keeps its
// layout must also keep the line order a fresh layout gives, which painting follows.
std::string BoxesAndLines(TBoxDump& aDump) {
    std::string boxes = Boxes(aDump);
    WalkChain(aDump.Document().firstChild(), [&](TNode* aNode) {
        const auto* text = dynamic_cast<const TTextNode*>(aNode);
        if (text != nullptr && !text->IsIgnored() && text->HasLayout() &&
            !text->nodeValue().trimmed().isEmpty())
            boxes += "\n'" + text->nodeValue().trimmed().toStdString() + "' line " +
                     std::to_string(text->LayoutValues().lineID);
        return TWalkStep::Descend;
    });
    return boxes;
}

// At another width the content of a block whose width stays keeps its layout and only moves;
// everything else, and whatever such a block could meet outside itself, is laid out again. Either
// way the boxes are those of a fresh layout, narrowed and widened in turn.
TEST(ResizeRelayoutTest, AChangeOfWidthKeepsTheLayoutOfFixedWidthBlocks) {
    const QString paragraphs =
        u"<p id=p>aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm nnn ooo ppp qqq rrr "
        u"sss ttt</p><p id=q>uuu <b id=b style='padding:0 4px'>vvv www</b> xxx yyy zzz aaa bbb ccc ddd eee</p>"_s;
    struct TCase {
        const char* Name;
        QString Page;
        bool Keeps;
    };
    const TCase cases[] = {
        {"a body of a fixed width centred by auto margins",
         u"<!DOCTYPE html><body style='width:280px;margin:8px auto'>"_s + paragraphs, true},
        {"a centred column after text that follows the viewport, so that it moves down",
         Page(u"<p id=t>aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm nnn ooo ppp qqq rrr sss ttt</p>"
              u"<div id=c style='width:200px;margin:0 auto;border:1px solid'>") +
             paragraphs + u"</div>"_s,
         true},
        {"a column that holds a percentage child, which follows the column alone",
         Page(u"<div id=c style='width:240px;margin-left:auto;padding:0 6px'><div id=h style='width:50%'>aaa "
              u"bbb ccc ddd eee fff ggg hhh</div>") +
             paragraphs +
             u"</div><p id=a>after the column, aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk</p>"_s,
         true},
        {"columns one after the other whose margins collapse with their content's",
         Page(u"<div id=c style='width:200px;margin:10px auto'><p id=x style='margin:20px 0'>aaa bbb ccc ddd "
              u"eee fff</p></div><div id=d style='width:220px;margin:15px auto'><p id=y style='margin:"
              u"30px 0'>ggg hhh iii jjj kkk lll</p></div><p id=z>mmm nnn ooo ppp qqq rrr sss ttt uuu vvv www"
              u"</p>"),
         true},
        {"a column in a wrapper that follows the viewport, in a parent that centres its blocks",
         Page(u"<div id=w style='padding:0 5%;text-align:center'><div id=c style='width:200px'>") +
             paragraphs + u"</div></div>"_s,
         true},
        {"a column holding a list, a rule, line breaks, an inline-block, a clipping box and a table",
         Page(u"<div id=c style='width:240px;margin:0 auto;text-align:center'><ul id=u><li id=i>aaa bbb ccc "
              u"ddd eee fff ggg</li><li>hhh<br>iii</li></ul><hr id=r>jjj <span id=s style='display:"
              u"inline-block;width:50px'>kkk lll</span> mmm<div id=o style='overflow:hidden;height:20px'>nnn "
              u"ooo ppp qqq rrr sss ttt uuu vvv</div><table id=t><tr><td>www xxx yyy zzz</table></div>") +
             paragraphs,
         true},
        {"a column in a right-to-left parent",
         Page(u"<div id=w dir=rtl><div id=c style='width:200px'>") + paragraphs + u"</div></div>"_s, true},
        {"a column beside a float, whose lines the float narrows",
         Page(u"<div id=f style='float:right;width:60px;height:80px'></div><div id=c style='width:250px'>") +
             paragraphs + u"</div>"_s,
         false},
        {"a column holding a float, which text after the column flows around",
         Page(u"<div id=c style='width:200px'><div id=f style='float:left;width:50px;height:200px'></div>aaa "
              u"bbb</div>") +
             paragraphs,
         false},
        {"a column whose top margin collapses with its content's, after a paragraph laid out again",
         Page(u"<p id=t>aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm nnn ooo ppp qqq</p><div id=c "
              u"style='width:200px'>") +
             paragraphs + u"</div>"_s,
         false},
        {"a column with a percentage margin",
         Page(u"<div id=c style='width:200px;margin-left:10%'>") + paragraphs, false},
        {"a table of a fixed width, whose columns are measured again",
         Page(u"<table id=t style='width:280px'><tr><td id=a>aaa bbb ccc ddd eee fff ggg hhh<td id=b>iii jjj "
              u"kkk</table>") +
             paragraphs,
         false},
        {"a column that clears", Page(u"<div id=c style='width:200px;clear:both'>") + paragraphs, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string wide = [&] {
            TBoxDump fresh(c.Page, Wide, Height, 0, true);
            return BoxesAndLines(fresh);
        }();
        TBoxDump narrowFresh(c.Page, Narrow, Height, 0, true);
        const std::string narrow = BoxesAndLines(narrowFresh);
        const int64_t full = narrowFresh.Pipeline().LaidOutElements();
        ASSERT_NE(wide, narrow) << "the page must lay out differently at the two widths";
        TBoxDump dump(c.Page, Wide, Height, 0, true);
        int step = 0;
        for (const float width : {Narrow, Wide, Narrow}) {
            if (++step < 3)
                dump.Resize(width, Height);
            else
                ResizeAsTheDocument(dump, width);
            EXPECT_EQ(BoxesAndLines(dump), width == Wide ? wide : narrow) << "at " << width;
            if (c.Keeps)
                EXPECT_LT(dump.Pipeline().LaidOutElements(), full) << "at " << width;
            else
                EXPECT_EQ(dump.Pipeline().LaidOutElements(), full) << "at " << width;
        }
        EXPECT_EQ(PaintLists(dump), PaintLists(narrowFresh));
    }
}

// A resize after which the viewport's bar comes and narrows the page again lays it out twice: the
// column keeps its layout through both runs, and the boxes are those of a fresh layout at the width
// left beside the bar.
TEST(ResizeRelayoutTest, AColumnKeepsItsLayoutThroughTheRunOfAViewportBar) {
    constexpr float Bar = 16;
    const QString page =
        Page(u"<p id=t>aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm nnn ooo ppp qqq</p>"
             u"<div id=c style='width:240px;margin:0 auto;border-top:1px solid'><p id=p>aaa "
             u"bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm nnn ooo ppp qqq rrr</p></div>");
    TBoxDump fresh(page, Narrow - Bar, Height, 0, true);
    TBoxDump dump(page, Wide, Height, 0, true);
    bool barComes = true;
    dump.Pipeline().ViewportScrollBarsChanged = [&] {
        if (!barComes)
            return false;
        barComes = false;
        dump.Pipeline().UsedDocument().ViewPortWidth_refr -= Bar;
        return true;
    };
    dump.Resize(Narrow, Height);
    EXPECT_EQ(dump.Pipeline().LayoutRuns(), 2);
    EXPECT_EQ(BoxesAndLines(dump), BoxesAndLines(fresh));
    // Each run lays out every element but the column's paragraph.
    EXPECT_EQ(dump.Pipeline().LaidOutElements(), 2 * (fresh.Pipeline().LaidOutElements() - 1));
}

// Whatever resets every box between the reset of a resize and its layout (a late image's full
// layout does), the column's content is laid out again rather than moved from nowhere.
TEST(ResizeRelayoutTest, AColumnResetAfterItWasChosenIsLaidOutAgain) {
    const QString page = Page(u"<div id=c style='width:240px;margin:0 auto'><p id=p>aaa bbb ccc ddd eee fff "
                              u"ggg hhh iii jjj kkk lll mmm nnn ooo ppp qqq rrr</p></div>");
    TBoxDump fresh(page, Narrow, Height, 0, true);
    TBoxDump dump(page, Wide, Height, 0, true);
    dump.Pipeline().UsedDocument().ViewPortWidth_refr = Narrow;
    dump.Pipeline().ResetForResize();
    dump.Document().HTMLNode()->ResetConfig_EstimatedMinWidthReRun();
    dump.Pipeline().EstimateMinWidths();
    dump.Pipeline().Layout();
    EXPECT_EQ(BoxesAndLines(dump), BoxesAndLines(fresh));
}

} // namespace
