// In-line text checked against Chromium: small pages of running text (line breaking, white-space
// modes, BR, PRE, inline-blocks, vertical alignment, text beside floats, drop-downs and list boxes
// in a line, mixed font sizes) are laid out by the own engine in its fake font and by Chromium in a
// font of the same metrics (every glyph 8 px wide, ascent 12, descent 4, line gap 2 and x-height 8
// at 16 px, in proportion at other sizes), and the border boxes
// of every element with an id must agree within a pixel: a block's height counts its lines, an
// inline-block's or a span's box is where its line put it. A page whose result the engine gives
// differently on purpose names the reason and its own boxes instead.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "BoxDump.h"
#include "ChromiumBoxes.h"
#include "FakeFont.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

struct TInlinePage {
    const char* Name;
    const char16_t* Body;
    const char* Intended = nullptr;
    const char16_t* OwnBoxes = nullptr;
};

// An in-line element's box spans its line box (the leading included), where Chromium reports the
// font's content area: one pixel in at the top and at the bottom.
const char* const LineBoxHeight = "an in-line element's box is as high as its line box, leading included";
// A float's previous block is the lowest box of the line it follows: it starts below that line,
// where Chromium puts it beside that line when it fits.
const char* const FloatBelowItsLine = "a float after in-line content starts below the line it follows";

