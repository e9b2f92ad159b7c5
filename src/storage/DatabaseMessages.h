#pragma once

#include "platform/base/WinTypes.h"

// Message numbers shared by the database stores. Requests are thread messages to a store; wParam is
// the window that receives the reply (0: no reply), and a reply carries 1 (success) or 0 in wParam.

// Requests that several stores take.
inline constexpr plat::UINT DBM_WRITE_PENDING_CACHE = 0x8060;
inline constexpr plat::UINT DBM_FULL_CHECK = 0x8061;
inline constexpr plat::UINT DBM_QUICK_CHECK = 0x8062;
inline constexpr plat::UINT DBM_VACUUM = 0x8063;
inline constexpr plat::UINT DBM_CLEAR_CACHE = 0x8064;
inline constexpr plat::UINT DBM_CHECK_CACHE_SIZE = 0x8065;
inline constexpr plat::UINT DBM_DELETE_ALL_COOKIES = 0x8066;
// lParam: the cookie's id, echoed in the reply's lParam.
inline constexpr plat::UINT DBM_DELETE_COOKIE = 0x8067;
inline constexpr plat::UINT DBM_SELECT_ALL_COOKIES = 0x8068;
inline constexpr plat::UINT DBM_SCHEDULE_UPDATE_JOBS = 0x8069;

// Their replies.
inline constexpr plat::UINT DBM_VACUUM_DONE = 0x8070;
inline constexpr plat::UINT DBM_CHECK_DONE = 0x8071;
inline constexpr plat::UINT DBM_CACHE_CLEARED = 0x8072;
inline constexpr plat::UINT DBM_ALL_COOKIES_DELETED = 0x8073;
inline constexpr plat::UINT DBM_COOKIE_DELETED = 0x8074;
inline constexpr plat::UINT DBM_COOKIES_SELECTED = 0x8075;

// Notices a store sends the hub (wParam and lParam 0), which the hub forwards to the start-up loader:
// a missing main table is about to be created, an older schema is about to be upgraded.
inline constexpr plat::UINT DMM_CREATING_DATABASE = 0x8387;
inline constexpr plat::UINT DMM_UPGRADING_DATABASE = 0x8384;
