#pragma once

#include "core/BrowserConfigRecords.h"
#include "platform/net/HTTPProxy.h"

// The HTTP client's proxy for the proxy settings: none unless they are in use.
[[nodiscard]] plat::THTTPProxy HTTPProxyFor(const THTTPProxyConfig& aConfig);
