/*
 * Puts a proxy configuration in force in one of two ways, and ProxyAppliesAtOnce decides which.
 * What Qt can change while the program runs goes through ApplyChromiumProxy into the
 * application-wide proxy settings; the rest comes out of ChromiumProxySwitches as switches for the
 * next start. Both first reduce the configuration with EffectiveType, so an incomplete one is
 * treated as direct everywhere. ApplyChromiumProxy raises a shared counter on a real change, and
 * RefreshProfileProxy compares it with the count stored on a profile to see whether that profile
 * still has to take the change.
 */
#include "platform/cef/ChromiumProxy.h"

#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace plat {
namespace {

enum TType : int32_t { Direct = 0, Detect = 1, System = 2, Fixed = 3, Script = 4 };

// The type that the configuration can really deliver. Type 3 with a server of blanks only, or with
// port 0, comes out as Direct, and so does type 4 without a script address or an unknown type such
// as 7.
int32_t EffectiveType(const TChromiumProxyConfig& aConfig) {
    switch (aConfig.Type) {
    case Detect:
    case System:
        return aConfig.Type;
    case Fixed:
        // A fixed server without a name or with a port no server has reaches nothing.
        return aConfig.Server.trimmed().isEmpty() || aConfig.Port < 1 || aConfig.Port > 65535 ? Direct
                                                                                              : Fixed;
    case Script:
        return aConfig.ScriptURL.trimmed().isEmpty() ? Direct : Script;
    default:
        return Direct;
    }
}

// Chromium reads a bare host and port as an HTTP proxy, so only the SOCKS schemes need a prefix.
QString ServerSwitchValue(const TChromiumProxyConfig& aConfig) {
    const QString address = aConfig.Server.trimmed() + QLatin1Char(':') + QString::number(aConfig.Port);
    switch (aConfig.Scheme) {
    case TChromiumProxyScheme::SOCKS4:
        return QStringLiteral("socks4://") + address;
    case TChromiumProxyScheme::SOCKS5:
        return QStringLiteral("socks5://") + address;
    case TChromiumProxyScheme::HTTP:
        break;
    }
    return address;
}

// How many times the proxy in force changed; each profile keeps the count it last took.
int ProxyChanges = 0;
// A profile that never took a change lacks this property, which reads as 0 and so equals the
// counter's starting value: no refresh happens before the first change.
constexpr const char* TakenChangesProperty = "corvaluneProxyChanges";

// Compares the state now with the one before, so that applying the same proxy again costs no
// profile a refresh.
void CountChange(const QNetworkProxy& aBefore, bool aSystemBefore) {
    if (QNetworkProxy::applicationProxy() != aBefore ||
        QNetworkProxyFactory::usesSystemConfiguration() != aSystemBefore)
        ++ProxyChanges;
}

// Chromium's switches split at blanks: a value holding one cannot pass.
bool HasBlank(const QString& aText) {
    return aText.contains(QRegularExpression(QStringLiteral("\\s")));
}

} // namespace

bool ProxyAppliesAtOnce(const TChromiumProxyConfig& aConfig) {
    switch (EffectiveType(aConfig)) {
    case Direct:
    case System:
        return true;
    case Fixed:
        return aConfig.Scheme != TChromiumProxyScheme::SOCKS4 && aConfig.ByPassList.trimmed().isEmpty();
    default:
        return false;
    }
}

bool ApplyChromiumProxy(const TChromiumProxyConfig& aConfig) {
    if (!ProxyAppliesAtOnce(aConfig))
        return false;
    const QNetworkProxy before = QNetworkProxy::applicationProxy();
    const bool systemBefore = QNetworkProxyFactory::usesSystemConfiguration();
    // Runs on each return below, after the new proxy is set. It is declared after the two values
    // it captures by reference, so it is destroyed before them.
    const auto counted = qScopeGuard([&] { CountChange(before, systemBefore); });
    switch (EffectiveType(aConfig)) {
    case System:
        // Setting an application proxy turns the system's configuration off, so it comes first.
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::DefaultProxy));
        QNetworkProxyFactory::setUseSystemConfiguration(true);
        return true;
    case Fixed:
        QNetworkProxyFactory::setUseSystemConfiguration(false);
        QNetworkProxy::setApplicationProxy(
            QNetworkProxy(aConfig.Scheme == TChromiumProxyScheme::SOCKS5 ? QNetworkProxy::Socks5Proxy
                                                                         : QNetworkProxy::HttpProxy,
                          aConfig.Server.trimmed(), static_cast<quint16>(aConfig.Port)));
        return true;
    // Only Direct arrives here; detection and scripts have already returned false above.
    default:
        QNetworkProxyFactory::setUseSystemConfiguration(false);
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        return true;
    }
}

void RefreshProfileProxy(QWebEngineProfile& aProfile) {
    if (aProfile.property(TakenChangesProperty).toInt() == ProxyChanges)
        return;
    // Noted before the load, so a second call without a new change starts no second page.
    aProfile.setProperty(TakenChangesProperty, ProxyChanges);
    // The discard port: nothing listens there, and the page goes as soon as it failed.
    auto* page = new QWebEnginePage(&aProfile, &aProfile);
    // loadFinished also comes for a failed load, which is the expected end here. Until then the
    // profile owns the page.
    QObject::connect(page, &QWebEnginePage::loadFinished, page, &QObject::deleteLater);
    page->load(QUrl(QStringLiteral("http://127.0.0.1:9/")));
}

QStringList ChromiumProxySwitches(const TChromiumProxyConfig& aConfig) {
    if (ProxyAppliesAtOnce(aConfig))
        return {};
    switch (EffectiveType(aConfig)) {
    case Detect:
        return {QStringLiteral("--proxy-auto-detect")};
    case Script:
        if (HasBlank(aConfig.ScriptURL.trimmed()))
            return {};
        return {QStringLiteral("--proxy-pac-url=") + aConfig.ScriptURL.trimmed()};
    case Fixed: {
        // The outer blanks are trimmed, so only a blank inside the name gives up the switches.
        if (HasBlank(aConfig.Server.trimmed()))
            return {};
        QStringList switches = {QStringLiteral("--proxy-server=") + ServerSwitchValue(aConfig)};
        QString bypass = aConfig.ByPassList.trimmed();
        // Chromium separates bypass entries by semicolons: "a, b;c" becomes "a;b;c".
        bypass.replace(QLatin1Char(','), QLatin1Char(';'));
        bypass.remove(QRegularExpression(QStringLiteral("\\s")));
        if (!bypass.isEmpty())
            switches.append(QStringLiteral("--proxy-bypass-list=") + bypass);
        return switches;
    }
    default:
        return {};
    }
}

} // namespace plat
