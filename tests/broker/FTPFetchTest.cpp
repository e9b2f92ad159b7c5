#include <memory>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FakeFetchWorkerServices.h"
#include "broker/fetch/DownloadManagerChildThread.h"
#include "core/tables/GlobalLookupLists.h"
#include "core/text/DateTime.h"
#include "support/PeerProcess.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "support/TestCertificates.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int EndLimitMs = 60000;
constexpr int32_t KindText = 2;
const QDateTime ServedDate(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC);

bool WriteFile(const QString& aPath, const QByteArray& aContent) {
    QFile file(aPath);
    // Written out before the date is set, which a later flush would change.
    return file.open(QIODevice::WriteOnly) && file.write(aContent) == aContent.size() && file.flush() &&
           file.setFileTime(ServedDate, QFileDevice::FileModificationTime);
}

// vsftpd serving pub/ (a text file and names that hold markup) to anonymous users and file.txt to
// the user tester.
class FTPFetch : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Tables = std::make_unique<TScopedLookupLists>(TScopedLookupLists::TTables::NamesAndMimeTypes);
        Certificates = std::make_unique<TTestCertificates>();
        Content = std::make_unique<QTemporaryDir>();
        Peer = std::make_unique<TPeerProcess>();
        PeerError = Certificates->Make();
        if (!PeerError.isEmpty())
            return;
        const QDir root(Content->path());
        if (!root.mkpath(u"anon/pub/sub <dir>"_s) || !root.mkpath(u"user"_s) ||
            !WriteFile(root.filePath(u"anon/pub/readme.txt"_s), "anon\n") ||
            !WriteFile(root.filePath(u"anon/pub/<b onmouseover=x>.txt"_s), "x") ||
            !WriteFile(root.filePath(u"anon/pub/a&b \"q\".txt"_s), "y") ||
            !WriteFile(root.filePath(u"user/file.txt"_s), "user\n")) {
            PeerError = u"The served files could not be written."_s;
            return;
        }
        ScriptPeer = std::make_unique<TPeerProcess>();
        PeerError = ScriptPeer->Start(TestPath(FTP_SCRIPT_PEER_SCRIPT));
        if (!PeerError.isEmpty())
            return;
        const QDir certificates = QFileInfo(Certificates->CAFile()).dir();
        PeerError =
            Peer->Start(TestPath(VSFTPD_PEER_SCRIPT),
                        {certificates.filePath(u"trusted.crt"_s), certificates.filePath(u"trusted.key"_s),
                         root.filePath(u"anon"_s), root.filePath(u"user"_s)});
    }
    static void TearDownTestSuite() {
        ScriptPeer.reset();
        Peer.reset();
        Content.reset();
        Certificates.reset();
        Tables.reset();
    }
    static inline std::unique_ptr<TScopedLookupLists> Tables;
    void SetUp() override { ASSERT_TRUE(PeerError.isEmpty()) << PeerError.toStdString(); }

    static QString Address(const QString& aUserInfo, const QString& aPath) {
        return u"ftp://"_s + aUserInfo + u"127.0.0.1:%1%2"_s.arg(Peer->Port(u"ftp"_s)).arg(aPath);
    }
    // An address of the scripted server, whose user name picks its answers (ftp_script_peer.py).
    static QString ScriptedAddress(const QString& aUser, const QString& aPath) {
        return u"ftp://%1:secret@127.0.0.1:%2%3"_s.arg(aUser).arg(ScriptPeer->Port(u"ftp"_s)).arg(aPath);
    }

    TFakeFetchElement& Fetch(const QString& aURL, TResourceElement* aOld = nullptr) {
        Elements.push_back(std::make_unique<TFakeFetchElement>(static_cast<uint32_t>(Elements.size() + 1),
                                                               KindText, aURL, Hub));
        TFakeFetchElement& element = *Elements.back();
        if (aOld != nullptr)
            element.SetOldResElement(aOld);
        element.SetDownloaderThread(Worker.get());
        Worker->AddResource(&element);
        if (!Worker->Started())
            Worker->Start();
        EXPECT_TRUE(Hub.WaitUntil([&] { return element.Ends() > 0; }, EndLimitMs));
        return element;
    }

    static inline std::unique_ptr<TTestCertificates> Certificates;
    static inline std::unique_ptr<QTemporaryDir> Content;
    static inline std::unique_ptr<TPeerProcess> Peer;
    static inline std::unique_ptr<TPeerProcess> ScriptPeer;
    static inline QString PeerError;

    TFakeFetchWorkerServices Hub;
    std::vector<std::unique_ptr<TFakeFetchElement>> Elements;
    std::unique_ptr<TDownloadManagerChildThread> Worker =
        std::make_unique<TDownloadManagerChildThread>(&Hub, 1);
};

