// User downloads through the hub: the pending list, the file download manager thread and its
// workers, against a loopback HTTP peer; the file names, the ends a download may come to, and the
// numbers and counts that travel between them.
#include <memory>
#include <optional>
#include <utility>

#include <sys/resource.h>
#include <sys/xattr.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "FakeMainWindowCore.h"
#include "broker/hub/DownloadManager.h"
#include "broker/downloads/DownloaderList.h"
#include "broker/downloads/FileDownloaderMessages.h"
#include "core/DataFolder.h"
#include "core/tables/GlobalLookupLists.h"
#include "storage/settings/ProtocolList.h"
#include "support/PeerProcess.h"
#include "support/ScopedLookupLists.h"
#include "support/SelectedHubThreadFactory.h"
#include "support/SpinUntil.h"
#include "support/TestCertificates.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

// Only keeps a broken test from hanging; each wait ends long before.
constexpr int LimitMs = 120000;
constexpr int64_t KiB = 1024;
constexpr int64_t MiB = 1024 * KiB;

// The peer's body pattern: byte N of every file is Pattern()[N % 65536].
const QByteArray& Pattern() {
    // Built once, on first use. Byte 0 is 3, byte 1 is 10, byte 36 is 255 and byte 37 wraps to 6.
    // The sequence repeats every 256 bytes, which divides 65536, so blocks join without a break.
    static const QByteArray block = [] {
        QByteArray bytes(65536, '\0');
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>((i * 7 + 3) % 256);
        return bytes;
    }();
    return block;
}

// Hashes the expected content block by block, so even 200 MiB needs no large buffer. The last
// block is cut to what remains: 3 MiB + 123 bytes is 48 whole blocks and then 123 bytes. A size of
// 0 skips the loop and gives the hash of no data.
QByteArray PatternSha256(int64_t aSize) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (int64_t done = 0; done < aSize; done += Pattern().size())
        hash.addData(QByteArrayView(Pattern()).first(
            static_cast<qsizetype>(std::min<int64_t>(Pattern().size(), aSize - done))));
    return hash.result();
}

// A file that cannot be read gives an empty array. That never equals a 32-byte digest, so a
// missing file fails the comparison.
QByteArray FileSha256(const QString& aPath) {
    QFile file(aPath);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return QByteArray();
    return hash.result();
}

// A missing attribute, a missing file and a value longer than 4096 bytes all make getxattr return
// a negative size, and the result is then empty.
QByteArray Attribute(const QString& aPath, const char* aName) {
    QByteArray value(4096, '\0');
    const ssize_t size = ::getxattr(QFile::encodeName(aPath).constData(), aName, value.data(), value.size());
    return size < 0 ? QByteArray() : value.left(size);
}

// Linux reports ru_maxrss in KiB. It is the highest value since the process began and never falls,
// so a difference of two readings shows only growth beyond the earlier peak.
int64_t PeakResidentBytes() {
    rusage usage {};
    (void)::getrusage(RUSAGE_SELF, &usage);
    return static_cast<int64_t>(usage.ru_maxrss) * KiB;
}

// One program start that the hub asked for, as recorded by the starter in SetUpTestSuite.
struct TStarted {
    QString Program;
    QStringList Arguments;
};

// Runs one real hub with its worker threads for the whole suite, against peers on the loopback
// address. Only Target is new for each test. Settings, ended downloads and the records of the fake
// window carry over, so tests use addresses of their own, compare counts before and after, and put
// changed settings back.
class FileDownloads : public ::testing::Test {
protected:
    // Errors are gathered in StartError rather than asserted, and SetUp fails each test with them.
    // The order matters: the FTP peer and the hub both keep files under Data, and the hub receives
    // Core, Folder and the keys when it is built.
    static void SetUpTestSuite() {
        Tables = std::make_unique<TScopedLookupLists>(TScopedLookupLists::TTables::NamesAndMimeTypes);
        Peer = std::make_unique<TPeerProcess>();
        StartError = Peer->Start(TestPath(DOWNLOAD_PEER_SCRIPT));
        Data = std::make_unique<QTemporaryDir>();
        StartError += StartFTPPeer();
        TInstallationEnvironment environment;
        environment.ProgramFolder = Data->filePath(u"program"_s);
        environment.LocalAppDataFolder = Data->filePath(u"data"_s);
        Folder = std::make_unique<TDataFolder>(environment);
        TStoredPasswordKeys keys;
        keys.Mode = Folder->Mode();
        keys.ProtectionKeyFile = Data->filePath(u"protection.key"_s);
        Core = std::make_unique<TFakeMainWindowCore>();
        TDownloadManager::TLifecycleConfig config;
        // Records the call and reports success, so no external program is ever run.
        config.ProgramStarter = [](const QString& aProgram, const QStringList& aArguments) {
            Started.push_back({aProgram, aArguments});
            return true;
        };
        // The selector names the two threads this suite depends on, the file downloader and the
        // settings store. The hub gets Core as a bare pointer, so Core has to outlive it.
        Hub = std::make_unique<TDownloadManager>(
            Core.get(),
            std::make_unique<TSelectedHubThreadFactory>(*Folder, keys,
                                                        [](THubThread aThread) {
                                                            return aThread == THubThread::htFileDownloader ||
                                                                   aThread == THubThread::htSettingsStore;
                                                        }),
            std::move(config));
        Hub->AfterCreation();
        // The wait ends as soon as the hub leaves its starting state, whichever way that goes. The
        // second check then tells a ready hub from one that failed to start.
        if (!SpinUntil([] { return Hub->Status() != TDownloadManager::DMSTATUS_STARTING; }, LimitMs) ||
            Hub->Status() != TDownloadManager::DMSTATUS_READY)
            StartError += u" the hub did not become ready"_s;
    }

