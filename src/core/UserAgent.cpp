/*
 * Builds the user agent texts and the product token from the version constants. GetUserAgentString
 * picks among three builders: the system agent with the token added, the Chromium-style agent, and
 * the own agent, which is also the fallback for an empty system agent. State from outside enters
 * only through the Chromium version.
 */
#include "core/UserAgent.h"

#include "core/CEFAppConfig.h"

using namespace Qt::StringLiterals;

namespace {

QString ProductVersion() {
    return u"%1.%2.%3"_s.arg(ProductVersionMajor).arg(ProductVersionMinor).arg(ProductVersionRelease);
}

// Where a Windows agent names "Windows NT" and its version.
QString OperatingSystemPart() {
    return u"X11; Linux x86_64"_s;
}

// The major part of a dotted version; 0 when it is not a number.
int32_t MajorVersion(const QString& aVersion) {
    return aVersion.section(u'.', 0, 0).toInt();
}

} // namespace

QString GetProductToken() {
    return u"Corvalune/"_s + ProductVersion();
}

QString GetProductNameAndVersion() {
    return u"Corvalune "_s + ProductVersion();
}

QString GetChromeVersionStr() {
    const TCEFAppConfig* app = GlobalCEFApp();
    if (app != nullptr && MajorVersion(app->ChromeVersion) != 0)
        return app->ChromeVersion;
    return QString::fromUtf16(BuiltInChromeVersion);
}

QString BuildChromeUserAgent() {
    return u"Mozilla/5.0 ("_s + OperatingSystemPart() +
           u") AppleWebKit/537.36 (KHTML, like Gecko) Chrome/"_s + GetChromeVersionStr() +
           u" Safari/537.36"_s;
}

QString BuildOwnUserAgent() {
    return u"Mozilla/5.0 (%1; rv:%2.%3) %4"_s.arg(OperatingSystemPart())
        .arg(ProductVersionMajor)
        .arg(ProductVersionMinor)
        .arg(GetProductToken());
}

QString GetSystemUserAgentWithToken(const QString& aSystemAgent) {
    if (aSystemAgent.isEmpty())
        return BuildOwnUserAgent();
    // The match is case-sensitive. It keeps a second pass from adding the token twice.
    if (aSystemAgent.contains(u"Corvalune"))
        return aSystemAgent;
    // In a Chromium-style text the last ")" closes "(KHTML, like Gecko)", so the result reads
    // "(KHTML, like Gecko; Corvalune/1.8.4) Chrome/...".
    const qsizetype close = aSystemAgent.lastIndexOf(u')');
    if (close < 0)
        return aSystemAgent + u' ' + GetProductToken();
    return aSystemAgent.left(close) + u"; "_s + GetProductToken() + aSystemAgent.mid(close);
}

QString GetUserAgentString(int32_t aKind) {
    switch (aKind) {
    case 1:
        return GetSystemUserAgentWithToken();
    case 2:
        return BuildChromeUserAgent() + u' ' + GetProductToken();
    default:
        return BuildOwnUserAgent();
    }
}
