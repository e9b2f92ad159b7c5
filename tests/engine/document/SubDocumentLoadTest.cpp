// Pages with frames, inline frames and objects loaded through the whole hub from a loopback HTTP
// peer: each sub-document on its own engine thread, reporting to its parent; the recursion and
// count caps; a frame replaced before it loaded; completion reported once; frames painted into
// their boxes; clicks and links routed to the frame they concern.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <QImage>

#include <gtest/gtest.h>

#include "engine/document/DevToolsAnswers.h"
#include "engine/document/DocStatus.h"
#include "engine/document/Document.h"
#include "engine/document/DocumentMessages.h"
#include "engine/document/SubDocument.h"
#include "engine/dom/Style.h"
#include "engine/elements/FrameElements.h"
#include "engine/layout/ScrollBarInfo.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "platform/base/TimedMutex.h"
#include "support/PeerHubRun.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int LimitMs = 60000;

// The inspector's side of the top document: keeps the last tree it was given.
class TTreeKeeper final : public TInspectorHost {
public:
    [[nodiscard]] plat::HWND InspectorWindow() const override { return 0; }
    bool CopyTree(const TInspectorTreeItem& aRoot) override {
        const std::lock_guard guard(FLock);
        FTree = aRoot.Clone();
        return true;
    }
    bool CopyPathArray(std::vector<int32_t>& /*aPath*/) override { return false; }
    bool CopySelectedData(int32_t& /*aInternalID*/, int32_t& /*aLineID*/, float& /*aLeft*/) override {
        return false;
    }
    bool CopyNodeInfo(const TInspectorNodeDetails& /*aInfo*/) override { return false; }
    // The captions of the last tree, depth first.
    [[nodiscard]] QStringList Captions() const {
        const std::lock_guard guard(FLock);
        QStringList captions;
        const std::function<void(const TInspectorTreeItem&)> add = [&](const TInspectorTreeItem& aItem) {
            captions.append(aItem.Caption);
            for (const auto& child : aItem.Children)
                add(*child);
        };
        if (FTree != nullptr)
            add(*FTree);
        return captions;
    }

private:
    mutable std::mutex FLock;
    std::unique_ptr<TInspectorTreeItem> FTree;
};

// The hub's link for the documents, noting for each sub-document that loaded its text whether it
// was still whole (its own destructor not yet past) when the hub was told to forget it: until
// then the hub's threads reach the page through the resources it asked for.
class TForgetWatch final : public TDocumentHub {
public:
    explicit TForgetWatch(TDocumentHub& aHub) : FHub(aHub) {}

    [[nodiscard]] bool IsReady() const override { return FHub.IsReady(); }
    [[nodiscard]] uint32_t GetNextDocID() override { return FHub.GetNextDocID(); }
    [[nodiscard]] bool LoadText(const QString& aURI, const QString& aReferer, THubDocument* aDocument,
                                TResourceElement*& aElement) override {
        if (auto* sub = dynamic_cast<TSubDocument*>(aDocument)) {
            const std::lock_guard guard(FLock);
            FSubDocuments[sub->DocID()] = aDocument;
        }
        return FHub.LoadText(aURI, aReferer, aDocument, aElement);
    }
    [[nodiscard]] bool LoadStyle(const TURI& aURI, const TURI& aReferer, THubDocument* aDocument,
                                 TResourceElement*& aElement) override {
        return FHub.LoadStyle(aURI, aReferer, aDocument, aElement);
    }
    [[nodiscard]] bool LoadImage(const QString& aURI, const TURI& aReferer, const TURI& aBase,
                                 THubDocument* aDocument, bool aIsBackground, bool aIsObject,
                                 TResourceElement*& aElement) override {
        return FHub.LoadImage(aURI, aReferer, aBase, aDocument, aIsBackground, aIsObject, aElement);
    }
    void RemoveDocFromResources(int32_t aDocID) override {
        {
            const std::lock_guard guard(FLock);
            if (const auto sub = FSubDocuments.find(aDocID); sub != FSubDocuments.end())
                FWhenForgotten[aDocID] = dynamic_cast<TSubDocument*>(sub->second) != nullptr;
        }
        FHub.RemoveDocFromResources(aDocID);
    }

    [[nodiscard]] size_t SubDocuments() const {
        const std::lock_guard guard(FLock);
        return FSubDocuments.size();
    }
    // Per sub-document the hub was told to forget: whether it was whole then.
    [[nodiscard]] std::map<int32_t, bool> WholeWhenForgotten() const {
        const std::lock_guard guard(FLock);
        return FWhenForgotten;
    }

private:
    TDocumentHub& FHub;
    mutable std::mutex FLock;
    std::map<int32_t, THubDocument*> FSubDocuments;
    std::map<int32_t, bool> FWhenForgotten;
};

// The host window of the top document: keeps its messages, draws when asked and confirms each
// shown buffer, as the document panel does.
class TFramesHost {
public:
    TFramesHost()
        : Buffer(400, 300, QImage::Format_ARGB32),
          FReceiver([this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
              return Handle(aMsg, aWParam, aLParam);
          }) {}

