/*
 * Keeps one raw article under a lock between the code that delivers it and the owners that copy it
 * out, and posts to the news owners when processing ends.
 */
#include "resources/NNTPArticleResourceElement.h"

bool TNNTPArticleResourceElement::CopyFromArticle(const QByteArray& aArticle) {
    if (Stopping())
        return false;
    const std::lock_guard lock(FDataLock);
    FArticle = aArticle;
    return true;
}

bool TNNTPArticleResourceElement::CopyToArticle(QByteArray& aArticle) const {
    if (Stopping())
        return false;
    const std::lock_guard lock(FDataLock);
    aArticle = FArticle;
    return true;
}

void TNNTPArticleResourceElement::ProcessElement() {
    bool hasArticle = false;
    {
        // Released before the owners are told, so the lock is free for CopyToArticle.
        const std::lock_guard lock(FDataLock);
        hasArticle = !FArticle.isEmpty();
    }
    SetStatus(hasArticle ? OK : DOWNLOAD_ERROR);
    SetHasContents(hasArticle);
    OwnerSetCompleted();
}

void TNNTPArticleResourceElement::OwnerSetCompleted() {
    PostToNewsOwners(ArticleMsg, ID(), 0);
}
