// Real pages nobody here wrote, the HTML manuals Debian ships, laid out by the own engine (through
// the box dump's pipeline) and by Chromium in a view 800 or 1200 wide, both in the fake font's
// metrics: per page, the share of block-level boxes whose border boxes agree within 2 pixels,
// printed as a table. Each page is made self-contained the same way for both: its style sheets
// put inline, its images as data addresses (the own engine decodes them with the program's
// decoders), its scripts left out (they would change Chromium's tree) and every element of its
// body numbered with an id (n0, n1, ...) by which the boxes are paired, so id selectors of the
// page no longer match, on both sides alike. An element of a block tag that a sheet makes in-line
// is no block box and is not counted. The boxes of both are drawn side by side into the build
// folder ("screenshots/reference-<page>.png": the own engine's left, a box that disagrees in red).
// Each page must keep at least the share it reaches now, less three points. On the Python manual
// both engines now give the top bar one row, and its search box, a float that reaches below the
// bar, narrows the flexible body beside it; but the engine sizes that search box's text field from
// whole-pixel fonts, its "smaller" size ladder and its own control metrics (116 px where Chromium
// gives 125), so the body is 10 px wider and its text wraps elsewhere: the boxes below the bar
// differ in width. With that field as wide in both, the body still differs by 3 px, from the bar's
// texts at 14.4 px measured at 14.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "BoxDump.h"
#include "ChromiumBoxes.h"
#include "FakeFont.h"
#include "core/images/ImageDecoder.h"
#include "core/images/ImageResource.h"
#include "engine/dom/Style.h"
#include "engine/parser/Element.h"

using namespace Qt::StringLiterals;

