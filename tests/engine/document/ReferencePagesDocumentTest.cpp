// The reference pages (tests/engine/layout/ReferencePages.h) through the document class the
// own-engine tab shows: served by the loopback peer and loaded through the whole hub, then decoded,
// parsed, styled, laid out and painted on the document's engine thread, their images loaded by the
// document, their text measured by the program's Qt font measuring. Both sides get the fake font's
// file (Chromium as a web font, Qt as an application font) under one family name, and the
// document's scroll bars are as wide as Chromium's. Per page, the share of block boxes that agree
// with Chromium's within 2 pixels, printed as a table; the boxes of both are drawn side by side into
// the build folder ("screenshots/document-<page>.png"). Each page must keep at least the share it
// reaches now, less three points, and its images Chromium's sizes.
// Beside the boxes, the painting: the text runs the document's last paint of its whole viewport drew
// into the tab's bitmap (recorded by the painting code, position and text) are exactly the runs its
// layout places there, none is drawn at the top left corner in place of its own position, and
// Chromium's lines of text in its viewport are drawn by the own engine too, in the same order
// (printed as a second table). And the decorations (a third table): every run of words Chromium
// underlines in its viewport the last paint underlines too, in the same order, and none that
// Chromium shows bare; every list item Chromium gives a marker has one drawn of the same shape (a
// text for numbered ones), and none that Chromium shows without.
#include <algorithm>
#include <memory>
#include <mutex>

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ChromiumBoxes.h"
#include "ElementBoxes.h"
#include "ReferencePages.h"
#include "broker/hub/DefaultHubThreadFactory.h"
#include "broker/hub/DownloadManager.h"
#include "core/DataFolder.h"
#include "core/tables/GlobalLookupLists.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/document/Document.h"
#include "engine/document/DocumentHubLink.h"
#include "engine/document/DocumentMessages.h"
#include "engine/dom/EngineLookupLists.h"
#include "engine/dom/Style.h"
#include "engine/dom/TextInfo.h"
#include "engine/layout/DrawnText.h"
#include "engine/layout/NodeCoords.h"
#include "engine/layout/TextDrawing.h"
#include "engine/parser/TextNode.h"
#include "engine/parser/Element.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/TimedMutex.h"
#include "support/PeerProcess.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

// Only keeps a broken test from hanging; each page settles long before.
constexpr int LimitMs = 120000;
// The family both engines know the fake font by.
const QString FakeFamily = u"CorvaluneFake"_s;

// The host window: draws when asked, confirms each buffer and notes when the document is idle.
class THost {
public:
    explicit THost(int aWidth)
        : Buffer(aWidth, 600, QImage::Format_ARGB32),
          FReceiver([this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM) {
              const std::lock_guard guard(FLock);
              if (Document == nullptr || static_cast<int32_t>(aWParam) != Document->DocID())
                  return plat::LRESULT(0);
              if (aMsg == DocMsg::HostDraw)
                  Document->StartDrawing(Document->DocID(), true);
              else if (aMsg == DocMsg::HostDrawn)
                  Document->Refreshed(Document->DocID());
              else if (aMsg == DocMsg::HostIdle || aMsg == DocMsg::HostError)
                  Settled = true;
              return plat::LRESULT(0);
          }) {}
    [[nodiscard]] TDocHost Side(int aBarSize) {
        TDocHost host;
        host.Window = FReceiver.Handle();
        host.BackBuffer = &Buffer;
        host.BkgMutex = &Mutex;
        host.FontNameList = QFontDatabase::families();
        host.FontNameList.sort();
        host.ScrollBarSize = {aBarSize, aBarSize};
        host.InsideBrowserTab = true;
        return host;
    }
    [[nodiscard]] TDocParameters Parameters() const {
        TDocParameters parameters;
        parameters.ImageWidth = Buffer.width();
        parameters.ImageHeight = Buffer.height();
        parameters.UsedPPI = 96;
        parameters.MaxCSSImportLevel = 50;
        parameters.TimerInitialDelay = 200;
        parameters.TimerInterval = 50;
        return parameters;
    }

