#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QDateTime>
#include <QString>

// The sort state of one file-list column.
enum class THeaderOrder { None = 0, Up = 1, Down = 2 };

// One entry of a local or remote folder tree: the root, a folder or a file. A folder owns its
// entries.
class TFileInfoNode {
public:
    // Attribute bits, the same for local and remote entries; only Folder is read elsewhere.
    static constexpr uint32_t ReadOnly = 0x0001;
    static constexpr uint32_t Hidden = 0x0002;
    static constexpr uint32_t Folder = 0x0010;
    static constexpr uint32_t PlainFile = 0x0020;
    static constexpr uint32_t SymbolicLink = 0x0100;
    static constexpr uint32_t BlockDevice = 0x1000;
    static constexpr uint32_t CharDevice = 0x2000;
    static constexpr uint32_t Fifo = 0x4000;
    static constexpr uint32_t Socket = 0x8000;

    static constexpr uint32_t RootID = 0;
    static constexpr uint32_t NoID = 0xFFFFFFFF;

    explicit TFileInfoNode(uint32_t aID = 0, TFileInfoNode* aParent = nullptr) : FID(aID), FParent(aParent) {}

    QString Name;
    QDateTime Date;
    int64_t Size = 0;
    uint32_t Attr = 0;
    // The folder's entries have been read.
    bool Updated = false;

    [[nodiscard]] uint32_t ID() const { return FID; }
    [[nodiscard]] TFileInfoNode* Parent() const { return FParent; }
    [[nodiscard]] bool IsFolder() const { return (Attr & Folder) != 0; }
    [[nodiscard]] bool IsRoot() const { return FParent == nullptr; }
    [[nodiscard]] const std::vector<std::unique_ptr<TFileInfoNode>>& Children() const { return FChildren; }
    [[nodiscard]] int ChildFileCount() const;

    // Takes aChild as the last entry of this folder.
    TFileInfoNode& Adopt(std::unique_ptr<TFileInfoNode> aChild);
    void DestroyChildren() { FChildren.clear(); }
    // A copy of the name, date, size and attributes under aID in aParent (not adopted).
    [[nodiscard]] std::unique_ptr<TFileInfoNode> CopyAs(uint32_t aID, TFileInfoNode* aParent) const;
    // Sorts the entries by the first column that has an order: name (ordinal, case-sensitive), size
    // or date. Nothing changes when all three are None.
    void SortChildren(THeaderOrder aName, THeaderOrder aSize, THeaderOrder aDate);
    // The entry aID below this one, depth-first; folders only when aFolder.
    [[nodiscard]] TFileInfoNode* Find(uint32_t aID, bool aFolderOnly) const;
    // The aIndex-th entry that is not a folder.
    [[nodiscard]] TFileInfoNode* FileAt(int aIndex) const;
    // Whether an entry of that name exists here, letter case aside.
    [[nodiscard]] bool ChildNameExists(const QString& aName) const;

private:
    uint32_t FID;
    TFileInfoNode* FParent;
    std::vector<std::unique_ptr<TFileInfoNode>> FChildren;
};

using TFileInfoNodes = std::vector<std::unique_ptr<TFileInfoNode>>;
