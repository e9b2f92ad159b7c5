#include "ftp/telnet/Icmp.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using TClock = std::chrono::steady_clock;

constexpr uint8_t EchoRequest = 8;
constexpr uint8_t EchoReply = 0;
constexpr int TypeOfService = 1;
constexpr std::size_t HeaderSize = 8;

uint16_t Checksum(const uint8_t* aData, std::size_t aSize) {
    uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < aSize; i += 2)
        sum += static_cast<uint32_t>(aData[i] << 8 | aData[i + 1]);
    if (aSize % 2 != 0)
        sum += static_cast<uint32_t>(aData[aSize - 1] << 8);
    while (sum >> 16 != 0)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint16_t>(~sum);
}

class TSocket {
public:
    explicit TSocket(int aFd) : FFd(aFd) {}
    ~TSocket() {
        if (FFd >= 0)
            close(FFd);
    }
    TSocket(const TSocket&) = delete;
    TSocket& operator=(const TSocket&) = delete;
    [[nodiscard]] int Fd() const { return FFd; }

private:
    int FFd;
};

} // namespace

QString TIcmp::ErrorText() const {
    if (FResolveError != 0 && FResolveError != EAI_SYSTEM)
        return QString::fromLocal8Bit(gai_strerror(FResolveError));
    if (FErrorCode != 0 && FReplyStatus != TimedOutStatus)
        return QString::fromLocal8Bit(std::strerror(static_cast<int>(FErrorCode)));
    return {};
}

bool TIcmp::Resolve(uint32_t& aAddress) {
    const QByteArray host = FHost.trimmed().toUtf8();
    in_addr literal {};
    if (inet_pton(AF_INET, host.constData(), &literal) == 1) {
        aAddress = literal.s_addr;
        return true;
    }
    addrinfo hints {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const int error = host.isEmpty() ? EAI_NONAME : getaddrinfo(host.constData(), nullptr, &hints, &found);
    if (error != 0 || found == nullptr) {
        FResolveError = error != 0 ? error : EAI_NONAME;
        FErrorCode = static_cast<uint32_t>(error == EAI_SYSTEM ? errno : 0);
        return false;
    }
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, &freeaddrinfo);
    aAddress = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    return true;
}

int TIcmp::OpenSocket(bool& aRaw) {
    aRaw = false;
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd >= 0)
        return fd;
    const int datagramError = errno;
    fd = socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd >= 0) {
        aRaw = true;
        return fd;
    }
    FErrorCode = static_cast<uint32_t>(datagramError);
    FNotAllowed = datagramError == EACCES || datagramError == EPERM;
    return -1;
}

bool TIcmp::Ping() {
    FTripTime = 0;
    FErrorCode = 0;
    FReplyStatus = 0;
    FNotAllowed = false;
    FResolveError = 0;
    FIP.clear();
    bool raw = false;
    const TSocket socket(OpenSocket(raw));
    if (socket.Fd() < 0)
        return false;
    uint32_t address = 0;
    if (!Resolve(address))
        return false;
    in_addr target {};
    target.s_addr = address;
    std::array<char, INET_ADDRSTRLEN> text {};
    inet_ntop(AF_INET, &target, text.data(), text.size());
    FIP = QString::fromLatin1(text.data());

    const int ttl = FTimeToLive;
    setsockopt(socket.Fd(), IPPROTO_IP, IP_TTL, &ttl, sizeof(ttl));
    setsockopt(socket.Fd(), IPPROTO_IP, IP_TOS, &TypeOfService, sizeof(TypeOfService));
    // A datagram socket's identifier is the kernel's; a raw one's is ours, told apart by the process.
    const auto identifier = static_cast<uint16_t>(getpid());
    const uint16_t sequence = ++FSequence;
    std::array<uint8_t, HeaderSize> request {EchoRequest,
                                             0,
                                             0,
                                             0,
                                             static_cast<uint8_t>(identifier >> 8),
                                             static_cast<uint8_t>(identifier),
                                             static_cast<uint8_t>(sequence >> 8),
                                             static_cast<uint8_t>(sequence)};
    const uint16_t sum = Checksum(request.data(), request.size());
    request[2] = static_cast<uint8_t>(sum >> 8);
    request[3] = static_cast<uint8_t>(sum);
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_addr = target;
    const auto start = TClock::now();
    if (sendto(socket.Fd(), request.data(), request.size(), 0, reinterpret_cast<const sockaddr*>(&to),
               sizeof(to)) < 0) {
        FErrorCode = static_cast<uint32_t>(errno);
        return false;
    }
    const auto end = start + std::chrono::milliseconds(FTimeout);
    std::array<uint8_t, 1500> reply {};
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - TClock::now()).count();
        pollfd entry {.fd = socket.Fd(), .events = POLLIN, .revents = 0};
        const int ready = left > 0 ? poll(&entry, 1, static_cast<int>(left)) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0) {
            FErrorCode = static_cast<uint32_t>(errno);
            return false;
        }
        if (ready == 0) {
            FReplyStatus = TimedOutStatus;
            FErrorCode = static_cast<uint32_t>(ETIMEDOUT);
            return false;
        }
        sockaddr_in from {};
        socklen_t fromSize = sizeof(from);
        const ssize_t got = recvfrom(socket.Fd(), reply.data(), reply.size(), 0,
                                     reinterpret_cast<sockaddr*>(&from), &fromSize);
        if (got < 0)
            continue;
        std::size_t offset = 0;
        // A raw socket hands over the IP header too.
        if (raw && got > 0)
            offset = static_cast<std::size_t>(reply[0] & 0x0F) * 4;
        if (static_cast<std::size_t>(got) < offset + HeaderSize || from.sin_addr.s_addr != address)
            continue;
        const uint8_t* icmp = reply.data() + offset;
        const auto replySequence = static_cast<uint16_t>(icmp[6] << 8 | icmp[7]);
        const auto replyIdentifier = static_cast<uint16_t>(icmp[4] << 8 | icmp[5]);
        if (icmp[0] != EchoReply || replySequence != sequence || (raw && replyIdentifier != identifier))
            continue;
        FTripTime = static_cast<uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - start).count());
        return true;
    }
}
