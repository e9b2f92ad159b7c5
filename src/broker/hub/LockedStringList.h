#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

#include "core/CriticalSectionWrapper.h"

// A list of texts that one thread replaces and others read, under the list's own lock: the hub's
// installed dictionaries and its last search suggestions. Every call answers false (or an empty
// text) and changes nothing when the lock cannot be taken.
class TLockedStringList {
public:
    TLockedStringList() = default;
    TLockedStringList(const TLockedStringList&) = delete;
    TLockedStringList& operator=(const TLockedStringList&) = delete;

    [[nodiscard]] bool Assign(const QStringList& aSrcList);
    // Replaces aDstList's texts by the list's.
    [[nodiscard]] bool CopyTo(QStringList& aDstList);
    // Empty for an index outside 0 .. count - 1.
    [[nodiscard]] QString At(int32_t aIndex);

private:
    TCriticalSectionWrapper FLock;
    QStringList FList;
};
