#include "FakeMainWindowCore.h"

#include <algorithm>

#include <QCoreApplication>
#include <QMetaObject>

#include "platform/base/Messages.h"
#include "support/SpinUntil.h"

namespace {

// Outside the numbers the hub uses.
constexpr plat::UINT kRelay = plat::WM_APP + 0x7F00;
constexpr plat::UINT kFlushed = plat::WM_APP + 0x7F01;

} // namespace

TFakeMainWindowCore::TFakeMainWindowCore()
    : FWindow([this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM) { return Record(aMsg, aWParam); }) {
}

plat::LRESULT TFakeMainWindowCore::Record(plat::UINT aMsg, plat::WPARAM aWParam) {
    if (aMsg == kRelay) {
        // A second hop, so that anything the hub's window posted while handling what was queued
        // before the relay arrives before the flush mark.
        (void)plat::PostMessage(FWindow.Handle(), kFlushed, 0, 0);
        return 0;
    }
    if (aMsg == kFlushed) {
        ++FFlushesSeen;
        return 0;
    }
    FMessages.push_back({aMsg, aWParam});
    return 0;
}

bool TFakeMainWindowCore::Flush() {
    const int target = FFlushesSeen + 1;
    if (!plat::PostMessage(FWindow.Handle(), kRelay, 0, 0))
        return false;
    return SpinUntil([&] { return FFlushesSeen >= target; });
}

int TFakeMainWindowCore::Count(plat::UINT aMsg) const {
    return static_cast<int>(
        std::count_if(FMessages.begin(), FMessages.end(), [&](const TMessage& m) { return m.Msg == aMsg; }));
}

bool TFakeMainWindowCore::WaitFor(plat::UINT aMsg) {
    return SpinUntil([&] { return Count(aMsg) > 0; });
}

void TFakeMainWindowCore::QuestionsPending() {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
}
