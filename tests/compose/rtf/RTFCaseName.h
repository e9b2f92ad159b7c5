#pragma once

#include <cctype>
#include <string>

// A table row's description as a test name: letters and digits kept, everything else "_".
inline std::string RTFCaseName(const char* aDescription) {
    std::string name;
    for (const char* p = aDescription; *p != 0; ++p) {
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    }
    return name;
}
