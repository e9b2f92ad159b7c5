// The layout checked against Chromium: small pages of plain block layout are laid out by the own
// engine and by Chromium (in a process of its own), and the border boxes of HTML, BODY and every
// element with an id must agree within a pixel. A page whose result the engine gives differently
// on purpose names the reason and its own expected boxes instead.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "BoxDump.h"
#include "ChromiumBoxes.h"

using namespace Qt::StringLiterals;

namespace {

// An aggregate, so an entry that gives just a name and a body leaves the last two fields at
// nullptr and is held to Chromium's boxes. Intended is the switch: once it is set, the test
// compares the engine with OwnBoxes, so the two belong together, and a reason without boxes would
// compare the engine's lines with an empty text.
struct TOraclePage {
    // Goes into the trace of a failed expectation and nowhere else, so it can be changed freely;
    // the page is tied to its results by its place in the table.
    const char* Name;
    // Elements that should be checked need an id here, since boxes of elements without one are
    // dropped before the comparison. Single quotes or none around attribute values keep the
    // literals free of escapes.
    const char16_t* Body; // the content of BODY; "loose:" first makes a page without a DOCTYPE
    // Why the engine differs from Chromium here, and its own boxes ("; " between lines); nullptr
    // when the boxes must agree.
    const char* Intended = nullptr;
    // Compared as one exact text with no pixel of tolerance, so it lists HTML, BODY and every
    // element with an id, in document order. In "loose-first-paragraph" p#b ends at 34 + 10 = 44;
    // BODY starts at 8 and is 36 high, and the paragraph's bottom margin of 16 takes in BODY's 8,
    // so HTML is 44 + 16 = 60 high.
    const char16_t* OwnBoxes = nullptr;
};

// The test recognises this reason by its pointer, not by its words. A page without a DOCTYPE has
// to name this very constant to have its inner boxes compared with Chromium's as well; the same
// sentence typed again in an entry is not sure to count as equal.
const char* const LooseRoot = "the root and BODY take the height of their content, not the viewport's";

// Many entries turn on collapsing margins: those that meet give the largest positive one plus the
// most negative one. "siblings" has 20 and 30, so the gap is 30, and with BODY's margin of 8 the
// second box starts at 8 + 10 + 30 = 48. "through-two-empty-blocks" joins 5, 15, 15, -5 and 40 to
// 40 - 5 = 35, and "negative-chain-through-empty" joins -5, -15, 10 and 20 to 20 - 15 = 5. The
// bodies hold sized boxes and no text, so glyph widths do not enter the results.
const TOraclePage Pages[] = {
    {"siblings", u"<div id=a style='height:10px;margin-bottom:20px'></div><div id=b "
                 u"style='height:10px;margin-top:30px'></div>"},
    // The last child's bottom margin collapses through an empty block after it and through its
    // parent's bottom.
    {"last-margin-through-empty-block",
     u"<div id=o><div id=a style='height:10px;margin-bottom:20px'></div><div id=e></div></div>"
     u"<div id=b style='height:10px'></div>"},
    {"last-margins-through-empty-blocks",
     u"<div id=o style='margin-bottom:5px'><div id=a style='height:10px;margin-bottom:20px'></div>"
     u"<div id=e style='margin:25px 0'></div><div id=f></div></div><div id=b style='height:10px'></div>"},
    {"negative-and-positive", u"<div id=a style='height:10px;margin-bottom:-10px'></div><div id=b "
                              u"style='height:10px;margin-top:30px'></div>"},
    {"two-negatives", u"<div id=a style='height:10px;margin-bottom:-10px'></div><div id=b "
                      u"style='height:10px;margin-top:-20px'></div>"},
    {"through-empty-block", u"<div id=a style='height:10px;margin-bottom:20px'></div><div style='margin:25px "
                            u"0 5px'></div><div id=b style='height:10px;margin-top:10px'></div>"},
    {"through-two-empty-blocks",
     u"<div id=a style='height:10px;margin-bottom:5px'></div><div style='margin:15px 0'></div><div "
     u"style='margin:-5px 0 40px'></div><div id=b style='height:10px'></div>"},
    {"first-child-moves-parent", u"<div id=a style='height:10px'></div><div id=p><div id=c "
                                 u"style='margin-top:30px;height:10px'></div></div>"},
    {"parent-border-keeps-margin", u"<div id=a style='height:10px'></div><div id=p style='border-top:1px "
                                   u"solid'><div id=c style='margin-top:30px;height:10px'></div></div>"},
    {"parent-padding-keeps-margin",
     u"<div id=p style='padding-top:4px'><div id=c style='margin-top:30px;height:10px'></div></div>"},
    {"parent-and-child-margins",
     u"<div id=a style='height:10px;margin-bottom:5px'></div><div id=p style='margin-top:15px'><div id=c "
     u"style='margin-top:30px;height:10px'></div></div>"},
    {"parent-margin-larger",
     u"<div id=p style='margin-top:40px'><div id=c style='margin-top:10px;height:10px'></div></div>"},
    {"negative-child-margin", u"<div id=a style='height:10px'></div><div id=p style='margin-top:20px'><div "
                              u"id=c style='margin-top:-30px;height:10px'></div></div>"},
    {"last-child-bottom", u"<div id=p><div id=c style='height:10px;margin-bottom:20px'></div></div><div id=d "
                          u"style='height:5px'></div>"},
    {"fixed-height-parent",
     u"<div id=p style='height:30px'><div id=c style='height:10px;margin-bottom:50px'></div></div><div id=d "
     u"style='height:5px'></div>"},
    {"three-levels-top", u"<div id=a style='margin-top:5px'><div id=b style='margin-top:15px'><div id=c "
                         u"style='margin-top:10px;height:4px'></div></div></div>"},
    {"three-levels-bottom",
     u"<div id=a style='margin-bottom:5px'><div id=b style='margin-bottom:25px'><div id=c "
     u"style='margin-bottom:10px;height:4px'></div></div></div><div id=d style='height:1px'></div>"},
    {"empty-block-alone", u"<div id=e style='margin:10px 0 20px'></div><div id=d style='height:5px'></div>"},
    {"empty-block-with-border",
     u"<div id=e style='margin:10px 0 20px;border-top:1px solid'></div><div id=d style='height:5px'></div>"},
    {"min-height-stops-collapse", u"<div id=e style='margin:10px 0;min-height:1px'></div><div id=d "
                                  u"style='height:5px;margin-top:30px'></div>"},
    {"body-and-first-child", u"<div id=d style='margin-top:16px;height:10px'></div>"},
    {"paragraphs", u"<p id=a style='height:10px'></p><p id=b style='height:10px'></p>"},
    {"percentage-margin-and-width", u"<div id=a style='margin-top:10%;width:50%;height:10px'></div>"},
    {"max-and-min-width", u"<div id=a style='max-width:100px;height:1px'></div><div id=b "
                          u"style='width:10px;min-width:30px;height:1px'></div>"},
    {"padding-and-border",
     u"<div id=p style='padding:3px 10px;border:5px solid'><div id=c style='height:7px'></div></div>"},
    {"auto-margins-centre", u"<div id=a style='width:200px;margin:0 auto;height:1px'></div>"},
    {"auto-left-margin", u"<div id=a style='width:200px;margin-left:auto;height:1px'></div>"},
    {"too-wide-for-auto-margins", u"<div id=a style='width:900px;margin:0 auto;height:1px'></div>"},
    {"right-to-left-overflow", u"<div dir=rtl><div id=a style='width:900px;height:1px'></div></div>"},
    {"negative-side-margins", u"<div id=a style='margin:0 -20px;height:3px'></div>"},
    {"float-left-and-block",
     u"<div id=f style='float:left;width:100px;height:50px'></div><div id=b style='height:10px'></div>"},
    {"float-right", u"<div id=f style='float:right;width:100px;height:50px'></div>"},
    {"clear-both",
     u"<div id=f style='float:left;width:100px;height:50px'></div><div id=g "
     u"style='float:right;width:100px;height:70px'></div><div id=c style='clear:both;height:10px'></div>"},
    {"clear-left",
     u"<div id=f style='float:left;width:100px;height:50px'></div><div id=g "
     u"style='float:right;width:100px;height:70px'></div><div id=c style='clear:left;height:10px'></div>"},
    {"clearance-and-margin", u"<div id=f style='float:left;width:100px;height:50px'></div><div id=c "
                             u"style='clear:left;margin-top:20px;height:10px'></div>"},
    {"overflow-hidden-box", u"<div id=o style='overflow:hidden;width:300px;margin-top:12px'><div id=c "
                            u"style='margin-top:10px;height:4px'></div></div>"},
    {"float-moves-with-collapsed-margin",
     u"<div id=p><div id=f style='float:left;width:50px;height:20px'></div><div id=c "
     u"style='margin-top:30px;height:10px'></div></div>"},
    {"cleared-parent-and-child",
     u"<div id=f style='float:left;width:50px;height:40px'></div><div id=p style='clear:left'><div id=c "
     u"style='margin-top:10px;height:5px'></div></div>"},
    {"floats-side-by-side", u"<div id=f style='float:left;width:100px;height:20px'></div><div id=g "
                            u"style='float:left;width:100px;height:30px'></div><div id=h "
                            u"style='float:right;width:100px;height:10px'></div>"},
    {"cleared-empty-block", u"<div id=f style='float:left;width:50px;height:40px'></div><div id=e "
                            u"style='clear:left;margin:5px 0'></div><div id=d style='height:5px'></div>"},
    {"negative-chain-through-empty",
     u"<div id=a style='height:10px;margin-bottom:-5px'></div><div style='margin:-15px 0 10px'></div><div "
     u"id=b style='height:10px;margin-top:20px'></div>"},
    {"float-below-the-first-ending-float",
     u"<div id=l style='float:left;width:100px;height:100px'></div><div id=r "
     u"style='float:right;width:500px;height:60px'></div><div id=f "
     u"style='float:left;width:150px;height:10px'></div>"},
    {"float-below-both-floats", u"<div id=l style='float:left;width:100px;height:100px'></div><div id=r "
                                u"style='float:right;width:500px;height:60px'></div><div id=f "
                                u"style='float:left;width:750px;height:10px'></div>"},
    // Without a DOCTYPE Chromium stretches HTML and BODY to the viewport; the engine sizes them from
    // their content in every mode. The boxes inside agree.
    {"loose-first-paragraph", u"loose:<p id=a style='height:10px'></p><p id=b style='height:10px'></p>",
     LooseRoot, u"html 0 0 800 60; body 8 8 784 36; p#a 8 8 784 10; p#b 8 34 784 10"},
    {"loose-siblings",
     u"loose:<div id=a style='height:10px;margin-bottom:20px'></div><div id=b "
     u"style='height:10px;margin-top:30px'></div>",
     LooseRoot, u"html 0 0 800 66; body 8 8 784 50; div#a 8 8 784 10; div#b 8 48 784 10"},
    {"loose-single-block", u"loose:<div id=a style='height:10px'></div>", LooseRoot,
     u"html 0 0 800 26; body 8 8 784 10; div#a 8 8 784 10"},
    {"em-margins", u"<div id=a style='font-size:20px;margin:1em 0 2em;height:10px'></div><div id=b "
                   u"style='margin-top:0.5em;height:4px'></div>"},
    {"percentage-padding", u"<div id=p style='padding:5% 10%'><div id=c style='height:3px'></div></div>"},
    {"min-and-max-height", u"<div id=a style='min-height:30px'></div><div id=b "
                           u"style='height:50px;max-height:20px'></div><div id=c style='height:2px'></div>"},
    {"nested-overflow-boxes", u"<div id=o style='overflow:hidden;margin:10px'><div id=i "
                              u"style='overflow:hidden;margin:5px;padding:3px'><div id=c "
                              u"style='margin-top:7px;height:2px'></div></div></div>"},
    {"block-after-empty-first-block",
     u"<div id=p style='margin-top:10px'><div style='margin-bottom:25px'></div><div id=c "
     u"style='margin-top:5px;height:3px'></div></div>"},
    {"hidden-sibling",
     u"<div id=a style='height:10px;margin-bottom:10px'></div><div "
     u"style='display:none;height:50px'></div><div id=b style='height:10px;margin-top:5px'></div>"},
    {"absolute-between-offsets",
     u"<div id=p style='position:relative;width:300px;height:100px'><div id=a "
     u"style='position:absolute;left:10px;right:10px;top:5px;height:20px;padding:2px'></div></div>"},
    {"absolute-bottom-right",
     u"<div id=p style='position:relative;width:300px;height:100px;border:3px solid'>"
     u"<div id=a style='position:absolute;bottom:0;right:0;width:30px;height:30px'>"
     u"</div></div>"},
    {"absolute-static-position",
     u"<div id=a style='height:10px'></div><div id=s style='position:absolute;width:20px;height:20px'></div>"
     u"<div id=b style='height:10px'></div>"},
    {"absolute-percentages", u"<div id=p style='position:relative;width:400px;height:200px'><div id=a "
                             u"style='position:absolute;left:10%;top:25%;width:50%;height:10%'></div></div>"},
    {"absolute-in-the-viewport",
     u"<div id=a style='position:absolute;right:20px;bottom:30px;width:40px;height:10px'></div>"},
    {"absolute-in-an-origin",
     u"<div id=p style='position:relative;padding:10px;width:200px;height:100px'>"
     u"<div id=o style='overflow:hidden;margin:5px;height:50px'><div id=a "
     u"style='position:absolute;left:0;top:0;width:10px;height:10px'></div></div></div>"},
    {"fixed-at-the-bottom",
     u"<div id=f style='position:fixed;left:0;bottom:10px;width:50px;height:10px'></div>"
     u"<div id=b style='height:10px'></div>"},
    {"relative-offsets",
     u"<div id=a style='position:relative;left:10px;right:20px;top:3px;height:10px'>"
     u"</div><div id=b style='position:relative;right:20px;bottom:4px;height:10px'></div>"},
    {"relative-percentage-in-the-body",
     u"<div id=r style='position:relative;top:50%;height:10px'></div><div id=n style='height:10px'></div>",
     "a percentage top of a relative box resolves against the viewport's height, also where the "
     "containing block's height is automatic",
     u"html 0 0 800 36; body 8 8 784 20; div#r 8 308 784 10; div#n 8 18 784 10"},
    {"shrink-to-fit-float", u"<div id=f style='float:left;padding:2px'><div id=c "
                            u"style='width:120px;height:10px'></div></div><div id=b "
                            u"style='overflow:hidden;height:20px'></div>"},
    {"percentage-floats", u"<div id=l style='float:left;width:25%;height:10px'></div><div id=r "
                          u"style='float:right;width:50%;height:10px;padding:0 5%'></div>"},
    {"block-formatting-context-beside-a-float",
     u"<div id=f style='float:right;width:200px;height:30px'></div><div id=o "
     u"style='overflow:hidden;height:10px'></div><div id=b style='height:10px'></div>"},
    {"float-right-margin-sticks-out",
     u"<div id=a style='float:left;width:500px;height:10px'></div><div id=b "
     u"style='float:left;width:270px;margin-right:20px;height:10px'></div>",
     "a float whose right margin alone sticks out of the room beside an earlier float stays beside it",
     u"html 0 0 800 18; body 8 8 784 0; div#a 8 8 500 10; div#b 508 8 270 10"},
    {"percentage-height-in-an-automatic-height",
     u"<div id=p><div id=c style='height:50%'><div id=i style='height:10px'></div></div></div>"},
    {"percentage-height-in-the-body",
     u"<div id=c style='height:50%'><div id=i style='height:10px'></div></div>"},
    {"percentage-height-in-a-fixed-height",
     u"<div id=p style='height:100px'><div id=c style='height:50%'><div id=i "
     u"style='height:10px'></div></div></div>"},
    {"formatting-context-too-wide-beside-a-float",
     u"<div id=f style='float:left;width:300px;height:30px'></div><div id=o "
     u"style='overflow:hidden;width:600px;height:10px'></div>"},
    {"relative-percentage-left",
     u"<div id=p style='width:400px'><div id=r style='position:relative;left:10%;height:10px'></div></div>"},
    {"absolute-auto-margins-centre",
     u"<div id=p style='position:relative;width:300px;height:100px'><div id=a "
     u"style='position:absolute;left:0;"
     u"right:0;top:0;bottom:0;width:100px;height:20px;margin:auto'></div></div>"},
    {"absolute-auto-left-margin", u"<div id=p style='position:relative;width:300px;height:100px'><div id=a "
                                  u"style='position:absolute;left:0;"
                                  u"right:0;width:100px;height:20px;margin-left:auto'></div></div>"},
    {"overflow-content-that-fits",
     u"<div id=o style='overflow:auto;width:200px;height:50px'><div id=c style='height:10px'></div></div>"},
    // The sidebar of the classic documentation theme: a full-width float holds the body beside a
    // margin, and a second float pulled back by a negative margin sits in that margin.
    {"sidebar-float-with-negative-margin",
     u"<div id=d><div id=w style='float:left;width:100%'><div id=b style='margin-left:230px;height:40px'>"
     u"</div></div><div id=s style='float:left;width:230px;margin-left:-100%;height:20px'></div>"
     u"<div id=c style='clear:both'></div></div><div id=f style='height:10px'></div>"},
    // A sticky box stands in flow; below its "top" from the viewport's top it moves down as far as
    // its containing block's content lets it, with what it holds.
    {"sticky-in-flow", u"<div id=c style='height:100px'><div id=s style='position:sticky;top:0;height:20px'>"
                       u"<div id=a style='position:absolute;left:5px;top:3px;width:10px;height:10px'></div>"
                       u"</div></div><div id=d style='height:10px'></div>"},
    {"sticky-below-its-top", u"<div id=c style='height:100px'><div id=s style='position:sticky;top:50px;"
                             u"height:20px'><div id=a style='height:5px'></div></div></div>"},
    {"sticky-held-by-its-block", u"<div id=c style='height:100px'><div id=s style='position:sticky;"
                                 u"top:200px;height:20px;margin-bottom:4px'></div></div>"
                                 u"<div id=d style='height:10px'></div>"},
    {"negative-margin-float-at-the-right",
     u"<div id=w style='float:right;width:100%;height:30px'></div>"
     u"<div id=s style='float:right;width:100px;margin-right:-100%;height:20px'></div>"
     u"<div id=c style='clear:both;height:5px'></div>"},
    // Negations pick the boxes their rules size, with the weight of their arguments.
    {"negations",
     u"<style>div:not(.x) { height: 10px } div:not(.x, #b) { width: 50px } .y:not(#z) { width: 70px }"
     u" ul > li:not(:first-child) { margin-left: 20px } div.y { width: 60px }</style>"
     u"<div id=a class=x></div><div id=b></div><div id=c class=y></div><div id=d></div>"
     u"<ul style='margin:0'><li id=e style='height:5px'></li><li id=f style='height:5px'></li></ul>"},
    // A block of auto width with auto side margins fills its room; a maximum width that stops it
    // leaves the margins the rest, shared, and its content starts inside them.
    {"auto-margins-auto-width",
     u"<div id=o style='margin:0 auto;padding:0 40px 0 30px;max-width:720px'><div id=i style='height:10px'>"
     u"</div></div><div id=p style='margin:0 auto;padding:0 40px 0 30px;max-width:300px'><div id=j "
     u"style='height:10px'></div></div><div id=q style='margin-left:auto;padding-left:10px;max-width:300px'>"
     u"<div id=k style='height:10px'></div></div>"},
    // One selector of a list that no browser knows drops the whole rule; known ones keep it.
    {"invalid-selector-drops-its-list",
     u"<style>#a, p::-moz-selection { height: 10px } #b, p:-ms-input-placeholder { height: 20px }"
     u" #c, li:nth-child(3), ::-webkit-scrollbar { height: 30px }</style>"
     u"<div id=a></div><div id=b></div><div id=c></div>"},
};

// Both engines must see the same page, so both get their text from here: the test calls this once
// for the probe's list and once more for the own engine's dump. The result depends on nothing but
// the entry, which makes the two calls give equal texts.
QString PageText(const TOraclePage& aPage) {
    // fromUtf16 reads up to the terminating zero and copies, so the prefix can be cut off below
    // without touching the constant table.
    QString body = QString::fromUtf16(aPage.Body);
    // Looked for at the very start alone; the same letters further on in a body would stay as
    // content.
    const bool loose = body.startsWith(u"loose:"_s);
    // The 6 characters are the length of "loose:". Left in, they would become text at the top of
    // BODY, and the line holding them would push the boxes down.
    if (loose)
        body.remove(0, 6);
    // The missing DOCTYPE is what puts an HTML parser into quirks mode, so nothing else has to be
    // told about a loose page. The parentheses matter: + binds tighter than ?:, and without them a
    // loose page would come out as an empty string instead of a page without its first tag.
    return (loose ? QString() : u"<!DOCTYPE html>"_s) + u"<html><head><title>t</title></head><body>"_s +
           body + u"</body></html>"_s;
}

// The lines of HTML, BODY and the elements with an id.
QStringList Compared(const QStringList& aLines) {
    // The order of the input is kept, since Agree expects the same elements in the same order and
    // the test cuts HTML and BODY off by position.
    QStringList lines;
    // The probe prints every element, HEAD, TITLE and STYLE among them, and those are dropped
    // here. The space after "html" and "body" ends the tag name; an element with an id is caught
    // by its '#', as in "div#a 8 8 784 10". The test on '#' suits box lines, while a line of page
    // text could hold one too, so the tests leave aTextLines at None.
    for (const QString& line : aLines)
        if (line.startsWith(u"html "_s) || line.startsWith(u"body "_s) || line.contains(u'#'))
            lines << line;
    // Both sides pass through this same filter, so an element that one engine lists and the other
    // lacks still shows up as a difference when it has an id.
    return lines;
}

// All pages go to Chromium in one run, and the own engine then lays them out one at a time in the
// loop. A page that differs is reported and the loop goes on, so one run shows every page that
// disagrees.
TEST(ChromiumOracleTest, BlockLayoutAgreesWithChromium) {
    // Has to outlive the call of Run, which writes the pages into it. The folder and the pages are
    // removed when the test returns.
    QTemporaryDir folder;
    // Ends the test here when no folder could be made, before the probe is started for pages that
    // have nowhere to go.
    ASSERT_TRUE(folder.isValid());
    QStringList texts;
    // Filled in the order of the table; the loop below relies on index i meaning the same page in
    // Pages, texts and chromium.
    for (const TOraclePage& page : Pages)
        texts << PageText(page);
    QList<QStringList> chromium;
    QString error;
    // An ASSERT, because after a failed run chromium need not hold a list for each page and the
    // loop would index past its end. The view width is left at its default of 800, which the
    // widths in OwnBoxes are written for: 800 less two margins of 8 gives the 784 of BODY.
    ASSERT_TRUE(TChromiumBoxes::Run(texts, folder.path(), chromium, error)) << error.toStdString();
    // Counts the pages that are held to Chromium's boxes and match them; those with a reason of
    // their own stay out.
    int agreeing = 0;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const TOraclePage& page = Pages[i];
        // Lasts for one turn of the loop and adds the page's name to each failure reported in it.
        SCOPED_TRACE(page.Name);
        const TBoxDump dump(PageText(page));
        const QStringList own = Compared(dump.Lines());
        const QStringList other = Compared(chromium[i]);
        // A page with a reason is checked against its written boxes first, so a change in the
        // engine's deliberate result is noticed even though Chromium is no measure for it.
        if (page.Intended != nullptr) {
            // In "float-right-margin-sticks-out", for example, 500 + 270 = 770 fits into BODY's
            // 784 while the margin of 20 brings it to 790; the written boxes pin the second float
            // at 8 + 500 = 508, on the same line.
            EXPECT_EQ(own.join(u"; "_s), QString::fromUtf16(page.OwnBoxes)) << page.Intended;
            // The loose root differs in HTML and BODY alone.
            if (page.Intended == LooseRoot) {
                // mid(2) drops the first two lines, HTML and BODY, which come first in document
                // order. For "loose-first-paragraph" that leaves p#a and p#b to agree within a
                // pixel, on top of the exact check above.
                EXPECT_TRUE(TChromiumBoxes::Agree(own.mid(2), other.mid(2)));
            }
            // Skips the full comparison, which such a page is expected to miss, and the count
            // after it.
            continue;
        }
        // Both lists are printed whole, since a shifted box usually moves those after it and the
        // first line that differs shows where it began.
        EXPECT_TRUE(TChromiumBoxes::Agree(own, other)) << "own:      " << own.join(u"; "_s).toStdString()
                                                       << "\nchromium: " << other.join(u"; "_s).toStdString();
        // Agree is asked again because EXPECT_TRUE hands back no result to count.
        agreeing += TChromiumBoxes::Agree(own, other) ? 1 : 0;
    }
    // A floor under the comparison itself: if so many pages were given a reason of their own, or
    // taken out, that fewer than 30 still matched Chromium, the test would fail although each
    // remaining page passed.
    EXPECT_GE(agreeing, 30);
}

