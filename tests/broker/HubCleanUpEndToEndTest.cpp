// Memory does not grow: pages fetched through the whole hub for documents that then close are all
// freed by the clean-up pass that the download dispatcher runs.
#include <deque>
#include <memory>
#include <mutex>
#include <set>

#include <QCoreApplication>
#include <QMetaObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "broker/hub/DefaultHubThreadFactory.h"
#include "broker/hub/DownloadManager.h"
#include "core/DataFolder.h"
#include "core/tables/GlobalLookupLists.h"
#include "resources/ResourceElement.h"
#include "resources/TextResourceElement.h"
#include "support/FakeHubDocument.h"
#include "support/PeerProcess.h"
#include "support/ScopedLookupLists.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

// Only keeps a broken test from hanging; each wait ends long before.
constexpr int LimitMs = 120000;
// Kept small enough for the test run; the benchmark of hub fetches runs the large counts.
constexpr int Documents = 100;
constexpr int PagesPerDocument = 5;

// Counts the pages it was told about and wakes the test thread's event loop.
class TCountingDocument final : public TFakeHubDocument {
public:
    using TFakeHubDocument::TFakeHubDocument;

    bool SendEWThreadMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) override {
        static_cast<void>(aLParam);
        if (aMsg == TTextResourceElement::TextCompletedMsg) {
            const std::lock_guard guard(FLock);
            FTold.insert(static_cast<uint32_t>(aWParam));
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
        return true;
    }

    [[nodiscard]] size_t Told() const {
        const std::lock_guard guard(FLock);
        return FTold.size();
    }

private:
    mutable std::mutex FLock;
    std::set<uint32_t> FTold;
};

class HubCleanUpEndToEnd : public ::testing::Test {
protected:
    const TScopedLookupLists FTables {TScopedLookupLists::TTables::NamesAndMimeTypes};

    void SetUp() override {
        ASSERT_TRUE(Program.isValid() && Data.isValid());
        const QString peerError = Peer.Start(TestPath(HUB_PEER_SCRIPT));
        ASSERT_TRUE(peerError.isEmpty()) << peerError.toStdString();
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
        ASSERT_TRUE(SpinUntil([&] { return Hub->Status() != TDownloadManager::DMSTATUS_STARTING; }, LimitMs));
        ASSERT_EQ(Hub->Status(), TDownloadManager::DMSTATUS_READY);
    }

    void TearDown() override { Hub.reset(); }

    [[nodiscard]] QString URL(int aPage) const {
        return u"http://127.0.0.1:%1/p/%2"_s.arg(Peer.Port(u"http"_s)).arg(aPage);
    }

    TCountingDocument& Document() {
        return FDocuments.emplace_back(static_cast<int32_t>(FDocuments.size() + 1), u"http://127.0.0.1/"_s);
    }

    [[nodiscard]] bool LoadAndWait(TCountingDocument& aDocument, int aFirstPage, int aCount) {
        for (int i = 0; i < aCount; ++i) {
            TResourceElement* element = nullptr;
            if (!Hub->LoadText(URL(aFirstPage + i), QString(), &aDocument, 2, element, false))
                return false;
        }
        return SpinUntil([&] { return aDocument.Told() >= static_cast<size_t>(aCount); }, LimitMs);
    }

    QTemporaryDir Program;
    QTemporaryDir Data;
    TPeerProcess Peer;
    std::unique_ptr<TDataFolder> Folder;

private:
    // Before the hub, which goes first: its elements observe the documents.
    std::deque<TCountingDocument> FDocuments;

protected:
    std::unique_ptr<TDownloadManager> Hub;
};

TEST_F(HubCleanUpEndToEnd, ClosedDocumentsLeaveTheListsEmpty) {
    std::vector<TCountingDocument*> documents;
    for (int d = 0; d < Documents; ++d) {
        TCountingDocument& document = Document();
        documents.push_back(&document);
        ASSERT_TRUE(LoadAndWait(document, d * PagesPerDocument, PagesPerDocument)) << "document " << d;
    }
    ASSERT_EQ(Hub->TextCount(), Documents * PagesPerDocument);

    for (const TCountingDocument* document : documents)
        Hub->RemoveDocFromResources(document->DocID());
    // Closing frees nothing by itself.
    EXPECT_EQ(Hub->TextCount(), Documents * PagesPerDocument);

    // Every drain that placed the pages has been taken from the dispatcher's queue, so the drain of
    // the next page queues after the pass: once that page is told, the pass has run.
    ASSERT_TRUE(Hub->SendFreeResources());
    TCountingDocument& last = Document();
    ASSERT_TRUE(LoadAndWait(last, Documents * PagesPerDocument, 1));
    EXPECT_EQ(Hub->TextCount(), 1);
    EXPECT_EQ(Hub->ImageCount(), 0);
    EXPECT_EQ(Hub->StyleCount(), 0);
    const auto pending = Hub->PendingResources();
    EXPECT_LE(pending.size(), 1u);

    // The threads view names the dispatchers first, then the stores, each once it runs.
    const QString threads = Hub->ThreadsInfo();
    const QStringList order = {u"DownloadManagerWorkingThread ("_s, u"TaskManagerWorkingThread ("_s,
                               u"CacheDB ("_s, u"CookiesDB ("_s};
    qsizetype previous = -1;
    for (const QString& label : order) {
        const qsizetype at = threads.indexOf(label);
        EXPECT_GT(at, previous) << label.toStdString() << " in " << threads.toStdString();
        previous = at;
    }

    // And that page goes too, once its document closes.
    Hub->RemoveDocFromResources(last.DocID());
    Hub->FreeUnusedResources();
    EXPECT_EQ(Hub->TextCount(), 0);
    EXPECT_TRUE(Hub->PendingResources().empty());
}

} // namespace
