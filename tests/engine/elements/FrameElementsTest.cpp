/*
 * Checks the frame, object, plug-in, BASEFONT and MARQUEE elements. Static helpers are fed tables
 * or fixed numbers, while the fixture tests run a small page through Style and then read the
 * elements back, so Style comes before any look-up. As finds an element by id and class, and
 * Specified reads the style values its attributes and the page's rules led to. Expected lengths
 * pair a number with a unit, because 50 percent and 50 pixels are different results.
 */
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include <QString>

#include "CascadeFixture.h"
#include "ControlPageFixture.h"
#include "engine/css/ValueCodes.h"
#include "engine/dom/Style.h"
#include "engine/elements/ElementClasses.h"

using namespace Qt::StringLiterals;

namespace {

constexpr uint8_t Px = UnitCode::Px;
constexpr uint8_t Pc = UnitCode::Percent;

// One row: the size list as an author writes it, the room to share out, and the value and unit
// each cell should end up with.
struct TGridCase {
    const char* Lengths;
    float Available;
    std::vector<TDoubleTypeStyle> Expected;
};

// The frame-set size table: pixels, percentages, "*" shares, and bare numbers as pixels.
TEST(FrameSetGrid, SizesForTheRoomGiven) {
    // Fixed pixels come off the room first. In "100,*,2*" at 400 the remaining 300 is split 1 to
    // 2, giving 100 and 200. In "100px,50%" the percentage is stretched to the 300 left over,
    // which is 75% of 400. When pixels alone exceed the room they shrink in proportion, so 300 and
    // 200 become 240 and 160 and the percentage drops to 0. Zero widths have no proportion to keep
    // and share the room equally.
    const std::vector<TGridCase> cases {
        {"100,*,2*", 400, {{100, Px}, {100, Px}, {200, Px}}},
        {"100px,50%", 400, {{100, Px}, {75, Pc}}},
        {"300px,50%", 400, {{300, Px}, {25, Pc}}},
        {"300px,200px,50%", 400, {{240, Px}, {160, Px}, {0, Pc}}},
        {"100px,200px", 600, {{200, Px}, {400, Px}}},
        {"0px,0px", 600, {{300, Px}, {300, Px}}},
        {"*", 0, {{0, Px}}},
        {"50%,50%", 400, {{50, Pc}, {50, Pc}}},
        {"100px,200px", 300, {{100, Px}, {200, Px}}},
        // Bare numbers are pixels: scaled to fill the room, and down when it is too small.
        {"100,200", 600, {{200, Px}, {400, Px}}},
        {"100,200", 150, {{50, Px}, {100, Px}}},
        {"-50,*", 200, {{0, Px}, {200, Px}}},
        {"junk,*", 200, {{0, Px}, {200, Px}}},
    };
    for (const TGridCase& c : cases) {
        SCOPED_TRACE(std::string(c.Lengths) + " in " + std::to_string(c.Available));
        TDoubleTypeStyleArray specified;
        StrToMultiLengths(QString::fromLatin1(c.Lengths), specified);
        TDoubleTypeStyleArray computed;
        TFRAMESET_Element::CalculateGridSizes(specified, computed, c.Available);
        // Stops here on a different count, since the loop below indexes Expected by the computed
        // size.
        ASSERT_EQ(computed.size(), c.Expected.size());
        for (std::size_t i = 0; i < computed.size(); ++i) {
            // The value may be off by up to 0.015, but the unit has to match exactly.
            EXPECT_NEAR(computed[i].Value, c.Expected[i].Value, 0.015) << i;
            EXPECT_EQ(computed[i].ValueType, c.Expected[i].ValueType) << i;
        }
    }
}

class FrameElementsTest : public CascadeFixture {
protected:
    // Throws when the id belongs to an element of another class, so tests can use the returned
    // reference without a check.
    template <class T> [[nodiscard]] T& As(const char* aId) const {
        auto* element = dynamic_cast<T*>(&ById(QString::fromLatin1(aId)));
        if (element == nullptr)
            throw std::runtime_error("another class");
        return *element;
    }
    // Dereferences the specified data unchecked, so the element must already have been styled.
    [[nodiscard]] static const TSpecifiedStyleData& Specified(const TElement& aElement) {
        return *StyleInfoOf(aElement).Specified();
    }
};

// Frames are numbered in document order (NOFRAMES takes no number); a frame beyond the grid gets
// no cell, and positions add up the cells before.
TEST_F(FrameElementsTest, FramesTakeTheirGridCells) {
    // Two columns and two rows make four cells for five frames, which leaves e without one.
    Style(u"<html><frameset id=s cols=\"50%,50%\" rows=\"100,*\"><frame id=a><frame id=b>"
          u"<noframes>no</noframes><frame id=c><frame id=d><frame id=e></frameset></html>"_s);
    Document->SetFrameIndex();
    auto& set = As<TFRAMESET_Element>("s");
    EXPECT_EQ(As<TFRAME_Element>("a").FFrameViewIdx, 0);
    EXPECT_EQ(As<TFRAME_Element>("b").FFrameViewIdx, 1);
    // NOFRAMES stands between b and c, yet c follows directly on b's number.
    EXPECT_EQ(As<TFRAME_Element>("c").FFrameViewIdx, 2);
    EXPECT_EQ(As<TFRAME_Element>("e").FFrameViewIdx, 4);
    // Takes the width first, then the height. The columns stay at 50% each, and rows "100,*" in
    // 300 become 100 and the remaining 200. The size and position queries below read this result.
    set.CalculateGrid(400, 300);
    EXPECT_EQ(set.ColCount(), 2);
    EXPECT_EQ(set.RowCount(), 2);
    TDoubleTypeStyle width;
    TDoubleTypeStyle height;
    // Cells are counted row by row: index 1 is the second column of the first row, and index 2
    // starts the second row, hence its height of 200.
    ASSERT_TRUE(set.GetFrameSize(1, width, height));
    EXPECT_EQ(width, (TDoubleTypeStyle {50, Pc}));
    EXPECT_EQ(height, (TDoubleTypeStyle {100, Px}));
    ASSERT_TRUE(set.GetFrameSize(2, width, height));
    EXPECT_EQ(height, (TDoubleTypeStyle {200, Px}));
    EXPECT_FALSE(set.GetFrameSize(4, width, height)) << "the fifth frame has no cell";
    float left = 0;
    float top = 0;
    // Here the height comes before the width, the reverse of CalculateGrid. Index 3 is the second
    // column of the second row, so left is 50% of 400 and top is the first row's 100.
    ASSERT_TRUE(set.GetFramePosition(3, left, top, 300, 400));
    EXPECT_FLOAT_EQ(left, 200);
    EXPECT_FLOAT_EQ(top, 100);
    EXPECT_FALSE(set.GetFramePosition(4, left, top, 300, 400));
}

TEST_F(FrameElementsTest, FrameAttributesBecomeRules) {
    // The three frames differ in how they spell their attributes: frameborder as 0, no and yes,
    // and marginwidth with and without a unit.
    Style(u"<html><frameset cols=\"*,*,*\"><frame id=a frameborder=0 marginwidth=7 scrolling=NO "
          u"name=\"x&amp;y\">"
          u"<frame id=b frameborder=no><frame id=c frameborder=yes marginwidth=7px></frameset></html>"_s);
    const auto& a = As<TFRAME_Element>("a");
    EXPECT_EQ(Specified(a).border_top_width, (TDoubleTypeStyle {0, Px}));
    EXPECT_EQ(Specified(a).margin_left, (TDoubleTypeStyle {7, Px}));
    // The keyword is matched whatever its case; NO is answered as 3.
    EXPECT_EQ(a.HostScrolling(), 3);
    EXPECT_EQ(a.HostTargetName(), u"x&y"_s);
    EXPECT_EQ(Specified(As<TFRAME_Element>("b")).border_top_width, (TDoubleTypeStyle {0, Px}));
    // With frameborder=yes no pixel width is set, whereas 0 and no both force it to zero.
    EXPECT_NE(Specified(As<TFRAME_Element>("c")).border_top_width.ValueType, Px);
    EXPECT_NE(Specified(As<TFRAME_Element>("c")).margin_left.ValueType, Px) << "only bare numbers count";
    EXPECT_FALSE(a.HandledChildren());
    EXPECT_EQ(a.SubDocument(), nullptr) << "a parse without a hub loads nothing";
}

TEST_F(FrameElementsTest, InlineFrameIsAnInsetReplacedBox) {
    // Frame a leaves frameborder out to show the default border, and b switches it off.
    Style(u"<p><iframe id=a width=300 height=150 align=right>fallback</iframe><iframe id=b frameborder=0>"_s);
    const auto& a = As<TIFRAME_Element>("a");
    EXPECT_EQ(Specified(a).border_style_top, 8);
    EXPECT_EQ(Specified(a).border_top_width, (TDoubleTypeStyle {2, Px}));
    // A bare width attribute keeps the unit Number, unlike the borders and margins, which arrive
    // as Px.
    EXPECT_EQ(Specified(a).width, (TDoubleTypeStyle {300, UnitCode::Number}));
    EXPECT_EQ(Specified(a).float_, AlignCode::Right);
    EXPECT_TRUE(a.IsReplacedNode());
    EXPECT_TRUE(a.HandledChildren()) << "its children show while it has no sub-document";
    const auto& b = As<TIFRAME_Element>("b");
    EXPECT_EQ(Specified(b).border_top_width, (TDoubleTypeStyle {0, Px}));
    EXPECT_EQ(Specified(b).border_style_top, 8) << "the style stays inset";
    EXPECT_TRUE(b.Style()->Sp_IsInLineBlock);
    EXPECT_TRUE(b.Style()->FCo_IsInLineBlock);
}

TEST(ObjectContent, DataAndTypeDecideWhatIsShown) {
    using TContent = TOBJECT_Element::TContent;
    struct TCase {
        const char* Data;
        const char* Type;
        TContent Expected;
    };
    // With no type given, the name or the data address decides, so page.html alone is a Document.
    // A data address carrying a GIF is an Image, but one carrying HTML is Nothing, although a page
    // file of that type is shown. Empty data gives Nothing whatever the type says.
    const std::vector<TCase> cases {
        {"pic.png", "image/png", TContent::Image},
        {"page.html", "", TContent::Document},
        {"page.html", "text/html", TContent::Document},
        {"movie.swf", "application/x-shockwave-flash", TContent::Nothing},
        {"data:image/gif;base64,R0lGODlhAQABAAAAACw=", "", TContent::Image},
        {"data:text/html,<p>x</p>", "", TContent::Nothing},
        {"", "text/html", TContent::Nothing},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Data);
        EXPECT_EQ(TOBJECT_Element::ContentOf(QString::fromLatin1(c.Data), QString::fromLatin1(c.Type)),
                  c.Expected);
    }
}

