#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

namespace plat {

enum class TChromiumProxyScheme { HTTP, SOCKS4, SOCKS5 };

// The proxy of every profile: Type 0 direct, 1 detected automatically, 2 the system's settings,
// 3 a fixed server, 4 a PAC script; any other type is direct.
struct TChromiumProxyConfig {
    int32_t Type {2};
    TChromiumProxyScheme Scheme {TChromiumProxyScheme::HTTP};
    QString Server;
    int32_t Port {80};
    // Hosts that bypass a fixed server, separated by commas or semicolons.
    QString ByPassList;
    QString ScriptURL;

    bool operator==(const TChromiumProxyConfig&) const = default;
};

// Qt WebEngine takes a direct connection, the system's settings and a fixed HTTP or SOCKS5 server
// without a bypass list while it runs; detection, PAC scripts, SOCKS4 and bypass lists are
// Chromium switches that only a start applies.
[[nodiscard]] bool ProxyAppliesAtOnce(const TChromiumProxyConfig& aConfig);
// Puts aConfig in force for every profile when it applies at once; otherwise false, and the proxy
// in force stays. GUI thread.
[[nodiscard]] bool ApplyChromiumProxy(const TChromiumProxyConfig& aConfig);
// The switches of a configuration that only a start applies; none for the others.
[[nodiscard]] QStringList ChromiumProxySwitches(const TChromiumProxyConfig& aConfig);

} // namespace plat
