#pragma once

#include "platform/base/WinTypes.h"

// Thread messages of the news store and the answers it posts to the result window or the window
// named in a request.
inline constexpr plat::UINT NNTPDB_GET_GROUP_SETTINGS = 0x83D8;   // lParam group id
inline constexpr plat::UINT NNTPDB_GROUP_SETTINGS = 0x83D9;       // wParam settings word, lParam 1 read
inline constexpr plat::UINT NNTPDB_SET_GROUP_SETTINGS = 0x83DA;   // wParam settings word, lParam group
inline constexpr plat::UINT NNTPDB_GROUP_SETTINGS_SET = 0x83DB;   // wParam 1 written
inline constexpr plat::UINT NNTPDB_DELETE_UNSUBSCRIBED = 0x83DC;  // wParam window
inline constexpr plat::UINT NNTPDB_UNSUBSCRIBED_DELETED = 0x83DD; // wParam 1 done
