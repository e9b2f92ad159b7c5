/*
 * Searches a contact folder tree and picks the address to use for a contact. The walks use a stack
 * of their own in place of recursion and skip deleted sub-folders with everything below them; the
 * starting folder itself is not tested. Returned pointers point into the tree, so they last no
 * longer than its entries.
 */
#include "mail/dialogs/ContactPicking.h"

#include <utility>
#include <vector>

#include "storage/contacts/ContactFolder.h"
#include "storage/contacts/VCard.h"

namespace {

// Visits the folders of the tree in its order (a folder, then each sub-folder's subtree), without
// recursion; aVisit answers false to stop.
template <typename TVisit> void VisitFolders(const TContactFolder& aRoot, TVisit aVisit) {
    std::vector<const TContactFolder*> pending {&aRoot};
    while (!pending.empty()) {
        const TContactFolder* folder = pending.back();
        pending.pop_back();
        if (!aVisit(*folder))
            return;
        // Pushed in reverse because the stack gives back the last one first: sub-folders A, B are
        // pushed B, A and visited A, B.
        for (auto sub = folder->FSubFolders.rbegin(); sub != folder->FSubFolders.rend(); ++sub)
            if (!(*sub)->IsDeleted())
                pending.push_back(sub->get());
    }
}

} // namespace

bool ContactAddress(const TVCard& aContact, QString& aName, QString& aAddress) {
    aName = aContact.PreferredFullName();
    aAddress.clear();
    int32_t best = 0;
    QString address;
    int32_t preference = 0;
    for (int32_t i = 0; aContact.GetEmailInfo(i, address, preference); ++i) {
        if (address.isEmpty())
            continue;
        // The lowest preference wins and the first one on a tie: 3, 1, 1 picks the second address.
        // The empty test lets the first address in whatever its value.
        if (aAddress.isEmpty() || preference < best) {
            aAddress = address;
            best = preference;
        }
    }
    // Both outputs may have been written even when the result is false.
    return !aName.isEmpty() && !aAddress.isEmpty();
}

void CollectFolderAddresses(const TContactFolder& aFolder, QStringList& aNames, QStringList& aAddresses) {
    // A folder's sub-folders come before its own contacts: contacts wait until their folder's
    // whole subtree was taken.
    std::vector<std::pair<const TContactFolder*, bool>> pending {{&aFolder, false}};
    while (!pending.empty()) {
        auto [folder, expanded] = pending.back();
        pending.pop_back();
        if (!expanded) {
            // The folder goes back below its sub-folders, marked expanded. For a root with A and B
            // the contacts come out as A, B, root.
            pending.emplace_back(folder, true);
            for (auto sub = folder->FSubFolders.rbegin(); sub != folder->FSubFolders.rend(); ++sub)
                if (!(*sub)->IsDeleted())
                    pending.emplace_back(sub->get(), false);
            continue;
        }
        for (const auto& contact : folder->FContacts) {
            QString name;
            QString address;
            if (!contact->IsDeleted() && ContactAddress(*contact, name, address)) {
                // Both lists grow together, so equal indexes belong to the same contact.
                aNames.append(name);
                aAddresses.append(address);
            }
        }
    }
}

const TContactFolder* FindContactFolder(const TContactFolder& aRoot, int32_t aFolderID) {
    const TContactFolder* found = nullptr;
    VisitFolders(aRoot, [&](const TContactFolder& aFolder) {
        if (aFolder.FID == aFolderID)
            found = &aFolder;
        // Stops the walk at the first folder with the id.
        return found == nullptr;
    });
    return found;
}

const TVCard* FindContact(const TContactFolder& aRoot, int32_t aVCardID) {
    const TVCard* found = nullptr;
    VisitFolders(aRoot, [&](const TContactFolder& aFolder) {
        for (const auto& contact : aFolder.FContacts)
            if (contact->FID == aVCardID && !contact->IsDeleted())
                found = contact.get();
        return found == nullptr;
    });
    return found;
}
