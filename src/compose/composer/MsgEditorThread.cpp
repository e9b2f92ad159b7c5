#include "compose/composer/MsgEditorThread.h"

#include "broker/hub/DownloadManager.h"
#include "compose/composer/ComposerLog.h"
#include "compose/composer/ComposerMessages.h"
#include "compose/composer/ComposerWorkerPanel.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "resources/EmailPostResourceElement.h"
#include "resources/NNTPPostResourceElement.h"
#include "resources/OwnerInfo.h"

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
}

void TMsgEditorThread::HandleRequest(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    try {
        if (aMsg == ComposerMsg::Progress) {
            const TStatusScope status(*this, PassingProgress);
            if (IsPending(static_cast<uint32_t>(aWParam)))
                PostToComposer(ComposerMsg::Progress, static_cast<plat::WPARAM>(aLParam), 0);
            return;
        }
        static_cast<void>(Handle(aMsg, aWParam, aLParam));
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