// Without an image or a page an OBJECT shows its children as an ordinary in-line element; its
// presentational attributes make rules.
TEST_F(FrameElementsTest, ObjectWithoutContentShowsItsChildren) {
    // A leading plus is accepted, so hspace=+5 is 5 pixels of margin, and a width with a percent
    // sign keeps its unit.
    Style(u"<p><object id=o data=movie.swf type=application/x-shockwave-flash border=2 hspace=+5 width=50%>"
          u"<param id=p name=a value=b>fallback</object><object id=n border=-1>"_s);
    const auto& o = As<TOBJECT_Element>("o");
    EXPECT_FALSE(o.IsReplacedNode());
    EXPECT_TRUE(o.HandledChildren());
    EXPECT_TRUE(o.Style()->FCo_IsInLineModifier);
    EXPECT_FALSE(o.Style()->FCo_IsInLineBlock);
    EXPECT_EQ(Specified(o).border_left_width, (TDoubleTypeStyle {2, Px}));
    // A border attribute brings a line style along with its width; without one the width would not
    // show.
    EXPECT_EQ(Specified(o).border_style_left, 4);
    EXPECT_EQ(Specified(o).margin_left, (TDoubleTypeStyle {5, Px}));
    EXPECT_EQ(Specified(o).width, (TDoubleTypeStyle {50, Pc}));
    // A negative border is refused, so n gets no pixel width at all.
    EXPECT_NE(Specified(As<TOBJECT_Element>("n")).border_left_width.ValueType, Px);
    EXPECT_TRUE(As<TPARAM_Element>("p").IsIgnored());
    EXPECT_EQ(As<TPARAM_Element>("p").GetAttrib_VALUE(), u"b"_s);
}

