// The test of an account's servers through the whole hub (pending list, dispatcher, fetch worker,
// the mail clients) against Dovecot and the SMTP sink on loopback: each combination of TLS and
// authentication the dialogs offer, a wrong password, a closed port and a password that would
// travel in clear.
#include <memory>
#include <optional>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FakeMainWindowCore.h"
#include "ServerPeer.h"
#include "broker/hub/DownloadManager.h"
#include "core/DataFolder.h"
#include "core/EmailConfig.h"
#include "mail/dialogs/MailAccountRules.h"
#include "mail/dialogs/MailSettingsTest.h"
#include "platform/net/CertificateCheck.h"
#include "support/RefusedPort.h"
#include "support/ScopedLookupLists.h"
#include "support/SelectedHubThreadFactory.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

// Only keeps a broken test from hanging.
constexpr int LimitMs = 120000;

plat::TCertificateCheck Accepted(const QString& aPEMFile) {
    QFile file(aPEMFile);
    QByteArray base64;
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.startsWith("-----"))
                base64 += line.trimmed();
    plat::TCertificateCheck check;
    check.Host = u"localhost"_s;
    check.Fingerprint = QCryptographicHash::hash(QByteArray::fromBase64(base64), QCryptographicHash::Sha256);
    return check;
}

class MailSettingsTestPeerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Tables = std::make_unique<TScopedLookupLists>(TScopedLookupLists::TTables::NamesAndMimeTypes);
        Dovecot = std::make_unique<TServerPeer>();
        StartError = Dovecot->Start(TestPath(DOVECOT_PEER_SCRIPT), {u"tester"_s});
        Sink = std::make_unique<TServerPeer>();
        if (StartError.isEmpty())
            StartError = Sink->Start(TestPath(SMTP_PEER_SCRIPT));
        if (StartError.isEmpty())
            StartError = StartHub();
    }
    static void TearDownTestSuite() {
        Hub.reset();
        Core.reset();
        Folder.reset();
        Sink.reset();
        Dovecot.reset();
        Data.reset();
        Tables.reset();
    }
    void SetUp() override { ASSERT_TRUE(StartError.isEmpty()) << qPrintable(StartError); }

    static QString StartHub() {
        Data = std::make_unique<QTemporaryDir>();
        TInstallationEnvironment environment;
        environment.ProgramFolder = Data->filePath(u"program"_s);
        environment.LocalAppDataFolder = Data->filePath(u"data"_s);
        Folder = std::make_unique<TDataFolder>(environment);
        TStoredPasswordKeys keys;
        keys.Mode = Folder->Mode();
        keys.ProtectionKeyFile = Data->filePath(u"protection.key"_s);
        Core = std::make_unique<TFakeMainWindowCore>();
        Hub = std::make_unique<TDownloadManager>(Core.get(),
                                                 std::make_unique<TSelectedHubThreadFactory>(
                                                     *Folder, keys,
                                                     [](THubThread aThread) {
                                                         return aThread == THubThread::htDownloadDispatcher ||
                                                                aThread == THubThread::htTaskDispatcher;
                                                     }),
                                                 TDownloadManager::TLifecycleConfig {});
        Hub->AfterCreation();
        if (!SpinUntil([] { return Hub->Status() != TDownloadManager::DMSTATUS_STARTING; }))
            return u"the hub did not start"_s;
        if (Hub->Status() != TDownloadManager::DMSTATUS_READY)
            return u"the hub failed to start"_s;
        for (const TServerPeer* peer : {Dovecot.get(), Sink.get()})
            static_cast<void>(Hub->Cert_SetVerified(Accepted(peer->CAFile())));
        return {};
    }

    struct TAnswer {
        TMailSettingsTest::TSide Side {};
        bool Passed = false;
        QString Reason;
    };

    // Runs one test of aSide and waits for its answer.
    static std::optional<TAnswer> Run(TMailSettingsTest::TSide aSide, const TEmailConfig& aAccount) {
        std::optional<TAnswer> answer;
        TMailSettingsTest test(Hub.get(),
                               [&](TMailSettingsTest::TSide aDone, bool aPassed, const QString& aReason) {
                                   answer = TAnswer {aDone, aPassed, aReason};
                               });
        if (!test.Start(aSide, aAccount))
            return std::nullopt;
        if (!SpinUntil([&] { return answer.has_value(); }, LimitMs))
            return std::nullopt;
        EXPECT_FALSE(test.Running());
        return answer;
    }

    static inline std::unique_ptr<TScopedLookupLists> Tables;
    static inline std::unique_ptr<TServerPeer> Dovecot;
    static inline std::unique_ptr<TServerPeer> Sink;
    static inline std::unique_ptr<QTemporaryDir> Data;
    static inline std::unique_ptr<TDataFolder> Folder;
    static inline std::unique_ptr<TFakeMainWindowCore> Core;
    static inline std::unique_ptr<TDownloadManager> Hub;
    static inline QString StartError;
};

