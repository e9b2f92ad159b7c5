#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

class QWebEngineProfile;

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
// Chromium takes a proxy changed while it runs only after a profile's next proxy look-up, which
// still goes the old way: the first page asked for after choosing Tor would go around it. A request
// for a loopback address, which never leaves the machine, makes aProfile take every change made
// since it last did, before its pages ask for anything more. GUI thread.
void RefreshProfileProxy(QWebEngineProfile& aProfile);
// The switches of a configuration that only a start applies; none for the others.
[[nodiscard]] QStringList ChromiumProxySwitches(const TChromiumProxyConfig& aConfig);

} // namespace plat
