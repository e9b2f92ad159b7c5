// 100,000 lines said in a channel of a loopback ngIRCd: through the chat tab's worker to its
// channel page shown at 1280x720, against a plain socket reader (a loop that only splits the
// same burst into lines) in the same run. The reader listens in a channel of its own, so the two
// take turns: five bursts each, alternating. Printed: each burst, then the medians of the CPU and
// of the time to the last line for both and their ratios (goals: CPU at most 10x, time at most
// 2x), the slowest of the tab's bursts against the reader's median, the longest wait of a key
// pressed every 50 ms during the tab's bursts (goal: under 100 ms), the entries the page keeps
// and the memory after each of the tab's bursts (goal: flat).
#include <sys/resource.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <fstream>
#include <string_view>
#include <thread>
#include <vector>

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>

#include "irc/ChatChannelPage.h"
#include "irc/ChatInputLine.h"
#include "irc/ChatLog.h"
#include "irc/ChatPanel.h"
#include "support/PeerProcess.h"
#include "support/TestPath.h"

namespace {

constexpr int BurstLines = 100000;
constexpr int Bursts = 5;
constexpr int LimitMs = 300000;

double Seconds(const timespec& aTime) {
    return static_cast<double>(aTime.tv_sec) + static_cast<double>(aTime.tv_nsec) / 1e9;
}
double ThreadCPUSeconds() {
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return Seconds(now);
}
double ProcessCPUSeconds() {
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return Seconds(now);
}
double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

struct TMeasure {
    double Wall = 0;
    double CPU = 0;
    // The reader's: how many reads the burst took. The tab's: the CPU of the window's thread.
    double Detail = 0;
};

double Median(std::vector<double> aValues) {
    std::sort(aValues.begin(), aValues.end());
    return aValues[aValues.size() / 2];
}

// Registers on the server, joins the channel and reads until the line naming aLast arrives.
class TPlainReader {
public:
    explicit TPlainReader(int aPort) {
        FSocket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(aPort));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        FConnected = connect(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        Send("NICK reader\r\nUSER reader 0 * :Reader\r\nJOIN #plain\r\n");
    }
    ~TPlainReader() { close(FSocket); }

    [[nodiscard]] bool WaitFor(const std::string& aText) {
        while (FConnected) {
            // Lines are found from an offset; the buffer loses what was read only once a chunk.
            size_t start = 0;
            for (;;) {
                const size_t end = FBuffer.find("\r\n", start);
                if (end == std::string::npos)
                    break;
                const std::string_view line(FBuffer.data() + start, end - start);
                start = end + 2;
                if (line.starts_with("PING"))
                    Send("PONG" + std::string(line.substr(4)) + "\r\n");
                if (line.find(aText) != std::string_view::npos) {
                    FBuffer.erase(0, start);
                    return true;
                }
            }
            FBuffer.erase(0, start);
            char chunk[65536];
            const ssize_t got = recv(FSocket, chunk, sizeof chunk, 0);
            if (got <= 0)
                return false;
            ++FReads;
            FBuffer.append(chunk, static_cast<size_t>(got));
        }
        return false;
    }
    [[nodiscard]] int TakeReads() { return std::exchange(FReads, 0); }
    void Send(const std::string& aText) {
        FConnected = FConnected && send(FSocket, aText.data(), aText.size(), 0) > 0;
    }

private:
    int FSocket = -1;
    bool FConnected = false;
    std::string FBuffer;
    int FReads = 0;
};

bool WaitOutput(QProcess& aProcess, QByteArray& aOutput, const QByteArray& aText) {
    const QDeadlineTimer deadline(LimitMs);
    while (!aOutput.contains(aText) && !deadline.hasExpired()) {
        aProcess.waitForReadyRead(20);
        aOutput += aProcess.readAll();
    }
    return aOutput.contains(aText);
}

// Runs the event loop, looking every 5 ms, until aDone holds; idle between the looks, so that the
// waiting costs no CPU of its own.
bool SpinUntil(const std::function<bool()>& aDone) {
    const QDeadlineTimer deadline(LimitMs);
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (aDone() || deadline.hasExpired())
            loop.quit();
    });
    look.start(5);
    if (!aDone())
        loop.exec();
    return aDone();
}