    [[nodiscard]] static TDocParameters Parameters() {
        TDocParameters parameters;
        parameters.ImageWidth = 400;
        parameters.ImageHeight = 300;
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
        // Links open in place, as in a browser tab.
        host.InsideBrowserTab = true;
        host.Inspector = &Inspector;
        return host;
    }
    [[nodiscard]] int Count(plat::UINT aMsg, int32_t aDocID) const {
        const std::lock_guard guard(FLock);
        int count = 0;
        for (const auto& [msg, docID] : FMessages)
            count += msg == aMsg && docID == aDocID ? 1 : 0;
        return count;
    }
    // Messages that name another document than the top one.
    [[nodiscard]] int Foreign(int32_t aDocID) const {
        const std::lock_guard guard(FLock);
        int count = 0;
        for (const auto& message : FMessages)
            count += message.second != aDocID ? 1 : 0;
        return count;
    }

    // The pointer shapes the window was asked for, in order.
    [[nodiscard]] std::vector<int32_t> Pointers() const {
        const std::lock_guard guard(FLock);
        return FPointers;
    }

    TDocument* Document = nullptr;
    QImage Buffer;
    plat::TTimedMutex Mutex;
    TTreeKeeper Inspector;

private:
    plat::LRESULT Handle(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
        {
            const std::lock_guard guard(FLock);
            FMessages.emplace_back(aMsg, static_cast<int32_t>(aWParam));
            if (aMsg == DocMsg::HostPointer)
                FPointers.push_back(static_cast<int32_t>(aLParam));
        }
        if (Document == nullptr || static_cast<int32_t>(aWParam) != Document->DocID())
            return 0;
        if (aMsg == DocMsg::HostDraw)
            Document->StartDrawing(Document->DocID(), true);
        else if (aMsg == DocMsg::HostDrawn)
            Document->Refreshed(Document->DocID());
        return 0;
    }

    mutable std::mutex FLock;
    std::vector<std::pair<plat::UINT, int32_t>> FMessages;
    std::vector<int32_t> FPointers;
    plat::TMessageReceiver FReceiver;
};

class DocumentFrames : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Pages.Start(TestPath(FRAMES_PEER_SCRIPT), LimitMs); }
    static void TearDownTestSuite() { Pages.Stop(); }
    void SetUp() override { ASSERT_TRUE(Pages.StartError.isEmpty()) << Pages.StartError.toStdString(); }

    [[nodiscard]] static QString URL(const QString& aPath) { return Pages.URL(aPath); }
    // Through aHub when given, else straight through the hub's link.
    std::unique_ptr<TDocument> Open(const QString& aPath, TDocumentHub* aHub = nullptr) {
        auto document =
            std::make_unique<TDocument>(TFramesHost::Parameters(), Host.Side(),
                                        aHub != nullptr ? aHub : Pages.Run->Link.get(), URL(aPath));
        Host.Document = document.get();
        document->CreateThreads();
        return document;
    }
    // The top document told its host that it is idle with nothing left to load.
    [[nodiscard]] bool Idle(const TDocument& aDocument) const {
        return Host.Count(DocMsg::HostIdle, aDocument.DocID()) > 0;
    }
    [[nodiscard]] static TElement* ById(const TNode& aRoot, const QString& aId) {
        for (TNode* child = aRoot.firstChild(); child != nullptr; child = child->nextSibling()) {
            QString id;
            child->getAttribute(u"id"_s, {}, id);
            if (id == aId)
                return dynamic_cast<TElement*>(child);
            if (TElement* found = ById(*child, aId))
                return found;
        }
        return nullptr;
    }
    [[nodiscard]] static TSubDocument* SubOf(TElement* aHost) {
        auto* host = dynamic_cast<TSubDocumentHost*>(aHost);
        return host != nullptr ? dynamic_cast<TSubDocument*>(host->SubDocument()) : nullptr;
    }
    // A document whose engine thread is done with its page and with every frame in it. Its tree
    // is built on that thread: the test reads it only once this, asked under the status lock the
    // thread took last, holds; before, the reads would race with the building.
    [[nodiscard]] static bool Settled(const TDocument& aDocument) {
        return aDocument.DocStatus() == DocStatus::IDLE && aDocument.FinishedDownloading();
    }
    // aCondition, true for good once it held: a settled page may go back to work for a moment (a
    // frame is resized after its parent's layout), and SpinUntil checks once more at the end.
    [[nodiscard]] static std::function<bool()> Once(std::function<bool()> aCondition) {
        return [held = false, aCondition]() mutable { return held || (held = aCondition()); };
    }
    // The sub-document in aParent's frame element aId once both are settled; null before.
    [[nodiscard]] static TSubDocument* SettledSub(const TDocument& aParent, const QString& aId) {
        if (!Settled(aParent))
            return nullptr;
        TSubDocument* sub = SubOf(ById(aParent, aId));
        return sub != nullptr && Settled(*sub) ? sub : nullptr;
    }

    static inline TPeerHubRun Pages;
    TFramesHost Host;
};

