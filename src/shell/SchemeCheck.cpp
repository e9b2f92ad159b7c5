/*
 * Sorts an address by scheme into engine, outside or web; the tests run in order of precedence,
 * and what none of them claims goes outside.
 */
#include "shell/SchemeCheck.h"

#include "core/URI.h"
#include "core/tables/NameTableNumbers.h"

TSchemeCheck::TOpener TSchemeCheck::CanOpenScheme(const QString& aURI, const TSchemeHandled& aIsSchemeHandled,
                                                  const TSchemeHandled& aIsListed) {
    if (aURI.isEmpty())
        return TOpener::Outside;
    TURI uri;
    uri.SetURI(aURI);
    const int32_t scheme = uri.Scheme();
    if (aIsListed && scheme != SchemeNumber::About && scheme != SchemeNumber::Unknown && aIsListed(scheme))
        return TOpener::Outside;
    // Tested before the engine's own schemes, so a callback that also accepts http cannot turn the
    // answer into Engine and bypass the list check.
    if (scheme == SchemeNumber::Http || scheme == SchemeNumber::Https)
        return TOpener::Web;
    if (aIsSchemeHandled && aIsSchemeHandled(scheme))
        return TOpener::Engine;
    return TOpener::Outside;
}

bool TSchemeCheck::IsBaseSchemeHandled(int32_t aScheme) {
    switch (aScheme) {
    case SchemeNumber::About:
    case SchemeNumber::Cid:
    case SchemeNumber::Data:
    case SchemeNumber::File:
    case SchemeNumber::Ftp:
        return true;
    default:
        return false;
    }
}
