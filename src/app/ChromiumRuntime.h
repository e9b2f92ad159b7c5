#pragma once

#include <memory>

#include "platform/cef/CefApplicationCore.h"

struct TCEFAppConfig;
class QWidget;
class THubAccess;

// When the runtime's browser side (the profile, its heavy start) starts: with the runtime, or once
// the program's first window has painted (StartBrowserContextAfterFirstPaint).
enum class TBrowserContextStart { WithRuntime, AfterFirstPaint };

// Creates the process's Chromium application object with the options of aConfig and starts the
// runtime. The object comes back whatever happened: in a sub-process its ProcessType is not the
// browser's and the program ends; after a failed start its StartError says why (also in the log)
// and the program goes on without Chromium. aConfig learns the runtime's version. A stored proxy
// is put in force here, before the profile exists.
[[nodiscard]] std::unique_ptr<plat::TCefApplicationCore>
StartChromiumRuntime(TCEFAppConfig& aConfig,
                     TBrowserContextStart aContextStart = TBrowserContextStart::WithRuntime);

// Starts the browser side that StartChromiumRuntime left for later once aWindow has painted for the
// first time, so the window and its loader show before the runtime's heavy start; or after
// FirstPaintWaitMs when it does not paint (a window started minimised). Nothing without a runtime
// waiting for it.
void StartBrowserContextAfterFirstPaint(QWidget& aWindow);
inline constexpr int FirstPaintWaitMs = 1000;

// The runtime starts before the hub has read the settings: once it has, the program's profile takes
// the hub's Chromium settings (user agent, fonts, page options, proxy, Do-Not-Track), the browsers
// ask for the languages of the hub's settings (AcceptLanguage), as the hub's own fetches do, and the
// hub's ad blocker and cookie blocker judge the profile's requests and cookies.
void ApplyHubEngineSettings(THubAccess& aHub);
// The profiles' request rules let go of the hub, which is about to go.
void ReleaseHubEngineSettings();