// An inline frame loads into a document of its own, which the parent counts pending from its
// creation until it completed, once; the sub-document posts nothing to the window.
TEST_F(DocumentFrames, InlineFrameLoadsAndCompletesOnce) {
    auto document = Open(u"/framed"_s);
    ASSERT_TRUE(SpinUntil([&] { return Idle(*document); }, LimitMs));
    TSubDocument* sub = SubOf(ById(*document, u"f"_s));
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(SpinUntil([&] { return sub->Finished() && sub->DocStatus() == DocStatus::IDLE; }, LimitMs));
    EXPECT_TRUE(sub->HasNotifiedParent());
    EXPECT_NE(ById(*sub, u"c"_s), nullptr) << "the child page was parsed into the sub-document";
    EXPECT_EQ(sub->Viewport().DeviceWidth(), 200);
    EXPECT_EQ(sub->Viewport().DeviceHeight(), 100);
    EXPECT_GE(sub->PaintCount(), 1) << "painted into its own bitmap";
    EXPECT_EQ(document->PendingSubDocs(), 0);
    EXPECT_TRUE(document->KnownDocID(sub->DocID()));
    EXPECT_TRUE(document->FinishedDownloading());
    EXPECT_EQ(Host.Foreign(document->DocID()), 0);
    EXPECT_EQ(document->LiveSubDocuments(), 1);
    // The frame's pixels reach the parent through the host's drawing step.
    QImage target(400, 300, QImage::Format_ARGB32);
    target.fill(Qt::black);
    auto* host = dynamic_cast<TSubDocumentHost*>(ById(*document, u"f"_s));
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->DrawSubDocument(target, false, {}));
    const TIntRect box = host->ContentBox();
    EXPECT_EQ(box.Right - box.Left + 1, 200);
    EXPECT_EQ(target.pixelColor(box.Left, box.Top), QColor(Qt::white));
}

// A frame of a frame registers in every document above it.
TEST_F(DocumentFrames, NestedFramesRegisterInEveryAncestor) {
    auto document = Open(u"/nested"_s);
    ASSERT_TRUE(SpinUntil([&] { return Idle(*document); }, LimitMs));
    TSubDocument* child = SubOf(ById(*document, u"f"_s));
    ASSERT_NE(child, nullptr);
    ASSERT_TRUE(SpinUntil(Once([&] { return SettledSub(*child, u"f"_s) != nullptr; }), LimitMs));
    TSubDocument* grandchild = SubOf(ById(*child, u"f"_s));
    EXPECT_EQ(grandchild->FrameDepth(), 2);
    EXPECT_TRUE(document->KnownDocID(grandchild->DocID()));
    EXPECT_TRUE(child->KnownDocID(grandchild->DocID()));
    EXPECT_EQ(document->LiveSubDocuments(), 2);
    ASSERT_TRUE(
        SpinUntil([&] { return document->FinishedDownloading() && child->FinishedDownloading(); }, LimitMs));
    document.reset();
}

// The hub's threads reach a page through the resources it asked for until the hub forgets it: that
// happens before any part of the page is taken down, for the frame and for the frame's frame.
TEST_F(DocumentFrames, TheHubForgetsAFramesPageBeforeThePageComesApart) {
    TForgetWatch watch(*Pages.Run->Link);
    auto document = Open(u"/nested"_s, &watch);
    ASSERT_TRUE(SpinUntil([&] { return Idle(*document); }, LimitMs));
    TSubDocument* child = SubOf(ById(*document, u"f"_s));
    ASSERT_NE(child, nullptr);
    ASSERT_TRUE(SpinUntil(Once([&] { return SettledSub(*child, u"f"_s) != nullptr; }), LimitMs));
    ASSERT_EQ(watch.SubDocuments(), 2U);
    Host.Document = nullptr;
    document.reset();
    const std::map<int32_t, bool> whole = watch.WholeWhenForgotten();
    EXPECT_EQ(whole.size(), 2U) << "each sub-document is forgotten";
    for (const auto& [docID, wasWhole] : whole)
        EXPECT_TRUE(wasWhole) << "sub-document " << docID;
}

// An element knows where it shows in the host window: its place in its own page, plus where the
// frame above puts that page, plus where the frame above that one puts its own.
TEST_F(DocumentFrames, ElementsOfFramesKnowTheirPlaceInTheWindow) {
    auto document = Open(u"/nested"_s);
    ASSERT_TRUE(SpinUntil([&] { return Idle(*document); }, LimitMs));
    TElement* outer = ById(*document, u"f"_s);
    TSubDocument* child = SubOf(outer);
    ASSERT_NE(child, nullptr);
    ASSERT_TRUE(SpinUntil(Once([&] { return SettledSub(*child, u"f"_s) != nullptr; }), LimitMs));
    TElement* inner = ById(*child, u"f"_s);
    TSubDocument* grandchild = SubOf(inner);
    const TElement* text = ById(*grandchild, u"c"_s);
    ASSERT_NE(text, nullptr);
    const auto origin = [](const TElement* aHost) {
        const TIntRect box = dynamic_cast<const TSubDocumentHost*>(aHost)->ContentBox();
        return QPoint(box.Left, box.Top);
    };
    const auto final = [](const TElement* aElement) {
        return QPoint(aElement->LayoutValues().FinalCoords.left, aElement->LayoutValues().FinalCoords.top);
    };
    const auto client = [](const TElement* aElement) {
        const TIntPoint p = aElement->FinalClientCoords();
        return QPoint(p.X, p.Y);
    };
    struct TCase {
        const char* Name;
        const TElement* Element;
        std::function<QPoint()> Expected;
    };
    const TCase cases[] = {
        {"an element of the top page", outer, [&] { return final(outer); }},
        {"an element of the frame's page", inner, [&] { return final(inner) + origin(outer); }},
        {"an element of the frame's frame", text,
         [&] { return final(text) + origin(outer) + origin(inner); }},
    };
    // The hosts tell where they drew their frames once they painted them.
    ASSERT_TRUE(SpinUntil(
        [&] {
            return std::all_of(std::begin(cases), std::end(cases),
                               [&](const TCase& c) { return client(c.Element) == c.Expected(); });
        },
        LimitMs));
    for (const TCase& c : cases)
        EXPECT_EQ(client(c.Element), c.Expected()) << c.Name;
    EXPECT_GT(origin(outer).x(), 0) << "the frame's page starts inside its border";
    EXPECT_GT(client(text).x(), final(text).x() + origin(outer).x()) << "both frames move it";
    Host.Document = nullptr;
    document.reset();
}

