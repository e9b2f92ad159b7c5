#include "compose/composer/MsgEditorThread.h"

#include <algorithm>

#include "broker/hub/DownloadManager.h"
#include "compose/composer/ComposerLog.h"
#include "compose/composer/ComposerMessages.h"
#include "compose/composer/ComposerWorkerPanel.h"
#include "compose/composer/MailComposerStore.h"
#include "broker/stores/HubContacts.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "resources/EmailPostResourceElement.h"
#include "resources/NNTPPostResourceElement.h"
#include "resources/OwnerInfo.h"
#include "storage/messages/Article.h"

// The hub's send and post requests report under the numbers the workers know.
static_assert(ComposerMsg::Progress == TEmailPostResourceElement::SendStatusMsg &&
              ComposerMsg::Progress == TNNTPPostResourceElement::PostStatusMsg);

TMsgEditorThread::TMsgEditorThread(TComposerWorkerPanel* aComposer, TDownloadManager& aHub)
    : FComposer(aComposer), FHub(aHub), FCompHandle(aComposer != nullptr ? aComposer->WindowHandle() : 0),
      FOwner(*this, aComposer != nullptr ? aComposer->RequestPageID() : 0) {}

TMsgEditorThread::~TMsgEditorThread() {
    ReleaseRequest();
}

void TMsgEditorThread::ReleaseUIReferences() {
    FComposer = nullptr;
}

void TMsgEditorThread::Execute() {
    try {
        plat::MSG msg {};
        // Makes the queue, so that the composer's posts from now on arrive.
        static_cast<void>(plat::PeekMessage(&msg, 0, plat::WM_USER, plat::WM_USER, plat::PM_NOREMOVE));
        FStatus = Idle;
        PostToComposer(ComposerMsg::WorkerReady, 0, 0);
        while (!Terminated()) {
            if (plat::GetMessage(&msg, 0, 0, 0) <= 0)
                break;
            if (!Terminated())
                HandleRequest(msg.message, msg.wParam, msg.lParam);
        }
        ReleaseRequest();
    } catch (...) {
        plat::LogSwallowedError(lcComposer());
    }
    KeepLeftOvers();
}

void TMsgEditorThread::KeepBeforeEnd(plat::UINT aRequest, TComposerOutgoing aOutgoing) {
    const std::lock_guard lock(FLeftLock);
    FLeftOvers.emplace_back(aRequest, std::move(aOutgoing));
}

void TMsgEditorThread::KeepLeftOvers() {
    try {
        std::vector<std::pair<plat::UINT, TComposerOutgoing>> left;
        {
            const std::lock_guard lock(FLeftLock);
            left.swap(FLeftOvers);
        }
        for (const auto& [request, outgoing] : left) {
            if (outgoing.Serial <= FKeptSerials[request])
                continue;
            const TStatusScope status(*this, Saving);
            int32_t id = 0;
            if (Keep(request, outgoing, id))
                qCDebug(lcComposer).noquote()
                    << "kept" << outgoing.Info.FSubject << "as" << id << "after its composer closed";
            else
                qCWarning(lcComposer).noquote()
                    << "could not keep" << outgoing.Info.FSubject << "of a closed composer";
        }
    } catch (...) {
        plat::LogSwallowedError(lcComposer());
    }
}

bool TMsgEditorThread::Keep(plat::UINT aRequest, const TComposerOutgoing& aOutgoing, int32_t& aID) {
    uint32_t& kept = FKeptSerials[aRequest];
    kept = std::max(kept, aOutgoing.Serial);
    TArticle message;
    if (!BuildMessage(aOutgoing.Info, message))
        return false;
    const TArticleInfo& info = aOutgoing.Info;
    switch (aRequest) {
    case ComposerMsg::SaveFile:
        aID = 0;
        return !info.FSaveFileName.isEmpty() && message.SaveToFile(info.FSaveFileName);
    case ComposerMsg::SaveTemplate:
        // A template is always a new one.
        aID = -1;
        return KeepIn(ComposerMsg::FolderTemplate, aOutgoing, message, aID);
    default:
        aID = info.FEditorAction == TArticleInfo::ActionEdit && info.FID > 0 && IsStoredDraft(info.FID)
                  ? info.FID
                  : FDraftID;
        if (!KeepIn(ComposerMsg::FolderDraft, aOutgoing, message, aID))
            return false;
        FDraftID = aID;
        return true;
    }
}

