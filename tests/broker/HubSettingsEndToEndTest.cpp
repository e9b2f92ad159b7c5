// Settings changed in one run of the hub reach the requests of the next: the interface language
// and Do-Not-Track through the headers, the proxy through the road the request takes. Two whole
// hubs one after the other on the same folders, against a loopback origin and proxy.
#include <atomic>
#include <memory>

#include <QCoreApplication>
#include <QDirIterator>
#include <QMetaObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "broker/hub/DefaultHubThreadFactory.h"
#include "broker/hub/DownloadManager.h"
#include "broker/settings/LanguageCodeTable.h"
#include "core/DataFolder.h"
#include "core/tables/GlobalLookupLists.h"
#include "i18n/TranslationsEx.h"
#include "core/text/DateUtils.h"
#include "resources/TextResourceElement.h"
#include "support/FakeHubDocument.h"
#include "support/PeerProcess.h"
#include "support/ScopedLookupLists.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

// Only keeps a broken test from hanging; each wait ends long before.
constexpr int LimitMs = 60000;

// Built-in language codes: English and Spanish.
constexpr int32_t English = 9;
constexpr int32_t Spanish = 10;

// The table of languages the program will have; two rows are enough for the lists built here.
class TTwoLanguages final : public TLanguageCodeTable {
public:
    [[nodiscard]] int32_t SearchWinLangCode(int32_t aCode, int32_t aSubCode) const override {
        if (aSubCode != 0 && aSubCode != AnySubCode)
            return -1;
        return aCode == Spanish ? 0 : aCode == English ? 1 : -1;
    }
    [[nodiscard]] int32_t SearchLanguageCode(const QString&, bool) const override { return -1; }
    [[nodiscard]] QString GetDescription(int32_t) const override { return {}; }
    [[nodiscard]] QString GetLanguageCode(int32_t aIndex) const override {
        return aIndex == 0 ? u"es"_s : aIndex == 1 ? u"en"_s : QString();
    }
    [[nodiscard]] bool GetAllLanguageDescriptions(QStringList&) const override { return false; }
    void UpdateTranslation() override {}
};

// Wakes the test thread's event loop when the page is done.
class TWakingDocument final : public TFakeHubDocument {
public:
    using TFakeHubDocument::TFakeHubDocument;

    bool SendEWThreadMessage(plat::UINT aMsg, plat::WPARAM, plat::LPARAM) override {
        if (aMsg == TTextResourceElement::TextCompletedMsg)
            FDone = true;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
        return true;
    }
    [[nodiscard]] bool Done() const { return FDone; }

private:
    std::atomic<bool> FDone {false};
};

// The id the settings store gave a language, read from its database.
int32_t StoredLanguageID(const QString& aDataFolder, int32_t aCode) {
    QDirIterator files(aDataFolder, {u"settings.db"_s}, QDir::Files, QDirIterator::Subdirectories);
    if (!files.hasNext())
        return -1;
    sqlite3* database = nullptr;
    int32_t id = -1;
    if (sqlite3_open_v2(files.next().toUtf8().constData(), &database, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database, "SELECT id FROM languages WHERE lang_code=? AND lang_subcode=0;", -1,
                               &statement, nullptr) == SQLITE_OK &&
            sqlite3_bind_int(statement, 1, aCode) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
            id = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(database);
    return id;
}

class HubSettingsEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Tables = std::make_unique<TScopedLookupLists>(TScopedLookupLists::TTables::NamesAndMimeTypes);
    }
    static void TearDownTestSuite() { Tables.reset(); }
    static inline std::unique_ptr<TScopedLookupLists> Tables;

    void SetUp() override {
        ASSERT_TRUE(Program.isValid() && Data.isValid());
        ASSERT_EQ(Peer.Start(TestPath(PROXY_PEER_SCRIPT)), QString());
        TInstallationEnvironment environment;
        environment.ProgramFolder = Program.path();
        environment.LocalAppDataFolder = Data.path();
        Folder = std::make_unique<TDataFolder>(environment);
        Keys.Mode = Folder->Mode();
        Keys.ProtectionKeyFile = Data.filePath(u"protection.key"_s);
        TStartupSettingsSource source;
        source.RegistryFile = Data.filePath(u"registry.ini"_s);
        Store = std::make_unique<TSettingsStore>(source, Keys);
    }

    void TearDown() override { Hub.reset(); }

    // A new hub on the same folders, its settings loaded as the main window core loads them.
    void StartHub() {
        Hub.reset();
        TDownloadManager::TLifecycleConfig config;
        config.LanguageCodes = std::make_unique<TTwoLanguages>();
        Hub = std::make_unique<TDownloadManager>(
            nullptr, std::make_unique<TDefaultHubThreadFactory>(*Folder, Keys), std::move(config));
        TSettingsEnvironment machine;
        machine.AcceptLanguage = Hub->AcceptLanguageList();
        Hub->Settings().SetDefaultSettings(machine);
        const TSettingsLoadResult loaded = Hub->Settings().LoadConfiguration(*Store, UTCNow());
        ASSERT_NE(loaded.Outcome, TSettingsLoadResult::TOutcome::WrongKind);
        Hub->AfterCreation();
        ASSERT_TRUE(SpinUntil([&] { return Hub->Status() != TDownloadManager::DMSTATUS_STARTING; }, LimitMs));
        ASSERT_EQ(Hub->Status(), TDownloadManager::DMSTATUS_READY);
    }

    // The headers the origin saw for one fetch of its /headers page.
    QString FetchedHeaders() {
        // An address of its own each time, so that no cache of an earlier run answers.
        const QString address =
            u"http://127.0.0.1:%1/headers?fetch=%2"_s.arg(Peer.Port(u"http"_s)).arg(Documents.size() + 1);
        const auto docID = static_cast<int32_t>(Documents.size() + 1);
        auto document = std::make_unique<TWakingDocument>(docID, address);
        TResourceElement* element = nullptr;
        EXPECT_TRUE(Hub->LoadText(address, QString(), document.get(), 2, element, false));
        if (element == nullptr)
            return {};
        EXPECT_TRUE(SpinUntil([&] { return document->Done(); }, LimitMs));
        EXPECT_EQ(element->Status(), TResourceElement::OK);
        const auto* text = dynamic_cast<TTextResourceElement*>(element);
        const QString headers = text != nullptr ? text->TextString() : QString();
        // The element observes the document: the hub lets go of it first.
        Hub->RemoveDocFromResources(docID);
        Documents.push_back(std::move(document));
        return headers;
    }

    QTemporaryDir Program;
    QTemporaryDir Data;
    TPeerProcess Peer;
    std::unique_ptr<TDataFolder> Folder;
    TStoredPasswordKeys Keys;
    std::unique_ptr<TSettingsStore> Store;
    // Declared before the hub, which goes first.
    std::vector<std::unique_ptr<TWakingDocument>> Documents;
    std::unique_ptr<TDownloadManager> Hub;
};

