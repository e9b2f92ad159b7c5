#include <fstream>
#include <iterator>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include <QString>

#include "CascadeFixture.h"
#include "engine/dom/Style.h"
#include "engine/elements/ElementClasses.h"

using namespace Qt::StringLiterals;

namespace {

const QString Strict = u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                       "\"http://www.w3.org/TR/html4/strict.dtd\">"_s;

class ElementClassesTest : public CascadeFixture {
protected:
    // The user-agent leaves of a rule type.
    [[nodiscard]] int32_t LeavesOfType(int32_t aType) const {
        int32_t count = 0;
        for (const auto& child : DocStyle->Rules().UserAgentSheet().Children())
            if (child->IsUALeaf() && static_cast<const TUALeafRuleSearchNode&>(*child).FRuleType == aType)
                ++count;
        return count;
    }
    // The element's user-agent items for its own box as "selector=score over the user-agent base", "; "
    // between.
    [[nodiscard]] QString OwnRules(const TElement& aElement) const {
        QString text;
        for (const TSelectedRule& selected : StyleInfoOf(aElement).SelectedRules) {
            if (!selected.GetIsUARule() || !selected.IsNormal())
                continue;
            const TCSSRule* rule = DocStyle->Rules().GetRule(selected.RulePath);
            if (!text.isEmpty())
                text += u"; ";
            text += rule->SelectorSetList.front()->AsString() + u'=' +
                    QString::number(selected.Score - CSSScore::UserAgent);
        }
        return text;
    }
    [[nodiscard]] static const TSpecifiedStyleData& Specified(const TElement& aElement) {
        return *StyleInfoOf(aElement).Specified();
    }
    // Styles aBody behind a first element, so that no loose-mode first-child rule takes part.
    void StyleBody(const QString& aBody) { Style(u"<span></span>"_s + aBody); }
};

// Every element of a manual page nobody here wrote is made by the parser as its tag's own class,
// and the style pass gives each its specified record.
TEST_F(ElementClassesTest, EveryElementOfAManualPageIsOfItsTagClass) {
    std::ifstream in(MANUAL_PAGE, std::ios::binary);
    ASSERT_TRUE(in.good()) << MANUAL_PAGE;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Style(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())));
    std::vector<const TNode*> stack {Document.get()};
    int32_t elements = 0;
    std::vector<bool> seen(HtmlTag::Count + 1);
    while (!stack.empty()) {
        const TNode* node = stack.back();
        stack.pop_back();
        for (const TNode* child = node->firstChild(); child != nullptr; child = child->nextSibling())
            stack.push_back(child);
        const auto* element = dynamic_cast<const TElement*>(node);
        if (element == nullptr || node == Document.get() || element->Is_AUTO_TAG())
            continue;
        ++elements;
        const int32_t tag = element->TagNumber();
        SCOPED_TRACE(element->nodeName().toStdString());
        EXPECT_NE(StyleInfoOf(*element).Specified(), nullptr);
        if (tag < 1 || tag > HtmlTag::Count) {
            EXPECT_EQ(typeid(*element), typeid(TElement));
            continue;
        }
        seen[static_cast<std::size_t>(tag)] = true;
        const auto own = ElementClasses().CreateElement(nullptr, tag, element->nodeName());
        EXPECT_NE(typeid(*own), typeid(TElement));
        EXPECT_EQ(typeid(*element), typeid(*own));
    }
    EXPECT_GT(elements, 500);
    for (const int32_t tag : {HtmlTag::HTML, HtmlTag::BODY, HtmlTag::DIV, HtmlTag::P, HtmlTag::A, HtmlTag::H1,
                              HtmlTag::PRE, HtmlTag::SPAN, HtmlTag::EM, HtmlTag::CODE})
        EXPECT_TRUE(seen[static_cast<std::size_t>(tag)]) << tag;
}

