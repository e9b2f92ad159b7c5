#pragma once

#include <QString>

// The build names the peers' scripts, the fixtures and the helper programs of a test program
// relative to the program's own folder, so that the compiled units are the same in every clone
// and a fresh clone takes them from the compiler cache. This makes such a path absolute; an
// absolute path comes back as it is, and a closing slash stays.
[[nodiscard]] QString TestPath(const char* aRelative);
