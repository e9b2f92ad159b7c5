// Block flow end to end: boxes of small pages laid out with the fake font.
#include <gtest/gtest.h>

#include "BoxDump.h"

using namespace Qt::StringLiterals;

namespace {

// Lays out small pages through TBoxDump and compares the resulting border boxes as text lines of
// name, left, top, width and height. The first test checks the dump itself, and the later ones
// rely on it. Most of them hand a table of cases to CheckBoxes, which lays out each body as a page
// of its own and compares only the elements with an id. The last test looks at a page whose BODY
// keeps its default margin.
TEST(BoxDumpTest, BorderBoxesInDocumentOrderRelativeToTheViewport) {
    // #a is 10 + 2 * 2 = 14 px high with its borders. #b starts 20 px lower at 34 and ends at
    // 39.5, where BODY ends too, and its bottom margin of 20 takes HTML to 59.5. Its width is 640
    // - 2 * 5 = 630.
    const TBoxDump dump(u"<body style='margin:0'><div id=a style='height:10px;border:2px solid'></div>"
                        u"<div style='display:none'><p id=hidden></p></div>"
                        u"<div id=b style='margin:20px 5px;height:5.5px'></div></body>"_s,
                        640, 480);
    // The last margin collapses through BODY's bottom: it is below BODY, inside HTML.
    const QStringList expected {u"html 0 0 640 59.5"_s, u"body 0 0 640 39.5"_s, u"div#a 0 0 640 14"_s,
                                u"div#b 5 34 630 5.5"_s};
    EXPECT_EQ(dump.Lines(), expected);
    EXPECT_EQ(dump.Line(u"b"_s), u"div#b 5 34 630 5.5"_s);
    // An element inside display:none has no box, and asking for its line gives an empty string.
    EXPECT_TRUE(dump.Line(u"hidden"_s).isEmpty());
}

} // namespace

