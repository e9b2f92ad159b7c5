/*
 * Converts short RTF texts and compares the HTML, tag by tag for markup and as plain text for code
 * pages. A conversion has a fixed order: ParseString reads the text, ProcessDoc walks it, and the
 * page, the fragment and the collected tables are read after that. Two case tables go through
 * ConvertedBody in parameterised suites and a third through a loop. The single tests at the end
 * look at the frame around the body, the signature and the font and colour tables.
 */
#include "compose/rtf/RTFDocument.h"

#include <gtest/gtest.h>

#include "RTFCaseName.h"
#include "RTFHTMLText.h"
#include "support/Printers.h"

namespace {

// The signature is set after the walk and before the page is written. The result of parsing is
// ignored, so inputs that parse badly can be used too; the page shows what came of them.
QString ConvertedPage(const char* aRTF, const QString& aSignature = QString()) {
    TRTFDocument document;
    (void)document.ParseString(QString::fromLatin1(aRTF));
    document.ProcessDoc();
    document.SetSignature(aSignature);
    return document.AsHTMLString();
}

// The page's content: what stands between the body's start tag and its end.
QString ConvertedBody(const char* aRTF) {
    const QString page = ConvertedPage(aRTF);
    // The first '> closes the style attribute and the start tag together, so the content begins
    // two characters later. No signature is passed here, so the content runs right up to the
    // closing body tag.
    const qsizetype start = page.indexOf(QStringLiteral("'>"));
    const qsizetype end = page.lastIndexOf(QStringLiteral("</body>"));
    // A result of another shape, such as the empty string, comes back whole behind a label. The
    // comparison then fails with the page in its message, and nothing is cut at a wrong place.
    if (!page.startsWith(QStringLiteral("<html><body style='")) || start < 0 || end < start) {
        return QStringLiteral("not a page: ") + page;
    }
    return page.mid(start + 2, end - start - 2);
}

struct THTMLCase {
    const char* Name;
    // RTF source as a C++ literal, with every backslash doubled: \\'e9 reaches the parser as \'e9,
    // the byte E9 in hexadecimal.
    const char* RTF;
    // Has to match exactly. Before any \fs a run has no size attribute, and while font and colour
    // are unset too it has no font element at all, which is why many short rows expect bare text.
    const char* Body;
};

// What \fs20 gives without a font or colour table: 20 half-points are 10 points, size 2, with
// black as the automatic colour and an empty face. It is a macro so that it joins the string
// literals next to it.
#define FONT20 "<font color='#000000' size='2' face=''>"

const THTMLCase kHTMLCases[] = {
    {"runs of equal formatting share their tags",
     "{\\rtf1{\\fonttbl{\\f0\\fswiss\\fcharset0 Calibri;}}\\pard\\f0\\fs22 Hello\\b world\\b0\\par}",
     "<font color='#000000' size='3' face='Calibri'>Hello</font>"
     "<font color='#000000' size='3' face='Calibri'><b>world<br></b></font>"},
    {"a bold run without a size is closed", "{\\rtf1 {\\b bold} normal}", "<b>bold</b> normal"},
    {"styles nest inside the font", "{\\rtf1\\fs20\\strike\\ul\\i\\b x\\plain y}",
     FONT20 "<s><u><i><b>x</b></i></u></s></font>" FONT20 "y</font>"},
    {"on and off switches", "{\\rtf1 \\b1 a\\b0 b\\b5 c\\ul d\\ul0 e\\ul f\\ulnone g}",
     "<b>a</b>b<b>c</b><u><b>d</b></u><b>e</b><u><b>f</b></u><b>g</b>"},
    {"a bulleted list", "{\\rtf1\\fs20{\\*\\pn\\pnlvlblt{\\pntxtb \\'b7}}one\\par two\\par\\pard three}",
     "<ul style='margin : 0px; padding-left : 20px'><li>" FONT20 "one</font></li><li>" FONT20
     "two</font></li></ul>" FONT20 "three</font>"},
    {"a numbered list as the export writes it",
     "{\\rtf1\\fs20{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pnindent0\\pnstart1\\pndec{\\pntxta .}}one\\par "
     "{\\pntext 2.\\tab}two\\par\\pard three}",
     "<ol style='margin : 0px; padding-left : 20px'><li>" FONT20 "one</font></li><li>" FONT20
     "two</font></li></ol>" FONT20 "three</font>"},
    {"numbering words outside a numbering group change nothing", "{\\rtf1\\fs20\\pnlvlblt a\\par b}",
     FONT20 "a<br>b</font>"},
    {"a centred paragraph", "{\\rtf1\\fs20\\qc Title\\par\\pard Body}",
     "<div align='center'>" FONT20 "Title<br></font></div>" FONT20 "Body</font>"},
    {"a centred first list item", "{\\rtf1\\fs20{\\*\\pn\\pnlvlblt}\\qc item}",
     "<ul style='margin : 0px; padding-left : 20px; text-align : center'><li>" FONT20
     "item</font></li></ul>"},
    {"alignments", "{\\rtf1\\qr r\\qj j\\ql l}", "<div align='right'>r</div><div align='justify'>j</div>l"},
    {"colours by table position", "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\fs20\\cf1 red\\cf5 none}",
     "<font color='#FF0000' size='2' face=''>red</font>" FONT20 "none</font>"},
    {"colour words outside the table change nothing", "{\\rtf1\\fs20\\red255\\green0\\blue0 x}",
     FONT20 "x</font>"},
    {"plain goes back to the automatic colour, not to a white entry",
     "{\\rtf1{\\colortbl;\\red255\\green255\\blue255;\\red0\\green0\\blue255;}\\fs20\\cf2 a\\plain b}",
     "<font color='#0000FF' size='2' face=''>a</font>" FONT20 "b</font>"},
    {"cf0 is the automatic colour of a table that starts with a colour",
     "{\\rtf1{\\colortbl\\red255\\green255\\blue255;;}\\cf1 a\\cf0 b}",
     "a<font color='#FFFFFF' face=''>b</font>"},
    {"plain without a white entry writes black",
     "{\\rtf1{\\colortbl;\\red1\\green2\\blue3;}\\fs20\\cf1 a\\plain b}",
     "<font color='#010203' size='2' face=''>a</font>" FONT20 "b</font>"},
    {"an apostrophe in a font name stays inside the attribute",
     "{\\rtf1{\\fonttbl{\\f0 O'Neil;}{\\f1 A<B;}}\\f0\\fs20 x\\f1 y}",
     "<font color='#000000' size='2' face='O&#x0027;Neil'>x</font><font color='#000000' size='2' "
     "face='A&lt;B'>y</font>"},
    {"markup characters become entities", "{\\rtf1\\fs20 <&\\'e9\">}",
     FONT20 "&lt;&amp;&eacute;&quot;&gt;</font>"},
    {"tab and non-breaking space are spaces", "{\\rtf1 a\\tab b\\~c}", "a b c"},
    {"character words", "{\\rtf1 \\bullet\\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote}",
     "&bull;&mdash;&ndash;&lsquo;&rsquo;&ldquo;&rdquo;"},
    {"line inside a bold run", "{\\rtf1\\fs20\\b a\\line b}", FONT20 "<b>a<br>b</b></font>"},
    {"page and section breaks", "{\\rtf1 a\\page b\\sect c}", "a<br>b<br>c"},
    {"unicode words", "{\\rtf1 \\u8212?\\u-4064?}", "&#x2014;&#xF020;"},
    {"uc0 keeps the next character", "{\\rtf1\\uc0\\u1234x}", "&#x04D2;x"},
    {"uc2 drops two", "{\\rtf1\\uc2\\u1234abc}", "&#x04D2;c"},
    {"a surrogate pair is one character", "{\\rtf1 \\u-10179?\\u-8704?}", "&#x1F600;"},
    {"half a surrogate pair is a replacement character", "{\\rtf1 \\u55357?x\\u56832?}", "&#xFFFD;x&#xFFFD;"},
    {"a zero byte does not end the text", "{\\rtf1 a\\'00b}", "ab"},
    {"destinations and ignorable groups write nothing, a field its result",
     "{\\rtf1{\\info{\\title T}}{\\*\\generator G;}{\\*\\unknown U}{\\field{\\*\\fldinst X}{\\fldrslt "
     "shown}}a}",
     "showna"},
    {"nothing after the rtf group is written", "{\\rtf1 a}b", "a"},
    {"optional and non-breaking hyphens and delimiter symbols", "{\\rtf1 a\\-b\\_c\\\\\\{\\}}",
     "a&shy;b&#x2011;c\\{}"},
    {"an empty rtf group", "{\\rtf1}", ""},
    {"mac text is in the Mac Roman code page", "{\\rtf1\\mac \\'8e\\'a5}", "&eacute;&bull;"},
    {"pc and pca text is in the DOS code pages", "{\\rtf1\\pc \\'82}{\\rtf1\\pca \\'d5}", "&eacute;"},
    {"text before any font change is in the default font's character set",
     "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0\\fcharset0 A;}{\\f1\\fcharset204 B;}}\\'cf\\'f0}",
     "&#x041F;&#x0440;"},
    {"fonts are found by their number",
     "{\\rtf1{\\fonttbl{\\f31500\\fcharset161 Greek;}{\\f37\\fcharset0 Calibri;}}\\f31500\\'e1\\f37 x}",
     "<font color='#000000' face='Greek'>&alpha;</font><font color='#000000' face='Calibri'>x</font>"},
    {"upr shows its unicode copy", "{\\rtf1{\\upr{caf\\'e9}{\\*\\ud{caf\\u233\\'e9}}}!}", "caf&#x00E9;!"},
    {"upr without a unicode copy shows the other", "{\\rtf1{\\upr{caf\\'e9}}!}", "caf&eacute;!"},
    {"listtext shows the list marker", "{\\rtf1{\\listtext\\pard\\plain 1.\\tab}one\\par}", "1. one<br>"},
    {"pntext without a pn group shows the marker", "{\\rtf1{\\pntext \\'b7\\tab}one\\par}",
     "&middot; one<br>"},
    {"a table",
     "{\\rtf1\\trowd\\cellx100\\cellx200\\pard\\intbl a\\cell\\pard\\intbl\\cell\\row\\pard b\\par}",
     "<table border='1' cellspacing='0' cellpadding='2'><tr><td>a</td><td></td></tr></table>b<br>"},
    {"a table at the end is closed", "{\\rtf1\\intbl a\\cell x}",
     "<table border='1' cellspacing='0' cellpadding='2'><tr><td>a</td><td>x</td></tr></table>"},
    {"binary picture data stays out of the text",
     "{\\rtf1 a{\\*\\shppict{\\pict\\wmetafile8\\bin6 }{\\x\\}}}b{\\pict\\bin3 xyz}c}", "abc"},
    {"a footnote mark is its number", "{\\rtf1 a{\\super\\chftn{\\footnote\\chftn note}} b{\\chftn}}",
     "a1 b2"},
    {"highlighted runs",
     "{\\rtf1{\\colortbl;\\red255\\green255\\blue0;}a{\\highlight1 b}{\\chcbpat1 c}\\cb1 d\\cb0 e}",
     "a<span style='background-color : #FFFF00'>bcd</span>e"},
};

class RTFHTMLTest : public testing::TestWithParam<THTMLCase> {};

// Binary data is skipped by its count and not by its braces. In the row with \bin6 the six bytes
// }{\x\} are data, and only the two braces after them close the picture and its group, so "abc" is
// left. Reading those bytes as RTF would close groups too early and spoil the text after them.
TEST_P(RTFHTMLTest, WritesTheBody) {
    EXPECT_EQ(ConvertedBody(GetParam().RTF).toStdString(), GetParam().Body);
}

INSTANTIATE_TEST_SUITE_P(Cases, RTFHTMLTest, testing::ValuesIn(kHTMLCases),
                         [](const testing::TestParamInfo<THTMLCase>& aInfo) {
                             // Row names are sentences, but a test name may hold only letters,
                             // digits and underscores. Names that differ just in spaces or
                             // punctuation would become equal, and gtest does not accept
                             // duplicates, so a new row needs a name that stays unique.
                             return RTFCaseName(aInfo.param.Name);
                         });

const THTMLCase kFieldCases[] = {
    {"an http link",
     "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"http://example.com/a?b=1&c=2\"}{\\fldrslt Example}}}",
     "<a href=\"http://example.com/a?b=1&amp;c=2\">Example</a>"},
    {"an unquoted https link in lower case",
     "{\\rtf1{\\field{\\*\\fldinst hyperlink https://x.org/ }{\\fldrslt x}}}",
     "<a href=\"https://x.org/\">x</a>"},
    {"mailto ftp and news links",
     "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"mailto:a@b.c\"}{\\fldrslt m}}{\\field{\\*\\fldinst HYPERLINK "
     "\"FTP://f.org/\"}{\\fldrslt f}}{\\field{\\*\\fldinst HYPERLINK \"news:comp.lang\"}{\\fldrslt n}}}",
     "<a href=\"mailto:a@b.c\">m</a><a href=\"FTP://f.org/\">f</a><a href=\"news:comp.lang\">n</a>"},
    {"quotes and markup in the address stay inside the attribute",
     "{\\rtf1{\\field{\\*\\fldinst HYPERLINK http://x/\"><script>'a'}{\\fldrslt t}}}",
     "<a href=\"http://x/&quot;&gt;&lt;script&gt;&#x0027;a&#x0027;\">t</a>"},
    {"a javascript address keeps only the text",
     "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \" JaVaScRiPt:alert(1)\"}{\\fldrslt click}}}", "click"},
    {"other schemes keep only the text",
     "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"file:///etc/passwd\"}{\\fldrslt a}}{\\field{\\*\\fldinst "
     "HYPERLINK "
     "\"data:text/html,x\"}{\\fldrslt b}}{\\field{\\*\\fldinst HYPERLINK \"java\\tab script:x\"}{\\fldrslt "
     "c}}}",
     "abc"},
    {"a local bookmark keeps only the text",
     "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \\\\l \"top\"}{\\fldrslt up}}}", "up"},
    {"a word that only starts like the keyword is no link",
     "{\\rtf1{\\field{\\*\\fldinst HYPERLINKS \"http://a/\"}{\\fldrslt s}}}", "s"},
    {"other fields keep their result", "{\\rtf1 p.{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}} of 9}",
     "p.3 of 9"},
    {"a field without a result writes nothing", "{\\rtf1 a{\\field{\\*\\fldinst HYPERLINK \"http://a/\"}}b}",
     "ab"},
    {"an instruction split by groups",
     "{\\rtf1{\\field{\\*\\fldinst {\\rtlch HYPERLINK }{\"http://a.b/\"}}{\\fldrslt {\\ul here}}}}",
     "<a href=\"http://a.b/\"><u>here</u></a>"},
    {"tags opened in the link close inside it",
     "{\\rtf1\\fs20 a{\\field{\\*\\fldinst HYPERLINK \"http://a/\"}{\\fldrslt \\b x}}b}",
     FONT20 "a</font><a href=\"http://a/\">" FONT20 "<b>x</b></font></a>" FONT20 "b</font>"},
    {"a picture of the message, its address kept inside the attribute",
     "{\\rtf1 a{\\field{\\*\\fldinst INCLUDEPICTURE cid:p1@x\"><b }{\\fldrslt }}b}",
     "a<img src=\"cid:p1@x&quot;&gt;&lt;b\" alt=\"\">b"},
    {"a picture from elsewhere keeps only the result",
     "{\\rtf1{\\field{\\*\\fldinst INCLUDEPICTURE \"http://t.example/p.png\"}{\\fldrslt r}}{\\field{\\*"
     "\\fldinst INCLUDEPICTURE \"cid:\"}{\\fldrslt s}}}",
     "rs"},
    {"a link inside a link's text is only text",
     "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"http://o/\"}{\\fldrslt a{\\field{\\*\\fldinst HYPERLINK "
     "\"http://i/\"}{\\fldrslt b}}c}}}",
     "<a href=\"http://o/\">abc</a>"},
};

class RTFFieldTest : public testing::TestWithParam<THTMLCase> {};

// An instruction may be spread over several groups, and their text is joined before it is read.
// Open formatting is closed before the anchor, opened again inside it and closed before the anchor
// ends, so that the elements nest; this is why one row expects three font elements for the text
// "axb".
TEST_P(RTFFieldTest, WritesTheResult) {
    EXPECT_EQ(ConvertedBody(GetParam().RTF).toStdString(), GetParam().Body);
}

INSTANTIATE_TEST_SUITE_P(Cases, RTFFieldTest, testing::ValuesIn(kFieldCases),
                         [](const testing::TestParamInfo<THTMLCase>& aInfo) {
                             return RTFCaseName(aInfo.param.Name);
                         });

struct TTextCase {
    const char* Name;
    const char* RTF;
    // The expected characters themselves, in UTF-16, so a row does not depend on whether the page
    // writes a character as a named or a numeric entity.
    const char16_t* Text;
};

// The font's charset decides, and a font with charset 1 or none uses the document's code page:
// under \ansicpg1251 the byte E9 is é in a charset 0 font and й in one without a charset. The
// document's code page is the one known at the end of the walk, so \'e9 placed before \ansicpg1251
// is still й. The GBK bytes D6 and D0 form one character even when a group starts between them. An
// unknown code page gives no text.
const TTextCase kCodePageCases[] = {
    {"cyrillic charset", "{\\rtf1{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0\\fs20 \\'cf\\'f0\\'e8}", u"При"},
    {"western charset wins over ansicpg",
     "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1 Times;}}\\f0\\fs20 \\'e9\\f1 \\'e9}",
     u"éй"},
    {"charset 1 takes the document's code page",
     "{\\rtf1\\ansicpg1251{\\fonttbl{\\f0\\fcharset1 Arial;}}\\f0 \\'e9}", u"й"},
    {"two bytes of one gbk character",
     "{\\rtf1{\\fonttbl{\\f0\\fcharset134 SimSun;}}\\f0\\fs20 \\'d6\\'d0\\'ce\\'c4}", u"中文"},
    {"gbk bytes split by a group", "{\\rtf1{\\fonttbl{\\f0\\fcharset134 SimSun;}}\\f0 \\'d6{\\'d0}}", u"中"},
    {"charset inside the body", "{\\rtf1\\fs20 \\'e9{\\fcharset204\\'e9}\\'e9}", u"éйé"},
    {"symbol charset keeps the code page", "{\\rtf1{\\fcharset204\\fcharset2 \\'e9}}", u"й"},
    {"pc and pca", "{\\rtf1\\pc \\'82}", u"é"},
    {"the code page is the one in force after the whole walk", "{\\rtf1 \\'e9\\ansicpg1251}", u"й"},
    {"an unknown code page drops the text", "{\\rtf1\\ansicpg65535 a}", u""},
    {"mac roman", "{\\rtf1\\ansi\\ansicpg10000 \\'8e}", u"é"},
};

TEST(RTFConversionTest, TextIsDecodedInTheCodePageOfItsFont) {
    for (const TTextCase& c : kCodePageCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(HTMLText(ConvertedPage(c.RTF)), QString::fromUtf16(c.Text));
    }
}

// The byte E9 is é in the default code page and й under charset 204, so the text has to be decoded
// in three pieces. The formatting stays the same throughout, so one font element must hold all
// three.
TEST(RTFConversionTest, TheCodePageChangeFlushesWithoutTags) {
    const QString body = ConvertedBody("{\\rtf1\\fs20 \\'e9{\\fcharset204\\'e9}\\'e9}");
    EXPECT_EQ(body, QStringLiteral(FONT20 "&eacute;&#x0439;&eacute;</font>"));
}

// The font f0 has charset 204, in which E9 would be й, but its name must still show é. The charset
// applies to text set in the font and not to the name in the table.
TEST(RTFConversionTest, FontNamesAreReadAsWesternWhateverTheirCharset) {
    const QString page =
        ConvertedPage("{\\rtf1{\\fonttbl{\\f0\\fcharset204 Caf\\'e9;}{\\f1 X\\u1234?Y;}}\\f0\\fs20 "
                      "a\\f1 b}");
    EXPECT_TRUE(page.contains(QStringLiteral("face='Caf&eacute;'"))) << page.toStdString();
    // A \u in a font name keeps only its low byte (0xD2 of U+04D2).
    EXPECT_TRUE(page.contains(QStringLiteral("face='X&Ograve;Y'"))) << page.toStdString();
}

// Both runs and the page itself take the font from \deff1, as the text never selects one. In the
// style the quote in B"C is escaped twice, with a backslash for the CSS string and as &quot; for
// the attribute; in the face only the entity is needed. The 24px go with \fs40, which is 20 points
// and size 5, and not with \fs20. The signature is written as it is, right before the closing body
// tag.
TEST(RTFConversionTest, ThePageCarriesTheDefaultFontTheSignatureAndNoStrayTags) {
    EXPECT_EQ(
        ConvertedPage("{\\rtf1\\deff1{\\fonttbl{\\f0 A;}{\\f1 B\"C;}}\\fs40 a\\fs20 b}",
                      QStringLiteral("<p>S</p>")),
        QStringLiteral("<html><body style='margin : 0px; padding : 0px; font-family : \"B\\&quot;C\"; "
                       "font-size : 24px'><font color='#000000' size='5' face='B&quot;C'>a</font>"
                       "<font color='#000000' size='2' face='B&quot;C'>b</font><p>S</p></body></html>"));
    // Without any \fs the page is in RTF's default 12 points.
    EXPECT_EQ(ConvertedPage("{\\rtf1}", QStringLiteral("S")),
              QStringLiteral("<html><body style='margin : 0px; padding : 0px; font-family : \"\"; "
                             "font-size : 16px'>S</body></html>"));
    // Empty input gives an empty string and not an empty page.
    EXPECT_EQ(ConvertedPage(""), QString());
}

// The fragment is a div with the id MsgSig in place of html and body tags. \fs24 is 12 points,
// which gives size 3 for the run and 16px for the div. A signature is set on purpose, to show that
// it appears only in the full page.
TEST(RTFConversionTest, TheFragmentHasItsIdAndNoSignature) {
    TRTFDocument document;
    ASSERT_TRUE(document.ParseString(QStringLiteral("{\\rtf1\\fs24 Hi}")));
    document.ProcessDoc();
    document.SetSignature(QStringLiteral("SIG"));
    EXPECT_EQ(document.AsHeadlessHTMLString(),
              QStringLiteral("<div style='margin : 0px; padding : 0px; font-family : \"\"; font-size : 16px' "
                             "id='MsgSig'><font color='#000000' size='3' face=''>Hi</font></div>"));
    // Each read is a fresh conversion.
    EXPECT_EQ(document.AsHeadlessHTMLString(), document.AsHeadlessHTMLString());
}

TEST(RTFConversionTest, TablesAndDocumentSettingsAreCollected) {
    TRTFDocument document;
    // The input is built for the lookups below: the font numbers 0 and 3 leave a gap, \deff1 names
    // a font that is not in the table, and the last colour has components outside 0 to 255.
    ASSERT_TRUE(document.ParseString(QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1251\\deff1\\deflang1049\\deftab360{\\fonttbl{\\f0\\froman\\fcharset204 "
        "Times;}"
        "{\\f3\\fswiss Arial;}}{\\colortbl;\\red255\\green128\\blue1;\\red300\\green-1\\blue0;}x}")));
    document.ProcessDoc();
    EXPECT_EQ(document.Charset(), 4);
    EXPECT_EQ(document.DefCodePage(), 1251);
    EXPECT_EQ(document.DefFontIdx(), 1);
    EXPECT_EQ(document.DefLanguage(), 1049);
    EXPECT_EQ(document.DefTabWidth(), 360);
    EXPECT_EQ(document.Version(), 1);
    ASSERT_EQ(document.FontInfoList().size(), 2u);
    EXPECT_EQ(document.FontInfoList()[0].FName, QStringLiteral("Times"));
    EXPECT_EQ(document.FontInfoList()[0].FFamily, 1);
    EXPECT_EQ(document.FontInfoList()[0].FCodePage, 1251);
    EXPECT_EQ(document.FontInfoList()[1].FFontIndex, 3);
    EXPECT_EQ(document.FontInfoList()[1].FFamily, 2);
    // Arial has no \fcharset, and its entry keeps code page 0 instead of a copy of the document's
    // 1251.
    EXPECT_EQ(document.FontInfoList()[1].FCodePage, 0);
    // By the number an entry carries, not its place.
    EXPECT_EQ(document.SearchFontName(3), QStringLiteral("Arial"));
    EXPECT_EQ(document.SearchCodePage(0), 1251);
    // Number 1 is the default font, but no entry carries it, so the name is empty. Taking it as a
    // place in the list would wrongly give Arial.
    EXPECT_EQ(document.SearchFontName(1), QString());
    // The semicolon right after \colortbl closes an empty first entry, the automatic colour, so
    // the two written colours have the indexes 1 and 2.
    ASSERT_EQ(document.ColorInfoList().size(), 3u);
    EXPECT_EQ(document.SearchColor(0), 0u);
    // Red is in the lowest byte and blue in the highest: 255, 128, 1 are FF, 80, 01 and make
    // 0x0180FF.
    EXPECT_EQ(document.SearchColor(1), 0x0180FFu);
    // Components are taken modulo 256.
    EXPECT_EQ(document.SearchColor(2), 0x00FF2Cu);
    // An index outside the table gives 0, the same value as the automatic colour, so the result
    // alone does not tell the two apart.
    EXPECT_EQ(document.SearchColor(-1), 0u);
    // The reverse lookup gives the entry's index, or -1 for a colour that is not in the table.
    EXPECT_EQ(document.SearchColorIndex(0x0180FF), 1);
    EXPECT_EQ(document.SearchColorIndex(0x123456), -1);
}

} // namespace