// A tag's default rule is built by its first element and reused by every later one, which selects
// it with the user-agent score plus its selector's weight.
TEST_F(ElementClassesTest, DefaultRulesAreBuiltOncePerDocument) {
    struct Case {
        const char* Html;
        int32_t Type;
        const char* Rules; // of the element with id "e"
    };
    const Case cases[] = {
        {"<b>1</b><b id=e>2</b><b><b>3</b></b>", 28, "b=1"},
        {"<h3 id=e>a</h3><h3>b</h3>", 50, "h3=1"},
        {"<abbr title=x>a</abbr><abbr id=e title>b</abbr>", 17, "abbr[title]=101"},
        {"<code id=e>a</code><code>b</code>", 32, "code=1"},
        {"<a href=x>a</a><a id=e href=y>b</a>", 16, "a:-internal-AnyLink=1"},
        {"<p dir=rtl id=e>a<p dir=rtl>b", 92, "p[dir='rtl']=101; p=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Html);
        StyleBody(QString::fromUtf8(c.Html));
        EXPECT_EQ(LeavesOfType(c.Type), 1);
        EXPECT_EQ(OwnRules(ById(u"e"_s)), QString::fromUtf8(c.Rules));
    }
    // Nothing is built for the second and third B: the builds are those of the document's tags.
    Style(u"<b>1</b>"_s);
    const int32_t once = DocStyle->UserAgent().BuiltCount();
    Style(u"<b>1</b><b>2</b><b>3</b>"_s);
    EXPECT_EQ(DocStyle->UserAgent().BuiltCount(), once);
    EXPECT_EQ(LeavesOfType(28), 1);
}

// Elements that select nothing of their own: an ABBR without a title, an A without an address, a
// SPAN, a tag the list does not know, and a "dir" that is neither ltr nor rtl.
TEST_F(ElementClassesTest, ElementsWithoutOwnRules) {
    for (const char* html : {"<abbr id=e>a</abbr>", "<a id=e name=x>a</a>", "<span id=e>a</span>",
                             "<blink id=e>a</blink>", "<span id=e dir=up>a</span>"}) {
        SCOPED_TRACE(html);
        StyleBody(QString::fromUtf8(html));
        EXPECT_EQ(OwnRules(ById(u"e"_s)), QString());
    }
    Style(u"<blink id=e>a</blink>"_s);
    EXPECT_EQ(typeid(ById(u"e"_s)), typeid(TElement));
}

// Rules made from attribute values: the value as written (trimmed) in the selector, one rule per
// distinct value, and the declaration the value stands for.
TEST_F(ElementClassesTest, AttributeRulesAreSharedByContent) {
    struct Case {
        const char* Html;
        uint8_t TextAlign;
        uint8_t Direction;
        int32_t Rules; // user-agent items of the element with id "e"
    };
    const Case cases[] = {
        {"<p id=e align=middle>a", AlignCode::InternalCenter, 0, 2},
        {"<p id=e align=left>a", AlignCode::InternalLeft, 0, 2},
        {"<p id=e align=RIGHT>a", AlignCode::InternalRight, 0, 2},
        {"<h2 id=e align=justify>a</h2>", AlignCode::Justify, 0, 2},
        {"<p id=e align=char>a", 0, 0, 2},
        {"<p id=e align=\"\">a", 0, 0, 1},
        {"<p id=e dir=RTL>a", 0, 2, 2},
        {"<div id=e dir=ltr>a</div>", 0, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Html);
        StyleBody(QString::fromUtf8(c.Html));
        const TElement& e = ById(u"e"_s);
        EXPECT_EQ(Specified(e).text_align, c.TextAlign);
        EXPECT_EQ(Specified(e).direction, c.Direction);
        EXPECT_EQ(OwnRules(e).count(u';') + 1, c.Rules);
    }
    // Values that differ only by surrounding spaces share one rule.
    Style(Strict + u"<p align=\" center \">a<p align=center>b<p align=right>c"_s);
    EXPECT_EQ(LeavesOfType(0), 2);
}

// The heading rules: display, size, weight and equal top and bottom margins in em.
TEST_F(ElementClassesTest, HeadingSizesAndMargins) {
    const struct {
        const char* Tag;
        float Size;
        float Margin;
    } cases[] = {{"h1", 2.0F, 2.0F / 3}, {"h2", 1.5F, 5.0F / 6},     {"h3", 7.0F / 6, 1.0F},
                 {"h4", 1.0F, 4.0F / 3}, {"h5", 5.0F / 6, 5.0F / 3}, {"h6", 2.0F / 3, 7.0F / 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Tag);
        StyleBody(u"<%1 id=e>a</%1>"_s.arg(QLatin1String(c.Tag)));
        const TSpecifiedStyleData& s = Specified(ById(u"e"_s));
        EXPECT_EQ(s.display, 1);
        EXPECT_EQ(s.font_weight, 2);
        EXPECT_FLOAT_EQ(s.font_size.Value, c.Size);
        EXPECT_EQ(s.font_size.ValueType, UnitCode::Em);
        EXPECT_FLOAT_EQ(s.margin_top.Value, c.Margin);
        EXPECT_FLOAT_EQ(s.margin_bottom.Value, c.Margin);
        EXPECT_EQ(s.margin_top.ValueType, UnitCode::Em);
    }
}

// In a loose-mode document the first paragraph, heading or quotation block of a cell loses its top
// margin and the last paragraph its bottom margin, through rules the elements only registered;
// in strict mode both keep 1em.
TEST_F(ElementClassesTest, LooseModeMarginsOfCellContent) {
    const QString cell = u"<table><tr><td><p id=f>a</p><p id=l>b</p></td>"
                         "<td><h2 id=h>c</h2><blockquote id=q>d</blockquote></td></tr></table>"_s;
    const struct {
        bool Loose;
        const char* Id;
        float Top;
        float Bottom;
    } cases[] = {{true, "f", 0, 1},  {true, "l", 1, 0},  {true, "h", 0, 5.0F / 6},        {true, "q", 1, 1},
                 {false, "f", 1, 1}, {false, "l", 1, 1}, {false, "h", 5.0F / 6, 5.0F / 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Id) + (c.Loose ? " loose" : " strict"));
        Style(c.Loose ? cell : Strict + cell);
        ASSERT_EQ(Document->IsDocModeLoose(), c.Loose);
        const TSpecifiedStyleData& s = Specified(ById(QString::fromLatin1(c.Id)));
        EXPECT_FLOAT_EQ(s.margin_top.Value, c.Top);
        EXPECT_FLOAT_EQ(s.margin_bottom.Value, c.Bottom);
    }
}

