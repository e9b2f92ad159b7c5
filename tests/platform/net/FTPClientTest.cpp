/*
 * Runs TFTPClient against three peer processes: an FTP server with files on disk, a proxy that
 * records the commands it gets, and a scripted server that gives unusual answers. Each has a
 * fixture that starts its peer once per suite, keeps the start error in a static string and lets
 * SetUp fail the tests with it. Parameter tables then drive one login, transfer or query per row.
 * Where a test goes on with Size after a transfer, it proves that replies and commands still match
 * up on the control connection.
 */
#include <memory>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/net/FTPClient.h"
#include "support/PeerProcess.h"
#include "support/Printers.h"
#include "support/ScopedTimeZone.h"
#include "support/TestCertificates.h"
#include "support/TestPath.h"

using plat::TFTPClient;
using plat::TNetError;

namespace {

// WriteFile gives this date to the served files, and the modification time test expects it back.
// It has no fraction of a second, so the two can be compared exactly.
const QDateTime FileDate(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC);

// Makes content in which a lost or misplaced block shows. The i / 251 term keeps the bytes from
// repeating every 256: byte 0 is 0, but byte 256 is (1792 + 1) & 0xFF = 1.
QByteArray Pattern(int aSize) {
    QByteArray bytes(aSize, '\0');
    for (int i = 0; i < aSize; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// A short write counts as a failure too, and the && chain leaves out the later steps once one has
// failed.
bool WriteFile(const QString& aPath, const QByteArray& aContent) {
    QFile file(aPath);
    // Written out before the date is set, which a later flush would change.
    return file.open(QIODevice::WriteOnly) && file.write(aContent) == aContent.size() && file.flush() &&
           file.setFileTime(FileDate, QFileDevice::FileModificationTime);
}

// vsftpd with an anonymous tree (pub/readme.txt, pub/big.bin) and the user tester (file.txt).
class FTPClient : public ::testing::Test {
protected:
    // Runs once for FTPClient and once more for FTPClientLogin, which derives from it and is a
    // suite of its own. Errors go into PeerError instead of an assertion here, so that SetUp can
    // fail each test with the reason.
    static void SetUpTestSuite() {
        Certificates = std::make_unique<TTestCertificates>();
        Content = std::make_unique<QTemporaryDir>();
        Peer = std::make_unique<TPeerProcess>();
        PeerError = Certificates->Make();
        if (!PeerError.isEmpty())
            return;
        const QDir root(Content->path());
        // The size of big.bin matters to later tests: one interrupts it at 100000 bytes, one caps
        // it at 1000 and one expects exactly 300000 from Size.
        if (!root.mkpath(QStringLiteral("anon/pub")) || !root.mkpath(QStringLiteral("user")) ||
            !WriteFile(root.filePath(QStringLiteral("anon/pub/readme.txt")), "anon\n") ||
            !WriteFile(root.filePath(QStringLiteral("anon/pub/big.bin")), Pattern(300000)) ||
            !WriteFile(root.filePath(QStringLiteral("user/file.txt")), "user\n")) {
            PeerError = QStringLiteral("The served files could not be written.");
            return;
        }
        // The server's certificate and key lie in the folder of the CA file that SetUp gives to
        // the client, so both sides work with the same set. The script takes its four arguments by
        // position.
        const QDir certificates = QFileInfo(Certificates->CAFile()).dir();
        PeerError =
            Peer->Start(TestPath(VSFTPD_PEER_SCRIPT),
                        {certificates.filePath(QStringLiteral("trusted.crt")),
                         certificates.filePath(QStringLiteral("trusted.key")),
                         root.filePath(QStringLiteral("anon")), root.filePath(QStringLiteral("user"))});
    }
    // The peer goes first, because it serves from the folder that Content removes and was started
    // with files that belong to Certificates.
    static void TearDownTestSuite() {
        Peer.reset();
        Content.reset();
        Certificates.reset();
    }
    // A failed assertion here keeps the test body from running, so no test talks to a peer that
    // did not start. Client is a plain member and therefore new for each test; nothing set on it
    // carries over.
    void SetUp() override {
        ASSERT_TRUE(PeerError.isEmpty()) << PeerError.toStdString();
        Client.SetCAFile(Certificates->CAFile());
        Client.SetReadTimeout(20000);
    }

    // The login is part of Client.Connect, as its LoginFailed result shows, so security, data mode
    // and CA file have to be set on Client before this call.
    [[nodiscard]] TNetError Connect(const QString& aUser, const QString& aPassword) {
        return Client.Connect(QStringLiteral("localhost"),
                              static_cast<uint16_t>(Peer->Port(QStringLiteral("ftp"))), aUser, aPassword);
    }

    // Appends to aBody without clearing it, so the caller passes an empty array. The cap of 1 <<
    // 20 is 1048576 bytes, well above the largest served file, and the callback's true asks for
    // the next block.
    [[nodiscard]] TNetError Fetch(const QString& aPath, QByteArray& aBody, int64_t aOffset = 0) {
        return Client.Retrieve(aPath, aOffset, 1 << 20, [&aBody](const QByteArray& aBlock) {
            aBody.append(aBlock);
            return true;
        });
    }

    static inline std::unique_ptr<TTestCertificates> Certificates;
    static inline std::unique_ptr<QTemporaryDir> Content;
    static inline std::unique_ptr<TPeerProcess> Peer;
    // Empty while the peer is usable; otherwise the reason why it is not.
    static inline QString PeerError;
    TFTPClient Client;
};

// The defaults of the last three members let a refused login end its row after Login, since the
// test returns before it would use them.
struct TLoginCase {
    const char* Name;
    const char* User;
    const char* Password;
    TFTPClient::TSecurity Security;
    TNetError Login;
    const char* Path = "";
    QByteArray Body = {};
    TFTPClient::TDataMode Mode = TFTPClient::TDataMode::Passive;
};

// An empty User asks for the anonymous login, whose files lie below /pub. The rows of tester use
// file.txt relative to the folder the login starts in.
const TLoginCase LoginCases[] = {
    {"AnonymousWithoutAUserName", "", "guest@example.test", TFTPClient::TSecurity::None, TNetError::None,
     "/pub/readme.txt", "anon\n"},
    {"UserWithItsPassword", "tester", "secret", TFTPClient::TSecurity::None, TNetError::None, "file.txt",
     "user\n"},
    {"WrongPasswordIsRefused", "tester", "wrong", TFTPClient::TSecurity::None, TNetError::LoginFailed},
    {"ExplicitTLS", "tester", "secret", TFTPClient::TSecurity::ExplicitTLS, TNetError::None, "file.txt",
     "user\n"},
    {"ExplicitTLSAnonymous", "", "guest@example.test", TFTPClient::TSecurity::ExplicitTLS, TNetError::None,
     "/pub/readme.txt", "anon\n"},
    {"WrongPasswordOverTLS", "tester", "wrong", TFTPClient::TSecurity::ExplicitTLS, TNetError::LoginFailed},
    {"ActiveConnection", "tester", "secret", TFTPClient::TSecurity::None, TNetError::None, "file.txt",
     "user\n", TFTPClient::TDataMode::Active},
    {"ActiveAskedWithTLSStaysPassive", "tester", "secret", TFTPClient::TSecurity::ExplicitTLS,
     TNetError::None, "file.txt", "user\n", TFTPClient::TDataMode::Active},
};

class FTPClientLogin : public FTPClient, public ::testing::WithParamInterface<TLoginCase> {};

TEST_P(FTPClientLogin, LogsInAndFetches) {
    const TLoginCase& c = GetParam();
    Client.SetSecurity(c.Security);
    Client.SetDataMode(c.Mode);
    ASSERT_EQ(Connect(QString::fromUtf8(c.User), QString::fromUtf8(c.Password)), c.Login)
        << Client.LastReply().toStdString();
    if (c.Login != TNetError::None) {
        // 530 is FTP's reply for a login that was not accepted. LastReply still has to hold it
        // although the client has already given up the connection.
        EXPECT_TRUE(Client.LastReply().startsWith(QStringLiteral("530"))) << Client.LastReply().toStdString();
        EXPECT_FALSE(Client.Connected());
        return;
    }
    // Comparing both values, instead of expecting true for TLS, also proves that the plain rows
    // did not start encryption.
    EXPECT_EQ(Client.Socket().Encrypted(), c.Security == TFTPClient::TSecurity::ExplicitTLS);
    QByteArray body;
    ASSERT_EQ(Fetch(QString::fromUtf8(c.Path), body), TNetError::None) << Client.LastReply().toStdString();
    EXPECT_EQ(body, c.Body);
    // The connection serves the next command.
    int64_t size = 0;
    // This works only if Retrieve has read the transfer's closing reply; one left over would be
    // taken for the answer to Size.
    EXPECT_EQ(Client.Size(QString::fromUtf8(c.Path), size), TNetError::None);
    EXPECT_EQ(size, c.Body.size());
    Client.Disconnect(true);
}

// The row's Name becomes part of the test's name, so it has to be unique in its table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, FTPClientLogin, ::testing::ValuesIn(LoginCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(FTPClient, CertificateOfAnUnknownAuthorityIsRefused) {
    // Takes back the CA file that SetUp has set, so that the issuer of the peer's certificate is
    // unknown to this client.
    Client.SetCAFile(QString());
    Client.SetSecurity(TFTPClient::TSecurity::ExplicitTLS);
    EXPECT_EQ(Connect(QStringLiteral("tester"), QStringLiteral("secret")), TNetError::CertificateRejected);
    EXPECT_FALSE(Client.Connected());
}

TEST_F(FTPClient, FileDateIsTheServersModificationTime) {
    ASSERT_EQ(Connect(QString(), QString()), TNetError::None);
    QDateTime date;
    ASSERT_EQ(Client.FileDate(QStringLiteral("/pub/readme.txt"), date), TNetError::None);
    EXPECT_EQ(date, FileDate);
    // Checked on its own because QDateTime's == compares moments: the same moment given as local
    // time would pass the line above.
    EXPECT_EQ(date.timeSpec(), Qt::UTC);
    EXPECT_EQ(Client.FileDate(QStringLiteral("/pub/missing.txt"), date), TNetError::ServerRefused);
}

TEST_F(FTPClient, InterruptedDownloadResumesIntoOneCompleteFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile target(folder.filePath(QStringLiteral("big.bin")));
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    ASSERT_EQ(Connect(QString(), QString()), TNetError::None);
    // The first transfer stops once it has 100000 bytes or more, as a broken connection would.
    const TNetError first =
        Client.Retrieve(QStringLiteral("/pub/big.bin"), 0, 1 << 20, [&](const QByteArray& aBlock) {
            EXPECT_EQ(target.write(aBlock), aBlock.size());
            // The block is written before the size is tested, so it counts. With blocks of 64000
            // bytes, for instance, the first gives 64000 and goes on, the second gives 128000 and
            // returns false, which Retrieve reports as Aborted.
            return target.size() < 100000;
        });
    EXPECT_EQ(first, TNetError::Aborted);
    // Both limits are needed for the rest of the test to mean anything: an empty file would turn
    // the resume into a full download, and a complete one would leave nothing to resume.
    ASSERT_GT(target.size(), 0);
    ASSERT_LT(target.size(), 300000);
    // False, where the tests that end in an orderly way pass true, since a broken connection gets
    // no farewell. The same client then logs in again.
    Client.Disconnect(false);

    ASSERT_EQ(Connect(QString(), QString()), TNetError::None);
    // Offsets count from 0, so the present size is the offset of the first byte still wanted:
    // after 128000 bytes the transfer goes on at 128000. The target is still open at its end, and
    // the new blocks follow the old ones.
    const TNetError rest =
        Client.Retrieve(QStringLiteral("/pub/big.bin"), target.size(), 1 << 20,
                        [&](const QByteArray& aBlock) { return target.write(aBlock) == aBlock.size(); });
    ASSERT_EQ(rest, TNetError::None) << Client.LastReply().toStdString();
    // Closing writes out what is buffered and allows the same QFile to be opened again for
    // reading.
    target.close();
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    // Hashes stand for the contents, so a mismatch prints two short values and not 300000 bytes.
    EXPECT_EQ(QCryptographicHash::hash(target.readAll(), QCryptographicHash::Sha256),
              QCryptographicHash::hash(Pattern(300000), QCryptographicHash::Sha256));
}

TEST_F(FTPClient, TransferOverTheCapFails) {
    ASSERT_EQ(Connect(QString(), QString()), TNetError::None);
    QByteArray body;
    EXPECT_EQ(Client.Retrieve(QStringLiteral("/pub/big.bin"), 0, 1000,
                              [&body](const QByteArray& aBlock) {
                                  body.append(aBlock);
                                  return true;
                              }),
              TNetError::TooLarge);
    // Blocks may have been handed over before the cap was noticed, but together they must not
    // exceed it.
    EXPECT_LE(body.size(), 1000);
}

TEST_F(FTPClient, ListingNamesTheFolder) {
    ASSERT_EQ(Connect(QString(), QString()), TNetError::None);
    QByteArray listing;
    ASSERT_EQ(Client.List(QStringLiteral("/pub"), 1 << 20, listing), TNetError::None);
    // The space in front and the line end behind make the name a whole field at the end of its
    // line, so a longer name containing it does not match.
    EXPECT_TRUE(listing.contains(" readme.txt\r\n")) << listing.toStdString();
    EXPECT_TRUE(listing.contains(" big.bin\r\n")) << listing.toStdString();
    // The control connection is still in step.
    int64_t size = 0;
    EXPECT_EQ(Client.Size(QStringLiteral("/pub/big.bin"), size), TNetError::None);
    EXPECT_EQ(size, 300000);
}

TEST_F(FTPClient, CommandWithALineBreakIsNotSent) {
    ASSERT_EQ(Connect(QString(), QString()), TNetError::None);
    int64_t size = 0;
    // Sent as it stands, the name would end its command line after x and make DELE y a second
    // command. The client has to refuse it with an error of its own.
    EXPECT_EQ(Client.Size(QStringLiteral("x\r\nDELE y"), size), TNetError::ProtocolError);
}

} // namespace

namespace {

// A proxy that agrees to every login step; its log port tells the commands of its last session.
class FTPProxyLogin : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Peer = std::make_unique<TPeerProcess>();
        PeerError = Peer->Start(TestPath(LOOKUP_PEER_SCRIPT));
    }
    static void TearDownTestSuite() { Peer.reset(); }
    void SetUp() override { ASSERT_TRUE(PeerError.isEmpty()) << PeerError.toStdString(); }

