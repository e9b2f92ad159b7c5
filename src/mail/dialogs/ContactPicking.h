#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

class TContactFolder;
class TVCard;

// What the contact pickers take from the contact tree. Trees from the store are walked without
// recursion, so any depth of folders is safe.

// The address a contact is picked with: the one with the smallest preference, the first on a tie.
// False for a contact without a full name or without an address.
[[nodiscard]] bool ContactAddress(const TVCard& aContact, QString& aName, QString& aAddress);
// Every contact of the folder and of all its sub-folders that has a name and an address, not
// deleted, in the order of the tree (a folder's sub-folders before its own contacts), appended.
void CollectFolderAddresses(const TContactFolder& aFolder, QStringList& aNames, QStringList& aAddresses);
// The folder of that id in the tree, the root first, depth first; nullptr when it is not there.
[[nodiscard]] const TContactFolder* FindContactFolder(const TContactFolder& aRoot, int32_t aFolderID);
// The contact of that id anywhere in the tree; nullptr when it is not there.
[[nodiscard]] const TVCard* FindContact(const TContactFolder& aRoot, int32_t aVCardID);
