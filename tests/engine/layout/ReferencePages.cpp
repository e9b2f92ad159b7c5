#include "ReferencePages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "ChromiumBoxes.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace ReferencePages {

namespace {

const TPage PageList[] = {
    // Chromium, told the engine's line breaks, whole-pixel font sizes and text field sizes, still
    // differs on most Python pages where the top bar's links take two lines: the engine puts the
    // search box, a right float after them, below the second line rather than beside it, so the
    // flexible body beside the float is narrower. The sidebar's height of 100vh is a unit the
    // engine does not read, so a long sidebar gets no scroll bar of its own.
    {"python3/html/library/shelve.html", 1200, 92, 92, false, 97},
    {"python3/html/library/curses.ascii.html", 1200, 0, 0, false, 94},
    {"python3/html/library/webbrowser.html", 1200, 14, 14, false, 87},
    {"python3/html/library/binascii.html", 1200, 20, 20, false, 94},
    {"python3/html/library/graphlib.html", 1200, 21, 21, false, 94},
    {"python3/html/library/reprlib.html", 1200, 67, 67, false, 97},
    {"python3/html/library/asyncio-queue.html", 1200, 26, 26, false, 94},
    {"python3/html/library/msvcrt.html", 1200, 0, 0, false, 90},
    {"python3/html/library/xml.sax.html", 1200, 24, 24, false, 92},
    {"python3/html/library/_thread.html", 1200, 93, 93, false, 97},
    {"git-doc/git-mv.html", 800, 97, 97, false, 61},
    {"git-doc/git-mktag.html", 800, 97, 97, false, 68},
    {"git-doc/git-verify-pack.html", 800, 97, 97, false, 80},
    {"git-doc/git-mailsplit.html", 800, 97, 97, false, 80},
    {"git-doc/git-http-fetch.html", 800, 97, 97, false, 80},
    {"git-doc/gitnamespaces.html", 800, 97, 97, false, 84},
    {"git-doc/git-credential-store.html", 800, 97, 97, false, 89},
    {"git-doc/git-merge-file.html", 800, 97, 97, false, 47},
    {"sqlite3/datatype3.html", 800, 97, 97, false, 97},
    {"sqlite3/whentouse.html", 800, 97, 97, false, 97},
    {"sqlite3/quickstart.html", 800, 97, 97, false, 97},
    {"debian-reference-en/docs/apa.en.html", 800, 97, 97, false, 79},
    // The chapters' tables of contents nest definition lists, which the engine's user-agent rules
    // give no margins inside a list (Chromium, told the same rule, agrees there). Their lines are
    // 1.2 times the font high, 19.2 px, which Chromium keeps in 1/64 px, 19.1875: a box far down
    // the page stands more than 2 px lower than Chromium's.
    {"debian-reference-en/docs/ch03.en.html", 800, 38, 38, false, 87},
    {"debian-reference-en/docs/ch04.en.html", 800, 28, 28, false, 87},
    // A page in loose mode whose heading, the body's first element, follows a line of text: the
    // engine's loose-mode rule drops its top margin (Chromium, told the same rule, agrees). Its
    // boxes drift from Chromium's far down the page, as on the chapters above; Chromium also keeps
    // bold text widths in 1/64 px, a little wider, so a word that just fits the engine's line
    // starts Chromium's next one.
    {"bash-doc/bash.html", 800, 7, 7, true, 97},
    {"sqlite3/about.html", 800, 97, 97, false, 97},
    {"sqlite3/lockingv3.html", 800, 97, 97, false, 97},
    {"sqlite3/faq.html", 800, 97, 97, false, 97},
    // As on the chapters above, far down the page. A line of the last chapter that begins with a
    // footnote's superscript keeps its height where Chromium's grows: the engine moves a raised
    // box at a line's start down to the line's top.
    {"debian-reference-en/docs/pr01.en.html", 800, 57, 57, false, 97},
    {"debian-reference-en/docs/ch10.en.html", 800, 35, 35, false, 87},
    // Picked by a rule, not by their shares: the bzip2 manual's one page, every page of the
    // libtasn1 reference, and the first four pages by name of the GNU diff manual that are no
    // redirections to an anchor of another page.
    // The bzip2 manual's lines are 126 % of a 12.8 px font high, its code 120 % of that size:
    // the engine shares a line height's leading between the halves in whole pixels (the upper
    // half truncated), so a line holding code grows by a pixel where Chromium's does not, and
    // the boxes below stand lower step by step, besides the drift from Chromium's 1/64 px steps.
    {"bzip2/manual.html", 800, 0, 0, true, 93},
    // Each libtasn1 page starts with a table of links around 16 px icons: in loose mode the engine
    // counts a link's own line box (its font's ascent and descent around the icon's baseline) in
    // the cell's height, 21 px where Chromium's loose mode leaves a box without text out of the
    // line's height and keeps the icon's 16; every box below stands 5 px lower. The index page has
    // no such table. In the reference page's parameter tables a column that only a COL element
    // makes (its cells are hidden) is no column of the engine's automatic table layout, where
    // Chromium keeps its 200 px: the engine's two shown columns share that width too, and their
    // lines break elsewhere.
    {"libtasn1-doc/reference/api-index-1-6.html", 800, 0, 0, true, 97},
    {"libtasn1-doc/reference/api-index-2-0.html", 800, 0, 0, true, 97},
    {"libtasn1-doc/reference/api-index-full.html", 800, 0, 0, true, 97},
    {"libtasn1-doc/reference/ch01.html", 800, 0, 0, true, 97},
    {"libtasn1-doc/reference/deprecated-api-index.html", 800, 0, 0, true, 97},
    {"libtasn1-doc/reference/index.html", 800, 97, 97, true, 97},
    {"libtasn1-doc/reference/libtasn1-libtasn1.html", 800, 0, 0, true, 97},
    {"diffutils/Adjusting-Output.html", 800, 97, 97, false, 97},
    {"diffutils/Comparing-Directories.html", 800, 97, 97, false, 89},
    {"diffutils/Comparing-Three-Files.html", 800, 97, 97, false, 92},
    {"diffutils/Comparison.html", 800, 97, 97, false, 97},
    // Pages of other generators, picked by a rule: vim's help pages made HTML by its own script
    // (preformatted text, tabbed columns, links in it) of 8 to 40 kB, the first seven by name; the
    // first seven of PostgreSQL's DocBook manual's programs of at most 30 kB; the seven smallest
    // pages of FFmpeg's texinfo manual with its Bootstrap sheet, past the short library stubs.
    // The Arabic page's preformatted block is a line shorter than Chromium's: its lines of Arabic
    // letters, which the fake font lacks, grow in Chromium to the fallback font's height, where
    // the engine keeps the element's font's. Bootstrap sizes every box by its border box
    // (box-sizing: border-box), a property the engine does not read: FFmpeg's centred column is
    // its padding wider than Chromium's, and every box in it is off.
    {"vim/html/arabic.html", 800, 47, 47, true, 90},
    {"vim/html/debug.html", 800, 97, 97, true, 91},
    {"vim/html/debugger.html", 800, 97, 97, true, 97},
    {"vim/html/develop.html", 800, 97, 97, true, 85},
    {"vim/html/diff.html", 800, 97, 97, true, 97},
    {"vim/html/ft_ada.html", 800, 97, 97, true, 87},
    {"vim/html/ft_rust.html", 800, 97, 97, true, 97},
    {"postgresql-doc-15/html/app-clusterdb.html", 800, 97, 97, false, 97},
    {"postgresql-doc-15/html/app-createdb.html", 800, 97, 97, false, 97},
    {"postgresql-doc-15/html/app-createuser.html", 800, 97, 97, false, 97},
    {"postgresql-doc-15/html/app-dropdb.html", 800, 97, 97, false, 97},
    {"postgresql-doc-15/html/app-dropuser.html", 800, 97, 97, false, 97},
    {"postgresql-doc-15/html/app-ecpg.html", 800, 97, 97, false, 91},
    {"postgresql-doc-15/html/app-initdb.html", 800, 97, 97, false, 92},
    {"ffmpeg/manual/ffmpeg-scaler.html", 800, 0, 0, false, 91},
    {"ffmpeg/manual/nut.html", 800, 0, 0, false, 91},
    {"ffmpeg/manual/ffmpeg-resampler.html", 800, 0, 0, false, 97},
    {"ffmpeg/manual/fate.html", 800, 0, 0, false, 92},
    {"ffmpeg/manual/platform.html", 800, 0, 0, false, 97},
    {"ffmpeg/manual/git-howto.html", 800, 0, 0, false, 97},
    {"ffmpeg/manual/mailing-list-faq.html", 800, 0, 0, false, 97},
    // Sphinx in the Read the Docs theme, its sidebar a list of links: four chapters of aiosmtpd's
    // manual (its introduction, concepts, SMTP class and command line). Its own sheet underlines
    // every link in the later shorthand, "underline dotted". The theme sizes its boxes by their
    // border boxes (box-sizing), which the engine does not read, so most boxes are off.
    {"python3-aiosmtpd/html/intro.html", 1200, 20, 18, false, 87},
    {"python3-aiosmtpd/html/concepts.html", 1200, 10, 9, false, 97},
    {"python3-aiosmtpd/html/smtp.html", 1200, 2, 2, false, 93},
    {"python3-aiosmtpd/html/cli.html", 800, 28, 25, false, 97},
};

const QSet<QString>& BlockTags() {
    static const QSet<QString> tags {u"address"_s, u"blockquote"_s, u"body"_s,     u"dd"_s,   u"div"_s,
                                     u"dl"_s,      u"dt"_s,         u"fieldset"_s, u"form"_s, u"h1"_s,
                                     u"h2"_s,      u"h3"_s,         u"h4"_s,       u"h5"_s,   u"h6"_s,
                                     u"hr"_s,      u"li"_s,         u"ol"_s,       u"p"_s,    u"pre"_s,
                                     u"table"_s,   u"ul"_s,         u"section"_s,  u"nav"_s,  u"center"_s};
    return tags;
}

QString ReadText(const QString& aPath) {
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A sheet with its imports put in place, a few levels deep.
QString SheetText(const QString& aPath, int aDepth = 0) {
    QString css = ReadText(aPath);
    static const QRegularExpression import(uR"(@import\s+(?:url\()?["']?([^"')\s;]+)["']?\)?[^;]*;)"_s);
    for (QRegularExpressionMatch m = import.match(css); m.hasMatch(); m = import.match(css)) {
        const QString inner =
            aDepth < 4 ? SheetText(QFileInfo(aPath).dir().filePath(m.captured(1)), aDepth + 1) : QString();
        css.replace(m.capturedStart(), m.capturedLength(), inner);
    }
    return css;
}