TEST_F(HubSettingsEndToEnd, LanguageAndDoNotTrackChangedInOneRunShapeTheRequestsOfTheNext) {
    ASSERT_NO_FATAL_FAILURE(StartHub());
    const QString before = FetchedHeaders();
    EXPECT_TRUE(before.contains(u"DNT: 1"_s)) << before.toStdString();
    EXPECT_FALSE(before.contains(u"Accept-Language: es"_s)) << before.toStdString();

    // The language changes as the settings store changes it: the translation is put in force,
    // then the hub is told its id.
    const int32_t spanish = StoredLanguageID(Data.path(), Spanish);
    ASSERT_GT(spanish, 0);
    GlobalTranslations().DefaultSpanishValues();
    GlobalTranslations().SetLangID(spanish);
    Hub->SetUILangID(spanish);
    ASSERT_TRUE(Hub->Settings().SetValue(u"DoNotTrack", false));
    ASSERT_TRUE(Hub->Settings().SaveConfiguration(*Store));

    ASSERT_NO_FATAL_FAILURE(StartHub());
    EXPECT_EQ(Hub->UILangID(), spanish);
    const QString after = FetchedHeaders();
    EXPECT_TRUE(after.contains(u"Accept-Language: es"_s)) << after.toStdString();
    EXPECT_FALSE(after.contains(u"DNT:"_s)) << after.toStdString();
    EXPECT_FALSE(after.contains(u"Via:"_s)) << after.toStdString();
}

TEST_F(HubSettingsEndToEnd, AProxyChosenInOneRunCarriesTheFetchesOfTheNext) {
    ASSERT_NO_FATAL_FAILURE(StartHub());
    ASSERT_TRUE(Hub->Settings().SetValue(u"Proxy_UseSettings", true));
    ASSERT_TRUE(Hub->Settings().SetValue(u"Proxy_Server", u"127.0.0.1"_s));
    ASSERT_TRUE(Hub->Settings().SetValue(u"Proxy_Port", int32_t {Peer.Port(u"proxy"_s)}));
    ASSERT_TRUE(Hub->Settings().SaveConfiguration(*Store));

    ASSERT_NO_FATAL_FAILURE(StartHub());
    const QString headers = FetchedHeaders();
    EXPECT_TRUE(headers.contains(u"Via: 1.1 proxy-peer"_s)) << headers.toStdString();
}

// The fetch workers outlive any settings change: a proxy and a Do-Not-Track choice made while the
// hub runs reach the very next request, on the workers that made the earlier ones.
TEST_F(HubSettingsEndToEnd, SettingsChangedWhileTheHubRunsShapeItsNextRequests) {
    ASSERT_NO_FATAL_FAILURE(StartHub());
    const QString before = FetchedHeaders();
    EXPECT_FALSE(before.contains(u"Via:"_s)) << before.toStdString();
    EXPECT_TRUE(before.contains(u"DNT: 1"_s)) << before.toStdString();

    ASSERT_TRUE(Hub->Settings().SetValue(u"Proxy_UseSettings", true));
    ASSERT_TRUE(Hub->Settings().SetValue(u"Proxy_Server", u"127.0.0.1"_s));
    ASSERT_TRUE(Hub->Settings().SetValue(u"Proxy_Port", int32_t {Peer.Port(u"proxy"_s)}));
    ASSERT_TRUE(Hub->Settings().SetValue(u"DoNotTrack", false));
    const QString after = FetchedHeaders();
    EXPECT_TRUE(after.contains(u"Via: 1.1 proxy-peer"_s)) << after.toStdString();
    EXPECT_FALSE(after.contains(u"DNT:"_s)) << after.toStdString();

    ASSERT_TRUE(Hub->Settings().SetValue(u"Proxy_UseSettings", false));
    const QString direct = FetchedHeaders();
    EXPECT_FALSE(direct.contains(u"Via:"_s)) << direct.toStdString();
}

} // namespace
