#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

#include "core/text/DateTime.h"
#include "storage/contacts/VCard.h"

// A folder of the contact tree with its sub-folders and contacts, carrying the same status bits
// as a card (old, new, modified, deleted).
class TContactFolder {
public:
    int32_t FID = -1;
    int32_t FParentFolderID = -1;
    uint32_t FStatus = TVCard::StatusOld;
    QString FName;
    TDateTime FDate = 0;
    std::vector<std::unique_ptr<TContactFolder>> FSubFolders;
    std::vector<std::unique_ptr<TVCard>> FContacts;

    [[nodiscard]] bool IsOld() const { return (FStatus & TVCard::StatusOld) != 0; }
    [[nodiscard]] bool IsNew() const { return (FStatus & TVCard::StatusNew) != 0; }
    [[nodiscard]] bool IsModified() const { return (FStatus & TVCard::StatusModified) != 0; }
    [[nodiscard]] bool IsDeleted() const { return (FStatus & TVCard::StatusDeleted) != 0; }
    // New and old exclude each other.
    void SetNew(bool aValue);
    void SetModified(bool aValue) { SetBit(TVCard::StatusModified, aValue); }
    void SetDeleted(bool aValue) { SetBit(TVCard::StatusDeleted, aValue); }

    // Copies id, name, date, parent and status into aTarget and appends deep copies of the
    // sub-folders and contacts to its lists (so aTarget starts empty).
    void CopyToFolder(TContactFolder& aTarget) const;
    // A new sub-folder, dated now (UTC).
    bool AddFolder(const QString& aName, int32_t aID);
    // A new contact of BEGIN, VERSION, FN, EMAIL (when given) and END.
    bool AddContact(const QString& aFullName, int32_t aID, const QString& aEmail);
    // Raises aMaxID to the largest id of this folder, its contacts and everything below.
    void SearchMaxID(int32_t& aMaxID) const;

    [[nodiscard]] int32_t ContactCount() const { return static_cast<int32_t>(FContacts.size()); }
    [[nodiscard]] int32_t SubFolderCount() const { return static_cast<int32_t>(FSubFolders.size()); }
    // Contacts not marked deleted.
    [[nodiscard]] int32_t ActiveContactCount() const;
    // The list index of the aActiveIdx-th contact not marked deleted; -1 when there is none.
    [[nodiscard]] int32_t SearchActiveContact(int32_t aActiveIdx) const;

private:
    void SetBit(uint32_t aBit, bool aValue) { FStatus = aValue ? FStatus | aBit : FStatus & ~aBit; }
};
