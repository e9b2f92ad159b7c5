#pragma once

#include <cstdint>
#include <optional>

namespace tor {

// A TCP port on 127.0.0.1 that no socket holds now, for a listener of the program's own tor.
// Taken below the range Linux gives outgoing connections (32768 and up), so that no later
// connection of this machine takes it between runs; nothing when no port could be had.
[[nodiscard]] std::optional<uint16_t> FreeLoopbackPort();

} // namespace tor