    TDocument* Document = nullptr;
    bool Settled = false;
    QImage Buffer;
    plat::TTimedMutex Mutex;

private:
    std::mutex FLock;
    plat::TMessageReceiver FReceiver;
};

// "tag#id x y width height" of every laid-out element with an id, as the box dump writes it.
QStringList IdLines(TDocument& aDocument) {
    QStringList lines;
    ForEachShownElement(aDocument, [&](const TElement& aElement) {
        if (!aElement.CssId().isEmpty() && aElement.Style() != nullptr)
            lines << ElementBoxLine(aElement);
    });
    return lines;
}

// The runs of aNode's subtree that a paint of the viewport (aWidth by aHeight device pixels) draws, in
// document order, where the layout's boxes place them.
void AddLaidOutRuns(TNode& aNode, int aWidth, int aHeight, QList<ReferencePages::TRun>& aRuns) {
    constexpr int32_t Transparent = 0x20000000;
    for (TNode* child = aNode.firstChild(); child != nullptr; child = child->nextSibling()) {
        if (auto* text = dynamic_cast<TTextNode*>(child)) {
            if (text->FIsSpace || text->IsIgnored() || text->FTextString.isEmpty() ||
                !text->Style()->Co_IsVisible || text->LayoutValues().TextInfo == nullptr ||
                StyleInfoOf(*text).Computed.color.Value == Transparent)
                continue;
            const TIntRect rect = TTextDrawing::GlyphRect(*text, 1);
            if (rect.Right < 0 || rect.Bottom < 0 || rect.Left >= aWidth || rect.Top >= aHeight)
                continue;
            bool clipped = false;
            TIntRect clip;
            TNodeBoxes::GetClippingSettings(*text, {}, clipped, clip);
            if (!clipped || TNodeBoxes::Overlap(rect, clip))
                aRuns << ReferencePages::TRun {rect.Left, rect.Top, text->FTextString};
            continue;
        }
        // Generated content holds runs too.
        auto* box = dynamic_cast<TNodeExt*>(child);
        auto* element = dynamic_cast<TElement*>(child);
        if (box != nullptr && !box->IsIgnored() && (element == nullptr || !element->Is_HEAD_TAG()) &&
            box->HandledChildren())
            AddLaidOutRuns(*box, aWidth, aHeight, aRuns);
    }
}

// The runs laid out in the viewport: every box placed anew from its layout box, the way a scroll
// of the viewport places them all, whatever the document's paints read.
QList<ReferencePages::TRun> LaidOutRuns(TDocument& aDocument, int aWidth, int aHeight) {
    TElement* html = aDocument.HTMLNode();
    if (html == nullptr)
        return {};
    const TUsedStyleDocument usedDocument;
    const TUsedStyleCalculator used(usedDocument);
    const TCoordsDocument coordsDocument {&aDocument, html, aDocument.ScrollHorzPos(),
                                          aDocument.ScrollVertPos()};
    const TNodeCoords coords(coordsDocument, used, 1);
    coords.SetFinalCoords(html);
    QList<ReferencePages::TRun> runs;
    AddLaidOutRuns(aDocument, aWidth, aHeight, runs);
    return runs;
}

// The runs of the last paint of the whole viewport, in the order drawn.
QList<ReferencePages::TRun> LastWholePaint(const TDrawnText& aDrawn) {
    const std::vector<TDrawnText::TPaint> paints = aDrawn.Paints();
    for (auto paint = paints.rbegin(); paint != paints.rend(); ++paint)
        if (paint->Whole) {
            QList<ReferencePages::TRun> runs;
            for (const TDrawnText::TRun& run : paint->Runs)
                runs << ReferencePages::TRun {run.Left, run.Top, run.Text};
            return runs;
        }
    return {};
}

// The last paint of the whole viewport; an empty one when none was.
TDrawnText::TPaint LastWhole(const TDrawnText& aDrawn) {
    const std::vector<TDrawnText::TPaint> paints = aDrawn.Paints();
    for (auto paint = paints.rbegin(); paint != paints.rend(); ++paint)
        if (paint->Whole)
            return *paint;
    return {};
}

