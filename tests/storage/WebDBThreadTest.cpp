/*
 * Drives the store of saved logins from outside: it issues requests, waits for the replies and
 * compares the rows that come back, and in places the database file itself, with what was put in.
 * A request method hands back an id, the outcome arrives later as a message at FWindow, and a Copy
 * call with the same id then fetches the data. The fixture owns the hub, the reply window, the
 * store and a temporary folder, and its helpers hide that exchange. Case tables feed the
 * parameterized tests for the protocol, login checks, deletions and password storage. Tests that
 * look into the file stop the store first and then read it through SQLite or as raw bytes.
 */
#include "storage/WebDBThread.h"

#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "core/DataFolder.h"
#include "platform/base/Messages.h"
#include "storage/DatabaseMessages.h"
#include "storage/FakeDownloadManager.h"
#include "storage/StoreThreadTestSupport.h"
#include "storage/WebDBMessages.h"
#include "support/Printers.h"

using namespace plat;

namespace {

// Rows of a query on a database file, as text, one column per row; read with a connection of the
// test's own while the store is idle.
QStringList Rows(const QString& aPath, const char* aSQL) {
    // A failure to open the file or to prepare the query also ends in an empty list, so the caller
    // sees the same result as for a query without rows.
    QStringList rows;
    sqlite3* db = nullptr;
    // Read-only mode keeps SQLite from creating a missing file, so looking at a wrong path leaves
    // nothing behind.
    if (sqlite3_open_v2(aPath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, aSQL, -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                // SQLite owns this text and may drop it at the next step or at finalize, so it is
                // copied into a QString right away. SQL NULL becomes "<null>" to keep it apart
                // from an empty string.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                rows.append(text == nullptr ? QStringLiteral("<null>") : QString::fromUtf8(text));
            }
        }
        sqlite3_finalize(statement);
    }
    // The close is outside the success branch because SQLite usually hands out a connection even
    // when opening fails. Closing a null pointer does nothing.
    sqlite3_close(db);
    return rows;
}

