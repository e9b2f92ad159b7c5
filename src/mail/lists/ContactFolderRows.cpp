/*
 * Builds display rows from the contacts of a folder and lets a list fetch them by index; Load must
 * run before ShowIn, and ShowIn again after a later Load, because the list's count is set there.
 */
#include "mail/lists/ContactFolderRows.h"

#include "storage/contacts/ContactFolder.h"
#include "storage/contacts/VCard.h"

TContactRow ContactRowOf(const TVCard& aCard) {
    TContactRow row;
    row.Name = aCard.PreferredFullName();
    int32_t best = 0;
    for (int32_t i = 0; i < aCard.EmailCount(); ++i) {
        QString address;
        int32_t preference = 0;
        if (!aCard.GetEmailInfo(i, address, preference) || address.isEmpty())
            continue;
        // Lower is preferred; an address without preference ranks below every given one.
        if (row.Address.isEmpty() || preference < best) {
            row.Address = address;
            best = preference;
        }
    }
    row.Photo = aCard.PreferredPhotoBitmap();
    return row;
}

void TContactFolderRows::Load(const TContactFolder& aFolder) {
    FRows.clear();
    for (const std::unique_ptr<TVCard>& card : aFolder.FContacts)
        if (card != nullptr && !card->IsDeleted())
            FRows.push_back(ContactRowOf(*card));
}

void TContactFolderRows::ShowIn(TContactEnumerator& aList) const {
    // Captures this, not a copy of the rows; an index out of range answers an empty row.
    aList.OnListDataGet = [this](int aIndex) {
        return aIndex >= 0 && static_cast<size_t>(aIndex) < FRows.size() ? FRows[aIndex] : TContactRow {};
    };
    aList.SetListCount(static_cast<int>(FRows.size()));
    aList.InvalidateList();
}