TEST_F(MailSettingsTestPeerTest, EachServerSettingIsTestedByLoggingIn) {
    const TRefusedPort closed;
    ASSERT_NE(closed.Port(), 0);
    const struct {
        const char* Name;
        bool Incoming;
        int32_t AccountType;
        const char* Port;
        int32_t TLS;
        int32_t SecAuth;
        const char* Password;
        bool Passes;
        // The account's own choice to let the password travel in clear.
        bool AllowPlainText = false;
    } cases[] = {
        {"IMAP, STARTTLS required, plain login", true, TEmailConfig::AccountIMAP, "imap", TLSItemRequired,
         SecAuthPlainText, "secret", true},
        {"IMAP, implicit TLS, LOGIN", true, TEmailConfig::AccountIMAP, "imaps", TLSItemImplicit, SecAuthLogin,
         "secret", true},
        {"POP3, implicit TLS, CRAM-MD5", true, TEmailConfig::AccountPOP3, "pop3s", TLSItemImplicit,
         SecAuthCRAMMD5, "secret", true},
        {"POP3, STARTTLS when offered, plain login", true, TEmailConfig::AccountPOP3, "pop3",
         TLSItemWhenOffered, SecAuthPlainText, "secret", true},
        {"IMAP, wrong password", true, TEmailConfig::AccountIMAP, "imap", TLSItemRequired, SecAuthPlainText,
         "wrong", false},
        {"IMAP, closed port", true, TEmailConfig::AccountIMAP, nullptr, TLSItemRequired, SecAuthPlainText,
         "secret", false},
        {"POP3 without TLS never sends the password in clear", true, TEmailConfig::AccountPOP3, "pop3",
         TLSItemNone, SecAuthPlainText, "secret", false},
        {"IMAP without TLS refuses a plain login unless the account allows it", true,
         TEmailConfig::AccountIMAP, "imap", TLSItemNone, SecAuthPlainText, "secret", false},
        {"IMAP without TLS, plain login that the account allows", true, TEmailConfig::AccountIMAP, "imap",
         TLSItemNone, SecAuthPlainText, "secret", true, true},
        {"POP3 without TLS, plain login that the account allows", true, TEmailConfig::AccountPOP3, "pop3",
         TLSItemNone, SecAuthPlainText, "secret", true, true},
        {"SMTP, STARTTLS required, LOGIN", false, 0, "smtp", TLSItemRequired, SecAuthLogin, "secret", true},
        {"SMTP, implicit TLS, CRAM-MD5", false, 0, "smtps", TLSItemImplicit, SecAuthCRAMMD5, "secret", true},
        {"SMTP without a login", false, 0, "smtp", TLSItemRequired, SecAuthNone, "", true},
        {"SMTP, wrong password", false, 0, "smtp", TLSItemRequired, SecAuthPlainText, "wrong", false},
        {"SMTP, closed port", false, 0, nullptr, TLSItemRequired, SecAuthPlainText, "secret", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TServerPeer& peer = c.Incoming ? *Dovecot : *Sink;
        TEmailConfig account;
        account.Name = u"Test"_s;
        account.Address = u"tester@example.test"_s;
        account.AllowPlainTextPassword = c.AllowPlainText;
        TEmailServerConfig& server = c.Incoming ? account.Incoming : account.Outgoing;
        server = {.user = u"tester"_s,
                  .password = QString::fromLatin1(c.Password),
                  .host = u"localhost"_s,
                  .port = c.Port != nullptr ? peer.Port(QString::fromLatin1(c.Port)) : closed.Port(),
                  .acctype = c.Incoming ? c.AccountType : TEmailConfig::AccountSMTP,
                  .secauth = c.SecAuth,
                  .usetls = c.TLS};
        const TMailSettingsTest::TSide side =
            c.Incoming ? TMailSettingsTest::TSide::Incoming : TMailSettingsTest::TSide::Outgoing;
        const std::optional<TAnswer> answer = Run(side, account);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->Side, side);
        EXPECT_EQ(answer->Passed, c.Passes) << answer->Reason.toStdString();
        // A failure says why, and never with the password.
        EXPECT_EQ(answer->Reason.isEmpty(), c.Passes) << answer->Reason.toStdString();
        EXPECT_FALSE(answer->Reason.contains(u"secret"_s));
    }
}

TEST_F(MailSettingsTestPeerTest, ANewTestOfASideDropsTheOneUnderWay) {
    TEmailConfig account;
    account.Address = u"tester@example.test"_s;
    account.Incoming = {.user = u"tester"_s,
                        .password = u"secret"_s,
                        .host = u"localhost"_s,
                        .port = Dovecot->Port(u"imap"_s),
                        .acctype = TEmailConfig::AccountIMAP,
                        .secauth = SecAuthPlainText,
                        .usetls = TLSItemRequired};
    int answers = 0;
    TMailSettingsTest test(Hub.get(), [&](TMailSettingsTest::TSide, bool aPassed, const QString&) {
        EXPECT_TRUE(aPassed);
        ++answers;
    });
    ASSERT_TRUE(test.Start(TMailSettingsTest::TSide::Incoming, account));
    ASSERT_TRUE(test.Start(TMailSettingsTest::TSide::Incoming, account));
    ASSERT_TRUE(SpinUntil([&] { return answers > 0; }, LimitMs));
    // The first test was taken off the hub: only the second is answered, and then nothing runs.
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(test.Running());
}

TEST(MailSettingsTest, WithoutAHubNothingStarts) {
    TMailSettingsTest test(nullptr, {});
    EXPECT_FALSE(test.Start(TMailSettingsTest::TSide::Outgoing, TEmailConfig {}));
    EXPECT_FALSE(test.Running());
}

} // namespace
