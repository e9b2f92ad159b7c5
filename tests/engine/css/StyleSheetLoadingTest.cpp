// Linked and imported style sheets loaded for real: through the whole hub (pending list, download
// dispatcher, fetch worker, task thread) from a loopback HTTP peer, and read into the document's
// rule-search tree on the test thread, which stands for the document's engine thread.
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include <QCoreApplication>
#include <QMetaObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "CSSTestSupport.h"
#include "CascadeFixture.h"
#include "broker/hub/DefaultHubThreadFactory.h"
#include "broker/hub/DownloadManager.h"
#include "core/DataFolder.h"
#include "core/tables/GlobalLookupLists.h"
#include "engine/css/StyleSheetLoader.h"
#include "engine/elements/ElementClasses.h"
#include "resources/TextResourceElement.h"
#include "support/FakeHubDocument.h"
#include "support/PeerProcess.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int LimitMs = 60000; // only keeps a broken test from hanging

// The document as the hub sees it: it keeps the numbers of the sheets it was told are complete.
class TSheetOwner final : public TFakeHubDocument {
public:
    using TFakeHubDocument::TFakeHubDocument;

    bool SendEWThreadMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM /*aLParam*/) override {
        if (aMsg == TTextResourceElement::TextCompletedMsg) {
            const std::lock_guard guard(FLock);
            FDone.insert(static_cast<uint32_t>(aWParam));
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
        return true;
    }
    [[nodiscard]] bool Done(uint32_t aID) const {
        const std::lock_guard guard(FLock);
        return FDone.contains(aID);
    }

private:
    mutable std::mutex FLock;
    std::set<uint32_t> FDone;
};

// The engine's way to the hub, as the document will give it: a queued sheet is waited for and then
// handed to the rule-search tree on this thread.
class THubSheetLoader final : public TStyleSheetLoader {
public:
    THubSheetLoader(TDownloadManager& aHub, TSheetOwner& aOwner) : FHub(aHub), FOwner(aOwner) {}

    TStyleSheetAnswer LoadStyle(const TURI& aURI, const TURI& aReferer) override {
        TResourceElement* element = nullptr;
        const bool queued = FHub.LoadStyle(aURI, &aReferer, &FOwner, 4, element);
        TStyleSheetAnswer answer;
        if (element == nullptr)
            return answer;
        answer.ResourceID = element->ID();
        if (queued) {
            answer.State = TStyleSheetAnswer::TState::Queued;
            FWaiting[element->ID()] = element;
        } else if (element->Status() == TResourceElement::OK) {
            answer = AnswerOf(*element);
        }
        return answer;
    }

    // Hands every queued sheet to the tree as it completes, those its imports ask for too.
    [[nodiscard]] bool DeliverAll(TRuleSearchManager& aRules) {
        while (!FWaiting.empty()) {
            const auto [id, element] = *FWaiting.begin();
            if (!SpinUntil([&] { return FOwner.Done(id); }, LimitMs))
                return false;
            FWaiting.erase(id);
            if (element->Status() == TResourceElement::OK)
                aRules.StyleArrived(id, AnswerOf(*element));
        }
        return true;
    }

private:
    static TStyleSheetAnswer AnswerOf(TResourceElement& aElement) {
        TStyleSheetAnswer answer;
        answer.State = TStyleSheetAnswer::TState::Ready;
        answer.ResourceID = aElement.ID();
        answer.Text = static_cast<TTextResourceElement&>(aElement).TextString();
        answer.ContentType = aElement.ContentTypeObj().NoneMIMEType() ? QString() : aElement.ContentType();
        answer.FinalURI = aElement.BaseURIStr();
        return answer;
    }

    TDownloadManager& FHub;
    TSheetOwner& FOwner;
    std::map<uint32_t, TResourceElement*> FWaiting;
};

// One hub for every test: its start-up is the slow part.
struct THubRun {
    QTemporaryDir Program;
    QTemporaryDir Data;
    std::unique_ptr<TDataFolder> Folder;
    std::deque<TSheetOwner> Owners; // before the hub, which goes first
    std::unique_ptr<TDownloadManager> Hub;

    [[nodiscard]] QString Start() {
        if (!Program.isValid() || !Data.isValid())
            return u"no temporary folder"_s;
        TInstallationEnvironment environment;
        environment.ProgramFolder = Program.path();
        environment.LocalAppDataFolder = Data.path();
        Folder = std::make_unique<TDataFolder>(environment);
        TStoredPasswordKeys keys;
        keys.Mode = Folder->Mode();
        keys.ProtectionKeyFile = Data.filePath(u"protection.key"_s);
        Hub = std::make_unique<TDownloadManager>(nullptr,
                                                 std::make_unique<TDefaultHubThreadFactory>(*Folder, keys),
                                                 TDownloadManager::TLifecycleConfig {});
        Hub->AfterCreation();
        if (!SpinUntil([&] { return Hub->Status() != TDownloadManager::DMSTATUS_STARTING; }, LimitMs))
            return u"the hub did not become ready"_s;
        return Hub->Status() == TDownloadManager::DMSTATUS_READY ? QString() : u"the hub failed to start"_s;
    }
    ~THubRun() { Hub.reset(); }
};

