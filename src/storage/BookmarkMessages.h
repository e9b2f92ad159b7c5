#pragma once

#include "platform/base/WinTypes.h"

// Requests of the bookmark stores (thread messages) and their replies (window messages whose wParam
// is 1 for success and 0 for failure).

// Every bookmark store.
inline constexpr plat::UINT BMM_IMPORT_ALL = 0x8181;      // wParam the window
inline constexpr plat::UINT BMM_SAVE_PENDING = 0x8182;    // no arguments
inline constexpr plat::UINT BMM_LOAD_TREE = 0x8185;       // wParam the window
inline constexpr plat::UINT BMM_UPDATE_BOOKMARK = 0x8196; // wParam the window
inline constexpr plat::UINT BMM_DELETE_BOOKMARK = 0x8198; // wParam the id, lParam the window

inline constexpr plat::UINT BMM_TREE_LOADED = 0x8075;
inline constexpr plat::UINT BMM_ALL_IMPORTED = 0x8077;
inline constexpr plat::UINT BMM_PENDING_SAVED = 0x8183; // to the hub's window
inline constexpr plat::UINT BMM_BOOKMARK_UPDATED = 0x8197;
inline constexpr plat::UINT BMM_BOOKMARK_DELETED = 0x8199;

// The web bookmark store only.
inline constexpr plat::UINT BMM_SAVE_FAVICON_LINKS = 0x8186; // no arguments
inline constexpr plat::UINT BMM_AUTOCOMPLETE = 0x8187;       // wParam the window, lParam the search id
inline constexpr plat::UINT BMM_LOAD_SPEEDDIAL = 0x8193;     // wParam the window
inline constexpr plat::UINT BMM_SAVE_SPEEDDIAL = 0x8195;     // no arguments

inline constexpr plat::UINT BMM_FAVICON_LINKS_SAVED = 0x804F; // to the hub's window
inline constexpr plat::UINT BMM_AUTOCOMPLETE_DONE = 0x8188;   // lParam the search id
inline constexpr plat::UINT BMM_SPEEDDIAL_LOADED = 0x8194;
