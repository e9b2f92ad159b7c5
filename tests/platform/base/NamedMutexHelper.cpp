// A second process for the named-mutex tests.
//   hold NAME: takes the mutex, prints "held", keeps it until its standard input closes.
//   try NAME:  prints "acquired" when the mutex is free at once, "timeout" when another process
//              holds it, "failed" when it cannot be used.
#include <cstdio>
#include <cstring>

#include <QString>

#include "platform/base/NamedMutex.h"

int main(int argc, char* argv[]) {
    if (argc != 3)
        return 2;
    plat::TNamedMutex mutex(QString::fromLocal8Bit(argv[2]));
    if (std::strcmp(argv[1], "hold") == 0) {
        if (!mutex.Acquire())
            return 1;
        std::puts("held");
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
        return mutex.Release() ? 0 : 1;
    }
    if (std::strcmp(argv[1], "try") == 0) {
        const plat::DWORD result = mutex.WaitFor(0);
        std::puts(result == plat::WAIT_OBJECT_0  ? "acquired"
                  : result == plat::WAIT_TIMEOUT ? "timeout"
                                                 : "failed");
        return 0;
    }
    return 2;
}
