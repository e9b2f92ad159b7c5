// Documents loaded through the whole hub from a loopback HTTP peer: the engine thread, the timers,
// the status machine, decoding, parsing, styling, the layout walks and painting into a host's back
// buffer, with a host that answers the drawing requests as the document panel does.
#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "engine/document/DocStatus.h"
#include "engine/document/Document.h"
#include "engine/document/DocumentMessages.h"
#include "engine/dom/NodeLayout.h"
#include "engine/elements/ImageElements.h"
#include "core/images/ImageResource.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "platform/base/TimedMutex.h"
#include "support/PeerHubRun.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

// Only keeps a broken test from hanging; each wait ends long before.
constexpr int LimitMs = 60000;

// The host window: keeps every message of its documents, draws when asked and confirms each shown
// buffer. Lives on the test thread, whose event loop delivers the messages.
class TTestHost {
public:
    TTestHost()
        : Buffer(320, 240, QImage::Format_ARGB32),
          FReceiver([this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
              return Handle(aMsg, aWParam, aLParam);
          }) {
        Buffer.fill(Qt::gray);
    }

    [[nodiscard]] static TDocParameters Parameters() {
        TDocParameters parameters;
        parameters.ImageWidth = 320;
        parameters.ImageHeight = 240;
        parameters.UsedPPI = 96;
        parameters.LoadExternalLinks = true;
        parameters.MaxCSSImportLevel = 50;
        parameters.TimerInitialDelay = 200;
        parameters.TimerInterval = 50;
        return parameters;
    }
    [[nodiscard]] TDocHost Side() {
        TDocHost host;
        host.Window = FReceiver.Handle();
        host.BackBuffer = &Buffer;
        host.BkgMutex = &Mutex;
        return host;
    }

    // Messages of any document (aDocID -1) or of one.
    [[nodiscard]] int Count(plat::UINT aMsg, int32_t aDocID = -1) const {
        const std::lock_guard guard(FLock);
        int count = 0;
        for (const TMessage& m : FMessages)
            count += m.Msg == aMsg && (aDocID < 0 || m.DocID == aDocID) ? 1 : 0;
        return count;
    }
    // Where the first message aMsg came among all messages, or -1.
    [[nodiscard]] int FirstAt(plat::UINT aMsg) const {
        const std::lock_guard guard(FLock);
        for (std::size_t i = 0; i < FMessages.size(); ++i)
            if (FMessages[i].Msg == aMsg)
                return static_cast<int>(i);
        return -1;
    }
    [[nodiscard]] plat::LPARAM Last(plat::UINT aMsg) const {
        const std::lock_guard guard(FLock);
        for (auto it = FMessages.rbegin(); it != FMessages.rend(); ++it)
            if (it->Msg == aMsg)
                return it->LParam;
        return -1;
    }

    TDocument* Document = nullptr;
    // The shown buffer is not confirmed: the document waits in WAIT_FOR_REFRESH.
    bool HoldRefresh = false;
    QImage Buffer;
    plat::TTimedMutex Mutex;

private:
    plat::LRESULT Handle(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
        {
            const std::lock_guard guard(FLock);
            FMessages.push_back({aMsg, static_cast<int32_t>(aWParam), aLParam});
        }
        if (Document == nullptr || static_cast<int32_t>(aWParam) != Document->DocID())
            return 0;
        if (aMsg == DocMsg::HostDraw)
            Document->StartDrawing(Document->DocID(), true);
        else if (aMsg == DocMsg::HostDrawn && !HoldRefresh)
            Document->Refreshed(Document->DocID());
        return 0;
    }

    struct TMessage {
        plat::UINT Msg;
        int32_t DocID;
        plat::LPARAM LParam;
    };
    mutable std::mutex FLock;
    std::vector<TMessage> FMessages;
    plat::TMessageReceiver FReceiver;
};

// One hub and peer for the suite: the hub's start-up is the slow part.
class DocumentLoad : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Pages.Start(TestPath(DOCUMENT_PEER_SCRIPT), LimitMs); }
    static void TearDownTestSuite() { Pages.Stop(); }

    void SetUp() override { ASSERT_TRUE(Pages.StartError.isEmpty()) << Pages.StartError.toStdString(); }

    [[nodiscard]] static QString URL(const QString& aPath, const QString& aPort = u"http"_s) {
        return Pages.URL(aPath, aPort);
    }

    // A document of aPath shown by Host, started.
    std::unique_ptr<TDocument> Open(const QString& aPath, const std::function<void(TDocHost&)>& aAdjust = {},
                                    const QString& aPort = u"http"_s) {
        TDocHost side = Host.Side();
        if (aAdjust)
            aAdjust(side);
        auto document = std::make_unique<TDocument>(TTestHost::Parameters(), side, Pages.Run->Link.get(),
                                                    URL(aPath, aPort));
        Host.Document = document.get();
        document->CreateThreads();
        return document;
    }

    // Writes the flag file the peer holds an answer back for; false when it cannot be written.
    [[nodiscard]] static bool Release(const QString& aFlag) {
        QFile go(aFlag);
        return go.open(QIODevice::WriteOnly);
    }

    // The host heard that the document is idle, or that it failed.
    [[nodiscard]] bool Settled(const TDocument& aDocument) const {
        return Host.Count(DocMsg::HostIdle, aDocument.DocID()) +
                   Host.Count(DocMsg::HostError, aDocument.DocID()) >
               0;
    }

    // The element under aRoot whose id is aId, or nullptr.
    [[nodiscard]] static TElement* ElementById(TNode& aRoot, const char* aId) {
        std::vector<TNode*> stack {&aRoot};
        while (!stack.empty()) {
            TNode* node = stack.back();
            stack.pop_back();
            auto* element = dynamic_cast<TElement*>(node);
            if (element != nullptr && element->CssId() == QLatin1StringView(aId))
                return element;
            for (TNode* child = node->firstChild(); child != nullptr; child = child->nextSibling())
                stack.push_back(child);
        }
        return nullptr;
    }

    // The text of the element with that id attribute value, or "(none)".
    [[nodiscard]] static QString TextOf(const TNode& aRoot, const QString& aId) {
        for (TNode* child = aRoot.firstChild(); child != nullptr; child = child->nextSibling()) {
            QString id;
            child->getAttribute(u"id"_s, {}, id);
            if (id == aId) {
                QString text;
                for (TNode* t = child->firstChild(); t != nullptr; t = t->nextSibling())
                    text += t->nodeValue();
                return text;
            }
            const QString found = TextOf(*child, aId);
            if (found != u"(none)"_s)
                return found;
        }
        return u"(none)"_s;
    }

    static inline TPeerHubRun Pages;
    TTestHost Host;
};

