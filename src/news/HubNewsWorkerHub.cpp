/*
 * Carries out the news worker's calls by handing them to the parts of the download manager behind
 * FHub. Loads from a server go to its NNTP functions; stored groups, articles, folders and labels
 * are reached by a call that WithNews runs on the news store, whose result comes straight back.
 * The group settings and the removal of unsubscribed articles are posted to the store as messages
 * instead, together with a window handle. Subscribing goes through MailNews and signatures through
 * Contacts. Several methods refuse empty lists, blank names or missing ids before the store is
 * involved.
 */
#include "news/HubNewsWorkerHub.h"

#include "broker/hub/DownloadManager.h"
#include "storage/messages/Article.h"
#include "storage/messages/NNTPDBThread.h"
#include "storage/messages/NewsStoreMessages.h"

namespace {

// Serves the calls that answer with a bool, giving WithNews false as its first argument.
// StoreServer and FindNewsgroup answer with a number and therefore call WithNews themselves. The
// lambdas capture parameters and locals by reference, so they must not be kept beyond the call.
template <typename TCall> [[nodiscard]] bool OnNews(TDownloadManager& aHub, TCall&& aCall) {
    return aHub.MessageStores().WithNews(false, std::forward<TCall>(aCall));
}

} // namespace

uint32_t THubNewsWorkerHub::NextResourceID() {
    return FHub.GetNextResourceID();
}

bool THubNewsWorkerHub::LoadNewsgroups(const QString& aAddress, TNNTPListResourceElement* aRequest,
                                       const QDateTime& aListDate) {
    return FHub.NNTP_LoadNewsgroups(aAddress, aRequest, aListDate);
}

bool THubNewsWorkerHub::LoadHeaders(const QString& aAddress, TNNTPHeadersResourceElement* aRequest,
                                    int32_t aNewsgroupID, bool aRefresh) {
    return FHub.NNTP_LoadHeaders(aAddress, aRequest, aNewsgroupID, aRefresh);
}

bool THubNewsWorkerHub::LoadArticle(const QString& aAddress, TNNTPArticleResourceElement* aRequest,
                                    int32_t aNewsgroupID) {
    return FHub.NNTP_LoadArticle(aAddress, aRequest, aNewsgroupID);
}

void THubNewsWorkerHub::RemoveFromPending(uint32_t aRequestID) {
    FHub.RemoveResourceFromPending(aRequestID);
}

int32_t THubNewsWorkerHub::StoreServer(const QString& aHost, int32_t aPort, const QString& aUsername,
                                       const QString& aPassword) {
    // Yields the server's id, or 0 when storing or updating failed; an id counts as valid from 1
    // up. Both steps run in one call on the store. Mind the order of the arguments: StoreServer
    // takes the host before the port, UpdateServer the port before the host.
    return FHub.MessageStores().WithNews(0, [&](TNNTPDBThread& aStore) -> int32_t {
        const int32_t id = aStore.StoreServer(aHost, aPort, aUsername, aPassword);
        // A server met before (also by a download, which knows no login) takes the values given.
        return id > 0 && aStore.UpdateServer(id, aPort, aHost, aUsername, aPassword) ? id : 0;
    });
}

bool THubNewsWorkerHub::UpdateServer(int32_t aServerID, int32_t aPort, const QString& aHost,
                                     const QString& aUsername, const QString& aPassword) {
    return OnNews(FHub, [&](TNNTPDBThread& aStore) {
        return aStore.UpdateServer(aServerID, aPort, aHost, aUsername, aPassword);
    });
}

bool THubNewsWorkerHub::GetServerDate(const QString& aHost, TDateTime& aDate) {
    // A server without a stored date gives true with aDate at 0, so callers must look at the value
    // as well as the result. The local variable keeps whatever an unsuccessful lookup may write
    // away from aDate.
    aDate = 0;
    return OnNews(FHub, [&](TNNTPDBThread& aStore) {
        TDateTime date = 0;
        // False only says the server was never listed.
        if (aStore.GetServerDate(aHost, date))
            aDate = date;
        return true;
    });
}