// A Q selects no rule of its own, yet the quote marks it registered are generated around it.
TEST_F(ElementClassesTest, QuotationGetsItsMarks) {
    Style(u"<p><q id=e>hi</q> and <q>ho</q>"_s);
    const TElement& q = ById(u"e"_s);
    EXPECT_EQ(OwnRules(q), QString());
    EXPECT_EQ(LeavesOfType(93), 1);
    EXPECT_EQ(LeavesOfType(94), 1);
    ASSERT_NE(q.firstChild(), nullptr);
    ASSERT_TRUE(q.firstChild()->Is_AUTO_TAG());
    ASSERT_TRUE(q.lastChild()->Is_AUTO_TAG());
    EXPECT_EQ(q.firstChild()->firstChild()->nodeValue(), u"\""_s);
    EXPECT_EQ(q.lastChild()->firstChild()->nodeValue(), u"\""_s);
}

// The column count of MULTICOL: px or bare numbers rounded half away from zero, else 0.
TEST_F(ElementClassesTest, MulticolColumnCount) {
    const struct {
        const char* Cols;
        int32_t Count;
    } cases[] = {{"3", 3}, {"2.5", 3}, {"-2", 0}, {"3em", 0}, {"4px", 4}, {"x", 0}, {"0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Cols);
        // The tag takes no id: it is found as the child of one that does.
        Style(u"<div id=w><multicol cols=\"%1\" width=%1>a</multicol></div>"_s.arg(QLatin1String(c.Cols)));
        const auto& e = dynamic_cast<const TMULTICOL_Element&>(*ById(u"w"_s).firstChild());
        EXPECT_EQ(e.cols, c.Count);
        EXPECT_EQ(e.GetAttrib_WIDTH(), c.Count);
        EXPECT_EQ(Specified(e).display, 1);
    }
}

// The element a fragment names: the first shown one with that exact ID, in document order.
TEST_F(ElementClassesTest, AnchorSearch) {
    const struct {
        const char* Body;
        const char* Found; // the title of the element found, empty for none
    } cases[] = {
        {"<div><p><span id=t title=first>a</span></p></div><p id=t title=second>b", "first"},
        {"<div style='display:none'><p id=t title=hidden>a</p></div><p id=t title=shown>b", "shown"},
        {"<p id=T title=other>a", ""},
        {"<p id=t title=body>b<script id=t title=script></script>", "body"},
        {"<p title=none>a", ""},
        // A form control lays out no children: what the parser put inside is not searched.
        {"<select><option id=t title=option>a</option></select><p id=t title=after>b", "after"},
        {"<select id=t title=select><option>a</option></select>", "select"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Body);
        StyleBody(QString::fromUtf8(c.Body));
        TNode* found = Document->HTMLNode()->SearchAnchorNode(u"t"_s);
        QString title;
        if (found != nullptr)
            found->getAttribute(u"title"_s, QString(), title);
        EXPECT_EQ(title, QString::fromUtf8(c.Found));
    }
}

} // namespace

