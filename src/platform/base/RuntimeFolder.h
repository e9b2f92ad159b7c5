#pragma once

class QString;

namespace plat {

// The user's private folder for lock files and local sockets: "corvalune" under $XDG_RUNTIME_DIR,
// else "/tmp/corvalune-<uid>". It is created with mode 0700 when missing; an existing one is used
// only when it is a real folder owned by the user that nobody else may enter. Empty on failure.
QString UserRuntimeFolder();

} // namespace plat
