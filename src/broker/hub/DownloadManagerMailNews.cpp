// The hub's entry points for mail and news requests that their callers make and keep.
#include "broker/hub/DownloadManager.h"

#include <QDateTime>

#include "core/EmailConfig.h"
#include "core/MessageConfigRecords.h"
#include "core/URI.h"
#include "core/tables/NameTableNumbers.h"
#include "resources/EmailPostResourceElement.h"
#include "resources/EmailResourceElement.h"
#include "resources/NNTPArticleResourceElement.h"
#include "resources/NNTPHeadersResourceElement.h"
#include "resources/NNTPListResourceElement.h"
#include "resources/NNTPPostResourceElement.h"

namespace {

// An nntp address with a host and, when aPathSegments is above 0, at least that many path
// segments of which the last is not empty.
bool NewsAddress(const QString& aURI, int aPathSegments) {
    if (aURI.isEmpty())
        return false;
    TURI uri;
    uri.SetURI(aURI);
    if (uri.Scheme() != SchemeNumber::Nntp || uri.Host().isEmpty())
        return false;
    const QStringList& segments = uri.Segments();
    return aPathSegments <= 0 ||
           (segments.size() >= aPathSegments && !segments.at(aPathSegments - 1).isEmpty());
}

// A mail request whose account names a server for its scheme.
bool MailRequest(const TEmailResourceElement* aElement) {
    if (aElement == nullptr)
        return false;
    TEmailConfig account;
    return aElement->CopyConfig(account) && !aElement->Host().isEmpty() &&
           (aElement->Scheme() == SchemeNumber::Pop || aElement->Scheme() == SchemeNumber::Imap ||
            aElement->Scheme() == SchemeNumber::Smtp);
}

} // namespace

bool TDownloadManager::EMAIL_CheckAccount(TEmailResourceElement* aRscElement) {
    if (!MailRequest(aRscElement) || aRscElement->IsSMTPPost())
        return false;
    DMWT_AddPendingResource(aRscElement);
    return true;
}

bool TDownloadManager::EMAIL_ChangeIMAPMessage(TEmailResourceElement* aRscElement) {
    TIMAPMessageChange change;
    if (!MailRequest(aRscElement) || aRscElement->IsSMTPPost() ||
        aRscElement->Scheme() != SchemeNumber::Imap || aRscElement->ConfigCheck() ||
        !aRscElement->CopyIMAPChange(change) || change.MessageID <= 0)
        return false;
    DMWT_AddPendingResource(aRscElement);
    return true;
}

bool TDownloadManager::EMAIL_SendMessage(TEmailPostResourceElement* aRscElement) {
    if (!MailRequest(aRscElement))
        return false;
    DMWT_AddPendingResource(aRscElement);
    return true;
}

bool TDownloadManager::NNTP_LoadNewsgroups(const QString& aURI, TNNTPListResourceElement* aRscElement,
                                           const QDateTime& aListDate) {
    if (aRscElement == nullptr || !NewsAddress(aURI, 0))
        return false;
    aRscElement->SetURI(aURI);
    aRscElement->SetListDate(aListDate);
    DMWT_AddPendingResource(aRscElement);
    return true;
}

bool TDownloadManager::NNTP_LoadHeaders(const QString& aURI, TNNTPHeadersResourceElement* aRscElement,
                                        int32_t aNewsgroupID, bool aRefresh) {
    if (aRscElement == nullptr || !NewsAddress(aURI, 1))
        return false;
    aRscElement->SetURI(aURI);
    aRscElement->SetNewsgroupID(aNewsgroupID);
    aRscElement->SetMustRefresh(aRefresh);
    DMWT_AddPendingResource(aRscElement);
    return true;
}

bool TDownloadManager::NNTP_LoadArticle(const QString& aURI, TNNTPArticleResourceElement* aRscElement,
                                        int32_t aNewsgroupID) {
    if (aRscElement == nullptr || !NewsAddress(aURI, 2))
        return false;
    aRscElement->SetURI(aURI);
    aRscElement->SetNewsgroupID(aNewsgroupID);
    DMWT_AddPendingResource(aRscElement);
    return true;
}

bool TDownloadManager::NNTP_SendArticle(const QString& aURI, TNNTPPostResourceElement* aRscElement) {
    if (aRscElement == nullptr || !NewsAddress(aURI, 1))
        return false;
    aRscElement->SetURI(aURI);
    DMWT_AddPendingResource(aRscElement);
    return true;
}