    // Reads the log port until Read returns something other than None, which is how the end of the
    // log shows. If the port cannot be reached the result is empty, and the comparison fails
    // because each row expects commands.
    static QByteArray LastSession() {
        plat::TSocketClient log;
        QByteArray text;
        if (log.Connect(QStringLiteral("127.0.0.1"),
                        static_cast<uint16_t>(Peer->Port(QStringLiteral("ftplog"))),
                        plat::TSocketClient::TTLSStart::Plain) != TNetError::None)
            return {};
        while (log.Read(text, 4096) == TNetError::None) {
        }
        return text;
    }

    static inline std::unique_ptr<TPeerProcess> Peer;
    static inline QString PeerError;
};

struct TProxyCase {
    const char* Name;
    plat::TFTPProxyType Type;
    // The commands the proxy received, one a line.
    QByteArray Commands;
};

const TProxyCase ProxyCases[] = {
    {"UserAtSite", plat::TFTPProxyType::UserSite,
     "USER tester@ftp.example.test\nPASS secret\nTYPE I\nQUIT\n"},
    {"SiteCommand", plat::TFTPProxyType::Site,
     "USER proxyuser\nPASS proxypass\nSITE ftp.example.test\nUSER tester\nPASS secret\nTYPE I\nQUIT\n"},
    {"OpenCommand", plat::TFTPProxyType::Open,
     "USER proxyuser\nPASS proxypass\nOPEN ftp.example.test\nUSER tester\nPASS secret\nTYPE I\nQUIT\n"},
    {"UserAndProxyUser", plat::TFTPProxyType::UserPass,
     "USER tester@proxyuser@ftp.example.test\nPASS secret@proxypass\nTYPE I\nQUIT\n"},
    {"Transparent", plat::TFTPProxyType::Transparent,
     "USER proxyuser\nPASS proxypass\nUSER tester@ftp.example.test\nPASS secret\nTYPE I\nQUIT\n"},
};

