#include "tor/FreeLoopbackPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QRandomGenerator>

namespace tor {

namespace {

constexpr uint16_t LowestPort = 10000;
constexpr uint16_t HighestPort = 32767;
constexpr int Attempts = 64;

// Binds a TCP socket to 127.0.0.1:aPort (0: one the kernel picks); the port bound, or nothing.
std::optional<uint16_t> BindLoopback(uint16_t aPort) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return std::nullopt;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(aPort);
    std::optional<uint16_t> bound;
    socklen_t size = sizeof(address);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        bound = ntohs(address.sin_port);
    ::close(fd);
    return bound;
}

} // namespace

std::optional<uint16_t> FreeLoopbackPort() {
    for (int i = 0; i < Attempts; ++i) {
        const auto candidate = static_cast<uint16_t>(QRandomGenerator::global()->bounded(
            static_cast<int>(LowestPort), static_cast<int>(HighestPort) + 1));
        if (BindLoopback(candidate))
            return candidate;
    }
    // A crowded range: any port the kernel has free.
    return BindLoopback(0);
}

} // namespace tor