    // vsftpd serving the pattern file pub/pattern.bin to anonymous users and user/mine.bin to the
    // user tester (password secret).
    static QString StartFTPPeer() {
        // Returns an empty string on success and otherwise the first error, which the caller
        // appends to StartError. The certificates come first because both the HTTPS and the FTP
        // peer are started with them.
        Certificates = std::make_unique<TTestCertificates>();
        const QString made = Certificates->Make();
        if (!made.isEmpty())
            return made;
        const QDir root(Data->path());
        if (!root.mkpath(u"ftp/anon/pub"_s) || !root.mkpath(u"ftp/user"_s))
            return u"no FTP folders"_s;
        for (const QString& name : {u"ftp/anon/pub/pattern.bin"_s, u"ftp/user/mine.bin"_s}) {
            QFile file(root.filePath(name));
            if (!file.open(QIODevice::WriteOnly))
                return u"no FTP file"_s;
            // FTPSize is 2 MiB + 17, so this writes 32 whole blocks and then 17 bytes.
            for (int64_t done = 0; done < FTPSize; done += Pattern().size())
                file.write(Pattern().first(
                    static_cast<qsizetype>(std::min<int64_t>(Pattern().size(), FTPSize - done))));
        }
        TLSPeer = std::make_unique<TPeerProcess>();
        const QString tlsError = TLSPeer->Start(TestPath(FETCH_PEER_SCRIPT), Certificates->TLSArguments());
        if (!tlsError.isEmpty())
            return tlsError;
        // The server certificate and key are taken from the folder that holds the CA file.
        const QDir certificates = QFileInfo(Certificates->CAFile()).dir();
        FTPPeer = std::make_unique<TPeerProcess>();
        return FTPPeer->Start(TestPath(VSFTPD_PEER_SCRIPT),
                              {certificates.filePath(u"trusted.crt"_s),
                               certificates.filePath(u"trusted.key"_s), root.filePath(u"ftp/anon"_s),
                               root.filePath(u"ftp/user"_s)});
    }

    static void TearDownTestSuite() {
        // The hub goes first: its threads work with Core, Folder and the files under Data, which
        // therefore have to exist until it has stopped. The members are static, so without these
        // resets they would live until the process exits.
        Hub.reset();
        FTPPeer.reset();
        TLSPeer.reset();
        Certificates.reset();
        Core.reset();
        Folder.reset();
        Data.reset();
        Peer.reset();
        Tables.reset();
    }
    static inline std::unique_ptr<TScopedLookupLists> Tables;

    void SetUp() override {
        ASSERT_TRUE(StartError.isEmpty()) << qPrintable(StartError);
        ASSERT_TRUE(Target.isValid());
        // The hub is shared, so its download folder must be pointed at this test's own one. A
        // false from SetValue is accepted when the setting already holds that path.
        ASSERT_TRUE(Hub->Settings().SetValue(u"DownloadsDir", Target.path()) ||
                    Hub->Settings().Value(u"DownloadsDir") == TSettingValue(Target.path()));
        Started.clear();
    }

    // The path is inserted last, so an escape in it such as %3F is not taken for a place marker of
    // the format.
    [[nodiscard]] static QString URL(const QString& aPath) {
        return u"http://127.0.0.1:%1%2"_s.arg(Peer->Port(u"http"_s)).arg(aPath);
    }

    // The manager's entry of the latest download of aURL once it has ended.
    [[nodiscard]] static std::optional<TDownloaderThreadInfo> WaitForEnd(const QString& aURL) {
        // Polls the hub until the entry shows an end. The statuses for failed and cancelled
        // downloads are not below FINISHED, so they count as ends too. An entry that is not listed
        // yet just means more waiting, and running into the limit gives nullopt.
        TDownloaderThreadInfo info;
        const bool ended = SpinUntil(
            [&] {
                // Looked up afresh on each try, since a position may change when entries are added
                // or removed.
                const int32_t index = Hub->FileDownloader_SearchItem(aURL);
                return index >= 0 && Hub->FileDownloader_GetItem(index, info) &&
                       info.Status >= TFileDownloaderThreadListItem::FINISHED;
            },
            LimitMs);
        return ended ? std::optional(info) : std::nullopt;
    }

