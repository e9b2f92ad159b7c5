#pragma once

#include "platform/base/WinTypes.h"

// The feed store's request to save the subscription handed over, and its answer.
inline constexpr plat::UINT FEEDSDB_SAVE_SUBSCRIPTION = 0x8144;  // wParam window, lParam subscription id
inline constexpr plat::UINT FEEDSDB_SUBSCRIPTION_SAVED = 0x8145; // wParam 1 saved
