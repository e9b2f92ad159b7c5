// Pages with frames, inline frames and objects loaded through the whole hub from a loopback HTTP
// peer: each sub-document on its own engine thread, reporting to its parent; the recursion and
// count caps; a frame replaced before it loaded; completion reported once.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <QImage>

#include <gtest/gtest.h>

#include "core/tables/GlobalLookupLists.h"
#include "engine/document/DocStatus.h"
#include "engine/document/Document.h"
#include "engine/document/DocumentMessages.h"
#include "engine/document/SubDocument.h"
#include "engine/dom/EngineLookupLists.h"
#include "engine/dom/Style.h"
#include "engine/elements/FrameElements.h"
#include "platform/base/MessageReceiver.h"
#include "support/DocumentHubRun.h"
#include "support/PeerProcess.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int LimitMs = 60000;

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

    TDocument* Document = nullptr;
    QImage Buffer;
    std::timed_mutex Mutex;

private:
    plat::LRESULT Handle(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM) {
        {
            const std::lock_guard guard(FLock);
            FMessages.emplace_back(aMsg, static_cast<int32_t>(aWParam));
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
    plat::TMessageReceiver FReceiver;
};

class DocumentFrames : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterEngineLookupLists();
        CreateMimeTypeLists();
        CreateGlobalLookupLists(QString());
        Peer = std::make_unique<TPeerProcess>();
        StartError = Peer->Start(QStringLiteral(FRAMES_PEER_SCRIPT));
        Run = std::make_unique<TDocumentHubRun>();
        if (StartError.isEmpty())
            StartError = Run->Start(LimitMs);
    }
    static void TearDownTestSuite() {
        Run.reset();
        Peer.reset();
        FreeGlobalLookupLists();
    }
    void SetUp() override { ASSERT_TRUE(StartError.isEmpty()) << StartError.toStdString(); }

    [[nodiscard]] static QString URL(const QString& aPath) {
        return u"http://127.0.0.1:%1%2"_s.arg(Peer->Port(u"http"_s)).arg(aPath);
    }
    std::unique_ptr<TDocument> Open(const QString& aPath) {
        auto document =
            std::make_unique<TDocument>(TFramesHost::Parameters(), Host.Side(), Run->Link.get(), URL(aPath));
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

    static inline std::unique_ptr<TPeerProcess> Peer;
    static inline std::unique_ptr<TDocumentHubRun> Run;
    static inline QString StartError;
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
    ASSERT_TRUE(SpinUntil([&] { return SubOf(ById(*child, u"f"_s)) != nullptr; }, LimitMs));
    TSubDocument* grandchild = SubOf(ById(*child, u"f"_s));
    EXPECT_EQ(grandchild->FrameDepth(), 2);
    EXPECT_TRUE(document->KnownDocID(grandchild->DocID()));
    EXPECT_TRUE(child->KnownDocID(grandchild->DocID()));
    EXPECT_EQ(document->LiveSubDocuments(), 2);
    ASSERT_TRUE(
        SpinUntil([&] { return document->FinishedDownloading() && child->FinishedDownloading(); }, LimitMs));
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

} // namespace
