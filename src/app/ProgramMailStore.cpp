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
