#include "shell/BookmarkedAddressCheck.h"

#include <cstdint>
#include <mutex>

#include <QMetaObject>

#include "broker/stores/BookmarkAccess.h"
#include "core/BaseThread.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "shell/ShellLog.h"

// Answers "is the current address bookmarked?" for one owner. The address travels in a guarded
// field with the number of the question that set it, as thread messages carry numbers only; each
// answer keeps the number and the address it is about.
class TBookmarkedAddressCheck::TThread final : public TBaseThread {
public:
    // Thread request: is the current address bookmarked? wParam the window to answer.
    static constexpr plat::UINT CHECK_URI = 0x8191;
    // Reply to that window: wParam 1 when bookmarked.
    static constexpr plat::UINT URI_CHECKED = 0x8192;

    explicit TThread(TBookmarkAccess& aStore) : FStore(aStore) {}
    ~TThread() override {
        Terminate();
        static_cast<void>(plat::PostThreadMessage(ThreadID(), plat::WM_QUIT, 0, 0));
        static_cast<void>(WaitFor());
    }

    struct TAnswer {
        uint32_t Question = 0;
        QString URI;
        bool Bookmarked = false;
    };

    void SetCurrentURI(const QString& aURI, uint32_t aQuestion) {
        const std::lock_guard lock(FLock);
        FCurrent = {aQuestion, aURI, false};
    }
    [[nodiscard]] TAnswer LastAnswer() {
        const std::lock_guard lock(FLock);
        return FAnswer;
    }

protected:
    void Execute() override {
        plat::MSG msg {};
        while (!Terminated() && plat::GetMessage(&msg, 0, 0, 0) > 0) {
            if (msg.message == CHECK_URI)
                CheckCurrentURI(static_cast<plat::HWND>(msg.wParam));
        }
    }

private:
    void CheckCurrentURI(plat::HWND aAnswerTo) {
        TAnswer answer;
        {
            const std::lock_guard lock(FLock);
            answer = FCurrent;
        }
        try {
            answer.Bookmarked = !answer.URI.isEmpty() && FStore.Bookmark_CheckURI(answer.URI);
        } catch (...) {
            plat::LogSwallowedError(lcShell());
        }
        const bool bookmarked = answer.Bookmarked;
        {
            const std::lock_guard lock(FLock);
            FAnswer = std::move(answer);
        }
        if (!Terminated() && aAnswerTo != 0)
            static_cast<void>(plat::PostMessage(aAnswerTo, URI_CHECKED, bookmarked ? 1 : 0, 0));
    }

    TBookmarkAccess& FStore;
    std::mutex FLock;
    TAnswer FCurrent;
    TAnswer FAnswer;
};

TBookmarkedAddressCheck::TBookmarkedAddressCheck(TBookmarkAccess& aStore, THandler aOnAnswer)
    : FStore(aStore), FOnAnswer(std::move(aOnAnswer)),
      FReceiver(std::make_unique<plat::TMessageReceiver>([this](plat::UINT aMsg, plat::WPARAM, plat::LPARAM) {
          if (aMsg == TThread::URI_CHECKED)
              Answered();
          return plat::LRESULT(0);
      })) {}

TBookmarkedAddressCheck::~TBookmarkedAddressCheck() {
    // The thread first: it may still post to the receiver.
    FThread.reset();
}

void TBookmarkedAddressCheck::Check(const QString& aURI) {
    if (FThread == nullptr) {
        FThread = std::make_unique<TThread>(FStore);
        FThread->Start();
    }
    ++FAsked;
    FWaiting = true;
    FThread->SetCurrentURI(aURI, FAsked);
    Ask();
}

void TBookmarkedAddressCheck::Forget() {
    ++FAsked;
    FWaiting = false;
}

void TBookmarkedAddressCheck::Ask() {
    // The thread makes its queue as it starts; a question before that is asked again shortly.
    if (!plat::PostThreadMessage(FThread->ThreadID(), TThread::CHECK_URI,
                                 static_cast<plat::WPARAM>(FReceiver->Handle()), 0))
        QMetaObject::invokeMethod(
            FReceiver.get(), [this] { Ask(); }, Qt::QueuedConnection);
}

void TBookmarkedAddressCheck::Answered() {
    // An answer read before the last question set its address is about an earlier one; two posts
    // may find the last question's answer, which is taken once.
    const TThread::TAnswer answer = FThread->LastAnswer();
    if (!FWaiting || answer.Question != FAsked)
        return;
    FWaiting = false;
    if (FOnAnswer)
        FOnAnswer(answer.URI, answer.Bookmarked);
}