class FTPProxyLoginTable : public FTPProxyLogin, public ::testing::WithParamInterface<TProxyCase> {};

TEST_P(FTPProxyLoginTable, SendsTheProxysLoginSequence) {
    const TProxyCase& c = GetParam();
    TFTPClient client;
    client.SetProxy({c.Type, QStringLiteral("127.0.0.1"),
                     static_cast<uint16_t>(Peer->Port(QStringLiteral("ftpproxy"))),
                     QStringLiteral("proxyuser"), QStringLiteral("proxypass")});
    // Names below .test are reserved and belong to no real host, so this succeeds only if the
    // client connects to the proxy and leaves the name to it.
    ASSERT_EQ(client.Connect(QStringLiteral("ftp.example.test"), 21, QStringLiteral("tester"),
                             QStringLiteral("secret")),
              TNetError::None)
        << client.LastReply().toStdString();
    // Has to come before LastSession: the expected commands end with QUIT, which is sent here.
    client.Disconnect(true);
    EXPECT_EQ(LastSession(), c.Commands);
}

INSTANTIATE_TEST_SUITE_P(Table, FTPProxyLoginTable, ::testing::ValuesIn(ProxyCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

} // namespace

namespace {

// A scripted server whose user name picks its answers (see ftp_script_peer.py); every transfer
// sends one listing line.
class FTPScriptedAnswers : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Peer = std::make_unique<TPeerProcess>();
        PeerError = Peer->Start(TestPath(FTP_SCRIPT_PEER_SCRIPT));
    }
    static void TearDownTestSuite() { Peer.reset(); }
    void SetUp() override {
        ASSERT_TRUE(PeerError.isEmpty()) << PeerError.toStdString();
        Client.SetReadTimeout(20000);
    }

    // An empty name, as in the first row of several tables, gets the ordinary answers.
    [[nodiscard]] TNetError Connect(const char* aUser) {
        return Client.Connect(QStringLiteral("127.0.0.1"),
                              static_cast<uint16_t>(Peer->Port(QStringLiteral("ftp"))),
                              QString::fromUtf8(aUser), QStringLiteral("secret"));
    }

    static inline std::unique_ptr<TPeerProcess> Peer;
    static inline QString PeerError;
    TFTPClient Client;
};

