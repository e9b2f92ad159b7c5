#pragma once

#include <cstdint>

#include "platform/base/WinTypes.h"

// Thread messages of the news store and the answers it posts to the result window or the window
// named in a request.
// The group settings requests answer the window they name, or the result window when they name none.
inline constexpr plat::UINT NNTPDB_GET_GROUP_SETTINGS = 0x83D8; // wParam window, lParam group id
inline constexpr plat::UINT NNTPDB_GROUP_SETTINGS = 0x83D9;     // wParam settings word, lParam 1 read
// wParam settings word, lParam SettingsTarget(group id, window).
inline constexpr plat::UINT NNTPDB_SET_GROUP_SETTINGS = 0x83DA;
inline constexpr plat::UINT NNTPDB_GROUP_SETTINGS_SET = 0x83DB;   // wParam 1 written
inline constexpr plat::UINT NNTPDB_DELETE_UNSUBSCRIBED = 0x83DC;  // wParam window
inline constexpr plat::UINT NNTPDB_UNSUBSCRIBED_DELETED = 0x83DD; // wParam 1 done

// The lParam of NNTPDB_SET_GROUP_SETTINGS: the group id below, the window to answer above.
[[nodiscard]] inline plat::LPARAM SettingsTarget(int32_t aGroupID, plat::HWND aAnswerTo) {
    return static_cast<plat::LPARAM>((static_cast<uint64_t>(aAnswerTo) << 32) |
                                     static_cast<uint32_t>(aGroupID));
}
[[nodiscard]] inline int32_t SettingsTargetGroup(plat::LPARAM aTarget) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(aTarget) & 0xFFFFFFFFU));
}
[[nodiscard]] inline plat::HWND SettingsTargetWindow(plat::LPARAM aTarget) {
    return static_cast<plat::HWND>(static_cast<uint64_t>(aTarget) >> 32);
}
