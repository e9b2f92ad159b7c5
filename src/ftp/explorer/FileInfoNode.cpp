/*
 * Builds, sorts and searches a tree of folder entries in which a parent owns its children and a
 * child points back with a plain pointer. Adopt sets ownership and back pointer together, while
 * CopyAs makes a detached node that still has to be adopted. FileAt counts in the stored order, so
 * a call to SortChildren can change which file an index leads to.
 */
#include "ftp/explorer/FileInfoNode.h"

#include <algorithm>

int TFileInfoNode::ChildFileCount() const {
    return static_cast<int>(std::count_if(FChildren.cbegin(), FChildren.cend(),
                                          [](const auto& aChild) { return !aChild->IsFolder(); }));
}

TFileInfoNode& TFileInfoNode::Adopt(std::unique_ptr<TFileInfoNode> aChild) {
    aChild->FParent = this;
    FChildren.push_back(std::move(aChild));
    // The reference is to the heap node, not to the vector slot, so it stays valid when FChildren
    // grows or is sorted.
    return *FChildren.back();
}

// Updated and the children are left out, so a copied folder starts as unread and empty.
std::unique_ptr<TFileInfoNode> TFileInfoNode::CopyAs(uint32_t aID, TFileInfoNode* aParent) const {
    auto copy = std::make_unique<TFileInfoNode>(aID, aParent);
    copy->Name = Name;
    copy->Date = Date;
    copy->Size = Size;
    copy->Attr = Attr;
    return copy;
}

void TFileInfoNode::SortChildren(THeaderOrder aName, THeaderOrder aSize, THeaderOrder aDate) {
    const auto ordered = [](THeaderOrder aOrder, auto aLess) {
        return [aOrder, aLess](const auto& aA, const auto& aB) {
            // Descending order swaps the operands instead of negating the result: equal entries
            // still compare false both ways, as stable_sort requires, and keep their relative
            // order.
            return aOrder == THeaderOrder::Up ? aLess(*aA, *aB) : aLess(*aB, *aA);
        };
    };
    if (aName != THeaderOrder::None)
        std::stable_sort(FChildren.begin(), FChildren.end(),
                         ordered(aName, [](const TFileInfoNode& aA, const TFileInfoNode& aB) {
                             return QString::compare(aA.Name, aB.Name, Qt::CaseSensitive) < 0;
                         }));
    else if (aSize != THeaderOrder::None)
        std::stable_sort(FChildren.begin(), FChildren.end(),
                         ordered(aSize, [](const TFileInfoNode& aA, const TFileInfoNode& aB) {
                             return aA.Size < aB.Size;
                         }));
    else if (aDate != THeaderOrder::None)
        std::stable_sort(FChildren.begin(), FChildren.end(),
                         ordered(aDate, [](const TFileInfoNode& aA, const TFileInfoNode& aB) {
                             return aA.Date < aB.Date;
                         }));
}

TFileInfoNode* TFileInfoNode::Find(uint32_t aID, bool aFolderOnly) const {
    for (const auto& child : FChildren) {
        if (child->FID == aID && (!aFolderOnly || child->IsFolder()))
            return child.get();
        if (TFileInfoNode* found = child->Find(aID, aFolderOnly))
            return found;
    }
    return nullptr;
}

TFileInfoNode* TFileInfoNode::FileAt(int aIndex) const {
    // The folder test short-circuits, so aIndex drops at files alone: with a folder, a and b,
    // index 1 passes a and returns b.
    for (const auto& child : FChildren)
        if (!child->IsFolder() && aIndex-- == 0)
            return child.get();
    return nullptr;
}

bool TFileInfoNode::ChildNameExists(const QString& aName) const {
    return std::any_of(FChildren.cbegin(), FChildren.cend(), [&aName](const auto& aChild) {
        return QString::compare(aChild->Name, aName, Qt::CaseInsensitive) == 0;
    });
}
