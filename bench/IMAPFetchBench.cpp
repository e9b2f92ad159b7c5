// Fetching 10,000 small messages one by one over IMAP from a local Dovecot: our client against the
// curl tool fetching the same messages (one address per message on one connection, as curl does).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "platform/net/IMAPClient.h"
#include "support/PeerProcess.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

// A local Dovecot is filled by writing message files straight into its Maildir, and main opens the
// mailbox once so that the indexing is done before the clock starts. Two benchmarks then fetch
// UIDs 1 to MessageCount: ours through one client session per iteration, the other through one
// curl process per iteration that reads a generated configuration. Both find the server through
// the global Dovecot, so StartDovecot has to succeed before RunWithRatios and the reset comes
// after it.
constexpr int MessageCount = 10000;
// Only keeps a broken run from hanging.
constexpr int LimitMs = 300000;

// Members are destroyed in reverse order, so Server goes before Folder removes the directory the
// server works in.
struct TDovecot {
    QTemporaryDir Folder {u"/tmp/cvl-XXXXXX"_s};
    TPeerProcess Server;
    uint16_t Port {0};
};
std::unique_ptr<TDovecot> Dovecot;

// The number makes each message differ; the empty line ends the headers.
QByteArray Message(int aNumber) {
    return "From: a@example.test\r\nTo: b@example.test\r\nSubject: message " + QByteArray::number(aNumber) +
           "\r\n\r\nA short body of message " + QByteArray::number(aNumber) + ".\r\n";
}

// Returns an empty string on success, otherwise the text main prints before it gives up.
QString StartDovecot() {
    Dovecot = std::make_unique<TDovecot>();
    if (!Dovecot->Folder.isValid())
        return u"no folder under /tmp"_s;
    const QString error =
        Dovecot->Server.Start(TestPath(DOVECOT_PEER_SCRIPT), {Dovecot->Folder.path(), u"bench"_s});
    if (!error.isEmpty())
        return error;
    Dovecot->Port = static_cast<uint16_t>(Dovecot->Server.Port(u"imap"_s));
    const QString maildir = Dovecot->Folder.filePath(u"home/bench/Maildir/"_s);
    // The count starts at 1 because both benchmarks ask for UIDs 1 to MessageCount, which relies
    // on a new mailbox being numbered upwards from 1.
    for (int i = 1; i <= MessageCount; ++i) {
        // Message 7 becomes cur/7.M7.bench:2,S, where the S after ":2," is Maildir's flag for a
        // seen message. QFile creates the file but no directories, so cur has to exist once the
        // server has started.
        QFile file(maildir + u"cur/%1.M%1.bench:2,S"_s.arg(i));
        if (!file.open(QIODevice::WriteOnly) || file.write(Message(i)) < 0)
            return u"cannot write the messages"_s;
    }
    return {};
}

plat::TProtocolAccount Account() {
    plat::TProtocolAccount account;
    account.Host = u"127.0.0.1"_s;
    // Known only after StartDovecot, so an account must not be built earlier.
    account.Port = Dovecot->Port;
    account.User = u"bench"_s;
    account.Password = u"secret"_s;
    account.TLS = plat::TTLSUse::Plain;
    account.AllowPlainTextPassword = true; // loopback, as for curl below
    return account;
}

void BM_OurIMAPClient(benchmark::State& aState) {
    for (auto _ : aState) {
        plat::TIMAPClient client;
        plat::TIMAPMailbox mailbox;
        // Connecting and logging in are inside the measured loop, as they are for each curl
        // process.
        if (client.Connect(Account()) != plat::TNetError::None ||
            client.Examine("INBOX", mailbox) != plat::TNetError::None) {
            aState.SkipWithError("cannot log in");
            return;
        }
        int64_t bytes = 0;
        for (int uid = 1; uid <= MessageCount; ++uid) {
            // One command per message, each finished before the next is sent; "1:*" would fetch
            // the same messages but measure something else.
            if (client.UIDFetch(QByteArray::number(uid), true, [&](const plat::TIMAPMessage& aMessage) {
                    bytes += aMessage.Content.size();
                    return true;
                }) != plat::TNetError::None) {
                aState.SkipWithError("a fetch failed");
                return;
            }
        }
        // The result is dropped because the messages have been counted by now; the time it takes
        // is still measured.
        static_cast<void>(client.Logout());
        benchmark::DoNotOptimize(bytes);
    }
    aState.SetItemsProcessed(aState.iterations() * MessageCount);
}

void BM_CurlIMAP(benchmark::State& aState) {
    QByteArray config = "user = \"bench:secret\"\nsilent\n";
    // Each address gets its own output line, since curl pairs them in order and would write a
    // message without one to standard output.
    for (int uid = 1; uid <= MessageCount; ++uid)
        config += "url = \"imap://127.0.0.1:" + QByteArray::number(Dovecot->Port) +
                  "/INBOX;UID=" + QByteArray::number(uid) + "\"\noutput = \"/dev/null\"\n";
    QFile file(Dovecot->Folder.filePath(u"curl.cfg"_s));
    if (!file.open(QIODevice::WriteOnly) || file.write(config) != config.size()) {
        aState.SkipWithError("cannot write the curl configuration");
        return;
    }
    // Closing flushes the buffered text, so curl reads the whole configuration.
    file.close();
    for (auto _ : aState) {
        QProcess curl;
        curl.start(FindProgram(u"curl"_s), {u"-K"_s, file.fileName()});
        // waitForFinished is also false when curl could not be started; a crash and a non-zero
        // exit code are told apart from success by the other two tests.
        if (!curl.waitForFinished(LimitMs) || curl.exitStatus() != QProcess::NormalExit ||
            curl.exitCode() != 0) {
            aState.SkipWithError("curl failed");
            return;
        }
    }
    aState.SetItemsProcessed(aState.iterations() * MessageCount);
}

// Real time is used because much of the work happens in other processes, whose CPU time would not
// show here.
BENCHMARK(BM_OurIMAPClient)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CurlIMAP)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void PrintRatio(const TRatioReporter& aReporter) {
    const auto times = aReporter.Times("BM_OurIMAPClient", "BM_CurlIMAP");
    if (!times)
        return;
    // The last figure is curl's time over ours: 2000 ms against curl's 5000 ms prints 2.50x, so
    // above 1 we are faster.
    std::printf("IMAP fetch of %d messages: ours %.0f ms, curl %.0f ms, ours at %.2fx curl's speed\n",
                MessageCount, times->first, times->second, times->second / times->first);
}

} // namespace

int main(int argc, char** argv) {
    const QString error = StartDovecot();
    if (!error.isEmpty()) {
        std::fprintf(stderr, "IMAP fetch bench: %s\n", qPrintable(error));
        return 1;
    }
    // Dovecot indexes the mailbox at its first opening; that is not what is measured.
    {
        plat::TIMAPClient client;
        plat::TIMAPMailbox mailbox;
        // Comparing Exists with MessageCount also proves that the server sees every file written,
        // before anything is measured.
        if (client.Connect(Account()) != plat::TNetError::None ||
            client.Examine("INBOX", mailbox) != plat::TNetError::None || mailbox.Exists != MessageCount) {
            std::fprintf(stderr, "IMAP fetch bench: the mailbox is not ready: %s\n",
                         qPrintable(client.LastError()));
            return 1;
        }
        static_cast<void>(client.Logout());
    }
    const int result = RunWithRatios(argc, argv, TRatioReporter::TClock::Wall, PrintRatio);
    Dovecot.reset();
    return result;
}
