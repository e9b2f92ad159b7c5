#include "broker/fetch/ProxySettings.h"

plat::THTTPProxy HTTPProxyFor(const THTTPProxyConfig& aConfig) {
    plat::THTTPProxy proxy;
    if (aConfig.UseProxySettings) {
        proxy.Kind = plat::TProxyKind::HTTP;
        proxy.Host = aConfig.Server;
        proxy.Port = static_cast<uint16_t>(aConfig.Port);
        proxy.Username = aConfig.Username;
        proxy.Password = aConfig.Password;
        proxy.BasicAuth = aConfig.HTTP_BasicAuth;
    }
    return proxy;
}
