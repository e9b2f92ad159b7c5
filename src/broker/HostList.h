#pragma once

#include <QStringList>

#include "core/CriticalSectionWrapper.h"

// One host list of the hub (ad blocking, cookie blocking or cookie allowing): the hosts in force and
// those added during the run that the settings store has not written yet. Any thread; every call
// answers false and changes nothing when the list's lock cannot be taken.
class THostList {
public:
    THostList() = default;
    THostList(const THostList&) = delete;
    THostList& operator=(const THostList&) = delete;

    // Appends the added hosts to aDst and forgets them, so the store writes each once.
    [[nodiscard]] bool TakeNewHosts(QStringList& aDst);
    // Replaces aDst with the hosts in force.
    [[nodiscard]] bool CopyTo(QStringList& aDst);
    [[nodiscard]] bool CopyFrom(const QStringList& aSrc);

private:
    TCriticalSectionWrapper FLock;
    QStringList FHosts;
    QStringList FNewHosts;
};
