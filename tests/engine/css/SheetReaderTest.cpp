// Style sheet text read into a document's rule-search tree: rules, "@media" blocks, at-statements
// and broken rules, in the order of the text.
#include <gtest/gtest.h>

#include "CascadeFixture.h"
#include "engine/css/CSSTextHelpers.h"

using namespace Qt::StringLiterals;

namespace {

struct TSheetCase {
    const char* Name;
    const char16_t* Sheet;
    const char16_t* Leaves; // each leaf: its selectors and media
};

const TSheetCase kSheets[] = {
    {"HtmlCommentMarkers", u"<!-- p {color:red} -->", u"p (initial)"},
    {"MediaBlockKeepsItsPlace", u"@media print { p {color:red} } p {color:blue}", u"p (print); p (initial)"},
    {"RuleBeforeMediaBlockStaysFirst", u"p {color:red} @media screen {p {color:blue}}",
     u"p (initial); p (screen)"},
    // A list with features is a condition the viewport decides; nested ones from the outermost in.
    {"MediaQueryKeepsItsText", u"@media screen and (min-width: 100px) { p {color:red} }",
     u"p (screen and (min-width: 100px))"},
    {"NestedMediaQueries", u"@media (max-width: 9px) { @media print { @media not tv { p {color:red} } } }",
     u"p ((max-width: 9px) / not tv)"},
    {"MediaKeywordAnyCase", u"@media print {} @MEDIA print {} p {color:red}", u"p (initial)"},
    {"NestedMediaNarrows", u"@media screen, print { @media print { p {color:red} } }", u"p (print)"},
    {"MediaWithoutBlockEndsTheSheet", u"@media screen; p {color:red}", u"p (initial)"},
    {"MediaNeverClosed", u"@media screen { p {color:red}", u"p (screen)"},
    {"TwoSelectorsOneLeaf", u"a, b {x:y}", u"a, b (initial)"},
    {"TrailingCommaDropsTheRule", u"a, {x:y} q {color:red}", u"q (initial)"},
    {"EmptyBlockDropsTheRule", u"a {} q {color:red}", u"q (initial)"},
    // One invalid selector of a list drops the whole rule: another engine's prefix, a name no
    // browser knows, an empty selector between commas, an invalid one inside a negation.
    {"OtherEnginesPseudoElementDropsTheList", u"a, p::-moz-selection {color:red} q {color:blue}",
     u"q (initial)"},
    {"UnknownPseudoClassDropsTheList", u"p:hovered, a {color:red} q {color:blue}", u"q (initial)"},
    {"EmptySelectorBetweenCommasDropsTheList", u"a,, b {color:red} q {color:blue}", u"q (initial)"},
    {"InvalidNegationDropsTheList", u"a, p:not(:-moz-any-link) {color:red} q {color:blue}", u"q (initial)"},
    // Names browsers know stay in the list, whether the engine matches them or not.
    {"KnownPseudosKeepTheList",
     u"a, li:nth-child(2), ::selection, ::-webkit-scrollbar, input::placeholder, b::BEFORE {color:red}",
     u"a, li, , , input, b:before (initial)"},
    {"CharsetStatementSkipped", u"@charset \"x\"; p {color:red}", u"p (initial)"},
    {"FontFaceBlockSkipped", u"p {color:red} @font-face {x:y;} q {color:blue}", u"p (initial); q (initial)"},
    {"LeadingCombinatorGivesAnEmptySet", u"> p {color:red}", u" (initial)"},
    {"TildeIsATypeName", u"a ~ b {color:red}", u"a ~ b (initial)"},
    {"BraceInAStringIsText", u"p {content: '}'} q {color:red}", u"p (initial); q (initial)"},
    // An unquoted address may hold a brace or a quote; neither ends the block or opens a string.
    {"BraceInAnUnquotedUrl", u"p {background: url(a}b.png)} q {color:red}", u"p (initial); q (initial)"},
    {"QuoteInAnUnquotedUrl", u"p {background: url(it's.png)} q {color:red}", u"p (initial); q (initial)"},
    {"SemicolonInAnImportUrl", u"@import url(a;b.css); q {color:red}", u"q (initial)"},
    {"QuotedUrlStaysAString", u"p {background: url('a}b.png')} q {color:red}", u"p (initial); q (initial)"},
    {"FunctionEndingInUrlIsNoGroup", u"p {x: myurl(a} q {color:red}", u"p (initial); q (initial)"},
    {"CommaInAnAttributeValue", u"[title='a,b'] {color:red}", u"[title='a,b'] (initial)"},
    {"RuleWithoutBlockIsDropped", u"p {color:red} q", u"p (initial)"},
    {"ImportAfterARuleIsIgnored", u"p {color:red} @import 'a.css'; q {color:red}",
     u"p (initial); q (initial)"},
    {"CharacterReferencesStayText", u"p {color:red} &#125; q {color:blue}",
     u"p (initial); &#125; q (initial)"},
};

class SheetTest : public CascadeFixture, public ::testing::WithParamInterface<TSheetCase> {};

TEST_P(SheetTest, LeavesInOrder) {
    const TSheetCase& c = GetParam();
    TDocumentStyle& style = Load(u"<html><body></body></html>"_s);
    TParentRuleSearchNode* sheet = style.Rules().AddStyle();
    sheet->FMediaType = static_cast<int32_t>(MediaCode::Initial);
    EXPECT_TRUE(
        sheet->ParseStyleText(style.StyleDocument(), QString::fromUtf16(c.Sheet), sheet->FMediaType, true));
    EXPECT_EQ(Leaves(), QString::fromUtf16(c.Leaves));
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetTest, ::testing::ValuesIn(kSheets),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(SheetTest, StyleElementMediaAndTypeDecide) {
    Load(u"<style media=print>p {color:red}</style><style type=text/plain>q {color:red}</style>"
         u"<style media='screen, print'>b {color:red}</style>"_s);
    EXPECT_EQ(Leaves(), u"p (print); b (print,screen)"_s);
}

// A string left open at the end of a line ends there: the rules after it are read.
TEST_F(SheetTest, StringLeftOpenAtALineBreakKeepsTheNextRules) {
    TDocumentStyle& style = Load(u"<html><body></body></html>"_s);
    TParentRuleSearchNode* sheet = style.Rules().AddStyle();
    sheet->FMediaType = static_cast<int32_t>(MediaCode::Initial);
    const QString text = u"p {content: \"a\n} q {color:red}\nb {font-family: 'x\r\n color: red}"_s;
    EXPECT_TRUE(
        sheet->ParseStyleText(style.StyleDocument(), StripCSSComments(text), sheet->FMediaType, true));
    EXPECT_EQ(Leaves(), u"p (initial); q (initial); b (initial)"_s);
}

// Deep "@media" nesting is cut off rather than followed to the bottom.
TEST_F(SheetTest, DeepMediaNestingIsCut) {
    QString sheet;
    for (int i = 0; i < 5000; ++i)
        sheet += u"@media screen {"_s;
    sheet += u"p {color:red}"_s;
    Load(u"<style>"_s + sheet + u"</style>"_s);
    EXPECT_EQ(Leaves(), QString());
}

} // namespace