struct TFileCase {
    const char* Name;
    const char* UserInfo;
    const char* Path;
    uint8_t Status;
    QByteArray Body;
    // Part of the error text of a failure.
    const char* Error = "";
};

const TFileCase FileCases[] = {
    {"AnonymousWithoutAUserName", "", "/pub/readme.txt", TResourceElement::PROCESSING, "anon\n"},
    {"UserOfTheAddress", "tester:secret@", "/file.txt", TResourceElement::PROCESSING, "user\n"},
    {"WrongPasswordFailsWithTheServersReply", "tester:wrong@", "/file.txt", TResourceElement::DOWNLOAD_ERROR,
     "", "530"},
    {"MissingFileFails", "", "/pub/missing.txt", TResourceElement::DOWNLOAD_ERROR, "", "550"},
};

class FTPFetchFile : public FTPFetch, public ::testing::WithParamInterface<TFileCase> {};

TEST_P(FTPFetchFile, FetchesWithTheServersDate) {
    const TFileCase& c = GetParam();
    TFakeFetchElement& element = Fetch(Address(QString::fromUtf8(c.UserInfo), QString::fromUtf8(c.Path)));
    ASSERT_EQ(element.Status(), c.Status) << element.ResponseText().toStdString();
    if (c.Status == TResourceElement::PROCESSING) {
        EXPECT_EQ(element.Bytes(), c.Body);
        EXPECT_EQ(DateTimeToQDateTime(element.LastModified()), ServedDate);
    } else {
        EXPECT_TRUE(element.ResponseText().contains(QString::fromUtf8(c.Error)))
            << element.ResponseText().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FTPFetchFile, ::testing::ValuesIn(FileCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

struct TFileDateCase {
    const char* Name;
    const char* User;
    // The server's date, invalid for none.
    QDateTime Date;
};

const TFileDateCase FileDateCases[] = {
    {"WithTheDate", "plain", QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC)},
    // MDTM is an extension: without it the file still comes, only without a date.
    {"ServerWithoutMDTM", "no-mdtm", QDateTime()},
    {"MDTMAnswerThatIsNoDate", "mdtm-words", QDateTime()},
};

class FTPFetchFileDate : public FTPFetch, public ::testing::WithParamInterface<TFileDateCase> {};

TEST_P(FTPFetchFileDate, FileIsFetchedWithOrWithoutTheDate) {
    const TFileDateCase& c = GetParam();
    TFakeFetchElement& element = Fetch(ScriptedAddress(QString::fromUtf8(c.User), u"/file.txt"_s));
    ASSERT_EQ(element.Status(), TResourceElement::PROCESSING) << element.ResponseText().toStdString();
    EXPECT_EQ(element.Bytes(), QByteArray("-rw-r--r-- 1 0 0 5 Jan 02 03:04 readme.txt\r\n"));
    if (c.Date.isValid()) {
        EXPECT_EQ(DateTimeToQDateTime(element.LastModified()), c.Date);
    } else {
        EXPECT_EQ(element.LastModified(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FTPFetchFileDate, ::testing::ValuesIn(FileDateCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(FTPFetch, CopyWithTheServersDateIsKeptWithoutATransfer) {
    TFakeFetchElement old(100, KindText, Address(QString(), u"/pub/readme.txt"_s), Hub);
    ASSERT_TRUE(old.LoadFromStream(QByteArray("old bytes")));
    old.SetHasContents(true);
    old.SetStatus(TResourceElement::OK);
    old.SetLastModified(QDateTimeToDateTime(ServedDate));
    TFakeFetchElement& element = Fetch(Address(QString(), u"/pub/readme.txt"_s), &old);
    EXPECT_EQ(element.Status(), TResourceElement::OK) << element.ResponseText().toStdString();
    EXPECT_EQ(element.Bytes(), QByteArray("old bytes"));
}

TEST_F(FTPFetch, CopyWithAnotherDateIsFetchedAgain) {
    TFakeFetchElement old(100, KindText, Address(QString(), u"/pub/readme.txt"_s), Hub);
    ASSERT_TRUE(old.LoadFromStream(QByteArray("old bytes")));
    old.SetHasContents(true);
    old.SetStatus(TResourceElement::OK);
    old.SetLastModified(QDateTimeToDateTime(ServedDate.addSecs(-60)));
    TFakeFetchElement& element = Fetch(Address(QString(), u"/pub/readme.txt"_s), &old);
    EXPECT_EQ(element.Status(), TResourceElement::PROCESSING) << element.ResponseText().toStdString();
    EXPECT_EQ(element.Bytes(), QByteArray("anon\n"));
}

TEST_F(FTPFetch, FolderIsListedWithEscapedNames) {
    TFakeFetchElement& element = Fetch(Address(QString(), u"/pub/"_s));
    ASSERT_EQ(element.Status(), TResourceElement::PROCESSING) << element.ResponseText().toStdString();
    EXPECT_TRUE(element.ContentType().startsWith(u"text/html"_s)) << element.ContentType().toStdString();
    const QString page = QString::fromUtf8(element.Bytes());
    const QString base = Address(QString(), u"/pub/"_s);
    EXPECT_FALSE(page.contains(u"<b "_s)) << page.toStdString();
    EXPECT_TRUE(page.contains(u"&lt;b onmouseover=x&gt;.txt</a>"_s)) << page.toStdString();
    EXPECT_TRUE(page.contains(u"a&amp;b &quot;q&quot;.txt</a>"_s)) << page.toStdString();
    EXPECT_TRUE(page.contains(base + u"a%26b%20%22q%22.txt\""_s)) << page.toStdString();
    EXPECT_TRUE(page.contains(base + u"sub%20%3Cdir%3E/\">sub &lt;dir&gt;/</a>"_s)) << page.toStdString();
    EXPECT_TRUE(page.contains(u"readme.txt</a></td><td>5</td>"_s)) << page.toStdString();
}

TEST_F(FTPFetch, ProxyTypeWithoutAFormFailsRatherThanGoingAround) {
    // FTP through an HTTP proxy: the server must not be reached directly.
    Hub.Config.ProxyConfig.UseProxySettings = true;
    Hub.Config.ProxyConfig.FTP_ProxyType = 7;
    Hub.Config.ProxyConfig.Server = u"127.0.0.1"_s;
    Hub.Config.ProxyConfig.Port = 1;
    TFakeFetchElement& element = Fetch(Address(QString(), u"/pub/readme.txt"_s));
    EXPECT_EQ(element.Status(), TResourceElement::DOWNLOAD_ERROR);
    EXPECT_TRUE(element.Bytes().isEmpty());
    EXPECT_TRUE(element.ResponseText().contains(u"proxy type 7"_s)) << element.ResponseText().toStdString();
}

TEST_F(FTPFetch, SecondFileOfTheServerUsesTheSameLogin) {
    TFakeFetchElement& first = Fetch(Address(u"tester:secret@"_s, u"/file.txt"_s));
    TFakeFetchElement& second = Fetch(Address(u"tester:secret@"_s, u"/file.txt"_s));
    EXPECT_EQ(first.Status(), TResourceElement::PROCESSING);
    EXPECT_EQ(second.Status(), TResourceElement::PROCESSING) << second.ResponseText().toStdString();
    EXPECT_EQ(second.Bytes(), QByteArray("user\n"));
}

} // namespace