namespace {

// FONT and the table parts turn their attributes into rules that the author's CSS overrides.
TEST_F(ElementClassesTest, FontAndBackgroundAttributes) {
    struct Case {
        const char* Html;
        int32_t Color;      // of #e; NoColor: none
        int32_t Background; // of #e; NoColor: none
        int32_t Rules;      // user-agent items of #e for its box
    };
    const Case cases[] = {
        {"<font id=e color=red>a</font>", 0x000000FF, ColorCode::NoColor, 1},
        {"<font id=e color=' #00ff00 '>a</font>", 0x0000FF00, ColorCode::NoColor, 1},
        {"<font id=e color=transparent>a</font>", ColorCode::NoColor, ColorCode::NoColor, 0},
        {"<font id=e color=''>a</font>", ColorCode::NoColor, ColorCode::NoColor, 0},
        {"<font id=e size=5 color=red dir=rtl>a</font>", 0x000000FF, ColorCode::NoColor, 3},
        {"<table><tr><td id=e bgcolor=red>a</table>", ColorCode::NoColor, 0x000000FF, 2},
        {"<table><tr><th id=e bgcolor=transparent>a</table>", ColorCode::NoColor, ColorCode::Transparent, 2},
        {"<table><tr id=e bgcolor=''><td>a</table>", ColorCode::NoColor, ColorCode::NoColor, 1},
        // In loose mode a table also takes the rule that keeps it from inheriting text properties.
        {"<table id=e bgcolor=blue><tr><td>a</table>", ColorCode::BodyColor, 0x00FF0000, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Html);
        StyleBody(QString::fromUtf8(c.Html));
        const TElement& e = ById(u"e"_s);
        EXPECT_EQ(Specified(e).color.Value, c.Color);
        EXPECT_EQ(Specified(e).background_color.Value, c.Background);
        const QString own = OwnRules(e);
        EXPECT_EQ(own.isEmpty() ? 0 : own.count(u';') + 1, c.Rules) << own.toStdString();
    }
    StyleBody(u"<font id=e size=7>a</font>"_s);
    EXPECT_EQ(Specified(ById(u"e"_s)).font_size.ValueType, FontSizeCode::XXXLarge);

    // One rule for every cell of a colour, whatever the spaces around it; the author's rule wins.
    Style(Strict + u"<style>#b { background-color: #00ff00 }</style><table><tr><td id=a bgcolor=' red'>a"
                   u"<td id=b bgcolor='red '>b<td bgcolor=red>c</table>"_s);
    EXPECT_EQ(LeavesOfType(0), 1);
    EXPECT_EQ(Computed(ById(u"a"_s)).background_color.Value, 0x000000FF);
    EXPECT_EQ(Computed(ById(u"b"_s)).background_color.Value, 0x0000FF00);
}

} // namespace

