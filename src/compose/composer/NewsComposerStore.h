#pragma once

#include <cstdint>

#include <QList>
#include <QString>

class TArticle;
class TDownloadManager;

// A subscribed group as the news composer offers it: its name, its server and the address a post
// goes to, which carries no login (the hub takes that from the news store).
struct TNewsTarget {
    QString Newsgroup;
    QString Host;
    int32_t Port {0};

    [[nodiscard]] QString Address() const;
    // Whether aAddress ("nntp://host[:port]/group", a login in it ignored) names this group.
    [[nodiscard]] bool Matches(const QString& aAddress) const;
};

// What the news composer reads from and keeps in the news store, on the caller's thread. Each
// answers false when the store cannot be reached or refused.
namespace NewsComposerStore {

[[nodiscard]] bool Targets(TDownloadManager& aHub, QList<TNewsTarget>& aTargets);
// The article into the local folder of aFolderType (Sent, Draft): a new row when aArticleID is 0
// or less, else that row replaced and moved there. aArticleID becomes the row's id.
[[nodiscard]] bool Store(TDownloadManager& aHub, int32_t aFolderType, const TArticle& aArticle,
                         int32_t aSignatureID, const QString& aAddress, int32_t& aArticleID);
// Whether the local article lies in the Draft folder (or below it).
[[nodiscard]] bool IsDraft(TDownloadManager& aHub, int32_t aArticleID);
// The news store's id of the group aAddress ("nntp://host[:port]/group") names; -1 when it has none.
[[nodiscard]] int32_t GroupID(TDownloadManager& aHub, const QString& aAddress);

} // namespace NewsComposerStore