// Compared byte for byte with what List delivers, line end included, so it has to stay equal to
// the line in the peer's script.
const QByteArray ScriptedListing = "-rw-r--r-- 1 0 0 5 Jan 02 03:04 readme.txt\r\n";

struct TReplyLinesCase {
    const char* Name;
    const char* User;
};

// Lines inside a multi-line reply may start with digits, even with another code and a space; only
// the reply's own code and a space end it.
const TReplyLinesCase ReplyLinesCases[] = {
    {"LoginWelcome", "welcome"},
    {"ClosingReplyOfATransfer", "closing"},
};

class FTPReplyLines : public FTPScriptedAnswers, public ::testing::WithParamInterface<TReplyLinesCase> {};

TEST_P(FTPReplyLines, ReplyIsReadToItsLastLine) {
    ASSERT_EQ(Connect(GetParam().User), TNetError::None) << Client.LastReply().toStdString();
    QByteArray listing;
    ASSERT_EQ(Client.List(QStringLiteral("/"), 1 << 20, listing), TNetError::None)
        << Client.LastReply().toStdString();
    EXPECT_EQ(listing, ScriptedListing);
    // LastReply holds the last line of a reply, not the lines before it, also when the closing
    // reply has several.
    EXPECT_EQ(Client.LastReply(), QStringLiteral("226 done"));
    // The connection is still in step: the next reply belongs to the next command.
    int64_t size = 0;
    EXPECT_EQ(Client.Size(QStringLiteral("/x"), size), TNetError::None);
    EXPECT_EQ(size, 42);
}

