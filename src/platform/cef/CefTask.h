#pragma once

#include <memory>

#include <QString>

namespace plat {

// Work posted to a thread of the runtime, run at most once however often it is executed. A
// failure inside is logged under the task's context and swallowed unless the application object's
// ReRaiseExceptions asks for it to propagate.
class TCefTask {
public:
    virtual ~TCefTask() = default;

    void Execute();
    [[nodiscard]] bool Executed() const { return FExecuted; }

protected:
    // The work.
    virtual void DoExecute() = 0;
    // The class's name, for the log.
    [[nodiscard]] virtual QString Context() const = 0;

private:
    bool FExecuted {false};
};

using ICefTask = std::shared_ptr<TCefTask>;

} // namespace plat
