#pragma once

#include "platform/base/WinTypes.h"

// Thread messages of the mail store and the answers it posts to the window named in a request.
inline constexpr plat::UINT EMAILDB_DELETE_ACCOUNT_SIGNATURE = 0x80E8; // wParam signature id
inline constexpr plat::UINT EMAILDB_EXPORT = 0x80F3;                   // wParam window, lParam folder
inline constexpr plat::UINT EMAILDB_EXPORT_DONE = 0x80F4;              // wParam 1 ran to its end
inline constexpr plat::UINT EMAILDB_PROGRESS = 0x80F5;                 // wParam percent, lParam folder
inline constexpr plat::UINT EMAILDB_IMPORT = 0x80F6;                   // wParam window, lParam folder
inline constexpr plat::UINT EMAILDB_IMPORT_DONE = 0x80F7;              // wParam 1 ran to its end
inline constexpr plat::UINT EMAILDB_UPDATE_LAST_CHECK = 0x80F8;        // wParam account id
inline constexpr plat::UINT EMAILDB_UPDATE_VCARD = 0x80F9;             // wParam old, lParam new contact
