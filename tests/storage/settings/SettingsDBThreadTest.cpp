/*
 * Runs the real settings store thread against temporary files and a fake hub, then checks what
 * reached the hub, what the store answers and what a separate SQLite connection finds in the file.
 * Start opens a store and waits for its report; requests then go in as thread messages, and a
 * reply window waits for the result. The store handles messages in the order of posting, so a
 * reply also proves that earlier requests are done. The lookup tables serve the whole suite, while
 * folder, keys and locale are set up for each test.
 */
#include "storage/settings/SettingsDBThread.h"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "core/DataFolder.h"
#include "core/tables/GlobalLookupLists.h"
#include "core/text/DateUtils.h"
#include "i18n/BuiltInTexts.h"
#include "i18n/TranslationList.h"
#include "i18n/TranslationsEx.h"
#include "platform/base/Messages.h"
#include "storage/DatabaseMessages.h"
#include "storage/settings/ContentTypeActionList.h"
#include "storage/settings/FakeSettingsHub.h"
#include "storage/settings/ProtocolList.h"
#include "storage/settings/SettingsMessages.h"
#include "storage/settings/TabInfoList.h"
#include "storage/StoreThreadTestSupport.h"
#include "support/EnvironmentGuard.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"

using namespace plat;

namespace {

// One minute in milliseconds, an upper bound that turns a hang into a failed test.
constexpr DWORD WaitLimitMs = 60000;

// A started store, stopped as the hub stops it.
class TRunningStore {
public:
    TRunningStore(TDownloadManagerServices* aHub, const TDataFolder& aFolder,
                  const TStoredPasswordKeys& aKeys)
        : Store(std::make_unique<TSettingsDBThread>(aHub, aFolder, aKeys)) {
        // Returns without waiting for the store to be ready; the fixture's Start adds that wait.
        Store->Start();
    }
    // Stops the thread while the store object still exists. Leaving a scope therefore closes the
    // store, which the tests that reopen a file rely on.
    ~TRunningStore() { StopStoreThread(*Store); }
    TRunningStore(const TRunningStore&) = delete;
    TRunningStore& operator=(const TRunningStore&) = delete;

    // The reply window travels as the message's WPARAM, and 0 there means that no reply is
    // awaited. A failed ASSERT_TRUE leaves only this method, so the test itself runs on to its
    // next check.
    void Post(UINT aMsg, HWND aWindow, LPARAM aLParam = 0) const {
        ASSERT_TRUE(PostThreadMessage(Store->ThreadID(), aMsg, static_cast<WPARAM>(aWindow), aLParam));
    }
    // The tests mostly hold this object in a unique_ptr, hence the form (*store)->: the star gives
    // the TRunningStore, the arrow the store's own methods.
    TSettingsDBThread* operator->() const { return Store.get(); }

