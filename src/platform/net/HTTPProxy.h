#pragma once

#include <cstdint>

#include <QString>

namespace plat {

enum class TProxyKind { None, HTTP, SOCKS4, SOCKS5 };

// The proxy of a THTTPClient. A SOCKS5 proxy also resolves the host names, so that no name look-up
// leaves the machine beside it (Tor relies on this).
struct THTTPProxy {
    TProxyKind Kind {TProxyKind::None};
    QString Host;
    uint16_t Port {0};
    QString Username;
    QString Password;
    // HTTP proxies: send Basic credentials with the first request instead of waiting for a challenge.
    bool BasicAuth {false};
};

} // namespace plat
