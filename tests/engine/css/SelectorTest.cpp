// Selectors: their parsing into compounds, their weights and their matching against a parsed page.
#include <gtest/gtest.h>

#include "CascadeFixture.h"
#include "engine/css/AncestorFilters.h"
#include "engine/css/CSSSelectorSet.h"
#include "engine/css/ElementStyleInfo.h"

using namespace Qt::StringLiterals;
using namespace SelectorFlag;

namespace {

// A selector set read as a style sheet reads it: the sheet's only rule.
std::unique_ptr<TCSSSelectorSet> TakeSet(TDocumentStyle& aStyle) {
    // The author sheet is read as the last child of the rule tree, so the page must hold exactly
    // one style sheet of interest and that sheet must come last.
    auto& sheet = *aStyle.Rules().Children().back();
    // Neither cast is checked at run time: the last child has to be a sheet node with children,
    // and its first child a leaf with a rule. A sheet that gave no rule would make front()
    // undefined.
    auto& parent = static_cast<TParentRuleSearchNode&>(sheet);
    auto& leaf = static_cast<TLeafRuleSearchNode&>(*parent.Children().front());
    // Ownership of the set passes to the caller, and the rule is left with an emptied first entry
    // in its list. Whatever a test wants to learn from the styled page through that rule has to be
    // read before this call, and a second call on the same style would return nothing usable.
    return std::move(leaf.Rule->SelectorSetList.front());
}

// One selector and what its parsed set must report. The row is about parsing alone: no element is
// matched against it.
struct TWeightCase {
    const char16_t* Selector;
    // The sum over the compounds: 10000 for an ID, 100 for each class, attribute test or matched
    // pseudo-class, 1 for a known tag or a pseudo-element. So "#a.b.c" gives 10000 + 100 + 100 =
    // 10200, and "ul > li.a.b:first-child[x='1']" gives 1 + 1 + 4 * 100 = 402.
    int32_t Score;
    // The set written back from its parsed form, so it can differ from the source: "p::before"
    // prints with one colon, an attribute value gains single quotes, a value compared without case
    // prints in lower case, and of "#a#b" the last ID remains.
    const char16_t* Printed; // AsString
    bool Universal;
    // The side of the generated content the selector asks for. The pseudo-element is kept as a
    // flag on the whole set as well as in the printed text, and it adds 1 to the weight.
    bool Before;
    bool After;
};

// The rows get no names of their own, so a failing test is known by its position in this table,
// counted from 0. A row put in the middle shifts the numbers of those after it; new rows are
// easier to follow at the end.
const TWeightCase kWeights[] = {
    {u"*", 0, u"*", true, false, false},
    {u"p", 1, u"p", false, false, false},
    {u"#a", 10000, u"#a", false, false, false},
    {u"#a.b.c", 10200, u"#a.b.c", false, false, false},
    {u"a:link", 101, u"a:link", false, false, false},
    {u":first-child", 101, u":first-child", false, false, false},
    {u"p::before", 2, u"p:before", false, true, false},
    {u"p:after", 2, u"p:after", false, false, true},
    {u".a.a", 200, u".a.a", false, false, false},
    {u"ul li.a", 102, u"ul li.a", false, false, false},
    {u"ul > li.a.b:first-child[x='1']", 402, u"ul > li.a.b:first-child[x='1']", false, false, false},
    {u"a + b", 2, u"a + b", false, false, false},
    {u"#a#b", 10000, u"#b", false, false, false},
    {u"p[x]y", 101, u"p[x]", false, false, false},
    {u"p > > q", 2, u"p > q", false, false, false},
    {u"foo", 0, u"foo", false, false, false}, // a name the tag list does not know weighs nothing
    // A pseudo-class the engine does not match, alone, weighs as a type.
    {u":empty", 1, u"", false, false, false},
    {u"[lang|=en]", 100, u"[lang|='en']", false, false, false},
    {u"[ title = \"a b\" ]", 100, u"[title='a b']", false, false, false},
    {u"[title=\"A\" i]", 100, u"[title='a' i]", false, false, false},
    {u"[title=A s]", 100, u"[title='A']", false, false, false},
    {u"#\\31 23", 10000, u"#123", false, false, false},
    {u".\\61  p", 101, u".a p", false, false, false},
    // A negation weighs as its argument, a list as its heaviest compound; the pseudo-class alone
    // weighs nothing as a type inside it.
    {u"p:not(.a)", 101, u"p:not(.a)", false, false, false},
    {u":not(#a)", 10000, u":not(#a)", false, false, false},
    {u":not(.a, #b)", 10000, u":not(.a, #b)", false, false, false},
    {u":not(.a):not(.b)", 200, u":not(.a):not(.b)", false, false, false},
    {u"li:not(:first-child)", 101, u"li:not(:first-child)", false, false, false},
    {u"a:NOT(  [x] ,b ) > p", 102, u"a:not([x], b) > p", false, false, false},
};

// Joins the page-loading fixture with the row parameter, so each row runs as a test of its own
// with a fresh fixture.
class WeightTest : public CascadeFixture, public ::testing::WithParamInterface<TWeightCase> {};

// Passes the selector through the real sheet reader, by way of a style element, and then compares
// the fields of the resulting set. The checks are EXPECTs so that one run shows every field that
// differs.
TEST_P(WeightTest, ScoreFlagsAndText) {
    const TWeightCase& c = GetParam();
    // The selector is pasted into markup unescaped, so a row must not contain text that would end
    // the style element. The set is owned here and outlives its place in the rule.
    auto set = TakeSet(Load(u"<style>"_s + QString::fromUtf16(c.Selector) + u" {color:red}</style>"_s));
    EXPECT_EQ(set->FScore, c.Score);
    // Comparing the text also covers what the weight cannot tell apart: "p > > q" and "a + b" both
    // weigh 2, but only the text shows which combinators were kept.
    EXPECT_EQ(set->AsString(), QString::fromUtf16(c.Printed));
    EXPECT_EQ(set->FHasUniversalSel, c.Universal);
    EXPECT_EQ(set->FIsBefore, c.Before);
    EXPECT_EQ(set->FIsAfter, c.After);
}

// Runs the one test body above once for each row of the table; without this line the rows would be
// compiled but not tested.
INSTANTIATE_TEST_SUITE_P(Selectors, WeightTest, ::testing::ValuesIn(kWeights));

// One page, one selector and the answer expected for the element with id "s". The same answer is
// asked of the styling walk and of a direct match.
struct TMatchCase {
    // Becomes the last part of the test's name, so it must be unique within its table and made of
    // letters, digits or underscores, as the test library requires.
    const char* Name;
    const char16_t* Page; // body contents; the subject has id "s"
    const char16_t* Selector;
    // True leaves the doctype out, which gives the loose document mode, where IDs and classes
    // compare without case. "#S" finds id=s there and does not in strict mode.
    bool Loose;
    // When false, the selector must still be read without harm: several rows hold arguments that
    // cannot be parsed into a usable negation, and the expected result is simply that nothing is
    // selected.
    bool Matches;
};

// Put in front of a page to get the strict mode. It has to be the first thing in the markup, and
// each test that relies on it can check the mode of the parsed document.
constexpr const char16_t* kStrict = u"<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                                    u"\"http://www.w3.org/TR/html4/strict.dtd\">";

// Many rows come in pairs that differ in one detail, so a change that matches too much fails one
// of the two. In "ul > li b" on ul, li, ol, li, p, b the nearest li has an ol as parent, and the
// match must go on to the outer li. Five nested negations of .a would by logic hold for a
// paragraph without that class; the expected false shows that the nesting depth is limited and
// that going past it matches nothing.
const TMatchCase kMatches[] = {
    {"Descendant", u"<div class=a><p><span id=s>x</span></p></div>", u".a span", false, true},
    {"DescendantNeedsTheAncestor", u"<div><p><span id=s>x</span></p></div>", u".a span", false, false},
    // The nearest .b has no .a above it; a farther .b has: the chain still matches.
    {"DescendantBacktracks",
     u"<div class=b><div class=a><div class=b><div class=b><p id=s>x</p></div></div></div></div>", u".a .b p",
     false, true},
    {"ChildThenDescendantBacktracks", u"<ul><li><ol><li><p><b id=s>x</b></p></li></ol></li></ul>",
     u"ul > li b", false, true},
    {"ChildNeedsTheParent", u"<div><p><b id=s>x</b></p></div>", u"div > b", false, false},
    {"Adjacent", u"<p>a</p><ul id=s><li>x</ul>", u"p + ul", false, true},
    {"AdjacentOnlyTheNearestElement", u"<p>a</p><div>b</div><ul id=s><li>x</ul>", u"p + ul", false, false},
    {"TheDocumentIsNoAncestor", u"<p id=s>x</p>", u"* > html p", false, false},
    {"ClassesInAnyOrder", u"<p id=s class='b x a'>x</p>", u".a.b", false, true},
    {"ClassCaseStrict", u"<a id=s class=B href=x>x</a>", u"a.b", false, false},
    {"ClassCaseLoose", u"<a id=s class=B href=x>x</a>", u"a.b", true, true},
    {"IdCaseStrict", u"<p id=s>x</p>", u"#S", false, false},
    {"IdCaseLoose", u"<p id=s>x</p>", u"#S", true, true},
    {"AttributePresent", u"<p id=s title=''>x</p>", u"[title]", false, true},
    {"AttributeEqualsEmptyNeedsTheAttribute", u"<p id=s>x</p>", u"[title='']", false, false},
    {"AttributeEqualsQuoted", u"<p id=s title=a>x</p>", u"[title='a']", false, true},
    {"IncludesIsAWord", u"<p id=s title='b a c'>x</p>", u"[title~=a]", false, true},
    {"IncludesIsNoSubstring", u"<p id=s title=cat>x</p>", u"[title~=a]", false, false},
    {"DashMatchPrefix", u"<p id=s lang=en-gb>x</p>", u"[lang|=en]", false, true},
    {"DashMatchIsNoSuffix", u"<p id=s lang=fr-en>x</p>", u"[lang|=en]", false, false},
    {"PrefixIgnoresCase", u"<p id=s title=abc>x</p>", u"[title^=AB]", false, true},
    {"SuffixIgnoresCase", u"<p id=s title=abc>x</p>", u"[title$=BC]", false, true},
    {"Substring", u"<p id=s title=abc>x</p>", u"[title*=b]", false, true},
    {"UnknownNameMatchesItsName", u"<foo id=s>x</foo>", u"foo", false, true},
    {"UnknownNameNotAnotherUnknown", u"<bar id=s>x</bar>", u"foo", false, false},
    {"FirstChild", u"<ul><li id=s>1<li>2</ul>", u"li:first-child", false, true},
    {"FirstChildNotSecond", u"<ul><li>1<li id=s>2</ul>", u"li:first-child", false, false},
    {"LastChild", u"<ul><li>1<li id=s>2</ul>", u"li:last-child", false, true},
    {"HoverNever", u"<p id=s>x</p>", u"p:hover", false, false},
    {"FirstChildDecidesOverHover", u"<ul><li id=s>1</ul>", u"li:first-child:hover", false, true},
    {"BeforeAndAfterNever", u"<p id=s>x</p>", u"p::before::after", false, false},
    {"LinkMatchesALinkOnly", u"<a id=s href=x>x</a>", u"a:link", false, true},
    {"LinkNotWithoutHref", u"<a id=s name=x>x</a>", u"a:link", false, false},
    {"EscapedDotIsOneName", u"<div id=s class=x>x</div>", u"div\\.x", false, false},
    // An empty prefix, suffix or substring tests nothing, so the test matches no element.
    {"PrefixEmptyMatchesNothing", u"<p id=s title=a>x</p>", u"[title^='']", false, false},
    {"SuffixEmptyMatchesNothing", u"<p id=s title=a>x</p>", u"[title$=\"\"]", false, false},
    {"SubstringEmptyMatchesNothing", u"<p id=s title=a>x</p>", u"[title*='']", false, false},
    {"IncludesEmptyMatchesNothing", u"<p id=s title=''>x</p>", u"[title~='']", false, false},
    {"DashMatchEmptyMatchesTheEmptyValue", u"<p id=s title=''>x</p>", u"[title|='']", false, true},
    {"EqualsKeepsCase", u"<p id=s title=a>x</p>", u"[title=A]", false, false},
    {"SpacesInsideTheBrackets", u"<p id=s title='a b'>x</p>", u"p[ title = \"a b\" ]", false, true},
    {"SpacesAroundAnUnquotedValue", u"<p id=s title=a>x</p>", u"[ title = a ]", false, true},
    {"SpaceBeforeTheBracketIsADescendant", u"<div><p id=s title=a>x</p></div>", u"div [title]", false, true},
    {"SpaceBeforeTheBracketNeedsTheAncestor", u"<p id=s title=a>x</p>", u"div [title]", false, false},
    {"CaseFlagIgnoresCase", u"<p id=s title=aBc>x</p>", u"[title=\"AbC\" i]", false, true},
    {"CaseFlagUnquotedAndUpper", u"<p id=s title=ABC>x</p>", u"[title=abc I]", false, true},
    {"CaseFlagOnAWord", u"<p id=s title='x AB'>x</p>", u"[title~=ab i]", false, true},
    {"CaseFlagOnASubstring", u"<p id=s title=xABy>x</p>", u"[title*='ab' i]", false, true},
    {"SensitiveFlagKeepsCase", u"<p id=s title=a>x</p>", u"[title='A' s]", false, false},
    {"SensitiveFlagMatches", u"<p id=s title=a>x</p>", u"[title='a' s]", false, true},
    {"QuotedFlagLetterIsValue", u"<p id=s title='a i'>x</p>", u"[title='a i']", false, true},
    // The space after a hexadecimal escape ends the escape; it is no descendant combinator.
    {"HexEscapeEndsAtItsSpace", u"<p id=s class=c>x</p>", u"#\\73 .c", false, true},
    {"HexEscapeBeforeMoreName", u"<p id=123><b id=s>x</b></p>", u"#\\31 23 b", false, true},
    {"HexEscapeInAClass", u"<p id=s class=Ab>x</p>", u".\\41 b", false, true},
    {"HexEscapeThenADescendant", u"<div class=a><p id=s>x</p></div>", u".\\61  p", false, true},
    {"NotOtherClass", u"<p id=s class=b>x</p>", u"p:not(.a)", false, true},
    {"NotItsClass", u"<p id=s class='b a'>x</p>", u"p:not(.a)", false, false},
    {"NotTypeAlone", u"<span id=s>x</span>", u":not(p)", false, true},
    {"NotListExcludesEach", u"<p id=s class=b>x</p>", u":not(.a, .b)", false, false},
    {"NotListMatchesNone", u"<p id=s class=c>x</p>", u":not(.a, .b)", false, true},
    {"NotTwiceNeedsBoth", u"<p id=s class=b>x</p>", u":not(.a):not(.b)", false, false},
    {"NotCommaInAString", u"<p id=s title='a,b'>x</p>", u"p:not([title='a,b'])", false, false},
    {"NotFirstChild", u"<ul><li>1<li id=s>2</ul>", u"li:not(:first-child)", false, true},
    {"NotFirstChildOnTheFirst", u"<ul><li id=s>1<li>2</ul>", u"li:not(:first-child)", false, false},
    {"NotOnAnAncestor", u"<div class=x><p id=s>x</p></div>", u"div:not(.y, .z) > p", false, true},
    {"NotOnAnAncestorThatHasIt", u"<div class=x><p id=s>x</p></div>", u"div:not(.y, .x) p", false, false},
    {"NotNested", u"<p id=s class=a>x</p>", u"p:not(:not(.a))", false, true},
    {"NotCaseOfTheName", u"<p id=s class=b>x</p>", u"p:NOT(.a)", false, true},
    // As a documentation generator's sheet writes it: the first paragraph of a list not in a list.
    {"NotOpensAChain", u"<div><ul><li><p id=s>x</p></li></ul></div>",
     u":not(li) > ul > li:first-child > :first-child", false, true},
    {"NotOpensAChainInAList", u"<ul><li><ul><li><p id=s>x</p></li></ul></li></ul>",
     u":not(li) > ul > li:first-child > :first-child", false, false},
    // An argument that is not a list of compounds makes the selector match nothing.
    {"NotWithACombinator", u"<p id=s>x</p>", u"p:not(div p)", false, false},
    {"NotWithAPseudoElement", u"<p id=s>x</p>", u"p:not(::before)", false, false},
    {"NotWithAPseudoTheEngineCannotMatch", u"<p id=s>x</p>", u"p:not(:empty)", false, false},
    {"NotEmpty", u"<p id=s>x</p>", u"p:not()", false, false},
    {"NotUnclosed", u"<p id=s>x</p>", u"p:not(.a", false, false},
    {"NotNestedTooDeep", u"<p id=s>x</p>", u"p:not(:not(:not(:not(:not(.a)))))", false, false},
};

// Shared by the two row tables and by the single tests below, which use the page fixture but take
// no parameter into account.
class MatchTest : public CascadeFixture, public ::testing::WithParamInterface<TMatchCase> {};

// Asks the same question in three ways: what the styling walk selected, what a direct match
// answers, and whether the ancestor filter would have let the selector through. A wrong filter
// shows as a difference between the first two.
TEST_P(MatchTest, AgainstTheSubject) {
    const TMatchCase& c = GetParam();
    const QString doctype = c.Loose ? QString() : QString::fromUtf16(kStrict);
    TDocumentStyle& style =
        Style(doctype + u"<html><head><style>"_s + QString::fromUtf16(c.Selector) +
              u" {color:red}</style></head><body>"_s + QString::fromUtf16(c.Page) + u"</body></html>"_s);
    // Stops here if the page came out in the other mode, since the ID and class comparisons below
    // would then answer a different question.
    ASSERT_EQ(Document->IsDocModeLoose(), c.Loose);
    // The styling walk, which skips selectors its ancestor filters rule out, selected the same.
    std::size_t authorRules = 0;
    // The user-agent sheet may select rules for the subject too, so those are left out of the
    // count. The author sheet has a single rule, which makes the count 0 or 1.
    for (const TSelectedRule& selected : StyleInfoOf(ById(u"s"_s)).SelectedRules)
        authorRules += selected.GetIsUARule() ? 0 : 1;
    EXPECT_EQ(authorRules, c.Matches ? 1U : 0U);
    // Has to follow the count above, because it moves the set out of the rule that the styled page
    // refers to.
    auto set = TakeSet(style);
    // The mode is passed by hand and must be the page's own, or names would be compared by the
    // wrong case rule.
    EXPECT_EQ(set->Match(ById(u"s"_s), c.Loose), c.Matches) << set->AsString().toStdString();
    TAncestorFilters ancestors(c.Loose);
    // The filter is tested in one direction only, as it may let through a selector that then
    // fails. For "div > b" on div, p, b there is a div above the subject, though not as its
    // parent: the filter cannot see that, the match does.
    if (c.Matches)
        EXPECT_TRUE(set->MayMatchBelow(ancestors.Above(ById(u"s"_s))));
}

// Names each test after its row, so a failure reads as "DescendantBacktracks" and not as a number,
// and rows can be reordered freely.
INSTANTIATE_TEST_SUITE_P(Selectors, MatchTest, ::testing::ValuesIn(kMatches),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// Commas inside a negation belong to it: the rule keeps two selectors, not four.
TEST_F(MatchTest, NegationListStaysOneSelectorOfTheRule) {
    TDocumentStyle& style = Load(u"<style>.x:not(.a, .b), .c:not(.d) {color:red}</style>"_s);
    // Takes the same way to the rule as TakeSet, but leaves the sets in place, since both of them
    // are needed here.
    auto& sheet = static_cast<TParentRuleSearchNode&>(*style.Rules().Children().back());
    // A reference into the rule, valid as long as the style that holds the rule is.
    const auto& sets = static_cast<TLeafRuleSearchNode&>(*sheet.Children().front()).Rule->SelectorSetList;
    // An ASSERT, because the lines after it index the second set.
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0]->AsString(), u".x:not(.a, .b)"_s);
    EXPECT_EQ(sets[1]->AsString(), u".c:not(.d)"_s);
}

