/*
 * Keeps one outgoing message and its envelope under a lock, and reports progress and the end to
 * its owners. SetMessage stores the copy and CopyToMessage hands it out; OwnerSetCompleted tells
 * the mail owners about a settings test but the composers about a real send.
 */
#include "resources/EmailPostResourceElement.h"

#include "resources/OwnerInfo.h"

QString TEmailPostResourceElement::SchemeOf(const TEmailConfig&) const {
    return QStringLiteral("smtp");
}

const TEmailServerConfig& TEmailPostResourceElement::ServerOf(const TEmailConfig& aConfig) const {
    return aConfig.Outgoing;
}

void TEmailPostResourceElement::SetMessage(const QByteArray& aFrom, const QList<QByteArray>& aRecipients,
                                           const QByteArray& aMessage) {
    const std::lock_guard lock(FMessageLock);
    FFrom = aFrom;
    FRecipients = aRecipients;
    FMessage = aMessage;
}

bool TEmailPostResourceElement::CopyToMessage(QByteArray& aFrom, QList<QByteArray>& aRecipients,
                                              QByteArray& aMessage) const {
    if (Stopping())
        return false;
    const std::lock_guard lock(FMessageLock);
    // An empty message counts as none set, and the caller's three arguments then stay as they
    // were.
    if (FMessage.isEmpty())
        return false;
    aFrom = FFrom;
    aRecipients = FRecipients;
    aMessage = FMessage;
    return true;
}

void TEmailPostResourceElement::PostToComposers(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    VisitOwners([&](const TOwnerInfo& aOwner) {
        if (aOwner.OwnerType() == TOwnerInfo::otComposer)
            static_cast<void>(aOwner.SendThreadMessage(aMsg, aWParam, aLParam));
    });
}

void TEmailPostResourceElement::OwnerSetCompleted() {
    if (Stopping())
        return;
    // A test reports its outcome in the last parameter: 1 when the request has contents, else 0.
    if (ConfigCheck())
        PostToMailOwners(SettingsTestedMsg, ID(), HasContents() ? 1 : 0, false);
    else
        PostToComposers(SentMsg, ID(), 0);
}

void TEmailPostResourceElement::OwnerSendStatus(uint8_t aStatus) {
    PostToComposers(SendStatusMsg, ID(), aStatus);
}
