#pragma once

#include <cstdint>

#include <QString>

namespace plat {

// A version of four numbers, as the runtime's files carry it.
struct TFileVersionInfo {
    uint16_t MajorVer {0};
    uint16_t MinorVer {0};
    uint16_t Release {0};
    uint16_t Build {0};

    bool operator==(const TFileVersionInfo&) const = default;
};

// The four numbers joined by points.
[[nodiscard]] QString FormatFileVersion(const TFileVersionInfo& aVersion);
// "102.0.5005.177" and shorter forms ("6.4.2" is 6.4.2.0); false for anything else, such as a part
// that is no number or does not fit 16 bits, or more than four parts.
[[nodiscard]] bool ParseFileVersion(const QString& aText, TFileVersionInfo& aVersion);

// A runtime library can stand in for the one the program was built with when it has the same major
// version and the same or a later minor version.
[[nodiscard]] bool RuntimeVersionCompatible(const TFileVersionInfo& aFound,
                                            const TFileVersionInfo& aBuiltWith);

} // namespace plat
