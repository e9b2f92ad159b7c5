// Chromium's boxes of the pages named on the command line, for the layout oracle test: each page is
// loaded into an 800 x 600 view (another width with --width=N first) and every element's bounding client
// rectangle printed, one page after the other:
//   page <file>
//   <tag>[#<id>] <x> <y> <width> <height>
// With --lines, after a page's boxes the lines of text Chromium draws in its viewport, in document
// order, each as the top and left of its first word and its words, the runs of those lines'
// words that are underlined, and the list items whose tops stand in the viewport with the kind of
// their markers (a list-style-type, "+image" after it when one is named):
//   line <top> <left> <words>
//   underline <top> <left> <words>
//   marker <top> <left> <id> <kind>
//
// With --page-lines instead, no boxes: the lines of the whole page in its coordinates, as the
// page is seen scrolled from its top to its bottom, in document order. Words a box's overflow
// hides are left out, and a line ends where the words' box changes (cells side by side, a float
// beside a line's text):
//   line <top> <left> <words>
//
// Usage: corvalune_chromium_boxes_probe [--width=N] [--lines | --page-lines] <page file>...

#include <cstdio>

#include <QApplication>
#include <QByteArray>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// Generous for a loaded machine; a page loads in milliseconds.
constexpr int PageLimitMs = 30000;

const char* const BoxesScript = R"(
(function() {
    const lines = [];
    for (const e of document.querySelectorAll('*')) {
        const r = e.getBoundingClientRect();
        lines.push(e.tagName.toLowerCase() + (e.id ? '#' + e.id : '') + ' ' + r.x + ' ' + r.y + ' ' +
                   r.width + ' ' + r.height);
    }
    return lines.join('\n');
})())";

// A text's words joined into lines: a word starts a line when it stands lower than the line's first
// word or left of the word before. Words of hidden or fully transparent text and of no box are
// left out. Then the words of those lines that an underline reaches (the underline of an ancestor
// reaches its in-flow text, not into a float, a positioned box or an inline block), in runs of one
// line; then each list item whose top stands in the viewport, with the kind of its marker (its
// list-style-type, "+image" after it when it names an image).
const char* const LinesScript = R"(
(function() {
    const lines = [];
    const underlined = [];
    let line = null;
    let under = null;
    let lastLeft = 0;
    const range = document.createRange();
    const underlines = e => {
        for (let a = e; a && a !== document.documentElement; a = a.parentElement) {
            const s = getComputedStyle(a);
            if (s.textDecorationLine.includes('underline') && !/^rgba\(.*, 0\)$/.test(s.textDecorationColor))
                return true;
            if (s.cssFloat !== 'none' || /^(absolute|fixed)$/.test(s.position) ||
                /^inline-(block|table|flex|grid)$/.test(s.display))
                return false;
        }
        return false;
    };
    // Text in a box of no opacity (a heading's link that shows on hover) is not seen.
    const transparent = e => {
        for (let a = e; a; a = a.parentElement)
            if (getComputedStyle(a).opacity === '0')
                return true;
        return false;
    };
    const texts = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let t; (t = texts.nextNode());) {
        const parent = t.parentElement;
        if (!parent || /^(STYLE|SCRIPT)$/.test(parent.nodeName) ||
            getComputedStyle(parent).visibility !== 'visible' || transparent(parent))
            continue;
        const decorated = underlines(parent);
        for (const m of t.data.matchAll(/\S+/g)) {
            range.setStart(t, m.index);
            range.setEnd(t, m.index + m[0].length);
            const r = range.getClientRects()[0];
            if (!r || (r.width === 0 && r.height === 0) || r.bottom <= 0 || r.top >= innerHeight ||
                r.right <= 0 || r.left >= innerWidth)
                continue;
            if (!line || r.top >= line.bottom || r.left < lastLeft) {
                line = {top: r.top, left: r.left, bottom: r.bottom, words: []};
                lines.push(line);
            }
            line.words.push(m[0]);
            lastLeft = r.left;
            if (!decorated) {
                under = null;
                continue;
            }
            if (!under || under.line !== line) {
                under = {line: line, top: r.top, left: r.left, words: []};
                underlined.push(under);
            }
            under.words.push(m[0]);
        }
    }
    const markers = [];
    for (const e of document.querySelectorAll('body *')) {
        const s = getComputedStyle(e);
        if (s.display !== 'list-item' || s.visibility !== 'visible')
            continue;
        const r = e.getBoundingClientRect();
        if (r.width === 0 || r.top < 0 || r.top >= innerHeight || r.right <= 0 || r.left >= innerWidth)
            continue;
        // An image that does not load leaves the type's marker: both are told.
        const kind = s.listStyleType + (s.listStyleImage !== 'none' ? '+image' : '');
        markers.push('marker ' + r.top + ' ' + r.left + ' ' + e.id + ' ' + kind);
    }
    return lines.map(l => 'line ' + l.top + ' ' + l.left + ' ' + l.words.join(' '))
        .concat(underlined.map(u => 'underline ' + u.top + ' ' + u.left + ' ' + u.words.join(' ')))
        .concat(markers).join('\n');
})())";

