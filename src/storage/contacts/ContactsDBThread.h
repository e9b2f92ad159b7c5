#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QString>

#include "core/CriticalSectionWrapper.h"
#include "core/text/DateTime.h"
#include "storage/DatabaseThread.h"
#include "storage/contacts/ContactFolder.h"
#include "storage/contacts/ContactLookupRecords.h"

class QImage;
class TDataFolder;
class TSQLiteStatement;

// The contacts store ("contacts.db"): the folder tree of the address book, every contact as its
// vCard text with its photo, and each contact's e-mail addresses. Windows hand their input in
// through the copy operations and post a request (ContactsStoreMessages.h); the store's thread
// does the work and answers the window, which then copies the result out. A result that belongs
// to one contact carries its id, so a window never copies out the answer to another request. A
// change of several rows commits whole or not at all.
class TContactsDBThread : public TDatabaseThread {
public:
    static constexpr uint32_t READY_BIT = 1024;

    // aDBPath: DatabasePath(data folder, FileName()).
    TContactsDBThread(TDownloadManagerServices* aDownloadManagerObj, const QString& aDBPath);
    ~TContactsDBThread() override;

    [[nodiscard]] static QString FileName() { return QStringLiteral("contacts.db"); }

    // The folder of the ".vcf" export and import.
    [[nodiscard]] QString WorkDir() const;
    void SetWorkDir(const QString& aValue);
    // The root date the asking window loaded, for CDBM_CHECK_ROOT_DATE.
    [[nodiscard]] TDateTime FolderDate() const;
    void SetFolderDate(TDateTime aValue);

    // The tree to save (a deep copy); false for none.
    [[nodiscard]] bool CopyFromContacts(const TContactFolder* aSrcFolder);
    // The tree last loaded, appended to aDestFolder (which starts empty).
    [[nodiscard]] bool CopyToContacts(TContactFolder& aDestFolder);
    // The one contact CDBM_SAVE_CONTACT inserts; false for none.
    [[nodiscard]] bool CopyContact(const TVCard* aVCard);
    // The answer of CDBM_GET_FULL_NAME or CDBM_GET_VCARD for the contact aVCardID; false, with
    // the output untouched, when the last answer belongs to another contact.
    [[nodiscard]] bool CopyFullName(int32_t aVCardID, QString& aRsltFullName);
    [[nodiscard]] bool CopyVCard(int32_t aVCardID, QString& aRsltVCard);

    // The search text of CDBM_SEARCH_AC_DATA.
    [[nodiscard]] bool CopySearchStr(const QString& aSearchStr);
    // The answer to the search for aACData.SearchStr; false, with its lists untouched, when the last
    // answer is to another search text.
    [[nodiscard]] bool CopyToACData(TContactACData& aACData);
    // The recipients CDBM_UPDATE_ADDRESS_ARRAY completes, and the completed ones; false for none.
    [[nodiscard]] bool CopyFromAddressArray(const TEmailHeaderLbxItemArray& aArray);
    [[nodiscard]] bool CopyToAddressArray(TEmailHeaderLbxItemArray& aArray);

    // On the caller's thread: the contact that owns aAddress, -1 for none; its stored photo.
    [[nodiscard]] int32_t SearchEmail(const QString& aAddress);
    [[nodiscard]] bool SearchContactPhoto(const QString& aAddress, QImage& aBitmap);

    // Told, on the store's thread, of each contact whose row a save deleted, so that mail accounts
    // pointing at it let it go. Set before the thread starts.
    void SetOnContactDeleted(std::function<void(int32_t aVCardID)> aHandler) {
        FOnContactDeleted = std::move(aHandler);
    }

protected:
    void Execute() override;
    [[nodiscard]] QString GetThreadsInfo() const override;
    [[nodiscard]] bool CreateTables() override;
    [[nodiscard]] QString GetMutexName() const override;
    bool HandleRequest(const plat::MSG& aMsg) override;

private:
    void Reply(const plat::MSG& aRequest, plat::UINT aAnswer, bool aResult) const;
    [[nodiscard]] bool Refused() const;

    // The tree.
    [[nodiscard]] bool LoadTree();
    [[nodiscard]] bool LoadSubFolders(TContactFolder& aFolder);
    [[nodiscard]] bool LoadContacts(TContactFolder& aFolder);
    [[nodiscard]] bool SaveTree();
    [[nodiscard]] bool WalkFolder(TContactFolder& aFolder);
    [[nodiscard]] bool DeleteStoredContents(const TContactFolder& aFolder);
    [[nodiscard]] bool InsertOneContact(int32_t aFolderID);
    [[nodiscard]] bool CheckRootDate();
    // Statements; each false when it did not run to its end.
    [[nodiscard]] bool InsertFolder(TContactFolder& aFolder);
    [[nodiscard]] bool UpdateFolder(const TContactFolder& aFolder);
    [[nodiscard]] bool DeleteByID(const QString& aSQL, int32_t aID);
    [[nodiscard]] bool InsertContact(TVCard& aCard);
    [[nodiscard]] bool UpdateContact(const TVCard& aCard);
    [[nodiscard]] bool InsertEmails(const TVCard& aCard);
    [[nodiscard]] bool BindContact(const TSQLiteStatement& aStatement, const TVCard& aCard,
                                   const QByteArray& aPhoto) const;
    [[nodiscard]] bool DeleteContact(int32_t aID);
    [[nodiscard]] int64_t RootID() const;

    // Look-ups.
    [[nodiscard]] bool LookUpContact(int32_t aID, const QString& aColumn, QString& aValue);

    [[nodiscard]] bool SearchACData(bool aSearchEmail);
    [[nodiscard]] bool UpdateAddressArray();
    [[nodiscard]] int32_t ContactOfAddress(const QString& aAddress);

    // Files.
    [[nodiscard]] bool ExportContacts();
    [[nodiscard]] bool ImportContacts();
    [[nodiscard]] bool CreateImportFolder(int64_t aRootID, int32_t& aFolderID);

    mutable TCriticalSectionWrapper FolderInfoCS;
    TDateTime FFolderDate = 0;
    mutable TCriticalSectionWrapper WorkDirCS;
    QString FWorkDir;
    mutable TCriticalSectionWrapper FullNameCS;
    QString FFullName;
    int32_t FFullNameID = 0;
    mutable TCriticalSectionWrapper VCardCS;
    QString FVCardStr;
    int32_t FVCardID = 0;
    mutable TCriticalSectionWrapper ContactsCS;
    std::unique_ptr<TContactFolder> FRootFolder;
    std::unique_ptr<TVCard> FVCard;
    mutable TCriticalSectionWrapper ACDataCS;
    TContactACData FACData;
    bool FACDataAnswered = false;
    mutable TCriticalSectionWrapper AddressArrayCS;
    TEmailHeaderLbxItemArray FAddressArray;
    std::function<void(int32_t)> FOnContactDeleted;
};