bool THubNewsWorkerHub::UpdateServerDate(const QString& aHost, TDateTime aPrevDate,
                                         std::vector<TNewsgroupInfo>& aGroups) {
    return OnNews(FHub,
                  [&](TNNTPDBThread& aStore) { return aStore.UpdateServerDate(aHost, aPrevDate, aGroups); });
}

int32_t THubNewsWorkerHub::FindNewsgroup(const QString& aHost, const QString& aNewsgroup) {
    // The first argument is -1, outside the range of valid ids; false from OnNews would turn into
    // 0 as a number.
    return FHub.MessageStores().WithNews(
        -1, [&](TNNTPDBThread& aStore) { return aStore.FindNewsgroup(aHost, aNewsgroup); });
}

bool THubNewsWorkerHub::SetSubscribed(int32_t aNewsgroupID, bool aSubscribed) {
    return FHub.MailNews().NNTP_SetNewsgroupSubscribed(aNewsgroupID, aSubscribed);
}

bool THubNewsWorkerHub::GetSubscriptions(std::vector<TNNTPSubscriptionInfo>& aSubscriptions) {
    // The list is emptied before the query and again after a false answer, so the second path
    // always hands back an empty list. With no subscriptions in a store whose servers can be read,
    // the result is true and the list empty; the servers themselves are dropped, as only the
    // success of reading them counts.
    aSubscriptions.clear();
    return OnNews(FHub, [&](TNNTPDBThread& aStore) {
        if (aStore.GetNewsgroupSubscription(aSubscriptions))
            return true;
        // The store answers false for an empty list too: a store that reads its servers is fine.
        std::vector<TNNTPServerInfo> servers;
        aSubscriptions.clear();
        return aStore.GetServers(servers);
    });
}

// True speaks for the posting, not for the settings, which are not part of the result. The window
// travels in the first message parameter and the group in the second; without a valid group id or
// a window nothing is posted.
bool THubNewsWorkerHub::PostGetGroupSettings(int32_t aNewsgroupID, plat::HWND aAnswerTo) {
    return aNewsgroupID > 0 && aAnswerTo != 0 &&
           FHub.MessageStores().PostToNews(NNTPDB_GET_GROUP_SETTINGS, static_cast<plat::WPARAM>(aAnswerTo),
                                           aNewsgroupID);
}

bool THubNewsWorkerHub::PostSetGroupSettings(int32_t aNewsgroupID,
                                             const TNNTPDBThread::TGroupSettings& aSettings,
                                             plat::HWND aAnswerTo) {
    // The packed settings take up the first message parameter, so the group and the window have to
    // share the second, joined by SettingsTarget.
    return aNewsgroupID > 0 && aAnswerTo != 0 &&
           FHub.MessageStores().PostToNews(NNTPDB_SET_GROUP_SETTINGS, TNNTPDBThread::PackSettings(aSettings),
                                           SettingsTarget(aNewsgroupID, aAnswerTo));
}

bool THubNewsWorkerHub::GetFolderHeaders(int32_t aFolderID, int32_t aOrder,
                                         std::vector<TNNTPArticleHeader>& aHeaders) {
    return OnNews(
        FHub, [&](TNNTPDBThread& aStore) { return aStore.GetLocalArtHeaders(aFolderID, aOrder, aHeaders); });
}

bool THubNewsWorkerHub::GetLocalArticle(int32_t aArticleID, TNewsLocalArticle& aArticle) {
    return OnNews(FHub, [&](TNNTPDBThread& aStore) {
        TArticle article;
        // The store hands out the signature's id too, but it is not passed on. Flags and address
        // are written directly into aArticle, so they may have changed even when the result is
        // false.
        int32_t signatureID = 0;
        if (!aStore.GetLocalArticle(aArticleID, article, signatureID, aArticle.Flags, aArticle.Address))
            return false;
        aArticle.Article = article.SaveToBytes();
        // An article that serialises to nothing counts as not found, whereas GetArticle returns
        // true once the store has delivered the article.
        return !aArticle.Article.isEmpty();
    });
}