const TInlinePage Pages[] = {
    {"one-line", u"<div id=d>aaa bbb ccc</div>"},
    // An ex is the font's x-height, half the em in the fake font.
    {"ex-lengths", u"<div id=d style='padding:0.7ex 1.4ex;width:10ex;font-size:20px'>aa</div>"},
    {"wrapping", u"<div id=d style='width:100px'>aaaa bbbb cccc dddd eeee</div>"},
    {"long-word-overflows", u"<div id=d style='width:40px'>abcdefghij kl</div>"},
    {"nowrap", u"<div id=d style='width:40px;white-space:nowrap'>aa bb cc dd</div>"},
    {"pre", u"<pre id=p style='margin:0'>aa\nbbb\n\ncc</pre>"},
    {"pre-first-line-break",
     u"<pre id=p style='margin:0'>\naa\nbb</pre><pre id=q style='margin:0'>\r\n\ncc</pre>"},
    {"pre-wrap", u"<div id=d style='width:40px;white-space:pre-wrap'>aa bb cc dd</div>"},
    // Line feeds alone between elements of preformatted text, after text that ends in a space, as
    // vim's help pages write their headings ("Types </b>", then an empty line, then a reference).
    {"pre-line-feeds-after-a-space",
     u"<pre id=p style='margin:0'><b id=a>Types </b>\n\n&quot;<i id=b>long</i> long&quot;\n<b id=c>Enums "
     u"</b>\n"
     u"<i id=d>x</i> <i id=e>y </i> <i id=f>z</i></pre><p id=q style='margin:0'>after</p>",
     LineBoxHeight,
     u"pre#p 8 8 784 90; b#a 8 8 48 18; i#b 16 44 32 18; b#c 8 62 48 18; i#d 8 80 8 18; i#e 24 80 16 18; "
     u"i#f 48 80 8 18; p#q 8 98 784 18"},
    // Tabbed columns line up: a tab moves on to the next multiple of eight spaces of its line, also
    // after the text of an element before it.
    {"pre-tab-stops",
     u"<pre id=p style='margin:0'>ab\t<span id=a>c</span>\n<b id=b>abc</b>\t<span id=c>d</span>\n"
     u"abcdefgh\t<span id=e>e</span>\n\t\t<span id=f>f</span></pre>",
     LineBoxHeight,
     u"pre#p 8 8 784 72; span#a 72 8 8 18; b#b 8 26 24 18; span#c 72 26 8 18; span#e 136 44 8 18; "
     u"span#f 136 62 8 18"},
    // Every line but the last and but one a BR ends reaches the right edge; spaces widen alike.
    {"justify",
     u"<div id=d style='width:100px;text-align:justify'>aaa <span id=a>bb</span> c dddd eeee ff<br>"
     u"<span id=b>gg</span> hh iiiiii jj kkk <span id=c>ll</span></div>",
     LineBoxHeight, u"div#d 8 8 100 72; span#a 58 8 16 18; span#b 8 44 16 18; span#c 64 62 16 18"},
    {"vertical-align-length",
     u"<div id=d>aa <span id=i style='display:inline-block;width:20px;height:10px;vertical-align:6px'>"
     u"</span> <span id=j style='display:inline-block;width:20px;height:10px;vertical-align:-4px'></span>"
     u" bb</div>"},
    // A length or percentage raises or lowers an in-line element's text, and its line grows.
    {"vertical-align-length-of-text",
     u"<div id=d>aa <span id=i style='vertical-align:6px'>bb</span> <span id=j style='vertical-align:-4px'>"
     u"cc</span> dd</div>",
     LineBoxHeight, u"div#d 8 8 784 28; span#i 32 8 16 18; span#j 56 18 16 18"},
    {"vertical-align-percentage-of-text",
     u"<div id=d>aa <span id=i style='vertical-align:50%;line-height:20px'>bb</span> dd</div>", LineBoxHeight,
     u"div#d 8 8 784 29; span#i 32 8 16 20"},
    // A percentage is of the element's own line height.
    {"vertical-align-percentage",
     u"<div id=d>aa <span id=i style='display:inline-block;width:20px;height:10px;vertical-align:50%;"
     u"line-height:20px'></span> bb</div>"},
    {"pre-line", u"<div id=d style='width:100px;white-space:pre-line'>aa   bb\ncc</div>"},
    {"br", u"<div id=d>aa<br>bb<br>cc</div>"},
    {"two-brs", u"<div id=d>aa<br><br>bb</div>"},
    {"trailing-br", u"<div id=d>aa<br></div><div id=e>bb</div>"},
    {"br-clears-float",
     u"<div id=d><div id=f style='float:left;width:10px;height:50px'></div>aa<br clear=all>"
     u"</div><div id=e>bb</div>"},
    {"paragraphs", u"<p id=a>aa bb</p><p id=b>cc</p>"},
    {"empty-inline-block",
     u"<div id=d>aa <span id=i style='display:inline-block;width:50px;height:30px'></span> bb</div>"},
    {"inline-block-with-lines",
     u"<div id=d>aa <span id=i style='display:inline-block'>bb<br>cc</span> dd</div>"},
    {"inline-block-wraps",
     u"<div id=d style='width:100px'>aaaa bbbb <span id=i style='display:inline-block;width:60px;"
     u"height:10px'></span></div>"},
    {"align-top", u"<div id=d>aa <span id=i style='display:inline-block;width:20px;height:40px;"
                  u"vertical-align:top'></span></div>"},
    {"align-middle", u"<div id=d>aa <span id=i style='display:inline-block;width:20px;height:40px;"
                     u"vertical-align:middle'></span></div>"},
    {"align-bottom", u"<div id=d>aa <span id=i style='display:inline-block;width:20px;height:40px;"
                     u"vertical-align:bottom'></span></div>"},
    // A line holding only an atomic box is as high as its strut: the next line starts below the
    // strut's descent, not at the box's bottom on the baseline.
    {"inline-block-alone-then-text",
     u"<div id=d style='width:150px'><span id=i style='display:inline-block;width:150px;height:10px'></span>"
     u" ab</div>"},
    {"text-then-inline-block-alone-then-text",
     u"<div id=d style='width:150px'>ab <span id=i style='display:inline-block;width:150px;height:10px'>"
     u"</span> cd</div>"},
    {"image-alone-then-text",
     u"<div id=d style='width:150px'><img id=i style='width:150px;height:10px'> ab</div>"},
    {"tall-inline-block-alone-then-text",
     u"<div id=d style='width:150px'><span id=i style='display:inline-block;width:150px;height:30px'></span>"
     u" ab</div>"},
    {"inline-block-alone-align-top",
     u"<div id=d style='width:150px'><span id=i style='display:inline-block;width:150px;height:10px;"
     u"vertical-align:top'></span> ab</div>"},
    {"inline-block-alone-align-bottom",
     u"<div id=d style='width:150px'><span id=i style='display:inline-block;width:150px;height:10px;"
     u"vertical-align:bottom'></span> ab</div>"},
    {"inline-block-alone-align-middle",
     u"<div id=d style='width:150px'><span id=i style='display:inline-block;width:150px;height:10px;"
     u"vertical-align:middle'></span> ab</div>",
     "vertical-align middle puts a box's middle a quarter of the font's ascent above the baseline, where "
     "Chromium takes half the font's x-height",
     u"div#d 8 8 150 36; span#i 8 13 150 10"},
    {"inline-block-alone-tall-line-height",
     u"<div id=d style='width:150px;line-height:30px'><span id=i style='display:inline-block;width:150px;"
     u"height:10px;line-height:inherit'></span> ab</div>"},
    {"image-alone-tall-line-height",
     u"<div id=d style='width:150px;line-height:30px'><img id=i style='width:150px;height:10px;"
     u"line-height:inherit'> ab</div>"},
    {"inline-block-alone-low-line-height",
     u"<div id=d style='width:150px;line-height:10px'><span id=i style='display:inline-block;width:150px;"
     u"height:10px;line-height:inherit'></span> ab</div>"},
    // A line may break between atomic boxes that touch, and between text and such a box.
    {"touching-inline-blocks-wrap",
     u"<div id=d style='width:100px'><span id=a style='display:inline-block;width:40px;height:20px'></span>"
     u"<span id=b style='display:inline-block;width:40px;height:30px'></span><span id=c style='display:"
     u"inline-block;width:40px;height:10px'></span></div>"},
    {"touching-images-wrap",
     u"<div id=d style='width:100px'><img id=a style='width:40px;height:20px'><img id=b style='width:40px;"
     u"height:30px'><img id=c style='width:40px;height:10px'></div>"},
    {"text-between-touching-inline-blocks",
     u"<div id=d style='width:100px'><span id=a style='display:inline-block;width:40px;height:20px'></span>"
     u"<span id=b style='display:inline-block;width:40px;height:30px'></span>aa<span id=c style='display:"
     u"inline-block;width:40px;height:10px'></span></div>"},
    {"touching-inline-blocks-wrap-centred",
     u"<div id=d style='width:100px;text-align:center'><span id=a style='display:inline-block;width:40px;"
     u"height:20px'></span><span id=b style='display:inline-block;width:40px;height:30px'></span><span id=c "
     u"style='display:inline-block;width:40px;height:10px'></span></div>"},
    {"touching-images-wrap-right",
     u"<div id=d style='width:100px;text-align:right'><img id=a style='width:40px;height:20px'><img id=b "
     u"style='width:40px;height:30px'><img id=c style='width:40px;height:10px'></div>"},
    {"touching-inline-blocks-nowrap",
     u"<div id=d style='width:100px;white-space:nowrap'><span id=a style='display:inline-block;width:40px;"
     u"height:20px'></span><span id=b style='display:inline-block;width:40px;height:30px'></span><span id=c "
     u"style='display:inline-block;width:40px;height:10px'></span></div>"},
    {"touching-inline-blocks-in-a-float",
     u"<div style='width:50px'><div id=f style='float:left'><span id=a "
     u"style='display:inline-block;width:40px;"
     u"height:20px'></span><span id=b "
     u"style='display:inline-block;width:40px;height:10px'></span></div></div>"},
    // The strut of a line is its block's font and line height, whatever the sizes on the line.
    {"small-text-wraps-in-a-large-font-block", u"<div id=d style='font-size:32px;width:100px'>aa <span "
                                               u"style='font-size:16px'>bb cc dd ee ff</span></div>"},
    {"small-inline-block-text-in-a-large-font-block",
     u"<div id=d style='font-size:32px'><span id=i "
     u"style='display:inline-block;font-size:16px'>aa</span></div>"},
    {"large-font-inline-block-in-a-small-font-block",
     u"<div id=d><span id=i "
     u"style='display:inline-block;width:20px;height:10px;font-size:32px'></span></div>"},
    {"large-text-wraps-beside-small-text",
     u"<div id=d style='width:80px'>aa <span style='font-size:32px'>bb cc</span> dd</div>"},
    {"large-text-then-a-lone-inline-block",
     u"<div id=d style='width:100px'><span style='font-size:32px'>aa</span> <span id=i style='display:"
     u"inline-block;width:100px;height:10px'></span> bb</div>"},
    {"block-line-height-around-a-normal-span",
     u"<div id=d style='line-height:30px'><span style='line-height:normal'>ab</span></div>"},
    {"block-line-height-around-a-wrapping-span",
     u"<div id=d style='line-height:30px;width:50px'><span style='line-height:normal'>ab cd ef</span></div>"},
    // Images and inline-blocks among text, on the baseline or aligned to the line or the text.
    {"images-in-wrapping-text",
     u"<div id=d style='width:60px'>aa <img id=a style='width:20px;height:30px'> bb cc dd</div>"},
    {"image-with-margins-in-text",
     u"<div id=d>aa <img id=a style='width:20px;height:30px;margin:5px'> bb</div>"},
    {"image-aligned-text-top",
     u"<div id=d>aa <img id=a style='width:20px;height:30px;vertical-align:text-top'> bb</div>"},
    {"image-aligned-text-bottom",
     u"<div id=d>aa <img id=a style='width:20px;height:30px;vertical-align:text-bottom'> bb</div>"},
    {"image-taller-than-a-low-line-height",
     u"<div id=d style='line-height:10px'>aa <img id=a style='width:20px;height:20px'> bb</div>"},
    {"inline-blocks-with-and-without-text",
     u"<div id=d>aa <span id=a style='display:inline-block;width:30px;height:30px'></span><span id=b "
     u"style='display:inline-block'>bb</span> cc</div>"},
    {"inline-block-of-lines-beside-a-tall-box",
     u"<div id=d><span id=a style='display:inline-block'>aa<br>bb</span><span id=b style='display:"
     u"inline-block;width:20px;height:50px'></span></div>"},
    {"inline-block-with-edges-around-text",
     u"<div id=d><span id=a style='display:inline-block;padding:5px;border:2px solid'>aa</span> bb</div>"},
    {"inline-block-with-margins-around-text",
     u"<div id=d><span id=a style='display:inline-block;margin:6px 0 4px'>aa</span> bb</div>"},
    {"inline-block-of-blocks", u"<div id=d><span id=a style='display:inline-block'><div id=b>aa</div><div "
                               u"id=c>bb</div></span> cc</div>"},
    {"box-on-the-bottom-before-a-taller-top-box",
     u"<div id=d>aa <img id=a style='width:20px;height:40px;vertical-align:bottom'> <img id=b "
     u"style='width:20px;height:60px;vertical-align:top'></div>",
     "a box aligned to the bottom of its line is placed against the line laid out so far: a taller box "
     "later on the line does not move it down",
     u"div#d 8 8 784 60; img#a 32 8 20 40; img#b 60 8 20 60"},
    {"float-left-and-text",
     u"<div id=d style='width:200px'><div id=f style='float:left;width:50px;height:40px'></div>"
     u"aaaa bbbb cccc dddd eeee ffff</div>"},
    {"float-right-and-text",
     u"<div id=d style='width:200px'><div id=f style='float:right;width:50px;height:20px'></div>"
     u"aaaa bbbb cccc dddd eeee ffff</div>"},
    {"float-after-text-on-a-wrapped-line",
     u"<div id=d style='width:200px'>aaaa bbbb cccc dddd eeee ffff gggg<div id=f style='float:right;"
     u"width:50px;height:20px'></div></div>",
     FloatBelowItsLine, u"div#d 8 8 200 36; div#f 158 44 50 20"},
    {"float-after-spans-on-a-wrapped-line",
     u"<ul id=d style='width:200px;line-height:30px'><li style='display:inline'>aaaa bbbb</li> "
     u"<li style='display:inline'>cccc dddd eeee ffff gggg</li><li id=f style='float:right;"
     u"width:50px;height:20px'></li></ul>",
     FloatBelowItsLine, u"ul#d 8 16 240 60; li#f 198 76 50 20"},
    {"cleared-empty-block-after-a-bottom-margin",
     u"<div id=d>aa</div><div id=a><div id=b style='height:10px;margin-bottom:10px'></div><div id=c "
     u"style='clear:both'></div></div><div id=e>bb</div>",
     "an empty block with a clear keeps the margin before it inside its parent, which Chromium lets "
     "collapse through; the margin is counted once, and the box after stands where Chromium's does",
     u"div#d 8 8 784 18; div#a 8 26 784 20; div#b 8 26 784 10; div#c 8 46 784 0; div#e 8 46 784 18"},
    {"float-of-text", u"<div id=f style='float:left'>abc de</div><div id=g style='float:left'>x</div>"},
    {"inline-block-of-text", u"<div id=d>aa <span id=i style='display:inline-block'>bb cc</span> dd</div>"},
    {"float-of-text-in-narrow-room",
     u"<div style='width:60px'><div id=f style='float:left'>abc de fgh</div></div>"},
    {"table-of-text-in-a-float",
     u"<div id=f style='float:left'><table id=t><tr><td id=c>abc de</td></tr></table></div>"},
    {"text-beside-a-block-in-an-absolute-box",
     u"<div id=a style='position:absolute'>ab cd<div id=b>efg</div></div>"},
    {"centred-span", u"<div id=d style='width:200px;text-align:center'>aa <span id=s>bb</span></div>",
     LineBoxHeight, u"div#d 8 8 200 18; span#s 112 8 16 18"},
    {"right-span", u"<div id=d style='width:200px;text-align:right'>aa <span id=s>bb</span></div>",
     LineBoxHeight, u"div#d 8 8 200 18; span#s 192 8 16 18"},
    {"text-indent", u"<div id=d style='width:100px;text-indent:20px'>aaaa bbbb cccc</div>"},
    {"line-height", u"<div id=d style='line-height:30px'>aa<br>bb</div>"},
    {"span-padding-border",
     u"<div id=d>aa <span id=s style='padding:0 10px;border:2px solid'>bb</span> cc</div>", LineBoxHeight,
     u"div#d 8 8 784 18; span#s 32 6 40 22"},
    {"no-break-space", u"<div id=d style='width:40px'>aa&nbsp;bb cc</div>"},
    {"table-too-narrow-for-its-words",
     u"<table id=t style='width:10px'><tr><td id=a>abc defgh</td><td id=b>ij</td></tr></table>"},
    {"table-nowrap-cell",
     u"<table id=t style='width:10px'><tr><td id=a style='white-space:nowrap'>abc defgh</td><td id=b>ij</td>"
     u"</tr></table>"},
    {"table-text-wraps-in-its-column",
     u"<table id=t style='width:200px'><tr><td id=a>aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll</td>"
     u"<td id=b>ij</td></tr></table>"},
    // Texts 7.5 px a character: the extra width goes by their fractional widths.
    {"table-extra-width-by-fractional-text",
     u"<table id=t style='width:300px;font-size:15px'><tr><td id=a>aaa</td><td id=b>bbbbbbb</td>"
     u"<td id=c>c</td></tr></table>"},
    {"select-drop-down-low",
     u"<div id=d>aa <select id=s style='width:100px;height:14px;margin:0;padding:0;border:1px solid'>"
     u"<option>bb</select> cc</div>"},
    {"select-list-box-low",
     u"<div id=d>aa <select id=s size=3 style='width:100px;height:10px;margin:0;padding:0;border:1px solid'>"
     u"<option>bb</select> cc</div>"},
    {"select-drop-down",
     u"<div id=d>aa <select id=s style='width:100px;height:30px;margin:0;padding:0;border:2px solid'>"
     u"<option>bb</select> cc</div>"},
    {"select-drop-down-margins",
     u"<div id=d>aa <select id=s style='width:100px;height:30px;margin:5px 0 3px;padding:1px;"
     u"border:2px solid'><option>bb</select> cc</div>"},
    {"select-list-box",
     u"<div id=d>aa <select id=s size=3 style='width:100px;height:60px;margin:0;padding:0;border:2px solid'>"
     u"<option>bb</select> cc</div>"},
    {"select-list-box-margins",
     u"<div id=d>aa <select id=s size=3 style='width:100px;height:60px;margin:5px 0 3px;padding:1px;"
     u"border:2px solid'><option>bb</select> cc</div>"},
    {"line-below-the-float-that-ends-first",
     u"<div id=d style='width:200px'><div id=f style='float:left;width:150px;height:20px'></div><div id=g "
     u"style='float:right;width:40px;height:60px'></div>aaa bbb<span id=i "
     u"style='display:inline-block;width:8px;"
     u"height:8px'></span></div>"},
    {"inline-block-below-the-float-that-ends-first",
     u"<div id=d style='width:200px'><div id=f style='float:left;width:150px;height:20px'></div><div id=g "
     u"style='float:right;width:40px;height:60px'></div><span id=i style='display:inline-block;"
     u"width:30px;height:8px'></span></div>"},
    {"block-bottom-margin-then-text",
     u"<div id=d><div id=a style='height:10px;margin-bottom:20px'></div>bb</div><div id=e>cc</div>"},
    {"block-bottom-margin-then-inline-block",
     u"<div id=d><div id=a style='height:10px;margin-bottom:20px'></div><span id=i "
     u"style='display:inline-block;"
     u"width:10px;height:10px'></span></div><div id=e>cc</div>"},
    {"block-bottom-margin-then-span",
     u"<div id=d><div id=a style='height:10px;margin-bottom:20px'></div><span>bb</span></div><div "
     u"id=e>cc</div>"},
    {"paragraph-then-text", u"<div id=d><p id=a>aa</p>bb</div><div id=e>cc</div>"},
    {"only-a-br", u"<div id=d><br></div><div id=e>bb</div>"},
    // Every line but the last and but one a BR ends reaches the right edge; spaces widen alike.
    {"justify",
     u"<div id=d style='width:100px;text-align:justify'>aaa <span id=a>bb</span> c dddd eeee ff<br>"
     u"<span id=b>gg</span> hh iiiiii jj kkk <span id=c>ll</span></div>",
     LineBoxHeight, u"div#d 8 8 100 72; span#a 58 8 16 18; span#b 8 44 16 18; span#c 64 62 16 18"},
    {"vertical-align-length",
     u"<div id=d>aa <span id=i "
     u"style='display:inline-block;width:20px;height:10px;vertical-align:10px'></span>"
     u"</div>"},
    {"vertical-align-percentage",
     u"<div id=d>aa <span id=i "
     u"style='display:inline-block;width:20px;height:10px;vertical-align:-50%'></span>"
     u"</div>"},
    {"vertical-align-length-on-an-image",
     u"<div id=d>aa <img id=i style='width:20px;height:10px;vertical-align:-6px'> bb</div>"},
    {"span-below-the-float-that-ends-first",
     u"<div id=d style='width:200px'><div id=f style='float:left;width:150px;height:20px'></div><div id=g "
     u"style='float:right;width:40px;height:60px'></div><span>aaa bbb</span><span id=i "
     u"style='display:inline-block;width:8px;height:8px'></span></div>"},
    // Blocks inside in-line elements: an element this engine does not know (SECTION, NAV) or a link
    // around blocks. The blocks flow in the containing block, their margins collapse through the
    // element, and the element's box spans them.
    {"block-in-inline-alone",
     u"<div id=d><span id=s><div id=a style='height:10px;margin:5px 0'></div></span></div><div id=e "
     u"style='height:4px'></div>"},
    {"block-in-inline-between-white-space",
     u"<div id=d style='float:left;width:100%'><div id=w><x-sec id=s> <h1 id=h>T</h1> <p id=p>t</p> </x-sec>"
     u"</div></div><div id=e style='clear:both;height:4px'></div>"},
    {"block-in-nested-inlines",
     u"<div id=d><a id=a><span id=s> <div id=b style='height:10px;margin-top:7px'></div> </span></a></div>"
     u"<div id=e style='height:4px'></div>"},
    {"block-in-sibling-and-nested-inlines",
     u"<div id=d style='float:left;width:100%'><x-s id=a> <p id=p>aa</p> <x-s id=c> <p id=r>cc</p> </x-s> "
     u"</x-s> <x-s id=b> <p id=q>bb</p> </x-s></div><div id=e style='clear:both'>ee</div>"},
    {"block-in-inline-in-an-anonymous-cell",
     u"<div id=t style='display:table;width:300px'><x-s id=a> <p id=p>aa</p> </x-s></div><div id=e>ee</div>"},
    {"block-in-inline-in-a-cell",
     u"<table id=t><tr><td id=c><x-s id=a> <p id=p>aa</p> </x-s></td></tr></table><div id=e>ee</div>"},
    {"block-in-inline-after-text-outside",
     u"<div id=d>aa<span id=s><p id=p>t</p></span></div><div id=e>ee</div>"},
    {"block-in-inline-before-text-outside",
     u"<div id=d><span id=s><p id=p>t</p></span>aa</div><div id=e>ee</div>"},
    {"block-in-inline-after-text-inside", u"<div id=d><span>bb<p id=p>t</p></span></div><div id=e>ee</div>"},
    {"block-in-inline-after-an-empty-anchor",
     u"<div id=d>aa <x-s id=s><span></span><h2 id=h>t</h2></x-s> <span></span></div><div id=e>ee</div>"},
    {"block-in-inline-with-lines-between",
     u"<div id=d><span id=s><p id=p>aa</p>bb cc<p id=q>dd</p></span></div><div id=e>ee</div>"},
    {"block-in-inline-beside-a-float",
     u"<div id=d><span id=s><div id=f style='float:left;width:50px;height:30px'></div><div id=b>aa</div>"
     u"</span></div><div id=e>ee</div>"},
    {"block-in-inline-after-text",
     u"<div id=d>aa<span>bb<div id=a>cc</div>dd</span>ee</div><div id=e>ff</div>"},
    // The split element's left edges (margin, border or padding) stay on a line before its block
    // and its right edges on one after it, lines that hold nothing else.
    {"block-in-inline-with-padding",
     u"<div id=d><span style='padding:5px 20px;border:2px solid'><div id=b>bb</div></span></div>"
     u"<div id=e>ee</div>"},
    {"block-in-inline-with-a-border",
     u"<div id=d><span style='border:3px solid'><div id=b>bb</div></span></div><div id=e>ee</div>"},
    {"block-in-inline-with-margins",
     u"<div id=d><span style='margin:0 20px'><div id=b>bb</div></span></div><div id=e>ee</div>"},
    {"block-in-inline-with-padding-after-text",
     u"<div id=d><span style='padding:5px 20px'>aa<div id=b>bb</div></span></div><div id=e>ee</div>"},
    // Edges on one side only keep one line, on that side: the left ones before the block, the
    // right ones after it.
    {"block-in-inline-with-padding-left",
     u"<div id=d><span style='padding-left:20px'><div id=b>bb</div></span></div><div id=e>ee</div>"},
    {"block-in-inline-with-padding-right",
     u"<div id=d><span style='padding-right:20px'><div id=b>bb</div></span></div><div id=e>ee</div>"},
    {"block-in-inline-with-margin-left",
     u"<div id=d><span style='margin-left:20px'><div id=b>bb</div></span></div><div id=e>ee</div>"},
    {"block-in-inline-with-padding-left-before-content",
     u"<div id=d><span style='padding-left:20px;border-left:3px solid'><i id=i style='display:inline-block'>"
     u"aa</i><div id=b>bb</div></span></div><div id=e>ee</div>"},
    {"block-in-inline-with-margin-right-after-content",
     u"<div id=d style='text-align:right'><span style='margin-right:20px'><div id=b>bb</div><i id=i "
     u"style='display:inline-block'>aa</i></span></div><div id=e>ee</div>"},
    // One-sided edges beside content outside the element share its line.
    {"block-in-inline-with-padding-left-after-text",
     u"<div id=d>aa <span style='padding-left:20px'><div id=b>bb</div></span></div><div id=e>ee</div>"},
    {"block-in-inline-with-border-right-before-text",
     u"<div id=d><span style='border-right:4px solid'><div id=b>bb</div></span> cc</div><div id=e>ee</div>"},
    {"block-in-inline-with-margin-left-between-texts",
     u"<div id=d>aa <span style='margin-left:20px'><div id=b>bb</div></span> cc</div><div id=e>ee</div>"},
    {"block-in-inline-with-padding-right-after-text",
     u"<div id=d>aa <span style='padding-right:20px'><div id=b>bb</div></span></div><div id=e>ee</div>"},
    // Right to left the element starts with its right edges: they keep the line before the block.
    {"block-in-inline-rtl-with-padding-right",
     u"<div id=d style='direction:rtl'><span style='padding-right:20px'><div id=b>bb</div></span></div>"
     u"<div id=e>ee</div>"},
    {"block-in-inline-rtl-with-border-left",
     u"<div id=d style='direction:rtl'><span style='border-left:4px solid'><div id=b>bb</div></span></div>"
     u"<div id=e>ee</div>"},
    {"block-in-inline-rtl-with-margin-right-after-text",
     u"<div id=d style='direction:rtl'>aa <span style='margin-right:20px'><div id=b>bb</div></span></div>"
     u"<div id=e>ee</div>"},
    // Padding above and below only keeps no line: the block stays where it would be without it.
    {"block-in-inline-with-vertical-padding",
     u"<div id=d><span style='padding:5px 0'><div id=b>bb</div></span></div><div id=e>ee</div>"},
    // A highlighted code block as documentation generators write it: nested blocks around a PRE that
    // scrolls sideways, its lines made of many spans and an empty one first.
    {"highlighted-code",
     u"<div id=h class=highlight-python3 style='margin:16px 0'><div id=g class=highlight><pre id=p "
     u"style='margin:0;padding:5px;line-height:120%;border:1px solid;overflow:auto;overflow-y:hidden;"
     u"clear:both'><span></span><span class=k>for</span> <span class=n>fd</span> <span class=ow>in</span> "
     u"<span class=nb>range</span><span class=p>(</span><span class=n>lo</span><span class=p>):</span>\n"
     u"    <span class=k>try</span><span class=p>:</span>\n        <span class=n>os</span><span "
     u"class=o>.</span><span class=n>close</span><span class=p>(</span><span class=n>fd</span><span "
     u"class=p>)</span>\n</pre></div></div><p id=a style='margin:0'>aa</p>"},
    // Character references inside an in-line element of a page without a DOCTYPE, as manual
    // pages converted to HTML write them: the line stays where it is.
    {"loose-character-references-in-bold",
     u"loose:<div id=d><b>x &amp; y &lt;z&gt; ;;&amp;</b></div><div id=e>ee</div>"},
    {"span-across-lines", u"<div id=d style='width:60px'>aa <span id=s>bb cc dd</span></div>",
     "an in-line element over several lines keeps the box of its first line, 0 wide; Chromium gives the "
     "rectangle around all its lines",
     u"div#d 8 8 60 36; span#s 32 8 0 18"},
    // A superscript whose own font is larger than the text it holds reaches above that text: its
    // line moves down to hold it, and the block keeps its place.
    {"superscript-of-smaller-text", u"<p id=a>aa</p><p id=b>aa <sup style='font-size:13px'><span "
                                    u"style='font-size:11px'>48</span></sup> bb</p>"
                                    u"<p id=c>cc</p>"},
    {"superscript-of-smaller-text-in-a-bordered-box",
     u"<div id=a style='border:1px solid'><div id=b>aa <sup style='font-size:13px'><span "
     u"style='font-size:11px'>48</span></sup> bb</div></div><div id=c>cc</div>"},
    {"superscript-of-smaller-text-on-a-second-line",
     u"<p id=a>aa</p><p id=b>aa<br>aa <sup style='font-size:16px'><span "
     u"style='font-size:11px'>48</span></sup>"
     u" bb</p><p id=c>cc</p>"},
    // In loose mode an image or an empty inline-block first in a link or span, then text: the text
    // and the box share the line's baseline, the box moves down to it and the block stays put.
    {"loose-image-first-in-a-link-then-text",
     u"loose:<div id=d><a href=x><img id=i style='width:5px;height:5px'>lib</a></div><p id=p>aa</p>"},
    {"loose-empty-inline-block-first-in-a-span-then-text",
     u"loose:<div id=d><span><span id=s style='display:inline-block'></span>lib</span></div>"
     u"<h2 id=h style='font-size:24px'><span><a name=x style='display:inline-block;position:relative;"
     u"top:-5em'></a>lib</span></h2><p id=p>aa</p>"},
    // Alone in its line, a link around an image shorter than the link's font's ascent: the line
    // holds the link's box, and the block stays below the one before.
    {"loose-small-image-alone-in-a-link",
     u"loose:<div id=a>aa</div><div id=d><a href=x><img id=i style='width:5px;height:5px'></a></div>"
     u"<div id=e>ee</div>",
     "in loose mode a link around an image keeps its font's line box in its line's height; Chromium's "
     "loose mode leaves a box without text out of it",
     u"div#a 8 8 784 18; div#d 8 26 784 18; img#i 8 34 5 5; div#e 8 44 784 18"},
};