constexpr const char16_t* kStrict = u"<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                                    u"\"http://www.w3.org/TR/html4/strict.dtd\">";

class StyleSheetLoading : public CascadeFixture {
protected:
    static void SetUpTestSuite() {
        CreateMimeTypeLists();
        Peer = std::make_unique<TPeerProcess>();
        StartError = Peer->Start(TestPath(STYLE_PEER_SCRIPT));
        Run = std::make_unique<THubRun>();
        if (StartError.isEmpty())
            StartError = Run->Start();
    }
    static void TearDownTestSuite() {
        Run.reset();
        Peer.reset();
    }
    void SetUp() override { ASSERT_TRUE(StartError.isEmpty()) << StartError.toStdString(); }

    [[nodiscard]] static QString URL(const QString& aPath) {
        return u"http://127.0.0.1:%1%2"_s.arg(Peer->Port(u"http"_s)).arg(aPath);
    }

    // Loads a page with aHead in its head, from the peer's address, and delivers every sheet.
    void LoadPage(const QString& aHead, bool aStrict = true, uint32_t aMaxLevel = 50) {
        TSheetOwner& owner = Run->Owners.emplace_back(int32_t(Run->Owners.size() + 1), URL(u"/page.html"_s));
        FLoader = std::make_unique<THubSheetLoader>(*Run->Hub, owner);
        Loader = FLoader.get();
        const QString page = (aStrict ? QString::fromUtf16(kStrict) : QString()) + u"<html><head>"_s + aHead +
                             u"</head><body><p class=c id=s>x</p></body></html>"_s;
        DocStyle.reset();
        Document = std::make_unique<TDocumentProcessor>(ElementClasses());
        ASSERT_TRUE(Document->ParseString(page));
        StyleDocument =
            std::make_unique<TStyleDocument>(TestDocument(Document->IsDocModeLoose()), URL(u"/page.html"_s));
        StyleDocument->Loader = Loader;
        StyleDocument->MaxCSSImportLevel = aMaxLevel;
        DocStyle = std::make_unique<TDocumentStyle>(*Document, *StyleDocument);
        DocStyle->ReadSheets();
        ASSERT_TRUE(FLoader->DeliverAll(DocStyle->Rules()));
    }

    static inline std::unique_ptr<TPeerProcess> Peer;
    static inline std::unique_ptr<THubRun> Run;
    static inline QString StartError;
    std::unique_ptr<THubSheetLoader> FLoader;
};

// Imports come before the rules of the sheet that imports them, as a sheet's own rules must win.
TEST_F(StyleSheetLoading, AnImportChainIsReadInOrder) {
    LoadPage(u"<link rel=stylesheet href='/chain/a.css'>"_s);
    EXPECT_EQ(Leaves(), u".c (screen); .b (initial); .a (initial)"_s);
}

// A sheet that imports its importer is refused; the rest of both sheets is read.
TEST_F(StyleSheetLoading, AnImportCycleStops) {
    LoadPage(u"<link rel=stylesheet href='/cycle/a.css'>"_s);
    EXPECT_EQ(Leaves(), u".cb (initial); .ca (initial)"_s);
}

TEST_F(StyleSheetLoading, ImportsStopAtTheDepthLimit) {
    LoadPage(u"<link rel=stylesheet href='/deep/1.css'>"_s, true, 3);
    // The link is level 1; its imports 2 and 3 are read, the import at level 4 is refused.
    EXPECT_EQ(Leaves(), u".d3 (initial); .d2 (initial); .d1 (initial)"_s);
}

TEST_F(StyleSheetLoading, DefaultDepthLimitHoldsFiftyLevels) {
    LoadPage(u"<link rel=stylesheet href='/deep/1.css'>"_s);
    EXPECT_EQ(Leaves().count(u".d"_s), 50);
}

struct TTypeCase {
    const char* Name;
    const char16_t* Path;
    bool Strict;
    const char16_t* Leaves;
};

const TTypeCase kTypes[] = {
    {"WrongTypeRefusedInStandardsMode", u"/plain.css", true, u""},
    {"WrongTypeTakenInLooseMode", u"/plain.css", false, u".plain (initial)"},
    {"NoTypeIsTaken", u"/untyped.css", true, u".untyped (initial)"},
};

class SheetTypeTest : public StyleSheetLoading, public ::testing::WithParamInterface<TTypeCase> {};

TEST_P(SheetTypeTest, ContentTypeDecides) {
    const TTypeCase& c = GetParam();
    LoadPage(u"<link rel=stylesheet href='"_s + QString::fromUtf16(c.Path) + u"'>"_s, c.Strict);
    ASSERT_EQ(Document->IsDocModeLoose(), !c.Strict);
    EXPECT_EQ(Leaves(), QString::fromUtf16(c.Leaves));
}

INSTANTIATE_TEST_SUITE_P(Types, SheetTypeTest, ::testing::ValuesIn(kTypes),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// The loaded rules reach the page's elements.
TEST_F(StyleSheetLoading, LoadedRulesStyleThePage) {
    LoadPage(u"<link rel=stylesheet href='/chain/a.css'>"_s);
    DocStyle->SelectAndCompute();
    EXPECT_EQ(Computed(ById(u"s"_s)).color.Value, 0xFF0000);
}

} // namespace
