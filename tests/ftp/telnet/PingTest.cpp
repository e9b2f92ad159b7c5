/*
 * Checks pinging at two levels. The Ping tests run TIcmp on the calling thread and turn its
 * outcome into a title and text through TPingThread::Announcement, for an answer, an unresolvable
 * name, a time-out and a missing permission. The PingThread test goes through the worker instead:
 * it waits for the ready bit, stores a domain, posts a message and reads the announcement from a
 * recording hub. A mutex guards the hub's fields, because the worker writes them while the test
 * polls.
 */
#include <mutex>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include "broker/announcer/AnnouncementQueue.h"
#include "broker/hub/HubThreads.h"
#include "ftp/telnet/PingThread.h"
#include "platform/base/Messages.h"
#include "storage/DownloadManagerServices.h"
#include "support/SpinUntil.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The hub as the ping thread sees it: readiness bits and announcements, recorded.
class TRecordingHub final : public TDownloadManagerServices, public TAnnouncementQueue {
public:
    void NextStatus(uint32_t aInitThread, bool aOK) override {
        const std::lock_guard lock(FLock);
        // A failed start sets no bit, so a wait for that bit cannot succeed.
        if (aOK)
            FReported |= aInitThread;
    }
    void SendDMMessage(uint32_t /*aMsg*/, uint32_t /*aWParam*/, int32_t /*aLParam*/) override {}
    [[nodiscard]] uint32_t GetNextResourceID() override { return 0; }
    bool AddAnnoucerItem(const QString& aTitle, const QString& aMsgText, uint32_t aColor, uint8_t aType,
                         bool /*aFlash*/) override {
        const std::lock_guard lock(FLock);
        FAnnouncements << aTitle + u" | "_s + aMsgText;
        FColor = aColor;
        FType = aType;
        return true;
    }
    [[nodiscard]] uint32_t Reported() const {
        const std::lock_guard lock(FLock);
        return FReported;
    }
    [[nodiscard]] QStringList Announcements() const {
        const std::lock_guard lock(FLock);
        return FAnnouncements;
    }
    [[nodiscard]] uint32_t Color() const {
        const std::lock_guard lock(FLock);
        return FColor;
    }

private:
    mutable std::mutex FLock;
    uint32_t FReported = 0;
    QStringList FAnnouncements;
    uint32_t FColor = 0;
    uint8_t FType = 255;
};

// The announcement a ping of aHost ends with, a time-out of aTimeoutMs.
TPingThread::TAnnouncement PingOnce(const QString& aHost, uint32_t aTimeoutMs = 3000) {
    TIcmp icmp;
    icmp.SetHost(aHost);
    icmp.SetTimeout(aTimeoutMs);
    const bool answered = icmp.Ping();
    return TPingThread::Announcement(aHost, icmp, answered);
}

TEST(Ping, AnnouncesTheRoundTripOfALoopbackHost) {
    struct TCase {
        QString Host;
        QString Title;
    };
    for (const TCase& item :
         {TCase {u"127.0.0.1"_s, u"127.0.0.1"_s}, TCase {u"localhost"_s, u"localhost (127.0.0.1)"_s}}) {
        SCOPED_TRACE(item.Host.toStdString());
        const TPingThread::TAnnouncement announcement = PingOnce(item.Host);
        // A name is followed by the address it resolved to; a numeric address stands alone.
        EXPECT_EQ(announcement.Title, item.Title);
        EXPECT_TRUE(QRegularExpression(u"^Ping : \\d+ ms$"_s).match(announcement.Text).hasMatch())
            << announcement.Text.toStdString();
    }
}

TEST(Ping, AHostThatCannotBeResolvedIsAnError) {
    // The .invalid domain is reserved and never resolves, so the lookup fails and the title has no
    // address to add.
    const TPingThread::TAnnouncement announcement = PingOnce(u"host.invalid"_s);
    EXPECT_EQ(announcement.Title, u"host.invalid"_s);
    EXPECT_TRUE(announcement.Text.startsWith(u"Ping error : "_s)) << announcement.Text.toStdString();
}

