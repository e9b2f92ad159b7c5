// One table per group of property readers. Every case reads a block into a fresh list and checks
// both what is stored (RawDump) and what the inspector prints back for it (InspectorDump).
#include <gtest/gtest.h>

#include "CSSTestSupport.h"
#include "support/Printers.h"

namespace {

// One row of a table: a block, the mode to read it in and the two texts expected from it. Rows are
// initialised by position, so a field inserted in the middle shifts the values of every row below.
struct TReaderCase {
    // Becomes the last part of the test's name, so it must be unique within its table and hold
    // only letters, digits and underscores; GoogleTest rejects duplicate or malformed names.
    const char* Name;
    // One or more declarations. A case about precedence or refusal writes two, such as "display:
    // block; display: foo", because the list starts empty and only an earlier declaration can show
    // that a refused one left it alone. The text ends at its first null character, as
    // QString::fromUtf16 is given no length.
    const char16_t* Block;
    // Passed on to ReadBlock. Bare numbers such as "margin: 10" and bare hex digits such as
    // "color: 123456" are read in the rows with true, and the same two are refused in the rows
    // with false.
    bool Loose;
    // Entries of the form property number = value, in rising order of number and joined by "; ". A
    // trailing ! marks an important value and ^ an inherited one, so 51=0!^ is both. A length is
    // number/unit code, a colour is # with eight hex digits, a font family is i with an index, and
    // a string or address stands in quotes after its kind code.
    const char16_t* Raw;       // empty: nothing is stored
    // A name with nothing after it, as in "border-top-width: ", is expected where the stored code
    // has no printed form. The entry still exists then, unlike in a refused block, where the whole
    // text is empty.
    const char16_t* Inspector; // the inspector's lines
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TReaderCase. Without it a failing parameter would be printed as the raw bytes of the struct,
// which are mostly pointers and tell the reader nothing.
void PrintTo(const TReaderCase& aCase, std::ostream* aStream) {
    *aStream << aCase.Name;
}

// Needs no set-up of its own: each row becomes a separate test with its own list, so one failing
// row neither stops nor disturbs the others. All the tables below are instantiated on this one
// fixture.
class TReaderTest : public ::testing::TestWithParam<TReaderCase> {};

// The single test body behind every table. A new case is therefore a new row, and a new kind of
// check here applies to all rows at once.
TEST_P(TReaderTest, StoresTheValueAndPrintsItBack) {
    const TReaderCase& c = GetParam();
    // The list is made anew for each row, so what it holds afterwards comes from this block alone
    // and the rows may run in any order or be filtered.
    const auto list = ReadBlock(QString::fromUtf16(c.Block), c.Loose);
    // The stored form is compared as well because different codes can print alike: border widths
    // with unit codes 100 and 101 both print as an empty text. EXPECT rather than ASSERT lets the
    // second dump be reported too when this one differs.
    EXPECT_EQ(RawDump(*list), QString::fromUtf16(c.Raw)) << c.Name;
    // Catches what the stored form cannot show, such as a code printed under the wrong name, or a
    // synonym that should come back as its main keyword.
    EXPECT_EQ(InspectorDump(*list), QString::fromUtf16(c.Inspector)) << c.Name;
}

// Given to each instantiation as its name generator, so a test is called, for example,
// KeywordReaders/TReaderTest.StoresTheValueAndPrintsItBack/ClearAllIsBoth instead of ending in an
// index that moves when a row is inserted. The name must not be null, since a std::string is built
// from it.
std::string CaseName(const ::testing::TestParamInfo<TReaderCase>& aInfo) {
    return aInfo.param.Name;
}

// A keyword is stored as a code that has meaning only together with its property: "none" is 4 for
// float but 16 for text-decoration. Decoration words are flags joined by OR: underline is 1 and
// overline 2, giving 3 together, and underline with blink gives 9, while a repeated underline
// stays 1. "none" must stand alone there and is matched in lower case only, although INLINE, BOLD
// and Double show that other keywords ignore case. Synonyms share a code, so "clear: all" prints
// as "both"; 400 has its own code and does not turn into "normal".
const TReaderCase kKeywordCases[] = {
    {"DisplayIgnoresCase", u"display: INLINE", false, u"42=2", u"display: inline"},
    {"DisplayRunInIsRefused", u"display: run-in", false, u"", u""},
    {"DisplayCompactIsRefused", u"display: compact", false, u"", u""},
    {"DisplayFlexIsRefused", u"display: flex", false, u"", u""},
    {"FloatNoneHasCodeFour", u"float: none", false, u"45=4", u"float: none"},
    {"FloatCenterIsRefused", u"float: center", false, u"", u""},
    {"ClearAllIsBoth", u"clear: all", false, u"31=4", u"clear: both"},
    {"BorderStyleDouble", u"border-top-style: Double", false, u"26=5", u"border-top-style: double"},
    {"BorderStyleThinIsRefused", u"border-top-style: thin", false, u"", u""},
    {"UpperLatinIsUpperAlpha", u"list-style-type: upper-latin", false, u"59=6",
     u"list-style-type: upper-alpha"},
    {"FontWeight400KeepsItsCode", u"font-weight: 400", false, u"51=8", u"font-weight: 400"},
    {"FontWeight450IsRefused", u"font-weight: 450", false, u"", u""},
    {"FontWeightBoldIgnoresCase", u"font-weight: BOLD", false, u"51=2", u"font-weight: bold"},
    {"TextDecorationTwoWords", u"text-decoration: underline overline", false, u"104=3",
     u"text-decoration: underline,overline"},
    {"TextDecorationRepeatedWord", u"text-decoration: underline underline", false, u"104=1",
     u"text-decoration: underline"},
    {"TextDecorationNone", u"text-decoration: none", false, u"104=16", u"text-decoration: none"},
    {"TextDecorationNoneIsCaseSensitive", u"text-decoration: None", false, u"", u""},
    {"TextDecorationNoneUpperCase", u"text-decoration: NONE", false, u"", u""},
    {"TextDecorationNoneWithWord", u"text-decoration: none underline", false, u"", u""},
    {"TextDecorationBlink", u"text-decoration: underline blink", false, u"104=9",
     u"text-decoration: underline,blink"},
    {"PageBreakInsideAlwaysIsRefused", u"page-break-inside: always", false, u"", u""},
    {"PageBreakInsideAvoid", u"page-break-inside: avoid", false, u"85=3", u"page-break-inside: avoid"},
    {"PageBreakAfterAlways", u"page-break-after: always", false, u"83=2", u"page-break-after: always"},
    {"PageBreakBeforeLeft", u"page-break-before: left", false, u"84=4", u"page-break-before: left"},
    {"OverflowSetsBothAxes", u"overflow: hidden", false, u"76=2; 77=2",
     u"overflow-x: hidden; overflow-y: hidden"},
    {"OverflowImportant", u"overflow: hidden !important", false, u"76=2!; 77=2!",
     u"overflow-x: hidden !important; overflow-y: hidden !important"},
    {"OverflowUnknownIsRefused", u"overflow: clip", false, u"", u""},
    {"RefusedKeywordKeepsEarlier", u"display: block; display: foo", false, u"42=1", u"display: block"},
    {"VendorWhiteSpaceIsRefused", u"white-space: -moz-pre-wrap", false, u"", u""},
    {"WhiteSpacePreLine", u"white-space: pre-line", false, u"113=5", u"white-space: pre-line"},
    {"TextAlignStart", u"text-align: start", false, u"103=70", u"text-align: start"},
    {"TextAlignMiddleIsRefused", u"text-align: middle", false, u"", u""},
    {"CaptionSideBottom", u"caption-side: bottom", false, u"30=2", u"caption-side: bottom"},
    {"DirectionRtl", u"direction: rtl", false, u"41=2", u"direction: rtl"},
    {"PositionFixed", u"position: fixed", false, u"92=4", u"position: fixed"},
    {"VisibilityCollapse", u"visibility: collapse", false, u"110=3", u"visibility: collapse"},
    {"UnicodeBidiOverride", u"unicode-bidi: bidi-override", false, u"108=3", u"unicode-bidi: bidi-override"},
    {"TextTransformNone", u"text-transform: none", false, u"106=4", u"text-transform: none"},
    {"TableLayoutFixed", u"table-layout: fixed", false, u"102=2", u"table-layout: fixed"},
    {"EmptyCellsHide", u"empty-cells: hide", false, u"44=2", u"empty-cells: hide"},
    {"BorderCollapseSeparate", u"border-collapse: separate", false, u"12=2", u"border-collapse: separate"},
    {"BackgroundAttachmentFixed", u"background-attachment: fixed", false, u"2=2",
     u"background-attachment: fixed"},
    {"BackgroundRepeatNoRepeat", u"background-repeat: no-repeat", false, u"6=4",
     u"background-repeat: no-repeat"},
    {"ListStylePositionInside", u"list-style-position: inside", false, u"58=1",
     u"list-style-position: inside"},
    {"FontStyleOblique", u"font-style: oblique", false, u"49=3", u"font-style: oblique"},
    {"FontVariantSmallCaps", u"font-variant: small-caps", false, u"50=2", u"font-variant: small-caps"},
    {"OverflowXScroll", u"overflow-x: scroll", false, u"76=3", u"overflow-x: scroll"},
    {"OutlineStyleDashed", u"outline-style: dashed", false, u"73=3", u"outline-style: dashed"},
};
INSTANTIATE_TEST_SUITE_P(KeywordReaders, TReaderTest, ::testing::ValuesIn(kKeywordCases), CaseName);

// A length is a number and a unit code: 10/9 is 10px, 50/8 is 50% and 1.5/12 is a plain number.
// Keywords are units with the number 0, such as 0/10 for auto, and a code may be reused: 100 is
// "normal" for letter-spacing and "thin" for a border width. The four-sided shorthands fill in
// missing sides, so "1px 2px 3px" gives top 1, right 2, bottom 3 and left 2, the left side copying
// the right. A margin's fifth token is never looked at, but an unreadable one among the first four
// refuses the whole declaration.
const TReaderCase kLengthCases[] = {
    {"MarginOneValue", u"margin: 10px", false, u"61=10/9; 62=10/9; 63=10/9; 64=10/9",
     u"margin-bottom: 10px; margin-left: 10px; margin-right: 10px; margin-top: 10px"},
    {"MarginTwoValues", u"margin: 1px 2px", false, u"61=1/9; 62=2/9; 63=2/9; 64=1/9",
     u"margin-bottom: 1px; margin-left: 2px; margin-right: 2px; margin-top: 1px"},
    {"MarginThreeValues", u"margin: 1px 2px 3px", false, u"61=3/9; 62=2/9; 63=2/9; 64=1/9",
     u"margin-bottom: 3px; margin-left: 2px; margin-right: 2px; margin-top: 1px"},
    {"MarginFifthTokenIsNotRead", u"margin: 1px 2px 3px 4px foo", false, u"61=3/9; 62=4/9; 63=2/9; 64=1/9",
     u"margin-bottom: 3px; margin-left: 4px; margin-right: 2px; margin-top: 1px"},
    {"MarginRefusedTokenKeepsEarlier", u"margin: 5px; margin: 1px foo", false,
     u"61=5/9; 62=5/9; 63=5/9; 64=5/9",
     u"margin-bottom: 5px; margin-left: 5px; margin-right: 5px; margin-top: 5px"},
    {"MarginNumberRefusedInStandardsMode", u"margin: 10", false, u"", u""},
    {"MarginNumberInLooseMode", u"margin: 10", true, u"61=10/12; 62=10/12; 63=10/12; 64=10/12",
     u"margin-bottom: 10; margin-left: 10; margin-right: 10; margin-top: 10"},
    {"MarginZeroInEveryMode", u"margin: 0", false, u"61=0/12; 62=0/12; 63=0/12; 64=0/12",
     u"margin-bottom: 0; margin-left: 0; margin-right: 0; margin-top: 0"},
    {"NegativeMarginLeft", u"margin-left: -5px", false, u"62=-5/9", u"margin-left: -5px"},
    {"NegativePaddingLeftIsRefused", u"padding-left: -5px", false, u"", u""},
    {"NegativePaddingIsRefused", u"padding: -5px", false, u"", u""},
    {"PaddingAutoIsRefused", u"padding-top: auto", false, u"", u""},
    {"MarginTopAuto", u"margin-top: auto", false, u"64=0/10", u"margin-top: auto"},
    {"NegativeWidthIsRefused", u"width: -1px", false, u"", u""},
    {"WidthAuto", u"width: auto", false, u"115=0/10", u"width: auto"},
    {"WidthPercent", u"width: 50%", false, u"115=50/8", u"width: 50%"},
    {"MaxWidthNone", u"max-width: none", false, u"66=0/11", u"max-width: none"},
    {"MinWidthNoneIsRefused", u"min-width: none", false, u"", u""},
    {"LetterSpacingNormal", u"letter-spacing: NORMAL", false, u"54=0/100", u"letter-spacing: normal"},
    {"LetterSpacingPercentIsRefused", u"letter-spacing: 10%", false, u"", u""},
    {"NegativeWordSpacing", u"word-spacing: -1px", false, u"116=-1/9", u"word-spacing: -1px"},
    {"LineHeightNumberInStandardsMode", u"line-height: 1.5", false, u"55=1.5/12", u"line-height: 1.5"},
    {"LineHeightPercent", u"line-height: 150%", false, u"55=150/8", u"line-height: 150%"},
    {"NegativeLineHeightIsRefused", u"line-height: -1", false, u"", u""},
    {"VerticalAlignMiddle", u"vertical-align: middle", false, u"109=0/55", u"vertical-align: middle"},
    {"VerticalAlignNegativeLength", u"vertical-align: -2px", false, u"109=-2/9", u"vertical-align: -2px"},
    {"VerticalAlignPercent", u"vertical-align: 10%", false, u"109=10/8", u"vertical-align: 10%"},
    {"VerticalAlignNumberInStandardsMode", u"vertical-align: 3", false, u"", u""},
    {"OpacityAboveOne", u"opacity: 1.5", false, u"69=1/12", u"opacity: 1"},
    {"OpacityBelowZero", u"opacity: -0.2", false, u"69=0/12", u"opacity: 0"},
    {"OpacityWithinTolerance", u"opacity: 1.01", false, u"69=1.01/12", u"opacity: 1.01"},
    {"OpacityPercentIsRefused", u"opacity: 50%", false, u"", u""},
    {"NegativeOrphansIsRefused", u"orphans: -1", false, u"", u""},
    {"NegativeWidows", u"widows: -1", false, u"114=-1/12", u"widows: -1"},
    {"OrphansWithUnitIsRefused", u"orphans: 2px", false, u"", u""},
    {"WidowsAutoIsRefused", u"widows: auto", false, u"", u""},
    {"Orphans", u"orphans: 2", false, u"70=2/12", u"orphans: 2"},
    {"ZIndexAuto", u"z-index: auto", false, u"117=0/10", u"z-index: auto"},
    {"ZIndexFraction", u"z-index: 2.5", false, u"117=2.5/12", u"z-index: 2.5"},
    {"ZIndexWithUnitIsRefused", u"z-index: 10px", false, u"", u""},
    // "thin" and "medium" are unit codes the length printer does not know.
    {"BorderWidthKeywords", u"border-width: thin medium", false, u"11=0/100; 17=0/101; 21=0/101; 27=0/100",
     u"border-bottom-width: ; border-left-width: ; border-right-width: ; border-top-width: "},
    {"BorderWidthPercentIsRefused", u"border-top-width: 50%", false, u"", u""},
    {"NegativeBorderWidthIsRefused", u"border-top-width: -1px", false, u"", u""},
    {"BorderSpacingOneLength", u"border-spacing: 2px", false, u"22=2/9 2/9", u"border-spacing: 2px 2px"},
    {"BorderSpacingTwoLengths", u"border-spacing: 2px 4px", false, u"22=2/9 4/9", u"border-spacing: 2px 4px"},
    {"BorderSpacingThreeLengthsAreRefused", u"border-spacing: 2px 4px 6px", false, u"", u""},
    {"NegativeBorderSpacingIsRefused", u"border-spacing: -2px", false, u"", u""},
    // "!important" without a value is an invalid declaration, not an important empty one.
    {"PaddingOnlyImportantIsDropped", u"padding: !important", false, u"", u""},
    {"PaddingOnlyImportantKeepsEarlier", u"padding: 1px; padding: !important", false,
     u"79=1/9; 80=1/9; 81=1/9; 82=1/9",
     u"padding-bottom: 1px; padding-left: 1px; padding-right: 1px; padding-top: 1px"},
    {"TextIndentEm", u"text-indent: -1em", false, u"105=-1/1", u"text-indent: -1em"},
    {"TopInches", u"top: 1.25in", false, u"107=1.25/3", u"top: 1.25in"},
    {"HeightCentimetres", u"height: 2.54cm", false, u"52=2.54/4", u"height: 2.54cm"},
    {"LeadingDotNumber", u"left: +.5em", false, u"53=0.5/1", u"left: 0.5em"},
    {"ExponentIsRefused", u"width: 1e3px", false, u"", u""},
    {"FractionIsRoundedInPrint", u"width: 1.234567px", false, u"115=1.23457/9", u"width: 1.2346px"},
    // A length beyond single precision keeps the largest finite value instead of infinity.
    {"HugeLengthIsClamped", u"width: 999999999999999999999999999999999999999999999px", false,
     u"115=3.40282e+38/9", u"width: 340282346638528859811704183484516925440px"},
};
INSTANTIATE_TEST_SUITE_P(LengthReaders, TReaderTest, ::testing::ValuesIn(kLengthCases), CaseName);

// The eight hex digits are a marker byte followed by blue, green and red, so red is the lowest
// byte. Loose "123456" has the components 12, 34 and 56 hex, which are 18, 52 and 86, and is
// stored as #00563412. Marker 20 is transparent, 21 is invert, and 1f is the colour of a border
// that names none. A percentage is cut, not rounded: 50% of 255 is 127.5 and becomes 7f, or 127.
// The row for "window" holds only with a system palette that gives rgb(5, 0, 0), so it must not
// depend on the desktop's own.
const TReaderCase kColorBorderCases[] = {
    {"ColorTransparent", u"color: transparent", false, u"33=#20000000", u"color: transparent"},
    {"ColorInvertIsRefused", u"color: invert", false, u"", u""},
    {"OutlineColorInvert", u"outline-color: invert", false, u"72=#21000000", u"outline-color: invert"},
    {"BareHexRefusedInStandardsMode", u"color: 123456", false, u"", u""},
    {"BareHexInLooseMode", u"color: 123456", true, u"33=#00563412", u"color: rgb(18, 52, 86)"},
    {"NamedColourIgnoresCase", u"color: RED", false, u"33=#000000ff", u"color: red"},
    {"ShortHex", u"background-color: #fff", false, u"3=#00ffffff", u"background-color: white"},
    {"RgbPercent", u"color: rgb(100%,50%,0%)", false, u"33=#00007fff", u"color: rgb(255, 127, 0)"},
    // Components beyond 255 clamp instead of wrapping round.
    {"RgbComponentClamps", u"color: rgb(256,0,0)", false, u"33=#000000ff", u"color: red"},
    {"RgbHugePercentClamps", u"color: rgb(999999999%,0,0)", false, u"33=#000000ff", u"color: red"},
    {"RgbTwoComponentsIsRefused", u"color: rgb(1,2)", false, u"", u""},
    {"RgbSignIsRefused", u"color: rgb(-1,0,0)", false, u"", u""},
    {"SystemColourFromSnapshot", u"color: window", false, u"33=#00000005", u"color: rgb(5, 0, 0)"},
    {"BorderColorOneColour", u"border-color: red", false,
     u"9=#000000ff; 15=#000000ff; 19=#000000ff; 25=#000000ff",
     u"border-bottom-color: red; border-left-color: red; border-right-color: red; border-top-color: red"},
    {"BorderColorTwoColours", u"border-color: red green", false,
     u"9=#000000ff; 15=#00008000; 19=#00008000; 25=#000000ff",
     u"border-bottom-color: red; border-left-color: green; border-right-color: green; border-top-color: red"},
    {"BorderColorRgbToken", u"border-color: rgb(1,2,3) red", false,
     u"9=#00030201; 15=#000000ff; 19=#000000ff; 25=#00030201",
     u"border-bottom-color: rgb(1, 2, 3); border-left-color: red; border-right-color: red; "
     u"border-top-color: rgb(1, 2, 3)"},
    {"BorderColorFifthColourIsChecked", u"border-color: red green blue yellow black", false,
     u"9=#00ff0000; 15=#0000ffff; 19=#00008000; 25=#000000ff",
     u"border-bottom-color: blue; border-left-color: yellow; border-right-color: green; border-top-color: "
     u"red"},
    {"BorderColorFifthTokenRefuses", u"border-color: red green blue yellow foo", false, u"", u""},
    {"BorderStyleTwoStyles", u"border-style: solid dotted", false, u"10=4; 16=2; 20=2; 26=4",
     u"border-bottom-style: solid; border-left-style: dotted; border-right-style: dotted; "
     u"border-top-style: solid"},
    {"BorderStyleUnknownRefuses", u"border-style: solid foo", false, u"", u""},
    {"BorderAllSides", u"border: 1px solid red", false,
     u"9=#000000ff; 10=4; 11=1/9; 15=#000000ff; 16=4; 17=1/9; 19=#000000ff; 20=4; 21=1/9; 25=#000000ff; "
     u"26=4; "
     u"27=1/9",
     u"border-bottom-color: red; border-bottom-style: solid; border-bottom-width: 1px; border-left-color: "
     u"red; "
     u"border-left-style: solid; border-left-width: 1px; border-right-color: red; border-right-style: solid; "
     u"border-right-width: 1px; border-top-color: red; border-top-style: solid; border-top-width: 1px"},
    {"BorderTopAnyOrder", u"border-top: red solid 1px", false, u"25=#000000ff; 26=4; 27=1/9",
     u"border-top-color: red; border-top-style: solid; border-top-width: 1px"},
    {"BorderTopStyleOnly", u"border-top: solid", false, u"25=#1fffffff; 26=4; 27=0/101",
     u"border-top-color: none; border-top-style: solid; border-top-width: "},
    {"BorderTopNone", u"border-top: none", false, u"25=#1fffffff; 26=1; 27=0/101",
     u"border-top-color: none; border-top-style: none; border-top-width: "},
    {"BorderTwoWidthsAreRefused", u"border: 1px 2px solid", false, u"", u""},
    {"BorderTwoStylesAreRefused", u"border: solid dashed", false, u"", u""},
    {"BorderTwoColoursAreRefused", u"border: red blue", false, u"", u""},
    {"BorderNegativeWidthIsRefused", u"border: -1px solid", false, u"", u""},
    {"BorderPercentWidthIsRefused", u"border: 50% solid", false, u"", u""},
    {"BorderNumberWidthInStandardsMode", u"border-top: 1 solid", false, u"", u""},
    {"BorderNumberWidthInLooseMode", u"border-top: 1 solid", true, u"25=#1fffffff; 26=4; 27=1/12",
     u"border-top-color: none; border-top-style: solid; border-top-width: 1"},
    {"BorderZeroWidth", u"border-bottom: 0 solid", false, u"9=#1fffffff; 10=4; 11=0/12",
     u"border-bottom-color: none; border-bottom-style: solid; border-bottom-width: 0"},
    {"OutlineDefaultsToInvert", u"outline: solid", false, u"72=#21000000; 73=4; 74=0/101",
     u"outline-color: invert; outline-style: solid; outline-width: "},
    {"OutlineTakesInvert", u"outline: invert solid 1px", false, u"72=#21000000; 73=4; 74=1/9",
     u"outline-color: invert; outline-style: solid; outline-width: 1px"},
    {"BorderInvertIsRefused", u"border-top: invert solid", false, u"", u""},
    {"BorderOnlyImportantIsDropped", u"border-left: !important", false, u"", u""},
};
// The border shorthands take width, style and colour in any order, each at most once, and write
// all three even when some are left out. "border-top: solid" therefore stores the none colour and
// width code 101 beside the style, and "border" does this for four sides, twelve entries in all.
// Outline differs in its colour: it defaults to invert and accepts the word, which "color" and
// "border-top" refuse. With "border-color" a fifth colour is checked though no side uses it:
// "black" passes and "foo" refuses the declaration, unlike the fifth token of a margin.
INSTANTIATE_TEST_SUITE_P(ColourAndBorderReaders, TReaderTest, ::testing::ValuesIn(kColorBorderCases),
                         CaseName);

// An image is a kind code and an address: 1 with an empty address for none, 2 for a url, whose
// relative address is stored in absolute form. A ")" inside quotes belongs to the address, and a
// missing closing one is tolerated. A position is always stored as horizontal then vertical,
// whatever the order written: "top right" and "right top" both give 100% 0%. In "10px left" the
// keyword claims the horizontal place and the length moves to the vertical one. A single value
// centres the other axis at 50%, and of two words for the same axis the first one counts.
const TReaderCase kBackgroundCases[] = {
    {"ImageNone", u"background-image: none", false, u"4=1''", u"background-image: ''"},
    {"ImageResolved", u"background-image: url(a.png)", false, u"4=2'http://example.org/dir/a.png'",
     u"background-image: 'http://example.org/dir/a.png'"},
    {"ImageQuotedAnyCase", u"background-image: URL('a.png')", false, u"4=2'http://example.org/dir/a.png'",
     u"background-image: 'http://example.org/dir/a.png'"},
    {"ImageEmptyUrlIsRefused", u"background-image: url()", false, u"", u""},
    {"ImageWithoutClosingParenthesis", u"background-image: url(a.png", false,
     u"4=2'http://example.org/dir/a.png'", u"background-image: 'http://example.org/dir/a.png'"},
    // Text after the group's ")" is no part of the address: the value is refused.
    {"ImageTextAfterTheGroupIsRefused", u"background-image: url(a.png) x", false, u"", u""},
    {"ImageTextAfterTheQuoteIsRefused", u"background-image: url('a.png' x)", false, u"", u""},
    {"ImageParenthesisInsideTheQuotes", u"background-image: url('a).png')", false,
     u"4=2'http://example.org/dir/a).png'", u"background-image: 'http://example.org/dir/a).png'"},
    {"ImageBlanksAroundTheAddress", u"background-image: url( 'a.png' )", false,
     u"4=2'http://example.org/dir/a.png'", u"background-image: 'http://example.org/dir/a.png'"},
    {"PositionRightTop", u"background-position: right top", false, u"5=100/8 0/8",
     u"background-position: 100% 0%"},
    {"PositionTopRight", u"background-position: top right", false, u"5=100/8 0/8",
     u"background-position: 100% 0%"},
    {"PositionCenter", u"background-position: center", false, u"5=50/8 50/8",
     u"background-position: 50% 50%"},
    {"PositionLeft", u"background-position: left", false, u"5=0/8 50/8", u"background-position: 0% 50%"},
    {"PositionOneLength", u"background-position: 10px", false, u"5=10/9 50/8",
     u"background-position: 10px 50%"},
    {"PositionTwoLengths", u"background-position: 10px 20px", false, u"5=10/9 20/9",
     u"background-position: 10px 20px"},
    {"PositionLengthThenLeft", u"background-position: 10px left", false, u"5=0/8 10/9",
     u"background-position: 0% 10px"},
    {"PositionLeftRight", u"background-position: left right", false, u"5=0/8 50/8",
     u"background-position: 0% 50%"},
    {"PositionTopBottom", u"background-position: top bottom", false, u"5=50/8 0/8",
     u"background-position: 50% 0%"},
    {"PositionNumbersInStandardsMode", u"background-position: 10 20", false, u"", u""},
    {"PositionNumbersInLooseMode", u"background-position: 10 20", true, u"5=10/12 20/12",
     u"background-position: 10 20"},
    {"PositionUnknownWordIsRefused", u"background-position: foo", false, u"", u""},
    {"PositionUnknownSecondWordIsRefused", u"background-position: left foo", false, u"", u""},
    {"PositionThirdWordIsRefused", u"background-position: 10px 20px 30px", false, u"", u""},
    {"RefusedPositionKeepsEarlier", u"background-position: left; background-position: foo", false,
     u"5=0/8 50/8", u"background-position: 0% 50%"},
    {"ShorthandColourOnly", u"background: red", false, u"2=0; 3=#000000ff; 4=1''; 5=0/9 0/9; 6=1",
     u"background-attachment: ; background-color: red; background-image: ''; background-position: 0px 0px; "
     u"background-repeat: repeat"},
    {"ShorthandAllParts", u"background: #fff url(x.png) no-repeat right top fixed", false,
     u"2=2; 3=#00ffffff; 4=2'http://example.org/dir/x.png'; 5=100/8 0/8; 6=4",
     u"background-attachment: fixed; background-color: white; background-image: "
     u"'http://example.org/dir/x.png'; "
     u"background-position: 100% 0%; background-repeat: no-repeat"},
    {"ShorthandOtherOrder", u"background: right top no-repeat url(x.png) #fff", false,
     u"2=0; 3=#00ffffff; 4=2'http://example.org/dir/x.png'; 5=100/8 0/8; 6=4",
     u"background-attachment: ; background-color: white; background-image: 'http://example.org/dir/x.png'; "
     u"background-position: 100% 0%; background-repeat: no-repeat"},
    {"ShorthandUrlWithSpace", u"background: url(a b.png) red", false,
     u"2=0; 3=#000000ff; 4=2'http://example.org/dir/a%20b.png'; 5=0/9 0/9; 6=1",
     u"background-attachment: ; background-color: red; background-image: 'http://example.org/dir/a%20b.png'; "
     u"background-position: 0px 0px; background-repeat: repeat"},
    {"ShorthandTwoColoursAreRefused", u"background: red blue", false, u"", u""},
    {"ShorthandTwoImagesAreRefused", u"background: url(a.png) none", false, u"", u""},
    {"ShorthandTwoRepeatsAreRefused", u"background: repeat-x no-repeat", false, u"", u""},
    {"ShorthandInvertKeepsTransparent", u"background: invert", false,
     u"2=0; 3=#20000000; 4=1''; 5=0/9 0/9; 6=1",
     u"background-attachment: ; background-color: transparent; background-image: ''; "
     u"background-position: 0px 0px; background-repeat: repeat"},
    {"ShorthandUnknownWordIsRefused", u"background: red foo", false, u"", u""},
    {"ShorthandUnknownWordAfterPositionIsRefused", u"background: red left foo", false, u"", u""},
    {"ShorthandPositionThenColour", u"background: left red", false,
     u"2=0; 3=#000000ff; 4=1''; 5=0/8 50/8; 6=1",
     u"background-attachment: ; background-color: red; background-image: ''; background-position: 0% 50%; "
     u"background-repeat: repeat"},
    {"ShorthandSecondPositionIsRefused", u"background: left top foo", false, u"", u""},
};
// The background shorthand writes all five longhands, numbers 2 to 6, and resets those it does not
// name: "background: red" also stores attachment 0, which prints as nothing, no image, position
// 0px 0px and repeat 1. A second colour, image or repeat refuses the declaration, and "none"
// counts as an image. A position takes one or two words, and the next word is then tried as
// another part. So "left red" is 0% 50% with a red colour, while "left top foo" fails at "foo". A
// url group stays one token even with a space inside, which is stored as %20.
INSTANTIATE_TEST_SUITE_P(BackgroundReaders, TReaderTest, ::testing::ValuesIn(kBackgroundCases), CaseName);

// A family is stored as an index: 1 is Arial, 2 Times New Roman, 3 Courier New and 4 Comic Sans
// MS, with 0 where the value is inherited. These rows hold only while the fonts known to the test
// keep that order. A family list yields the first name that is known, so "'No Such', monospace"
// gives 3, and the other names are not kept. If no name is known, the longhand is refused but the
// shorthand takes index 2. Size keywords are unit codes with the number 0, such as 105 for large,
// and a negative size is refused even in loose mode.
const TReaderCase kFontCases[] = {
    {"SizeKeyword", u"font-size: large", false, u"48=0/105", u"font-size: large"},
    {"SizeLarger", u"font-size: LARGER", false, u"48=0/123", u"font-size: larger"},
    {"SizePercent", u"font-size: 120%", false, u"48=120/8", u"font-size: 120%"},
    {"NegativeSizeIsRefused", u"font-size: -1px", false, u"", u""},
    {"SizeNumberInStandardsMode", u"font-size: 12", false, u"", u""},
    {"SizeNumberInLooseMode", u"font-size: 12", true, u"48=12/12", u"font-size: 12"},
    {"NegativeSizeNumberInLooseMode", u"font-size: -12", true, u"", u""},
    {"SizeZero", u"font-size: 0", false, u"48=0/12", u"font-size: 0"},
    {"FamilyQuotedName", u"font-family: \"Times New Roman\", serif", false, u"47=i2",
     u"font-family: 'Times New Roman'"},
    {"FamilyFallsBackToGeneric", u"font-family: 'No Such', monospace", false, u"47=i3",
     u"font-family: 'Courier New'"},
    {"FamilyUnknownIsRefused", u"font-family: nosuchfont", false, u"", u""},
    {"ShorthandSizeAndFamily", u"font: 12px Arial", false, u"47=i1; 48=12/9; 49=1; 50=1; 51=1; 55=0/100",
     u"font-family: 'Arial'; font-size: 12px; font-style: normal; font-variant: normal; font-weight: normal; "
     u"line-height: normal"},
    {"ShorthandEveryPart", u"font: italic small-caps bold 16px/2 cursive", false,
     u"47=i4; 48=16/9; 49=2; 50=2; 51=2; 55=2/12",
     u"font-family: 'Comic Sans MS'; font-size: 16px; font-style: italic; font-variant: small-caps; "
     u"font-weight: bold; line-height: 2"},
    {"ShorthandLineHeightAfterSlashAndSpace", u"font: 12px/ 1.5 Arial", false,
     u"47=i1; 48=12/9; 49=1; 50=1; 51=1; 55=1.5/12",
     u"font-family: 'Arial'; font-size: 12px; font-style: normal; font-variant: normal; font-weight: normal; "
     u"line-height: 1.5"},
    {"ShorthandSlashBetweenSpaces", u"font: 12px / 1.5 Arial", false,
     u"47=i1; 48=12/9; 49=1; 50=1; 51=1; 55=1.5/12",
     u"font-family: 'Arial'; font-size: 12px; font-style: normal; font-variant: normal; font-weight: normal; "
     u"line-height: 1.5"},
    {"ShorthandLineHeightNormal", u"font: 12px/normal Arial", false,
     u"47=i1; 48=12/9; 49=1; 50=1; 51=1; 55=0/100",
     u"font-family: 'Arial'; font-size: 12px; font-style: normal; font-variant: normal; font-weight: normal; "
     u"line-height: normal"},
    {"ShorthandLaterSizeWins", u"font: 12px 14px Arial", false, u"47=i1; 48=14/9; 49=1; 50=1; 51=1; 55=0/100",
     u"font-family: 'Arial'; font-size: 14px; font-style: normal; font-variant: normal; font-weight: normal; "
     u"line-height: normal"},
    {"ShorthandWithoutFamilyIsRefused", u"font: 12px medium", false, u"", u""},
    {"ShorthandSizeOnlyIsRefused", u"font: 12px", false, u"", u""},
    {"ShorthandUnknownFamilyTakesDefault", u"font: 12px nosuchfont", false,
     u"47=i2; 48=12/9; 49=1; 50=1; 51=1; 55=0/100",
     u"font-family: 'Times New Roman'; font-size: 12px; font-style: normal; font-variant: normal; "
     u"font-weight: normal; line-height: normal"},
    {"ShorthandWithoutSizeIsRefused", u"font: nosuchfont", false, u"", u""},
    {"ShorthandSecondWeightIsUnplaced", u"font: bold bold 12px Arial", false,
     u"47=i1; 48=12/9; 49=1; 50=1; 51=2; 55=0/100",
     u"font-family: 'Arial'; font-size: 12px; font-style: normal; font-variant: normal; font-weight: bold; "
     u"line-height: normal"},
    // A program without a desktop has empty system fonts, which the shorthand refuses.
    {"SystemFontWithoutDesktopIsRefused", u"font: Caption", false, u"", u""},
    {"ShorthandKeepsImportantLonghand", u"font-weight: bold !important; font: 12px Arial", false,
     u"47=i1; 48=12/9; 49=1; 50=1; 51=2!; 55=0/100",
     u"font-family: 'Arial'; font-size: 12px; font-style: normal; font-variant: normal; "
     u"font-weight: bold !important; line-height: normal"},
    {"ShorthandInherit", u"font: inherit", false, u"47=i0^; 48=0/0^; 49=0^; 50=0^; 51=0^; 55=0/0^",
     u"font-family: inherit; font-size: inherit; font-style: inherit; font-variant: inherit; "
     u"font-weight: inherit; line-height: inherit"},
};
// The font shorthand sets six properties, 47 to 51 and 55, and gives "normal" to style, variant,
// weight and line height when they are not named. It needs both a size and a family: in "12px
// medium" the last word is read as another size, which leaves no family. Of two sizes the later
// wins, and a second "bold" is passed over, where a border shorthand refuses a repeated part. The
// line height may follow the slash with or without spaces. An important longhand survives a later
// plain shorthand: weight stays 2! while the other five are written.
INSTANTIATE_TEST_SUITE_P(FontReaders, TReaderTest, ::testing::ValuesIn(kFontCases), CaseName);

// Generated content is a kind code and a text: 1 none, 3 string, 4 url, 5 counter, 6 attribute, 7
// and 8 the opening and closing quotes. Counter and counters share code 5, so "counter(item)"
// prints back as "counters(item)". A string runs from the first quote to the last, which makes one
// text of two strings. In an escape the single space after the hex digits belongs to the escape,
// so "\1F600 x" is one character followed by x; six digits end it without a space. Zero,
// surrogates and values beyond 10FFFF become the replacement character U+FFFD.
const TReaderCase kContentCases[] = {
    {"DoubleQuotedString", u"content: \"abc\"", false, u"34=3'abc'", u"content: 'abc'"},
    {"SingleQuotedString", u"content: 'abc'", false, u"34=3'abc'", u"content: 'abc'"},
    {"Url", u"content: url(x.png)", false, u"34=4'http://example.org/dir/x.png'",
     u"content: url(http://example.org/dir/x.png)"},
    {"EmptyUrlIsRefused", u"content: url()", false, u"", u""},
    {"Counter", u"content: counter(item)", false, u"34=5'item'", u"content: counters(item)"},
    {"CountersWithSeparator", u"content: counters(item, \".\")", false, u"34=5'item, \".\"'",
     u"content: counters(item, \".\")"},
    {"AttrIsLowerCased", u"content: attr(TITLE)", false, u"34=6'title'", u"content: attr(title)"},
    {"OpenQuote", u"content: open-quote", false, u"34=7'\"'", u"content: open-quote"},
    {"CloseQuote", u"content: close-quote", false, u"34=8'\"'", u"content: close-quote"},
    {"NoneIgnoresCase", u"content: NONE", false, u"34=1''", u"content: none"},
    {"TwoStringsReadAsOne", u"content: \"a\" \"b\"", false, u"34=3'a\" \"b'", u"content: 'a\" \"b'"},
    {"StringThenAttrIsRefused", u"content: \"a\" attr(x)", false, u"", u""},
    {"SpaceRunInsideStringIsKept", u"content: \"a  b\"", false, u"34=3'a  b'", u"content: 'a  b'"},
    {"SpaceRunInsideSingleQuotesIsKept", u"content:   'a   b'  ", false, u"34=3'a   b'", u"content: 'a   b'"},
    {"EscapeAboveFFFFIsASurrogatePair", u"content: \"\\1F600 x\"", false, u"34=3'\U0001F600x'",
     u"content: '\U0001F600x'"},
    {"SixDigitEscape", u"content: \"\\10FFFFx\"", false, u"34=3'\U0010FFFFx'", u"content: '\U0010FFFFx'"},
    {"EscapedSurrogateIsReplaced", u"content: \"\\D800 x\"", false, u"34=3'\uFFFDx'", u"content: '\uFFFDx'"},
    {"EscapeBeyondUnicodeIsReplaced", u"content: \"\\110000\"", false, u"34=3'\uFFFD'", u"content: '\uFFFD'"},
    {"EscapedZeroIsReplaced", u"content: \"a\\0 b\"", false, u"34=3'a\uFFFDb'", u"content: 'a\uFFFDb'"},
    {"ListImageNone", u"list-style-image: none", false, u"57=1''", u"list-style-image: ''"},
    {"ListImageTextAfterTheGroupIsRefused", u"list-style-image: url(a.png)x", false, u"", u""},
    {"ListImageUrl", u"list-style-image: url(a.png)", false, u"57=2'http://example.org/dir/a.png'",
     u"list-style-image: 'http://example.org/dir/a.png'"},
    {"ListStyleAllParts", u"list-style: square inside url(a.png)", false,
     u"57=2'http://example.org/dir/a.png'; 58=1; 59=1",
     u"list-style-image: 'http://example.org/dir/a.png'; list-style-position: inside; list-style-type: "
     u"square"},
    {"ListStyleOtherOrder", u"list-style: url(a.png) square inside", false,
     u"57=2'http://example.org/dir/a.png'; 58=1; 59=1",
     u"list-style-image: 'http://example.org/dir/a.png'; list-style-position: inside; list-style-type: "
     u"square"},
    {"ListStyleNoneIsAType", u"list-style: none", false, u"57=1''; 58=0; 59=13",
     u"list-style-image: ''; list-style-position: ; list-style-type: none"},
    {"ListStyleTwoTypesAreRefused", u"list-style: square none", false, u"", u""},
    {"ListStylePositionOnly", u"list-style: inside", false, u"57=1''; 58=1; 59=0",
     u"list-style-image: ''; list-style-position: inside; list-style-type: "},
    {"ListStyleUnknownWordIsRefused", u"list-style: foo", false, u"", u""},
    {"ListStyleUrlWithSpaceIsRefused", u"list-style: url(a b.png)", false, u"", u""},
    {"ListStyleOnlyImportantIsRefused", u"list-style: !important", false, u"", u""},
    {"ListStyleInherit", u"list-style: inherit", false, u"57=0''^; 58=0^; 59=0^",
     u"list-style-image: inherit; list-style-position: inherit; list-style-type: inherit"},
};
// The list-style shorthand writes image, position and type, numbers 57 to 59, in whatever order
// they come. Parts left out become no image and the code 0, which prints as nothing. "none" is
// read as a type, code 13, and not as an image, so "square none" names two types and is refused. A
// url with a space in it is refused here, though the background shorthand takes the same text.
// "inherit" marks all three entries with ^ and leaves their values at zero.
INSTANTIATE_TEST_SUITE_P(ContentAndListReaders, TReaderTest, ::testing::ValuesIn(kContentCases), CaseName);

// These rows follow a block from its text to the list. It is split at semicolons, except inside
// quotes and url groups; an rgb group gives no such cover, so "rgb(1;2;3)" falls apart. A piece
// without a colon or without a value is dropped alone, and its neighbours are still read. A "!"
// inside quotes or a url is text; elsewhere it must be followed by "important" and nothing more,
// in any case and after any run of blanks, or the declaration is dropped. Names ignore case, but
// an escaped capital is not folded: \63 is "c" and matches, \43 is "C" and does not.
const TReaderCase kBlockCases[] = {
    {"ListIsSortedByNumber", u"color:red;background-color:blue", false, u"3=#00ff0000; 33=#000000ff",
     u"background-color: blue; color: red"},
    {"LaterDeclarationOverwrites", u"color: red; color: blue", false, u"33=#00ff0000", u"color: blue"},
    {"ImportantStandsAgainstLater", u"color: red !important; color: blue", false, u"33=#000000ff!",
     u"color: red !important"},
    {"LaterImportantWins", u"color: red; color: blue !important", false, u"33=#00ff0000!",
     u"color: blue !important"},
    {"MisspeltImportantIsDropped", u"color: red !imp", false, u"", u""},
    {"ImportantAfterSpace", u"color: red ! important", false, u"33=#000000ff!", u"color: red !important"},
    {"ImportantAfterSpaceRun", u"color: red !     important", false, u"33=#000000ff!",
     u"color: red !important"},
    {"ImportantAfterTab", u"color: red !\t important", false, u"33=#000000ff!", u"color: red !important"},
    {"ImportantInAnyCase", u"color: red !ImPoRtAnT ", false, u"33=#000000ff!", u"color: red !important"},
    {"TextAfterImportantIsDropped", u"color: red !important x", false, u"", u""},
    {"BangInsideStringIsText", u"content: \"Hi!\"", false, u"34=3'Hi!'", u"content: 'Hi!'"},
    {"BangInsideStringThenImportant", u"content: 'Hi!' !important", false, u"34=3'Hi!'!",
     u"content: 'Hi!' !important"},
    {"BangInsideUrlIsText", u"background-image: url(a!b.png)", false, u"4=2'http://example.org/dir/a!b.png'",
     u"background-image: 'http://example.org/dir/a!b.png'"},
    {"BangInsideQuotedFontName", u"font-family: \"Yahoo!\", serif", false, u"47=i2",
     u"font-family: 'Times New Roman'"},
    {"BangInsideUrlThenImportant", u"list-style-image: url(a!b.png) !important", false,
     u"57=2'http://example.org/dir/a!b.png'!",
     u"list-style-image: 'http://example.org/dir/a!b.png' !important"},
    {"NameIgnoresCase", u"COLOR: red", false, u"33=#000000ff", u"color: red"},
    {"EscapedLowerCaseName", u"\\63olor: red", false, u"33=#000000ff", u"color: red"},
    {"EscapedUpperCaseNameIsUnknown", u"\\43olor: red", false, u"", u""},
    {"SemicolonInUrlGroup", u"background-image: url(a;b.png)", false, u"4=2'http://example.org/dir/a;b.png'",
     u"background-image: 'http://example.org/dir/a;b.png'"},
    {"SemicolonInString", u"content: \"a;b\"", false, u"34=3'a;b'", u"content: 'a;b'"},
    {"SemicolonInRgbSplits", u"color: rgb(1;2;3)", false, u"", u""},
    {"PieceWithoutColonIsDropped", u"color red; width: 1px", false, u"115=1/9", u"width: 1px"},
    {"EmptyValueIsDropped", u"color:", false, u"", u""},
    {"Inherit", u"font-weight: inherit", false, u"51=0^", u"font-weight: inherit"},
    {"InheritIgnoresCase", u"font-weight: INHERIT", false, u"51=0^", u"font-weight: inherit"},
    {"InheritImportant", u"font-weight: inherit !important", false, u"51=0!^",
     u"font-weight: inherit !important"},
    {"PropertiesWithoutReaderLeaveNoTrace", u"azimuth: 30deg; clip: auto; cursor: pointer; quotes: none",
     false, u"", u""},
    {"OnlyImportantIsRefusedBySingleReaders", u"color: !important", false, u"", u""},
    {"CarriageReturnInsideLosesTheDeclaration", u"color:\rred", false, u"", u""},
    {"RefusedValueKeepsEarlier", u"width: 10px; width: -1px", false, u"115=10/9", u"width: 10px"},
    {"ShorthandThenLonghand", u"margin: 1px; margin-left: 2px", false, u"61=1/9; 62=2/9; 63=1/9; 64=1/9",
     u"margin-bottom: 1px; margin-left: 2px; margin-right: 1px; margin-top: 1px"},
    {"ShorthandDroppedWhenAllLonghandsImportant",
     u"overflow-x: auto !important; overflow-y: auto !important; "
     u"overflow: hidden",
     false, u"76=4!; 77=4!", u"overflow-x: auto !important; overflow-y: auto !important"},
    {"ShorthandOverwritesSomeImportantLonghands", u"overflow-x: auto !important; overflow: hidden", false,
     u"76=2; 77=2", u"overflow-x: hidden; overflow-y: hidden"},
};
// The last rows of this table settle which declaration stays. A later one overwrites an earlier
// one for the same property, unless only the earlier is important; a refused value changes
// nothing. Shorthands are weighed as a whole for overflow: with both axes important the plain
// shorthand is dropped, but with only overflow-x important it overwrites both and the mark is
// lost, giving 76=2 and 77=2. Properties without a reader, such as cursor, leave no entry at all,
// so their rows expect two empty texts just as refused values do.
INSTANTIATE_TEST_SUITE_P(DeclarationBlock, TReaderTest, ::testing::ValuesIn(kBlockCases), CaseName);

} // namespace
