#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "core/text/DateTime.h"
#include "platform/base/WinTypes.h"

class QImage;
class THubStoreAccess;
class TContactFolder;
class TVCard;
struct TSignatureInfo;

// The hub's facades to the contacts and signature stores for the contacts windows, the mail
// composer and the signature editor: a request is handed over and posted to the store's thread,
// which answers the window given (wParam is that window); reads and the signature list run on the
// caller's thread. Without a running store each answers false. The folder of a ".vcf" export or
// import must be an absolute path to an existing folder, the one the user chose. Any thread.
class THubContacts final {
public:
    explicit THubContacts(const THubStoreAccess& aStores) : FStores(aStores) {}

    // The whole tree: aHandle gets CDBM_SELECTED_ALL, then copies it out with Contacts_CopyContacts.
    [[nodiscard]] bool Contacts_SelectAll(plat::HWND aHandle) const;
    [[nodiscard]] bool Contacts_CopyContacts(TContactFolder& aRootFolder) const;
    // Whether the stored root folder still has the date aDate: aHandle gets CDBM_CHECKED_ROOT_DATE.
    [[nodiscard]] bool Contacts_CheckRootDate(plat::HWND aHandle, TDateTime aDate) const;
    // Saves the tree whole or not at all; aHandle gets CDBM_SAVED_ALL.
    [[nodiscard]] bool Contacts_SaveAll(plat::HWND aHandle, const TContactFolder& aRootFolder) const;
    // Adds one contact to the folder; aHandle gets CDBM_SAVED_CONTACT.
    [[nodiscard]] bool Contacts_SaveContact(plat::HWND aHandle, int32_t aFolderID,
                                            const TVCard& aVCard) const;
    // The vCard text of the contact aVCardID: aHandle gets CDBM_GOT_VCARD (WParam 1 when it was
    // read), then copies it out with Contacts_CopyVCard, false when the answer is another contact's.
    [[nodiscard]] bool Contacts_GetVCard(plat::HWND aHandle, int32_t aVCardID) const;
    [[nodiscard]] bool Contacts_CopyVCard(int32_t aVCardID, QString& aVCard) const;
    // On the caller's thread: the contact that owns aAddress, -1 for none or without a store; its
    // stored photo, false for none.
    [[nodiscard]] int32_t Contacts_SearchEmail(const QString& aAddress) const;
    [[nodiscard]] bool Contacts_SearchContactPhoto(const QString& aAddress, QImage& aPhoto) const;
    // Every contact as a numbered ".vcf" file in aWorkDir (UTF-8 whatever aUTF8 asks); aHandle gets
    // CDBM_EXPORTED.
    [[nodiscard]] bool Contacts_Export(plat::HWND aHandle, const QString& aWorkDir, bool aUTF8) const;
    // The ".vcf" files of aWorkDir into a new folder; aHandle gets CDBM_IMPORTED.
    [[nodiscard]] bool Contacts_Import(plat::HWND aHandle, const QString& aWorkDir) const;

    // Signatures, read and saved as one list (new entries have an id of 0 or less).
    [[nodiscard]] bool Signatures_GetSignatureInfoArray(std::vector<TSignatureInfo>& aSignatures) const;
    [[nodiscard]] bool Signatures_SetSignatureInfoArray(const std::vector<TSignatureInfo>& aSignatures) const;
    // Posted: aHandle gets SDB_GOT_SIGNATURES and copies the list with Signatures_CopySignatureInfoArray.
    [[nodiscard]] bool Signatures_GetSignatureInfoArray(plat::HWND aHandle) const;
    [[nodiscard]] bool Signatures_CopySignatureInfoArray(std::vector<TSignatureInfo>& aSignatures) const;

private:
    [[nodiscard]] bool PostWorkDirJob(plat::UINT aMsg, plat::HWND aHandle, const QString& aWorkDir,
                                      plat::LPARAM aLParam) const;

    const THubStoreAccess& FStores;
};
