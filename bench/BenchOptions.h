#pragma once

// The plain benches' "--name=N" options.
#include <cstdlib>
#include <cstring>
#include <string>

// The number given as --aName=N, or aDefault when the option is absent.
inline int BenchOption(int argc, char* argv[], const char* aName, int aDefault) {
    const std::string prefix = std::string("--") + aName + "=";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0)
            return std::atoi(argv[i] + prefix.size());
    return aDefault;
}
