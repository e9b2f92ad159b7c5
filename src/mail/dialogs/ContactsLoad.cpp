/*
 * Sends the contacts store a request with the receiver's handle and, when CDBM_SELECTED_ALL comes
 * back, copies the tree and passes it to the callback.
 */
#include "mail/dialogs/ContactsLoad.h"

#include "broker/hub/DownloadManager.h"
#include "broker/stores/HubContacts.h"
#include "platform/base/MessageReceiver.h"
#include "storage/contacts/ContactFolder.h"
#include "storage/contacts/ContactsStoreMessages.h"

TContactsLoad::TContactsLoad(TDownloadManager* aHub, TLoaded aLoaded)
    : FHub(aHub), FLoaded(std::move(aLoaded)),
      FReceiver(std::make_unique<plat::TMessageReceiver>(
          [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM) {
              if (aMsg == CDBM_SELECTED_ALL)
                  Answered(aWParam != 0);
              return plat::LRESULT(0);
          })) {}

TContactsLoad::~TContactsLoad() = default;

bool TContactsLoad::Start() {
    return FHub != nullptr && FHub->Contacts().Contacts_SelectAll(FReceiver->Handle());
}

void TContactsLoad::Answered(bool aSelected) {
    auto root = std::make_unique<TContactFolder>();
    // The copy is tried just after a successful selection; if either fails, the tree is dropped
    // and the callback gets nullptr.
    if (!aSelected || !FHub->Contacts().Contacts_CopyContacts(*root))
        root.reset();
    if (FLoaded)
        FLoaded(std::move(root));
}
