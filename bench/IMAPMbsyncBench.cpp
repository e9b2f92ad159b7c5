// Synchronising folders of 10,000 and 100,000 small messages from a local Dovecot: an IMAP account
// thread's check into a fresh mail store against mbsync (isync, "FSync no") pulling the same folder
// into a fresh Maildir, wall clock and CPU time (ours: this process; mbsync: its own). Then a click
// on the synchronised 100,000 folder (select, flags compared, rows read for the list) against
// mbsync bringing the unchanged folder up to date again.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include "BenchSupport.h"
#include "IMAPThreadFixture.h"
#include "MailWorkerFakes.h"
#include "ServerPeer.h"
#include "mail/workers/MailWorkerMessages.h"
#include "platform/net/IMAPClient.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

// Only keeps a broken run from hanging.
constexpr int LimitMs = 1200000;
// These numbers also appear as text in PrintRatios, which looks up keys such as "ours 10000"; a
// changed count needs its key and label changed there too, or the pair is not printed.
constexpr int Small = 10000;
constexpr int Large = 100000;

// One server holds both users. It is global because the benchmark functions receive nothing but
// their state.
std::unique_ptr<TServerPeer> Dovecot;

// The measured wall and CPU milliseconds of each benchmark's last iteration, by what ran.
struct TFigures {
    double WallMs {0};
    double CPUMs {0};
};
// Keys are "ours N", "mbsync N", "click" and "mbsync unchanged". Each iteration overwrites its
// entry, and a benchmark that was filtered out leaves none, which PrintPair takes as a reason to
// print nothing.
std::map<std::string, TFigures> Figures;

// Each folder size has its own user, so each has its own INBOX: 10000 gives bench10000.
QString User(int aCount) {
    return u"bench%1"_s.arg(aCount);
}

// The number goes into the Message-ID too, so no two messages of a folder share one.
QByteArray Message(int aNumber) {
    return "From: a@example.test\r\nTo: b@example.test\r\nSubject: message " + QByteArray::number(aNumber) +
           "\r\nMessage-ID: <b" + QByteArray::number(aNumber) +
           "@example.test>\r\n\r\nA short body of message " + QByteArray::number(aNumber) + ".\r\n";
}

// Returns an empty string on success, otherwise the error for main to print. It fills each user's
// Maildir directly and then reads it once through the server, all before any benchmark starts.
QString StartDovecot() {
    Dovecot = std::make_unique<TServerPeer>();
    const QString error = Dovecot->Start(TestPath(DOVECOT_PEER_SCRIPT), {User(Small), User(Large)});
    if (!error.isEmpty())
        return error;
    for (const int count : {Small, Large}) {
        const QString maildir = Dovecot->Path(u"home/%1/Maildir/"_s.arg(User(count)));
        for (int i = 1; i <= count; ++i) {
            // For i = 7 the name is cur/7.M7.bench:2,S, a message already marked as seen.
            QFile file(maildir + u"cur/%1.M%1.bench:2,S"_s.arg(i));
            if (!file.open(QIODevice::WriteOnly) || file.write(Message(i)) < 0)
                return u"cannot write the messages"_s;
        }
        // Dovecot indexes a folder at its first selection and reads the files once: neither side
        // pays for that.
        plat::TProtocolAccount account;
        account.Host = u"127.0.0.1"_s;
        account.Port = Dovecot->Port(u"imap"_s);
        account.User = User(count);
        account.Password = u"secret"_s;
        account.TLS = plat::TTLSUse::Plain;
        account.AllowPlainTextPassword = true;
        plat::TIMAPClient client;
        plat::TIMAPMailbox box;
        // "1:*" covers every UID in the folder. The callback throws the messages away, as the
        // fetch is made only for its effect on the server.
        if (client.Connect(account) != plat::TNetError::None ||
            client.Examine("INBOX", box) != plat::TNetError::None ||
            client.UIDFetch("1:*", true, [](const plat::TIMAPMessage&) { return true; }) !=
                plat::TNetError::None)
            return u"cannot read the folder once"_s;
        static_cast<void>(client.Logout());
    }
    return {};
}

// Writes left to the system (the set-up's 110,000 message files, the other side's last run) are
// flushed before a measured run, so that neither side pays for them.
void FlushWrites() {
    ::sync();
}

