#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include "broker/addresses/DomainTree.h"
#include "core/CriticalSectionWrapper.h"

// One host list of the hub (ad blocking, cookie blocking or cookie allowing): the hosts in force and
// those added during the run that the settings store has not written yet, and the check against
// the hosts in force. The ad-block list matches a host exactly; a cookie list matches a domain and
// its sub-domains. Both ignore letter case. Any thread; every call answers false and changes nothing
// when the list's lock cannot be taken.
class THostList {
public:
    enum class TMatch { ExactHost, DomainAndSubDomains };

    explicit THostList(TMatch aMatch) : FMatch(aMatch) {}
    THostList(const THostList&) = delete;
    THostList& operator=(const THostList&) = delete;

    // Appends the added hosts to aDst and forgets them, so the store writes each once.
    [[nodiscard]] bool TakeNewHosts(QStringList& aDst);
    // Replaces aDst with the hosts in force.
    [[nodiscard]] bool CopyTo(QStringList& aDst);
    // Puts aSrc in force. An entry that cannot be matched (not a host name of two labels or more in a
    // cookie list) stays in the list, so that it is written back, but matches nothing; it does not
    // keep the other entries out.
    [[nodiscard]] bool CopyFrom(const QStringList& aSrc);
    // Whether aHost (a host name, or a cookie domain, whose leading dots are ignored) is listed.
    [[nodiscard]] bool Holds(const QString& aHost);
    // Whether the ad blocker cancels a request for aAddress: an http or https address whose host is
    // listed. Every other address goes ahead.
    [[nodiscard]] bool BlocksAddress(const QString& aAddress);

private:
    const TMatch FMatch;
    TCriticalSectionWrapper FLock;
    QStringList FHosts;
    QStringList FNewHosts;
    QSet<QString> FExactHosts;
    TDomainTree FDomains;
};
