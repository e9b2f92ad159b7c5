// Where printing ends a page: inline-blocks reaching over the page bottom, and forced breaks.
#include <gtest/gtest.h>

#include "CascadeFixture.h"
#include "engine/dom/TextInfo.h"
#include "engine/layout/PageBreaks.h"

using namespace Qt::StringLiterals;

namespace {

class PageBreaksTest : public CascadeFixture {
protected:
    // Places the element's border box at aTop (its margin above it is 5) with height aHeight.
    void Place(const char16_t* aId, int32_t aTop, int32_t aHeight) {
        TElement& element = ById(QString::fromUtf16(aId));
        TActualStyleInfoRecord& a = StyleInfoOf(element).Actual;
        a.margin_top = 5;
        a.border_top_width = a.border_bottom_width = 1;
        a.padding_top = a.padding_bottom = 2;
        a.height = aHeight - 6;
        element.Layout().FinalCoords.top = aTop - 5;
    }
};

TEST_F(PageBreaksTest, InlineBlocksOverThePageBottom) {
    struct TCase {
        const char* Name;
        int32_t Top, Height; // of #ib
        int32_t Limit;       // PageBreak before the search
        int32_t Break;       // 0: none found
    };
    // #in, inside #ib, reaches over the bottom from 990; so does #other, after #ib, from 940.
    const TCase cases[] = {
        {"reaches over the bottom: its content is not searched", 950, 100, 2000, 950},
        {"ends on the bottom", 900, 100, 2000, 900},
        {"ends above the bottom: its content is", 899, 100, 2000, 990},
        {"starts on the bottom", 1000, 50, 2000, 990},
        {"below the lowest break allowed: the next one", 980, 100, 960, 940},
        {"nothing above the lowest break allowed", 980, 100, 900, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Style(u"<div id=d><span id=ib style='display:inline-block'><span id=in style='display:inline-block'>"
              u"x</span></span><span id=other style='display:inline-block'>y</span></div>"
              u"<div style='display:none'><span id=hidden style='display:inline-block'>z</span></div>"_s);
        Place(u"ib", c.Top, c.Height);
        Place(u"in", 990, 30);
        Place(u"other", 940, 100);
        Place(u"hidden", 800, 300);
        TSearchPageBreakParams params {0, 1000, c.Limit};
        EXPECT_EQ(TPageBreaks::SearchPageBreak(Document->HTMLNode(), params, 1), c.Break != 0);
        EXPECT_EQ(params.PageBreak, c.Break != 0 ? c.Break : c.Limit);
    }
}

// A line of text whose glyphs reach over the page bottom moves the break to their top; the glyphs
// lie below the line's top by its half-leading and the font's external leading.
TEST_F(PageBreaksTest, LinesOfTextOverThePageBottom) {
    struct TCase {
        const char* Name;
        int32_t Top;   // of the second line's box; the first lies at 900
        float Leading; // half-leading, in CSS pixels
        float Ratio;   // device pixels per CSS pixel
        int32_t Limit; // PageBreak before the search
        int32_t Break; // 0: none found
    };
    // Each line is 20 CSS pixels high; the font adds 1 of external leading above the glyphs.
    const TCase cases[] = {
        {"glyphs over the bottom", 985, 0, 1, 2000, 986},
        {"glyphs end on the page's last row", 979, 0, 1, 2000, 980},
        {"glyphs end just within the leading of the bottom", 976, 1, 1, 2000, 978},
        {"glyphs end above the bottom", 970, 1, 1, 2000, 0},
        {"glyphs start on the bottom", 999, 0, 1, 2000, 0},
        {"leading at twice the resolution", 975, 2, 2, 2000, 981},
        {"below the lowest break allowed", 985, 0, 1, 950, 0},
    };
    TTextInfo font;
    font.Height = 20;
    font.UpperExternalLeading = 1;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Style(u"<div id=d>one<br>two</div><div id=h style='display:none'>hidden</div>"_s);
        std::vector<TNodeExt*> lines;
        for (TNode* n = ById(u"d"_s).firstChild(); n != nullptr; n = n->nextSibling())
            if (n->nodeType() == NodeType::Text)
                lines.push_back(static_cast<TNodeExt*>(n));
        ASSERT_EQ(lines.size(), 2U);
        lines.push_back(static_cast<TNodeExt*>(ById(u"h"_s).firstChild())); // never searched
        const int32_t tops[] = {900, c.Top, 990};
        for (std::size_t i = 0; i < lines.size(); ++i) {
            TNodeLayout& box = lines[i]->Layout();
            box.TextInfo = &font;
            box.HalfLeading = c.Leading;
            box.height = 20 / c.Ratio;
            box.FinalCoords.top = tops[i];
        }
        TSearchPageBreakParams params {0, 1000, c.Limit};
        EXPECT_EQ(TPageBreaks::SearchPageBreak(Document->HTMLNode(), params, c.Ratio), c.Break != 0);
        EXPECT_EQ(params.PageBreak, c.Break != 0 ? c.Break : c.Limit);
    }
}

TEST_F(PageBreaksTest, ForcedBreaksGiveTheHighestWithinThePage) {
    struct TCase {
        const char* Name;
        const char16_t* Style; // of #b
        int32_t Top;           // of #b, 100 high
        int32_t Break;         // 2000: none
    };
    const TCase cases[] = {
        {"before, within the page", u"page-break-before:always", 400, 400},
        {"before, on the page bottom", u"page-break-before:left", 1000, 1000},
        {"before, on the page top", u"page-break-before:right", 0, 2000},
        {"after", u"page-break-after:always", 400, 500},
        {"avoid forces nothing", u"page-break-before:avoid", 400, 2000},
        {"the higher of two", u"page-break-before:always;page-break-after:always", 400, 400},
        {"an in-line box asks for nothing", u"page-break-before:always;display:inline", 400, 2000},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Style(u"<div id=a style='page-break-after:always'><div id=b style='"_s + QString::fromUtf16(c.Style) +
              u"'>x</div></div>"_s);
        Place(u"a", 0, 1200); // its break after lies beyond the page
        Place(u"b", c.Top, 100);
        TSearchPageBreakParams params {0, 1000, 2000};
        EXPECT_EQ(TPageBreaks::SearchFixedPageBreak(Document->HTMLNode(), params), c.Break != 2000);
        EXPECT_EQ(params.PageBreak, c.Break);
    }
}

} // namespace