// Chains of descendant, child and adjacent steps whose nearest candidates fail, so that the match
// has to go back to farther ones; a search that failed once is not tried again, which must never
// change the answer.
const TMatchCase kChains[] = {
    {"RepeatedCompoundsInOrder",
     u"<div class=a><div class=b><div class=c><div class=b><div class=c><p "
     u"id=s>x</p></div></div></div></div></div>",
     u".a .b .c .b .c p", false, true},
    {"OneRepeatTooMany",
     u"<div class=a><div class=b><div class=c><div class=b><div class=c><p "
     u"id=s>x</p></div></div></div></div></div>",
     u".a .b .c .b .c .b p", false, false},
    {"ReversedOrderNeverMatches",
     u"<div class=c><div class=b><div class=a><div class=c><div class=b><p "
     u"id=s>x</p></div></div></div></div></div>",
     u".a .b .c .b p", false, false},
    {"ChildStepFindsAFartherParent",
     u"<div class=a><div class=b><div><div class=b><p id=s>x</p></div></div></div></div>", u".a > .b p",
     false, true},
    {"ChildStepsNeedEveryParent",
     u"<div class=a><div class=b><div><div class=b><p id=s>x</p></div></div></div></div>", u".a > .b > p",
     false, false},
    {"AdjacentThenDescendant", u"<div class=a></div><div class=b><div class=b><p id=s>x</p></div></div>",
     u".a + .b p", false, true},
    {"AdjacentNeedsItsOwnSibling", u"<div class=a></div><div class=b><div class=b><p id=s>x</p></div></div>",
     u".a + .b > p", false, false},
    {"SiblingBranchesShareAncestors",
     u"<div class=a><div class=b></div><div class=c><div class=b></div><div class=c><p "
     u"id=s>x</p></div></div></div>",
     u".a .b + .c p", false, true},
    {"FailedSiblingBranchStaysFailed",
     u"<div class=z><div class=b></div><div class=c><div class=b></div><div class=c><p "
     u"id=s>x</p></div></div></div>",
     u".a .b + .c p", false, false},
    {"DescendantBeforeAnAdjacentStep",
     u"<div class=x><p class=a>1</p><div class=b><p class=a>2</p><div><p id=s>x</p></div></div></div>",
     u".x .a + div p", false, true},
    {"DescendantBeforeAnAdjacentStepFails",
     u"<div class=x><p class=a>1</p><div class=b><p class=a>2</p><div><p id=s>x</p></div></div></div>",
     u".y .a + div p", false, false},
    {"UniversalStepsCountAncestors", u"<div><div><p id=s>x</p></div></div>", u"* * * p", false, true},
    {"UniversalStepsPastTheRoot", u"<div><div><p id=s>x</p></div></div>", u"* * * * * p", false, false},
};

