#pragma once

#include <QByteArray>
#include <QtGlobal>

// Sets one environment variable for the object's lifetime, then puts back what was there.
class TEnvironmentGuard {
public:
    TEnvironmentGuard(const char* aName, const QByteArray& aValue)
        : FName(aName), FOld(qgetenv(aName)), FHadOld(qEnvironmentVariableIsSet(aName)) {
        qputenv(aName, aValue);
    }
    ~TEnvironmentGuard() {
        if (FHadOld)
            qputenv(FName, FOld);
        else
            qunsetenv(FName);
    }
    TEnvironmentGuard(const TEnvironmentGuard&) = delete;
    TEnvironmentGuard& operator=(const TEnvironmentGuard&) = delete;

private:
    const char* FName;
    QByteArray FOld;
    bool FHadOld;
};
