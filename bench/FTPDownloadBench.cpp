// Downloading a 1 GiB file over loopback FTP from a local vsftpd: the FTP tab's worker (a batch of
// one file, written to disk) against the curl tool fetching the same file from the same server
// into the same folder.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "BenchSupport.h"
#include "ftp/FTPThread.h"
#include "ftp/TransferBatch.h"
#include "support/PeerProcess.h"
#include "support/TestCertificates.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

// The file is written as 1,024 blocks of 1 MiB, and both benchmarks compare the size on disk with
// this value to tell a complete download from a short one.
constexpr int64_t FileSize = int64_t {1} << 30;
// Only keeps a broken run from hanging.
constexpr int LimitMs = 600000;

// Members are destroyed in reverse order, so Peer goes before the folders and certificates whose
// paths it was started with. Keep it declared after them.
struct TServer {
    TTestCertificates Certificates;
    QTemporaryDir Served {u"/tmp/cvl-XXXXXX"_s};
    QTemporaryDir Anonymous {u"/tmp/cvl-XXXXXX"_s};
    QTemporaryDir Target {u"/tmp/cvl-XXXXXX"_s};
    TPeerProcess Peer;
    uint16_t Port {0};
};
// Filled by StartServer before any benchmark runs; the benchmarks read its port and folders
// without a null check.
std::unique_ptr<TServer> Server;

// Returns an empty string on success, else the text that main prints.
QString StartServer() {
    Server = std::make_unique<TServer>();
    if (const QString error = Server->Certificates.Make(); !error.isEmpty())
        return error;
    QFile big(Server->Served.filePath(u"big.bin"_s));
    QByteArray block(1 << 20, '\0');
    // The i / 977 term shifts the pattern by one every 977 bytes; i * 31 alone would repeat every
    // 256 bytes once cut to a char. For example, i = 1 gives 31 and i = 977 gives 30288, which is
    // stored as 80.
    for (int i = 0; i < block.size(); ++i)
        block[i] = static_cast<char>(i * 31 + i / 977);
    if (!big.open(QIODevice::WriteOnly))
        return u"cannot write the served file"_s;
    for (int64_t written = 0; written < FileSize; written += block.size())
        if (big.write(block) != block.size())
            return u"cannot write the served file"_s;
    // Closing flushes what QFile still buffers, so the file is complete on disk before the peer is
    // started on its folder.
    big.close();
    const QDir certificates = QFileInfo(Server->Certificates.CAFile()).dir();
    const QString error =
        Server->Peer.Start(TestPath(VSFTPD_PEER_SCRIPT),
                           {certificates.filePath(u"trusted.crt"_s), certificates.filePath(u"trusted.key"_s),
                            Server->Anonymous.path(), Server->Served.path()});
    // The server took its own copy.
    QFile::remove(big.fileName());
    if (!error.isEmpty())
        return error;
    Server->Port = static_cast<uint16_t>(Server->Peer.Port(u"ftp"_s));
    return {};
}

// Logs in once, outside the timed loop, then downloads the file once per iteration through the
// worker. The curl benchmark starts a new process and a new login each time, so those costs count
// only on its side.
void BM_OurFTPWorker(benchmark::State& aState) {
    auto batch = std::make_shared<TTransferBatch>();
    TFTPThread worker(batch);
    bool answered = false;
    bool success = false;
    // This connection is made before the ones inside await, so for the same signal the flags are
    // set before the loop is told to quit.
    QObject::connect(&worker, &TFTPThread::Answered, &worker,
                     [&](TFTPThread::TRequest, bool aSuccess, qint64) {
                         answered = true;
                         success = aSuccess;
                     });
    // Waits for one answer and clears the flag for the next request. An answer that is already in
    // skips the event loop, which would otherwise sit until the limit. On a timeout answered is
    // still false, so the result is false.
    const auto await = [&] {
        QEventLoop loop;
        QTimer limit;
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(&worker, &TFTPThread::Answered, &loop, &QEventLoop::quit);
        limit.start(LimitMs);
        if (!answered)
            loop.exec();
        const bool result = answered && success;
        answered = false;
        return result;
    };
    worker.start();
    TFTPServerSettings settings;
    settings.Host = u"127.0.0.1"_s;
    settings.Port = Server->Port;
    settings.UserName = u"tester"_s;
    settings.Password = u"secret"_s;
    worker.Connect(settings);
    if (!await()) {
        aState.SkipWithError("cannot log in");
        return;
    }
    const QString target = Server->Target.path() + u'/';
    for (auto _ : aState) {
        TTransferFileInfo item;
        item.ID = 1;
        item.Name = u"big.bin"_s;
        item.SrcPath = u"/"_s;
        item.DstPath = target;
        item.Size = FileSize;
        worker.Download(batch->Start({item}));
        // The size check also rejects a download reported as successful that left a short file.
        if (!await() || QFileInfo(target + item.Name).size() != FileSize) {
            aState.SkipWithError("the download failed");
            return;
        }
        // Each iteration has to create the file anew. The removal is timed here and in the curl
        // benchmark alike.
        QFile::remove(target + item.Name);
    }
    aState.SetBytesProcessed(aState.iterations() * FileSize);
}

void BM_CurlFTP(benchmark::State& aState) {
    const QString target = Server->Target.filePath(u"curl.bin"_s);
    for (auto _ : aState) {
        QProcess curl;
        curl.start(FindProgram(u"curl"_s), {u"-sS"_s, u"--user"_s, u"tester:secret"_s, u"-o"_s, target,
                                            u"ftp://127.0.0.1:%1/big.bin"_s.arg(Server->Port)});
        // waitForFinished also returns false when curl could not be started, so a missing program
        // ends up here too.
        if (!curl.waitForFinished(LimitMs) || curl.exitStatus() != QProcess::NormalExit ||
            curl.exitCode() != 0 || QFileInfo(target).size() != FileSize) {
            aState.SkipWithError("curl failed");
            return;
        }
        QFile::remove(target);
    }
    aState.SetBytesProcessed(aState.iterations() * FileSize);
}

// Real time is needed because the transfer also runs outside the benchmark's own thread, where its
// CPU time would not show. Three fixed iterations bound the run to 3 GiB per benchmark.
BENCHMARK(BM_OurFTPWorker)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CurlFTP)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void PrintRatio(const TRatioReporter& aReporter) {
    const auto times = aReporter.Times("BM_OurFTPWorker", "BM_CurlFTP");
    if (!times)
        return;
    // Speed is the inverse of time, hence curl's time over ours: 2000 ms against curl's 3000 ms
    // prints 1.50x.
    std::printf("FTP download of 1 GiB: ours %.0f ms, curl %.0f ms, ours at %.2fx curl's speed\n",
                times->first, times->second, times->second / times->first);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString error = StartServer();
    if (!error.isEmpty()) {
        std::fprintf(stderr, "FTP download bench: %s\n", qPrintable(error));
        return 1;
    }
    const int result = RunWithRatios(argc, argv, TRatioReporter::TClock::Wall, PrintRatio);
    // The server is torn down while the application object still exists; left to static
    // destruction, it would outlive app.
    Server.reset();
    return result;
}
