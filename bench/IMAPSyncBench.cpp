// Synchronising a folder of 10,000 small messages from a local Dovecot into a fresh mail store
// through an IMAP account thread (one account check: connect, select, download, store, log out),
// against the curl tool fetching the same messages (one address per message on one connection).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include "BenchSupport.h"
#include "IMAPThreadFixture.h"
#include "MailWorkerFakes.h"
#include "ServerPeer.h"
#include "mail/workers/MailWorkerMessages.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

// A local Dovecot is filled by writing message files into its Maildir, and two benchmarks then
// read the same folder. Ours builds an empty store for each iteration, starts an account thread,
// posts one check and afterwards counts the stored messages; the other runs curl on a generated
// list of addresses and throws the output away. Both use the global server, which main starts
// before RunWithRatios and resets after it.
constexpr int MessageCount = 10000;
// Only keeps a broken run from hanging.
constexpr int LimitMs = 600000;

std::unique_ptr<TServerPeer> Dovecot;

QByteArray Message(int aNumber) {
    return "From: a@example.test\r\nTo: b@example.test\r\nSubject: message " + QByteArray::number(aNumber) +
           "\r\n\r\nA short body of message " + QByteArray::number(aNumber) + ".\r\n";
}

// An empty result means success. The files are written only after the server has started, as QFile
// does not create the Maildir's directories.
QString StartDovecot() {
    Dovecot = std::make_unique<TServerPeer>();
    const QString error = Dovecot->Start(TestPath(DOVECOT_PEER_SCRIPT), {u"bench"_s});
    if (!error.isEmpty())
        return error;
    const QString maildir = Dovecot->Path(u"home/bench/Maildir/"_s);
    for (int i = 1; i <= MessageCount; ++i) {
        // Message 12 is named cur/12.M12.bench:2,S; the S marks it as seen.
        QFile file(maildir + u"cur/%1.M%1.bench:2,S"_s.arg(i));
        if (!file.open(QIODevice::WriteOnly) || file.write(Message(i)) < 0)
            return u"cannot write the messages"_s;
    }
    return {};
}

void BM_AccountThreadSync(benchmark::State& aState) {
    for (auto _ : aState) {
        aState.PauseTiming();
        TIMAPAccountFixture mail;
        // Creating the store and the account is set-up and runs with the timer paused.
        if (!mail.StartStore().isEmpty() || mail.AddAccount(*Dovecot, u"bench"_s, false, "imap", 0) <= 0) {
            aState.SkipWithError("no store");
            return;
        }
        TTestIMAPServices services(*mail.Store);
        TFakeMailWorkerTab tab;
        aState.ResumeTiming();
        auto thread = TIMAPThread::StartFor(mail.Account, &tab, services);
        const bool checked =
            thread->PostRequest(MailWorkerMsg::CheckAccounts, 0, 0) &&
            SpinUntil(
                [&] {
                    // The check is done when the newest reply is AccountChecked. The tab is new in
                    // each iteration, so a reply from an earlier one cannot end the wait.
                    return !tab.Replies.empty() && tab.Replies.back().Msg == MailWorkerMsg::AccountChecked;
                },
                LimitMs);
        // The thread's end is still timed, and it has to come before the store is read and before
        // tab, services and mail are destroyed.
        thread.reset();
        aState.PauseTiming();
        std::vector<int32_t> ids;
        const int32_t inbox = mail.MailboxFolder(u"INBOX"_s);
        // Only a store holding exactly MessageCount messages counts as a result; a faster but
        // partial sync is reported as an error.
        if (!checked || !mail.Store->GetMsgIDs(inbox, ids) ||
            ids.size() != static_cast<size_t>(MessageCount)) {
            aState.SkipWithError("the folder was not synchronised whole");
            return;
        }
        aState.ResumeTiming();
    }
    aState.SetItemsProcessed(aState.iterations() * MessageCount);
}

// The configuration is written once, outside the timed loop; every iteration starts a new curl
// process, which fetches all messages.
void BM_CurlIMAP(benchmark::State& aState) {
    QByteArray config = "user = \"bench:secret\"\nsilent\n";
    // UIDs 1 to MessageCount are assumed to match the files written. Each address has its own
    // output line, or curl would print that message.
    for (int uid = 1; uid <= MessageCount; ++uid)
        config += "url = \"imap://127.0.0.1:" + QByteArray::number(Dovecot->Port(u"imap"_s)) +
                  "/INBOX;UID=" + QByteArray::number(uid) + "\"\noutput = \"/dev/null\"\n";
    QFile file(Dovecot->Path(u"curl.cfg"_s));
    if (!file.open(QIODevice::WriteOnly) || file.write(config) != config.size()) {
        aState.SkipWithError("cannot write the curl configuration");
        return;
    }
    // Flushes the text to disk before curl opens the file by name.
    file.close();
    for (auto _ : aState) {
        QProcess curl;
        curl.start(FindProgram(u"curl"_s), {u"-K"_s, file.fileName()});
        if (!curl.waitForFinished(LimitMs) || curl.exitStatus() != QProcess::NormalExit ||
            curl.exitCode() != 0) {
            aState.SkipWithError("curl failed");
            return;
        }
    }
    aState.SetItemsProcessed(aState.iterations() * MessageCount);
}

// Wall time is what counts, since the server and curl work in other processes.
BENCHMARK(BM_AccountThreadSync)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CurlIMAP)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void PrintRatio(const TRatioReporter& aReporter) {
    const auto times = aReporter.Times("BM_AccountThreadSync", "BM_CurlIMAP");
    if (!times)
        return;
    // Curl's time is divided by ours: 4000 ms for us and 2000 ms for curl prints 0.50x, half
    // curl's speed. Our time includes storing the messages, curl's does not.
    std::printf("IMAP sync of %d messages into the store: ours %.0f ms, curl's fetch %.0f ms, ours at %.2fx "
                "curl's speed\n",
                MessageCount, times->first, times->second, times->second / times->first);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString error = StartDovecot();
    if (!error.isEmpty()) {
        std::fprintf(stderr, "IMAP sync bench: %s\n", qPrintable(error));
        return 1;
    }
    const int result = RunWithRatios(argc, argv, TRatioReporter::TClock::Wall, PrintRatio);
    // Drops the server before app is destroyed.
    Dovecot.reset();
    return result;
}