// A page that shows itself gets no frame; one that shows itself under a new address each time
// stops at the nesting cap, and the page still finishes.
TEST_F(DocumentFrames, RecursiveFramesAreRefused) {
    struct TCase {
        const char16_t* Path;
        int32_t Live;
    };
    for (const TCase& c : {TCase {u"/same", 0}, TCase {u"/self?n=0", TDocument::MaxFrameDepth}}) {
        const QString path = QString::fromUtf16(c.Path);
        SCOPED_TRACE(path.toStdString());
        auto document = Open(path);
        ASSERT_TRUE(SpinUntil([&] { return Idle(*document); }, LimitMs));
        ASSERT_TRUE(SpinUntil(
            [&] { return document->FinishedDownloading() && document->LiveSubDocuments() == c.Live; },
            LimitMs))
            << document->LiveSubDocuments();
        // Nothing more starts once the cap is reached.
        TDocument* deepest = document.get();
        int32_t depth = 0;
        while (TSubDocument* sub = SubOf(ById(*deepest, u"f"_s))) {
            ASSERT_TRUE(SpinUntil([&] { return sub->DocStatus() == DocStatus::IDLE; }, LimitMs)) << depth;
            deepest = sub;
            ++depth;
        }
        EXPECT_EQ(depth, c.Live);
        EXPECT_EQ(document->LiveSubDocuments(), c.Live);
        auto* last = dynamic_cast<TSubDocumentHost*>(ById(*deepest, u"f"_s));
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->SubDocument(), nullptr);
        Host.Document = nullptr;
        document.reset();
    }
}

// A page from the network gets no frame of a local file or of a message part.
TEST_F(DocumentFrames, RemotePageFramesNoLocalFiles) {
    auto document = Open(u"/local"_s);
    ASSERT_TRUE(SpinUntil([&] { return Idle(*document); }, LimitMs));
    for (const QString& id : {u"f"_s, u"g"_s}) {
        auto* host = dynamic_cast<TSubDocumentHost*>(ById(*document, id));
        ASSERT_NE(host, nullptr);
        EXPECT_EQ(host->SubDocument(), nullptr) << id.toStdString();
    }
    EXPECT_EQ(document->LiveSubDocuments(), 0);
    EXPECT_TRUE(document->FinishedDownloading());
}

// A frame retargeted before its first load completed: the replaced sub-document's entry goes, so
// the parent still finishes loading.
TEST_F(DocumentFrames, ReplacedFrameNoLongerHoldsTheParent) {
    auto document = Open(u"/hangframe"_s);
    ASSERT_TRUE(SpinUntil([&] { return document->PendingSubDocs() == 1; }, LimitMs));
    ASSERT_TRUE(SpinUntil([&] { return document->DocStatus() == DocStatus::IDLE; }, LimitMs));
    EXPECT_FALSE(document->FinishedDownloading());
    EXPECT_EQ(Host.Count(DocMsg::HostIdle, document->DocID()), 0);
    document->OpenInFrame(u"f"_s, u"/child"_s);
    ASSERT_TRUE(SpinUntil([&] { return Idle(*document); }, LimitMs));
    EXPECT_TRUE(document->FinishedDownloading());
    EXPECT_EQ(document->PendingSubDocs(), 0);
    auto* host = dynamic_cast<TSubDocumentHost*>(ById(*document, u"f"_s));
    ASSERT_NE(host, nullptr);
    ASSERT_NE(host->SubDocument(), nullptr);
    EXPECT_TRUE(host->SubDocument()->Address().endsWith(u"/child"_s));
    EXPECT_EQ(document->LiveSubDocuments(), 1);
}

