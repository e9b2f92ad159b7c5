#pragma once

#include <cstdint>

#include <QString>

#include "platform/cef/CefTypes.h"

class QWebEngineProfile;

namespace plat {

// The page options of a profile that the program's settings choose: user agent, fonts, default
// text encoding and what a page may run and load. Empty texts, sizes of 0 and STATE_DEFAULT leave
// Qt WebEngine's own default. Every page of the profile follows a change at once.
struct TChromiumProfileConfig {
    // Empty gives Qt WebEngine's own agent.
    QString UserAgent;
    QString StandardFontFamily;
    QString FixedFontFamily;
    QString SerifFontFamily;
    QString SansSerifFontFamily;
    QString CursiveFontFamily;
    QString FantasyFontFamily;
    int32_t DefaultFontSize {0};
    int32_t DefaultFixedFontSize {0};
    int32_t MinimumFontSize {0};
    int32_t MinimumLogicalFontSize {0};
    QString DefaultEncoding;
    TCefState Javascript {TCefState::STATE_DEFAULT};
    TCefState Plugins {TCefState::STATE_DEFAULT};
    TCefState ImageLoading {TCefState::STATE_DEFAULT};
    TCefState Webgl {TCefState::STATE_DEFAULT};

    bool operator==(const TChromiumProfileConfig&) const = default;
};

// Writes aConfig into aProfile's settings. GUI thread.
void ApplyChromiumProfileConfig(const TChromiumProfileConfig& aConfig, QWebEngineProfile& aProfile);

} // namespace plat
