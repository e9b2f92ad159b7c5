#pragma once

#include "platform/base/WinTypes.h"

// Messages of the hub's own window and the ones the hub posts to the main window core.

// Hub window: every component has reported ready; runs the start-up completion.
inline constexpr plat::UINT DMM_COMPLETE_INITIALIZATION = 0x8037;
// Hub window: announcements are queued; shows every queued one.
inline constexpr plat::UINT DMM_SHOW_ANNOUNCEMENTS = 0x803F;

// Main window core, wParam = the readiness mask so far.
inline constexpr plat::UINT TBM_READINESS_PROGRESS = 0x8381;
// Main window core, wParam = the readiness bit of the component that failed to start.
inline constexpr plat::UINT TBM_READINESS_FAILED = 0x8382;
// Main window core: start-up is complete, the first tabs may open.
inline constexpr plat::UINT TBM_READY = 0x8383;
// Main window core: a store is upgrading its database.
inline constexpr plat::UINT TBM_UPGRADING_DATABASE = 0x8384;
// Main window core: flash the main window (wParam and lParam as the announcer gave them).
inline constexpr plat::UINT TBM_FLASH_WINDOW = 0x8385;
// Main window core: a store is creating its database.
inline constexpr plat::UINT TBM_CREATING_DATABASE = 0x8387;
// Main window core: the user answered a login; the tabs take the login manager's answers.
inline constexpr plat::UINT TBM_RESUME_DOWNLOADS = 0x8380;

// Hub window, from a web panel's finished request, wParam = its number: free the request.
inline constexpr plat::UINT DMM_REMOVE_SUGGESTIONS = 0x8331;
inline constexpr plat::UINT DMM_REMOVE_EXTERNAL_IP = 0x8431;

// Hub window, from the announcer: flash the main window; relayed as TBM_FLASH_WINDOW.
inline constexpr plat::UINT DMM_FLASH_WINDOW = 0x8385;

// To the body of the browser tabs: a check found new items. wParam: the tab kind in the top four
// bits (TABKIND_*), the count in the low 28; lParam: the job.
inline constexpr plat::UINT TBM_NEW_ITEMS = 0x8040;
inline constexpr plat::WPARAM TABKIND_FEEDS = 0xC0000000;
inline constexpr plat::WPARAM TABKIND_EMAIL = 0xA0000000;
inline constexpr plat::WPARAM TABKIND_NNTP = 0x80000000;