TEST_F(DocumentLoad, PageWithoutResourcesIsParsedStyledAndPainted) {
    auto document = Open(u"/plain"_s);
    ASSERT_TRUE(SpinUntil([&] { return Settled(*document); }, LimitMs));
    EXPECT_EQ(document->DocStatus(), DocStatus::IDLE);
    EXPECT_EQ(Host.Count(DocMsg::HostParsing), 1);
    EXPECT_EQ(Host.Count(DocMsg::HostProcessed), 1);
    EXPECT_EQ(Host.Count(DocMsg::HostIdle), 1);
    EXPECT_EQ(Host.Count(DocMsg::HostError), 0);
    EXPECT_EQ(document->PaintCount(), 1);
    EXPECT_TRUE(document->FinishedDownloading());
    ASSERT_NE(document->HTMLNode(), nullptr);
    EXPECT_EQ(document->TITLENode() != nullptr, true);
    // The first paint covers the whole surface.
    EXPECT_EQ(Host.Buffer.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(Host.Buffer.pixelColor(319, 239), QColor(Qt::white));
    EXPECT_TRUE(document->ThreadsInfo().startsWith(u"Document - Status: 'IDLE'\r\nDoc Engine ("_s));
}

// A long page shows its first part before the whole page is styled and laid out; the page it ends
// with is the whole one, painted again, and its load is processed once.
TEST_F(DocumentLoad, ALongPageDrawsItsFirstPartBeforeTheWhole) {
    // The peer's paragraphs: 400 KB of them.
    constexpr int Paragraphs = 400 * 1024 / 224;
    auto document = Open(u"/big?kb=400"_s);
    ASSERT_TRUE(SpinUntil([&] { return Settled(*document); }, LimitMs));
    EXPECT_EQ(document->DocStatus(), DocStatus::IDLE);
    EXPECT_EQ(Host.Count(DocMsg::HostError), 0);
    EXPECT_EQ(Host.Count(DocMsg::HostFirstScreen), 1);
    EXPECT_EQ(Host.Count(DocMsg::HostProcessed), 1);
    EXPECT_EQ(Host.Count(DocMsg::HostParsing), 1);
    EXPECT_LT(Host.FirstAt(DocMsg::HostFirstScreen), Host.FirstAt(DocMsg::HostProcessed));
    EXPECT_LT(Host.FirstAt(DocMsg::HostFirstScreen), Host.FirstAt(DocMsg::HostDraw));
    EXPECT_EQ(document->PaintCount(), 2);
    int paragraphs = 0;
    std::vector<TNode*> stack {document.get()};
    while (!stack.empty()) {
        TNode* node = stack.back();
        stack.pop_back();
        paragraphs += dynamic_cast<const TElement*>(node) != nullptr &&
                              node->nodeName().compare(u"p"_s, Qt::CaseInsensitive) == 0
                          ? 1
                          : 0;
        for (TNode* child = node->firstChild(); child != nullptr; child = child->nextSibling())
            stack.push_back(child);
    }
    EXPECT_EQ(paragraphs, Paragraphs);
    EXPECT_EQ(document->TITLENode() != nullptr, true);
}

// The whole page reads the sheets its first part read, without asking the hub for them again: a
// sheet asked for anew would arrive after the whole page's rule selection and style and lay it out
// once more, with a second paint.
TEST_F(DocumentLoad, ALongPageReadsItsFirstPartsSheetsAgainWithoutLoadingThem) {
    auto document = Open(u"/big?kb=400&sheet=1"_s);
    ASSERT_TRUE(SpinUntil([&] { return Settled(*document); }, LimitMs));
    EXPECT_EQ(document->DocStatus(), DocStatus::IDLE);
    EXPECT_EQ(Host.Count(DocMsg::HostFirstScreen), 1);
    EXPECT_EQ(Host.Count(DocMsg::HostDraw), 1);
    EXPECT_EQ(document->PaintCount(), 2);
}

// The nodes of a loaded page in document order, one line each: its name, a text's value, an
// element's id and box.
QStringList NodesAndBoxes(TNode& aRoot) {
    QStringList lines;
    std::vector<TNode*> stack {&aRoot};
    while (!stack.empty()) {
        TNode* node = stack.back();
        stack.pop_back();
        QString line = node->nodeName();
        if (const auto* element = dynamic_cast<const TElement*>(node)) {
            const TNodeLayout& box = element->LayoutValues();
            line += u" #"_s + element->CssId() +
                    u" %1,%2 %3x%4"_s.arg(box.left).arg(box.top).arg(box.width).arg(box.height);
        } else {
            line += u' ' + node->nodeValue();
        }
        lines.append(line);
        std::vector<TNode*> children;
        for (TNode* child = node->firstChild(); child != nullptr; child = child->nextSibling())
            children.push_back(child);
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    return lines;
}

struct HeldCase {
    const char* name;
    const char* query;
    // The first paragraph's text as the page's code page reads it.
    const char16_t* firstWords;
};

class HeldPage : public DocumentLoad, public ::testing::WithParamInterface<HeldCase> {};

// A long page whose server holds its rest back shows its first screen meanwhile; once the rest is in,
// the page has the nodes and boxes of the same page sent at once, however the first part was cut.
TEST_P(HeldPage, ShowsItsFirstScreenWhileTheRestIsHeldBack) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString flag = folder.filePath(u"go"_s);
    const QString query = QString::fromLatin1(GetParam().query);
    auto held = Open(u"/held?flag=%1&%2"_s.arg(QString::fromUtf8(QUrl::toPercentEncoding(flag)), query));
    ASSERT_TRUE(SpinUntil(
        [&] { return Host.Count(DocMsg::HostFirstScreen, held->DocID()) > 0 || Settled(*held); }, LimitMs));
    ASSERT_EQ(Host.Count(DocMsg::HostFirstScreen, held->DocID()), 1);
    EXPECT_FALSE(Settled(*held));
    // Then it waits for the rest.
    EXPECT_TRUE(SpinUntil([&] { return held->DocStatus() == DocStatus::READ_HTML_WAIT; }, LimitMs));
    // The first part is painted over the host's grey buffer, the whole surface of it.
    EXPECT_EQ(Host.Buffer.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(Host.Buffer.pixelColor(319, 239), QColor(Qt::white));
    ASSERT_TRUE(Release(flag));
    ASSERT_TRUE(SpinUntil([&] { return Settled(*held) && held->DocStatus() == DocStatus::IDLE; }, LimitMs));
    EXPECT_EQ(Host.Count(DocMsg::HostError, held->DocID()), 0);
    EXPECT_EQ(Host.Count(DocMsg::HostParsing, held->DocID()), 1);
    EXPECT_EQ(TextOf(*held, u"p0"_s).left(5), QString::fromUtf16(GetParam().firstWords));
    EXPECT_NE(ElementById(*held, "p599"), nullptr);
    const QStringList streamed = NodesAndBoxes(*held);

    auto whole = Open(u"/held?flag=none&%1"_s.arg(query));
    ASSERT_TRUE(SpinUntil([&] { return Settled(*whole) && whole->DocStatus() == DocStatus::IDLE; }, LimitMs));
    const QStringList sent = NodesAndBoxes(*whole);
    EXPECT_EQ(streamed.size(), sent.size());
    for (qsizetype i = 0; i < std::min(streamed.size(), sent.size()); ++i)
        ASSERT_EQ(streamed[i].toStdString(), sent[i].toStdString()) << "node " << i;
}

const HeldCase HeldCases[] = {
    {"CutInsideATag", "cut=tag", u"caf\u00e9 "},
    {"CutInsideACharacterReference", "cut=ref", u"caf\u00e9 "},
    {"CutInsideATwoByteCharacter", "cut=utf8", u"caf\u00e9 "},
    // The META after the first part decodes the whole page again by its code page.
    {"MetaCharsetInTheRest", "cut=tag&meta=1", u"caf\u00c3\u00a9"},
};
INSTANTIATE_TEST_SUITE_P(Held, HeldPage, ::testing::ValuesIn(HeldCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

// The header's character set, and a META's when the header names none, decode the same bytes.
TEST_F(DocumentLoad, DeclaredAndSniffedCharacterSetsDecode) {
    for (const QString& path : {u"/declared"_s, u"/sniffed"_s}) {
        Host.Document = nullptr;
        auto document = Open(path);
        ASSERT_TRUE(SpinUntil([&] { return Settled(*document); }, LimitMs)) << path.toStdString();
        EXPECT_EQ(document->DocStatus(), DocStatus::IDLE) << path.toStdString();
        EXPECT_EQ(TextOf(*document, u"t"_s), u"Caf\u00e9 \u20ac na\u00efve"_s) << path.toStdString();
    }
}

// A linked sheet comes through the hub and is read into the cascade before the page is idle.
TEST_F(DocumentLoad, LinkedStyleSheetArrivesThroughTheHub) {
    auto document = Open(u"/styled"_s);
    ASSERT_TRUE(SpinUntil([&] { return Settled(*document); }, LimitMs));
    EXPECT_EQ(document->DocStatus(), DocStatus::IDLE);
    EXPECT_EQ(Host.Count(DocMsg::HostError), 0);
    EXPECT_EQ(Host.Count(DocMsg::HostProcessed), 1);
}

// The IMG elements of a page get their images through the hub: one shared image per address, the
// BASE element's address resolving a relative one, and the page is idle once they are decoded. With
// external resources off (a mail view) no image is asked for at all.
TEST_F(DocumentLoad, PageImagesArriveThroughTheHub) {
    const auto images = [](TNode& aRoot) {
        std::vector<TIMG_Element*> found;
        std::vector<TNode*> stack {&aRoot};
        while (!stack.empty()) {
            TNode* node = stack.back();
            stack.pop_back();
            if (auto* image = dynamic_cast<TIMG_Element*>(node))
                found.insert(found.begin(), image);
            for (TNode* child = node->firstChild(); child != nullptr; child = child->nextSibling())
                stack.push_back(child);
        }
        return found;
    };
    for (const bool external : {true, false}) {
        SCOPED_TRACE(external ? "external resources on" : "external resources off");
        Host.Document = nullptr;
        TDocParameters parameters = TTestHost::Parameters();
        parameters.LoadExternalLinks = external;
        auto document =
            std::make_unique<TDocument>(parameters, Host.Side(), Pages.Run->Link.get(), URL(u"/pictured"_s));
        Host.Document = document.get();
        document->CreateThreads();
        ASSERT_TRUE(
            SpinUntil([&] { return Settled(*document) && document->FinishedDownloading(); }, LimitMs));
        EXPECT_EQ(document->DocStatus(), DocStatus::IDLE);
        EXPECT_EQ(Host.Count(DocMsg::HostError), 0);
        const std::vector<TIMG_Element*> found = images(*document);
        ASSERT_EQ(found.size(), 3U);
        if (!external) {
            for (const TIMG_Element* image : found)
                EXPECT_EQ(image->ImageElement(), nullptr);
            continue;
        }
        ASSERT_NE(found[0]->ImageElement(), nullptr);
        EXPECT_EQ(found[0]->ImageElement(), found[1]->ImageElement());
        EXPECT_TRUE(found[0]->HasImage());
        EXPECT_EQ(found[0]->ImageWidth(), 2);
        EXPECT_NE(found[0]->FrameAt(0), nullptr);
        EXPECT_TRUE(found[0]->ImageElement()->IsAnimated());
        EXPECT_TRUE(found[2]->HasImage()) << "dot.gif under the BASE element's /pics/";
        EXPECT_EQ(found[2]->ImageWidth(), 1);
    }
}

// An address the page shows complete already is the same picture when a late sheet asks for it
// again as a background, though the peer's answer carries no freshness: the page holds one image of
// one address, not a second fetch of it.
TEST_F(DocumentLoad, AnImageCompleteAlreadyIsTheSamePictureWhenALateSheetShowsItAgain) {
    QTemporaryDir flags;
    ASSERT_TRUE(flags.isValid());
    const QString flag = flags.filePath(u"go"_s);
    auto document = Open(u"/restyled?flag="_s + QString::fromLatin1(QUrl::toPercentEncoding(flag)));
    const auto element = [&](const char* aId) { return ElementById(*document, aId); };
    const auto shown = [&]() -> TImageResource* {
        auto* image = dynamic_cast<TIMG_Element*>(element("a"));
        return image != nullptr && image->HasImage() ? image->ImageElement() : nullptr;
    };
    ASSERT_TRUE(
        SpinUntil([&] { return document->DocStatus() == DocStatus::IDLE && shown() != nullptr; }, LimitMs));
    ASSERT_FALSE(document->FinishedDownloading()) << "the sheet is held until the flag exists";
    ASSERT_TRUE(Release(flag));
    ASSERT_TRUE(SpinUntil(
        [&] {
            return document->FinishedDownloading() && document->DocStatus() == DocStatus::IDLE &&
                   Settled(*document);
        },
        LimitMs));
    const TElement* block = element("b");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->BG_ImageElement, shown());
    EXPECT_EQ(Host.Count(DocMsg::HostError), 0);
}

// Images that arrive after the first layout size their elements: the page is laid out again. An
// image is saved under its own name without overwriting.
TEST_F(DocumentLoad, ArrivingImagesSizeTheirElements) {
    auto document = Open(u"/sized"_s);
    ASSERT_TRUE(SpinUntil(
        [&] {
            return Settled(*document) && document->FinishedDownloading() &&
                   document->DocStatus() == DocStatus::IDLE;
        },
        LimitMs));
    const auto element = [&](const char* aId) { return ElementById(*document, aId); };
    const auto box = [&](const char* aId) {
        const TElement* found = element(aId);
        return found != nullptr ? QSizeF(found->LayoutValues().width, found->LayoutValues().height)
                                : QSizeF();
    };
    EXPECT_EQ(box("n"), QSizeF(40, 20)) << "the image's own size";
    EXPECT_EQ(box("h"), QSizeF(20, 10)) << "the given height keeps the aspect ratio";
    EXPECT_EQ(box("w"), QSizeF(50, 25)) << "a percentage of the block's width, the height to match";

    // Saved twice into one folder: two files, neither overwritten, both the image's bytes.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString first;
    QString second;
    ASSERT_TRUE(document->SaveNodeImage(*element("n"), folder.path(), &first));
    ASSERT_TRUE(document->SaveNodeImage(*element("n"), folder.path(), &second));
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.endsWith(u"box.png"_s)) << first.toStdString();
    for (const QString& path : {first, second}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_TRUE(file.read(8).startsWith("\x89PNG"));
    }
    EXPECT_FALSE(document->SaveNodeImage(*document, folder.path())) << "the document shows no image itself";
}

// An SVG image, the logo of many manuals, is sized by its own width and height and painted.
TEST_F(DocumentLoad, AnSvgImageTakesItsOwnSizeAndPaints) {
    auto document = Open(u"/vector"_s);
    ASSERT_TRUE(SpinUntil(
        [&] {
            return Settled(*document) && document->FinishedDownloading() &&
                   document->DocStatus() == DocStatus::IDLE;
        },
        LimitMs));
    const TElement* image = ElementById(*document, "v");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(QSizeF(image->LayoutValues().width, image->LayoutValues().height), QSizeF(30, 16));
    ASSERT_TRUE(SpinUntil([&] { return Host.Buffer.pixelColor(15, 8) == QColor(0, 255, 0); }, LimitMs))
        << qPrintable(Host.Buffer.pixelColor(15, 8).name());
    EXPECT_EQ(Host.Buffer.pixelColor(40, 8), QColor(Qt::white));
}

// An image whose size the page gives arrives after the first paint: only the area where it shows
// is painted again. Marks left in the host's buffer show what the new paint covered.
TEST_F(DocumentLoad, AnArrivingImageRepaintsOnlyWhereItShows) {
    QTemporaryDir flags;
    ASSERT_TRUE(flags.isValid());
    const QString flag = flags.filePath(u"go"_s);
    auto document = Open(u"/arriving?flag="_s + QString::fromLatin1(QUrl::toPercentEncoding(flag)));
    ASSERT_TRUE(SpinUntil(
        [&] { return document->PaintCount() >= 1 && document->DocStatus() == DocStatus::IDLE; }, LimitMs));
    ASSERT_FALSE(document->FinishedDownloading()) << "the image is held until the flag exists";
    EXPECT_EQ(Host.Buffer.pixelColor(100, 30), QColor(Qt::blue)) << "the block below the image";
    const int paints = document->PaintCount();
    const QPoint inImage(10, 10);
    const QPoint farAway(100, 30);
    {
        const std::lock_guard guard(Host.Mutex);
        Host.Buffer.setPixelColor(inImage, Qt::green);
        Host.Buffer.setPixelColor(farAway, Qt::green);
    }
    ASSERT_TRUE(Release(flag));
    ASSERT_TRUE(SpinUntil(
        [&] {
            return document->FinishedDownloading() && document->DocStatus() == DocStatus::IDLE &&
                   document->PaintCount() > paints;
        },
        LimitMs));
    const std::lock_guard guard(Host.Mutex);
    EXPECT_EQ(Host.Buffer.pixelColor(inImage), QColor(Qt::red)) << "the image's area is painted";
    EXPECT_EQ(Host.Buffer.pixelColor(farAway), QColor(Qt::green)) << "the rest of the page is not";
    EXPECT_EQ(Host.Count(DocMsg::HostError), 0);
}

// An image without a size arrives in a paragraph: the paragraph grows, the block below it moves
// down, and the whole page is painted again, where the block stood before too.
TEST_F(DocumentLoad, AnArrivingImageThatGrowsItsLineMovesWhatFollows) {
    QTemporaryDir flags;
    ASSERT_TRUE(flags.isValid());
    const QString flag = flags.filePath(u"go"_s);
    auto document = Open(u"/growing?flag="_s + QString::fromLatin1(QUrl::toPercentEncoding(flag)));
    ASSERT_TRUE(SpinUntil(
        [&] { return document->PaintCount() >= 1 && document->DocStatus() == DocStatus::IDLE; }, LimitMs));
    ASSERT_FALSE(document->FinishedDownloading()) << "the image is held until the flag exists";
    // The first row of the block below the paragraph, scanned down a column right of the image.
    const auto blockTop = [&] {
        for (int y = 0; y < Host.Buffer.height(); ++y)
            if (Host.Buffer.pixelColor(100, y) == QColor(Qt::blue))
                return y;
        return -1;
    };
    int before = 0;
    {
        const std::lock_guard guard(Host.Mutex);
        before = blockTop();
        ASSERT_GE(before, 0);
        Host.Buffer.setPixelColor(100, before, Qt::green);
    }
    const int paints = document->PaintCount();
    ASSERT_TRUE(Release(flag));
    ASSERT_TRUE(SpinUntil(
        [&] {
            return document->FinishedDownloading() && document->DocStatus() == DocStatus::IDLE &&
                   document->PaintCount() > paints;
        },
        LimitMs));
    const std::lock_guard guard(Host.Mutex);
    const int after = blockTop();
    EXPECT_GE(after, before + 20 - 1) << "the block moved below the 20 px high image";
    EXPECT_EQ(Host.Buffer.pixelColor(100, before), QColor(Qt::white)) << "where the block stood is painted";
    int red = 0;
    for (int y = 0; y < after; ++y)
        red += Host.Buffer.pixelColor(10, y) == QColor(Qt::red) ? 1 : 0;
    EXPECT_EQ(red, 20) << "the image, whole, above the block";
    EXPECT_EQ(Host.Count(DocMsg::HostError), 0);
}

// The last sheet of an import chain three deep arrives after the page was styled without it: a new
// rule selection applies it. It is let go once the first selection starts (on this long page it then
// meets the first layout's width estimate) or after the first paint; either way it must apply.
TEST_F(DocumentLoad, TheDeepestSheetOfAnImportChainArrivingLateIsApplied) {
    for (const bool afterPaint : {false, true}) {
        SCOPED_TRACE(afterPaint ? "released after the first paint" : "released after the first selection");
        Host.Document = nullptr;
        QTemporaryDir flags;
        ASSERT_TRUE(flags.isValid());
        const QString flag = flags.filePath(u"go"_s);
        // Enough paragraphs that the first selection and layout outlast the last sheet's fetch.
        auto document =
            Open(u"/chained?paras=4000&flag="_s + QString::fromLatin1(QUrl::toPercentEncoding(flag)));
        ASSERT_TRUE(SpinUntil(
            [&] {
                const int32_t status = document->DocStatus();
                return afterPaint ? document->PaintCount() >= 1 && status == DocStatus::IDLE
                                  : status >= DocStatus::SELECT_RULES && status < DocStatus::ERROR;
            },
            LimitMs));
        ASSERT_FALSE(document->FinishedDownloading()) << "the last sheet is held until the flag exists";
        ASSERT_TRUE(Release(flag));
        ASSERT_TRUE(SpinUntil(
            [&] {
                return document->FinishedDownloading() && document->DocStatus() == DocStatus::IDLE &&
                       Settled(*document);
            },
            LimitMs));
        const std::lock_guard guard(Host.Mutex);
        EXPECT_EQ(Host.Buffer.pixelColor(10, 10), QColor(Qt::green))
            << "the block's background from the sheet";
        EXPECT_EQ(Host.Buffer.pixelColor(10, 100), QColor(Qt::white)) << "the page below the block";
        EXPECT_EQ(Host.Buffer.pixelColor(10, 40), QColor(Qt::white)) << "the block the sheet hides";
        EXPECT_EQ(Host.Count(DocMsg::HostError), 0);
    }
}

// Two pages open at once share the held last sheet of their chain: each applies it once it arrives,
// the page that found it already under way too, and each reports its downloads finished.
TEST_F(DocumentLoad, ASheetSharedWhileUnderWayIsAppliedByEveryPage) {
    QTemporaryDir flags;
    ASSERT_TRUE(flags.isValid());
    const QString flag = flags.filePath(u"go"_s);
    const QString path = u"/chained?paras=4000&flag="_s + QString::fromLatin1(QUrl::toPercentEncoding(flag));
    TTestHost second;
    auto first = Open(path);
    auto other =
        std::make_unique<TDocument>(TTestHost::Parameters(), second.Side(), Pages.Run->Link.get(), URL(path));
    second.Document = other.get();
    other->CreateThreads();
    ASSERT_TRUE(SpinUntil(
        [&] {
            return first->DocStatus() >= DocStatus::SELECT_RULES &&
                   other->DocStatus() >= DocStatus::SELECT_RULES;
        },
        LimitMs));
    ASSERT_TRUE(Release(flag));
    const auto settled = [](const TTestHost& aHost, const TDocument& aDocument) {
        return aDocument.FinishedDownloading() && aDocument.DocStatus() == DocStatus::IDLE &&
               aHost.Count(DocMsg::HostIdle, aDocument.DocID()) > 0;
    };
    ASSERT_TRUE(SpinUntil([&] { return settled(Host, *first) && settled(second, *other); }, LimitMs))
        << "first: " << DocStatus::Name(first->DocStatus()).toStdString() << " finished "
        << first->FinishedDownloading() << ", other: " << DocStatus::Name(other->DocStatus()).toStdString()
        << " finished " << other->FinishedDownloading() << " idle messages "
        << second.Count(DocMsg::HostIdle);
    for (TTestHost* host : {&Host, &second}) {
        const std::lock_guard guard(host->Mutex);
        EXPECT_EQ(host->Buffer.pixelColor(10, 10), QColor(Qt::green)) << (host == &Host ? "first" : "second");
    }
}

// A right click on an IMG, an image INPUT or an image OBJECT offers "Save image", on text over a
// background image "Save background image", and the command leaves the host a save of that image's
// address; a plain line of text offers nothing to save.
TEST_F(DocumentLoad, ImagesAndBackgroundImagesAreSavedByTheirAddress) {
    auto document = Open(u"/saveable"_s);
    ASSERT_TRUE(
        SpinUntil([&] { return document->FinishedDownloading() && document->DocStatus() == DocStatus::IDLE; },
                  LimitMs));
    constexpr uint32_t ImageFlag = 0x200;
    constexpr uint32_t BackgroundImageFlag = 0x400;
    struct TCase {
        const char* Name;
        int32_t Y;
        uint32_t Flag;   // 0: nothing to save
        int32_t Command; // the save it offers
        QString Saved;
    };
    const TCase cases[] = {{"an IMG", 10, ImageFlag, DocCommand::SaveImage, URL(u"/box.png?i"_s)},
                           {"an image INPUT", 30, ImageFlag, DocCommand::SaveImage, URL(u"/box.png?n"_s)},
                           {"an image OBJECT", 50, ImageFlag, DocCommand::SaveImage, URL(u"/box.png?o"_s)},
                           {"a line of text", 70, 0, 0, QString()},
                           {"text over a background", 90, BackgroundImageFlag,
                            DocCommand::SaveBackgroundImage, URL(u"/box.png?b"_s)}};
    for (const TCase& c : cases) {
        const int menus = Host.Count(DocMsg::HostContextMenu, document->DocID());
        ASSERT_TRUE(plat::PostThreadMessage(document->EngineThreadID(), DocMsg::RightButtonDown, 0,
                                            static_cast<plat::LPARAM>(10 | (c.Y << 16))));
        ASSERT_TRUE(SpinUntil([&] { return Host.Count(DocMsg::HostContextMenu, document->DocID()) > menus; },
                              LimitMs))
            << c.Name;
        const auto flags = static_cast<uint32_t>(Host.Last(DocMsg::HostContextMenu));
        EXPECT_EQ(flags & (ImageFlag | BackgroundImageFlag), c.Flag) << c.Name;
        if (c.Flag == 0)
            continue;
        const int actions = Host.Count(DocMsg::HostLinkAction, document->DocID());
        ASSERT_TRUE(document->PostCommand(c.Command)) << c.Name;
        ASSERT_TRUE(SpinUntil([&] { return Host.Count(DocMsg::HostLinkAction, document->DocID()) > actions; },
                              LimitMs))
            << c.Name;
        const TLinkActionInfo action = document->TakeLinkAction();
        EXPECT_EQ(action.LinkAction, LinkAction::Save) << c.Name;
        EXPECT_EQ(action.URI, c.Saved) << c.Name;
    }
}

// The head's refresh instruction becomes a link action for the host once the page is idle; a page
// from the network never refreshes to a local file.
TEST_F(DocumentLoad, MetaRefreshLeavesALinkActionForTheHost) {
    {
        auto document = Open(u"/refresh?to=/plain"_s);
        ASSERT_TRUE(
            SpinUntil([&] { return Host.Count(DocMsg::HostLinkAction, document->DocID()) > 0; }, LimitMs));
        const TLinkActionInfo action = document->TakeLinkAction();
        EXPECT_EQ(action.LinkAction, LinkAction::Refresh);
        EXPECT_EQ(action.URI, URL(u"/plain"_s));
    }
    struct TCase {
        const char* To;
        bool Refreshes;
        QString URI;
    };
    for (const TCase& c :
         {TCase {"", true, URL(u"/refresh"_s)}, TCase {"?to=file:///etc/hostname", false, {}},
          TCase {"?to=mailto:a@b.test", false, {}}}) {
        auto document = Open(u"/refresh"_s + QLatin1StringView(c.To));
        ASSERT_TRUE(SpinUntil([&] { return Settled(*document); }, LimitMs)) << c.To;
        float delay = -1;
        QString uri;
        EXPECT_EQ(document->SearchForMetaRefresh(delay, uri), c.Refreshes) << c.To;
        EXPECT_EQ(uri, c.URI) << c.To;
    }
}

// A message body handed over as text is shown without asking the hub for an address: plain text
// in a preformatted block, HTML as it is.
TEST_F(DocumentLoad, GivenTextIsParsedWithoutAnAddress) {
    struct TCase {
        int32_t Kind;
        QString Text;
        QString Type;
        QString Shown; // the text of the element with id "t"
    };
    const QString markup = u"<p id=\"t\">a b</p>"_s;
    for (const TCase& c : {TCase {1, markup, u"text/plain;charset=US-ASCII"_s, u"(none)"_s},
                           TCase {0, markup, u"text/html"_s, u"a b"_s}}) {
        Host.Document = nullptr;
        auto document = std::make_unique<TDocument>(TTestHost::Parameters(), Host.Side(),
                                                    Pages.Run->Link.get(), QString(), 0, c.Text, c.Kind);
        Host.Document = document.get();
        document->CreateThreads();
        ASSERT_TRUE(SpinUntil([&] { return Settled(*document); }, LimitMs)) << c.Kind;
        EXPECT_EQ(document->DocStatus(), DocStatus::IDLE) << c.Kind;
        EXPECT_EQ(document->ResourceContentType(), c.Type) << c.Kind;
        EXPECT_EQ(TextOf(*document, u"t"_s), c.Shown) << c.Kind;
        if (c.Kind == 1) {
            // The text itself, never its markup, fills the block.
            EXPECT_TRUE(document->HTMLSource().contains(u"&lt;p id=&quot;t&quot;&gt;a b&lt;/p&gt;"_s));
        }
        Host.Document = nullptr;
    }
}

// A server that cannot be reached, and a page that is not there, give the hub's message page.
TEST_F(DocumentLoad, FailedMainTextShowsTheMessagePage) {
    struct TCase {
        QString Path;
        QString Port;
    };
    for (const TCase& c : {TCase {u"/plain"_s, u"closed"_s}, TCase {u"/missing"_s, u"http"_s}}) {
        Host.Document = nullptr;
        auto document = Open(c.Path, {}, c.Port);
        ASSERT_TRUE(SpinUntil([&] { return Settled(*document); }, LimitMs)) << c.Port.toStdString();
        EXPECT_EQ(document->DocStatus(), DocStatus::IDLE) << c.Port.toStdString();
        EXPECT_FALSE(document->HTMLSource().isEmpty()) << c.Port.toStdString();
        EXPECT_NE(document->HTMLNode(), nullptr) << c.Port.toStdString();
    }
}

// A main text that ends without contents is the main-text error; nothing is parsed.
TEST_F(DocumentLoad, MainTextWithoutContentsIsAnError) {
    auto document = Open(u"/empty"_s);
    ASSERT_TRUE(SpinUntil([&] { return Settled(*document); }, LimitMs));
    EXPECT_EQ(document->DocStatus(), DocStatus::ERROR);
    EXPECT_EQ(Host.Count(DocMsg::HostError, document->DocID()), 1);
    EXPECT_EQ(Host.Last(DocMsg::HostError), DocError::MainText);
    EXPECT_EQ(Host.Count(DocMsg::HostParsing, document->DocID()), 0);
    EXPECT_EQ(document->PaintCount(), 0);
}

// The host's stop ends the load with the error status and tells it "idle"; closing it then does not
// wait for the silent server.
TEST_F(DocumentLoad, AbortEndsWithErrorStatusAndIdleMessage) {
    auto document = Open(u"/hang"_s);
    ASSERT_TRUE(SpinUntil([&] { return document->DocStatus() == DocStatus::READ_HTML_WAIT; }, LimitMs));
    document->SetDocStatus_ABORTED();
    EXPECT_EQ(document->DocStatus(), DocStatus::ERROR);
    ASSERT_TRUE(SpinUntil([&] { return Host.Count(DocMsg::HostIdle) == 1; }, LimitMs));
    EXPECT_EQ(Host.Last(DocMsg::HostIdle), 0);
    EXPECT_EQ(Host.Count(DocMsg::HostParsing), 0);
    document.reset();
}

TEST_F(DocumentLoad, TimerIntervalRefusesOutOfRangeValues) {
    auto document = Open(u"/plain"_s);
    ASSERT_TRUE(SpinUntil([&] { return Settled(*document); }, LimitMs));
    struct TCase {
        uint32_t Value;
        bool Taken;
    };
    for (const TCase& c :
         {TCase {49, false}, TCase {50, true}, TCase {2000, true}, TCase {2001, false}, TCase {0, false}})
        EXPECT_EQ(document->SetTimerInterval(c.Value), c.Taken) << c.Value;
    // A document whose threads were never started has no timer to set.
    TDocument unstarted(TTestHost::Parameters(), Host.Side(), Pages.Run->Link.get(), URL(u"/plain"_s));
    EXPECT_FALSE(unstarted.SetTimerInterval(500));
}

// Drawing and refresh messages for a document id that is neither the document's nor a frame's are
// dropped: taken as its own, a refresh while idle would be the error of a step without a status.
TEST_F(DocumentLoad, MessagesForUnknownDocumentIdsAreDropped) {
    auto document = Open(u"/plain"_s);
    ASSERT_TRUE(SpinUntil([&] { return Settled(*document); }, LimitMs));
    document->StartDrawing(document->DocID() + 1000, true);
    document->Refreshed(document->DocID() + 1000);
    // A redraw of its own afterwards shows that the others went by without effect.
    document->SetDocStatus_DRAWING();
    ASSERT_TRUE(SpinUntil([&] { return Host.Count(DocMsg::HostIdle, document->DocID()) == 2; }, LimitMs));
    EXPECT_EQ(document->DocStatus(), DocStatus::IDLE);
    EXPECT_EQ(document->PaintCount(), 2);
    EXPECT_EQ(Host.Count(DocMsg::HostError), 0);
}

// A resize lays the page out again for the host's new size and paints it.
TEST_F(DocumentLoad, ResizeLaysOutForTheNewViewport) {
    QSize size(320, 240);
    auto document = Open(u"/plain"_s, [&](TDocHost& aSide) { aSide.ViewPortSize = [&] { return size; }; });
    ASSERT_TRUE(SpinUntil([&] { return Settled(*document); }, LimitMs));
    EXPECT_EQ(document->Viewport().DeviceWidth(), 320);
    size = QSize(200, 100);
    document->SetDocStatus_RESIZING();
    ASSERT_TRUE(SpinUntil([&] { return Host.Count(DocMsg::HostIdle, document->DocID()) == 2; }, LimitMs));
    EXPECT_EQ(document->DocStatus(), DocStatus::IDLE);
    EXPECT_EQ(document->Viewport().DeviceWidth(), 200);
    EXPECT_EQ(document->Viewport().DeviceHeight(), 100);
    EXPECT_EQ(document->PaintCount(), 2);
    // Processed once: a resize is not a first complete layout.
    EXPECT_EQ(Host.Count(DocMsg::HostProcessed, document->DocID()), 1);
}

// A resize across a media query's width or orientation chooses the page's rules again, both ways;
// the sheets' queries ask about the view as it is when they arrive.
TEST_F(DocumentLoad, ResizeAcrossAMediaQueryRestylesThePage) {
    QSize size(320, 240);
    auto document =
        Open(u"/narrowing"_s, [&](TDocHost& aSide) { aSide.ViewPortSize = [&] { return size; }; });
    const auto idle = [&](int aCount) {
        return SpinUntil(
            [&] {
                return Host.Count(DocMsg::HostIdle, document->DocID()) == aCount &&
                       document->FinishedDownloading() && document->DocStatus() == DocStatus::IDLE;
            },
            LimitMs);
    };
    const auto box = [&](const char* aId) {
        const TElement* found = ElementById(*document, aId);
        return found != nullptr ? QSizeF(found->LayoutValues().width, found->LayoutValues().height)
                                : QSizeF();
    };
    ASSERT_TRUE(idle(1));
    EXPECT_EQ(box("a"), QSizeF(100, 3));
    EXPECT_EQ(box("b"), QSizeF(100, 3));
    size = QSize(200, 240);
    document->SetDocStatus_RESIZING();
    ASSERT_TRUE(idle(2));
    EXPECT_EQ(box("a"), QSizeF(50, 3)) << "at most 250 wide";
    EXPECT_EQ(box("b"), QSizeF(100, 7)) << "portrait";
    size = QSize(320, 240);
    document->SetDocStatus_RESIZING();
    ASSERT_TRUE(idle(3));
    EXPECT_EQ(box("a"), QSizeF(100, 3));
    EXPECT_EQ(box("b"), QSizeF(100, 3));
}

// A host that keeps its back buffer locked past the wait gets no paint; the document still ends idle.
TEST_F(DocumentLoad, HostHoldingTheLockOverTheLimitGetsNoPaint) {
    std::unique_lock held(Host.Mutex);
    auto document = Open(u"/plain"_s, [](TDocHost& aSide) { aSide.DrawWaitMs = 20; });
    ASSERT_TRUE(SpinUntil([&] { return Settled(*document); }, LimitMs));
    EXPECT_EQ(document->DocStatus(), DocStatus::IDLE);
    EXPECT_EQ(document->PaintCount(), 0);
    EXPECT_EQ(document->SkippedPaints(), 1);
    EXPECT_EQ(Host.Buffer.pixelColor(0, 0), QColor(Qt::gray));
    EXPECT_EQ(Host.Count(DocMsg::HostIdle), 1);
}

// Redraw requests that arrive between two drawing steps are served by one paint.
TEST_F(DocumentLoad, HoverRequestsBetweenTwoStepsArePaintedOnce) {
    Host.HoldRefresh = true;
    auto document = Open(u"/plain"_s);
    // The host has its buffer to show: the document waits for it in WAIT_FOR_REFRESH.
    ASSERT_TRUE(SpinUntil([&] { return Host.Count(DocMsg::HostDrawn, document->DocID()) == 1; }, LimitMs));
    EXPECT_EQ(document->DocStatus(), DocStatus::WAIT_FOR_REFRESH);
    EXPECT_EQ(document->PaintCount(), 1);
    Host.Buffer.fill(Qt::gray);
    for (int i = 0; i < 100; ++i)
        document->SetDocStatus_DRAWING(QRect(i, i, 4, 4));
    Host.HoldRefresh = false;
    document->Refreshed(document->DocID());
    ASSERT_TRUE(SpinUntil([&] { return Host.Count(DocMsg::HostIdle) == 1; }, LimitMs));
    EXPECT_EQ(document->DocStatus(), DocStatus::IDLE);
    EXPECT_EQ(document->PaintCount(), 2);
    // Only the area around the requests was painted.
    EXPECT_EQ(Host.Buffer.pixelColor(0, 50), QColor(Qt::white));
    EXPECT_EQ(Host.Buffer.pixelColor(102, 102), QColor(Qt::white));
    EXPECT_EQ(Host.Buffer.pixelColor(103, 103), QColor(Qt::gray));
    EXPECT_EQ(Host.Buffer.pixelColor(0, 120), QColor(Qt::gray));
}

// Documents opened and closed in a row, some of them mid-load: no close waits on the test thread.
// A click is routed to the node under the point: a link under the pointer turns the pointer into a
// hand, its press and release leave a link action for the host (in place in a
// browser tab, a background tab with Ctrl), and a press on a box of a higher layer over the link
// does not reach it.
TEST_F(DocumentLoad, ClickOnALinkLeavesItsActionForTheHost) {
    auto document = Open(u"/linked"_s, [](TDocHost& aHost) { aHost.InsideBrowserTab = true; });
    ASSERT_TRUE(SpinUntil([&] { return Settled(*document); }, LimitMs));
    ASSERT_EQ(document->DocStatus(), DocStatus::IDLE);
    const auto post = [&](plat::UINT aMsg, plat::WPARAM aWParam, int aX, int aY) {
        ASSERT_TRUE(plat::PostThreadMessage(document->EngineThreadID(), aMsg, aWParam,
                                            static_cast<plat::LPARAM>((aY << 16) | aX)));
    };
    const auto click = [&](int aX, int aY, plat::WPARAM aModifiers) {
        post(DocMsg::LeftButtonDown, aModifiers, aX, aY);
        post(DocMsg::LeftButtonUp, aModifiers, aX, aY);
    };
    post(DocMsg::MouseMove, 0, 60, 30);
    ASSERT_TRUE(SpinUntil([&] { return Host.Count(DocMsg::HostPointer) > 0; }, LimitMs));
    EXPECT_EQ(Host.Last(DocMsg::HostPointer), 3);

    click(10, 10, 0); // on the box above the link
    click(60, 30, 0);
    ASSERT_TRUE(SpinUntil([&] { return Host.Count(DocMsg::HostLinkAction) > 0; }, LimitMs));
    TLinkActionInfo action = document->TakeLinkAction();
    EXPECT_EQ(action.LinkAction, LinkAction::OpenInTarget);
    EXPECT_EQ(action.URI, URL(u"/plain"_s));
    EXPECT_EQ(document->TakeLinkAction().LinkAction, LinkAction::None) << "taken once";

    click(60, 30, 2); // Ctrl
    ASSERT_TRUE(SpinUntil([&] { return Host.Count(DocMsg::HostLinkAction) > 1; }, LimitMs));
    EXPECT_EQ(document->TakeLinkAction().LinkAction, LinkAction::NewBackgroundTab);
    EXPECT_EQ(Host.Count(DocMsg::HostLinkAction), 2) << "the press on the box opened nothing";
}

TEST_F(DocumentLoad, LoadAndCloseRounds) {
    for (int round = 0; round < 100; ++round) {
        Host.Document = nullptr;
        auto document = Open(round % 2 == 0 ? u"/plain"_s : u"/hang"_s);
        if (round % 2 == 0) {
            ASSERT_TRUE(SpinUntil([&] { return Settled(*document); }, LimitMs)) << round;
        }
        Host.Document = nullptr;
        document.reset();
    }
}

} // namespace