// The same test body over a second table, under its own prefix, so names need to be unique only
// within each table. The last two rows count ancestors: the paragraph has div, div, body and html
// above it, four in all, so "* * * p" finds its three and "* * * * * p" runs out at the root.
INSTANTIATE_TEST_SUITE_P(Chains, MatchTest, ::testing::ValuesIn(kChains),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// The filter of the elements above a node turns a selector away only when a compound that must
// match one of them names a tag, ID or class none of them has; a compound before "+" matches a
// sibling and asks nothing of them.
TEST_F(MatchTest, AncestorFiltersTurnAwayOnlyWhatIsMissingAbove) {
    struct TCase {
        const char16_t* Selector;
        bool Loose;
        // Whether the filter lets the selector through, not whether the selector matches:
        // ".nowhere + p b" is let through although no element has that class.
        bool MayMatch;
    };
    // The capitals in Outer and Top make the mode count: "#top li b" passes in loose mode and is
    // turned away in strict mode, where no ancestor has that exact ID.
    const QString page = u"<div class=Outer id=Top><ul><li><p class=a>1</p><p><b id=s>x</b></p></ul></div>"_s;
    // In "ol .a + p b" the .a is a sibling and is not asked for, but the ol must still be an
    // ancestor, and there is only a ul, so the selector is turned away. In "ul .nowhere + p > b"
    // the ul and the p are both there, and it passes.
    for (const TCase& c :
         {TCase {u".outer b", true, true}, TCase {u".other b", true, false}, TCase {u"#top li b", true, true},
          TCase {u"#top li b", false, true}, TCase {u"#bottom b", true, false}, TCase {u"ol b", true, false},
          TCase {u"ul > li > p > b", true, true}, TCase {u"li > table b", true, false},
          TCase {u".nowhere + p b", true, true}, TCase {u"ul .nowhere + p > b", true, true},
          TCase {u"ol .a + p b", true, false}, TCase {u"* * b", true, true}}) {
        SCOPED_TRACE(QString::fromUtf16(c.Selector).toStdString());
        const QString doctype = c.Loose ? QString() : QString::fromUtf16(kStrict);
        TDocumentStyle& style = Style(doctype + u"<html><head><style>"_s + QString::fromUtf16(c.Selector) +
                                      u" {color:red}</style></head><body>"_s + page + u"</body></html>"_s);
        auto set = TakeSet(style);
        // Made anew for each case, with the mode of the page just styled, because the names it
        // collects depend on both.
        TAncestorFilters ancestors(c.Loose);
        // Both answers are checked here, unlike in the table test: a filter that let everything
        // through would keep the styles right and lose its use, and only the false rows would show
        // it.
        EXPECT_EQ(set->MayMatchBelow(ancestors.Above(ById(u"s"_s))), c.MayMatch);
    }
}

// Sixty nested blocks and ten-step chains: the one that holds finds its farthest compound at the
// top, the ones that cannot hold are answered too (each once tried every way of placing its steps).
TEST_F(MatchTest, DeepNestingWithLongChains) {
    // The blocks are left open, and the parser closes them at the end of the page. The .top
    // element is the outermost, with all sixty .n elements between it and the paragraph.
    QString page = u"<div class=top>"_s;
    for (int i = 0; i < 60; ++i)
        page += u"<div class=n>"_s;
    page += u"<p id=s>x</p>"_s;
    struct TCase {
        QString Selector;
        bool Matches;
    };
    // Nine descendant steps can be placed on sixty nested blocks in about 14.8 billion ways. A
    // search that tried each of them before giving up on ".none" would not end in reasonable time,
    // so this test also fails, by hanging, if failed searches are no longer remembered.
    const QString nine = u".n .n .n .n .n .n .n .n .n"_s;
    // The true rows need the chain to reach the outermost block: in the one starting ".top > .n >
    // .n" the first two are fixed at the top, the last is the paragraph's parent, and the others
    // fit between. The false ones ask for something no placement gives: a .none, an .n above .top,
    // or a .top that is a child of an .n.
    for (const TCase& c :
         {TCase {u".top "_s + nine + u" p"_s, true}, TCase {u".none "_s + nine + u" p"_s, false},
          TCase {nine + u" .top p"_s, false}, TCase {u".top > "_s + nine + u" p"_s, true},
          TCase {u".top > .n > .n "_s + nine + u" > p"_s, true},
          TCase {u".top .n > .top "_s + nine + u" p"_s, false}}) {
        SCOPED_TRACE(c.Selector.toStdString());
        TDocumentStyle& style = Style(QString::fromUtf16(kStrict) + u"<html><head><style>"_s + c.Selector +
                                      u" {color:red}</style></head><body>"_s + page + u"</body></html>"_s);
        auto set = TakeSet(style);
        // The false argument is the strict mode, in line with the doctype put before the page.
        EXPECT_EQ(set->Match(ById(u"s"_s), false), c.Matches);
    }
}

// Generated content is no child: the real first and last children keep their pseudo-classes.
TEST_F(MatchTest, GeneratedNodesLeaveFirstAndLastChildAlone) {
    // The list gets a generated node before its first item and another after its last, so the
    // items are no longer at the ends of the node list, though they are still the first and last
    // element children.
    Style(u"<style>ul::before {content: 'a'} ul::after {content: 'z'} li:first-child {color: #ff0000} "
          u"li:last-child {color: #0000ff}</style><ul id=u><li id=f>1<li id=l>2</ul>"_s);
    // Without a generated node in front, the color checks would pass and prove nothing, so the
    // test stops if it is not there.
    ASSERT_TRUE(ById(u"u"_s).firstChild()->Is_AUTO_TAG());
    // Colors are held with red in the lowest byte, so #ff0000 from the sheet reads as 0x0000FF
    // here and #0000ff as 0xFF0000 below.
    EXPECT_EQ(Computed(ById(u"f"_s)).color.Value, 0x0000FF);
    EXPECT_EQ(Computed(ById(u"l"_s)).color.Value, 0xFF0000);
}

} // namespace