    // Every file in the target folder, hidden and partial ones included.
    [[nodiscard]] QStringList Files() const {
        // Hidden files are listed because a leftover partial file must not escape the checks that
        // expect an exact list.
        return QDir(Target.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    // Not a multiple of the 65536-byte block, so a lost or padded last piece changes the hash.
    static constexpr int64_t FTPSize = 2 * MiB + 17;
    static inline std::unique_ptr<TPeerProcess> Peer;
    static inline std::unique_ptr<TTestCertificates> Certificates;
    static inline std::unique_ptr<TPeerProcess> FTPPeer;
    // HTTPS on one port per test certificate ("expired", "wronghost", "selfsigned", ...).
    static inline std::unique_ptr<TPeerProcess> TLSPeer;
    static inline QString StartError;
    static inline std::unique_ptr<QTemporaryDir> Data;
    static inline std::unique_ptr<TDataFolder> Folder;
    static inline std::unique_ptr<TFakeMainWindowCore> Core;
    static inline std::unique_ptr<TDownloadManager> Hub;
    // Filled by the program starter and emptied in SetUp, as it is shared by the suite.
    static inline std::vector<TStarted> Started;
    QTemporaryDir Target;
};

TEST_F(FileDownloads, WholeBodiesLandUnderTheAddressName) {
    struct TCase {
        const char* Name;
        int64_t Size;
    };
    // The empty body checks that a download of 0 bytes still ends as FINISHED and leaves a file.
    // The largest one makes the memory check below meaningful.
    const TCase cases[] = {{.Name = "empty", .Size = 0},
                           {.Name = "one KiB", .Size = KiB},
                           {.Name = "200 MiB", .Size = 200 * MiB}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString name = u"body-%1.bin"_s.arg(c.Size);
        const QString url = URL(u"/file/%1?n=%2"_s.arg(name).arg(c.Size));
        // Read before the download starts, so memory already used by earlier work does not count
        // against this body.
        const int64_t peakBefore = PeakResidentBytes();
        ASSERT_TRUE(Hub->DownloaderList_AddPendingDownload(url, false, 0));
        const std::optional<TDownloaderThreadInfo> info = WaitForEnd(url);
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->Status, TFileDownloaderThreadListItem::FINISHED) << qPrintable(info->LastError);
        EXPECT_EQ(info->WorkCount, c.Size);
        EXPECT_EQ(info->WorkCountMax, c.Size);
        const QString path = Target.filePath(name);
        EXPECT_EQ(info->FullPath, path);
        EXPECT_EQ(QFileInfo(path).size(), c.Size);
        EXPECT_EQ(FileSha256(path), PatternSha256(c.Size));
        EXPECT_EQ(Files(), QStringList {name}) << "no partial file stays beside it";
        // The address is stored on the file as an extended attribute, and must match the requested
        // one byte for byte.
        EXPECT_EQ(Attribute(path, "user.xdg.origin.url"), url.toUtf8());
        // The body streams to the file: far less than its size is ever held in memory.
        EXPECT_LT(PeakResidentBytes() - peakBefore, 64 * MiB);
        EXPECT_TRUE(Core->OpenOffers().isEmpty()) << "nothing is opened that did not ask for it";
        // The next case expects its own file to be the only one in the folder.
        ASSERT_TRUE(QFile::remove(path));
    }
}

TEST_F(FileDownloads, FailuresEndInTheirStatusWithoutAFile) {
    struct TCase {
        const char* Name;
        const char16_t* Path;
        int32_t Status;
        const char* ErrorPart;
    };
    // An empty ErrorPart is contained in every text, so the cut-off body is checked by its status
    // and the empty folder alone.
    const TCase cases[] = {
        {.Name = "not found",
         .Path = u"/missing/x.bin",
         .Status = TFileDownloaderThreadListItem::FAILED,
         .ErrorPart = "404"},
        {.Name = "server stops mid-body",
         .Path = u"/cut/cut.bin?n=1048576",
         .Status = TFileDownloaderThreadListItem::FAILED,
         .ErrorPart = ""},
        {.Name = "redirect to a local file",
         .Path = u"/redirect?to=file:///etc/passwd",
         .Status = TFileDownloaderThreadListItem::FAILED,
         .ErrorPart = "Redirect refused"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString url = URL(QString::fromUtf16(c.Path));
        // The true asks for the file to be opened at the end. That gives weight to the check below
        // that nothing was offered.
        ASSERT_TRUE(Hub->DownloaderList_AddPendingDownload(url, true, 0));
        const std::optional<TDownloaderThreadInfo> info = WaitForEnd(url);
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->Status, c.Status);
        EXPECT_TRUE(info->LastError.contains(QLatin1String(c.ErrorPart))) << qPrintable(info->LastError);
        EXPECT_TRUE(Files().isEmpty()) << qPrintable(Files().join(u", "_s));
        EXPECT_TRUE(Core->OpenOffers().isEmpty()) << "a failed download is never opened";
    }
}

TEST_F(FileDownloads, AFlawedCertificateFailsTheDownloadWithoutAQuestion) {
    for (const QString& certificate : {u"expired"_s, u"wronghost"_s, u"selfsigned"_s}) {
        SCOPED_TRACE(qPrintable(certificate));
        const QString url = u"https://127.0.0.1:%1/big?n=4096"_s.arg(TLSPeer->Port(certificate));
        // The peer listens on a port of its own for each certificate, so the port decides which
        // flaw the download meets. Nobody answers questions here: a download that asked one would
        // hang until the limit and give no result.
        ASSERT_TRUE(Hub->DownloaderList_AddPendingDownload(url, true, 0));
        const std::optional<TDownloaderThreadInfo> info = WaitForEnd(url);
        ASSERT_TRUE(info.has_value()) << "the download waited, as for an answer";
        EXPECT_EQ(info->Status, TFileDownloaderThreadListItem::FAILED);
        EXPECT_TRUE(Hub->PendingQuestions().empty());
        EXPECT_TRUE(Files().isEmpty()) << qPrintable(Files().join(u", "_s));
    }
}

TEST_F(FileDownloads, RedirectsOnTheWebAreFollowed) {
    // The escapes %3F and %3D keep "?n=2048" inside the value of "to". Unescaped, the second
    // question mark would not clearly belong to the redirect's target.
    const QString url = URL(u"/redirect?to=/file/moved.bin%3Fn%3D2048"_s);
    // The name is passed in because this address ends in "redirect" and not in a file name. The
    // entry stays listed under the address asked for, so the wait uses that one and not the
    // target.
    ASSERT_TRUE(Hub->DownloaderList_AddPendingDownload(u"moved.bin"_s, url, false, 0));
    const std::optional<TDownloaderThreadInfo> info = WaitForEnd(url);
    ASSERT_TRUE(info.has_value());
    ASSERT_EQ(info->Status, TFileDownloaderThreadListItem::FINISHED) << qPrintable(info->LastError);
    EXPECT_EQ(FileSha256(Target.filePath(u"moved.bin"_s)), PatternSha256(2048));
    EXPECT_EQ(Files(), QStringList {u"moved.bin"_s});
}

TEST_F(FileDownloads, LoginIsAskedAndTheDownloadRetried) {
    struct TCase {
        const char* Name;
        bool Accept;
        int32_t Status;
        const char* Body;
    };
    const TCase cases[] = {{.Name = "user logs in",
                            .Accept = true,
                            .Status = TFileDownloaderThreadListItem::FINISHED,
                            .Body = "secret body"},
                           {.Name = "user refuses",
                            .Accept = false,
                            .Status = TFileDownloaderThreadListItem::CANCELLED,
                            .Body = nullptr}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case has a realm and an address of its own, so the login accepted in the first
        // cannot take the place of the question the second waits for.
        const QString realm = c.Accept ? u"in.txt"_s : u"out.txt"_s;
        const QString url = URL(u"/auth/"_s + realm);
        ASSERT_TRUE(Hub->DownloaderList_AddPendingDownload(url, false, 0));
        // The question comes from a worker thread some time after the download is added, so it has
        // to be waited for before it is read.
        ASSERT_TRUE(SpinUntil([] { return !Hub->PendingQuestions().empty(); }, LimitMs));
        const TUserQuestion question = Hub->PendingQuestions().front();
        EXPECT_EQ(question.Realm, realm);
        // The answer releases the waiting download: accepted, it tries again with the name and
        // password; refused, it ends as CANCELLED and not as FAILED.
        EXPECT_TRUE(Hub->AnswerQuestion(
            question.ID, {.Accepted = c.Accept, .Username = u"user"_s, .Password = u"secret"_s}));
        const std::optional<TDownloaderThreadInfo> info = WaitForEnd(url);
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->Status, c.Status) << qPrintable(info->LastError);
        if (c.Body != nullptr) {
            QFile file(info->FullPath);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), QByteArray(c.Body));
            // Removing the file here lets both cases share the check below that the folder is
            // empty.
            file.remove();
        }
        EXPECT_TRUE(Files().isEmpty());
    }
}

