#pragma once

#include <exception>
#include <memory>
#include <utility>

#include <QString>

#include "platform/cef/ChromiumEvents.h"
#include "platform/cef/RuntimeHelpers.h"

namespace plat {

// A one-shot forwarder to the browser component's events, for an answer that comes later (page
// text, a PDF print, a posted task): the first forward reaches the events object, later ones
// nothing, and the object is forgotten afterwards whatever happened. A failure inside is logged
// under the holder's name and swallowed: the answer comes through Qt's event loop, which must not
// see it. The component tells its outstanding forwarders to forget it when it goes
// (RemoveReferences), so a late answer reaches nobody.
class TCefEventsCallback {
public:
    TCefEventsCallback(IChromiumEvents* aEvents, QString aContext)
        : FEvents(aEvents), FContext(std::move(aContext)) {}

    void RemoveReferences() { FEvents = nullptr; }
    [[nodiscard]] bool HasEvents() const { return FEvents != nullptr; }

    template <typename TCall> void Forward(TCall&& aCall) {
        IChromiumEvents* events = std::exchange(FEvents, nullptr);
        if (events == nullptr)
            return;
        try {
            aCall(*events);
        } catch (const std::exception& error) {
            static_cast<void>(ReportCallbackException(FContext, QString::fromLocal8Bit(error.what())));
        } catch (...) {
            static_cast<void>(ReportCallbackException(FContext, QStringLiteral("unknown error")));
        }
    }

private:
    IChromiumEvents* FEvents;
    QString FContext;
};

using ICefEventsCallback = std::shared_ptr<TCefEventsCallback>;

} // namespace plat