void TMsgEditorThread::DoKeep(plat::UINT aRequest) {
    const TStatusScope status(*this, Saving);
    const plat::WPARAM error = aRequest == ComposerMsg::SaveFile       ? ComposerMsg::ErrorFile
                               : aRequest == ComposerMsg::SaveTemplate ? ComposerMsg::ErrorTemplate
                                                                       : ComposerMsg::ErrorDraft;
    TComposerWorkerPanel* composer = Composer();
    TComposerOutgoing outgoing;
    int32_t id = 0;
    if (composer == nullptr || !composer->CopyOutgoing(outgoing) || !Keep(aRequest, outgoing, id)) {
        PostError(error);
        return;
    }
    if (aRequest == ComposerMsg::SaveFile) {
        PostToComposer(ComposerMsg::Saved, 0, ComposerMsg::SavedFile);
        return;
    }
    composer->SetStoredID(id);
    PostToComposer(ComposerMsg::Saved, 1,
                   aRequest == ComposerMsg::SaveTemplate ? ComposerMsg::SavedTemplate
                                                         : ComposerMsg::SavedDraft);
}

void TMsgEditorThread::DoCancel() {
    if (FRequest == nullptr)
        return;
    qCDebug(lcComposer) << "stops the send" << FRequest->ID();
    ReleaseRequest();
}

void TMsgEditorThread::DoLoadAccounts() {
    const TStatusScope status(*this, Sending);
    TComposerWorkerPanel* composer = Composer();
    if (composer == nullptr)
        return;
    TComposerMailSettings settings;
    if (!MailComposerStore::Accounts(FHub, settings.Accounts)) {
        qCWarning(lcComposer) << "the mail accounts could not be read";
        PostError(ComposerMsg::ErrorAccounts);
        return;
    }
    // The message can go without a signature.
    if (!FHub.Contacts().Signatures_GetSignatureInfoArray(settings.Signatures))
        qCWarning(lcComposer) << "the signatures could not be read";
    composer->SetMailSettings(std::move(settings));
    PostToComposer(ComposerMsg::AccountsLoaded, 0, 0);
}

void TMsgEditorThread::HandleRequest(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    try {
        if (aMsg == ComposerMsg::Progress) {
            const TStatusScope status(*this, PassingProgress);
            if (IsPending(static_cast<uint32_t>(aWParam)))
                PostToComposer(ComposerMsg::Progress, static_cast<plat::WPARAM>(aLParam), 0);
            return;
        }
        switch (aMsg) {
        case ComposerMsg::LoadAccounts:
            DoLoadAccounts();
            return;
        case ComposerMsg::SaveDraft:
        case ComposerMsg::SaveFile:
        case ComposerMsg::SaveTemplate:
            DoKeep(aMsg);
            return;
        case ComposerMsg::Cancel:
            DoCancel();
            return;
        default:
            static_cast<void>(Handle(aMsg, aWParam, aLParam));
        }
    } catch (...) {
        plat::LogSwallowedError(lcComposer());
    }
}

bool TMsgEditorThread::PostToComposer(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    if (Terminated())
        return false;
    plat::HWND target = FCompHandle;
    if (TComposerWorkerPanel* composer = Composer(); composer != nullptr && composer->WindowHandle() != 0)
        target = composer->WindowHandle();
    return target != 0 && plat::PostMessage(target, aMsg, aWParam, aLParam);
}

void TMsgEditorThread::PostError(plat::WPARAM aCode, const QString& aResponse) {
    if (TComposerWorkerPanel* composer = Composer(); composer != nullptr && !aResponse.isEmpty())
        composer->SetWorkerResponse(aResponse);
    PostToComposer(ComposerMsg::Failed, aCode, 0);
}

bool TMsgEditorThread::Queue(std::unique_ptr<TResourceElement> aRequest,
                             const std::function<bool()>& aHandOn) {
    if (!aRequest->AddTabContentsPanel(&FOwner, TOwnerInfo::otComposer)) {
        PostError(ComposerMsg::ErrorSend);
        return false;
    }
    ReleaseRequest();
    FRequest = std::move(aRequest);
    if (!aHandOn()) {
        ReleaseRequest();
        PostError(ComposerMsg::ErrorSend);
        return false;
    }
    return true;
}

std::optional<bool> TMsgEditorThread::FinishRequest(uint32_t aID, QString& aResponse) {
    if (!IsPending(aID))
        return std::nullopt;
    const bool went = FRequest->Status() == TResourceElement::OK;
    aResponse = FRequest->ResponseText();
    ReleaseRequest();
    return went;
}

void TMsgEditorThread::ReleaseRequest() {
    if (FRequest == nullptr)
        return;
    const std::unique_ptr<TResourceElement> request = std::move(FRequest);
    FHub.RemoveResourceFromPending(request->ID());
    // Waits for a hub thread that may still be finishing it.
    request->StopThreadUsage(false);
}
