// A small keep-alive HTTP/1.1 server on the loopback interface for the fetch benches: it answers
// every request, whatever its path, with one small fixed page, so that a bench measures the client
// and not the server. Each of its threads runs its own epoll loop on its own listening socket of
// the same port (SO_REUSEPORT), and the kernel spreads the connections over them.
//
// Usage: loopback_http_server [threads]. Once it listens it prints "READY http=<port>" on standard
// output; it ends when its standard input closes.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

constexpr std::string_view Body =
    "<html><head><title>Page</title></head><body><p>A small page.</p></body></html>\n";
// A request head larger than this closes its connection: nothing the benches send comes near it.
constexpr size_t MaxHeadBytes = 64 * 1024;
// Only the size of one batch; further ready sockets are returned by the next wait.
constexpr int MaxEvents = 64;

// Builds the whole answer, head and body, in advance, so serving a request is just appending a
// string. The length is taken from the body itself and stays right if the page is changed.
std::string FixedResponse(bool aClose) {
    std::string response = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: ";
    response += std::to_string(Body.size());
    response += aClose ? "\r\nConnection: close\r\n\r\n" : "\r\nConnection: keep-alive\r\n\r\n";
    response += Body;
    return response;
}

// The name is looked for after a line break, so the request line itself cannot match. The token is
// found anywhere in the value: "GET / HTTP/1.1\r\nConnection: Close\r\n" with "connection" and
// "close" gives true.
bool HeaderHasToken(std::string_view aHead, std::string_view aName, std::string_view aToken) {
    // Case-insensitive search for "aName:" at a line start and aToken in its value.
    const auto lower = [](std::string_view aText) {
        std::string out(aText);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return out;
    };
    const std::string head = lower(aHead);
    const std::string name = "\r\n" + lower(aName) + ":";
    const size_t at = head.find(name);
    if (at == std::string::npos)
        return false;
    // The head passed in keeps the line break of its last header, so the last value has an end to
    // find as well.
    const size_t end = head.find("\r\n", at + name.size());
    return std::string_view(head).substr(at + name.size(), end - at - name.size()).find(lower(aToken)) !=
           std::string_view::npos;
}

// One connection: what was read and not yet answered, and what is still to be written.
struct TConnection {
    // May hold part of a request, or several requests sent back to back.
    std::string In;
    std::string Out;
    // How much of Out the socket has taken. Both are reset together once everything is sent.
    size_t OutSent = 0;
    // Bytes of the last request's body still to be thrown away before the next head is looked for.
    size_t BodyToSkip = 0;
    bool CloseAfterWrite = false;
};

// Owns one listening socket and the connections accepted from it. Nothing here is shared with
// other threads, so it has no locks.
class TServerThread {
public:
    TServerThread(int aListener, std::string aKeepAlive, std::string aClose)
        : FListener(aListener), FKeepAlive(std::move(aKeepAlive)), FClose(std::move(aClose)) {}
    ~TServerThread() {
        for (auto& [fd, connection] : FConnections)
            ::close(fd);
        if (FPoll >= 0)
            ::close(FPoll);
        ::close(FListener);
    }
    // A copy would close the same descriptors a second time.
    TServerThread(const TServerThread&) = delete;
    TServerThread& operator=(const TServerThread&) = delete;