// A frame whose page fails completes with its error: the parent finishes and the inline frame
// shows its own content again.
TEST_F(DocumentFrames, FailedFrameCompletesAndShowsFallback) {
    auto document = Open(u"/missing"_s);
    ASSERT_TRUE(SpinUntil([&] { return Idle(*document); }, LimitMs));
    auto* frame = dynamic_cast<TIFRAME_Element*>(ById(*document, u"f"_s));
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(SpinUntil([&] { return frame->SubDocument() != nullptr && frame->SubDocument()->Failed(); },
                          LimitMs));
    EXPECT_FALSE(frame->HasSubDocument());
    EXPECT_TRUE(frame->HandledChildren());
    EXPECT_EQ(frame->SubDocID(), -1);
    EXPECT_TRUE(SubOf(frame)->HasNotifiedParent());
    EXPECT_EQ(document->PendingSubDocs(), 0);
    EXPECT_TRUE(document->FinishedDownloading());
}

// An OBJECT of a page becomes a replaced box once its sub-document exists, with the same box kind
// in its specified and computed flags; its fallback content is no longer laid out.
TEST_F(DocumentFrames, ObjectShowsItsPageAsAnAtomicBox) {
    auto document = Open(u"/object"_s);
    ASSERT_TRUE(SpinUntil([&] { return Idle(*document); }, LimitMs));
    auto* object = dynamic_cast<TOBJECT_Element*>(ById(*document, u"o"_s));
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(SpinUntil(
        [&] { return object->SubDocument() != nullptr && object->SubDocument()->Finished(); }, LimitMs));
    ASSERT_TRUE(SpinUntil([&] { return document->DocStatus() == DocStatus::IDLE; }, LimitMs));
    EXPECT_TRUE(object->HasSubDocument());
    EXPECT_TRUE(object->IsReplacedNode());
    EXPECT_FALSE(object->HandledChildren());
    const TStyle& style = *object->Style();
    EXPECT_TRUE(style.Sp_IsInLineBlock);
    EXPECT_TRUE(style.FCo_IsInLineBlock);
    EXPECT_FALSE(style.FCo_IsBlockNode);
}

// A frame set gives each frame its grid cell: the first column 100 pixels, the second the rest.
TEST_F(DocumentFrames, FrameSetPlacesItsFrames) {
    auto document = Open(u"/frameset"_s);
    ASSERT_TRUE(SpinUntil([&] { return Idle(*document); }, LimitMs));
    auto* a = dynamic_cast<TFRAME_Element*>(ById(*document, u"a"_s));
    auto* b = dynamic_cast<TFRAME_Element*>(ById(*document, u"b"_s));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->FFrameViewIdx, 0);
    EXPECT_EQ(b->FFrameViewIdx, 1);
    ASSERT_TRUE(SpinUntil(
        [&] {
            return SubOf(a) != nullptr && SubOf(b) != nullptr && SubOf(a)->Finished() && SubOf(b)->Finished();
        },
        LimitMs));
    EXPECT_EQ(a->HostTargetName(), u"a"_s);
    EXPECT_EQ(b->LayoutValues().left - a->LayoutValues().left, 100);
    ASSERT_TRUE(SpinUntil([&] { return SubOf(b)->Viewport().DeviceWidth() == 300; }, LimitMs))
        << SubOf(b)->Viewport().DeviceWidth();
    EXPECT_EQ(SubOf(a)->Viewport().DeviceWidth(), 100);
    EXPECT_EQ(SubOf(a)->Viewport().DeviceHeight(), 300);
}

// A frame set beside an inline frame inside one of its frames: each page's own background shows
// in the box of the frame that holds it, through two levels of copying.
TEST_F(DocumentFrames, FramesPaintTheirPagesIntoTheirBoxes) {
    auto document = Open(u"/fsboth"_s);
    ASSERT_TRUE(SpinUntil([&] { return Idle(*document); }, LimitMs));
    auto* left = dynamic_cast<TSubDocumentHost*>(ById(*document, u"l"_s));
    auto* right = dynamic_cast<TSubDocumentHost*>(ById(*document, u"r"_s));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    ASSERT_TRUE(SpinUntil(Once([&] { return SettledSub(*document, u"r"_s) != nullptr; }), LimitMs));
    TSubDocument* rightPage = SubOf(ById(*document, u"r"_s));
    ASSERT_TRUE(SpinUntil(Once([&] { return SettledSub(*rightPage, u"i"_s) != nullptr; }), LimitMs));
    auto* inner = dynamic_cast<TSubDocumentHost*>(ById(*rightPage, u"i"_s));
    const auto colourAt = [&](int aX, int aY) {
        const std::lock_guard guard(Host.Mutex);
        return Host.Buffer.pixelColor(aX, aY);
    };
    const TIntRect l = left->ContentBox();
    const TIntRect r = right->ContentBox();
    EXPECT_EQ(l.Right - l.Left + 1, 100);
    EXPECT_EQ(r.Left, l.Right + 1);
    // The inline frame's box lies in the right frame's viewport; on the top page it is shifted by
    // the right frame's corner.
    const auto innerCentre = [&] {
        const TIntRect i = inner->ContentBox();
        return QPoint(r.Left + (i.Left + i.Right) / 2, r.Top + (i.Top + i.Bottom) / 2);
    };
    ASSERT_TRUE(SpinUntil(
        [&] {
            return colourAt((l.Left + l.Right) / 2, (l.Top + l.Bottom) / 2) == QColor(Qt::red) &&
                   colourAt(r.Right - 5, r.Bottom - 5) == QColor(Qt::blue) &&
                   colourAt(innerCentre().x(), innerCentre().y()) == QColor(Qt::yellow);
        },
        LimitMs))
        << colourAt((l.Left + l.Right) / 2, (l.Top + l.Bottom) / 2).name().toStdString() << " "
        << colourAt(r.Right - 5, r.Bottom - 5).name().toStdString() << " "
        << colourAt(innerCentre().x(), innerCentre().y()).name().toStdString();
    const TIntRect i = inner->ContentBox();
    EXPECT_EQ(i.Right - i.Left + 1, 100);
    EXPECT_EQ(i.Bottom - i.Top + 1, 80);
    // Nothing of the inline frame spills beyond its box.
    EXPECT_EQ(colourAt(r.Left + i.Right + 2, r.Top + (i.Top + i.Bottom) / 2), QColor(Qt::blue));
}