namespace {

// The horizontal rule is drawn by its rules alone: sunken grey borders, or flat in one colour.
TEST_F(ElementClassesTest, HorizontalRuleAttributes) {
    struct Case {
        const char* Html;
        float Height;
        uint8_t HeightUnit; // None: no height
        float Width;
        uint8_t WidthUnit; // None: no width
        uint8_t MarginLeft, MarginRight;
        int32_t Background; // NoColor: none
    };
    constexpr uint8_t Auto = UnitCode::Auto;
    constexpr uint8_t Px = UnitCode::Px;
    constexpr int32_t None = ColorCode::NoColor;
    const Case cases[] = {
        {"<hr id=e>", 0, UnitCode::None, 0, UnitCode::None, Auto, Auto, None},
        {"<hr id=e size=0>", 1, UnitCode::Number, 0, UnitCode::None, Auto, Auto, None},
        {"<hr id=e size=' 0.5px '>", 1, Px, 0, UnitCode::None, Auto, Auto, None},
        {"<hr id=e size=50%>", 50, UnitCode::Percent, 0, UnitCode::None, Auto, Auto, None},
        {"<hr id=e size=2em>", 0, UnitCode::None, 0, UnitCode::None, Auto, Auto, None},
        {"<hr id=e width=-5>", 0, UnitCode::None, 0, UnitCode::None, Auto, Auto, None},
        {"<hr id=e width=0>", 0, UnitCode::None, 0, UnitCode::Number, Auto, Auto, None},
        {"<hr id=e width=80%>", 0, UnitCode::None, 80, UnitCode::Percent, Auto, Auto, None},
        {"<hr id=e align=left>", 0, UnitCode::None, 0, UnitCode::None, Px, Auto, None},
        {"<hr id=e align=right>", 0, UnitCode::None, 0, UnitCode::None, Auto, Px, None},
        {"<hr id=e align=bogus>", 0, UnitCode::None, 0, UnitCode::None, Auto, Auto, None},
        {"<hr id=e noshade>", 0, UnitCode::None, 0, UnitCode::None, Auto, Auto, 0x008D8D8D},
        {"<hr id=e noshade color=red>", 0, UnitCode::None, 0, UnitCode::None, Auto, Auto, 0x000000FF},
        {"<hr id=e color=transparent>", 0, UnitCode::None, 0, UnitCode::None, Auto, Auto,
         ColorCode::Transparent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Html);
        StyleBody(QString::fromUtf8(c.Html));
        const TSpecifiedStyleData& s = Specified(ById(u"e"_s));
        EXPECT_EQ(s.height.ValueType, c.HeightUnit);
        if (c.HeightUnit != UnitCode::None) {
            EXPECT_FLOAT_EQ(s.height.Value, c.Height);
        }
        EXPECT_EQ(s.width.ValueType, c.WidthUnit);
        if (c.WidthUnit != UnitCode::None) {
            EXPECT_FLOAT_EQ(s.width.Value, c.Width);
        }
        EXPECT_EQ(s.margin_left.ValueType, c.MarginLeft);
        EXPECT_EQ(s.margin_right.ValueType, c.MarginRight);
        EXPECT_EQ(s.background_color.Value, c.Background);
        EXPECT_EQ(s.border_color_top.Value, c.Background == None ? 0x008D8D8D : c.Background);
        EXPECT_EQ(s.border_color_bottom.Value, c.Background == None ? 0x00C0C0C0 : c.Background);
        EXPECT_EQ(s.border_style_left, 4);
    }
    // A table display on a rule gives a plain block.
    StyleBody(u"<hr id=e style='display:table-cell'><hr id=f style='display:inline-table'>"_s);
    const TStyle& cell = *ById(u"e"_s).Style();
    EXPECT_TRUE(cell.FCo_IsBlockNode);
    EXPECT_FALSE(cell.FCo_IsTableCell);
    EXPECT_FALSE(cell.Sp_IsTableElement);
    EXPECT_TRUE(ById(u"f"_s).Style()->FCo_IsInLineBlock);
    EXPECT_FALSE(ById(u"f"_s).Style()->FCo_IsTable);
    EXPECT_TRUE(ById(u"e"_s).IsExtendedWidth());
    EXPECT_FALSE(ById(u"e"_s).HandledChildren());
}

} // namespace