// The runs of aLaidOut (in document order) that aPaint drew an underline below: a row of the run's
// text from its left edge on (or from the clip's, when that cuts it), within a line's height.
QList<ReferencePages::TRun> UnderlinedRuns(const QList<ReferencePages::TRun>& aLaidOut,
                                           const TDrawnText::TPaint& aPaint) {
    constexpr int LineHeight = 64;
    QList<ReferencePages::TRun> runs;
    for (const ReferencePages::TRun& run : aLaidOut)
        if (std::any_of(aPaint.Decorations.cbegin(), aPaint.Decorations.cend(),
                        [&](const TDrawnText::TDecoration& aLine) {
                            return aLine.Kind == TDrawnText::TLineKind::Underline && aLine.Text == run.Text &&
                                   aLine.Left >= run.Left && aLine.Row >= run.Top &&
                                   aLine.Row <= run.Top + LineHeight;
                        }))
            runs << run;
    return runs;
}

QList<ReferencePages::TMarker> MarkersOf(const TDrawnText::TPaint& aPaint) {
    QList<ReferencePages::TMarker> markers;
    for (const TDrawnText::TMarker& marker : aPaint.Markers)
        markers << ReferencePages::TMarker {marker.Item, marker.Kind};
    return markers;
}

// The runs that any paint of the whole viewport drew at its top left corner, "paint N: text".
QStringList RunsAtTheCorner(const TDrawnText& aDrawn) {
    QStringList runs;
    int paint = 0;
    for (const TDrawnText::TPaint& whole : aDrawn.Paints()) {
        if (!whole.Whole)
            continue;
        ++paint;
        for (const TDrawnText::TRun& run : whole.Runs)
            if (ReferencePages::AtTheCorner(run.Left, run.Top))
                runs << u"paint %1: %2"_s.arg(paint).arg(run.Text);
    }
    return runs;
}

class ReferencePagesDocumentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterEngineLookupLists();
        CreateMimeTypeLists();
        CreateGlobalLookupLists(QString());
        Folder = std::make_unique<QTemporaryDir>();
        Peer = std::make_unique<TPeerProcess>();
        StartError = Peer->Start(TestPath(DOCUMENT_PEER_SCRIPT),
                                 {u"--pages"_s, Folder->path(), u"--docs"_s, u"/usr/share/doc"_s});
        if (StartError.isEmpty())
            StartError = StartHub();
    }
    static void TearDownTestSuite() {
        Link.reset();
        Hub.reset();
        DataFolder.reset();
        Peer.reset();
        Folder.reset();
        FreeGlobalLookupLists();
    }
    void SetUp() override { ASSERT_TRUE(StartError.isEmpty()) << StartError.toStdString(); }

    static QString StartHub() {
        TInstallationEnvironment environment;
        environment.ProgramFolder = Folder->filePath(u"program"_s);
        environment.LocalAppDataFolder = Folder->filePath(u"data"_s);
        DataFolder = std::make_unique<TDataFolder>(environment);
        TStoredPasswordKeys keys;
        keys.Mode = DataFolder->Mode();
        keys.ProtectionKeyFile = Folder->filePath(u"protection.key"_s);
        Hub = std::make_unique<TDownloadManager>(
            nullptr, std::make_unique<TDefaultHubThreadFactory>(*DataFolder, keys),
            TDownloadManager::TLifecycleConfig {});
        Hub->AfterCreation();
        if (!SpinUntil([] { return Hub->Status() != TDownloadManager::DMSTATUS_STARTING; }, LimitMs) ||
            Hub->Status() != TDownloadManager::DMSTATUS_READY)
            return u"the hub did not start"_s;
        Link = std::make_unique<TDocumentHubLink>(*Hub);
        return {};
    }

    static inline std::unique_ptr<QTemporaryDir> Folder;
    static inline std::unique_ptr<TPeerProcess> Peer;
    static inline std::unique_ptr<TDataFolder> DataFolder;
    static inline std::unique_ptr<TDownloadManager> Hub;
    static inline std::unique_ptr<TDocumentHubLink> Link;
    static inline QString StartError;
};

