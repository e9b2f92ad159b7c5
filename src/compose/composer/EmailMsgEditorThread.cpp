/*
 * Carries out the mail composer's requests on the worker. Send takes the panel's snapshot, builds
 * the message and queues a post request at the hub; the later Sent answer decides between
 * reporting a refusal and storing a copy. FSending, FSentMessage and FSentLabelRules bridge the
 * time between the two, so the copy comes from what was posted and not from what the composer
 * shows by then. OpenMessage reads a stored message, leaves it with the panel and then posts how
 * it is to be opened.
 */
#include "compose/composer/EmailMsgEditorThread.h"

#include <algorithm>
#include <vector>

#include "broker/fetch/FetchWorkerMail.h"
#include "broker/hub/DownloadManager.h"
#include "broker/stores/HubMessageStores.h"
#include "compose/composer/ComposerLog.h"
#include "compose/composer/ComposerMessages.h"
#include "compose/composer/ComposerWorkerPanel.h"
#include "compose/composer/MailComposerStore.h"
#include "resources/EmailPostResourceElement.h"
#include "storage/messages/Article.h"
#include "storage/messages/EmailDBThread.h"
#include "storage/messages/MailAccount.h"

using namespace ComposerMsg;

// Handle switches on the composer's number while the post request has its own constant for the
// same answer, so the build stops if the two drift apart.
static_assert(Sent == TEmailPostResourceElement::SentMsg);
// KeepIn passes its folder number unchanged to MailComposerStore, so the composer's folder numbers
// have to equal the store's.
static_assert(FolderDraft == TEmailDBThread::FolderDraft && FolderTemplate == TEmailDBThread::FolderTemplate);

TEmailMsgEditorThread::~TEmailMsgEditorThread() = default;

bool TEmailMsgEditorThread::Handle(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM /*aLParam*/) {
    switch (aMsg) {
    case Send:
        DoSend();
        return true;
    case Sent:
        DoSent(static_cast<uint32_t>(aWParam));
        return true;
    case OpenMessage:
        DoOpenMessage(static_cast<int32_t>(aWParam));
        return true;
    default:
        return false;
    }
}

void TEmailMsgEditorThread::DoSend() {
    const TStatusScope status(*this, Sending);
    ReleaseRequest();
    TComposerWorkerPanel* composer = Composer();
    TComposerOutgoing outgoing;
    std::vector<TMailAccount> accounts;
    // The null test comes first because CopyOutgoing is called on the composer. The accounts are
    // read anew here, so a sender no longer among them ends in ErrorNoMessage below.
    if (composer == nullptr || !composer->CopyOutgoing(outgoing) ||
        !MailComposerStore::Accounts(Hub(), accounts)) {
        PostError(ErrorNoMessage);
        return;
    }
    const auto account = std::ranges::find_if(
        accounts, [&](const TMailAccount& aAccount) { return aAccount.Config.ID == outgoing.AccountID; });
    auto message = std::make_unique<TArticle>();
    if (account == accounts.end() || account->Config.Address.isEmpty() ||
        !message->CopyFromInfo(outgoing.Info, false)) {
        PostError(ErrorNoMessage);
        return;
    }
    QList<QByteArray> envelope;
    for (const QString& address : message->EnvelopeRecipients())
        envelope.append(address.toUtf8());
    auto request = std::make_unique<TEmailPostResourceElement>(Hub().GetNextResourceID());
    request->SetConfig(account->Config);
    request->SetMessage(account->Config.Address.toUtf8(), envelope, message->SaveToSendBytes());
    // The closure needs the request after its ownership has moved into Queue, so the plain pointer
    // is taken before the move.
    TEmailPostResourceElement* queued = request.get();
    if (!Queue(std::move(request), [&] { return Hub().EMAIL_SendMessage(queued); }))
        return;
    // Set only once the request is queued. DoSent gives up while FSentMessage is null, and needs
    // all three fields for the copy.
    FSending = std::move(outgoing);
    FSentMessage = std::move(message);
    FSentLabelRules = account->Config.FlagsCfg;
    qCDebug(lcComposer).noquote() << "sending" << FSending.Info.FSubject << "to" << envelope.size()
                                  << "recipients";
}

