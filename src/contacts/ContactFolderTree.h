#pragma once

#include <cstdint>
#include <vector>

#include <QString>

class TContactFolder;
class TVCard;

// Searches and moves in a window's copy of the contact tree. Moves keep every folder reachable
// from the root and mark what they changed, so the store saves it.
namespace ContactFolderTree {

inline constexpr int32_t NoID = INT32_MIN;

// The folder of that id, depth first, deleted ones included; null when there is none.
[[nodiscard]] TContactFolder* FindFolder(TContactFolder& aRoot, int32_t aID);
// The parent of the folder of that id; null for the root or an unknown id.
[[nodiscard]] TContactFolder* FindParent(TContactFolder& aRoot, int32_t aID);
// Whether some sub-folder of aParent other than aExceptID is named exactly aName.
[[nodiscard]] bool SiblingNameExists(const TContactFolder& aParent, int32_t aExceptID, const QString& aName);
// "New folder", then "New folder (1)", "(2)" ... whichever no sub-folder of aParent has.
[[nodiscard]] QString FreeFolderName(const TContactFolder& aParent, const QString& aBase);
// Whether the folder aID may go under aNewParentID: both exist, differ, it is not the root, it
// is not there already, and the new parent is not inside it.
[[nodiscard]] bool CanMoveFolder(TContactFolder& aRoot, int32_t aID, int32_t aNewParentID);
// Moves it when CanMoveFolder; marks it modified.
bool MoveFolder(TContactFolder& aRoot, int32_t aID, int32_t aNewParentID);
// Moves the contacts of the active rows aRows of aSource (rows count the contacts not marked
// deleted) to the end of aTarget, in row order; each is marked modified. The number moved.
int32_t MoveContacts(TContactFolder& aSource, const std::vector<int32_t>& aRows, TContactFolder& aTarget);
// The aRow-th contact not marked deleted; null when there is none.
[[nodiscard]] TVCard* ActiveContact(TContactFolder& aFolder, int32_t aRow);

} // namespace ContactFolderTree