namespace {

struct TReferencePage {
    const char* Path; // below /usr/share/doc
    // The view's width: the Python manual's sheets are written for a desktop window at least 1024
    // wide and change their layout by media queries below that.
    int ViewWidth;
    int MinPercent; // the share of agreeing block boxes the page reaches now, less three points
};

const TReferencePage Pages[] = {
    // The Python pages' body is 10 px wider than Chromium's beside the top bar's search box (see
    // above): few boxes below the bar agree.
    {"python3/html/library/shelve.html", 1200, 1},
    {"python3/html/library/curses.ascii.html", 1200, 0},
    {"python3/html/library/webbrowser.html", 1200, 0},
    {"python3/html/library/binascii.html", 1200, 0},
    {"python3/html/library/graphlib.html", 1200, 0},
    {"python3/html/library/reprlib.html", 1200, 0},
    {"python3/html/library/asyncio-queue.html", 1200, 0},
    {"python3/html/library/msvcrt.html", 1200, 0},
    {"python3/html/library/xml.sax.html", 1200, 1},
    {"python3/html/library/_thread.html", 1200, 0},
    {"git-doc/git-mv.html", 800, 97},
    {"git-doc/git-mktag.html", 800, 97},
    {"git-doc/git-verify-pack.html", 800, 97},
    {"git-doc/git-mailsplit.html", 800, 97},
    {"git-doc/git-http-fetch.html", 800, 97},
    {"git-doc/gitnamespaces.html", 800, 97},
    {"git-doc/git-credential-store.html", 800, 97},
    {"git-doc/git-merge-file.html", 800, 97},
    {"sqlite3/datatype3.html", 800, 97},
    {"sqlite3/whentouse.html", 800, 71},
    {"sqlite3/quickstart.html", 800, 97},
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
QString PreparedPage(const QString& aPath, const QString& aFontFace) {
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
    const QString face = u"<style>"_s + aFontFace + u"*{font-family:F !important}</style>"_s;
    const qsizetype headEnd = html.indexOf(u"</head>"_s, 0, Qt::CaseInsensitive);
    html.insert(headEnd >= 0 ? headEnd : 0, face);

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

// A picture the own engine decoded from a data address.
class TDecodedPicture final : public TImageResource {
public:
    explicit TDecodedPicture(TDecodedImage aImage) : FImage(std::move(aImage)) {}
    [[nodiscard]] uint32_t ImageID() const override { return 1; }
    [[nodiscard]] bool HasImage() const override { return !FImage.Frames.empty(); }
    [[nodiscard]] int32_t ImageWidth() const override { return FImage.Width; }
    [[nodiscard]] int32_t ImageHeight() const override { return FImage.Height; }
    [[nodiscard]] bool IsAnimated() const override { return false; }
    [[nodiscard]] int32_t FrameIndexAt(int64_t) const override { return HasImage() ? 0 : -1; }
    [[nodiscard]] std::shared_ptr<const TImageFrame> FrameAt(int64_t) const override {
        return HasImage() ? FImage.Frames.front() : nullptr;
    }
    [[nodiscard]] QString GetInfoString() const override { return u"decoded"_s; }

private:
    TDecodedImage FImage;
};

// The page's images, decoded from their data addresses by the program's own decoders.
class TInlineImages final : public TImageLoader {
public:
    [[nodiscard]] TImageResource* LoadImage(const QString& aURI, bool, bool) override {
        std::unique_ptr<TDecodedPicture>& picture = FPictures[aURI];
        if (picture == nullptr) {
            const qsizetype comma = aURI.indexOf(u',');
            if (!aURI.startsWith(u"data:"_s) || comma < 0)
                return nullptr;
            const QByteArray bytes = QByteArray::fromBase64(aURI.mid(comma + 1).toLatin1());
            const TImageFileType type =
                aURI.startsWith(u"data:image/svg+xml"_s) ? TImageFileType::SVG : TImageFileType::PNG;
            TDecodedImage decoded;
            if (!DecodeImage(bytes, type, {}, decoded))
                return nullptr;
            picture = std::make_unique<TDecodedPicture>(std::move(decoded));
        }
        return picture.get();
    }

private:
    std::map<QString, std::unique_ptr<TDecodedPicture>> FPictures;
};

bool InLine(const TElement& aElement) {
    return aElement.Style() != nullptr && aElement.Style()->FCo_IsInLineModifier;
}

struct TBox {
    QString Tag;
    QRectF Rect;
};

// The boxes of aLines by their number: "tag#nK x y width height".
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
float ViewportWidth(const QStringList& aLines, int aViewWidth) {
    for (const QString& line : aLines)
        if (line.startsWith(u"html "_s))
            return line.section(u' ', 3, 3).toFloat();
    return static_cast<float>(aViewWidth);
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
void SaveBeside(const QString& aName, int aWidth, const QList<TBox>& aOwn, const QList<TBox>& aChromium,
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
    const QString folder = QStringLiteral(CORVALUNE_BUILD_DIR) + u"/screenshots"_s;
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(image.save(folder + u"/reference-"_s + aName + u".png"_s));
}

TEST(ReferencePagesOracleTest, BlockBoxesOfRealManualsAgainstChromium) {
    const QString fontFace = TChromiumBoxes::FakeFontFace();
    ASSERT_FALSE(fontFace.isEmpty()) << FAKE_FONT_FILE;
    QStringList texts;
    QStringList shown;
    for (const TReferencePage& page : Pages) {
        const QString path = u"/usr/share/doc/"_s + QString::fromLatin1(page.Path);
        const QString text = PreparedPage(path, fontFace);
        ASSERT_FALSE(text.isEmpty()) << path.toStdString()
                                     << " (scripts/install-deps.sh installs the manuals)";
        texts << text;
        shown << QFileInfo(path).completeBaseName();
    }
    // One probe run for each width.
    QList<QStringList> chromium(texts.size());
    for (const int width : {800, 1200}) {
        QStringList group;
        for (qsizetype i = 0; i < texts.size(); ++i)
            if (Pages[i].ViewWidth == width)
                group << texts[i];
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        QList<QStringList> lines;
        QString error;
        ASSERT_TRUE(TChromiumBoxes::Run(group, folder.path(), lines, error, width)) << error.toStdString();
        for (qsizetype i = 0, k = 0; i < texts.size(); ++i)
            if (Pages[i].ViewWidth == width)
                chromium[i] = lines[k++];
    }

    std::printf("%-28s %7s %7s %6s\n", "page", "blocks", "agree", "share");
    for (qsizetype i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(Pages[i].Path);
        // The own engine reads the page without the font face: the fake font measures its text.
        QString own = texts[i];
        own.remove(fontFace);
        TFakeFont font(true);
        TInlineImages images;
        // Chromium's view keeps the room of its vertical bar on a tall page: the same room.
        const TBoxDump dump(own, ViewportWidth(chromium[i], Pages[i].ViewWidth), 600, 0, true, &images, &font,
                            static_cast<float>(Pages[i].ViewWidth));
        const QHash<QString, TBox> ownBoxes = BoxesById(dump.IdLines());
        const QHash<QString, TBox> otherBoxes = BoxesById(chromium[i]);
        QList<TBox> ownShown;
        QList<TBox> otherShown;
        QList<bool> agree;
        int blocks = 0;
        int agreeing = 0;
        QStringList differing;
        for (auto it = otherBoxes.cbegin(); it != otherBoxes.cend(); ++it) {
            // Chromium reports an element it does not show as an empty box at the origin.
            if (!BlockTags().contains(it->Tag) || it->Rect.isEmpty())
                continue;
            const TBox mine = ownBoxes.value(it.key());
            // A sheet can make a block tag in-line (the manual's admonition titles): no block box.
            if (!mine.Tag.isEmpty() && InLine(dump.ById(it.key())))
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
        std::printf("%-28s %7d %7d %5d%%\n", qPrintable(shown[i]), blocks, agreeing, percent);
        // The first boxes that differ in document order: where to look first.
        std::sort(differing.begin(), differing.end(), [](const QString& a, const QString& b) {
            return a.section(u' ', 0, 0).mid(1).toInt() < b.section(u' ', 0, 0).mid(1).toInt();
        });
        for (const QString& line : differing.mid(0, ShownDifferences))
            std::printf("    %s\n", qPrintable(line));
        SaveBeside(shown[i], Pages[i].ViewWidth, ownShown, otherShown, agree);
        EXPECT_GT(blocks, 10) << "a real page has blocks";
        EXPECT_GE(percent, Pages[i].MinPercent);
    }
    std::fflush(stdout);
}

} // namespace