// The page's images put in as data addresses, so that both engines show them without reading files.
QString WithImagesInline(QString aHtml, const QDir& aFolder) {
    static const QRegularExpression image(uR"((<img\b[^>]*\bsrc\s*=\s*)["']([^"'?#:]+)["'])"_s,
                                          QRegularExpression::CaseInsensitiveOption);
    for (qsizetype from = 0;;) {
        const QRegularExpressionMatch m = image.match(aHtml, from);
        if (!m.hasMatch())
            break;
        QFile file(aFolder.filePath(m.captured(2)));
        QString address = m.captured(2);
        if (file.open(QIODevice::ReadOnly)) {
            const QString type =
                address.endsWith(u".svg"_s, Qt::CaseInsensitive) ? u"image/svg+xml"_s : u"image/png"_s;
            address = u"data:"_s + type + u";base64,"_s + QString::fromLatin1(file.readAll().toBase64());
        }
        const QString replacement = m.captured(1) + u'"' + address + u'"';
        aHtml.replace(m.capturedStart(), m.capturedLength(), replacement);
        from = m.capturedStart() + replacement.size();
    }
    return aHtml;
}

// The page made self-contained and numbered; empty when it cannot be read.
QString PreparedPageText(const QString& aPath, const QString& aFontFace, const QString& aFontFamily) {
    QString html = ReadText(aPath);
    if (html.isEmpty())
        return {};
    static const QRegularExpression script(u"<script\\b.*?</script>"_s,
                                           QRegularExpression::DotMatchesEverythingOption |
                                               QRegularExpression::CaseInsensitiveOption);
    html.remove(script);
    static const QRegularExpression link(u"<link\\b[^>]*>"_s, QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression href(u"href\\s*=\\s*[\"']([^\"'?#]+)"_s);
    for (qsizetype from = 0;;) {
        const QRegularExpressionMatch m = link.match(html, from);
        if (!m.hasMatch())
            break;
        const QString tag = m.captured();
        const QRegularExpressionMatch target = href.match(tag);
        QString replacement;
        if (tag.contains(u"stylesheet"_s, Qt::CaseInsensitive) && target.hasMatch())
            replacement =
                u"<style>"_s + SheetText(QFileInfo(aPath).dir().filePath(target.captured(1))) + u"</style>"_s;
        html.replace(m.capturedStart(), m.capturedLength(), replacement);
        from = m.capturedStart() + replacement.size();
    }
    html = WithImagesInline(html, QFileInfo(aPath).dir());
    if (!aFontFamily.isEmpty()) {
        const QString face =
            u"<style>"_s + aFontFace + u"*{font-family:"_s + aFontFamily + u" !important}</style>"_s;
        const qsizetype headEnd = html.indexOf(u"</head>"_s, 0, Qt::CaseInsensitive);
        html.insert(headEnd >= 0 ? headEnd : 0, face);
    }

    static const QRegularExpression body(u"<body\\b"_s, QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch start = body.match(html);
    if (!start.hasMatch())
        return {};
    static const QRegularExpression tag(uR"(<([A-Za-z][A-Za-z0-9]*)((?:[^>"']|"[^"]*"|'[^']*')*)>)"_s);
    static const QRegularExpression id(uR"(\sid\s*=\s*("[^"]*"|'[^']*'|[^\s>]+))"_s,
                                       QRegularExpression::CaseInsensitiveOption);
    QString out = html.left(start.capturedStart());
    qsizetype at = start.capturedStart();
    int number = 0;
    for (QRegularExpressionMatch m = tag.match(html, at); m.hasMatch(); m = tag.match(html, at)) {
        out += html.mid(at, m.capturedStart() - at);
        QString attributes = m.captured(2);
        attributes.remove(id);
        const bool selfClosing = attributes.endsWith(u'/');
        if (selfClosing)
            attributes.chop(1);
        out += u'<' + m.captured(1) + attributes + u" id=\"n"_s + QString::number(number++) + u'"' +
               (selfClosing ? u"/>"_s : u">"_s);
        at = m.capturedEnd();
    }
    return out + html.mid(at);
}

// The engine's user-agent rules that give another result than Chromium's sheet on purpose, for
// Chromium. A list or definition list inside a list or definition list has no margins above and
// below; in loose mode a paragraph, quotation, heading, list or preformatted block that is the
// first element child of the body or of a cell has no top margin (even after a line of text,
// where Chromium keeps it), and a paragraph that is a cell's last element child no bottom margin.
// A text field has 1 px of padding on each side and, unless a sheet sizes it, a content width
// of its size in characters times the engine's character width of its font plus 2 px, where
// Chromium measures with its own whole-pixel character widths and pads 2 px at the sides (the engine widens a
// field by its edges in loose mode only: none of the loose pages has one). Chromium puts the head's elements
// of a page with text before its DOCTYPE into the body: they do not count there. Without weight and ahead of
// the page's sheets, every rule of the page still wins over them.
//
// The engine's text rules, told to Chromium by a script that runs before the page is first laid
// out. A line breaks only at spaces (and around CJK characters), where Chromium also breaks after
// a hyphen-minus: each one in the body's text becomes a non-breaking hyphen, as wide in the fake
// font. Text is drawn in the computed font size rounded to whole pixels, and "smaller" and
// "larger" step along the engine's ladder (9, 10, 13, 16, 18, 24, 32, 48) where Chromium divides
// or multiplies by 1.2: an element whose "smaller" or "larger" won (its size is its parent's / or
// x 1.2, and it has that value of its own, by a rule of the page or by its tag) gets the engine's
// step of its parent's size, and every element a font-size-adjust that draws its text at its size
// rounded (by the x-height's share of the size the caller's aspect answers: half in the fake font)
// while its em stays the fractional size the engine's lengths and line heights use too (a little
// above the whole size, so that Chromium's rounding of the font's ascent and descent does not fall
// below it). In-line generated text (a "::before" or "::after" of a quoted string) becomes a span
// of its own, so that Chromium's lines hold it where the engine draws it as a run. Where asked, a float that
// follows in-line content of its line and ends its block's flow starts below that line, as the engine places
// a float below the line before it (Chromium puts it beside that line's text when it fits): a line break
// before it does the same in Chromium. The script leaves the tree as soon as it has run.
const char16_t OwnTextRules[] = uR"(
document.currentScript.remove();
const characterWidth = %1;
const aspect = %2;
const floatsBelowText = %3;
document.addEventListener('DOMContentLoaded', () => {
  const generated = [];
  for (const e of document.querySelectorAll('body, body *'))
    for (const which of ['::before', '::after']) {
      const s = getComputedStyle(e, which);
      if (s.display !== 'inline' || s.position !== 'static' || !/^"([^"\\]|\\.)*"$/.test(s.content))
        continue;
      let text = '';
      try { text = JSON.parse(s.content); } catch (error) { continue; }
      if (text.trim())
        generated.push([e, which, text, s]);
    }
  for (const [e, which, text, s] of generated) {
    const span = document.createElement('span');
    span.textContent = text;
    for (const p of ['fontFamily', 'fontSize', 'fontWeight', 'fontStyle', 'color', 'whiteSpace',
                     'textDecoration'])
      span.style[p] = s[p];
    e.classList.add('own-generated' + which.slice(2));
    which === '::before' ? e.prepend(span) : e.append(span);
  }
  if (generated.length) {
    const rule = document.createElement('style');
    rule.textContent = '.own-generatedbefore::before,.own-generatedafter::after{content:none!important}';
    document.head.append(rule);
  }
  const texts = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT, {acceptNode: t =>
    /^(STYLE|SCRIPT)$/.test(t.parentNode.nodeName) ? NodeFilter.FILTER_REJECT : NodeFilter.FILTER_ACCEPT});
  for (let t; (t = texts.nextNode());)
    if (t.data.includes('-'))
      t.data = t.data.replaceAll('-', '\u2011');

  const up = a => a < 10 ? a + 1 : a < 13 ? a + 3 : a < 16 ? (2 * a + 22) / 3 : a < 18 ? 3 * a - 30 :
                  a < 24 ? a * 4 / 3 : a < 32 ? 2 * a - 16 : a * 1.5;
  const down = a => a < 10 ? a - 1 : a < 13 ? (a + 17) / 3 : a < 16 ? a - 3 : a < 18 ? 1.5 * a - 11 :
                    a < 24 ? a / 3 + 10 : a < 32 ? a * 0.75 : a < 48 ? a / 2 + 8 : a * 2 / 3;
  const stepRules = [];
  const collect = rules => {
    for (const r of rules)
      if (r.style && /^(smaller|larger)$/.test(r.style.fontSize))
        stepRules.push([r.selectorText, r.style.fontSize]);
      else if (r.cssRules && (!r.media || matchMedia(r.media.mediaText).matches))
        collect(r.cssRules);
  };
  for (const sheet of document.styleSheets)
    collect(sheet.cssRules);
  const byTag = {small: 'smaller', sub: 'smaller', sup: 'smaller', big: 'larger'};
  const matches = (e, selector) => { try { return e.matches(selector); } catch (error) { return false; } };
  const size = e => parseFloat(getComputedStyle(e).fontSize);
  const all = [...document.querySelectorAll('body, body *')];
  const stepped = [];
  for (const e of all) {
    const ratio = size(e) / size(e.parentElement);
    const kind = Math.abs(ratio * 1.2 - 1) < 1e-4 ? 'smaller' : Math.abs(ratio / 1.2 - 1) < 1e-4 ? 'larger' : '';
    if (kind && (e.style.fontSize === kind || byTag[e.localName] === kind ||
                 stepRules.some(([selector, k]) => k === kind && matches(e, selector))))
      stepped.push([e, kind]);
  }
  for (const [e, kind] of stepped) {
    const parent = size(e.parentElement);
    e.style.setProperty('font-size', (kind === 'smaller' ? down(parent) : up(parent)) + 'px', 'important');
  }
  const sizes = all.map(size);
  all.forEach((e, i) => {
    const drawn = Math.max(1, Math.round(sizes[i]));
    const adjust = aspect(e, sizes[i]) * (drawn + 1e-4) / sizes[i];
    e.style.setProperty('font-size-adjust', String(adjust), 'important');
    if (e.localName === 'input')
      e.style.setProperty('--own-width', e.size * characterWidth(drawn, e) + 2 + 'px');
  });
  if (!floatsBelowText)
    return;
  const inFlow = n => {
    if (n.nodeType === Node.TEXT_NODE)
      return /\S/.test(n.data);
    if (n.nodeType !== Node.ELEMENT_NODE)
      return false;
    const s = getComputedStyle(n);
    return s.display !== 'none' && s.cssFloat === 'none' && !/^(absolute|fixed)$/.test(s.position);
  };
  const previous = n => { do n = n.previousSibling; while (n && !inFlow(n)); return n; };
  for (const e of all) {
    const s = getComputedStyle(e);
    if (s.cssFloat === 'none' || /^(absolute|fixed)$/.test(s.position))
      continue;
    let after = false;
    for (let n = e.nextSibling; n && !after; n = n.nextSibling)
      after = inFlow(n);
    const before = previous(e);
    const blockBefore = before && before.nodeType === Node.ELEMENT_NODE &&
                        (before.localName === 'br' || !getComputedStyle(before).display.startsWith('inline'));
    if (after || !before || blockBefore)
      continue;
    e.before(document.createElement('br'));
  }
});
)";