// A click inside a frame reaches the frame's page at the point relative to the frame: its link
// leaves an action that names the frame, and the host's routing loads it in that frame. Named
// targets reach frames at any depth while they exist; "_top" and unknown names stay the host's.
TEST_F(DocumentFrames, LinksInFramesLoadInTheirFrame) {
    auto document = Open(u"/fsboth"_s);
    ASSERT_TRUE(SpinUntil([&] { return Idle(*document); }, LimitMs));
    TElement* leftHost = ById(*document, u"l"_s);
    const auto allSettled = Once([&] {
        TSubDocument* right = SettledSub(*document, u"r"_s);
        return SettledSub(*document, u"l"_s) != nullptr && right != nullptr &&
               SettledSub(*right, u"i"_s) != nullptr;
    });
    ASSERT_TRUE(SpinUntil(allSettled, LimitMs));
    for (const QString& name : {u"left"_s, u"right"_s, u"inner"_s})
        EXPECT_TRUE(document->ExistsTargetName(name)) << name.toStdString();
    EXPECT_FALSE(document->ExistsTargetName(u"nowhere"_s));

    const int32_t leftID = SubOf(leftHost)->DocID();
    const auto post = [&](plat::UINT aMsg, int aX, int aY) {
        ASSERT_TRUE(plat::PostThreadMessage(document->EngineThreadID(), aMsg, 0,
                                            static_cast<plat::LPARAM>((aY << 16) | aX)));
    };
    post(DocMsg::LeftButtonDown, 50, 150);
    post(DocMsg::LeftButtonUp, 50, 150);
    ASSERT_TRUE(
        SpinUntil([&] { return Host.Count(DocMsg::HostLinkAction, document->DocID()) > 0; }, LimitMs));
    const TLinkActionInfo action = document->TakeLinkAction();
    EXPECT_EQ(action.DocID, leftID);
    EXPECT_EQ(action.ParentDocID, document->DocID());
    EXPECT_TRUE(action.URI.endsWith(u"/tinted?c=00ff00"_s)) << action.URI.toStdString();
    ASSERT_TRUE(document->RouteLinkToFrame(action));
    const auto leftReplaced = Once([&] {
        // The old page leaves the top document only once the new one is registered there.
        if (document->KnownDocID(leftID) || !Settled(*document))
            return false;
        TSubDocument* left = SubOf(leftHost);
        return left != nullptr && left->URIText().endsWith(u"c=00ff00"_s) && Settled(*left);
    });
    ASSERT_TRUE(SpinUntil(leftReplaced, LimitMs));
    EXPECT_NE(SubOf(leftHost)->DocID(), leftID);
    EXPECT_TRUE(document->URIText().endsWith(u"/fsboth"_s)) << "the top page stays";

    struct TCase {
        const char16_t* Target;
        bool Routed;
    };
    for (const TCase& c : {TCase {u"_top", false}, TCase {u"_blank", false}, TCase {u"nowhere", false}}) {
        TLinkActionInfo other = action;
        other.Target = QString::fromUtf16(c.Target);
        EXPECT_EQ(document->RouteLinkToFrame(other), c.Routed) << other.Target.toStdString();
    }
    // The inline frame inside the right frame, by its name from the top.
    TLinkActionInfo named;
    named.LinkAction = action.LinkAction;
    named.URI = URL(u"/tinted?c=ff00ff"_s);
    named.Target = u"inner"_s;
    TSubDocument* right = SubOf(ById(*document, u"r"_s));
    const int32_t innerID = SubOf(ById(*right, u"i"_s))->DocID();
    ASSERT_TRUE(document->RouteLinkToFrame(named));
    const auto innerReplaced = Once([&] {
        if (right->KnownDocID(innerID))
            return false;
        TSubDocument* inner = SettledSub(*right, u"i"_s);
        return inner != nullptr && inner->URIText().endsWith(u"c=ff00ff"_s);
    });
    ASSERT_TRUE(SpinUntil(innerReplaced, LimitMs));
    // The right frame loads a page without frames: the inner name goes with the page that had it.
    named.URI = URL(u"/child"_s);
    named.Target = u"right"_s;
    ASSERT_TRUE(document->RouteLinkToFrame(named));
    ASSERT_TRUE(SpinUntil([&] { return !document->ExistsTargetName(u"inner"_s); }, LimitMs));
    EXPECT_TRUE(document->ExistsTargetName(u"right"_s));
    EXPECT_TRUE(document->ExistsTargetName(u"left"_s));
}