// No plug-in runs: APPLET keeps its alternative text, EMBED its box (hidden or not), NOEMBED's
// content is shown and PARAM never is.
TEST_F(FrameElementsTest, PluginTagsGetABoxOnly) {
    // Element e carries readable values, some of them out of range, while f has an unreadable loop
    // and no volume, to bring out the defaults.
    Style(u"<p><applet id=a alt=\" Hello \" width=80 hspace=3><param id=p></applet>"
          u"<embed id=e hidden=TRUE width=100 height=50 loop=true volume=300><embed id=f loop=abc>"
          u"<noembed id=n>shown</noembed>"_s);
    const auto& applet = As<TAPPLET_Element>("a");
    EXPECT_EQ(applet.alt(), u"Hello"_s);
    EXPECT_TRUE(applet.IsReplacedNode());
    EXPECT_TRUE(applet.Style()->FCo_IsInLineBlock);
    EXPECT_EQ(Specified(applet).width, (TDoubleTypeStyle {80, UnitCode::Number}));
    EXPECT_EQ(Specified(applet).margin_left, (TDoubleTypeStyle {3, Px}));
    EXPECT_TRUE(As<TPARAM_Element>("p").IsIgnored());
    const auto& embed = As<TEMBED_Element>("e");
    // hidden=TRUE acts through visibility alone and not by ignoring the element, which is why the
    // box keeps its room.
    EXPECT_EQ(Specified(embed).visibility, 2);
    EXPECT_FALSE(embed.IsIgnored()) << "hidden but still taking its space";
    // loop=true is answered with the largest signed 32-bit number, and the volume of 300 is cut to
    // 100.
    EXPECT_EQ(embed.GetAttrib_LOOP(), 0x7FFFFFFF);
    EXPECT_EQ(embed.GetAttrib_VOLUME(), 100);
    // An unreadable loop falls back to 1 and a missing volume to 50.
    EXPECT_EQ(As<TEMBED_Element>("f").GetAttrib_LOOP(), 1);
    EXPECT_EQ(As<TEMBED_Element>("f").GetAttrib_VOLUME(), 50);
    EXPECT_FALSE(As<TNOEMBED_Element>("n").IsIgnored());
}