TEST_F(FileDownloads, LoginGoesAlongARedirectOnlyToTheSameServer) {
    struct TCase {
        const char* Name;
        // Of the redirect's target, which asks for a login of its own.
        const char* Host;
        const char* File;
        bool AskedAgain;
    };
    const TCase cases[] = {
        {"same_server", "127.0.0.1", "same.txt", false},
        {"other_host", "localhost", "other.txt", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString target = u"http://%1:%2/auth/%3"_s.arg(QString::fromLatin1(c.Host))
                                   .arg(Peer->Port(u"http"_s))
                                   .arg(QString::fromLatin1(c.File));
        // The whole target is percent-encoded, so that its colon and slashes arrive as one query
        // value.
        const QString url = URL(u"/authmove/%1?to="_s.arg(QString::fromLatin1(c.File)) +
                                QString::fromLatin1(QUrl::toPercentEncoding(target)));
        ASSERT_TRUE(Hub->DownloaderList_AddPendingDownload(url, false, 0));
        ASSERT_TRUE(SpinUntil([] { return !Hub->PendingQuestions().empty(); }, LimitMs));
        const TUserQuestion first = Hub->PendingQuestions().front();
        EXPECT_EQ(first.Realm, u"move "_s + QString::fromLatin1(c.File));
        EXPECT_TRUE(Hub->AnswerQuestion(first.ID,
                                        {.Accepted = true, .Username = u"user"_s, .Password = u"secret"_s}));
        TDownloaderThreadInfo info;
        // Waits for whichever comes first, a second question or the end of the download. The ID is
        // compared because the question just answered may still be listed for a moment and must
        // not pass for a new one.
        ASSERT_TRUE(SpinUntil(
            [&] {
                const std::vector<TUserQuestion> questions = Hub->PendingQuestions();
                if (!questions.empty() && questions.front().ID != first.ID)
                    return true;
                const int32_t index = Hub->FileDownloader_SearchItem(url);
                return index >= 0 && Hub->FileDownloader_GetItem(index, info) &&
                       info.Status >= TFileDownloaderThreadListItem::FINISHED;
            },
            LimitMs));
        const std::vector<TUserQuestion> questions = Hub->PendingQuestions();
        // Without a second question the download has ended and the list must be empty; with one,
        // the download is still waiting on it.
        ASSERT_EQ(!questions.empty(), c.AskedAgain) << qPrintable(info.LastError);
        if (c.AskedAgain) {
            EXPECT_EQ(questions.front().Host, QString::fromLatin1(c.Host));
            // Refusing the second login must cancel the download, even though the first login was
            // accepted.
            EXPECT_TRUE(Hub->AnswerQuestion(questions.front().ID, {.Accepted = false}));
        }
        const std::optional<TDownloaderThreadInfo> end = WaitForEnd(url);
        ASSERT_TRUE(end.has_value());
        if (c.AskedAgain) {
            EXPECT_EQ(end->Status, TFileDownloaderThreadListItem::CANCELLED) << qPrintable(end->LastError);
        } else {
            ASSERT_EQ(end->Status, TFileDownloaderThreadListItem::FINISHED) << qPrintable(end->LastError);
            QFile file(end->FullPath);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), QByteArray("secret body"));
            file.remove();
        }
        EXPECT_TRUE(Files().isEmpty());
    }
}

TEST_F(FileDownloads, FTPFilesLandWhole) {
    struct TCase {
        const char* Name;
        QString UserInfo;
        QString Path;
        QString FileName;
    };
    // Paths count from the folder of the login. For the anonymous user /pub/pattern.bin is
    // ftp/anon/pub/pattern.bin, and for tester /mine.bin is ftp/user/mine.bin.
    const TCase cases[] = {
        {.Name = "anonymous", .UserInfo = {}, .Path = u"/pub/pattern.bin"_s, .FileName = u"pattern.bin"_s},
        {.Name = "user and password",
         .UserInfo = u"tester:secret@"_s,
         .Path = u"/mine.bin"_s,
         .FileName = u"mine.bin"_s},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString url =
            u"ftp://"_s + c.UserInfo + u"127.0.0.1:%1%2"_s.arg(FTPPeer->Port(u"ftp"_s)).arg(c.Path);
        ASSERT_TRUE(Hub->DownloaderList_AddPendingDownload(url, false, 0));
        const std::optional<TDownloaderThreadInfo> info = WaitForEnd(url);
        ASSERT_TRUE(info.has_value());
        ASSERT_EQ(info->Status, TFileDownloaderThreadListItem::FINISHED) << qPrintable(info->LastError);
        // The total has to be known from the server: 2 MiB + 17 is 2097169 bytes.
        EXPECT_EQ(info->WorkCountMax, FTPSize);
        EXPECT_EQ(FileSha256(Target.filePath(c.FileName)), PatternSha256(FTPSize));
        EXPECT_EQ(Files(), QStringList {c.FileName});
        EXPECT_FALSE(Attribute(Target.filePath(c.FileName), "user.xdg.origin.url").contains("secret"))
            << "the mark never holds the password";
        ASSERT_TRUE(QFile::remove(Target.filePath(c.FileName)));
    }
}

TEST_F(FileDownloads, InterruptedTransferResumesIntoOneCompleteFile) {
    // 3145851 bytes, which is no multiple of a block.
    constexpr int64_t size = 3 * MiB + 123;
    const QString url = URL(u"/resume/resumed.bin?n=%1&key=once"_s.arg(size));
    ASSERT_TRUE(Hub->DownloaderList_AddPendingDownload(url, false, 0));
    const std::optional<TDownloaderThreadInfo> info = WaitForEnd(url);
    ASSERT_TRUE(info.has_value());
    ASSERT_EQ(info->Status, TFileDownloaderThreadListItem::FINISHED) << qPrintable(info->LastError);
    // The hash covers the file from end to end, so a gap or an overlap where the two parts meet
    // would change it.
    EXPECT_EQ(FileSha256(Target.filePath(u"resumed.bin"_s)), PatternSha256(size));
    EXPECT_EQ(Files(), QStringList {u"resumed.bin"_s});
}

TEST_F(FileDownloads, CancelRemovesThePartialFile) {
    const QString url = URL(u"/stall/stalled.bin?n=1048576"_s);
    ASSERT_TRUE(Hub->DownloaderList_AddPendingDownload(url, false, 0));
    int32_t index = -1;
    // The entry appears some time after the request, so the wait also stores its position, which
    // the cancel call below needs.
    ASSERT_TRUE(SpinUntil([&] { return (index = Hub->FileDownloader_SearchItem(url)) >= 0; }, LimitMs));
    // This confirms the download is still running, without which the cancel would test nothing.
    EXPECT_TRUE(Hub->HasActiveDownloads());
    EXPECT_FALSE(Hub->CheckRunningDownloads()) << "the program must not close unasked";
    ASSERT_TRUE(Hub->FileDownloader_CancelItem(index));
    const std::optional<TDownloaderThreadInfo> info = WaitForEnd(url);
    ASSERT_TRUE(info.has_value());
    // A cancelled download must show its own status; FAILED would also end the wait.
    EXPECT_EQ(info->Status, TFileDownloaderThreadListItem::CANCELLED);
    EXPECT_FALSE(info->Downloading);
    EXPECT_TRUE(Files().isEmpty()) << qPrintable(Files().join(u", "_s));
}