// "loose:" first makes a page without a DOCTYPE.
QString PageText(const TInlinePage& aPage, const QString& aFontFace) {
    QString body = QString::fromUtf16(aPage.Body);
    const bool loose = body.startsWith(u"loose:"_s);
    if (loose)
        body.remove(0, 6);
    return (loose ? QString() : u"<!DOCTYPE html>"_s) + u"<html><head><title>t</title><style>"_s + aFontFace +
           u"*{font:16px F}</style></head><body>"_s + body + u"</body></html>"_s;
}

QStringList WithId(const QStringList& aLines) {
    QStringList lines;
    for (const QString& line : aLines)
        if (line.contains(u'#'))
            lines << line;
    return lines;
}

TEST(InlineOracleTest, InlineTextAgreesWithChromium) {
    const QString fontFace = TChromiumBoxes::FakeFontFace();
    ASSERT_FALSE(fontFace.isEmpty()) << TestPath(FAKE_FONT_FILE).toStdString();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QStringList texts;
    for (const TInlinePage& page : Pages)
        texts << PageText(page, fontFace);
    QList<QStringList> chromium;
    QString error;
    ASSERT_TRUE(TChromiumBoxes::Run(texts, folder.path(), chromium, error)) << error.toStdString();
    int agreeing = 0;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const TInlinePage& page = Pages[i];
        SCOPED_TRACE(page.Name);
        TFakeFont font(true); // the font file's metrics at every size
        const TBoxDump dump(PageText(page, QString()), 800, 600, 0, true, nullptr, &font);
        const QStringList own = WithId(dump.Lines());
        const QStringList other = WithId(chromium[i]);
        if (page.Intended != nullptr) {
            EXPECT_EQ(own.join(u"; "_s), QString::fromUtf16(page.OwnBoxes)) << page.Intended;
            // The block around the in-line element still has Chromium's lines.
            EXPECT_TRUE(TChromiumBoxes::Agree(own.mid(0, 1), other.mid(0, 1)));
            continue;
        }
        const bool agree = TChromiumBoxes::Agree(own, other);
        EXPECT_TRUE(agree) << "own:      " << own.join(u"; "_s).toStdString()
                           << "\nchromium: " << other.join(u"; "_s).toStdString();
        agreeing += agree ? 1 : 0;
    }
    EXPECT_GE(agreeing, 20);
}

} // namespace
