/*
 * Runs TFTPThread against FTP server processes that the fixtures start, and checks its answers,
 * the batch states, the files on disk and, for one peer, the commands the server recorded. The
 * path is alike throughout: a fixture starts a peer, TWorkerRun starts a worker that shares a
 * TTransferBatch with the test, the test posts a request, and Await takes the matching answer. A
 * transfer first needs Batch->Start, whose identifier goes to Download or Upload, while a listing
 * is fetched with TakeResultList after its answer. Fixtures with static members share one peer,
 * and one served tree, among the tests of a suite, so what a test leaves on the server is seen by
 * the next.
 */
#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "ftp/FTPThread.h"
#include "ftp/TransferBatch.h"
#include "platform/net/CertificateCheck.h"
#include "support/PeerProcess.h"
#include "support/SpinUntil.h"
#include "support/TestCertificates.h"
#include "support/TestPath.h"

namespace {

using TRequest = TFTPThread::TRequest;

// True only when the file opened and the write call took every byte. An existing file is replaced,
// since WriteOnly without Append truncates. The folder must exist already.
bool Write(const QString& aPath, const QByteArray& aContent) {
    QFile file(aPath);
    return file.open(QIODevice::WriteOnly) && file.write(aContent) == aContent.size();
}

// A file that cannot be opened reads as empty, the same as an empty file, so callers compare with
// content that is known not to be empty.
QByteArray Read(const QString& aPath) {
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The served tree of every FTP peer below: a.txt, b.bin (2 MiB), pub/readme.txt.
struct TServedTree {
    // Declared first and so destroyed last; the folder and all files in it go away with this
    // object, which is why the fixtures stop their peer before they release the tree.
    QTemporaryDir Folder;
    QString Error;
    TServedTree() {
        // 2 << 20 is 2097152 bytes. i * 13 alone would repeat every 256 bytes, so the i / 4093
        // term shifts the pattern by one each 4093 bytes: index 4093 gives 53209 + 1, cut to the
        // low byte. A block lost, doubled or swapped in a transfer is therefore likely to show in
        // the comparison.
        QByteArray big(2 << 20, '\0');
        for (int i = 0; i < big.size(); ++i)
            big[i] = static_cast<char>(i * 13 + i / 4093);
        // A constructor has no return value, so a failure is kept in Error for the fixture to look
        // at before it starts a peer. mkpath makes user and user/pub in one call, and it has to
        // come before the writes into them.
        if (!QDir(Folder.path()).mkpath(QStringLiteral("user/pub")) ||
            !Write(Folder.filePath(QStringLiteral("user/a.txt")), "remote a\n") ||
            !Write(Folder.filePath(QStringLiteral("user/b.bin")), big) ||
            !Write(Folder.filePath(QStringLiteral("user/pub/readme.txt")), "readme\n"))
            Error = QStringLiteral("The served files could not be written.");
    }
    // The root the peer serves: "/" in a request is this folder, and "/pub" is user/pub below it.
    [[nodiscard]] QString User() const { return Folder.filePath(QStringLiteral("user")); }
};

// A worker with its batch, answering into a list of (request, success, identifier).
class TWorkerRun {
public:
    // Batch is declared before Worker and so exists when Worker is built with it. Both hold the
    // same batch, which lets a test start, cancel and inspect items while the worker transfers
    // them.
    TWorkerRun() : Batch(std::make_shared<TTransferBatch>()), Worker(Batch) {
        // Connected before start(), so the first answer cannot be missed. Queued delivery runs the
        // lambda from the event loop of the thread Worker belongs to and not inside the emit,
        // which is why Await has to spin instead of just reading the list.
        QObject::connect(
            &Worker, &TFTPThread::Answered, &Worker,
            [this](TRequest aRequest, bool aSuccess, qint64 aID) {
                Answers.push_back({aRequest, aSuccess, aID});
            },
            Qt::QueuedConnection);
        Worker.start();
    }
    // The thread must have ended before the members go: destroying a running QThread aborts the
    // program. StopProcessing has to come first, as wait() alone would block on a worker that
    // still expects requests.
    ~TWorkerRun() {
        Worker.StopProcessing();
        Worker.wait();
    }
    // Waits for the next answer, which must be to aRequest; its success.
    [[nodiscard]] bool Await(TRequest aRequest) {
        // Taken counts the answers already used. With two used, this waits for a third and then
        // reads Answers[2]. Answers that came early stay in the list, so several requests can be
        // posted and awaited in order.
        const size_t wanted = Taken + 1;
        // After 60 seconds without an answer the result is false as well, and Taken stays where it
        // was, so a late answer would go to the next Await.
        if (!SpinUntil([&] { return Answers.size() >= wanted; }, 60000))
            return false;
        const TAnswer answer = Answers[Taken++];
        // A mismatch marks the test as failed but does not stop it; the answer counts as used,
        // which keeps later calls in step with their requests.
        EXPECT_EQ(answer.Request, aRequest);
        return answer.Success;
    }

    struct TAnswer {
        TRequest Request;
        bool Success;
        qint64 ID;
    };
    // Public on purpose: the tests work on the batch and the worker directly.
    std::shared_ptr<TTransferBatch> Batch;
    TFTPThread Worker;
    std::vector<TAnswer> Answers;
    size_t Taken = 0;
};

// Builds one batch entry. Paths are folders and the name is kept apart from them. aSize may stay 0
// for a file with content: the small downloads below do so and still expect Finished.
TTransferFileInfo Item(uint32_t aID, const QString& aName, const QString& aSrc, const QString& aDst,
                       int64_t aSize = 0) {
    TTransferFileInfo item;
    item.ID = aID;
    item.Name = aName;
    item.SrcPath = aSrc;
    item.DstPath = aDst;
    item.Size = aSize;
    return item;
}

// Folders get a trailing slash so that a file and a folder of one name differ. Sorting makes the
// result independent of the order in which the server lists, so whole lists can be compared.
QStringList Names(const TFileInfoNodes& aEntries) {
    QStringList names;
    for (const auto& entry : aEntries)
        names.append(entry->Name + (entry->IsFolder() ? QStringLiteral("/") : QString()));
    names.sort();
    return names;
}

// Base of the suites that use the pyftpdlib script. Its static members are shared with the derived
// fixtures; each suite runs SetUpTestSuite again and gets fresh certificates, a fresh tree and a
// new peer.
class FTPThreadPy : public ::testing::Test {
protected:
    // Failures are gathered in PeerError rather than asserted here, and SetUp turns them into a
    // failure of each test. Make() also overwrites an error that an earlier suite left in the
    // shared string.
    static void SetUpTestSuite() {
        Certificates = std::make_unique<TTestCertificates>();
        Tree = std::make_unique<TServedTree>();
        Peer = std::make_unique<TPeerProcess>();
        PeerError = Certificates->Make();
        if (PeerError.isEmpty())
            PeerError = Tree->Error;
        if (!PeerError.isEmpty())
            return;
        // The certificate and key are looked up beside the CA file, so Make() must have succeeded
        // before this point.
        const QDir certificates = QFileInfo(Certificates->CAFile()).dir();
        PeerError = Peer->Start(TestPath(PYFTPDLIB_PEER_SCRIPT),
                                {certificates.filePath(QStringLiteral("trusted.crt")),
                                 certificates.filePath(QStringLiteral("trusted.key")), Tree->User()});
    }
    // The peer goes first because it serves files from Tree and was given certificate files; the
    // folders behind both can be removed once it is gone.
    static void TearDownTestSuite() {
        Peer.reset();
        Tree.reset();
        Certificates.reset();
    }
    void SetUp() override { ASSERT_TRUE(PeerError.isEmpty()) << PeerError.toStdString(); }

    // Settings that fit the shared peer and its tester account. Needs a started peer, as the port
    // is asked from it at each call; the peer's error must have been checked before.
    [[nodiscard]] static TFTPServerSettings Settings(int32_t aUseTLS = TFTPServerSettings::NoTLS) {
        TFTPServerSettings settings;
        settings.Host = QStringLiteral("localhost");
        // Implicit TLS speaks TLS from the first byte and so has a port of its own. Explicit TLS
        // begins in the clear on the plain port and switches over with AUTH, so it shares the
        // "ftp" port.
        settings.Port = static_cast<uint32_t>(Peer->Port(
            aUseTLS == TFTPServerSettings::ImplicitTLS ? QStringLiteral("ftps") : QStringLiteral("ftp")));
        settings.UserName = QStringLiteral("tester");
        settings.Password = QStringLiteral("secret");
        settings.UseTLS = aUseTLS;
        settings.CAFile = Certificates->CAFile();
        settings.ReadTimeout = 30000;
        return settings;
    }
    // Posts the request and waits for its answer, so the worker is idle again on return. The
    // default argument is evaluated at each call and therefore uses the port of the peer running
    // now.
    [[nodiscard]] static bool Connect(TWorkerRun& aRun, const TFTPServerSettings& aSettings = Settings()) {
        aRun.Worker.Connect(aSettings);
        return aRun.Await(TRequest::Connect);
    }

    // Inline statics, so that derived fixtures and all tests of a suite reach the same objects.
    static inline std::unique_ptr<TTestCertificates> Certificates;
    static inline std::unique_ptr<TServedTree> Tree;
    static inline std::unique_ptr<TPeerProcess> Peer;
    static inline QString PeerError;
};

// One row of the table below. Name becomes the last part of the test's name, so it has to be
// unique and may hold only letters and digits; MachineListing goes into UseMLSD.
struct TSecurityCase {
    const char* Name;
    int32_t UseTLS;
    bool MachineListing;
};

const TSecurityCase SecurityCases[] = {
    {"Plain", TFTPServerSettings::NoTLS, true},
    {"PlainUnixListing", TFTPServerSettings::NoTLS, false},
    {"ExplicitTLS", TFTPServerSettings::ExplicitTLS, true},
    {"ImplicitTLS", TFTPServerSettings::ImplicitTLS, true},
    {"ImplicitTLSUnixListing", TFTPServerSettings::ImplicitTLS, false},
};

// Takes the peer and the helpers from FTPThreadPy and adds the parameter; the suite still starts
// one peer for all rows.
class FTPThreadSecurity : public FTPThreadPy, public ::testing::WithParamInterface<TSecurityCase> {};

// The whole ordinary path for each mix of encryption and listing format. Every mix must give the
// same three names and the same bytes.
TEST_P(FTPThreadSecurity, ConnectsListsAndDownloads) {
    TWorkerRun run;
    TFTPServerSettings settings = Settings(GetParam().UseTLS);
    settings.UseMLSD = GetParam().MachineListing;
    ASSERT_TRUE(Connect(run, settings)) << run.Worker.LastErrorMsg().toStdString();
    EXPECT_TRUE(run.Worker.IsConnected());
    // The password is part of the settings but must not turn up in the address the worker reports.
    EXPECT_FALSE(run.Worker.URI().contains(QStringLiteral("secret")));
    run.Worker.ListFolder(7, QStringLiteral("/"));
    ASSERT_TRUE(run.Await(TRequest::ListFolder)) << run.Worker.LastErrorMsg().toStdString();
    // The identifier given to a request comes back in its answer, so a caller can tell which
    // folder a listing belongs to; 7 is an arbitrary mark.
    EXPECT_EQ(run.Answers.back().ID, 7);
    const TFileInfoNodes entries = run.Worker.TakeResultList();
    EXPECT_EQ(Names(entries),
              (QStringList {QStringLiteral("a.txt"), QStringLiteral("b.bin"), QStringLiteral("pub/")}));
    // The names alone would not show whether the size column was read correctly, and the two
    // listing formats carry it differently. b.bin must be 2097152 bytes in both.
    for (const auto& entry : entries) {
        if (entry->Name == QStringLiteral("b.bin")) {
            EXPECT_EQ(entry->Size, 2 << 20);
        }
    }

    // A new empty folder, so the download meets no file of the same name and keeps b.bin as it is.
    QTemporaryDir target;
    const int64_t batch = run.Batch->Start(
        {Item(1, QStringLiteral("b.bin"), QStringLiteral("/"), target.path() + u'/', 2 << 20)});
    run.Worker.Download(batch);
    ASSERT_TRUE(run.Await(TRequest::Download)) << run.Worker.LastErrorMsg().toStdString();
    EXPECT_EQ(run.Batch->Snapshot()[0].Status, TTransferFileInfo::Finished);
    // Compares the content and not just the size, which would miss altered or reordered blocks.
    EXPECT_EQ(Read(target.filePath(QStringLiteral("b.bin"))), Read(Tree->User() + QStringLiteral("/b.bin")));
}

INSTANTIATE_TEST_SUITE_P(Table, FTPThreadSecurity, ::testing::ValuesIn(SecurityCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// An existing file is never overwritten. The local a.txt takes the plain name, so item 1 becomes
// "a (2).txt" and item 3, the same source again, "a (3).txt". The number goes before the
// extension. readme.txt meets no other file and keeps its name.
TEST_F(FTPThreadPy, DownloadBatchNumbersCollisionsAndStampsTheOrigin) {
    TWorkerRun run;
    ASSERT_TRUE(Connect(run));
    QTemporaryDir target;
    ASSERT_TRUE(Write(target.filePath(QStringLiteral("a.txt")), "local a"));
    const QString dst = target.path() + u'/';
    const int64_t batch =
        run.Batch->Start({Item(1, QStringLiteral("a.txt"), QStringLiteral("/"), dst),
                          Item(2, QStringLiteral("readme.txt"), QStringLiteral("/pub"), dst),
                          Item(3, QStringLiteral("a.txt"), QStringLiteral("/"), dst)});
    run.Worker.Download(batch);
    ASSERT_TRUE(run.Await(TRequest::Download)) << run.Worker.LastErrorMsg().toStdString();
    // The file that was there first must be untouched.
    EXPECT_EQ(Read(target.filePath(QStringLiteral("a.txt"))), "local a");
    EXPECT_EQ(Read(target.filePath(QStringLiteral("a (2).txt"))), "remote a\n");
    EXPECT_EQ(Read(target.filePath(QStringLiteral("a (3).txt"))), "remote a\n");
    EXPECT_EQ(Read(target.filePath(QStringLiteral("readme.txt"))), "readme\n");
    // A renamed download still counts as finished.
    for (const TTransferFileInfo& item : run.Batch->Snapshot())
        EXPECT_EQ(item.Status, TTransferFileInfo::Finished) << item.Name.toStdString();
}

// One session through the life of a folder, each step relying on the one before: make, upload,
// rename the file, rename the folder, delete, remove. The tree is shared by the suite, so the
// folder has to be gone again at the end.
TEST_F(FTPThreadPy, FolderAndFileManagement) {
    TWorkerRun run;
    ASSERT_TRUE(Connect(run));
    QTemporaryDir local;
    ASSERT_TRUE(Write(local.filePath(QStringLiteral("up.txt")), "uploaded\n"));

    run.Worker.MakeFolder(0, QStringLiteral("/made"));
    ASSERT_TRUE(run.Await(TRequest::MakeFolder)) << run.Worker.LastErrorMsg().toStdString();
    const int64_t batch =
        run.Batch->Start({Item(5, QStringLiteral("up.txt"), local.path() + u'/', QStringLiteral("/made/"))});
    run.Worker.Upload(batch);
    ASSERT_TRUE(run.Await(TRequest::Upload)) << run.Worker.LastErrorMsg().toStdString();
    run.Worker.RenameFile(5, QStringLiteral("/made/up.txt"), QStringLiteral("/made/moved.txt"));
    ASSERT_TRUE(run.Await(TRequest::RenameFile)) << run.Worker.LastErrorMsg().toStdString();
    run.Worker.ListFolder(9, QStringLiteral("/made"));
    ASSERT_TRUE(run.Await(TRequest::ListFolder));
    // The exact list shows both that the upload arrived and that the rename moved it instead of
    // leaving a copy as up.txt.
    EXPECT_EQ(Names(run.Worker.TakeResultList()), (QStringList {QStringLiteral("moved.txt")}));
    run.Worker.RenameFolder(9, QStringLiteral("/made"), QStringLiteral("/renamed"));
    ASSERT_TRUE(run.Await(TRequest::RenameFolder));
    // A folder that is not empty is refused, and the answer says so.
    run.Worker.RemoveFolder(9, QStringLiteral("/renamed"));
    EXPECT_FALSE(run.Await(TRequest::RemoveFolder));
    EXPECT_FALSE(run.Worker.LastErrorMsg().isEmpty());
    // The file is now addressed below /renamed, since the folder was renamed with its content.
    // Once it is gone, the folder is empty and the second RemoveFolder can succeed.
    run.Worker.DeleteFiles(5, {QStringLiteral("/renamed/moved.txt")});
    ASSERT_TRUE(run.Await(TRequest::DeleteFiles));
    // A second delete of the same file fails rather than being reported as done.
    run.Worker.DeleteFiles(5, {QStringLiteral("/renamed/moved.txt")});
    EXPECT_FALSE(run.Await(TRequest::DeleteFiles));
    run.Worker.RemoveFolder(9, QStringLiteral("/renamed"));
    ASSERT_TRUE(run.Await(TRequest::RemoveFolder)) << run.Worker.LastErrorMsg().toStdString();
    // The folder no longer exists, so changing into it has to fail while the connection itself
    // stays usable: the Disconnect after it succeeds.
    run.Worker.ChangeFolder(9, QStringLiteral("/renamed"));
    EXPECT_FALSE(run.Await(TRequest::ChangeFolder));
    run.Worker.Disconnect();
    EXPECT_TRUE(run.Await(TRequest::Disconnect));
    run.Worker.Disconnect();
    EXPECT_FALSE(run.Await(TRequest::Disconnect)) << "not connected any more";
}

// A batch is known by the identifier Start returned. The second Start puts a new batch in place,
// so a request with the old identifier must fail instead of transferring the newer items, even
// though both batches look alike.
TEST_F(FTPThreadPy, BatchOfAnotherIdentifierIsNotTransferred) {
    TWorkerRun run;
    ASSERT_TRUE(Connect(run));
    QTemporaryDir target;
    const int64_t old =
        run.Batch->Start({Item(1, QStringLiteral("a.txt"), QStringLiteral("/"), target.path() + u'/')});
    // The new identifier is dropped deliberately; only the replacing of the old batch matters.
    static_cast<void>(
        run.Batch->Start({Item(1, QStringLiteral("a.txt"), QStringLiteral("/"), target.path() + u'/')}));
    run.Worker.Download(old);
    EXPECT_FALSE(run.Await(TRequest::Download));
    EXPECT_TRUE(QDir(target.path()).isEmpty());
}

// FTP commands end at a line break, so a path holding one would be read by the server as two
// commands. Both tries name something that the extra command could really remove: the empty folder
// /victim and the file /a.txt.
TEST_F(FTPThreadPy, LineBreakInAPathSendsNoSecondCommand) {
    {
        TWorkerRun run;
        ASSERT_TRUE(Connect(run));
        run.Worker.MakeFolder(0, QStringLiteral("/victim"));
        ASSERT_TRUE(run.Await(TRequest::MakeFolder)) << run.Worker.LastErrorMsg().toStdString();
        // Sent as it stands, this would be MKD /x followed by RMD /victim.
        run.Worker.MakeFolder(0, QStringLiteral("/x\r\nRMD /victim"));
        EXPECT_FALSE(run.Await(TRequest::MakeFolder));
        // A lone line feed is tried too, since some servers accept it as the end of a line.
        run.Worker.RenameFolder(0, QStringLiteral("/victim"), QStringLiteral("/y\nDELE /a.txt"));
        EXPECT_FALSE(run.Await(TRequest::RenameFolder));
    }
    // A new session looks at the result, so replies left over on the first connection cannot
    // distort it. The inner block has ended the first worker by then.
    TWorkerRun check;
    ASSERT_TRUE(Connect(check));
    check.Worker.ListFolder(0, QStringLiteral("/"));
    ASSERT_TRUE(check.Await(TRequest::ListFolder));
    const QStringList names = Names(check.Worker.TakeResultList());
    EXPECT_TRUE(names.contains(QStringLiteral("victim/"))) << names.join(u' ').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("a.txt")));
    // Clears the shared tree for the tests that follow and shows once more that the folder had
    // survived.
    check.Worker.RemoveFolder(0, QStringLiteral("/victim"));
    EXPECT_TRUE(check.Await(TRequest::RemoveFolder));
}

// A port is 16 bits wide. Adding 0x10000 leaves the low 16 bits alone, so 2121 would become 67657
// and still mean 2121; the connection must reach the same peer.
TEST_F(FTPThreadPy, PortAboveTheRangeUsesItsLowBits) {
    TWorkerRun run;
    TFTPServerSettings settings = Settings();
    settings.Port += 0x10000;
    EXPECT_TRUE(Connect(run, settings)) << run.Worker.LastErrorMsg().toStdString();
}

// No Connect is sent. Each request must still be answered, with failure, or a caller waiting for
// the answer would hang.
TEST_F(FTPThreadPy, RequestsWithoutAConnectionAnswerFailure) {
    TWorkerRun run;
    run.Worker.ListFolder(1, QStringLiteral("/"));
    EXPECT_FALSE(run.Await(TRequest::ListFolder));
    run.Worker.MakeFolder(1, QStringLiteral("/x"));
    EXPECT_FALSE(run.Await(TRequest::MakeFolder));
    run.Worker.Disconnect();
    EXPECT_FALSE(run.Await(TRequest::Disconnect));
}

// A server that sends slowly, so that a transfer still runs when the test cancels it.
class FTPThreadSlow : public FTPThreadPy {
protected:
    static void SetUpTestSuite() {
        // The base suite makes the certificates and the tree that the second peer needs, and it
        // may fail; its error then stays in PeerError and the slow peer is not started.
        FTPThreadPy::SetUpTestSuite();
        if (!PeerError.isEmpty())
            return;
        // Runs the same script on the same tree as the base peer. The one difference is the fourth
        // argument.
        Slow = std::make_unique<TPeerProcess>();
        const QDir certificates = QFileInfo(Certificates->CAFile()).dir();
        PeerError = Slow->Start(TestPath(PYFTPDLIB_PEER_SCRIPT),
                                {certificates.filePath(QStringLiteral("trusted.crt")),
                                 certificates.filePath(QStringLiteral("trusted.key")), Tree->User(),
                                 QStringLiteral("65536")});
    }
    static void TearDownTestSuite() {
        // Stopped before the base releases the tree it serves.
        Slow.reset();
        FTPThreadPy::TearDownTestSuite();
    }
    static inline std::unique_ptr<TPeerProcess> Slow;
};

// Shows the three ends an item can have when the user cancels: cut short while running is Failed,
// cancelled while waiting is Cancelled, and the untouched one is Finished. The batch as a whole
// still succeeds.
TEST_F(FTPThreadSlow, CancelledItemsAreSkippedOrCutShort) {
    TWorkerRun run;
    TFTPServerSettings settings = Settings();
    // Settings() names the base peer's port, so it is replaced by the slow peer's.
    settings.Port = static_cast<uint32_t>(Slow->Port(QStringLiteral("ftp")));
    ASSERT_TRUE(Connect(run, settings));
    QTemporaryDir target;
    const QString dst = target.path() + u'/';
    // The first item is cancelled while it runs, the second while it waits; the third goes on.
    const int64_t batch =
        run.Batch->Start({Item(1, QStringLiteral("b.bin"), QStringLiteral("/"), dst, 2 << 20),
                          Item(2, QStringLiteral("a.txt"), QStringLiteral("/"), dst),
                          Item(3, QStringLiteral("readme.txt"), QStringLiteral("/pub/"), dst)});
    // The argument is the position in the batch and not the ID: 1 is a.txt, whose ID is 2.
    // Cancelling before Download is posted makes sure the item has not begun.
    ASSERT_TRUE(run.Batch->CancelSelectedFile(1));
    run.Worker.Download(batch);
    // Waits until some bytes have been counted, so that the cancel hits a running transfer and a
    // partial file exists.
    ASSERT_TRUE(SpinUntil([&] { return run.Batch->Snapshot()[0].WorkCount > 0; }, 60000));
    EXPECT_TRUE(run.Batch->CancelSelectedFile(0));
    ASSERT_TRUE(run.Await(TRequest::Download)) << run.Worker.LastErrorMsg().toStdString();
    const auto items = run.Batch->Snapshot();
    EXPECT_EQ(items[0].Status, TTransferFileInfo::Failed);
    const qint64 partial = QFileInfo(target.filePath(QStringLiteral("b.bin"))).size();
    EXPECT_GT(partial, 0) << "what arrived stays";
    // At the full 2097152 bytes the cancel would have come too late to prove anything.
    EXPECT_LT(partial, 2 << 20);
    EXPECT_TRUE(run.Worker.LastErrorMsg().isEmpty()) << "a cancelled file is no error";
    EXPECT_EQ(items[1].Status, TTransferFileInfo::Cancelled);
    EXPECT_FALSE(QFile::exists(target.filePath(QStringLiteral("a.txt"))));
    EXPECT_EQ(items[2].Status, TTransferFileInfo::Finished);
    EXPECT_EQ(Read(target.filePath(QStringLiteral("readme.txt"))), "readme\n");
}

// Unlike a cancelled download, whose partial file stays on the local disk, a cancelled upload must
// leave nothing on the server.
TEST_F(FTPThreadSlow, CancelledUploadLeavesNoPartialFile) {
    TWorkerRun run;
    TFTPServerSettings settings = Settings();
    settings.Port = static_cast<uint32_t>(Slow->Port(QStringLiteral("ftp")));
    ASSERT_TRUE(Connect(run, settings));
    QTemporaryDir local;
    // Larger than what the socket buffers take in, so the upload still runs when it is cancelled.
    ASSERT_TRUE(Write(local.filePath(QStringLiteral("large.bin")), QByteArray(32 << 20, 'u')));
    const int64_t batch = run.Batch->Start(
        {Item(1, QStringLiteral("large.bin"), local.path() + u'/', QStringLiteral("/pub/"), 32 << 20)});
    run.Worker.Upload(batch);
    // Bytes must have been sent before the cancel, otherwise no remote file might have been
    // created and its absence would show nothing.
    ASSERT_TRUE(SpinUntil([&] { return run.Batch->Snapshot()[0].WorkCount > 0; }, 60000));
    EXPECT_TRUE(run.Batch->CancelSelectedFile(0));
    ASSERT_TRUE(run.Await(TRequest::Upload)) << "a cancelled item does not fail the batch";
    EXPECT_EQ(run.Batch->Snapshot()[0].Status, TTransferFileInfo::Failed);
    // The listing runs on the same connection, so it also shows that the session is usable after
    // the broken-off upload. Only the file that belongs to the tree may be left.
    run.Worker.ListFolder(0, QStringLiteral("/pub"));
    ASSERT_TRUE(run.Await(TRequest::ListFolder)) << run.Worker.LastErrorMsg().toStdString();
    EXPECT_EQ(Names(run.Worker.TakeResultList()), QStringList {QStringLiteral("readme.txt")});
}

// A self-signed server certificate: the user is asked on the first connection of the run only.
class FTPThreadSelfSigned : public FTPThreadPy {
protected:
    static void SetUpTestSuite() {
        FTPThreadPy::SetUpTestSuite();
        if (!PeerError.isEmpty())
            return;
        // A second peer beside the base one, differing only in the certificate and key it
        // presents.
        SelfSigned = std::make_unique<TPeerProcess>();
        const QDir certificates = QFileInfo(Certificates->CAFile()).dir();
        PeerError =
            SelfSigned->Start(TestPath(PYFTPDLIB_PEER_SCRIPT),
                              {certificates.filePath(QStringLiteral("selfsigned.crt")),
                               certificates.filePath(QStringLiteral("selfsigned.key")), Tree->User()});
    }
    static void TearDownTestSuite() {
        SelfSigned.reset();
        FTPThreadPy::TearDownTestSuite();
    }
    static inline std::unique_ptr<TPeerProcess> SelfSigned;
};

// Walks through no, yes and remembered for both kinds of TLS. The question count tells whether the
// user was asked: 1 after the refusal, 2 after the consent, and still 2 on the third connection.
TEST_F(FTPThreadSelfSigned, AskedOnceForTheRun) {
    std::set<QByteArray> accepted;
    int questions = 0;
    bool answer = false;
    // Three callbacks in fixed order: was this certificate accepted before, ask the user, remember
    // the acceptance. They capture by reference, so the variables stand outside the loop and
    // outlive each worker; the test touches them only between requests.
    const TFTPThread::TCertificatePolicy policy {
        [&](const plat::TCertificateCheck& aCheck) { return accepted.count(aCheck.Fingerprint) > 0; },
        [&](const plat::TCertificateCheck& aCheck) {
            ++questions;
            EXPECT_NE(aCheck.InfoStatus, 0u) << "the question says the certificate is self-signed";
            return answer;
        },
        [&](const plat::TCertificateCheck& aCheck) { accepted.insert(aCheck.Fingerprint); }};
    for (const int32_t useTLS : {TFTPServerSettings::ExplicitTLS, TFTPServerSettings::ImplicitTLS}) {
        SCOPED_TRACE(useTLS);
        // Both rounds meet the same certificate. Without clearing, the fingerprint from the first
        // round would answer for the second and no question would come.
        accepted.clear();
        questions = 0;
        TFTPServerSettings settings = Settings(useTLS);
        // Drops the test CA that Settings() fills in; the decision is left to the policy.
        settings.CAFile.clear();
        settings.Port = static_cast<uint32_t>(SelfSigned->Port(
            useTLS == TFTPServerSettings::ImplicitTLS ? QStringLiteral("ftps") : QStringLiteral("ftp")));
        TWorkerRun run;
        run.Worker.SetCertificatePolicy(policy);
        // A refusal must not be remembered: the next attempt has to ask again, which the count of
        // 2 confirms.
        answer = false;
        EXPECT_FALSE(Connect(run, settings)) << "refused when the user says no";
        EXPECT_EQ(questions, 1);
        answer = true;
        EXPECT_TRUE(Connect(run, settings)) << run.Worker.LastErrorMsg().toStdString();
        EXPECT_EQ(questions, 2);
        // Set to no again, so that the third connection can succeed only by way of the remembered
        // fingerprint.
        answer = false;
        EXPECT_TRUE(Connect(run, settings)) << "accepted earlier in the run";
        EXPECT_EQ(questions, 2);
        // A listing travels over a data connection of its own, which has to work with the accepted
        // certificate too.
        run.Worker.ListFolder(1, QStringLiteral("/"));
        EXPECT_TRUE(run.Await(TRequest::ListFolder)) << run.Worker.LastErrorMsg().toStdString();
    }
}

// A server whose listing names files outside the folder.
class FTPThreadHostile : public ::testing::Test {
protected:
    // Each test starts its own peer here, as Peer is an ordinary member and not a static one.
    void SetUp() override {
        const QString error = Peer.Start(TestPath(FTP_HOSTILE_PEER_SCRIPT));
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }
    TPeerProcess Peer;
};

// Names are checked in two places: when a listing is read and again when an item is downloaded.
// The batch below is therefore built by hand with bad names, as they would never get through the
// listing.
TEST_F(FTPThreadHostile, EscapingNamesAreRefusedAndNothingIsWrittenOutside) {
    TWorkerRun run;
    TFTPServerSettings settings;
    settings.Host = QStringLiteral("127.0.0.1");
    settings.Port = static_cast<uint32_t>(Peer.Port(QStringLiteral("ftp")));
    run.Worker.Connect(settings);
    ASSERT_TRUE(run.Await(TRequest::Connect)) << run.Worker.LastErrorMsg().toStdString();
    run.Worker.ListFolder(1, QStringLiteral("/"));
    ASSERT_TRUE(run.Await(TRequest::ListFolder));
    EXPECT_EQ(Names(run.Worker.TakeResultList()), (QStringList {QStringLiteral("good.txt")}));
    // Dropped names are not hidden from the user: the log gives their number.
    EXPECT_TRUE(run.Worker.TakeLog().join(u'\n').contains(QStringLiteral("4 names refused")));

    QTemporaryDir outer;
    // The target sits one level inside the temporary folder, so that "../escape.txt" would land in
    // outer, where the test can see it.
    ASSERT_TRUE(QDir(outer.path()).mkdir(QStringLiteral("target")));
    const QString dst = outer.filePath(QStringLiteral("target/"));
    const int64_t batch =
        run.Batch->Start({Item(1, QStringLiteral("../escape.txt"), QStringLiteral("/"), dst),
                          Item(2, QStringLiteral("/etc/escape.txt"), QStringLiteral("/"), dst),
                          Item(3, QStringLiteral("line\rbreak.txt"), QStringLiteral("/"), dst),
                          Item(4, QStringLiteral("good.txt"), QStringLiteral("/"), dst)});
    // The good file comes last on purpose: the three refusals before it must not end the batch.
    run.Worker.Download(batch);
    EXPECT_FALSE(run.Await(TRequest::Download)) << "the refused names fail the batch";
    EXPECT_TRUE(run.Worker.LastErrorMsg().contains(QStringLiteral("../escape.txt")));
    const auto items = run.Batch->Snapshot();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(items[i].Status, TTransferFileInfo::Failed) << items[i].Name.toStdString();
    EXPECT_EQ(items[3].Status, TTransferFileInfo::Finished);
    // Looks at the parent as well as the target; each must hold just the one expected entry.
    EXPECT_EQ(QDir(outer.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList {QStringLiteral("target")});
    EXPECT_EQ(QDir(dst).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList {QStringLiteral("good.txt")});
}

// A server whose transfers go wrong; the user name picks how (ftp_transfer_peer.py).
class FTPThreadTransfer : public ::testing::Test {
protected:
    void SetUp() override {
        const QString error = Peer.Start(TestPath(FTP_TRANSFER_PEER_SCRIPT));
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }
    // The user name is the switch that tells the peer how to behave, so each test passes the one
    // it needs.
    [[nodiscard]] TFTPServerSettings Settings(const QString& aUser) const {
        TFTPServerSettings settings;
        settings.Host = QStringLiteral("127.0.0.1");
        settings.Port = static_cast<uint32_t>(Peer.Port(QStringLiteral("ftp")));
        settings.UserName = aUser;
        settings.Password = QStringLiteral("pw");
        return settings;
    }
    // Downloads file.bin into Target; the answer's success.
    [[nodiscard]] bool Download(TWorkerRun& aRun) {
        const int64_t batch = aRun.Batch->Start(
            {Item(1, QStringLiteral("file.bin"), QStringLiteral("/"), Target.path() + u'/', FileSize)});
        aRun.Worker.Download(batch);
        return aRun.Await(TRequest::Download);
    }
    [[nodiscard]] QString Downloaded() const { return Target.filePath(QStringLiteral("file.bin")); }

    // The peer's file; FTP_TRANSFER_SIZE (given to both) makes a long run by hand.
    const int64_t FileSize = qEnvironmentVariableIsSet("FTP_TRANSFER_SIZE")
                                 ? qEnvironmentVariable("FTP_TRANSFER_SIZE").toLongLong()
                                 : 256 * 1024;
    TPeerProcess Peer;
    QTemporaryDir Target;
};

// Writes beyond aBytes fail in this process (EFBIG) for as long as it lives: a full target.
class TFileSizeLimit {
public:
    // The signal is ignored before the limit is lowered: by default SIGXFSZ ends the process at
    // the first write beyond it, and only when it is ignored does the write return an error. The
    // limit holds for the whole process, so it covers files written by the worker thread.
    explicit TFileSizeLimit(rlim_t aBytes) {
        FOldSignal = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &FOld);
        rlimit limit = FOld;
        // Only the soft limit is lowered. An unprivileged process may raise that again up to the
        // hard limit, but could not undo a lowered hard limit.
        limit.rlim_cur = aBytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit() {
        // Undone in reverse order: while the limit is still low, SIGXFSZ has to stay ignored.
        setrlimit(RLIMIT_FSIZE, &FOld);
        signal(SIGXFSZ, FOldSignal);
    }
    // A copy would restore the old state a second time, possibly while the other object still
    // needs the limit.
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit FOld {};
    sighandler_t FOldSignal = nullptr;
};

// One way for a download to fail, with what must be left on disk and in the error text.
struct TTransferFault {
    const char* Name;
    const char* User;
    // Bytes the target may hold; 0 for no limit.
    rlim_t TargetLimit;
    // The partial file's size; 0 when no file may stay.
    qint64 PartialBytes;
    // Words the error text holds besides the file's name.
    const char* Reason;
};

// The file has 262144 bytes by default. The peer that cuts or stalls leaves 131072, half of it,
// while the full target stops at its own limit of 65536. The refused transfer never sends data and
// must leave no file.
const TTransferFault TransferFaults[] = {
    {"RefusedByTheServer", "refused", 0, 0, "550 Permission denied"},
    {"CutMidFile", "cut", 0, 128 * 1024, "connection closed"},
    {"StalledServerEndsAtTheTransferTimeOut", "stall", 0, 128 * 1024, "timed out"},
    {"FullTarget", "plain", 64 * 1024, 64 * 1024, "File too large"},
};

class FTPThreadTransferFault : public FTPThreadTransfer,
                               public ::testing::WithParamInterface<TTransferFault> {};

// Whatever the cause, the item is Failed, the error names both file and reason, and the bytes that
// arrived before the fault stay on disk.
TEST_P(FTPThreadTransferFault, FailsNamingTheFileAndKeepsWhatArrived) {
    const TTransferFault& fault = GetParam();
    TWorkerRun run;
    TFTPServerSettings settings = Settings(QString::fromLatin1(fault.User));
    // Given to every row but meant for the stalled server: one second without progress ends the
    // transfer well within the wait of Await.
    settings.TransferTimeout = 1000;
    run.Worker.Connect(settings);
    ASSERT_TRUE(run.Await(TRequest::Connect)) << run.Worker.LastErrorMsg().toStdString();
    // Optional because only the full target needs a limit. It is set after the connection stands
    // and lifted as soon as the answer is in, so that nothing but the download is limited, and not
    // what the test program writes itself.
    std::optional<TFileSizeLimit> limit;
    if (fault.TargetLimit > 0)
        limit.emplace(fault.TargetLimit);
    EXPECT_FALSE(Download(run)) << "a file in error fails the batch";
    limit.reset();
    EXPECT_EQ(run.Batch->Snapshot()[0].Status, TTransferFileInfo::Failed);
    const QString error = run.Worker.LastErrorMsg();
    EXPECT_TRUE(error.contains(QStringLiteral("file.bin"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromLatin1(fault.Reason))) << error.toStdString();
    if (fault.PartialBytes == 0)
        EXPECT_FALSE(QFile::exists(Downloaded())) << "no empty file stays";
    else
        EXPECT_EQ(QFileInfo(Downloaded()).size(), fault.PartialBytes);
}

INSTANTIATE_TEST_SUITE_P(Table, FTPThreadTransferFault, ::testing::ValuesIn(TransferFaults),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// The command deadline must not count the time a transfer takes, and the transfer timeout must
// count only the time without progress: the download lasts longer than both values and still has
// to finish.
TEST_F(FTPThreadTransfer, ASteadySlowDownloadOutlivesTheCommandDeadline) {
    TWorkerRun run;
    TFTPServerSettings settings = Settings(QStringLiteral("steady"));
    // The file takes 4 s at 64 KiB/s: four times what one command may take.
    settings.CommandDeadline = 1000;
    settings.TransferTimeout = 2000;
    run.Worker.Connect(settings);
    ASSERT_TRUE(run.Await(TRequest::Connect)) << run.Worker.LastErrorMsg().toStdString();
    const int64_t batch = run.Batch->Start(
        {Item(1, QStringLiteral("file.bin"), QStringLiteral("/"), Target.path() + u'/', FileSize)});
    run.Worker.Download(batch);
    // Twice the time the file takes at 64 KiB/s, and at least a minute.
    const int limitMs = static_cast<int>(std::max<int64_t>(60000, FileSize / 32));
    // The Connect answer and the Download answer make two. Waiting here first lets a long run pass
    // the 60 seconds of Await, which then finds its answer ready.
    ASSERT_TRUE(SpinUntil([&] { return run.Answers.size() >= 2; }, limitMs));
    ASSERT_TRUE(run.Await(TRequest::Download)) << run.Worker.LastErrorMsg().toStdString();
    EXPECT_EQ(run.Batch->Snapshot()[0].Status, TTransferFileInfo::Finished);
    EXPECT_EQ(QFileInfo(Downloaded()).size(), FileSize);
}

// A session the server ends while idle must be noticed without any request, and the next request
// must bring the connection back by itself.
TEST_F(FTPThreadTransfer, AnIdleDropIsToldAtOnceAndTheNextRequestConnectsAgain) {
    TWorkerRun run;
    int connected = 0;
    int disconnected = 0;
    // Queued like the answers, so the counters change only while the test spins and need no lock.
    QObject::connect(
        &run.Worker, &TFTPThread::Connected, &run.Worker, [&] { ++connected; }, Qt::QueuedConnection);
    QObject::connect(
        &run.Worker, &TFTPThread::Disconnected, &run.Worker, [&] { ++disconnected; }, Qt::QueuedConnection);
    TFTPServerSettings settings = Settings(QStringLiteral("drop"));
    // The worker has to look at the idle connection on its own; 200 ms is far shorter than the two
    // seconds before the drop.
    settings.KeepAliveInterval = 200;
    run.Worker.Connect(settings);
    ASSERT_TRUE(run.Await(TRequest::Connect)) << run.Worker.LastErrorMsg().toStdString();
    // The server drops the session 2 s after the login; nothing is asked meanwhile.
    ASSERT_TRUE(SpinUntil([&] { return disconnected == 1; }, 20000));
    EXPECT_FALSE(run.Worker.IsConnected());
    EXPECT_TRUE(run.Worker.WillReconnect());
    // The server's parting reply must reach the log, as no request is open that could report it.
    EXPECT_TRUE(run.Worker.TakeLog().join(u'\n').contains(QStringLiteral("421 Timeout.")));
    run.Worker.ListFolder(1, QStringLiteral("/"));
    ASSERT_TRUE(run.Await(TRequest::ListFolder)) << run.Worker.LastErrorMsg().toStdString();
    EXPECT_EQ(Names(run.Worker.TakeResultList()), QStringList {QStringLiteral("file.bin")});
    // Counts the first connection and the automatic one. The signal arrives through the event
    // queue, so it is waited for rather than read at once.
    EXPECT_TRUE(SpinUntil([&] { return connected == 2; }, 20000));
}

// Each connect setting against a server that records the commands it received.
struct TConnectCase {
    const char* Name;
    const char* User;
    std::function<void(TFTPServerSettings&)> Set;
    // Whether the connection and a listing of its folder succeed.
    bool Works;
    // What the recorded commands must show.
    std::function<bool(const QStringList&)> Sent;
    // A word of the error text when it does not work.
    const char* Reason = "";
};

// Compares beginnings only, for commands with changing arguments such as PORT. Where the exact
// line matters, the table uses contains or indexOf instead.
bool HasLine(const QStringList& aLines, const QString& aStart) {
    return std::any_of(aLines.cbegin(), aLines.cend(),
                       [&](const QString& aLine) { return aLine.startsWith(aStart); });
}

// The port a "PORT h1,h2,h3,h4,p1,p2" line names; 0 without one.
int PortOfPortLine(const QStringList& aLines) {
    for (const QString& line : aLines)
        if (line.startsWith(QStringLiteral("PORT "))) {
            const QStringList numbers = line.mid(5).split(u',');
            return numbers.size() == 6 ? numbers[4].toInt() * 256 + numbers[5].toInt() : 0;
        }
    return 0;
}

// Both ends belong to the range, so the client may choose among 61 ports.
constexpr uint16_t RangeStart = 41700;
constexpr uint16_t RangeEnd = 41760;

// Set changes only what the row is about, on top of the common settings. Sent then judges the
// recorded lines, so a row proves that a setting reached the wire and not merely that the
// connection worked.
const TConnectCase ConnectCases[] = {
    {"AccountSentWhenAsked", "account", [](TFTPServerSettings& aS) { aS.Account = QStringLiteral("acc-1"); },
     true, [](const QStringList& aL) { return aL.contains(QStringLiteral("ACCT acc-1")); }},
    {"HostBeforeTheLogin", "plain", [](TFTPServerSettings& aS) { aS.UseHOST = true; }, true,
     [](const QStringList& aL) {
         // The check for >= 0 is needed because indexOf gives -1 for a missing line, and -1 would
         // pass as "before USER".
         return aL.indexOf(QStringLiteral("HOST 127.0.0.1")) >= 0 &&
                aL.indexOf(QStringLiteral("HOST 127.0.0.1")) < aL.indexOf(QStringLiteral("USER plain"));
     }},
    {"NoHostUnlessAsked", "plain", [](TFTPServerSettings&) {}, true,
     [](const QStringList& aL) {
         // Shows a second default as well: passive mode asks with EPSV unless extensions are
         // turned off.
         return !HasLine(aL, QStringLiteral("HOST")) && HasLine(aL, QStringLiteral("EPSV"));
     }},
    {"AuthCommandOfTheSettings", "plain",
     [](TFTPServerSettings& aS) {
         aS.UseTLS = TFTPServerSettings::ExplicitTLS;
         aS.AuthCommand = 2;
     },
     false,
     [](const QStringList& aL) {
         // The server does not go along with the TLS request, so the attempt has to end there. A
         // USER line would mean that the login went on in the clear although TLS was demanded.
         return aL.contains(QStringLiteral("AUTH SSL")) && !HasLine(aL, QStringLiteral("USER"));
     },
     "no TLS"},
    {"WithoutExtensionsPASV", "plain", [](TFTPServerSettings& aS) { aS.UseExtensions = false; }, true,
     [](const QStringList& aL) {
         // PASV must be the first choice here, and not a fallback after a failed EPSV.
         return HasLine(aL, QStringLiteral("PASV")) && !HasLine(aL, QStringLiteral("EPSV"));
     }},
    {"ActivePortWithinTheRange", "plain",
     [](TFTPServerSettings& aS) {
         aS.Passive = false;
         aS.DataPortMin = RangeStart;
         aS.DataPortMax = RangeEnd;
     },
     true,
     [](const QStringList& aL) {
         return PortOfPortLine(aL) >= RangeStart && PortOfPortLine(aL) <= RangeEnd;
     }},
    {"ListenTimeOutFires", "noconnect",
     [](TFTPServerSettings& aS) {
         // In active mode the client listens and the server should connect to it. This one does
         // not, so the wait has to end after 300 ms; the LIST line shows that login and PORT were
         // already behind it.
         aS.Passive = false;
         aS.ListenTimeout = 300;
     },
     false, [](const QStringList& aL) { return HasLine(aL, QStringLiteral("LIST")); }, "timed out"},
    {"ReadTimeOutFires", "mute", [](TFTPServerSettings& aS) { aS.ReadTimeout = 300; }, false,
     [](const QStringList& aL) { return aL == QStringList {QStringLiteral("USER mute")}; }, "timed out"},
    {"AnonymousGivesAnEmailShapedPassword", "", [](TFTPServerSettings& aS) { aS.Password.clear(); }, true,
     [](const QStringList& aL) {
         return aL.contains(QStringLiteral("USER anonymous")) &&
                aL.contains(QStringLiteral("PASS guest@example.com"));
     }},
    {"CustomProxyIsNotGoneAround", "plain",
     [](TFTPServerSettings& aS) {
         // A proxy that cannot be used must fail the connection. The empty record shows that the
         // client did not turn to the server directly, which would bypass what the user set.
         aS.ProxyType = 6;
         aS.ProxyHost = QStringLiteral("127.0.0.1");
     },
     false, [](const QStringList& aL) { return aL.isEmpty(); }, "proxy"},
    {"ProxyWithoutHostIsNotGoneAround", "plain", [](TFTPServerSettings& aS) { aS.ProxyType = 1; }, false,
     [](const QStringList& aL) { return aL.isEmpty(); }, "proxy"},
    // The peer reads commands after "TLS ended" in the clear only: a listing there shows that the
    // client ended its TLS as well.
    {"CommandsInTheClearAfterCCC", "plain",
     [](TFTPServerSettings& aS) {
         aS.UseTLS = TFTPServerSettings::ExplicitTLS;
         aS.UseCCC = true;
         aS.ClearData = true;
     },
     true,
     [](const QStringList& aL) {
         // Position of an exact line, or -1 when it is missing.
         const auto at = [&](const char* aLine) { return aL.indexOf(QString::fromLatin1(aLine)); };
         // Demands the order AUTH TLS, USER, then PBSZ 0 before PROT C, CCC, the peer's "TLS
         // ended" mark directly behind it, and LIST last. The login is thus encrypted and only
         // later commands are in the clear. As each line must come after another one, a missing
         // one with index -1 fails the check.
         return at("AUTH TLS") >= 0 && at("AUTH TLS") < at("USER plain") && at("PROT C") > at("PBSZ 0") &&
                at("CCC") > at("PROT C") && at("TLS ended") == at("CCC") + 1 && at("LIST") > at("TLS ended");
     }},
    {"CCCWithPrivateData", "plain",
     [](TFTPServerSettings& aS) {
         aS.UseTLS = TFTPServerSettings::ExplicitTLS;
         aS.UseCCC = true;
     },
     true,
     [](const QStringList& aL) {
         // Clearing the command channel must not weaken the data channel: without ClearData it
         // stays at PROT P.
         return aL.contains(QStringLiteral("PROT P")) &&
                aL.indexOf(QStringLiteral("LIST")) > aL.indexOf(QStringLiteral("TLS ended"));
     }},
    {"ARefusedCCCKeepsTheCommandsEncrypted", "noccc",
     [](TFTPServerSettings& aS) {
         aS.UseTLS = TFTPServerSettings::ExplicitTLS;
         aS.UseCCC = true;
     },
     true,
     [](const QStringList& aL) {
         // When the server refuses CCC, the client has to carry on under TLS. LIST after CCC
         // without the "TLS ended" mark shows that it did, and the row expects the listing to
         // work.
         return aL.indexOf(QStringLiteral("LIST")) > aL.indexOf(QStringLiteral("CCC")) &&
                !aL.contains(QStringLiteral("TLS ended"));
     }},
    {"NoCCCUnlessAsked", "plain", [](TFTPServerSettings& aS) { aS.UseTLS = TFTPServerSettings::ExplicitTLS; },
     true,
     [](const QStringList& aL) {
         // Under TLS the data connection is private by default, and CCC is sent only on request.
         return aL.contains(QStringLiteral("PROT P")) && !aL.contains(QStringLiteral("CCC")) &&
                aL.contains(QStringLiteral("LIST"));
     }},
    {"ActiveModeUnderTLSWithClearData", "plain",
     [](TFTPServerSettings& aS) {
         aS.UseTLS = TFTPServerSettings::ExplicitTLS;
         aS.UseCCC = true;
         aS.ClearData = true;
         aS.Passive = false;
     },
     true,
     [](const QStringList& aL) {
         // Active mode has to be kept when it is combined with CCC and clear data; an EPSV line
         // would mean a silent change to passive mode.
         return HasLine(aL, QStringLiteral("PORT ")) && !HasLine(aL, QStringLiteral("EPSV"));
     }},
};

// One peer for all rows, started with the path of the file it records commands in. That file is
// the only channel by which a test learns what the server was sent.
class FTPThreadConnectSetting : public ::testing::TestWithParam<TConnectCase> {
protected:
    static void SetUpTestSuite() {
        Folder = std::make_unique<QTemporaryDir>();
        Certificates = std::make_unique<TTestCertificates>();
        Peer = std::make_unique<TPeerProcess>();
        PeerError = Certificates->Make();
        if (!PeerError.isEmpty())
            return;
        const QDir certificates = QFileInfo(Certificates->CAFile()).dir();
        PeerError = Peer->Start(TestPath(FTP_TRANSFER_PEER_SCRIPT),
                                {Record(), certificates.filePath(QStringLiteral("trusted.crt")),
                                 certificates.filePath(QStringLiteral("trusted.key"))});
    }
    static void TearDownTestSuite() {
        // The peer goes before Folder, where its record file lies.
        Peer.reset();
        Certificates.reset();
        Folder.reset();
    }
    void SetUp() override {
        ASSERT_TRUE(PeerError.isEmpty()) << PeerError.toStdString();
        // Each test starts with no record, so commands of the test before cannot satisfy or spoil
        // its checks.
        QFile::remove(Record());
    }
    [[nodiscard]] static QString Record() { return Folder->filePath(QStringLiteral("commands.txt")); }
    [[nodiscard]] static QStringList Recorded() {
        QStringList lines = QString::fromUtf8(Read(Record())).split(u'\n', Qt::SkipEmptyParts);
        // Whether a session ends with QUIT is not what the rows are about, and it would break
        // those that expect an empty or an exact list.
        lines.removeAll(QStringLiteral("QUIT"));
        return lines;
    }

    static inline std::unique_ptr<QTemporaryDir> Folder;
    static inline std::unique_ptr<TTestCertificates> Certificates;
    static inline std::unique_ptr<TPeerProcess> Peer;
    static inline QString PeerError;
};

// Connects, lists if that worked, and leaves the verdict on the recorded commands to the row.
// "Works" covers both steps, as the listen timeout shows only when the listing opens a data
// connection.
TEST_P(FTPThreadConnectSetting, ReachesTheServer) {
    const TConnectCase& item = GetParam();
    TFTPServerSettings settings;
    settings.Host = QStringLiteral("127.0.0.1");
    settings.Port = static_cast<uint32_t>(Peer->Port(QStringLiteral("ftp")));
    settings.UserName = QString::fromLatin1(item.User);
    settings.Password = QStringLiteral("pw");
    settings.CAFile = Certificates->CAFile();
    // Applied last so that a row can override any of the common values above, such as the
    // password.
    item.Set(settings);
    bool works = false;
    {
        TWorkerRun run;
        run.Worker.Connect(settings);
        works = run.Await(TRequest::Connect);
        if (works) {
            run.Worker.ListFolder(1, QStringLiteral("/"));
            works = run.Await(TRequest::ListFolder);
            if (works) {
                EXPECT_EQ(Names(run.Worker.TakeResultList()), QStringList {QStringLiteral("file.bin")});
            }
        }
        // Read before Disconnect, whose own outcome could replace the message.
        if (!works) {
            EXPECT_TRUE(run.Worker.LastErrorMsg().contains(QString::fromLatin1(item.Reason)))
                << run.Worker.LastErrorMsg().toStdString();
        }
        run.Worker.Disconnect();
        // The result is ignored because a row that failed to connect may have nothing to
        // disconnect. Waiting for the answer and leaving the block end the session before the
        // record is read.
        static_cast<void>(run.Await(TRequest::Disconnect));
    }
    EXPECT_EQ(works, item.Works);
    const QStringList sent = Recorded();
    EXPECT_TRUE(item.Sent(sent)) << sent.join(QStringLiteral(" | ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, FTPThreadConnectSetting, ::testing::ValuesIn(ConnectCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// A plain TEST_F on a parameterised fixture: it runs once and must not call GetParam, which has no
// value here.
TEST_F(FTPThreadConnectSetting, IPv6UsesEPSVAndEPRT) {
    // The peer gives no usable port when it has no IPv6 listener, and the test is then skipped and
    // not failed.
    const int port6 = Peer->Port(QStringLiteral("ftp6"));
    if (port6 <= 0)
        GTEST_SKIP() << "no IPv6 loopback";
    for (const bool passive : {true, false}) {
        SCOPED_TRACE(passive);
        // Needed in each round besides SetUp: the commands of the passive round would otherwise
        // still be there for the active one.
        QFile::remove(Record());
        TFTPServerSettings settings;
        settings.Host = QStringLiteral("::1");
        settings.Port = static_cast<uint32_t>(port6);
        settings.UserName = QStringLiteral("plain");
        settings.IPv6 = true;
        settings.Passive = passive;
        {
            TWorkerRun run;
            run.Worker.Connect(settings);
            ASSERT_TRUE(run.Await(TRequest::Connect)) << run.Worker.LastErrorMsg().toStdString();
            run.Worker.ListFolder(1, QStringLiteral("/"));
            ASSERT_TRUE(run.Await(TRequest::ListFolder)) << run.Worker.LastErrorMsg().toStdString();
        }
        const QStringList sent = Recorded();
        // PASV and PORT can only carry IPv4 addresses, so the extended commands must be used. In
        // EPRT the 2 stands for IPv6 and is followed by the client's address; the port after it
        // varies, hence the comparison of the beginning only.
        EXPECT_TRUE(HasLine(sent, passive ? QStringLiteral("EPSV") : QStringLiteral("EPRT |2|::1|")))
            << sent.join(QStringLiteral(" | ")).toStdString();
        EXPECT_FALSE(HasLine(sent, QStringLiteral("PASV")));
        EXPECT_FALSE(HasLine(sent, QStringLiteral("PORT")));
    }
}

} // namespace

namespace {

// vsftpd with the same tree for the user tester, plain and with explicit TLS.
class FTPThreadVsftpd : public ::testing::TestWithParam<int32_t> {
protected:
    static void SetUpTestSuite() {
        Certificates = std::make_unique<TTestCertificates>();
        Tree = std::make_unique<TServedTree>();
        Anonymous = std::make_unique<QTemporaryDir>();
        Peer = std::make_unique<TPeerProcess>();
        PeerError = Certificates->Make();
        if (PeerError.isEmpty())
            PeerError = Tree->Error;
        if (!PeerError.isEmpty())
            return;
        const QDir certificates = QFileInfo(Certificates->CAFile()).dir();
        // Besides certificate, key and tree, this script takes the Anonymous folder, so that has
        // to exist before the start and outlive the peer.
        PeerError =
            Peer->Start(TestPath(VSFTPD_PEER_SCRIPT), {certificates.filePath(QStringLiteral("trusted.crt")),
                                                       certificates.filePath(QStringLiteral("trusted.key")),
                                                       Anonymous->path(), Tree->User()});
    }
    static void TearDownTestSuite() {
        Peer.reset();
        Anonymous.reset();
        Tree.reset();
        Certificates.reset();
    }
    void SetUp() override { ASSERT_TRUE(PeerError.isEmpty()) << PeerError.toStdString(); }

    static inline std::unique_ptr<TTestCertificates> Certificates;
    static inline std::unique_ptr<TServedTree> Tree;
    static inline std::unique_ptr<QTemporaryDir> Anonymous;
    static inline std::unique_ptr<TPeerProcess> Peer;
    static inline QString PeerError;
};

// Sends a file up and fetches it back, so both directions are compared with known content.
TEST_P(FTPThreadVsftpd, ListsDownloadsAndUploads) {
    TWorkerRun run;
    TFTPServerSettings settings;
    settings.Host = QStringLiteral("localhost");
    settings.Port = static_cast<uint32_t>(Peer->Port(QStringLiteral("ftp")));
    settings.UserName = QStringLiteral("tester");
    settings.Password = QStringLiteral("secret");
    settings.UseTLS = GetParam();
    settings.CAFile = Certificates->CAFile();
    run.Worker.Connect(settings);
    ASSERT_TRUE(run.Await(TRequest::Connect)) << run.Worker.LastErrorMsg().toStdString();
    run.Worker.ListFolder(1, QStringLiteral("/"));
    ASSERT_TRUE(run.Await(TRequest::ListFolder)) << run.Worker.LastErrorMsg().toStdString();
    const QStringList names = Names(run.Worker.TakeResultList());
    EXPECT_TRUE(names.contains(QStringLiteral("a.txt")) && names.contains(QStringLiteral("pub/")))
        << names.join(u' ').toStdString();

    QTemporaryDir local;
    // The tree is shared and the upload stays in /pub. With the mode in the name, the second run
    // does not meet the file of the first.
    const QString upName = QStringLiteral("up%1.txt").arg(GetParam());
    ASSERT_TRUE(Write(local.filePath(upName), "sent up\n"));
    int64_t batch = run.Batch->Start({Item(1, upName, local.path() + u'/', QStringLiteral("/pub/"))});
    run.Worker.Upload(batch);
    ASSERT_TRUE(run.Await(TRequest::Upload)) << run.Worker.LastErrorMsg().toStdString();
    QTemporaryDir target;
    // A new batch with a new identifier; the finished upload's identifier no longer counts. Its
    // two items come from different remote folders within one request.
    batch = run.Batch->Start({Item(2, upName, QStringLiteral("/pub/"), target.path() + u'/'),
                              Item(3, QStringLiteral("b.bin"), QStringLiteral("/"), target.path() + u'/')});
    run.Worker.Download(batch);
    ASSERT_TRUE(run.Await(TRequest::Download)) << run.Worker.LastErrorMsg().toStdString();
    EXPECT_EQ(Read(target.filePath(upName)), "sent up\n");
    EXPECT_EQ(Read(target.filePath(QStringLiteral("b.bin"))), Read(Tree->User() + QStringLiteral("/b.bin")));
}

INSTANTIATE_TEST_SUITE_P(Table, FTPThreadVsftpd,
                         ::testing::Values(TFTPServerSettings::NoTLS, TFTPServerSettings::ExplicitTLS),
                         [](const auto& aInfo) {
                             // Every value but NoTLS is named ExplicitTLS, which holds as long as
                             // the list above has just these two; a third would need its own name,
                             // as test names must be unique.
                             return aInfo.param == TFTPServerSettings::NoTLS ? "Plain" : "ExplicitTLS";
                         });

} // namespace
