#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/cef/CefEventsCallback.h"
#include "platform/cef/CefTask.h"

namespace plat {

// A task that carries a few values to one operation of the component's events on the runtime
// thread it is posted to, at most once.
class TCefEventsTask final : public TCefTask {
public:
    TCefEventsTask(ICefEventsCallback aForwarder, std::function<void(IChromiumEvents&)> aWork)
        : FForwarder(std::move(aForwarder)), FWork(std::move(aWork)) {}
    // aContext names the task's kind in the log ("TCefSetZoomPctTask").
    TCefEventsTask(ICefEventsCallback aForwarder, QString aContext,
                   std::function<void(IChromiumEvents&)> aWork)
        : FForwarder(std::move(aForwarder)), FWork(std::move(aWork)), FContext(std::move(aContext)) {}

    // The program's work number aTaskID, raised as OnExecuteTaskOnCefThread.
    [[nodiscard]] static ICefTask Generic(const ICefEventsCallback& aForwarder, uint32_t aTaskID) {
        return std::make_shared<TCefEventsTask>(aForwarder, [aTaskID](IChromiumEvents& aEvents) {
            aEvents.Internal_OnExecuteTaskOnCefThread(aTaskID);
        });
    }

protected:
    void DoExecute() override { FForwarder->Forward(FWork); }
    [[nodiscard]] QString Context() const override { return FContext; }

private:
    ICefEventsCallback FForwarder;
    std::function<void(IChromiumEvents&)> FWork;
    QString FContext {QStringLiteral("TCefGenericTask")};
};

} // namespace plat
