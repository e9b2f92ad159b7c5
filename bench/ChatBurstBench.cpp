// 100,000 lines said in a channel of a loopback ngIRCd: through the chat tab's worker to its
// channel page shown at 1280x720, against a plain socket reader (a thread that only splits the
// same burst into lines) in the same run. Printed: the CPU and the time to the last line for
// both and their ratios (goals: CPU at most 10x, time at most 2x), the longest wait of a key
// pressed every 50 ms during the burst (goal: under 100 ms), the entries the page keeps and the
// memory after a first and a second burst (goal: flat).
#include <sys/resource.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <fstream>
#include <thread>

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
};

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
        Send("NICK reader\r\nUSER reader 0 * :Reader\r\nJOIN #flood\r\n");
    }
    ~TPlainReader() { close(FSocket); }

    [[nodiscard]] bool WaitFor(const std::string& aText) {
        while (FConnected) {
            for (;;) {
                const size_t end = FBuffer.find("\r\n");
                if (end == std::string::npos)
                    break;
                const std::string line = FBuffer.substr(0, end);
                FBuffer.erase(0, end + 2);
                if (line.rfind("PING", 0) == 0)
                    Send("PONG" + line.substr(4) + "\r\n");
                if (line.find(aText) != std::string::npos)
                    return true;
            }
            char chunk[65536];
            const ssize_t got = recv(FSocket, chunk, sizeof chunk, 0);
            if (got <= 0)
                return false;
            FBuffer.append(chunk, static_cast<size_t>(got));
        }
        return false;
    }
    void Send(const std::string& aText) {
        FConnected = FConnected && send(FSocket, aText.data(), aText.size(), 0) > 0;
    }

private:
    int FSocket = -1;
    bool FConnected = false;
    std::string FBuffer;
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
        FTimer.start(50);
    }
    void Stop() { FTimer.stop(); }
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
                                             QStringLiteral("#flood"), QStringLiteral("bob")});
    if (!WaitOutput(sender, said, "JOINED\n")) {
        std::fprintf(stderr, "the sender did not join\n");
        return 1;
    }
    const auto burst = [&](const char* aTag) {
        sender.write(QByteArray(aTag) + ' ' + QByteArray::number(BurstLines) + '\n');
        sender.waitForBytesWritten();
    };
    const std::string last = " line " + std::to_string(BurstLines - 1) + " ";

    // The reference: a plain reader alone in the channel with the sender.
    TMeasure reader;
    {
        TPlainReader plain(port);
        if (!plain.WaitFor(" 366 ")) {
            std::fprintf(stderr, "the reader did not join\n");
            return 1;
        }
        const double wall = WallSeconds();
        const double cpu = ThreadCPUSeconds();
        burst("R");
        if (!plain.WaitFor("R" + last)) {
            std::fprintf(stderr, "the reader missed the burst\n");
            return 1;
        }
        reader = {WallSeconds() - wall, ThreadCPUSeconds() - cpu};
        plain.Send("QUIT\r\n");
    }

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
    const auto panelBurst = [&](const char* aTag, TKeyProbe* aProbe) {
        const double wall = WallSeconds();
        const double cpu = ProcessCPUSeconds();
        burst(aTag);
        const QString lastLine =
            QStringLiteral("bob : ") + QString::fromLatin1(aTag) + QString::fromStdString(last);
        const bool shown = SpinUntil([&] { return LastShown(log).startsWith(lastLine); });
        if (aProbe != nullptr)
            aProbe->Stop();
        return shown ? TMeasure {WallSeconds() - wall, ProcessCPUSeconds() - cpu} : TMeasure {};
    };
    TKeyProbe probe(channel->findChild<TChatInputLine*>()->Edit());
    const TMeasure first = panelBurst("A", &probe);
    const long afterFirst = ResidentKiB();
    const TMeasure second = panelBurst("B", nullptr);
    const long afterSecond = ResidentKiB();
    if (first.Wall == 0 || second.Wall == 0) {
        std::fprintf(stderr, "the chat tab missed a burst\n");
        return 1;
    }

    std::printf("plain socket reader:   %.3f s to the last line, %.3f s CPU\n", reader.Wall, reader.CPU);
    std::printf("chat tab, first burst: %.3f s to the last line, %.3f s CPU\n", first.Wall, first.CPU);
    std::printf("chat tab, second:      %.3f s to the last line, %.3f s CPU\n", second.Wall, second.CPU);
    std::printf("CPU ratio %.1fx (goal at most 10x), time ratio %.2fx (goal at most 2x)\n",
                first.CPU / reader.CPU, first.Wall / reader.Wall);
    std::printf("longest key wait during the burst: %.1f ms over %d keys (goal under 100 ms)\n",
                probe.LongestMs(), probe.Keys());
    std::printf("entries kept: %d of %d lines said (limit %d)\n", log.EntryCount(), 2 * BurstLines,
                TChatLog::MaxEntries);
    std::printf("memory after the first burst %ld KiB, after the second %ld KiB\n", afterFirst, afterSecond);
    sender.closeWriteChannel();
    sender.waitForFinished();
    return 0;
}
