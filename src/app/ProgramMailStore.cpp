/*
 * Answers the mail jobs' questions and changes by calling the store that FThread keeps. The EMAIL_
 * methods that reach the store check Ready() first and otherwise return false, 0 or -1 without
 * touching it. Downloaded messages are first parsed into articles by ReadDownloaded, which also
 * completes their flags. AccountLinks works differently: its callbacks post messages to the
 * store's thread and do not wait for a result.
 */
#include "app/ProgramMailStore.h"

#include <memory>

#include "platform/base/Messages.h"
#include "storage/messages/Article.h"
#include "storage/messages/MailStoreMessages.h"

TProgramMailStore::TProgramMailStore(const QString& aPath, const TStoredPasswordKeys& aKeys)
    : FThread(aPath, aKeys) {}

// Reads the store at once without asking Ready(), so the caller has to make sure of that first.
TMailAccountLinks TProgramMailStore::AccountLinks() const {
    // The callbacks copy the thread's number and do not refer to this object.
    const plat::DWORD thread = Store().ThreadID();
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

int32_t TProgramMailStore::EMAIL_MessagesExists(int32_t aAccountID, const QString& aUID) {
    // -1 marks a store that is not ready, so that it differs from a 0 the store itself returns.
    return Ready() ? Store().MessagesExists(aAccountID, aUID) : -1;
}

int32_t TProgramMailStore::EMAIL_MessageExistsBySize(int32_t /*aAccountID*/, const QString& /*aMessageID*/,
                                                     int64_t /*aSize*/) {
    // The store keeps neither the Message-ID nor the server's size; a message fetched again is
    // recognised by InsertMessage's comparison of subject, sender and date instead.
    return 0;
}

bool TProgramMailStore::EMAIL_MessageInFolder(int32_t aAccountID, int32_t aFolderID, const QString& aUID) {
    // The overload with a folder answers yes or no, so here a store that is not ready looks the
    // same as a message that is not there.
    return Ready() && Store().MessagesExists(aAccountID, aFolderID, aUID);
}

int32_t TProgramMailStore::EMAIL_GetFolderID(int32_t aAccountID, int32_t aFolderFlag) {
    return Ready() ? Store().GetFolderID(aAccountID, aFolderFlag) : 0;
}

namespace {

// A downloaded message read for the store, with the flags of what it holds; false when unreadable.
bool ReadDownloaded(const QByteArray& aMessage, const QString& aUID, uint32_t aFlags, TArticle& aArticle,
                    int32_t& aStoredFlags) {
    if (!aArticle.LoadFromBytesOrAsText(aMessage))
        return false;
    aArticle.UID = aUID;
    // The caller's flags are kept and bits are only added. Attachments set the body flag too, even
    // when HasBody() is false.
    aStoredFlags = static_cast<int32_t>(aFlags);
    if (aArticle.HasBody())
        aStoredFlags |= TEmailDBThread::FlagBody;
    if (aArticle.HasAttachments())
        aStoredFlags |= TEmailDBThread::FlagBody | TEmailDBThread::FlagAttachments;
    return true;
}

} // namespace

bool TProgramMailStore::EMAIL_InsertMessage(int32_t /*aAccountID*/, const QByteArray& aMessage,
                                            const QString& aUID, int64_t /*aServerSize*/, int32_t aFolderID,
                                            uint32_t aFlags) {
    TArticle article;
    int32_t flags = 0;
    // Ready() comes first, so no message is parsed for a store that cannot take it.
    if (!Ready() || !ReadDownloaded(aMessage, aUID, aFlags, article, flags))
        return false;
    // The store wants this output, but its value is not passed on; the caller learns just
    // InsertMessage's result.
    bool exists = false;
    return Store().InsertMessage(article, aFolderID, flags, 0, true, exists);
}

size_t TProgramMailStore::EMAIL_InsertMessages(int32_t /*aAccountID*/,
                                               const std::vector<TFetchedMessage>& aMessages) {
    if (!Ready())
        return 0;
    // The rows hold plain pointers to articles owned by this vector, which must therefore live
    // until InsertFiledMessages returns. Each article has its own allocation, so its address stays
    // the same when the vector grows.
    std::vector<std::unique_ptr<TArticle>> articles;
    std::vector<TEmailDBThread::TFiledMessage> rows;
    for (const TFetchedMessage& message : aMessages) {
        auto article = std::make_unique<TArticle>();
        int32_t flags = 0;
        // The first unreadable message ends the batch, but those before it are still stored. With
        // five messages and the third unreadable, two rows go to the store and the last two
        // messages are not looked at.
        if (!ReadDownloaded(message.Content, message.UID, message.Flags, *article, flags))
            break;
        rows.push_back({article.get(), flags, message.FolderID});
        articles.push_back(std::move(article));
    }
    return rows.empty() ? 0 : Store().InsertFiledMessages(rows);
}

bool TProgramMailStore::EMAIL_StoreIMAPFolders(int32_t aAccountID, const QString& aSeparator,
                                               const QStringList& aMailBoxes) {
    return Ready() && Store().StoreIMAPFolders(aAccountID, aSeparator, aMailBoxes);
}

int32_t TProgramMailStore::EMAIL_CreateIMAPSubFolder(int32_t aAccountID, const QString& aMailBox,
                                                     const QString& aSeparator,
                                                     const TIMAPMailBoxStatus& aStatus,
                                                     uint8_t& aSearchType) {
    // The search type is an output: it keeps the caller's value when the store is not ready.
    return Ready() ? Store().CreateIMAPSubFolder(aAccountID, aMailBox, aSeparator, &aStatus, aSearchType) : 0;
}

int32_t TProgramMailStore::EMAIL_GetIMAPSubFolderID(int32_t aAccountID, const QString& aMailBox,
                                                    const QString& aSeparator) {
    return Ready() ? Store().GetIMAPSubFolderID(aAccountID, aMailBox, aSeparator) : 0;
}

bool TProgramMailStore::EMAIL_GetUIDValidatyNext(int32_t aFolderID, QString& aUIDValidity,
                                                 QString& aUIDNext) {
    // When the store is not ready both strings keep what the caller put in them, so they count
    // only after true.
    return Ready() && Store().GetUIDValidatyNext(aFolderID, aUIDValidity, aUIDNext);
}

bool TProgramMailStore::EMAIL_GetMessageUID(int32_t aMessageID, QString& aUID, int32_t& aFolderID,
                                            int32_t& aFlags) {
    // Whether the store has the message itself is asked for by the call but not handed on.
    bool hasMessage = false;
    return Ready() && Store().GetMessageUID(aMessageID, aUID, aFolderID, aFlags, hasMessage);
}

bool TProgramMailStore::EMAIL_FolderIsRemote(int32_t aFolderID) {
    return Ready() && Store().FolderIsRemote(aFolderID);
}

int32_t TProgramMailStore::EMAIL_GetFolderAccountID(int32_t aFolderID) {
    return Ready() ? Store().GetFolderAccountID(aFolderID) : 0;
}

bool TProgramMailStore::EMAIL_GetFolderPath(int32_t aFolderID, const QString& aSeparator, QString& aPath) {
    return Ready() && Store().GetFolderPath(aFolderID, aSeparator, aPath);
}

bool TProgramMailStore::EMAIL_SetMessageFlags(int32_t aMessageID, int32_t aFlags) {
    return Ready() && Store().SetMessageFlags(aMessageID, aFlags);
}

bool TProgramMailStore::EMAIL_MoveMessage(int32_t aMessageID, int32_t aDestination, const QString& aNewUID) {
    if (!Ready())
        return false;
    // Without a new UID a plain move is enough. With one the stored message has to be rewritten,
    // because MoveMessage is given no UID.
    if (aNewUID.isEmpty())
        return Store().MoveMessage(aMessageID, {}, aDestination);
    TArticle article;
    int32_t signature = 0;
    int32_t flags = 0;
    // UpdateMessage takes the whole record, so the article, its signature and its flags are read
    // first and handed back with it. If either read fails, nothing has been written yet.
    if (!Store().GetMessage(aMessageID, article, false, signature) ||
        !Store().GetMessageFlags(aMessageID, flags))
        return false;
    article.UID = aNewUID;
    // The new UID and the new folder go to the store in this one call, under the same message
    // number.
    return Store().UpdateMessage(article, aMessageID, aDestination, flags, signature);
}

bool TProgramMailStore::EMAIL_DeleteMessage(int32_t aMessageID) {
    // False covers a store that is not ready as well as a delete that failed; the caller cannot
    // tell them apart.
    return Ready() && Store().DeleteMessage(aMessageID, {});
}