    std::unique_ptr<TSettingsDBThread> Store;
};

class SettingsDBThreadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Tables = std::make_unique<TScopedLookupLists>(TScopedLookupLists::TTables::NamesAndMimeTypes);
    }
    // Without the reset, the static member would keep the tables loaded until the program ends.
    static void TearDownTestSuite() { Tables.reset(); }
    static inline std::unique_ptr<TScopedLookupLists> Tables;

    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        // The folder must exist before any store runs: in the upgrade test the sqlite3 tool
        // creates the file there, and SQLite makes no missing folders.
        ASSERT_TRUE(QDir().mkpath(FDir.filePath(QStringLiteral("data/Corvalune"))));
        FKeys.Mode = TInstallationMode::Installed;
        FKeys.ProtectionKeyFile = FDir.filePath(QStringLiteral("key/protection.key"));
        FKeys.PassPhrase = DefaultPortablePasswordKey();
    }

    [[nodiscard]] std::unique_ptr<TDataFolder> Folder(bool aReadOnlyPortable = false) const {
        TInstallationEnvironment environment;
        environment.ProgramFolder = FDir.filePath(QStringLiteral("exe"));
        environment.LocalAppDataFolder = FDir.filePath(QStringLiteral("data"));
        environment.RuntimeFolder = FDir.filePath(QStringLiteral("run"));
        // A read-only portable copy is simulated by a settings.cfg beside the program and a folder
        // check that answers no. Real file permissions are left alone, so the outcome does not
        // depend on the user who runs the tests.
        if (aReadOnlyPortable) {
            (void)QDir().mkpath(environment.ProgramFolder);
            QFile settings(environment.ProgramFolder + QStringLiteral("/settings.cfg"));
            (void)settings.open(QIODevice::WriteOnly);
            environment.FolderWritable = [](const QString&) { return false; };
        }
        return std::make_unique<TDataFolder>(environment);
    }

    [[nodiscard]] QString DBFile() const {
        return FDir.filePath(QStringLiteral("data/Corvalune/settings.db"));
    }

    // A store that has reported its start-up to aHub, a hub of its own; the report says how it went.
    std::unique_ptr<TRunningStore> Start(TFakeSettingsHub& aHub, bool aReadOnlyPortable = false) {
        const auto folder = Folder(aReadOnlyPortable);
        auto store = std::make_unique<TRunningStore>(&aHub, *folder, FKeys);
        // A missing report fails the test but the store is still returned, so callers need no
        // check for null.
        EXPECT_TRUE(aHub.WaitForStatus().has_value()) << "the store never reported";
        return store;
    }

    // One integer read from the file on a connection of the test's own.
    [[nodiscard]] int64_t Query(const QString& aSQL) const {
        sqlite3* db = nullptr;
        // -1 means that the query failed, while a statement that ends without a row gives 0.
        // Inserts and CREATE TRIGGER can therefore run through here as well, with 0 as their sign
        // of success.
        int64_t value = -1;
        // Without the create flag a missing file gives -1 instead of being made as an empty
        // database. Writing is allowed because some tests add rows and triggers.
        if (sqlite3_open_v2(DBFile().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, aSQL.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK) {
                const int step = sqlite3_step(statement);
                if (step == SQLITE_ROW)
                    value = sqlite3_column_int64(statement, 0);
                else if (step == SQLITE_DONE)
                    value = 0;
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return value;
    }

    [[nodiscard]] int64_t CountRows(const char* aTable) const {
        // SQLite cannot bind a table name as a parameter, so it is put into the text; the callers
        // pass fixed names.
        return Query(QStringLiteral("SELECT COUNT(*) FROM %1;").arg(QLatin1String(aTable)));
    }

    // Gives 0 when there is no such row, because the query then ends without one, and -1 when the
    // query fails. Callers that need a real id check that it is above 0.
    [[nodiscard]] int32_t LanguageID(int32_t aCode, int32_t aSubCode = 0) const {
        return static_cast<int32_t>(
            Query(QStringLiteral("SELECT id FROM languages WHERE lang_code=%1 AND lang_subcode=%2;")
                      .arg(aCode)
                      .arg(aSubCode)));
    }

    // All languages with their texts, as the translation manager takes them.
    void ReadAllLanguages(const TRunningStore& aStore, TTranslationList& aList) {
        TReplyWindow window;
        // The request makes the store read the languages, and only after its reply is there
        // something to copy out. If a step fails, aList stays as the caller passed it unless the
        // copy itself had begun.
        aStore.Post(SDBM_GET_ALL_LANGUAGES, window.Handle());
        ASSERT_EQ(window.WaitForResult(SDBM_ALL_LANGUAGES_READ), std::optional<bool>(true));
        ASSERT_TRUE(aStore->CopyToTranslationList(aList));
    }

    [[nodiscard]] std::optional<bool> SaveAllLanguages(const TRunningStore& aStore,
                                                       const TTranslationList& aList) {
        // The message carries no list, so the texts are handed over before it is posted. An empty
        // result here means that the hand-over was refused, which a false in the reply does not.
        if (!aStore->CopyFromTranslationList(&aList))
            return std::nullopt;
        TReplyWindow window;
        aStore.Post(SDBM_SET_ALL_LANGUAGES, window.Handle());
        return window.WaitForResult(SDBM_ALL_LANGUAGES_SAVED);
    }

    QTemporaryDir FDir;
    TStoredPasswordKeys FKeys;
    // Decides the automatic language choice wherever a test does not set it.
    TEnvironmentGuard FLocale {"LC_ALL", "en_US.UTF-8"};
};

TEST_F(SettingsDBThreadTest, ANewFileGetsItsTablesSeedsAndThreeCompleteLanguages) {
    TFakeSettingsHub hub;
    const auto store = Start(hub);
    // Checked with ASSERT because the next lines index into the reports.
    ASSERT_EQ(hub.Reports().size(), 1U);
    EXPECT_EQ(hub.Reports()[0].Bit, SettingsDBReadyBit);
    EXPECT_TRUE(hub.Reports()[0].OK);
    EXPECT_EQ((*store)->Status(), TDatabaseThread::DBSTATUS_READY);

    EXPECT_EQ(Query(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='table';")), 9);
    EXPECT_EQ(Query(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name='translations_idx';")), 1);
    EXPECT_EQ(Query(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name='languages_bef_del';")), 1);
    EXPECT_EQ(CountRows("adblock"), 423);
    EXPECT_EQ(CountRows("cookieblock"), 211);
    EXPECT_EQ(CountRows("mime"), 1356);
    EXPECT_EQ(CountRows("languages"), 3);
    for (const int32_t code : {BuiltInEnglishCode, BuiltInSpanishCode, BuiltInFrenchCode}) {
        SCOPED_TRACE(code);
        const int32_t id = LanguageID(code);
        ASSERT_GT(id, 0);
        // A language with even one text missing would show up here as a smaller count.
        EXPECT_EQ(Query(QStringLiteral("SELECT COUNT(*) FROM translations WHERE trans_lang_id=%1;").arg(id)),
                  1885);
    }
    // One loader notice per table created.
    const std::vector<uint32_t> created(9, DMM_CREATING_DATABASE);
    EXPECT_EQ(hub.Messages(), created);

    // The lists reached the hub, sorted, and the interface language was loaded.
    hub.With([](auto& aHub) {
        EXPECT_EQ(aHub.FAdBlockHosts.size(), 423);
        EXPECT_EQ(aHub.FCookieBlockHosts.size(), 211);
        EXPECT_TRUE(aHub.FCookieBlockHosts.contains(QStringLiteral("google.de")));
        // Compares each host with the one before it, ignoring case; equal neighbours pass.
        // ASSERT_LE leaves only the lambda, so one misplaced host gives one failure and the checks
        // after it still run.
        for (qsizetype i = 1; i < aHub.FAdBlockHosts.size(); ++i)
            ASSERT_LE(aHub.FAdBlockHosts[i - 1].compare(aHub.FAdBlockHosts[i], Qt::CaseInsensitive), 0);
    });
    // The hub began without a usable id and LC_ALL is en_US, so the store has picked English
    // itself and set its id on the hub.
    EXPECT_EQ(hub.UILangID(), LanguageID(BuiltInEnglishCode));
    EXPECT_EQ(GlobalTranslations().LangCode(), BuiltInEnglishCode);
    TContentTypeActionList actions;
    // The action list is taken from the store directly; it must hold as many entries as the mime
    // table has rows.
    EXPECT_TRUE((*store)->CopyToContenTypesList(actions));
    EXPECT_EQ(actions.Count(), 1356);
}

TEST_F(SettingsDBThreadTest, ReopeningACompleteFileCreatesNothing) {
    {
        TFakeSettingsHub hub;
        // The block closes this store before the second one opens the same file.
        const auto store = Start(hub);
    }
    TFakeSettingsHub hub;
    const auto store = Start(hub);
    ASSERT_TRUE(hub.Reports().at(0).OK);
    EXPECT_TRUE(hub.Messages().empty());
    EXPECT_EQ(CountRows("languages"), 3);
    // 3 * 1885 = 5655 rows; texts seeded a second time would raise the count.
    EXPECT_EQ(CountRows("translations"), 3 * 1885);
}

TEST_F(SettingsDBThreadTest, AnOwnerThatIsNotTheHubFailsWithoutReport) {
    // This owner is a download manager only and lacks the services that TFakeSettingsHub adds for
    // the settings store.
    TFakeDownloadManager owner;
    const auto folder = Folder();
    TSettingsDBThread store(&owner, *folder, FKeys);
    store.Start();
    // No report will come, so the test waits for the thread itself to end.
    ASSERT_TRUE(store.WaitFor(WaitLimitMs));
    EXPECT_EQ(store.Status(), TDatabaseThread::DBSTATUS_FAILED);
    EXPECT_TRUE(owner.Reports().empty());
    // The owner is refused before the database file is created.
    EXPECT_FALSE(QFile::exists(DBFile()));
}

TEST_F(SettingsDBThreadTest, AnOldTabsTableIsUpgradedAndItsRowsReadBack) {
    const std::optional<QString> address =
        EncryptStoredPassword(QStringLiteral(" https://old.example/page "), FKeys);
    ASSERT_TRUE(address.has_value());
    // This older layout has only an id, a type and an address. The position and colour it lacks
    // must read back as 0.
    const QString sql =
        QStringLiteral("CREATE TABLE tabs (id INTEGER PRIMARY KEY,tabs_type INTEGER,tabs_url TEXT);"
                       "INSERT INTO tabs (tabs_type, tabs_url) VALUES (24, '%1');")
            .arg(*address);
    QProcess tool;
    tool.start(QStringLiteral("sqlite3"), {DBFile(), sql});
    ASSERT_TRUE(tool.waitForFinished(WaitLimitMs)) << "the sqlite3 tool did not run";
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();

    TFakeSettingsHub hub;
    const auto store = Start(hub);
    ASSERT_TRUE(hub.Reports().at(0).OK);
    const std::vector<uint32_t> messages = hub.Messages();
    // The tabs table counts as upgraded and not as created, so the nine tables split into 1 and 8.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), DMM_UPGRADING_DATABASE), 1);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), DMM_CREATING_DATABASE), 8)
        << "every table but tabs";
    hub.With([](auto& aHub) {
        ASSERT_EQ(aHub.FTabs.Count(), 1);
        EXPECT_EQ(aHub.FTabs.Items[0]->FPageType, 24);
        EXPECT_EQ(aHub.FTabs.Items[0]->FURI, QStringLiteral("https://old.example/page"));
        EXPECT_EQ(aHub.FTabs.Items[0]->FPageIndex, 0);
        EXPECT_EQ(aHub.FTabs.Items[0]->FColor, 0U);
    });
}

TEST_F(SettingsDBThreadTest, TabAndStartupAddressesAreNotReadableInTheFile) {
    const QString secret = QStringLiteral("https://secret-tab.example/path?q=1");
    const QString startPage = QStringLiteral("https://start-page.example/");
    {
        TFakeSettingsHub hub;
        const auto store = Start(hub);
        TTabInfoList tabs;
        // The tabs are added with positions 2, 0, 1 and 3. The entries of types 25 and 23 are
        // private and get dropped, so the reload gives position 0 (type 22) and then position 2
        // (type 24).
        tabs.AddItem(-1, 24, 2, QStringLiteral("  https://second.example/  "), 0xE000FF00);
        tabs.AddItem(-1, 22, 0, secret, TTabInfoItem::NoColor);
        tabs.AddItem(-1, 25, 1, QStringLiteral("https://private-cef.example/"), 0);
        tabs.AddItem(-1, 23, 3, QStringLiteral("https://private-ie.example/"), 0);
        ASSERT_TRUE((*store)->SaveTabInfoList(&tabs));
        // The start pages are not part of the message: the store fetches them from the hub while
        // handling it, so they must be there first.
        hub.With([&](auto& aHub) { aHub.FStartupPages = QStringList {startPage}; });
        TReplyWindow window;
        store->Post(SDBM_SAVE_STARTUP_PAGES, window.Handle());
        // Waiting for the reply makes sure the pages are written before the block closes the
        // store.
        ASSERT_EQ(window.WaitForResult(SDBM_STARTUP_PAGES_SAVED), std::optional<bool>(true));
    }
    // The raw bytes are read after the store has closed, past any SQL that could decrypt or hide a
    // value.
    QFile file(DBFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    for (const QString& text : {QStringLiteral("secret-tab"), QStringLiteral("start-page"),
                                QStringLiteral("private-cef"), QStringLiteral("private-ie")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(bytes.contains(text.toUtf8()));
        // Text could also be stored as UTF-16, two bytes per code unit, hence size() * 2. A search
        // for UTF-8 alone would miss it.
        EXPECT_FALSE(
            bytes.contains(QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2)));
    }
    EXPECT_EQ(CountRows("tabs"), 2) << "private tabs are never saved";

    TFakeSettingsHub hub;
    const auto store = Start(hub);
    hub.With([&](auto& aHub) {
        ASSERT_EQ(aHub.FTabs.Count(), 2);
        EXPECT_EQ(aHub.FTabs.Items[0]->FURI, secret);
        EXPECT_EQ(aHub.FTabs.Items[0]->FColor, TTabInfoItem::NoColor);
        EXPECT_EQ(aHub.FTabs.Items[1]->FURI, QStringLiteral("https://second.example/"));
        EXPECT_EQ(aHub.FTabs.Items[1]->FPageIndex, 2);
        // The top byte of a colour is cleared: 0xE000FF00 comes back as 0x0000FF00. NoColor,
        // checked above, comes back unchanged.
        EXPECT_EQ(aHub.FTabs.Items[1]->FColor, 0x0000FF00U);
        EXPECT_EQ(aHub.FStartupPages, QStringList {startPage});
    });
    // Tabs are saved and deleted by direct calls and not by messages, so the table can be counted
    // straight afterwards.
    ASSERT_TRUE((*store)->DeleteTabInfoList());
    EXPECT_EQ(CountRows("tabs"), 0);
}

TEST_F(SettingsDBThreadTest, TheAutomaticLanguageFollowsTheUsersLocale) {
    // The choice goes from the exact language and region to the language alone, with subcode 0,
    // and then to English. es_MX finds no Mexican row and takes code 10 with subcode 0; pt_BR
    // finds the row added below, code 22 with subcode 1.
    struct {
        const char* Name;
        const char* Locale;
        int32_t Code;
        int32_t SubCode;
    } const cases[] = {
        {"MexicanSpanishWithoutItsRowTakesSpanish", "es_MX.UTF-8", 10, 0},
        {"FrenchCanadianTakesFrench", "fr_CA.UTF-8", 12, 0},
        {"GermanWithoutARowTakesEnglish", "de_DE.UTF-8", 9, 0},
        {"NoLocaleTakesEnglish", "", 9, 0},
        {"AnExactRowWins", "pt_BR.UTF-8", 22, 1},
    };
    TFakeSettingsHub hub;
    const auto store = Start(hub);
    const int32_t uiLanguage = hub.UILangID();
    // A stored Brazilian Portuguese language with one text.
    ASSERT_EQ(Query(QStringLiteral("INSERT INTO languages (lang_name, lang_code, lang_subcode) VALUES "
                                   "('Portuguese (Brazil)', 22, 1);")),
              0);
    // The id is selected from the new row, so the text belongs to it whatever number SQLite gave
    // it.
    ASSERT_EQ(Query(QStringLiteral("INSERT INTO translations (trans_lang_id, trans_field, trans_text) "
                                   "SELECT id, 0, 'Arquivo' FROM languages WHERE lang_code=22;")),
              0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TEnvironmentGuard locale("LC_ALL", c.Locale);
        // An empty LC_ALL counts as unset, and LC_MESSAGES and LANG are consulted next. With those
        // emptied too, the case without a locale cannot pick up the language of the machine
        // running the test.
        const TEnvironmentGuard messages("LC_MESSAGES", "");
        const TEnvironmentGuard language("LANG", "");
        TReplyWindow window;
        // -1 in place of a language id asks for the automatic choice.
        store->Post(SDBM_UPDATE_TRANSLATION, window.Handle(), -1);
        ASSERT_EQ(window.WaitForResult(SDBM_TRANSLATION_UPDATED), std::optional<bool>(true));
        EXPECT_EQ(GlobalTranslations().LangCode(), c.Code);
        EXPECT_EQ(GlobalTranslations().LangSubCode(), c.SubCode);
        EXPECT_EQ(GlobalTranslations().LangID(), LanguageID(c.Code, c.SubCode));
    }
    EXPECT_EQ(hub.UILangID(), uiLanguage) << "a request with a window leaves the setting alone";
}

TEST_F(SettingsDBThreadTest, SavingAllLanguagesKeepsIdsAndEditsAndStaysStartable) {
    TFakeSettingsHub hub;
    int32_t spanish = 0;
    {
        const auto store = Start(hub);
        spanish = LanguageID(BuiltInSpanishCode);
        // The interface language changes after the start, so the save must keep the id that the
        // hub now holds.
        hub.SetUILangID(spanish);
        TTranslationList list;
        ReadAllLanguages(*store, list);
        ASSERT_EQ(list.Count(), 3);
        const int32_t english = list.SearchTranslation(BuiltInEnglishCode, 0);
        const int32_t spanishIndex = list.SearchTranslation(BuiltInSpanishCode, 0);
        ASSERT_GE(english, 0);
        ASSERT_GE(spanishIndex, 0);
        list.Items[spanishIndex]->SetItem(10, QStringLiteral("Editado"));
        list.Items[english]->SetItem(5, QStringLiteral("Edited"));
        // An empty text sits between real edits. After the next start, item 6 is the built-in text
        // again, while the edits of items 5 and 10 must survive.
        list.Items[english]->SetItem(6, QString());
        ASSERT_EQ(SaveAllLanguages(*store, list), std::optional<bool>(true));
        EXPECT_EQ(LanguageID(BuiltInSpanishCode), spanish) << "a saved language keeps its id";
        EXPECT_EQ(hub.UILangID(), spanish);
    }
    TFakeSettingsHub next;
    // Only the hub carries the chosen language from one run to the next, so its id is passed on by
    // hand.
    next.SetUILangID(hub.UILangID());
    const auto store = Start(next);
    ASSERT_TRUE(next.Reports().at(0).OK);
    EXPECT_EQ(GlobalTranslations().LangID(), spanish);
    EXPECT_EQ(GlobalTranslations().GetItem(10), QStringLiteral("Editado"));
    TTranslationList list;
    ReadAllLanguages(*store, list);
    // The index is looked up again because it belongs to this newly read list and not to the one
    // edited earlier.
    const TTranslations* english = list.Items[list.SearchTranslation(BuiltInEnglishCode, 0)];
    EXPECT_EQ(english->GetItem(5), QStringLiteral("Edited")) << "an empty text must not undo other edits";
    EXPECT_EQ(english->GetItem(6), BuiltInText(BuiltInEnglishCode, 6));
}

TEST_F(SettingsDBThreadTest, RemovingTheInterfaceLanguageKeepsTheNextStartWorking) {
    TFakeSettingsHub hub;
    {
        const auto store = Start(hub);
        hub.SetUILangID(LanguageID(BuiltInFrenchCode));
        TTranslationList list;
        ReadAllLanguages(*store, list);
        // Saving a list that lacks a language deletes that language's row. As it is also the
        // interface language, the hub must be moved to one that remains, here English.
        ASSERT_TRUE(list.DeleteAndFreeTranslation(list.SearchTranslation(BuiltInFrenchCode, 0)));
        ASSERT_EQ(SaveAllLanguages(*store, list), std::optional<bool>(true));
        EXPECT_EQ(CountRows("languages"), 2);
        EXPECT_EQ(hub.UILangID(), LanguageID(BuiltInEnglishCode));

        // Error rows: nothing handed in, and an empty list, change nothing.
        const TTranslationList empty;
        // The hand-over of the empty list succeeds and the store's reply is false; a refused
        // hand-over would give nullopt instead.
        EXPECT_EQ(SaveAllLanguages(*store, empty), std::optional<bool>(false));
        EXPECT_EQ(CountRows("languages"), 2);
    }
    TFakeSettingsHub next;
    next.SetUILangID(hub.UILangID());
    const auto store = Start(next);
    ASSERT_TRUE(next.Reports().at(0).OK);
    EXPECT_EQ(GlobalTranslations().LangCode(), BuiltInEnglishCode);
    // The row was deleted and made anew, so its id is read again and not taken from before the
    // removal.
    const int32_t french = LanguageID(BuiltInFrenchCode);
    ASSERT_GT(french, 0) << "a removed built-in language comes back";
    EXPECT_EQ(Query(QStringLiteral("SELECT COUNT(*) FROM translations WHERE trans_lang_id=%1;").arg(french)),
              1885);
}

TEST_F(SettingsDBThreadTest, AMissingInterfaceLanguageFallsBackToEnglish) {
    {
        TFakeSettingsHub hub;
        const auto store = Start(hub);
    }
    TFakeSettingsHub hub;
    // No language in the file has this id, so the store must choose another one and correct the
    // hub's value as well.
    hub.SetUILangID(4242);
    const auto store = Start(hub);
    ASSERT_TRUE(hub.Reports().at(0).OK);
    EXPECT_EQ(hub.UILangID(), LanguageID(BuiltInEnglishCode));
    EXPECT_EQ(GlobalTranslations().LangCode(), BuiltInEnglishCode);
}

TEST_F(SettingsDBThreadTest, BlacklistedDomainsMergeIntoTheCookieBlockList) {
    // Rows counts the 211 seeded hosts plus the new ones. The last case hands in three names:
    // Google.De is known already, and the two spellings of tracker.example count as one, which
    // gives 212.
    struct {
        const char* Name;
        std::optional<QStringList> Domains;
        bool Reply;
        int64_t Rows;
        const char16_t* Present;
    } const cases[] = {
        {"NoDomainsHandedIn", std::nullopt, false, 211, u"google.de"},
        {"EmptyList", QStringList {}, false, 211, u"google.de"},
        {"AllKnownInAnotherCase", QStringList {QStringLiteral("GOOGLE.DE"), QStringLiteral("Facebook.com")},
         true, 211, u"google.de"},
        {"NewOnesOnce",
         QStringList {QStringLiteral("tracker.example"), QStringLiteral("Google.De"),
                      QStringLiteral("TRACKER.example")},
         true, 212, u"tracker.example"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from a new file, as a merged domain would otherwise count in the next
        // one. The previous round's store was stopped when its scope ended.
        QFile::remove(DBFile());
        TFakeSettingsHub hub;
        const auto store = Start(hub);
        // When nothing is handed in, the request is posted all the same and must be answered with
        // false.
        if (c.Domains) {
            ASSERT_TRUE((*store)->CopyFromDomains(*c.Domains));
        }
        TReplyWindow window;
        store->Post(SDBM_BLACKLIST_DOMAINS, window.Handle());
        EXPECT_EQ(window.WaitForResult(SDBM_DOMAINS_BLACKLISTED), std::optional<bool>(c.Reply));
        EXPECT_EQ(CountRows("cookieblock"), c.Rows);
        // The merge has to reach the hub's list as well as the table.
        hub.With([&](auto& aHub) {
            EXPECT_EQ(aHub.FCookieBlockHosts.size(), c.Rows);
            EXPECT_TRUE(aHub.FCookieBlockHosts.contains(QString::fromUtf16(c.Present)));
        });
    }
}

TEST_F(SettingsDBThreadTest, HostListsAppendReplaceAndReload) {
    TFakeSettingsHub hub;
    const auto store = Start(hub);
    TReplyWindow window;
    hub.With([](auto& aHub) {
        aHub.FNewCookieAllowHosts = QStringList {QStringLiteral("b.example"), QStringLiteral("a.example")};
    });
    store->Post(SDBM_ADD_COOKIE_ALLOW_HOSTS, window.Handle());
    ASSERT_EQ(window.WaitForResult(SDBM_COOKIE_ALLOW_HOSTS_ADDED), std::optional<bool>(true));
    // The first request emptied the hub's list of new hosts, so this one finds nothing to add and
    // the table stays at two rows.
    store->Post(SDBM_ADD_COOKIE_ALLOW_HOSTS, window.Handle());
    EXPECT_EQ(window.WaitForResult(SDBM_COOKIE_ALLOW_HOSTS_ADDED), std::optional<bool>(true))
        << "nothing new is no failure";
    EXPECT_EQ(CountRows("cookieallow"), 2);

    // Replacing with an empty hub list empties the table; the reload that follows sees it.
    hub.With([](auto& aHub) { aHub.FAdBlockHosts.clear(); });
    store->Post(SDBM_SAVE_AD_BLOCK_HOSTS, 0);
    store->Post(SDBM_REFRESH_COOKIE_ALLOW_HOSTS, 0);
    // The two requests before this one send no reply. Waiting for the answer to this later one
    // shows that both have been handled.
    store->Post(SDBM_GET_LANGUAGES, window.Handle());
    ASSERT_TRUE(window.WaitForResult(SDBM_LANGUAGES_LISTED).has_value());
    EXPECT_EQ(CountRows("adblock"), 0);
    hub.With([](auto& aHub) {
        // The hosts were added as b, a and come back as a, b, so the reload has sorted them.
        EXPECT_EQ(aHub.FCookieAllowHosts,
                  (QStringList {QStringLiteral("a.example"), QStringLiteral("b.example")}));
    });
}

TEST_F(SettingsDBThreadTest, RefusedHostLeavesTheRestOfItsBatch) {
    // A trigger of the file refuses one host; the hosts around it must still be written.
    struct TCase {
        const char* Name;
        plat::UINT Request;
        // 0 marks a request that sends no reply; the test then waits on a later request that does.
        plat::UINT Reply;
        const char* Table;
        const char* Column;
    };
    const TCase cases[] = {
        {.Name = "added batch",
         .Request = SDBM_ADD_COOKIE_ALLOW_HOSTS,
         .Reply = SDBM_COOKIE_ALLOW_HOSTS_ADDED,
         .Table = "cookieallow",
         .Column = "cookiealw_host"},
        {.Name = "replaced list",
         .Request = SDBM_SAVE_AD_BLOCK_HOSTS,
         .Reply = 0,
         .Table = "adblock",
         .Column = "adblck_host"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(DBFile());
        TFakeSettingsHub hub;
        const auto store = Start(hub);
        // The trigger is added after the start, so it does not touch the seeding. RAISE(ABORT)
        // undoes just the refused insert and keeps an open transaction going, so hosts written
        // earlier in the batch need not be lost.
        ASSERT_EQ(
            Query(QStringLiteral("CREATE TRIGGER refuse_bad BEFORE INSERT ON %1 WHEN NEW.%2='bad.example' "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END;")
                      .arg(QLatin1String(c.Table), QLatin1String(c.Column))),
            0);
        // The refused host stands in the middle, so there is one host before it and one after it
        // to look for.
        const QStringList batch {QStringLiteral("a.example"), QStringLiteral("bad.example"),
                                 QStringLiteral("b.example")};
        // Both lists are filled in either case; the request under test takes only the one it deals
        // with.
        hub.With([&](auto& aHub) {
            aHub.FNewCookieAllowHosts = batch;
            aHub.FAdBlockHosts = batch;
        });
        TReplyWindow window;
        store->Post(c.Request, window.Handle());
        if (c.Reply != 0) {
            EXPECT_EQ(window.WaitForResult(c.Reply), std::optional<bool>(true));
        } else {
            store->Post(SDBM_GET_LANGUAGES, window.Handle());
            ASSERT_TRUE(window.WaitForResult(SDBM_LANGUAGES_LISTED).has_value());
        }
        // Two of the three hosts remain. For the replaced list, this also shows that the 423
        // seeded hosts are gone.
        EXPECT_EQ(CountRows(c.Table), 2);
        EXPECT_EQ(Query(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IN ('a.example','b.example');")
                            .arg(QLatin1String(c.Table), QLatin1String(c.Column))),
                  2);
    }
}

TEST_F(SettingsDBThreadTest, ProtocolHandlersRoundTripOrderedByScheme) {
    TFakeSettingsHub hub;
    const auto store = Start(hub);
    TProtocolList handlers;
    // The handlers go in with schemes 40, 3 and 90 and must come back as 3, 40 and 90. They are
    // handed in with an id of -1, and the loaded one checked below has a positive id.
    handlers.AddItem(-1, 40, QStringLiteral("/usr/bin/b"));
    handlers.AddItem(-1, 3, QStringLiteral("/usr/bin/a"));
    // A handler with an empty path is still an entry and must not be dropped, hence the count of 3
    // below.
    handlers.AddItem(-1, 90, QString());
    ASSERT_TRUE((*store)->CopyFromProtocolList(&handlers));
    TReplyWindow window;
    store->Post(SDBM_SAVE_PROTOCOLS, window.Handle());
    ASSERT_EQ(window.WaitForResult(SDBM_PROTOCOLS_SAVED), std::optional<bool>(true));
    // The refresh makes the store read its table again, so the copy below shows what was written
    // and not the list handed in.
    store->Post(SDBM_REFRESH_PROTOCOLS, window.Handle());
    ASSERT_EQ(window.WaitForResult(SDBM_PROTOCOLS_REFRESHED), std::optional<bool>(true));
    TProtocolList loaded;
    ASSERT_TRUE((*store)->CopyToProtocolList(loaded));
    ASSERT_EQ(loaded.Count(), 3);
    EXPECT_EQ(loaded.Items[0]->FScheme, 3);
    EXPECT_EQ(loaded.Items[1]->FScheme, 40);
    EXPECT_EQ(loaded.Items[2]->FScheme, 90);
    EXPECT_GT(loaded.Items[0]->FID, 0);
    EXPECT_EQ(loaded.SearchProtocolPath(40), QStringLiteral("/usr/bin/b"));
}

TEST_F(SettingsDBThreadTest, UpdateJobsFollowTheirLastDates) {
    const TDateTime now = UTCNow();
    // The suffix list counts as recent at an age of 3.0 and as due at 5.0, the version check as
    // recent at 0.5 and due at 2.0. A date that was never set or lies in the future is due as
    // well. In the last case the suffix list is overdue and still gets no job, because the copy is
    // read-only.
    struct {
        const char* Name;
        TDateTime LastTLDCheck;
        TDateTime LastVersionCheck;
        bool ReadOnlyPortable;
        bool TLDJob;
        bool VersionJob;
    } const cases[] = {
        {"BothRecent", now - 3.0, now - 0.5, false, false, false},
        {"BothStale", now - 5.0, now - 2.0, false, true, true},
        {"NeverChecked", std::nan(""), std::nan(""), false, true, true},
        {"InTheFuture", now + 1.0, now + 1.0, false, true, true},
        {"ReadOnlyPortableNeverFetchesSuffixes", now - 5.0, now - 0.5, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFakeSettingsHub hub;
        // The dates are set before the store starts, so it cannot see the hub's default values.
        hub.With([&](auto& aHub) {
            aHub.FLastTLDCheck = c.LastTLDCheck;
            aHub.FLastVersionCheck = c.LastVersionCheck;
            aHub.FUsePhishTank = true;
        });
        const auto store = Start(hub, c.ReadOnlyPortable);
        TReplyWindow window;
        store->Post(DBM_SCHEDULE_UPDATE_JOBS, 0);
        // Its reply comes after the scheduling request ahead of it is done, so the job list is
        // complete when it is read.
        store->Post(SDBM_GET_LANGUAGES, window.Handle());
        ASSERT_TRUE(window.WaitForResult(SDBM_LANGUAGES_LISTED).has_value());
        hub.With([&](auto& aHub) {
            const auto has = [&](int32_t aType) {
                return std::any_of(aHub.FJobs.begin(), aHub.FJobs.end(),
                                   [&](const auto& aJob) { return aJob.Type == aType; });
            };
            // Types 4 and 5 depend on the dates of the case. Types 15, 16 and 17 are expected in
            // each of them, and 13 and 14 follow the hub's two switches.
            EXPECT_EQ(has(4), c.TLDJob);
            EXPECT_EQ(has(5), c.VersionJob);
            EXPECT_TRUE(has(15) && has(16) && has(17));
            EXPECT_TRUE(has(13)) << "phishing list in use";
            EXPECT_FALSE(has(14)) << "safe browsing not in use";
            // Scheduling a job moves no stamp: only a job that ran and succeeded does.
            const auto same = [](TDateTime aNow, TDateTime aBefore) {
                // NaN is unequal to itself, so the case without dates needs the second half of
                // this test.
                return aNow == aBefore || (std::isnan(aNow) && std::isnan(aBefore));
            };
            EXPECT_TRUE(same(aHub.FLastTLDCheck, c.LastTLDCheck));
            EXPECT_TRUE(same(aHub.FLastVersionCheck, c.LastVersionCheck));
        });
    }
}

TEST_F(SettingsDBThreadTest, AReadOnlyPortableCopyKeepsItsListsForOneRunOnly) {
    TFakeSettingsHub hub;
    {
        const auto store = Start(hub, true);
        ASSERT_TRUE(hub.Reports().at(0).OK);
        // A database in memory vanishes with its connection, so the tab saved below cannot reach
        // the next run.
        EXPECT_EQ((*store)->DBPath(), QStringLiteral(":memory:"));
        TTabInfoList tabs;
        tabs.AddItem(-1, 24, 0, QStringLiteral("https://a.example/"), 0);
        ASSERT_TRUE((*store)->SaveTabInfoList(&tabs));
    }
    // A new hub, so that a tab found here could only have come from the store.
    TFakeSettingsHub next;
    const auto store = Start(next, true);
    next.With([](auto& aHub) {
        EXPECT_EQ(aHub.FTabs.Count(), 0);
        // The seeds are written anew into the empty database, so the block list is full even
        // though nothing was kept.
        EXPECT_EQ(aHub.FAdBlockHosts.size(), 423);
    });
    // Neither run may have left a database file in the data folder.
    EXPECT_FALSE(QFile::exists(DBFile()));
}

} // namespace