bool THubNewsWorkerHub::SetLocalArticleRead(int32_t aArticleID) {
    return OnNews(FHub, [&](TNNTPDBThread& aStore) { return aStore.SetLocalArticleRead(aArticleID, true); });
}

bool THubNewsWorkerHub::PostDeleteUnsubscribedArticles(plat::HWND aAnswerTo) {
    return FHub.MessageStores().PostToNews(NNTPDB_DELETE_UNSUBSCRIBED, static_cast<plat::WPARAM>(aAnswerTo),
                                           0);
}

bool THubNewsWorkerHub::GetLocalFolders(std::vector<TNNTPLocalFolderInfo>& aFolders) {
    return OnNews(FHub, [&](TNNTPDBThread& aStore) { return aStore.GetLocalFolders(aFolders); });
}

bool THubNewsWorkerHub::GetHeaders(int32_t aNewsgroupID, std::vector<TNNTPArticleHeader>& aHeaders,
                                   int32_t aOrder) {
    // The list comes before the order in this store call; GetLocalArtHeaders in GetFolderHeaders
    // takes them the other way round.
    return OnNews(FHub,
                  [&](TNNTPDBThread& aStore) { return aStore.GetHeaders(aNewsgroupID, aHeaders, aOrder); });
}

bool THubNewsWorkerHub::GetArticle(int32_t aNewsgroupID, const QString& aMessageID, QByteArray& aArticle) {
    return OnNews(FHub, [&](TNNTPDBThread& aStore) {
        TArticle article;
        if (!aStore.GetArticle(aNewsgroupID, aMessageID, article))
            return false;
        aArticle = article.SaveToBytes();
        return true;
    });
}

bool THubNewsWorkerHub::StoreArticle(int32_t aNewsgroupID, const QString& aMessageID,
                                     const QByteArray& aArticle) {
    // The bytes are parsed before the store is asked, so text that is no article never gets there.
    TArticle article;
    if (!article.LoadFromBytes(aArticle))
        return false;
    // An article is stored as read from the start. A body adds 0x80; attachments add 0x80 and
    // 0x40, so an article with attachments has 0x80 even if HasBody is false. With both, 0xC0 is
    // added to FlagRead.
    int32_t flags = TNNTPDBThread::FlagRead;
    if (article.HasBody())
        flags |= 0x80;
    if (article.HasAttachments())
        flags |= 0x80 | 0x40;
    return OnNews(FHub, [&](TNNTPDBThread& aStore) {
        return aStore.StoreArticle(aNewsgroupID, aMessageID, article, flags);
    });
}

bool THubNewsWorkerHub::SetArticleRead(int32_t aNewsgroupID, const QString& aMessageID) {
    return OnNews(
        FHub, [&](TNNTPDBThread& aStore) { return aStore.SetArticleRead(aNewsgroupID, aMessageID, true); });
}

bool THubNewsWorkerHub::GetLabels(TArticlesFlagsCfgArray& aLabels) {
    return OnNews(FHub, [&](TNNTPDBThread& aStore) { return aStore.GetArtFlags(aLabels); });
}

bool THubNewsWorkerHub::ToggleFlags(int32_t aFlags, const std::vector<int32_t>& aArticleIDs, bool aLocal) {
    // An empty list gives false without a call to the store, which callers cannot tell from a
    // failed change.
    return !aArticleIDs.empty() && OnNews(FHub, [&](TNNTPDBThread& aStore) {
        return aStore.ToggleMessageFlags(aFlags, aArticleIDs, aLocal);
    });
}

bool THubNewsWorkerHub::AddLocalFolder(int32_t aParentID, const QString& aName) {
    // Trimming serves the test alone: a name of blanks is refused, while \" Work \" reaches the
    // store with its blanks. RenameFolder follows the same rule.
    return !aName.trimmed().isEmpty() &&
           OnNews(FHub, [&](TNNTPDBThread& aStore) { return aStore.AddLocalFolder(aParentID, aName); });
}