namespace {

struct TBoxCase {
    const char* Name;
    const char16_t* Body;  // inside <body style='margin:0'>
    // An element that only helps the case can go without an id and then needs no line here. The
    // order is that of the document.
    const char16_t* Boxes; // the lines of the elements with an id, "; " between them
};

// The array arrives as a pointer, so its length has to be passed along with it.
void CheckBoxes(const TBoxCase* aCases, std::size_t aCount) {
    for (std::size_t i = 0; i < aCount; ++i) {
        const TBoxCase& c = aCases[i];
        SCOPED_TRACE(c.Name);
        // No size is given here, and the expected boxes count on a viewport 800 px wide.
        const TBoxDump dump(u"<body style='margin:0'>"_s + QString::fromUtf16(c.Body) + u"</body>"_s);
        EXPECT_EQ(dump.IdLines().join(u"; "_s), QString::fromUtf16(c.Boxes));
    }
}

TEST(BlockFlowTest, VerticalMarginsCollapse) {
    // Adjoining margins become the largest positive one plus the most negative one. After a 10 px
    // block, 30 and -10 give 10 + 30 - 10 = 30, and -10 and -20 give 10 - 20 = -10. Through the
    // empty block the margins 20, 25, 5 and 10 all meet, and the largest puts #b at 10 + 25 = 35.
    const TBoxCase cases[] = {
        {"siblings take the larger margin",
         u"<div id=a style='height:10px;margin-bottom:20px'></div><div id=b "
         u"style='height:10px;margin-top:30px'></div>",
         u"div#a 0 0 800 10; div#b 0 40 800 10"},
        {"a negative margin is added to the positive one",
         u"<div id=a style='height:10px;margin-bottom:-10px'></div><div id=b "
         u"style='height:10px;margin-top:30px'></div>",
         u"div#a 0 0 800 10; div#b 0 30 800 10"},
        {"two negative margins take the most negative",
         u"<div id=a style='height:10px;margin-bottom:-10px'></div><div id=b "
         u"style='height:10px;margin-top:-20px'></div>",
         u"div#a 0 0 800 10; div#b 0 -10 800 10"},
        {"margins collapse through an empty block",
         u"<div id=a style='height:10px;margin-bottom:20px'></div><div style='margin:25px 0 5px'></div>"
         u"<div id=b style='height:10px;margin-top:10px'></div>",
         u"div#a 0 0 800 10; div#b 0 35 800 10"},
        {"a first child's margin moves its parent",
         u"<div id=a style='height:10px'></div><div id=p><div id=c "
         u"style='margin-top:30px;height:10px'></div></div>",
         u"div#a 0 0 800 10; div#p 0 40 800 10; div#c 0 40 800 10"},
        {"a parent with a top border keeps the child's margin inside",
         u"<div id=a style='height:10px'></div><div id=p style='border-top:1px solid'>"
         u"<div id=c style='margin-top:30px;height:10px'></div></div>",
         u"div#a 0 0 800 10; div#p 0 10 800 41; div#c 0 41 800 10"},
        {"parent and first child margins collapse into the larger",
         u"<div id=a style='height:10px;margin-bottom:5px'></div><div id=p style='margin-top:15px'>"
         u"<div id=c style='margin-top:30px;height:10px'></div></div>",
         u"div#a 0 0 800 10; div#p 0 40 800 10; div#c 0 40 800 10"},
        {"a last child's bottom margin collapses below its parent",
         u"<div id=p><div id=c style='height:10px;margin-bottom:20px'></div></div><div id=d "
         u"style='height:5px'></div>",
         u"div#p 0 0 800 10; div#c 0 0 800 10; div#d 0 30 800 5"},
        {"a parent with a fixed height keeps its bottom margin apart",
         u"<div id=p style='height:30px'><div id=c style='height:10px;margin-bottom:50px'></div></div>"
         u"<div id=d style='height:5px'></div>",
         u"div#p 0 0 800 30; div#c 0 0 800 10; div#d 0 30 800 5"},
        {"an empty block's own margins collapse into one",
         u"<div id=e style='margin:10px 0 20px'></div><div id=d style='height:5px'></div>",
         u"div#e 0 20 800 0; div#d 0 20 800 5"},
        {"a one-pixel border stops the collapse through an empty block",
         u"<div id=e style='margin:10px 0 20px;border-top:1px solid'></div><div id=d "
         u"style='height:5px'></div>",
         u"div#e 0 10 800 1; div#d 0 31 800 5"},
    };
    // A border or a fixed height keeps margins apart. With the 1 px top border, #c lies at 10 + 1
    // + 30 = 41 and its parent is 1 + 30 + 10 = 41 px high. The bordered empty block starts at 10,
    // and #d follows at 10 + 1 + 20 = 31.
    CheckBoxes(cases, std::size(cases));
}

TEST(BlockFlowTest, HorizontalPlacement) {
    // Two auto margins share the free space, (800 - 200) / 2 = 300, and a single one takes all
    // 600. A box wider than its container leaves nothing to share, so it sticks out at the end
    // side: on the right normally, on the left in right-to-left, where it starts at 800 - 900 =
    // -100. Padding and border leave #c 800 - 5 - 2 * 10 = 775.
    const TBoxCase cases[] = {
        {"auto margins centre a fixed width",
         u"<div id=a style='width:200px;margin:0 auto;height:1px'></div>", u"div#a 300 0 200 1"},
        {"too wide for both auto margins starts at the left edge",
         u"<div id=a style='width:900px;margin:0 auto;height:1px'></div>", u"div#a 0 0 900 1"},
        {"an auto left margin pushes the box right",
         u"<div id=a style='width:200px;margin-left:auto;height:1px'></div>", u"div#a 600 0 200 1"},
        {"padding and border narrow the children",
         u"<div id=p style='padding:0 10px;border-left:5px solid'><div id=c style='height:1px'></div></div>",
         u"div#p 0 0 800 1; div#c 15 0 775 1"},
        {"in right-to-left a too wide box keeps its right edge",
         u"<div dir=rtl><div id=a style='width:900px;height:1px'></div></div>", u"div#a -100 0 900 1"},
        {"max-width limits an automatic width", u"<div id=a style='max-width:100px;height:1px'></div>",
         u"div#a 0 0 100 1"},
    };
    CheckBoxes(cases, std::size(cases));
}

TEST(BlockFlowTest, Clearance) {
    // The cleared block's border edge goes to the bottom of the lowest float on the sides it
    // clears: 70 for both, 50 for left only. In the last case the 20 px margin alone would not
    // reach past the float, so the block is moved to 50, not to 50 + 20. The float stays at 0, so
    // that margin does not push BODY down either.
    const TBoxCase cases[] = {
        {"clear both starts below the lower float",
         u"<div id=f style='float:left;width:100px;height:50px'></div>"
         u"<div id=g style='float:right;width:100px;height:70px'></div>"
         u"<div id=c style='clear:both;height:10px'></div>",
         u"div#f 0 0 100 50; div#g 700 0 100 70; div#c 0 70 800 10"},
        {"clear left ignores a right float",
         u"<div id=f style='float:left;width:100px;height:50px'></div>"
         u"<div id=g style='float:right;width:100px;height:70px'></div>"
         u"<div id=c style='clear:left;height:10px'></div>",
         u"div#f 0 0 100 50; div#g 700 0 100 70; div#c 0 50 800 10"},
        {"a cleared block's margin is inside the clearance",
         u"<div id=f style='float:left;width:100px;height:50px'></div>"
         u"<div id=c style='clear:left;margin-top:20px;height:10px'></div>",
         u"div#f 0 0 100 50; div#c 0 50 800 10"},
    };
    CheckBoxes(cases, std::size(cases));
}

TEST(BlockFlowTest, BodyMarginCollapsesWithItsFirstChild) {
    // BODY keeps its 8 px margins here. Its top margin and the child's 16 collapse to 16, so both
    // boxes start there. The width is 800 - 2 * 8 = 784, and HTML holds 16 + 10 + 8 = 34.
    const TBoxDump dump(u"<div id=d style='margin-top:16px;height:10px'></div>"_s);
    const QStringList expected {u"html 0 0 800 34"_s, u"body 8 16 784 10"_s, u"div#d 8 16 784 10"_s};
    EXPECT_EQ(dump.Lines(), expected);
}

} // namespace
