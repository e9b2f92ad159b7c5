#include <gtest/gtest.h>

#include <QString>

#include "CascadeFixture.h"

using namespace Qt::StringLiterals;

namespace {

const QString Strict = u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                       "\"http://www.w3.org/TR/html4/strict.dtd\">"_s;

class RuleSelectionTest : public CascadeFixture {
protected:
    void StyleWith(bool aLoose, const QString& aSheet, const QString& aBody) {
        Style((aLoose ? QString() : Strict) + u"<html><head><style>"_s + aSheet + u"</style></head><body>"_s +
              aBody + u"</body></html>"_s);
        ASSERT_EQ(Document->IsDocModeLoose(), aLoose);
    }
    // The author items of an element as "kind score", "; " between them (kind n, b or a).
    [[nodiscard]] static QString AuthorItems(const TElement& aElement) {
        QString text;
        for (const TSelectedRule& selected : StyleInfoOf(aElement).SelectedRules) {
            if (selected.GetIsUARule())
                continue;
            if (!text.isEmpty())
                text += u"; ";
            text += (selected.IsBefore()  ? u"b "_s
                     : selected.IsAfter() ? u"a "_s
                                          : u"n "_s) +
                    QString::number(selected.Score);
        }
        return text;
    }
};

// One rule selected (or not) for the subject by the style pass, with the weight it matched with.
TEST_F(RuleSelectionTest, SelectorsThroughTheStylePass) {
    struct Case {
        const char* Sheet;
        const char* Body; // the subject has id "s"
        bool Loose;
        const char* Items;
    };
    const Case cases[] = {
        {"div p", "<div><span><p id=s>x</p></span></div>", false, "n 2"},
        // The nearest .b lies outside .a, a further one inside it.
        {".a .b p", "<div class=b><div class=a><div class=b><div class=b><p id=s>x</div></div></div></div>",
         false, "n 201"},
        {".a .b p", "<div class=a><div><p id=s>x</div></div>", false, ""},
        {"div > span > b", "<div><span><b id=s>x</b></span></div>", false, "n 3"},
        {"div > span > b", "<div><span><i><b id=s>x</b></i></span></div>", false, ""},
        {"h1 + p", "<h1>a</h1>text<p id=s>x", false, "n 2"},
        {"h1 + p", "<h1>a</h1><div>b</div><p id=s>x", false, ""},
        {"li:first-child", "<ul>text<li id=s>1<li>2</ul>", false, "n 101"},
        {"li:first-child", "<ul><li>1<li id=s>2</ul>", false, ""},
        {"a:link", "<a id=s href=x>x</a>", false, "n 101"},
        {"a:link", "<a id=s name=x>x</a>", false, ""},
        {"a:hover", "<a id=s href=x>x</a>", false, ""},
        {"a:visited", "<a id=s href=x>x</a>", false, ""},
        {"p:first-line", "<p id=s>x", false, ""},
        {"#Main", "<p id=s><span id=main>x</span>", true, ""},
        {"#S", "<p id=s>x", true, "n 10000"},
        {"#S", "<p id=s>x", false, ""},
        {".Big", "<p id=s class=big>x", true, "n 100"},
        {".Big", "<p id=s class=big>x", false, ""},
        // A rule yields one item per kind, with the weight of its best matching set.
        {".x, p#s, p", "<p id=s class=x>x", false, "n 10001"},
        {"p::before, #s::before, p::after", "<p id=s>x", false, "b 10001; a 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Sheet) + " / " + c.Body);
        StyleWith(c.Loose, QString::fromUtf8(c.Sheet) + u" {color: red}"_s, QString::fromUtf8(c.Body));
        EXPECT_EQ(AuthorItems(ById(u"s"_s)), QString::fromUtf8(c.Items));
    }
}

// The user-agent rules come first in a selection, and a user-agent rule the element did not select
// itself is found by matching, with the lowered user-agent weight.
TEST_F(RuleSelectionTest, UserAgentItemsComeFirst) {
    StyleWith(true, u"p {color: red}"_s, u"<table><tr><td><p id=s>x</p></td></tr></table>"_s);
    const auto& items = StyleInfoOf(ById(u"s"_s)).SelectedRules;
    ASSERT_EQ(items.size(), 4u);
    // The paragraph's own rule, then the loose-mode first-child and last-child margin rules it
    // only registered, then the sheet's rule.
    EXPECT_EQ(items[0].Score, CSSScore::UserAgent + 1);
    for (const std::size_t i : {1u, 2u}) {
        EXPECT_EQ(items[i].Score, CSSScore::UserAgent + 102);
        EXPECT_EQ(items[i].RulePath.front(), 0);
    }
    EXPECT_EQ(items[3].Score, 1);
    EXPECT_NE(items[3].RulePath.front(), 0);
    EXPECT_FLOAT_EQ(StyleInfoOf(ById(u"s"_s)).Specified()->margin_top.Value, 0);
    EXPECT_FLOAT_EQ(StyleInfoOf(ById(u"s"_s)).Specified()->margin_bottom.Value, 0);
}

// Elements whose normal selected rules are equal, rule by rule and weight by weight, share one
// specified record; any difference in the sequence makes a record of its own.
TEST_F(RuleSelectionTest, EqualPathsShareOneRecord) {
    struct Case {
        const char* Body; // elements "x" and "y"
        bool Shared;
    };
    const Case cases[] = {
        {"<b id=x class=a>1</b><b id=y class=a>2</b>", true},
        {"<b id=x class=a>1</b><b id=y class=' a '>2</b>", true},
        {"<b id=x class=a>1</b><b id=y class=a dir=rtl>2</b>", false},
        // The same rule matched with another weight.
        {"<p id=x class=a>1</p><p id=y class='a b'>2</p>", false},
        {"<p id=x class=c>1</p><p id=y class=a>2</p>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Body);
        StyleWith(false, u".a, .a.b {color: red}"_s, u"<div>"_s + QString::fromUtf8(c.Body) + u"</div>"_s);
        EXPECT_EQ(StyleInfoOf(ById(u"x"_s)).Specified() == StyleInfoOf(ById(u"y"_s)).Specified(), c.Shared);
    }
    // html, head, style, body, div and one record for a thousand equal paragraphs.
    QString body;
    for (int i = 0; i < 1000; ++i)
        body += u"<p class=a>x</p>"_s;
    StyleWith(false, u".a {color: red}"_s, body);
    EXPECT_EQ(DocStyle->Paths().RecordCount(), 5);
}

} // namespace

namespace {

// The author rules an element is matched against: those whose rightmost compound names its ID, one
// of its classes, its tag, or none of these; rules naming something else are not looked at.
TEST_F(RuleSelectionTest, ElementsAreMatchedOnlyAgainstRulesThatCanSelectThem) {
    const QString sheet = u"#main { color: red }\n"          // 0
                          u".note em { color: red }\n"       // 1
                          u"em.note { color: red }\n"        // 2
                          u"p { color: red }\n"              // 3
                          u"* { margin-top: 0 }\n"           // 4
                          u"div > .x, span { color: red }\n" // 5
                          u"[title] { color: red }\n"        // 6
                          u".Other { color: red }\n"         // 7
                          u"p[title=T1] { color: red }\n"_s; // 8
    struct Case {
        const char* Name;
        bool Loose;
        const char16_t* Id;
        const char* Candidates; // positions of the author leaves in sheet order
    };
    const Case cases[] = {
        {"by tag, and by an attribute's value", false, u"p1", "3 4 6 8"},
        {"by ID and tag", false, u"main", "0 3 4 6"},
        {"by classes, whatever their order", false, u"em1", "1 2 4 6 7"},
        {"any of a rule's selector sets", false, u"sp", "4 5 6"},
        {"classes without case in loose mode", true, u"em1", "1 2 4 6 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StyleWith(
            c.Loose, sheet,
            u"<p id=p1 title=t1>a</p><p id=main title=t2>b</p><em id=em1 class='other\tNOTE'>c</em><span id=sp></span>"_s);
        QStringList positions;
        for (const int32_t position : DocStyle->Rules().AuthorLeavesFor(ById(QString::fromUtf16(c.Id))))
            positions << QString::number(position);
        EXPECT_EQ(positions.join(u' ').toStdString(), c.Candidates);
    }

    // The selection itself is that of every rule: in strict mode class names keep their case.
    StyleWith(false, sheet, u"<div><em id=a class='x other'>c</em></div>"_s);
    EXPECT_EQ(AuthorItems(ById(u"a"_s)).toStdString(), "n 0; n 101");
    StyleWith(true, sheet, u"<div><em id=a class='x other'>c</em></div>"_s);
    EXPECT_EQ(AuthorItems(ById(u"a"_s)).toStdString(), "n 0; n 101; n 100");
}

// One rule whose selector sets name many classes and IDs (as FFmpeg's manual's sheet does): every
// one of them finds the rule, the first as well as the last, though the index grows as they are
// filed.
TEST_F(RuleSelectionTest, ARuleOfManySelectorSetsIsFoundByEachOfThem) {
    QStringList selectors;
    for (int i = 0; i < 300; ++i)
        selectors << u".c%1"_s.arg(i) << u"#i%1"_s.arg(i);
    StyleWith(false, selectors.join(u", "_s) + u" { color: red }"_s,
              u"<p id=first class=c0>a</p><p id=i0>b</p><p id=last class=c299>c</p><p id=i299>d</p>"_s);
    for (const char16_t* id : {u"first", u"i0", u"last", u"i299"}) {
        SCOPED_TRACE(QString::fromUtf16(id).toStdString());
        EXPECT_EQ(DocStyle->Rules().AuthorLeavesFor(ById(QString::fromUtf16(id))).size(), 1U);
    }
}

} // namespace
