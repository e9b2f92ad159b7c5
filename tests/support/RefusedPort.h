#pragma once

#include <cstdint>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// A loopback TCP port that refuses connections for as long as this lives: bound but never listening,
// so no other process (a peer another test starts at the same time) can be given it meanwhile, as it
// could a port that was only found free.
class TRefusedPort {
public:
    TRefusedPort() : FSocket(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        if (FSocket >= 0 && bind(FSocket, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
            getsockname(FSocket, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            FPort = ntohs(address.sin_port);
    }
    ~TRefusedPort() {
        if (FSocket >= 0)
            close(FSocket);
    }
    TRefusedPort(const TRefusedPort&) = delete;
    TRefusedPort& operator=(const TRefusedPort&) = delete;

    // 0 when no port could be had.
    [[nodiscard]] uint16_t Port() const { return FPort; }

private:
    int FSocket;
    uint16_t FPort = 0;
};
