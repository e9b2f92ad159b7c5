#pragma once

#include "platform/base/WinTypes.h"

// The requests of the contacts store and their answers. A request's wParam is the window that gets
// the answer; the answer's wParam is 1 for success, 0 for failure.
inline constexpr plat::UINT CDBM_SELECT_ALL = 0x82A1;
inline constexpr plat::UINT CDBM_SELECTED_ALL = 0x82A0;
inline constexpr plat::UINT CDBM_SAVE_ALL = 0x82A2;
inline constexpr plat::UINT CDBM_SAVED_ALL = 0x82A3;
inline constexpr plat::UINT CDBM_EXPORT = 0x82A4;
inline constexpr plat::UINT CDBM_EXPORTED = 0x82A5;
inline constexpr plat::UINT CDBM_IMPORT = 0x82A6;
inline constexpr plat::UINT CDBM_IMPORTED = 0x82A7;
// lParam: the target folder's id.
inline constexpr plat::UINT CDBM_SAVE_CONTACT = 0x82A8;
inline constexpr plat::UINT CDBM_SAVED_CONTACT = 0x82A9;
inline constexpr plat::UINT CDBM_CHECK_ROOT_DATE = 0x82AE;
inline constexpr plat::UINT CDBM_CHECKED_ROOT_DATE = 0x82AF;
// lParam: the contact's id.
inline constexpr plat::UINT CDBM_GET_FULL_NAME = 0x82B0;
inline constexpr plat::UINT CDBM_GOT_FULL_NAME = 0x82B1;
inline constexpr plat::UINT CDBM_GET_VCARD = 0x82B2;
inline constexpr plat::UINT CDBM_GOT_VCARD = 0x82B3;
// lParam: 1 searches the addresses, 0 the names.
inline constexpr plat::UINT CDBM_SEARCH_AC_DATA = 0x82B4;
inline constexpr plat::UINT CDBM_SEARCHED_AC_DATA = 0x82B5;
inline constexpr plat::UINT CDBM_UPDATE_ADDRESS_ARRAY = 0x82B6;
inline constexpr plat::UINT CDBM_UPDATED_ADDRESS_ARRAY = 0x82B7;
