#pragma once

#include <source_location>

class QLoggingCategory;

namespace plat {

// Records, as a warning in aCategory, that a catch-all handler swallowed an error: the function and
// line of the handler and, for a std::exception, its what(). Call it inside the handler; outside
// one it records the place alone. Callers pass nothing else, so no data of theirs (and no secret)
// can reach the log. Never throws.
void LogSwallowedError(const QLoggingCategory& aCategory,
                       std::source_location aWhere = std::source_location::current()) noexcept;

} // namespace plat
