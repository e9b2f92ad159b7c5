/*
 * Decides where a followed link opens and which addresses may be followed, from names and schemes
 * alone, without keeping state. The address checks share one parsing step that trims surrounding
 * blanks first.
 */
#include "engine/view/LinkRules.h"

#include "core/URI.h"
#include "core/tables/NameTableNumbers.h"

namespace {

bool IsAsciiLetter(QChar aChar) {
    return (aChar >= u'a' && aChar <= u'z') || (aChar >= u'A' && aChar <= u'Z');
}

TURI Parsed(const QString& aURI) {
    TURI uri;
    uri.SetURI(aURI.trimmed());
    return uri;
}

} // namespace

TLinkRoute RouteLink(const TLinkRouteInput& aInput) {
    const QString& target = aInput.Target;
    const TLinkRoute here = aInput.InTopDocument ? TLinkRoute::Page : TLinkRoute::EngineSelf;
    // The empty test comes first because front() needs a character. A name such as "1st" counts as
    // no target.
    if (target.isEmpty() || (!IsAsciiLetter(target.front()) && target.front() != u'_'))
        return here;
    if (target == u"_top")
        return TLinkRoute::Page;
    if (target == u"_parent")
        return TLinkRoute::EngineParent;
    // An explicit "_self" goes to the engine even in the top document, where an empty target gives
    // Page.
    if (target == u"_self")
        return TLinkRoute::EngineSelf;
    if (target == u"_blank")
        return TLinkRoute::NewTab;
    // Unknown reserved names, also "_TOP" in capitals, act like no target.
    if (target.front() == u'_')
        return here;
    return aInput.FrameNamed ? TLinkRoute::EngineSelf : TLinkRoute::NewTab;
}

bool TLinkAddressRules::MayOpenInNewTab(const QString& aURI) {
    const TURI uri = Parsed(aURI);
    if (!uri.IsComplete())
        return false;
    switch (uri.Scheme()) {
    case SchemeNumber::Cid:
    case SchemeNumber::Data:
    case SchemeNumber::File:
    case SchemeNumber::Ftp:
    case SchemeNumber::Http:
    case SchemeNumber::Https:
        return true;
    default:
        return false;
    }
}

bool TLinkAddressRules::MayFollow(const QString& aFromURI, const QString& aToURI) {
    // Only file destinations are restricted: from an https page they are refused, from a file page
    // or an empty address accepted.
    if (Parsed(aToURI).Scheme() != SchemeNumber::File)
        return true;
    return aFromURI.trimmed().isEmpty() || Parsed(aFromURI).Scheme() == SchemeNumber::File;
}

bool TLinkAddressRules::IsEngineScheme(const QString& aURI) {
    // Unlike the list for new tabs, this one includes about.
    switch (Parsed(aURI).Scheme()) {
    case SchemeNumber::About:
    case SchemeNumber::Cid:
    case SchemeNumber::Data:
    case SchemeNumber::File:
    case SchemeNumber::Ftp:
    case SchemeNumber::Http:
    case SchemeNumber::Https:
        return true;
    default:
        return false;
    }
}