// A frame's "scrolling" decides whether its tall page gets a vertical bar: "no" never shows one.
TEST_F(DocumentFrames, FrameScrollingDecidesTheViewportBars) {
    struct TCase {
        const char16_t* Scrolling;
        bool Bar;
    };
    for (const TCase& c : {TCase {u"auto", true}, TCase {u"no", false}, TCase {u"yes", true}}) {
        const QString scrolling = QString::fromUtf16(c.Scrolling);
        SCOPED_TRACE(scrolling.toStdString());
        auto document = Open(u"/scrolling?s="_s + scrolling);
        ASSERT_TRUE(SpinUntil([&] { return Idle(*document); }, LimitMs));
        ASSERT_TRUE(SpinUntil(
            [&] {
                TSubDocument* sub = SubOf(ById(*document, u"f"_s));
                return sub != nullptr && sub->Finished() && sub->DocStatus() == DocStatus::IDLE &&
                       sub->ViewportScrollBars() != nullptr && sub->Viewport().DeviceHeight() == 100;
            },
            LimitMs));
        TSubDocument* sub = SubOf(ById(*document, u"f"_s));
        EXPECT_EQ(sub->ViewportScrollBars()->HasVert(), c.Bar);
        Host.Document = nullptr;
        document.reset();
    }
}

// The bars of a frame's viewport: the overflow the page sets on its root or its body wins, else the
// frame's scrolling, where "yes" shows both bars even on a page that fits. On the top page the
// bars are there in pixels: the frame's white page shows something else at its right and bottom
// edges exactly when a bar is there.
TEST_F(DocumentFrames, PageOverflowAndFrameScrollingDecideTheBars) {
    struct TCase {
        const char16_t* Query;
        bool Vertical;
        bool Horizontal;
    };
    const TCase cases[] = {
        {u"s=yes&p=child", true, true},
        {u"s=auto&p=child", false, false},
        // The vertical bar narrows the room: the page is laid out again in it, with no horizontal bar.
        {u"s=auto&p=tall", true, false},
        {u"s=auto&p=over&on=body&o=auto&h=2000", true, false},
        {u"s=auto&p=over&on=body&o=hidden&h=2000", false, false},
        {u"s=yes&p=over&on=body&o=hidden&h=2000", false, false},
        {u"s=no&p=over&on=html&o=scroll", true, true},
        {u"s=auto&p=over&on=body&o=scroll", true, true},
        {u"s=yes&p=over&on=html&o=auto", false, false},
    };
    for (const TCase& c : cases) {
        const QString query = QString::fromUtf16(c.Query);
        SCOPED_TRACE(query.toStdString());
        auto document = Open(u"/scrolling?"_s + query);
        ASSERT_TRUE(SpinUntil([&] { return Idle(*document); }, LimitMs));
        const auto settled = [&] {
            TSubDocument* sub = SubOf(ById(*document, u"f"_s));
            return sub != nullptr && sub->Finished() && sub->DocStatus() == DocStatus::IDLE &&
                   sub->ViewportScrollBars() != nullptr && sub->Viewport().DeviceHeight() == 100 &&
                   sub->PaintCount() > 0;
        };
        ASSERT_TRUE(SpinUntil(settled, LimitMs));
        TSubDocument* sub = SubOf(ById(*document, u"f"_s));
        EXPECT_EQ(sub->ViewportScrollBars()->HasVert(), c.Vertical);
        EXPECT_EQ(sub->ViewportScrollBars()->HasHorz(), c.Horizontal);
        // The element that gave the viewport its overflow keeps no bars of its own.
        for (const QString& id : {u"h"_s, u"b"_s})
            if (const TElement* element = ById(*sub, id))
                EXPECT_EQ(ScrollBarsOf(*element), nullptr) << id.toStdString();
        const auto* host = dynamic_cast<TSubDocumentHost*>(ById(*document, u"f"_s));
        const TIntRect box = host->ContentBox();
        const auto colourAt = [&](int aX, int aY) {
            const std::lock_guard guard(Host.Mutex);
            return Host.Buffer.pixelColor(aX, aY);
        };
        const auto shown = [&](bool aVertical, bool aHorizontal) {
            return (colourAt(box.Right - 2, (box.Top + box.Bottom) / 2) != QColor(Qt::white)) == aVertical &&
                   (colourAt((box.Left + box.Right) / 2, box.Bottom - 2) != QColor(Qt::white)) == aHorizontal;
        };
        EXPECT_TRUE(SpinUntil([&] { return shown(c.Vertical, c.Horizontal); }, LimitMs))
            << colourAt(box.Right - 2, (box.Top + box.Bottom) / 2).name().toStdString() << " "
            << colourAt((box.Left + box.Right) / 2, box.Bottom - 2).name().toStdString();
        Host.Document = nullptr;
        document.reset();
    }
}