// The text of the newest entry the page has written (not one still waiting).
QString LastShown(const TChatLog& aLog) {
    return aLog.document()->lastBlock().text();
}

// Presses a key in the page's input line every 50 ms and keeps the longest wait for its delivery.
class TKeyProbe final : public QObject {
public:
    explicit TKeyProbe(QLineEdit* aTarget) : FTarget(aTarget) {
        aTarget->installEventFilter(this);
        connect(&FTimer, &QTimer::timeout, this, [this] {
            FSent.push_back(WallSeconds());
            QCoreApplication::postEvent(
                FTarget, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
        });
    }
    void Start() { FTimer.start(50); }
    // Stops pressing and waits for the keys still on their way, which would otherwise wait out
    // whatever blocks the window next.
    [[nodiscard]] bool Stop() {
        FTimer.stop();
        return SpinUntil([this] { return FSent.empty(); });
    }
    [[nodiscard]] double LongestMs() const { return FLongest * 1000; }
    [[nodiscard]] int Keys() const { return FKeys; }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override {
        if (aWatched == FTarget && aEvent->type() == QEvent::KeyPress && !FSent.empty()) {
            FLongest = std::max(FLongest, WallSeconds() - FSent.front());
            FSent.pop_front();
            ++FKeys;
        }
        return false;
    }

private:
    QLineEdit* FTarget;
    QTimer FTimer;
    std::deque<double> FSent;
    double FLongest = 0;
    int FKeys = 0;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir folder;
    TPeerProcess server;
    if (const QString error = server.Start(TestPath(NGIRCD_PEER_SCRIPT), {folder.path()}); !error.isEmpty()) {
        std::fprintf(stderr, "ngircd: %s\n", qPrintable(error));
        return 1;
    }
    const int port = server.Port(QStringLiteral("irc"));
    QProcess sender;
    QByteArray said;
    sender.start(QStringLiteral("python3"), {TestPath(IRC_FLOOD_SENDER_SCRIPT), QString::number(port),
                                             QStringLiteral("#flood,#plain"), QStringLiteral("bob")});
    if (!WaitOutput(sender, said, "JOINED\n")) {
        std::fprintf(stderr, "the sender did not join\n");
        return 1;
    }
    const auto burst = [&](const std::string& aTag, const char* aChannel) {
        sender.write(
            QByteArray::fromStdString(aTag + ' ' + std::to_string(BurstLines) + ' ' + aChannel + '\n'));
        sender.waitForBytesWritten();
    };
    const std::string last = " line " + std::to_string(BurstLines - 1) + " ";

    // The reference: a plain reader alone in its channel with the sender.
    TPlainReader plain(port);
    if (!plain.WaitFor(" 366 ")) {
        std::fprintf(stderr, "the reader did not join\n");
        return 1;
    }
    const auto readerBurst = [&](const std::string& aTag) {
        static_cast<void>(plain.TakeReads());
        const double wall = WallSeconds();
        const double cpu = ThreadCPUSeconds();
        burst(aTag, "#plain");
        if (!plain.WaitFor(aTag + last))
            return TMeasure {};
        return TMeasure {WallSeconds() - wall, ThreadCPUSeconds() - cpu,
                         static_cast<double>(plain.TakeReads())};
    };

    TChatPanel panel;
    panel.AfterCreation();
    panel.resize(1280, 720);
    panel.show();
    if (!panel.OpenURI(QStringLiteral("irc://corva@127.0.0.1:%1/%23flood").arg(port), true))
        return 1;
    QMessageBox* question = nullptr;
    if (!SpinUntil([&] {
            return (question = panel.findChild<QMessageBox*>(QStringLiteral("IRCAddressQuestion"))) !=
                   nullptr;
        }))
        return 1;
    question->done(QMessageBox::Yes);
    TChatChannelPage* channel = nullptr;
    if (!SpinUntil([&] {
            channel = panel.FindChannelPage(QStringLiteral("#flood"));
            return channel != nullptr && channel->Joined(panel.OwnNickname());
        })) {
        std::fprintf(stderr, "the chat tab did not join\n");
        return 1;
    }
    TChatLog& log = *channel->Log();
    TKeyProbe probe(channel->findChild<TChatInputLine*>()->Edit());
    const auto panelBurst = [&](const std::string& aTag) {
        probe.Start();
        const double wall = WallSeconds();
        const double cpu = ProcessCPUSeconds();
        const double windowCPU = ThreadCPUSeconds();
        burst(aTag, "#flood");
        const QString lastLine = QStringLiteral("bob : ") + QString::fromStdString(aTag + last);
        const bool shown = SpinUntil([&] { return LastShown(log).startsWith(lastLine); });
        const TMeasure measure {WallSeconds() - wall, ProcessCPUSeconds() - cpu,
                                ThreadCPUSeconds() - windowCPU};
        return probe.Stop() && shown ? measure : TMeasure {};
    };

    std::vector<TMeasure> readerRuns;
    std::vector<TMeasure> tabRuns;
    std::vector<long> memory;
    for (int i = 0; i < Bursts; ++i) {
        readerRuns.push_back(readerBurst("R" + std::to_string(i)));
        tabRuns.push_back(panelBurst("T" + std::to_string(i)));
        memory.push_back(ResidentKiB());
        if (readerRuns.back().Wall == 0 || tabRuns.back().Wall == 0) {
            std::fprintf(stderr, "burst %d was missed\n", i + 1);
            return 1;
        }
        std::printf("burst %d: reader %.3f s to the last line, %.3f s CPU, %.0f reads; "
                    "chat tab %.3f s, %.3f s CPU (%.3f s on the window's thread)\n",
                    i + 1, readerRuns.back().Wall, readerRuns.back().CPU, readerRuns.back().Detail,
                    tabRuns.back().Wall, tabRuns.back().CPU, tabRuns.back().Detail);
    }
    const auto median = [](const std::vector<TMeasure>& aRuns, double TMeasure::*aField) {
        std::vector<double> values;
        for (const TMeasure& run : aRuns)
            values.push_back(run.*aField);
        return Median(values);
    };
    const double readerCPU = median(readerRuns, &TMeasure::CPU);
    const double readerWall = median(readerRuns, &TMeasure::Wall);
    const double tabCPU = median(tabRuns, &TMeasure::CPU);
    const double tabWall = median(tabRuns, &TMeasure::Wall);
    double highestCPU = 0;
    double longestWall = 0;
    for (const TMeasure& run : tabRuns) {
        highestCPU = std::max(highestCPU, run.CPU);
        longestWall = std::max(longestWall, run.Wall);
    }
    std::printf("medians: plain socket reader %.3f s to the last line, %.3f s CPU, %.0f reads; "
                "chat tab %.3f s, %.3f s CPU (%.3f s on the window's thread)\n",
                readerWall, readerCPU, median(readerRuns, &TMeasure::Detail), tabWall, tabCPU,
                median(tabRuns, &TMeasure::Detail));
    std::printf("CPU ratio %.1fx (goal at most 10x), time ratio %.2fx (goal at most 2x)\n",
                tabCPU / readerCPU, tabWall / readerWall);
    std::printf("the tab's slowest bursts against the reader's medians: CPU %.1fx, time %.2fx\n",
                highestCPU / readerCPU, longestWall / readerWall);
    std::printf("longest key wait during the bursts: %.1f ms over %d keys (goal under 100 ms)\n",
                probe.LongestMs(), probe.Keys());
    std::printf("entries kept: %d of %d lines said (limit %d)\n", log.EntryCount(), Bursts * BurstLines,
                TChatLog::MaxEntries);
    std::printf("memory after each burst of the tab (KiB):");
    for (const long kib : memory)
        std::printf(" %ld", kib);
    std::printf("\n");
    plain.Send("QUIT\r\n");
    sender.closeWriteChannel();
    sender.waitForFinished();
    return 0;
}