    // Runs until epoll fails; there is no call to stop it, and the threads end with the process.
    void Run() {
        FPoll = ::epoll_create1(EPOLL_CLOEXEC);
        if (FPoll < 0)
            return;
        epoll_event listen {};
        listen.events = EPOLLIN;
        listen.data.fd = FListener;
        if (::epoll_ctl(FPoll, EPOLL_CTL_ADD, FListener, &listen) != 0)
            return;
        std::array<epoll_event, MaxEvents> events {};
        for (;;) {
            // Waits without a time limit. A signal gives -1 with EINTR, for which the loop below
            // has nothing to do and the wait starts again.
            const int count = ::epoll_wait(FPoll, events.data(), MaxEvents, -1);
            if (count < 0 && errno != EINTR)
                return;
            for (int i = 0; i < count; ++i) {
                const int fd = events[static_cast<size_t>(i)].data.fd;
                if (fd == FListener)
                    Accept();
                else
                    Serve(fd, events[static_cast<size_t>(i)].events);
            }
        }
    }

private:
    void Accept() {
        // One event can stand for several waiting connections, so it accepts until the
        // non-blocking socket has no more to give.
        for (;;) {
            const int fd = ::accept4(FListener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0)
                return;
            const int one = 1;
            // Sends small answers at once; otherwise the kernel could hold one back until earlier
            // data is acknowledged, and the bench would measure that delay.
            static_cast<void>(::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one));
            epoll_event event {};
            event.events = EPOLLIN | EPOLLRDHUP;
            event.data.fd = fd;
            if (::epoll_ctl(FPoll, EPOLL_CTL_ADD, fd, &event) != 0) {
                ::close(fd);
                continue;
            }
            FConnections.emplace(fd, TConnection {});
        }
    }

    // Erasing the entry destroys the connection, so a reference to it is dead afterwards; Serve
    // returns at once after each call.
    void Drop(int aFd) {
        static_cast<void>(::epoll_ctl(FPoll, EPOLL_CTL_DEL, aFd, nullptr));
        ::close(aFd);
        FConnections.erase(aFd);
    }

    void Serve(int aFd, uint32_t aEvents) {
        const auto found = FConnections.find(aFd);
        if (found == FConnections.end())
            return;
        TConnection& connection = found->second;
        if ((aEvents & EPOLLIN) != 0 && !Read(aFd, connection))
            return Drop(aFd);
        // Answers are built before writing, so a request is normally answered in the same wake-up
        // that read it.
        Answer(connection);
        if (!Write(aFd, connection))
            return Drop(aFd);
        // A complete write leaves both values at 0, so they are equal exactly when nothing is
        // waiting to be sent.
        if (connection.CloseAfterWrite && connection.OutSent == connection.Out.size())
            return Drop(aFd);
        if ((aEvents & (EPOLLRDHUP | EPOLLHUP | EPOLLERR)) != 0 && connection.Out.empty())
            return Drop(aFd);
    }

    // False when the peer closed or the socket failed.
    static bool Read(int aFd, TConnection& aConnection) {
        std::array<char, 16384> buffer {};
        // Reads until the socket is empty, gathering everything that has arrived before any of it
        // is parsed.
        for (;;) {
            const ssize_t got = ::read(aFd, buffer.data(), buffer.size());
            if (got > 0) {
                aConnection.In.append(buffer.data(), static_cast<size_t>(got));
                // A body still to be skipped is allowed on top of the head limit: with 1000 bytes
                // of it left, up to 66,536 bytes may be held.
                if (aConnection.In.size() > MaxHeadBytes + aConnection.BodyToSkip)
                    return false;
                continue;
            }
            if (got == 0)
                return false;
            // An empty socket is the normal end of reading. After an interruption the rest waits
            // for the next event, as epoll keeps reporting unread data.
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        }
    }

    // Turns every complete request read so far into its answer.
    void Answer(TConnection& aConnection) const {
        // Marks how far the input has been used. It is cut off once at the end, not after each
        // request, so many requests in one read do not move the rest each time.
        size_t at = 0;
        while (!aConnection.CloseAfterWrite) {
            if (aConnection.BodyToSkip > 0) {
                // A body may arrive in pieces: with 10 bytes to skip and 4 at hand, 6 remain, and
                // the loop stops until more is read.
                const size_t skipped = std::min(aConnection.BodyToSkip, aConnection.In.size() - at);
                aConnection.BodyToSkip -= skipped;
                at += skipped;
                if (aConnection.BodyToSkip > 0)
                    break;
            }
            const size_t end = aConnection.In.find("\r\n\r\n", at);
            if (end == std::string::npos)
                break;
            // Includes the line break of the last header but not the empty line, so each header
            // ends the same way. It points into In, which must stay unchanged until the erase
            // below.
            const std::string_view head(aConnection.In.data() + at, end + 2 - at);
            at = end + 4;
            // HTTP/1.0 closes after an answer unless keep-alive is asked for; later versions stay
            // open unless close is asked for.
            const bool http10 = head.find(" HTTP/1.0\r\n") != std::string_view::npos;
            const bool close = http10 ? !HeaderHasToken(head, "connection", "keep-alive")
                                      : HeaderHasToken(head, "connection", "close");
            aConnection.BodyToSkip = ContentLength(head);
            aConnection.Out += close ? FClose : FKeepAlive;
            // Ends the loop, so requests behind one that closes the connection get no answer.
            aConnection.CloseAfterWrite = close;
        }
        aConnection.In.erase(0, at);
    }

    static size_t ContentLength(std::string_view aHead) {
        std::string lower(aHead);
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        const size_t at = lower.find("\r\ncontent-length:");
        // 17 is the length of the line break, the name and the colon. strtoull skips the space and
        // stops at the end of the line; a request without the header has no body to skip.
        return at == std::string::npos ? 0 : std::strtoull(lower.c_str() + at + 17, nullptr, 10);
    }

    // False when the socket failed; a full socket buffer waits for EPOLLOUT.
    bool Write(int aFd, TConnection& aConnection) const {
        while (aConnection.OutSent < aConnection.Out.size()) {
            // MSG_NOSIGNAL turns a write to a closed connection into an error; the default signal
            // would end the whole process.
            const ssize_t sent = ::send(aFd, aConnection.Out.data() + aConnection.OutSent,
                                        aConnection.Out.size() - aConnection.OutSent, MSG_NOSIGNAL);
            if (sent > 0) {
                aConnection.OutSent += static_cast<size_t>(sent);
                continue;
            }
            if (sent < 0 && errno == EINTR)
                continue;
            if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                epoll_event event {};
                // Room to write is asked for only while output is waiting. A socket nearly always
                // has room, so asking all the time would wake the loop without pause.
                event.events = EPOLLIN | EPOLLOUT | EPOLLRDHUP;
                event.data.fd = aFd;
                return ::epoll_ctl(FPoll, EPOLL_CTL_MOD, aFd, &event) == 0;
            }
            return false;
        }
        // All was sent: the buffer is emptied for the next answers and the socket goes back to
        // waiting for input only.
        if (!aConnection.Out.empty()) {
            aConnection.Out.clear();
            aConnection.OutSent = 0;
            epoll_event event {};
            event.events = EPOLLIN | EPOLLRDHUP;
            event.data.fd = aFd;
            static_cast<void>(::epoll_ctl(FPoll, EPOLL_CTL_MOD, aFd, &event));
        }
        return true;
    }

    int FListener = -1;
    int FPoll = -1;
    std::string FKeepAlive;
    std::string FClose;
    // Keyed by descriptor. An entry keeps its address when others are added, so references to a
    // connection survive a growing table.
    std::unordered_map<int, TConnection> FConnections;
};

