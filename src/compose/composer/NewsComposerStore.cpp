/*
 * Translates between news addresses and the news store's records, and runs the composer's reads
 * and writes on that store. Every store access goes through WithNews, whose first argument is the
 * answer when the store cannot be reached. Addresses are split the same way for matching and for
 * lookup: the host from the URL, the group from the last part of its path.
 */
#include "compose/composer/NewsComposerStore.h"

#include <vector>

#include <QUrl>

#include "broker/hub/DownloadManager.h"
#include "broker/stores/HubMessageStores.h"
#include "storage/messages/NNTPDBThread.h"
#include "storage/messages/NewsStoreRecords.h"

QString TNewsTarget::Address() const {
    const QString host = Port > 0 && Port != 119 ? Host + u':' + QString::number(Port) : Host;
    return QStringLiteral("nntp://") + host + u'/' + Newsgroup;
}

bool TNewsTarget::Matches(const QString& aAddress) const {
    const QUrl url(aAddress.trimmed());
    if (!url.isValid() || url.scheme().compare(QStringLiteral("nntp"), Qt::CaseInsensitive) != 0)
        return false;
    // The path "/comp.lang.c" gives "comp.lang.c"; it is decoded first, since Newsgroup holds the
    // plain name.
    const QString group = url.path(QUrl::FullyDecoded).section(u'/', -1);
    // A missing port and a stored port of 0 both count as 119, so they match each other. The host
    // ignores case, the group does not.
    return url.host().compare(Host, Qt::CaseInsensitive) == 0 && url.port(119) == (Port > 0 ? Port : 119) &&
           group == Newsgroup;
}

namespace NewsComposerStore {

bool Targets(TDownloadManager& aHub, QList<TNewsTarget>& aTargets) {
    std::vector<TNNTPSubscriptionInfo> subscriptions;
    const bool read = aHub.MessageStores().WithNews(
        false, [&](TNNTPDBThread& aStore) { return aStore.GetNewsgroupSubscription(subscriptions); });
    // Cleared even after a failed read, so no earlier entries remain in the caller's list.
    aTargets.clear();
    for (const TNNTPSubscriptionInfo& subscription : subscriptions)
        aTargets.append(
            {.Newsgroup = subscription.newsgroup, .Host = subscription.host, .Port = subscription.port});
    return read;
}

bool Store(TDownloadManager& aHub, int32_t aFolderType, const TArticle& aArticle, int32_t aSignatureID,
           const QString& aAddress, int32_t& aArticleID) {
    return aHub.MessageStores().WithNews(false, [&](TNNTPDBThread& aStore) {
        const int32_t folder = aStore.GetFolderID(aFolderType);
        // Without a valid folder nothing is written.
        if (folder <= 0)
            return false;
        if (aArticleID > 0)
            return aStore.UpdateLocalArticle(aArticle, aArticleID, folder, aSignatureID,
                                             TNNTPDBThread::FlagRead, aAddress);
        int32_t id = 0;
        if (!aStore.InsertLocalArticle(aArticle, folder, aSignatureID, TNNTPDBThread::FlagRead, aAddress,
                                       &id))
            return false;
        // Set only after a successful insert; a failed one leaves the caller's id as it was.
        aArticleID = id;
        return true;
    });
}

bool IsDraft(TDownloadManager& aHub, int32_t aArticleID) {
    // An id of 0 or less names no stored article and is answered without asking the store.
    return aArticleID > 0 && aHub.MessageStores().WithNews(false, [&](TNNTPDBThread& aStore) {
        return aStore.MessageHasFlagParent(aArticleID, TNNTPDBThread::FolderDraft);
    });
}

int32_t GroupID(TDownloadManager& aHub, const QString& aAddress) {
    const QUrl url(aAddress.trimmed());
    const QString group = url.path(QUrl::FullyDecoded).section(u'/', -1);
    if (!url.isValid() || url.host().isEmpty() || group.isEmpty())
        return -1;
    // The lookup goes by host and group; the port plays no part in it.
    return aHub.MessageStores().WithNews(
        -1, [&](TNNTPDBThread& aStore) { return aStore.FindNewsgroup(url.host(), group); });
}

} // namespace NewsComposerStore