TEST_F(FileDownloads, CancelWhileWaitingForALoginLeavesNothing) {
    const QString url = URL(u"/auth/waiting.txt"_s);
    ASSERT_TRUE(Hub->DownloaderList_AddPendingDownload(url, false, 0));
    // Waiting for the question first makes sure the cancel reaches a download that is held up by
    // it, not one still connecting.
    ASSERT_TRUE(SpinUntil([] { return !Hub->PendingQuestions().empty(); }, LimitMs));
    const int32_t index = Hub->FileDownloader_SearchItem(url);
    ASSERT_GE(index, 0);
    ASSERT_TRUE(Hub->FileDownloader_CancelItem(index));
    const std::optional<TDownloaderThreadInfo> info = WaitForEnd(url);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->Status, TFileDownloaderThreadListItem::CANCELLED);
    EXPECT_TRUE(Files().isEmpty()) << qPrintable(Files().join(u", "_s));
    // Polled, because the question may leave the list a little after the entry shows its end.
    EXPECT_TRUE(SpinUntil([] { return Hub->PendingQuestions().empty(); }, LimitMs))
        << "the question goes with it";
}

TEST_F(FileDownloads, SameNameTwiceGetsANumberedName) {
    // Both are named before either has a file, and neither replaces the file already there.
    QFile existing(Target.filePath(u"twice.bin"_s));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();
    // The copy parameter keeps the two addresses apart, so each entry can be found, while the file
    // name in both is twice.bin. The sizes 10 and 20 later show which body went into which file.
    const QString first = URL(u"/file/twice.bin?n=10&copy=1"_s);
    const QString second = URL(u"/file/twice.bin?n=20&copy=2"_s);
    ASSERT_TRUE(Hub->DownloaderList_AddPendingDownload(first, false, 0));
    // Added without waiting for the first, so the second name must take account of a download that
    // may have no file yet.
    ASSERT_TRUE(Hub->DownloaderList_AddPendingDownload(second, false, 0));
    const std::optional<TDownloaderThreadInfo> one = WaitForEnd(first);
    const std::optional<TDownloaderThreadInfo> two = WaitForEnd(second);
    ASSERT_TRUE(one && two);
    // With twice.bin already present, the first request gets (1) and the second (2), in the order
    // they were added.
    EXPECT_EQ(one->FileName, u"twice (1).bin"_s);
    EXPECT_EQ(two->FileName, u"twice (2).bin"_s);
    EXPECT_EQ(QFileInfo(one->FullPath).size(), 10);
    EXPECT_EQ(QFileInfo(two->FullPath).size(), 20);
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("keep me"));
}

TEST_F(FileDownloads, HostileSuggestedNamesAreMadeSafe) {
    struct TCase {
        const char* Name;
        QString Suggested;
        QString Disposition;
        QString Expected;
    };
    // What counts is the last part of the name: "../../x" becomes "x" and "c/d.txt" becomes
    // "d.txt". If nothing usable is left, the name comes from the address, whose path ends in
    // "named". CON is a device name on Windows and is treated as unusable too.
    const TCase cases[] = {
        {.Name = "parent folders in the caller's name",
         .Suggested = u"../../x"_s,
         .Disposition = {},
         .Expected = u"x"_s},
        {.Name = "a folder in the caller's name",
         .Suggested = u"a/b"_s,
         .Disposition = {},
         .Expected = u"b"_s},
        {.Name = "empty caller's name", .Suggested = u""_s, .Disposition = {}, .Expected = u"named"_s},
        {.Name = "parent folders from the server",
         .Suggested = {},
         .Disposition = u"attachment; filename=\"../../y\""_s,
         .Expected = u"y"_s},
        {.Name = "a folder from the server",
         .Suggested = {},
         .Disposition = u"attachment; filename=\"c/d.txt\""_s,
         .Expected = u"d.txt"_s},
        {.Name = "empty name from the server",
         .Suggested = {},
         .Disposition = u"attachment; filename=\"\""_s,
         .Expected = u"named"_s},
        {.Name = "device name from the server",
         .Suggested = {},
         .Disposition = u"attachment; filename=CON"_s,
         .Expected = u"named"_s},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The case parameter makes each address unique. Three cases have no disposition, so
        // without it they would share one address and WaitForEnd could find an earlier entry.
        const QString url =
            URL(u"/named?cd="_s + QString::fromLatin1(QUrl::toPercentEncoding(c.Disposition)) + u"&case="_s +
                QString::fromLatin1(QUrl::toPercentEncoding(QLatin1String(c.Name))));
        // Null and empty mean different things here. A null name calls the overload without a
        // name, while u""_s is empty but not null and is passed on, which tests an empty name from
        // the caller. A check with isEmpty would merge the two.
        const bool added = c.Suggested.isNull()
                               ? Hub->DownloaderList_AddPendingDownload(url, false, 0)
                               : Hub->DownloaderList_AddPendingDownload(c.Suggested, url, false, 0);
        ASSERT_TRUE(added);
        const std::optional<TDownloaderThreadInfo> info = WaitForEnd(url);
        ASSERT_TRUE(info.has_value());
        ASSERT_EQ(info->Status, TFileDownloaderThreadListItem::FINISHED) << qPrintable(info->LastError);
        // The full path is compared, not just the name, so a file written outside the target
        // folder fails the case.
        EXPECT_EQ(info->FullPath, Target.filePath(c.Expected));
        EXPECT_EQ(Files(), QStringList {c.Expected});
        ASSERT_TRUE(QFile::remove(info->FullPath));
    }
}

