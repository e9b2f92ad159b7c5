/*
 * Holds a question until its first answer or its abandonment: either one leaves the pending state
 * once, then quits the nested event loop in which WaitForAnswer may be running.
 */
#include "platform/cef/CefAnswerCallback.h"

#include <QEventLoop>

namespace plat {

TCefAnswerCallback::~TCefAnswerCallback() {
    EndWait();
}

bool TCefAnswerCallback::WaitForAnswer() {
    if (FState == TState::Pending && FLoop == nullptr) {
        QEventLoop loop;
        FLoop = &loop;
        loop.exec();
        FLoop = nullptr;
    }
    return FState == TState::Answered;
}

void TCefAnswerCallback::Abandon() {
    if (FState != TState::Pending)
        return;
    // Set before DoAbandon, so an answer given from inside it is refused.
    FState = TState::Abandoned;
    DoAbandon();
    EndWait();
}

bool TCefAnswerCallback::TakeAnswer() {
    if (FState != TState::Pending)
        return false;
    FState = TState::Answered;
    EndWait();
    return true;
}

void TCefAnswerCallback::EndWait() {
    if (FLoop != nullptr)
        FLoop->quit();
}

} // namespace plat