// The page's lines for --page-lines: as above, over the whole page and in its coordinates; a word
// outside the padding box of an ancestor that clips its overflow is hidden, and a line's words
// share the nearest box that is not in-line.
const char* const PageLinesScript = R"(
(function() {
    const lines = [];
    let line = null;
    let lastLeft = 0;
    const range = document.createRange();
    const hidden = e => {
        for (let a = e; a; a = a.parentElement)
            if (getComputedStyle(a).opacity === '0')
                return true;
        return false;
    };
    const boxOf = e => {
        for (let a = e; a; a = a.parentElement)
            if (!getComputedStyle(a).display.startsWith('inline') || a === document.body)
                return a;
        return document.body;
    };
    const clips = new Map();
    const clipsOf = e => {
        if (clips.has(e))
            return clips.get(e);
        const own = e.parentElement ? clipsOf(e.parentElement).slice() : [];
        const s = getComputedStyle(e);
        if (e !== document.body && e !== document.documentElement &&
            (s.overflowX !== 'visible' || s.overflowY !== 'visible')) {
            const r = e.getBoundingClientRect();
            own.push({left: r.left + e.clientLeft, top: r.top + e.clientTop,
                      right: r.left + e.clientLeft + e.clientWidth,
                      bottom: r.top + e.clientTop + e.clientHeight});
        }
        clips.set(e, own);
        return own;
    };
    const texts = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let t; (t = texts.nextNode());) {
        const parent = t.parentElement;
        if (!parent || /^(STYLE|SCRIPT)$/.test(parent.nodeName) ||
            getComputedStyle(parent).visibility !== 'visible' || hidden(parent))
            continue;
        const box = boxOf(parent);
        const around = clipsOf(parent);
        for (const m of t.data.matchAll(/\S+/g)) {
            range.setStart(t, m.index);
            range.setEnd(t, m.index + m[0].length);
            const r = range.getClientRects()[0];
            if (!r || (r.width === 0 && r.height === 0) ||
                around.some(c => r.right <= c.left || r.left >= c.right || r.bottom <= c.top ||
                                 r.top >= c.bottom))
                continue;
            if (!line || line.box !== box || r.top >= line.bottom || r.left < lastLeft) {
                line = {top: r.top + scrollY, left: r.left + scrollX, bottom: r.bottom, box: box, words: []};
                lines.push(line);
            }
            line.words.push(m[0]);
            lastLeft = r.left;
        }
    }
    return lines.map(l => 'line ' + l.top + ' ' + l.left + ' ' + l.words.join(' ')).join('\n');
})())";

// Runs the loop until something quits it or the limit passes. The limit's timer goes with the
// wait: a timer left from an earlier page would end a later page's wait on a slow machine.
void RunWithLimit(QEventLoop& aLoop) {
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &aLoop, &QEventLoop::quit);
    limit.start(PageLimitMs);
    aLoop.exec();
}