// An APPLET without a width is as wide as its alt text plus 2 pixels (the fake font: 8 pixels a
// character); a given width stays, and without alt text nothing is measured.
class AppletSizeTest : public ControlPageFixture {};

TEST_F(AppletSizeTest, AltTextGivesTheWidthNotGivenOtherwise) {
    // Hello has 5 characters of 8 pixels, so 40 plus 2 gives a its 42; b and c state their widths
    // and keep them.
    Lay(u"<applet id=a alt=Hello height=20></applet><br><applet id=b alt=Hello width=80 height=20></applet>"
        u"<br><applet id=c alt=\"\" width=30 height=20></applet>"_s);
    struct TCase {
        const char* Id;
        const char* Width;
    };
    for (const TCase& c : {TCase {"a", "42"}, TCase {"b", "80"}, TCase {"c", "30"}})
        EXPECT_EQ(Box(QString::fromLatin1(c.Id)).section(u' ', 2, 2), QString::fromLatin1(c.Width)) << c.Id;
}

// EMBED's playing attributes are read for whoever asks, with their defaults when unreadable.
TEST_F(FrameElementsTest, EmbedReadsItsPlayingAttributes) {
    // The first EMBED has readable values throughout; the second gives bad ones to reach the
    // fallbacks.
    Style(u"<p><embed id=e playcount=3 controls=SmallConsole starttime=\"1:02:03\" endtime=\"0:30\" "
          u"controller mastersound pluginspace=\" http://p/ \" href=h target=t>"
          u"<embed id=f playcount=0 controls=knob starttime=soon endtime=\"25:00\">"_s);
    const auto& e = As<TEMBED_Element>("e");
    EXPECT_EQ(e.GetAttrib_PLAYCOUNT(), 3);
    EXPECT_EQ(e.GetAttrib_CONTROLS(), 5);
    EXPECT_EQ(e.GetAttrib_STARTTIME(), QTime(1, 2, 3));
    // A time of two parts is hours and minutes, so "0:30" is thirty minutes and not thirty
    // seconds.
    EXPECT_EQ(e.GetAttrib_ENDTIME(), QTime(0, 30));
    EXPECT_TRUE(e.GetAttrib_CONTROLLER());
    EXPECT_TRUE(e.GetAttrib_MASTERSOUND());
    EXPECT_EQ(e.GetAttrib_PLUGINSPACE(), u"http://p/"_s);
    EXPECT_EQ(e.GetAttrib_HREF(), u"h"_s);
    EXPECT_EQ(e.GetAttrib_TARGET(), u"t"_s);
    const auto& f = As<TEMBED_Element>("f");
    // A play count of 0 is raised to 1, and an unknown controls word gives 0.
    EXPECT_EQ(f.GetAttrib_PLAYCOUNT(), 1);
    EXPECT_EQ(f.GetAttrib_CONTROLS(), 0);
    // Both "soon" and the impossible hour 25 yield midnight, which is a valid QTime and not equal
    // to a null one.
    EXPECT_EQ(f.GetAttrib_STARTTIME(), QTime(0, 0));
    EXPECT_EQ(f.GetAttrib_ENDTIME(), QTime(0, 0));
    EXPECT_FALSE(f.GetAttrib_CONTROLLER());
}