TEST_F(FileDownloads, DataAndLocalFilesAreSaved) {
    // A folder apart from Target, so the source file does not show up among the downloads.
    QTemporaryDir source;
    QFile local(source.filePath(u"local.txt"_s));
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    local.write(QByteArray(300000, 'L'));
    local.close();
    struct TCase {
        const char* Name;
        QString URL;
        QString FileName;
        int64_t Size;
    };
    // A data address has no path to take a name from, so the file is called "File". Its body is
    // the text after the comma, "abc", hence 3 bytes.
    const TCase cases[] = {
        {.Name = "data address", .URL = u"data:,abc"_s, .FileName = u"File"_s, .Size = 3},
        {.Name = "local file",
         .URL = QUrl::fromLocalFile(local.fileName()).toString(),
         .FileName = u"local.txt"_s,
         .Size = 300000},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Hub->DownloaderList_AddPendingDownload(c.URL, false, 0));
        const std::optional<TDownloaderThreadInfo> info = WaitForEnd(c.URL);
        ASSERT_TRUE(info.has_value());
        ASSERT_EQ(info->Status, TFileDownloaderThreadListItem::FINISHED) << qPrintable(info->LastError);
        EXPECT_EQ(info->FileName, c.FileName);
        EXPECT_EQ(QFileInfo(info->FullPath).size(), c.Size);
        ASSERT_TRUE(QFile::remove(info->FullPath));
    }
}

TEST_F(FileDownloads, OnlyFinishedDownloadsThatAskedAreOfferedAndNeverPrograms) {
    struct TCase {
        const char* Name;
        QString URL;
        bool AutoExecute;
        bool Offered;
    };
    // The script is declared as text/plain like the others, yet it begins with "#!/bin/sh" once
    // its escapes are decoded. Going by the declared type alone would offer it for opening.
    const TCase cases[] = {
        {.Name = "text asked to be opened",
         .URL = u"data:text/plain,hello"_s,
         .AutoExecute = true,
         .Offered = true},
        {.Name = "text not asked", .URL = u"data:text/plain,quiet"_s, .AutoExecute = false, .Offered = false},
        {.Name = "shell script asked",
         .URL = u"data:text/plain,%23!/bin/sh%0Aecho%20hi"_s,
         .AutoExecute = true,
         .Offered = false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The fake window is shared by the suite and keeps its offers, so the number added by this
        // case is what counts.
        const qsizetype offersBefore = Core->OpenOffers().size();
        ASSERT_TRUE(Hub->DownloaderList_AddPendingDownload(c.URL, c.AutoExecute, 0));
        const std::optional<TDownloaderThreadInfo> info = WaitForEnd(c.URL);
        ASSERT_TRUE(info.has_value());
        ASSERT_EQ(info->Status, TFileDownloaderThreadListItem::FINISHED);
        // The hub's window hears of the end after the entry shows it.
        ASSERT_TRUE(Core->Flush());
        EXPECT_EQ(Core->OpenOffers().size() - offersBefore, c.Offered ? 1 : 0);
        if (c.Offered) {
            // The offer must name the file as it was finally saved.
            EXPECT_EQ(Core->OpenOffers().back(), info->FullPath);
        }
        ASSERT_TRUE(QFile::remove(info->FullPath));
    }
}

TEST_F(FileDownloads, ExternalDownloadManagerGetsTheAddressAsOneArgument) {
    QTemporaryDir programs;
    const QString program = programs.filePath(u"edm"_s);
    // An empty file is enough for the program to exist, as the starter records the call without
    // running it.
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(Hub->Settings().SetValue(u"UseEDM", true));
    // The address takes the place of %s. The quotes around it group one argument and are not
    // passed on, so the program gets two: --add and the address.
    ASSERT_TRUE(Hub->Settings().SetValue(u"EDMParameters", u"--add \"%s\""_s));
    struct TCase {
        const char* Name;
        QString Executable;
        QString URL;
        bool HandedOver;
    };
    // The address holds a blank, a semicolon, quotes and a command substitution. If it were split
    // at the blank, more than two arguments would be recorded.
    const TCase cases[] = {
        {.Name = "address with shell characters",
         .Executable = program,
         .URL = u"http://example.test/a b;rm -rf ~'$(x)'.zip"_s,
         .HandedOver = true},
        {.Name = "program missing",
         .Executable = programs.filePath(u"none"_s),
         .URL = u"data:,x"_s,
         .HandedOver = false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Started.clear();
        (void)Hub->Settings().SetValue(u"EDMExecutable", c.Executable);
        ASSERT_TRUE(Hub->DownloaderList_AddPendingDownload(c.URL, false, 0));
        // Checked straight after the call without a wait, so the program must be started before
        // DownloaderList_AddPendingDownload returns.
        ASSERT_EQ(Started.size(), c.HandedOver ? 1U : 0U);
        if (c.HandedOver) {
            EXPECT_EQ(Started.front().Program, program);
            ASSERT_EQ(Started.front().Arguments.size(), 2);
            EXPECT_EQ(Started.front().Arguments[0], u"--add"_s);
            EXPECT_TRUE(Started.front().Arguments[1].startsWith(u"http://example.test/"_s));
            EXPECT_EQ(Hub->FileDownloader_SearchItem(c.URL), -1) << "nothing is recorded";
        } else {
            // When the configured program does not exist, the download is not lost: the hub
            // fetches the address itself.
            const std::optional<TDownloaderThreadInfo> info = WaitForEnd(c.URL);
            ASSERT_TRUE(info.has_value()) << "recorded as usual";
            ASSERT_TRUE(QFile::remove(info->FullPath));
        }
    }
    (void)Hub->Settings().SetValue(u"UseEDM", false);
}

TEST_F(FileDownloads, ABackgroundBrowserRequestNobodyTakesIsFetchedByTheHub) {
    struct TCase {
        const char* Name;
        bool Taken;
        int32_t ItemType;
        bool Fetched;
    };
    // In both cases the request is for the background browser. The item type changes to OWN_WORKER
    // only when the browser does not take it.
    const TCase cases[] = {
        {.Name = "no browser",
         .Taken = false,
         .ItemType = TFileDownloaderThreadListItem::OWN_WORKER,
         .Fetched = true},
        {.Name = "browser takes it",
         .Taken = true,
         .ItemType = TFileDownloaderThreadListItem::BACKGROUND_BROWSER,
         .Fetched = false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Core->SetTakesDownloads(c.Taken);
        // The flag becomes part of the file name, which gives each case its own address.
        const QString url = URL(u"/file/browser-%1.bin?n=1024"_s.arg(c.Taken));
        ASSERT_TRUE(
            Hub->DownloaderList_AddPendingDownload(url, false, TDownloaderListItem::BACKGROUND_BROWSER));
        TDownloaderThreadInfo info;
        // A download left to the hub is awaited to its end. One taken by the browser never ends
        // here, since the fake window fetches nothing, so that wait stops as soon as the entry
        // exists.
        ASSERT_TRUE(SpinUntil(
            [&] {
                const int32_t index = Hub->FileDownloader_SearchItem(url);
                return index >= 0 && Hub->FileDownloader_GetItem(index, info) &&
                       (!c.Fetched || info.Status >= TFileDownloaderThreadListItem::FINISHED);
            },
            LimitMs));
        EXPECT_TRUE(Core->Downloads().contains(url)) << "the browser is asked first";
        EXPECT_EQ(info.ItemType, c.ItemType);
        EXPECT_EQ(info.Status, c.Fetched ? TFileDownloaderThreadListItem::FINISHED
                                         : TFileDownloaderThreadListItem::DOWNLOADING);
        // A file that does not exist has size 0, so this also shows that the hub wrote nothing for
        // a download the browser took.
        EXPECT_EQ(QFileInfo(info.FullPath).size(), c.Fetched ? 1024 : 0);
        // The entry taken by the browser would otherwise stay listed as running for the tests that
        // follow. Removal happens later on another thread, so the next line waits for it.
        ASSERT_TRUE(Hub->FileDownloader_RemoveSingleItem(Hub->FileDownloader_SearchItem(url)));
        ASSERT_TRUE(SpinUntil([&] { return Hub->FileDownloader_SearchItem(url) < 0; }, LimitMs));
        (void)QFile::remove(info.FullPath);
    }
    // The fake window is shared, so it goes back to accepting downloads.
    Core->SetTakesDownloads(true);
}

TEST_F(FileDownloads, TheUserIsAskedWhereToSaveWhenTheSettingsSaySo) {
    ASSERT_TRUE(Hub->Settings().SetValue(u"AskForDownloadDir", true));
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    QFile existing(elsewhere.filePath(u"taken.bin"_s));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();
    struct TCase {
        const char* Name;
        QString Answer;
        bool AutoExecute;
        bool Recorded;
        bool Asked;
        QString Lands;
    };
    // The last case expects asked-3.bin in the usual folder, because the counter starts at 0 and
    // this is the fourth case. Its answer is set but must not be used.
    const TCase cases[] = {
        {.Name = "another folder and name",
         .Answer = elsewhere.filePath(u"chosen.bin"_s),
         .Recorded = true,
         .Asked = true,
         .Lands = elsewhere.filePath(u"chosen.bin"_s)},
        {.Name = "an existing file is kept, the new one numbered",
         .Answer = elsewhere.filePath(u"taken.bin"_s),
         .Recorded = true,
         .Asked = true,
         .Lands = elsewhere.filePath(u"taken (1).bin"_s)},
        {.Name = "cancelled", .Answer = QString(), .Recorded = false, .Asked = true},
        {.Name = "to be opened when finished: never asked",
         .Answer = elsewhere.filePath(u"unused.bin"_s),
         .AutoExecute = true,
         .Recorded = true,
         .Asked = false,
         .Lands = Target.filePath(u"asked-%1.bin"_s.arg(3))},
    };
    int n = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString name = u"asked-%1.bin"_s.arg(n++);
        const QString url = URL(u"/file/%1?n=100"_s.arg(name));
        Core->SetDownloadPathAnswer(c.Answer);
        const qsizetype questions = Core->PathQuestions().size();
        // The return value tells whether the download was recorded, so it is false when the user
        // cancels the question.
        EXPECT_EQ(Hub->DownloaderList_AddPendingDownload(url, c.AutoExecute, 0), c.Recorded);
        ASSERT_EQ(Core->PathQuestions().size(), questions + (c.Asked ? 1 : 0));
        if (c.Asked) {
            // The fake window notes each question as the folder, a bar and the suggested name.
            EXPECT_EQ(Core->PathQuestions().last(), Target.path() + u'|' + name);
        }
        if (!c.Recorded) {
            // A cancelled question must leave no entry behind, and there is then no end to wait
            // for.
            EXPECT_EQ(Hub->FileDownloader_SearchItem(url), -1);
            continue;
        }
        const std::optional<TDownloaderThreadInfo> info = WaitForEnd(url);
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->Status, TFileDownloaderThreadListItem::FINISHED) << qPrintable(info->LastError);
        EXPECT_EQ(info->FullPath, c.Lands);
        // The size of 100 tells the downloaded file from the existing one, which holds 7 bytes.
        EXPECT_EQ(QFileInfo(c.Lands).size(), 100);
    }
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("keep me"));
    (void)Hub->Settings().SetValue(u"AskForDownloadDir", false);
}

