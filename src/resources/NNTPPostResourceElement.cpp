/*
 * Keeps the article to be posted under a lock and sends progress and outcome to the owners that
 * are composers; other kinds of owner are passed over.
 */
#include "resources/NNTPPostResourceElement.h"

#include "resources/OwnerInfo.h"

void TNNTPPostResourceElement::SetArticle(const QByteArray& aArticle) {
    const std::lock_guard lock(FDataLock);
    FArticle = aArticle;
}

bool TNNTPPostResourceElement::CopyToArticle(QByteArray& aArticle) const {
    if (Stopping())
        return false;
    const std::lock_guard lock(FDataLock);
    // Without an article the caller's buffer is left as it was.
    if (FArticle.isEmpty())
        return false;
    aArticle = FArticle;
    return true;
}

void TNNTPPostResourceElement::ProcessElement() {
    SetStatus(OK);
    SetHasContents(true);
    OwnerSetCompleted();
}

void TNNTPPostResourceElement::PostToComposers(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    VisitOwners([&](const TOwnerInfo& aOwner) {
        if (aOwner.OwnerType() == TOwnerInfo::otComposer)
            static_cast<void>(aOwner.SendThreadMessage(aMsg, aWParam, aLParam));
    });
}

// Carries the element's status, where OwnerSendStatus carries a percentage; the message number
// tells them apart.
void TNNTPPostResourceElement::OwnerSetCompleted() {
    PostToComposers(PostedMsg, ID(), Status());
}

void TNNTPPostResourceElement::OwnerSendStatus(uint8_t aStatus) {
    PostToComposers(PostStatusMsg, ID(), aStatus);
}
