/*
 * Carries one mail account, and optionally one IMAP change, to the worker and turns the outcome
 * into messages for the owning tab or form. SetConfig stores the account and derives the request's
 * address through SchemeOf and ServerOf, which a subclass may replace. ProcessElement settles
 * status and contents first, then OwnerSetCompleted reads them to choose between a test result and
 * a final new-mail message. FConfigLock guards both the account and the change.
 */
#include "resources/EmailResourceElement.h"

#include "resources/OwnerInfo.h"

TEmailResourceElement::TEmailResourceElement(uint32_t aID) : TResourceElement(aID) {}

int32_t TEmailResourceElement::ResourceType() const {
    const std::lock_guard lock(FConfigLock);
    if (!FConfig)
        return 0;
    switch (FConfig->Incoming.acctype) {
    case TEmailConfig::AccountPOP3:
        return 10;
    case TEmailConfig::AccountIMAP:
        return 11;
    default:
        return 0;
    }
}

QString TEmailResourceElement::SchemeOf(const TEmailConfig& aConfig) const {
    switch (aConfig.Incoming.acctype) {
    case TEmailConfig::AccountPOP3:
        return QStringLiteral("pop");
    case TEmailConfig::AccountIMAP:
        return QStringLiteral("imap");
    default:
        return {};
    }
}

const TEmailServerConfig& TEmailResourceElement::ServerOf(const TEmailConfig& aConfig) const {
    return aConfig.Incoming;
}

void TEmailResourceElement::SetConfig(const TEmailConfig& aConfig) {
    {
        // The lock covers only the assignment; the virtual calls and SetURI below work from the
        // caller's aConfig and run without it.
        const std::lock_guard lock(FConfigLock);
        FConfig = aConfig;
    }
    const TEmailServerConfig& server = ServerOf(aConfig);
    QString host = server.host;
    // An address literal of IPv6 needs its brackets before a port can follow.
    if (host.contains(u':') && !host.startsWith(u'['))
        host = u'[' + host + u']';
    SetURI(SchemeOf(aConfig) + QStringLiteral("://") + host + u':' + QString::number(server.port) + u'/' +
           aConfig.Address);
}

bool TEmailResourceElement::CopyConfig(TEmailConfig& aConfig) const {
    const std::lock_guard lock(FConfigLock);
    if (!FConfig)
        return false;
    aConfig = *FConfig;
    return true;
}

void TEmailResourceElement::SetIMAPChange(const TIMAPMessageChange& aChange) {
    const std::lock_guard lock(FConfigLock);
    FChange = aChange;
}

bool TEmailResourceElement::CopyIMAPChange(TIMAPMessageChange& aChange) const {
    const std::lock_guard lock(FConfigLock);
    if (!FChange)
        return false;
    aChange = *FChange;
    return true;
}

int32_t TEmailResourceElement::ConfigID() const {
    const std::lock_guard lock(FConfigLock);
    return FConfig ? FConfig->ID : -1;
}

plat::WPARAM TEmailResourceElement::AccountWord() const {
    // Going through uint32_t keeps the upper half of the word zero: without an account, -1 becomes
    // 0xFFFFFFFF and is not sign-extended to 64 bits.
    return static_cast<plat::WPARAM>(static_cast<uint32_t>(ConfigID()));
}

void TEmailResourceElement::ProcessElement() {
    // The status has to be read here, before SetStatus(OK) in the other branch replaces it.
    if (ConfigCheck() && Status() != PROCESSING) {
        SetHasContents(false);
    } else {
        SetStatus(OK);
        SetHasContents(true);
    }
    // This comes last because the completion message is built from the contents flag and status
    // set above.
    OwnerSetCompleted();
}

void TEmailResourceElement::OwnerSetCompleted() {
    if (Stopping())
        return;
    if (ConfigCheck())
        PostToMailOwners(SettingsTestedMsg, ID(), HasContents() ? 1 : 0, false);
    else
        SendPanelNewMsgAvailable(-1, 0);
}

void TEmailResourceElement::PostToMailOwners(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam,
                                             bool aToThread) {
    VisitOwners([&](const TOwnerInfo& aOwner) {
        if (aOwner.OwnerType() != TOwnerInfo::otMailTab)
            return;
        if (aToThread)
            static_cast<void>(aOwner.SendThreadMessage(aMsg, aWParam, aLParam));
        else
            static_cast<void>(aOwner.SendCompMessage(aMsg, aWParam, aLParam));
    });
}

void TEmailResourceElement::SendPanelNewMsgAvailable(int32_t aCounter, int32_t aFolderID) {
    if (Status() < DOWNLOAD_ERROR) {
        PostToMailOwners(NewMsgAvailableMsg, PackAccountFolder(ConfigID(), aFolderID), aCounter, false);
    } else {
        // The text is set before the message goes out, since ErrorMsg itself carries just the
        // error kind and the account's number.
        SetPanelResponseText(ResponseText());
        PostToMailOwners(ErrorMsg, CheckFailedError, ConfigID(), false);
    }
    // The worker is told after the window, and on success and failure alike.
    if (aCounter < 0)
        PostToMailOwners(RequestDoneMsg, ID(), 0, true);
}

plat::WPARAM TEmailResourceElement::PackAccountFolder(int32_t aAccountID, int32_t aFolderID) {
    static_assert(sizeof(plat::WPARAM) >= 8, "both ids need a wParam of 64 bits");
    // Account 5 and folder 7 give 0x0000000500000007. The cast of the folder to uint32_t keeps a
    // negative one from spreading ones over the account's half.
    return (static_cast<plat::WPARAM>(static_cast<uint32_t>(aAccountID)) << 32) |
           static_cast<uint32_t>(aFolderID);
}

void TEmailResourceElement::UnpackAccountFolder(plat::WPARAM aWParam, int32_t& aAccountID,
                                                int32_t& aFolderID) {
    aAccountID = static_cast<int32_t>(static_cast<uint32_t>(aWParam >> 32));
    aFolderID = static_cast<int32_t>(static_cast<uint32_t>(aWParam & 0xFFFFFFFFu));
}

void TEmailResourceElement::SendPanelTotalMsg(int32_t aCounter) {
    PostToMailOwners(TotalMsg, AccountWord(), aCounter, false);
}

void TEmailResourceElement::SendPanelCheckedAccount() {
    PostToMailOwners(CheckedAccountMsg, AccountWord(), 0, false);
}
