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

    // Copies id, name, date, parent and status into aTarget and appends deep copies of the
    // sub-folders and contacts to its lists (so aTarget starts empty).
    void CopyToFolder(TContactFolder& aTarget) const;
};
