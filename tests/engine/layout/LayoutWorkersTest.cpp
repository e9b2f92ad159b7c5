// The layout workers' bookkeeping: atomic and empty inlines, collapse-through blocks, double
// passes, pass modes, resize and relayout.
#include <memory>

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QThread>

#include "BoxDump.h"
#include "engine/dom/EngineThreadStack.h"
#include "engine/dom/Style.h"
#include "engine/layout/BoxEdges.h"
#include "engine/layout/LayoutContext.h"
#include "engine/layout/LayoutPipeline.h"
#include "engine/layout/LayoutWorkers.h"
#include "engine/parser/Element.h"

using namespace Qt::StringLiterals;

namespace {

TEST(LayoutWorkersTest, EmptyInlinesAndBlocks) {
    const TBoxDump dump(
        u"<body style='margin:0'><p id=p1><span id=empty></span>"
        u"<span id=anchored><b></b></span><span id=void style='padding:0 2px;border-left:3px solid'>"
        u"</span></p><div id=ct></div><div id=border style='border-top:1px solid'></div>"
        u"<div id=tall style='min-height:1px'></div></body>"_s);
    EXPECT_TRUE(dump.ById(u"empty"_s).IsIgnored());
    EXPECT_FALSE(dump.ById(u"anchored"_s).IsIgnored());
    EXPECT_TRUE(dump.ById(u"anchored"_s).HasStatus(NodeStatus::ANCHOREDTOP));
    const TElement& voidInline = dump.ById(u"void"_s);
    EXPECT_TRUE(voidInline.Style()->Us_VOIDINLINE);
    EXPECT_EQ(voidInline.LayoutValues().width, 7);                // its padding and border
    EXPECT_FALSE(dump.ById(u"p1"_s).Style()->Us_COLLAPSETHROUGH); // the void inline is content
    EXPECT_TRUE(dump.ById(u"ct"_s).Style()->Us_COLLAPSETHROUGH);
    EXPECT_FALSE(dump.ById(u"border"_s).Style()->Us_COLLAPSETHROUGH);
    EXPECT_FALSE(dump.ById(u"tall"_s).Style()->Us_COLLAPSETHROUGH);
    EXPECT_TRUE(
        dump.ById(u"ct"_s).LayoutValues().FParentBlockNode->HasStatus(NodeStatus::HASCOLLAPSEDCHILDREN));
}

TEST(LayoutWorkersTest, DoublePassBoxes) {
    struct TCase {
        const char16_t* Body;
        bool DoublePass;
    };
    const TCase cases[] = {
        {u"<div id=e style='float:left'>x</div>", true},
        {u"<div id=e style='float:left'></div>", false},
        {u"<div id=e style='float:left;width:50px'>x</div>", false},
        {u"<span id=e style='display:inline-block'>x</span>", true},
        {u"<div id=e style='position:absolute'>x</div>", true},
        {u"<div id=e style='position:absolute;left:0;right:0'>x</div>", false},
        {u"<table><tr><td id=e>x</td></tr></table>", false},
        {u"<div style='float:left'><div id=e style='overflow:hidden'>x</div></div>", true},
        {u"<div id=e style='overflow:hidden'>x</div>", false},
        {u"<div style='float:left'><div id=e style='overflow:hidden;width:10px'>x</div></div>", false},
        {u"<div style='float:left'><div id=e style='float:left;width:50%'>x</div></div>", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Body).toStdString());
        const TBoxDump dump(QString::fromUtf16(c.Body));
        EXPECT_EQ(dump.ById(u"e"_s).HasStatus(NodeStatus::DOUBLEPASS), c.DoublePass);
    }
}

// A block always starts and ends a line; a float and an absolute box leave the line as it was.
TEST(LayoutWorkersTest, LinesAroundBlocksFloatsAndPositionedBoxes) {
    const TBoxDump dump(
        u"<body style='margin:0'><div id=a></div><div id=b></div>"
        u"<div id=f style='float:left;width:10px;height:10px'></div>"
        u"<div id=p style='position:absolute'></div><div id=c style='height:1px'></div></body>"_s);
    const auto line = [&](const char16_t* aId) {
        return dump.ById(QString::fromUtf16(aId)).LayoutValues().lineID;
    };
    EXPECT_LT(line(u"a"), line(u"b"));
    EXPECT_LT(line(u"b"), line(u"c"));
    // The float and the positioned box did not move the block after them.
    EXPECT_EQ(dump.Line(u"c"_s), u"div#c 0 0 800 1"_s);
}