TEST(EmbedPlaceholder, EtchedFrameInsideTheContentBox) {
    // A box one pixel wide has no space for the frame, so no lines come back.
    EXPECT_TRUE(TEMBED_Element::PlaceholderLines(10, 20, 1, 50).empty());
    const auto lines = TEMBED_Element::PlaceholderLines(10, 20, 100, 50);
    ASSERT_EQ(lines.size(), 4U);
    const auto same = [](const TEMBED_Element::TPlaceholderLine& a,
                         const TEMBED_Element::TPlaceholderLine& b) {
        return a.Color == b.Color && a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2;
    };
    // For a box at 10,20 of 100 by 50 the last column is 10 + 100 - 1 = 109 and the last row 69.
    // The lighter lines run along the top and left edges; the darker ones sit one pixel in from
    // the far edges, at row 68 and column 108.
    EXPECT_TRUE(same(lines[0], {0xC0C0C0, 10, 20, 109, 20}));
    EXPECT_TRUE(same(lines[1], {0xC0C0C0, 10, 20, 10, 69}));
    EXPECT_TRUE(same(lines[2], {0x8D8D8D, 10, 68, 109, 68}));
    EXPECT_TRUE(same(lines[3], {0x8D8D8D, 108, 20, 108, 69}));
}

// BASEFONT's rules select BASEFONT elements only: the text after it keeps its colour.
TEST_F(FrameElementsTest, BaseFontChangesNothingElse) {
    Style(u"<p><basefont id=b size=7 color=red face=serif><span id=s>text</span>"_s);
    const auto& base = As<TBASEFONT_Element>("b");
    EXPECT_TRUE(base.IsIgnored());
    EXPECT_FALSE(base.HandledChildren());
    // Colours keep red in the lowest byte, so red is 0x000000FF, and lime in the MARQUEE test is
    // 0x0000FF00.
    EXPECT_EQ(Specified(base).color.Value, 0x000000FF);
    EXPECT_NE(Specified(As<TElement>("s")).color.Value, 0x000000FF);
}

// A MARQUEE stands still: a clipped inline block whose content keeps to one line, whatever the
// author says; its scrolling attributes are only read.
TEST_F(FrameElementsTest, MarqueeIsAStillClippedLine) {
    // The page's own rule asks for normal white space and visible overflow, so the values checked
    // below only hold if the element's settings win over it.
    Style(u"<style>marquee{white-space:normal;overflow:visible}</style><p><marquee id=m hspace=-3 vspace=4 "
          u"bgcolor=lime loop=INFINITE scrollamount=0 direction=Right behavior=bounce><b id=b>moving</b>"
          u"</marquee><marquee id=n loop=x>"_s);
    auto& m = As<TMARQUEE_Element>("m");
    EXPECT_EQ(Specified(m).white_space, 3);
    EXPECT_EQ(Specified(m).overflow_x, 2);
    EXPECT_EQ(Specified(m).display, 12);
    // A negative hspace is dropped and leaves no pixel margin, while vspace=4 is taken.
    EXPECT_NE(Specified(m).margin_left.ValueType, Px);
    EXPECT_EQ(Specified(m).margin_top, (TDoubleTypeStyle {4, Px}));
    EXPECT_EQ(Specified(m).background_color.Value, 0x0000FF00);
    // INFINITE becomes the largest signed 32-bit number; the unreadable loop on n gives 0 instead.
    EXPECT_EQ(m.GetAttrib_LOOP(), 2147483647);
    // A scroll amount of 0 is raised to 1, and the missing delay reads as 85.
    EXPECT_EQ(m.GetAttrib_SCROLLAMOUNT(), 1);
    EXPECT_EQ(m.GetAttrib_SCROLLDELAY(), 85);
    EXPECT_EQ(m.GetAttrib_DIRECTION(), 2);
    EXPECT_EQ(m.GetAttrib_BEHAVIOR(), 0);
    EXPECT_EQ(As<TMARQUEE_Element>("n").GetAttrib_LOOP(), 0);
    auto& bold = As<TElement>("b");
    // The mark is set on the element handed in, not on the MARQUEE itself.
    m.SetParents(&bold);
    EXPECT_TRUE(bold.Style()->Us_HASMARQUEEPARENT);
}

} // namespace
