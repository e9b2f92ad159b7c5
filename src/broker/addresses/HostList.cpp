/*
 * Keeps one list in two forms: FHosts as written, for copying out, and an index for look-ups,
 * FExactHosts or FDomains depending on FMatch, which CopyFrom rebuilds and Holds reads. FLock
 * guards them all; BlocksAddress takes it only through Holds.
 */
#include "broker/addresses/HostList.h"

#include "core/CriticalSectionLock.h"
#include "core/URI.h"
#include "core/tables/NameTableNumbers.h"

bool THostList::TakeNewHosts(QStringList& aDst) {
    const TCriticalSectionLock lock(FLock);
    if (!lock.Owned())
        return false;
    aDst.append(FNewHosts);
    FNewHosts.clear();
    return true;
}

bool THostList::CopyTo(QStringList& aDst) {
    const TCriticalSectionLock lock(FLock);
    if (!lock.Owned())
        return false;
    aDst = FHosts;
    return true;
}

bool THostList::CopyFrom(const QStringList& aSrc) {
    const TCriticalSectionLock lock(FLock);
    if (!lock.Owned())
        return false;
    FHosts = aSrc;
    // The old index is emptied first, so that a host no longer in aSrc stops matching.
    FExactHosts.clear();
    FDomains.Clear();
    if (FMatch == TMatch::ExactHost) {
        for (const QString& host : aSrc)
            FExactHosts.insert(host.toLower());
    } else {
        // Refused entries stay in FHosts only; the store keeps them as the user wrote them.
        static_cast<void>(FDomains.InsertAll(aSrc));
    }
    return true;
}

bool THostList::Holds(const QString& aHost) {
    const TCriticalSectionLock lock(FLock);
    if (!lock.Owned())
        return false;
    if (FMatch == TMatch::ExactHost)
        return FExactHosts.contains(aHost.toLower());
    // ".example.com" is looked up as "example.com": the tree refuses a host with an empty label,
    // so the dot would make a listed domain miss. Text of dots alone becomes empty and matches
    // nothing.
    qsizetype start = 0;
    while (start < aHost.size() && aHost[start] == u'.')
        ++start;
    return FDomains.Matches(QStringView(aHost).sliced(start));
}

bool THostList::BlocksAddress(const QString& aAddress) {
    if (aAddress.isEmpty())
        return false;
    TURI uri;
    uri.SetURI(aAddress);
    if (uri.Scheme() != SchemeNumber::Http && uri.Scheme() != SchemeNumber::Https)
        return false;
    return Holds(uri.DecodedHost());
}
