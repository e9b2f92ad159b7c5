#pragma once

#include <QString>
#include <QStringList>

namespace plat {

// The resolver configuration that names the machine's upstream DNS servers: systemd-resolved's
// own list when it runs (its stub in /etc/resolv.conf is only 127.0.0.53), else /etc/resolv.conf.
[[nodiscard]] QString DefaultResolverConfig();

// Appends the IPv4 address of every "nameserver" line of aResolvConf to aList, in file order,
// skipping addresses aList already holds; entries already there stay. False when the file cannot
// be read.
[[nodiscard]] bool GetDNSServerAddresses(QStringList& aList,
                                         const QString& aResolvConf = DefaultResolverConfig());

} // namespace plat