// Boxes that scroll sideways as documentation generators make their code blocks (overflow-x auto,
// overflow-y hidden): the horizontal bar a line too wide for the box brings stands below its
// lines, the box's auto height growing by it, and a box whose lines fit or whose height is given
// keeps its height. Both engines' bars are 15 px.
TEST(ChromiumOracleTest, ABoxThatScrollsSidewaysHoldsItsBarBelowItsLines) {
    // Must equal the thickness in the style rule of the pages below: this one reaches the own
    // engine through TBoxDump, that one Chromium. If one changed alone, the first page's boxes
    // would differ by the gap between them.
    constexpr float BarSize = 15;
    // The box #a after each scrolling box shows its height a second time, as a position. In the
    // first page 20 of content, 15 of bar, 10 of padding and 2 of border make 47, so #a starts at
    // 8 + 47 = 55. In the second the content fits and #a starts at 8 + 20 = 28. In the third the
    // given height of 40 holds the bar as well, and #a starts at 48.
    const char16_t* const bodies[] = {
        u"<div id=p style='overflow:auto;overflow-y:hidden;width:100px;padding:5px;border:1px solid'><div "
        u"id=w style='width:300px;height:20px'></div></div><div id=a style='height:10px'></div>",
        u"<div id=p style='overflow:auto;overflow-y:hidden;width:100px'><div id=w "
        u"style='width:50px;height:20px'></div></div><div id=a style='height:10px'></div>",
        u"<div id=p style='overflow:auto;overflow-y:hidden;width:100px;height:40px'><div id=w "
        u"style='width:300px;height:20px'></div></div><div id=a style='height:10px'></div>",
    };
    QStringList texts;
    // The rule in HEAD gives Chromium's bars a fixed size in place of the platform's own; its
    // height is the part that counts here, being the thickness of a horizontal bar. The DOCTYPE
    // keeps the pages in standards mode, and the adjacent literals are joined into one before the
    // _s applies.
    for (const char16_t* body : bodies)
        texts << u"<!DOCTYPE html><html><head><style>::-webkit-scrollbar{width:15px;height:15px}</style>"
                 u"</head><body>"_s +
                     QString::fromUtf16(body) + u"</body></html>"_s;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QList<QStringList> chromium;
    QString error;
    // As in the test above, a failed run ends the test before chromium is indexed.
    ASSERT_TRUE(TChromiumBoxes::Run(texts, folder.path(), chromium, error)) << error.toStdString();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // These pages have no names, so the trace shows the index into bodies.
        SCOPED_TRACE(i);
        // The view size is spelled out to reach the bar's parameter after it, and it has to match
        // the probe's view, 800 wide by Run's default and 600 high.
        const TBoxDump dump(texts[i], 800, 600, BarSize);
        const QStringList own = Compared(dump.Lines());
        // The wide box #w is compared too: a bounding rectangle is not cut by the box that scrolls
        // it, so it stays 300 wide inside a box of 100.
        const QStringList other = Compared(chromium[i]);
        // No page here has a reason to differ, so each of them must agree with Chromium, HTML and
        // BODY included; their heights take in the bar as well.
        EXPECT_TRUE(TChromiumBoxes::Agree(own, other)) << "own:      " << own.join(u"; "_s).toStdString()
                                                       << "\nchromium: " << other.join(u"; "_s).toStdString();
    }
}

} // namespace
