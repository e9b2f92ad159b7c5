// The line-break and preformatted elements: their user-agent rules as the cascade computes them.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "CascadeFixture.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/Style.h"

using namespace Qt::StringLiterals;

namespace {

class BreakElementsTest : public CascadeFixture {
protected:
    // The first element of tag aTag in tree order.
    [[nodiscard]] TElement& ByTag(int32_t aTag) const {
        // A named std::function lets the lambda call itself. Each child is tested before its
        // descendants and ahead of its later siblings, which is what makes the result the first in
        // tree order.
        std::function<TElement*(TNode&)> find = [&](TNode& aNode) -> TElement* {
            for (TNode* child = aNode.firstChild(); child != nullptr; child = child->nextSibling()) {
                if (auto* element = dynamic_cast<TElement*>(child);
                    element != nullptr && element->TagNumber() == aTag)
                    return element;
                if (TElement* found = find(*child))
                    return found;
            }
            return nullptr;
        };
        TElement* element = find(*Document);
        // Throwing here means a misspelt test page ends with the tag number in the message, not
        // with a null reference.
        if (element == nullptr)
            throw std::runtime_error("no element of tag " + std::to_string(aTag));
        return *element;
    }
};

TEST_F(BreakElementsTest, PreformattedBlocksKeepWhiteSpaceInMonospace) {
    Style(u"<body><div id=d>x</div><nobr id=n>d</nobr><pre>a</pre><listing>b</listing><xmp>c</xmp></body>"_s);
    // The plain div is the yardstick for the fonts: the loop checks only that each preformatted
    // element's family differs from it, not which family it is.
    const TComputedStyleRecord& div = Computed(ById(u"d"_s));
    EXPECT_EQ(Computed(ById(u"n"_s)).white_space, 3);
    for (const int32_t tag : {HtmlTag::PRE, HtmlTag::LISTING, HtmlTag::XMP}) {
        const std::string id = std::to_string(tag);
        const TComputedStyleRecord& c = Computed(ByTag(tag));
        EXPECT_EQ(c.white_space, 2) << id;
        EXPECT_EQ(c.display, 1) << id;
        EXPECT_NE(c.font_family, div.font_family) << id;
        EXPECT_GT(c.margin_top.Value, 0) << id;
        EXPECT_GT(c.margin_bottom.Value, 0) << id;
    }
}

TEST_F(BreakElementsTest, QuirksPreAtTheStartOfACellLosesItsTopMargin) {
    const QString page = u"<table><tr><td><pre id=p>x</pre></td></tr></table>"_s;
    // Without a doctype the page is in quirks mode and the margin goes; the same markup with a
    // doctype in front keeps it, so the mode alone makes the difference.
    Style(page);
    EXPECT_FLOAT_EQ(Computed(ById(u"p"_s)).margin_top.Value, 0);
    Style(u"<!DOCTYPE html>"_s + page);
    EXPECT_GT(Computed(ById(u"p"_s)).margin_top.Value, 0);
}

TEST_F(BreakElementsTest, BreakClearAndDisplay) {
    struct TCase {
        const char16_t* Attributes;
        uint8_t Clear;
    };
    // The value is matched without regard to case or outer spaces, and all and both mean the same,
    // 4. An unknown word such as sideways falls back to 1, just like none.
    const TCase cases[] = {{u"clear=all", 4},   {u"clear=' Both '", 4}, {u"clear=LEFT", 2},
                           {u"clear=right", 3}, {u"clear=none", 1},     {u"clear=sideways", 1}};
    for (const TCase& c : cases) {
        // The attribute text goes into the tag as it stands, so a value with spaces has to bring
        // its own quotes.
        Style(u"<p>a<br id=b "_s + QString::fromUtf16(c.Attributes) + u">b</p>"_s);
        EXPECT_EQ(StyleInfoOf(ById(u"b"_s)).Computed.clear, c.Clear)
            << QString::fromUtf16(c.Attributes).toStdString();
    }
    // Whatever the author's display, a BR is an in-line box that is not an in-line element.
    Style(u"<p>a<br id=b style='display:block'><wbr style='display:inline-block'>b"
          u"<br id=n style='display:none'></p>"_s);
    for (TElement* element : {&ById(u"b"_s), &ByTag(HtmlTag::WBR)}) {
        const TStyle& s = *element->Style();
        EXPECT_FALSE(s.FCo_IsBlockNode) << element->TagNumber();
        EXPECT_FALSE(s.FCo_IsInLineBlock) << element->TagNumber();
        EXPECT_FALSE(s.FCo_IsInLineModifier) << element->TagNumber();
        EXPECT_TRUE(s.Co_IsInlineNode) << element->TagNumber();
        EXPECT_FALSE(element->IsIgnored()) << element->TagNumber();
    }
    // Display none is the exception: it still removes the BR, although display block above had no
    // effect.
    EXPECT_TRUE(ById(u"n"_s).IsIgnored());
}

} // namespace
