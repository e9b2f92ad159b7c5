/*
 * Compares scheme, host and effective port of two addresses and answers with the full address, the
 * bare origin or an empty string.
 */
#include "broker/road/RefererPolicy.h"

#include "core/URI.h"

using namespace Qt::StringLiterals;

namespace {
bool IsWebScheme(const QString& aScheme) {
    return aScheme == u"http" || aScheme == u"https";
}

int32_t DefaultPort(const QString& aScheme) {
    return aScheme == u"https" ? 443 : 80;
}

// Https without a port and https with port 443 thus count as one origin.
int32_t EffectivePort(const TURI& aURI, const QString& aScheme) {
    return aURI.Port() > 0 ? aURI.Port() : DefaultPort(aScheme);
}
} // namespace

QString StrictOriginWhenCrossOriginReferer(const TURI& aReferer, const TURI& aTarget) {
    const QString from = aReferer.SchemeStr().toLower();
    const QString to = aTarget.SchemeStr().toLower();
    if (!IsWebScheme(from) || aReferer.Host().isEmpty())
        return {};
    if (from == u"https" && to != u"https")
        return {};
    const bool sameOrigin = from == to && aReferer.Host().compare(aTarget.Host(), Qt::CaseInsensitive) == 0 &&
                            EffectivePort(aReferer, from) == EffectivePort(aTarget, to);
    if (sameOrigin)
        return aReferer.URI_NoFrag(TUserInfo::Hidden);
    QString origin = from + u"://"_s + aReferer.Host().toLower();
    // The scheme's default port is left out: https on 443 gives the host alone, on 8443 the host
    // followed by 8443.
    if (aReferer.Port() > 0 && aReferer.Port() != DefaultPort(from))
        origin += u':' + QString::number(aReferer.Port());
    return origin + u'/';
}
