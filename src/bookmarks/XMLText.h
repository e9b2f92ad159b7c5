#pragma once

#include <QString>

// aText without the characters XML 1.0 cannot hold (most controls, lone surrogates, U+FFFE/U+FFFF),
// which would make a written file unreadable.
[[nodiscard]] QString XMLSafeText(const QString& aText);
