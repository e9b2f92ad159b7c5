#pragma once

#include <cstdint>

#include "platform/base/WinTypes.h"

class TResourceOwner;

// One owner of a resource element: the owner object (none for thread owners), its kind, and where
// its notifications go. Plain values; the record owns nothing.
class TOwnerInfo {
public:
    // The owner kinds.
    static constexpr int32_t otDocument = 1;
    static constexpr int32_t otComposer = 2;
    static constexpr int32_t otNewsTab = 3;
    static constexpr int32_t otMailTab = 4;
    static constexpr int32_t otVCardChildPanel = 5;
    static constexpr int32_t otMediaPlayer = 6;
    static constexpr int32_t otThread = 9;
    static constexpr int32_t otDictionary = 10;
    static constexpr int32_t otHTMLPanel = 12;

    TOwnerInfo() = default;

    void CopyFromOwnerInfo(const TOwnerInfo& aOwnerInfo) { *this = aOwnerInfo; }

    [[nodiscard]] TResourceOwner* ResOwner() const { return FResOwner; }
    void SetResOwner(TResourceOwner* aValue) { FResOwner = aValue; }
    [[nodiscard]] int32_t OwnerType() const { return FOwnerType; }
    void SetOwnerType(int32_t aValue) { FOwnerType = aValue; }
    [[nodiscard]] int32_t DocID() const { return FDocID; }
    void SetDocID(int32_t aValue) { FDocID = aValue; }
    [[nodiscard]] int32_t PageID() const { return FPageID; }
    void SetPageID(int32_t aValue) { FPageID = aValue; }
    [[nodiscard]] int32_t JobID() const { return FJobID; }
    void SetJobID(int32_t aValue) { FJobID = aValue; }
    [[nodiscard]] uint8_t JobType() const { return FJobType; }
    void SetJobType(uint8_t aValue) { FJobType = aValue; }
    [[nodiscard]] plat::DWORD ThreadID() const { return FThreadID; }
    void SetThreadID(plat::DWORD aValue) { FThreadID = aValue; }
    [[nodiscard]] plat::HWND Handle() const { return FHandle; }
    void SetHandle(plat::HWND aValue) { FHandle = aValue; }
    [[nodiscard]] uint32_t TickCount() const { return FTickCount; }
    void SetTickCount(uint32_t aValue) { FTickCount = aValue; }
    [[nodiscard]] bool IsReloading() const { return FIsReloading; }
    void SetIsReloading(bool aValue) { FIsReloading = aValue; }

    // A document owner takes its document's last drawing tick; other owners keep theirs.
    void SetTickCount();
    [[nodiscard]] bool IsDocument() const;

    // Posts to the owner's window; false without a window or when it is gone.
    [[nodiscard]] bool SendCompMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) const;
    // Posts to the owner's thread; false without a thread or when it has no queue (any more).
    [[nodiscard]] bool SendThreadMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) const;
    // Hands the message to a document owner's engine thread; false for every other owner.
    [[nodiscard]] bool SendEWThreadMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) const;

private:
    TResourceOwner* FResOwner = nullptr;
    int32_t FOwnerType = 0;
    int32_t FDocID = 0;
    int32_t FPageID = 0;
    int32_t FJobID = 0;
    uint8_t FJobType = 0;
    plat::DWORD FThreadID = 0;
    plat::HWND FHandle = 0;
    uint32_t FTickCount = 0xFFFFFFFF;
    bool FIsReloading = false;
};