TEST(LayoutWorkersTest, PassModesFollowTheDoublePassBox) {
    const TBoxDump dump(u"<div id=f style='float:left'><div id=inner>x</div></div><div id=n>y</div>"_s);
    const TElement& f = dump.ById(u"f"_s);
    EXPECT_TRUE(f.HasStatus(NodeStatus::DOUBLEPASS));
    EXPECT_FALSE(f.HasStatus(NodeStatus::SINGLE_PASS));
    // Its content takes the float's mode; a box outside it stays in a single pass.
    const uint32_t passes = NodeStatus::SINGLE_PASS | NodeStatus::FIRST_PASS | NodeStatus::SECOND_PASS;
    EXPECT_EQ(dump.ById(u"inner"_s).Status & passes, f.Status & passes);
    EXPECT_EQ(dump.ById(u"n"_s).Status & passes, NodeStatus::SINGLE_PASS);
}

TEST(LayoutWorkersTest, ResizeLaysTheBoxesOutAgain) {
    TBoxDump dump(u"<div id=a style='height:10px'><div id=b style='width:50%;height:5px'></div></div>"
                  u"<div id=c style='width:100px;margin:0 auto;height:1px'></div>"_s);
    EXPECT_EQ(dump.IdLines().join(u"; "_s), u"div#a 8 8 784 10; div#b 8 8 392 5; div#c 350 18 100 1"_s);
    dump.Resize(400, 300);
    EXPECT_EQ(dump.IdLines().join(u"; "_s), u"div#a 8 8 384 10; div#b 8 8 192 5; div#c 150 18 100 1"_s);
}

// The children of an origin are laid out again in the room it has now (as when scroll bars take
// some of it).
TEST(LayoutWorkersTest, RelayoutChildrenInTheRoomTheOriginHasNow) {
    TBoxDump dump(u"<div id=o style='overflow:hidden'><div id=c style='height:4px'></div></div>"_s);
    EXPECT_EQ(dump.Line(u"c"_s), u"div#c 8 8 784 4"_s);
    TElement& origin = dump.ById(u"o"_s);
    origin.Layout().Enclosure.width = 500;
    TLayoutWorkers workers(dump.Pipeline().LayoutContext());
    EXPECT_TRUE(workers.RelayoutChildren(origin, 500));
    EXPECT_EQ(dump.ById(u"c"_s).LayoutValues().width, 500);
    EXPECT_EQ(origin.LayoutValues().width, 500);
}

} // namespace

namespace {

// A page nested far deeper than any real one is laid out on the engine thread's small stack: the
// boxes down to the nesting cap get their places, the content below keeps none.
TEST(LayoutWorkersTest, DeepNestingStaysWithinTheEngineThreadStack) {
    constexpr int Levels = 3000;
    QString page = u"<body style='margin:0'>"_s;
    for (int i = 0; i < Levels; ++i)
        page += u"<div id=d"_s + QString::number(i) + u" style='padding-top:1px'>"_s;
    page += u"<div id=deepest style='height:5px'></div>"_s;
    std::unique_ptr<TBoxDump> dump;
    QThread* thread = QThread::create([&] { dump = std::make_unique<TBoxDump>(page); });
    thread->setStackSize(EngineThreadStackSize);
    thread->start();
    ASSERT_TRUE(thread->wait(QDeadlineTimer(120000)));
    delete thread;
    ASSERT_NE(dump, nullptr);
    EXPECT_TRUE(dump->Line(u"d100"_s).startsWith(u"div#d100 0 100 800 "_s))
        << dump->Line(u"d100"_s).toStdString();
    EXPECT_EQ(dump->ById(u"deepest"_s).LayoutValues().width, 0);
}

} // namespace