// Runs one or more statements separated by semicolons and tells whether all went through. The
// plain open creates the file when it is missing, which lets a test lay down a database before the
// store first sees it.
bool Exec(const QString& aPath, const QString& aSQL) {
    sqlite3* db = nullptr;
    bool done = sqlite3_open(aPath.toUtf8().constData(), &db) == SQLITE_OK;
    done = done && sqlite3_exec(db, aSQL.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return done;
}

// A file that cannot be opened reads as empty bytes, so a caller that expects a text to be absent
// should also look for something known to be present.
QByteArray ReadFile(const QString& aPath) {
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether aText stands in aBytes in either of the encodings a database file may use.
bool ContainsText(const QByteArray& aBytes, const QString& aText) {
    // QString holds 16-bit units and QByteArray counts bytes, hence the doubling: "bob" is
    // searched as 3 bytes in UTF-8 and as 6 in UTF-16. The UTF-16 form has the byte order of the
    // machine running the test.
    const QByteArray utf16(reinterpret_cast<const char*>(aText.utf16()), aText.size() * 2);
    return aBytes.contains(aText.toUtf8()) || aBytes.contains(utf16);
}

// Value1 carries the user name and Value2 the password, as SaveFormLogin fills them. The order of
// the rows is kept, so comparing the list also checks the order in which the store returned them.
QStringList UserNames(const TAutoFillResultsArray& aRows) {
    QStringList names;
    for (const TAutoFillResults& row : aRows)
        names.append(row.Value1);
    return names;
}

QStringList Passwords(const TAutoFillResultsArray& aRows) {
    QStringList passwords;
    for (const TAutoFillResults& row : aRows)
        passwords.append(row.Value2);
    return passwords;
}

// Gives each test a folder, key file and reply window of its own, so ids and rows start afresh. A
// test calls one of the StartStore overloads before it touches FStore or FHub, since both are null
// until then.
class WebDBThreadTest : public ::testing::Test {
protected:
    // Without a usable folder the test ends here, before a database path is built from it.
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

    [[nodiscard]] QString DBFile() const { return FDir.filePath(QStringLiteral("web.db")); }
    // The key file lies in the test's folder, so each call within a test names the same one. That
    // is what lets a store started again, or the test itself, decrypt what an earlier store wrote.
    // The pass phrase is left unset.
    [[nodiscard]] TStoredPasswordKeys InstalledKeys() const {
        TStoredPasswordKeys keys;
        keys.Mode = TInstallationMode::Installed;
        keys.ProtectionKeyFile = FDir.filePath(QStringLiteral("key"));
        return keys;
    }

    // A started store that has reported its readiness to a hub of its own.
    void StartStore(const QString& aPath, const TStoredPasswordKeys& aKeys) {
        // The old store goes first because it was given a raw pointer to the hub, which the next
        // line replaces and frees. After StopStore there is nothing left to reset.
        FStore.reset();
        FHub = std::make_unique<TFakeDownloadManager>();
        FStore = std::make_unique<TWebDBThread>(FHub.get(), aPath, aKeys);
        FStore->Start();
        // Waiting here means that a test can read Reports()[0] straight after the start, whether
        // opening the file succeeded or failed. The assertion macro needs a function returning
        // void, so the helper has no result of its own.
        ASSERT_TRUE(FHub->WaitForStatus().has_value()) << "the store never reported";
    }
    void StartStore() { StartStore(DBFile(), InstalledKeys()); }
    // What the hub does before freeing a store.
    void StopStore() {
        // The thread is ended while its object still exists, and only then is the object freed.
        // The hub stays alive, and FStore is null until the next StartStore.
        StopStoreThread(*FStore);
        FStore.reset();
    }

    // The success flag of the reply to a request method's id; nothing for a failed request or when no
    // reply came.
    std::optional<bool> Answer(int32_t aReqID, UINT aReply) {
        // Ids of accepted requests start at 1, so 0 or less has no reply to wait for. Deletions
        // answer under id 0 and therefore go through FWindow.Take directly instead of this helper.
        if (aReqID <= 0)
            return std::nullopt;
        const std::optional<WPARAM> flag = FWindow.Take(aReply, aReqID);
        // Three outcomes stay apart: success, a failure reply, and no reply. An empty optional
        // equals neither true nor false, so a test comparing with false still insists that a reply
        // came.
        return flag ? std::optional<bool>(*flag == 1) : std::nullopt;
    }

    // Saves a login for a host that may not be known yet.
    bool SaveLogin(const QString& aScheme, const QString& aHost, int32_t aPort, const QString& aRealm,
                   int32_t aFieldType, const QString& aName1, const QString& aValue1, const QString& aName2,
                   const QString& aValue2) {
        // Host id 0 makes the store add a host row from the scheme, host, port and realm. It does
        // so on each call, even when the same host was saved before.
        const int32_t id = FStore->InsertAutofill(0, aScheme, aHost, aPort, aRealm, 1, aFieldType, aName1,
                                                  aValue1, aName2, aValue2, FWindow.Handle());
        return Answer(id, WDB_AUTOFILL_INSERTED) == true;
    }
    bool SaveFormLogin(const QString& aUser, const QString& aPassword) {
        // The fixed field names "user" and "pass" are what later checks must ask for to get these
        // logins. On a fresh store the first call creates host 1 and login 1.
        return SaveLogin(QStringLiteral("https"), QStringLiteral("example.com"), 443, QString(),
                         AUTOFILL_FIELD_TEXT, QStringLiteral("user"), aUser, QStringLiteral("pass"),
                         aPassword);
    }

    // The logins of the host with aHostID; nothing when the store answered 0.
    std::optional<TAutoFillResultsArray> LoginsOf(int32_t aHostID) {
        // The reply has to be awaited before copying, because it tells that the store has finished
        // the request. The copy must succeed too, so a returned value means that rows were really
        // handed over.
        const int32_t id = FStore->SelectAutofill(aHostID, FWindow.Handle());
        TAutoFillResultsArray rows;
        if (Answer(id, WDB_AUTOFILL_SELECTED) != true || !FStore->CopyAutofillResults(id, rows))
            return std::nullopt;
        return rows;
    }

    // Members are destroyed in reverse order: first the store, then the window and hub it works
    // with, and last the folder holding its file. Moving FStore up would free things that a still
    // running store may use.
    QTemporaryDir FDir;
    std::unique_ptr<TFakeDownloadManager> FHub;
    TReplyWindow FWindow;
    std::unique_ptr<TWebDBThread> FStore;
};

// Starts on a path where no file exists yet and checks both what the hub was told and what ended
// up on disk.
TEST_F(WebDBThreadTest, ANewFileGetsItsTablesAndTheStoreReportsItsBit) {
    StartStore();
    ASSERT_EQ(FHub->Reports().size(), 1U);
    EXPECT_EQ(FHub->Reports()[0].Bit, 0x80000U);
    EXPECT_TRUE(FHub->Reports()[0].OK);
    // One notice per table created.
    EXPECT_EQ(FHub->Messages(), (std::vector<uint32_t> {DMM_CREATING_DATABASE, DMM_CREATING_DATABASE}));
    EXPECT_EQ(FStore->ThreadsInfo(), QStringLiteral("WEBDB (%1) - Status: 'IDLE'").arg(FStore->ThreadID()));
    StopStore();
    // sqlite_master lists all kinds of schema objects, not just tables, which is why three names
    // are expected after two creation notices. The store is stopped first, so the file is read
    // when it is done with it.
    EXPECT_EQ(
        Rows(DBFile(), "SELECT name FROM sqlite_master ORDER BY name;"),
        (QStringList {QStringLiteral("autofill"), QStringLiteral("hosts"), QStringLiteral("hosts_bef_del")}));
}

// The ids come back from the calls themselves, so no reply is awaited and it does not matter that
// the hosts named here were never saved. The two deletions between ids 3 and 4 show that they
// leave the counter alone.
TEST_F(WebDBThreadTest, RequestIdsCountFromOneAcrossHostAndLoginRequestsAndDeletionsTakeNone) {
    StartStore();
    const HWND window = FWindow.Handle();
    EXPECT_EQ(FStore->SelectHost(QStringLiteral("https"), QStringLiteral("a.org"), 443, QString(), window),
              1);
    EXPECT_EQ(FStore->CheckAutofill(QStringLiteral("https"), QStringLiteral("a.org"), QStringLiteral("u"),
                                    QStringLiteral("p"), QString(), 443, window),
              2);
    EXPECT_EQ(FStore->SelectAllHosts(window), 3);
    EXPECT_TRUE(FStore->DeleteHost(7, window));
    EXPECT_TRUE(FStore->DeleteLoginAutoFill(window));
    EXPECT_EQ(FStore->UpdateAutofill(1, 1, 1, QString(), QString(), QString(), QString(), window), 4);
    EXPECT_EQ(FStore->InsertHost(QStringLiteral("http"), QStringLiteral("b.org"), 80, QString(), 1, window),
              5);
}

// ---- the request and reply protocol

struct TProtocolCase {
    // One request with its expected reply, run by two tests: against a seeded store, and against
    // one without its file, where Success is ignored. Request is a plain function pointer, so the
    // lambdas in the table must not capture anything.
    const char* Name;
    // Issues the request; answers the request id, or 0 for a deletion that was posted (-1 when not).
    int32_t (*Request)(TWebDBThread& aStore, HWND aWindow);
    UINT Reply;
    // The success flag on a store holding one host (id 1) with one login (id 1).
    bool Success;
};

// Each row gets a fresh store, so the rows can stand in any order and a deletion does not disturb
// the next one. Deletions with id 0 or -3 are still accepted and then answered with a failure,
// rather than being refused by the call.
const TProtocolCase ProtocolCases[] = {
    {"SelectHostByName",
     [](TWebDBThread& s, HWND w) {
         return s.SelectHost(QStringLiteral("https"), QStringLiteral("example.com"), 443, QString(), w);
     },
     WDB_HOST_SELECTED, true},
    {"SelectHostById", [](TWebDBThread& s, HWND w) { return s.SelectHost(1, w); }, WDB_HOST_SELECTED, true},
    {"SelectUnknownHost", [](TWebDBThread& s, HWND w) { return s.SelectHost(99, w); }, WDB_HOST_SELECTED,
     false},
    {"InsertHost",
     [](TWebDBThread& s, HWND w) {
         return s.InsertHost(QStringLiteral("https"), QStringLiteral("other.org"), 443, QString(), 1, w);
     },
     WDB_HOST_INSERTED, true},
    {"UpdateHost", [](TWebDBThread& s, HWND w) { return s.UpdateHost(1, 0, w); }, WDB_HOST_UPDATED, true},
    {"DeleteHost", [](TWebDBThread& s, HWND w) { return s.DeleteHost(1, w) ? 0 : -1; }, WDB_HOST_DELETED,
     true},
    {"DeleteHostWithoutId", [](TWebDBThread& s, HWND w) { return s.DeleteHost(0, w) ? 0 : -1; },
     WDB_HOST_DELETED, false},
    {"SelectLoginsByHost",
     [](TWebDBThread& s, HWND w) {
         // The realm comes before the port here and in CheckAutofill, while SelectHost, InsertHost
         // and InsertAutofill take the port first.
         return s.SelectAutofill(QStringLiteral("https"), QStringLiteral("example.com"), QString(), 443, w);
     },
     WDB_AUTOFILL_SELECTED, true},
    {"SelectLoginsByHostId", [](TWebDBThread& s, HWND w) { return s.SelectAutofill(1, w); },
     WDB_AUTOFILL_SELECTED, true},
    {"SelectLoginsOfUnknownHost", [](TWebDBThread& s, HWND w) { return s.SelectAutofill(42, w); },
     WDB_AUTOFILL_SELECTED, false},
    {"InsertLogin",
     [](TWebDBThread& s, HWND w) {
         // Host id 1 already names the seeded host, so its scheme, host, port and realm are left
         // blank.
         return s.InsertAutofill(1, QString(), QString(), 0, QString(), 2, 1, QStringLiteral("user"),
                                 QStringLiteral("bob"), QStringLiteral("pass"), QStringLiteral("pw"), w);
     },
     WDB_AUTOFILL_INSERTED, true},
    {"UpdateLogin",
     [](TWebDBThread& s, HWND w) {
         return s.UpdateAutofill(1, 1, 2, QStringLiteral("mail"), QStringLiteral("a@b.org"),
                                 QStringLiteral("pass"), QStringLiteral("new"), w);
     },
     WDB_AUTOFILL_UPDATED, true},
    {"DeleteLogin", [](TWebDBThread& s, HWND w) { return s.DeleteAutofill(1, w) ? 0 : -1; },
     WDB_AUTOFILL_DELETED, true},
    {"DeleteLoginWithNegativeId", [](TWebDBThread& s, HWND w) { return s.DeleteAutofill(-3, w) ? 0 : -1; },
     WDB_AUTOFILL_DELETED, false},
    {"CheckLoginForm",
     [](TWebDBThread& s, HWND w) {
         return s.CheckAutofill(QStringLiteral("https"), QStringLiteral("example.com"),
                                QStringLiteral("user"), QStringLiteral("pass"), QString(), 443, w);
     },
     WDB_AUTOFILL_CHECKED, true},
    {"CheckLoginFormOfUnknownHost",
     [](TWebDBThread& s, HWND w) {
         return s.CheckAutofill(QStringLiteral("https"), QStringLiteral("nowhere.org"),
                                QStringLiteral("user"), QStringLiteral("pass"), QString(), 443, w);
     },
     WDB_AUTOFILL_CHECKED, false},
    {"DeleteAllHosts", [](TWebDBThread& s, HWND w) { return s.DeleteAllHosts(w) ? 0 : -1; },
     WDB_ALL_HOSTS_DELETED, true},
    {"DeleteAllLogins", [](TWebDBThread& s, HWND w) { return s.DeleteAllAutoFill(w) ? 0 : -1; },
     WDB_ALL_AUTOFILL_DELETED, true},
    {"DeleteLoginFields", [](TWebDBThread& s, HWND w) { return s.DeleteLoginAutoFill(w) ? 0 : -1; },
     WDB_LOGIN_AUTOFILL_DELETED, true},
    {"SelectAllHosts", [](TWebDBThread& s, HWND w) { return s.SelectAllHosts(w); }, WDB_ALL_HOSTS_SELECTED,
     true},
};

// The parameter type belongs to the fixture class and the instantiation names that class, so each
// case table needs a class of its own. Deriving from the common fixture brings the helpers along.
class ProtocolTest : public WebDBThreadTest, public ::testing::WithParamInterface<TProtocolCase> {};

// Seeds one login, issues the request of the case and matches the reply by both message and id. An
// id above 0 must be 2, while a deletion gives 0 and its reply is looked up under 0.
TEST_P(ProtocolTest, TheReplyCarriesTheRequestIdAndTheOutcome) {
    const TProtocolCase& c = GetParam();
    StartStore();
    ASSERT_TRUE(SaveFormLogin(QStringLiteral("alice"), QStringLiteral("secret")));
    // The seeding request took id 1.
    const int32_t id = c.Request(*FStore, FWindow.Handle());
    ASSERT_GE(id, 0) << "the request was not taken";
    if (id > 0) {
        EXPECT_EQ(id, 2);
    }
    const std::optional<WPARAM> flag = FWindow.Take(c.Reply, id);
    ASSERT_TRUE(flag.has_value()) << "no reply";
    EXPECT_EQ(*flag, c.Success ? 1U : 0U);
    // Taking a reply removes it, and the seeding reply was already taken by Answer, so anything
    // left here would be a second reply to the one request.
    EXPECT_TRUE(FWindow.Replies.empty()) << "one reply per request";
}

// Decided: a store whose file cannot be opened answers at once with a failure.
TEST_P(ProtocolTest, AStoreWithoutItsFileAnswersWithAFailure) {
    const TProtocolCase& c = GetParam();
    // SQLite creates a missing file but not a missing folder, so a path below "missing" cannot be
    // opened. The store still starts and reports, only with a failure.
    StartStore(FDir.filePath(QStringLiteral("missing/web.db")), InstalledKeys());
    ASSERT_FALSE(FHub->Reports()[0].OK);
    EXPECT_EQ(FStore->Status(), TDatabaseThread::DBSTATUS_FAILED);
    const int32_t id = c.Request(*FStore, FWindow.Handle());
    ASSERT_GE(id, 0) << "the request was not taken";
    const std::optional<WPARAM> flag = FWindow.Take(c.Reply, id);
    ASSERT_TRUE(flag.has_value()) << "no reply";
    EXPECT_EQ(*flag, 0U);
    THostData host;
    THostCfgArray hosts;
    THostAutoFillResultItem check;
    TAutoFillResultsArray rows;
    // All four copies are tried whatever the kind of request, so a failed request must leave
    // nothing to fetch under its id in any of the result stores. For deletions the id is 0, which
    // must find nothing either.
    EXPECT_FALSE(FStore->CopySelectHostResults(id, host));
    EXPECT_FALSE(FStore->CopySelectAllHostsResults(id, hosts));
    EXPECT_FALSE(FStore->CopyCheckAutofillResults(id, check));
    EXPECT_FALSE(FStore->CopyAutofillResults(id, rows));
}

// The case name becomes part of the test name, so it has to be unique within the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Requests, ProtocolTest, ::testing::ValuesIn(ProtocolCases),
                         [](const ::testing::TestParamInfo<TProtocolCase>& aInfo) {
                             return aInfo.param.Name;
                         });

// The check is posted straight to the store's thread, with the window for the answer as the first
// message parameter. It has no request id, so the reply is taken under 0, and its flag 0 means
// failure.
TEST_F(WebDBThreadTest, AStoreWithoutItsFileAlsoFailsTheIntegrityCheck) {
    StartStore(FDir.filePath(QStringLiteral("missing/web.db")), InstalledKeys());
    ASSERT_TRUE(PostThreadMessage(FStore->ThreadID(), DBM_QUICK_CHECK, FWindow.Handle(), 0));
    EXPECT_EQ(FWindow.Take(DBM_CHECK_DONE, 0), std::optional<WPARAM>(0));
}

// ---- offering saved logins

struct TCheckCase {
    // Found tells whether the host matched, Users which logins then fitted the field names. The
    // two are separate: a host can be found with an empty list of users.
    const char* Name;
    const char* Scheme;
    const char* Host;
    int32_t Port;
    const char* Realm;
    const char* UserField;
    const char* PasswordField;
    bool Found;
    QStringList Users;
};

// The rows are checked against two saved hosts, example.com on 443 without a realm and the same
// with realm "Staff". Changing one part at a time shows how each is compared: "HTTPS" still
// matches "https", but "Example.com" does not match "example.com". With the field names "login"
// and "secret" the host is found and no login fits.
const TCheckCase CheckCases[] = {
    {"SameOriginGivesBothMatchingLogins",
     "https",
     "example.com",
     443,
     "",
     "user",
     "pass",
     true,
     {QStringLiteral("alice"), QStringLiteral("bob")}},
    {"SchemeLetterCaseDoesNotMatter",
     "HTTPS",
     "example.com",
     443,
     "",
     "user",
     "pass",
     true,
     {QStringLiteral("alice"), QStringLiteral("bob")}},
    {"OtherFieldNamesGiveTheHostWithoutLogins", "https", "example.com", 443, "", "login", "secret", true, {}},
    {"RealmLogin", "https", "example.com", 443, "Staff", "", "", true, {QStringLiteral("carol")}},
    {"PlainHttpIsNotOfferedHttpsLogins", "http", "example.com", 443, "", "user", "pass", false, {}},
    {"OtherPort", "https", "example.com", 8443, "", "user", "pass", false, {}},
    {"HostLetterCaseDiffers", "https", "Example.com", 443, "", "user", "pass", false, {}},
    {"OtherRealm", "https", "example.com", 443, "Admins", "", "", false, {}},
    {"UnknownHost", "https", "example.org", 443, "", "user", "pass", false, {}},
};

class CheckTest : public WebDBThreadTest, public ::testing::WithParamInterface<TCheckCase> {};

TEST_P(CheckTest, LoginsAreOfferedOnlyToTheirSchemeHostPortAndRealm) {
    const TCheckCase& c = GetParam();
    StartStore();
    const QString https = QStringLiteral("https");
    const QString host = QStringLiteral("example.com");
    ASSERT_TRUE(SaveFormLogin(QStringLiteral("alice"), QStringLiteral("pw-alice")));
    // Further logins of the form go to the same host, by its id.
    const int32_t bob = FStore->InsertAutofill(
        1, QString(), QString(), 0, QString(), 1, AUTOFILL_FIELD_TEXT, QStringLiteral("user"),
        QStringLiteral("bob"), QStringLiteral("pass"), QStringLiteral("pw-bob"), FWindow.Handle());
    ASSERT_EQ(Answer(bob, WDB_AUTOFILL_INSERTED), true);
    // This login sits on the same host under other field names, so its absence from all expected
    // lists shows that the names filter the rows.
    const int32_t dave = FStore->InsertAutofill(
        1, QString(), QString(), 0, QString(), 1, AUTOFILL_FIELD_EMAIL, QStringLiteral("email"),
        QStringLiteral("dave"), QStringLiteral("pwd"), QStringLiteral("pw-dave"), FWindow.Handle());
    ASSERT_EQ(Answer(dave, WDB_AUTOFILL_INSERTED), true);
    // The different realm goes with host id 0, so this becomes host 2 although scheme, name and
    // port equal those of host 1. The field names stay empty, as they are in the check that looks
    // for carol.
    ASSERT_TRUE(SaveLogin(https, host, 443, QStringLiteral("Staff"), AUTOFILL_FIELD_HTTP_AUTH, QString(),
                          QStringLiteral("carol"), QString(), QStringLiteral("pw-carol")));

    const int32_t id = FStore->CheckAutofill(QLatin1String(c.Scheme), QLatin1String(c.Host),
                                             QLatin1String(c.UserField), QLatin1String(c.PasswordField),
                                             QLatin1String(c.Realm), c.Port, FWindow.Handle());
    ASSERT_EQ(Answer(id, WDB_AUTOFILL_CHECKED), std::optional<bool>(c.Found));
    THostAutoFillResultItem result;
    ASSERT_EQ(FStore->CopyCheckAutofillResults(id, result), c.Found);
    if (!c.Found)
        return;
    EXPECT_EQ(result.ReqID, id);
    // Only cases that found a host get this far. An empty realm leads to host 1 with the form
    // logins, and "Staff" to host 2.
    EXPECT_EQ(result.ID, c.Realm[0] == 0 ? 1 : 2);
    // The scheme is returned as it was saved, so a check for "HTTPS" also gets "https" back.
    EXPECT_EQ(result.Scheme, https);
    EXPECT_EQ(result.Host, host);
    EXPECT_EQ(result.Port, 443);
    EXPECT_EQ(result.Realm, QLatin1String(c.Realm));
    EXPECT_EQ(result.Autofill, 1);
    EXPECT_EQ(UserNames(result.ResArray), c.Users);
    // Each password was saved as "pw-" plus its user name, so alice must come with "pw-alice".
    // This catches swapped passwords as well as values still in their stored form.
    for (const TAutoFillResults& row : result.ResArray)
        EXPECT_EQ(row.Value2, QStringLiteral("pw-") + row.Value1) << "the password comes back readable";
    EXPECT_FALSE(FStore->CopyCheckAutofillResults(id, result)) << "a result is handed out once";
}

INSTANTIATE_TEST_SUITE_P(Forms, CheckTest, ::testing::ValuesIn(CheckCases),
                         [](const ::testing::TestParamInfo<TCheckCase>& aInfo) { return aInfo.param.Name; });

// ---- saving and reading logins

TEST_F(WebDBThreadTest, ASavedLoginIsReadBackUpdatedAndItsHostSwitchedOff) {
    StartStore();
    ASSERT_TRUE(SaveFormLogin(QStringLiteral("alice"), QStringLiteral("first")));

    // Looking the host up by its parts yields the id that the reads and updates below need, as
    // saving a login reports only success.
    const int32_t select = FStore->SelectHost(QStringLiteral("https"), QStringLiteral("example.com"), 443,
                                              QString(), FWindow.Handle());
    ASSERT_EQ(Answer(select, WDB_HOST_SELECTED), true);
    THostData host;
    ASSERT_TRUE(FStore->CopySelectHostResults(select, host));
    EXPECT_EQ(host.ReqID, select);
    EXPECT_EQ(host.ID, 1);
    EXPECT_EQ(host.Autofill, 1);
    EXPECT_FALSE(FStore->CopySelectHostResults(select, host)) << "a result is handed out once";

    // The id is used again after the second copy failed, so that failing call must leave the
    // caller's structure untouched.
    std::optional<TAutoFillResultsArray> rows = LoginsOf(host.ID);
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ((*rows)[0].FieldType, AUTOFILL_FIELD_TEXT);
    EXPECT_EQ((*rows)[0].Name1, QStringLiteral("user"));
    EXPECT_EQ((*rows)[0].Value1, QStringLiteral("alice"));
    EXPECT_EQ((*rows)[0].Name2, QStringLiteral("pass"));
    EXPECT_EQ((*rows)[0].Value2, QStringLiteral("first"));

    // The update addresses the row by the login's own id and the host's id. Reading again must
    // still give one row, which shows that the old login was replaced and no second one added.
    const int32_t update =
        FStore->UpdateAutofill((*rows)[0].ID, host.ID, AUTOFILL_FIELD_EMAIL, QStringLiteral("mail"),
                               QStringLiteral("alice@example.com"), QStringLiteral("pwd"),
                               QStringLiteral("second"), FWindow.Handle());
    ASSERT_EQ(Answer(update, WDB_AUTOFILL_UPDATED), true);
    rows = LoginsOf(host.ID);
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ((*rows)[0].FieldType, AUTOFILL_FIELD_EMAIL);
    EXPECT_EQ((*rows)[0].Value1, QStringLiteral("alice@example.com"));
    EXPECT_EQ((*rows)[0].Value2, QStringLiteral("second"));

    // Only the second argument, the new autofill value 0, changes the host. The lookup by id
    // afterwards confirms that scheme, name and port are still the saved ones.
    ASSERT_EQ(Answer(FStore->UpdateHost(host.ID, 0, FWindow.Handle()), WDB_HOST_UPDATED), true);
    const int32_t byID = FStore->SelectHost(host.ID, FWindow.Handle());
    ASSERT_EQ(Answer(byID, WDB_HOST_SELECTED), true);
    ASSERT_TRUE(FStore->CopySelectHostResults(byID, host));
    EXPECT_EQ(host.Scheme, QStringLiteral("https"));
    EXPECT_EQ(host.Host, QStringLiteral("example.com"));
    EXPECT_EQ(host.Port, 443);
    EXPECT_EQ(host.Autofill, 0);
}

// The comparison with false needs a real failure reply, as a missing reply would give an empty
// optional. Under that id there must then be no host to fetch.
TEST_F(WebDBThreadTest, AFailedHostLookUpLeavesNothingToCopy) {
    StartStore();
    const int32_t id = FStore->SelectHost(QStringLiteral("https"), QStringLiteral("example.com"), 443,
                                          QString(), FWindow.Handle());
    ASSERT_EQ(Answer(id, WDB_HOST_SELECTED), false);
    THostData host;
    EXPECT_FALSE(FStore->CopySelectHostResults(id, host)) << "an unanswered request is not a found host";
}

// Both saves pass host id 0, so the second does not reuse the existing row: alice belongs to host
// 1 and bob to host 2, although the hosts are alike. To add a login to a known host, its id has to
// be passed.
TEST_F(WebDBThreadTest, SavingWithoutAHostIdTwiceAddsTwoHostRows) {
    StartStore();
    ASSERT_TRUE(SaveFormLogin(QStringLiteral("alice"), QStringLiteral("a")));
    ASSERT_TRUE(SaveFormLogin(QStringLiteral("bob"), QStringLiteral("b")));
    StopStore();
    EXPECT_EQ(Rows(DBFile(), "SELECT webh_host FROM hosts;"),
              (QStringList {QStringLiteral("example.com"), QStringLiteral("example.com")}));
    EXPECT_EQ(Rows(DBFile(), "SELECT webaf_hostid FROM autofill ORDER BY id;"),
              (QStringList {QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(WebDBThreadTest, HostsAreListedInBinaryOrderAndAnEmptyListIsAnAnswer) {
    StartStore();
    // With no hosts saved the reply still reports success, but the copy returns false. A caller
    // has to take that pair as an empty list and not as an error.
    const int32_t empty = FStore->SelectAllHosts(FWindow.Handle());
    ASSERT_EQ(Answer(empty, WDB_ALL_HOSTS_SELECTED), true);
    THostCfgArray hosts;
    EXPECT_FALSE(FStore->CopySelectAllHostsResults(empty, hosts));

    // The names are inserted in an order that differs from the expected one, and the capital Z
    // separates binary order from one that ignores case, which would put "Zeta.org" last.
    for (const char* name : {"beta.org", "Zeta.org", "alpha.org"}) {
        const int32_t id = FStore->InsertHost(QStringLiteral("https"), QLatin1String(name), 443,
                                              QStringLiteral("r"), 1, FWindow.Handle());
        ASSERT_EQ(Answer(id, WDB_HOST_INSERTED), true) << name;
    }
    const int32_t list = FStore->SelectAllHosts(FWindow.Handle());
    ASSERT_EQ(Answer(list, WDB_ALL_HOSTS_SELECTED), true);
    ASSERT_TRUE(FStore->CopySelectAllHostsResults(list, hosts));
    QStringList names;
    for (const THostCfgItem& item : hosts) {
        names.append(item.Host);
        EXPECT_EQ(item.Scheme, QStringLiteral("https"));
        EXPECT_EQ(item.Port, 443);
        EXPECT_EQ(item.Realm, QStringLiteral("r"));
        EXPECT_EQ(item.Autofill, 1);
    }
    // Bytes are compared, and "Z" is 0x5A while "a" is 0x61, so the capital comes first.
    EXPECT_EQ(names, (QStringList {QStringLiteral("Zeta.org"), QStringLiteral("alpha.org"),
                                   QStringLiteral("beta.org")}));
    EXPECT_FALSE(FStore->CopySelectAllHostsResults(list, hosts)) << "a result is handed out once";
}

// ---- deletions

struct TDeletionCase {
    // Names a deletion and what must be left in both tables afterwards. Types are strings because
    // Rows returns text, and they serve to tell the remaining rows apart.
    const char* Name;
    bool (*Delete)(TWebDBThread& aStore, HWND aWindow);
    UINT Reply;
    QStringList Hosts;
    // Field types of the rows left, in row order.
    QStringList Types;
};

// All cases start from types 1, 3 and 7 on a.org and 2 on b.org. Deleting host 1 leaves type 2,
// deleting the login fields removes 1, 3 and 2 and leaves 7, and deleting login 2 takes out type 3
// and leaves 1, 7, 2.
const TDeletionCase DeletionCases[] = {
    {"HostTakesItsLoginsAlong",
     [](TWebDBThread& s, HWND w) { return s.DeleteHost(1, w); },
     WDB_HOST_DELETED,
     {QStringLiteral("b.org")},
     {QStringLiteral("2")}},
    {"LoginFieldsLeaveHostsAndOtherTypes",
     [](TWebDBThread& s, HWND w) { return s.DeleteLoginAutoFill(w); },
     WDB_LOGIN_AUTOFILL_DELETED,
     {QStringLiteral("a.org"), QStringLiteral("b.org")},
     {QStringLiteral("7")}},
    {"AllLoginsLeaveHosts",
     [](TWebDBThread& s, HWND w) { return s.DeleteAllAutoFill(w); },
     WDB_ALL_AUTOFILL_DELETED,
     {QStringLiteral("a.org"), QStringLiteral("b.org")},
     {}},
    {"AllHostsTakeEveryLogin",
     [](TWebDBThread& s, HWND w) { return s.DeleteAllHosts(w); },
     WDB_ALL_HOSTS_DELETED,
     {},
     {}},
    {"OneLogin",
     [](TWebDBThread& s, HWND w) { return s.DeleteAutofill(2, w); },
     WDB_AUTOFILL_DELETED,
     {QStringLiteral("a.org"), QStringLiteral("b.org")},
     {QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("2")}},
};

class DeletionTest : public WebDBThreadTest, public ::testing::WithParamInterface<TDeletionCase> {};

TEST_P(DeletionTest, RemovesWhatItNamesAndNothingElse) {
    const TDeletionCase& c = GetParam();
    StartStore();
    const QString https = QStringLiteral("https");
    const QString a = QStringLiteral("a.org");
    // Host 1 "a.org" with rows 1 (type 1), 2 (type 3), 3 (type 7); host 2 "b.org" with row 4 (type 2).
    ASSERT_TRUE(SaveLogin(https, a, 443, QString(), 1, QStringLiteral("u"), QStringLiteral("x"),
                          QStringLiteral("p"), QStringLiteral("y")));
    // These rows name host 1 by its id, so they join a.org instead of adding hosts. That keeps
    // b.org at id 2.
    for (const int32_t type : {3, 7}) {
        const int32_t id =
            FStore->InsertAutofill(1, QString(), QString(), 0, QString(), 1, type, QString(),
                                   QStringLiteral("x"), QString(), QStringLiteral("y"), FWindow.Handle());
        ASSERT_EQ(Answer(id, WDB_AUTOFILL_INSERTED), true);
    }
    ASSERT_TRUE(SaveLogin(https, QStringLiteral("b.org"), 443, QString(), 2, QStringLiteral("u"),
                          QStringLiteral("x"), QStringLiteral("p"), QStringLiteral("y")));

    ASSERT_TRUE(c.Delete(*FStore, FWindow.Handle()));
    // The reply is awaited before the store is stopped, so the deletion is finished when the file
    // is read. A true result from the call itself only says that the request was taken.
    EXPECT_EQ(FWindow.Take(c.Reply, 0), std::optional<WPARAM>(1));
    StopStore();
    EXPECT_EQ(Rows(DBFile(), "SELECT webh_host FROM hosts ORDER BY id;"), c.Hosts);
    EXPECT_EQ(Rows(DBFile(), "SELECT webaf_type FROM autofill ORDER BY id;"), c.Types);
}

INSTANTIATE_TEST_SUITE_P(Deletions, DeletionTest, ::testing::ValuesIn(DeletionCases),
                         [](const ::testing::TestParamInfo<TDeletionCase>& aInfo) {
                             return aInfo.param.Name;
                         });

// ---- passwords in the file

struct TKeysCase {
    const char* Name;
    TInstallationMode Mode;
};

// Runs the same storage check for both installation modes, which differ in the keys they work
// with.
class PasswordFormTest : public WebDBThreadTest, public ::testing::WithParamInterface<TKeysCase> {};

// Saves a login, stops the store and searches the whole file for the password. The stored value
// must then decrypt with the same keys, and a second store on the same file must read it as well.
TEST_P(PasswordFormTest, ASavedPasswordCannotBeReadFromTheFileBytes) {
    TStoredPasswordKeys keys = InstalledKeys();
    keys.Mode = GetParam().Mode;
    // The phrase is set for both modes, so the two cases differ in the mode alone. The portable
    // mode cannot store a password without it.
    keys.PassPhrase = QStringLiteral("test pass phrase");
    const QString password = QStringLiteral("Tr0ub4dor&3-zq");
    const QString user = QStringLiteral("alice-in-the-file");
    StartStore(DBFile(), keys);
    ASSERT_TRUE(SaveFormLogin(user, password));
    StopStore();

    const QByteArray bytes = ReadFile(DBFile());
    // The user name is kept in clear, which shows that the search finds what is there.
    ASSERT_TRUE(ContainsText(bytes, user));
    EXPECT_FALSE(ContainsText(bytes, password));
    // Writing the bytes as hex digits would hide the password from the plain search without
    // protecting it: "Tr0" would stand there as "547230".
    EXPECT_FALSE(ContainsText(bytes, QString::fromLatin1(password.toUtf8().toHex().toUpper())));
    const QStringList stored = Rows(DBFile(), "SELECT webaf_value2 FROM autofill;");
    ASSERT_EQ(stored.size(), 1);
    // Decrypting outside the store proves that the column holds a form these keys can undo, and
    // not just some text without the password in it.
    EXPECT_EQ(DecryptStoredPassword(stored[0], keys), password);

    // And the store reads it back after a restart.
    StartStore(DBFile(), keys);
    // The file held one host when the store stopped, so the login is read through host id 1, with
    // no new save after the restart.
    const std::optional<TAutoFillResultsArray> rows = LoginsOf(1);
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(Passwords(*rows), QStringList {password});
}

const TKeysCase KeysCases[] = {
    {"Installed", TInstallationMode::Installed},
    {"Portable", TInstallationMode::Portable},
};

INSTANTIATE_TEST_SUITE_P(Modes, PasswordFormTest, ::testing::ValuesIn(KeysCases),
                         [](const ::testing::TestParamInfo<TKeysCase>& aInfo) { return aInfo.param.Name; });

// The first save must fail as a whole instead of falling back to a readable password, and the
// store must stay usable for the login that follows.
TEST_F(WebDBThreadTest, APasswordThatCannotBeStoredSafelyIsNotSavedAtAll) {
    // A portable copy without a pass phrase cannot make the stored form.
    TStoredPasswordKeys keys;
    keys.Mode = TInstallationMode::Portable;
    StartStore(DBFile(), keys);
    const QString password = QStringLiteral("never-in-clear-77");
    EXPECT_FALSE(SaveFormLogin(QStringLiteral("alice"), password));
    // A login without a password needs no key.
    EXPECT_TRUE(SaveFormLogin(QStringLiteral("bob"), QString()));
    StopStore();
    // Bob being the sole row shows that the refused save left no login for alice, not even one
    // with an empty password. The byte search below covers the rest of the file.
    EXPECT_EQ(Rows(DBFile(), "SELECT webaf_value1 FROM autofill;"), QStringList {QStringLiteral("bob")});
    EXPECT_FALSE(ContainsText(ReadFile(DBFile()), password));
}

// ---- older files

TEST_F(WebDBThreadTest, AnOlderFileGetsTheSchemeColumnAndItsHostsAreListedButNotOffered) {
    // The password is encrypted with the same keys that StartStore() passes on, otherwise the
    // store could not read it back at the end of the test.
    const std::optional<QString> stored =
        EncryptStoredPassword(QStringLiteral("old-secret"), InstalledKeys());
    ASSERT_TRUE(stored.has_value());
    // Builds the file by hand before the store opens it, with a hosts table that has no column for
    // the scheme. The encrypted password takes the place of %1.
    ASSERT_TRUE(
        Exec(DBFile(),
             QStringLiteral("CREATE TABLE hosts (id INTEGER PRIMARY KEY,webh_host TEXT,webh_port INTEGER,"
                            "webh_realm TEXT,webh_autofill INTEGER);"
                            "CREATE TABLE autofill (id INTEGER PRIMARY KEY,webaf_hostid INTEGER,webaf_type "
                            "INTEGER,webaf_name1 TEXT,webaf_value1 TEXT,webaf_name2 TEXT,webaf_value2 TEXT);"
                            "INSERT INTO hosts VALUES (1,'example.com',443,'',1);"
                            "INSERT INTO autofill VALUES (1,1,1,'user','alice','pass','%1');")
                 .arg(*stored)));
    StartStore();
    ASSERT_TRUE(FHub->Reports()[0].OK);
    // Both tables are there already, so the one notice is for the upgrade and none is sent for
    // creating a table.
    EXPECT_EQ(FHub->Messages(), std::vector<uint32_t> {DMM_UPGRADING_DATABASE});

    const int32_t list = FStore->SelectAllHosts(FWindow.Handle());
    ASSERT_EQ(Answer(list, WDB_ALL_HOSTS_SELECTED), true);
    THostCfgArray hosts;
    ASSERT_TRUE(FStore->CopySelectAllHostsResults(list, hosts));
    ASSERT_EQ(hosts.size(), 1);
    EXPECT_EQ(hosts[0].Host, QStringLiteral("example.com"));
    EXPECT_TRUE(hosts[0].Scheme.isEmpty());

    // The upgraded host has an empty scheme, which does not equal "https", so the check finds no
    // host although name, port, realm and field names all fit.
    const int32_t check =
        FStore->CheckAutofill(QStringLiteral("https"), QStringLiteral("example.com"), QStringLiteral("user"),
                              QStringLiteral("pass"), QString(), 443, FWindow.Handle());
    EXPECT_EQ(Answer(check, WDB_AUTOFILL_CHECKED), false) << "a login of unknown scheme is never offered";
    // Reading by host id does not involve the scheme, so the old login can still be listed and its
    // password decrypted.
    const std::optional<TAutoFillResultsArray> rows = LoginsOf(1);
    ASSERT_TRUE(rows.has_value()) << "the old login is kept";
    EXPECT_EQ(Passwords(*rows), QStringList {QStringLiteral("old-secret")});
}

} // namespace