TEST_F(ReferencePagesDocumentTest, BlockBoxesOfTheTabsDocumentAgainstChromium) {
    using namespace ReferencePages;
    ASSERT_GE(QFontDatabase::addApplicationFont(TestPath(FAKE_FONT_FILE)), 0)
        << TestPath(FAKE_FONT_FILE).toStdString();
    ASSERT_TRUE(QFontDatabase::families().contains(FakeFamily));
    QString fontFace = TChromiumBoxes::FakeFontFace();
    fontFace.replace(u"font-family:F;"_s, u"font-family:"_s + FakeFamily + u';');
    ASSERT_TRUE(fontFace.contains(FakeFamily)) << TestPath(FAKE_FONT_FILE).toStdString();
    QStringList texts;
    for (const TPage& page : Pages()) {
        const QString path = u"/usr/share/doc/"_s + QString::fromLatin1(page.Path);
        texts << PreparedPage(path, fontFace, FakeFamily);
        ASSERT_FALSE(texts.constLast().isEmpty())
            << path.toStdString() << " (scripts/install-deps.sh installs the manuals)";
    }
    QList<QStringList> chromium;
    QString error;
    // Qt's measurer takes the wider of the x-height in whole pixels and the letters' average,
    // both half the size in the fake font.
    ASSERT_TRUE(ChromiumBoxesOfPages(texts, u"s => Math.max(Math.round(s / 2), s / 2)"_s, chromium, error))
        << error.toStdString();

    PrintHead();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const TPage& page = Pages()[static_cast<std::size_t>(i)];
        SCOPED_TRACE(page.Path);
        const QString name = u"page%1.html"_s.arg(i);
        QFile file(Folder->filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(texts[i].toUtf8());
        file.close();
        // Chromium's view keeps the room of its vertical bar on a tall page: a bar as wide.
        const int bar = page.ViewWidth - static_cast<int>(ViewportWidth(chromium[i], page.ViewWidth));
        THost host(page.ViewWidth);
        auto document = std::make_unique<TDocument>(
            host.Parameters(), host.Side(bar), Link.get(),
            u"http://127.0.0.1:%1/forms/%2"_s.arg(Peer->Port(u"http"_s)).arg(name));
        host.Document = document.get();
        TDrawnText drawn;
        document->RecordDrawnText(&drawn);
        document->CreateThreads();
        ASSERT_TRUE(SpinUntil([&] { return host.Settled; }, LimitMs));
        const QHash<QString, TBox> own = BoxesById(IdLines(*document));
        QSet<QString> inLine;
        ForEachShownElement(*document, [&](const TElement& aElement) {
            if (aElement.Style() != nullptr && aElement.Style()->FCo_IsInLineModifier)
                inLine.insert(aElement.CssId());
        });
        int blocks = 0;
        const int percent = Compare(
            QFileInfo(QString::fromLatin1(page.Path)).completeBaseName(), u"document"_s, page.ViewWidth, own,
            BoxesById(chromium[i]), [&](const QString& aId) { return inLine.contains(aId); }, blocks);
        // The document loads the page's images itself: each is as large as Chromium shows it.
        for (const auto& [id, box] : BoxesById(chromium[i]).asKeyValueRange())
            if (box.Tag == u"img"_s && !box.Rect.isEmpty()) {
                const QRectF mine = own.value(id).Rect;
                EXPECT_NEAR(mine.width(), box.Rect.width(), 2) << "image " << id.toStdString();
                EXPECT_NEAR(mine.height(), box.Rect.height(), 2) << "image " << id.toStdString();
            }
        // Vim's help pages are one preformatted block below a heading and a rule.
        EXPECT_GT(blocks, QByteArray(page.Path).startsWith("vim/") ? 3 : 10) << "a real page has blocks";
        EXPECT_GE(percent, page.DocumentMinPercent);

        EXPECT_EQ(RunsAtTheCorner(drawn).join(u"; "_s).toStdString(), "");
        const QList<TRun> painted = LastWholePaint(drawn);
        const TDrawnText::TPaint last = LastWhole(drawn);
        document->RecordDrawnText(nullptr);
        const QList<TRun> laidOut = LaidOutRuns(*document, host.Buffer.width(), host.Buffer.height());
        std::printf("painting:\n");
        PrintPaintingHead();
        const TPainting painting = ComparePainting(
            QFileInfo(QString::fromLatin1(page.Path)).completeBaseName(), laidOut, painted, chromium[i]);
        EXPECT_FALSE(laidOut.isEmpty()) << "a real page has text on its first screen";
        EXPECT_TRUE(painting.Missing.isEmpty()) << "runs laid out and not drawn";
        EXPECT_TRUE(painting.Extra.isEmpty()) << "runs drawn where none is laid out";
        EXPECT_GE(painting.DrawnLines * 100, painting.ChromiumLines * page.MinLinesPercent);

        std::printf("decorations:\n");
        PrintDecorationsHead();
        const TDecorating decorating =
            CompareDecorations(QFileInfo(QString::fromLatin1(page.Path)).completeBaseName(),
                               UnderlinedRuns(laidOut, last), MarkersOf(last), chromium[i]);
        EXPECT_EQ(decorating.DrawnUnderlines, decorating.ChromiumUnderlines);
        EXPECT_EQ(decorating.DrawnMarkers, decorating.ChromiumMarkers);
        EXPECT_TRUE(decorating.ExtraMarkers.isEmpty());
        EXPECT_TRUE(decorating.ExtraUnderlines.isEmpty());
    }
}

