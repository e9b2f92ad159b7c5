#pragma once

#include <memory>

class QEventLoop;

namespace plat {

// The base of the callbacks through which the owner of a browser answers a question of the page
// (a JavaScript dialog, a log-in, a certificate error, a download) now or later. It is answered at
// most once; a question the browser drops (it closes) is abandoned, and later answers do nothing.
// Used on the GUI thread only.
class TCefAnswerCallback {
public:
    TCefAnswerCallback() = default;
    virtual ~TCefAnswerCallback();
    TCefAnswerCallback(const TCefAnswerCallback&) = delete;
    TCefAnswerCallback& operator=(const TCefAnswerCallback&) = delete;

    [[nodiscard]] bool Pending() const { return FState == TState::Pending; }
    [[nodiscard]] bool Answered() const { return FState == TState::Answered; }

    // Where Qt asks its question synchronously: runs the GUI thread's events until the answer
    // comes or the question is abandoned, so the program goes on meanwhile. True when answered.
    [[nodiscard]] bool WaitForAnswer();
    // No answer is wanted any more; what an unanswered question means happens now.
    void Abandon();

protected:
    // True the first time only: the caller then applies its answer.
    [[nodiscard]] bool TakeAnswer();
    // What an unanswered question means (a refusal, mostly).
    virtual void DoAbandon() {}

private:
    enum class TState { Pending, Answered, Abandoned };
    void EndWait();

    TState FState {TState::Pending};
    QEventLoop* FLoop {nullptr};
};

} // namespace plat
