/*
 * Serves the composer's worker messages for news: loading the groups, posting an article and
 * handling the server's answer. A post spans two messages. The first builds the article, queues
 * the request and keeps the outgoing data and the article as members; the second arrives when the
 * request has an answer, matches it by id and uses those members for the stored copy. Results go
 * back to the composer as posted messages or error codes.
 */
#include "compose/composer/NNTPMsgEditorThread.h"

#include "broker/hub/DownloadManager.h"
#include "compose/composer/ComposerLog.h"
#include "compose/composer/ComposerMessages.h"
#include "compose/composer/ComposerWorkerPanel.h"
#include "compose/composer/NewsComposerStore.h"
#include "resources/NNTPPostResourceElement.h"
#include "storage/messages/Article.h"
#include "storage/messages/NNTPDBThread.h"

using namespace ComposerMsg;

// Handle's Sent case receives the number the post request answers with, so the two constants must
// stay equal.
static_assert(Sent == TNNTPPostResourceElement::PostedMsg);
// KeepIn passes its folder number unchanged to the news store, so both sides must number these
// folders alike.
static_assert(FolderDraft == TNNTPDBThread::FolderDraft && FolderTemplate == TNNTPDBThread::FolderTemplate);

// Defined here because the header only declares TArticle, and deleting FPostedArticle needs the
// complete type.
TNNTPMsgEditorThread::~TNNTPMsgEditorThread() = default;

bool TNNTPMsgEditorThread::Handle(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM /*aLParam*/) {
    switch (aMsg) {
    case LoadNewsgroups:
        DoLoadNewsgroups();
        return true;
    case Send:
        DoPost();
        return true;
    case Sent:
        // The answer carries the request's id in aWParam.
        DoPosted(static_cast<uint32_t>(aWParam));
        return true;
    default:
        return false;
    }
}

void TNNTPMsgEditorThread::DoLoadNewsgroups() {
    const TStatusScope status(*this, LoadingNewsgroups);
    QList<TNewsTarget> targets;
    TComposerWorkerPanel* composer = Composer();
    if (composer == nullptr)
        return;
    if (!NewsComposerStore::Targets(Hub(), targets)) {
        qCWarning(lcComposer) << "no subscribed newsgroup to post to";
        PostError(ErrorNewsgroups);
        return;
    }
    // The list is handed over before the message is posted, so it is in place when the composer
    // handles LoadNewsgroups.
    composer->SetNewsTargets(targets);
    PostToComposer(LoadNewsgroups, 0, 0);
}

void TNNTPMsgEditorThread::DoPost() {
    const TStatusScope status(*this, Sending);
    ReleaseRequest();
    TComposerWorkerPanel* composer = Composer();
    TComposerOutgoing outgoing;
    auto article = std::make_unique<TArticle>();
    // Checked left to right: the article is built only from data the composer has copied out. Each
    // of the three failures ends in the same error, with nothing queued.
    if (composer == nullptr || !composer->CopyOutgoing(outgoing) ||
        !article->CopyFromInfo(outgoing.Info, true)) {
        PostError(ErrorSend);
        return;
    }
    auto request = std::make_unique<TNNTPPostResourceElement>(Hub().GetNextResourceID());
    request->SetArticle(article->SaveToBytes());
    // Taken before the move, which leaves request empty; the hub call below still needs the
    // pointer.
    TNNTPPostResourceElement* queued = request.get();
    if (!Queue(std::move(request), [&] { return Hub().NNTP_SendArticle(outgoing.Info.FURI, queued); }))
        return;
    qCDebug(lcComposer).noquote() << "posting" << outgoing.Info.FSubject << "to" << outgoing.Info.FNewsgroups;
    // Kept only once the request is queued, and moved last because the hub call and the log line
    // above still read outgoing.
    FPosting = std::move(outgoing);
    FPostedArticle = std::move(article);
}

void TNNTPMsgEditorThread::DoPosted(uint32_t aRequestID) {
    const TStatusScope status(*this, HandlingAnswer);
    QString response;
    // No value means there is no result to act on, and without a kept article there is nothing to
    // store.
    const std::optional<bool> posted = FinishRequest(aRequestID, response);
    if (!posted || FPostedArticle == nullptr)
        return;
    const TArticleInfo& info = FPosting.Info;
    if (!*posted) {
        qCWarning(lcComposer).noquote() << "the server did not take" << info.FSubject << ":" << response;
        PostError(ErrorNewsRefused, response);
        return;
    }
    // A posted draft leaves the Draft folder for Sent; a template stays, its article goes as a new one.
    int32_t id = info.FEditorAction == TArticleInfo::ActionEdit && info.FID > 0 && IsStoredDraft(info.FID)
                     ? info.FID
                     : -1;
    // A draft with id 42 passes 42, so its row is updated and moved to Sent. A new article or a
    // template passes -1 and gets a row of its own.
    const bool kept = NewsComposerStore::Store(Hub(), TNNTPDBThread::FolderSent, *FPostedArticle,
                                               info.FSignatureID, info.FURI, id);
    // A news tab showing the group fetches its new headers, the post among them, as after a check.
    if (const int32_t group = NewsComposerStore::GroupID(Hub(), info.FURI); group > 0)
        static_cast<void>(Hub().UpdateNNTPTabs(group, 1));
    // The post stands even when its copy could not be stored; the last argument tells the composer
    // which it was.
    PostToComposer(Sent, 0, kept ? 1 : 0);
}

bool TNNTPMsgEditorThread::IsStoredDraft(int32_t aID) {
    return NewsComposerStore::IsDraft(Hub(), aID);
}

bool TNNTPMsgEditorThread::BuildMessage(const TArticleInfo& aInfo, TArticle& aMessage) const {
    return aMessage.CopyFromInfo(aInfo, true);
}

// aID goes through to the store by reference: after a first save it holds the new row's id, so
// saving again with it replaces that row instead of adding another.
bool TNNTPMsgEditorThread::KeepIn(int32_t aFolder, const TComposerOutgoing& aOutgoing,
                                  const TArticle& aMessage, int32_t& aID) {
    return NewsComposerStore::Store(Hub(), aFolder, aMessage, aOutgoing.Info.FSignatureID,
                                    aOutgoing.Info.FURI, aID);
}