QString WithOwnRules(QString aHtml, bool aLoose, const QString& aCharacterWidth,
                     const QString& aAspect = u"() => 0.5"_s, bool aFloatsBelowText = false) {
    // Chromium's own loose-mode rule drops these margins also deeper down at the top of the body
    // or a cell, and at a cell's bottom, but only while they are its sheet's: the same margins
    // declared by a sheet of the page keep them where the engine keeps them.
    QString rules = aLoose ? u":where(p,blockquote,ul,ol,dir,menu,dl,listing,plaintext,pre,xmp)"
                             u"{margin-top:1em;margin-bottom:1em}:where(h1){margin-top:.67em;"
                             u"margin-bottom:.67em}:where(h2){margin-top:.83em;margin-bottom:.83em}"
                             u":where(h3){margin-top:1em;margin-bottom:1em}:where(h4){margin-top:1.33em;"
                             u"margin-bottom:1.33em}:where(h5){margin-top:1.67em;margin-bottom:1.67em}"
                             u":where(h6){margin-top:2.33em;margin-bottom:2.33em}"_s
                           : QString();
    rules += u":where(ul,ol,dir,menu,dl) :where(ul,ol,dir,menu,dl){margin-top:0;margin-bottom:0}"
             u":where(input:not([type]),input[type=text i],input[type=password i])"
             u"{padding:1px;width:var(--own-width)}"_s;
    if (aLoose)
        rules += u":where(:is(body,td,th)>:is(p,blockquote,h1,h2,h3,h4,h5,h6,ul,ol,dir,menu,dl,listing,"
                 u"plaintext,pre,xmp):not(:not(title,style,meta,link,base)~*)){margin-top:0}"
                 u":where(:is(td,th)>p:last-child){margin-bottom:0}"_s;
    static const QRegularExpression head(u"<head\\b[^>]*>"_s, QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch start = head.match(aHtml);
    if (start.hasMatch())
        aHtml.insert(start.capturedEnd(),
                     u"<style>"_s + rules + u"</style><script>"_s +
                         QString::fromUtf16(OwnTextRules)
                             .arg(aCharacterWidth, aAspect, aFloatsBelowText ? u"true"_s : u"false"_s) +
                         u"</script>"_s);
    return aHtml;
}

// Boxes that differ printed for each page below its row.
constexpr qsizetype ShownDifferences = 6;

QString RectText(const QRectF& aRect) {
    return QString::number(aRect.x()) + u' ' + QString::number(aRect.y()) + u' ' +
           QString::number(aRect.width()) + u' ' + QString::number(aRect.height());
}

// "nK tag own: x y w h chromium: x y w h".
QString Difference(const QString& aId, const TBox& aOwn, const TBox& aChromium) {
    return aId + u' ' + aChromium.Tag + u" own: "_s + (aOwn.Tag.isEmpty() ? u"none"_s : RectText(aOwn.Rect)) +
           u" chromium: "_s + RectText(aChromium.Rect);
}

bool Near(const QRectF& aOwn, const QRectF& aOther) {
    constexpr double Limit = 2;
    return std::abs(aOwn.x() - aOther.x()) <= Limit && std::abs(aOwn.y() - aOther.y()) <= Limit &&
           std::abs(aOwn.width() - aOther.width()) <= Limit &&
           std::abs(aOwn.height() - aOther.height()) <= Limit;
}

// Both pages' block boxes side by side, the first screenful and a little more.
void SaveBeside(const QString& aFile, int aWidth, const QList<TBox>& aOwn, const QList<TBox>& aChromium,
                const QList<bool>& aAgree) {
    const int Width = aWidth;
    constexpr int Height = 1800;
    QImage image(2 * Width + 8, Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(Width, 0, 8, Height, Qt::black);
    for (qsizetype i = 0; i < aChromium.size(); ++i) {
        painter.setPen(aAgree[i] ? QColor(Qt::darkGray) : QColor(Qt::red));
        painter.drawRect(aChromium[i].Rect.translated(Width + 8, 0));
        if (!aOwn[i].Rect.isNull())
            painter.drawRect(aOwn[i].Rect);
    }
    painter.end();
    const QString folder = TestPath(CORVALUNE_BUILD_DIR) + u"/screenshots"_s;
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(image.save(folder + u'/' + aFile + u".png"_s));
}

} // namespace

std::span<const TPage> Pages() {
    return PageList;
}

QString PreparedPage(const QString& aPath, const QString& aFontFace, const QString& aFontFamily) {
    return PreparedPageText(aPath, aFontFace, aFontFamily);
}

// The engine's measures of a desktop font, for Chromium: the letters' average width at a size,
// and the x-height's share of the size, read at the element's own size (at another size the
// font's hinting makes it another share, and its text a pixel smaller or larger). The share is
// read as Chromium applies font-size-adjust: from its x-height, the length of an ex.
const char16_t DesktopCharacterWidth[] = uR"((size, e) => {
  const c = document.createElement('canvas').getContext('2d');
  const s = getComputedStyle(e);
  c.font = s.fontStyle + ' ' + s.fontWeight + ' ' + size + 'px ' + s.fontFamily;
  return c.measureText('abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ').width / 52;
})";
const char16_t DesktopAspect[] = uR"((() => {
  const shares = new Map();
  return (e, size) => {
    const s = getComputedStyle(e);
    const key = [s.fontFamily, s.fontWeight, s.fontStyle, size].join('|');
    if (!shares.has(key)) {
      const x = document.createElement('span');
      // Not the adjustment the body got already.
      Object.assign(x.style, {position: 'absolute', display: 'block', width: '100ex',
                              fontFamily: s.fontFamily, fontWeight: s.fontWeight, fontStyle: s.fontStyle,
                              fontSize: size + 'px', fontSizeAdjust: 'none'});
      document.body.appendChild(x);
      const height = x.getBoundingClientRect().width / 100;
      x.remove();
      shares.set(key, height > 0 ? height / size : 0.5);
    }
    return shares.get(key);
  };
})())";

