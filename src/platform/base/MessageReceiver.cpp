#include "platform/base/MessageReceiver.h"

#include <atomic>

#include <QCoreApplication>
#include <QEvent>

#include "platform/base/HandleTable.h"
#include "platform/base/PlatformLog.h"
#include "platform/base/SwallowedError.h"

namespace plat {

namespace {

const QEvent::Type kPostedMessageEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class TPostedMessageEvent : public QEvent {
public:
    TPostedMessageEvent(UINT aMsg, WPARAM aWParam, LPARAM aLParam)
        : QEvent(kPostedMessageEvent), Msg(aMsg), WParam(aWParam), LParam(aLParam) {}

    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    // Qt's queue orders the post before the delivery, but inside a library the thread sanitizer
    // does not see; stored last by the poster and read first on delivery, this shows it that order.
    std::atomic<bool> Posted = false;
};

} // namespace

TMessageReceiver::TMessageReceiver(THandler aHandler, QObject* aParent)
    : QObject(aParent), FHandler(std::move(aHandler)), FHandle(THandleTable::Add(this)) {}

TMessageReceiver::~TMessageReceiver() {
    // Before QObject's destruction drops the queued events, so no post can slip in between.
    THandleTable::Remove(FHandle);
}

LRESULT TMessageReceiver::Deliver(UINT aMsg, WPARAM aWParam, LPARAM aLParam) {
    if (!FHandler)
        return 0;
    try {
        return FHandler(aMsg, aWParam, aLParam);
    } catch (...) {
        plat::LogSwallowedError(lcPlatformBase());
        return 0;
    }
}

void TMessageReceiver::Enqueue(UINT aMsg, WPARAM aWParam, LPARAM aLParam) {
    auto* message = new TPostedMessageEvent(aMsg, aWParam, aLParam);
    message->Posted.store(true, std::memory_order_release);
    QCoreApplication::postEvent(this, message);
}

bool TMessageReceiver::event(QEvent* aEvent) {
    if (aEvent->type() != kPostedMessageEvent)
        return QObject::event(aEvent);
    const auto* message = static_cast<TPostedMessageEvent*>(aEvent);
    static_cast<void>(message->Posted.load(std::memory_order_acquire));
    static_cast<void>(Deliver(message->Msg, message->WParam, message->LParam));
    return true;
}

} // namespace plat
