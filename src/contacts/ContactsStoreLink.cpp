/*
 * Connects the contacts windows to the hub's contacts store: each call is forwarded with its
 * arguments and the store's result comes back unchanged. The store is asked from the hub anew on
 * each call and not remembered.
 */
#include "contacts/ContactsStoreLink.h"

#include "broker/hub/HubAccess.h"
#include "broker/stores/HubContacts.h"

namespace {

class THubContactsStoreLink final : public TContactsStoreLink {
public:
    explicit THubContactsStoreLink(THubAccess& aHub) : FHub(aHub) {}

    bool SelectAll(plat::HWND aHandle) override { return FHub.Contacts().Contacts_SelectAll(aHandle); }
    bool CopyContacts(TContactFolder& aRootFolder) override {
        return FHub.Contacts().Contacts_CopyContacts(aRootFolder);
    }
    bool CheckRootDate(plat::HWND aHandle, TDateTime aDate) override {
        return FHub.Contacts().Contacts_CheckRootDate(aHandle, aDate);
    }
    bool SaveAll(plat::HWND aHandle, const TContactFolder& aRootFolder) override {
        return FHub.Contacts().Contacts_SaveAll(aHandle, aRootFolder);
    }

private:
    // Not owned; the hub has to outlive the link.
    THubAccess& FHub;
};

} // namespace

std::unique_ptr<TContactsStoreLink> MakeHubContactsStoreLink(THubAccess& aHub) {
    return std::make_unique<THubContactsStoreLink>(aHub);
}