// Waits until the script gives the expected answer; false when it did not within the limit. Its
// timers go with it, so none ends a later wait.
bool Holds(QWebEngineView& aView, QEventLoop& aLoop, const QString& aScript, const QString& aExpected) {
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &aLoop, &QEventLoop::quit);
    limit.start(PageLimitMs);
    QTimer pause;
    pause.setSingleShot(true);
    QObject::connect(&pause, &QTimer::timeout, &aLoop, &QEventLoop::quit);
    while (limit.isActive()) {
        QString answer;
        bool answered = false;
        aView.page()->runJavaScript(aScript, [&](const QVariant& aResult) {
            answer = aResult.toString();
            answered = true;
            aLoop.quit();
        });
        if (!answered)
            aLoop.exec();
        if (answer == aExpected)
            return true;
        pause.start(20);
        aLoop.exec();
    }
    return false;
}

// The script's answer as text; false when none came within the limit.
bool Answer(QWebEngineView& aView, QEventLoop& aLoop, const QString& aScript, QString& aAnswer) {
    bool answered = false;
    aView.page()->runJavaScript(aScript, [&](const QVariant& aResult) {
        aAnswer = aResult.toString();
        answered = true;
        aLoop.quit();
    });
    if (!answered)
        RunWithLimit(aLoop);
    return answered;
}

// Tells the caller which page stopped the probe and why, on a line of its own among Chromium's.
int Stopped(const char* aPage, const char* aWhy, int aCode) {
    std::fprintf(stderr, "\nprobe: %s %s\n", aPage, aWhy);
    return aCode;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QWebEngineView view;
    int first = 1;
    int width = 800;
    if (argc > first && QByteArray(argv[first]).startsWith("--width=")) {
        width = QByteArray(argv[first]).mid(8).toInt();
        ++first;
    }
    const bool withLines = argc > first && QByteArray(argv[first]) == "--lines";
    const bool pageLines = argc > first && QByteArray(argv[first]) == "--page-lines";
    if (withLines || pageLines)
        ++first;
    view.resize(width > 0 ? width : 800, 600);
    view.show();
    for (int i = first; i < argc; ++i) {
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (!file.open(QIODevice::ReadOnly))
            return Stopped(argv[i], "cannot be read", 2);
        QEventLoop loop;
        bool loaded = false;
        const auto connection =
            QObject::connect(view.page(), &QWebEnginePage::loadFinished, &loop, [&](bool aOk) {
                loaded = aOk;
                loop.quit();
            });
        view.setHtml(QString::fromUtf8(file.readAll()), QUrl(QStringLiteral("http://example.org/")));
        RunWithLimit(loop);
        QObject::disconnect(connection);
        if (!loaded)
            return Stopped(argv[i], "did not load", 3);
        // Boxes measured before the page's font face is ready would be of a fallback font, and
        // before the view's size reached the page, of another width; a busy machine can end the
        // load before either.
        if (!Holds(view, loop, QStringLiteral("document.fonts.status"), QStringLiteral("loaded")))
            return Stopped(argv[i], "did not get its font", 5);
        if (!Holds(view, loop, QStringLiteral("String(window.innerWidth)"), QString::number(view.width())))
            return Stopped(argv[i], "did not get the view's width", 6);
        if (pageLines) {
            QString lines;
            if (!Answer(view, loop, QString::fromLatin1(PageLinesScript), lines))
                return Stopped(argv[i], "did not answer with its lines", 7);
            std::printf("page %s\n%s\n", argv[i], qPrintable(lines));
            std::fflush(stdout);
            continue;
        }
        QString boxes;
        if (!Answer(view, loop, QString::fromLatin1(BoxesScript), boxes))
            return Stopped(argv[i], "did not answer with its boxes", 4);
        QString lines;
        if (withLines && !Answer(view, loop, QString::fromLatin1(LinesScript), lines))
            return Stopped(argv[i], "did not answer with its lines", 7);
        std::printf("page %s\n%s\n", argv[i], qPrintable(boxes));
        if (!lines.isEmpty())
            std::printf("%s\n", qPrintable(lines));
        std::fflush(stdout);
    }
    return 0;
}
