#pragma once

#include <cstdint>

// The requests a news tab has in flight, one bit per kind, and the status text of the first one in
// the order the status bar shows them. Not locked: its owner guards it.
class TNewsTasks {
public:
    static constexpr uint32_t NewsgroupList = 0x1;
    static constexpr uint32_t Signatures = 0x2;
    static constexpr uint32_t SaveSignatures = 0x4;
    static constexpr uint32_t Labels = 0x8;
    static constexpr uint32_t SaveLabels = 0x10;
    static constexpr uint32_t Headers = 0x20;
    static constexpr uint32_t Article = 0x40;
    static constexpr uint32_t Subscriptions = 0x80;
    static constexpr uint32_t LocalFolders = 0x100;
    static constexpr uint32_t DeleteArticles = 0x200;
    static constexpr uint32_t MoveArticles = 0x400;
    static constexpr uint32_t EmptyTrash = 0x800;
    static constexpr uint32_t AddFolder = 0x1000;
    static constexpr uint32_t DeleteFolder = 0x2000;
    static constexpr uint32_t TrashFolder = 0x4000;
    static constexpr uint32_t RenameFolder = 0x8000;
    static constexpr uint32_t MoveFolder = 0x10000;
    static constexpr uint32_t ToggleFlags = 0x20000;
    // A change of the local folders or their articles.
    static constexpr uint32_t FolderWork = DeleteArticles | MoveArticles | EmptyTrash | AddFolder |
                                           DeleteFolder | TrashFolder | RenameFolder | MoveFolder;

    void Start(uint32_t aBits) { FBits |= aBits; }
    void Clear(uint32_t aBits) { FBits &= ~aBits; }
    void ClearAll() { FBits = 0; }
    [[nodiscard]] bool Has(uint32_t aBits) const { return (FBits & aBits) != 0; }
    [[nodiscard]] bool Any() const { return FBits != 0; }
    [[nodiscard]] uint32_t Bits() const { return FBits; }
    // The text number of the first bit set in the status bar's order; 0 when none is.
    [[nodiscard]] int32_t StatusTextNumber() const;
    // Whether the status bar shows the headers progress: the headers bit is the first set.
    [[nodiscard]] bool ShowsProgress() const;

private:
    uint32_t FBits = 0;
};
