#pragma once

#include <QString>

namespace plat {

// The installed family that stands for a Windows face name the system asks for (Tahoma, Arial,
// Times New Roman, Courier New, MS Shell Dlg); any other name is returned as it is and left to
// fontconfig. Fixed substitutes keep text measures the same on every machine that has the fonts the
// deps script installs. Safe on any thread.
[[nodiscard]] QString SubstituteFontFamily(const QString& aFaceName);

} // namespace plat