// A listening socket on 127.0.0.1:aPort (0 for any free port) that other threads may share.
int Listen(uint16_t aPort) {
    // Non-blocking is required here: Accept stops only when accept4 fails, and would otherwise
    // block the thread's other connections.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const int one = 1;
    static_cast<void>(::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one));
    // Each socket that shares the port must set this before it is bound, including the first.
    static_cast<void>(::setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &one, sizeof one));
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(aPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 1024) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Tells which port the kernel chose when 0 was asked for. A result of 0 means failure.
uint16_t PortOf(int aFd) {
    sockaddr_in address {};
    socklen_t size = sizeof address;
    if (::getsockname(aFd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return 0;
    return ntohs(address.sin_port);
}

} // namespace

int main(int argc, char** argv) {
    // Two threads without an argument. Text that is not a number becomes 0, which is raised to 1.
    const int threads = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2;
    std::vector<int> listeners;
    // The first socket takes any free port, and the others are bound to that same number.
    listeners.push_back(Listen(0));
    const uint16_t port = listeners.front() >= 0 ? PortOf(listeners.front()) : 0;
    if (port == 0) {
        std::fprintf(stderr, "loopback http server: cannot listen\n");
        return 1;
    }
    for (int i = 1; i < threads; ++i) {
        const int fd = Listen(port);
        if (fd < 0) {
            std::fprintf(stderr, "loopback http server: cannot share port %u\n", port);
            return 1;
        }
        listeners.push_back(fd);
    }
    const std::string keepAlive = FixedResponse(false);
    const std::string close = FixedResponse(true);
    for (const int fd : listeners) {
        auto server = std::make_unique<TServerThread>(fd, keepAlive, close);
        // The thread's function owns the server, which therefore lives as long as it runs.
        // Detached because Run is not expected to return; leaving main ends it.
        std::thread([server = std::move(server)] { server->Run(); }).detach();
    }
    std::printf("READY http=%u\n", port);
    // Output to a pipe is buffered, so without the flush the waiting bench would not see the port.
    std::fflush(stdout);
    // Ends with the bench: its standard input closes when the bench lets go of it.
    std::array<char, 256> sink {};
    // What arrives is thrown away; only the end of the input or a read error leaves the loop.
    while (::read(STDIN_FILENO, sink.data(), sink.size()) > 0) {
    }
    return 0;
}