QString WithEngineRulesForDesktopFonts(const QString& aHtml) {
    return WithOwnRules(aHtml, false, QString::fromUtf16(DesktopCharacterWidth),
                        QString::fromUtf16(DesktopAspect), true);
}

bool ChromiumBoxesOfPages(const QStringList& aTexts, const QString& aCharacterWidth,
                          QList<QStringList>& aLines, QString& aError) {
    // One probe run for each width.
    aLines = QList<QStringList>(aTexts.size());
    for (const int width : {800, 1200}) {
        QStringList group;
        for (qsizetype i = 0; i < aTexts.size(); ++i)
            if (PageList[i].ViewWidth == width)
                group << WithOwnRules(aTexts[i], PageList[i].Loose, aCharacterWidth);
        QTemporaryDir folder;
        QList<QStringList> lines;
        if (!folder.isValid() || !TChromiumBoxes::Run(group, folder.path(), lines, aError, width,
                                                      TChromiumBoxes::TLines::Viewport)) {
            // The probe names its files by their place in the group: name the page too.
            static const QRegularExpression file(u"page(\\d+)\\.html"_s);
            if (const QRegularExpressionMatch m = file.match(aError); m.hasMatch())
                for (qsizetype i = 0, k = 0; i < aTexts.size(); ++i)
                    if (PageList[i].ViewWidth == width && k++ == m.captured(1).toInt())
                        aError += u" ("_s + QString::fromLatin1(PageList[i].Path) + u')';
            return false;
        }
        for (qsizetype i = 0, k = 0; i < aTexts.size(); ++i)
            if (PageList[i].ViewWidth == width)
                aLines[i] = lines[k++];
    }
    return true;
}