INSTANTIATE_TEST_SUITE_P(Table, FTPReplyLines, ::testing::ValuesIn(ReplyLinesCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

struct TPassiveCase {
    const char* Name;
    const char* User;
    // Expected from List. The login has to succeed in each row, because the passive answer comes
    // after it.
    TNetError Error;
};

// An extended answer has the form (|||6446|). Another delimiter may replace the bar if it is the
// same throughout; mixed ones are refused. The numbers of the older passive answer are single
// bytes, 0 to 255, so one of four digits cannot be valid.
const TPassiveCase PassiveCases[] = {
    {"ExtendedPassive", "", TNetError::None},
    {"ExtendedPassiveWithAnotherDelimiter", "epsv-bang", TNetError::None},
    {"ExtendedPassiveWithMixedDelimiters", "epsv-mixed", TNetError::ProtocolError},
    // The data connection goes to the control connection's host, whatever address the answer names.
    {"PassiveNamingAnotherHost", "pasv-elsewhere", TNetError::None},
    {"PassiveWithoutParentheses", "pasv-bare", TNetError::None},
    {"PassiveNumberOfFourDigits", "pasv-long", TNetError::ProtocolError},
};

class FTPPassiveAnswers : public FTPScriptedAnswers, public ::testing::WithParamInterface<TPassiveCase> {};

TEST_P(FTPPassiveAnswers, DataConnectionFollowsTheAnswer) {
    const TPassiveCase& c = GetParam();
    ASSERT_EQ(Connect(c.User), TNetError::None) << Client.LastReply().toStdString();
    QByteArray listing;
    ASSERT_EQ(Client.List(QStringLiteral("/"), 1 << 20, listing), c.Error)
        << Client.LastReply().toStdString();
    // A refused passive answer means that no data connection was made, so nothing may have been
    // added to the listing.
    EXPECT_EQ(listing, c.Error == TNetError::None ? ScriptedListing : QByteArray());
}

INSTANTIATE_TEST_SUITE_P(Table, FTPPassiveAnswers, ::testing::ValuesIn(PassiveCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

struct TFileDateCase {
    const char* Name;
    const char* User;
    TNetError Error;
    QDateTime Date = {};
};

// The server's time has fourteen digits, year to second: 20240102030405 is 2 January 2024,
// 03:04:05. A fraction behind them is dropped, while thirteen or fifteen digits are an error and
// not a guess.
const TFileDateCase FileDateCases[] = {
    {"Seconds", "", TNetError::None, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC)},
    {"FractionOfASecond", "mdtm-fraction", TNetError::None,
     QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC)},
    // 02:30 does not exist on that day in the local zone of the test, but does in UTC.
    {"HourMissingInTheLocalSpring", "mdtm-spring-gap", TNetError::None,
     QDateTime(QDate(2024, 3, 31), QTime(2, 30), Qt::UTC)},
    {"DayThirtyTwo", "mdtm-day-32", TNetError::ProtocolError},
    {"ThirteenDigits", "mdtm-short", TNetError::ProtocolError},
    {"FifteenDigits", "mdtm-long", TNetError::ProtocolError},
};

class FTPFileDates : public FTPScriptedAnswers, public ::testing::WithParamInterface<TFileDateCase> {};

TEST_P(FTPFileDates, DateIsReadAsUTC) {
    const TFileDateCase& c = GetParam();
    // Central European time: clocks go from 02:00 to 03:00 on the last Sunday of March.
    const TScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    ASSERT_EQ(Connect(c.User), TNetError::None) << Client.LastReply().toStdString();
    QDateTime date;
    ASSERT_EQ(Client.FileDate(QStringLiteral("/x"), date), c.Error) << Client.LastReply().toStdString();
    if (c.Error != TNetError::None)
        return;
    EXPECT_EQ(date, c.Date) << date.toString(Qt::ISODate).toStdString();
    // Checks the time of day in UTC as well: 02:30 has to stay 02:30 and must not be moved by the
    // local change of clocks.
    EXPECT_EQ(date.toUTC().time(), c.Date.time());
}

INSTANTIATE_TEST_SUITE_P(Table, FTPFileDates, ::testing::ValuesIn(FileDateCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

struct TSizeCase {
    const char* Name;
    const char* User;
    TNetError Error;
    int64_t Size = 0;
};

// 5000000000 does not fit into 32 bits; cut down to them it would read 705032704.
const TSizeCase SizeCases[] = {
    {"Small", "", TNetError::None, 42},
    {"OverFourGigabytes", "size-huge", TNetError::None, 5000000000},
    {"NotANumber", "size-words", TNetError::ProtocolError},
};

class FTPSizes : public FTPScriptedAnswers, public ::testing::WithParamInterface<TSizeCase> {};

TEST_P(FTPSizes, SizeIsTheNumberOfTheReply) {
    const TSizeCase& c = GetParam();
    ASSERT_EQ(Connect(c.User), TNetError::None) << Client.LastReply().toStdString();
    // No row expects -1, so a Size that reports success without setting the value is noticed.
    int64_t size = -1;
    ASSERT_EQ(Client.Size(QStringLiteral("/x"), size), c.Error) << Client.LastReply().toStdString();
    if (c.Error == TNetError::None) {
        EXPECT_EQ(size, c.Size);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FTPSizes, ::testing::ValuesIn(SizeCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

} // namespace
