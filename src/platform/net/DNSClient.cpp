/*
 * Sends one DNS question and returns the decoded answer, over UDP first and again over TCP if the
 * UDP answer was truncated. Query builds the message and a decoded form of its question, against
 * which both transports check replies. Each transport sets its own deadline from FTimeoutMs, so a
 * query that needs both may wait through two of them. FLock guards FAborted and FStream, through
 * which Abort reaches a TCP exchange running on another thread. Failures are returned as text in
 * the answer's Error.
 */
#include "platform/net/DNSClient.h"

#include <cerrno>
#include <chrono>
#include <cstring>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QRandomGenerator>

namespace plat {

namespace {

using TClock = std::chrono::steady_clock;

// Reads the thread's errno; a caller that has its code elsewhere must store it there first, as
// QueryTCP does with SO_ERROR.
[[nodiscard]] QString ErrnoText(const char* aWhat) {
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(aWhat),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}

// Must not go negative, because poll takes a negative time-out as a wait without end. A deadline
// that has passed gives 0, which makes poll return at once.
[[nodiscard]] int RemainingMs(TClock::time_point aDeadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(aDeadline - TClock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

[[nodiscard]] TDNSAnswer Failure(const QString& aError) {
    TDNSAnswer answer;
    answer.Error = aError;
    return answer;
}

// Waits for aEvents on aSocket until the deadline; empty when ready.
[[nodiscard]] QString WaitFor(int aSocket, short aEvents, TClock::time_point aDeadline) {
    pollfd wait {aSocket, aEvents, 0};
    // A hang-up or a socket error also counts as ready; it shows in the call that follows, such as
    // recv or getsockopt.
    const int ready = poll(&wait, 1, RemainingMs(aDeadline));
    if (ready < 0)
        return ErrnoText("poll");
    if (ready == 0)
        return QStringLiteral("Read timed out");
    return {};
}

// A stream may deliver its data in pieces: 100 bytes can arrive as 60 and then 40. Every wait runs
// against the same deadline, so a slow trickle cannot extend the total time. A count of 0 succeeds
// at once.
[[nodiscard]] QString ReadExactly(int aSocket, char* aBuffer, int aCount, TClock::time_point aDeadline) {
    int done = 0;
    while (done < aCount) {
        if (QString error = WaitFor(aSocket, POLLIN, aDeadline); !error.isEmpty())
            return error;
        const ssize_t read = recv(aSocket, aBuffer + done, static_cast<size_t>(aCount - done), MSG_DONTWAIT);
        if (read == 0)
            return QStringLiteral("The server closed the connection.");
        if (read < 0) {
            // Readiness can be gone by the time recv runs. MSG_DONTWAIT turns that into EAGAIN
            // instead of a block, and the loop waits again.
            if (errno == EAGAIN || errno == EINTR)
                continue;
            return ErrnoText("recv");
        }
        done += static_cast<int>(read);
    }
    return {};
}

// Whether aReply carries aQuestion's ID and its question: name (in any ASCII case), type and
// class. A malformed reply whose question could not be read is taken on its ID alone.
[[nodiscard]] bool IsReplyTo(const TDNSAnswer& aReply, const TDNSAnswer& aQuestion) {
    if (aReply.ID != aQuestion.ID)
        return false;
    if (aReply.QuestionName.isEmpty())
        return !aReply.Error.isEmpty();
    return aReply.QuestionType == aQuestion.QuestionType && aReply.QuestionClass == aQuestion.QuestionClass &&
           aReply.QuestionName.compare(aQuestion.QuestionName, Qt::CaseInsensitive) == 0;
}

} // namespace

TDNSClient::~TDNSClient() = default;

void TDNSClient::SetServer(const QString& aHost, uint16_t aPort) {
    FHost = aHost;
    FPort = aPort != 0 ? aPort : DefaultPort;
}

void TDNSClient::SetTimeout(int aMs) {
    FTimeoutMs = aMs > 0 ? aMs : DefaultTimeoutMs;
}

// The stream is shut down but not closed: that wakes a waiting QueryTCP, which alone closes the
// descriptor, so its number cannot pass to another socket while still in use.
void TDNSClient::Abort() {
    FDatagram.Abort();
    const std::lock_guard lock(FLock);
    FAborted = true;
    if (FStream >= 0)
        shutdown(FStream, SHUT_RDWR);
}

// The question is decoded from a copy of the query whose byte 2 is set to 0x80, the header's
// response bit; the query that is sent stays as built.
TDNSAnswer TDNSClient::Query(const QString& aName, uint16_t aType, bool aRecursionDesired) {
    {
        const std::lock_guard lock(FLock);
        // An earlier Abort ends here, so the client can be used for further queries.
        FAborted = false;
    }
    if (FHost.isEmpty())
        return Failure(QStringLiteral("No DNS server is set."));
    // An ID that cannot be predicted, cut to the 16 bits of the header field.
    const auto id = static_cast<uint16_t>(QRandomGenerator::system()->generate());
    const QByteArray query = TDNSMessage::BuildQuery(id, aName, aType, aRecursionDesired);
    if (query.isEmpty())
        return Failure(QStringLiteral("\"%1\" is not a name that can be looked up.").arg(aName));
    // The query read back as an answer gives its question in the form the decoder writes.
    const TDNSAnswer question = TDNSMessage::Decode(QByteArray(query).replace(2, 1, "\x80"));
    TDNSAnswer answer = QueryUDP(query, question);
    // The truncated answer is given up at this point: if TCP fails, its failure is the result.
    if (answer.Error.isEmpty() && answer.Truncated)
        answer = QueryTCP(query, question);
    return answer;
}

TDNSAnswer TDNSClient::QueryUDP(const QByteArray& aQuery, const TDNSAnswer& aQuestion) {
    if (QString error = FDatagram.Open(FHost, FPort); !error.isEmpty())
        return Failure(error);
    const auto deadline = TClock::now() + std::chrono::milliseconds(FTimeoutMs);
    // Send's error text doubles as the loop condition: if sending failed, the loop is skipped and
    // the socket is still closed below.
    TDNSAnswer answer = Failure(FDatagram.Send(aQuery));
    while (answer.Error.isEmpty()) {
        // Datagrams for other questions that keep coming must not hold the query past its time-out.
        if (TClock::now() >= deadline) {
            answer.Error = QStringLiteral("Read timed out");
            break;
        }
        QByteArray datagram;
        if (QString error = FDatagram.Receive(datagram, RemainingMs(deadline)); !error.isEmpty()) {
            answer.Error = error;
            break;
        }
        TDNSAnswer decoded = TDNSMessage::Decode(datagram);
        // A datagram for another question is stale or forged: the wait goes on.
        if (datagram.size() >= 2 && IsReplyTo(decoded, aQuestion)) {
            answer = std::move(decoded);
            break;
        }
    }
    FDatagram.Close();
    return answer;
}

TDNSAnswer TDNSClient::QueryTCP(const QByteArray& aQuery, const TDNSAnswer& aQuestion) {
    const auto deadline = TClock::now() + std::chrono::milliseconds(FTimeoutMs);
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const QByteArray host = FHost.toUtf8();
    const QByteArray port = QByteArray::number(FPort);
    if (const int rc = getaddrinfo(host.constData(), port.constData(), &hints, &found); rc != 0)
        return Failure(QStringLiteral("%1: %2").arg(FHost, QString::fromLocal8Bit(gai_strerror(rc))));
    // Non-blocking, so that connect returns at once and WaitFor can hold it to the deadline.
    const int fd = found != nullptr
                       ? socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)
                       : -1;
    if (fd < 0) {
        freeaddrinfo(found);
        return Failure(ErrnoText("socket"));
    }
    {
        const std::lock_guard lock(FLock);
        // Checking the flag and publishing the descriptor under one lock leaves no gap: an Abort
        // either came before and is seen here, or comes later and finds FStream to shut down.
        if (FAborted) {
            ::close(fd);
            freeaddrinfo(found);
            return Failure(QStringLiteral("Aborted"));
        }
        FStream = fd;
    }
    QString error;
    // EINPROGRESS is the normal answer of a non-blocking connect that is still under way.
    if (connect(fd, found->ai_addr, found->ai_addrlen) != 0 && errno != EINPROGRESS)
        error = ErrnoText("connect");
    freeaddrinfo(found);
    if (error.isEmpty())
        error = WaitFor(fd, POLLOUT, deadline);
    if (error.isEmpty()) {
        // Becoming writable only tells that the connection attempt has ended; SO_ERROR tells
        // whether it succeeded.
        int soError = 0;
        socklen_t length = sizeof(soError);
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &length) != 0 || soError != 0) {
            errno = soError;
            error = ErrnoText("connect");
        }
    }
    if (error.isEmpty()) {
        QByteArray framed;
        // Over TCP each DNS message is preceded by its length in two bytes, high byte first: a
        // query of 300 bytes starts with 0x01 0x2C.
        framed.append(static_cast<char>(aQuery.size() >> 8));
        framed.append(static_cast<char>(aQuery.size() & 0xFF));
        framed.append(aQuery);
        // A query is far smaller than the socket's buffer: one send takes it whole.
        if (send(fd, framed.constData(), static_cast<size_t>(framed.size()), MSG_NOSIGNAL) != framed.size())
            error = ErrnoText("send");
    }
    QByteArray message;
    if (error.isEmpty()) {
        char size[2] = {};
        error = ReadExactly(fd, size, 2, deadline);
        if (error.isEmpty()) {
            // Without the casts, a byte above 0x7F would be negative where char is signed. 0x02
            // 0x90 gives 656.
            message.resize(static_cast<uint8_t>(size[0]) << 8 | static_cast<uint8_t>(size[1]));
            error = ReadExactly(fd, message.data(), static_cast<int>(message.size()), deadline);
        }
    }
    {
        const std::lock_guard lock(FLock);
        // Cleared before the close below, so that Abort cannot shut down a number the system has
        // already given to another socket.
        FStream = -1;
        // An exchange that completed although Abort was called still counts as aborted, while an
        // earlier error keeps its own text.
        if (FAborted && error.isEmpty())
            error = QStringLiteral("Aborted");
    }
    ::close(fd);
    if (!error.isEmpty())
        return Failure(error);
    TDNSAnswer answer = TDNSMessage::Decode(message);
    // Unlike over UDP, a reply to another question ends the query. A reply that could not be
    // decoded is returned below with its own error.
    if (answer.Error.isEmpty() && !IsReplyTo(answer, aQuestion))
        return Failure(QStringLiteral("The server answered another question."));
    return answer;
}

} // namespace plat
