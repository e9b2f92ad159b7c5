#pragma once

#include <QByteArray>

// Sets the process's time zone (a POSIX TZ rule, so no zone database is needed) for the lifetime of
// the object and puts the previous one back afterwards.
class TScopedTimeZone {
public:
    explicit TScopedTimeZone(const char* aZone);
    ~TScopedTimeZone();
    TScopedTimeZone(const TScopedTimeZone&) = delete;
    TScopedTimeZone& operator=(const TScopedTimeZone&) = delete;

private:
    bool FWasSet {false};
    QByteArray FOld;
};