void TEmailMsgEditorThread::DoSent(uint32_t aRequestID) {
    const TStatusScope status(*this, HandlingAnswer);
    QString response;
    // No value ends the handling without a word to the composer, false reports the refusal with
    // the server's text, and true goes on to the copy in Sent.
    const std::optional<bool> sent = FinishRequest(aRequestID, response);
    if (!sent || FSentMessage == nullptr)
        return;
    if (!*sent) {
        qCWarning(lcComposer).noquote()
            << "the server did not take" << FSending.Info.FSubject << ":" << response;
        PostError(ErrorMailRefused, response);
        return;
    }
    int32_t sentID = 0;
    const TArticleInfo& info = FSending.Info;
    // The account's label rules mark sent mail as they mark received mail.
    const uint32_t labels = TFetchWorkerMail::LabelFlags(FSentLabelRules, FSentMessage->SaveToSendBytes());
    // The result also guards the removal of the draft further down: without a copy in Sent the
    // draft stays in its folder.
    const bool kept = MailComposerStore::Store(Hub(), FSending.AccountID, TEmailDBThread::FolderSent,
                                               *FSentMessage, info.FSignatureID, labels, sentID);
    // The message replied to is answered now (on its server too, at the account's next connection).
    if (FSending.RepliedID > 0 && !Hub().MessageStores().WithMail(false, [&](TEmailDBThread& aStore) {
            return aStore.MarkAnswered(FSending.RepliedID);
        }))
        qCWarning(lcComposer) << "could not mark the replied message" << FSending.RepliedID << "answered";
    // A draft that was sent leaves the Draft folder.
    if (kept && info.FEditorAction == TArticleInfo::ActionEdit && info.FID > 0 && IsStoredDraft(info.FID))
        static_cast<void>(Hub().MessageStores().WithMail(
            false, [&](TEmailDBThread& aStore) { return aStore.DeleteMessage(info.FID, {}); }));
    // The mail is out even if its copy could not be stored, so this is posted either way; 1 or 0
    // tells the panel whether a copy was kept.
    PostToComposer(Sent, 0, kept ? 1 : 0);
}

bool TEmailMsgEditorThread::IsStoredDraft(int32_t aID) {
    return MailComposerStore::InFolderOfType(Hub(), aID, TEmailDBThread::FolderDraft);
}

bool TEmailMsgEditorThread::BuildMessage(const TArticleInfo& aInfo, TArticle& aMessage) const {
    return aMessage.CopyFromInfo(aInfo, false);
}

// An account ID of 0 or less fails before the store is touched. The 0 before aID means no label
// flags, unlike the copy DoSent makes.
bool TEmailMsgEditorThread::KeepIn(int32_t aFolder, const TComposerOutgoing& aOutgoing,
                                   const TArticle& aMessage, int32_t& aID) {
    return aOutgoing.AccountID > 0 && MailComposerStore::Store(Hub(), aOutgoing.AccountID, aFolder, aMessage,
                                                               aOutgoing.Info.FSignatureID, 0, aID);
}

void TEmailMsgEditorThread::DoOpenMessage(int32_t aMessageID) {
    const TStatusScope status(*this, Sending);
    TComposerWorkerPanel* composer = Composer();
    if (composer == nullptr)
        return;
    auto message = std::make_unique<TArticle>();
    int32_t signature = 0;
    if (!MailComposerStore::Load(Hub(), aMessageID, *message, signature)) {
        qCWarning(lcComposer) << "could not read the stored message" << aMessageID;
        PostToComposer(OpenMessage, static_cast<plat::WPARAM>(aMessageID), 0);
        return;
    }
    message->SignatureID = signature;
    const bool draft = MailComposerStore::InFolderOfType(Hub(), aMessageID, TEmailDBThread::FolderDraft);
    // The message must be in place before the post, because the panel takes it as soon as the
    // answer arrives.
    composer->SetOpenedMessage(std::move(message), MailComposerStore::MessageAccount(Hub(), aMessageID));
    PostToComposer(OpenMessage, static_cast<plat::WPARAM>(aMessageID), draft ? OpenedInPlace : OpenedAsCopy);
}
