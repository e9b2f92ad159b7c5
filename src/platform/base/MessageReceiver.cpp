#include "platform/base/MessageReceiver.h"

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
    QCoreApplication::postEvent(this, new TPostedMessageEvent(aMsg, aWParam, aLParam));
}

bool TMessageReceiver::event(QEvent* aEvent) {
    if (aEvent->type() != kPostedMessageEvent)
        return QObject::event(aEvent);
    const auto* message = static_cast<TPostedMessageEvent*>(aEvent);
    static_cast<void>(Deliver(message->Msg, message->WParam, message->LParam));
    return true;
}

} // namespace plat
