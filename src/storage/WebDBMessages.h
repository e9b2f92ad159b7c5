#pragma once

#include <cstdint>

#include "platform/base/WinTypes.h"

// Messages of the web login store. Requests are thread messages to the store: lParam carries the
// request id that the request method returned, or the row id of a deletion of one row; the requests
// without a record carry the reply window in wParam. A reply carries 1 (success) or 0 in wParam and
// the request id in lParam (0 for the deletions).

inline constexpr plat::UINT WDB_SELECT_HOST = 0x8410;
inline constexpr plat::UINT WDB_INSERT_HOST = 0x8411;
inline constexpr plat::UINT WDB_UPDATE_HOST = 0x8412;
inline constexpr plat::UINT WDB_DELETE_HOST = 0x8413;
inline constexpr plat::UINT WDB_SELECT_AUTOFILL = 0x8418;
inline constexpr plat::UINT WDB_INSERT_AUTOFILL = 0x8419;
inline constexpr plat::UINT WDB_UPDATE_AUTOFILL = 0x841A;
inline constexpr plat::UINT WDB_DELETE_AUTOFILL = 0x841B;
inline constexpr plat::UINT WDB_CHECK_AUTOFILL = 0x8420;
inline constexpr plat::UINT WDB_DELETE_ALL_HOSTS = 0x8422;
inline constexpr plat::UINT WDB_DELETE_ALL_AUTOFILL = 0x8424;
inline constexpr plat::UINT WDB_DELETE_LOGIN_AUTOFILL = 0x8426;
inline constexpr plat::UINT WDB_SELECT_ALL_HOSTS = 0x8428;

inline constexpr plat::UINT WDB_HOST_SELECTED = 0x8414;
inline constexpr plat::UINT WDB_HOST_INSERTED = 0x8415;
inline constexpr plat::UINT WDB_HOST_UPDATED = 0x8416;
inline constexpr plat::UINT WDB_HOST_DELETED = 0x8417;
inline constexpr plat::UINT WDB_AUTOFILL_SELECTED = 0x841C;
inline constexpr plat::UINT WDB_AUTOFILL_INSERTED = 0x841D;
inline constexpr plat::UINT WDB_AUTOFILL_UPDATED = 0x841E;
inline constexpr plat::UINT WDB_AUTOFILL_DELETED = 0x841F;
inline constexpr plat::UINT WDB_AUTOFILL_CHECKED = 0x8421;
inline constexpr plat::UINT WDB_ALL_HOSTS_DELETED = 0x8423;
inline constexpr plat::UINT WDB_ALL_AUTOFILL_DELETED = 0x8425;
inline constexpr plat::UINT WDB_LOGIN_AUTOFILL_DELETED = 0x8427;
inline constexpr plat::UINT WDB_ALL_HOSTS_SELECTED = 0x8429;

// The store's bit in the hub's start-up report.
inline constexpr uint32_t WDB_READY_BIT = 0x80000;