TEST_F(FileDownloads, ASavedProtocolListIsFoundByScheme) {
    TProtocolList list;
    ASSERT_TRUE(list.AddItem(-1, SchemeNumber::Irc, u"/usr/bin/irc-client"_s));
    ASSERT_TRUE(Hub->SaveProtocolList(list));
    QString path;
    // The saved list reaches the look-up with a delay, so the search is repeated until it
    // succeeds.
    ASSERT_TRUE(SpinUntil([&] { return Hub->SearchProtocolScheme(SchemeNumber::Irc, path); }, LimitMs));
    EXPECT_EQ(path, u"/usr/bin/irc-client"_s);
    EXPECT_FALSE(Hub->SearchProtocolScheme(SchemeNumber::Mailto, path)) << "no program for that scheme";
}

TEST_F(FileDownloads, ContentTypeListStaysSortedForItsLookUps) {
    ASSERT_TRUE(Hub->CreateContentTypeAction(u"zzz/first"_s, 1));
    EXPECT_FALSE(Hub->CreateContentTypeAction(u"zzz/first"_s, 2)) << "a type is listed once";
    QString name;
    int32_t action = 0;
    int32_t index = -1;
    // The rows are read until the call returns false at the end of the list. The position of the
    // new entry depends on the built-in types, so it is searched for and not assumed.
    for (int32_t i = 0; Hub->GetContentTypeActionInfo(name, action, i); ++i) {
        if (name == u"zzz/first"_s)
            index = i;
    }
    ASSERT_GE(index, 0);
    EXPECT_FALSE(Hub->EditContentTypeAction(u"image/png"_s, 2, index)) << "another entry has that type";
    EXPECT_TRUE(Hub->EditContentTypeAction(u"zzz/first"_s, 2, index)) << "its own type is no clash";
    // Renamed to the front of the order: a look-up by halves must still find it, and every other.
    ASSERT_TRUE(Hub->EditContentTypeAction(u"aaa/renamed"_s, 3, index));
    struct TCase {
        const char16_t* Type;
        int32_t Action;
    };
    // After the rename zzz/first is no longer listed and gives 0, while the other types must still
    // be found around the moved entry.
    const TCase cases[] = {{u"aaa/renamed", 3},     {u"zzz/first", 0}, {u"image/png", 0}, {u"audio/mpeg", 3},
                           {u"application/zip", 1}, {u"text/html", 0}, {u"video/mp4", 3}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Type).toStdString());
        // The parameter after the semicolon is not part of the type and must be ignored by the
        // look-up.
        EXPECT_EQ(Hub->GetContentTypeAction(QString::fromUtf16(c.Type) + u"; charset=utf-8"_s), c.Action);
    }
    // Compares each row with the one before it, by the part ahead of the slash. Starting at 1
    // keeps i - 1 in range.
    for (int32_t i = 1; Hub->GetContentTypeActionInfo(name, action, i); ++i) {
        QString previous;
        int32_t ignored = 0;
        ASSERT_TRUE(Hub->GetContentTypeActionInfo(previous, ignored, i - 1));
        ASSERT_LE(previous.section(u'/', 0, 0).compare(name.section(u'/', 0, 0)), 0) << "row " << i;
    }
    ASSERT_TRUE(Hub->GetContentTypeActionInfo(name, action, 0));
    EXPECT_EQ(name, u"aaa/renamed"_s);
    // Row 0 was just shown to be aaa/renamed. Once deleted, its look-up falls back to 0, as for a
    // type that was never listed.
    EXPECT_TRUE(Hub->DeleteContentTypeAction(0));
    EXPECT_EQ(Hub->GetContentTypeAction(u"aaa/renamed"_s), 0);
}

