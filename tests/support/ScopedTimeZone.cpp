/*
 * Saves TZ, replaces it and calls tzset, and undoes this on destruction.
 */
#include "support/ScopedTimeZone.h"

#include <ctime>

TScopedTimeZone::TScopedTimeZone(const char* aZone)
    : FWasSet(qEnvironmentVariableIsSet("TZ")), FOld(qgetenv("TZ")) {
    qputenv("TZ", aZone);
    tzset();
}

TScopedTimeZone::~TScopedTimeZone() {
    // A TZ that was unset must be removed, since an empty one means UTC.
    if (FWasSet)
        qputenv("TZ", FOld);
    else
        qunsetenv("TZ");
    tzset();
}