// The top page decides its bars as a frame does: a tall page gets the vertical bar alone, laid out
// again in the room the bar leaves; a wide one gets both. The bars are there in pixels at the
// white page's right and bottom edges.
TEST_F(DocumentFrames, TopPageShowsTheBarsItsContentNeeds) {
    struct TCase {
        const char16_t* Path;
        bool Vertical;
        bool Horizontal;
    };
    const TCase cases[] = {
        {u"/tall", true, false},
        {u"/over?on=body&o=auto&h=2000", true, false},
        {u"/over?on=body&o=scroll", true, true},
        {u"/child", false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Path).toStdString());
        auto document = Open(QString::fromUtf16(c.Path));
        ASSERT_TRUE(SpinUntil([&] { return Idle(*document); }, LimitMs));
        ASSERT_TRUE(
            SpinUntil([&] { return document->ViewportScrollBars() != nullptr && document->PaintCount() > 0; },
                      LimitMs));
        EXPECT_EQ(document->ViewportScrollBars()->HasVert(), c.Vertical);
        EXPECT_EQ(document->ViewportScrollBars()->HasHorz(), c.Horizontal);
        const auto colourAt = [&](int aX, int aY) {
            const std::lock_guard guard(Host.Mutex);
            return Host.Buffer.pixelColor(aX, aY);
        };
        const int right = Host.Buffer.width() - 1;
        const int bottom = Host.Buffer.height() - 1;
        const auto shown = [&](bool aVertical, bool aHorizontal) {
            return (colourAt(right - 2, bottom / 2) != QColor(Qt::white)) == aVertical &&
                   (colourAt(right / 2, bottom - 2) != QColor(Qt::white)) == aHorizontal;
        };
        EXPECT_TRUE(SpinUntil([&] { return shown(c.Vertical, c.Horizontal); }, LimitMs))
            << colourAt(right - 2, bottom / 2).name().toStdString() << " "
            << colourAt(right / 2, bottom - 2).name().toStdString();
        Host.Document = nullptr;
        document.reset();
    }
}

// The inspector, which asks only the top page, shows its frames too: the tree holds each frame's
// page below its host, two levels deep, and the statistics count each frame's nodes after its name.
TEST_F(DocumentFrames, InspectorShowsTheFramesOfTheTopPage) {
    auto document = Open(u"/fsboth"_s);
    ASSERT_TRUE(SpinUntil([&] { return Idle(*document); }, LimitMs));
    const QString inner = URL(u"/tinted?c=ffff00"_s);
    const auto treeHolds = [&](const QString& aCaption) {
        return SpinUntil(
            [&] {
                static_cast<void>(document->RequestInspectorData(TDevToolsAnswers::HTMLTree));
                return SpinUntil([&] { return Host.Inspector.Captions().contains(aCaption); }, 200);
            },
            LimitMs);
    };
    EXPECT_TRUE(treeHolds(u"#document "_s + URL(u"/tinted?c=ff0000"_s))) << "the left frame";
    EXPECT_TRUE(treeHolds(u"#document "_s + inner)) << "the inline frame inside the right frame";
    // The statistics: the page's own rows, then each frame's after a row naming it.
    QStringList names;
    QStringList values;
    const auto statistics = [&] {
        static_cast<void>(document->RequestInspectorData(TDevToolsAnswers::Statistics));
        // Taking empties the lists: the condition keeps what it took.
        bool taken = false;
        return SpinUntil(
            [&] {
                QStringList takenNames;
                QStringList takenValues;
                if (!taken && document->TakeInspectorResults(takenNames, takenValues) &&
                    !takenNames.isEmpty()) {
                    names = takenNames;
                    values = takenValues;
                    taken = true;
                }
                return taken;
            },
            200);
    };
    EXPECT_TRUE(SpinUntil([&] { return statistics() && values.contains(inner); }, LimitMs))
        << values.join(u' ').toStdString();
    EXPECT_GT(names.indexOf(u"Frame"_s), 0) << "the page's own rows first";
}

// The pointer over a link inside a frame shows the link's shape; back on the page outside the
// frame it shows the page's own again.
TEST_F(DocumentFrames, PointerShapesFollowThePageUnderThePointer) {
    auto document = Open(u"/framedlink"_s);
    ASSERT_TRUE(SpinUntil([&] { return Idle(*document); }, LimitMs));
    ASSERT_TRUE(SpinUntil(
        [&] {
            TSubDocument* sub = SubOf(ById(*document, u"f"_s));
            return sub != nullptr && sub->Finished() && sub->DocStatus() == DocStatus::IDLE &&
                   sub->PaintCount() > 0;
        },
        LimitMs));
    const auto moveTo = [&](int aX, int aY, int32_t aShape) {
        ASSERT_TRUE(plat::PostThreadMessage(document->EngineThreadID(), DocMsg::MouseMove, 0,
                                            static_cast<plat::LPARAM>((aY << 16) | aX)));
        ASSERT_TRUE(
            SpinUntil([&] { return !Host.Pointers().empty() && Host.Pointers().back() == aShape; }, LimitMs))
            << aX << "," << aY;
    };
    const auto* frame = dynamic_cast<TSubDocumentHost*>(ById(*document, u"f"_s));
    const TIntRect box = frame->ContentBox();
    moveTo(300, 250, 0);
    moveTo((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2, 3);
    moveTo(300, 250, 0);
}

} // namespace