QHash<QString, TBox> BoxesById(const QStringList& aLines) {
    QHash<QString, TBox> boxes;
    for (const QString& line : aLines) {
        const QStringList parts = line.split(u' ');
        if (parts.size() != 5 || !parts[0].contains(u"#n"_s))
            continue;
        boxes.insert(parts[0].section(u'#', 1),
                     {parts[0].section(u'#', 0, 0), QRectF(parts[1].toDouble(), parts[2].toDouble(),
                                                           parts[3].toDouble(), parts[4].toDouble())});
    }
    return boxes;
}

// The width of Chromium's viewport beside its scroll bar: its root's.
float ViewportWidth(const QStringList& aChromium, int aViewWidth) {
    for (const QString& line : aChromium)
        if (line.startsWith(u"html "_s))
            return line.section(u' ', 3, 3).toFloat();
    return static_cast<float>(aViewWidth);
}

void PrintHead() {
    std::printf("%-28s %7s %7s %6s\n", "page", "blocks", "agree", "share");
}

int Compare(const QString& aName, const QString& aPrefix, int aViewWidth, const QHash<QString, TBox>& aOwn,
            const QHash<QString, TBox>& aChromium, const std::function<bool(const QString&)>& aInLine,
            int& aBlocks) {
    QList<TBox> ownShown;
    QList<TBox> otherShown;
    QList<bool> agree;
    int blocks = 0;
    int agreeing = 0;
    QStringList differing;
    for (auto it = aChromium.cbegin(); it != aChromium.cend(); ++it) {
        // Chromium reports an element it does not show as an empty box at the origin.
        if (!BlockTags().contains(it->Tag) || it->Rect.isEmpty())
            continue;
        const TBox mine = aOwn.value(it.key());
        // A sheet can make a block tag in-line (the manual's admonition titles): no block box.
        if (!mine.Tag.isEmpty() && aInLine(it.key()))
            continue;
        ++blocks;
        const bool same = mine.Tag == it->Tag && Near(mine.Rect, it->Rect);
        agreeing += same ? 1 : 0;
        if (!same)
            differing << Difference(it.key(), mine, *it);
        ownShown << mine;
        otherShown << *it;
        agree << same;
    }
    const int percent = blocks == 0 ? 100 : agreeing * 100 / blocks;
    std::printf("%-28s %7d %7d %5d%%\n", qPrintable(aName), blocks, agreeing, percent);
    // The first boxes that differ in document order: where to look first.
    std::sort(differing.begin(), differing.end(), [](const QString& a, const QString& b) {
        return a.section(u' ', 0, 0).mid(1).toInt() < b.section(u' ', 0, 0).mid(1).toInt();
    });
    for (const QString& line : differing.mid(0, ShownDifferences))
        std::printf("    %s\n", qPrintable(line));
    std::fflush(stdout);
    SaveBeside(aPrefix + u'-' + aName, aViewWidth, ownShown, otherShown, agree);
    aBlocks = blocks;
    return percent;
}