// Tables sized by their text in the desktop's own fonts, through the tab's document and the
// program's Qt measuring, against Chromium with the same fonts: a column is as wide as its text's
// fractional advance, as in Chromium, so a table of many columns or of runs in several fonts is
// not a pixel wider for each run its text is cut into. Every box within a pixel of Chromium's.
struct TTextTable {
    const char* Name;
    const char16_t* Body;
};

// The boxes of "tag#id x y width height" lines by their ids.
QHash<QString, QRectF> RectsById(const QStringList& aLines) {
    QHash<QString, QRectF> rects;
    for (const QString& line : aLines) {
        const QStringList parts = line.split(u' ');
        if (parts.size() == 5 && parts[0].contains(u'#'))
            rects.insert(parts[0].section(u'#', 1), QRectF(parts[1].toDouble(), parts[2].toDouble(),
                                                           parts[3].toDouble(), parts[4].toDouble()));
    }
    return rects;
}

const TTextTable TextTables[] = {
    {"ten-columns-sans",
     u"<table id=t style=\"font:13px 'DejaVu Sans'\"><tr><td id=a>Hello world</td><td id=b>abc</td>"
     u"<td id=c>ill</td><td id=d>Wavy</td><td id=e>if it fits</td><td id=f>min-width</td><td id=g>rst</td>"
     u"<td id=h>jig</td><td id=i>Type</td><td id=j>lift</td></tr></table>"},
    {"runs-of-several-fonts",
     u"<table id=t style=\"font:14px 'DejaVu Serif'\"><tr><td id=a>one <b>two</b> <i>three</i> four</td>"
     u"<td id=b><b>bold</b> and <i>italic</i> side by side</td></tr><tr><td id=c>a <b>b</b> c <b>d</b>"
     u"</td><td id=d>x</td></tr></table>"},
    {"nested-shrink-to-fit",
     u"<div style=\"float:left;font:15px 'Liberation Sans'\" id=f><table id=t><tr><td id=a>Column one</td>"
     u"<td id=b>Column two</td><td id=c>Column three</td></tr><tr><td id=d>1.25</td><td id=e>17.5</td>"
     u"<td id=g>302.125</td></tr></table></div>"},
};