TEST(DownloadNumbers, WorkCountsTravelPackedInTwoWords) {
    struct TCase {
        const char* Name;
        uint16_t ID;
        int64_t Count;
        plat::WPARAM WParam;
        plat::LPARAM LParam;
        int64_t Received;
    };
    // The upper half of WParam's 32 bits is the ID and its lower half holds bits 32 to 47 of the
    // count; LParam holds the low 32 bits. Five billion is 1 * 4294967296 + 705032704, hence the 1
    // beside the ID. A count above 48 bits is cut to the largest that fits, and a negative one
    // travels as 0.
    const TCase cases[] = {
        {.Name = "zero", .ID = 7, .Count = 0, .WParam = 7 << 16, .LParam = 0, .Received = 0},
        {.Name = "five billion",
         .ID = 1,
         .Count = 5000000000,
         .WParam = (1 << 16) | 1,
         .LParam = 705032704,
         .Received = 5000000000},
        {.Name = "low word all ones",
         .ID = 0xFFFF,
         .Count = 0xFFFFFFFF,
         .WParam = 0xFFFF0000,
         .LParam = 0xFFFFFFFF,
         .Received = 0xFFFFFFFF},
        {.Name = "largest",
         .ID = 2,
         .Count = MaxPackedWorkCount,
         .WParam = (2 << 16) | 0xFFFF,
         .LParam = 0xFFFFFFFF,
         .Received = MaxPackedWorkCount},
        {.Name = "too large",
         .ID = 3,
         .Count = MaxPackedWorkCount + 5,
         .WParam = (3 << 16) | 0xFFFF,
         .LParam = 0xFFFFFFFF,
         .Received = MaxPackedWorkCount},
        {.Name = "unknown", .ID = 4, .Count = -1, .WParam = 4 << 16, .LParam = 0, .Received = 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TPackedWorkCount packed = PackWorkCount(c.ID, c.Count);
        EXPECT_EQ(packed.WParam, c.WParam);
        EXPECT_EQ(packed.LParam, c.LParam);
        EXPECT_EQ(PackedWorkCountID(packed.WParam), c.ID);
        // Unpacking must not extend a sign: an LParam of 0xFFFFFFFF means 4294967295 and not -1.
        EXPECT_EQ(PackedWorkCount(packed.WParam, packed.LParam), c.Received);
    }
}

TEST(DownloadNumbers, NumbersNeverLandOnAListedDownload) {
    TDownloaderList list;
    std::optional<uint16_t> first = list.Add(u"http://a.test/1"_s, u"1"_s, u"/tmp"_s, true, 0);
    // Zero is a valid number, so the absence of one is shown by an empty optional and not by 0.
    ASSERT_EQ(first, std::optional<uint16_t>(0));
    // Every other number taken: the count wraps past 65535 without reaching the first again.
    for (uint32_t i = 1; i <= 0xFFFF; ++i)
        ASSERT_TRUE(list.NextID().has_value()) << i;
    for (uint32_t i = 1; i < 0xFFFF; ++i)
        ASSERT_TRUE(list.Add(u"http://a.test/n"_s, u"n"_s, u"/tmp"_s, false, 0).has_value()) << i;
    // One entry from the first call and 65534 from the loop make 65535, which leaves a single
    // number free for the next request.
    EXPECT_EQ(list.Count(), 0xFFFF);
    const std::optional<uint16_t> last = list.Add(u"http://a.test/last"_s, u"last"_s, u"/tmp"_s, false, 0);
    ASSERT_TRUE(last.has_value());
    EXPECT_FALSE(list.Add(u"http://a.test/full"_s, u"full"_s, u"/tmp"_s, false, 0).has_value())
        << "every number is held";
    // The first ends and keeps its number until its file has been offered; the others that ended
    // are dropped at the next request.
    list.SetEnded(*first, u"/tmp/1 (1)"_s, true);
    // This entry has ended with nothing to open, so its number can be given out again. The first
    // has ended too, but its path is still waiting to be taken.
    list.SetEnded(*last, QString(), false);
    EXPECT_EQ(list.ItemPath(*first), u"/tmp/1 (1)"_s);
    // Room is made inside Add itself: the list was full until this call dropped the ended entry.
    const std::optional<uint16_t> again = list.Add(u"http://a.test/again"_s, u"again"_s, u"/tmp"_s, false, 0);
    ASSERT_EQ(again, last) << "the freed number is the only one";
    // Taking the path also clears it, so the same file cannot be offered for opening twice.
    EXPECT_EQ(list.TakeOpenPath(*first), u"/tmp/1 (1)"_s);
    EXPECT_TRUE(list.TakeOpenPath(*first).isEmpty()) << "offered once";
}

} // namespace