void PrintPaintingHead() {
    std::printf("%-28s %7s %7s %7s %7s %7s %9s %7s\n", "page", "laid", "drawn", "missing", "extra", "corner",
                "chromium", "shown");
}

namespace {

QString RunText(const TRun& aRun) {
    return QString::number(aRun.Left) + u' ' + QString::number(aRun.Top) + u" ["_s + aRun.Text + u']';
}

// Runs that only one of two lists holds, each as often as it is left over.
QList<TRun> LeftOver(const QList<TRun>& aFrom, const QList<TRun>& aOther) {
    QHash<QString, int> counts;
    for (const TRun& run : aOther)
        ++counts[RunText(run)];
    QList<TRun> rest;
    for (const TRun& run : aFrom)
        if (int& count = counts[RunText(run)]; count > 0)
            --count;
        else
            rest << run;
    return rest;
}

QStringList Words(const QString& aText) {
    // Chromium's hyphens were made non-breaking ones, as wide in the fake font.
    QString text = aText;
    text.replace(QChar(0x2011), u'-');
    // No-break spaces part words too, as in Chromium's lines.
    static const QRegularExpression spaces(u"\\s+"_s, QRegularExpression::UseUnicodePropertiesOption);
    return text.split(spaces, Qt::SkipEmptyParts);
}

// Each of Chromium's entries of aKind, word by word, further on in aOwn than the entry before it:
// answers how many are found so; aCount gets how many there are, aNotFound the others.
int FoundInOrder(const QStringList& aChromium, const QString& aKind, const QStringList& aOwn, int& aCount,
                 QStringList& aNotFound) {
    qsizetype at = 0;
    int found = 0;
    aCount = 0;
    for (const QString& entry : aChromium) {
        if (!entry.startsWith(aKind))
            continue;
        ++aCount;
        const QStringList words = Words(entry.section(u' ', 3));
        qsizetype next = at;
        bool all = true;
        for (const QString& word : words) {
            const qsizetype i = aOwn.indexOf(word, next);
            if (i < 0) {
                all = false;
                break;
            }
            next = i + 1;
        }
        if (all) {
            at = next;
            ++found;
        } else {
            aNotFound << entry;
        }
    }
    return found;
}

} // namespace