TEST_F(ReferencePagesDocumentTest, TablesSizedByTextInTheDesktopsFontsAgainstChromium) {
    for (const char* family : {"DejaVu Sans", "DejaVu Serif", "Liberation Sans"})
        ASSERT_TRUE(QFontDatabase::families().contains(QString::fromLatin1(family)))
            << family << " (scripts/install-deps.sh installs the fonts)";
    QStringList texts;
    for (const TTextTable& table : TextTables)
        texts << u"<!DOCTYPE html><html><head></head><body>"_s + QString::fromUtf16(table.Body) +
                     u"</body></html>"_s;
    QTemporaryDir probeFolder;
    QList<QStringList> chromium;
    QString error;
    ASSERT_TRUE(TChromiumBoxes::Run(texts, probeFolder.path(), chromium, error)) << error.toStdString();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(TextTables[i].Name);
        const QString name = u"table%1.html"_s.arg(i);
        QFile file(Folder->filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(texts[i].toUtf8());
        file.close();
        THost host(800);
        auto document = std::make_unique<TDocument>(
            host.Parameters(), host.Side(0), Link.get(),
            u"http://127.0.0.1:%1/forms/%2"_s.arg(Peer->Port(u"http"_s)).arg(name));
        host.Document = document.get();
        document->CreateThreads();
        ASSERT_TRUE(SpinUntil([&] { return host.Settled; }, LimitMs));
        const QHash<QString, QRectF> own = RectsById(IdLines(*document));
        const QHash<QString, QRectF> other = RectsById(chromium[i]);
        ASSERT_FALSE(other.isEmpty());
        for (const auto& [id, box] : other.asKeyValueRange()) {
            SCOPED_TRACE(id.toStdString());
            ASSERT_TRUE(own.contains(id));
            const QRectF mine = own.value(id);
            EXPECT_NEAR(mine.x(), box.x(), 1);
            EXPECT_NEAR(mine.y(), box.y(), 1);
            EXPECT_NEAR(mine.width(), box.width(), 1);
            EXPECT_NEAR(mine.height(), box.height(), 1);
        }
    }
}

// Sphinx pages of the Python manual as Debian ships them, their sheets and images files of their
// own, in the program's fonts, at a desktop window's width. Each body is a float of the page's
// width and taller than the screen; on the longer pages a first part is drawn while the whole
// follows. No paint of the whole viewport draws a run at its top left corner (a run the layout
// cut and left unplaced lands there), and the last paint draws exactly the runs of the final
// layout.
TEST_F(ReferencePagesDocumentTest, PaintsOfSphinxPagesAsShipped) {
    using namespace ReferencePages;
    for (const char* path : {"python3/html/library/shelve.html", "python3/html/library/argparse.html",
                             "python3/html/library/stdtypes.html"}) {
        SCOPED_TRACE(path);
        THost host(1200);
        auto document = std::make_unique<TDocument>(
            host.Parameters(), host.Side(15), Link.get(),
            u"http://127.0.0.1:%1/doc/%2"_s.arg(Peer->Port(u"http"_s)).arg(QString::fromLatin1(path)));
        host.Document = document.get();
        TDrawnText drawn;
        document->RecordDrawnText(&drawn);
        document->CreateThreads();
        ASSERT_TRUE(SpinUntil([&] { return host.Settled; }, LimitMs));
        EXPECT_EQ(RunsAtTheCorner(drawn).join(u"; "_s).toStdString(), "");
        const QList<TRun> painted = LastWholePaint(drawn);
        document->RecordDrawnText(nullptr);
        const QList<TRun> laidOut = LaidOutRuns(*document, host.Buffer.width(), host.Buffer.height());
        PrintPaintingHead();
        const TPainting painting =
            ComparePainting(QFileInfo(QString::fromLatin1(path)).completeBaseName(), laidOut, painted, {});
        EXPECT_FALSE(laidOut.isEmpty());
        EXPECT_TRUE(painting.Missing.isEmpty()) << "runs laid out and not drawn";
        EXPECT_TRUE(painting.Extra.isEmpty()) << "runs drawn where none is laid out";
    }
}

} // namespace
