#pragma once

#include <QString>
#include <QStringList>

#include "platform/cef/CefAppSettings.h"

namespace plat {

struct TChromiumSwitches {
    // "--name" and "--name=value" joined by blanks, as QTWEBENGINE_CHROMIUM_FLAGS takes them.
    QString Flags;
    // Switches left out, each with why: the runtime splits its flags at blanks, so a value holding
    // one cannot pass; a custom switch may not turn the sandbox or certificate checks off, start
    // other programs or open the developer tools' port beyond the loopback interface.
    QStringList Refused;
};

// The Chromium switches that aSettings ask for, in a fixed order. The sandbox stays on unless the
// process runs as root, which Chromium refuses with a sandbox.
[[nodiscard]] TChromiumSwitches BuildChromiumSwitches(const TCefAppSettings& aSettings, bool aRunningAsRoot);

} // namespace plat