// With CLOCK_MONOTONIC this is wall time; with CLOCK_PROCESS_CPUTIME_ID it is the CPU time of all
// threads of this process, so the account thread's work is included. Only differences between two
// calls are used. 2 s and 500,000,000 ns give 2500.0.
double Now(clockid_t aClock) {
    timespec time {};
    clock_gettime(aClock, &time);
    return static_cast<double>(time.tv_sec) * 1000.0 + static_cast<double>(time.tv_nsec) / 1e6;
}

// User plus system time of child processes that have ended and been waited for. A child still
// running adds nothing, so the second reading has to come after RunMbsync has returned; the
// difference is then that run's CPU time. 1 s and 250,000 µs count as 1250.0.
double ChildrenCPUMs() {
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval& aTime) {
        return static_cast<double>(aTime.tv_sec) * 1000.0 + static_cast<double>(aTime.tv_usec) / 1000.0;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Posts aRequest and waits for aReply (or a failure).
bool Ask(TIMAPThread& aThread, TFakeMailWorkerTab& aTab, plat::UINT aRequest, plat::WPARAM aWParam,
         plat::LPARAM aLParam, plat::UINT aReply) {
    // Taken before the request is posted: replies to earlier requests lie below this index and are
    // not mistaken for the answer, and a reply that comes at once is not skipped.
    const size_t before = aTab.Replies.size();
    if (!aThread.PostRequest(aRequest, aWParam, aLParam))
        return false;
    bool answered = false;
    // Other replies may arrive ahead of the awaited one, so every new reply is looked at. A
    // FailedReply ends the wait too but leaves answered false, so a failure is reported at once
    // and not after the 20 minutes of LimitMs.
    const bool done = SpinUntil(
        [&] {
            for (size_t i = before; i < aTab.Replies.size(); ++i)
                if (aTab.Replies[i].Msg == aReply || aTab.Replies[i].Msg == MailWorkerMsg::FailedReply) {
                    answered = aTab.Replies[i].Msg == aReply;
                    return true;
                }
            return false;
        },
        LimitMs);
    return done && answered;
}

// The store of a synchronised large folder, kept for the click.
struct TSynced {
    std::unique_ptr<TIMAPAccountFixture> Mail;
    int32_t Inbox {0};
};
// Set by BM_AccountThreadSync for the large count and read by BM_ClickOnLargeFolder; Mail is null
// until then.
TSynced LargeSynced;

// Only the thread's start, its check and its end are timed; building an empty store and checking
// the result happen while the timer is paused. Wall and CPU time are also taken by hand for
// Figures, because PrintRatios needs both.
template <int Count> void BM_AccountThreadSync(benchmark::State& aState) {
    for (auto _ : aState) {
        aState.PauseTiming();
        auto mail = std::make_unique<TIMAPAccountFixture>();
        if (!mail->StartStore().isEmpty() || mail->AddAccount(*Dovecot, User(Count), false, "imap", 0) <= 0) {
            aState.SkipWithError("no store");
            return;
        }
        TTestIMAPServices services(*mail->Store);
        TFakeMailWorkerTab tab;
        // Done after the store is set up, so that the set-up's own writes are flushed as well.
        FlushWrites();
        aState.ResumeTiming();
        const double wall = Now(CLOCK_MONOTONIC);
        const double cpu = Now(CLOCK_PROCESS_CPUTIME_ID);
        auto thread = TIMAPThread::StartFor(mail->Account, &tab, services);
        const bool checked =
            Ask(*thread, tab, MailWorkerMsg::CheckAccounts, 0, 0, MailWorkerMsg::AccountChecked);
        // Ending the thread belongs to the measured work, and it also means the thread is gone
        // before the store is read below and before services and tab are destroyed.
        thread.reset();
        Figures["ours " + std::to_string(Count)] = {Now(CLOCK_MONOTONIC) - wall,
                                                    Now(CLOCK_PROCESS_CPUTIME_ID) - cpu};
        aState.PauseTiming();
        std::vector<int32_t> ids;
        const int32_t inbox = mail->MailboxFolder(u"INBOX"_s);
        // A run that stored fewer or more messages than the folder holds is an error, since its
        // time could not be compared with mbsync's.
        if (!checked || !mail->Store->GetMsgIDs(inbox, ids) || ids.size() != static_cast<size_t>(Count)) {
            aState.SkipWithError("the folder was not synchronised whole");
            return;
        }
        // Only the pointer moves, so the fixture and its store stay where they are while services
        // and tab go out of scope. The small run's fixture is destroyed at the end of its
        // iteration.
        if (Count == Large)
            LargeSynced = {std::move(mail), inbox};
        aState.ResumeTiming();
    }
    aState.SetItemsProcessed(aState.iterations() * Count);
}

// mbsync's configuration pulling the user's INBOX into aFolder.
bool WriteMbsyncConfig(const QString& aUser, const QString& aFolder, const QString& aPath) {
    // The blank lines separate the sections. No TLS and a plain LOGIN match the account our side
    // uses. "Sync Pull" only copies from the server to the local side, "Create Near" lets mbsync
    // make the missing local INBOX, and "SyncState *" keeps the state with the local mailbox, so
    // deleting the folder also deletes the state.
    const QByteArray config =
        "FSync no\n\nIMAPAccount bench\nHost 127.0.0.1\nPort " +
        QByteArray::number(Dovecot->Port(u"imap"_s)) + "\nUser " + aUser.toUtf8() +
        "\nPass secret\nSSLType None\nAuthMechs LOGIN\n\nIMAPStore remote\nAccount bench\n\n"
        "MaildirStore local\nPath " +
        aFolder.toUtf8() + "/\nInbox " + aFolder.toUtf8() +
        "/INBOX\n\nChannel bench\nFar :remote:\nNear :local:\nPatterns INBOX\nSync Pull\n"
        "Create Near\nSyncState *\n";
    QFile file(aPath);
    // The file is closed, and so flushed, when the function returns, before mbsync is started.
    return file.open(QIODevice::WriteOnly) && file.write(config) == config.size();
}

bool RunMbsync(const QString& aConfig) {
    QProcess mbsync;
    // The last argument names the channel in the configuration, not the server's user.
    mbsync.start(FindProgram(u"mbsync"_s), {u"-q"_s, u"-c"_s, aConfig, u"bench"_s});
    return mbsync.waitForFinished(LimitMs) && mbsync.exitStatus() == QProcess::NormalExit &&
           mbsync.exitCode() == 0;
}

template <int Count> void BM_Mbsync(benchmark::State& aState) {
    // The configuration lies beside the folder, not in it, so emptying the folder for each
    // iteration leaves it in place, also for BM_MbsyncUnchanged.
    const QString config = Dovecot->Path(u"mbsync-%1.rc"_s.arg(Count));
    const QString folder = Dovecot->Path(u"mbsync-%1"_s.arg(Count));
    if (!WriteMbsyncConfig(User(Count), folder, config)) {
        aState.SkipWithError("cannot write the mbsync configuration");
        return;
    }
    for (auto _ : aState) {
        aState.PauseTiming();
        // Without this a second iteration would find the messages and the sync state already there
        // and have next to nothing to pull.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        FlushWrites();
        aState.ResumeTiming();
        const double wall = Now(CLOCK_MONOTONIC);
        // mbsync runs as a process of its own, so its CPU time is read from the finished children
        // and not from this process.
        const double cpu = ChildrenCPUMs();
        const bool ran = RunMbsync(config);
        Figures["mbsync " + std::to_string(Count)] = {Now(CLOCK_MONOTONIC) - wall, ChildrenCPUMs() - cpu};
        if (!ran) {
            aState.SkipWithError("mbsync failed");
            return;
        }
    }
    aState.SetItemsProcessed(aState.iterations() * Count);
}

// A click on the synchronised large folder: the folder selected and its flags compared with the
// stored rows, then the rows read as the list shows them.
void BM_ClickOnLargeFolder(benchmark::State& aState) {
    // Happens when the large sync failed or was left out by a filter.
    if (!LargeSynced.Mail) {
        aState.SkipWithError("the large folder was not synchronised");
        return;
    }
    TIMAPAccountFixture& mail = *LargeSynced.Mail;
    TTestIMAPServices services(*mail.Store);
    TFakeMailWorkerTab tab;
    auto thread = TIMAPThread::StartFor(mail.Account, &tab, services);
    // The connection is opened before the loop, so logging in is not part of the click.
    if (!Ask(*thread, tab, MailWorkerMsg::ToggleConnection, 0, 0, MailWorkerMsg::ConnectionToggled)) {
        aState.SkipWithError("no connection");
        return;
    }
    for (auto _ : aState) {
        const double wall = Now(CLOCK_MONOTONIC);
        const double cpu = Now(CLOCK_PROCESS_CPUTIME_ID);
        std::vector<TEmailHeaderInfo> rows;
        // The click counts as shown once the thread has answered HeadersLoaded and the store then
        // gives back all 100,000 rows. The && order matters: the rows are read only after the
        // thread has finished comparing.
        const bool shown =
            Ask(*thread, tab, MailWorkerMsg::LoadHeaders, static_cast<plat::WPARAM>(LargeSynced.Inbox),
                mail.Account.Config.ID, MailWorkerMsg::HeadersLoaded) &&
            mail.Store->GetHeaders(LargeSynced.Inbox, 0, {}, rows) &&
            rows.size() == static_cast<size_t>(Large);
        Figures["click"] = {Now(CLOCK_MONOTONIC) - wall, Now(CLOCK_PROCESS_CPUTIME_ID) - cpu};
        if (!shown) {
            aState.SkipWithError("the folder's rows were not shown");
            return;
        }
    }
}

// mbsync bringing its copy of the unchanged large folder up to date.
void BM_MbsyncUnchanged(benchmark::State& aState) {
    // Neither the configuration nor the copy is made here; both are what BM_Mbsync left for the
    // large count.
    const QString config = Dovecot->Path(u"mbsync-%1.rc"_s.arg(Large));
    for (auto _ : aState) {
        const double wall = Now(CLOCK_MONOTONIC);
        const double cpu = ChildrenCPUMs();
        const bool ran = RunMbsync(config);
        Figures["mbsync unchanged"] = {Now(CLOCK_MONOTONIC) - wall, ChildrenCPUMs() - cpu};
        if (!ran) {
            aState.SkipWithError("mbsync failed");
            return;
        }
    }
}

// Benchmarks run in the order they are registered, and the last two depend on it: the click needs
// the store of the large sync, and the unchanged run needs mbsync's large copy. The syncs run once
// because each starts from nothing.
BENCHMARK_TEMPLATE(BM_AccountThreadSync, Small)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Mbsync, Small)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_TEMPLATE(BM_AccountThreadSync, Large)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Mbsync, Large)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ClickOnLargeFolder)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_MbsyncUnchanged)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Prints nothing unless both figures exist and the reference is above zero, which keeps the
// divisions valid. The ratios are ours over mbsync's: 3000 ms against 6000 ms prints 0.50x, so
// below 1 we needed less.
void PrintPair(const char* aWhat, const std::string& aOurs, const std::string& aReference) {
    const auto ours = Figures.find(aOurs);
    const auto reference = Figures.find(aReference);
    if (ours == Figures.end() || reference == Figures.end() || reference->second.WallMs <= 0 ||
        reference->second.CPUMs <= 0)
        return;
    std::printf(
        "%s: ours %.0f ms wall, %.0f ms CPU; mbsync %.0f ms wall, %.0f ms CPU; ours at %.2fx mbsync's "
        "time and %.2fx its CPU\n",
        aWhat, ours->second.WallMs, ours->second.CPUMs, reference->second.WallMs, reference->second.CPUMs,
        ours->second.WallMs / reference->second.WallMs, ours->second.CPUMs / reference->second.CPUMs);
}

// The reporter is not used, as the figures come from Figures, which holds wall and CPU time side
// by side.
void PrintRatios(const TRatioReporter&) {
    PrintPair("IMAP sync of 10,000 messages", "ours 10000", "mbsync 10000");
    PrintPair("IMAP sync of 100,000 messages", "ours 100000", "mbsync 100000");
    PrintPair("Click on the synced 100,000 folder to its rows", "click", "mbsync unchanged");
}

} // namespace

int main(int argc, char** argv) {
    // Created first and destroyed last, so Qt's application object exists while the server, the
    // account threads and the mbsync processes are in use.
    QCoreApplication app(argc, argv);
    const QString error = StartDovecot();
    if (!error.isEmpty()) {
        std::fprintf(stderr, "IMAP mbsync bench: %s\n", qPrintable(error));
        return 1;
    }
    const int result = RunWithRatios(argc, argv, TRatioReporter::TClock::Wall, PrintRatios);
    // Both globals are emptied while app still exists; left alone, they would be destroyed only
    // after main had returned.
    LargeSynced = {};
    Dovecot.reset();
    return result;
}