bool AtTheCorner(int aLeft, int aTop) {
    constexpr int Leading = 4;
    return aLeft == 0 && aTop >= 0 && aTop <= Leading;
}

TPainting ComparePainting(const QString& aName, const QList<TRun>& aLaidOut, const QList<TRun>& aDrawn,
                          const QStringList& aChromium) {
    TPainting painting;
    painting.Missing = LeftOver(aLaidOut, aDrawn);
    painting.Extra = LeftOver(aDrawn, aLaidOut);
    for (const TRun& run : painting.Extra)
        painting.Cornered += AtTheCorner(run.Left, run.Top) ? 1 : 0;
    // The words the own engine drew, in document order: a run drawn twice is a run still.
    const QList<TRun> notDrawn = painting.Missing;
    QStringList own;
    QHash<QString, int> skipped;
    for (const TRun& run : notDrawn)
        ++skipped[RunText(run)];
    for (const TRun& run : aLaidOut)
        if (int& count = skipped[RunText(run)]; count > 0)
            --count;
        else
            own << Words(run.Text);
    QStringList notShown;
    painting.DrawnLines = FoundInOrder(aChromium, u"line "_s, own, painting.ChromiumLines, notShown);
    std::printf("%-28s %7lld %7lld %7lld %7lld %7d %9d %7d\n", qPrintable(aName),
                static_cast<long long>(aLaidOut.size()), static_cast<long long>(aDrawn.size()),
                static_cast<long long>(painting.Missing.size()),
                static_cast<long long>(painting.Extra.size()), painting.Cornered, painting.ChromiumLines,
                painting.DrawnLines);
    for (const TRun& run : painting.Missing.mid(0, ShownDifferences))
        std::printf("    not drawn: %s\n", qPrintable(RunText(run)));
    for (const TRun& run : painting.Extra.mid(0, ShownDifferences))
        std::printf("    drawn, not laid out there: %s\n", qPrintable(RunText(run)));
    for (const QString& line : notShown.mid(0, ShownDifferences))
        std::printf("    chromium's, not drawn: %s\n", qPrintable(line));
    std::fflush(stdout);
    return painting;
}