TEST(Ping, AHostThatDropsTheRequestTimesOut) {
    // Every host of the group hears it, and Linux answers no echo to a group (icmp_echo_ignore_broadcasts).
    TIcmp icmp;
    icmp.SetHost(u"224.0.0.1"_s);
    icmp.SetTimeout(300);
    const bool answered = icmp.Ping();
    // Only a missing route skips the test; another error goes on to the checks below and fails
    // there.
    if (!answered && icmp.ReplyStatus() != TIcmp::TimedOutStatus && icmp.ErrorCode() == ENETUNREACH)
        GTEST_SKIP() << "no route for multicast here";
    const TPingThread::TAnnouncement announcement = TPingThread::Announcement(u"224.0.0.1"_s, icmp, answered);
    EXPECT_EQ(announcement.Text, u"Ping timeout"_s);
    EXPECT_EQ(announcement.Title, u"224.0.0.1"_s);
}

// A user whose group may not open a ping socket and who lacks the right to a raw one.
TEST(Ping, SaysWhyWhenPingsAreNotAllowed) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to become nobody";
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    // Giving up root cannot be undone within a process, so a child does it and sends its result
    // back through the pipe.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipe[0]);
        QByteArray answer = "not nobody";
        // The order matters: once setuid has given up root, the groups can no longer be changed.
        // The supplementary groups go too, since one of them might be allowed to ping.
        if (setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0) {
            TIcmp icmp;
            icmp.SetHost(u"127.0.0.1"_s);
            const bool answered = icmp.Ping();
            answer = (icmp.NotAllowed() ? "not allowed|" : "allowed|") +
                     TPingThread::Announcement(u"127.0.0.1"_s, icmp, answered).Text.toUtf8();
        }
        static_cast<void>(write(pipe[1], answer.constData(), static_cast<size_t>(answer.size())));
        // Leaves without running the exit handlers and test code inherited from the parent.
        _exit(0);
    }
    // While the parent holds this end open, the read loop below would never see the end of the
    // data.
    close(pipe[1]);
    QByteArray answer;
    char buffer[256];
    for (ssize_t got = 0; (got = read(pipe[0], buffer, sizeof(buffer))) > 0;)
        answer.append(buffer, got);
    close(pipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // "not allowed|" does not match this prefix. If the child could not change its user, "not
    // nobody" arrives and the comparison below fails.
    if (answer.startsWith("allowed|"))
        GTEST_SKIP() << "this system lets every group ping: " << answer.toStdString();
    EXPECT_EQ(QString::fromUtf8(answer), u"not allowed|Ping error : Permission denied"_s);
}

TEST(PingThread, ReportsReadyAndAnnouncesThePingOfTheDomainSetLast) {
    // Declared before the thread, so it is destroyed after it.
    TRecordingHub hub;
    TPingThread thread(hub);
    thread.Start();
    ASSERT_TRUE(SpinUntil([&] { return hub.Reported() == RB_PING; }));
    // The message carries no domain, so the thread pings what SetDomain stored. The second call
    // replaces the first, and one message gives one announcement.
    thread.SetDomain(u"host.invalid"_s);
    thread.SetDomain(u"127.0.0.1"_s);
    ASSERT_TRUE(plat::PostThreadMessage(thread.ThreadID(), TPingDomainTarget::PingDomainMsg, 0, 0));
    ASSERT_TRUE(SpinUntil([&] { return !hub.Announcements().isEmpty(); }));
    ASSERT_EQ(hub.Announcements().size(), 1);
    EXPECT_TRUE(hub.Announcements().front().startsWith(u"127.0.0.1 | Ping"_s))
        << hub.Announcements().front().toStdString();
    EXPECT_EQ(hub.Color(), 0xFFFFFFu);
}

} // namespace