bool THubNewsWorkerHub::RenameFolder(int32_t aFolderID, const QString& aName) {
    return !aName.trimmed().isEmpty() &&
           OnNews(FHub, [&](TNNTPDBThread& aStore) { return aStore.RenameFolder(aFolderID, aName); });
}

bool THubNewsWorkerHub::MoveFolder(int32_t aFolderID, int32_t aParentID) {
    return OnNews(FHub, [&](TNNTPDBThread& aStore) { return aStore.MoveFolder(aFolderID, aParentID); });
}

bool THubNewsWorkerHub::TrashLocalFolder(int32_t aFolderID) {
    return OnNews(FHub, [&](TNNTPDBThread& aStore) { return aStore.TrashLocalFolder(aFolderID); });
}

bool THubNewsWorkerHub::DeleteLocalFolder(int32_t aFolderID) {
    return OnNews(FHub, [&](TNNTPDBThread& aStore) { return aStore.DeleteLocalFolder(aFolderID); });
}

bool THubNewsWorkerHub::EmptyTrash() {
    return OnNews(FHub, [](TNNTPDBThread& aStore) { return aStore.EmptyTrash(); });
}

bool THubNewsWorkerHub::MoveLocalArticles(const std::vector<int32_t>& aArticleIDs, int32_t aFolderID) {
    // The emptiness test has to stay in front: front() on an empty vector is undefined, and &&
    // keeps it from being reached. The store call takes the first id separately as well as the
    // whole list; TrashLocalArticles and DeleteLocalArticles are built alike.
    return !aArticleIDs.empty() && OnNews(FHub, [&](TNNTPDBThread& aStore) {
        return aStore.MoveLocalArticle(aArticleIDs.front(), aFolderID, aArticleIDs);
    });
}

bool THubNewsWorkerHub::TrashLocalArticles(const std::vector<int32_t>& aArticleIDs) {
    return !aArticleIDs.empty() && OnNews(FHub, [&](TNNTPDBThread& aStore) {
        return aStore.TrashLocalArticle(aArticleIDs.front(), aArticleIDs);
    });
}

bool THubNewsWorkerHub::DeleteLocalArticles(const std::vector<int32_t>& aArticleIDs) {
    return !aArticleIDs.empty() && OnNews(FHub, [&](TNNTPDBThread& aStore) {
        return aStore.DelLocalArticle(aArticleIDs.front(), aArticleIDs);
    });
}

bool THubNewsWorkerHub::CopyToFolder(int32_t aNewsgroupID, const std::vector<QString>& aMessageIDs,
                                     int32_t aFolderID) {
    return !aMessageIDs.empty() && OnNews(FHub, [&](TNNTPDBThread& aStore) {
        // Read whole first: a copy never stops half-way for want of an article.
        std::vector<TArticle> articles(aMessageIDs.size());
        // One unreadable article ends the call before anything is inserted: of three ids with the
        // second missing, none is copied. The price is that all the articles are in memory at the
        // same time. Reading and inserting share one call on the store.
        for (size_t i = 0; i < aMessageIDs.size(); ++i)
            if (!aStore.GetArticle(aNewsgroupID, aMessageIDs[i], articles[i]))
                return false;
        for (const TArticle& article : articles)
            if (!aStore.InsertLocalArticle(article, aFolderID, 0, TNNTPDBThread::FlagRead | 0x80, QString()))
                return false;
        return true;
    });
}

bool THubNewsWorkerHub::SetLabels(const TArticlesFlagsCfgArray& aLabels) {
    return OnNews(FHub, [&](TNNTPDBThread& aStore) { return aStore.SetArtFlags(aLabels); });
}

bool THubNewsWorkerHub::GetSignatures(TSignatureInfoArray& aSignatures) {
    // Signatures belong to the contacts, not to the news store, so neither this call nor
    // SetSignatures goes through OnNews.
    return FHub.Contacts().Signatures_GetSignatureInfoArray(aSignatures);
}

bool THubNewsWorkerHub::SetSignatures(const TSignatureInfoArray& aSignatures) {
    return FHub.Contacts().Signatures_SetSignatureInfoArray(aSignatures);
}
