#pragma once

#include <cstdint>

#include "platform/base/WinTypes.h"

// Messages of the user downloads: the ones the file download manager thread takes, and the ones its
// downloads send to the hub's window. "Index" is an entry's position in the manager's list, "ID" a
// download's number.

// Manager: start every pending request.
inline constexpr plat::UINT FDM_START_PENDING = 0x8280;
// Manager, wParam = index: pause (Chromium downloads only).
inline constexpr plat::UINT FDM_PAUSE_ITEM = 0x8281;
// Manager, wParam = ID in the low 16 bits, lParam = the new entry status.
inline constexpr plat::UINT FDM_SET_ITEM_STATUS = 0x8282;
// Manager: remove every ended entry.
inline constexpr plat::UINT FDM_REMOVE_FINISHED = 0x8283;
// Manager, wParam = index: remove the entry whatever its status.
inline constexpr plat::UINT FDM_REMOVE_ITEM = 0x8284;
// Manager, a byte count packed by PackWorkCount: bytes received, and the total size.
inline constexpr plat::UINT FDM_UPDATE_WORK_COUNT = 0x8285;
inline constexpr plat::UINT FDM_UPDATE_WORK_COUNT_MAX = 0x8286;
// Manager, wParam = ID in the low 16 bits: the transfer starts now.
inline constexpr plat::UINT FDM_UPDATE_START_TIME = 0x8287;
// Manager, wParam = index: cancel, and resume (Chromium downloads only).
inline constexpr plat::UINT FDM_CANCEL_ITEM = 0x8288;
// Manager, wParam = index.
inline constexpr plat::UINT FDM_RESUME_ITEM = 0x8289;

// Hub window: show the downloads window, or bring it to the front.
inline constexpr plat::UINT DMM_SHOW_DOWNLOAD_FORM = 0x8038;
// Hub window, wParam = ID, lParam = 1 when it finished: a download has ended; one that asked to be
// opened when finished is offered to the user.
inline constexpr plat::UINT DMM_OPEN_DOWNLOAD = 0x8039;
// Hub window, wParam = the number of entries in the manager's list.
inline constexpr plat::UINT DMM_DOWNLOAD_COUNT = 0x8049;

// A byte count travels as the download's ID in bits 16-31 of wParam with bits 32-47 of the count in
// its low 16 bits, and bits 0-31 of the count in lParam; counts of up to 2^48 - 1 bytes fit.
struct TPackedWorkCount {
    plat::WPARAM WParam = 0;
    plat::LPARAM LParam = 0;
};
inline constexpr int64_t MaxPackedWorkCount = (int64_t {1} << 48) - 1;

// Counts below 0 travel as 0 and counts above MaxPackedWorkCount as that maximum.
[[nodiscard]] constexpr TPackedWorkCount PackWorkCount(uint16_t aID, int64_t aCount) {
    const auto count =
        static_cast<uint64_t>(aCount < 0 ? 0 : (aCount > MaxPackedWorkCount ? MaxPackedWorkCount : aCount));
    return {static_cast<plat::WPARAM>((uint64_t {aID} << 16) | ((count >> 32) & 0xFFFF)),
            static_cast<plat::LPARAM>(count & 0xFFFFFFFF)};
}
[[nodiscard]] constexpr uint16_t PackedWorkCountID(plat::WPARAM aWParam) {
    return static_cast<uint16_t>((static_cast<uint64_t>(aWParam) >> 16) & 0xFFFF);
}
[[nodiscard]] constexpr int64_t PackedWorkCount(plat::WPARAM aWParam, plat::LPARAM aLParam) {
    return static_cast<int64_t>(((static_cast<uint64_t>(aWParam) & 0xFFFF) << 32) |
                                (static_cast<uint64_t>(aLParam) & 0xFFFFFFFF));
}
