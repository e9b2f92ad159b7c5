/*
 * Looks up folders by id and contacts by active row in a tree where each folder owns its
 * sub-folders and contacts, and moves them by handing the owning pointer from one vector to
 * another. MoveFolder leaves every check to CanMoveFolder and then looks up both parents without
 * testing them again. Null entries among the sub-folders are passed over. No state is kept between
 * calls.
 */
#include "contacts/ContactFolderTree.h"

#include <algorithm>

#include "storage/contacts/ContactFolder.h"

namespace ContactFolderTree {

TContactFolder* FindFolder(TContactFolder& aRoot, int32_t aID) {
    if (aRoot.FID == aID)
        return &aRoot;
    for (const auto& sub : aRoot.FSubFolders)
        if (sub)
            if (TContactFolder* found = FindFolder(*sub, aID))
                return found;
    return nullptr;
}

TContactFolder* FindParent(TContactFolder& aRoot, int32_t aID) {
    for (const auto& sub : aRoot.FSubFolders) {
        if (!sub)
            continue;
        if (sub->FID == aID)
            return &aRoot;
        if (TContactFolder* found = FindParent(*sub, aID))
            return found;
    }
    return nullptr;
}

// Folders marked deleted still hold their names here, and upper and lower case differ. With NoID
// as aExceptID no folder is left out.
bool SiblingNameExists(const TContactFolder& aParent, int32_t aExceptID, const QString& aName) {
    return std::any_of(aParent.FSubFolders.begin(), aParent.FSubFolders.end(), [&](const auto& aSub) {
        return aSub && (aExceptID == NoID || aSub->FID != aExceptID) && aSub->FName == aName;
    });
}

QString FreeFolderName(const TContactFolder& aParent, const QString& aBase) {
    QString name = aBase;
    // With "New folder" and "New folder (1)" taken, the base fails, number 1 fails, and number 2
    // gives "New folder (2)". The number goes into the suffix alone, so a percent sign in aBase is
    // left as it is.
    for (int number = 1; SiblingNameExists(aParent, NoID, name); ++number)
        name = aBase + QStringLiteral(" (%1)").arg(number);
    return name;
}

bool CanMoveFolder(TContactFolder& aRoot, int32_t aID, int32_t aNewParentID) {
    if (aID == NoID || aNewParentID == NoID || aID == aNewParentID || aID == aRoot.FID)
        return false;
    TContactFolder* folder = FindFolder(aRoot, aID);
    TContactFolder* oldParent = FindParent(aRoot, aID);
    // A folder dropped inside itself would take its whole branch away from the root.
    return folder != nullptr && oldParent != nullptr && oldParent->FID != aNewParentID &&
           FindFolder(aRoot, aNewParentID) != nullptr && FindFolder(*folder, aNewParentID) == nullptr;
}

bool MoveFolder(TContactFolder& aRoot, int32_t aID, int32_t aNewParentID) {
    if (!CanMoveFolder(aRoot, aID, aNewParentID))
        return false;
    TContactFolder* oldParent = FindParent(aRoot, aID);
    TContactFolder* newParent = FindFolder(aRoot, aNewParentID);
    auto it = std::find_if(oldParent->FSubFolders.begin(), oldParent->FSubFolders.end(),
                           [aID](const auto& aSub) { return aSub && aSub->FID == aID; });
    // The pointer is taken out before the erase, which would otherwise destroy the folder with its
    // branch. newParent stays valid, since the erase shifts the owning pointers and not the
    // folders.
    std::unique_ptr<TContactFolder> moved = std::move(*it);
    oldParent->FSubFolders.erase(it);
    moved->FParentFolderID = aNewParentID;
    moved->SetModified(true);
    newParent->FSubFolders.push_back(std::move(moved));
    return true;
}

TVCard* ActiveContact(TContactFolder& aFolder, int32_t aRow) {
    const int32_t index = aFolder.SearchActiveContact(aRow);
    return index < 0 ? nullptr : aFolder.FContacts[static_cast<size_t>(index)].get();
}

int32_t MoveContacts(TContactFolder& aSource, const std::vector<int32_t>& aRows, TContactFolder& aTarget) {
    if (&aSource == &aTarget)
        return 0;
    // Rows are resolved before anything moves, so exactly the chosen contacts go.
    std::vector<TVCard*> chosen;
    std::vector<int32_t> rows = aRows;
    std::sort(rows.begin(), rows.end());
    // A row given twice would put its card into chosen twice, and the second search below would
    // find nothing to move. Rows 3, 1, 3 become 1, 3, and rows without a contact drop out in the
    // next loop.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (const int32_t row : rows)
        if (TVCard* card = ActiveContact(aSource, row))
            chosen.push_back(card);
    for (TVCard* card : chosen) {
        auto it = std::find_if(aSource.FContacts.begin(), aSource.FContacts.end(),
                               [card](const auto& aItem) { return aItem.get() == card; });
        std::unique_ptr<TVCard> moved = std::move(*it);
        aSource.FContacts.erase(it);
        moved->FParentFolderID = aTarget.FID;
        moved->SetModified(true);
        aTarget.FContacts.push_back(std::move(moved));
    }
    return static_cast<int32_t>(chosen.size());
}

} // namespace ContactFolderTree
