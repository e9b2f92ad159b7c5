/*
 * Passes contact and signature requests to two store threads, looked up in FStores under the ids
 * below. A method either calls the store object directly and returns its result, or posts a
 * message whose wParam is the window to answer. For a posted request, true means only that it was
 * queued; the outcome reaches the window later. Data that does not fit into a message is placed in
 * the store object first and the message posted second, so that order must be kept. Text and lists
 * come back by a separate Copy call once the window has its answer.
 */
#include "broker/stores/HubContacts.h"

#include "broker/hub/FacadeCall.h"
#include "broker/stores/HubStoreAccess.h"
#include "broker/stores/WindowInput.h"
#include "storage/contacts/ContactFolder.h"
#include "storage/contacts/ContactsDBThread.h"
#include "storage/contacts/ContactsStoreMessages.h"
#include "storage/contacts/SignatureDBThread.h"
#include "storage/contacts/VCard.h"

namespace {

constexpr THubThread ContactsStore = THubThread::htContactsStore;
constexpr THubThread SignaturesStore = THubThread::htSignaturesStore;

} // namespace

bool THubContacts::Contacts_SelectAll(plat::HWND aHandle) const {
    return FStores.Post(ContactsStore, CDBM_SELECT_ALL, static_cast<plat::WPARAM>(aHandle), 0);
}

bool THubContacts::Contacts_CopyContacts(TContactFolder& aRootFolder) const {
    return FacadeCall(false, [&] {
        auto* store = FStores.Store<TContactsDBThread>(ContactsStore);
        return store != nullptr && store->CopyToContacts(aRootFolder);
    });
}

bool THubContacts::Contacts_CheckRootDate(plat::HWND aHandle, TDateTime aDate) const {
    return FacadeCall(false, [&] {
        auto* store = FStores.Store<TContactsDBThread>(ContactsStore);
        if (store == nullptr)
            return false;
        // The message carries only the window, so the date has to be in the store before the post;
        // the other way round the store's thread could compare with an older date.
        store->SetFolderDate(aDate);
        return FStores.Post(ContactsStore, CDBM_CHECK_ROOT_DATE, static_cast<plat::WPARAM>(aHandle), 0);
    });
}

bool THubContacts::Contacts_SaveAll(plat::HWND aHandle, const TContactFolder& aRootFolder) const {
    return FacadeCall(false, [&] {
        auto* store = FStores.Store<TContactsDBThread>(ContactsStore);
        // The && chain stops at the first failure: without a store, or when the tree cannot be
        // copied, nothing is posted and no answer will come to aHandle.
        return store != nullptr && store->CopyFromContacts(&aRootFolder) &&
               FStores.Post(ContactsStore, CDBM_SAVE_ALL, static_cast<plat::WPARAM>(aHandle), 0);
    });
}

bool THubContacts::Contacts_SaveContact(plat::HWND aHandle, int32_t aFolderID, const TVCard& aVCard) const {
    return FacadeCall(false, [&] {
        auto* store = FStores.Store<TContactsDBThread>(ContactsStore);
        // The contact travels through the store object and only the folder id through lParam, so
        // the copy must succeed before the message goes out.
        return store != nullptr && store->CopyContact(&aVCard) &&
               FStores.Post(ContactsStore, CDBM_SAVE_CONTACT, static_cast<plat::WPARAM>(aHandle),
                            static_cast<plat::LPARAM>(aFolderID));
    });
}

bool THubContacts::Contacts_GetVCard(plat::HWND aHandle, int32_t aVCardID) const {
    return FStores.Post(ContactsStore, CDBM_GET_VCARD, static_cast<plat::WPARAM>(aHandle),
                        static_cast<plat::LPARAM>(aVCardID));
}

bool THubContacts::Contacts_CopyVCard(int32_t aVCardID, QString& aVCard) const {
    return FacadeCall(false, [&] {
        auto* store = FStores.Store<TContactsDBThread>(ContactsStore);
        return store != nullptr && store->CopyVCard(aVCardID, aVCard);
    });
}

int32_t THubContacts::Contacts_SearchEmail(const QString& aAddress) const {
    // No match is -1, which counts as true in a condition, so callers have to compare the result
    // with -1 and not test it as a bool.
    return FacadeCall(int32_t {-1}, [&] {
        auto* store = FStores.Store<TContactsDBThread>(ContactsStore);
        return store != nullptr ? store->SearchEmail(aAddress) : int32_t {-1};
    });
}

bool THubContacts::Contacts_SearchContactPhoto(const QString& aAddress, QImage& aPhoto) const {
    return FacadeCall(false, [&] {
        auto* store = FStores.Store<TContactsDBThread>(ContactsStore);
        return store != nullptr && store->SearchContactPhoto(aAddress, aPhoto);
    });
}

bool THubContacts::PostWorkDirJob(plat::UINT aMsg, plat::HWND aHandle, const QString& aWorkDir,
                                  plat::LPARAM aLParam) const {
    // A refused folder gives an empty optional, and the && below then returns false before the
    // store is looked up or its work folder changed.
    const std::optional<QString> folder = ChosenFolder(aWorkDir);
    return folder && FacadeCall(false, [&] {
               auto* store = FStores.Store<TContactsDBThread>(ContactsStore);
               if (store == nullptr)
                   return false;
               // The job reads its folder from the store, since wParam and lParam are already
               // taken by the window and the job's own argument; hence set first, post second.
               store->SetWorkDir(*folder);
               return FStores.Post(ContactsStore, aMsg, static_cast<plat::WPARAM>(aHandle), aLParam);
           });
}

bool THubContacts::Contacts_Export(plat::HWND aHandle, const QString& aWorkDir, bool aUTF8) const {
    // The flag becomes the message's lParam, 1 for true and 0 for false; an import has no such
    // option and passes 0.
    return PostWorkDirJob(CDBM_EXPORT, aHandle, aWorkDir, aUTF8 ? 1 : 0);
}

bool THubContacts::Contacts_Import(plat::HWND aHandle, const QString& aWorkDir) const {
    return PostWorkDirJob(CDBM_IMPORT, aHandle, aWorkDir, 0);
}

bool THubContacts::Signatures_GetSignatureInfoArray(std::vector<TSignatureInfo>& aSignatures) const {
    return FacadeCall(false, [&] {
        auto* store = FStores.Store<TSignatureDBThread>(SignaturesStore);
        return store != nullptr && store->GetSignatureInfoArray(aSignatures);
    });
}

bool THubContacts::Signatures_SetSignatureInfoArray(const std::vector<TSignatureInfo>& aSignatures) const {
    return FacadeCall(false, [&] {
        auto* store = FStores.Store<TSignatureDBThread>(SignaturesStore);
        return store != nullptr && store->SetSignatureInfoArray(aSignatures);
    });
}

bool THubContacts::Signatures_GetSignatureInfoArray(plat::HWND aHandle) const {
    // The argument picks the overload: a window handle posts a request and returns at once, while
    // a vector is filled before the call returns.
    return FStores.Post(SignaturesStore, TSignatureDBThread::SDB_GET_SIGNATURES,
                        static_cast<plat::WPARAM>(aHandle), 0);
}

bool THubContacts::Signatures_CopySignatureInfoArray(std::vector<TSignatureInfo>& aSignatures) const {
    return FacadeCall(false, [&] {
        auto* store = FStores.Store<TSignatureDBThread>(SignaturesStore);
        return store != nullptr && store->CopyToSignatureInfoArray(aSignatures);
    });
}