void PrintDecorationsHead() {
    std::printf("%-28s %9s %7s %7s %9s %7s %7s\n", "page", "underline", "drawn", "extra", "markers", "drawn",
                "extra");
}

TDecorating CompareDecorations(const QString& aName, const QList<TRun>& aUnderlined,
                               const QList<TMarker>& aMarkers, const QStringList& aChromium) {
    TDecorating decorating;
    QStringList own;
    for (const TRun& run : aUnderlined)
        own << Words(run.Text);
    // A line near the viewport's bottom edge may stand below it in the own engine's layout.
    constexpr double ClearOfTheBottom = 540;
    QStringList chromium;
    QSet<QString> chromiumWords;
    QSet<QString> shownWords;
    for (const QString& entry : aChromium)
        if (entry.startsWith(u"underline "_s)) {
            for (const QString& word : Words(entry.section(u' ', 3)))
                chromiumWords.insert(word);
            if (entry.section(u' ', 1, 1).toDouble() <= ClearOfTheBottom)
                chromium << entry;
        } else if (entry.startsWith(u"line "_s)) {
            for (const QString& word : Words(entry.section(u' ', 3)))
                shownWords.insert(word);
        }
    QStringList notUnderlined;
    decorating.DrawnUnderlines =
        FoundInOrder(chromium, u"underline "_s, own, decorating.ChromiumUnderlines, notUnderlined);
    // Generated content (icons before links) is in no line of Chromium's: only words it shows count.
    for (const TRun& run : aUnderlined) {
        const QStringList words = Words(run.Text);
        if (std::any_of(words.cbegin(), words.cend(),
                        [&](const QString& aWord) { return shownWords.contains(aWord); }) &&
            std::none_of(words.cbegin(), words.cend(),
                         [&](const QString& aWord) { return chromiumWords.contains(aWord); }))
            decorating.ExtraUnderlines << run;
    }
    QHash<QString, QString> drawn;
    for (const TMarker& marker : aMarkers)
        drawn.insert(marker.Item, marker.Kind);
    const QSet<QString> shapes {u"disc"_s, u"circle"_s, u"square"_s, u"image"_s};
    QStringList notDrawn;
    for (const QString& entry : aChromium) {
        const QStringList parts = entry.split(u' ');
        if (parts.size() != 5 || parts[0] != u"marker"_s)
            continue;
        const QString& id = parts[3];
        // A named image that did not load leaves the type's marker ("disc+image").
        const bool image = parts[4].endsWith(u"+image"_s);
        const QString kind = parts[4].section(u'+', 0, 0);
        if (kind == u"none"_s && !image) {
            if (drawn.contains(id))
                decorating.ExtraMarkers << id + u' ' + drawn.value(id);
            continue;
        }
        if (parts[1].toDouble() > ClearOfTheBottom)
            continue;
        ++decorating.ChromiumMarkers;
        const auto mine = drawn.constFind(id);
        const bool same =
            mine != drawn.cend() && ((image && *mine == u"image"_s) ||
                                     (shapes.contains(kind) ? *mine == kind : !shapes.contains(*mine)));
        if (same)
            ++decorating.DrawnMarkers;
        else
            notDrawn << entry + u" own: "_s + (mine == drawn.cend() ? u"none"_s : *mine);
    }
    std::printf("%-28s %9d %7d %7lld %9d %7d %7lld\n", qPrintable(aName), decorating.ChromiumUnderlines,
                decorating.DrawnUnderlines, static_cast<long long>(decorating.ExtraUnderlines.size()),
                decorating.ChromiumMarkers, decorating.DrawnMarkers,
                static_cast<long long>(decorating.ExtraMarkers.size()));
    for (const QString& line : notUnderlined.mid(0, ShownDifferences))
        std::printf("    chromium's, not underlined: %s\n", qPrintable(line));
    for (const TRun& run : decorating.ExtraUnderlines.mid(0, ShownDifferences))
        std::printf("    underlined, not by chromium: %s\n", qPrintable(RunText(run)));
    for (const QString& line : notDrawn.mid(0, ShownDifferences))
        std::printf("    chromium's marker, not drawn: %s\n", qPrintable(line));
    for (const QString& marker : decorating.ExtraMarkers.mid(0, ShownDifferences))
        std::printf("    marker drawn, none by chromium: %s\n", qPrintable(marker));
    std::fflush(stdout);
    return decorating;
}

} // namespace ReferencePages
