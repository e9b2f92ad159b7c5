#pragma once

#include <memory>

#include "platform/cef/CefApplicationCore.h"

struct TCEFAppConfig;
class THubSettings;

// Creates the process's Chromium application object with the options of aConfig and starts the
// runtime. The object comes back whatever happened: in a sub-process its ProcessType is not the
// browser's and the program ends; after a failed start its StartError says why (also in the log)
// and the program goes on without Chromium. aConfig learns the runtime's version.
[[nodiscard]] std::unique_ptr<plat::TCefApplicationCore> StartChromiumRuntime(TCEFAppConfig& aConfig);

// The runtime starts before the hub has read the settings: once it has, the browsers ask for the
// languages of the hub's settings (AcceptLanguage), as the hub's own fetches do.
void ApplyHubAcceptLanguage(const THubSettings& aSettings);
