#include "app/ProgramMailStore.h"

#include "platform/base/Messages.h"
#include "storage/messages/Article.h"
#include "storage/messages/EmailDBThread.h"
#include "storage/messages/MailStoreMessages.h"

TProgramMailStore::TProgramMailStore(const QString& aPath, const TStoredPasswordKeys& aKeys)
    : FStore(std::make_unique<TEmailDBThread>(static_cast<TDownloadManagerServices*>(this), aPath, aKeys)) {
    FStore->Start();
}

TProgramMailStore::~TProgramMailStore() {
    constexpr plat::DWORD waitLimitMs = 60000;
    if (FStore->Started() && !FStore->Finished()) {
        FStore->Terminate();
        static_cast<void>(plat::PostThreadMessage(FStore->ThreadID(), plat::WM_QUIT, 0, 0));
        static_cast<void>(FStore->WaitFor(waitLimitMs));
    }
}

TMailAccountLinks TProgramMailStore::AccountLinks() const {
    const plat::DWORD thread = FStore->ThreadID();
    return {.SignatureDeleted =
                [thread](int32_t aSignatureID) {
                    static_cast<void>(plat::PostThreadMessage(thread, EMAILDB_DELETE_ACCOUNT_SIGNATURE,
                                                              static_cast<plat::WPARAM>(aSignatureID), 0));
                },
            .ContactDeleted =
                [thread](int32_t aVCardID) {
                    static_cast<void>(plat::PostThreadMessage(thread, EMAILDB_UPDATE_VCARD,
                                                              static_cast<plat::WPARAM>(aVCardID), 0));
                }};
}

void TProgramMailStore::NextStatus(uint32_t /*aInitThread*/, bool aOK) {
    FReady = aOK;
}

void TProgramMailStore::SendDMMessage(uint32_t /*aMsg*/, uint32_t /*aWParam*/, int32_t /*aLParam*/) {}

int32_t TProgramMailStore::EMAIL_MessagesExists(int32_t aAccountID, const QString& aUID) {
    return FReady ? FStore->MessagesExists(aAccountID, aUID) : -1;
}

int32_t TProgramMailStore::EMAIL_MessageExistsBySize(int32_t /*aAccountID*/, const QString& /*aMessageID*/,
                                                     int64_t /*aSize*/) {
    // The store keeps neither the Message-ID nor the server's size; a message fetched again is
    // recognised by InsertMessage's comparison of subject, sender and date instead.
    return 0;
}

bool TProgramMailStore::EMAIL_MessageInFolder(int32_t aAccountID, int32_t aFolderID, const QString& aUID) {
    return FReady && FStore->MessagesExists(aAccountID, aFolderID, aUID);
}

int32_t TProgramMailStore::EMAIL_GetFolderID(int32_t aAccountID, int32_t aFolderFlag) {
    return FReady ? FStore->GetFolderID(aAccountID, aFolderFlag) : 0;
}

bool TProgramMailStore::EMAIL_InsertMessage(int32_t /*aAccountID*/, const QByteArray& aMessage,
                                            const QString& aUID, int64_t /*aServerSize*/, int32_t aFolderID,
                                            uint32_t aFlags) {
    if (!FReady)
        return false;
    TArticle article;
    if (!article.LoadFromBytes(aMessage))
        return false;
    article.UID = aUID;
    int32_t flags = static_cast<int32_t>(aFlags);
    if (article.HasBody())
        flags |= TEmailDBThread::FlagBody;
    if (article.HasAttachments())
        flags |= TEmailDBThread::FlagBody | TEmailDBThread::FlagAttachments;
    bool exists = false;
    return FStore->InsertMessage(article, aFolderID, flags, 0, true, exists);
}

bool TProgramMailStore::EMAIL_StoreIMAPFolders(int32_t aAccountID, const QString& aSeparator,
                                               const QStringList& aMailBoxes) {
    return FReady && FStore->StoreIMAPFolders(aAccountID, aSeparator, aMailBoxes);
}

int32_t TProgramMailStore::EMAIL_CreateIMAPSubFolder(int32_t aAccountID, const QString& aMailBox,
                                                     const QString& aSeparator,
                                                     const TIMAPMailBoxStatus& aStatus,
                                                     uint8_t& aSearchType) {
    return FReady ? FStore->CreateIMAPSubFolder(aAccountID, aMailBox, aSeparator, &aStatus, aSearchType) : 0;
}

int32_t TProgramMailStore::EMAIL_GetIMAPSubFolderID(int32_t aAccountID, const QString& aMailBox,
                                                    const QString& aSeparator) {
    return FReady ? FStore->GetIMAPSubFolderID(aAccountID, aMailBox, aSeparator) : 0;
}

bool TProgramMailStore::EMAIL_GetUIDValidatyNext(int32_t aFolderID, QString& aUIDValidity,
                                                 QString& aUIDNext) {
    return FReady && FStore->GetUIDValidatyNext(aFolderID, aUIDValidity, aUIDNext);
}

bool TProgramMailStore::EMAIL_GetMessageUID(int32_t aMessageID, QString& aUID, int32_t& aFolderID,
                                            int32_t& aFlags) {
    bool hasMessage = false;
    return FReady && FStore->GetMessageUID(aMessageID, aUID, aFolderID, aFlags, hasMessage);
}

bool TProgramMailStore::EMAIL_FolderIsRemote(int32_t aFolderID) {
    return FReady && FStore->FolderIsRemote(aFolderID);
}

int32_t TProgramMailStore::EMAIL_GetFolderAccountID(int32_t aFolderID) {
    return FReady ? FStore->GetFolderAccountID(aFolderID) : 0;
}

bool TProgramMailStore::EMAIL_GetFolderPath(int32_t aFolderID, const QString& aSeparator, QString& aPath) {
    return FReady && FStore->GetFolderPath(aFolderID, aSeparator, aPath);
}

bool TProgramMailStore::EMAIL_SetMessageFlags(int32_t aMessageID, int32_t aFlags) {
    return FReady && FStore->SetMessageFlags(aMessageID, aFlags);
}

bool TProgramMailStore::EMAIL_MoveMessage(int32_t aMessageID, int32_t aDestination, const QString& aNewUID) {
    if (!FReady)
        return false;
    if (aNewUID.isEmpty())
        return FStore->MoveMessage(aMessageID, {}, aDestination);
    TArticle article;
    int32_t signature = 0;
    int32_t flags = 0;
    if (!FStore->GetMessage(aMessageID, article, false, signature) ||
        !FStore->GetMessageFlags(aMessageID, flags))
        return false;
    article.UID = aNewUID;
    return FStore->UpdateMessage(article, aMessageID, aDestination, flags, signature);
}

bool TProgramMailStore::EMAIL_DeleteMessage(int32_t aMessageID) {
    return FReady && FStore->DeleteMessage(aMessageID, {});
}
